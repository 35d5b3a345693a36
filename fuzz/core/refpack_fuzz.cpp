// Compressed blocks: the bounded decoder and the unpacker over any bytes, with
// the source held in a block of exactly its size and the destination of
// exactly the capacity given, so that a read or write past either shows.
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/refpack.h"
#include "fuzz/support/fuzzenv.h"

namespace {

constexpr int32_t MAXOUT = 1 << 22;  // larger blocks are only measured

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > (1u << 20)) return 0;
    FuzzBytes source(data, data + size);
    const int32_t n = static_cast<int32_t>(size);

    int32_t announced = REF_unpacksize(source.data(), n);
    FUZZ_check(announced >= 0, "negative unpacked size");

    int32_t used = -1;
    int32_t measured = REF_decodebound(nullptr, -1, source.data(), n, &used);
    FUZZ_check(measured >= 0 && used >= 0 && used <= n, "measuring reports a size or length out of range");
    FUZZ_check(measured == 0 || used > 0, "a decoded block consumed nothing");
    if (measured == 0 || measured > MAXOUT) return 0;

    // Decoding into room for exactly the block, and into one byte less.
    std::vector<uint8_t> out(static_cast<size_t>(measured));
    int32_t used2 = -1;
    FUZZ_check(REF_decodebound(out.data(), measured, source.data(), n, &used2) == measured && used2 == used,
               "decoding disagrees with measuring");
    std::vector<uint8_t> again(static_cast<size_t>(measured));
    if (REF_unpack(source.data(), n, again.data(), measured) == measured) {
        FUZZ_check(again == out, "the unpacker and the decoder give different bytes");
    }
    std::vector<uint8_t> small(static_cast<size_t>(measured - 1));
    FUZZ_check(REF_decodebound(small.data(), measured - 1, source.data(), n, nullptr) == 0,
               "a block larger than the capacity was decoded");
    FUZZ_check(REF_unpack(source.data(), n, small.data(), measured - 1) == 0,
               "a block larger than the capacity was unpacked");
    // A source cut short of what the block consumed never decodes.
    FuzzBytes cut(source.begin(), source.begin() + (used - 1));
    FUZZ_check(REF_decodebound(nullptr, -1, cut.data(), used - 1, nullptr) == 0, "a cut block decoded");
    return 0;
}
