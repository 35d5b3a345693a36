// What the carrier's tactics ask of modules not built yet: the open factor
// and lob timing of the human assistance, the receiver's preparation and the
// off-ball runs.
//
// PLACEHOLDER: stands in until those modules are built.  Calls are recorded
// in the call log.
#pragma once
#include <cstdint>

struct PLAYER;

// 0.0 (no player is open).
float AICNTRL_getPlayerOpenFactor(const PLAYER *player, int32_t angle);
// The flight time of a lob: scripted ("AICNTRL_getLobTargetTime", 60);
// the target is left alone and the cross mark scripted
// ("AICNTRL_getLobTargetTime.cross", 0).
int32_t AICNTRL_getLobTargetTime(PLAYER *player, int32_t angle, int32_t *target, int32_t *cross, float f);
// Names the receiver of the next pass (null: none) and his point.
void RECVBALL_setup(PLAYER *receiver, const int32_t *point);
// Sends the receiver on a run to the target.
void AIRUN_sendPlayerOnRun(PLAYER *receiver, const int32_t *target);
