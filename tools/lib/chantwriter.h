// Writers of the chant manager's offset files (little-endian u32 words):
// a plain list ("u32 count, the offsets"), the anthem file ("u32 entries,
// each u32 team id, u32 count, the offsets") and the announcer group file
// ("u32 groups, each u32 announcement number, u32 count, the offsets").
#pragma once
#include <cstdint>
#include <vector>

struct CHANTWRITERGROUP {
    uint32_t key;  // team id or announcement number
    std::vector<uint32_t> offsets;
};

std::vector<uint8_t> CHANTWRITER_offsets(const std::vector<uint32_t> &offsets);
std::vector<uint8_t> CHANTWRITER_groups(const std::vector<CHANTWRITERGROUP> &groups);
