// Fuzz target of the positioning's tuning reader: the input is the image of
// "aicpu.big" (held in a block of exactly its size); its "Positioning.ini"
// member is fed to a fresh configuration table and the 35 keys read back.
// Seeds: archives made by the archive writer with the demo's member.
#include <cstdint>
#include <vector>

#include "cmn/src/ai/attrib/aicpubig.h"
#include "cmn/src/ai/tact/position/aiposini.h"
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
    const int32_t r = AIPOSINI_applyImage(image.data(), static_cast<int32_t>(image.size()));
    FUZZ_check(r == AICPUBIG_APPLIED || r == AICPUBIG_ABSENT || r == AICPUBIG_OUTSIDE, "an unknown result");
    AIPOSINI_readKeys();
    volatile int32_t sum = 0;
    for (const AIPOSINIKEY &k : AIPOSINI_keys) sum = sum + (k.value ? *k.value : static_cast<int32_t>(*k.weight));
    VAR_purge();
    return 0;
}
