// Writer of the positioning's tuning member "Positioning.ini" of the
// archive "data/cmn/be/aicpu.big": one "KEY=value" line per key, every
// value a whole number (the two weights in hundredths).
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/lib/bigwriter.h"

using POSWRITERVALUES = std::vector<std::pair<std::string, int32_t>>;

// The member's text for the values, in their order.
std::string POSWRITER_text(const POSWRITERVALUES &values);
// The demo's 35 values.
POSWRITERVALUES POSWRITER_demoValues();
// The demo's member.
BIGMEMBER POSWRITER_demoMember();
