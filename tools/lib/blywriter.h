// Writer of ".bly" screen layouts, for test fixtures and the demo data set.
//
// Layout: a 32-byte header (u32 object count at 4, u32 data offset at 8, u16
// edition at 14, the art directory in 16 bytes at 16), the tag stream from
// 32 (tag, signed count byte; 252 inline string up to 253; 255 the end), the
// data area of 32-bit words the records take in order, then the strings that
// string properties name by their file offset.  All little-endian.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct BLYRECORD {
    uint8_t tag = 0;
    std::vector<uint32_t> words;
    // For tag 252 the inline string's bytes; for any other tag a string whose
    // file offset becomes the record's first word (before words).
    std::string text;
    bool hasText = false;
    // Corrupt files: a count byte written as given instead of the words'
    // count (the words are still written to the data area).
    bool rawCount = false;
    int8_t count = 0;
};

struct BLYFILE {
    std::string artDir;        // at most 16 bytes; 16 are written without a NUL
    uint16_t edition = 1;
    int64_t objectCount = -1;  // -1: the number of tag 19 records
    bool endTag = true;        // false: the stream has no 255
    int64_t dataOffset = -1;   // -1: right after the stream (4-byte aligned)
    size_t truncateTo = 0;     // 0: whole; else the file is cut to this many bytes
    std::vector<BLYRECORD> records;
};

// Record helpers: a new object of a type code; a property of words; a
// property naming a string; an inline string.
BLYRECORD BLY_object(uint8_t type);
BLYRECORD BLY_prop(uint8_t tag, std::vector<uint32_t> words);
BLYRECORD BLY_text(uint8_t tag, const std::string &text, std::vector<uint32_t> more = {});
BLYRECORD BLY_inline(const std::string &text);
// An id of four characters, the first in the top byte.
uint32_t BLY_id(const char *four);

// Builds the layout into out.  Returns 1, or 0 (out cleared) when it cannot
// be written: an art directory above 16 bytes, a record of more than 127
// words, an object count above 16 bits, an inline string holding 253 or a
// string holding a NUL, or a file above 32 bits.
int32_t BLYWRITER_build(const BLYFILE &file, std::vector<uint8_t> &out);
int32_t BLYWRITER_save(const char *path, const BLYFILE &file);
