// Receiving plans: in the tick of a kick to a chosen receiver, before the
// ball is launched, decide where and when he takes the ball, with which trap
// and how he gets there (standing, side-hopping, jogging or sprinting), move
// the kick's target and time onto the trap's touch, and put him into the
// receiving task that plays the trap (49 for the air plans here, 58 and 59
// for the ground receptions).
//
// Every plan ends the receiver's task first, which zeroes the task-local
// area; RECEIVESTATE is then written into it.  A trap or run cycle missing
// from the animation data (or a trap without its touch) plans nothing: the
// receiver keeps his task and the caller's target and time stand.
#pragma once
#include <cstdint>

#include "cmn/src/ai/actors.h"

struct PLAYER;
struct ANIMSEQUENCE;
struct ANIMSEQUENCE_TAG;

enum { TASK_PLANB = 49, TASK_TWOPLAYERHEADER = 57, TASK_RECEIVEGROUND = 58, TASK_RECEIVERUNNING = 59 };

// The run estimate's answer for a run cycle that does not move.
enum { PLANB_UNREACHABLE = 9999 };

struct RECEIVESTATE {
    int32_t flightAtStart;  // the ball's flight when the receiving task began
    int32_t trapMirror;
    int32_t trapStartTick;  // the trap starts this far in
    int32_t readyTick;      // match tick at which the run or side-hop ends
    int32_t turnToBall;     // task 49: stand facing the ball before the trap
    int32_t spot[3];
    int32_t spotFacing;
    ANIMSEQUENCE *trapSequence;
};
static_assert(sizeof(RECEIVESTATE) <= PLAYER_TASKAREA);

// The task-local area of the two-player header (task 57) as task 49 fills
// it before starting the contest.
struct HEADERSTATE {
    PLAYER *rival;
    int32_t runPoint[3];
    const ANIMSEQUENCE *partner;
    const ANIMSEQUENCE *rivalTrap;
    int32_t mirror;
    int32_t flightAtStart;
    int32_t pressed;
    int32_t wins;
    int32_t rivalRequestTick;
    int32_t facing;
    const ANIMSEQUENCE_TAG *placementTag;
};
static_assert(sizeof(HEADERSTATE) <= PLAYER_TASKAREA);

RECEIVESTATE *PLANB_state(PLAYER *player);

// Run estimates (ticks); arrival and facing out, the target's y set to 0.
int32_t PLANB_runToTargetForRunPass(PLAYER *player, int32_t sequenceId, int32_t *target, int32_t *arrival,
                                    int32_t *facing, int32_t play);
int32_t PLANB_runToTargetForStandPass(PLAYER *player, int32_t *target, int32_t *arrival, int32_t *facing);
// Pull a target back to where the receiver's feet must be (angle unused).
void PLANB_alterTargetToSequence(PLAYER *player, int32_t angle, const ANIMSEQUENCE *trap, int32_t mirror,
                                 int32_t *target);
void PLANB_alterRunTargetToSequence(PLAYER *player, int32_t angle, const ANIMSEQUENCE *trap, int32_t mirror,
                                    int32_t *target, const int32_t *time);

// The wait and skip of a trap whose touch falls `span` ticks after the plan
// (the receiver ready after `ready`), against a flight of `flight` ticks: a
// later ball makes him wait longer; an earlier one skips up to the touch
// tick less 10 of the trap's start (`touchTick`: the touch tick, or the
// span for the high lob), never below 0.
void PLANB_waitAndSkip(int32_t ready, int32_t touchTick, int32_t span, int32_t flight, int32_t *wait, int32_t *skip);

// Ground passes.
void PLANB_executeGroundPass(PLAYER *passer, PLAYER *receiver, int32_t *target, int32_t *time);
void PLANB_executeStandingGroundPass(PLAYER *passer, PLAYER *receiver, int32_t *target, int32_t *time);
void PLANB_executeRunningGroundPass(PLAYER *passer, PLAYER *receiver, int32_t *target, int32_t *time);

// Balls in the air.  The high ball returns 0 (nothing changed) when the
// receiver cannot get there in time, else 1.
int32_t PLANB_executeStandingHighPass(PLAYER *passer, PLAYER *receiver, int32_t *target, int32_t *time,
                                      int32_t *bounce, int32_t headerOrVolley);
void PLANB_executeStandingMidPass(PLAYER *passer, PLAYER *receiver, int32_t *target, int32_t *time);
void PLANB_executeStandingMidTrapPass(PLAYER *passer, PLAYER *receiver, int32_t *target, int32_t *time,
                                      int32_t peak);
void PLANB_executeGenericStandingAirPass(PLAYER *passer, PLAYER *receiver, int32_t *target, int32_t *time,
                                         int32_t trapId, int32_t peak, int32_t turnToBall, int32_t mirror);
void DRIBBLE_executePlanB(PLAYER *passer, PLAYER *receiver, int32_t mirrorDefault, int32_t *target, int32_t *time,
                          int32_t highLob);

// Complete kicks: plan, launch and let the receiver's task run once.
void PLANB_groundPassToPlayer(PLAYER *passer, PLAYER *receiver, int32_t speed);
void PLANB_highLobToPlayer(PLAYER *passer, PLAYER *receiver);
void PLANB_midLobToPlayer(PLAYER *passer, PLAYER *receiver, const int32_t *target);

// Task 49.
void PLAYERTASK_planB(PLAYER *player);
