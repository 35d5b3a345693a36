// Writer of the replay contexts file ("replays.bin"), for test fixtures and
// the demo data set: 4 unused bytes, 44 lists of 50 rows of 12 bytes (task
// id u32, first and second argument i32, little-endian; a 0 id ends a list)
// and 64 camera descriptions of 64 bytes (a library camera's name, zero
// padded).  30,500 bytes.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct REPW_ROW {
    uint32_t id = 0;
    int32_t first = 0;
    int32_t second = 0;
};

struct REPW_FILE {
    // Rows past 50 are dropped; shorter lists are padded with 0 rows (so a
    // list of exactly 50 rows has no ending row).
    std::array<std::vector<REPW_ROW>, 44> lists;
    // Names of up to 63 characters (longer ones are cut).
    std::array<std::string, 64> cameras;
};

std::vector<uint8_t> REPLAYSWRITER_build(const REPW_FILE &file);
int32_t REPLAYSWRITER_save(const char *path, const std::vector<uint8_t> &image);
// The demo's replays: goals from three pairs of angles, slowed at the
// finish, near misses and saves from the goal line, fouls from beside them,
// offsides level with the line, and the highlights, with the names of the
// demo camera library's replay cameras as descriptions.
REPW_FILE REPLAYSWRITER_demo();
