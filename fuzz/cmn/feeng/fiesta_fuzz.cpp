// The celebration effect's archive: any bytes loaded as "fiesta.big" (a
// block of exactly their size) for balloons, confetti and streamers; the
// sprites run and draw, every frame they show comes from the texture
// manager, and the purge gives back everything taken.
#include <cstdint>
#include <cstring>

#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/feeng/objects/fiesta.h"
#include "core/calllog.h"
#include "core/mem.h"
#include "fuzz/support/fuzzenv.h"

namespace {

const uint8_t *input;
size_t inputSize;

void *load(const char *, uint32_t flags) {
    void *block = MEM_alloc("fiesta.big", static_cast<int32_t>(inputSize ? inputSize : 1), flags);
    if (block && inputSize) std::memcpy(block, input, inputSize);
    return block;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool ready = FUZZ_setup((FUZZENV_start(), FERES_initFEMemory(512000), true), "the environment");
    if (!ready || size > 0x200000) return 0;
    input = data;
    inputSize = size;
    FERES_setLoadfunc(0, load);
    FETEXMGR_init(128);
    const int32_t before = FUZZ_allocatedblocks();
    FIESTA_resetColours(FIESTA_BALLOONS | FIESTA_CONFETTIS | FIESTA_STREAMERS);
    FIESTA_setColour(FIESTA_CONFETTIS, 1, 2, 3);
    FIESTA_setViewport(0, 0, 640, 480);
    FUZZ_check(FIESTA_init(2, 40, 32) == 1, "the sprites not made");
    FIESTA_tick(3);
    FIESTA_draw();
    CALLLOG_clear();
    FIESTA_purge();
    FUZZ_check(FUZZ_allocatedblocks() == before, "blocks kept after the purge");
    FETEXMGR_purge();
    FERES_setLoadfunc(0, nullptr);
    return 0;
}
