// Writer of the virtual file directory's "big.fat" images: a 16-byte header
// (+4 the name table's offset, +8 the archive-entry array's offset, +12 the
// entry count), 44-byte archive entries, then the archives' names.  Also
// builds the BIGF archives such a directory lists, plain or as one
// refpack-compressed block.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/lib/bigwriter.h"

struct FATARCHIVE {
    std::string name;
    int32_t loadWhole = 1;  // 0: mounted in the core file system
    int32_t fromTop = 0;
    int32_t compressed = 0;
};

// The directory image listing the archives in order.
std::vector<uint8_t> FATWRITER_build(const std::vector<FATARCHIVE> &archives);
// A BIGF archive of the members; packed, it is one refpack block of it.
// Empty when the members do not fit an archive.
std::vector<uint8_t> FATWRITER_archive(const std::vector<BIGMEMBER> &members, bool packed);
