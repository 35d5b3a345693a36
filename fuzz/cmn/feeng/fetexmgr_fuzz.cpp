// Texture registration from an art file: any bytes loaded as a shape file (a
// block of exactly its size); every directory index and a few past it are
// registered and released, and the descriptors' pages lie inside the file.
#include <cstdint>
#include <cstring>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/feeng/feres.h"
#include "core/mem.h"
#include "fuzz/support/fuzzenv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool ready = FUZZ_setup((FUZZENV_start(), FERES_initFEMemory(512000), true), "the environment");
    if (!ready || size < 16 || size > 0x100000) return 0;
    void *file = MEM_alloc("art", static_cast<int32_t>(size), 0);
    if (!file) return 0;
    std::memcpy(file, data, size);
    FETEXMGR_init(16);
    int32_t count;
    std::memcpy(&count, data + 8, 4);
    const int32_t last = count < 0 ? 4 : (count > 64 ? 64 : count) + 4;
    const auto *begin = static_cast<const uint8_t *>(file);
    for (int32_t i = 0; i < last; ++i) {
        uint32_t id = 0;
        if (16 + 8 * (i + 1) <= static_cast<int32_t>(size)) std::memcpy(&id, begin + 16 + 8 * i, 4);
        FETEXDESC *d = FETEXMGR_registerTexture("art.ssh", file, id, i, static_cast<uint32_t>(i % 3));
        if (!d) continue;
        const auto *page = reinterpret_cast<const uint8_t *>(d->page);
        FUZZ_check(!page || (page >= begin && page + 16 <= begin + size), "a page outside the file");
        FETEXMGR_purgeTexture(d);
    }
    FETEXMGR_purge();
    MEM_free(file);
    return 0;
}
