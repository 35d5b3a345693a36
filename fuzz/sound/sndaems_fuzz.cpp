// Event-module images: part 0 a system image, part 1 a module bank, part 2
// the values of the event blocks.  Both images are checked over exactly
// their bytes; when they check out they are added, every event is begun,
// updated and ended with evaluations between, every global is set, and
// everything is removed again: nothing may read outside the images (each
// lies in a block of exactly its size) and the library's pool gets every
// block back.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/support/fuzzenv.h"
#include "sound/cmn/sndaems.h"
#include "sound/cmn/sndmem.h"
#include "sound/cmn/sndsys.h"

namespace {
alignas(64) uint8_t pool[0x40000];
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > (1u << 16)) return 0;
    const std::vector<FuzzBytes> parts = FUZZ_split(data, size);
    FuzzBytes sys(parts[0]);
    FuzzBytes bank(parts.size() > 1 ? parts[1] : FuzzBytes{});
    const FuzzBytes values(parts.size() > 2 ? parts[2] : FuzzBytes{});
    const int32_t rs = SNDAEMSI_checksystem(sys.data(), static_cast<uint32_t>(sys.size()));
    const int32_t rb = SNDAEMSI_checkmodulebank(bank.data(), static_cast<uint32_t>(bank.size()));
    FUZZ_check(rs == 0 || rs == SNDERR_FAIL, "the system check gives an unknown result");
    FUZZ_check(rb == 0 || rb == SNDERR_FAIL, "the module bank check gives an unknown result");
    if (rs < 0) return 0;

    std::memset(pool, 0, sizeof(pool));
    SNDMEMI_init(pool, sizeof(pool));
    const int32_t blocks = sndgs.pool->count;
    sndgs.inited = 1;  // for the 100 Hz client table only
    sndaems = SNDAEMS{};
    if (SNDAEMSI_addsystem(sys.data(), static_cast<uint32_t>(sys.size())) == 0) {
        if (rb == 0) SNDAEMSI_addmodulebank(bank.data(), "fuzz.str", 0, nullptr);
        size_t at = 0;
        for (int32_t e = 0; e < sndaems.nevents && e < 16; e++) {
            const uint8_t *ev = sndaems.events + 32 * e;
            const int32_t params = ev[0] | static_cast<int8_t>(ev[1]) << 8;
            std::vector<int32_t> block(1 + static_cast<size_t>(params), 0);
            block[0] = e;
            for (int32_t p = 0; p < params && at < values.size(); p++, at++)
                block[1 + p] = static_cast<int8_t>(values[at]) * 37;
            const int32_t id = SNDAEMSI_beginevent(block.data());
            for (int32_t t = 0; t < 3; t++) SNDAEMSI_updatemodules(0);
            SNDAEMSI_updateevent(id, block.data());
            SNDAEMSI_updatemodules(0);
            SNDAEMSI_endevent(id, block.data());
            for (int32_t t = 0; t < 3; t++) SNDAEMSI_updatemodules(0);
        }
        for (int32_t g = 0; g < sndaems.nglobals && g < 16; g++) SNDAEMSI_setglobal(g, 1000 * g - 3000);
        SNDAEMSI_updatemodules(1);
        SNDAEMSI_removesystem();
    }
    FUZZ_check(sndgs.pool->count == blocks, "blocks are left after the system was removed");
    sndgs.inited = 0;
    sndgs.clients100hz = 0;
    sndgs.pool = nullptr;
    sndaems = SNDAEMS{};
    return 0;
}
