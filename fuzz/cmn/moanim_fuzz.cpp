// Fuzz target of the motion image reader: the input, held as a memory block
// as the file loader gives it, registered into a small motion world; every
// registered animation is then read through its frame cache, forward and
// in a few steps back, and its root, ball and facing tracks are read at every key.  Seeds:
// the demo's body animations and small packed and whole-frame images.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "cmn/src/mo/mocontxt.h"
#include "cmn/src/mo/moworld.h"
#include "core/mem.h"
#include "fuzz/support/fuzzenv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    [[maybe_unused]] static const bool ready = FUZZ_setup(MEM_initsize(8 << 20) > 0, "memory class 0");
    if (size < 1 || size > (1u << 20)) return 0;
    static bool world = false;
    if (!world) {
        MO_init(0, 4, 0);
        FUZZ_setup(pMo && pMo->anims, "the motion world");
        world = true;
    }
    void *block = MEM_alloc("moimage", static_cast<int32_t>(size), 0);
    if (!block) return 0;
    std::memcpy(block, data, size);
    MO_addAnimList(block);
    MOCONTXT cache{};
    for (int32_t i = 0; i < pMo->rowCount; i++) {
        MOANIM *row = MO_locateAnimN(i);
        if (!row || !MOANIM_isLoaded(row)) continue;
        MOCONTXT_clear(&cache);
        MOCONTXT_setAnim(&cache, row);
        const int32_t frames = MOANIM_getFrameCount(row);
        int32_t p[3];
        for (int32_t k = 0; k <= frames; k++) {
            MOCONTXT_locateFrame(&cache, k);
            const int32_t t = k * MOANIM_keyLength(row) + 100;
            MOANIM_getPosition(row, t, k & 1, 0x8000, p);
            MOANIM_getBall(row, t, 0, p);
            MOANIM_getFacingInterpolate(row, t, 1);
        }
        // Going back restarts the decoder at frame 0: a few steps back cover
        // that path without making a long image cost frames squared.
        const int32_t back = frames / 8 + 1;
        for (int32_t k = frames; k >= 0; k -= back) MOCONTXT_locateFrame(&cache, k);
        MOANIM_searchPhase(row, 0, 0, 1, 0, 100, 6);
    }
    MO_removeAnimList(block);
    for (int32_t i = 0; i < pMo->rowCount; i++) pMo->anims[i] = MOANIM{{}, MOANIM_FREE, 0, 0, nullptr};
    MEM_free(block);
    return 0;
}
