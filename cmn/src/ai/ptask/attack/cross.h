// Crosses: when touch dribbling launches a kick with the cross mark, the
// planner decides who meets the ball in the box: the crossing side's
// receiver, or the opponent nearest him when that opponent stands at least
// as near a goal line.  It picks for him a cross sequence (a dribble
// sequence, type 12, flagged as a finish or a clearance) whose contact lies
// near the middle of the penalty area, moves the kick's target and time
// onto that contact, writes his kick request (a shot at goal, or a
// clearance back the other way) and puts him into task 60, which re-issues
// the kick at the contact and hands him to dribbling for the strike.  The
// other player is placed into the partner sequence beside him (task 9)
// when he is near his place, else runs to the contact (task 61).
#pragma once
#include <cstdint>

#include "cmn/src/ai/actors.h"

struct PLAYER;
struct ANIMSEQUENCE;

enum { TASK_RECEIVECROSS = 60, TASK_CROSSRUN = 61 };

// Sequence flags of the cross sequences.
enum : uint32_t { CROSSSEQ_FINISH = 0x8000000, CROSSSEQ_CLEAR = 0x10000000 };

enum {
    CROSS_PREFERRED_INSIDE = 432,  // the preferred contact, inside the goal line
    CROSS_MAX_INSIDE = 576,        // a contact this far out or more is never chosen
    CROSS_MAX_PEAK = 400,
    CROSS_CLEAR_DISTANCE = 800,
    CROSS_CLEAR_TIME = 80,
    CROSS_PARTNER_REACH = 256,
    CROSS_AIM_LIMIT = 128,  // the shot's aim stays this near the goal direction
};

// Task 60's record (task 61 keeps only the flight at start).
struct CROSSSTATE {
    int32_t flightAtStart;
    int32_t pressTick;  // match tick of a human's first kick press, -1 none
    int32_t aimAngle;   // the finisher's facing at the task's first step
    int32_t clearTarget[3];
    int32_t clearTime;
};

static_assert(sizeof(CROSSSTATE) <= PLAYER_TASKAREA);

CROSSSTATE *CROSS_state(PLAYER *player);

// target and time are the kick's, in-out; bounce is not written.  Returns
// the player who meets the ball, or null when the cross has no receiver, no
// outfield opponent or no fitting sequence (target and time then stand).
PLAYER *PLANB_executeCross(PLAYER *passer, int32_t *target, int32_t *time, int32_t *bounce);
// The best sequence of the flag for player meeting the ball along the cross
// facing; wait := the ticks he must wait before it.  passer and other are
// not used.  Null when none fits.
ANIMSEQUENCE *CROSS_getBestCrossSeq(PLAYER *passer, PLAYER *player, PLAYER *other, int32_t angle, int32_t mirror,
                                    int32_t *wait, uint32_t flags);
// "CROSS_WAIT"'s end: on into the sequence given as its data.
int32_t CROSS_callback(int32_t currentSeq, int32_t defaultNext, void **outNextCallback, void *data,
                       int32_t *inoutFacing, int32_t *inoutStartTick, int32_t *inoutMirrored);

// Task 60's kick at the contact.  A human who pressed a kick button during
// the task shoots along his stick (else at goal), the aim kept within
// CROSS_AIM_LIMIT of the goal direction, with power 0.2 + 0.25 x max(1 -
// ticks since the press / 40, 0), or clears for his own side; one who never
// pressed keeps the planner's kick.  The computer shoots at 0.2 along his
// facing at the task's start (kept near the goal direction), or clears for
// his own side.
void CROSS_reissueKick(PLAYER *player);
void PLAYERTASK_receiveCross(PLAYER *player);
void PLAYERTASK_crossRun(PLAYER *player);
