// The platform's output: its capabilities and defaults, and the check of
// the options a game sets, before start-up and while running.
#include "sound/ps2/sndplatform.h"

#include <cstdint>

#include "sound/cmn/sndlog.h"
#include "sound/cmn/sndsys.h"
#include "sound/mix/sndmix.h"
#include "sound/ps2/snddrvlink.h"

namespace {

// Rounds up to the next of three steps, and anything above 36000 becomes 48000: 0 gives 24000,
// 24001 gives 36000, 44100 gives 48000.
uint16_t sndplatform_rate(uint16_t rate) { return rate <= 24000 ? 24000 : (rate <= 36000 ? 36000 : 48000); }

// Limits from above only. Both arguments must deduce the same T, so calls with a plain int literal
// name the type.
template <typename T>
T sndplatform_cap(T value, T cap) {
    return value > cap ? cap : value;
}

}  // namespace

// Fills the option block in place. fastmem and fastmemsize are not assigned here and keep what
// they held.
int32_t SNDPLATFORM_outputcaps() {
    if (CALLLOG_add) CALLLOG_add("SNDPLATFORM_outputcaps");
    SNDCAPS &caps = sndgs.opts.caps;
    caps = SNDCAPS{24000, 48000, 1, 5, 32, 16, 48, 6, {40, 36, 288, 72, 68, 320}};
    SNDSETTINGS &set = sndgs.opts.set;
    set.mixrate = 48000;
    set.ioprate = 48000;
    set.mixvoices = 8;
    set.iopvoices = 8;
    set.hwvoices = 48;
    set.loadmodules = 1;
    set.resamplequality = 25;
    set.driverbyte = 25;
    set.fxonee = 0;
    set.surround = 0;
    set.streams = 8;
    set.channels = 2;
    set.lfe = 0;
    set.format = SNDFORMAT_PCM;
    set.dtsparam = 0;
    set.classcount = 3;
    const uint16_t classes[SNDSYS_CLASSES] = {40, 36, 288, 0, 0, 0};
    for (int32_t i = 0; i < SNDSYS_CLASSES; i++) set.classes[i] = classes[i];
    set.moduleprefix = "host0:";
    // Row r lists r + 1 positions; the language zero-fills the rest, so the copy below overwrites
    // every entry.
    static const uint16_t speakers[SNDSYS_SPEAKERROWS][SNDSYS_SPEAKERS] = {
        {0},
        {16384, 49152},
        {10922, 32768, 54613},
        {8192, 24576, 40960, 57344},
        {0, 8192, 24576, 40960, 57344},
    };
    for (int32_t r = 0; r < SNDSYS_SPEAKERROWS; r++)
        for (int32_t s = 0; s < SNDSYS_SPEAKERS; s++) set.speakers[r][s] = speakers[r][s];
    return 0;
}

int32_t SNDPLATFORM_outputset() {
    // All checks work on this copy, so the shared options change only where a branch below stores
    // them.
    SNDSETTINGS n = sndgs.opts.set;
    // The tag buffer is laid out for the running format: a change of
    // format after start-up is refused and nothing changes.
    if (sndgs.inited && n.format != sndgs.applied.format) {
        // Every other change made in the same call is dropped too. The result is 0 as on success,
        // so the refusal shows only in the options.
        sndgs.opts.set = sndgs.applied;
        return 0;
    }
    const SNDCAPS &caps = sndgs.opts.caps;
    n.mixrate = sndplatform_rate(n.mixrate);
    n.ioprate = sndplatform_rate(n.ioprate);
    if (n.format & SNDFORMAT_DTS) {
        n.hwvoices = 24;
        if (n.channels < 4) n.channels = 4;
    }
    // Runs after the DTS step, so with both bits set the 4 channels become 2. A PCM request for 5
    // channels also ends as 2.
    if (n.format & SNDFORMAT_PCM) {
        if (n.channels >= 3) n.channels = 2;
        n.lfe = 0;
    }
    n.dtsparam = sndplatform_cap<uint8_t>(n.dtsparam, 100);
    if (n.channels < caps.minchannels) n.channels = caps.minchannels;
    if (n.channels > caps.maxchannels) n.channels = caps.maxchannels;
    // Follows the final channel count, whatever the caller asked for, so it must come after the
    // clamps.
    n.lfe = n.channels == 5 ? 1 : 0;
    n.mixvoices = sndplatform_cap(n.mixvoices, caps.maxmixvoices);
    n.iopvoices = sndplatform_cap(n.iopvoices, caps.maxiopvoices);
    n.hwvoices = sndplatform_cap(n.hwvoices, caps.maxhwvoices);
    n.streams = sndplatform_cap<uint8_t>(n.streams, 32);
    MIX_setresamplequality(n.resamplequality);
    // Moves the start up to a 16-byte boundary: 0x1008 with 100 bytes becomes 0x1010 with 84.
    // Taking off a full 16 keeps the end inside the caller's block.
    if (n.fastmem && (reinterpret_cast<uintptr_t>(n.fastmem) & 15)) {
        const uintptr_t a = (reinterpret_cast<uintptr_t>(n.fastmem) + 15) & ~static_cast<uintptr_t>(15);
        n.fastmem = reinterpret_cast<void *>(a);
        n.fastmemsize = n.fastmemsize > 16 ? n.fastmemsize - 16 : 0;
    }
    if (!sndgs.inited) {
        sndgs.opts.set = n;
        sndgs.totalvoices = static_cast<int16_t>(n.hwvoices + n.iopvoices + n.mixvoices);
        return 0;
    }
    SNDSETTINGS &set = sndgs.opts.set;
    // Starts again from the running settings, which undoes every change except those copied below.
    set = sndgs.applied;
    set.resamplequality = n.resamplequality;
    set.driverbyte = n.driverbyte;
    if (snddrv.voiceblock) snddrv.voiceblock[SNDVB_DRIVERBYTE] = n.driverbyte;
    if (n.channels != set.channels) {
        set.channels = n.channels;
        set.lfe = n.lfe;
        // Takes no arguments, so the new channel count is stored first. Sounding head voices are
        // then placed again.
        SNDI_precalcaztospkrvol();
        for (int32_t v = 0; sndgs.voices && v < sndgs.totalvoices; v++) {
            const SNDVOICE &voice = sndgs.voices[v];
            if (voice.state != SNDVOICE_FREE && voice.headvoice < 0) SNDPLATFORM_set3dpos(v);
        }
    }
    return 0;
}

int32_t SNDPLATFORM_outputlatency() { return 0; }

int32_t SNDPLATFORM_getvoicerange(int32_t classflags, int32_t *first, int32_t *end) {
    const SNDSETTINGS &set = sndgs.opts.set;
    const int32_t h = set.hwvoices, i = set.iopvoices, m = set.mixvoices;
    // With the default counts the ranges are 0 to 48, 48 to 56 and 56 to 64. No matching bit
    // leaves an empty range.
    int32_t a = 0, b = 0;
    if (classflags & SNDCLASS_HARDWARE) {
        a = 0;
        b = h;
    } else if (classflags & SNDCLASS_IOP) {
        a = h;
        b = h + i;
    } else if (classflags & SNDCLASS_MIXER) {
        a = h + i;
        b = h + i + m;
    }
    if (first) *first = a;
    if (end) *end = b;
    return 0;
}
