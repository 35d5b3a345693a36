// Writer of attacking run files, for test fixtures and the demo data set.
// The image, packed little-endian: the 6-byte version text "RUN0.1", the u32
// run count, then per run a 76-byte head (absolute flag, passer reference,
// a spare word, the 20-byte name, the location and condition counts, the
// two words after the locations in reverse order, the runner start point),
// its locations and its conditions, four i32 each.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

using RUNWPOINT = std::array<int32_t, 4>;  // x, z and two more words

struct RUNWCONDITION {
    int32_t x = 0;
    int32_t z = 0;
    int32_t parameter = 0;  // open space: the radius
    int32_t kind = 0;       // 2 open space, 3 team-mate, 4 opponent
};

// A run in the order of the run record.
struct RUNWRECORD {
    std::string name;  // up to 20 bytes, cut there
    RUNWPOINT passer{};
    RUNWPOINT runner{};
    std::vector<RUNWCONDITION> conditions;
    std::vector<RUNWPOINT> locations;
    std::array<int32_t, 2> spare{};
    int32_t spare2 = 0;
    int32_t absolute = 0;
};

std::vector<uint8_t> RUNWRITER_build(const std::vector<RUNWRECORD> &runs);
// 1 when the file is written, else 0.
int32_t RUNWRITER_save(const char *path, const std::vector<RUNWRECORD> &runs);
// The demo's patterns, stored for a team attacking -z on the demo pitch
// (half length 2760, half width 1776, the penalty area's edge near z -1890):
// - "Wing overlap" (relative): the carrier on the right wing at (1100, -900);
//   the full back behind him at (900, -300) overlaps to (1500, -1700), which
//   must be open space (radius 350);
// - "Split the backs" (relative): the carrier in the centre circle's front at
//   (0, -600); the forward at (0, -1500) runs through to (0, -2200) between
//   the opponents standing at (-300, -1700) and (300, -1700);
// - "Far post" (absolute): the carrier near the right corner of the area at
//   (1200, -2400); the left forward at (-500, -1800) runs to the far post
//   (-250, -2600), with a team-mate at the edge of the area (0, -1890).
std::vector<RUNWRECORD> RUNWRITER_demo();
