// Stands in until the pass-evaluation module provides these: the smart-pass
// tuning search and the field-margin helpers the carrier's tactics use.
// Calls are recorded in the call log.
#pragma once
#include <cstdint>

struct PLAYER;

// The tuned receiver (none here: target and ticks are left alone).
PLAYER *PASSEVAL_tuningByAngleSpeedLimit(PLAYER *passer, PLAYER *defaultReceiver, int32_t limit, int32_t direction,
                                         int32_t spread, int32_t speed, int32_t *target, int32_t *ticks);
// 1 when the position is more than margin inside both touchlines and goal
// lines.
int32_t PASSEVAL_isAwayEnoughFromSideline(const int32_t *position, int32_t margin);
// Pulls x and z inside the field by margin.
void PASSEVAL_keepInField(int32_t *x, int32_t *z, int32_t margin);
