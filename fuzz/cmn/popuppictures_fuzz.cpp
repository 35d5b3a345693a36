// Fuzz target of the pop-up picture archive reader: the input is a
// "popups.abg" image (a shape file or an archive of them, either possibly
// refpack-packed); it is taken, its pictures registered with the texture
// manager (at most the table's forty), and all of it given back.  Seeds:
// the demo's archive, plain and packed, and an archive of two shape files.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/rm/rmpopup.h"
#include "core/mem.h"
#include "fuzz/support/fuzzenv.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FUZZENV_start();
    FEENGINE_setIngame(1);
    FETEXMGR_init(175);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0 || size > (1u << 16)) return 0;
    const int32_t before = FUZZ_allocatedblocks();
    void *image = MEM_alloc("fuzz popups", static_cast<int32_t>(size), 0);
    if (!image) return 0;
    std::memcpy(image, data, size);
    RMPOPUP_takeArchive(image, static_cast<int32_t>(size));
    RMPOPUP_initTextures();
    FUZZ_check(sFileDesc.total >= 0 && sFileDesc.total <= RMPOPUP_MAXSHAPES, "more pictures than the table holds");
    for (int32_t i = 0; i < sFileDesc.total; ++i) FUZZ_check(sFileDesc.desc[i] != nullptr, "a missing picture");
    FETEXMGR_purgeAllTextures();
    RMPOPUP_purgeBigFile();
    FUZZ_check(FUZZ_allocatedblocks() == before, "memory not given back");
    return 0;
}
