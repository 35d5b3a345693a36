// The rules task table and the tasks of the period, the goal, the
// out-of-play delay, the substitutions and the shoot-out kick.
#include "cmn/src/ai/rules/rulestask.h"

#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/lineup.h"
#include "cmn/src/ai/rules/rulessend.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/anim/animseq.h"

namespace {

// Runs one rules task at a time through Referee.taskHandler. RULES_doTask selects the handler,
// resets timer and step, and calls it at once; a handler that must wait returns early and relies
// on being called again with a higher taskTimer. Steps advance through RULESTASK_next, which
// restarts the timer, and RULESTASK_end clears the handler. The tasks report their progress by
// sending events.
enum {
    EV_GOALCELEBRATED = 2,
    EV_PERIODENDED = 9,
    EV_SUBCARRIEDOUT = 14,
    EV_SUBSDONE = 16,
    EV_SCRIPTSTART = 60,
    EV_MISSED = 68,
    EV_SUBSTITUTION = 150,
    EV_STOPPAGE = 168,
    EV_PERIODSIGNAL = 169,
    EV_HALFWHISTLE = 182,
    EV_PERIODLEFT = 184,
};
// The waits hold while the timer is below the value: OOP_DELAY keeps a task waiting at 0 to 60 and
// lets it go on at 61.
enum { OOP_DELAY = 61, WHISTLE_WAIT = 41, FINAL_WAIT = 21, SHOOTOUT_LIMIT = 181, SHOOTOUT_MARGIN = 48 };

bool forfeited() { return STATS_forfeit(0) || STATS_forfeit(1); }

// The ball moves away from the net: wide of it, past it, or back toward
// the pitch.
bool notGoingInNet() {
    if (std::abs(Ball.pos[0]) > Field.goalHalfWidth + 16) return true;
    if (std::abs(Ball.pos[2]) > Field.halfLength + SHOOTOUT_MARGIN) return true;
    // The ball heads back when velocity and position along z have opposite signs, as with z = 500
    // and velocity -20. A ball without z velocity does not count.
    return (Ball.vel[2] < 0 && Ball.pos[2] > 0) || (Ball.vel[2] > 0 && Ball.pos[2] < 0);
}

bool shootOutKickOver() {
    if (std::abs(Ball.pos[2]) > Field.halfLength + SHOOTOUT_MARGIN) return true;
    if (std::abs(Ball.pos[0]) > Field.goalHalfWidth + SHOOTOUT_MARGIN) return true;
    // A ball at rest ends the kick, so this task must not start before the ball has been struck.
    if (Ball.speedXZ == 0) return true;
    const int32_t kicking = Game.flags & GAMEFLAG_SHOOTOUTSIDE1 ? 1 : 0;
    if (Ball.possessor && Ball.possessor->team != kicking) return true;
    // A touch by someone other than the taker ends the kick only if the ball is not still heading
    // for the net, so a parried ball can yet go in.
    if (Ball.lastPossessor && Ball.lastPossessor != Game.penaltyTaker && notGoingInNet()) return true;
    return Referee.taskTimer >= SHOOTOUT_LIMIT;
}

}  // namespace

// Indexed by task id, so the order must match the RULESTASK ids; entry 0 means no task.
const RULESTASKFN RulesTasks[RULESTASK_COUNT] = {
    nullptr,
    RULESTASK_stopPlay,
    RULESTASK_restartPlay,
    RULESTASK_foul,
    RULESTASK_ejectPlayer,
    RULESTASK_offside,
    RULESTASK_scoreGoal,
    RULESTASK_endHalf,
    RULESTASK_practiceTarget,
    RULESTASK_endPracticeRound,
    RULESTASK_nextPracticeRound,
    RULESTASK_shootOutWait,
    RULESTASK_delay,
    RULESTASK_keeperOut,
    RULESTASK_handleSubs,
    RULESTASK_delayOOP,
    RULESTASK_exitHalf,
    RULESTASK_monitorAdvantage,
};

void RULES_doTask(int32_t id) {
    Referee.taskId = id;
    // An id outside the table leaves no handler, which stops whatever task was running.
    Referee.taskHandler = id >= 0 && id < RULESTASK_COUNT ? RulesTasks[id] : nullptr;
    Referee.taskTimer = 0;
    Referee.taskStep = 0;
    if (Referee.taskHandler) Referee.taskHandler();
}

void RULESTASK_next() {
    Referee.taskTimer = 0;
    ++Referee.taskStep;
}

// Clears the handler alone; id, timer and step keep their values until the next RULES_doTask.
void RULESTASK_end() { Referee.taskHandler = nullptr; }

void RULESTASK_refereePlays(const char *sequence) {
    if (!Referee.actor) return;
    _ACTOR_playSeqMatchFacing__X(Referee.actor, ANIMSEQUENCE_getSequenceIDFromName(sequence), nullptr, nullptr, 0, 1, 0,
                                 nullptr, 0, -1);
}

void RULESTASK_stopPlay() {
    GAME_set_state(GAMESTATE_STOPPED, Game.stateTeam);
    RULESTASK_end();
}

void RULESTASK_delayOOP() {
    if (RULESTASK_waiting(OOP_DELAY)) return;
    RULES_send(EV_STOPPAGE);
    RULESTASK_end();
}

void RULESTASK_scoreGoal() {
    // This step runs inside RULES_doTask, so the goal state is set at once; the delay is counted
    // from here.
    if (Referee.taskStep == 0) {
        GAME_set_state(GAMESTATE_GOAL, Game.stateTeam);
        RULES_send(EV_GOALCELEBRATED);
        RULESTASK_next();
        return;
    }
    if (RULESTASK_waiting(OOP_DELAY)) return;
    RULES_send(EV_STOPPAGE);
    RULESTASK_end();
}

void RULESTASK_endHalf() {
    if (Referee.taskStep == 0) {
        RULESTASK_refereePlays("REF_WHISTLEHALF");
        RULESTASK_next();
    }
    // Step 0 falls through to this test in the same call, with the timer just reset.
    if (Referee.taskStep == 1) {
        // Kept in a local so that the branch after RULES_endHalf follows the same answer as the
        // wait. A decided or forfeited match skips both waits and ends the task here.
        const bool skip = Referee.decided || forfeited();
        if (!skip && RULESTASK_waiting(WHISTLE_WAIT)) return;
        RULES_send(EV_SCRIPTSTART);
        RULES_endHalf();
        RULES_send(EV_HALFWHISTLE);
        RULES_send(EV_PERIODENDED);
        if (skip) {
            RULES_send(EV_PERIODSIGNAL);
            Referee.decided = 0;
            RULESTASK_end();
        } else {
            RULESTASK_next();
        }
        return;
    }
    if (RULESTASK_waiting(FINAL_WAIT)) return;
    RULES_send(EV_STOPPAGE);
    Referee.decided = 0;
    RULESTASK_end();
}

void RULESTASK_exitHalf() {
    GameTime.flags |= GAMETIME_FROZEN;
    RULES_send(EV_PERIODLEFT);
    RULESTASK_end();
}

void RULESTASK_handleSubs() {
    int32_t side = 0, slot = 0;
    // All due substitutions are made in one call. An invalid side or slot ends the loop early, but
    // the closing steps below still run.
    while (LINEUP_getnextsub(&side, &slot)) {
        if ((side != 0 && side != 1) || slot < 0 || slot >= TEAM_PLAYERS) break;
        Game.flags |= GAMEFLAG_SUBS;
        // Fetched before LINEUP_donextsub, so the event, Game.subPlayer and the reset all refer to
        // the same player.
        PLAYER *p = Team[side].roster[slot];
        Game.subPlayer = p;
        RULES_sendPlayer(EV_SUBSTITUTION, p);
        LINEUP_donextsub();
        RULES_send(EV_SUBCARRIEDOUT);
        PLAYER_reset(p, nullptr, GAMESTATE_STOPPED, 1);
    }
    Game.flags &= ~GAMEFLAG_SUBS;
    RULESTASK_end();
    Referee.pendingKind = RULESPENDING_RESTARTNEXT;
    RULES_send(EV_SUBSDONE);
}

void RULESTASK_shootOutWait() {
    if (!shootOutKickOver()) return;
    // The task ends before the event goes out, so a new task started in response to it is not
    // cleared.
    RULESTASK_end();
    RULES_sendRecord(EV_MISSED, RULEEVENT{});
}

// Tasks that hold the rules still until the next task replaces them.
void RULESTASK_practiceTarget() {}
void RULESTASK_endPracticeRound() {}
void RULESTASK_nextPracticeRound() {}
void RULESTASK_delay() {}
void RULESTASK_keeperOut() {}
