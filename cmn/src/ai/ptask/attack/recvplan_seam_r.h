// Stands in until the receiving plans provide the complete mid-height lob
// (throw-ins): the ball is thrown to the target in a time from its
// distance.  Calls are recorded in the call log.
#pragma once
#include <cstdint>

struct PLAYER;

void PLANB_midLobToPlayer(PLAYER *passer, PLAYER *receiver, int32_t *target);
