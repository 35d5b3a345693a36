// Touch dribbling (task 45): the ball carrier plays dribble sequences (type
// 12) whose "TOUCH" tags mark the ticks where the foot meets the ball.  At
// each touch the task works out where and when the next touch will be and
// kicks the ball so that it arrives there then; between touches it reads
// the controls and branches into turns, sprints, shields or kicks when a
// branch lines up with the coming touch.
#pragma once
#include <cstdint>

struct ACTOR;
struct ANIMSEQUENCE;
struct ANIMSEQUENCE_TAG;
struct PLAYER;

// Dribble sequence flags.
enum : uint32_t {
    DRIBBLESEQ_STAND = 0x1,
    DRIBBLESEQ_JOG = 0x2,
    DRIBBLESEQ_SPRINT = 0x4,
    DRIBBLESEQ_START = 0x8,
    DRIBBLESEQ_BEND = 0x20000,
    DRIBBLESEQ_REAIM = 0x100000,
};
enum { ANIMSEQ_TYPE_DRIBBLE = 12, TOUCHKIND_TOUCH = 2, TOUCHKIND_BRANCH = 15 };
enum { EVENT_TRAPHIGH = 102, EVENT_TRAPLOW = 103, EVENT_TRAPFROMMATE = 104, AUDIO_DRIBBLEOUT = 14 };

// Task 45, once a tick.
void PLAYERTASK_realDribbling(PLAYER *player);
// A trap hands the ball over: the actor plays sequence, elapsed ticks in,
// at startPos facing startFacing; touchTag is its trap touch.
void REALDRIBBLE_launchDribbleTrap(PLAYER *player, ANIMSEQUENCE *sequence, const ANIMSEQUENCE_TAG *touchTag,
                                   const int32_t *startPos, int32_t startFacing, int32_t leftFooted, int32_t elapsed);
// The playing sequence releases the ball into a dribble when it ends.
void REALDRIBBLE_launchFromAnimAtRelease(PLAYER *player, int32_t sequenceId, int32_t mirror);
// The dribbler's end-of-sequence callback (data: the player).
int32_t REALDRIBBLE_callback(int32_t currentSeq, int32_t defaultNext, void **outNextCallback, void *data,
                             int32_t *inoutFacing, int32_t *inoutStartTick, int32_t *inoutMirrored);
// The start sequence for a turn from facing to wanted.
ANIMSEQUENCE *REALDRIBBLE_chooseStartAnim(PLAYER *player, int32_t facing, int32_t wanted);
// The next touch after fromTick of sequence, across default next
// sequences, skipping `skip` touches: 1 found, 0 when the search leaves
// the dribble sequences (or runs past its bound).
int32_t REALDRIBBLE_setupNextTouch(PLAYER *player, const ANIMSEQUENCE *sequence, int32_t fromTick,
                                   const int32_t *startPos, int32_t facing, int32_t skip, int32_t leftFooted,
                                   int32_t *offset, int32_t *tick, int32_t *touchPoint, int32_t *playerPos,
                                   int32_t *facingOut, const ANIMSEQUENCE **touchSequence = nullptr);
// 1 when a registered tackle takes the coming touch: point and offset then
// become the tackle's.
int32_t DRIBBLE_isTackleSuccessful(PLAYER *player, int32_t *touchPoint, int32_t *touchOffset);
// 1 while a trap's first touch would send the ball off the pitch.
int32_t DRIBBLE_isTrappingOutOfBounds(PLAYER *player);
// The control step (human or computer), from step 1 on.
void DRIBBLE_updateControls(PLAYER *player);

// Accessors.
int32_t DRIBBLE_getNextTouchTime(PLAYER *player);
const int32_t *DRIBBLE_getNextTouchCoord(PLAYER *player);
int32_t DRIBBLE_getNextTouchFaceAngle(PLAYER *player);
void DRIBBLE_registerTackler(PLAYER *dribbler, PLAYER *tackler, int32_t endTick, const int32_t *point);
void DRIBBLE_registerJostler(PLAYER *dribbler, PLAYER *jostler);
PLAYER *DRIBBLE_getJostler(PLAYER *dribbler);

// The n-th (from 0) TOUCH tag of kind 2 of a sequence, in tick order; null
// when it has fewer.
const ANIMSEQUENCE_TAG *DRIBBLE_getNthTouchTag(const ANIMSEQUENCE *sequence, int32_t n);
// The first TOUCH tag of kind 2 after tick, null when none.
const ANIMSEQUENCE_TAG *DRIBBLE_touchAfter(const ANIMSEQUENCE *sequence, int32_t tick);
// A tag of id (kind 0 markers, or the given kind) on tick exactly.
const ANIMSEQUENCE_TAG *DRIBBLE_tagOn(const ANIMSEQUENCE *sequence, uint32_t id, int32_t kind, int32_t tick);
// The default next sequence of a dribble sequence, null when it names none
// or an id outside the table.
const ANIMSEQUENCE *DRIBBLE_nextSequence(const ANIMSEQUENCE *sequence);
