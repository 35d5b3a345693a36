// Start and end of the match simulation around one match.
#include <cstdio>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/lineup.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/audio/audoop.h"
#include "cmn/src/audio/audsys.h"
#include "cmn/src/audio/srm.h"
#include "cmn/src/be/besim.h"
#include "cmn/src/dbg/dbgassrt.h"
#include "cmn/src/dbg/nightrun.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/rep/replay.h"
#include "core/cdvd.h"
#include "core/file.h"
#include "core/filesys.h"

namespace {
// The pads' vibration strength (2 to 5) is an effect number of the match
// shell's effect table; angle and time are not used.
void vibrate(int32_t padId, int32_t strength, int32_t, int32_t) { SYSVIBRATE_triggerCallback(padId, strength); }
}  // namespace

void BESIM_init() {
    AIPAD_setVibrationCallback(vibrate);
    GAME_setCallBacks(nullptr, nullptr);
    GAME_initSystem(ARCH_image(ARCH_MOAI), ARCH_image(ARCH_FORMDATA), 0);
    SinceLastTime("Game_initSystem (default.run ai.ini aimain.ini)");
    gnFrameCountDown = BESIM_VORONOICOUNTDOWN;
    besim.initialised = 1;
    besim.paused = 0;
}

void BESIM_purge() {
    LINEUP_purgeMatch();
    REPLAY_freeHighlights();
    GAME_purgeSystem();
    SRM_stop();
    AUDOOP_purge();
    AUDSYS_purgeMatchAudio();
    EVENTMGR_purge();
}

void BESIM_dumpRam() {
    const bool fromDisc = gDiscOpts.usedisc > 0;
    char folder[FILESYS_NAMEMAX];
    FILESYS_getcurrentpath(folder);
    if (fromDisc) FILESYS_setcurrentpath("host0:");
    char name[32];
    for (int32_t n = 1;; ++n) {
        std::snprintf(name, sizeof name, "be_mem_%d.csv", static_cast<int>(n));
        if (!FILE_exists(name)) break;
    }
    ZOQtemp_printmem(0, name);
    if (fromDisc) {
        // Back to the disc folder that was current, not the disc's root: the
        // game's relative names keep resolving against its data root.
        char path[FILESYS_NAMEMAX + 4];
        std::snprintf(path, sizeof path, "cd:%s", folder);
        FILESYS_setcurrentpath(path);
    }
}
