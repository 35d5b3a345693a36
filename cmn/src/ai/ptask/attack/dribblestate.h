// The dribbling task's record, kept in the ball carrier's task-local area,
// and the camera's ball-focus mark.
//
// The record belongs to task 45 alone: every reader checks that the player
// is in that task before trusting it (the area holds another task's record
// otherwise).
#pragma once
#include <cstdint>

#include "cmn/src/ai/actors.h"

struct ANIMSEQUENCE;

// The path warp toward the coming touch: the unbent path the warp callback
// follows from the origin, and its ends.
struct DRIBBLEWARP {
    int32_t start[3];
    int32_t touchPlayerPos[3];  // the end point: where the player stands at the next touch
    int32_t startTick;          // inside the warp sequence
    int32_t duration;           // ticks
    int32_t startFacing;
    int32_t origin[3];          // y always 0
    int32_t originFacing;
    ANIMSEQUENCE *sequence;     // also the mark that a warp toward the touch is active
};

struct DRIBBLESTATE {
    int32_t touchOffset;        // ticks from the segment start to the next touch
    int32_t touchTick;          // tick of the next touch's TOUCH tag inside its sequence
    int32_t segmentStart[3];
    int32_t segmentFacing;
    int32_t segmentStartTick;
    ANIMSEQUENCE *sequence;     // the dribble sequence playing
    int32_t nextTouchPoint[3];
    int32_t dekePending;
    int32_t dekeAngle;
    int32_t dekeFlags;
    int32_t dekeSequenceId;
    PLAYER *dekeOpponent;
    int32_t dekeDrewTackle;
    int32_t kickSequencePlaying;
    int32_t smartPassTuning;
    int32_t stickPushed;
    int32_t dribbleAngle;
    int32_t sprinting;
    int32_t shieldMode;
    PLAYER *shieldee;
    int32_t shieldFlags;
    int32_t shieldFacing;
    int32_t shieldFollowUp;
    DRIBBLEWARP warp;
    int32_t warpEndAngle;
    int32_t prevTouchPoint[3];
    int32_t touchDirection;
    int32_t plannedTouchPlayerPos[3];
    int32_t touchCount;
    int32_t nextTouchFacing;
    PLAYER *tackler;
    int32_t tacklePoint[3];
    int32_t tackleEndTick;
    PLAYER *jostler;
    int32_t leftFooted;
};
static_assert(sizeof(DRIBBLESTATE) <= PLAYER_TASKAREA);
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(DRIBBLEWARP) == 14 * 4);
static_assert(sizeof(DRIBBLESTATE) == 58 * 4);
#endif

// The record in the player's task-local area (whatever task he is in).
inline DRIBBLESTATE *DRIBBLE_state(PLAYER *player) { return reinterpret_cast<DRIBBLESTATE *>(player->taskLocal); }
inline const DRIBBLESTATE *DRIBBLE_state(const PLAYER *player) {
    return reinterpret_cast<const DRIBBLESTATE *>(player->taskLocal);
}
// The record when the player dribbles (task 45), else null.
DRIBBLESTATE *DRIBBLE_activeState(PLAYER *player);

// 1 from a trap's hand-over until the next touch or kick; the camera reads it.
extern int32_t gFocusOnBall;
