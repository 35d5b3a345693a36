// PLACEHOLDER (until the choreography's event rules are built): answers the
// stoppage hand-overs so that no match waits at a moment for ever.
#include "cmn/src/chore/chorehold.h"

#include <initializer_list>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/rules/referee.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/event/eventmgr.h"

namespace {
// Four match events raise one shared flag, and the next CHOREHOLD_update lowers it and lets the
// referee go on, so several events between two updates get a single answer. With the flag down,
// the update instead looks for a match that waits without an event.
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

void moveMatchOn() {
    if (Referee.taskHandler || (GameTime.flags & GAMETIME_FROZEN)) return;
    const bool endsWithoutStoppage = (GameTime.flags & GAMETIME_MATCHOVER) && Referee.pendingKind == RULESPENDING_ENDPERIOD;
    if (endsWithoutStoppage || (Game.state == GAMESTATE_PERIODSTART && Referee.pendingKind == RULESPENDING_RESTART)) {
        REFEREE_continueOOP(0);
    }
}
}  // namespace

void CHOREHOLD_registerEvents() {
    for (int32_t id :
         {EVENT_OFFSIDECALLED, EVENT_STOPPAGEPRESENTED, EVENT_SUBSTITUTIONPENDING, EVENT_SUBSTITUTIONSDONE})
        EVENTMGR_registerEvent(id, 0, onStoppage);
}

void CHOREHOLD_reset() { stoppagePending = 0; }

void CHOREHOLD_update() {
    if (!stoppagePending) {
        moveMatchOn();
        return;
    }
    // The flag is lowered before the call, so an event raised from inside REFEREE_continueOOP
    // stays pending for the next update instead of being wiped.
    stoppagePending = 0;
    REFEREE_continueOOP(0);
}
