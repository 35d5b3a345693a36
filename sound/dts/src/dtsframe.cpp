// The encoder's interface, configuration and frame: the template of burst
// preamble, frame header, coding header and side information, built once
// per output buffer, and the per-frame fields written into it.
#include <cstring>

#include "platform/memory/eemap.h"
#include "sound/cmn/sndsys.h"
#include "sound/dts/src/dts.h"
#include "sound/dts/src/dtsi.h"

namespace {

DTSSTATE *dts_state;  // one encoder at a time

template <class T>
T *align16(void *p) {
    const uintptr_t a = reinterpret_cast<uintptr_t>(p);
    return reinterpret_cast<T *>((a + 15) & ~static_cast<uintptr_t>(15));
}

// History length by quality, 0 when refused.
int32_t dts_history(int32_t quality) {
    if (quality < 0 || quality > 100) return 0;
    return quality <= 33 ? 224 : (quality <= 66 ? 352 : 480);
}

int32_t dts_check(int32_t mode, int32_t quality) {
    if (!dts_history(quality)) return DTS_BADQUALITY;
    if (mode != DTS_MODE_FOUR && mode != DTS_MODE_FIVE) return DTS_BADMODE;
    return 0;
}

// Allocation index sent for a sample width.
uint32_t dts_abits(int32_t bits) { return bits == 10 ? 13 : (bits == 8 ? 11 : 8); }

// Appends at the template cursor; a byte is cleared when the cursor first
// enters it.
void dts_addbits(DTSSTATE *st, uint8_t *burst, uint32_t value, int32_t count) {
    const uint32_t from = st->cursor, to = from + static_cast<uint32_t>(count);
    for (uint32_t byte = (from + 7) >> 3; byte << 3 < to; byte++) burst[byte ^ 1] = 0;
    DTSI_putbits(burst, from, value, count);
    st->cursor = static_cast<uint16_t>(to);
}

void dts_template(DTSSTATE *st, uint8_t *burst) {
    const int32_t mode = st->mode, channels = st->channels;
    const DTSILAYOUT &l = DTSI_layout(mode);
    const auto add = [&](uint32_t value, int32_t count) { dts_addbits(st, burst, value, count); };
    const auto each = [&](uint32_t value, int32_t count) {
        for (int32_t c = 0; c < channels; c++) add(value, count);
    };
    st->cursor = 0;
    // IEC 61937 preamble: sync words, data type 11 (512 samples a frame),
    // payload length in bits.
    add(0xF872, 16);
    add(0x4E1F, 16);
    add(0x000B, 16);
    add(0x3EE8, 16);
    // Frame header: a normal frame of 16 blocks, 2,013 bytes, no CRC, 48 kHz
    // at 1,536 kbit/s, LFE present at interpolation 64.
    add(0x7FFE8001u, 32);
    add(1, 1);                              // FTYPE
    add(31, 5);                             // SHORT
    add(0, 1);                              // CPF
    add(15, 7);                             // NBLKS
    add(2012, 14);                          // FSIZE
    add(mode == DTS_MODE_FOUR ? 8 : 9, 6);  // AMODE
    add(13, 4);                             // SFREQ
    add(24, 5);                             // RATE
    add(0, 5);                              // MIX, DYNF, TIMEF, AUXF, HDCD
    add(0, 3);                              // EXT_AUDIO_ID
    add(0, 2);                              // EXT_AUDIO, ASPF
    add(2, 2);                              // LFF
    add(0, 1);                              // HFLAG
    add(0, 1);                              // FILTS
    add(7, 4);                              // VERNUM
    add(0, 2);                              // CHIST
    add(0, 3);                              // PCMR
    add(0, 2);                              // SUMF, SUMS
    add(0, 4);                              // DIALNORM
    // Coding header: one subframe; each field for every channel in turn.
    add(0, 4);                                    // SUBFS
    add(static_cast<uint32_t>(channels - 1), 3);  // PCHS
    each(22, 5);                                  // SUBS: 24 subbands
    each(23, 5);                                  // VQSUB: none
    each(0, 3);                                   // JOINX
    each(3, 2);                                   // THUFF
    each(6, 3);                                   // SHUFF: 7-bit linear scale factors
    each(6, 3);                                   // BHUFF: 5-bit linear allocation
    each(1, 1);                                   // SEL of allocation 1
    for (int32_t a = 2; a <= 5; a++) each(3, 2);
    for (int32_t a = 6; a <= 10; a++) each(7, 3);
    // Side information: two subsubframes, no prediction, the fixed
    // allocation, no transients.
    add(1, 2);  // SSC
    add(0, 3);  // PSC
    for (int32_t c = 0; c < channels; c++)
        for (int32_t k = 0; k < DTSI_SUBBANDS; k++) add(0, 1);  // PMODE
    for (int32_t c = 0; c < channels; c++)
        for (int32_t k = 0; k < DTSI_SUBBANDS; k++) add(dts_abits(DTSI_bits(mode, k)), 5);
    for (int32_t c = 0; c < channels; c++)
        for (int32_t k = 0; k < DTSI_SUBBANDS; k++) add(0, 2);  // TMODE
    // The cursor stands at the first scale factor now.
    // Four channels carry a silent LFE: its samples and index stay zero.
    if (mode == DTS_MODE_FOUR)
        for (int32_t i = 0; i < DTSI_LFESAMPLES + 1; i++) DTSI_putbits(burst, DTSI_PREAMBLEBITS + l.lfe + 8 * i, 0, 8);
    st->cursor = static_cast<uint16_t>(DTSI_PREAMBLEBITS + l.dsync);
    add(0xFFFF, 16);  // DSYNC
}

bool dts_inscratchpad(const void *p, uint32_t bytes) {
    const uintptr_t base = reinterpret_cast<uintptr_t>(EEMAP_scratchpad()), a = reinterpret_cast<uintptr_t>(p);
    return base && a >= base && a - base + bytes <= EEMAP_SCRATCHPAD_SIZE;
}

}  // namespace

int32_t DTS_querymemsize(int32_t mode, int32_t quality, int32_t *persistent, int32_t *scratch) {
    const int32_t bad = dts_check(mode, quality);
    if (bad) return bad;
    const uint32_t history = static_cast<uint32_t>(dts_history(quality));
    if (persistent) *persistent = static_cast<int32_t>(DTSI_persistentbytes(history, mode == DTS_MODE_FOUR ? 4 : 5));
    if (scratch) *scratch = static_cast<int32_t>(DTSI_scratchbytes(history));
    return 0;
}

int32_t DTS_init(int32_t mode, int32_t quality, void *memory) {
    const int32_t bad = dts_check(mode, quality);
    if (bad) return bad;
    if (!memory) return DTS_BADMODE;
    const int32_t history = dts_history(quality), channels = mode == DTS_MODE_FOUR ? 4 : 5;
    std::memset(memory, 0, DTSI_persistentbytes(static_cast<uint32_t>(history), static_cast<uint32_t>(channels)));
    DTSSTATE *st = align16<DTSSTATE>(memory);
    st->mode = static_cast<uint8_t>(mode);
    st->channels = static_cast<uint8_t>(channels);
    st->historylen = static_cast<uint16_t>(history);
    for (int32_t k = 0; k < DTSI_SUBBANDS; k++) {
        const int32_t bits = DTSI_bits(mode, k);
        st->quantfactor[k] = 1.0f / static_cast<float>((1 << (bits - 1)) - 1);
    }
    uint8_t *at = reinterpret_cast<uint8_t *>(st + 1);
    for (int32_t c = 0; c < channels; c++) {
        DTSCHANNEL *ch = align16<DTSCHANNEL>(at);
        ch->history = align16<float>(ch + 1);
        st->channel[c] = ch;
        at = reinterpret_cast<uint8_t *>(ch->history + history);
    }
    DTSI_setsteps(mode);
    dts_state = st;
    return 0;
}

int32_t DTS_encode(const int16_t *const *channels, uint8_t *output, void *scratch) {
    DTSSTATE *st = dts_state;
    if (!st) return DTS_BADMODE;
    // Everything is checked before the first byte is written, so a refused
    // frame leaves the burst as it was.
    if (!output || (reinterpret_cast<uintptr_t>(output) & 1) || !channels || !scratch) return DTS_BADBUFFER;
    const int32_t inputs = st->channels + (st->mode == DTS_MODE_FIVE ? 1 : 0);
    for (int32_t i = 0; i < inputs; i++)
        if (!channels[i] || (reinterpret_cast<uintptr_t>(channels[i]) & 15)) return DTS_BADBUFFER;

    const int32_t history = st->historylen, length = history + 32;
    DTSSCRATCH *s = align16<DTSSCRATCH>(scratch);
    s->work = align16<float>(s + 1);
    // Fast memory holds a copy of the prototype behind the work buffer.
    s->fast = dts_inscratchpad(scratch, DTSI_scratchbytes(static_cast<uint32_t>(history))) ? 1 : 0;
    const float *prototype = DTSI_prototype(length);
    if (s->fast) {
        float *copy = s->work + history + DTSI_FRAMESAMPLES;
        std::memcpy(copy, prototype, static_cast<size_t>(length) * sizeof(float));
        prototype = copy;
    }
    s->prototype = prototype;

    if (output != st->lastoutput) {
        st->lastoutput = output;
        dts_template(st, output);
    }
    for (int32_t c = 0; c < st->channels; c++) {
        DTSI_qmf(channels[c], s, st->channel[c]->history, history);
        DTSI_scalefactor(st, c, s, output);
    }
    const DTSILAYOUT &l = DTSI_layout(st->mode);
    uint32_t pos = DTSI_PREAMBLEBITS + static_cast<uint32_t>(l.scales);
    for (int32_t c = 0; c < st->channels; c++)
        for (int32_t k = 0; k < DTSI_SUBBANDS; k++, pos += 7) DTSI_putbits(output, pos, st->channel[c]->scale[k], 7);
    if (st->mode == DTS_MODE_FIVE) {
        int32_t index = 0;
        int8_t codes[DTSI_LFESAMPLES];
        DTSI_encodelfe(channels[5], st->lfestate, &index, codes);
        pos = DTSI_PREAMBLEBITS + static_cast<uint32_t>(l.lfe);
        for (const int8_t code : codes) {
            DTSI_putbits(output, pos, static_cast<uint8_t>(code), 8);
            pos += 8;
        }
        DTSI_putbits(output, pos, static_cast<uint32_t>(index), 8);
    }
    return 0;
}

int32_t SNDSYS_linkdts() {
    sndgs.dtsquerymemsize = DTS_querymemsize;
    sndgs.dtsinit = DTS_init;
    sndgs.dtsencode = DTS_encode;
    return 0;
}
