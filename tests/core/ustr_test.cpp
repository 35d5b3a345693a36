/*
 * Checks the 16-bit string routines: searching, comparing, copying, placeholder substitution and
 * the printf-style formatters. Byte literals are widened through W on the way in, and show turns
 * results back into ASCII, so expectations can be plain strings. One table of Row entries feeds
 * two parameterized tests, the first through the unbounded formatter and the second through the
 * bounded one, which must agree. Strings, star arguments and oversized fields have tests of their
 * own, and buffers filled with 0x5A5A reveal a write past the permitted end.
 */
#include "core/ustr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A 16-bit copy of a byte string (bytes kept as 0-255), for formats and
// operands.
struct W {
    std::vector<uint16_t> v;
    explicit W(const char *s) {
        // Going through unsigned char matters where char is signed: byte 0xE9 would otherwise
        // widen to 0xFFE9 instead of 0x00E9.
        for (; *s; s++) v.push_back(static_cast<unsigned char>(*s));
        v.push_back(0);
    }
    // The pointer belongs to the vector. A temporary W lives until the end of the full expression,
    // so it can be passed straight to a call, but its pointer must not be kept for a later
    // statement.
    operator const uint16_t *() const { return v.data(); }
};

// The text as ASCII, other characters as \x{XXXX}.
std::string show(const uint16_t *s) {
    std::string out;
    for (; *s; s++) {
        if (*s >= 32 && *s < 127) {
            out += static_cast<char>(*s);
        } else {
            // An escape takes 8 characters and a terminator, so 16 bytes leave room to spare.
            char hex[16];
            std::snprintf(hex, sizeof hex, "\\x{%04X}", *s);
            out += hex;
        }
    }
    return out;
}

TEST(UstrSearch, FindcharFindAndCompare) {
    EXPECT_EQ(USTR_length(W("")), 0);
    EXPECT_EQ(USTR_length(W("hello")), 5);
    EXPECT_EQ(USTR_findchar(W("hello"), 'l'), 2);
    // The literal pins the value of the not-found result; the next line checks the same result
    // through its constant.
    EXPECT_EQ(USTR_findchar(W("hello"), 'z'), 65535);
    EXPECT_EQ(USTR_findchar(W(""), 'a'), USTR_NOTFOUND);

    // The match at 0 fails on its third character, so the search has to start again after a
    // partial match.
    EXPECT_EQ(USTR_find(W("abcabd"), W("abd")), 3);
    EXPECT_EQ(USTR_find(W("abc"), W("cd")), USTR_NOTFOUND);  // runs past the end of s
    // An empty pattern is found at 0 in a non-empty string, yet is not found in an empty one.
    EXPECT_EQ(USTR_find(W("abc"), W("")), 0);
    EXPECT_EQ(USTR_find(W(""), W("")), USTR_NOTFOUND);

    EXPECT_EQ(USTR_ncompare(W("abc"), W("xyz"), 0), 0);
    EXPECT_EQ(USTR_ncompare(W("abc"), W("abd"), 2), 0);
    EXPECT_EQ(USTR_ncompare(W("abc"), W("abd"), 3), 'c' - 'd');
    // The result is the difference at the first mismatch. The shorter string's terminator counts
    // as 0 there, giving 0 - 'c', although the limit of 5 would allow more characters.
    EXPECT_EQ(USTR_ncompare(W("ab"), W("abc"), 5), -'c');
    EXPECT_EQ(USTR_compare(W("abc"), W("ab")), 'c');
    EXPECT_EQ(USTR_compare(W("same"), W("same")), 0);
    // Characters compare as unsigned 16-bit values.
    const uint16_t hi[] = {0xFFFF, 0}, lo[] = {0x0001, 0};
    // 0xFFFF - 0x0001 is 0xFFFE; a signed 16-bit comparison would give -1 - 1 = -2.
    EXPECT_EQ(USTR_compare(hi, lo), 0xFFFE);
}

TEST(UstrCopy, CopiesAlwaysTerminate) {
    uint16_t dst[8];
    std::fill(std::begin(dst), std::end(dst), 0x5A5A);
    // The count leaves out the terminator: 3 characters fill dst[0] to dst[2], the terminator goes
    // to dst[3], and dst[4] keeps its fill. A destination therefore needs one unit more than the
    // count.
    USTR_ncopy(dst, W("abcdef"), 3);
    EXPECT_EQ(show(dst), "abc");
    EXPECT_EQ(dst[4], 0x5A5A);
    USTR_copy(dst, W("xy"));
    EXPECT_EQ(show(dst), "xy");
    USTR_copycstr(dst, "\xE9t\xE9");
    EXPECT_EQ(show(dst), "\\x{00E9}t\\x{00E9}");
}

TEST(UstrSnprintf, LongTextIsCutAndTerminated) {
    std::vector<uint16_t> name(2000, 'n');
    name.push_back(0);
    std::vector<uint16_t> buffer(1100, 0x5A5A);
    // The full text is 2000 letters and two brackets, hence 2002. The capacity includes the
    // terminator, so 1023 characters are kept and index 1024 is the first unit outside.
    EXPECT_EQ(USTR_snprintf(buffer.data(), 1024, W("[%s]"), name.data()), 2002);
    EXPECT_EQ(USTR_length(buffer.data()), 1023);
    EXPECT_EQ(buffer[0], '[');
    EXPECT_EQ(buffer[1022], 'n');
    EXPECT_EQ(buffer[1024], 0x5A5A);
    EXPECT_EQ(USTR_snprintf(buffer.data(), 0, W("x")), 1);  // no room: nothing written
    EXPECT_EQ(buffer[0], '[');
    EXPECT_EQ(USTR_snprintf(buffer.data(), 1, W("%d"), 12345), 5);
    EXPECT_EQ(buffer[0], 0);
}

TEST(UstrFormat, ReplacesPlaceholders) {
    uint16_t dst[64];
    // The digit picks the argument, whatever the order in the text, and a percent sign without a
    // placeholder digit is copied as it is.
    USTR_format2(dst, W("%2 beats %1 (100%)"), W("Reds"), W("Blues"));
    EXPECT_EQ(show(dst), "Blues beats Reds (100%)");
    // With one argument %2 becomes empty, while %3 stays as literal text.
    USTR_format1(dst, W("[%1|%2|%3]"), W("a"));
    EXPECT_EQ(show(dst), "[a||%3]");
}

// Selects the C++ type handed to the variadic call, which must match what the conversion in the
// format reads.
enum ARG { NONE, INT, INT2, DBL, PTR };

struct Row {
    const char *format;
    ARG kind;
    long long a;  // int, pointer or the first of two ints
    double d;     // the double, or the second int of INT2
    const char *expected;
};

std::string format(const Row &r) {
    uint16_t out[512];
    W f(r.format);
    uint16_t *end = nullptr;
    switch (r.kind) {
    case NONE: end = USTR_sprintf(out, f); break;
    // The field is a long long; without the cast the variadic call would pass the wrong type for
    // an int conversion.
    case INT: end = USTR_sprintf(out, f, static_cast<int>(r.a)); break;
    case INT2: end = USTR_sprintf(out, f, static_cast<int>(r.a), static_cast<int>(r.d)); break;
    case DBL: end = USTR_sprintf(out, f, r.d); break;
    case PTR: end = USTR_sprintf(out, f, reinterpret_cast<void *>(static_cast<uintptr_t>(r.a))); break;
    }
    // The result points just past the terminator.
    EXPECT_EQ(end - out, USTR_length(out) + 1) << r.format;
    return show(out);
}

class UstrSprintf : public testing::TestWithParam<Row> {};

TEST_P(UstrSprintf, Formats) { EXPECT_EQ(format(GetParam()), GetParam().expected) << GetParam().format; }

// The bounded formatter writes what the unbounded one writes, cut to its
// capacity and always terminated, and answers the uncut length.
int32_t formatBounded(const Row &r, uint16_t *out, int32_t capacity) {
    W f(r.format);
    switch (r.kind) {
    case NONE: return USTR_snprintf(out, capacity, f);
    case INT: return USTR_snprintf(out, capacity, f, static_cast<int>(r.a));
    case INT2: return USTR_snprintf(out, capacity, f, static_cast<int>(r.a), static_cast<int>(r.d));
    case DBL: return USTR_snprintf(out, capacity, f, r.d);
    case PTR: return USTR_snprintf(out, capacity, f, reinterpret_cast<void *>(static_cast<uintptr_t>(r.a)));
    }
    return -1;
}

TEST_P(UstrSprintf, BoundedFormatterAgreesAndCuts) {
    const Row &r = GetParam();
    if (std::string(r.format).find("%n") != std::string::npos) return;  // stores a count, prints nothing
    uint16_t out[512];
    const int32_t length = formatBounded(r, out, 512);
    EXPECT_EQ(show(out), r.expected) << r.format;
    EXPECT_EQ(length, USTR_length(out)) << r.format;
    // One unit more than the capacity of 4 passed below, so small[4] acts as a guard.
    uint16_t small[5];
    std::fill(std::begin(small), std::end(small), 0x5A5A);
    EXPECT_EQ(formatBounded(r, small, 4), length) << r.format;
    // Cuts the full output to what a capacity of 4 can hold: "0007" becomes "000", while an output
    // shorter than 3 just gets its terminator rewritten.
    out[length < 3 ? length : 3] = 0;
    EXPECT_EQ(show(small), show(out)) << r.format;
    EXPECT_EQ(small[4], 0x5A5A) << r.format;
}

// Several rows differ from the C library's printf and must stay so. Zero padding counts digits
// without the sign or prefix, so "%+05d" of 5 gives "+00005", while space padding includes them. A
// plus flag prints zero with a space, an integer precision has no effect, and a fraction below 1
// has no leading zero.
INSTANTIATE_TEST_SUITE_P(
    Table, UstrSprintf,
    testing::Values(
        // Widths, zero padding and justification.
        Row{"%04d", INT, 7, 0, "0007"}, Row{"%-5d|", INT, 42, 0, "42   |"}, Row{"%5d", INT, -42, 0, "  -42"},
        Row{"%-6d|", INT, -42, 0, "-42   |"}, Row{"%05d", INT, -42, 0, "-00042"}, Row{"%-05d|", INT, 42, 0, "42   |"},
        Row{"%*d|", INT2, 5, 42, "   42|"}, Row{"%.3d", INT, 42, 0, "42"}, Row{"%d", INT, 0, 0, "0"},
        Row{"%d", INT, INT_MIN, 0, "-2147483648"}, Row{"%i", INT, -7, 0, "-7"},
        // Sign and space flags.
        Row{"%+d", INT, 0, 0, " 0"}, Row{"%+d", INT, 5, 0, "+5"}, Row{"%+d", INT, -5, 0, "-5"},
        Row{"% d", INT, 5, 0, " 5"}, Row{"% d", INT, 0, 0, " 0"}, Row{"% d", INT, -3, 0, "-3"},
        Row{"%+ d", INT, 5, 0, "+5"}, Row{"%+05d", INT, 5, 0, "+00005"}, Row{"%+u", INT, 5, 0, "5"},
        // Unsigned bases and the alternate form.
        Row{"%u", INT, -1, 0, "4294967295"}, Row{"%o", INT, 8, 0, "10"}, Row{"%#o", INT, 8, 0, "010"},
        Row{"%#x", INT, 255, 0, "0xff"}, Row{"%X", INT, 255, 0, "FF"}, Row{"%#X", INT, 255, 0, "0xFF"},
        Row{"%#06x", INT, 255, 0, "0x0000ff"}, Row{"%#8x", INT, 255, 0, "    0xff"}, Row{"%x", INT, 0, 0, "0"},
        // Pointers: eight digits.
        Row{"%p", PTR, 0x1234, 0, "00001234"}, Row{"%P", PTR, 0xABCDEF, 0, "00ABCDEF"},
        Row{"%#P", PTR, 0xAB, 0, "0x000000AB"},
        // Characters: c keeps 16 bits, C sign-extends the low byte; widths ignored.
        Row{"%c", INT, 0x263A, 0, "\\x{263A}"}, Row{"%5c|", INT, 'A', 0, "A|"}, Row{"%C", INT, 0xE9, 0, "\\x{FFE9}"},
        Row{"%C", INT, 0x141, 0, "A"},
        // Fixed point.
        Row{"%f", DBL, 0, 0.5, ".500000"}, Row{"%f", DBL, 0, 0.05, ".050000"}, Row{"%f", DBL, 0, 3.14159, "3.141590"},
        Row{"%f", DBL, 0, -2.5, "-2.500000"}, Row{"%.2f", DBL, 0, 1.006, "1.01"},
        Row{"%8.1f|", DBL, 0, 2.7, "     2.7|"}, Row{"%-8.1f|", DBL, 0, 2.7, "2.7     |"},
        Row{"%08.2f", DBL, 0, -1.5, "-00001.50"}, Row{"%+f", DBL, 0, 1.0, "+1.000000"}, Row{"%.f", DBL, 0, 2.5, "2.500000"},
        // "%.0f": the '0' is the conversion and takes no argument.
        Row{"%.0f%d", INT, 7, 0, "0f7"},
        // e, E, g and G print the value truncated to an integer.
        Row{"%e", DBL, 0, 2.75, "2"}, Row{"%E", DBL, 0, -2.75, "-2"}, Row{"%g", DBL, 0, 0.9, "0"},
        Row{"%+G", DBL, 0, 12.5, "+12"}, Row{"%e", DBL, 0, 1e300, "2147483647"},
        // Everything else prints itself.
        Row{"%d%%", INT, 50, 0, "50%"}, Row{"%q%y", NONE, 0, 0, "qy"}, Row{"plain", NONE, 0, 0, "plain"},
        Row{"ends in %", NONE, 0, 0, "ends in "}));

TEST(UstrSprintf, PrecisionFromArgument) {
    uint16_t out[64];
    // Star arguments are taken in reading order: 3 is the precision for 1.0, then 4 the width for
    // 9.
    USTR_sprintf(out, W("%.*f|%*d"), 3, 1.0, 4, 9);
    EXPECT_EQ(show(out), "1.000|   9");
}

TEST(UstrSprintf, Strings) {
    uint16_t out[64];
    // W's conversion operator is not applied to variadic arguments, so the casts extract the
    // pointers. The width of 10 has no effect on a string.
    USTR_sprintf(out, W("[%10s][%s]"), static_cast<const uint16_t *>(W("ab")), static_cast<const uint16_t *>(nullptr));
    EXPECT_EQ(show(out), "[ab][(null)]");
    // %S sign-extends each byte, so 0xE9 becomes 0xFFE9, unlike USTR_copycstr, which gives 0x00E9.
    USTR_sprintf(out, W("%S|%S"), "\xE9t\xE9", static_cast<const char *>(nullptr));
    EXPECT_EQ(show(out), "\\x{FFE9}t\\x{FFE9}|(null)");
    int count = -1;
    USTR_sprintf(out, W("ab%ncd"), &count);
    EXPECT_EQ(show(out), "abcd");
    EXPECT_EQ(count, 2);
}

// A width or a number too long for the 127-character field is cut to it:
// nothing is written outside the field or past the 127 characters.
TEST(UstrSprintf, OversizedNumbersStayInTheirField) {
    std::vector<uint16_t> out(1024, 0x5A5A);
    USTR_sprintf(out.data(), W("%300d|"), 5);
    std::string s = show(out.data());
    EXPECT_EQ(s.size(), 128u);
    // The field keeps its right end: six spaces and the 5 fill positions 120 to 126, and the bar
    // follows at 127.
    EXPECT_EQ(s.substr(120), "      5|");

    USTR_sprintf(out.data(), W("%-300d|"), 5);
    EXPECT_EQ(show(out.data()), "5" + std::string(126, ' ') + "|");

    USTR_sprintf(out.data(), W("%f"), 1e300);
    s = show(out.data());
    EXPECT_EQ(s.size(), 127u);
    // The leading digits are what is cut; the six decimals survive.
    EXPECT_EQ(s.substr(s.size() - 7), ".000000");

    std::fill(out.begin(), out.end(), 0x5A5A);
    uint16_t *end = USTR_sprintf(out.data(), W("%.300f"), 1.0);
    // 127 characters and the terminator take 128 units, so the result points at out[128], which
    // must be untouched.
    EXPECT_EQ(end - out.data(), 128);
    EXPECT_EQ(out[128], 0x5A5A);
}

}  // namespace
