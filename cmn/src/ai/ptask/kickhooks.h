// What the ball's kicks ask of player control: who receives a loose ball and
// how he sets up to take it, the receiver's notification, and the shared
// free-kick record.
#pragma once
#include <cstdint>

struct PLAYER;
struct ANIMSEQUENCE;

// The receiver searches are real (EVALBALL_findBestReceiverForLob is the
// team-mate who should receive a loose ball landing at point at tick).
#include "cmn/src/ai/ptask/attack/evalball.h"

// The receiving plans (recvplan.h) and the cross planner (cross.h) are real.
#include "cmn/src/ai/ptask/attack/cross.h"
#include "cmn/src/ai/ptask/attack/recvplan.h"
// The receiver's notification hook: he is chosen to receive a loose ball.
// PLACEHOLDER: the kick's orchestration calls it, but it has no work of its
// own yet beyond what the receiving plans above already set up; it records
// the call in the call log.
void PLAYER_notifyReceiver(PLAYER *receiver);

// The shared free-kick record, whose flight parameters the curled kick reads.
#include "cmn/src/ai/ptask/outof/freekickdata.h"
