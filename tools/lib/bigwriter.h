// Writer of ".big" archives in the three directory forms, for test fixtures
// and the demo data set.  The directory lists the members in the order given;
// member bytes follow the directory in the same order.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum BIGFORM : int32_t {
    BIGFORM_COMPACT = 1,  // 0xC0 0xFB: 3-byte offsets and sizes, u16 count
    BIGFORM_BIGF = 2,     // "BIGF": 4-byte offsets and sizes
    BIGFORM_DIGIT = 3,    // "BIG" + digit d: d-byte offsets, min(d, 4)-byte sizes
};

struct BIGMEMBER {
    std::string name;
    std::vector<uint8_t> data;
};

struct BIGWRITEROPTIONS {
    BIGFORM form = BIGFORM_BIGF;
    int32_t digit = 4;          // d of BIGFORM_DIGIT, 1 to 8
    bool trailer = false;       // end the directory with the 8-byte trailer
    char trailerletter = 'L';   // A-Z or a-z
    int32_t version = 0;        // 0 to 999, three decimal digits
    uint32_t trailervalue = 0;
    int32_t align = 1;          // member offsets a multiple of this power of two (1 to 4096)
};

// Builds the archive image into out.  Returns 1, or 0 (out cleared) when the
// members do not fit the form: a name with a NUL or longer than 255
// characters, a count, offset, size or directory too large for its fields, or
// a bad digit, letter, version or alignment.
int32_t BIGWRITER_build(const std::vector<BIGMEMBER> &members, const BIGWRITEROPTIONS &options,
                        std::vector<uint8_t> &out);
// Builds the archive and writes it to a host file; 1 on success, else 0.
int32_t BIGWRITER_save(const char *path, const std::vector<BIGMEMBER> &members, const BIGWRITEROPTIONS &options);
