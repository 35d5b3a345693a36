// The human's calls for an off-ball run of a team-mate, and the right-stick
// deke of the ball carrier.
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/api/indicator.h"
#include "cmn/src/ai/pad/action.h"
#include "cmn/src/ctl/assist.h"
#include "cmn/src/ai/ptask/attack/deke.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/attack/kickreq.h"
#include "cmn/src/ai/ptask/player/playerswitch.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/ai/ttact/ttact.h"
#include "cmn/src/event/eventmgr.h"

namespace {

// Sends a team-mate on an off-ball run and turns the right stick into a deke or a shielded pass.
// For a run, the runner is the human's current receiver, else one searched for along the stick,
// else the team-mate nearest the offside line who qualifies. His run request holds the stage of
// the run, so repeated calls to the same runner change where he goes. The deke half works only for
// a player who is dribbling.
enum {
    TASK_ATTACKRUN = 2,
    RUN_INDICATOR = 4,
    RUN_INDICATOR_TICKS = 90,
    EVENT_RUNCALLED = 128,
};

int32_t facing(const PLAYER *p) { return p->actor ? p->actor->facing : 0; }

bool inAttackedBox(const PLAYER *player, const int32_t *p) {
    // The end has to be checked by sign, since |z| alone would also accept the box at the player's
    // own end.
    const bool attackedEnd = AICNTRL_attackedGoalZ(player) > 0 ? p[2] > 0 : p[2] < 0;
    return attackedEnd && std::abs(p[0]) < 1056 && std::abs(p[2]) > Field.halfLength - 864;
}

PLAYER *findRunner(PLAYER *player) {
    PLAYER *runner = Game.humanReceiver;
    if (!runner)
        runner = PLAYER_findReceiverForHuman(PLAYER_position(player), player, AICNTRL_stickAngle(player),
                                             &Team[player->team & 1], 0, 0);
    // A receiver with role 0 ends the search with no runner; the offside-line search is tried only
    // when no receiver was found at all.
    if (runner) return runner->role == 0 ? nullptr : runner;
    return AICNTRL_findRunPlayer(player);
}

int32_t limited(int32_t angle, int32_t around, int32_t limit) {
    // With around 100 and limit 213, an angle of 500 is cut to 313 and one of 200 stays.
    if (angle - around > limit) return around + limit;
    if (angle - around < -limit) return around - limit;
    return angle;
}

}  // namespace

PLAYER *AICNTRL_findRunPlayer(PLAYER *player) {
    if (!player) return nullptr;
    const bool wing = AICNTRL_attacksWing(player);
    int32_t line = 0;
    TEAM_getRealOffsideZ(player->team, &line);
    const TEAM &team = Team[player->team & 1];
    int32_t bound = Field.length;
    PLAYER *best = nullptr;
    for (uint32_t i = 0; i < team.playerCount && i < TEAM_PLAYERS; ++i) {
        PLAYER *c = team.roster[i];
        if (!c || c == player) continue;
        const int32_t *p = PLAYER_position(c);
        if (inAttackedBox(player, p)) continue;
        const int32_t e = std::abs(p[2] - line);
        // The bound shrinks to the best distance so far, so the nearest to the line wins and a tie
        // keeps the earlier roster place. Of players at 240, 300 and 500, the first is too close
        // and the second is chosen.
        if (e < 241 || e >= bound || (wing && std::abs(p[0]) >= 1056)) continue;
        best = c;
        bound = e;
    }
    return best;
}

int32_t ACTION_triggerRun(PLAYER *player, void *) {
    PLAYER *runner = findRunner(player);
    if (!runner) return 0;
    const int32_t *at = PLAYER_position(runner);
    int32_t dest[3] = {0, 0, AICNTRL_attackedGoalZ(runner)};
    int32_t stage;
    const bool running = runner->task == TASK_ATTACKRUN;
    // Calls to a player already running step through the stages 1, 2, 3 and back to 1: the vertex
    // closest to the net, the sideline on his own side of the pitch, then the deepest vertex. A
    // player not yet running starts at 1.
    if (running && runner->runRequest[RUNREQ_SPRINT] == 1) {
        dest[0] = at[0] > 0 ? Field.halfWidth : at[0] < 0 ? -Field.halfWidth : 0;
        stage = 2;
    } else {
        int32_t vertex[3] = {0, 0, 0};
        if (running && runner->runRequest[RUNREQ_SPRINT] == 2) {
            SPATIAL_getDeepestVertexCoord(vertex, runner);
            stage = 3;
        } else {
            SPATIAL_getClosestToNetVertexCoord(vertex, runner);
            stage = 1;
        }
        // Only x is taken from the vertex; z stays on the attacked goal line.
        dest[0] = vertex[0];
    }
    runner->runRequest[RUNREQ_SPRINT] = stage;
    INDICATOR_DelIndicator(runner, RUN_INDICATOR);
    INDICATOR_AddIndicator(runner, RUN_INDICATOR, RUN_INDICATOR_TICKS, static_cast<float>(at[0]),
                           static_cast<float>(at[2]), static_cast<float>(dest[0]), static_cast<float>(dest[2]));
    if (runner->actor) _ACTOR_setPrimaryDest__X(runner->actor, dest);
    PLAYERTASK_setTask(runner, TASK_ATTACKRUN, 0, 0, 0, 0);
    runner->runRequest[RUNREQ_DEST] = dest[0];
    runner->runRequest[RUNREQ_DEST + 1] = 0;
    runner->runRequest[RUNREQ_DEST + 2] = dest[2];
    runner->runRequest[RUNREQ_CALLED] = 1;
    runner->runRequest[RUNREQ_PHASE] = 1;
    // The array lives on this call's stack, so the payload pointer is valid only until the
    // function returns.
    PLAYER *payload[1] = {runner};
    EVENTMGR_sendEvent(EVENT_RUNCALLED, payload);
    return 0;
}

int32_t ACTION_rightStickDeke(PLAYER *player, void *) {
    if (!player || player->task != TASK_DRIBBLE) return 0;
    const int32_t face = facing(player);
    int32_t deke;
    if (!AIPAD_getAngle(player->pad, &deke)) deke = face;
    if (DRIBBLE_getShieldee(player)) {
        int32_t left;
        if (!AIPAD_getAngleNoLock(player->pad, &left)) left = face;
        // Both angles are held around the facing, the first to 213 units (about 75 degrees) and
        // the second, read without the lock, to 256 (90 degrees).
        DRIBBLE_setupShieldPass(player, limited(deke, face, 213), limited(left, face, 256), 0);
    } else {
        DRIBBLE_setupDeke(player, deke);
    }
    return 0;
}
