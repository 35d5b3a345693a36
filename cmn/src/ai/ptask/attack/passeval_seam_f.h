// Stands in until the passeval module provides it.
#pragma once
#include <cstdint>

// x := clamp(x, margin - half width, half width - margin), z likewise with
// the half length, the lower bound first.
void PASSEVAL_keepInField(int32_t *x, int32_t *z, int32_t margin);
