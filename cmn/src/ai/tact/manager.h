// The computer manager's mental state of a side.
//
// PLACEHOLDER: stands in for the computer manager until it is built: the
// attack bias is scripted ("MANAGER_getCurrAttackBias", 2 "NORMAL" by default).
#pragma once
#include <cstdint>

enum { ATTACKBIAS_SAFE = 0, ATTACKBIAS_NORMAL = 2, ATTACKBIAS_ATTACK = 3, ATTACKBIAS_DESPERATE = 4 };

// 0 "SAFE" .. 4 "DESPERATE".
int32_t MANAGER_getCurrAttackBias(int32_t side);
