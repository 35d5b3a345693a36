// Block memory functions and the CRC-16.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/mem.h"

namespace {

TEST(MemCrc16, KnownValues) {
    // All three start from seed 0. 0xBB3D for "123456789" is the standard check value of
    // CRC-16/ARC, so that variant is the one pinned here.
    EXPECT_EQ(MEM_crc16("abc", 3, 0), 0x9738u);
    EXPECT_EQ(MEM_crc16("123456789", 9, 0), 0xBB3Du);
    EXPECT_EQ(MEM_crc16("A", 1, 0), 0x30C0u);
    // A CRC continues from its seed.
    EXPECT_EQ(MEM_crc16("c", 1, MEM_crc16("ab", 2, 0)), 0x9738u);
    // Nothing to read: the seed's low 16 bits.
    EXPECT_EQ(MEM_crc16("abc", 0, 0x12345), 0x2345u);
    // A negative count acts like zero: the null pointer must not be read and the seed comes back
    // unchanged.
    EXPECT_EQ(MEM_crc16(nullptr, -4, 0xFBEA), 0xFBEAu);
}

// The bytes a fill of n bytes at an address with the given low bits leaves:
// every store is naturally aligned and restarts the pattern, the largest
// that fits being used, except that a half-word boundary is first reached
// with single bytes.
std::vector<uint8_t> expectedFill(uint32_t start, uint32_t value, int n) {
    const uint8_t v[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    std::vector<uint8_t> out;
    // Just the low two bits of the position steer the chunk size, so an offset into an aligned
    // buffer serves as well as a real address.
    uint32_t pos = start;
    int left = n;
    while (left > 0) {
        // From start 1 with 11 bytes the chunks are 1, 2, 4 and 4. Near the end left caps the
        // chunk, so 3 bytes at a word boundary go as 2 and then 1.
        int chunk;
        if (pos & 1)
            chunk = 1;
        else if (pos & 2)
            chunk = left >= 2 ? 2 : 1;
        else
            chunk = left >= 4 ? 4 : (left >= 2 ? 2 : 1);
        // Each chunk begins again at v[0], the lowest byte: for 0x11223344 a single byte is 0x44
        // and a half-word is 0x44, 0x33.
        for (int i = 0; i < chunk; i++) out.push_back(v[i]);
        pos += chunk;
        left -= chunk;
    }
    return out;
}

TEST(MemFill, PatternRestartsAtEachAlignmentStep) {
    // The alignment makes offset equal the low address bits expectedFill needs. The highest index
    // filled is 206, so a margin remains to check behind it.
    alignas(16) uint8_t buf[300];
    for (int offset = 0; offset < 8; offset++) {
        for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 63, 64, 65, 79, 200}) {
            SCOPED_TRACE(testing::Message() << "offset " << offset << " n " << n);
            // 0xEE does not occur in the pattern, so a stray write and a skipped byte both show.
            std::memset(buf, 0xEE, sizeof buf);
            MEM_fill(buf + offset, 0x11223344u, n);
            std::vector<uint8_t> want = expectedFill(static_cast<uint32_t>(offset), 0x11223344u, n);
            ASSERT_EQ(std::vector<uint8_t>(buf + offset, buf + offset + n), want);
            for (int i = 0; i < offset; i++) ASSERT_EQ(buf[i], 0xEE);
            for (size_t i = static_cast<size_t>(offset + n); i < sizeof buf; i++) ASSERT_EQ(buf[i], 0xEE);
        }
    }
}

TEST(MemFill, ExamplePatterns) {
    alignas(8) uint8_t buf[16];
    std::memset(buf, 0, sizeof buf);
    MEM_fill(buf, 0x11223344u, 8);
    const uint8_t aligned[8] = {0x44, 0x33, 0x22, 0x11, 0x44, 0x33, 0x22, 0x11};
    EXPECT_EQ(std::memcmp(buf, aligned, 8), 0);

    std::memset(buf, 0, sizeof buf);
    MEM_fill(buf + 1, 0x11223344u, 11);
    const uint8_t odd[11] = {0x44, 0x44, 0x33, 0x44, 0x33, 0x22, 0x11, 0x44, 0x33, 0x22, 0x11};
    EXPECT_EQ(std::memcmp(buf + 1, odd, 11), 0);

    std::memset(buf, 0, sizeof buf);
    // With four equal value bytes the restarts are invisible and just the range counts: indexes 3
    // to 11 are set, then 5 and 6 go back to zero.
    MEM_fill(buf + 3, 0xFFFFFFFFu, 9);
    MEM_clear(buf + 5, 2);
    const uint8_t plain[16] = {0, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(buf, plain, 16), 0);

    MEM_fill(buf, 0x12345678u, -3);
    EXPECT_EQ(std::memcmp(buf, plain, 16), 0);
}

std::vector<uint8_t> numbered(size_t n) {
    std::vector<uint8_t> v(n);
    // Because 37 is odd, the values (11, 48, 85, ...) repeat only after 256 bytes, so data
    // displaced by less than that is noticed.
    for (size_t i = 0; i < n; i++) v[i] = static_cast<uint8_t>(i * 37 + 11);
    return v;
}

TEST(MemCopy, MatchesPlainCopyForEveryAlignment) {
    alignas(16) uint8_t src[512];
    alignas(16) uint8_t dst[512];
    std::vector<uint8_t> pattern = numbered(sizeof src);
    std::memcpy(src, pattern.data(), sizeof src);
    for (int so : {0, 1, 8, 15}) {
        for (int dof : {0, 3, 8, 16}) {
            for (int n : {0, 1, 17, 18, 19, 127, 128, 129, 200, 300, 400}) {
                SCOPED_TRACE(testing::Message() << "src+" << so << " dst+" << dof << " n " << n);
                // Without this reset, bytes from an earlier, longer copy could trip the margin
                // checks or hide a copy that stops short.
                std::memset(dst, 0xEE, sizeof dst);
                MEM_copy(dst + dof, src + so, n);
                ASSERT_EQ(std::memcmp(dst + dof, src + so, n), 0);
                for (int i = 0; i < dof; i++) ASSERT_EQ(dst[i], 0xEE);
                for (size_t i = static_cast<size_t>(dof + n); i < sizeof dst; i++) ASSERT_EQ(dst[i], 0xEE);
            }
        }
    }
}

// Copies within one buffer, against the result memmove gives.
void checkOverlap(void (*fn)(void *, const void *, int32_t), int dst, int src, int n) {
    SCOPED_TRACE(testing::Message() << "dst " << dst << " src " << src << " n " << n);
    alignas(16) uint8_t buf[1024];
    alignas(16) uint8_t want[1024];
    std::vector<uint8_t> pattern = numbered(sizeof buf);
    std::memcpy(buf, pattern.data(), sizeof buf);
    std::memcpy(want, pattern.data(), sizeof want);
    fn(buf + dst, buf + src, n);
    std::memmove(want + dst, want + src, static_cast<size_t>(n));
    // Comparing the whole buffer also catches writes outside the destination. A failed ASSERT
    // returns from this helper alone, so the callers' loops carry on with the next combination.
    ASSERT_EQ(std::memcmp(buf, want, sizeof buf), 0);
}

// The ranges overlap where n exceeds shift: shift 8 with n 10 shares 2 bytes. The highest index
// touched is 815, inside the 1024-byte buffers.
TEST(MemCopy, ForwardCopyIsSafeWhenDestinationIsBelow) {
    for (int shift : {1, 8, 15, 16, 17, 100, 128, 200})
        for (int base : {0, 5, 16})
            for (int n : {10, 18, 130, 300, 600}) checkOverlap(MEM_copy, base, base + shift, n);
}

TEST(MemMove, HandlesEveryOverlap) {
    for (int shift : {1, 8, 16, 100, 128})
        for (int base : {0, 3, 16})
            for (int n : {1, 17, 18, 130, 300, 600}) {
                // A plain front-to-back byte copy would fail here: with shift 1 it overwrites the
                // second source byte before reading it.
                checkOverlap(MEM_move, base + shift, base, n);  // dst inside the source
                checkOverlap(MEM_move, base, base + shift, n);  // dst below
            }
    checkOverlap(MEM_move, 100, 100, 300);  // same place
    // The source covers 100 to 399, so the destination begins exactly where it ends.
    checkOverlap(MEM_move, 400, 100, 300);  // adjacent, not inside
}

TEST(MemMove, BlockmoveTakesSourceFirstAndNonPositiveCountsDoNothing) {
    uint8_t a[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    uint8_t b[8] = {};
    blockmove(a, b, 8);
    EXPECT_EQ(std::memcmp(a, b, 8), 0);
    // c starts as zeros and a holds no zero, so even one copied byte would show.
    uint8_t c[8] = {};
    MEM_copy(c, a, 0);
    MEM_move(c, a, -1);
    blockmove(a, c, -8);
    for (uint8_t x : c) EXPECT_EQ(x, 0);
}

}  // namespace
