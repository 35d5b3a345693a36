// What the ball's kicks ask of player control: who receives a loose ball and
// how he sets up to take it, the receiver's notification, and the shared
// free-kick record's curl phases.
//
// PLACEHOLDER: stands in for player control until it is built.  Calls are
// recorded in the call log; answers are scripted through its results.
#pragma once
#include <cstdint>

struct PLAYER;
struct ANIMSEQUENCE;

// The receiver searches are real (EVALBALL_findBestReceiverForLob is the
// team-mate who should receive a loose ball landing at point at tick).
#include "cmn/src/ai/ptask/attack/evalball.h"

// May move the point, the tick and the bounce flag for a high ball (leaves
// them alone).
void PLANB_executeStandingHighPass(PLAYER *receiver, int32_t *point, int32_t *tick, int32_t *bounce);
void PLANB_executeGroundPass(PLAYER *receiver, const int32_t *point, int32_t tick);
// The receiving plans of a kick launched by the dribbler and the cross
// planner are real (recvplan.h, cross.h).
#include "cmn/src/ai/ptask/attack/cross.h"
#include "cmn/src/ai/ptask/attack/recvplan.h"
// The receiver's notification hook: he is chosen to receive a loose ball.
void PLAYER_notifyReceiver(PLAYER *receiver);

// The curl phases of a curled free kick: starts as fractions of the flight,
// durations in ticks, multipliers of the curl and of gravity.
struct FREEKICKDATA {
    float start1, start2;
    int32_t duration1, duration2;
    float multiplier1, multiplier2;
    int32_t kickType;  // the human's choice: 0 none, 1 shot, 2 lofted pass, 3 ground pass
    // Read by the ball target: the aim point (a height above 0 aims at the
    // goal), the integer flight parameter handed to the ball as spin, and
    // the target's visible flag.
    int32_t aim[3];
    int32_t spin;
    int32_t targetVisible;
    // The kick's direction (10-bit angle from the ball to the aim), the
    // chosen kick sequence, where and when (absolute tick; -1 asks the taker
    // to compute it) the ball's forecast crosses the wall plane, and the
    // foot flag (1 when the taker's kicking-foot byte is 0: mirrored kicks).
    int32_t kickDirection;
    const ANIMSEQUENCE *kickSequence;
    int32_t wallCross[3];
    int32_t wallCrossTick;
    int32_t footFlag;
};
extern FREEKICKDATA g_FreeKickData;
