// Team tactics: formations' zones, tactical information, positioning and
// the attacking runs.
//
// PLACEHOLDER: stands in for the team tactics until they are built.  Calls
// are recorded in the call log (per tick: tallied), answers scripted.
#pragma once
#include <cstdint>

#include "core/vector.h"

#include "cmn/src/ai/tact/formzone.h"
#include "cmn/src/ai/tact/position/aiposition.h"
#include "cmn/src/ai/tact/tactinfo.h"

struct PLAYER;

// 1 when the player is through on goal: scripted ("TACTIC_onBreakAway"), 0
// by default.
int32_t TACTIC_onBreakAway(const PLAYER *player);
// Scripted as "TACTIC_openShot" and "TACTIC_breakAwayPos", 0 by default;
// out is left alone.
int32_t TACTIC_openShot(int32_t team, const void *actor, int32_t *out);
int32_t TACTIC_breakAwayPos(int32_t team, const void *actor, int32_t *out);
