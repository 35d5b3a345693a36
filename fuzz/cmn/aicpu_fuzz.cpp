// Fuzz target of the computer's tuning archive readers: the input is the
// image of "aicpu.big" (held in a block of exactly its size); the difficulty
// entries are fed to a fresh configuration table and the rows read back,
// then the tactics members are stacked for a side of three players.  Seeds:
// archives made by the archive writer.
#include <cstdint>
#include <vector>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/attrib/difficulty.h"
#include "cmn/src/ai/ptact/tactic.h"
#include "cmn/src/util/var.h"
#include "fuzz/support/fuzzenv.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FUZZENV_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > 65536) return 0;
    std::vector<uint8_t> image(data, data + size);
    std::vector<uint8_t> memory(32768);
    FUZZ_setup(VAR_initAt(256, memory.data(), static_cast<int32_t>(memory.size())) != nullptr,
               "the configuration table");
    DIFFICULTY_setCurrNumDiffLevels(0);
    const int32_t read = DIFFICULTY_loadImage(image.data(), static_cast<int32_t>(image.size()));
    FUZZ_check(read >= 0 && read <= 2, "more entries read than there are");
    const int32_t rows = DIFFICULTY_getCurrNumDiffLevels();
    FUZZ_check(rows == 0 || rows == 8, "a row count other than none or eight");
    volatile int32_t sum = 0;
    for (int32_t level = 0; level < rows; ++level)
        for (int32_t column = 0; column < DIFFICULTY_COLUMNS; ++column)
            sum = sum + DIFFICULTY_getParameterForLevel(level, column);
    for (int32_t column = 0; column < DIFFICULTY_COLUMNS; ++column)
        sum = sum + DIFFICULTY_getParameterTeamSimRank(column, 0) + DIFFICULTY_getParameterAttribute(column, 3);
    Team[0] = TEAM{};
    Team[0].dbTeamId = 1318;
    Team[0].sheet.lineup1 = static_cast<uint8_t>(size & 3);
    Team[0].playerCount = 3;
    for (int32_t i = 0; i < 3; ++i) {
        MEM_Players[i].dbId = static_cast<uint16_t>(20001 + i);
        Team[0].roster[i] = &MEM_Players[i];
    }
    TACTIC_reset();
    TACTIC_loadImage(image.data(), static_cast<int32_t>(image.size()), 0, 1318);
    TACTIC_readOptionValues(0);
    for (int32_t s = 0; s < TACTIC_STATES; ++s) {
        FUZZ_check(gTeamASP[0][s].ownerId == 1318 || gTeamASP[0][s].ownerId == 0, "a team row of another owner");
        sum = sum + gPlayerASP[2][0][s].shotPercent;
    }
    VAR_purge();
    return 0;
}
