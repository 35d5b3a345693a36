// Stand-in for the platform half of the sound library until the driver link
// and the platform voices are built.  It records every call in the shared
// call log (per-tick voice calls as tallies) and answers with scripted
// results, 0 by default: SNDPLATFORM_outputcaps writes the platform's real
// capability table and defaults, SNDPLATFORM_outputset takes the options as
// given, and a stopped voice is freed at once.  No sound comes out.
#include "sound/ps2/sndplatform.h"

#include "sound/cmn/sndlog.h"
#include "sound/cmn/sndsys.h"

namespace {

int32_t sndplatform_called(const char *name) {
    if (CALLLOG_add) CALLLOG_add("%s", name);
    return SNDLOG_result(name, 0);
}

}  // namespace

int32_t SNDPLATFORM_outputcaps() {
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
    static const uint16_t speakers[SNDSYS_SPEAKERROWS][SNDSYS_SPEAKERS] = {
        {0},
        {16384, 49152},
        {10922, 32768, 54613},
        {8192, 24576, 40960, 57344},
        {0, 8192, 24576, 40960, 57344},
    };
    for (int32_t r = 0; r < SNDSYS_SPEAKERROWS; r++)
        for (int32_t s = 0; s < SNDSYS_SPEAKERS; s++) set.speakers[r][s] = speakers[r][s];
    return sndplatform_called("SNDPLATFORM_outputcaps");
}

int32_t SNDPLATFORM_outputset() {
    SNDSETTINGS &set = sndgs.opts.set;
    if (sndgs.inited) {
        // While running only the resample quality and the driver byte change.
        const uint8_t quality = set.resamplequality, driver = set.driverbyte;
        set = sndgs.applied;
        set.resamplequality = quality;
        set.driverbyte = driver;
    } else {
        sndgs.totalvoices = static_cast<int16_t>(set.hwvoices + set.iopvoices + set.mixvoices);
    }
    return sndplatform_called("SNDPLATFORM_outputset");
}

int32_t SNDPLATFORM_init() { return sndplatform_called("SNDPLATFORM_init"); }

int32_t SNDPLATFORM_restore() { return sndplatform_called("SNDPLATFORM_restore"); }

int32_t SNDPLATFORM_outputlatency() { return 0; }

int32_t SNDPLATFORM_setpitch(int32_t voice) {
    if (CALLLOG_tally) CALLLOG_tally("SNDPLATFORM_setpitch %d", voice);
    return 0;
}

int32_t SNDPLATFORM_setvol(int32_t voice) {
    if (CALLLOG_tally) CALLLOG_tally("SNDPLATFORM_setvol %d", voice);
    return 0;
}

int32_t SNDPLATFORM_stop(int32_t voice) {
    if (CALLLOG_add) CALLLOG_add("SNDPLATFORM_stop %d", voice);
    if (!sndgs.voices || voice < 0 || voice >= sndgs.totalvoices) return 0;
    const SNDVOICE &head = sndgs.voices[voice];
    const int32_t keys = head.channelcount > 1 && head.channelcount <= SNDVOICE_CHANNELS ? head.channelcount : 1;
    int16_t key[SNDVOICE_CHANNELS];
    for (int32_t k = 0; k < keys; k++) key[k] = k == 0 ? static_cast<int16_t>(voice) : head.channelvoice[k];
    for (int32_t k = 0; k < keys; k++)
        if (key[k] >= 0 && key[k] < sndgs.totalvoices) SNDVOICEI_free(key[k]);
    return 0;
}

// The server runs from the driver thread on this platform.
void iSNDserve() {}
