// Movie files: any bytes as a movie image in memory, played without sound
// through the movie player's chunk stream, header reading and decoder,
// every picture fetched to the end (at most 64).  Everything the player
// took is given back.
#include <cstdint>
#include <cstring>

#include "core/mem.h"
#include "fuzz/support/fuzzenv.h"
#include "lib/avlu/avplayer.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FUZZENV_start();
    AVLU::avlu_sys.SetKOVADefaults();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0 || size > (256u << 10)) return 0;
    const int32_t before = FUZZ_allocatedblocks();
    void *image = MEM_allocalign("movie", static_cast<int32_t>(size), 64, 0, 0);
    FUZZ_check(image != nullptr, "the movie image could not be held");
    std::memcpy(image, data, size);
    {
        AVLU::AV_PLAYER player(image, static_cast<int32_t>(size), 128 << 10, 1);
        AVLU::FRAME *f = player.GetFirstFrame(1, 33);
        for (int32_t n = 0; f && n < 64; ++n) {
            player.Decoder()->ReleaseFrame(f);
            f = player.GetFrame(static_cast<float>(player.Decoder()->GetCurrentFrameNumber() + 1));
        }
        if (f) player.Decoder()->ReleaseFrame(f);
    }
    MEM_free(image);
    FUZZ_check(FUZZ_allocatedblocks() == before, "the player kept a block");
    return 0;
}
