// Start and end of the match simulation around one match.
#include "cmn/src/ai/game.h"
#include "cmn/src/ai/lineup.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/arch/skuplaceholders.h"
#include "cmn/src/audio/audoop.h"
#include "cmn/src/audio/audsys.h"
#include "cmn/src/audio/srm.h"
#include "cmn/src/be/besim.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/rep/replay.h"

void BESIM_init() {
    AIPAD_setVibrationCallback(SYSVIBRATE_triggerCallback);
    GAME_setCallBacks(nullptr, nullptr);
    GAME_initSystem(ARCH_image(ARCH_MOAI), ARCH_image(ARCH_FORMDATA), 0);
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
