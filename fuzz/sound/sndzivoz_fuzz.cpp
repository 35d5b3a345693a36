// Speech streams: the first part is a one-shot sound played through the
// mixer's speech unpacker (its first byte picks the length), the further
// parts are packets fed to the decoder as the packet unpacker does (flag
// byte, then a fresh stream or a continuation).  Every part lies in a block
// of exactly its size: no read may leave it.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/support/fuzzenv.h"
#include "sound/cmn/sndmem.h"
#include "sound/cmn/sndsys.h"
#include "sound/mix/sndmix.h"
#include "sound/mix/sndzivoz.h"

namespace {
alignas(64) uint8_t pool[0x20000];
UTALKSTATE talk;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1 || size > (1u << 16)) return 0;
    const std::vector<FuzzBytes> parts = FUZZ_split(data, size);
    std::memset(pool, 0, sizeof(pool));
    SNDMEMI_init(pool, sizeof(pool));
    const MIXCONFIG config = {24000, 1, 1, 0, 0, nullptr};
    if (MIX_create(&config) < 0) return 0;
    {
        FuzzBytes one(parts[0].begin() + (parts[0].empty() ? 0 : 1), parts[0].end());
        const uint32_t length = parts[0].empty() ? 0 : 100u * parts[0][0];
        if (MIX_playinit(0, ZIVOZ_FORMAT, 1, one.data(), 0, nullptr, 1, length, 0, 0,
                         static_cast<uint32_t>(one.size()), 0, 0) == 0) {
            SNDMIX_setdrygain(0, 0, 1.0f);
            MIX_play(0);
            std::vector<int16_t> out(512);
            int16_t *planes[1] = {out.data()};
            for (int32_t i = 0; i < 8; i++) MIX_audio(planes, 256 + 16 * (i % 3));
        }
    }
    MIX_destroy();
    sndgs.pool = nullptr;
    initmut(nullptr, 0, &talk);
    for (size_t k = 1; k < parts.size(); k++) {
        const FuzzBytes packet(parts[k]);
        if (packet.empty()) continue;
        if (packet[0]) initmut(packet.data() + 1, static_cast<uint32_t>(packet.size() - 1), &talk);
        else ZIVOZ_continue(&talk, packet.data() + 1, static_cast<uint32_t>(packet.size() - 1));
        for (int32_t f = 0; f < 3; f++) decodemut(&talk);
        FUZZ_check(talk.valid >= 8 && talk.padding >= 0 && talk.padding <= talk.valid, "the bit reader's counts");
    }
    return 0;
}
