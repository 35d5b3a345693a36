// Fuzz target of the face and hand layers' asset reading: the input, held as
// a memory block as the file loader gives it, is a motion image whose
// "!skel.o" and "!vexo" entries are linked; every bank animation is then
// added to an instance's face and hands, snapshotted and turned into a pose.
// Seeds: the demo's face and hand assets.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cmn/src/mo/mosecondary.h"
#include "cmn/src/mo/moworld.h"
#include "core/mem.h"
#include "fuzz/support/fuzzenv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    [[maybe_unused]] static const bool ready = FUZZ_setup(MEM_initsize(8 << 20) > 0, "memory class 0");
    if (size < 1 || size > (1u << 20)) return 0;
    static bool started = false;
    static MOWORLD world;
    if (!started) MOX_sysInitVEXO(), started = true;
    world = MOWORLD{};
    pMo = &world;
    void *block = MEM_alloc("moimage", static_cast<int32_t>(size), 0);
    if (!block) return 0;
    std::memcpy(block, data, size);
    MOSECONDARY_init();
    MOSECONDARY_initData(block);
    MOSECONDARY_INSTANCE *in = MOSECONDARY_initInstance();
    std::vector<float> pose(12 * MOSECONDARY_BONES, 0.0f);
    for (int32_t i = -1; in && i < 8; i++) {
        MOSECONDARY_setFaceAmbient(in, i, 1.0f);
        MOSECONDARY_add(in, i, 0, -1, i & 1, 1, -1, 1.0f);
        MOSECONDARY_add(in, i, 0, 512, 0, 0, 2, 2.0f);
        for (int32_t t = 0; t < 4; t++) {
            world.timer += 300;
            MOSECONDARY_SNAPSHOT s;
            MOSECONDARY_getSnapshot(in, &s);
            MOSECONDARY_getPose(in, &s, pose.data());
        }
        MOSECONDARY_getAnimLenghtSlow(i);
    }
    MOSECONDARY_purge();
    MEM_free(block);
    return 0;
}
