// Whether a bank record is safe to play on a skeleton: it and what it points
// at lie inside its object and its channels write inside the pose.
#pragma once
#include <cstdint>

#include "vexo/include/cmn/vexo/anim/fnanim.h"

bool MOXCHECK_record(const VEXOAnim::AnimMemoryMap *record, int32_t bones, const uint8_t *begin, const uint8_t *end);
