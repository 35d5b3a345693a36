// Stands in for the choreography until match presentation is built: records
// its calls, and answers every moment whose presentation would end by
// letting the referee go on (the stoppage handed over, event 168; an
// offside called, 8; a restart with a substitution to make, 12; the
// substitutions done, 16) at its next update by continuing the stoppage at
// once.  Without that answer the match would wait at the moment for ever.
//
// PLACEHOLDER (until presentation is built): the update also moves the
// match on where it would.  A period start waiting for the walk-on (state
// 12, no rules task) and a match ended without a stoppage to present (a
// forfeit, a decided match) are continued.
#include "cmn/src/chore/choreo.h"

#include <initializer_list>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/rules/referee.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/arch/calllog.h"
#include "cmn/src/event/eventmgr.h"

namespace {
enum {
    EVENT_OFFSIDECALLED = 8,
    EVENT_SUBSTITUTIONPENDING = 12,
    EVENT_SUBSTITUTIONSDONE = 16,
    EVENT_STOPPAGEPRESENTED = 168
};
int32_t stoppagePending;

int32_t onStoppage(int32_t, void *) {
    stoppagePending = 1;
    return 0;
}
}  // namespace

namespace {

void moveMatchOn() {
    if (Referee.taskHandler || (GameTime.flags & GAMETIME_FROZEN)) return;
    const bool endsWithoutStoppage = (GameTime.flags & GAMETIME_MATCHOVER) && Referee.pendingKind == RULESPENDING_ENDPERIOD;
    if (endsWithoutStoppage || (Game.state == GAMESTATE_PERIODSTART && Referee.pendingKind == RULESPENDING_RESTART)) {
        REFEREE_continueOOP(0);
    }
}
}  // namespace

void CHOREO_update(int32_t ticks) {
    CALLLOG_add("CHOREO_update(%d)", ticks);
    if (!stoppagePending) {
        moveMatchOn();
        return;
    }
    stoppagePending = 0;
    REFEREE_continueOOP(0);
}

void CHOREO_reset() {
    CALLLOG_add("CHOREO_reset");
    stoppagePending = 0;
}

void CHOREO_registerEvents() {
    for (int32_t id :
         {EVENT_OFFSIDECALLED, EVENT_STOPPAGEPRESENTED, EVENT_SUBSTITUTIONPENDING, EVENT_SUBSTITUTIONSDONE})
        EVENTMGR_registerEvent(id, 0, onStoppage);
}

void CHOREO_init() {
    CALLLOG_add("CHOREO_init");
    stoppagePending = 0;
    CHOREO_registerEvents();
}

void CHOREO_purge() {
    CALLLOG_add("CHOREO_purge");
}

int32_t CHOREO_PrimaryActive() { return CALLLOG_result("CHOREO_PrimaryActive", 0); }
int32_t CHOREO_getAutoReplaySpeed() { return CALLLOG_result("CHOREO_getAutoReplaySpeed", 0x10000); }
int32_t CHOREO_isSubstitutionPlaying() { return CALLLOG_result("CHOREO_isSubstitutionPlaying", 0); }
int32_t CHOREO_roderaIDtoPopupType(int32_t factId) {
    CALLLOG_add("CHOREO_roderaIDtoPopupType(%d)", static_cast<int>(factId));
    return CALLLOG_result("CHOREO_roderaIDtoPopupType", -1);
}
void CHOREO_runPopup(int32_t type, int32_t argument) {
    CALLLOG_add("CHOREO_runPopup(%d,%d)", static_cast<int>(type), static_cast<int>(argument));
}

namespace {
int32_t pitchKValue = -130;
}  // namespace

float CHOREO_momentZoomTime = 0.7f;

void CHOREO_setPitchKValue(int32_t value) { pitchKValue = value; }
int32_t CHOREO_getPitchKValue() { return pitchKValue; }
