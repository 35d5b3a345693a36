// Touch dribbling, task 45: the per-tick order, the start, the segment
// between touches, the touch itself and the sprint re-aiming (see dribble.h).
#include "cmn/src/ai/ptask/attack/dribble.h"

#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/ptact/tactic.h"
#include "cmn/src/ai/ptact/shot.h"
#include "cmn/src/ai/ptask/attack/deke.h"
#include "cmn/src/ai/ptask/attack/dribblebranch.h"
#include "cmn/src/ai/ptask/attack/dribblepath.h"
#include "cmn/src/ai/ptask/attack/dribblestate.h"
#include "cmn/src/ai/ptask/attack/dribbleutil.h"
#include "cmn/src/ai/ptask/attack/kicklaunch.h"
#include "cmn/src/ai/ptask/attack/kickreq.h"
#include "cmn/src/ai/ptask/defend/chasetackle.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/util/var.h"
#include "core/intmath.h"

namespace {

// Runs the ball carrier from touch to touch. Step 0 picks a start sequence and rolls the ball to
// the first touch; from step 1 on, each tick reads the controls, then looks for a branch, plays
// the touch or kick when it is due, or else bends the sprint path. The dribbling record carries
// the plan between ticks: the coming touch falls at segmentStartTick + touchOffset on the game
// clock and at touchTick within its sequence. The task ends itself as soon as the ball's next
// possessor is somebody else.
constexpr int32_t ONE = 0x10000;

bool start(PLAYER *player) {
    ACTOR *a = player->actor;
    DRIBBLESTATE *s = DRIBBLE_state(player);
    // A count of 0 marks the first touch after a trap, which gets the trap push and the trap
    // events. Starting at 2 keeps a plain start from announcing a trap.
    s->touchCount = 2;
    DRIBBLE_kickRequest(player)->kickPending = 0;
    s->dekePending = s->kickSequencePlaying = s->smartPassTuning = s->sprinting = s->shieldMode = 0;
    s->shieldee = s->tackler = nullptr;
    s->leftFooted = DRIBBLE_isLeftFooted(player);
    // A task changed into dribbling directly has no warp toward a touch yet.
    s->warp.sequence = nullptr;
    // The actor's own facing stands when the player has a pad but the stick gives no angle.
    int32_t wanted = a->facing;
    if (player->pad) {
        int32_t stick = 0;
        if (AIPAD_getAngle(player->pad, &stick)) wanted = stick;
    } else {
        TACTIC_getTrapAngle(player, &wanted);
    }
    // Failure here or in the touch search below gives up the ball and returns false, so the caller
    // leaves the task at step 0.
    ANIMSEQUENCE *seq = REALDRIBBLE_chooseStartAnim(player, a->facing, wanted);
    if (!seq) {
        DRIBBLE_loseBall(player);
        return false;
    }
    s->sequence = seq;
    VAR_setInt("MISSED_TOUCHES", 0);
    for (int32_t i = 0; i < 3; ++i) s->segmentStart[i] = a->pos[i];
    s->segmentFacing = a->facing;
    s->segmentStartTick = GAMETIME_getTimer();
    DRIBBLE_play(player, seq, 0, -1);
    int32_t point[3];
    if (!REALDRIBBLE_setupNextTouch(player, seq, 0, a->pos, a->facing, 0, s->leftFooted, &s->touchOffset, &s->touchTick,
                                    point, s->warp.touchPlayerPos, &s->nextTouchFacing)) {
        DRIBBLE_loseBall(player);
        return false;
    }
    BALL_initiateMotionRolling(player, point, s->touchOffset, 0);
    for (int32_t i = 0; i < 3; ++i) s->nextTouchPoint[i] = point[i];
    player->taskTimer = 0;
    return true;
}

// A ball off the ground gets a timed flight. So does one on the ground whose next point is raised,
// unless it is dropping fast or this is the first touch; those cases use the trap motion.
void pushBall(PLAYER *player, const int32_t *point, int32_t ticks, int32_t firstTouch) {
    const bool ground = DRIBBLE_ballOnGround();
    if ((point[1] <= 0 || Ball.vel[1] < -ONE || firstTouch) && ground)
        BALL_initiateMotionTargetPrettyTrap(player, point, ticks, 0, 0);
    else if (ground && point[1] == 0)
        BALL_initiateMotionRolling(player, point, ticks, 0);
    else
        BALL_initiateMotionTargetTime(player, point, ticks, 0, 0, 1, 0.0f);
}

void trapEvents(PLAYER *player) {
    BALLPLAYEREVENT e{};
    e.player = player;
    // A ball at height 80 counts as a low trap, at 81 as a high one.
    EVENTMGR_sendEvent(Ball.pos[1] >= 81 ? EVENT_TRAPHIGH : EVENT_TRAPLOW, &e);
    const PLAYER *last = Ball.lastPossessor;
    if (last && last != player && last->team == player->team && last->dbId != player->dbId)
        EVENTMGR_sendEvent(EVENT_TRAPFROMMATE, &e);
}

// The touch point fitted to the ball's flight: the forecast at the touch,
// or up to five ticks earlier where its height comes closer to the touch's.
void cheatFit(PLAYER *player, int32_t *point) {
    DRIBBLESTATE *s = DRIBBLE_state(player);
    int32_t f[3];
    // Without a usable forecast (result 2) the point stays as the animation gave it.
    if (BALL_forecastPosition(s->touchOffset, 1, f) != 2) return;
    int32_t n = 0;
    for (int32_t k = 1; k <= 5 && s->touchOffset - k >= 0; ++k) {
        int32_t g[3];
        if (BALL_forecastPosition(s->touchOffset - k, 1, g) != 2) break;
        // f holds the best height so far and ties keep the later tick. For a touch at 40 with a
        // forecast of 60, then 52, 45 and 35 one to three ticks earlier, the misses are 20, 12, 5
        // and 5, so n ends at 2.
        if (std::abs(g[1] - point[1]) >= std::abs(f[1] - point[1])) continue;
        f[0] = g[0], f[1] = g[1], f[2] = g[2];
        n = k;
    }
    if (n > 0) _ACTOR_advanceSeqTime__X(player->actor, n);
    // Slides the player by the gap between forecast and planned point. It must run before point is
    // overwritten, or the gap would be zero.
    _ACTOR_smoothBlip__X(player->actor, f[0] - point[0], f[2] - point[2], s->touchOffset);
    point[0] = f[0], point[1] = f[1], point[2] = f[2];
}

void touch(PLAYER *player) {
    ACTOR *a = player->actor;
    DRIBBLESTATE *s = DRIBBLE_state(player);
    const ANIMSEQUENCE *seq = s->sequence;
    const int32_t skip = VAR_getInt("MISSED_TOUCHES");
    int32_t point[3], ignored = 0, natural = 0;
    // First of two searches: with the present facing it yields the natural facing at the next
    // touch. The tick goes to a throwaway variable because touchTick must still name the touch
    // being made for the tag lookups below.
    if (!REALDRIBBLE_setupNextTouch(player, seq, s->touchTick, a->pos, a->facing, skip, s->leftFooted, &s->touchOffset,
                                    &ignored, point, s->warp.touchPlayerPos, &natural)) {
        DRIBBLE_loseBall(player);
        return;
    }
    s->nextTouchFacing = natural;
    const bool cheat = DRIBBLE_tagOn(seq, TAG_CHEAT, 0, s->touchTick) != nullptr;
    // A virtual touch aims at its natural facing, so the bend comes out as zero.
    const int32_t wanted = DRIBBLE_tagOn(seq, TAG_VIRTUAL, 0, s->touchTick) ? natural : s->dribbleAngle;
    // Only the part of the turn that the bend limit grants is added. If natural is 100, wanted 160
    // and the limit grants 40, the segment faces 40 beyond the actor's facing.
    s->segmentFacing = DRIBBLE_wrap(a->facing + DRIBBLE_bendLimit(seq, DRIBBLE_wrap(wanted - natural), s->touchOffset));
    const int32_t from = s->touchTick;
    // The second search repeats the first with the bent facing and fills in the real plan.
    if (!REALDRIBBLE_setupNextTouch(player, seq, from, a->pos, s->segmentFacing, skip, s->leftFooted, &s->touchOffset,
                                    &s->touchTick, point, s->warp.touchPlayerPos, &s->nextTouchFacing)) {
        DRIBBLE_loseBall(player);
        return;
    }
    const int32_t *to = s->warp.touchPlayerPos;
    // Two equal positions give no direction to measure, so the actor's facing is used.
    s->touchDirection = to[0] == a->pos[0] && to[2] == a->pos[2] ? a->facing : intatan(to[0] - a->pos[0], to[2] - a->pos[2]);
    s->segmentStartTick = GAMETIME_getTimer();
    if (cheat) cheatFit(player, point);
    // A copy, because a successful tackle rewrites the time. The record keeps the dribbler's own
    // touch time, while the changed point does go into it below.
    int32_t ticks = s->touchOffset;
    if (DRIBBLE_isTackleSuccessful(player, point, &ticks)) {
        if (DRIBBLE_ballOnGround()) BALL_initiateMotionRolling(player, point, ticks, 0);
        else BALL_initiateMotionTargetTime(player, point, ticks, 0, 0, 1, 0.0f);
        CHASETACKLE_setSuccessful(s->tackler);
    } else {
        pushBall(player, point, s->touchOffset, s->touchCount == 0);
    }
    // Must come before the count goes up, since 0 identifies the trap touch.
    if (s->touchCount == 0) trapEvents(player);
    s->touchCount += 1;
    // Both records receive the coming point; reaim uses prevTouchPoint as the pivot for turning
    // the player's planned position.
    for (int32_t i = 0; i < 3; ++i) s->nextTouchPoint[i] = s->prevTouchPoint[i] = point[i];
    int32_t noWarp = 0;
    // Counts the ticks until the next no-warp marker: at sequence time 10 with a marker on 16,
    // noWarp is 6. It stays 0 without a marker.
    if (const ANIMSEQUENCE_TAG *t = ANIMSEQUENCE_getTagFromSequenceAfterTime(seq, TAG_NOWARP, 0, a->seqTime))
        noWarp = t->tick - a->seqTime;
    DRIBBLE_setupPathWarpForTouch(player, s->touchDirection, noWarp);
    s->warpEndAngle = s->touchDirection;
    // Keeps the plan as first made. Each re-aim turns this copy, not the previous result, so
    // repeated re-aims don't add up.
    for (int32_t i = 0; i < 3; ++i) s->plannedTouchPlayerPos[i] = s->warp.touchPlayerPos[i];
    VAR_setInt("MISSED_TOUCHES", 0);
}

// Keeps wanted within limit of about, on the side it leans to: 300 about 0 with limit 171 gives
// 171, and -300 gives -171. An angle already inside is returned unchanged.
int32_t clampAbout(int32_t wanted, int32_t about, int32_t limit) {
    const int32_t d = DRIBBLE_wrap(wanted - about);
    if (std::abs(d) < limit) return wanted;
    return about + (d < 0 ? -limit : limit);
}

void reaim(PLAYER *player) {
    if (!VAR_getInt("SPRINT_PATH_WARPING")) return;
    ACTOR *a = player->actor;
    DRIBBLESTATE *s = DRIBBLE_state(player);
    int32_t wanted = s->dribbleAngle, stick = 0;
    if (player->pad && AIPAD_getAngle(player->pad, &stick)) wanted = stick;
    wanted = clampAbout(wanted, s->touchDirection, 171);
    // Applied second, so the limit of 128 about the ball's direction has the last word over the
    // one about the path.
    wanted = clampAbout(wanted, PLAYER_getAngleToBall(player), 128);
    const int32_t left = s->touchOffset + s->segmentStartTick - GAMETIME_getTimer();
    // Leaves the path alone with fewer than 21 ticks to go, in a sequence not marked for
    // re-aiming, or for a change below 4.
    if (left < 21 || !s->sequence || !(s->sequence->flags & DRIBBLESEQ_REAIM) || std::abs(wanted - s->warpEndAngle) < 4)
        return;
    // The planned position turned about the last touch point.
    const int32_t turn = wanted - s->touchDirection;
    const int32_t dx = s->plannedTouchPlayerPos[0] - s->prevTouchPoint[0];
    const int32_t dz = s->plannedTouchPlayerPos[2] - s->prevTouchPoint[2];
    const int32_t sn = intsin(turn), cs = intcos(turn);
    // With sine 1 and cosine 0, a pivot at (100, 200) and a planned place at (100, 170) give (70,
    // 200): the distance to the pivot is kept.
    s->warp.touchPlayerPos[0] = s->prevTouchPoint[0] + fixmul(dx, cs) + fixmul(dz, sn);
    s->warp.touchPlayerPos[2] = s->prevTouchPoint[2] + fixmul(dz, cs) - fixmul(dx, sn);
    // Adds only the change since the last aim. If warpEndAngle was 100, aiming at 110 adds 10 and
    // then at 115 adds 5, so warpEndAngle must be updated after this line.
    s->nextTouchFacing = DRIBBLE_wrap(s->nextTouchFacing + wanted - s->warpEndAngle);
    s->warpEndAngle = wanted;
    s->warp.sequence = s->sequence;
    DRIBBLE_setupPathWarpForWarppedTouch(player, a->seqTime, left, wanted);
}

void segment(PLAYER *player) {
    ACTOR *a = player->actor;
    DRIBBLESTATE *s = DRIBBLE_state(player);
    const int32_t now = GAMETIME_getTimer();
    const int32_t remaining = s->touchOffset + s->segmentStartTick - now;
    int32_t blend = -1;
    // Only without a kick pending does the branch search look for a deke.
    const bool deke = s->dekePending && !DRIBBLE_kickRequest(player)->kickPending;
    if (ANIMSEQUENCE *b = REALDRIBBLE_getBranchAnim(player, s->sequence, s->touchTick - remaining, remaining, &blend)) {
        s->sequence = b;
        DRIBBLE_play(player, b, 0, blend);
        if (deke) DRIBBLE_startDeke(player, b);
        const ANIMSEQUENCE_TAG *t = ANIMSEQUENCE_getTagFromSequence(b, TAG_TOUCH, TOUCHKIND_BRANCH);
        // The branch starts at tick 0, so its tag's tick is both the place in the sequence and the
        // ticks left. Without a tag both are 0 and the touch falls due below in the same tick.
        s->touchTick = s->touchOffset = t ? t->tick : 0;
        s->segmentFacing = a->facing;
        s->segmentStartTick = now;
        if (s->warp.sequence) DRIBBLE_setupPathWarpForTouch(player, s->touchDirection, 0);
    }
    const ANIMSEQUENCE *seq = s->sequence;
    const bool kickTag = DRIBBLE_tagOn(seq, TAG_KICKSPEC, 12, a->seqTime) != nullptr;
    if (kickTag || now >= s->touchOffset + s->segmentStartTick) {
        BALL_setPossessor(player, 0);
        gFocusOnBall = 0;
        // Kicks only when no touch is left after the current one in the kick sequence; otherwise
        // that touch is played first.
        if (ANIMSEQUENCE_getTagFromSequence(seq, TAG_KICKSPEC, 12) && !DRIBBLE_touchAfter(seq, s->touchTick))
            DRIBBLE_launchKick(player);
        else
            touch(player);
        return;
    }
    reaim(player);
}

}  // namespace

void PLAYERTASK_realDribbling(PLAYER *player) {
    ACTOR *a = player->actor;
    if (!a) return;
    _ACTOR_setPrimaryDest__X(a, a->pos);
    _ACTOR_setReqSpeed__X(a, a->speed, 0);
    player->collisionExempt = Ball.motionCount;
    const int32_t look[3] = {Ball.pos[0], 96, Ball.pos[2]};
    _ACTOR_pointHeadAtCoord__X(a, look);
    if (Ball.nextPossessor != player) {
        const ANIMSEQUENCE *seq = a->sequence;
        // A header or volley is left to play out; other sequences apart from type 1 are cut off.
        if (seq && seq->type != 1 && !(seq->flags & (KICKSEQ_HEADER | KICKSEQ_VOLLEY))) _ACTOR_interruptCannedAnim__X(a);
        _ACTOR_clearPathWarp__X(a);
        PLAYERTASK_end_task(player);
        PLAYERTASK_setTask(player, TASK_POSITION, 1, 0, 0, 0);
        return;
    }
    if (player->taskStep >= 1) DRIBBLE_updateControls(player);
    // The control step may have given the player another task, which must not be run as dribbling.
    if (player->task != TASK_DRIBBLE) return;
    if (player->taskStep == 0) {
        if (start(player)) player->taskStep = 1;
    } else if (player->taskStep == 1) {
        segment(player);
    }
}
