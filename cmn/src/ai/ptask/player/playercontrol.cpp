// Player control per tick: the control steps, the placement switches, the
// movement step and the head's look-at point (see playercontrol.h).
#include "cmn/src/ai/ptask/player/playercontrol.h"

#include <algorithm>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/ptask/player/playerrules.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/script/script.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/util/var.h"
#include "core/intmath.h"

namespace {

int32_t exactDistance(const int32_t *from, const int32_t *to) {
    DISTANGLE rec;
    return get_distance(from, to, &rec);
}

enum {
    CAMERA_NOLOOKAT = 11,
    LOOK_CLOSE = 144,
    LOOK_CLOSE_ANGLE = 256,
    LOOK_NEAR = 384,
    LOOK_NEAR_ANGLE = 171,
    LOOK_KEEPER = 145,
    GAZE_RANGE = 320,
    GAZE_LIFT = 96,
    LOOK_CHEST = 48,
    NO_PLAYER_DIST = 16000,
    FOCUS_SLOT = 6,
};

int32_t debugTask, practiceMode, oneOnOne;

void bindSwitch(const char *key, int32_t *location) {
    // The variable must exist before it is bound, so a missing one is created at 0; an existing
    // one keeps its value.
    if (!VAR_exists(key)) VAR_setInt(key, 0);
    *location = 0;
    VAR_bindIntVariable(key, location);
}

// A script drives the match, or the camera wants no head turning: both only
// take the head's look-at away.
bool presentationHoldsHead() {
    return ScriptControl.state == SCRIPT_STATE_DRIVING || CAM_getCamera() == CAMERA_NOLOOKAT;
}

// The player's own position is a copy of the actor's, so it is refreshed right after the update.
// The referee has no player record and passes null.
void moveActor(PLAYER *player, ACTOR *actor) {
    _ACTOR_update__X(actor, GAMETIME_getFrameTime());
    if (player)
        for (int32_t k = 0; k < 3; ++k) player->pos[k] = actor->pos[k];
}

// Off the pitch behind the side's own goal.
void benchPlayer(PLAYER *p) {
    if (!p || !p->actor || !p->side) return;
    // Doubling the goal line's z puts him as far behind the line as the line is from the centre: a
    // line at -2000 gives -4000. His height is kept.
    const int32_t at[3] = {0, p->actor->y, 2 * TEAM_goalLineZ(p->side->end)};
    _ACTOR_blip__X(p->actor, at);
    for (int32_t k = 0; k < 3; ++k) p->pos[k] = p->actor->pos[k];
}

// With the debug switch at 0, practice mode benches a side that has no humans, and one-on-one
// benches everyone but the focus slot, the latter only in play. A non-zero debug switch overrides
// both and leaves just the focus slot of team 0 on the pitch.
void placementSwitches(PLAYER *p) {
    const TEAM *t = p->side;
    if (!t) return;
    if (debugTask == 0) {
        if ((t->humanCount <= 0 && practiceMode == 1) ||
            (oneOnOne == 1 && p->slot != FOCUS_SLOT && Game.state == GAMESTATE_INPLAY))
            benchPlayer(p);
        return;
    }
    if (p->team == 0 && p->slot == FOCUS_SLOT) return;
    benchPlayer(p);
    // The goalie is benched through his teammates' calls, so the focus player's own goalie goes
    // too although that player returns early above. A null goalie is ignored by benchPlayer.
    benchPlayer(t->goalie);
}

int32_t roughBetween(const PLAYER *a, const PLAYER *b) {
    const int32_t *pa = PLAYER_position(a), *pb = PLAYER_position(b);
    return roughhypot(pb[0] - pa[0], pb[2] - pa[2]);
}

}  // namespace

void PLAYER_bindSwitches() {
    bindSwitch("DEBUG_TASK", &debugTask);
    bindSwitch("PRACTICE_MODE", &practiceMode);
    bindSwitch("ONE_ON_ONE", &oneOnOne);
}

void PLAYER_control(PLAYER *player) {
    if (!player) return;
    PLAYER_commonControlBegin(player);
    // Benching comes before the move, so this tick's actor update already starts from the bench
    // spot.
    placementSwitches(player);
    PLAYER_move(player);
    PLAYER_commonControlMiddle(player);
    PLAYER_commonControlMiddle2(player);
    PLAYER_commonControlEnd(player);
}

void PLAYER_commonControlBegin(PLAYER *player) {
    Game.currentPlayer = player;
    PLAYER_determineImportance(player);
}

void PLAYER_move(PLAYER *player) {
    if (!player) {
        ACTOR *referee = &MEM_Actors[ACTOR_REFEREE];
        if (presentationHoldsHead()) _ACTOR_setFlags__X(referee, PLAYERHINT_NOLOOKAT);
        moveActor(nullptr, referee);
        return;
    }
    ACTOR *actor = player->actor;
    if (!actor) return;
    // The task number is checked against the table's bounds before it is used as an index. When
    // the task carries the flag and nothing else holds the head, the hint is neither set nor
    // cleared here and keeps the value it came in with.
    const bool noLookAt = player->task >= 0 && player->task < PLAYER_TASKS &&
                          (TBL_PlayerTasks[player->task].flags & TASKFLAG_NOLOOKAT);
    if (presentationHoldsHead()) {
        _ACTOR_setFlags__X(actor, PLAYERHINT_NOLOOKAT);
    } else if (!noLookAt) {
        int32_t point[3];
        // The ball carrier gets no head turn here, even though the look-at query does return a
        // point for him.
        if (!_PLAYER_getLookAtCoord(player, point) || Ball.possessor == player) {
            _ACTOR_setFlags__X(actor, PLAYERHINT_NOLOOKAT);
        } else {
            _ACTOR_clearFlags__X(actor, PLAYERHINT_NOLOOKAT);
            _ACTOR_pointHeadAtCoord__X(actor, point);
        }
    }
    // The update must follow the hint changes above, since PLAYER_control clears the hints
    // straight after this step.
    moveActor(player, actor);
}

void PLAYER_commonControlMiddle(PLAYER *player) {
    if (player && player->actor) _ACTOR_setFlagsTo__X(player->actor, 0);
}

void PLAYER_commonControlMiddle2(PLAYER *player) {
    if (!player) return;
    // The script flag stops only the task handler; the checks below still run unless a script is
    // in the driving state.
    if (!(Game.flags & GAMEFLAG_SCRIPT) && player->handler) player->handler(player);
    if (ScriptControl.state == SCRIPT_STATE_DRIVING) return;
    if (Game.state == GAMESTATE_INPLAY) {
        // The task is read after the handler has run, so a task the handler has just set decides
        // whether collisions are tested.
        const int32_t t = player->task;
        if ((t == 4 || t == 41 || t == 46) && PLAYER_doCollisionDetection(player)) return;
    } else {
        PLAYER_10yardrule_check(player);
    }
}

int32_t _PLAYER_getLookAtCoord(PLAYER *player, int32_t *out) {
    if (Ball.possessor == player) {
        const int32_t *at = PLAYER_position(_PLAYER_getPlayerToLookAt(player));
        out[0] = at[0];
        out[1] = LOOK_CHEST;
        out[2] = at[2];
        return 1;
    }
    // Out of play everyone looks at the restart spot, except in a shootout, where there is no
    // point at all.
    if (Game.state != GAMESTATE_INPLAY) {
        if (GameTime.periodType == PERIOD_SHOOTOUT) return 0;
        for (int32_t k = 0; k < 3; ++k) out[k] = Ball.restartPos[k];
        return 1;
    }
    const int32_t *target = Game.lookAtTarget;
    if (!target) return 0;
    const int32_t *at = PLAYER_position(player);
    out[0] = target[0];
    out[2] = target[2];
    // Out of gaze range the lift is nothing, so a target not below the ground
    // is looked at at its own height, and one that far along either axis is
    // out of range without its length.
    const uint32_t m = intmath_longerAxis(target[0], target[2], at[0], at[2]);
    if (target[1] >= 0 && m >= static_cast<uint32_t>(GAZE_RANGE) && m < (1u << 17)) {
        out[1] = target[1];
        return 1;
    }
    const int32_t d = exactDistance(at, target);
    // The lift fades in a straight line from 96 at no distance to 0 at 320. At 160 it is 160 x 96
    // / 320 = 48, and a target already higher than that keeps its own height.
    out[1] = std::max((GAZE_RANGE - d) * GAZE_LIFT / GAZE_RANGE, target[1]);
    return 1;
}

// Chooses among the opponents' ball player, their goalie and the human receiver, in that order of
// preference, and falls back on the ball player even outside the cones. The last resort is the
// player himself, so the caller can take a position from the result without a null test.
PLAYER *_PLAYER_getPlayerToLookAt(PLAYER *player) {
    const TEAM *o = player->side ? player->side->opponent : nullptr;
    PLAYER *b = o ? o->ballPlayer : nullptr;
    PLAYER *k = o ? o->goalie : nullptr;
    int32_t d = NO_PLAYER_DIST, a = 0;
    if (b) {
        d = roughBetween(player, b);
        const int32_t move = player->actor ? _ACTOR_getMoveAngle__X(player->actor) : 0;
        a = PLAYER_foldAngle(move - PLAYER_getAngleToCoord(player, PLAYER_position(b)));
        // Two cones measured from his direction of movement, not his facing: under a quarter turn
        // within 144 units, and under about 60 degrees within 384. An opponent 200 units away and
        // 200 angle units off fits neither.
        if ((d < LOOK_CLOSE && a < LOOK_CLOSE_ANGLE) || (d < LOOK_NEAR && a < LOOK_NEAR_ANGLE)) return b;
    }
    // The goalie counts only while the player stands in that goalie's penalty box and no ball
    // player is closer than 145.
    if (k && k->side && FIELD_inSpecifiedPenaltyBox(k->side->end, PLAYER_position(player)) &&
        (!b || d >= LOOK_KEEPER))
        return k;
    if (Game.humanReceiver) return Game.humanReceiver;
    return b ? b : player;
}
