/*
 * Checks the integer square root, the clamp, the 16.16 fixed-point vector and matrix routines, the
 * case-blind compare and the block unpacker. Most tests run tables of inputs with fixed results;
 * the square root is also swept over whole ranges against a root kept by the loop itself. The
 * matrix tests share the constants mA and mB, so a test that writes over an input works on a copy.
 * The unpacker tests take blocks from REF_encode or spell them out byte by byte, and compare with
 * REF_decode and with the bytes that were packed.
 */
#include "cmn/src/util/intmath.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/refpack.h"
#include "tests/support/ramclass.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Entry i stands for i + 1, so entry 0 is 16 and entry 3 is 32. Only the last entry meets the
// limit: 16 * sqrt(256) is 256, while entry 254 gives 255 without it.
TEST(IntMath, SquareRootTableIsSixteenTimesTheRootLimitedTo255) {
    for (int i = 0; i < 256; i++) {
        const int expected = std::min(255, static_cast<int>(std::floor(16.0 * std::sqrt(i + 1.0))));
        EXPECT_EQ(isqrttbl[i], expected) << "entry " << i;
    }
}

// 65535 is the largest root a 32-bit value can have. Its square is 0xFFFE0001, so one less gives
// 65534 and the values from there up to 0xFFFFFFFF give 65535.
TEST(IntMath, IsqrtAtTheRangeEdges) {
    const struct {
        uint32_t x;
        int32_t root;
    } cases[] = {{0, 0},         {1, 1},          {2, 1},           {3, 1},          {4, 2},
                 {255, 15},      {256, 16},       {65535, 255},     {65536, 256},    {0xFFFFFF, 4095},
                 {0x1000000, 4096}, {0xFFFFFFFF, 65535}, {0xFFFE0001, 65535}, {0xFFFE0000, 65534}};
    for (const auto &c : cases) EXPECT_EQ(isqrt(c.x), c.root) << c.x;
}

TEST(IntMath, IsqrtIsTheExactFloorBelow2To24) {
    // Covers every branch but the top one value by value.
    int32_t r = 0;
    for (uint32_t x = 0; x < 0x1000000; x++) {
        // Keeps r at the floor root of x: x grows by one, so r can grow by at most one. At x = 9,
        // r is 2 and 3 * 3 <= 9 lifts it to 3.
        if (static_cast<uint32_t>(r + 1) * static_cast<uint32_t>(r + 1) <= x) r++;
        if (isqrt(x) != r) {
            ADD_FAILURE() << "isqrt(" << x << ") = " << isqrt(x) << ", expected " << r;
            // One wrong value ends the sweep, or a single fault could print millions of failures.
            break;
        }
    }
}

TEST(IntMath, IsqrtAtEveryPerfectSquare) {
    for (uint32_t n = 1; n < 65536; n++) {
        const uint32_t sq = n * n;
        ASSERT_EQ(isqrt(sq), static_cast<int32_t>(n)) << sq;
        ASSERT_EQ(isqrt(sq - 1), static_cast<int32_t>(n - 1)) << sq - 1;
        // The value just before the next square still gives n.
        const uint32_t beforeNext = (n == 65535) ? 0xFFFFFFFFu : (n + 1) * (n + 1) - 1;
        // For n = 2 the three inputs are 4, 3 and 8, with roots 2, 1 and 2. For n = 65535 the next
        // square is 2^32, which uint32_t cannot hold, so the largest 32-bit value is used.
        ASSERT_EQ(isqrt(beforeNext), static_cast<int32_t>(n)) << beforeNext;
    }
}

// Crossed bounds show the order of the two limits: 5 with lo 10 and hi 1 is lifted to 10, then cut
// to 1.
TEST(IntMath, ClampTakesHighLast) {
    const struct {
        int32_t v, lo, hi, out;
    } cases[] = {{5, 10, 1, 1},        {-3, 0, 7, 0},        {8, 0, 7, 7},          {3, 0, 7, 3},
                 {0, 0, 0, 0},         {-20, 10, 1, 1},      {INT_MIN, INT_MIN, INT_MAX, INT_MIN},
                 {INT_MAX, INT_MIN, INT_MAX, INT_MAX}, {INT_MAX, 0, -1, -1}};
    for (const auto &c : cases) EXPECT_EQ(clamp(c.v, c.lo, c.hi), c.out) << c.v << " " << c.lo << " " << c.hi;
}

// Matrices are nine words, row by row, in 16.16 fixed point: 65536 is 1.0 and -32768 is -0.5.
const int32_t identity[9] = {65536, 0, 0, 0, 65536, 0, 0, 0, 65536};
// Rows (1, 2, 3), (-0.5, 0.25, 0), (0, 1.5, -2).
const int32_t mA[9] = {65536, 131072, 196608, -32768, 16384, 0, 0, 98304, -131072};
// Rows (0.5, 0, 1), (2, -1, 0.75), (1, 1, 0).
const int32_t mB[9] = {32768, 0, 65536, 131072, -65536, 49152, 65536, 65536, 0};

TEST(IntMath, TransformIsRowVectorTimesMatrix) {
    int32_t out[3];
    // The last product, 0x7FFF0000 * 65536, takes 47 bits before the shift down, so a 32-bit
    // product would lose it.
    const int32_t v[3] = {12345, -67890, 0x7FFF0000};
    transform(v, identity, out);
    EXPECT_EQ(out[0], v[0]);
    EXPECT_EQ(out[1], v[1]);
    EXPECT_EQ(out[2], v[2]);

    // 1.5 times one unit is 1.5 units, rounded up by the half added before
    // the shift.
    const int32_t oneHalf[9] = {98304, 0, 0, 0, 98304, 0, 0, 0, 98304};
    const int32_t unit[3] = {1, -1, 3};
    // (98304 + 32768) >> 16 is 2 and (-98304 + 32768) >> 16 is -1, so the shift has to keep the
    // sign.
    transform(unit, oneHalf, out);
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(out[1], -1);  // -1.5 rounds towards +infinity
    EXPECT_EQ(out[2], 5);   // 4.5 rounds up

    // (1, 1, 1) picks the column sums of mA; (0, 1, 0) picks row 1.
    const int32_t ones[3] = {65536, 65536, 65536};
    // out[0] is 1 - 0.5 + 0 down the first column; summing along the first row would give 6
    // instead.
    transform(ones, mA, out);
    EXPECT_EQ(out[0], 65536 - 32768);
    EXPECT_EQ(out[1], 131072 + 16384 + 98304);
    EXPECT_EQ(out[2], 196608 - 131072);
}

TEST(IntMath, TransformMayWriteOverItsInput) {
    const int32_t v[3] = {70000, -30000, 123456};
    int32_t expected[3];
    transform(v, mA, expected);
    int32_t inPlace[3] = {v[0], v[1], v[2]};
    // Each output depends on all three inputs, so storing out[0] before the other sums have read
    // v[0] would spoil them.
    transform(inPlace, mA, inPlace);
    EXPECT_EQ(std::memcmp(inPlace, expected, sizeof expected), 0);
    // 70000 * 1 + -30000 * -0.5 + 123456 * 0. Two runs could agree on a wrong value; this fixes a
    // known one.
    EXPECT_EQ(expected[0], 70000 + 15000);
}

TEST(IntMath, TransmultMultipliesAndMayAliasEitherInput) {
    int32_t ab[9];
    // An entry is a row of the first matrix times a column of the second: 1 * 0.5 + 2 * 2 + 3 * 1
    // is 7.5, or 491520. All nine results are exact in 16.16, so rounding plays no part.
    transmult(mA, mB, ab);
    // Rows (7.5, 1, 2.5), (0.25, -0.25, -0.3125), (1, -3.5, 1.125).
    const int32_t expected[9] = {491520, 65536, 163840, 16384, -16384, -20480, 65536, -229376, 73728};
    EXPECT_EQ(std::memcmp(ab, expected, sizeof ab), 0);

    // The output lands on the left factor, then the right, then both at once. An entry stored too
    // early would be read again as input for a later one.
    int32_t a[9], b[9];
    std::memcpy(a, mA, sizeof a);
    transmult(a, mB, a);
    EXPECT_EQ(std::memcmp(a, expected, sizeof a), 0);
    std::memcpy(b, mB, sizeof b);
    transmult(mA, b, b);
    EXPECT_EQ(std::memcmp(b, expected, sizeof b), 0);
    int32_t sq[9], self[9];
    transmult(mA, mA, sq);
    std::memcpy(self, mA, sizeof self);
    transmult(self, self, self);
    EXPECT_EQ(std::memcmp(self, sq, sizeof sq), 0);
}

TEST(IntMath, SumsWrapAround) {
    // Three products of 0x7FFF0000 each overflow the 32-bit sum.
    const int32_t big[9] = {65536, 0, 0, 65536, 0, 0, 65536, 0, 0};
    // The first column of big is all 1.0, so the full sum is 0x17FFD0000 and what remains in 32
    // bits is 0x7FFD0000.
    const int32_t v[3] = {0x7FFF0000, 0x7FFF0000, 0x7FFF0000};
    int32_t out[3];
    transform(v, big, out);
    EXPECT_EQ(out[0], static_cast<int32_t>(3u * 0x7FFF0000u));

    const int32_t in[6] = {1, 2, 3, INT_MAX, INT_MIN, -1};
    const int32_t offset[3] = {10, -20, 1};
    int32_t moved[6];
    // The count is in points of three words. INT_MAX + 10 wraps to -2147483639; the expected sums
    // are formed unsigned because signed overflow is undefined in C++.
    translatemany(2, in, offset, moved);
    EXPECT_EQ(moved[0], 11);
    EXPECT_EQ(moved[1], -18);
    EXPECT_EQ(moved[2], 4);
    EXPECT_EQ(moved[3], static_cast<int32_t>(0x7FFFFFFFu + 10u));
    EXPECT_EQ(moved[4], static_cast<int32_t>(0x80000000u - 20u));
    EXPECT_EQ(moved[5], 0);

    int32_t inPlace[6];
    std::memcpy(inPlace, in, sizeof in);
    translatemany(2, inPlace, offset, inPlace);
    EXPECT_EQ(std::memcmp(inPlace, moved, sizeof moved), 0);
    translatemany(0, in, offset, nullptr);  // nothing to do, nothing touched
}

TEST(IntMath, StrnicmpIgnoresTheCaseOfLettersOnly) {
    // n bounds the compare: at 3 the X and Y do not count, at 0 any two strings are equal, and at
    // 100 the shared NUL ends it.
    const struct {
        const char *a, *b;
        int32_t n, sign;
    } cases[] = {
        {"Stadium", "sTADIUM", 7, 0}, {"abcX", "abcY", 3, 0}, {"abcX", "abcY", 4, -1}, {"abc", "abd", 0, 0},
        {"abc", "abc", 100, 0},       {"ab", "abc", 3, -1},   {"abc", "ab", 3, 1},     {"a", "B", 1, -1},
        // '[' follows 'Z' but is not a letter: 'z' (lower of 'Z') is above it.
        {"Z", "[", 1, 1},             {"@", "`", 1, -1},
        // Characters are signed: 0xE9 is below 'a'.
        {"\xE9", "a", 1, -1},
    };
    for (const auto &c : cases) {
        const int32_t r = strnicmp(c.a, c.b, c.n);
        // Reduces r to -1, 0 or 1, so the table fixes only the order; the two checks after the
        // loop fix exact values.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " / " << c.b << " n=" << c.n;
    }
    EXPECT_EQ(strnicmp("aBc", "AbD", 3), 'c' - 'd');
    // 0xE9 as a signed character is -23 and 'A' is lowered to 'a', 97, before the subtraction,
    // which gives -120.
    EXPECT_EQ(strnicmp("\xE9", "A", 1), -23 - 'a');
}

class Unrefpack : public testing::Test {
protected:
    // Runs once before the first test of the suite, not before each test.
    static void SetUpTestSuite() { TESTRAM_init(); }
};

Bytes pack(const Bytes &in) {
    // With no output buffer REF_encode only returns the size, which then sizes the buffer for the
    // real call; both calls must return the same number. A result of zero or less gives an empty
    // vector, which the caller asserts against.
    const int32_t measured = REF_encode(in.data(), static_cast<int32_t>(in.size()), nullptr);
    Bytes out(measured > 0 ? measured : 0);
    EXPECT_EQ(REF_encode(in.data(), static_cast<int32_t>(in.size()), out.data()), measured);
    return out;
}

TEST_F(Unrefpack, AgreesWithTheCoreDecoderOnCodedBlocks) {
    // The fixed seed makes every run build the same inputs, so a failure can be repeated.
    std::mt19937 rng(1234);
    std::vector<Bytes> inputs;
    inputs.push_back({});
    inputs.push_back({'a'});
    inputs.push_back(Bytes(70000, 0x55));  // long copies overlapping their own output
    Bytes text;
    const std::string words[] = {"goal ", "corner ", "throw-in ", "offside ", "penalty "};
    while (text.size() < 50000) {
        const std::string &w = words[rng() % 5];
        text.insert(text.end(), w.begin(), w.end());
    }
    inputs.push_back(text);
    Bytes noise(40000);
    for (auto &b : noise) b = static_cast<uint8_t>(rng());
    inputs.push_back(noise);
    Bytes mixed;  // far and near copies of every length form
    for (int i = 0; i < 200; i++) {
        const size_t len = 3 + rng() % 1100;
        if (mixed.size() > len && rng() % 2) {
            // from is at most size - len, so the whole source run lies in bytes already present
            // before the copy starts.
            const size_t from = rng() % (mixed.size() - len + 1);
            for (size_t j = 0; j < len; j++) mixed.push_back(mixed[from + j]);
        } else {
            for (size_t j = 0; j < len % 37; j++) mixed.push_back(static_cast<uint8_t>(rng()));
        }
    }
    inputs.push_back(mixed);

    for (const Bytes &in : inputs) {
        const Bytes packed = pack(in);
        ASSERT_FALSE(packed.empty());
        // The 16 spare bytes start alike in both buffers, so comparing whole vectors also shows a
        // decoder that writes past the end.
        Bytes viaCore(in.size() + 16, 0xEE), viaHere(in.size() + 16, 0xEE);
        ASSERT_EQ(REF_decode(viaCore.data(), packed.data(), nullptr), static_cast<int32_t>(in.size()));
        ASSERT_EQ(unrefpack(packed.data(), viaHere.data()), static_cast<int32_t>(in.size()));
        EXPECT_EQ(viaHere, viaCore);
        // Guards against both decoders making the same mistake.
        EXPECT_TRUE(std::equal(in.begin(), in.end(), viaHere.begin()));
    }
}

TEST_F(Unrefpack, ReadsEveryHeaderForm) {
    // Four literals then the end command with one more.
    const Bytes commands = {0xE0, 'a', 'b', 'c', 'd', 0xFD, 'e'};
    // The size is stored high byte first, in three bytes for 0x10 and 0x11 and in four for 0x90
    // and 0x91.
    const struct {
        Bytes header;
    } cases[] = {
        {{0x10, 0xFB, 0, 0, 5}},
        {{0x11, 0xFB, 0x12, 0x34, 0x56, 0, 0, 5}},  // a compressed size comes first and is skipped
        {{0x90, 0xFB, 0, 0, 0, 5}},
        {{0x91, 0xFB, 9, 9, 9, 9, 0, 0, 0, 5}},
        {{0x10, 0x00, 0, 0, 5}},  // the signature byte is not looked at
    };
    for (const auto &c : cases) {
        Bytes block = c.header;
        block.insert(block.end(), commands.begin(), commands.end());
        char out[8] = {};
        EXPECT_EQ(unrefpack(block.data(), out), 5) << int(c.header[0]);
        EXPECT_STREQ(out, "abcde");
    }
    EXPECT_EQ(unrefpack(nullptr, nullptr), 0);
}

TEST_F(Unrefpack, DamagedBlocksGiveZeroAndStayInsideTheBlock) {
    const struct {
        const char *what;
        Bytes block;
    } cases[] = {
        {"copy from before the first byte", {0x10, 0xFB, 0, 0, 6, 0x01, 0x05, 'x', 0xFC}},
        {"copy past the unpacked size", {0x10, 0xFB, 0, 0, 4, 0x01, 0x00, 'x', 0x1C, 0x00, 0xFC}},
        {"literals past the unpacked size", {0x10, 0xFB, 0, 0, 2, 0xE0, 'a', 'b', 'c', 'd', 0xFC}},
        {"end command before the unpacked size", {0x10, 0xFB, 0, 0, 9, 0xFE, 'a', 'b'}},
        {"end literals past the unpacked size", {0x10, 0xFB, 0, 0, 1, 0xFF, 'a', 'b', 'c'}},
    };
    for (const auto &c : cases) {
        Bytes out(16, 0xEE);
        // The size bytes before this one are zero in every case, so block[4] is the whole unpacked
        // size.
        const uint32_t size = c.block[4];
        EXPECT_EQ(unrefpack(c.block.data(), out.data()), 0) << c.what;
        // Bytes below size may hold partial output after a failure; those from size on must keep
        // their fill.
        for (size_t i = size; i < out.size(); i++) ASSERT_EQ(out[i], 0xEE) << c.what << ": byte " << i;
    }
}

}  // namespace
