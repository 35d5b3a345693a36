// Scene and file-directory listings of the scene manager's stand-in: any
// bytes as the match scene's text and as the directory file's text.  Every
// name resolves to a function that does nothing (an enable word bound to it
// reads its code), so the readers, the slot calls and the enable-word reads
// run.  Everything the scene took is given back.
#include <cstdint>
#include <cstring>

#include "core/mem.h"
#include "fuzz/support/fuzzenv.h"
#include "lib/duva/duva.h"
#include "lib/duva/vfs.h"

namespace {
void nothing(void *) {}
void *resolve(const char *) { return reinterpret_cast<void *>(&nothing); }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FUZZENV_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > (64u << 10)) return 0;
    const std::vector<FuzzBytes> parts = FUZZ_split(data, size);
    const int32_t before = FUZZ_allocatedblocks();
    const FuzzBytes &scene = parts[0];
    DUVASCENE *s = DUVA_loadSceneText(reinterpret_cast<const char *>(scene.data()),
                                      static_cast<int32_t>(scene.size()), resolve);
    FUZZ_check(s != nullptr, "the scene was not made");
    FUZZ_check(s->slotCount <= DUVA_SLOTS && s->bindCount <= DUVA_BINDS, "the scene holds more than its room");
    DUVA_renderScene(s);
    DUVA_freeScene(s);
    if (parts.size() > 1) {
        const FuzzBytes &dir = parts[1];
        VFS_initText(reinterpret_cast<const char *>(dir.data()), static_cast<int32_t>(dir.size()), nullptr);  // steps unresolved
        FUZZ_check(VFS_fileCount() <= VFS_FILES && VFS_stepCount() <= VFS_STEPS, "the directory holds more than its room");
        VFS_runLoadSteps();
        VFS_purge();
    }
    FUZZ_check(FUZZ_allocatedblocks() == before, "the scene kept a block");
    return 0;
}
