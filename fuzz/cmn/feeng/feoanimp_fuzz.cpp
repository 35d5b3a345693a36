// A streamed animation file as the animated picture takes it: any bytes in a
// block of exactly their size, handed to the completion of a load the
// picture waits for; its frame count stays within the frame tables and the
// file, and a completion that no picture waits for frees the file.
#include <cstdint>
#include <cstring>

#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "core/mem.h"
#include "fuzz/support/fuzzenv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool ready = FUZZ_setup((FUZZENV_start(), FERES_initFEMemory(512000), true), "the environment");
    if (!ready || size > 0x100000) return 0;
    void *file = MEM_alloc("stream", static_cast<int32_t>(size ? size : 1), 0);
    if (!file) return 0;
    if (size) std::memcpy(file, data, size);
    const int32_t frames = FEOANIMP_streamFrameCount(file, static_cast<int32_t>(size));
    FUZZ_check(frames >= 0 && frames <= FEOBJ_MAXFRAMES, "a frame count past the frame tables");
    FUZZ_check(size >= 10 ? frames <= static_cast<int32_t>(size) - 10 : frames == 0, "a frame count past the file");

    FESCREENREC screen{};
    FEOBJ_ANIMP picture{};
    picture.h.type = 7;
    picture.h.handler = FEOBJ_ANIMP_message;
    picture.h.screen = &screen;
    picture.animFlags = FEOANIM_STREAMING;
    picture.request = 3;
    screen.objects = &picture.h;
    screen.count = 1;
    // Not the active screen: the completion finds no picture and frees the file.
    FUZZ_check(FEOBJ_ANIMP_loadFileDoneCB(file, 3) == 0, "a completion taken by no waiting picture");
    return 0;
}
