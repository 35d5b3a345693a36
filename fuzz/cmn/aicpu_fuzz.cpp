// Fuzz target of the difficulty archive reader: the input is the image of
// "aicpu.big" (held in a block of exactly its size); its two entries are fed
// to a fresh configuration table and the rows read back.  Seeds: archives
// made by the archive writer.
#include <cstdint>
#include <vector>

#include "cmn/src/ai/attrib/difficulty.h"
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
    FUZZ_check(VAR_initAt(256, memory.data(), static_cast<int32_t>(memory.size())) != nullptr,
               "the table does not fit");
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
    VAR_purge();
    return 0;
}
