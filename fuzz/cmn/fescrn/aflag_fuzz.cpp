// Flag files as the flag loader reads them: any bytes served as a league's
// small (plain) and large name and as a kit file, read, unpacked when they announce a packed
// block, registered as art, shown in an object and freed again; everything
// the loader took is given back.
#include <cstdint>
#include <cstring>

#include "cmn/src/feeng/engine/feobj.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/fescrn/aflag.h"
#include "core/mem.h"
#include "fuzz/support/fuzzenv.h"

namespace {

const uint8_t *input;
size_t inputSize;

int32_t exists(const char *) { return 1; }
int32_t size(const char *) { return static_cast<int32_t>(inputSize); }
int32_t loadAt(const char *, void *buffer, int32_t maximum) {
    const int32_t n = static_cast<int32_t>(inputSize) < maximum ? static_cast<int32_t>(inputSize) : maximum;
    if (n > 0) std::memcpy(buffer, input, static_cast<size_t>(n));
    return n;
}

int32_t handler(FEOBJECT *, int32_t, uint32_t, uint32_t) { return 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t length) {
    static FESCREENREC screen{};
    static FEOBJECT flag{};
    static const bool ready = FUZZ_setup(
        (FUZZENV_start(), FERES_init(220160, "fuzz\\", "fuzz\\", "fuzz\\"), FERES_initFEMemory(512000),
         FERES_setExistfunc(exists), FERES_setSizefunc(size), FERES_setLoadAtfunc(0, loadAt),
         flag.size = sizeof flag, flag.id = FE_ID("FLAG"), flag.handler = flag.defaultHandler = handler,
         flag.screen = &screen, screen.objects = &flag, screen.count = 1, true),
        "the environment");
    if (!ready || length == 0 || length > 0x100000) return 0;
    input = data;
    inputSize = length;
    // A fresh stay: the resources remember file sizes by name.
    FERES_purgeFEMemory();
    FERES_initFEMemory(512000);
    FEOBJ_initFindObj(&screen);
    FETEXMGR_init(64);
    FERES_loadPath("fuzzart");  // no such file: an empty art path of mode 1
    const int32_t before = FUZZ_allocatedblocks();
    AFLAG_init();
    for (int32_t large = 0; large < 2; ++large) {
        const int32_t binding = AFLAG_loadFlag(FE_ID("FLAG"), &screen, 13, 0, large);
        FUZZ_check(binding >= 0, "the flag file was not taken");
        AFLAG_changeFlag(45, &screen, FE_ID("FLAG"));
        AFLAG_tick(&screen);
        const AFLAGFILE *file = AFLAG_getFileDesc(binding);
        FUZZ_check(file && file->state == AFLAG_READY && !file->raw, "a read left unfinished");
        FUZZ_check(AFLAG_isLoaded(&screen, FE_ID("FLAG")) == (file->image != nullptr), "a loaded file without image");
    }
    // The same bytes as a team's kit file, its three kits shown in turn.
    const int32_t kit = AFLAG_loadKit(FE_ID("FLAG"), &screen, "0045");
    FUZZ_check(kit >= 0, "the kit file was not taken");
    for (const FEOBJID shape : {FE_ID("HOME"), FE_ID("AWAY"), FE_ID("EXTR")}) {
        AFLAG_changeShape(&screen, FE_ID("FLAG"), shape);
        AFLAG_tick(&screen);
    }
    AFLAG_purge(&screen);
    FUZZ_check(FUZZ_allocatedblocks() == before, "the loader kept memory");
    FETEXMGR_purge();
    FERES_purgePath(1);
    FEOBJ_purgeFindObj(&screen);
    return 0;
}
