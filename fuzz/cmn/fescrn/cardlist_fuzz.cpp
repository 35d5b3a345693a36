// What the load/save screen and the memory-card utility read from a card:
// a saved game's summary (any bytes, so unknown modes, teams, counts and an
// unterminated date) formatted into a list line, and directory entries
// (any bytes, names without a terminator) read by the utility.  A line
// stays within its buffer and every entry's name within its 32 bytes.
//
// Input parts: the summary's bytes, then the entries' bytes; a part longer
// than its place is cut.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cmn/src/fescrn/loadsavegame.h"
#include "cmn/src/fescrn/mcutil.h"
#include "fuzz/support/fuzzenv.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FUZZENV_start();
    MCUTIL_initScreen(nullptr);
    FUZZ_setup(MCUTIL_work() != nullptr, "the utility's work block");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::vector<FuzzBytes> parts = FUZZ_split(data, size);
    FEIOSLOTINFO slot{};
    // An empty part has no data to copy (its pointer may be null).
    if (!parts.empty() && !parts[0].empty())
        std::memcpy(&slot, parts[0].data(), std::min(parts[0].size(), sizeof slot));
    uint16_t line[FESVLD_LINECHARS + 1];
    line[FESVLD_LINECHARS] = 0xA5A5;
    FESVLD_formatLine(&slot, line, FESVLD_LINECHARS);
    FUZZ_check(line[FESVLD_LINECHARS] == 0xA5A5, "the line stays within its buffer");

    MCUTILWORK *work = MCUTIL_work();
    std::memset(work->entries, 0, sizeof work->entries);
    if (parts.size() > 1 && !parts[1].empty())
        std::memcpy(work->entries, parts[1].data(), std::min(parts[1].size(), sizeof work->entries));
    char name[MCUTIL_NAMEBYTES];
    for (int32_t n = -1; n <= MCUTIL_ENTRIES; ++n) {
        MCUTIL_getNthFileName(n, name);
        FUZZ_check(std::strlen(name) <= sizeof work->entries[0].name, "a name within its 32 bytes");
    }
    return 0;
}
