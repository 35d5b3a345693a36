// Kick requests of the ball carrier: the setters and the dribbling state's
// accessors (see kickreq.h).
#include "cmn/src/ai/ptask/attack/kickreq.h"

#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/ball/ballflight.h"
#include "cmn/src/ai/ptask/attack/dribblestate.h"
#include "cmn/src/ai/ptask/attack/dribbleutil.h"
#include "cmn/src/ai/ptask/attack/evalball.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/pad/action.h"
#include "cmn/src/ctl/assist.h"
#include "cmn/src/util/var.h"
#include "core/intmath.h"

namespace {

// Stores what kick a player wants, for DRIBBLE_launchKick to carry out at the contact. Setters
// first ask whether a new request is allowed, then fill either a direction or a target body, pick
// a receiver for a target, and raise kickPending once the record is complete. A later request
// replaces an earlier one until the kick animation starts. The request has its own storage on the
// player, while the dribble angle, sprint and shield values sit in the dribbling state and are
// reachable only during that task.
constexpr int32_t TASK_RECEIVECROSS = 60;

// The common refusal: a shieldee, or a kick animation already playing in
// the dribble; with notIn60 also a cross being received.
bool refused(PLAYER *player, bool notIn60) {
    // This and the next test can refuse only a dribbling player, since both go through
    // DRIBBLE_activeState. A player in another task may therefore place a request early.
    if (DRIBBLE_getShieldee(player)) return true;
    const DRIBBLESTATE *s = DRIBBLE_activeState(player);
    // Once the kick animation plays, the request is frozen, as the launch will read it at the
    // contact.
    if (s && s->kickSequencePlaying) return true;
    return notIn60 && player->task == TASK_RECEIVECROSS;
}

// The dribble angle lives in the dribbling record: written only while the
// player dribbles, as the area belongs to another task otherwise.
void setDribbleAngle(PLAYER *player, int32_t angle) {
    if (DRIBBLESTATE *s = DRIBBLE_activeState(player)) s->dribbleAngle = angle;
}

void direction(PLAYER *player, int32_t kind, int32_t angle, float power, int32_t spin, int32_t chip) {
    KICKREQUEST *k = DRIBBLE_kickRequest(player);
    k->kickTargeted = 0;
    // Clears what an earlier request left in the body before the new values go in.
    k->direction = KICKDIRECTION{};
    k->direction.kind = kind;
    k->direction.angle = angle;
    k->direction.power = power;
    k->direction.spin = spin;
    k->direction.chip = chip;
    setDribbleAngle(player, angle);
    // Raised last, when the whole record is valid.
    k->kickPending = 1;
}

// Fills the common part only. The caller adds flags and receiver through the returned reference
// and must raise kickPending itself.
KICKTARGET &target(PLAYER *player, int32_t kind, const int32_t *point, int32_t time, int32_t spin) {
    KICKREQUEST *k = DRIBBLE_kickRequest(player);
    k->kickTargeted = 1;
    // Clears the old target before the point is copied, so point must not refer to this request's
    // own target. It also resets groundPass, which makes a high ball the default.
    k->target = KICKTARGET{};
    k->target.kind = kind;
    for (int32_t i = 0; i < 3; ++i) k->target.target[i] = point[i];
    k->target.time = time;
    k->target.spin = spin;
    return k->target;
}

void headerOrVolley(PLAYER *player, const int32_t *point, int32_t time, int32_t kind, int32_t headed) {
    // Allowed while a cross is being received, unlike a pass or a plain lob.
    if (refused(player, false)) return;
    KICKTARGET &t = target(player, kind, point, time, 0);
    t.headed = headed;
    // May find nobody; the launch then keeps the receiver null, as it searches again only when one
    // was set here.
    t.receiver = EVALBALL_findBestReceiverForLob(player, t.target, time, 0);
    DRIBBLE_kickRequest(player)->kickPending = 1;
}

// 1 when angle points between the posts of the goal the player attacks.
bool onGoal(const PLAYER *player, int32_t angle) {
    const int32_t z = Field.goalLineZ[1 - player->side->end];
    const int32_t post1[3] = {Field.goalHalfWidth, 0, z}, post2[3] = {-Field.goalHalfWidth, 0, z};
    const int32_t a1 = PLAYER_getAngleToCoord(player, post1), a2 = PLAYER_getAngleToCoord(player, post2);
    // Both are measured from the second post, wrapped to the short way round. With posts at 40 and
    // -40, span is 80: angle 10 gives rel 50 and is on goal, 60 gives 100 and is too wide, -50
    // gives -10 and has the wrong sign.
    const int32_t span = DRIBBLE_wrap(a1 - a2), rel = DRIBBLE_wrap(angle - a2);
    const bool sameSign = (span > 0 && rel > 0) || (span < 0 && rel < 0) || (span == 0 && rel == 0);
    // The limits are not symmetric: an angle exactly at the first post counts, one exactly at the
    // second gives rel 0 and does not.
    return std::abs(span) >= std::abs(rel) && sameSign;
}

void generic(PLAYER *player, int32_t angle, bool volley) {
    // Needed here because the setters called below would accept a request during a cross
    // reception.
    if (player->task == TASK_RECEIVECROSS) return;
    // Inside the box of the goal he attacks, and aimed between its posts, the ball is struck by
    // direction. Power 0.5 launches a header at speed 20 and a volley at 30.
    if (FIELD_inSpecifiedPenaltyBox(1 - player->side->end, PLAYER_position(player)) && onGoal(player, angle)) {
        if (volley) DRIBBLE_setupVolleyShot(player, angle, 0.5f);
        else DRIBBLE_setupHeaderShot(player, angle, 0.5f);
        return;
    }
    int32_t point[3] = {0, 0, 0};
    // Otherwise it becomes a ball to a point: the call fills point and returns the flight time,
    // for volleys as well as headers.
    const int32_t time = AICNTRL_getHeaderTargetTime(player, angle, point);
    if (volley) DRIBBLE_setupVolley(player, point, time);
    else DRIBBLE_setupHeader(player, point, time);
}

}  // namespace

int32_t gFocusOnBall;

// Null for a null player and outside the dribble task, so callers have to test the result.
// DRIBBLE_state itself is used directly only where dribbling is already established.
DRIBBLESTATE *DRIBBLE_activeState(PLAYER *player) {
    return player && player->task == TASK_DRIBBLE ? DRIBBLE_state(player) : nullptr;
}

// A view onto raw storage in the player, apart from the dribbling state, so a request can be
// written in other tasks too.
KICKREQUEST *DRIBBLE_kickRequest(PLAYER *player) { return reinterpret_cast<KICKREQUEST *>(player->kickRequest); }
const KICKREQUEST *DRIBBLE_kickRequest(const PLAYER *player) {
    return reinterpret_cast<const KICKREQUEST *>(player->kickRequest);
}

void DRIBBLE_setupShot(PLAYER *player, int32_t angle, int32_t spin, int32_t chip, float power) {
    if (!refused(player, false)) direction(player, KICKKIND_SHOT, angle, power, spin, chip);
}

void DRIBBLE_setupLob(PLAYER *player, int32_t angle, int32_t spin, float power) {
    if (!refused(player, true)) direction(player, KICKKIND_LOB, angle, power, spin, 0);
}

// Travels as a lob, not as KICKKIND_SHOT, so the launch sends no shot event for it. The same holds
// for the header and volley shots below.
void DRIBBLE_setupLobShot(PLAYER *player, int32_t angle, float power) { DRIBBLE_setupLob(player, angle, 0, power); }

void DRIBBLE_setupHeaderShot(PLAYER *player, int32_t angle, float power) {
    if (!refused(player, false)) direction(player, KICKKIND_HEADER, angle, power, 0, 0);
}

void DRIBBLE_setupVolleyShot(PLAYER *player, int32_t angle, float power) {
    if (!refused(player, false)) direction(player, KICKKIND_VOLLEY, angle, power, 0, 0);
}

void DRIBBLE_setupPassTargetTime(PLAYER *player, const int32_t *point, int32_t time, int32_t spin, PLAYER *receiver) {
    if (refused(player, true)) return;
    KICKTARGET &t = target(player, KICKKIND_PASS, point, time, spin);
    // Sends the launch down the ground pass path; without it the ball would be played high.
    t.groundPass = 1;
    // A receiver named by the caller is taken as he is; the search runs only when none is given.
    t.receiver = receiver ? receiver : EVALBALL_findBestReceiver(player, t.target);
    setDribbleAngle(player, PLAYER_getAngleToCoord(player, t.target));
    DRIBBLE_kickRequest(player)->kickPending = 1;
}

void DRIBBLE_setupLobTargetTime(PLAYER *player, const int32_t *point, int32_t time, int32_t spin, int32_t,
                                int32_t cross) {
    if (refused(player, true)) return;
    KICKTARGET &t = target(player, KICKKIND_LOB, point, time, spin);
    t.cross = cross;
    // Provisional for a cross: the launch replaces him with the receiver of its cross plan, or
    // searches again if that plan fails.
    t.receiver = EVALBALL_findBestReceiverForLob(player, t.target, time, 0);
    setDribbleAngle(player, PLAYER_getAngleToCoord(player, t.target));
    DRIBBLE_kickRequest(player)->kickPending = 1;
}

void DRIBBLE_setupCrossClearTargetTime(PLAYER *player, const int32_t *point, int32_t time, int32_t spin, int32_t,
                                       int32_t cross, int32_t team) {
    // A clearance may be requested while a cross is still being received, which the plain lob
    // setter refuses.
    if (refused(player, false)) return;
    KICKTARGET &t = target(player, KICKKIND_LOB, point, time, spin);
    t.cross = cross;
    t.receiver = EVALBALL_findBestReceiverForCrossClear(player, t.target, time, team);
    setDribbleAngle(player, PLAYER_getAngleToCoord(player, t.target));
    DRIBBLE_kickRequest(player)->kickPending = 1;
}

void DRIBBLE_setupHeader(PLAYER *player, const int32_t *point, int32_t time) {
    headerOrVolley(player, point, time, KICKKIND_HEADER, 1);
}

void DRIBBLE_setupVolley(PLAYER *player, const int32_t *point, int32_t time) {
    headerOrVolley(player, point, time, KICKKIND_VOLLEY, 0);
}

void DRIBBLE_setupShieldPass(PLAYER *player, int32_t angle, int32_t shieldFacing, int32_t shieldFollowUp) {
    // The reverse of the usual refusal: this pass exists only during a shield. A shieldee also
    // proves that the player is dribbling, so the state can be used without a further test.
    if (!DRIBBLE_getShieldee(player)) return;
    DRIBBLESTATE *s = DRIBBLE_state(player);
    if (s->kickSequencePlaying) return;
    // The minimum plus 0.3 of the whole maximum, not of the gap between them, in sixteenths. With
    // settings 10 and 40 this is 160 + 192 = 352. The time follows the same rule without the
    // factor 16.
    const int32_t distance = 16 * VAR_getInt("MIN_USER_PASS_DIST") +
                             static_cast<int32_t>(0.3f * 16.0f * static_cast<float>(VAR_getInt("MAX_USER_PASS_DIST")));
    const int32_t time =
        VAR_getInt("MIN_USER_PASS_TIME") + static_cast<int32_t>(0.3f * static_cast<float>(VAR_getInt("MAX_USER_PASS_TIME")));
    const int32_t *at = PLAYER_position(player);
    // Distance is a plain integer and the sine 16.16, so the product is again in plain units.
    // Angle 0 points along +z.
    int32_t point[3] = {at[0] + fixmul(distance, intsin(angle)), 0, at[2] + fixmul(distance, intcos(angle))};
    KICKTARGET &t = target(player, KICKKIND_PASS, point, time, 0);
    t.groundPass = 1;
    t.receiver = EVALBALL_findBestReceiver(player, t.target);
    s->dribbleAngle = angle;
    s->shieldFacing = shieldFacing;
    // Kept for the launch, which hands it to the shield run that follows the kick.
    s->shieldFollowUp = shieldFollowUp;
    DRIBBLE_kickRequest(player)->kickPending = 1;
}

void DRIBBLE_setupGenericHeader(PLAYER *player, int32_t angle) { generic(player, angle, false); }
void DRIBBLE_setupGenericVolley(PLAYER *player, int32_t angle) { generic(player, angle, true); }

void DRIBBLE_setSprint(PLAYER *player, int32_t flag) {
    // Dropped without effect when the player is not dribbling, as the state area then belongs to
    // another task.
    if (DRIBBLESTATE *s = DRIBBLE_activeState(player)) s->sprinting = flag;
}
int32_t DRIBBLE_getSprint(PLAYER *player) {
    const DRIBBLESTATE *s = DRIBBLE_activeState(player);
    return s ? s->sprinting : 0;
}
void DRIBBLE_setTuning(PLAYER *player, int32_t flag) {
    if (DRIBBLESTATE *s = DRIBBLE_activeState(player)) s->smartPassTuning = flag;
}
int32_t DRIBBLE_getDribbleAngle(PLAYER *player) {
    const DRIBBLESTATE *s = DRIBBLE_activeState(player);
    // Outside the dribble the actor's facing stands in, or 0 without an actor.
    return s ? s->dribbleAngle : (player && player->actor ? player->actor->facing : 0);
}
PLAYER *DRIBBLE_getShieldee(PLAYER *player) {
    const DRIBBLESTATE *s = DRIBBLE_activeState(player);
    // The stored shieldee counts only while shieldMode is set; a pointer left from an earlier
    // shield is ignored.
    return s && s->shieldMode ? s->shieldee : nullptr;
}

void DRIBBLE_kickSequenceFlags(int32_t kind, float power, uint32_t *must, uint32_t *optional) {
    // A shot counts as light up to a higher power than other kicks: 0.5 is light for a shot but
    // medium for a pass.
    const float light = kind == KICKKIND_SHOT ? 0.5333f : 0.3333f;
    *optional = power < light ? KICKSEQ_LPOWER : power < 0.6667f ? KICKSEQ_MPOWER : KICKSEQ_HPOWER;
    switch (kind) {
    case KICKKIND_LOB: *must = KICKSEQ_LOB; break;
    case KICKKIND_SHOT: *must = KICKSEQ_SHOT; break;
    case KICKKIND_HEADER: *must = KICKSEQ_HEADER; break;
    case KICKKIND_VOLLEY: *must = KICKSEQ_VOLLEY; break;
    default: *must = KICKSEQ_PASS; break;
    }
    // A light shot borrows the hard pass animation: power 0.5 ends as pass with high power, while
    // 0.6 stays a shot with medium power.
    if (*must == KICKSEQ_SHOT && *optional == KICKSEQ_LPOWER) {
        *must = KICKSEQ_PASS;
        *optional = KICKSEQ_HPOWER;
    }
}

// Estimates the power, from 0 to 1, that matches a kick covering the distance in the given ticks.
float DRIBBLE_targetKickPower(int32_t distance, int32_t ticks) {
    // 16.16 arguments: lengths and times beyond 32767 would not fit.
    distance = distance < 0 ? 0 : distance > 32767 ? 32767 : distance;
    // Clamped like the distance, since the shift by 16 below would overflow 32 bits beyond 32767.
    ticks = ticks < 0 ? 0 : ticks > 32767 ? 32767 : ticks;
    const float v = static_cast<float>(initVelocityFrom_d_t(distance << 16, ticks << 16)) / 65536.0f;
    // Maps speeds 10 to 55 onto 0 to 1, so 32.5 gives 0.5; slower or faster kicks are held at the
    // ends.
    const float p = (v - 10.0f) / 45.0f;
    return p < 0.0f ? 0.0f : p > 1.0f ? 1.0f : p;
}
