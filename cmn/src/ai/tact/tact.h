// Team tactics: formations' zones, tactical information, positioning and
// the attacking runs.
//
// PLACEHOLDER: stands in for the team tactics until they are built.  Calls
// are recorded in the call log (per tick: tallied), answers scripted.
#pragma once
#include <cstdint>

#include "core/vector.h"

#include "cmn/src/ai/tact/formzone.h"
#include "cmn/src/ai/tact/tactinfo.h"

struct PLAYER;

void AIPOSITION_Init();
void AIPOSITION_Update();
// PLACEHOLDER (until the positioning is built): the place to mark the ball
// carrier and the threat to the ball are both the ball's ground point, and
// no breakaway logic runs (0).
void AIPOSITION_placeToMarkBallCarrier(COORD3 *place, COORD3 *threat, int32_t *breakaway);
