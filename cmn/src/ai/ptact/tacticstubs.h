// What the carrier's tactics ask of modules not built yet: the open factor
// of the human assistance and the receiver's preparation (the lob timing is
// in cmn/src/ai/pad/action.h, the off-ball runs in cmn/src/ai/tact/airun.h).
//
// PLACEHOLDER: stands in until those modules are built.  Calls are recorded
// in the call log.
#pragma once
#include <cstdint>

#include "cmn/src/ai/pad/action.h"
#include "cmn/src/ai/tact/airun.h"

struct PLAYER;

// 0.0 (no player is open).
float AICNTRL_getPlayerOpenFactor(const PLAYER *player, int32_t angle);
// Names the receiver of the next pass (null: none) and his point.
void RECVBALL_setup(PLAYER *receiver, const int32_t *point);
