// Touch dribbling: the two hand-overs into a dribble (a trap, the release
// of a playing animation), the start sequence's choice and the dribbler's
// animation callback (see dribble.h).
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/ptact/tactic.h"
#include "cmn/src/ai/ptact/shot.h"
#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ai/ptask/attack/dribblepath.h"
#include "cmn/src/ai/ptask/attack/dribblestate.h"
#include "cmn/src/ai/ptask/attack/dribbleutil.h"
#include "cmn/src/ai/ptask/attack/kickreq.h"
#include "cmn/src/ai/ptask/player/playerswitch.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/util/var.h"
#include "core/intmath.h"

namespace {

// The start sequence closest to rel among the dribble start sequences with
// all the flags of `flags`; null when there is none.
ANIMSEQUENCE *closestStart(uint32_t flags, int32_t rel, int32_t mirrored) {
    ANIMSEQUENCE *best = nullptr;
    // The limit is strict, so a sequence that misses the wanted turn by 1024 or more is never
    // chosen. On equal errors the earlier one in the table wins.
    int32_t bestErr = 1024;
    for (int32_t i = 0; i < SequenceTable.count; ++i) {
        ANIMSEQUENCE *s = &SequenceTable.sequences[i];
        if (s->type != ANIMSEQ_TYPE_DRIBBLE || (s->flags & flags) != flags) continue;
        // The turn is measured over the whole sequence. For a rel of 500, a sequence turning 400
        // (error 100) beats one turning 700 (error 200).
        const int32_t turn = DRIBBLE_faceChange(s, ANIMSEQUENCE_getSequenceTime(s), mirrored);
        const int32_t err = std::abs(DRIBBLE_wrap(turn - rel));
        if (err < bestErr) {
            bestErr = err;
            best = s;
        }
    }
    return best;
}

// Ends the running task before the record is reset. The touch count of 0 also marks the coming
// touch as the first, the only one DRIBBLE_isTrappingOutOfBounds judges.
void clearForEntry(PLAYER *player, DRIBBLESTATE *s) {
    PLAYERTASK_end_task(player);
    s->dekePending = s->kickSequencePlaying = s->touchCount = 0;
    s->tackler = nullptr;
}

// Task 45 from step 1, not run at once, then run once with the callback in place.
void enter(PLAYER *player) {
    PLAYERTASK_setTask(player, TASK_DRIBBLE, 0, 0, 0, 0);
    // The task may not have been taken; its step and timer then belong to another task and are
    // left alone.
    if (player->task != TASK_DRIBBLE) return;
    player->taskStep = 1;
    player->taskTimer = 0;
}

void runOnce(PLAYER *player) {
    if (player->task != TASK_DRIBBLE) return;
    _ACTOR_setAnimCallback__X(player->actor, REALDRIBBLE_callback, player);
    PLAYERTASK_realDribbling(player);
}

}  // namespace

ANIMSEQUENCE *REALDRIBBLE_chooseStartAnim(PLAYER *player, int32_t facing, int32_t wanted) {
    DRIBBLESTATE *s = DRIBBLE_state(player);
    s->shieldMode = 0;
    s->shieldee = nullptr;
    int32_t rel = DRIBBLE_wrap(wanted - facing);
    // On a side without humans the caller's wanted direction is replaced by the tactical trap
    // angle, with the facing as its starting value.
    if (player->side->humanCount == 0) {
        int32_t a = facing;
        TACTIC_getTrapAngle(player, &a);
        rel = DRIBBLE_wrap(a - facing);
    } else if (!player->pad) {
        TEAM_multiplayerAutoSwap(player);
    }
    uint32_t flag = DRIBBLESEQ_JOG;
    s->sprinting = 0;
    // The pad is looked at again here because the swap above can change who holds a controller.
    // Sprinting goes before the stick test, so a sprinting player gets a sprint start even with
    // the stick at rest; a player without a pad jogs.
    if (player->pad) {
        int32_t stick = 0;
        if (CONTROL_isSprinting(player)) {
            flag = DRIBBLESEQ_SPRINT;
            s->sprinting = 1;
        } else if (!AIPAD_getAngle(player->pad, &stick)) {
            flag = DRIBBLESEQ_STAND;
        }
    }
    // Without a start sequence of that movement, any start sequence.
    ANIMSEQUENCE *seq = closestStart(DRIBBLESEQ_START | flag, rel, s->leftFooted);
    // This can still be null when no start sequence turns within the limit, so the caller has to
    // check.
    return seq ? seq : closestStart(DRIBBLESEQ_START, rel, s->leftFooted);
}

// Tells the actor which sequence follows, and through the out parameters its mirroring, start tick
// and next callback. It installs itself again for as long as the dribble task lasts.
int32_t REALDRIBBLE_callback(int32_t, int32_t defaultNext, void **outNextCallback, void *data, int32_t *,
                             int32_t *inoutStartTick, int32_t *inoutMirrored) {
    PLAYER *player = static_cast<PLAYER *>(data);
    // Once the player has left the dribble the callback removes itself and lets him jog,
    // unmirrored.
    if (!player || player->task != TASK_DRIBBLE) {
        *inoutMirrored = 0;
        *outNextCallback = nullptr;
        return ANIMSEQUENCE_getSequenceIDFromName("M_JOG");
    }
    DRIBBLESTATE *s = DRIBBLE_state(player);
    *inoutMirrored = s->leftFooted;
    *outNextCallback = reinterpret_cast<void *>(&REALDRIBBLE_callback);
    *inoutStartTick = 0;
    ANIMSEQUENCE *next =
        defaultNext >= 0 && defaultNext < SequenceTable.count ? &SequenceTable.sequences[defaultNext] : nullptr;
    // A following sequence is accepted only if it has a touch tag, since the dribble is timed from
    // touch to touch. Otherwise the current sequence is repeated, and the default goes through
    // only when there is none.
    if (next && DRIBBLE_getNthTouchTag(next, 0)) {
        s->sequence = next;
    } else {
        VAR_setInt("MISSED_TOUCHES", 0);
        if (!s->sequence) return defaultNext;
    }
    return s->sequence->id;
}

void REALDRIBBLE_launchDribbleTrap(PLAYER *player, ANIMSEQUENCE *sequence, const ANIMSEQUENCE_TAG *touchTag,
                                   const int32_t *startPos, int32_t startFacing, int32_t leftFooted, int32_t elapsed) {
    if (!player || !player->actor || !sequence || !touchTag) return;
    DRIBBLESTATE *s = DRIBBLE_state(player);
    clearForEntry(player, s);
    s->leftFooted = leftFooted;
    // A left-footed trap plays mirrored, so the tag's angle changes sign.
    const int32_t angle = leftFooted ? -touchTag->h[0] : touchTag->h[0];
    int32_t point[3] = {startPos[0], static_cast<uint16_t>(touchTag->h[2]), startPos[2]};
    DRIBBLE_framePoint(startPos, startFacing, static_cast<uint16_t>(touchTag->h[1]), angle, point);
    for (int32_t i = 0; i < 3; ++i) s->segmentStart[i] = startPos[i];
    s->segmentFacing = startFacing;
    s->sequence = sequence;
    // The trap has already played for elapsed ticks, so the segment starts in the past: at timer
    // 1000 with 12 elapsed it starts at 988, and a touch at tick 20 falls at 1008.
    s->segmentStartTick = GAMETIME_getTimer() - elapsed;
    s->touchOffset = s->touchTick = touchTag->tick;
    int32_t origin[3], base = 0;
    DRIBBLE_originFrom(sequence, elapsed, startPos, startFacing, leftFooted, origin, &base);
    // Where the player himself will be at the touch, as opposed to point, where the ball will be.
    DRIBBLE_sequencePoint(sequence, origin, base, touchTag->tick, leftFooted, s->warp.touchPlayerPos);
    s->nextTouchFacing = DRIBBLE_wrap(base + DRIBBLE_faceChange(sequence, touchTag->tick, leftFooted));
    for (int32_t i = 0; i < 3; ++i) s->nextTouchPoint[i] = point[i];
    for (int32_t i = 0; i < 3; ++i) s->warp.origin[i] = s->segmentStart[i];
    s->warp.originFacing = s->segmentFacing;
    // The end angle equals the facing the sequence reaches by itself, so no extra turn is asked
    // for.
    s->warpEndAngle = s->nextTouchFacing;
    enter(player);
    // When the task is refused, ball possession and focus stay as they were.
    if (player->task != TASK_DRIBBLE) return;
    gFocusOnBall = 1;
    BALL_setDribblePossessor(player);
    // A trap skips the start sequence's hand-over, and a dribbler of a side
    // with controllers makes no decisions of his own: without a controller
    // he would stand on the ball for good.
    if (player->side && player->side->humanCount > 0 && !player->pad) TEAM_multiplayerAutoSwap(player);
    runOnce(player);
}

void REALDRIBBLE_launchFromAnimAtRelease(PLAYER *player, int32_t sequenceId, int32_t mirror) {
    if (!player || !player->actor) return;
    const ANIMSEQUENCE *playing = ANIMSEQUENCE_getSequence(sequenceId);
    if (!playing) return;
    ACTOR *a = player->actor;
    DRIBBLESTATE *s = DRIBBLE_state(player);
    clearForEntry(player, s);
    // A kick still pending is dropped here, while the trap entry keeps it.
    DRIBBLE_kickRequest(player)->kickPending = 0;
    s->leftFooted = DRIBBLE_isLeftFooted(player);
    // Where the playing sequence leaves the player.
    const int32_t length = ANIMSEQUENCE_getSequenceTime(playing);
    // The time is held to the length, so the remaining ticks r cannot be negative.
    const int32_t at = a->seqTime < length ? a->seqTime : length;
    const int32_t r = length - at;
    int32_t origin[3], base = 0, end[3] = {0, 0, 0};
    // The rest of the playing sequence is projected with its own mirroring; the start sequence
    // after it uses leftFooted instead. The dribble begins at the projected end, not at the
    // player's present position.
    DRIBBLE_originFrom(playing, at, a->pos, a->facing, mirror, origin, &base);
    DRIBBLE_sequencePoint(playing, origin, base, length, mirror, end);
    const int32_t endFacing = DRIBBLE_wrap(base + DRIBBLE_faceChange(playing, length, mirror));
    int32_t wanted = endFacing, stick = 0;
    if (player->pad) {
        // Without a stick direction the wanted angle stays the end facing, a start straight ahead.
        if (AIPAD_getAngle(player->pad, &stick)) wanted = stick;
    } else {
        TACTIC_getTrapAngle(player, &wanted);
    }
    ANIMSEQUENCE *start = REALDRIBBLE_chooseStartAnim(player, endFacing, wanted);
    int32_t point[3];
    // Without a start sequence or a reachable touch the ball is given up before the dribble task
    // is set; the old task has ended by then.
    if (!start || !REALDRIBBLE_setupNextTouch(player, start, 0, end, endFacing, 0, s->leftFooted, &s->touchOffset,
                                              &s->touchTick, point, s->warp.touchPlayerPos, &s->nextTouchFacing)) {
        DRIBBLE_loseBall(player);
        return;
    }
    s->sequence = start;
    VAR_setInt("MISSED_TOUCHES", 0);
    for (int32_t i = 0; i < 3; ++i) s->segmentStart[i] = end[i];
    s->segmentFacing = endFacing;
    // The segment starts in the future, when the playing sequence ends. With length 30 and time
    // 22, r is 8; a touch offset of 10 then gives the ball 18 ticks to reach the point.
    s->segmentStartTick = GAMETIME_getTimer() + r;
    const int32_t ticks = s->touchOffset + r;
    // A ball on the ground rolls to the touch point; one in the air is sent there in the same
    // number of ticks.
    if (DRIBBLE_ballOnGround()) BALL_initiateMotionRolling(player, point, ticks, 0);
    else BALL_initiateMotionTargetTime(player, point, ticks, -1, 0, 1, 0.0f);
    for (int32_t i = 0; i < 3; ++i) s->nextTouchPoint[i] = point[i];
    enter(player);
    if (player->task != TASK_DRIBBLE) return;
    BALL_setPossessor(player, 0);
    runOnce(player);
}
