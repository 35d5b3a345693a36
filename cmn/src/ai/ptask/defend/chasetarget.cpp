// Where a chaser runs and when he tackles or jostles: the launch and jostle
// tests, the human chaser's run target and the ball's position at the
// tackle's contact (see chasetackle.h).
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ball/ballflight.h"
#include "cmn/src/ai/goalie/goaliedata.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ai/ptask/defend/chasetackle.h"
#include "cmn/src/ai/ptask/defend/chaseutil.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mathematics/planar.h"
#include "core/intmath.h"

namespace {

// Decides from the ball, the two actors and the pad whether a chaser tackles, jostles or keeps
// running, and towards which point. The functions keep nothing between calls: they work from the
// present game state and hand points back through out. Angles are 1024 to a turn, and differences
// pass through CHASE_fold before they are compared, so 1000 and 20 count as 44 apart, not 980. The
// forecast for a tackle's contact picks one of three ways: the dribbler's next touch, a straight
// roll, or the ball's own flight.
enum { FORECAST_TICKS = 12, REACH = 96, MAX_OFF_LINE = 127, MAX_HEIGHT = 15, MAX_FACING_OFF = 255 };
enum { JOSTLE_REACH = 64, JOSTLE_TURN_REACH = 49, JOSTLE_TAGKIND = 5 };
enum { STICK_REACH = 640, FACING_REACH = 320, GOALSIDE_CONE = 220, NEAR_CHASER = 240 };

int32_t sign(int32_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

bool hasJostleTag(const ACTOR *actor, uint32_t tag) {
    return actor->sequence && ANIMSEQUENCE_getTagFromSequence(actor->sequence, tag, JOSTLE_TAGKIND) != nullptr;
}

// The stick angle, or the facing when the stick rests or there is no pad.
int32_t stickOrFacing(const PLAYER *player) {
    int32_t angle = 0;
    if (player->pad && AIPAD_getAngleNoLock(player->pad, &angle)) return angle;
    return player->actor->facing;
}

// The goal-side run of a human chaser with a pad.
int32_t goalSide(PLAYER *tackler, PLAYER *dribbler, int32_t *out) {
    const ACTOR *me = tackler->actor;
    const int32_t *goal = Field.goalMidpoint[tackler->side ? tackler->side->end & 1 : 0];
    // Outside the dribble task the goal-side line starts where the ball is expected to be
    // received, not at the opponent's feet.
    const int32_t *b = dribbler->task == TASK_DRIBBLE ? dribbler->actor->pos : GOALIEDATA_GetPredictedBallReceiveLocation();
    const int32_t a = CHASE_angle(b, goal);
    DISTANGLE rec{};
    const int32_t toTackler = GetRoughDistAngle(dribbler->actor->pos, me->pos, &rec);
    const int32_t d = rec.dist;
    const int32_t s = stickOrFacing(tackler);
    // How far the tackler stands off the line to his goal, seen from the dribbler: 0 is exactly
    // goal side, 512 the opposite side.
    const int32_t e = std::abs(CHASE_fold(toTackler - a));
    int32_t m[3], sp[3];
    const int32_t along = static_cast<int32_t>(128.0f * static_cast<float>(e) / 220.0f);
    const int32_t near = static_cast<int32_t>(0.75f * static_cast<float>(d));
    // The goal-side point lies on the line to goal, at the larger of the two distances. With e 110
    // and d 250 they are 64 and 187, so 187 is used.
    addpolarcoordxz(b, along > near ? along : near, a, m);
    addpolarcoordxz(me->pos, d, s, sp);
    // The pull towards the goal-side point fades to nothing at 220 off the line and at 500 away
    // (250000 is 500 squared). With e 110 and d 250 it is 0.5 * 0.75 * 0.95, about 0.36.
    float w = e <= GOALSIDE_CONE ? static_cast<float>(GOALSIDE_CONE - e) / 220.0f : 0.0f;
    const int64_t dd = static_cast<int64_t>(d) * d;
    w *= dd > 250000 ? 0.0f : static_cast<float>(250000 - dd) / 250000.0f;
    if (w < 0.0f) w = 0.0f;
    w = 0.95f * w;
    const int32_t r = std::abs(CHASE_fold(s - a));
    int32_t sprint = 1;
    // Near the dribbler and roughly goal side, sprinting is refused once the stick points more
    // than a quarter turn away from the goal direction.
    if (e < GOALSIDE_CONE && d < NEAR_CHASER) sprint = r <= 256 ? 1 : 0;
    // Below 256 this stick point stands as the target, so a player steering towards his own goal
    // gets no help.
    out[0] = sp[0], out[2] = sp[2];
    if (r >= 256) {
        // The blend grows as the stick turns away from the goal. At r 384, q is about 0.5 and k4
        // about 0.06, so nearly all of w applies; at 512 all of it does.
        const float q = static_cast<float>(512 - r) / 255.0f;
        const float k4 = q * q * q * q;
        for (int32_t i : {0, 2})
            out[i] = sp[i] + static_cast<int32_t>(static_cast<float>(m[i] - sp[i]) * w * (1.0f - k4));
    }
    out[1] = 0;
    return sprint;
}

}  // namespace

int32_t CHASETACKLE_shouldSucceed(PLAYER *tackler, PLAYER *dribbler) {
    if (!Ball.possessor || !tackler || !dribbler || !tackler->actor || !dribbler->actor) return 0;
    const ACTOR *me = tackler->actor;
    int32_t f[3] = {Ball.pos[0], Ball.pos[1], Ball.pos[2]};
    BALL_forecastPosition(FORECAST_TICKS, 1, f);
    // The angle at the dribbler between tackler and ball. A small value means the tackler is on
    // the side where the ball is, so he does not reach through the dribbler's body.
    const int32_t a = CHASE_fold(CHASE_angle(dribbler->actor->pos, me->pos) - CHASE_angle(dribbler->actor->pos, Ball.pos));
    const int32_t facing = CHASE_fold(me->facing - CHASE_angle(me->pos, Ball.pos));
    return inthypot(f[0] - me->pos[0], f[2] - me->pos[2]) < REACH && std::abs(a) <= MAX_OFF_LINE &&
                   Ball.nextPossessor == dribbler && f[1] <= MAX_HEIGHT && std::abs(facing) <= MAX_FACING_OFF
               ? 1
               : 0;
}

int32_t CHASETACKLE_shouldJostle(PLAYER *tackler, PLAYER *dribbler) {
    if (!tackler || !dribbler || !tackler->actor || !dribbler->actor) return 0;
    const ACTOR *me = tackler->actor, *him = dribbler->actor;
    DISTANGLE rec{};
    const int32_t toDribbler = GetRoughDistAngle(me->pos, him->pos, &rec);
    PLAYER *jostler = DRIBBLE_getJostler(dribbler);
    const int32_t q = CHASE_fold(me->facing - him->facing);
    const int32_t b = CHASE_fold(toDribbler - him->facing);
    bool yes = false;
    // With the jostle tag the tackler must be turned in towards the dribbler, or run within 128 of
    // his facing. With q 200, b 256 passes and b -256 fails. The turn tag counts only inside the
    // shorter reach.
    if (rec.dist < JOSTLE_REACH && hasJostleTag(him, TAG_JOSTLE))
        yes = (b != 0 && sign(q) == sign(b)) || std::abs(q) < 128 || (q == 0 && b == 0);
    else if (rec.dist < JOSTLE_TURN_REACH)
        yes = hasJostleTag(him, TAG_JOSTLE_TURN) || hasJostleTag(him, TAG_JOSTLE);
    // Sides are taken from the dribbler's line to the ball. A tackler exactly on that line is
    // refused, and so is one who is himself the current jostler, as both angles are then equal.
    if (yes && jostler && jostler->actor) {
        const int32_t toBall = CHASE_angle(him->pos, Ball.pos);
        const int32_t j = CHASE_fold(CHASE_angle(him->pos, jostler->actor->pos) - toBall);
        const int32_t t = CHASE_fold(CHASE_angle(him->pos, me->pos) - toBall);
        yes = t != 0 && sign(t) != sign(j);
    }
    return yes ? 1 : 0;
}

// The tackler must have an actor. Without a pad or a dribbler, the goal-side mode falls back to a
// point straight ahead; only goalSide can refuse the sprint.
int32_t CHASETACKLE_getTarget(PLAYER *tackler, PLAYER *dribbler, int32_t mode, int32_t *out) {
    const ACTOR *me = tackler->actor;
    if (mode == 0) {
        addpolarcoordxz(me->pos, STICK_REACH, stickOrFacing(tackler), out);
    } else if (!tackler->pad || !dribbler || !dribbler->actor) {
        addpolarcoordxz(me->pos, FACING_REACH, me->facing, out);
    } else {
        return goalSide(tackler, dribbler, out);
    }
    out[1] = 0;
    return 1;
}

int32_t *CHASETACKLE_getTackleTarget(int32_t *out, PLAYER *dribbler, int32_t ticks) {
    const int32_t now = GAMETIME_getTimer();
    // A touch due before the contact changes the ball's path, so the forecast starts from the
    // touch point instead of the present roll.
    if (dribbler && dribbler->task == TASK_DRIBBLE && DRIBBLE_getNextTouchTime(dribbler) < now + ticks) {
        const int32_t *n = DRIBBLE_getNextTouchCoord(dribbler);
        const int32_t at[3] = {n[0], n[1], n[2]};
        // With the ball nearly at the touch point, the direction between the two would be
        // meaningless, so the dribbler's own position gives it.
        const int32_t *from = inthypot(at[0] - Ball.pos[0], at[2] - Ball.pos[2]) < 16 ? dribbler->actor->pos : Ball.pos;
        const int32_t direction = CHASE_angle(from, at);
        // After the touch the ball is taken to move at the dribbler's speed, a 16.16 value. With
        // the touch 5 ticks off and contact in 12, a speed of 5.0 gives 7 * 5 = 35 units beyond
        // the touch point.
        const int64_t run = static_cast<int64_t>(dribbler->actor->speed) * (now + ticks - DRIBBLE_getNextTouchTime(dribbler));
        addpolarcoordxz(at, static_cast<int32_t>(run >> 16), direction, out);
        out[1] = at[1];
        return out;
    }
    if (dribbler && Ball.controller == dribbler) {
        TACKLE_forecastPositionAnimControl(ticks, out);
        return out;
    }
    for (int32_t i = 0; i < 3; ++i) out[i] = Ball.pos[i];
    BALL_forecastPosition(ticks, 1, out);
    return out;
}

void TACKLE_forecastPositionAnimControl(int32_t ticks, int32_t *out) {
    // Scaling by ten before rounding keeps the direction of a slow ball: 0.3 becomes 3 where it
    // would otherwise round to 0.
    const int32_t vx = static_cast<int32_t>((10LL * Ball.vel[0] + 0x8000) >> 16);
    const int32_t vz = static_cast<int32_t>((10LL * Ball.vel[2] + 0x8000) >> 16);
    const int32_t direction = vx == 0 && vz == 0 ? 0 : intatan(vx, vz) & 0x3FF;
    const int32_t distance = distanceFrom_v0_t(Ball.speedXZ, ticks << 16) >> 16;
    addpolarcoordxz(Ball.pos, distance, direction, out);
    out[1] = Ball.pos[1];
}
