/*
 * Each update in normal play enters through BESIM_updateSynchedInterpolate, which runs the ticks
 * that are due and then looks for the end of the period. A refresh may run no tick, one or
 * several; each updates the match, then the camera, then the replay recording. BESIM_startHalf and
 * BESIM_resume load the tick rate into the accumulator, so one of them has to run before ticks can
 * fall due. Pausing is a single flag tested before the accumulator is touched, so the fraction
 * survives a pause.
 */
#include "cmn/src/be/besim.h"

#include "cmn/src/ai/api/aicmd.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/lineup.h"
#include "cmn/src/ai/script/script.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/audio/audcht.h"
#include "cmn/src/audio/audcrd.h"
#include "cmn/src/audio/audoop.h"
#include "cmn/src/audio/audspc.h"
#include "cmn/src/audio/audsys.h"
#include "cmn/src/be/bemenu.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/be/besku.h"
#include "cmn/src/be/betime.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/dbg/dbgassrt.h"
#include "cmn/src/input/inputsel.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rep/replay.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wv.h"
#include "core/intmath.h"
#include "core/print.h"

BESIMSTATE besim;
int32_t besim_aiHz;
int32_t besim_frameFraction;
int32_t gxRenderFraction;
int32_t gnFrameCountDown = BESIM_VORONOICOUNTDOWN;
int32_t besim_pace = 0x10000;
uint64_t aicputicks;
uint64_t aicpucalls;

namespace {
enum { AICMD_SEED = 12, AICMD_OPTIONS = 13, AICMD_EXECUTE = 31 };
enum { ONE = 0x10000 };
}  // namespace

int32_t besim_getCurrentHardwareUpdateRate() { return VAR_getInt("VIDEO_MODE") ? BESIM_PALRATE : BESIM_NTSCRATE; }

// besim_tick1 works from this cached rate, so a changed update frequency reaches the accumulator
// only at the next half or resume, while besim_tickUpdate reads it afresh each tick.
void besim_setGameSpeed() { besim_aiHz = GAME_getUpdateFrequency() * ONE; }

namespace {
int32_t paceFraction;  // the pace accumulated below one update
}  // namespace

void BESIM_setPace(float rate) {
    const float pace = rate < 0.0625f ? 0.0625f : rate > 4.0f ? 4.0f : rate;
    besim_pace = static_cast<int32_t>(pace * 65536.0f);
}

int32_t BESIM_pacedUpdates(int32_t normalPlay) {
    if (!normalPlay || besim_pace == ONE) {
        // Dropping the fraction keeps a later slow motion from starting with the remainder of an
        // earlier one.
        paceFraction = 0;
        return 1;
    }
    // At a pace of 0.25 (16384) three refreshes return 0 and the fourth reaches 65536 and returns
    // 1. A pace of 4.0 or less keeps the total below 5.0, so the cap matters only when besim_pace
    // is written directly.
    const int32_t total = paceFraction + besim_pace;
    const int32_t updates = total >> 16;
    paceFraction = total & 0xFFFF;
    return updates < BESIM_MAXPACEDUPDATES ? updates : BESIM_MAXPACEDUPDATES;
}

int32_t BESIM_pause() {
    besim.paused = 1;
    return 1;
}

void BESIM_resume() {
    besim.paused = 0;
    besim_setGameSpeed();
}

int32_t BESIM_isPaused() { return besim.paused; }

void besim_tickUpdate(int32_t step) {
    const int32_t f = GAME_getUpdateFrequency();
    INPUTSEL_sendAllPadInfoToAI();
    // A rate of 0 or below (a missing "GAME_SPEED") still runs whole ticks
    // while a scripted sequence drives the match: give them 1/60 s each
    // rather than divide by it.
    const int32_t sixtieths = f > 0 ? step * 60 / f : step;
    const uint32_t start = betime_getCycle();
    GAME_updateSim(step, sixtieths);
    // Unsigned subtraction keeps the count right when the cycle counter wraps during the tick.
    aicputicks += betime_getCycle() - start;
    ++aicpucalls;
}

int32_t besim_tick1(int32_t step) {
    const int32_t rate = ScriptControl.state == SCRIPT_STATE_DRIVING ? static_cast<int32_t>(BESIM_SCRIPTRATE) : besim_aiHz;
    const int32_t hw = besim_getCurrentHardwareUpdateRate();
    // A scripted 60 Hz on a 50 Hz display adds 78643 (1.2) per refresh: the first runs one tick
    // and leaves 13107, and the remainder grows until a refresh runs two.
    besim_frameFraction += fixeddiv(rate, hw);
    int32_t ticks = 0;
    while (besim_frameFraction > 0xFFFF) {
        besim_frameFraction -= ONE;
        ++ticks;
        besim_tickUpdate(step);
        CAM_update(static_cast<float>(fixeddiv(fixeddiv(rate, hw), BESIM_PALRATE)));
        REPLAY_recordFrame();
    }
    gxRenderFraction = besim_frameFraction;
    // A refresh without a tick sets the countdown to 6, and the subtraction below makes it 5. Once
    // at 0 or less it stays there, so the builder gets 1 on each call until another refresh
    // without a tick.
    if (ticks == 0) {
        GAME_buildAllVoronoiDiagrams();
        GAME_distributedVoronoiBuilding(0);
        gnFrameCountDown = BESIM_VORONOICOUNTDOWN;
    }
    gnFrameCountDown -= ticks > 1 ? ticks : 1;
    if (gnFrameCountDown <= 0) GAME_distributedVoronoiBuilding(1);
    return ticks * ONE;
}

void besim_checkForEndOfHalf() {
    if (!(GameTime.flags & GAMETIME_FROZEN)) return;
    if (GameTime.flags & GAMETIME_MATCHOVER) {
        BEMENU_fullTime(BEEXIT_MATCHOVER);
        return;
    }
    // In the demo the pause-menu flow ends the period itself.
    if (VAR_getInt("DEMO_MODE") && !BE_pauseMenuDisabled()) return;
    const int32_t attract = OPTIONS_getDerivedPlayMode(OPTIONS_getCurrActiveOptions()) == PLAYMODE_ATTRACT;
    BE_setExitState(attract ? BEEXIT_OVER : BEEXIT_NEXTHALF);
}

int32_t BESIM_updateSynchedInterpolate(int32_t) {
    if (besim.paused) {
        CAM_update(0.0f);
        return 0;
    }
    const int32_t run = besim_tick1(ONE);
    besim_checkForEndOfHalf();
    return run;
}

void besim_startGameAudio() { AiAUDIO_startSFX(); }

void BESIM_startGame(int32_t restart) {
    besim_frameFraction = 0;
    if (restart) {
        AUDCHT_stop(0);
        AUDSPC_stop();
        AUDSPC_resume();
        AUDCRD_stop();
        LINEUP_purgeMatch();
        CHOREO_reset();
        REPLAY_freeHighlights();
        BESIM_resume();
    }
    // The seed is the time the match starts at: printed, so that a run can be
    // told from another and its match played again.
    const uint32_t seed = betime_getCycle();
    PRINT_alert("MATCH SEED %u\n", static_cast<unsigned>(seed));
    // Options and seed go out before the execute command, and all three before GAME_initMatch; the
    // seed sent must be the one printed above, or the match could not be played again from it.
    AICMD_send(AICMD_OPTIONS, OPTIONS_getCurrActiveOptions(), static_cast<int32_t>(sizeof(GAMEOPTIONS)));
    AICMD_send(AICMD_SEED, &seed, 4);
    AICMD_send(AICMD_EXECUTE, nullptr, 0);
    GAME_initMatch();
    if (!restart) {
        WV_setStadiumOptions(nullptr, nullptr, nullptr);
        AUDSYS_initMatchAudio();
    } else {
        BESKU_drawLoadingText();
    }
    SinceLastTime("Audio - Starting");
    AUDOOP_init();
    SinceLastTime("Audio - oop.inf ");
    if (!restart) BESKU_drawLoadBar(0.15f);
    SinceLastTime("Should be 0 - load bar");
    AiAUDIO_init();
    SinceLastTime("Audio - AiAUDIO_init (done Audio)");
    if (!restart) BESKU_drawLoadBar(0.25f);
    SinceLastTime("Should be 0 - load bar2");
}

void BESIM_startHalf() {
    GAME_initHalf();
    // The period index is read only after GAME_initHalf has run.
    if (GameTime.periodIndex == 0) besim_startGameAudio();
    besim_setGameSpeed();
}

int32_t BESIM_getSynchValue() { return Game.synchValue; }
int32_t BESIM_isShowFreeMemOn() { return besim.showFreeMem; }
