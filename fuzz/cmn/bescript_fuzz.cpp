// Fuzz target of the scripted-sequence archive "aiscript.viv": the input,
// loaded as a memory block as the file loader gives it, indexed (every
// script paired with its index member, checked to unpack and its location
// written in), then each indexed script looked up by its name and unpacked
// as the match does.  Seeds: archives of the script writer, whole and with
// a script's bytes inverted.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "cmn/src/ai/script/script.h"
#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/be/bescript.h"
#include "cmn/src/chore/choretask.h"
#include "core/mem.h"
#include "fuzz/support/fuzzenv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    [[maybe_unused]] static const bool ready = FUZZ_setup(MEM_initsize(8 << 20) > 0, "memory class 0");
    if (size < 1 || size > (1u << 20)) return 0;
    const int32_t before = FUZZ_allocatedblocks();
    void *block = MEM_alloc("aiscript", static_cast<int32_t>(size), 0);
    if (!block) return 0;
    std::memcpy(block, data, size);
    gARCH[ARCH_AISCRIPT] = reinterpret_cast<uint32_t>(block);
    BESCRIPT_init();
    FUZZ_check(ScriptControl.count >= 0 && ScriptControl.count <= SCRIPT_MAXSCRIPTS, "index count out of range");
    const uint8_t *begin = static_cast<const uint8_t *>(block), *end = begin + size;
    for (int32_t i = 0; i < ScriptControl.count; ++i) {
        const uint8_t *entry = static_cast<const uint8_t *>(ScriptControl.scripts[i]);
        FUZZ_check(entry >= begin && entry + 16 <= end, "an index entry outside the archive");
        char name[9] = {};
        std::memcpy(name, entry + 4, 8);
        if (name[0]) CHOREO_name2pScript(name);
    }
    BESCRIPT_purge();
    gARCH[ARCH_AISCRIPT] = 0;
    MEM_free(block);
    FUZZ_check(FUZZ_allocatedblocks() == before, "memory not given back");
    return 0;
}
