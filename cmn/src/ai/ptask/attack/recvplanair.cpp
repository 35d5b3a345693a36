// Receiving plans for balls in the air: the mid-height lob to a standing
// receiver, the high ball with its choice of trap, the generic air
// reception and the high lob to a standing trap (see recvplan.h).
#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/ptask/attack/dribbleutil.h"
#include "cmn/src/ai/ptask/attack/recvplan.h"
#include "cmn/src/ai/ptask/attack/recvplanutil.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/util/var.h"

namespace {

// Plans receptions of balls in the air by fitting the receiver's run, his trap and the ball's
// target and time to one touch. The high pass first makes a trial sprint, chooses a trap from the
// timing and the ball's side, and hands over to the generic plan, which sprints him there. The
// mid-height plan side-hops instead, and DRIBBLE_executePlanB keeps him standing. Each ends the
// old task before filling RECEIVESTATE and sets the skip into the trap after starting the new one.
int32_t absv(int32_t v) { return v < 0 ? -v : v; }

struct CHOICE {
    const char *trap;
    int32_t mirror, turnToBall, bounce;
};

// The high ball's trap: the test keys first, then by the ball's time
// against the receiver's arrival A and the side v it comes from.
CHOICE chooseHighTrap(const PLAYER *passer, const PLAYER *receiver, int32_t time, int32_t arrivalTicks,
                      const int32_t *arrival, int32_t headerOrVolley) {
    // The first key that is set wins, whatever the timing or side.
    if (VAR_getInt("ALWAYS_RUNNING_135_CHEST")) return {"B_CH_TP_MV_135L_0", 0, 0, 0};
    if (VAR_getInt("ALWAYS_STANDING_CHEST")) return {"TPT_0_0", 0, 1, 0};
    if (VAR_getInt("ALWAYS_RUNNING_MID")) return {"B_MID_TP_MV_0_0", 0, 0, 1};
    if (VAR_getInt("ALWAYS_STANDING_MID")) return {"B_MID_TP_ST_0_0", 0, 1, 1};
    // The angle at the arrival point between the ball's way in and the receiver's: near 0 they
    // come from the same side, and its sign picks the mirror.
    const int32_t v = DRIBBLE_wrap(PLANB_angle(Ball.pos, arrival) - PLANB_angle(PLANB_pos(receiver), arrival));
    // The ball comes more than 10 ticks before he can be ready, as with time 50 against 65, so he
    // takes it on the run. A bounce is asked for unless a header or volley is wanted.
    if (time + 10 < arrivalTicks) {
        const int32_t bounce = headerOrVolley ? 0 : 1;
        if (absv(v) >= 385) return {"B_MID_TP_MV_0_0", 0, 0, bounce};
        if (absv(v) < 14) return {"B_MID_TP_MV_135R_0", v < 0 ? 1 : 0, 0, bounce};
        return {"B_MID_TP_MV_180L_0", v >= 0 ? 1 : 0, 0, bounce};
    }
    // Here the ball is at most 10 ticks early and at most 20 late, close enough for a chest trap
    // on the run.
    if (time - arrivalTicks < 21 && !headerOrVolley) {
        if (absv(v) >= 385) return {"B_CH_TP_MV_0_0", 0, 0, 0};
        return {"B_CH_TP_MV_135L_0", v >= 0 ? 1 : 0, 0, 0};
    }
    // With time to spare, or for a header or volley that is not early, he stands and turns to the
    // ball. The chest trap needs the passer at least 960 away.
    const int32_t apart = roughhypot(PLANB_pos(passer)[0] - PLANB_pos(receiver)[0],
                                     PLANB_pos(passer)[2] - PLANB_pos(receiver)[2]);
    return {apart >= 960 && !headerOrVolley ? "TPT_0_0" : "B_MID_TP_ST_0_0", 0, 1, 0};
}

}  // namespace

void PLANB_waitAndSkip(int32_t ready, int32_t touchTick, int32_t span, int32_t flight, int32_t *wait, int32_t *skip) {
    // With ready 20, touch tick 15 and span 35, a flight of 40 gives wait 25 and no skip, while a
    // flight of 32 keeps wait 20 and skips 3.
    const int32_t e = span - flight;
    if (e < 0) {
        *wait = ready - e;
        *skip = 0;
        return;
    }
    *wait = ready;
    // The cap leaves at least 10 ticks before the touch: a flight of 20 in that example asks for
    // 15 but skips 5. A touch tick under 10 makes the cap negative, hence the floor at 0.
    const int32_t s = e < touchTick - 10 ? e : touchTick - 10;
    *skip = s > 0 ? s : 0;
}

void PLANB_executeStandingMidPass(PLAYER *passer, PLAYER *receiver, int32_t *target, int32_t *time) {
    // The peak rises with distance: 600 units give 50 + 80 = 130.
    const uint32_t peak = static_cast<uint32_t>(PLANB_dist(Ball.pos, target)) / 12u + 80u;
    PLANB_executeStandingMidTrapPass(passer, receiver, target, time, static_cast<int32_t>(peak));
}

void PLANB_executeStandingMidTrapPass(PLAYER *, PLAYER *receiver, int32_t *target, int32_t *time, int32_t peak) {
    PLANB_TRAP trap;
    if (!PLANB_trapNamed("B_MID_TP_ST_0_0", &trap) || PLANB_cycleNamed("TRAP_SIDEHOP") < 0) return;
    _ACTOR_smoothBlip__X(receiver->actor, 0, 0, 1);
    const int32_t d0 = PLANB_dist(Ball.pos, target);
    PLAYERTASK_end_task(receiver);
    if (PLANB_crossSideLine(receiver, target) && d0 > 0) {
        const int32_t d1 = PLANB_dist(Ball.pos, target);
        *time = static_cast<int32_t>(static_cast<float>(d1) / static_cast<float>(d0) * static_cast<float>(*time));
    }
    RECEIVESTATE *st = PLANB_state(receiver);
    int32_t arrival[3], facing = 0;
    const int32_t t = PLANB_runToTargetForStandPass(receiver, target, arrival, &facing);
    st->readyTick = PLANB_now() + t;
    PLANB_touchPoint(trap, arrival, facing, 0, target);
    int32_t wait = 0, skip = 0;
    // The flight is measured to the touch point, so this must follow PLANB_touchPoint, which moves
    // the target there.
    PLANB_waitAndSkip(t, trap.tick, trap.tick + t, BALL_getTimeFromTargetPeak(Ball.pos, target, peak), &wait, &skip);
    const uint32_t planned = static_cast<uint32_t>(trap.tick + wait - skip);
    const uint32_t ready = static_cast<uint32_t>(st->readyTick - PLANB_now() + trap.tick);
    *time = static_cast<int32_t>(planned > ready ? planned : ready);
    BALL_setDribblePossessor(receiver);
    st->trapMirror = 0;
    PLAYERTASK_setTask(receiver, TASK_RECEIVEGROUND, 0, 0, PLANB_now() + wait, trap.id);
    st->trapStartTick = skip;
}

int32_t PLANB_executeStandingHighPass(PLAYER *passer, PLAYER *receiver, int32_t *target, int32_t *time,
                                      int32_t *bounce, int32_t headerOrVolley) {
    PLANB_TRAP standing, chosen;
    const int32_t sprint = PLANB_cycleNamed("TRAP_SPRINT");
    if (sprint < 0 || !PLANB_trapNamed("TPT_0_0", &standing)) return 0;
    const int32_t peak = static_cast<int32_t>(static_cast<uint32_t>(PLANB_dist(Ball.pos, target)) / 8u + 160u);
    const int32_t g = PLANB_angle(PLANB_pos(receiver), target);
    // The trial run uses a copy and plays nothing, so a refusal below leaves the receiver, target
    // and time as they were.
    int32_t probe[3] = {target[0], 0, target[2]}, arrival[3], facing = 0;
    const int32_t t = PLANB_estimate(receiver, sprint, probe, arrival, &facing, 0, 0);
    // A sprint of more than 120 ticks counts as out of reach.
    if (t >= 121) return 0;
    // He counts as ready only at the standing trap's touch, so its touch tick is added to the run.
    const CHOICE c = chooseHighTrap(passer, receiver, *time, t + standing.tick, arrival, headerOrVolley);
    if (!PLANB_trapNamed(c.trap, &chosen)) return 0;
    // The target is where the ball should be met; the generic plan needs where the feet go, so it
    // is pulled back first.
    PLANB_alterTargetToSequence(receiver, g, chosen.seq, c.mirror, target);
    PLANB_executeGenericStandingAirPass(passer, receiver, target, time, chosen.id, peak, c.turnToBall, c.mirror);
    *bounce = c.bounce;
    return 1;
}

void PLANB_executeGenericStandingAirPass(PLAYER *, PLAYER *receiver, int32_t *target, int32_t *time, int32_t trapId,
                                         int32_t, int32_t turnToBall, int32_t mirror) {
    PLANB_TRAP trap;
    const int32_t sprint = PLANB_cycleNamed("TRAP_SPRINT");
    if (sprint < 0 || !PLANB_trapOf(ANIMSEQUENCE_getSequence(trapId), &trap)) return;
    _ACTOR_smoothBlip__X(receiver->actor, 0, 0, 1);
    PLAYERTASK_end_task(receiver);
    RECEIVESTATE *st = PLANB_state(receiver);
    int32_t arrival[3], facing = 0;
    int32_t t = PLANB_estimate(receiver, sprint, target, arrival, &facing, 1, 0);
    // `target` still holds the feet point here. The bearing to the ball must be taken before
    // PLANB_touchPoint replaces it with the touch.
    if (turnToBall) facing = PLANB_angle(target, Ball.pos);
    // Taken before any wait is added, so it marks the end of the run, not the start of the trap.
    st->readyTick = PLANB_now() + t;
    PLANB_touchPoint(trap, arrival, facing, mirror, target);
    if (turnToBall) {
        // Only a receiver who turns and stands can wait. For time 70, a run of 30 and touch tick
        // 12 he waits 28 and the time stays 70; for time 35 there is no wait and it becomes 42.
        const int32_t late = *time - (t + trap.tick);
        if (late > 0) t += late;
    }
    *time = trap.tick + t;
    st->trapMirror = mirror;
    st->turnToBall = turnToBall;
    st->spotFacing = facing;
    // The spot is the end of the run, not the touch point that `target` now holds.
    st->spot[0] = arrival[0], st->spot[1] = 0, st->spot[2] = arrival[2];
    st->trapSequence = trap.seq;
    BALL_setDribblePossessor(receiver);
    PLAYERTASK_setTask(receiver, TASK_PLANB, 0, 0, PLANB_now() + t, trapId);
    st->trapStartTick = 0;
}

void DRIBBLE_executePlanB(PLAYER *, PLAYER *receiver, int32_t mirrorDefault, int32_t *target, int32_t *time,
                          int32_t highLob) {
    PLANB_TRAP trap;
    const ANIMSEQUENCE *stand = ANIMSEQUENCE_getSequenceFromName("TRAP_STAND");
    if (!stand || !PLANB_trapNamed(highLob ? "TPT_0_0" : "B_FT_TP_ST_0_0", &trap)) return;
    ACTOR *actor = receiver->actor;
    int32_t mirror = mirrorDefault;
    // The nearest opponent's side of the ball's direction decides the mirror; the caller's default
    // holds only when there is no opponent.
    if (const PLAYER *rival = SPATIAL_nearestOpponent(receiver))
        mirror = DRIBBLE_wrap(PLANB_angle(actor->pos, PLANB_pos(rival)) - PLAYER_getAngleToBall(receiver)) > 0 ? 1 : 0;
    _ACTOR_smoothBlip__X(actor, 0, 0, 1);
    PLAYERTASK_end_task(receiver);
    _ACTOR_playSeqMatchFacing__X(actor, stand->id, nullptr, nullptr, 0, 1, mirror, nullptr, 0, -1);
    const int32_t at[3] = {actor->x, 0, actor->z};
    PLANB_touchPoint(trap, at, actor->facing, mirror, target);
    int32_t wait = 0, skip = 0;
    if (highLob) {
        // He is ready after 1 tick, so the touch falls at tick + 1. For a touch tick of 30, a
        // flight of 25 skips 6 and gives time 25, and a flight of 40 waits 10 and gives 40.
        const int32_t span = trap.tick + 1;
        const int32_t peak = static_cast<int32_t>(static_cast<uint32_t>(PLANB_dist(Ball.pos, target)) / 8u + 160u);
        PLANB_waitAndSkip(1, span, span, BALL_getTimeFromTargetPeak(Ball.pos, target, peak), &wait, &skip);
        *time = trap.tick + wait - skip;
    } else {
        // The caller's time stands, and the trap starts its touch tick earlier: time 40 and touch
        // tick 10 give 30.
        wait = *time - trap.tick;
    }
    // readyTick is not set: there is no run to wait for, and ending the old task left it at zero.
    RECEIVESTATE *st = PLANB_state(receiver);
    st->trapMirror = mirror;
    st->trapSequence = trap.seq;
    st->spot[0] = at[0], st->spot[1] = 0, st->spot[2] = at[2];
    st->spotFacing = actor->facing;
    BALL_setDribblePossessor(receiver);
    PLAYERTASK_setTask(receiver, highLob ? TASK_PLANB : TASK_RECEIVEGROUND, 0, 0, PLANB_now() + wait, trap.id);
    st->trapStartTick = skip;
}
