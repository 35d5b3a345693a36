// Fuzz target of the formation file: the input, loaded as a memory block as
// the file loader gives it, read through every record's name, places and
// fall-back chain.  Seed: the demo's formations from the formation writer.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "cmn/src/ai/tact/formation.h"
#include "cmn/src/arch/platformhooks.h"
#include "core/mem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool ready = MEM_initsize(8 << 20) > 0;
    if (!ready || size < 1 || size > (1u << 20)) return 0;
    void *block = MEM_alloc("formdata", static_cast<int32_t>(size), 0);
    if (!block) return 0;
    std::memcpy(block, data, size);
    gARCH[ARCH_FORMDATA] = reinterpret_cast<uint32_t>(block);
    int32_t places[11];
    for (int32_t i = 0, n = FORMATION_getNumFormations(); i < n; i++) {
        FORMATION_getPositions(i, places);
        FORMATION_getFormationNamed(reinterpret_cast<const char *>(FORMATION_getFormationIndexed(i)) + 12);
        AIFORM_reduceFormationIndexToNPlayers(i, 1);
    }
    gARCH[ARCH_FORMDATA] = 0;
    MEM_free(block);
    return 0;
}
