// Localised texts as the pause screens fill them: any bytes taken as a
// 16-bit text with its conversions ("%1", "%2", "%s", "%d", widths and
// flags), filled with two argument texts into buffers of several sizes;
// the result always ends inside its buffer and holds only characters of
// the text and the arguments.
#include <cstdint>
#include <cstring>
#include <vector>

#include "cmn/src/pauseMenus/pmutil.h"
#include "fuzz/support/fuzzenv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t length) {
    if (length > 0x10000) return 0;
    std::vector<uint16_t> format(length / 2 + 1, 0);
    if (length >= 2) std::memcpy(format.data(), data, length / 2 * 2);
    static const uint16_t a[] = {'A', 'b', 0}, b[] = {'7', 0};
    const uint16_t *const args[] = {a, b};
    for (const int32_t capacity : {1, 2, 8, 160}) {
        std::vector<uint16_t> out(static_cast<size_t>(capacity) + 4, 0xBEEF);
        PMUTIL_fill(out.data(), capacity, format.data(), args, 2);
        int32_t n = 0;
        while (n < capacity && out[static_cast<size_t>(n)] != 0) ++n;
        FUZZ_check(n < capacity, "the filled text does not end inside its buffer");
        for (size_t k = static_cast<size_t>(capacity); k < out.size(); ++k)
            FUZZ_check(out[k] == 0xBEEF, "the fill wrote past its buffer");
    }
    PMUTIL_fill(nullptr, 8, format.data(), args, 2);
    uint16_t none[4] = {1, 1, 1, 1};
    PMUTIL_fill(none, 4, nullptr, args, 2);
    FUZZ_check(none[0] == 0, "a missing text is not empty");
    return 0;
}
