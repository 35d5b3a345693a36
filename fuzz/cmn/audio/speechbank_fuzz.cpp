// The speech bank's readers: the index "speech.inf" (every phrase and
// variant looked up) and the name archive "audspc.big" (its two tables
// read for two teams and the players of both sides).
//
// Input: the index image, the separator, the archive image.
#include <cstdint>
#include <vector>

#include "cmn/src/audio/audspc.h"
#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/tm/teaminfo.h"
#include "core/lebytes.h"
#include "fuzz/support/fuzzenv.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FUZZENV_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > 1 << 20) return 0;
    std::vector<FuzzBytes> parts = FUZZ_split(data, size);
    parts.resize(2);
    // Exactly the bytes of each file, so that a read past the end is seen.
    const FuzzBytes &inf = parts[0];
    const FuzzBytes &big = parts[1];
    uint32_t events = 0, samples = 0;
    if (AUDSPC_checkIndex(inf.data(), static_cast<uint32_t>(inf.size()), &events, &samples)) {
        FUZZ_check(24 + 4ull * events + 3ull * samples <= inf.size(), "the index counts more than it holds");
        for (uint32_t id = 0; id <= events && id < 4096; ++id) {
            const int32_t count = AUDSPC_variantCount(inf.data(), static_cast<uint32_t>(inf.size()), id);
            FUZZ_check(count >= 0 && count <= 255 && static_cast<uint32_t>(count) <= samples, "a variant count");
            for (int32_t v = 0; v < 256; v += 17) {
                int32_t type = 0, offset = -1;
                if (AUDSPC_lookupSample(inf.data(), static_cast<uint32_t>(inf.size()), id, v, &type, &offset))
                    FUZZ_check(offset >= 0 && offset % 32 == 0 && type >= -128 && type <= 127, "a sample");
            }
        }
    }
    // Team and player ids taken from the archive's own words, where they are.
    uint16_t home = 1, away = 2;
    if (big.size() >= 64) {
        home = static_cast<uint16_t>(LE_read32(big.data() + big.size() - 8));
        away = static_cast<uint16_t>(LE_read32(big.data() + big.size() - 4));
    }
    VZDB_setIngameTeams(home, away);
    for (int32_t side = 0; side < 2; ++side) {
        FEteaminfo[side] = FETEAMINFO{};
        for (int32_t slot = 0; slot < FETEAMINFO_SLOTS; ++slot)
            FEteaminfo[side].playerId[slot] = big.size() >= 4u * (slot + 1) ? static_cast<int32_t>(LE_read32(
                                                                                   big.data() + 4 * slot))
                                                                             : slot + 1;
    }
    AUDSPC_readNameTables(big.data(), static_cast<int32_t>(big.size()));
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t clip = 0; clip < 3; ++clip) (void)AUDSPC_teamOffset(side, clip);
    int32_t out[3];
    FUZZ_check(!AUDSPC_findOffsets(big.data(), static_cast<uint32_t>(big.size()), home, 0, out), "want 0 found");
    return 0;
}
