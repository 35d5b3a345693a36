// Chant streams of the match crowd.
#pragma once
#include <cstdint>

void AUDCHT_stop(int32_t which);
