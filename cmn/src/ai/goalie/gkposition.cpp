// Task 18: the goalkeeper's positioning, his penalty stance and the start of
// a chosen save.
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/goalie/gkgeom.h"
#include "cmn/src/ai/goalie/gktask.h"
#include "cmn/src/ai/goalie/goalie.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/player/playermove.h"
#include "cmn/src/ai/ptask/player/playerswitch.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/mathematics/aimath.h"
#include "core/intmath.h"

namespace {

// Runs the goalkeeper's positioning task: on each call he either hands over to another task, takes
// a set-piece stance, or moves to the point worked out from the current mark. GOALIETASK_position
// tests possession and a running save first, then handles penalties and a save already chosen, and
// only after that works out a destination. The helpers share state through the PLAYER, his ACTOR
// and the GOALIEDATA fields, where the move mode written by startChosenSave picks the task that
// follows. Points worked out in goalkeeper space are turned back into world units before they
// reach the actor.
constexpr int32_t ONE = 65536;

bool playing(int32_t state) { return state == GAMESTATE_SHOOTOUTTAKEN || state == GAMESTATE_INPLAY; }

void penaltyStance(PLAYER *goalie) {
    ACTOR *actor = goalie->actor;
    _ACTOR_moveLikeGoalie__X(actor, 1);
    // When his own team takes the kick he is told to stay where he stands, at zero speed.
    // Otherwise his destination is the middle of his own goal line and he faces the ball.
    if (Game.setPieceTaker && Game.setPieceTaker->team == goalie->team) {
        int32_t here[3] = {actor->x, actor->y, actor->z};
        PLAYER_setPrimaryDest(goalie, here);
        _ACTOR_setReqSpeed__X(actor, 0, 0);
    } else {
        int32_t middle[3] = {0, 0, goalie->side && goalie->side->end == 1 ? Field.halfLength : -Field.halfLength};
        PLAYER_setPrimaryDest(goalie, middle);
        if (Game.state == GAMESTATE_SHOOTOUT) {
            _ACTOR_blip__X(actor, middle);
            _ACTOR_blipFaceTowardsPos__X(actor, Ball.pos);
        } else {
            _ACTOR_facePos__X(actor, Ball.pos);
        }
        GOALIEDATA_SetFakeFacing(goalie, GOALIEMATH_getAngle(PLAYER_position(goalie), Ball.pos));
        GOALIEDATA_SetMoveDir(goalie, GOALIEDIR_STANDING);
    }
    if (!goalie->side || goalie->side->humanCount <= 0) {
        static const int32_t dirs[3] = {1, 2, 0};
        // Without a human on his side the direction is drawn at random, one in three for each
        // value, and drawn again on every call while the stance lasts.
        GOALIEDATA_SetPenaltySaveDir(goalie, dirs[simrand() % 3]);
        return;
    }
    // The pad is moved to him before his stick is read.
    TEAM_moveFurthestPadToPlayer(goalie, nullptr);
    int32_t stick[3];
    PLAYER_get_control_destination(goalie, stick);
    // The stick's x is mirrored at end 1 so that one sign means the same side of the goal at both
    // ends. Values from -32 to 32 are a dead band that gives 0; 33 gives 2 and -33 gives 1.
    const int32_t x = goalie->side && goalie->side->end == 1 ? -stick[0] : stick[0];
    if (CONTROL_isSettingPenaltySaveDir(goalie)) GOALIEDATA_SetPenaltySaveDir(goalie, x >= 33 ? 2 : x < -32 ? 1 : 0);
}

// Starts the save chosen for the ball; true when positioning stops here.
bool startChosenSave(PLAYER *goalie) {
    const int32_t facing = GOALIEDATA_GetFakeFacing(goalie);
    if (!GOALIEDATA_GetDelayedFreeSave(goalie)) {
        goalie->collisionExempt = Ball.motionCount;
        GOALIEDATA_SetIsSaving(goalie, 1);
        // With a lead-in sequence, mode 1 is set and goalie_cbStartSaving is the callback. Without
        // one the save sequence starts directly in mode 0, and its last argument is cut to the
        // ticks left before contact: 6 when contact is 6 ticks away, otherwise 10.
        if (const char *lead = GOALIEDATA_GetMoveSequence(goalie)) {
            GOALIEDATA_SetMoveMode(goalie, 1);
            gtask_playStart(goalie, lead, facing, goalie_cbStartSaving, 10);
        } else {
            GOALIEDATA_SetMoveMode(goalie, 0);
            const int32_t left = GOALIEDATA_GetContactFrame(goalie) - GAMETIME_getTimer();
            gtask_playStart(goalie, GOALIEDATA_GetSaveSequence(goalie), facing, goalie_cbResumePlay,
                            left < 10 ? left : 10);
        }
        return true;
    }
    // A different motion count means the ball is no longer on the trajectory the wait was set up
    // for, so the wait is dropped and positioning stops for this call.
    if (Ball.motionCount != GOALIEDATA_GetDelayedFreeSaveTrajectory(goalie)) {
        GOALIEDATA_SetDelayedFreeSave(goalie, 0);
        return true;
    }
    // 230399 is one less than 480 squared, so a delayed save starts once the ball is under 480
    // units away. Until then the function returns false and he goes on positioning.
    if (GOALIEMATH_GetSqDist(PLAYER_position(goalie), Ball.pos) <= 230399) {
        GOALIEDATA_SetMoveMode(goalie, 0);
        GOALIEDATA_SetIsSaving(goalie, 1);
        GOALIEDATA_SetDelayedFreeSave(goalie, 0);
        gtask_playMatch(goalie, GOALIEDATA_GetSaveSequence(goalie), goalie_cbResumePlay, 10);
        return true;
    }
    return false;
}

// The free-kick stance behind a wall: the goal-line point the wall leaves
// him, in goalkeeper space.
void wallStance(const PLAYER *goalie, int32_t *target) {
    int32_t b[3], e[2][3], cut[2][3];
    GOALIE_wallEndPoints(e[0], e[1]);
    GOALIEMATH_coordToGoaliespace(goalie, Ball.pos, b);
    const int32_t L = Field.halfLength, g = Field.goalHalfWidth;
    const int32_t l1[3] = {-1, 0, L}, l2[3] = {1, 0, L};
    for (int32_t i = 0; i < 2; ++i) {
        GOALIEMATH_coordToGoaliespace(goalie, e[i], e[i]);
        // Lines from the ball past each end of the wall are cut with the goal line to find the
        // stretch the wall hides. The middle of the goal is filled in first because intersectLines
        // leaves its output alone for parallel lines.
        cut[i][0] = cut[i][1] = 0, cut[i][2] = L;
        GOALIEMATH_intersectLines(b, e[i], l1, l2, cut[i]);
    }
    const int32_t p1 = cut[0][0] < cut[1][0] ? cut[0][0] : cut[1][0];
    const int32_t p2 = cut[0][0] < cut[1][0] ? cut[1][0] : cut[0][0];
    // He takes the side of goal away from the ball. With g = 192 and the ball at x <= 0, a hidden
    // stretch ending at 40 puts him midway to the post, at 116; one ending at 120 passes 96, so he
    // stands at 96. The other side mirrors this.
    const int32_t x = b[0] <= 0 ? (p2 <= g - 96 ? (g + p2) / 2 : 96) : (p1 >= 96 - g ? (p1 - g) / 2 : -96);
    target[0] = x, target[1] = 0, target[2] = L;
}

bool inOwnHalf(const PLAYER *goalie, const int32_t *p) {
    int32_t q[3];
    GOALIEMATH_coordToGoaliespace(goalie, p, q);
    return q[2] > 0;
}

void moveSwitch(PLAYER *goalie) {
    ACTOR *actor = goalie->actor;
    // The style of movement isn't changed while he moves at a speed of 1 or more.
    if (actor->speed >= ONE) return;
    const int32_t *gp = PLAYER_position(goalie);
    const int32_t d = inthypot(Ball.pos[0] - gp[0], Ball.pos[2] - gp[2]);
    const bool mate = Ball.possessor && Ball.possessor->team == goalie->team;
    // The limits for leaving and entering are 240 units apart, so he doesn't flicker between
    // styles. At 2700 without a team-mate on the ball, either style is kept.
    if (_ACTOR_isMovingLikeGoalie__X(actor)) {
        if (d > (mate ? 1440 : 2880)) _ACTOR_moveLikeGoalie__X(actor, 0);
    } else if (d < (mate ? 1200 : 2640)) {
        _ACTOR_moveLikeGoalie__X(actor, 1);
    }
}

int32_t moveDirection(const PLAYER *goalie, const int32_t *dest) {
    const int32_t *gp = PLAYER_position(goalie);
    if (GOALIEMATH_GetSqDist(gp, dest) <= 32 * 32) return GOALIEDIR_STANDING;
    // The mask wraps the difference into one turn of 1024, negative values included: facing 900
    // with the point at angle 100 gives -800, which becomes 224 and counts as right. Each
    // direction covers about a quarter turn around its axis, with forward taking both ends of the
    // range.
    const int32_t rel = (GOALIEMATH_getAngle(gp, dest) - goalie->actor->facing) & 1023;
    if (rel >= 129 && rel <= 384) return GOALIEDIR_RIGHT;
    if (rel >= 385 && rel <= 640) return GOALIEDIR_BACKWARD;
    if (rel >= 641 && rel <= 896) return GOALIEDIR_LEFT;
    return GOALIEDIR_FORWARD;
}

}  // namespace

void GOALIE_wallEndPoints(int32_t *first, int32_t *second) {
    for (int32_t k = 0; k < 3; ++k) {
        // The wall's two end points lie one after the other in Game.wall, three coordinates each,
        // from index 6.
        first[k] = Game.wall[6 + k];
        second[k] = Game.wall[9 + k];
    }
}

void GOALIETASK_position(PLAYER *goalie) {
    ACTOR *actor = goalie->actor;
    if (!actor) return;
    if (goalie->taskStep == 0) {
        _ACTOR_moveLikeGoalie__X(actor, 1);
        goalie->taskTimer = 0;
        goalie->taskStep = 1;
    }
    if (BALL_isPossessor(goalie)) {
        _ACTOR_moveLikeGoalie__X(actor, 1);
        PLAYERTASK_setTask(goalie, 25, 1, 0, 0, 0);
        return;
    }
    // The move mode tells whether a lead-in is playing (task 19) or the save itself (task 21).
    // After a change of task the function returns, so nothing below overwrites what the new task
    // sets up.
    if (GOALIEDATA_GetIsSaving(goalie)) {
        _ACTOR_moveLikeGoalie__X(actor, 1);
        PLAYERTASK_setTask(goalie, GOALIEDATA_GetMoveMode(goalie) ? 19 : 21, 1, 0, 0, 0);
        return;
    }
    const int32_t state = Game.state;
    if (state == GAMESTATE_PENALTY || state == GAMESTATE_SHOOTOUT) {
        penaltyStance(goalie);
    } else {
        // The penalty direction outlives the change from the penalty states into play, when it is
        // needed, and is reset in the other states. Save flags are also kept through a free kick.
        if (!playing(state)) GOALIEDATA_SetPenaltySaveDir(goalie, 0);
        if (!playing(state) && state != GAMESTATE_FREEKICK) gtask_clearSaveFlags(goalie);
    }
    if (GOALIEDATA_GetSaveSelected(goalie) && !GOALIEDATA_GetIsSaving(goalie) && startChosenSave(goalie)) return;
    if (!Ball.possessor && gtask_sequenceType(goalie) == 1) GGETSAVE_GetLooseBall(goalie, 0);

    int32_t dest[3] = {actor->x, 0, actor->z}, target[3] = {Ball.pos[0], Ball.pos[1], Ball.pos[2]};
    int32_t code = GKCODE_PLACE;
    bool stance = false;
    if (state == GAMESTATE_FREEKICK && (Game.flags & GAMEFLAG_WALL) && inOwnHalf(goalie, Ball.pos)) {
        int32_t g[3], b[3], in[3];
        wallStance(goalie, g);
        GOALIEMATH_coordToGoaliespace(goalie, Ball.pos, b);
        // The point passed to the blip call is 48 units from the stance towards the ball, while
        // the destination is the stance itself. Converting a second time brings goalkeeper space
        // back to world units.
        GOALIEMATH_pointOnLine(g, b, 48, 0, in);
        GOALIEMATH_coordToGoaliespace(goalie, in, in);
        _ACTOR_blip__X(actor, in);
        GOALIEMATH_coordToGoaliespace(goalie, g, dest);
        stance = true;
    } else if (state == GAMESTATE_CORNER && inOwnHalf(goalie, Ball.pos)) {
        int32_t b[3];
        GOALIEMATH_coordToGoaliespace(goalie, Ball.pos, b);
        // For a corner he stands 96 units off centre on the side away from the ball, 64 in front
        // of his line.
        const int32_t g[3] = {b[0] > 0 ? -96 : 96, 0, Field.halfLength - 64};
        GOALIEMATH_coordToGoaliespace(goalie, g, dest);
        stance = true;
    }
    if (stance) {
        _ACTOR_setReqSpeed__X(actor, 3 * ONE, 0);
    } else {
        // Any other state that isn't open play ends here, which leaves the destination set by
        // penaltyStance untouched.
        if (state != GAMESTATE_INPLAY) {
            _ACTOR_clearSecondaryDest__X(actor);
            if (state == GAMESTATE_STOPPED || state == GAMESTATE_OFFSIDE || state == GAMESTATE_GOAL)
                PLAYERTASK_setTask(goalie, 43, 1, 0, 0, 0);
            return;
        }
        GOALIEMARK mark;
        gtask_markWhoWhereWhen(goalie, &mark);
        code = gtask_positionVsMark(goalie, &mark, dest);
        // Both charge codes must leave before the speed lookup, since speeds has entries for codes
        // 0 to 3 only. The destination is not passed on; task 26 gets the code.
        if (code == GKCODE_HUMANCHARGE || code == GKCODE_CHARGE) {
            PLAYERTASK_setTask(goalie, 26, 0, 0, code, 0);
            return;
        }
        static const int32_t speeds[4] = {3, 5, 7, 7};
        _ACTOR_setReqSpeed__X(actor, speeds[code] * ONE, 0);
        for (int32_t k = 0; k < 3; ++k) target[k] = mark.where[k];
    }
    PLAYER_setPrimaryDest(goalie, dest);
    // Far out, he faces the point he runs to instead of the ball. The fake facing is taken from
    // the same point so that the two agree.
    const int32_t *face = code == GKCODE_FAROUT ? dest : target;
    _ACTOR_facePos__X(actor, face);
    GOALIEDATA_SetFakeFacing(goalie, GOALIEMATH_getAngle(PLAYER_position(goalie), face));
    moveSwitch(goalie);
    GOALIEDATA_SetMoveDir(goalie, moveDirection(goalie, dest));
}
