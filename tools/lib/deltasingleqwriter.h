// Encoder of single-quaternion delta records: bones turning about one axis
// between two fixed rotations, full samples of a byte per component (axis
// and w), deltas of a nibble each.  The image layout and placement are
// those of deltaqwriter.h.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/lib/deltaqwriter.h"

struct DELTASINGLEQBONE {
    uint8_t bone = 0;          // skeleton index
    uint16_t axis = 0;         // 0 x, 1 y, 2 z
    float fixedA = 0, fixedB = 0;  // radians about the other two axes, in x, y, z order
};

struct DELTASINGLEQSOURCE {
    uint16_t checksum = 0;
    uint8_t groupShift = 0;
    std::vector<DELTASINGLEQBONE> bones;
    std::vector<std::vector<float>> angles;  // [sample][animated bone], radians about the bone's axis
    std::vector<uint16_t> keyTimes;
};

DELTAQIMAGE DELTASINGLEQWRITER_encode(const DELTASINGLEQSOURCE &source);
