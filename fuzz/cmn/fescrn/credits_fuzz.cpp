// The credits text as the credits screen reads it: any bytes parsed into
// blocks; every block's lines are texts of at most the field's length, and
// freeing the list gives back everything the parser took.
#include <cstdint>

#include "cmn/src/fescrn/fecredits.h"
#include "fuzz/support/fuzzenv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t length) {
    static const bool ready = FUZZ_setup((FUZZENV_start(), true), "the environment");
    if (!ready || length > 0x100000) return 0;
    const int32_t before = FUZZ_allocatedblocks();
    const int32_t blocks = FECREDITS_parse(data, static_cast<int32_t>(length));
    int32_t count = 0;
    const FECREDITBLOCK *list = FECREDITS_getBlocks(&count);
    FUZZ_check(count == blocks && (count == 0) == (list == nullptr), "the block count");
    for (int32_t i = 0; i < count; ++i)
        for (int32_t k = 0; k < list[i].count; ++k) {
            int32_t n = 0;
            while (list[i].lines[k][n]) ++n;
            FUZZ_check(n <= FECREDITS_FIELDMAX, "a line longer than a field");
        }
    FECREDITS_free();
    FUZZ_check(FUZZ_allocatedblocks() == before, "the parser kept memory");
    return 0;
}
