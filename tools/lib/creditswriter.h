// Writer of the credits text "credits.txt": UTF-16 little-endian with a
// byte-order mark, one line per credit of three tab-separated fields (the
// header text id that starts a block, 0 for a line of the current block;
// an unused field; the text), each line ended by a carriage return and a
// line feed.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct CREDITSLINE {
    uint16_t header;  // non-zero: this line starts a block with that header
    std::u16string text;
};

std::vector<uint8_t> CREDITSWRITER_build(const std::vector<CREDITSLINE> &lines);
