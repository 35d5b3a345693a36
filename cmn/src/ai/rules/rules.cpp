// Stands in for the rules until the match simulation is built: the real
// subscriptions, with handlers that do nothing yet, and a temporary match
// clock in the per-tick control.
//
// TEMPORARY CLOCK, standing in for the match clock: clockSecs counts from
// frameSixtieths; when the period's time is up (its periodSecs, or
// "GAME_periodTicks" sixtieths when a test scripts that result; a period
// of no seconds runs until something else ends it) the period
// is over and the simulation frozen; after "GAME_periods" periods (default
// 2) the match is over and the match menus' full-time flow sets the exit
// state.  A test may script the exit state the k-th period end (k from 0,
// over restarts) leads to: "GAME_endExit<k>"; it also marks the match over.
#include "cmn/src/ai/rules/rules.h"

#include <cstdio>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/arch/calllog.h"
#include "cmn/src/be/bemenu.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/event/eventmgr.h"

int32_t RULES_periodEnds;

int32_t RULES_evaluateRule(int32_t, void *) { return 0; }
int32_t RULES_processEvent(int32_t, void *) { return 0; }

void RULES_registerEvents() {
    for (int32_t id = 66; id <= 72; ++id) EVENTMGR_registerEvent(id, 28, RULES_evaluateRule);
    EVENTMGR_registerEvent(74, 68, RULES_evaluateRule);
    EVENTMGR_registerEvent(75, 68, RULES_evaluateRule);
    for (int32_t id = 78; id <= 80; ++id) EVENTMGR_registerEvent(id, 0, RULES_evaluateRule);
    EVENTMGR_registerEvent(15, 28, RULES_processEvent);
    for (int32_t id = 60; id <= 65; ++id) EVENTMGR_registerEvent(id, 0, RULES_processEvent);
}

void RULES_control() {
    CALLLOG_tally("RULES_control");
    if (GameTime.flags & GAMETIME_PERIODOVER) return;
    GameTime.clockSixtieths += static_cast<uint32_t>(GameTime.frameSixtieths);
    GameTime.clockSecs += GameTime.clockSixtieths / 60;
    GameTime.matchSecs += GameTime.clockSixtieths / 60;
    GameTime.clockSixtieths %= 60;
    const int64_t sixtieths = int64_t{GameTime.clockSecs} * 60 + GameTime.clockSixtieths;
    const int32_t scriptedLength = CALLLOG_result("GAME_periodTicks", -1);
    // A period without a length (a shoot-out) is not ended by the clock.
    if (scriptedLength >= 0 ? sixtieths < scriptedLength
                            : GameTime.periodSecs == 0 || GameTime.clockSecs < GameTime.periodSecs)
        return;
    GameTime.flags |= GAMETIME_PERIODOVER | GAMETIME_FROZEN;
    CALLLOG_add("RULES_periodOver(%d,%lld)", static_cast<int>(GameTime.periodIndex), static_cast<long long>(sixtieths));
    char name[32];
    snprintf(name, sizeof name, "GAME_endExit%d", static_cast<int>(RULES_periodEnds++));
    const int32_t scripted = CALLLOG_result(name, -1);
    if (scripted >= 0) {
        GameTime.flags |= GAMETIME_MATCHOVER;
        BEMENU_fullTime(scripted);
    } else if (GameTime.periodIndex + 1 >= CALLLOG_result("GAME_periods", 2)) {
        GameTime.flags |= GAMETIME_MATCHOVER;
        BEMENU_fullTime(BEEXIT_MATCHOVER);
    }
}

void RULES_cancelMatch() { CALLLOG_add("RULES_cancelMatch"); }
int32_t RULES_isPlayingAdvantage() { return CALLLOG_result("RULES_advantage", 0); }
