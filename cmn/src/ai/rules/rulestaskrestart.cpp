// The restart task: everybody placed for the restart, a pending
// substitution taken first, the referee facing the play, the wait while the
// sides move into place and the go-ahead.
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/lineup.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/rules/linesman.h"
#include "cmn/src/ai/rules/referee.h"
#include "cmn/src/ai/rules/rulessend.h"
#include "cmn/src/ai/rules/rulestask.h"
#include "cmn/src/ai/tact/manager.h"
#include "cmn/src/ai/tact/tact.h"

namespace {

enum { EV_SUBPENDING = 12, EV_PLACED = 19, EV_TAKEKICK = 125 };
enum { SHOOTOUT_WAIT = 120, PLACEMENT_WAIT = 120, KICK_WAIT = 60 };

void blipBoth() {
    TEAM_blipPlayersToDest(0);
    TEAM_blipPlayersToDest(1);
}

// A null facePoint is passed while everybody is first being placed; facePlay passes the ball's
// position once it is settled.
void placeReferee(const int32_t *facePoint) {
    if (!Referee.actor) return;
    int32_t dest[3];
    std::memcpy(dest, _ACTOR_getDest__X(Referee.actor), sizeof dest);
    _ACTOR_hardBlip__X(Referee.actor, dest, facePoint);
}

void placeEverybody(int32_t k) {
    RULES_clearHoldBall();
    if (k == GAMESTATE_KICKOFF) GAME_initkickoff();
    Game.flags |= GAMEFLAG_RESTART | GAMEFLAG_HOLDPOSITIONS;
    TEAM_setwaitrestart(0, 1);
    TEAM_setwaitrestart(1, 1);
    // The ball comes first: the tactical info and the destinations below are worked out with it
    // already on its restart spot.
    RULES_findBallRestartPosition(k);
    BALL_resetPosition(Ball.restartPos, 0, 0);
    Game.lookAtTarget = Ball.pos;
    TACTEV_updateGameTacticalInfo(k, 1);
    TEAM_setdestination(0, k, 0);
    TEAM_setdestination(1, k, 0);
    placeReferee(nullptr);
    blipBoth();
    // A second pass with the last argument 1, made once both sides stand where the first pass put
    // them.
    TEAM_setdestination(0, k, 1);
    TEAM_setdestination(1, k, 1);
    blipBoth();
    TEAM_updateLastMan();
    LINESMAN_blipToDest();
    GAME_set_state(k, Game.stateTeam);
}

// A pending substitution is taken before the restart: true when it ends
// the task.
bool substitutionFirst(int32_t k) {
    int32_t side = 0, slot = 0;
    // The lineup is asked last, so no substitution is fetched before the match has begun, in a
    // shootout or at a free kick.
    if (GameTime.matchSecs == 0 || GameTime.periodType == PERIOD_SHOOTOUT || k == GAMESTATE_FREEKICK ||
        !LINEUP_getnextsub(&side, &slot))
        return false;
    RULESTASK_end();
    Referee.pendingKind = RULESPENDING_SUBS;
    // The side is checked before it indexes Team. A side with a human player sends 0 in place of
    // the manager's reason.
    const bool human = (side == 0 || side == 1) && Team[side].humanCount != 0;
    RULES_sendRecord(EV_SUBPENDING, human ? 0 : MANAGER_getReasonForSub());
    return true;
}

void facePlay(int32_t k) {
    REFEREE_setdestination(k);
    placeReferee(Ball.pos);
    blipBoth();
    TEAM_updateLastMan();
    LINESMAN_blipToDest();
    if (k == GAMESTATE_KICKOFF) AIPAD_assignPads();
    RULES_send(EV_PLACED);
}

bool takenWithWait(int32_t k) {
    // A free kick waits only when the foul brought a card; other restarts outside this list end
    // without EV_TAKEKICK.
    return k == GAMESTATE_KICKOFF || k == GAMESTATE_PENALTY || k == GAMESTATE_SHOOTOUT ||
           (k == GAMESTATE_FREEKICK && Fault.card != 0);
}

}  // namespace

// Steps 0 to 2 run through in one call unless a substitution breaks the task off.
void RULESTASK_restartPlay() {
    const int32_t k = Game.restartState;
    if (Referee.taskStep == 0) {
        placeEverybody(k);
        RULESTASK_next();
    }
    if (Referee.taskStep == 1) {
        if (substitutionFirst(k)) return;
        RULESTASK_next();
    }
    if (Referee.taskStep == 2) {
        facePlay(k);
        RULESTASK_next();
    }
    if (Referee.taskStep == 3) {
        if (k == GAMESTATE_SHOOTOUT && RULESTASK_waiting(SHOOTOUT_WAIT)) return;
        RULESTASK_next();
        // Returns even when there was nothing to wait for, so step 4 begins on a later call.
        return;
    }
    if (Referee.taskStep == 4) {
        // Goes on as soon as neither side is waiting, or when PLACEMENT_WAIT runs out, whichever
        // comes first.
        if ((TEAM_waitrestart(0) || TEAM_waitrestart(1)) && RULESTASK_waiting(PLACEMENT_WAIT)) return;
        RULESTASK_next();
    }
    if (takenWithWait(k)) {
        if (RULESTASK_waiting(KICK_WAIT)) return;
        RULES_send(EV_TAKEKICK);
    }
    RULESTASK_end();
    Game.flags &= ~GAMEFLAG_HOLDPOSITIONS;
    // Comes last because takenWithWait reads Fault.card on every run of the final wait.
    RULES_resetFaults();
}
