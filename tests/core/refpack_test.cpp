/*
 * Packs buffers, reads them back through the decoding entry points and compares bytes, sizes and
 * consumed counts. Valid blocks come from pack, and roundtrip adds the read checks plus rules on
 * the command list, which commands derives with a parser of its own rather than with the decoder.
 * Damaged or extreme streams are built by hand from header3, cat and literalruns. The coder
 * tables, the hash size and the bzip2 hook are globals, so a test that changes one must put it
 * back before it ends.
 */
#include "core/refpack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/mem.h"
#include "tests/support/ramclass.h"

namespace {

using Bytes = std::vector<uint8_t>;

class Refpack : public testing::Test {
protected:
    // Runs once before the first test of the suite, not before each one, so memory state carries
    // over between tests. CoderTables therefore compares against free totals it has just taken
    // itself.
    static void SetUpTestSuite() { TESTRAM_init(); }
};

Bytes pack(const Bytes &in) {
    // A null destination makes the encoder count without writing. The second call then gets a
    // buffer of exactly that length, so a count that is too small would let it write past the end.
    const int32_t measured = REF_encode(in.data(), static_cast<int32_t>(in.size()), nullptr);
    Bytes out(measured > 0 ? measured : 0);
    const int32_t written = REF_encode(in.data(), static_cast<int32_t>(in.size()), out.data());
    EXPECT_EQ(written, measured);
    return out;
}

// The size is stored high byte first in three bytes: 1000 becomes 00 03 E8. Anything above
// 0xFFFFFF would lose its top bits here.
Bytes header3(uint32_t size) { return {0x10, 0xFB, uint8_t(size >> 16), uint8_t(size >> 8), uint8_t(size)}; }

Bytes cat(Bytes a, const Bytes &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Literal runs of 112 bytes and less carrying data, as a packer would write
// them (data.size() must be a multiple of 4).
Bytes literalruns(const Bytes &data) {
    Bytes s;
    for (size_t at = 0; at < data.size();) {
        const size_t run = std::min<size_t>(data.size() - at, 112);
        // The code byte holds the run length in units of four, less one: 4 bytes give 0xE0 and 112
        // give 0xFB. A longer run would reach 0xFC, which means the end, and a length that is not
        // a multiple of 4 would be rounded down and put the stream out of step.
        s.push_back(uint8_t(0xE0 + run / 4 - 1));
        s.insert(s.end(), data.begin() + at, data.begin() + at + run);
        at += run;
    }
    return s;
}

// The standard fixes the output of mt19937, so a seed gives the same bytes on every platform. A
// smaller mask means fewer distinct values and so more matches: 0x07 leaves eight values, while
// 0xFF leaves data that hardly packs.
Bytes randombytes(size_t n, uint32_t seed, uint32_t mask = 0xFF) {
    std::mt19937 rng(seed);
    Bytes b(n);
    for (auto &x : b) x = uint8_t(rng() & mask);
    return b;
}

// One decoded command: its first byte's offset in the stream, its literal
// count, copy length, distance and the output position where it starts.
struct Command {
    size_t at;
    uint32_t lit, len, dist, outpos;
};

// Splits a well-formed stream (after a 5-byte header) into its commands.
std::vector<Command> commands(const Bytes &packed) {
    std::vector<Command> list;
    // The top bit of the first byte announces a four-byte size, which moves the first command from
    // offset 5 to 6. A compressed-size field is not allowed for, so only blocks without one can be
    // split here.
    size_t pos = packed[0] & 0x80 ? 6 : 5;
    uint32_t out = 0;
    for (;;) {
        const uint8_t *c = &packed[pos];
        // Literal runs and the end command keep len and dist at 0, which is how the callers tell
        // them from copies.
        Command k{pos, 0, 0, 0, out};
        size_t n;
        if (c[0] < 0x80) {
            // Copies 3 to 10 bytes from up to 1024 back. For 0B 02: literals 0x0B & 3 = 3, length
            // (8 >> 2) + 3 = 5, distance 0 + 2 + 1 = 3.
            k = {pos, c[0] & 3u, ((c[0] & 0x1Cu) >> 2) + 3, ((c[0] & 0x60u) << 3) + c[1] + 1, out};
            n = 2;
        } else if (c[0] < 0xC0) {
            // Copies 4 to 67 bytes from up to 16384 back, with the literal count in the top bits
            // of the second byte. For 8B 40 00: 1 literal, length 11 + 4 = 15, distance 1.
            k = {pos, uint32_t(c[1] >> 6), (c[0] & 0x3Fu) + 4, ((c[1] & 0x3Fu) << 8) + c[2] + 1, out};
            n = 3;
        } else if (c[0] < 0xE0) {
            // Copies 5 to 1028 bytes from up to 131072 back; bit 0x10 of the first byte adds 65536
            // to the distance. For CD 00 00 DE: 1 literal, length 768 + 222 + 5 = 995, distance 1.
            k = {pos, c[0] & 3u, ((c[0] & 0x0Cu) << 6) + c[3] + 5, ((c[0] & 0x10u) << 12) + (c[1] << 8) + c[2] + 1,
                 out};
            n = 4;
        } else {
            // 0xE0 to 0xFB carry 4 to 112 literals in steps of four. From 0xFC on the command ends
            // the stream and carries 0 to 3 last literals.
            k.lit = c[0] < 0xFC ? ((c[0] & 0x1Fu) + 1) * 4 : c[0] & 3u;
            n = 1;
        }
        list.push_back(k);
        // Literals sit right behind their command, so they advance both the stream and the output,
        // while a copy advances only the output. The loop stops at an end command alone; a stream
        // without one would be read past its end.
        pos += n + k.lit;
        out += k.lit + k.len;
        if (c[0] >= 0xFC) return list;
    }
}

// Packs, checks every way of reading the block back, and returns the packed
// block.
Bytes roundtrip(const Bytes &in) {
    const Bytes packed = pack(in);
    const int32_t n = static_cast<int32_t>(in.size());
    const int32_t plen = static_cast<int32_t>(packed.size());
    EXPECT_GT(plen, 0);
    if (plen == 0) return packed;
    EXPECT_EQ(unpacksizez(packed.data()), n);
    // Starting at -1, a value no valid block can yield, shows a count that was never stored.
    int32_t walked = -1;
    EXPECT_EQ(sizerefpack(packed.data(), &walked), n);
    EXPECT_EQ(walked, plen);

    Bytes out(in.size());
    int32_t used = -1;
    EXPECT_EQ(REF_decode(out.data(), packed.data(), &used), n);
    EXPECT_EQ(used, plen);
    EXPECT_TRUE(out == in);
    // Clears the first result, so the second decoder cannot pass on bytes the first one left
    // behind.
    std::fill(out.begin(), out.end(), 0);
    EXPECT_EQ(REF_unpack(packed.data(), plen, out.data(), n), n);
    EXPECT_TRUE(out == in);
    // The end command is the last byte: without it the stream is damaged.
    EXPECT_EQ(REF_decodebound(out.data(), n, packed.data(), plen - 1, nullptr), 0);

    // No match starts within the last seven input bytes, and the last four
    // always leave as literals.
    for (const Command &c : commands(packed))
        if (c.len) {
            // For "abc" four times, the copy starts at 3 and ends at 8: 3 + 8 = 11 and 8 + 4 = 12,
            // both within the 12 input bytes.
            EXPECT_LE(c.outpos + c.lit + 8, in.size());
            EXPECT_LE(c.outpos + c.lit + c.len + 4, in.size());
        }
    return packed;
}

// Compares the packed bytes themselves, so a different choice of matches fails here even when it
// still decodes correctly.
TEST_F(Refpack, GoldenPackedBlocks) {
    Bytes abc4;
    for (int i = 0; i < 4; i++) abc4.insert(abc4.end(), {'a', 'b', 'c'});
    Bytes distinct120(120);
    for (int i = 0; i < 120; i++) distinct120[i] = uint8_t(i);
    Bytes expect120 = cat(header3(120), {0xFB});  // 112 literals, then 8, then the end
    expect120.insert(expect120.end(), distinct120.begin(), distinct120.begin() + 112);
    expect120.push_back(0xE1);
    expect120.insert(expect120.end(), distinct120.begin() + 112, distinct120.end());
    expect120.push_back(0xFC);

    // The commands of each row must add up to its input: 20 equal bytes are 1 literal, a copy of
    // 15 and 4 closing literals. The 2-byte form stops at a length of 10, hence the 3-byte
    // command.
    const struct {
        const char *name;
        Bytes in, packed;
    } cases[] = {
        {"empty", {}, {0x10, 0xFB, 0, 0, 0, 0xFC}},
        {"one byte", {'Q'}, {0x10, 0xFB, 0, 0, 1, 0xFD, 'Q'}},
        {"three bytes", {'a', 'a', 'a'}, {0x10, 0xFB, 0, 0, 3, 0xFF, 'a', 'a', 'a'}},
        // 3 literals ride on a 2-byte copy of 5 from distance 3; 4 literals end.
        {"abc x4", abc4, {0x10, 0xFB, 0, 0, 12, 0x0B, 0x02, 'a', 'b', 'c', 0xE0, 'c', 'a', 'b', 'c', 0xFC}},
        // 15 bytes from distance 1 are too long for the 2-byte form.
        {"20 equal", Bytes(20, 'x'), {0x10, 0xFB, 0, 0, 20, 0x8B, 0x40, 0x00, 'x', 0xE0, 'x', 'x', 'x', 'x', 0xFC}},
        // One 4-byte copy of 995 carrying the first byte, the last 4 as a run.
        {"1000 equal",
         Bytes(1000, 0x55),
         {0x10, 0xFB, 0x00, 0x03, 0xE8, 0xCD, 0x00, 0x00, 0xDE, 0x55, 0xE0, 0x55, 0x55, 0x55, 0x55, 0xFC}},
        {"120 distinct", distinct120, expect120},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(roundtrip(c.in), c.packed);
    }
}

// The choice between candidates: the nearest stays on equal gain, a farther
// one wins only with a strictly greater length minus cost.
TEST_F(Refpack, CandidateChoice) {
    // These values have the top bit set and the filler is masked to 0x7F, so no match on them can
    // begin inside the filler. The distinct bytes 0xF0, 0xF1 and 0xF2 after the three copies end
    // each match at the intended length.
    const Bytes s = {0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B};
    auto build = [&](size_t farlength) {
        Bytes in(s.begin(), s.begin() + farlength);
        in.push_back(0xF0);
        const Bytes filler1 = randombytes(1100, 7, 0x7F);
        in.insert(in.end(), filler1.begin(), filler1.end());
        in.insert(in.end(), s.begin(), s.begin() + 10);  // near copy of 10 bytes
        in.push_back(0xF1);
        const Bytes filler2 = randombytes(100, 8, 0x7F);
        in.insert(in.end(), filler2.begin(), filler2.end());
        // The third copy starts here. The near one lies 10 + 1 + 100 = 111 bytes back, within
        // reach of the 2-byte form; the far one starts at output 0, at least 1223 back, so it
        // needs the 3-byte form.
        const size_t p = in.size();
        in.insert(in.end(), s.begin(), s.end());
        in.insert(in.end(), {0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9});
        return std::make_pair(in, p);
    };
    const struct {
        size_t farlength;
        uint32_t len;
        bool nearest;
    } cases[] = {
        {11, 10, true},   // 11 - 3 == 10 - 2: the nearer 2-byte copy stays
        {12, 12, false},  // 12 - 3 > 10 - 2: the farther 3-byte copy wins
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.farlength);
        const auto [in, p] = build(c.farlength);
        const Bytes packed = roundtrip(in);
        bool found = false;
        for (const Command &k : commands(packed)) {
            // Only the copy whose output begins exactly at p matters. Without the found flag the
            // test would pass silently if the encoder put no copy there.
            if (k.len == 0 || k.outpos + k.lit != p) continue;
            found = true;
            EXPECT_EQ(k.len, c.len);
            EXPECT_EQ(k.dist, c.nearest ? p - (c.farlength + 1 + 1100) : p);
            if (c.nearest) {
                EXPECT_LT(packed[k.at], 0x80);
            } else {
                EXPECT_EQ(packed[k.at] & 0xC0, 0x80);
            }
        }
        EXPECT_TRUE(found);
    }
}

TEST_F(Refpack, RoundTripsOverInputKindsAndLengthBoundaries) {
    // Many sizes lie around format limits: 67 is the longest 3-byte copy, 112 the longest literal
    // run, 1028 the longest copy of all, and 16384 and 65536 are steps in distance. 1033 is 1 +
    // 1028 + 4: a first byte, one longest copy and the four closing literals.
    const size_t sizes[] = {0,   1,   2,    3,    4,    5,    6,     7,     8,     9,     10,    11,    12,
                            13,  67,  68,   72,   111,  112,  113,   115,   116,   117,   1027,  1028,  1029,
                            1033, 1034, 16383, 16384, 16385, 16386, 65535, 65536, 65537, 70000};
    const std::string words[] = {"the ", "ball ", "keeper ", "passes ", "to ", "a ", "striker ", "who ",
                                 "shoots, ", "and ", "scores! ", "\n"};
    auto make = [&](int kind, size_t n) {
        Bytes b(n);
        // With kinds below 31, n * 31 + kind differs for each pair, so every case has its own
        // sequence and repeats it on each run.
        std::mt19937 rng(uint32_t(n * 31 + kind));
        switch (kind) {
        case 0: break;  // zeros
        case 1: b = randombytes(n, uint32_t(n)); break;
        case 2:
            for (size_t i = 0; i < n; i++) b[i] = uint8_t("periodic"[i % 7]);
            break;
        case 3: {  // a 1,500-byte period: copies from beyond the 2-byte form's reach
            const Bytes unit = randombytes(1500, 3);
            for (size_t i = 0; i < n; i++) b[i] = unit[i % 1500];
            break;
        }
        case 4: {
            std::string t;
            while (t.size() < n) t += words[rng() % 12];
            // An empty vector may return a null pointer, which memcpy must not be given even for
            // zero bytes. The text can be longer than n; the last word is then cut.
            if (n) std::memcpy(b.data(), t.data(), n);
            break;
        }
        default:  // runs of random lengths mixed with noise
            for (size_t i = 0; i < n;) {
                const size_t run = std::min<size_t>(n - i, 1 + rng() % 1500);
                const uint8_t v = uint8_t(rng());
                // About one byte in eight is replaced by noise, so long runs are broken at
                // irregular places and copies must start afresh.
                for (size_t j = 0; j < run; j++) b[i + j] = (rng() % 8) ? v : uint8_t(rng());
                i += run;
            }
            break;
        }
        return b;
    };
    for (int kind = 0; kind < 6; kind++)
        for (size_t n : sizes) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " size " << n);
            const Bytes in = make(kind, n);
            const Bytes packed = roundtrip(in);
            if (kind == 1) {
                // The 7 is the 5-byte header, the code of a last partial run and the end command.
                // For 117 bytes without a match: 5 + (1 + 112) + (1 + 4) + (1 + 1) = 125, exactly
                // 117 + 1 + 7.
                EXPECT_LE(packed.size(), n + n / 112 + 7);  // incompressible: literal runs
            } else if (kind == 0 && n > 100) {
                // A 4-byte command covers up to 1028 bytes, so zeros pack far below this limit:
                // the 1000 equal bytes in the golden table take 16 bytes, where the limit would be
                // 26.
                EXPECT_LT(packed.size(), n / 100 + 16);
            }
        }
}

TEST_F(Refpack, HeaderWidthFollowsTheLength) {
    // 0xFFFFFF is the last length that fits three bytes. One more needs four, and the first byte
    // turns from 0x10 into 0x90.
    for (const uint32_t n : {0xFFFFFFu, 0x1000000u}) {
        SCOPED_TRACE(n);
        Bytes in(n, 0);
        // Puts a mark at every 0x40000 bytes whose value is its own index, 0 to 63, so output that
        // is shifted or has blocks swapped would differ from the input.
        for (uint32_t i = 0; i < n; i += 0x40000) in[i] = uint8_t(i >> 18);
        const Bytes packed = pack(in);
        if (n == 0xFFFFFF) {
            EXPECT_EQ(Bytes(packed.begin(), packed.begin() + 5), (Bytes{0x10, 0xFB, 0xFF, 0xFF, 0xFF}));
        } else {
            EXPECT_EQ(Bytes(packed.begin(), packed.begin() + 6), (Bytes{0x90, 0xFB, 0x01, 0x00, 0x00, 0x00}));
        }
        EXPECT_EQ(unpacksizez(packed.data()), int32_t(n));
        // The input is nearly all zeros, so a zero-filled buffer would hide bytes that were never
        // written.
        Bytes out(n, 0xEE);
        EXPECT_EQ(unpackz(packed.data(), out.data()), int32_t(n));
        EXPECT_TRUE(out == in);
    }
}

// Hand-built command streams, one per command form, with the longest copies
// and distances each form can express.
TEST_F(Refpack, DecodesEveryCommandForm) {
    // Each prefix is exactly as long as the largest distance of its form, so the copy starts at
    // the very beginning of the output, or just after it by the number of literals the command
    // carries: index 0, 3 and 1.
    const Bytes prefix1024 = randombytes(1024, 11);
    const Bytes prefix16k = randombytes(16384, 12);
    const Bytes prefix128k = randombytes(131072, 13);
    const struct {
        const char *name;
        Bytes prefix;  // literal bytes written first by 0xE0-0xFB runs
        Bytes stream;  // the commands after them, end included
        uint32_t copylen, copydist;
        Bytes tail;  // literals expected after the copy
    } cases[] = {
        {"2-byte, 2 literals, overlapping", {}, {0x02, 0x01, 'a', 'b', 0xFC}, 0, 0, {}},
        {"2-byte max", prefix1024, {0x7C, 0xFF, 0xFC}, 10, 1024, {}},
        {"3-byte max, 3 literals", prefix16k, {0xBF, 0xFF, 0xFF, 1, 2, 3, 0xFC}, 67, 16384, {}},
        {"4-byte max, 1 literal", prefix128k, {0xDD, 0xFF, 0xFF, 0xFF, 9, 0xFF, 7, 8, 9}, 1028, 131072, {7, 8, 9}},
        {"4-byte from distance 1", {1, 2, 3, 4}, {0xC0, 0x00, 0x00, 0x00, 0xFC}, 5, 1, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Bytes expect = c.prefix;
        // A copylen of 0 marks the row whose result is spelled out: literals a and b, then 3 bytes
        // from distance 2, which read an a that the copy itself has just written.
        if (c.copylen == 0) {
            expect = {'a', 'b', 'a', 'b', 'a'};
        } else {
            // The literal count is in the low two bits of the first byte for the 2-byte and 4-byte
            // forms, but in the top two bits of the second byte for the 3-byte form.
            size_t lit = c.stream[0] < 0x80 || c.stream[0] >= 0xC0 ? (c.stream[0] & 3) : (c.stream[1] >> 6);
            size_t cmd = c.stream[0] < 0x80 ? 2 : c.stream[0] < 0xC0 ? 3 : 4;
            expect.insert(expect.end(), c.stream.begin() + cmd, c.stream.begin() + cmd + lit);
            // Appending one byte at a time lets the copy read its own output: from distance 1
            // after 1, 2, 3, 4 it adds five more 4s.
            for (uint32_t i = 0; i < c.copylen; i++) expect.push_back(expect[expect.size() - c.copydist]);
            expect.insert(expect.end(), c.tail.begin(), c.tail.end());
        }
        Bytes block = cat(header3(uint32_t(expect.size())), cat(literalruns(c.prefix), c.stream));
        Bytes out(expect.size());
        int32_t used = 0;
        EXPECT_EQ(REF_decodebound(out.data(), int32_t(out.size()), block.data(), int32_t(block.size()), &used),
                  int32_t(expect.size()));
        EXPECT_EQ(used, int32_t(block.size()));
        EXPECT_TRUE(out == expect);
        int32_t walked = 0;
        EXPECT_EQ(sizerefpack(block.data(), &walked), int32_t(expect.size()));
        EXPECT_EQ(walked, int32_t(block.size()));
    }
}

// Damaged blocks are reported as 0 and never write past the unpacked size or
// read past the given source length (the buffers are exact, so the sanitizer
// build sees any stray access).
TEST_F(Refpack, DamagedBlocksAreReported) {
    // Each row breaks one rule. In "distance beyond the output", one literal is followed by a copy
    // from distance 2; in "copy past the size", 2 literals and a copy of 3 make 5 bytes where the
    // header says 4.
    const struct {
        const char *name;
        Bytes block;
    } cases[] = {
        {"copy before the first byte", cat(header3(3), {0x00, 0x00, 0xFC})},
        {"distance beyond the output", cat(header3(5), {0x01, 0x01, 'a', 0xFC})},
        {"4-byte distance beyond the output", cat(header3(9), {0xD3, 0x00, 0x10, 0x00, 'a', 'b', 'c', 0xFC})},
        {"copy past the size", cat(header3(4), {0x02, 0x01, 'a', 'b', 0xFC})},
        {"literals past the size", cat(header3(2), {0xFF, 'a', 'b', 'c'})},
        {"literal run past the size", cat(header3(3), {0xE0, 1, 2, 3, 4, 0xFC})},
        {"commands after the size is reached", cat(header3(4), {0xE0, 1, 2, 3, 4, 0x00, 0x00, 0xFC})},
        {"missing end", cat(header3(4), {0xE0, 1, 2, 3, 4})},
        {"truncated literals", cat(header3(4), {0xE0, 1, 2})},
        {"truncated command", cat(header3(8), {0xE0, 1, 2, 3, 4, 0xC0, 0x00})},
        {"fewer bytes than announced", cat(header3(10), {0xE0, 1, 2, 3, 4, 0xFC})},
        {"truncated header", {0x10, 0xFB, 0x00, 0x00}},
        {"truncated compressed-size header", {0x11, 0xFB, 0x00, 0x00, 0x05, 0x00, 0x00}},
        {"size beyond a signed count", {0x90, 0xFB, 0x80, 0x00, 0x00, 0x00, 0xFC}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes &b = c.block;
        uint32_t size = b.size() >= 5 ? (b[2] << 16) | (b[3] << 8) | b[4] : 0;
        // With the top bit set, the three bytes read above are only part of a four-byte size, so
        // the buffer is left empty.
        if (b[0] & 0x80) size = 0;
        Bytes out(size);
        int32_t used = -1;
        EXPECT_EQ(REF_decodebound(out.data(), int32_t(size), b.data(), int32_t(b.size()), &used), 0);
        EXPECT_EQ(used, 0);
        // A null destination with capacity -1 walks the commands without writing, and must reject
        // the same blocks.
        EXPECT_EQ(REF_decodebound(nullptr, -1, b.data(), int32_t(b.size()), nullptr), 0);
        EXPECT_EQ(REF_unpack(b.data(), int32_t(b.size()), out.data(), int32_t(size)), 0);
        // Without a source length the stream still cannot write past the size.
        Bytes padded = cat(b, Bytes(16, 0));
        // A zero byte starts a copy of 3, not an end, so the padding cannot complete a truncated
        // block. After E0 01 02 it supplies the two absent literals, and the next copy then passes
        // the size of 4.
        EXPECT_EQ(REF_decode(out.data(), padded.data(), nullptr), 0);
        int32_t packed = -1;
        EXPECT_EQ(sizerefpack(padded.data(), &packed), 0);
        EXPECT_EQ(packed, 0);
    }
}

// A stored block read into the tail of its own destination block (1,024
// bytes beyond the unpacked size) unpacks in place.
TEST_F(Refpack, UnpacksInPlaceFromTheTailOfItsBlock) {
    std::string text;
    for (int i = 0; i < 3000; i++) text += "line " + std::to_string(i % 37) + " of the table\n";
    const Bytes inputs[] = {randombytes(50000, 17), Bytes(text.begin(), text.end())};
    for (const Bytes &in : inputs) {
        const Bytes packed = pack(in);
        Bytes block(in.size() + 1024);
        // Rounds the start down to a multiple of 64, leaving up to 63 unused bytes behind the
        // block. If nothing matches, 50000 bytes pack to 50453 (446 full runs, one of 48, the end
        // and the header), so the start is 51024 - 50453 = 571, rounded to 512.
        const size_t at = (block.size() - packed.size()) & ~size_t(63);
        std::memcpy(&block[at], packed.data(), packed.size());
        // The output overwrites the packed bytes as they are consumed, so the block has to be
        // copied in again before the second pass.
        EXPECT_EQ(unpackz(&block[at], block.data()), int32_t(in.size()));
        EXPECT_TRUE(std::equal(in.begin(), in.end(), block.begin()));
        // Again with the lengths known, which lets copies move in blocks.
        std::memcpy(&block[at], packed.data(), packed.size());
        EXPECT_EQ(REF_unpack(&block[at], int32_t(packed.size()), block.data(), int32_t(block.size())),
                  int32_t(in.size()));
        EXPECT_TRUE(std::equal(in.begin(), in.end(), block.begin()));
    }
}

// In place with the packed block as far forward as a byte-by-byte decoder
// allows: where the text ends, a command's output reaches right up to the
// next command, so a block copy running past its run would overwrite source
// not yet read.
TEST_F(Refpack, UnpacksInPlaceWithTheLeastRoom) {
    for (int lines = 380; lines < 400; lines++) {
        SCOPED_TRACE(lines);
        // Lines with a random tag: short literal runs between copies.
        std::mt19937 tags{uint32_t(lines)};
        std::string text;
        for (int i = 0; i < lines; i++) {
            text += "line " + std::to_string(i % 37) + " of the table ";
            for (int j = 0; j < 8; j++) text += char('a' + tags() % 26);
            text += "\n";
        }
        Bytes in(text.begin(), text.end());
        // Each literal run moves the stream one byte further than the output, so over the noise
        // the gap changes slowly. The tightest spot thus lies where the text ends, with more
        // commands still to be read after it.
        const Bytes noise = randombytes(3000 + size_t(lines), uint32_t(lines));
        in.insert(in.end(), noise.begin(), noise.end());
        const Bytes packed = pack(in);
        const std::vector<Command> list = commands(packed);
        long at = 0;
        // Output up to the end of a command must not pass the start of the next one. If the output
        // stands at 900 and the next command is at stream offset 300, the block must begin at 600
        // or later. The end command is left out because no command follows it.
        for (size_t k = 0; k + 1 < list.size(); k++)
            at = std::max(at, long(list[k].outpos + list[k].lit + list[k].len) - long(list[k + 1].at));
        for (const bool known : {false, true}) {
            SCOPED_TRACE(known);
            // The buffer must hold whichever ends later, the packed block at its offset or the
            // unpacked output.
            Bytes block(std::max(size_t(at) + packed.size(), in.size()));
            std::memcpy(&block[size_t(at)], packed.data(), packed.size());
            const int32_t r = known ? REF_unpack(&block[size_t(at)], int32_t(packed.size()), block.data(),
                                                 int32_t(block.size()))
                                    : unpackz(&block[size_t(at)], block.data());
            EXPECT_EQ(r, int32_t(in.size()));
            EXPECT_TRUE(std::equal(in.begin(), in.end(), block.begin()));
        }
    }
}

// Copies that overlap their own output at every short distance, decoded in
// blocks, give what a byte-by-byte copy gives and write nothing past the
// capacity.
TEST_F(Refpack, BlockCopiesMatchByteCopiesAndStayInTheBuffer) {
    for (uint32_t period = 1; period <= 24; period++)
        for (size_t n : {size_t(40), size_t(1000)}) {
            SCOPED_TRACE(testing::Message() << "period " << period << " size " << n);
            const Bytes unit = randombytes(period, period);
            Bytes in(n);
            // In the 1000-byte case every 97th byte, starting at index 96, is replaced, so the
            // data does not become one unbroken repetition; the 40-byte case stays purely
            // periodic.
            for (size_t i = 0; i < n; i++) in[i] = (i % 97 == 96) ? uint8_t(i) : unit[i % period];
            const Bytes packed = pack(in);
            // The 32 bytes after the stated capacity act as a guard: a block copy that writes
            // ahead would change some 0xEE.
            Bytes out(n + 32, 0xEE);
            EXPECT_EQ(REF_unpack(packed.data(), int32_t(packed.size()), out.data(), int32_t(n)), int32_t(n));
            EXPECT_TRUE(std::equal(in.begin(), in.end(), out.begin()));
            EXPECT_EQ(Bytes(out.begin() + long(n), out.end()), Bytes(32, 0xEE));
        }
}

TEST_F(Refpack, CapacityBelowTheSizeWritesNothing) {
    const Bytes in = randombytes(300, 5, 0x0F);
    const Bytes packed = pack(in);
    Bytes out(300, 0xEE);
    // The capacity is one short of the 300 in the header. Input bytes are at most 0x0F, so even a
    // single written byte would show among the 0xEE, and the refusal has to come before the first
    // write.
    EXPECT_EQ(REF_unpack(packed.data(), int32_t(packed.size()), out.data(), 299), 0);
    EXPECT_EQ(REF_decodebound(out.data(), 299, packed.data(), -1, nullptr), 0);
    EXPECT_EQ(out, Bytes(300, 0xEE));
}

// Every truncation and random damage of a valid block is either reported or
// decodes to the announced size, never outside the buffers.
TEST_F(Refpack, CorruptionNeverEscapesTheBuffers) {
    Bytes in = randombytes(2000, 21, 0x07);
    // The last run starts at 1940 and ends at 1980, inside the 2000 bytes. The runs give longer
    // copies among the short matches of the eight-value data.
    for (int i = 0; i < 2000; i += 97) std::memset(&in[i], 'z', 40);
    const Bytes packed = pack(in);
    for (size_t cut = 0; cut < packed.size(); cut++) {
        Bytes part(packed.begin(), packed.begin() + cut);
        Bytes out(in.size());
        EXPECT_EQ(REF_unpack(part.data(), int32_t(cut), out.data(), int32_t(out.size())), 0) << cut;
    }
    std::mt19937 rng(99);
    for (int round = 0; round < 3000; round++) {
        Bytes bad = packed;
        const int flips = 1 + int(rng() % 4);
        // Starting at offset 5 spares the header, so the announced size stays 2000. A random value
        // may equal the old one, so a round can leave the block unchanged.
        for (int f = 0; f < flips; f++) bad[5 + rng() % (bad.size() - 5)] = uint8_t(rng());
        Bytes out(in.size());
        const int32_t r = REF_decodebound(out.data(), int32_t(out.size()), bad.data(), int32_t(bad.size()), nullptr);
        // Damage inside a literal still decodes to the full length with different content, so the
        // bytes are not compared, only the size.
        EXPECT_TRUE(r == 0 || r == int32_t(in.size()));
        int32_t walked = 0;
        const int32_t s = REF_decodebound(nullptr, -1, bad.data(), int32_t(bad.size()), &walked);
        EXPECT_EQ(s, r);
    }
}

TEST_F(Refpack, HeaderForms) {
    // In the accepted rows, bit 0x80 of the first byte widens the size to four bytes, and bit 0x01
    // puts a compressed size of the same width before it. 0x91 thus has a header of 2 + 4 + 4 = 10
    // bytes.
    const struct {
        Bytes block;
        int32_t size;  // unpacksizez without a hook
    } cases[] = {
        {{0x10, 0xFB, 0x01, 0x02, 0x03}, 0x010203},
        {{0x11, 0xFB, 0x00, 0x00, 0x09, 0x00, 0x01, 0x00}, 256},  // compressed size first
        {{0x90, 0xFB, 0x01, 0x00, 0x00, 0x00}, 0x1000000},
        {{0x91, 0xFB, 0, 0, 0, 9, 0x00, 0x00, 0x01, 0x00}, 256},
        {{0x18, 0xFB, 0, 0, 7}, 7},  {{0x1A, 0xFB, 0, 0, 7}, 7},  {{0x30, 0xFB, 0, 0, 7}, 7},
        {{0x32, 0xFB, 0, 0, 7}, 7},  {{0x34, 0xFB, 0, 0, 7}, 7},  {{0x46, 0xFB, 0, 0, 7}, 7},
        {{0x47, 0xFB, 0, 0, 1, 0, 0, 7}, 7},
        {{0x98, 0xFB, 0, 0, 0, 7}, 7}, {{0x9A, 0xFB, 0, 0, 0, 7}, 7}, {{0xB0, 0xFB, 0, 0, 0, 7}, 7},
        {{0xB2, 0xFB, 0, 0, 0, 7}, 7}, {{0xB4, 0xFB, 0, 0, 0, 7}, 7}, {{0xC6, 0xFB, 0, 0, 0, 7}, 7},
        {{0xC0, 0xFB, 0x00, 0x10, 0x00, 0x01}, 0},  // compact archive directory
        {{0x12, 0xFB, 0, 0, 7}, 0},
        {{0x10, 0xFA, 0, 0, 7}, 0},
        {{0x1E, 0xFB, 0, 0, 7}, 0},  // bzip2 without the hook
        {{0x9E, 0xFB, 0, 0, 0, 7}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.block[0]));
        EXPECT_EQ(unpacksizez(c.block.data()), c.size);
        EXPECT_EQ(unpacksize(c.block.data()), c.size);
        EXPECT_EQ(REF_unpacksize(c.block.data(), int32_t(c.block.size())), c.size);
        // Each block is just its header, so dropping one byte cuts into the size field and must
        // give 0.
        EXPECT_EQ(REF_unpacksize(c.block.data(), int32_t(c.block.size()) - 1), 0);
    }
    EXPECT_EQ(unpacksizez(nullptr), 0);
    EXPECT_EQ(sizerefpack(nullptr, nullptr), 0);
    // The size is read like the decoder reads it, whatever the method byte.
    EXPECT_EQ(sizerefpack(cases[1].block.data(), nullptr), 256);
    EXPECT_EQ(sizerefpack(cases[3].block.data(), nullptr), 256);
}

TEST_F(Refpack, CompressedSizeFieldIsSkipped) {
    const Bytes in = randombytes(256, 4, 0x03);
    const Bytes plain = pack(in);
    // The new header replaces the two leading bytes of plain and adds a three-byte field, while
    // the size field of plain follows unchanged. The whole block is therefore plain.size() + 3
    // bytes long, which is the value stored.
    Bytes withsize = {0x11, 0xFB, 0x00, 0x00, uint8_t(plain.size() + 3)};
    withsize.insert(withsize.end(), plain.begin() + 2, plain.end());
    Bytes out(256);
    int32_t used = 0;
    EXPECT_EQ(unpacksizez(withsize.data()), 256);
    EXPECT_EQ(REF_decode(out.data(), withsize.data(), &used), 256);
    EXPECT_EQ(used, int32_t(withsize.size()));
    EXPECT_EQ(out, in);
    int32_t walked = 0;
    EXPECT_EQ(sizerefpack(withsize.data(), &walked), 256);
    EXPECT_EQ(walked, int32_t(withsize.size()));
}

TEST_F(Refpack, OnlyRefpackIsUnpacked) {
    Bytes out(8, 0xEE);
    // The body is a valid one-byte stream in every row, so only the first two bytes can cause the
    // refusal. 0x30 is refused here although HeaderForms reads a size from it.
    const Bytes notcompressed[] = {
        {0x10, 0xFA, 0, 0, 1, 0xFD, 'a'},
        {0x30, 0xFB, 0, 0, 1, 0xFD, 'a'},
        {0xC0, 0xFB, 0, 0, 1, 0xFD, 'a'},
        {0x1E, 0xFB, 0, 0, 1, 0xFD, 'a'},
    };
    for (const Bytes &b : notcompressed) {
        EXPECT_EQ(unpackz(b.data(), out.data()), 0);
        EXPECT_EQ(unpack(b.data(), out.data()), 0);
    }
    EXPECT_EQ(out, Bytes(8, 0xEE));
    EXPECT_EQ(unpackz(nullptr, out.data()), 0);
}

int32_t fakebzip2(const void *, void *destination) {
    std::memcpy(destination, "bz", 2);
    return 2;
}

TEST_F(Refpack, Bzip2GoesThroughTheHook) {
    const Bytes block = {0x1E, 0xFB, 0, 0, 2};
    const Bytes block4 = {0x9E, 0xFB, 0, 0, 0, 2};
    unbzip2ptr = fakebzip2;
    Bytes out(2);
    EXPECT_EQ(unpacksizez(block.data()), 2);
    EXPECT_EQ(unpacksizez(block4.data()), 2);
    EXPECT_EQ(unpackz(block.data(), out.data()), 2);
    EXPECT_EQ(out, (Bytes{'b', 'z'}));
    EXPECT_EQ(REF_unpack(block4.data(), 6, out.data(), 1), 0);  // does not fit
    // The hook is global, and HeaderForms expects a size of 0 for bzip2 blocks, so it must not
    // stay set.
    unbzip2ptr = nullptr;
    EXPECT_EQ(unpacksizez(block.data()), 0);
}

TEST_F(Refpack, CoderTables) {
    const Bytes in = randombytes(5000, 31, 0x0F);
    const int32_t freebefore = MEM_totalunused(0);
    const Bytes expect = pack(in);
    EXPECT_EQ(MEM_totalunused(0), freebefore);  // both tables given back

    // Preset tables give the same output without allocating.
    std::vector<int32_t> hash(REFhashsize, 12345), link(REFmaxback, 12345);
    // Both tables are filled with 12345, so equal output shows that old entries do not influence
    // the matches found.
    REFhashtbl = hash.data();
    REFlinktbl = link.data();
    const int32_t largest = MEM_largestunused(0);
    EXPECT_EQ(pack(in), expect);
    EXPECT_EQ(MEM_largestunused(0), largest);
    REFhashtbl = nullptr;
    REFlinktbl = nullptr;

    // Tables that cannot be allocated: nothing is packed, nothing leaks.
    REFlinktbl = nullptr;
    const int32_t savedhash = REFhashsize;
    // At four bytes an entry this asks for 536870908 bytes, which still fits a signed 32-bit
    // count.
    REFhashsize = 0x7FFFFFF;
    Bytes out(expect.size());
    EXPECT_EQ(refcompress(in.data(), int32_t(in.size()), out.data(), REFmaxback, 0), 0);
    EXPECT_EQ(REF_encode(in.data(), int32_t(in.size()), out.data()), 0);
    // Later calls size their table by this global, so it must be restored before anything else is
    // packed.
    REFhashsize = savedhash;
    EXPECT_EQ(MEM_totalunused(0), freebefore);

    // refpack's flag picks writing or measuring; refcompress has no header.
    Bytes dst(expect.size(), 0xEE);
    EXPECT_EQ(refpack(in.data(), int32_t(in.size()), dst.data(), 0), int32_t(expect.size()));
    EXPECT_EQ(dst, Bytes(expect.size(), 0xEE));
    EXPECT_EQ(refpack(in.data(), int32_t(in.size()), dst.data(), 1), int32_t(expect.size()));
    EXPECT_EQ(dst, expect);
    // The result is 5 lower because only the commands are counted, without the three-byte-size
    // header.
    EXPECT_EQ(refcompress(in.data(), int32_t(in.size()), nullptr, 0, 0), int32_t(expect.size()) - 5);
}

TEST_F(Refpack, QuickIndexingStillRoundTrips) {
    std::string text;
    for (int i = 0; i < 400; i++) text += "kick off, pass, cross, header, goal; ";
    const Bytes in(text.begin(), text.end());
    const int32_t n = int32_t(in.size());
    const int32_t full = refcompress(in.data(), n, nullptr, 0, 0);
    Bytes block = header3(uint32_t(n));
    // The length is measured with the same flag as the write that follows, since quick indexing
    // may find other matches than the full search. Growing the vector keeps the five header bytes
    // in front.
    block.resize(5 + refcompress(in.data(), n, nullptr, 0, 1));
    EXPECT_EQ(refcompress(in.data(), n, block.data() + 5, 0, 1), int32_t(block.size()) - 5);
    EXPECT_GT(full, 0);
    Bytes out(in.size());
    EXPECT_EQ(unpackz(block.data(), out.data()), n);
    EXPECT_EQ(out, in);
}

TEST(RefpackMatchlen, CountsEqualLeadingBytes) {
    const char a[] = "abcdefghijklmnop";
    const char b[] = "abcdefghijklmnoX";
    // The strings differ only at index 15, so a limit of 16 gives 15. With a limit of 9 the count
    // stops there, though further bytes are equal.
    EXPECT_EQ(matchlen(a, b, 16), 15);
    EXPECT_EQ(matchlen(a, b, 9), 9);
    EXPECT_EQ(matchlen(a, b, 0), 0);
    EXPECT_EQ(matchlen(a, "abX", 3), 2);
    EXPECT_EQ(matchlen(a, "Xbc", 3), 0);
}

}  // namespace
