// What the human's actions ask of modules still to come: the penalty aim
// (dekes are in cmn/src/ai/ptask/attack/deke.h, the shot assistance and the
// assisted pass receiver in cmn/src/ctl/assist.h).
//
// PLACEHOLDER: stands in until those modules are built.  Calls are recorded
// in the call log; answers are the neutral ones documented here.
#pragma once
#include <cstdint>

#include "cmn/src/ctl/assist.h"

struct PLAYER;

// The human's penalty aim (x across the goal, y height) in the taker's
// penalty words: kept per player until the penalty task is built.
void PENALTYKICK_setAim(PLAYER *player, int32_t x, int32_t y);
// 1 with the aim when one was set since the last clear.
int32_t PENALTYKICK_getAim(const PLAYER *player, int32_t *x, int32_t *y);
