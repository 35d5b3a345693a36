// Writer of the formation file "formdata.kpr": one 1,536-byte record per
// formation with its name, the name of its fall-back formation for one
// player fewer, and its outfield position codes; other bytes 0.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct FORMWRECORD {
    std::string name;                // at most 11 characters
    std::string fallback;            // at most 12 characters; empty: none
    std::vector<uint8_t> positions;  // outfield codes 1 to 31, at most 10
};

// The file image; 1, or 0 (out cleared) when a record does not fit.
int32_t FORMWRITER_build(const std::vector<FORMWRECORD> &records, std::vector<uint8_t> &out);
// Writes the image to path; 1 or 0.
int32_t FORMWRITER_save(const char *path, const std::vector<FORMWRECORD> &records);
// The demo's formations: a 4-4-2 whose fall-back chain runs down to a side
// of seven, and two formations joining it.
std::vector<FORMWRECORD> FORMWRITER_demo();
