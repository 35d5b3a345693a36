// Crowd data images: the crowd server's init over any bytes, held in a
// block of exactly their size; an image it accepts then runs a start, a
// few events and control changes and some hundred ticks, and the mixed
// level always indexes inside the curves.
#include <cstdint>

#include "cmn/src/audio/scrowd.h"
#include "fuzz/support/fuzzenv.h"
#include "sound/cmn/sndsys.h"

namespace {
int32_t play(int32_t, int32_t patch, const SNDPLAYOPTS *) { return patch; }
int32_t vol(int32_t, int32_t v) {
    FUZZ_check(v >= 0 && v <= 127, "a voice volume outside 0..127");
    return 0;
}
int32_t bend(int32_t, int32_t) { return 0; }
int32_t stop(int32_t) { return 0; }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FUZZENV_start();
    // The sound library's heap is its own block, outside the console memory
    // the memory classes manage.
    alignas(16) static uint8_t heap[0x20000];
    FUZZ_setup(SNDSYSI_init(heap, sizeof heap) == 0, "the sound library's start-up");
    SNDCROWD_calls = {play, vol, bend, stop};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > (1u << 16)) return 0;
    FuzzBytes image(data, data + size);
    if (SNDcrowdinit(0, image.data(), static_cast<uint32_t>(size)) < 0) {
        FUZZ_check(cs.state == SNDCROWD_IDLE, "a refused image left the server initialised");
        return 0;
    }
    SNDcrowdstart(127);
    for (int32_t t = 0; t < 400; t++) {
        if (t % 50 == 0) SNDcrowdevent(t / 50);
        if (t % 70 == 0) SNDcrowdcontrol((t * 37) % 512);
        iSNDcrowdserver();
        FUZZ_check(cs.mixedLevel >= 0 && cs.mixedLevel <= 511, "the mixed level left the curves");
    }
    SNDcrowdrestore();
    return 0;
}
