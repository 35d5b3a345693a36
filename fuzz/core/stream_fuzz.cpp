// Chunked streams over memory images: a stream of a fuzzed shape (buffer
// size, taps, filters on the chunk ids) reads up to four images of any bytes,
// each held in a block of exactly its size; every tap is drained, each chunk
// it gets checked to lie inside the ring and read whole, and released.
//
// Input: a parameter part (buffer size, taps, filter values, greedy level),
// then each image after a separator.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "core/filesys.h"
#include "core/lebytes.h"
#include "core/stream.h"
#include "fuzz/support/fuzzenv.h"

namespace {

constexpr int32_t MAXIMAGES = 4;
constexpr int32_t MAXTAPS = 4;

uint8_t param(const FuzzBytes &p, size_t i) { return i < p.size() ? p[i] : 0; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FUZZENV_start();
    FUZZ_setup(FILESYS_init(8, 0, 16) > 0, "the file system");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > (1u << 20)) return 0;
    std::vector<FuzzBytes> parts = FUZZ_split(data, size);
    if (parts.size() < 2 || parts.size() > MAXIMAGES + 1) return 0;
    const FuzzBytes &p = parts[0];

    const int32_t buffer = STREAM_MINBUFFER + (param(p, 0) | param(p, 1) << 8) % 65536;
    const int32_t taps = 1 + param(p, 2) % MAXTAPS;
    const int32_t filters = taps + 1;
    const uint8_t endbytes[4] = {param(p, 3), param(p, 4), param(p, 5), param(p, 6)};
    const uint32_t endid = LE_read32(endbytes);
    const int32_t blocksize = STREAM_overhead(8, filters, taps) + buffer;
    std::vector<uint8_t> storage(static_cast<size_t>(blocksize) + 64);
    uint8_t *block = storage.data() + (64 - reinterpret_cast<uintptr_t>(storage.data()) % 64) % 64;
    STREAMHANDLE h = STREAM_create(8, filters, taps, block, blocksize);
    FUZZ_check(h != nullptr, "a stream of a valid shape was refused");
    STREAMHEADERtag *s = h->stream;
    // Slot k sends chunks whose first id byte matches to tap k+1; the rest
    // go to tap 1 or are discarded.
    for (int32_t k = 0; k < taps; k++) STREAM_setfilter(h, k, 0xFF, param(p, 7 + k), k + 1);
    STREAM_setfilter(h, taps, 0, 0, param(p, 11) & 1 ? STREAM_DISCARD : 1);
    STREAM_setgreedylevel(h, param(p, 12) * 64);

    std::vector<std::unique_ptr<FuzzBytes>> images;
    for (size_t i = 1; i < parts.size(); i++) {
        // An empty image would ask the stream to measure it; that form is
        // not fed here.
        if (parts[i].empty()) continue;
        images.push_back(std::make_unique<FuzzBytes>(parts[i]));
        STREAM_queuemem(h, images.back()->data(), static_cast<int32_t>(images.back()->size()), endid);
    }

    uint32_t sum = 0;
    for (int32_t round = 0; round < 1000000; round++) {
        bool got = false;
        for (int32_t t = 1; t <= taps; t++) {
            STREAMHANDLE tap = STREAM_taphandle(h, t);
            uint8_t *chunk = static_cast<uint8_t *>(STREAM_get(tap));
            if (!chunk) continue;
            got = true;
            uint32_t n = LE_read32(chunk + 4);
            FUZZ_check(chunk >= s->bufstart && n >= 8 && n <= static_cast<uint32_t>(s->bufend - chunk),
                       "a chunk outside the ring");
            for (uint32_t i = 0; i < n; i++) sum += chunk[i];
            STREAM_release(tap, chunk);
        }
        if (!got) break;
    }
    // Memory images are read as room is made: with every tap drained nothing
    // is left to wait for.
    FUZZ_check(STREAM_state(h) == STREAM_IDLE, "the stream stops with nothing to take");
    (void)sum;
    STREAM_destroy(h);
    return 0;
}
