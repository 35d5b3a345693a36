// Stands in until the target module provides the set-piece aim: opening,
// the thrower's turning and closing.  Calls are recorded in the call log.
#pragma once
#include <cstdint>

struct PLAYER;

void TARGET_setup(PLAYER *taker, int32_t facing, int32_t announce);
void TARGET_updatefacing(PLAYER *thrower);
void TARGET_done();
