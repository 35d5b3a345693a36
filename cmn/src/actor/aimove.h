// Move branches: the locomotion graph as a branch table, and the default
// branch callback that picks the next locomotion sequence at a branch point.
//
// Every type-1 sequence with a "BRIN" tag (kind 15) is a branch: it may be
// entered from the source sequence the tag names, at that source's first
// "BROUT" (kind 0) at or after the tag's tick.  At a branch point the actor's
// destination, required facing and required speed become a move state and
// a turn offset; the branch whose root motion fits best is launched at the
// facing that makes its path pass through the destination.
#pragma once
#include <cstdint>

#include "cmn/src/actor/actor.h"

// One row of the branch table.
struct MOVEBRANCH {
    int16_t branchTick;  // tick in the source; -1 when it has no branch-out point for it
    int16_t blend;       // blend ticks into the branch
    uint16_t source;     // source sequence id
    uint16_t branch;     // branch sequence id
    uint16_t next;       // the branch's default next sequence
    uint32_t states;     // move-state bits the branch serves
    uint16_t dist;       // root travel of the branch from start to end
    int16_t angle;       // its direction, relative to the facing at the start
};
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(MOVEBRANCH) == 20);
#endif

// Move states and their state bits.
enum { MOVE_STAND = 0, MOVE_WALK, MOVE_JOG, MOVE_RUN, MOVE_SPRINT, MOVE_STEP };
enum : uint32_t { MOVEBIT_STAND = 0x4, MOVEBIT_STEP = 0x800 };
// Sequence flags the branch logic reads.
enum : uint32_t {
    MOVESEQ_STANDING = 0x1,
    MOVESEQ_STEP = 0x4,
    MOVESEQ_GOALIE = 0x10,
    MOVESEQ_WITHBALL = 0x20,
    MOVESEQ_DEFENDER = 0x40,
    MOVESEQ_ANYTICK = MOVESEQ_STANDING | MOVESEQ_STEP | MOVESEQ_DEFENDER,
};
enum { MOVE_NOBRANCH = 0xFFFF, MOVE_TURNSTEP = 3, MOVE_SPOTTURN = 86 };

extern MOVEBRANCH *gMoveBranches;
extern uint16_t *gMoveFirstBranch;  // one per sequence id
extern int32_t gNumMoveBranches;
extern int32_t move_branch_lastIndex;

// Builds the table from the loaded sequence table; rows of a source are
// contiguous and in sequence-table order within equal move-state sets.
void AIMOVE_init();
void AIMOVE_purge();
// The point-to-point planner's coefficients: nothing asks that planner for
// a plan, so there is nothing to fill.
void MOVE_initPlanning(int32_t a, int32_t b);

// The move-state set of a branch sequence's flags.
uint32_t MOVE_stateSet(uint32_t sequenceFlags);
// The state bit requested for a move state and turn offset.
uint32_t MOVE_requestedBit(int32_t moveState, int32_t turnOffset, int32_t likeDefender);
// Strict row order: source, then move-state set.
bool MOVE_branchLess(const MOVEBRANCH &a, const MOVEBRANCH &b);
const MOVEBRANCH *MOVE_findFirstBranch(int32_t sourceId);
const MOVEBRANCH *MOVE_findNextBranch(int32_t sourceId);
// The rows a First/Next walk over the source would visit, as [*first, *end)
// (empty when it has none), leaving the walk finished as that walk would.
void MOVE_branchRows(int32_t sourceId, const MOVEBRANCH **first, const MOVEBRANCH **end);
// The indices in gMoveBranches of the source's rows serving the one state
// bit, in table order, as [*first, *end) (empty for no rows or a value that
// is not one state bit), leaving the walk finished as MOVE_branchRows does.
void MOVE_branchRowsServing(int32_t sourceId, uint32_t bit, const uint16_t **first, const uint16_t **end);

// 1 when the actor stands at a branch point of its sequence.
int32_t MOVE_atBranch(const ACTOR *actor);
// The default move-branch callback: 1 with out filled when a branch is to
// be played.
int32_t ACTORTASK_move(ACTOR *actor, void *parent, ACTORBRANCH *out);
const MOVEBRANCH *MOVE_findBranch(ACTOR *actor, int32_t facing, const int32_t *destination, int32_t secondarySet,
                                  const ANIMSEQUENCE *sequence, int32_t seqTime, int32_t targetAngle,
                                  int32_t moveState, int32_t turnOffset, int32_t likeDefender);
// The facing to start the branch at so that its path (the branch, then a
// straight run) passes through the destination; the current facing when
// no such run exists.
int32_t MOVE_findBestLaunchAngle(ACTOR *actor, int32_t facing, int32_t turnOffset, const ANIMSEQUENCE *branch,
                                 const int32_t *destination);
// A branch's shape as the sequence table and the animation rows give it:
// its turn to its end (ANIMATE_getRelFaceAngle at the end) and its run from
// tick 0 to the end (ANIMATE_getTimeDistAngle, unscaled).
struct MOVESHAPE {
    int32_t endTurn, runDist, runAngle;
};
MOVESHAPE MOVE_shapeOf(const ANIMSEQUENCE *branch);
// The shape of a row's branch, taken once for the table and the rows in
// place (again after either changes).
MOVESHAPE MOVE_branchShape(const MOVEBRANCH *row);
// The launch facing for a branch of the shape.
int32_t MOVE_launchAngle(ACTOR *actor, int32_t facing, int32_t turnOffset, const MOVESHAPE &shape,
                         const int32_t *destination);
// The animation callback of branch sequences: the locomotion chain goes on
// with the default next sequence under the same callback, not mirrored.
int32_t MOVE_callback(int32_t currentSeq, int32_t defaultNext, void **outNextCallback, void *data,
                      int32_t *inoutFacing, int32_t *inoutStartTick, int32_t *inoutMirrored);
