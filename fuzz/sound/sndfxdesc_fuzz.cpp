// Effect descriptions (reverb or effect graph) taken by the mixer: the first
// byte picks the output channels (1..6), the rest is the description, in a
// block of exactly its size.  A description that builds runs for a few
// slices with a voice sending to the wet bus.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/support/fuzzenv.h"
#include "sound/cmn/sndmem.h"
#include "sound/cmn/sndsys.h"
#include "sound/mix/sndfx.h"
#include "sound/mix/sndmix.h"

namespace {
alignas(64) uint8_t pool[0x40000];
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 2 || size > SNDFX_MAXDESCRIPTION) return 0;
    std::memset(pool, 0, sizeof(pool));
    SNDMEMI_init(pool, sizeof(pool));
    const uint8_t channels = static_cast<uint8_t>(1 + data[0] % 6);
    const MIXCONFIG config = {48000, 1, channels, 0, 0, nullptr};
    if (MIX_create(&config) < 0) return 0;
    FuzzBytes d(data + 1, data + size);
    if (MIX_initreverb(48000, d.data(), static_cast<uint32_t>(d.size())) == 0) {
        static const int16_t tone[32] = {0, 9000, 16000, 9000, 0, -9000, -16000, -9000, 0, 9000, 16000,
                                         9000, 0, -9000, -16000, -9000, 0, 9000, 16000, 9000, 0, -9000,
                                         -16000, -9000, 0, 9000, 16000, 9000, 0, -9000, -16000, -9000};
        if (MIX_playinit(0, 7, 1, tone, 0, nullptr, 1, 32, 0, 31, sizeof(tone), 0, 0) == 0) {
            MIX_setpitch(0, 65536);
            SNDMIX_setwetgain(0, 0, 1.0f);
            MIX_play(0);
        }
        std::vector<int16_t> out(6 * 512);
        int16_t *planes[6];
        for (int32_t c = 0; c < 6; c++) planes[c] = out.data() + 512 * c;
        for (int32_t s = 0; s < 6; s++) MIX_audio(planes, 512);
    }
    MIX_restorereverb();
    MIX_destroy();
    sndgs.pool = nullptr;
    return 0;
}
