// Filling localised texts: numbered and printf-style conversions take
// argument texts only, the result stays inside its buffer.
#include "cmn/src/pauseMenus/pmutil.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Formats with two fixed argument texts, "Ab" and "7". The buffer holds 64 units whatever capacity
// says, so a row must not ask for more than 64.
std::u16string fill(const std::u16string &format, int32_t capacity, int32_t count = 2) {
    static const uint16_t a[] = {'A', 'b', 0}, b[] = {'7', 0};
    const uint16_t *const args[] = {a, b};
    uint16_t out[64];
    PMUTIL_fill(out, capacity, reinterpret_cast<const uint16_t *>(format.c_str()), args, count);
    return std::u16string(reinterpret_cast<const char16_t *>(out));
}

TEST(TextFill, ConversionsTakeTextsAndStayInTheBuffer) {
    const struct {
        std::u16string format;
        // capacity includes the terminator: 6 leaves room for the five characters "Ab on", and 1
        // leaves an empty text. With count 1, %2 has no argument and yields nothing.
        int32_t capacity, count;
        std::u16string result;
    } rows[] = {
        {u"%1 on for %2", 64, 2, u"Ab on for 7"},
        {u"%2/%1/%2", 64, 2, u"7/Ab/7"},
        {u"%d of %s, %02d left", 64, 2, u"Ab of 7,  left"},  // past the arguments: nothing
        {u"100%% %", 64, 2, u"100% %"},
        {u"%-08.3ld!", 64, 2, u"Ab!"},
        {u"%1 on for %2", 6, 2, u"Ab on"},
        {u"%1", 1, 2, u""},
        {u"%2", 64, 1, u""},
    };
    for (const auto &r : rows)
        EXPECT_EQ(fill(r.format, r.capacity, r.count), r.result)
            << std::string(r.format.begin(), r.format.end()) << " in " << r.capacity;
    // Starting from ones shows that a null format still writes the terminator.
    uint16_t out[4] = {1, 1, 1, 1};
    PMUTIL_fill(out, 4, nullptr, nullptr, 0);
    EXPECT_EQ(out[0], 0);
    // The lowest int32_t takes eleven characters with its sign, so twelve units just hold it and
    // the terminator.
    uint16_t n[12];
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t *>(PMUTIL_number(n, -2147483647 - 1))), u"-2147483648");
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t *>(PMUTIL_number(n, 0))), u"0");
}

}  // namespace
