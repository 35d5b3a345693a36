// The platform voices: hardware voices of the sound processor and voices
// mixed by the I/O processor, written into the tag buffer's voice block,
// and software-mixer voices handed to the mixer; their speaker gains,
// pitches, volumes, starts, stops and ends.
#include <cstdint>
#include <cstring>

#include "sound/cmn/sndpatch.h"
#include "sound/cmn/sndsys.h"
#include "sound/cmn/sndvoice.h"
#include "sound/cmn/sndlog.h"
#include "sound/mix/sndmix.h"
#include "sound/ps2/snddrvlink.h"
#include "sound/ps2/sndplatform.h"

namespace {

// A voice's kind follows from its number alone: the hardware voices come first, then those of the
// I/O processor, then the mixer's.
enum Place { PLACE_HW, PLACE_IOP, PLACE_MIX, PLACE_NONE };

constexpr int32_t SNDPLAT_MIRROR = 24;  // second core's copy of a hardware voice

// One channel's placing in a downmix: offset is added to its azimuth, where 65536 is a full turn
// and 8192 an eighth of one, and gain scales the speaker gains in 32768ths. Rows are indexed by
// position in the key list, so a key list must not grow past the six rows of each table.
struct Row {
    int32_t offset;
    int32_t gain;
};
const Row downmixdefault[6] = {{0, 32767}, {0, 32767}, {0, 32767}, {0, 32767}, {0, 32767}, {0, 32767}};
// The 0 gain in the last row silences the sixth channel, even when set3dpos has just given it a
// full low-frequency gain.
const Row downmix51to20[6] = {{-8192, 32767}, {0, 32767}, {8192, 32767}, {8192, 32767}, {-8192, 32767}, {0, 0}};
// Against the plain stereo table the offsets of the fourth and fifth rows are swapped, which turns
// those two channels by a quarter turn and so decides whether they land behind the listener, where
// set3dpos inverts a gain.
const Row downmix51todolby[6] = {{-8192, 32767}, {0, 32767}, {8192, 32767}, {-8192, 32767}, {8192, 32767}, {0, 0}};
const Row downmix40to20[6] = {{-8192, 32767}, {8192, 32767}, {8192, 32767}, {-8192, 32767}, {0, 32767}, {0, 32767}};
const Row downmix40todolby[6] = {{-8192, 32767}, {8192, 32767}, {-8192, 32767}, {8192, 32767}, {0, 32767}, {0, 32767}};

// With 20 hardware and 8 I/O processor voices, 19 is a hardware voice, 20 to 27 belong to the I/O
// processor and 28 is the mixer's voice 0. The range test comes first because the callers index
// the voice table and the speaker array with numbers that pass here.
Place place(int32_t v) {
    const SNDSETTINGS &set = sndgs.opts.set;
    if (v < 0 || v >= sndgs.totalvoices || v >= SNDDRV_VOICES) return PLACE_NONE;
    if (v < set.hwvoices) return PLACE_HW;
    if (v < set.hwvoices + set.iopvoices) return PLACE_IOP;
    return PLACE_MIX;
}

// In this mode a hardware voice takes two slots, its own and the one SNDPLAT_MIRROR further on.
// Key, pitch, volume and mask writes must then reach both, or the two halves of the voice drift
// apart.
bool fourchannel() { return (sndgs.opts.set.format & SNDFORMAT_DTS) != 0; }
int32_t iopindex(int32_t v) { return v - sndgs.opts.set.hwvoices; }
int32_t mixindex(int32_t v) { return v - sndgs.opts.set.hwvoices - sndgs.opts.set.iopvoices; }

// The voice's keys (its platform voices, the head first); 0 for a number
// that names no voice of the table.
int32_t keysof(int32_t voice, int32_t *key) {
    if (!sndgs.voices || place(voice) == PLACE_NONE) return 0;
    const SNDVOICE &head = sndgs.voices[voice];
    // A channel count outside 2 to SNDVOICE_CHANNELS is read as a single voice, which keeps the
    // loop inside channelvoice and the callers' arrays.
    const int32_t keys = head.channelcount > 1 && head.channelcount <= SNDVOICE_CHANNELS ? head.channelcount : 1;
    int32_t n = 0;
    for (int32_t k = 0; k < keys; k++) {
        const int32_t v = k == 0 ? voice : head.channelvoice[k];
        // The list has no holes: a channel voice whose number is outside the table is left out and
        // the later ones move up.
        if (place(v) != PLACE_NONE) key[n++] = v;
    }
    return n;
}

// A hardware slot is 8 bytes: the key word at 0, the 16-bit pitch at 4 and one volume each at 6
// and 7. An I/O processor slot is 16 bytes: key word and pitch in the same places, speaker volumes
// from 6 and bus levels from 12. Without a voice block the result is null, which the callers test
// before writing.
uint8_t *hwslot(int32_t v) { return snddrv.voiceblock ? snddrv.voiceblock + SNDVB_HW + 8 * v : nullptr; }
uint8_t *iopslot(int32_t i) { return snddrv.voiceblock ? snddrv.voiceblock + SNDVB_IOP + 16 * i : nullptr; }

// One bit per voice, lowest bit first: voice 27 is bit 3 of byte 3. The mask is 8 bytes long, so
// numbers from 64 up are ignored rather than written into whatever follows it.
void setmaskbit(int32_t offset, int32_t v, bool on) {
    if (!snddrv.voiceblock || v < 0 || v >= 64) return;
    uint8_t *byte = snddrv.voiceblock + offset + v / 8;
    const uint8_t bit = static_cast<uint8_t>(1u << (v % 8));
    *byte = on ? static_cast<uint8_t>(*byte | bit) : static_cast<uint8_t>(*byte & ~bit);
}

void hwmask(int32_t offset, int32_t v, bool on) {
    setmaskbit(offset, v, on);
    if (fourchannel()) setmaskbit(offset, v + SNDPLAT_MIRROR, on);
}

void hwkey(int32_t v, uint32_t word) {
    if (uint8_t *s = hwslot(v)) SNDDRV_wr32(s, word);
    if (fourchannel())
        if (uint8_t *s = hwslot(v + SNDPLAT_MIRROR)) SNDDRV_wr32(s, word);
}

// The count lives in the top 9 bits and leaves the low 23 for the start address. Two successive
// starts of the same sound therefore give different key words; the count comes round again after
// 512 starts.
uint32_t nextcounter() {
    snddrv.keycounter += 0x800000u;
    return snddrv.keycounter & 0xFF800000u;
}

uint32_t statusword(int32_t offset, int32_t index) {
    return snddrv.status ? SNDDRV_rd32(snddrv.status + offset + 4 * index) : 0;
}

void setstatus(int32_t offset, int32_t index, uint32_t word) {
    if (snddrv.status) SNDDRV_wr32(snddrv.status + offset + 4 * index, word);
}

// Full gain and volume give 32767 * 127 >> 15 = 126. An inverted gain of -32767 gives -127, stored
// as 129, so the byte keeps the sign in two's complement.
uint8_t hwvolume(int32_t gain, int32_t vol) { return static_cast<uint8_t>((gain * vol) >> 15); }

// Clears the voice's keys from the voice block and frees them.
void keysoff(int32_t voice, bool mixer) {
    int32_t key[SNDVOICE_CHANNELS];
    // The keys are copied out before anything is freed, so what freeing does to the voice record
    // cannot change which keys the second loop visits.
    const int32_t keys = keysof(voice, key);
    for (int32_t k = 0; k < keys; k++) {
        const Place p = place(key[k]);
        if (p == PLACE_HW) hwkey(key[k], 0);
        if (p == PLACE_IOP)
            if (uint8_t *s = iopslot(iopindex(key[k]))) SNDDRV_wr32(s, 0);
        if (p == PLACE_MIX && mixer) MIX_stop(mixindex(key[k]));
    }
    for (int32_t k = 0; k < keys; k++) SNDVOICEI_free(key[k]);
}

}  // namespace

// Gives the new gains a and b signs that follow on from the previous pair. Equal signs are used in
// front and opposite signs behind, and as few signs as possible change on the way. Example:
// previous gains 100 and 200 with new gains 50 and 90 at azimuth 0x8000 give -50 and 90; coming
// back to the front with 40 and 80 then gives 40 and 80.
void SNDI_dolby(uint16_t azimuth, int16_t *a, int16_t *b, int16_t preva, int16_t prevb) {
    int32_t prev;
    // States 1 and 2 are in phase, 3 and 4 out of phase; in 1 and 4 a is the louder side, in 2 and
    // 3 it is b, apart from ties. A previous gain of 0 counts as positive.
    if (preva >= 0 && prevb >= 0) prev = preva < prevb ? 2 : 1;
    else if (preva < 0 && prevb < 0) prev = preva < prevb ? 1 : 2;
    else if (preva < 0) prev = prevb < -preva ? 4 : 3;
    else prev = -prevb < preva ? 4 : 3;
    const bool rear = azimuth >= 0x4000 && azimuth <= 0xBFFF;
    const int32_t cur = rear ? (*a < *b ? 3 : 4) : (*a < *b ? 2 : 1);
    const bool inphase = prev <= 2;
    int16_t *negate = nullptr;
    // A sign changes only when the sound crosses between front and rear. If the same side stays
    // the louder one, the quieter side is flipped, where the jump is heard least; otherwise b is
    // flipped.
    if (!rear && !inphase) negate = cur == 2 && prev == 3 ? a : b;
    if (rear && inphase) negate = cur == 3 && prev == 2 ? a : b;
    // The old signs are put back first and the chosen side is inverted afterwards, so a pair that
    // was negative on both sides stays so while the phase does not change.
    const int16_t ma = static_cast<int16_t>(*a < 0 ? -*a : *a), mb = static_cast<int16_t>(*b < 0 ? -*b : *b);
    *a = preva < 0 ? static_cast<int16_t>(-ma) : ma;
    *b = prevb < 0 ? static_cast<int16_t>(-mb) : mb;
    if (negate) *negate = static_cast<int16_t>(-*negate);
}

int32_t SNDPLATFORM_setpitch(int32_t voice) {
    if (CALLLOG_tally) CALLLOG_tally("SNDPLATFORM_setpitch %d", voice);
    int32_t key[SNDVOICE_CHANNELS];
    const int32_t keys = keysof(voice, key);
    if (!keys) return 0;
    const SNDVOICE &head = sndgs.voices[voice];
    const SNDSETTINGS &set = sndgs.opts.set;
    const Place p = place(voice);
    // The head's place picks the rate for the whole key list, so the keys of one voice are
    // expected to be of one kind.
    const uint32_t rate = p == PLACE_HW ? 48000u : (p == PLACE_IOP ? set.ioprate : set.mixrate);
    if (rate == 0) return 0;
    // The ratio to the output rate has 12 fraction bits and the voice's own pitch adds 12 more,
    // with 4096 as normal speed. A 24000 Hz sound on a hardware voice gives 2048 * 4096, which is
    // 2048 after the shift by 12: half speed. The division comes before the multiplication to keep
    // the product within 32 bits.
    const uint32_t pitch = static_cast<uint32_t>(head.samplerate) * 4096u / rate * head.pitch;
    for (int32_t k = 0; k < keys; k++) {
        if (p == PLACE_HW) {
            // The hardware pitch is held to 14 bits, just under four times the output rate.
            const uint32_t hw = pitch >> 12 > 16383 ? 16383 : pitch >> 12;
            if (uint8_t *s = hwslot(key[k])) SNDDRV_wr16(s + 4, static_cast<uint16_t>(hw));
            if (fourchannel())
                if (uint8_t *s = hwslot(key[k] + SNDPLAT_MIRROR)) SNDDRV_wr16(s + 4, static_cast<uint16_t>(hw));
        } else if (p == PLACE_IOP) {
            if (uint8_t *s = iopslot(iopindex(key[k]))) SNDDRV_wr16(s + 4, static_cast<uint16_t>(pitch >> 12));
        } else {
            // The mixer takes 16 fraction bits, hence the shift by 8 instead of 12.
            MIX_setpitch(mixindex(key[k]), static_cast<int32_t>(pitch >> 8));
        }
    }
    return 0;
}

// Combines the speaker gains left by set3dpos with the voice's volume, so it must run after either
// changes. Hardware slots leave out the dry level, which for them is a mask bit set in
// setdrylevel.
int32_t SNDPLATFORM_setvol(int32_t voice) {
    if (CALLLOG_tally) CALLLOG_tally("SNDPLATFORM_setvol %d", voice);
    int32_t key[SNDVOICE_CHANNELS];
    const int32_t keys = keysof(voice, key);
    if (!keys) return 0;
    const SNDVOICE &head = sndgs.voices[voice];
    const SNDSETTINGS &set = sndgs.opts.set;
    const int32_t vol = head.outvol, dry = head.drylevel;
    // The low-frequency gain sits directly after the main speakers, at index channels.
    const int32_t outs = set.channels + (set.lfe ? 1 : 0);
    for (int32_t k = 0; k < keys; k++) {
        const int16_t *g = snddrv.speaker[key[k]].gain;
        switch (place(key[k])) {
        case PLACE_HW: {
            uint8_t *s = hwslot(key[k]);
            if (!s) break;
            if (!fourchannel()) {
                s[6] = hwvolume(g[1], vol);
                s[7] = hwvolume(g[0], vol);
                break;
            }
            uint8_t *m = hwslot(key[k] + SNDPLAT_MIRROR);
            const bool four = set.channels == 4;
            // Four bytes over two slots serve four speakers. With a setting other than four
            // channels, speakers 1 to 4 are sent and speaker 0 has no byte here.
            s[6] = hwvolume(four ? g[3] : g[4], vol);
            s[7] = hwvolume(four ? g[0] : g[1], vol);
            m[6] = hwvolume(four ? g[2] : g[3], vol);
            m[7] = hwvolume(four ? g[1] : g[2], vol);
            break;
        }
        case PLACE_IOP: {
            uint8_t *s = iopslot(iopindex(key[k]));
            for (int32_t c = 0; s && c < outs && c < SNDSYS_SPEAKERS; c++)
                s[6 + c] = static_cast<uint8_t>(static_cast<int64_t>(vol) * dry * g[c] / (127 * 32767));
            break;
        }
        case PLACE_MIX:
            for (int32_t c = 0; c < outs && c < SNDSYS_SPEAKERS; c++)
                SNDMIX_setdrygain(mixindex(key[k]), c,
                                  static_cast<float>(vol * dry * g[c]) / (127.0f * 127.0f * 32767.0f));
            break;
        case PLACE_NONE: break;
        }
    }
    return 0;
}

// A hardware voice can only switch its dry signal on or off, so any level but 0 sets the bit. For
// other voices the level is a factor of the volume, which is why setvol does the work.
int32_t SNDPLATFORM_setdrylevel(int32_t voice) {
    if (place(voice) != PLACE_HW) return SNDPLATFORM_setvol(voice);
    int32_t key[SNDVOICE_CHANNELS];
    const int32_t keys = keysof(voice, key);
    for (int32_t k = 0; k < keys; k++) hwmask(SNDVB_DRYMASK, key[k], sndgs.voices[voice].drylevel != 0);
    return 0;
}

int32_t SNDPLATFORM_setfxlevel(int32_t voice, int32_t bus) {
    int32_t key[SNDVOICE_CHANNELS];
    const int32_t keys = keysof(voice, key);
    if (!keys) return 0;
    const SNDVOICE &head = sndgs.voices[voice];
    // The voice record keeps the level of the first bus.
    const int32_t level = bus == 0 ? head.fxlevel : 0;
    for (int32_t k = 0; k < keys; k++) {
        switch (place(key[k])) {
        // For a hardware voice the effect send is one bit taken from the record, whatever bus is
        // asked for.
        case PLACE_HW: hwmask(SNDVB_FXMASK, key[k], head.fxlevel != 0); break;
        case PLACE_IOP:
            // Buses 0 to 3 fill the last four bytes of the 16-byte slot; a higher one would land
            // in the next voice's slot.
            if (uint8_t *s = iopslot(iopindex(key[k])); s && bus >= 0 && bus < 4)
                s[12 + bus] = static_cast<uint8_t>(head.outvol * level / 32767);
            break;
        case PLACE_MIX:
            SNDMIX_setwetgain(mixindex(key[k]), bus, static_cast<float>(head.outvol * level) / (127.0f * 32767.0f));
            break;
        case PLACE_NONE: break;
        }
    }
    return 0;
}

// Fills the speaker gains from the azimuths and ends in setvol on each path that has keys, since
// gains alone do not reach the voice. Mono output, a single-channel voice and a multichannel voice
// are handled in turn.
int32_t SNDPLATFORM_set3dpos(int32_t voice) {
    int32_t key[SNDVOICE_CHANNELS];
    const int32_t keys = keysof(voice, key);
    if (!keys) return 0;
    const SNDVOICE &head = sndgs.voices[voice];
    const SNDSETTINGS &set = sndgs.opts.set;
    const int32_t n = set.channels, lfe = set.lfe ? n : -1;
    const bool dolby = (head.voiceclass & SNDCLASS_SURROUND) != 0;
    if (n == 1) {
        for (int32_t k = 0; k < keys; k++) {
            int16_t *g = snddrv.speaker[key[k]].gain;
            // Both entries are set because a hardware slot reads gains 0 and 1. The gain is three
            // quarters of full, and the sixth channel stays silent.
            g[0] = g[1] = k == 5 ? 0 : 24576;
        }
        return SNDPLATFORM_setvol(voice);
    }
    if (keys == 1) {
        SNDSPEAKER &sp = snddrv.speaker[voice];
        int16_t *g = sp.gain;
        if (lfe >= 0) g[lfe] = 0;
        SNDI_aztospkrvol(head.azimuth, g);
        if (dolby) {
            // Gain 1 is passed as a and gain 0 as b, and prev keeps the same order. The signed
            // results are stored because the next call reads the phase from their signs.
            SNDI_dolby(head.azimuth, &g[1], &g[0], sp.prev[0], sp.prev[1]);
            sp.prev[0] = g[1];
            sp.prev[1] = g[0];
        } else if (n == 5 && place(voice) == PLACE_HW) {
            // With five speakers on a hardware voice, a second pan at the opposite azimuth, for
            // example 0x9000 for 0x1000, supplies gains 4 and 1.
            int16_t back[SNDSYS_SPEAKERS] = {};
            SNDI_aztospkrvol(static_cast<uint16_t>(head.azimuth - 32768), back);
            g[4] = back[2];
            g[1] = back[3];
        }
        return SNDPLATFORM_setvol(voice);
    }
    const Row *table = downmixdefault;
    if (n == 2 && keys == 6) table = dolby ? downmix51todolby : downmix51to20;
    if (n == 2 && keys == 4) table = dolby ? downmix40todolby : downmix40to20;
    for (int32_t k = 0; k < keys; k++) {
        int16_t *g = snddrv.speaker[key[k]].gain;
        // Gains from an earlier position are cleared first, so a speaker this pan leaves alone
        // does not keep sounding.
        for (int32_t c = 0; c < SNDSYS_SPEAKERS; c++) g[c] = 0;
        // The sum wraps within a turn: azimuth 0 with offset -8192 becomes 0xE000.
        const uint16_t az = static_cast<uint16_t>(head.channelazimuth[k] + table[k].offset);
        if (k == 5 && lfe >= 0) g[lfe] = 32767;
        else SNDI_aztospkrvol(az, g);
        for (int32_t c = 0; c < SNDSYS_SPEAKERS; c++) g[c] = static_cast<int16_t>((g[c] * table[k].gain) >> 15);
        // Behind the listener gain 0 is inverted, putting the two sides out of phase. A channel at
        // 0xA000 with offset -8192 lands on 0x8000 and is inverted.
        if (dolby && az >= 0x4001 && az <= 0xBFFF) g[0] = static_cast<int16_t>(-g[0]);
    }
    return SNDPLATFORM_setvol(voice);
}

int32_t SNDPLATFORM_playtimbre(const SNDIPATCHHEADER *patch, const void *sampledata, int32_t voice,
                               int32_t timemult, int32_t distortion, int32_t lowpass, int32_t highpass,
                               uint32_t imagebytes) {
    int32_t key[SNDVOICE_CHANNELS];
    const int32_t keys = patch ? keysof(voice, key) : 0;
    if (!keys) return 0;
    const Place p = place(voice);
    // The placed address sits in the tag's data bytes, which need not be
    // aligned.
    uint32_t base = 0;
    if (patch->addressword) std::memcpy(&base, patch->addressword, sizeof(base));
    if (p == PLACE_MIX) {
        const uint8_t *data = static_cast<const uint8_t *>(sampledata);
        // The mixer reads no further than the image: each channel's data
        // run from its offset to the image's end.
        for (int32_t k = 0; k < keys; k++) {
            const uint32_t off = patch->dataoffset[k];
            // The offset is compared before it is subtracted, as the unsigned difference would
            // wrap for an offset beyond the image. An image of 1000 bytes with offset 600 leaves
            // 400.
            const uint32_t room = data && off < imagebytes ? imagebytes - off : 0;
            // A key's own data block (tags 152 to 155, 164, 165) is its
            // sound's time-stretch data; without one the voice has no stretch.
            const void *stretch = k < SNDPATCH_CHANNELS ? patch->chandata[k] : nullptr;
            const uint32_t stretchbytes = stretch ? patch->chandatalength[k] : 0;
            if (MIX_playinit(mixindex(key[k]), patch->sampleformat, 1, room ? data + off : nullptr,
                             static_cast<uint32_t>(patch->mixerword), stretch, keys, patch->samplelength,
                             patch->loopstart, patch->loopend, room, stretchbytes, k) < 0) {
                // A voice plays with all its channels or not at all: those already set up are
                // stopped again before the failure is reported.
                for (int32_t j = 0; j < k; j++) MIX_stop(mixindex(key[j]));
                return -1;
            }
        }
        SNDPLATFORM_setpitch(voice);
        SNDPLATFORM_set3dpos(voice);
        SNDPLATFORM_setfxlevel(voice, 0);
        SNDPLATFORM_timemult(voice, timemult);
        SNDPLATFORM_setdistortlevel(voice, distortion);
        SNDPLATFORM_lowpass(voice, lowpass);
        SNDPLATFORM_highpass(voice, highpass);
        // The channels are started in a loop of their own, after the setup of the last one, so
        // that they begin together and with their gains, pitch and filters in place.
        for (int32_t k = 0; k < keys; k++) MIX_play(mixindex(key[k]));
        return 0;
    }
    SNDPLATFORM_setpitch(voice);
    SNDPLATFORM_set3dpos(voice);
    // An I/O processor voice needs no such call, as set3dpos has already worked its dry level into
    // the volume.
    if (p == PLACE_HW) SNDPLATFORM_setdrylevel(voice);
    SNDPLATFORM_setfxlevel(voice, 0);
    for (int32_t k = 0; k < keys; k++) {
        if (p == PLACE_HW) {
            // The channels' ADPCM data follow each other, 28 samples to 16 bytes.
            const uint32_t start = base + static_cast<uint32_t>(k) * (patch->samplelength * 16u / 28u);
            snddrv.speaker[key[k]].start = start;
            // The address must stay below 0x800000, or it would run into the count held in the
            // upper bits.
            hwkey(key[k], start | nextcounter());
            // The status starts at the voice's own address, so getcurframe reads 0 until a new
            // position arrives. A 0 left here by an earlier voice would count as the end of this
            // one.
            setstatus(SNDDRV_STATUS_HW, key[k], start);
            if (fourchannel()) setstatus(SNDDRV_STATUS_HW, key[k] + SNDPLAT_MIRROR, start);
        } else {
            const uint32_t start = base + (patch->dataoffset[k] - patch->dataoffset[0]);
            snddrv.speaker[key[k]].start = start;
            if (uint8_t *s = iopslot(iopindex(key[k]))) SNDDRV_wr32(s, start | nextcounter());
            // This status counts frames, so it starts from 0; its end mark is 0xFFFFFFFF.
            setstatus(SNDDRV_STATUS_IOP, iopindex(key[k]), 0);
        }
    }
    return 0;
}

int32_t SNDPLATFORM_stop(int32_t voice) {
    if (CALLLOG_add) CALLLOG_add("SNDPLATFORM_stop %d", voice);
    keysoff(voice, true);
    return 0;
}

int32_t SNDPLATFORM_timemult(int32_t voice, int32_t mult) {
    if (place(voice) == PLACE_MIX) MIX_settimemult(mixindex(voice), mult);
    return 0;
}

int32_t SNDPLATFORM_filteradd(int32_t voice, const SNDFILTERDEF *def) {
    // Adding fails for a voice that has no filters, while removing from one succeeds with nothing
    // done.
    if (place(voice) != PLACE_MIX) return SNDERR_NOESTIMATE;
    int32_t key[SNDVOICE_CHANNELS];
    const int32_t keys = keysof(voice, key);
    for (int32_t k = 0; k < keys; k++) {
        if (MIX_filteradd(mixindex(key[k]), static_cast<uint32_t>(k), def) == 0) continue;
        // Among equal priorities the newest comes first: these are the ones
        // just added.
        for (int32_t j = 0; j < k; j++) MIX_filterremove(mixindex(key[j]), def->priority);
        return SNDERR_FAIL;
    }
    return 0;
}

int32_t SNDPLATFORM_filterremove(int32_t voice, int32_t priority) {
    if (place(voice) != PLACE_MIX) return 0;
    int32_t key[SNDVOICE_CHANNELS];
    const int32_t keys = keysof(voice, key);
    for (int32_t k = 0; k < keys; k++) MIX_filterremove(mixindex(key[k]), priority);
    return 0;
}

int32_t SNDPLATFORM_setdistortlevel(int32_t voice, int32_t level) {
    if (place(voice) == PLACE_MIX) MIX_setdistortlevel(mixindex(voice), level);
    return 0;
}

int32_t SNDPLATFORM_lowpass(int32_t voice, int32_t cutoff) {
    const uint16_t rate = sndgs.opts.set.mixrate;
    // The mixer wants the cutoff as a fraction of half its rate: 12000 at 48000 Hz is 0.5. A rate
    // of 0 would divide by zero, so the call is skipped.
    if (place(voice) == PLACE_MIX && rate)
        MIX_setlowpass(mixindex(voice), static_cast<float>(cutoff) / (static_cast<float>(rate) / 2.0f));
    return 0;
}

int32_t SNDPLATFORM_highpass(int32_t voice, int32_t value) {
    if (place(voice) == PLACE_MIX) MIX_sethighpass(mixindex(voice), value);
    return 0;
}

int32_t SNDPLATFORM_getcurframe(int32_t voice) {
    switch (place(voice)) {
    case PLACE_HW: {
        // The hardware reports an address, so the distance from the start is turned into samples:
        // 1600 bytes are 2800 samples.
        const int64_t played = static_cast<int64_t>(statusword(SNDDRV_STATUS_HW, voice)) - snddrv.speaker[voice].start;
        return static_cast<int32_t>(played * 28 / 16);
    }
    case PLACE_IOP: return static_cast<int32_t>(statusword(SNDDRV_STATUS_IOP, iopindex(voice)));
    case PLACE_MIX: return MIX_getframe(mixindex(voice));
    case PLACE_NONE: break;
    }
    return 0;
}

// Ends the voices whose status shows the end mark. A slot with key word 0 is idle and passed over,
// and keysoff writes that 0, so an ended voice is not handled twice.
void SNDDRV_updatevoices() {
    if (!sndgs.voices || !snddrv.voiceblock) return;
    const SNDSETTINGS &set = sndgs.opts.set;
    for (int32_t v = 0; v < set.hwvoices + set.iopvoices && v < sndgs.totalvoices; v++) {
        const bool hw = v < set.hwvoices;
        const uint8_t *slot = hw ? hwslot(v) : iopslot(iopindex(v));
        if (SNDDRV_rd32(slot) == 0) continue;
        const SNDVOICE &voice = sndgs.voices[v];
        // A channel voice is left to its head, whose keysoff clears and frees the whole group.
        if (voice.headvoice >= 0 || voice.state == SNDVOICE_FREE) continue;
        const uint32_t status = hw ? statusword(SNDDRV_STATUS_HW, v) : statusword(SNDDRV_STATUS_IOP, iopindex(v));
        if (status != (hw ? 0u : 0xFFFFFFFFu)) continue;
        // An end mark is not believed during the first five ticks: a voice stamped at tick 100 can
        // be freed from tick 106 on.
        if (sndgs.ticks - voice.timestamp <= 5) continue;
        keysoff(v, false);
    }
}

// Turns a mixer index back into a voice number, the reverse of mixindex; both must change if the
// order of the voice kinds does.
void SNDDRV_mixvoicefree(int32_t mixervoice) {
    const SNDSETTINGS &set = sndgs.opts.set;
    SNDVOICEI_free(mixervoice + set.hwvoices + set.iopvoices);
}
