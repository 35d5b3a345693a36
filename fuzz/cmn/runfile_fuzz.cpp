// Fuzz target of the attacking run file: the input read as a file image
// into the run table and its condition pool.  Seeds: the demo's runs from
// the run writer, and the same cut short in its last condition.
#include <cstddef>
#include <cstdint>

#include "cmn/src/ai/spatial/airun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > (1u << 20)) return 0;
    RUN_init();
    gNumRuns = RUN_loadImage(gRuns, data, static_cast<int32_t>(size));
    int32_t used = 0;
    for (int32_t i = 0; i < gNumRuns; ++i) {
        const RUN &run = gRuns[i];
        if (run.numLocations < 0 || run.numLocations > RUN_MAXLOCATIONS || run.numConditions < 0) __builtin_trap();
        for (int32_t k = 0; k < run.numConditions; ++k) used += run.conditions[k].kind & 1;
    }
    if (gNumRunSpace > RUNSPACE_MAX) __builtin_trap();
    return used < 0;
}
