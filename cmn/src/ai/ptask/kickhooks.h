// What the ball's kicks ask of player control: who receives a loose ball and
// how he sets up to take it, the receiver's notification, and the shared
// free-kick record's curl phases.
//
// PLACEHOLDER: stands in for player control until it is built.  Calls are
// recorded in the call log; answers are scripted through its results.
#pragma once
#include <cstdint>

struct PLAYER;

// The team-mate who should receive a loose ball landing at point at tick:
// scripted ("EVALBALL_findBestReceiverForLob", -1), the index in MEM_Players,
// -1 for none.
PLAYER *EVALBALL_findBestReceiverForLob(PLAYER *player, const int32_t *point, int32_t tick, int32_t parameter);
// May move the point, the tick and the bounce flag for a high ball (leaves
// them alone).
void PLANB_executeStandingHighPass(PLAYER *receiver, int32_t *point, int32_t *tick, int32_t *bounce);
void PLANB_executeGroundPass(PLAYER *receiver, const int32_t *point, int32_t tick);
// The receiver's notification hook: he is chosen to receive a loose ball.
void PLAYER_notifyReceiver(PLAYER *receiver);

// The curl phases of a curled free kick: starts as fractions of the flight,
// durations in ticks, multipliers of the curl and of gravity.
struct FREEKICKDATA {
    float start1, start2;
    int32_t duration1, duration2;
    float multiplier1, multiplier2;
    int32_t kickType;  // the human's choice: 0 none, 1 shot, 2 lofted pass, 3 ground pass
};
extern FREEKICKDATA g_FreeKickData;
