// The loading-screen music.
#include "cmn/src/audio/audload.h"

#include <cstdio>

#include "cmn/src/audio/audsys.h"
#include "cmn/src/util/var.h"
#include "core/calllog.h"
#include "core/file.h"
#include "core/mem.h"
#include "core/thread.h"
#include "sound/cmn/sndbank.h"
#include "sound/cmn/sndctrl.h"
#include "sound/cmn/sndsys.h"

// Picks a music bank by the clock, loads it, and fades its first sound in and out on request.
// AUDLOAD_next has to run between AUDLOAD_init and AUDLOAD_play, because play wants both the ready
// flag and a valid bank handle. The calls share gAudLoad, and next drops the old bank before it
// loads another.
AUDLOADSTATE gAudLoad = {0, 0, 0, nullptr, nullptr, -1, -1};

namespace {

void stopVoice() {
    if (!gAudLoad.initialised || !gAudLoad.ready || !gAudLoad.playing) return;
    SNDSYS_entercritical();
    const int32_t r = SNDautovol(gAudLoad.voice, VAR_getInt("AUDIO_LOADLOOP_FADEOUT_TIME"), -1);
    SNDSYS_leavecritical();
    // When the fade cannot be started the voice stays marked as playing, so a later stop tries
    // again.
    if (r >= 0) gAudLoad.playing = 0;
}

void unloadBank() {
    stopVoice();
    if (gAudLoad.bank >= 0) {
        SNDSYS_entercritical();
        SNDbankremove(gAudLoad.bank);
        SNDSYS_leavecritical();
    }
    gAudLoad.bank = -1;
    if (gAudLoad.image) MEM_free(gAudLoad.image);
    if (gAudLoad.header) MEM_free(gAudLoad.header);
    gAudLoad.image = nullptr;
    gAudLoad.header = nullptr;
    gAudLoad.ready = 0;
}

}  // namespace

// With 4 files a tick of 1003 gives 1003 % 4 = 3, so AUDLOAD_next looks for feloop03.bnk. The test
// on files also keeps the modulo from dividing by zero.
int32_t AUDLOAD_indexFor(uint32_t tick, int32_t files) {
    return files > 0 ? static_cast<int32_t>(tick % static_cast<uint32_t>(files)) : 0;
}

void AUDLOAD_init() {
    const CALLLOGSCOPE scope("AUDLOAD_init");
    gAudLoad = AUDLOADSTATE{0, 0, 0, nullptr, nullptr, -1, -1};
    gAudLoad.initialised = AUDSYS_isActive();
}

void AUDLOAD_purge() {
    const CALLLOGSCOPE scope("AUDLOAD_purge");
    if (!gAudLoad.initialised) return;
    // This must come before the flag is cleared, since stopVoice does nothing once initialised is
    // 0.
    unloadBank();
    gAudLoad.initialised = 0;
}

void AUDLOAD_next() {
    const CALLLOGSCOPE scope("AUDLOAD_next");
    if (!gAudLoad.initialised || VAR_getInt("MUSIC") == 0) return;
    unloadBank();
    const int32_t index =
        AUDLOAD_indexFor(static_cast<uint32_t>(TIMER_gettick()), VAR_getInt("AUDIO_LOADLOOP_FILES_NUM"));
    char name[48];
    std::snprintf(name, sizeof name, "data/audio/sndmisc/feloop%02d.bnk", static_cast<int>(index));
    if (FILE_exists(name)) {
        gAudLoad.image = FILE_loadz(name, MEMF_TOP);
        int32_t loaded = 0;
        gAudLoad.header = gAudLoad.image ? AUDBNK_loadBank(gAudLoad.image, &gAudLoad.bank, &loaded, name) : nullptr;
        if (!gAudLoad.header) gAudLoad.bank = -1;
        // The image is dropped here when the loader reports the bank as loaded or has failed;
        // otherwise it stays allocated until unloadBank frees it.
        if (gAudLoad.image && (loaded || gAudLoad.bank < 0)) {
            MEM_free(gAudLoad.image);
            gAudLoad.image = nullptr;
        }
    }
    gAudLoad.playing = 0;
    gAudLoad.ready = 1;
}

void AUDLOAD_play() {
    const CALLLOGSCOPE scope("AUDLOAD_play");
    if (!gAudLoad.initialised || !gAudLoad.ready || gAudLoad.playing || gAudLoad.bank < 0) return;
    SNDPLAYOPTS opts;
    SNDplaysetdef(&opts);
    // The voice starts at relative volume 0 so that the ramp below is heard as a fade in.
    opts.volume = static_cast<uint8_t>(AUDSYS_retriveAbsVolFromRelVol(AUDVOL_MUSIC, 0));
    SNDSYS_entercritical();
    gAudLoad.voice = SNDBANK_play(gAudLoad.bank, 0, &opts);
    if (gAudLoad.voice >= 0) {
        gAudLoad.playing = 1;
        SNDautovol(gAudLoad.voice, VAR_getInt("AUDIO_LOADLOOP_FADEIN_TIME"),
                   AUDSYS_retriveAbsVolFromRelVol(AUDVOL_MUSIC, VAR_getInt("AUDIO_LOADLOOP_VOLUME")));
    }
    SNDSYS_leavecritical();
}

void AUDLOAD_stop() {
    const CALLLOGSCOPE scope("AUDLOAD_stop");
    stopVoice();
}
