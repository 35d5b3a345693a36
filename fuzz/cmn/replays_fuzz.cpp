// Fuzz target of the replay contexts file reader: the input is the image.
// Whatever is taken, every list is played through the director's row loop
// (no recording is held, so playback rows end at once).
// Seeds: files made by the replay contexts writer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cmn/src/chore/choredirect.h"
#include "cmn/src/chore/chorereplay.h"
#include "core/mem.h"
#include "fuzz/support/fuzzenv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    [[maybe_unused]] static const bool ready = FUZZ_setup(MEM_initsize(8 << 20) > 0, "memory class 0");
    if (size > (1u << 16)) return 0;
    std::vector<uint8_t> image(data, data + size);
    AUTOREPLAY_setImage(image.data(), static_cast<int32_t>(image.size()));
    for (int32_t context = 0; context < AUTOREPLAY_CONTEXTS; ++context) {
        gReplayData.context = context;
        gReplayData.row = 0;
        for (int32_t update = 0; update < 64 && !AUTOREPLAY_update(update); ++update) {
        }
    }
    return 0;
}
