// 16-bit formatting with a format from outside (string tables hold them):
// the input is the format's 16-bit units.  Every argument word points at one
// small writable 16-bit string, so any mix of conversions reads valid
// integers, doubles, strings and count targets; the output goes to a block
// of exactly the largest size the format can produce.
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/ustr.h"
#include "fuzz/support/fuzzenv.h"

namespace {

// At most 4 argument words per conversion ('*' width, '*' precision, a
// double): 12 conversions take at most the 48 words passed.
constexpr int32_t MAXCONVERSIONS = 12;
constexpr int32_t FIELD = 127;

uint16_t *formatwithwords(uint16_t *dst, const uint16_t *format, uint16_t *w) {
#define W4 w, w, w, w
#define W16 W4, W4, W4, W4
    return USTR_sprintf(dst, format, W16, W16, W16);
#undef W16
#undef W4
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > 8192) return 0;
    std::vector<uint16_t> format(size / 2 + 1, 0);
    for (size_t i = 0; i + 1 < size; i += 2) format[i / 2] = static_cast<uint16_t>(data[i] | data[i + 1] << 8);
    int32_t length = USTR_length(format.data());
    int32_t percents = 0;
    for (int32_t i = 0; i < length; i++) percents += format[static_cast<size_t>(i)] == '%';

    if (percents <= MAXCONVERSIONS) {
        // The argument: "ab" as 16-bit units, a byte string "a", and room
        // for the count a %n stores (which keeps a terminator in place).
        uint16_t word[8] = {'a', 'b', 0, 0, 0, 0, 0, 0};
        size_t room = static_cast<size_t>(length) * (FIELD + 1) + 1;
        std::vector<uint16_t> out(room);
        uint16_t *end = formatwithwords(out.data(), format.data(), word);
        FUZZ_check(end > out.data() && end <= out.data() + room && end[-1] == 0, "the result does not end in place");
    }

    // The two-argument substitution: each "%1" or "%2" grows by at most
    // the longer argument.
    const uint16_t a[] = {'x', 'y', 'z', 0};
    const uint16_t b[] = {0};
    std::vector<uint16_t> out(static_cast<size_t>(length) * 2 + 1);
    USTR_format2(out.data(), format.data(), a, b);
    FUZZ_check(USTR_length(out.data()) < static_cast<int32_t>(out.size()), "the substitution does not end in place");
    return 0;
}
