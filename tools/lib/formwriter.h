// Writer of the formation file "formdata.kpr": one 1,536-byte record per
// formation (its name, the name of its fall-back formation for one player
// fewer, its outfield position codes and the zone rows of its ten outfield
// slots), then the end record (1,536 zero bytes).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One slot's zone row: 75 (x, z) pairs in units of 32 world units; pairs
// 0-7 the set-piece spots, 8 the front end's screen point, 9-24 reserved,
// 25-49 the open-play grid while the own team attacks and 50-74 while the
// other team does (pair = grid + column + 5 x row; rows from the own goal
// line at -z, columns from -x).
struct FORMWZONE {
    int8_t pair[75][2] = {};
};

struct FORMWRECORD {
    std::string name;                // at most 11 characters
    std::string fallback;            // at most 12 characters; empty: none
    std::vector<uint8_t> positions;  // outfield codes 1 to 31, at most 10
    std::vector<FORMWZONE> zones;    // rows of slots 1 to 10, at most 10; missing rows are 0
};

// The file image, ended by its end record; 1, or 0 (out cleared) when a
// record does not fit.
int32_t FORMWRITER_build(const std::vector<FORMWRECORD> &records, std::vector<uint8_t> &out);
// Writes the image to path; 1 or 0.
int32_t FORMWRITER_save(const char *path, const std::vector<FORMWRECORD> &records);
// The demo's formations: "4-4-2N" first with its fall-back chain down to a
// side of seven ("4-4-1N", "4-3-1N", "3-3-1N", "3-2-1N"), then "4-4-2A",
// "4-4-2D", "3-5-2N" and "5-4-1N"; every zone row filled.
std::vector<FORMWRECORD> FORMWRITER_demo();
