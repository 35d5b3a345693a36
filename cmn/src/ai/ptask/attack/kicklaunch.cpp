// The launch of a requested kick (see kicklaunch.h).
#include "cmn/src/ai/ptask/attack/kicklaunch.h"

#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/goalie/goalie.h"
#include "cmn/src/ai/ptact/tactic.h"
#include "cmn/src/ai/ptact/shot.h"
#include "cmn/src/ai/ptask/attack/dribblepath.h"
#include "cmn/src/ai/ptask/attack/dribblestate.h"
#include "cmn/src/ai/ptask/attack/dribbleutil.h"
#include "cmn/src/ai/ptask/attack/evalball.h"
#include "cmn/src/ai/ptask/attack/kickreq.h"
#include "cmn/src/ai/ptask/kickhooks.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/ai/pad/action.h"
#include "cmn/src/ctl/assist.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/planar.h"
#include "core/intmath.h"

namespace {

// Carries out a pending kick: gives the ball its motion, prepares the receiver, sends the events
// and moves the kicker on to his next task. DRIBBLE_launchKick drives it all and branches on
// kickTargeted: a direction kick becomes a velocity built from angle and power, a targeted kick
// becomes a flight to a point in a given time. The helpers write the adjusted angle, receiver,
// time and cross flag back into the request, and later steps read those values. The dribble state
// has to be read before the kicker's task ends.
constexpr int32_t ONE = 0x10000;
// TASK_STUNNED (9) is not the TASK_STUN that ends a kick; here it only rules out receivers,
// together with TASK_SLIDING.
constexpr int32_t TASK_SHIELDRUN = 54, TASK_SLIDING = 34, TASK_STUNNED = 9;

int32_t fixed(float v) { return static_cast<int32_t>(v * 65536.0f); }

// Integer square root, rounded down, found bit by bit: bit runs down the powers of four while r
// gathers the root. For 10, bit starts at 4 and leaves 6 with r = 4; at bit 1, 6 >= 5 gives r = 3.
// Zero returns 0.
uint32_t isqrt64(uint64_t v) {
    uint64_t r = 0, bit = 1ull << 62;
    while (bit > v) bit >>= 2;
    while (bit) {
        if (v >= r + bit) {
            v -= r + bit;
            r = (r >> 1) + bit;
        } else {
            r >>= 1;
        }
        bit >>= 2;
    }
    return static_cast<uint32_t>(r);
}


// Elevation and speed of a direction kick by its kind.
void elevationSpeed(PLAYER *player, const KICKDIRECTION &k, int32_t *elevation, float *speed) {
    const float p = k.power;
    switch (k.kind) {
    // Shot speed grows until power 0.8, where 45 * 0.8 + 12.5 = 48.5 meets the constant, so there
    // is no jump at the cap.
    case KICKKIND_SHOT:
        if (k.chip) {
            *elevation = Field.goalHeight - (Ball.pos[1] - 32);
        } else {
            const int32_t *at = PLAYER_position(player);
            const int32_t *goal = Field.goalMidpoint[1 - player->side->end];
            *elevation = AICNTRL_calcShotElevationFromPowerDist(player, roughhypot(goal[0] - at[0], goal[2] - at[2]), p);
        }
        *speed = p < 0.8f ? 45.0f * p + 12.5f : 48.5f;
        return;
    case KICKKIND_PASS: *elevation = 14, *speed = 30.0f * p + 5.0f; return;
    case KICKKIND_HEADER: *elevation = 0, *speed = 30.0f * p + 5.0f; return;
    case KICKKIND_VOLLEY: *elevation = 14, *speed = 40.0f * p + 10.0f; return;
    case KICKKIND_LOB:
        // Soft lobs go steeper and a little faster for their power: 0.3 gives speed 21 at
        // elevation 85, while 0.33 gives 18.2 at 57. Speed therefore dips at the switch.
        if (p < 0.33f) *elevation = 85, *speed = 30.0f * p + 12.0f;
        else *elevation = 57, *speed = 40.0f * p + 5.0f;
        return;
    default: *elevation = 57, *speed = 40.0f * p + 5.0f; return;
    }
}

// Only the length of the contact vector's horizontal part shapes the kick; the heading comes from
// k.angle. For a shot that angle is first replaced in the request itself.
void launchDirection(PLAYER *player, KICKDIRECTION &k, const int32_t *contact) {
    const int32_t contactAngle = intatan(contact[0] - Ball.pos[0], contact[2] - Ball.pos[2]);
    // A pad player's aim is adjusted from his own angle and power; a computer player's requested
    // angle is not consulted, only the contact angle.
    if (k.kind == KICKKIND_SHOT)
        k.angle = player->pad ? AICNTRL_calcShotAngleAssistance(player, contactAngle, k.angle, k.power)
                              : TACTIC_calcShotAngleAssistance(player, contactAngle);
    int32_t elevation = 0;
    float speed = 0.0f;
    elevationSpeed(player, k, &elevation, &speed);
    // The unit vector from the ball to the contact point, its vertical part
    // then replaced by the elevation.
    const int32_t d[3] = {contact[0] - Ball.pos[0], contact[1] - Ball.pos[1], contact[2] - Ball.pos[2]};
    const int32_t len = inthypot(inthypot(d[0], d[2]), d[1]);
    // Stands in when the contact point coincides with the ball, which would otherwise mean
    // dividing by a zero length.
    int32_t u[3] = {0, 0, ONE};
    if (len > 0)
        for (int32_t i = 0; i < 3; ++i) u[i] = fixeddiv(d[i], len);
    // A contact straight above or below the ball has no horizontal part; without this the ball
    // would get no speed along k.angle.
    if (u[0] == 0 && u[2] == 0) u[2] = ONE;
    // The horizontal parts are not rescaled afterwards, so a contact 3 to the side and 4 up keeps
    // 3/5 of the speed horizontally, whatever the elevation.
    u[1] = intsin(elevation);
    const int32_t s = fixed(speed);
    const int64_t vx = fixmul(u[0], s), vz = fixmul(u[2], s);
    // The squares of 16.16 speeds need 64 bits, and their root is 16.16 again. The mask then drops
    // the fraction, so 12.7 becomes 12.0.
    const int32_t horizontal = static_cast<int32_t>(isqrt64(static_cast<uint64_t>(vx * vx + vz * vz))) & ~(ONE - 1);
    const int32_t zero[3] = {0, 0, 0};
    int32_t vel[3] = {0, fixmul(u[1], s), 0};
    MATH_addFixedPolarCoord(zero, horizontal, k.angle, vel);
    BALL_initiateMotionDirect(player, vel, k.spin, 0, static_cast<uint32_t>(k.kind));
    BALL_initiateMotionGoalieAdjustment(player, 0);
}

// Runs whatever task the player holds at this moment. A null player, a task number outside the
// table or a task without a handler is passed over.
void runHandler(PLAYER *p) {
    if (p && p->task >= 0 && p->task < PLAYER_TASKS && TBL_PlayerTasks[p->task].handler)
        TBL_PlayerTasks[p->task].handler(p);
}

void faceToward(PLAYER *receiver, const PLAYER *passer) {
    if (receiver->actor) _ACTOR_blipFaceAngle__X(receiver->actor, intatan(PLAYER_position(passer)[0] - PLAYER_position(receiver)[0],
                                                                         PLAYER_position(passer)[2] - PLAYER_position(receiver)[2]));
}

// True for a header meant for a role 0 player, the goalkeeper; he gets the ball as dribble
// possessor instead of a receiving plan.
bool goalieHeaded(const KICKTARGET &k, const PLAYER *r) { return k.headed && r && r->role == 0; }

void launchGroundPass(PLAYER *player, DRIBBLESTATE *s, KICKTARGET &k, int32_t contactAngle) {
    // Only a computer passer with tuning switched on searches again at the moment of the kick. The
    // search is handed target and time, so both may differ from the request afterwards.
    if (!player->pad && s->smartPassTuning) {
        TACTIC_initFindOption(player);
        PLAYER *r = TACTIC_tuningSmartPass(player, k.receiver, contactAngle, k.target, &k.time);
        // A sliding or stunned candidate is turned down and the requested receiver stays. A null
        // result is accepted and leaves the pass without a receiver.
        if (!r || (r->task != TASK_SLIDING && r->task != TASK_STUNNED)) k.receiver = r;
    }
    PLAYER *r = k.receiver;
    if (r) {
        faceToward(r, player);
        if (goalieHeaded(k, r)) BALL_setDribblePossessor(r);
        else PLANB_executeGroundPass(player, r, k.target, &k.time);
        // Comes after the plan, which takes the time by pointer, so that the prediction and the
        // launch below use the same final time.
        GOALIEDATA_SetPredictedBallReceiveInfo(r, k.target, k.time);
    }
    if (DRIBBLE_ballOnGround()) BALL_initiateMotionTargetPrettyPass(player, k.target, k.time, k.spin, static_cast<uint32_t>(k.kind));
    else BALL_initiateMotionTargetTime(player, k.target, k.time, k.spin, static_cast<uint32_t>(k.kind), 1, 0.0f);
    if (goalieHeaded(k, r)) BALL_initiateMotionGoalieAdjustment(player, 0);
    // Last, so that the receiver's task already finds the ball on its new path.
    runHandler(r);
}

void launchHighBall(PLAYER *player, KICKTARGET &k) {
    int32_t bounce = 0;
    const bool headerOrVolley = k.kind == KICKKIND_HEADER || k.kind == KICKKIND_VOLLEY;
    if (k.cross) {
        // A planned cross names its own receiver and skips the standing high pass below. If none
        // is found, clearing the cross flag sends the substitute receiver through that branch
        // instead.
        k.receiver = PLANB_executeCross(player, k.target, &k.time, &bounce);
        if (!k.receiver) {
            k.receiver = EVALBALL_findBestReceiverForLob(player, k.target, k.time, 0);
            k.cross = 0;
        }
    } else if (k.receiver && headerOrVolley) {
        // Headers and volleys choose again at the contact, as players have moved since the
        // request; a plain lob keeps its receiver. A request without a receiver stays without one.
        k.receiver = EVALBALL_findBestReceiverForLob(player, k.target, k.time, 0);
    }
    PLAYER *r = k.receiver;
    if (r && !k.cross) {
        if (goalieHeaded(k, r)) {
            BALL_setDribblePossessor(r);
        } else {
            faceToward(r, player);
            // When no standing high pass can be arranged, the receiver is prepared as for a ground
            // pass and the ball goes as a lob. This path does its own prediction, launch and
            // handler run, hence the early return.
            if (!PLANB_executeStandingHighPass(player, r, k.target, &k.time, &bounce, headerOrVolley ? 1 : 0)) {
                PLANB_executeGroundPass(player, r, k.target, &k.time);
                GOALIEDATA_SetPredictedBallReceiveInfo(r, k.target, k.time);
                BALL_initiateMotionTargetLob(player, k.target, k.time, fixed(25.0f), k.spin, static_cast<uint32_t>(k.kind));
                runHandler(r);
                return;
            }
        }
    }
    GOALIEDATA_SetPredictedBallReceiveInfo(r, k.target, k.time);
    BALL_initiateMotionTargetTime(player, k.target, k.time, k.spin, static_cast<uint32_t>(k.kind), bounce, 0.0f);
    if (goalieHeaded(k, r)) BALL_initiateMotionGoalieAdjustment(player, 0);
    runHandler(r);
}

// A value on a limit belongs to the higher band: with limits 0.5 and 0.85, power 0.5 rates 60 and
// 0.85 rates 90.
int32_t rate(float v, float low, float mid) { return v < low ? 30 : v < mid ? 60 : 90; }

}  // namespace

void DRIBBLE_kickContactPoint(PLAYER *player, int32_t *out) {
    const int32_t *at = PLAYER_position(player);
    // The player's position is the answer unless actor, sequence and tag are all present, so out
    // is filled on every return.
    out[0] = at[0], out[1] = at[1], out[2] = at[2];
    const DRIBBLESTATE *s = DRIBBLE_state(player);
    const ACTOR *a = player->actor;
    if (!a || !s->sequence) return;
    const ANIMSEQUENCE_TAG *tag = ANIMSEQUENCE_getTagFromSequence(s->sequence, TAG_KICKSPEC, 12);
    if (!tag) return;
    int32_t origin[3], facing = 0;
    DRIBBLE_originFrom(s->sequence, a->seqTime, a->pos, a->facing, s->leftFooted, origin, &facing);
    // The tag's angle is given for the right foot; a left-footed kick mirrors it by its sign.
    const int32_t angle = s->leftFooted ? -tag->h[1] : tag->h[1];
    DRIBBLE_framePoint(origin, facing, static_cast<uint16_t>(tag->h[2]), angle, out);
    // Set after the frame point so that the height is the tag's own value, not one relative to the
    // origin.
    out[1] = static_cast<uint16_t>(tag->h[3]);
}

// Expects a dribbling player with a filled request; kickPending is neither tested nor cleared
// here, which leaves both to the caller.
void DRIBBLE_launchKick(PLAYER *player) {
    DRIBBLESTATE *s = DRIBBLE_state(player);
    KICKREQUEST *k = DRIBBLE_kickRequest(player);
    // Possession is given up before the launch, because a header to the goalkeeper names him the
    // new dribble possessor in there.
    BALL_setPossessor(player, 0);
    BALL_clearPossessorAccidental(player, 0);
    int32_t contact[3];
    DRIBBLE_kickContactPoint(player, contact);
    KICKEVENT event{};
    event.kicker = player;
    if (!k->kickTargeted) {
        launchDirection(player, k->direction, contact);
        event.kind = k->direction.kind;
        event.quality = rate(k->direction.power, 0.5f, 0.85f);
    } else {
        KICKTARGET &t = k->target;
        if (t.headed) player->side->backPass = 0;
        const int32_t contactAngle = intatan(contact[0] - Ball.pos[0], contact[2] - Ball.pos[2]);
        if (t.groundPass) launchGroundPass(player, s, t, contactAngle);
        else launchHighBall(player, t);
        // A pass with a receiver is the one targeted kick that goes without this adjustment; a lob
        // or a pass into empty space gets it.
        if (!(t.kind == KICKKIND_PASS && t.receiver)) BALL_initiateMotionGoalieAdjustment(player, 0);
        event.kind = t.kind;
        const int32_t *at = PLAYER_position(player);
        const float dist = static_cast<float>(inthypot(t.target[0] - at[0], t.target[2] - at[2]));
        // Rates the mean speed after the launch has settled target and time: 600 units in 25 ticks
        // is 24, hence 60. A time of 0 or less rates 90 and avoids the division.
        event.quality = t.time > 0 ? rate(dist / static_cast<float>(t.time), 20.0f, 28.0f) : 90;
    }
    // The ball he has just played leaves from his feet: it must not strike
    // his own body on its way out.  The kicker rule spares an outfield
    // player already, but not a goalkeeper (he must still meet a ball he
    // parried), so a keeper's slow lob off his feet came back off his legs
    // the next tick, once over his own line.
    player->collisionExempt = Ball.motionCount;
    EVENTMGR_sendEvent(EVENT_KICK, &event);
    if (event.kind == KICKKIND_SHOT) {
        event.shotModifier = GOALIEDATA_GoalieInPositionForShotByPlayer(player) == 0 ? 4 : 0x10;
        // Works on the modifier in place, so it has to run between the assignment above and the
        // shot event.
        TACTIC_modifyShotModifier(reinterpret_cast<uint32_t *>(&event.shotModifier), player);
        EVENTMGR_sendEvent(EVENT_SHOT, &event);
    }
    // The kind is tested by a bit, not by equality, so renumbering the KICKKIND values would
    // change which kicks count as first-time kicks.
    if (!k->kickTargeted && (event.kind & 4) && s->touchCount < 2) EVENTMGR_sendEvent(EVENT_FIRSTTIMEKICK, &event);
    // The dribble ends: a shield run after a shield, else a stand until the
    // kick animation is over.
    const bool shielded = DRIBBLE_getShieldee(player) != nullptr;
    // Copied, like the shield test above, before the task ends: the shieldee is only reported
    // while the player dribbles, and the state area then passes to another task.
    const int32_t followUp = s->shieldFollowUp;
    int32_t left = 0;
    if (player->actor && player->actor->sequence)
        left = ANIMSEQUENCE_getSequenceTime(player->actor->sequence) - player->actor->seqTime;
    if (left < 0) left = 0;
    PLAYERTASK_end_task(player);
    // With a 40 tick sequence at tick 28, left is 12: the stand lasts 12 ticks, the shield run 42.
    if (shielded) PLAYERTASK_setTask(player, TASK_SHIELDRUN, 1, 0, left + 30, followUp);
    else PLAYERTASK_setTask(player, TASK_STUN, 1, 0, left, 0);
}
