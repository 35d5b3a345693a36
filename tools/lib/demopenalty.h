// The demo's set-piece kicks for the penalty taker: kicks tagged for the
// taker's tag search (the "AIBITFIELD" mask of a shot by either foot, with
// and without curl) whose "RELEASE" angle sends the ball left, straight or
// right, and the plain fallbacks "HI_SHOT_FWD" and "FK_SHORTSHOT_A2".
#pragma once
#include <cstdint>

#include "tools/lib/animlistwriter.h"

enum { DEMOPENALTY_TYPE = 3 };

void DEMOPENALTY_addKicks(ANIMLIST &list, uint16_t stand);
