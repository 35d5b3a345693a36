// Encoder of delta-quantised quaternion records: from per-bone unit
// quaternions per sample it picks each bone's delta min/range, quantises
// full and delta samples and lays out the sample groups, the constant bones
// and, after the record, the animated-bone list and the key time table.
#pragma once
#include <cstdint>
#include <vector>

struct DELTAQUAT {
    float x, y, z, w;
};

struct DELTAQSOURCE {
    uint16_t checksum = 0;
    uint8_t groupShift = 0;                     // k: 2^k samples per group
    std::vector<uint8_t> bones;                 // skeleton index of each animated bone
    std::vector<std::vector<DELTAQUAT>> samples;  // [sample][animated bone]
    std::vector<uint16_t> keyTimes;             // times of samples 1 .. n - 1, or empty
    std::vector<uint8_t> constBones;
    std::vector<DELTAQUAT> constValues;
};

// The record at offset 0; its key table and bone list address fields (at 8
// and 12) hold the offsets keysAt and bonesAt until placed.
struct DELTAQIMAGE {
    std::vector<uint8_t> bytes;
    uint32_t recordBytes = 0;  // the record without the list and table behind it
    uint32_t keysAt = 0;       // 0: no table
    uint32_t bonesAt = 0;
};

DELTAQIMAGE DELTAQWRITER_encode(const DELTAQSOURCE &source);
// Ends the record at the image's current size and appends the bone list
// and the key table after it (each on its own boundary).
void DELTAQWRITER_appendLists(DELTAQIMAGE &image, const std::vector<uint8_t> &bones, const std::vector<uint16_t> &keys);
// Fills the two address fields for the image copied to address base.
void DELTAQWRITER_place(uint8_t *image, const DELTAQIMAGE &layout, uint32_t base);
