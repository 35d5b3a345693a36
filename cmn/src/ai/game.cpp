// Stands in for the match simulation until it is built: records its calls;
// the game record and match clock are plain records a test fills in.  The
// update frequency follows the real rule so the driver's rates can be tested.
// Once GAME_initMatch has run, a small clock stands in for the real one:
// each period ends after a scripted number of ticks (the frozen flag), the
// last one also ends the match (the match-over flag) and, standing in for the
// full-time flow of the match menus, sets the exit state "match over".
#include "cmn/src/ai/game.h"

#include <cstdio>

#include "cmn/src/arch/calllog.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"

GAME Game;
GAMETIME GameTime;
void GAME_padSetup(int32_t padIndex, int32_t side) {
    CALLLOG_add("GAME_padSetup(%d,%d)", static_cast<int>(padIndex), static_cast<int>(side));
}

int32_t GAMETIME_getDisplaySecs() { return GameTime.displaySecs; }
int32_t GAMETIME_getFrameTime() { return GameTime.frameTime; }
int32_t GAMETIME_getTimer() { return GameTime.tick; }
int32_t GAME_periodEnds;

int32_t GAME_getUpdateFrequency() {
    static const int32_t adjust[4] = {-5, 0, 5, 10};
    int32_t speed = OPTIONS_getGameSpeed(OPTIONS_getCurrActiveOptions());
    return VAR_getInt("GAME_SPEED") + (speed >= 0 && speed < 4 ? adjust[speed] : 0);
}

void GAME_updateSim(int32_t ticks, int32_t sixtieths) {
    CALLLOG_add("GAME_updateSim(%d,%d)", ticks, sixtieths);
    if (!GameTime.running || (GameTime.flags & GAMETIME_FROZEN)) return;
    ++GameTime.tick;
    CONMAN_updateMatch();
    if (++GameTime.periodTick < CALLLOG_result("GAME_periodTicks", 300)) return;
    GameTime.flags |= GAMETIME_FROZEN;
    // A test may script the exit state the k-th period end (k from 0, over
    // restarts) leads to: "GAME_endExit<k>".  It also marks the match over,
    // so the driver leaves the scripted state alone.
    char name[32];
    snprintf(name, sizeof name, "GAME_endExit%d", static_cast<int>(GAME_periodEnds++));
    const int32_t scripted = CALLLOG_result(name, -1);
    if (scripted >= 0) {
        GameTime.flags |= GAMETIME_MATCHOVER;
        BE_setExitState(scripted);
        return;
    }
    if (GameTime.period + 1 >= CALLLOG_result("GAME_periods", 2)) {
        GameTime.flags |= GAMETIME_MATCHOVER;
        BE_setExitState(BEEXIT_MATCHOVER);
    }
}
void GAME_buildAllVoronoiDiagrams() { CALLLOG_add("GAME_buildAllVoronoiDiagrams"); }
void GAME_distributedVoronoiBuilding(int32_t on) { CALLLOG_add("GAME_distributedVoronoiBuilding(%d)", on); }
void GAME_initMatch() {
    CALLLOG_add("GAME_initMatch");
    GameTime = GAMETIME{};
    GameTime.period = -1;
    GameTime.running = 1;
    CONMAN_initMatch();
}
void GAME_initHalf() {
    CALLLOG_add("GAME_initHalf");
    if (!GameTime.running) return;
    ++GameTime.period;
    GameTime.periodTick = 0;
    GameTime.flags &= ~GAMETIME_FROZEN;
}
void GAME_resetAIMode(int32_t mode) { CALLLOG_add("GAME_resetAIMode(%d)", mode); }
void GAME_initSystem(void *, void *, int32_t) { CALLLOG_add("GAME_initSystem"); }
void GAME_purgeSystem() { CALLLOG_add("GAME_purgeSystem"); }
void GAME_setCallBacks(GAMECALLBACK, GAMECALLBACK) { CALLLOG_add("GAME_setCallBacks"); }
