// Receiving plans: run estimates, pulling targets back to the feet and the
// ground receptions (see recvplan.h).
#include "cmn/src/ai/ptask/attack/recvplan.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/ptask/attack/dribbleutil.h"
#include "cmn/src/ai/ptask/attack/recvplanutil.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mathematics/planar.h"
#include "core/intmath.h"

namespace {

// Plans how a receiver takes a ground pass, rewriting the caller's target and time so that the
// ball meets a trap's touch. PLANB_executeGroundPass tries the run without playing it and picks
// the standing or the running plan. Both plans end the receiver's old task, get ticks, arrival
// point and facing from PLANB_estimate, place the touch with PLANB_touchPoint and start a
// receiving task. That task gets its trap start and sequence id as parameters and the rest through
// RECEIVESTATE in the task-local area, which may be written only after the old task has ended.
enum { TOUCHKIND = 2, SEQEND = -96 };

int32_t absv(int32_t v) { return v < 0 ? -v : v; }

// Displacement of the cycle from its start to tick `to` (SEQEND: its end).
void displacement(int32_t id, int32_t to, int32_t mirror, int32_t *dist, int32_t *angle) {
    float d = 0.0f, a = 0.0f;
    ANIMSEQUENCE_getSequenceTimeDistAngleFromSeqID(id, 0, to, 0, 0, mirror, 0x10000, &d, &a);
    ANIMSEQUENCE_floatToIntDistAngle(dist, angle, d, a);
}

}  // namespace

// The record is a view of the player's task area, not storage of its own, so whatever is written
// here before PLAYERTASK_end_task is lost.
RECEIVESTATE *PLANB_state(PLAYER *player) { return reinterpret_cast<RECEIVESTATE *>(player->taskLocal); }

int32_t PLANB_now() { return GAMETIME_getTimer(); }

const int32_t *PLANB_pos(const PLAYER *player) { return player->actor->pos; }

int32_t PLANB_angle(const int32_t *from, const int32_t *to) { return intatan(to[0] - from[0], to[2] - from[2]); }

int32_t PLANB_dist(const int32_t *from, const int32_t *to) { return inthypot(to[0] - from[0], to[2] - from[2]); }

// Fills `out` only on success. A null sequence or one without a touch tag returns 0 and leaves
// `out` unwritten, so test the result before reading it.
int32_t PLANB_trapOf(ANIMSEQUENCE *seq, PLANB_TRAP *out) {
    if (!seq) return 0;
    const ANIMSEQUENCE_TAG *t = ANIMSEQUENCE_getTagFromSequenceAfterTime(seq, TAG_TOUCH, TOUCHKIND, 0);
    if (!t) return 0;
    out->seq = seq;
    out->touch = t;
    out->id = seq->id;
    out->tick = t->tick;
    // The angle keeps its sign because mirroring negates it; distance and height are read as
    // unsigned 16-bit values and so cannot be negative.
    out->angle = t->h[0];
    out->distance = static_cast<uint16_t>(t->h[1]);
    out->height = static_cast<uint16_t>(t->h[2]);
    return 1;
}

int32_t PLANB_trapNamed(const char *name, PLANB_TRAP *out) {
    return PLANB_trapOf(ANIMSEQUENCE_getSequenceFromName(name), out);
}

// -1 stands for a missing cycle, one without length and one that ends where it began. Any other
// answer can be given unmirrored to PLANB_estimate without meeting PLANB_UNREACHABLE.
int32_t PLANB_cycleNamed(const char *name) {
    const ANIMSEQUENCE *seq = ANIMSEQUENCE_getSequenceFromName(name);
    if (!seq || ANIMSEQUENCE_getSequenceTime(seq) <= 0) return -1;
    int32_t d = 0, a = 0;
    displacement(seq->id, SEQEND, 0, &d, &a);
    return d > 0 ? seq->id : -1;
}

void PLANB_touchPoint(const PLANB_TRAP &trap, const int32_t *at, int32_t facing, int32_t mirror, int32_t *out) {
    // `at` is copied first, so `out` may be the same array.
    const int32_t from[3] = {at[0], at[1], at[2]};
    // Mirroring flips only the side of the touch: an angle of 30 is added to the facing, or
    // subtracted when mirrored, at the same distance.
    addpolarcoordxz(from, trap.distance, facing + (mirror ? -trap.angle : trap.angle), out);
    out[1] = trap.height;
}

// Lays a line through points 160 to either side of the receiver, as seen toward the ball, and
// moves the target to where the ball's path crosses it. On 0 the target is not written.
int32_t PLANB_crossSideLine(const PLAYER *receiver, int32_t *target) {
    const int32_t b = PLAYER_getAngleToBall(receiver);
    int32_t p1[3] = {0, 0, 0}, p2[3] = {0, 0, 0}, cross[3];
    addpolarcoordxz(PLANB_pos(receiver), 160, b + 256, p1);
    addpolarcoordxz(PLANB_pos(receiver), 160, b - 256, p2);
    SPATIAL_lineIntersect(cross, Ball.pos, target, p2, p1);
    // The y slot carries the no-crossing mark here, not a height, so it is tested before x and z
    // are used.
    if (cross[1] == 666) return 0;
    target[0] = cross[0];
    target[2] = cross[2];
    return 1;
}

// Walks the cycle's own displacement toward the target: whole cycles first, then the part of one
// that is left. With `play` 0 no sequence is started, so it serves as a trial; the target's y is
// cleared either way.
int32_t PLANB_estimate(PLAYER *player, int32_t id, int32_t *target, int32_t *arrival, int32_t *facing, int32_t play,
                       int32_t mirror) {
    ACTOR *actor = player->actor;
    target[1] = 0;
    const int32_t a = PLANB_angle(actor->pos, target), d = PLANB_dist(actor->pos, target);
    const int32_t length = ANIMSEQUENCE_getSequenceTimeFromSeqID(id);
    int32_t ds = 0, as = 0;
    displacement(id, SEQEND, mirror, &ds, &as);
    // The cycle may drift sideways by `as`, so he faces off the bearing by that much: bearing 100
    // and drift 10 give facing 90, and the travel f + as is again 100.
    const int32_t f = DRIBBLE_wrap(a - as);
    if (play) _ACTOR_playSeqStartFacing__X(actor, id, f, nullptr, nullptr, 0, 1, mirror, nullptr, 0, 8);
    arrival[0] = actor->x, arrival[1] = 0, arrival[2] = actor->z;
    *facing = f;
    // A cycle that gains no ground would never end the loop below and would divide by zero after
    // it. Arrival is then his present place, and the facing is already set.
    if (ds <= 0 || length <= 0) return PLANB_UNREACHABLE;
    int32_t n = 0, r = d;
    // With d 250, a cycle of 100 units and 20 ticks, two cycles leave r 50 and n 40; the rest
    // takes 10 ticks, 50 in all. An exact multiple leaves one full cycle for the last part.
    while (r > ds) {
        n += length;
        addpolarcoordxz(arrival, ds, f + as, arrival);
        r -= ds;
    }
    // The last tick assumes an even pace, but the ground covered by then is read from the
    // animation, so arrival can differ slightly from the target.
    const int32_t p = static_cast<int32_t>(static_cast<float>(r) / static_cast<float>(ds) * static_cast<float>(length));
    int32_t dp = 0, ap = 0;
    displacement(id, p, mirror, &dp, &ap);
    addpolarcoordxz(arrival, dp, f + ap, arrival);
    return n + p;
}

int32_t PLANB_runToTargetForRunPass(PLAYER *player, int32_t sequenceId, int32_t *target, int32_t *arrival,
                                    int32_t *facing, int32_t play) {
    return PLANB_estimate(player, sequenceId, target, arrival, facing, play, 0);
}

int32_t PLANB_runToTargetForStandPass(PLAYER *player, int32_t *target, int32_t *arrival, int32_t *facing) {
    const int32_t id = PLANB_cycleNamed("TRAP_SIDEHOP");
    if (id < 0) {
        // Without the cycle he stays where he is, so arrival and facing are still usable beside
        // the unreachable time.
        arrival[0] = player->actor->x, arrival[1] = 0, arrival[2] = player->actor->z;
        *facing = player->actor->facing;
        return PLANB_UNREACHABLE;
    }
    // The sign tells on which side of the ball's direction the target lies: a bearing 200 below
    // the ball's gives -200 and the mirrored side-hop.
    const int32_t side = DRIBBLE_wrap(PLANB_angle(PLANB_pos(player), target) - PLAYER_getAngleToBall(player));
    return PLANB_estimate(player, id, target, arrival, facing, 1, side < 0 ? 1 : 0);
}

void PLANB_alterTargetToSequence(PLAYER *player, int32_t, const ANIMSEQUENCE *trap, int32_t mirror,
                                 int32_t *target) {
    PLANB_TRAP t;
    if (!PLANB_trapOf(const_cast<ANIMSEQUENCE *>(trap), &t)) return;
    const int32_t d = PLANB_dist(PLANB_pos(player), target);
    const int32_t along = PLANB_angle(PLANB_pos(player), target) + (mirror ? -t.angle : t.angle);
    // A touch 40 ahead with the target 100 away pulls the feet back 40. A touch 120 ahead would
    // put them behind him, so they go back only three quarters, 75.
    addpolarcoordxz(target, t.distance < d ? -t.distance : -(3 * d / 4), along, target);
}

void PLANB_alterRunTargetToSequence(PLAYER *player, int32_t, const ANIMSEQUENCE *trap, int32_t mirror,
                                    int32_t *target, const int32_t *time) {
    PLANB_TRAP t;
    if (!PLANB_trapOf(const_cast<ANIMSEQUENCE *>(trap), &t)) return;
    const int32_t d = PLANB_dist(PLANB_pos(player), target);
    const int32_t along = PLANB_angle(PLANB_pos(player), target) + (mirror ? -t.angle : t.angle);
    // Counts 6 units of ground for each tick before the trap starts: time 40 and touch tick 10
    // give 180.
    const int32_t covered = 6 * (*time - t.tick);
    // There is ground to spare, so the plain pull-back by the touch distance is enough: with 180
    // covered and a touch at 50, a target 300 away qualifies and one 200 away does not.
    if (t.distance < d && covered + t.distance < d) {
        addpolarcoordxz(target, -t.distance, along, target);
        return;
    }
    // Otherwise the feet go where the run gets to by then: d 200 and 180 covered put them 20 short
    // of the target, and a touch at 50 then falls 30 beyond it.
    const int32_t e = d >= covered ? d - covered : 0;
    int32_t p[3] = {target[0], target[1], target[2]}, feet[3] = {0, 0, 0};
    addpolarcoordxz(target, -e, along, p);
    addpolarcoordxz(p, t.distance, along, feet);
    // A touch that would fall outside the playing area is refused, and the plain pull-back is
    // used.
    if (FIELD_inPlayingArea(feet)) {
        target[0] = p[0];
        target[2] = p[2];
    } else {
        addpolarcoordxz(target, -t.distance, along, target);
    }
}

void PLANB_executeGroundPass(PLAYER *passer, PLAYER *receiver, int32_t *target, int32_t *time) {
    const int32_t jog = PLANB_cycleNamed("TRAP_JOG");
    if (jog < 0) return;
    const int32_t *at = PLANB_pos(receiver);
    const int32_t d = PLANB_dist(at, target);
    _ACTOR_smoothBlip__X(receiver->actor, 0, 0, 1);
    // The trial works on a copy because PLANB_estimate clears the target's y.
    int32_t toTarget[3] = {target[0], 0, target[2]}, arrival[3], facing = 0;
    const int32_t tj = PLANB_estimate(receiver, jog, toTarget, arrival, &facing, 0, 0);
    // s1 is how far his way to the target turns off the direction of the ball; s0 is how far the
    // pass turns off the line from passer to receiver.
    const int32_t s1 = DRIBBLE_wrap(PLANB_angle(at, target) - PLAYER_getAngleToBall(receiver));
    const int32_t s0 = DRIBBLE_wrap(PLANB_angle(PLANB_pos(passer), at) - PLANB_angle(Ball.pos, target));
    const TEAM *side = receiver->side;
    const bool attackingHalf = side && ((side->end == 0 && at[2] >= 0) || (side->end == 1 && at[2] < 0));
    // The target must lie at least 161 farther from the middle in z than he does, and the jog must
    // gain under 30 units a tick: 240 units in 10 ticks is 24. The tj test guards that division.
    bool quick = passer->team == receiver->team && attackingHalf && absv(target[2]) - absv(at[2]) >= 161 && tj != 0 &&
                 static_cast<float>(d) / static_cast<float>(tj) < 30.0f;
    if (quick && d < 288) quick = PLANB_dist(PLANB_pos(passer), target) < 1201;
    const int32_t as1 = absv(s1);
    // Any one reason is enough for the running plan: a late jog across the ball's direction, a way
    // of 289 or more, a pass well off his line, or a quick one. A target 300 away runs whatever
    // the time.
    if ((tj >= *time && as1 >= 128 && as1 <= 384) || d >= 289 || absv(s0) >= 129 || quick)
        PLANB_executeRunningGroundPass(passer, receiver, target, time);
    else
        PLANB_executeStandingGroundPass(passer, receiver, target, time);
}

void PLANB_executeStandingGroundPass(PLAYER *, PLAYER *receiver, int32_t *target, int32_t *time) {
    PLANB_TRAP trap;
    // Tested before the old task is ended, so a plan that cannot be made leaves the receiver as he
    // was.
    if (!PLANB_trapNamed("B_FT_TP_ST_0_0", &trap) || PLANB_cycleNamed("TRAP_SIDEHOP") < 0) return;
    const int32_t d0 = PLANB_dist(Ball.pos, target);
    PLAYERTASK_end_task(receiver);
    // The ball's line crosses the side points' line; parallel lines keep the
    // target (the crossing would lie nowhere near the receiver).
    if (PLANB_crossSideLine(receiver, target)) {
        const int32_t d1 = PLANB_dist(Ball.pos, target);
        // A shorter way shortens the flight in proportion: 600 cut to 450 turns 40 ticks into 30.
        // A crossing farther off keeps the time.
        if (d1 < d0 && d0 > 0)
            *time = static_cast<int32_t>(static_cast<float>(d1) / static_cast<float>(d0) * static_cast<float>(*time));
    }
    target[1] = 0;
    RECEIVESTATE *st = PLANB_state(receiver);
    int32_t arrival[3], facing = 0;
    const int32_t t = PLANB_runToTargetForStandPass(receiver, target, arrival, &facing);
    st->readyTick = PLANB_now() + t;
    PLANB_touchPoint(trap, arrival, facing, 0, target);
    // With time 60, touch tick 10 and a side-hop of 20 he waits 30, starts at 50 and the time
    // stays 60. With time 25 there is no wait, and the ball's time grows to 30.
    const int32_t wait = *time - trap.tick - t;
    const int32_t start = (wait > 0 ? wait : 0) + t;
    *time = start + trap.tick;
    st->trapMirror = 0;
    BALL_setDribblePossessor(receiver);
    PLAYERTASK_setTask(receiver, TASK_RECEIVEGROUND, 0, 0, PLANB_now() + start, trap.id);
    st->trapStartTick = 0;
}

void PLANB_executeRunningGroundPass(PLAYER *passer, PLAYER *receiver, int32_t *target, int32_t *time) {
    PLANB_TRAP left, right, ahead, behind;
    const int32_t jog = PLANB_cycleNamed("TRAP_JOG"), sprint = PLANB_cycleNamed("TRAP_SPRINT");
    if (!PLANB_trapNamed("B_FT_TP_MV_180L_0", &left) || !PLANB_trapNamed("B_FT_TP_MV_180R_0", &right) ||
        !PLANB_trapNamed("B_FT_TP_MV_0L_0", &ahead) || jog < 0 || sprint < 0)
        return;
    behind = left;
    PLAYERTASK_end_task(receiver);
    target[1] = 0;
    // Keeps the caller's point, because the provisional plan below overwrites `target` before the
    // final one needs it.
    const int32_t given[3] = {target[0], 0, target[2]};
    int32_t arrival[3], facing = 0, probe[3] = {target[0], 0, target[2]};
    const int32_t tj = PLANB_estimate(receiver, jog, probe, arrival, &facing, 0, 0);
    const int32_t ts = PLANB_estimate(receiver, sprint, probe, arrival, &facing, 0, 0);
    // The cycle whose arrival is nearer the given time wins: for 30, a sprint of 26 beats a jog of
    // 42. A tie goes to the jog.
    const int32_t run = absv(*time - ts) < absv(*time - tj) ? sprint : jog;
    RECEIVESTATE *st = PLANB_state(receiver);
    int32_t t = PLANB_estimate(receiver, run, target, arrival, &facing, 1, 0);
    st->readyTick = PLANB_now() + t;
    const int32_t rel = DRIBBLE_wrap(PLAYER_getAngleToBall(passer) - facing);
    // This trap is provisional; it only gives the trial kick a touch point and a time.
    const PLANB_TRAP &first = rel >= 0 ? left : right;
    PLANB_touchPoint(first, arrival, facing, 0, target);
    *time = t + first.tick;
    // A trial kick, to read where the ball will be when he arrives; the
    // caller launches the ball again with the final target and time.
    BALL_initiateMotionTargetPrettyPass(passer, target, *time, 0, 0);
    int32_t seen[3];
    // Without a forecast the provisional touch point stands in for the ball.
    if (!BALL_forecastPosition(t, 0, seen)) seen[0] = target[0], seen[1] = target[1], seen[2] = target[2];
    // The ball's side as seen from the arrival point decides the final trap: less than 171 off his
    // facing takes `ahead`, more takes `behind`, and a negative side mirrors it.
    const int32_t a = DRIBBLE_wrap(PLANB_angle(arrival, seen) - facing);
    const int32_t mirror = a < 0 ? 1 : 0;
    int32_t feet[3] = {given[0], 0, given[2]};
    const PLANB_TRAP &trap = absv(a) < 171 ? ahead : behind;
    if (absv(a) < 171)
        PLANB_alterTargetToSequence(receiver, facing, trap.seq, mirror, feet);
    else
        PLANB_alterRunTargetToSequence(receiver, facing, trap.seq, mirror, feet, time);
    // The feet point differs from the first target, so the run is estimated and started again,
    // replacing the earlier arrival, facing and ready tick.
    t = PLANB_estimate(receiver, run, feet, arrival, &facing, 1, 0);
    st->readyTick = PLANB_now() + t;
    PLANB_touchPoint(trap, arrival, facing, mirror, target);
    *time = t + trap.tick;
    st->trapMirror = mirror;
    BALL_setDribblePossessor(receiver);
    PLAYERTASK_setTask(receiver, TASK_RECEIVERUNNING, 0, 0, PLANB_now() + t, trap.id);
    st->trapStartTick = 0;
}
