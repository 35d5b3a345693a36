// The player task machine (see ptask.h).
#include "cmn/src/ai/ptask/ptask.h"

#include <cstdio>
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"

// Holds the task table and the operations that move a player from one task to the next. A row's
// position is its task id, so rows must keep their order; a row without a handler can still be
// set, and then nothing runs for it. Starting a task resets movement settings on the actor, maps
// and checks the id, copies the row's handler and two of its flags to the player, and may run the
// handler at once. Ending a task clears its state and reaches the fall-back through the same
// start.
PLAYERTASK_ENTRY TBL_PlayerTasks[PLAYER_TASKS] = {
    {PLAYERTASK_stay, 0x81},
    {PLAYERTASK_actNatural, 0x81},
    {PLAYERTASK_attack, 0x81},
    {PLAYERTASK_defend, 0x81},
    {PLAYERTASK_position, 0x81},
    {PLAYERTASK_afterRun, 0x81},
    {PLAYERTASK_injury, 0xA0},
    {PLAYERTASK_stumble, 0xA0},
    {PLAYERTASK_stun, 0xA0},
    {PLAYERTASK_stun, 0x20},
    {PLAYERTASK_kickoff, 0x80},  // 10
    {PLAYERTASK_receive_kickoff, 0x80},
    {PLAYERTASK_throw_in, 0x00},
    {PLAYERTASK_free_kick, 0x80},     // corner
    {PLAYERTASK_free_kick, 0x80},     // free kick
    {PLAYERTASK_penalty_kick, 0x80},  // penalty
    {PLAYERTASK_penalty_kick, 0x80},  // shoot-out kick
    {PLAYERTASK_wall, 0x00},
    {GOALIETASK_position, 0x81},
    {GOALIETASK_saveMove, 0x01},
    {GOALIETASK_freeMove, 0x01},  // 20
    {GOALIETASK_save, 0x05},
    {GOALIETASK_freeSave, 0x05},
    {nullptr, 0x01},  // miss: nobody starts it
    {nullptr, 0x01},  // no chance: nobody starts it
    {GOALIETASK_possess, 0x01},
    {GOALIETASK_charge, 0x81},
    {GOALIETASK_kick, 0x01},
    {GOALIETASK_recover, 0x81},
    {nullptr, 0x81},  // loose ball: nobody starts it
    {PLAYERTASK_markopponent, 0x81},  // 30
    {PLAYERTASK_kickBall, 0x81},
    {PLAYERTASK_possess, 0x81},
    {PLAYERTASK_receiveBall, 0x81},
    {PLAYERTASK_aggressiveTackle, 0x40},
    {PLAYERTASK_conservativeTackle, 0xC0},
    {PLAYERTASK_fakeSeekball, 0x81},
    {PLAYERTASK_crossSupportRun, 0x81},
    {PLAYERTASK_juggle, 0x05},
    {nullptr, 0x05},  // airball: nobody starts it
    {nullptr, 0x81},  // 40 contested airball: nobody starts it
    {nullptr, 0x81},  // airball chase: nobody starts it
    {nullptr, 0x81},  // airball jostle: nobody starts it
    {PLAYERTASK_oopReact, 0x85},
    {PLAYERTASK_oneTimerConservativeTackle, 0x01},
    {PLAYERTASK_realDribbling, 0x05},
    {PLAYERTASK_chaseTackle, 0x01},
    {PLAYERTASK_dribbleJostle, 0x01},
    {PLAYERTASK_debugTask, 0x81},
    {PLAYERTASK_planB, 0x01},
    {PLAYERTASK_fkJostle, 0x81},  // 50
    {PLAYERTASK_fkRoute, 0x81},
    {PLAYERTASK_shieldTackle, 0x01},
    {PLAYERTASK_autoTackle, 0x01},
    {PLAYERTASK_shieldRun, 0x81},
    {PLAYERTASK_prescriptMovement, 0x01},
    {PLAYERTASK_getLooseBall, 0x81},
    {PLAYERTASK_twoPlayerHeader, 0x01},
    {PLAYERTASK_receiveGroundPass, 0x01},
    {PLAYERTASK_receiveRunningGroundPass, 0x01},
    {PLAYERTASK_receiveCross, 0x01},  // 60
    {PLAYERTASK_crossRun, 0x81},
};

namespace {

// Counts handlers started from inside PLAYERTASK_setTask over all players together, so a chain
// that passes from one player to another reaches the limit too.
int32_t nesting = 0;
bool warnedNesting = false;

// A human side's player without a controller who must play the ball gets one
// when his side had the ball last.
bool handsOverPad(const PLAYER *player, int32_t task) {
    if (task != TASK_PRESCRIPT && task != 41 && task != 39) return false;
    const PLAYER *last = Ball.lastPossessor;
    return last && last->team == player->team && Team[player->team].humanCount > 0 && !player->pad;
}

// The lock needs a running countdown, so zeroing incapacitated lifts it; PLAYERTASK_end_task
// relies on that to leave a stumble or stun. Row 9 shares the stun handler but is not held by this
// test.
bool locked(const PLAYER *player, int32_t task) {
    if (player->task != TASK_STUMBLE && player->task != TASK_STUN) return false;
    if (player->incapacitated <= 0 || Game.state != GAMESTATE_INPLAY) return false;
    return !(player->task == TASK_STUN && task == TASK_STUMBLE);
}

void runHandler(PLAYER *player) {
    // With 32 handlers already running the next one is skipped. Its task, step and handler are set
    // by then, so a later tick can run it from step 0.
    if (nesting >= PLAYERTASK_MAXNESTING) {
        if (!warnedNesting) {
            std::fprintf(stderr, "PLAYERTASK_setTask: tasks started at once nest deeper than %d; task %d of player %d "
                                 "runs from the next tick\n",
                         PLAYERTASK_MAXNESTING, static_cast<int>(player->task),
                         static_cast<int>(player - MEM_Players));
            warnedNesting = true;
        }
        return;
    }
    ++nesting;
    player->handler(player);
    --nesting;
}

void fullRunningSpeed(ACTOR *actor) { _ACTOR_setReqSpeed__X(actor, _ACTOR_getMaxNormSpeed__X(actor), 0); }

}  // namespace

void PLAYERTASK_setTask(PLAYER *player, int32_t task, int32_t runNow, int32_t restartIfSame, int32_t param1,
                        int32_t param2) {
    if (!player || task < 0 || task >= PLAYER_TASKS) return;
    ACTOR *actor = player->actor;
    // These settings are applied before the tests below, so they take effect even when the call is
    // refused or repeats the current task. Reading the row before the id is mapped gives the same
    // avoidance, since rows 3, 30, 37, 4 and 18 all hold 0x81.
    if (actor) {
        if (player->task == TASK_PRESCRIPT && task != TASK_PRESCRIPT) ACTOR_setPrescription(actor, 0);
        if (task != TASK_DRIBBLE) _ACTOR_clearPathWarp__X(actor);
        _ACTOR_moveLikeDefender__X(actor, 0);
        _ACTOR_setAvoidCollisions__X(actor, (TBL_PlayerTasks[task].flags & TASKFLAG_AVOID) ? 1 : 0);
    }
    // Must precede the goalkeeper's mapping and the same-task test: a goalkeeper asked for 30 gets
    // 4, then 18, and if he is already in 18 nothing restarts.
    if (task == 3 || task == 30 || task == 37) task = TASK_POSITION;
    if (handsOverPad(player, task)) TEAM_multiplayerAutoSwap(player);
    if (locked(player, task)) return;
    if (player->role == 0 && task == TASK_POSITION) task = TASK_GOALIEPOSITION;
    if (task == player->task && !restartIfSame) return;
    player->prevTask = player->task;
    player->taskParam1 = param1;
    player->taskParam2 = param2;
    player->task = task;
    player->taskKind = 0;
    player->taskStep = 0;
    player->taskTimer = 0;
    const PLAYERTASK_ENTRY &row = TBL_PlayerTasks[task];
    // Both bits are cleared first so that the previous row's flags cannot outlive its task.
    player->flags &= ~(PLAYERFLAG_REEVALUATE | PLAYERFLAG_NOBALL);
    if (row.flags & TASKFLAG_REEVALUATE) player->flags |= PLAYERFLAG_REEVALUATE;
    if (row.flags & TASKFLAG_NOBALL) player->flags |= PLAYERFLAG_NOBALL;
    player->handler = row.handler;
    // Drops the speed the old task asked for; it comes before the handler so that the handler's
    // own request stands.
    if (actor) fullRunningSpeed(actor);
    // The handler may start another task, so on return the player's task can differ from the one
    // requested.
    if (runNow && player->handler) runHandler(player);
}

void PLAYERTASK_end_task(PLAYER *player) {
    if (!player) return;
    ACTOR *actor = player->actor;
    if (player->task == TASK_PRESCRIPT && actor) {
        ACTOR_setPrescription(actor, 0);
        _ACTOR_setGlobalRateScale__X(actor, 1.0f);
    }
    std::memset(player->taskLocal, 0, sizeof player->taskLocal);
    if (actor) _ACTOR_clearPathWarp__X(actor);
    player->flags &= ~PLAYERFLAG_WAITRESTART;
    // Must be zeroed before the fall-back starts, or locked() would refuse it for a player
    // stumbling or stunned in play.
    player->incapacitated = 0;
    player->taskStep = -1;
    // PLAYERTASK_setTask does this too, but not when the player is already in the fall-back task,
    // where it returns early and the step stays at -1.
    if (actor) fullRunningSpeed(actor);
    // A caller that wants him to keep the ball must give it back after this call, as
    // PLAYERTASK_possess does.
    if (Ball.possessor == player) BALL_clearPossessorAccidental(player, 0);
    PLAYERTASK_setTask(player, player->role == 0 ? TASK_POSITION : TASK_DEFAULT, 0, 0, 0, 0);
}

// The usual start rules apply to each player: a locked one keeps his task, and one already in the
// task is not restarted.
void TEAM_set_players_task(TEAM *team, int32_t task, int32_t keepTask, int32_t keepRole) {
    if (!team) return;
    for (uint32_t i = 0; i < team->playerCount && i < TEAM_PLAYERS; ++i) {
        PLAYER *p = team->roster[i];
        if (!p) continue;
        // Compares the id after mapping, so a keepTask of 4 does not match a goalkeeper in 18.
        if (keepTask != 255 && p->task == keepTask) continue;
        if (keepRole != 255 && p->role == keepRole) continue;
        PLAYERTASK_setTask(p, task, 0, 0, 0, 0);
    }
}

void PLAYERTASK_debugTask(PLAYER *) {}
