// Stream data chunks: the chunk reader over any bytes (the first two give
// the format and the channel count, the rest is the chunk, held in a block
// of exactly its size); every channel's data an accepted chunk names is
// then read as far as its unpacker reads it.
#include <cstdint>
#include <vector>

#include "fuzz/support/fuzzenv.h"
#include "sound/cmn/sndstrm.h"

namespace {
volatile uint32_t sink;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 2 || size > (1u << 20)) return 0;
    const int32_t format = data[0] % 3 == 0 ? 7 : (data[0] % 3 == 1 ? 10 : data[0]);
    const int32_t channels = data[1] % 8;
    FuzzBytes chunk(data + 2, data + size);
    const uint32_t bytes = static_cast<uint32_t>(chunk.size());
    uint32_t frames = 0, offsets[6] = {};
    const int32_t r = SNDSTRMI_parsedata(chunk.data(), bytes, format, channels, &frames, offsets);
    FUZZ_check(r >= -1 && r <= 1, "the chunk reader gives an unknown result");
    if (r != 1) return 0;
    FUZZ_check(channels >= 1 && channels <= 6, "a chunk of an impossible channel count was accepted");
    const uint64_t per = format == 10 ? 4 + (uint64_t(frames) + 27) / 28 * 15 : (format == 7 ? uint64_t(frames) * 2 : 0);
    const uint8_t *start = chunk.data() + 12 + 4 * channels;
    for (int32_t c = 0; c < channels; c++) {
        FUZZ_check(12 + 4 * uint64_t(channels) + offsets[c] + per <= bytes, "channel data reach past the chunk");
        for (uint64_t i = 0; i < per; i++) sink = sink + start[offsets[c] + i];
    }
    return 0;
}
