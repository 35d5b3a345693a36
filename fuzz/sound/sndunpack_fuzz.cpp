// Sample unpackers over any sample data: the first 12 bytes choose the
// format (16-bit or ZVXA), the length and the loop points, the rest is the
// data, held in a block of exactly its size.  The voice is pulled through
// its chain in requests of varied sizes; no read may leave the data.
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/lebytes.h"
#include "fuzz/support/fuzzenv.h"
#include "sound/cmn/sndmem.h"
#include "sound/cmn/sndsys.h"
#include "sound/mix/sndmix.h"

namespace {
alignas(64) uint8_t pool[0x20000];
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 12 || size > (1u << 16)) return 0;
    std::memset(pool, 0, sizeof(pool));
    SNDMEMI_init(pool, sizeof(pool));
    const MIXCONFIG config = {48000, 1, 1, 0, 0, nullptr};
    if (MIX_create(&config) < 0) return 0;
    const int32_t format = data[0] & 1 ? 10 : 8;
    const uint32_t length = LE_read32(data + 1) & 0xFFFFFu;
    const int32_t loopstart = static_cast<int32_t>(LE_read32(data + 4) & 0xFFFFFu) - 8;
    const int32_t loopend = static_cast<int32_t>(LE_read32(data + 7) & 0xFFFFFu) - 8;
    const int32_t pitch = 0x8000 + (data[11] << 9);
    FuzzBytes samples(data + 12, data + size);
    if (MIX_playinit(0, format, 1, samples.data(), 0, nullptr, 1, length, loopstart, loopend,
                     static_cast<uint32_t>(samples.size()), 0, 0) == 0) {
        MIX_setpitch(0, pitch);
        SNDMIX_setdrygain(0, 0, 1.0f);
        MIX_play(0);
        std::vector<int16_t> out(512);
        int16_t *planes[1] = {out.data()};
        for (int32_t i = 0; i < 8; i++) MIX_audio(planes, 16 + 16 * ((data[i] >> 2) % 32));
        const int32_t at = MIX_getframe(0);
        FUZZ_check(at >= -1, "a source position below -1");
    }
    MIX_destroy();
    sndgs.pool = nullptr;
    return 0;
}
