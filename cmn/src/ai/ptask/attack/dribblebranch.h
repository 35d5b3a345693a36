// Dribble branching: the branch table built from the dribble sequences'
// branch tags, the choice of a branch each tick, and the path warps that
// bend a dribble sequence's root motion toward the coming touch.
//
// A branch tag ("TOUCH" of kind 15) of a dribble sequence S names a source
// sequence T and a touch number n: S may start while T plays so that S's
// touch at the tag's tick is T's n-th touch.  The entry's time is the tick
// of T at which S must start.
#pragma once
#include <cstdint>

struct ANIMSEQUENCE;
struct PLAYER;

struct DRIBBLEBRANCH {
    int16_t time;
    uint16_t blend;
    uint16_t from;
    uint16_t to;
};
static_assert(sizeof(DRIBBLEBRANCH) == 8);

// The table, sorted by (from, time, to); null and 0 before DRIBBLE_init.
extern DRIBBLEBRANCH *gDribbleBranches;
extern int32_t gNumDribbleBranches;

// Builds the table from the sequence table ("AI:dribbling"); DRIBBLE_purge
// frees it.
void DRIBBLE_init();
void DRIBBLE_purge();
// The FNV-1a hash of the table's entries (for the state digest).
uint32_t DRIBBLE_branchTableHash();

// The branch sequence to switch to now, or null; blend receives its blend
// ticks (-1 with none).  remaining: ticks to the coming touch.
ANIMSEQUENCE *REALDRIBBLE_getBranchAnim(PLAYER *player, ANIMSEQUENCE *sequence, int32_t timeInSequence,
                                        int32_t remaining, int32_t *blend);
// The search behind it: the best candidate branch of sequence with the
// flags asked for, taken only when its touch lines up with the coming one
// (or at once from a standing sequence).
int32_t DRIBBLE_findBestBranchAnim(const ANIMSEQUENCE *sequence, uint32_t must, uint32_t optional, uint32_t optional2,
                                   uint32_t exclude, int32_t timeInSequence, int32_t remaining, int32_t wanted,
                                   int32_t leftFooted, ANIMSEQUENCE **result, int32_t *blend, int32_t isKick,
                                   int32_t checkFacing, int32_t facingTarget);
// The candidates one by one (first set to begin): entries out of sequence
// whose branch sequence has every bit of must, one of optional and of
// optional2 (when not 0) and none of exclude, inside the window to the next
// touch (every one for a standing sequence).
const DRIBBLEBRANCH *DRIBBLE_findBranchSeq(const ANIMSEQUENCE *sequence, uint32_t must, uint32_t optional,
                                           uint32_t optional2, uint32_t exclude, int32_t timeInSequence,
                                           int32_t first);
// Entries out of sequence with start <= time <= end, in time order.
const DRIBBLEBRANCH *DRIBBLE_findFirstBranchInSeqBetweenTimes(const ANIMSEQUENCE *sequence, int32_t start,
                                                              int32_t end);
const DRIBBLEBRANCH *DRIBBLE_findNextBranchInSeqBetweenTimes();
// The entry from one sequence to another, null when none.
const DRIBBLEBRANCH *DRIBBLE_findBranchToAnim(int32_t from, int32_t to);
// Distance and direction from the player at time to the ball at the next
// touch, in the frame of the sequence's start facing; 0 when none.
int32_t DRIBBLE_getDistAngleToNextTouch(const ANIMSEQUENCE *sequence, int32_t time, int32_t leftFooted,
                                        int32_t *distance, int32_t *angle);

// The warps toward the coming touch.
void DRIBBLE_setupPathWarpForTouch(PLAYER *player, int32_t endAngle, int32_t noWarpTicks);
void DRIBBLE_setupPathWarpForKick(PLAYER *player, int32_t duration, int32_t endAngle);
void DRIBBLE_setupPathWarpForWarppedTouch(PLAYER *player, int32_t startTick, int32_t duration, int32_t endAngle);
// The unbent path of the warp record at t (0 .. 1): out (x, y 0, z); with
// facing, the facing there less the straight line's direction.
void DRIBBLE_pathWarpFunction(float *out, void *record, int32_t *facing, float t);
// The position and facing the player has now on the path planned to the
// coming touch.
void DRIBBLE_getPosAngleAtPrevTouchTime(PLAYER *player, int32_t *position, int32_t *facing);
