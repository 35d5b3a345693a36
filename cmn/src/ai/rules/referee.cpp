// The referee's life cycle around the rules state (see referee.h).
#include "cmn/src/ai/rules/referee.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/arch/calllog.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/options/options.h"

namespace {
enum { EVENT_CONTINUE = 61 };
}  // namespace

void REFEREE_init() {
    CALLLOG_add("REFEREE_init");
    Referee = REFEREE{};
    Referee.actor = &MEM_Actors[ACTOR_REFEREE];
}

void REFEREE_reset() {
    Referee.mode = REFMODE_NORMAL;
    Referee.goalTeam = 2;
    Referee.taskHandler = nullptr;
    Referee.taskStep = 0;
    Referee.taskTimer = 0;
    Referee.addedSixtieths = 0;
    Referee.foulEvent = 0;
    Referee.advantagePending = 0;
}

void REFEREE_initmatch() {
    CALLLOG_add("REFEREE_initmatch");
    Fault = FAULT{};
    // He starts by the halfway line, a third of the way to the touchline.
    const int32_t at[3] = {-Field.halfWidth / 3, 0, 0};
    if (Referee.actor) {
        _ACTOR_initRecord__X(Referee.actor, 1, at, nullptr, ACTOR_REFEREE);
        _ACTOR_setAccel__X(Referee.actor, 0x18000);
    }
    REFEREE_reset();
    Referee.nextKickOffTeam = Game.stateTeam;
}

void REFEREE_inithalf(int32_t periodType) {
    CALLLOG_add("REFEREE_inithalf(%d)", static_cast<int>(periodType));
    REFEREE_reset();
    RULES_init();
    if (OPTIONS_getDerivedPlayMode(OPTIONS_getCurrActiveOptions()) == PLAYMODE_PRACTICE) Referee.mode = REFMODE_PRACTICE;
    else if (periodType == PERIOD_SHOOTOUT) Referee.mode = REFMODE_SHOOTOUT;
}

void REFEREE_purge() {
    CALLLOG_add("REFEREE_purge");
    Referee.actor = nullptr;
}

void REFEREE_control() {
    CALLLOG_tally("REFEREE_control");
    Game.currentPlayer = nullptr;
}

void REFEREE_setdestination(int32_t state) { CALLLOG_add("REFEREE_setdestination(%d)", static_cast<int>(state)); }

void REFEREE_findRestartPosition(int32_t kind) { CALLLOG_add("REFEREE_findRestartPosition(%d)", static_cast<int>(kind)); }

void REFEREE_continueOOP(uint32_t sixtieths) {
    Referee.addedSixtieths += sixtieths;
    EVENTMGR_sendEvent(EVENT_CONTINUE, nullptr);
}
