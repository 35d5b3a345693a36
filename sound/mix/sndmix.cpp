// The software mixer (see sndmix.h).
#include "sound/mix/sndmix.h"

#include <cstring>

#include <emmintrin.h>

#include "sound/cmn/sndlog.h"
#include "sound/cmn/sndmem.h"
#include "sound/cmn/sndsys.h"
#include "sound/mix/sndrsf.h"
#include "sound/mix/sndunpack.h"
#include "sound/mix/sndfilter.h"
#include "sound/mix/sndfx.h"
#include "sound/mix/sndzivoz.h"

namespace {

// Output converter: channel buffer floats to signed 16-bit samples.
struct FT16STATE {
    // Kept as the first member so that a pointer to the node is also a pointer to the whole state;
    // the unpacker and resampler states are cast in the same way.
    SFILTERNODE node;
};

// A buffer keeps two pointers because aligned may lie past raw: samples go through aligned, while
// only raw may be handed back to the allocator.
struct MIXBUFFER {
    uint8_t *raw;
    float *aligned;
    uint8_t infast;  // taken from the fast scratch memory: never freed
};

struct SNDMIXSTATE {
    MIXCONFIG config;
    // Counted in bytes, not samples: 1024 moves an output pointer on by 512 16-bit samples.
    uint16_t outputstep;
    uint8_t resamplequality;
    // 0 means no wet bus, so the sends and the bus clearing are skipped; type 2 also scales wet
    // gains by 1.5.
    int8_t wetbustype;
    void (*fxinit)();
    void (*wethook)(int32_t frames);
    float *externalwet;
    // Three entries per format group: the group's base plus 0 for one-shot, 1 for looped and 2 for
    // mode 0.
    MIXUNPACKER unpackers[MIX_UNPACKERS];
    MIXBUFFER work[2];
    MIXBUFFER channel[MIX_MAXCHANNELS];
    // Sum over stopped voices of last sample times gain, faded out at the start of the next slice
    // so that a stop does not click.
    float channeltail[MIX_MAXCHANNELS];
    float wettail;
    SFILTERNODE *outputchain[MIX_MAXCHANNELS];
    FT16STATE converter[MIX_MAXCHANNELS];
    SNDMIXVOICE *voices;
    void (*mix)(int32_t frames, const float *in, float *out, float gain);
    uint32_t fastused;   // bytes taken from the fast scratch memory
    int8_t created;
};

SNDMIXSTATE sndmix;
MIXALLOCFN mixalloc = nullptr;
MIXFREEFN mixrelease = nullptr;

// Adds in times gain to out, four frames at a time and the rest singly: 10 frames take two vector
// steps and two scalar ones. The loads are unaligned, so out may start at any frame, but the two
// buffers must not overlap.
void mixc(int32_t frames, const float *__restrict in, float *__restrict out, float gain) {
    int32_t i = 0;
    const __m128 g = _mm_set1_ps(gain);
    for (; i + 4 <= frames; i += 4)
        _mm_storeu_ps(out + i, _mm_add_ps(_mm_loadu_ps(out + i), _mm_mul_ps(_mm_loadu_ps(in + i), g)));
    for (; i < frames; i++) out[i] += in[i] * gain;
}

// Frame i of 16 weighted from current towards target: (i + 1) / 17 of the
// way.
void interpolatemix(const float *in, float *out, float current, float target) {
    // From 0 to 1.7 the first frame gets 0.1 and the sixteenth 1.6, so the frame after the ramp,
    // mixed at the full 1.7, continues in the same step.
    for (int32_t i = 0; i < MIX_RAMP; i++)
        out[i] += in[i] * (current + (target - current) * static_cast<float>(i + 1) / 17.0f);
}

// Adds the tail at 16/17 down to 1/17 over 16 frames, then forgets it.
void interpolateto0(float *buffer, float *tail) {
    // A tail of 1700 adds 1600 to the first frame and 100 to the sixteenth. The buffer must be
    // cleared beforehand, as this only adds.
    for (int32_t i = 0; i < MIX_RAMP; i++) buffer[i] += *tail * static_cast<float>(16 - i) / 17.0f;
    *tail = 0.0f;
}

// Ends an output chain. Returns the frames converted, or the upstream result when that is below 1,
// in which case nothing is converted.
int32_t ft16(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t) {
    if (node->next) {
        // The buffers are passed swapped so that the upstream result lands in in, where the loop
        // below reads it. With no upstream node, in already holds the mixed channel.
        const int32_t got = node->next->process(node->next, frames, out, in, node->port);
        if (got < 1) return got;
    }
    int16_t *dest = reinterpret_cast<int16_t *>(out);
    for (int32_t i = 0; i < frames; i++) {
        float s = in[i];
        // NaN fails both comparisons below and would reach the integer cast, whose result is then
        // undefined, so it has to be caught first.
        if (s != s) s = 0.0f;  // an effect that overflowed gives silence, not noise
        if (s > 32767.0f) s = 32767.0f;
        if (s < -32768.0f) s = -32768.0f;
        // The cast drops the fraction towards zero: 1.9 becomes 1 and -1.9 becomes -1.
        dest[i] = static_cast<int16_t>(s);
    }
    return frames;
}

// Cuts the buffer from the front of the fast memory if it fits, otherwise takes it from the heap.
// A request that does not fit leaves the fast memory untouched, so a later, smaller one may still
// use it. Returns false only when the heap allocation fails.
bool takebuffer(MIXBUFFER *b, uint32_t bytes, uint8_t **fast, uint32_t *fastfree) {
    if (*fast && *fastfree >= bytes) {
        b->raw = *fast;
        b->infast = 1;
        *fast += bytes;
        *fastfree -= bytes;
    } else {
        b->raw = static_cast<uint8_t *>(MIXI_alloc(bytes));
        b->infast = 0;
        if (!b->raw) return false;
    }
    std::memset(b->raw, 0, bytes);
    // Rounds up to the next multiple of 64: an address ending in 0x10 moves on 48 bytes to 0x40.
    // Up to 63 of the bytes are lost this way, so the size asked for must allow for them.
    b->aligned = reinterpret_cast<float *>((reinterpret_cast<uintptr_t>(b->raw) + 63) & ~uintptr_t(63));
    return true;
}

// Clears the pointers as well, so a second call, or one for a buffer that was not taken, does
// nothing.
void dropbuffer(MIXBUFFER *b) {
    if (b->raw && !b->infast) MIXI_free(b->raw);
    b->raw = nullptr;
    b->aligned = nullptr;
    b->infast = 0;
}

// Walks all channel slots, not just the configured ones, since unused slots hold null. The voices'
// nodes must already be freed: the array holds the only pointers to them.
void freebuffers() {
    for (MIXBUFFER &b : sndmix.work) dropbuffer(&b);
    for (MIXBUFFER &b : sndmix.channel) dropbuffer(&b);
    if (sndmix.voices) MIXI_free(sndmix.voices);
    sndmix.voices = nullptr;
}

// The range check shared by the calls that take a voice number. It gives null before the voices
// are allocated and after they are freed, which turns those calls into no-ops or errors.
SNDMIXVOICE *voiceat(int32_t voice) {
    if (!sndmix.voices || voice < 0 || voice >= sndmix.config.voices) return nullptr;
    return &sndmix.voices[voice];
}

// Frees every node of the chain (restore first) and clears every slot.
void freechain(SNDMIXVOICE *v) {
    SFILTERNODE *n = v->chain;
    while (n) {
        // Read before restore and free, since the node's memory is gone afterwards.
        SFILTERNODE *next = n->next;
        if (n->restore) n->restore(n);
        MIXI_free(n);
        n = next;
    }
    v->chain = nullptr;
    v->getframe = nullptr;
    // The slots are second pointers to nodes of the chain, so they must be cleared together with
    // it. Nodes from MIX_filteradd have no slot and are freed by the walk alone.
    v->unpacker = v->stretch = v->resampler = nullptr;
    v->distortion = v->lowpass = v->highpass = nullptr;
}

// The node is unlinked before it is restored and freed, so the chain does not point at freed
// memory.
void removeslot(SNDMIXVOICE *v, SFILTERNODE **slot) {
    if (!*slot) return;
    SFILTER_remove(&v->chain, *slot);
    if ((*slot)->restore) (*slot)->restore(*slot);
    MIXI_free(*slot);
    *slot = nullptr;
}

// Pulls from the head of the chain, each node asking the one after it for input. The result lands
// in work buffer 1, which the next voice overwrites, so it must be mixed before another chain
// runs. A negative result passes through and means the voice has ended.
int32_t runchain(SNDMIXVOICE *v, int32_t frames) {
    // Without a source nothing is rendered: a node is never pulled through
    // a missing upstream.
    if (!v->chain || !v->unpacker) return 0;
    float *w0 = sndmix.work[0].aligned, *w1 = sndmix.work[1].aligned;
    int32_t n = v->chain->process(v->chain, frames, w0, w1, 0);
    if (n > frames) n = frames;
    return n;
}

// ZVXA voices are decoded ahead in groups, side by side, just before the
// first of them renders; the plans only save time (a request checks every
// block it takes), so a voice that asks for other frames stays exact.
constexpr int32_t AHEADGROUP = 16;
// Shared by successive groups: a new group is planned only when rendering has passed the last
// voice considered for the one before, so its entries are free for reuse.
SND::XAAHEAD aheadspace[AHEADGROUP];

// Works out how many source frames the resampler will pull. This holds only when it reads straight
// from the unpacker, so a node between them, such as a time stretch, means no plan.
int32_t planvoice(SNDMIXVOICE *v, int32_t frames, SND::XAAHEAD *a) {
    if (!v->unpacker || !v->resampler || v->unpacker->prev != v->resampler) return 0;
    const RSFSTATE *rs = reinterpret_cast<const RSFSTATE *>(v->resampler);
    uint64_t want = static_cast<uint64_t>(frames);
    // The ratio is 16.16 fixed point: 512 frames at 98304 (1.5) with phase 32768 want 768 source
    // frames. The product is formed in 64 bits because it can exceed 32.
    if (rs->ratio != 65536) want = (static_cast<uint64_t>(static_cast<uint32_t>(rs->ratio)) * want + rs->phase) >> 16;
    // A resampler that is not yet primed is planned four extra frames: 768 becomes 772.
    if (!rs->primed) want += 4;
    return MIXI_xaplan(v->unpacker, static_cast<int32_t>(want), a);
}

// Plans and decodes the group of ZVXA voices from voice from on; returns
// the voice after the last one considered.
int32_t decodegroup(int32_t from, int32_t frames) {
    // An entry of the group is used up only when its plan succeeds; other voices are passed over
    // and their entry is tried again. If the sixteenth plan falls on voice 19 the result is 20,
    // and the next group starts at the first playing voice from there on.
    SND::XAAHEAD *list[AHEADGROUP];
    int32_t n = 0, i = from;
    for (; i < sndmix.config.voices && n < AHEADGROUP; i++) {
        SNDMIXVOICE *v = &sndmix.voices[i];
        if (v->state == 2 && planvoice(v, frames, &aheadspace[n]) > 0) {
            list[n] = &aheadspace[n];
            n++;
        }
    }
    if (n) SND::decodeahead(list, n);
    return i;
}

// Renders the first 16 frames of a slice apart from the rest, moving each gain from its current
// value to its target. Returns the frames already mixed, which is where the rest of the slice
// starts.
int32_t volramp(SNDMIXVOICE *v) {
    const int32_t n = runchain(v, MIX_RAMP);
    if (n <= 0) {
        // Nothing was rendered, so there is nothing to ramp and the gains jump. Returning 0 lets
        // the caller pull again for the full slice, and that result decides whether the voice
        // ends.
        for (int32_t c = 0; c < MIX_MAXCHANNELS; c++) v->drygain[c] = v->drytarget[c];
        v->wetgain = v->wettarget;
        return 0;
    }
    float *w1 = sndmix.work[1].aligned;
    // A source that ran short leaves old data behind its frames; zeros let the full 16 be mixed.
    for (int32_t i = n; i < MIX_RAMP; i++) w1[i] = 0.0f;
    v->lastsample = w1[MIX_RAMP - 1];
    if (sndmix.wetbustype) {
        if (v->wetgain != v->wettarget) {
            interpolatemix(w1, sndfx.buffer[0], v->wetgain, v->wettarget);
            v->wetgain = v->wettarget;
        } else if (v->wettarget != 0.0f) {
            sndmix.mix(MIX_RAMP, w1, sndfx.buffer[0], v->wettarget);
        }
    }
    for (int32_t c = 0; c < sndmix.config.channels; c++) {
        float *out = sndmix.channel[c].aligned;
        if (v->drygain[c] != v->drytarget[c]) {
            interpolatemix(w1, out, v->drygain[c], v->drytarget[c]);
            v->drygain[c] = v->drytarget[c];
        } else if (v->drytarget[c] != 0.0f) {
            sndmix.mix(MIX_RAMP, w1, out, v->drytarget[c]);
        }
    }
    return MIX_RAMP;
}

// Renders one slice: clears the buses and fades in the tails, mixes each playing voice, runs the
// wet hook, then converts. It must not be given more frames than the buffers hold, so MIX_audio
// cuts requests into slices.
void audioslice(int16_t *const *outputs, int32_t frames) {
    const int32_t channels = sndmix.config.channels;
    if (sndmix.wetbustype) {
        std::memset(sndfx.buffer[0], 0, sizeof(sndfx.buffer[0]));
        // The tail must follow the clearing, which would otherwise wipe it.
        if (sndmix.wettail != 0.0f) interpolateto0(sndfx.buffer[0], &sndmix.wettail);
    }
    for (int32_t c = 0; c < channels; c++) {
        std::memset(sndmix.channel[c].aligned, 0, static_cast<size_t>(frames) * 4);
        if (sndmix.channeltail[c] != 0.0f) interpolateto0(sndmix.channel[c].aligned, &sndmix.channeltail[c]);
    }
    int32_t planned = 0;
    for (int32_t i = 0; i < sndmix.config.voices; i++) {
        SNDMIXVOICE *v = &sndmix.voices[i];
        if (v->state != 2) continue;
        // Decoding ahead happens only when rendering reaches a playing voice beyond the last
        // group.
        if (i >= planned) planned = decodegroup(i, frames);
        int32_t r = 0;
        if (v->gainschanged) {
            r = volramp(v);
            v->gainschanged = 0;
        }
        if (frames - r <= 0) continue;
        const int32_t n = runchain(v, frames - r);
        // A negative count ends the voice. Its tail is added in the next slice, as this slice's
        // tails are already spent. A count of 0 just adds nothing and leaves the voice playing.
        if (n < 0) {
            MIXI_stop(i);
            continue;
        }
        if (n == 0) continue;
        const float *w1 = sndmix.work[1].aligned;
        // Remembered so that a stop between slices can fade from the level last heard.
        v->lastsample = w1[n - 1];
        for (int32_t c = 0; c < channels; c++)
            if (v->drytarget[c] != 0.0f) sndmix.mix(n, w1, sndmix.channel[c].aligned + r, v->drytarget[c]);
        if (sndmix.wetbustype && v->wettarget != 0.0f) {
            sndmix.mix(n, w1, sndfx.buffer[0] + r, v->wettarget);
            sndfx.silence = 0;
        }
    }
    // Drops the plans so that none is matched to a voice in a later slice, when its node may have
    // been freed.
    for (SND::XAAHEAD &a : aheadspace) a.owner = nullptr;
    // Has to come after all voices are mixed and before conversion, because the effect adds its
    // output to the float channels.
    if (sndmix.wethook) sndmix.wethook(frames);
    for (int32_t c = 0; c < channels; c++) {
        if (!outputs[c]) continue;
        SFILTERNODE *chain = sndmix.outputchain[c];
        chain->process(chain, frames, sndmix.channel[c].aligned, reinterpret_cast<float *>(outputs[c]), 0);
    }
}

}  // namespace

// Blocks are freed by whichever function is set at the time, so change the pair only while no
// block is held. Null selects the default allocator for that half.
void MIX_setallocator(MIXALLOCFN alloc, MIXFREEFN release) {
    mixalloc = alloc;
    mixrelease = release;
}

void *MIXI_alloc(uint32_t bytes) { return mixalloc ? mixalloc(bytes) : SNDMEMI_allocz(bytes); }
void MIXI_free(void *block) {
    if (!block) return;
    if (mixrelease) mixrelease(block);
    else SNDMEMI_free(block);
}

int32_t MIX_create(const MIXCONFIG *config) {
    if (!config || config->channels < 1 || config->channels > MIX_MAXCHANNELS) return -1;
    SND::RUVASetNew(MIXI_alloc);
    SND::RUVASetDelete(MIXI_free);
    sndmix.wetbustype = 0;
    sndmix.config = *config;
    sndmix.config.reserved0 = 0;
    SNDSYS_entercritical();
    uint8_t *fast = static_cast<uint8_t *>(sndgs.opts.set.fastmem);
    uint32_t fastfree = fast ? sndgs.opts.set.fastmemsize : 0;
    bool ok = true;
    // After the first failure ok stops further allocation, and freebuffers below gives back what
    // was taken.
    for (MIXBUFFER &b : sndmix.work) ok = ok && takebuffer(&b, MIX_WORKBYTES, &fast, &fastfree);
    for (int32_t c = 0; c < config->channels; c++)
        ok = ok && takebuffer(&sndmix.channel[c], MIX_CHANNELBYTES, &fast, &fastfree);
    if (ok && config->voices) {
        sndmix.voices = static_cast<SNDMIXVOICE *>(MIXI_alloc(sizeof(SNDMIXVOICE) * config->voices));
        ok = sndmix.voices != nullptr;
    }
    if (ok && sndmix.voices) std::memset(sndmix.voices, 0, sizeof(SNDMIXVOICE) * config->voices);
    if (!ok) freebuffers();
    // Taken before anything else can change the options: size minus what is left, including the
    // bytes spent on alignment.
    sndmix.fastused = ok && sndgs.opts.set.fastmem ? sndgs.opts.set.fastmemsize - fastfree : 0;
    SNDSYS_leavecritical();
    if (!ok) return -1;
    MIXI_initunpack16();
    MIXI_initunpackxa();
    MIXI_initunpackmt();
    MIX_reset();
    for (int32_t c = 0; c < config->channels; c++) {
        sndmix.outputchain[c] = nullptr;
        FT16STATE &f = sndmix.converter[c];
        std::memset(&f, 0, sizeof(f));
        f.node.process = ft16;
        SFILTER_add(&sndmix.outputchain[c], &f.node);
        // 2048 bytes are 512 floats, one full bus length.
        std::memset(sndmix.channel[c].aligned, 0, 2048);
        sndmix.channeltail[c] = 0.0f;
    }
    sndmix.wettail = 0.0f;
    // Set last, since MIX_audio and MIXI_channels take it as the sign that buffers and chains
    // exist.
    sndmix.created = 1;
    return 0;
}

void MIX_destroy() {
    if (CALLLOG_add) CALLLOG_add("MIX_destroy");
    SNDSYS_entercritical();
    // The effect's lines and modules live in the same heap as the voices.
    MIX_restorereverb();
    if (sndmix.voices)
        for (int32_t i = 0; i < sndmix.config.voices; i++) freechain(&sndmix.voices[i]);
    // Only after the chains are freed, because the voice array that leads to them goes here.
    freebuffers();
    sndmix.created = 0;
    sndmix.config.voices = 0;
    sndmix.config.channels = 0;
    SNDSYS_leavecritical();
    SNDMIX_setmasterlowpass();
}

void MIX_reset() {
    sndmix.mix = mixc;
    sndmix.outputstep = 1024;
}

void MIX_setresamplequality(int32_t quality) { sndmix.resamplequality = static_cast<uint8_t>(quality); }

// An unpacker's state must begin with an SFILTERNODE and statebytes must cover all of it:
// MIX_playinit allocates, clears and links the block as a node.
void MIXI_setunpacker(int32_t index, UNPACKINITFN init, uint32_t statebytes) {
    if (index < 0 || index >= MIX_UNPACKERS) return;
    sndmix.unpackers[index] = {init, statebytes};
}

uint32_t MIXI_rate() { return sndmix.config.samplerate; }

int32_t MIX_playinit(int32_t voice, int32_t format, int32_t mode, const void *data, uint32_t p1,
                     const void *stretch, int32_t channels, uint32_t length, int32_t loopstart, int32_t loopend,
                     uint32_t databytes, uint32_t stretchbytes, int32_t channel) {
    SNDMIXVOICE *v = voiceat(voice);
    if (!v) return -1;
    // A voice restarted while it holds nodes gives them back first.
    freechain(v);
    // Stays 0 until the chain is complete, so after any failed return MIX_play ignores the voice.
    v->state = 0;
    int32_t base = 0;
    switch (format) {
    case 7: case 8: base = 3; break;
    case 10: base = 6; break;
    case 4: base = 9; break;
    case 14: base = 12; break;
    case 15: base = 15; break;
    case 16: base = 18; break;
    case 64: base = 21; break;
    default: base = 0; break;
    }
    // For format 10 (base 6), mode 1 gives entry 7 with a loop end above 0 and entry 6 without,
    // while mode 0 gives entry 8.
    const int32_t variant = mode == 0 ? 2 : (mode == 1 ? (loopend > 0 ? 1 : 0) : 0);
    const MIXUNPACKER &u = sndmix.unpackers[base + variant];
    // With no unpacker registered the voice is still set up, but runchain then renders nothing for
    // it.
    if (u.init) {
        SFILTERNODE *node = static_cast<SFILTERNODE *>(MIXI_alloc(u.statebytes));
        if (!node) return -1;
        std::memset(node, 0, u.statebytes);
        node->priority = MIX_PRIUNPACK;
        node->port = static_cast<uint8_t>(channel);
        UNPACKINITPARAMS p = {};
        p.data = data;
        p.p1 = p1;
        p.channels = channels;
        p.length = length;
        p.loopstart = loopstart;
        p.loopend = loopend;
        // Format 9 shares the default group's entries and differs only in this flag.
        p.decode = format == 9 ? 0 : 1;
        p.voice = voice;
        p.resample = sndgs.opts.set.resamplequality;
        p.databytes = databytes;
        if (u.init(node, &p) < 0) {
            // The node is not linked yet, so it is freed directly; later failures go through
            // freechain.
            MIXI_free(node);
            return -1;
        }
        v->getframe = p.getframe;
        v->unpacker = node;
        SFILTER_add(&v->chain, node);
    }
    if (stretch && stretchbytes >= 6) {
        SFILTERNODE *node = static_cast<SFILTERNODE *>(MIXI_alloc(sizeof(TIMESTRETCHSTATE)));
        if (!node) {
            freechain(v);
            return -1;
        }
        std::memset(node, 0, sizeof(TIMESTRETCHSTATE));
        node->priority = MIX_PRISTRETCH;
        SFILTER_timestretchinit(node, static_cast<const uint8_t *>(stretch), stretchbytes, mode == 0 ? voice : -1);
        v->stretch = node;
        SFILTER_add(&v->chain, node);
    }
    // Every chain holds the resampler from the start: it turns the 16-bit
    // unpackers' result of 1 into the frames asked for.
    SFILTERNODE *rs = static_cast<SFILTERNODE *>(MIXI_alloc(sizeof(RSFSTATE)));
    if (!rs) {
        freechain(v);
        return -1;
    }
    std::memset(rs, 0, sizeof(RSFSTATE));
    rs->priority = MIX_PRIRESAMPLE;
    SFILTER_rsfinit(rs, sndmix.resamplequality, 0);
    SFILTER_rsfsetpitch(rs, 65536);
    v->resampler = rs;
    SFILTER_add(&v->chain, rs);
    // 1 means ready but silent: the slice loop renders only state 2, which MIX_play sets.
    v->state = 1;
    return 0;
}

void MIX_play(int32_t voice) {
    SNDMIXVOICE *v = voiceat(voice);
    if (!v || v->state == 0) return;
    v->lastsample = 0.0f;
    v->gainschanged = 0;
    // The gains start at their targets, so gains set after MIX_playinit apply from the first frame
    // instead of ramping from the voice's previous use.
    v->wetgain = v->wettarget;
    for (int32_t c = 0; c < MIX_MAXCHANNELS; c++) v->drygain[c] = v->drytarget[c];
    v->state = 2;
}

void MIX_stop(int32_t voice) {
    SNDMIXVOICE *v = voiceat(voice);
    if (!v) return;
    if (v->state == 2) {
        // Uses the gain reached, not the target. A last sample of 2000 at gain 0.5 leaves 1000,
        // and the next slice opens at about 941. Tails add up because several voices may stop
        // before that slice.
        sndmix.wettail += v->wetgain * v->lastsample;
        for (int32_t c = 0; c < sndmix.config.channels; c++) sndmix.channeltail[c] += v->drygain[c] * v->lastsample;
    }
    freechain(v);
    v->state = 0;
}

void MIXI_stop(int32_t voice) {
    MIX_stop(voice);
    // Called after the voice is idle and its nodes are freed, so the callback sees a voice that
    // can be set up again. MIX_stop alone does not notify.
    if (sndmix.config.voiceended) sndmix.config.voiceended(voice);
}

void SNDMIX_setdrygain(int32_t voice, int32_t channel, float gain) {
    SNDMIXVOICE *v = voiceat(voice);
    if (!v || channel < 0 || channel >= MIX_MAXCHANNELS) return;
    // Only the target moves; the next slice ramps to it. Repeated calls before that slice cost one
    // ramp, to the last value.
    v->drytarget[channel] = gain;
    v->gainschanged = 1;
}

void SNDMIX_setwetgain(int32_t voice, int32_t, float gain) {
    SNDMIXVOICE *v = voiceat(voice);
    if (!v) return;
    // The bus type is applied here and not at mixing, so set it first: a later change of type does
    // not rescale gains already set. For type 2 a gain of 0.4 is stored as 0.6.
    v->wettarget = sndmix.wetbustype == 2 ? gain * 1.5f : gain;
    v->gainschanged = 1;
}

void MIX_setpitch(int32_t voice, int32_t ratio) {
    SNDMIXVOICE *v = voiceat(voice);
    if (!v) return;
    if (ratio > MIX_MAXPITCH) ratio = MIX_MAXPITCH;
    if (ratio < 1) ratio = 1;
    // MIX_playinit adds a resampler, so this covers voices that were not set up or whose resampler
    // MIX_filterremove took out.
    if (!v->resampler) {
        SFILTERNODE *rs = static_cast<SFILTERNODE *>(MIXI_alloc(sizeof(RSFSTATE)));
        if (!rs) return;
        std::memset(rs, 0, sizeof(RSFSTATE));
        rs->priority = MIX_PRIRESAMPLE;
        SFILTER_rsfinit(rs, sndmix.resamplequality, 0);
        v->resampler = rs;
        SFILTER_add(&v->chain, rs);
    }
    SFILTER_rsfsetpitch(v->resampler, ratio);
}

void MIX_settimemult(int32_t voice, int32_t ratio) {
    SNDMIXVOICE *v = voiceat(voice);
    if (v && v->stretch) SFILTER_timestretchsetratio(v->stretch, ratio);
}

namespace {
// A new node comes back cleared but not initialised or linked. The caller must do both, and must
// note before the call whether the slot was empty.
SFILTERNODE *ensureslot(SNDMIXVOICE *, SFILTERNODE **slot, uint32_t bytes, uint16_t priority) {
    if (*slot) return *slot;
    SFILTERNODE *n = static_cast<SFILTERNODE *>(MIXI_alloc(bytes));
    if (!n) return nullptr;
    std::memset(n, 0, bytes);
    n->priority = priority;
    *slot = n;
    return n;
}
}  // namespace

void MIX_setdistortlevel(int32_t voice, int32_t level) {
    SNDMIXVOICE *v = voiceat(voice);
    if (!v) return;
    if (level < 1) {
        removeslot(v, &v->distortion);
        return;
    }
    const bool fresh = !v->distortion;
    SFILTERNODE *n = ensureslot(v, &v->distortion, sizeof(DISTORTSTATE), MIX_PRIDISTORT);
    if (!n) return;
    if (fresh) {
        SFILTER_distortinit(n);
        // Written again after the init call and before linking, so the node carries this priority
        // whatever the init left there.
        n->priority = MIX_PRIDISTORT;
        SFILTER_add(&v->chain, n);
    }
    SFILTER_distortsetlevel(n, level);
}

void MIX_sethighpass(int32_t voice, int32_t cutoff) {
    SNDMIXVOICE *v = voiceat(voice);
    if (!v) return;
    if (cutoff < 1) {
        removeslot(v, &v->highpass);
        return;
    }
    const bool fresh = !v->highpass;
    SFILTERNODE *n = ensureslot(v, &v->highpass, sizeof(HPFSTATE), MIX_PRIHIGHPASS);
    if (!n) return;
    if (fresh) {
        SFILTER_createHPFFIR8(n);
        n->priority = MIX_PRIHIGHPASS;
        SFILTER_add(&v->chain, n);
    }
    const int32_t rate = static_cast<int32_t>(sndmix.config.samplerate);
    // The cutoff is capped at the sample rate. Both values carry the same factor of 256, so their
    // ratio is cutoff to rate.
    const int32_t params[2] = {(cutoff < rate ? cutoff : rate) * 256, rate * 256};
    SFILTER_modifyHPFFIR8(n, params);
}

void MIX_setlowpass(int32_t voice, float k) {
    SNDMIXVOICE *v = voiceat(voice);
    if (!v) return;
    // Written as a negation so that NaN also removes the filter.
    if (!(k < 1.0f)) {
        removeslot(v, &v->lowpass);
        return;
    }
    const bool fresh = !v->lowpass;
    SFILTERNODE *n = ensureslot(v, &v->lowpass, sizeof(LPFRCSTATE), MIX_PRILOWPASS);
    if (!n) return;
    if (fresh) {
        SFILTER_createLPFRC(n);
        n->priority = MIX_PRILOWPASS;
        SFILTER_add(&v->chain, n);
    }
    // Smoothing factor 2 x cutoff / rate = truncate(k x rate) / rate.
    const int32_t rate = static_cast<int32_t>(sndmix.config.samplerate);
    // At k 0.25 and 48000 Hz this gives 12000 x 128 over 48000 x 256, a cutoff of 0.125 of the
    // rate, and twice that is k again.
    const int32_t params[3] = {static_cast<int32_t>((k < 0.0f ? 0.0f : k) * static_cast<float>(rate)) * 128, rate * 256,
                               256};
    SFILTER_modifyLPFRC(n, params);
}

int32_t MIX_filteradd(int32_t voice, uint32_t argument, const SNDFILTERDEF *def) {
    SNDMIXVOICE *v = voiceat(voice);
    if (!v || !def || !def->process || def->statebytes < sizeof(SFILTERNODE) || def->statebytes > MIX_FILTERMAXBYTES)
        return -1;
    SFILTERNODE *n = static_cast<SFILTERNODE *>(MIXI_alloc(def->statebytes));
    if (!n) return -1;
    std::memset(n, 0, def->statebytes);
    // create runs first, so the priority and functions of the definition override anything it
    // writes to those fields.
    if (def->create) def->create(n, def->data, argument);
    n->priority = def->priority;
    n->process = def->process;
    n->restore = def->restore;
    SFILTER_add(&v->chain, n);
    return 0;
}

void MIX_filterremove(int32_t voice, int32_t priority) {
    SNDMIXVOICE *v = voiceat(voice);
    if (!v) return;
    SFILTERNODE *n = v->chain;
    while (n && n->priority != priority) n = n->next;
    if (!n) return;
    // A slot left pointing at the removed node would be used after it is freed by later level,
    // pitch or cutoff calls.
    SFILTERNODE **slots[] = {&v->unpacker, &v->stretch, &v->resampler, &v->distortion, &v->lowpass, &v->highpass};
    for (SFILTERNODE **s : slots)
        if (*s == n) *s = nullptr;
    if (n == v->unpacker) v->getframe = nullptr;
    SFILTER_remove(&v->chain, n);
    if (n->restore) n->restore(n);
    MIXI_free(n);
}

int32_t MIX_getframe(int32_t voice) {
    SNDMIXVOICE *v = voiceat(voice);
    if (!v || !v->getframe || !v->unpacker) return -1;
    return v->getframe(v->unpacker);
}

void MIX_setwetbuffer(float *buffer) { sndmix.externalwet = buffer; }
float *MIX_getwetbuffer() { return sndfx.buffer[0]; }
void SNDMIX_setwetbustype(int32_t type) { sndmix.wetbustype = static_cast<int8_t>(type); }
int32_t SNDMIX_wetbustype() { return sndmix.wetbustype; }
void MIXI_seteffecthooks(MIXWETHOOKFN wethook, void (*fxinit)()) {
    sndmix.wethook = wethook;
    sndmix.fxinit = fxinit;
}
void MIXI_setwethook(MIXWETHOOKFN wethook) { sndmix.wethook = wethook; }
MIXWETHOOKFN MIXI_wethook() { return sndmix.wethook; }
float *MIXI_externalwet() { return sndmix.externalwet; }
// 0 before creation and after destruction, so loops over the channels do nothing and MIXI_channel
// gives null.
int32_t MIXI_channels() { return sndmix.created ? sndmix.config.channels : 0; }
float *MIXI_channel(int32_t c) { return c >= 0 && c < MIXI_channels() ? sndmix.channel[c].aligned : nullptr; }
// Only the lowest bit counts: even indices give buffer 0, odd ones buffer 1. The contents last
// only until the next chain runs.
float *MIXI_workbuffer(int32_t i) { return sndmix.work[i & 1].aligned; }
void MIXI_mix(int32_t frames, const float *in, float *out, float gain) {
    // A null out is ignored, so a result of MIXI_channel can be passed straight in. mixc stands in
    // until MIX_reset has set the function.
    if (out) (sndmix.mix ? sndmix.mix : mixc)(frames, in, out, gain);
}
void SNDMIX_setmasterlowpass() {}

void MIX_audio(int16_t *const *outputs, int32_t frames) {
    if (!sndmix.created || !outputs || frames <= 0) return;
    // A copy, because the pointers advance slice by slice and the caller's array must stay as it
    // was.
    int16_t *out[MIX_MAXCHANNELS] = {};
    for (int32_t c = 0; c < sndmix.config.channels; c++) out[c] = outputs[c];
    while (frames > 0) {
        audioslice(out, frames < MIX_SLICE ? frames : MIX_SLICE);
        for (int32_t c = 0; c < sndmix.config.channels; c++)
            if (out[c]) out[c] = reinterpret_cast<int16_t *>(reinterpret_cast<uint8_t *>(out[c]) + sndmix.outputstep);
        // May go below zero after a short last slice, which ends the loop just as well.
        frames -= MIX_SLICE;
    }
}

SNDMIXVOICE *MIXI_voice(int32_t voice) { return voiceat(voice); }

int32_t MIXI_voiceof(const SFILTERNODE *unpacker) {
    for (int32_t i = 0; sndmix.voices && i < sndmix.config.voices; i++)
        if (sndmix.voices[i].unpacker == unpacker) return i;
    return -1;
}

uint32_t MIX_fastbytes() { return sndmix.created ? sndmix.fastused : 0; }
