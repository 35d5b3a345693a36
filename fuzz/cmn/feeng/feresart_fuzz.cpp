// Art files of the front end: any bytes added as an art file of the screen's
// art (a block of exactly their size), their images registered, their
// shape-file descriptors and members looked up by name, the texture update
// run, and the file freed again; every descriptor's names stay within their
// fields and every page found lies inside the file.
#include <cstdint>
#include <cstring>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/feobj.h"
#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/feeng/feresrec.h"
#include "core/mem.h"
#include "fuzz/support/fuzzenv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool ready = FUZZ_setup(
        (FUZZENV_start(), FERES_init(220160, "fuzz\\", "fuzz\\", "fuzz\\"), FERES_initFEMemory(512000), true),
        "the environment");
    if (!ready || size == 0 || size > 0x100000) return 0;
    FETEXMGR_init(64);
    FERES_loadPath("fuzzart");  // no such file: an empty art path of mode 1
    void *file = MEM_alloc("art", static_cast<int32_t>(size), 0);
    if (!file) return 0;
    std::memcpy(file, data, size);
    const int32_t handle = FERES_addABGFile(file, 0);
    FUZZ_check(handle >= 0, "the art file was not taken");
    const auto *begin = static_cast<const uint8_t *>(file);
    for (const char *name : {"menu.ssh", "global.ssh", "a.ssh", "x\\MENU.SSH"}) {
        int32_t bytes = 0;
        const auto *found = static_cast<const uint8_t *>(FERES_getFilePointerSized(name, &bytes));
        FUZZ_check(!found || (found >= begin && bytes >= 0 && found + bytes <= begin + size), "a file outside the art");
        if (const FERESFILE *d = FERES_getFileDescriptor(name)) {
            char shape[FERES_SHAPENAME];
            for (int32_t i = 0; i < FERES_getNumShapes(d); ++i) {
                FERES_getShapeName(d, i, shape);
                FUZZ_check(std::strlen(shape) < FERES_SHAPENAME, "a shape name too long");
            }
        }
    }
    FETEXMGR_update();
    FERES_removeABGFile(handle);
    FETEXMGR_purge();
    FERES_purgePath(1);
    return 0;
}
