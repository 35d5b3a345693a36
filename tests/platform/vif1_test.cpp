// VIF1: code lengths, UNPACK into VU1 data memory, double buffering with
// TOPS, program lookup by the header at the MSCAL address, the interrupt bit
// and its stall, DIRECT against channel 2, refused list data, and the
// in-frame read-back through a DIRECT packet.
#include "platform/gs/vif1/vif1.h"

#include <gtest/gtest.h>
#include <sanitizer/asan_interface.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "core/mem.h"
#include "platform/dmac/dmac.h"
#include "platform/gs/gif.h"
#include "platform/gs/gsbus.h"
#include "platform/gs/gsmem.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/gstest.h"
#include "platform/gs/vu1/vu1.h"
#include "platform/kernel/kernel.h"
#include "platform/memory/eemap.h"
#include "tests/support/gspacket.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"

namespace {

using Words = std::vector<uint32_t>;
using Quad = std::array<uint32_t, 4>;

uint32_t code(uint32_t cmd, uint32_t num = 0, uint32_t imm = 0) { return cmd << 24 | num << 16 | imm; }
uint32_t unpack(uint32_t format, uint32_t num, uint32_t addr, uint32_t flags = 0) {
    return 0x60000000u | (flags & GSPACKET_MASKED) | format << 24 | num << 16 | (flags & 0xC000u) | addr;
}
uint32_t cycle(uint32_t cl, uint32_t wl) { return code(VIF1CODE_STCYCL, 0, cl | wl << 8); }

// Words straight into the unit, as one DMA block (padded with NOPs).
uint32_t feed(Words w) {
    while (w.size() % 4) w.push_back(0);
    return GSBUS_take(GSBUS_VIF1, w.data(), 0, static_cast<uint32_t>(w.size() / 4));
}

// MPG of a program header for id at a micro-memory address.
Words header(uint32_t address, uint32_t id) {
    uint64_t h[2];
    VU1_header(id, 2, h);
    return {code(VIF1CODE_MPG, 2, address), static_cast<uint32_t>(h[0]), static_cast<uint32_t>(h[0] >> 32),
            static_cast<uint32_t>(h[1]), static_cast<uint32_t>(h[1] >> 32)};
}
Words operator+(Words a, const Words &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A stub program: records how and where it ran and the first word of its
// batch.
struct ProgramRun {
    uint32_t id;
    int32_t how;
    uint32_t address, top, first;
    bool operator==(const ProgramRun &o) const {
        return id == o.id && how == o.how && address == o.address && top == o.top && first == o.first;
    }
};
std::vector<ProgramRun> runs;
void stub7(VU1 &vu, int32_t how) { runs.push_back({7, how, vu.address, vu.top, vu.data[vu.top][0]}); }
void stub8(VU1 &vu, int32_t how) { runs.push_back({8, how, vu.address, vu.top, vu.data[vu.top][0]}); }

uint32_t d1(uint32_t offset) { return DMAC_BLOCK[DMAC_VIF1] + offset; }
uint32_t chcr1() { return KREG_read32(d1(DMAC_CHCR)); }

void settle(int32_t passes = 8) {
    for (int32_t i = 0; i < passes; i++) KERNEL_spin();
}
void kick1(uint32_t tadr) {
    KREG_write32(d1(DMAC_TADR), tadr);
    KREG_write32(d1(DMAC_CHCR), 0x185);
    settle();
}

class Vif1 : public testing::Test {
protected:
    static void SetUpTestSuite() {
        KERNELENV_start();
        TESTRAM_init();
        DMAC_install();
        GS_install();
        VU1_register(7, "stub 7", stub7);
        VU1_register(8, "stub 8", stub8);
    }
    void SetUp() override {
        DMAC_reset();
        GS_reset();
        GSMEM_clear();
        VIF1_reset();
        VU1_reset();
        runs.clear();
    }
};

// ------------------------------------------------------------ code lengths

TEST_F(Vif1, CodesConsumeTheirDataWords) {
    struct Case {
        const char *name;
        uint32_t code, cycle;
        int32_t words;
    };
    const Case cases[] = {
        {"NOP", code(VIF1CODE_NOP), 0x0404, 0},
        {"MSCNT", code(VIF1CODE_MSCNT), 0x0404, 0},
        {"STMASK", code(VIF1CODE_STMASK), 0x0404, 1},
        {"STROW", code(VIF1CODE_STROW), 0x0404, 4},
        {"STCOL", code(VIF1CODE_STCOL), 0x0404, 4},
        {"MPG NUM 3", code(VIF1CODE_MPG, 3, 0), 0x0404, 6},
        {"MPG NUM 0 is 256", code(VIF1CODE_MPG, 0, 0), 0x0404, 512},
        {"DIRECT IMM 2", code(VIF1CODE_DIRECT, 0, 2), 0x0404, 8},
        {"DIRECTHL IMM 1", code(VIF1CODE_DIRECTHL, 0, 1), 0x0404, 4},
        {"DIRECT IMM 0 is 65536", code(VIF1CODE_DIRECT, 0, 0), 0x0404, 262144},
        {"UNPACK V4-32 NUM 2", unpack(GSPACKET_V4_32, 2, 0), 0x0404, 8},
        {"UNPACK V4-16 NUM 3", unpack(GSPACKET_V4_16, 3, 0), 0x0404, 6},
        {"UNPACK V3-8 NUM 3", unpack(0xA, 3, 0), 0x0404, 3},
        {"UNPACK V2-16 NUM 5", unpack(0x5, 5, 0), 0x0404, 5},
        {"UNPACK V4-5 NUM 3", unpack(0xF, 3, 0), 0x0404, 2},
        {"UNPACK V1-32 NUM 0 is 256", unpack(GSPACKET_V1_32, 0, 0), 0x0404, 256},
        {"UNPACK masked V3-32 NUM 2", unpack(GSPACKET_V3_32, 2, 0, GSPACKET_MASKED), 0x0404, 6},
        {"UNPACK filling CL 1 WL 2, NUM 8", unpack(GSPACKET_V4_32, 8, 0), 0x0201, 16},
        {"UNPACK filling CL 2 WL 3, NUM 7", unpack(GSPACKET_V1_32, 7, 0), 0x0302, 5},
        {"UNPACK skipping CL 4 WL 2, NUM 4", unpack(GSPACKET_V4_32, 4, 0), 0x0204, 16},
        {"unknown command 0x08", code(0x08), 0x0404, -1},
        {"unknown command 0x4B", code(0x4B), 0x0404, -1},
        {"UNPACK V3-5 does not exist", unpack(0xB, 1, 0), 0x0404, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VIF1_datawords(c.code, c.cycle), c.words);
        if (c.words < 0 || c.words > 1024) continue;
        // The decoder takes exactly that many words: the MARK after them is
        // decoded as a code.
        VIF1_reset();
        Words w = {code(VIF1CODE_STCYCL, 0, c.cycle), c.code};
        w.resize(w.size() + static_cast<size_t>(c.words), 0);
        w.push_back(code(VIF1CODE_MARK, 0, 0x1234));
        feed(w);
        EXPECT_EQ(KREG_read32(VIF1_MARK), 0x1234u);
        EXPECT_EQ(KREG_read32(VIF1_STAT) & 0x1F000003u, 0u);
        EXPECT_EQ(VIF1_error(), 0) << VIF1_message();
    }
}

// ------------------------------------------------------------ UNPACK

TEST_F(Vif1, UnpackWritesTheExpectedQuadwords) {
    const Words rows = {code(VIF1CODE_STROW), 0x100, 0x200, 0x300, 0x400};
    const Words cols = {code(VIF1CODE_STCOL), 0xC0, 0xC1, 0xC2, 0xC3};
    constexpr uint32_t E = 0xEEEEEEEEu;  // what data memory held
    struct Case {
        const char *name;
        Words stream;
        std::vector<std::pair<uint32_t, Quad>> expect;
    };
    const Case cases[] = {
        {"V4-32 at its address", {unpack(GSPACKET_V4_32, 2, 10), 1, 2, 3, 4, 5, 6, 7, 8},
         {{10, {1, 2, 3, 4}}, {11, {5, 6, 7, 8}}}},
        {"V4-16 sign-extends", {unpack(GSPACKET_V4_16, 2, 0), 0x7FFF8000u, 0x12340001u, 0xFFFF0002u, 0x00010003u},
         {{0, {0xFFFF8000u, 0x7FFF, 1, 0x1234}}, {1, {2, 0xFFFFFFFFu, 3, 1}}}},
        {"V4-16 with USN zero-extends", {unpack(GSPACKET_V4_16, 1, 0, GSPACKET_USN), 0x7FFF8000u, 0xFFFF0001u},
         {{0, {0x8000, 0x7FFF, 1, 0xFFFF}}}},
        {"V4-8 sign-extends", {unpack(GSPACKET_V4_8, 2, 4), 0xFF017F80u, 0x00000102u},
         {{4, {0xFFFFFF80u, 0x7F, 1, 0xFFFFFFFFu}}, {5, {2, 1, 0, 0}}}},
        {"V4-8 with USN zero-extends", {unpack(GSPACKET_V4_8, 1, 4, GSPACKET_USN), 0xFF017F80u},
         {{4, {0x80, 0x7F, 1, 0xFF}}}},
        {"V3-32: W from ROW", rows + Words{unpack(GSPACKET_V3_32, 2, 0), 1, 2, 3, 4, 5, 6},
         {{0, {1, 2, 3, 0x400}}, {1, {4, 5, 6, 0x400}}}},
        {"V2-32: Z and W from ROW", rows + Words{unpack(GSPACKET_V2_32, 1, 0), 7, 8}, {{0, {7, 8, 0x300, 0x400}}}},
        {"V1-32 writes every component", {unpack(GSPACKET_V1_32, 2, 0), 9, 10}, {{0, {9, 9, 9, 9}}, {1, {10, 10, 10, 10}}}},
        {"V4-5 colours", {unpack(0xF, 2, 0), 0x7C00801Fu}, {{0, {0xF8, 0, 0, 0x80}}, {1, {0, 0, 0xF8, 0}}}},
        // Mask rows: row 0 X data, Y data, Z ROW, W COL; row 1 X protected,
        // the rest data (missing ones from ROW).
        {"V2-32 masked", rows + cols + Words{cycle(4, 4), code(VIF1CODE_STMASK), 0x90u | 0x3u << 8,
                                             unpack(GSPACKET_V2_32, 2, 0, GSPACKET_MASKED), 1, 2, 3, 4},
         {{0, {1, 2, 0x300, 0xC0}}, {1, {E, 4, 0x300, 0x400}}}},
        {"the mask needs the m bit", rows + Words{code(VIF1CODE_STMASK), 0xFFFFFFFFu, unpack(GSPACKET_V4_32, 1, 0), 1, 2,
                                                  3, 4},
         {{0, {1, 2, 3, 4}}}},
        {"STMOD 1 adds ROW", rows + Words{code(VIF1CODE_STMOD, 0, 1), unpack(GSPACKET_V4_32, 1, 0), 1, 2, 3, 4},
         {{0, {0x101, 0x202, 0x303, 0x404}}}},
        {"STMOD 2 accumulates into ROW",
         rows + Words{code(VIF1CODE_STMOD, 0, 2), unpack(GSPACKET_V4_32, 2, 0), 1, 2, 3, 4, 1, 1, 1, 1},
         {{0, {0x101, 0x202, 0x303, 0x404}}, {1, {0x102, 0x203, 0x304, 0x405}}}},
        {"FLG is relative to TOPS",
         {code(VIF1CODE_BASE, 0, 100), code(VIF1CODE_OFFSET, 0, 50), unpack(GSPACKET_V4_32, 1, 3, GSPACKET_FLG), 1, 2,
          3, 4},
         {{103, {1, 2, 3, 4}}, {3, {E, E, E, E}}}},
        {"STCYCL 4,4 writes contiguously", {cycle(4, 4), unpack(GSPACKET_V1_32, 5, 0), 1, 2, 3, 4, 5},
         {{0, {1, 1, 1, 1}}, {3, {4, 4, 4, 4}}, {4, {5, 5, 5, 5}}}},
        {"STCYCL CL 4 WL 2 skips", {cycle(4, 2), unpack(GSPACKET_V1_32, 4, 0), 1, 2, 3, 4},
         {{0, {1, 1, 1, 1}}, {1, {2, 2, 2, 2}}, {2, {E, E, E, E}}, {4, {3, 3, 3, 3}}, {5, {4, 4, 4, 4}}}},
        {"STCYCL CL 1 WL 2 fills from ROW", rows + Words{cycle(1, 2), unpack(GSPACKET_V1_32, 4, 0), 1, 2},
         {{0, {1, 1, 1, 1}}, {1, {0x100, 0x200, 0x300, 0x400}}, {2, {2, 2, 2, 2}}, {3, {0x100, 0x200, 0x300, 0x400}}}},
        {"the address wraps at the end of data memory", {unpack(GSPACKET_V1_32, 2, 1023), 1, 2},
         {{1023, {1, 1, 1, 1}}, {0, {2, 2, 2, 2}}}},
        {"STCYCL CL 3 WL 2 skips whole quadwords past the end of data memory",
         {cycle(3, 2), unpack(GSPACKET_V4_32, 3, 1022), 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         {{1022, {1, 2, 3, 4}}, {1023, {5, 6, 7, 8}}, {0, {E, E, E, E}}, {1, {9, 10, 11, 12}}, {2, {E, E, E, E}}}},
        {"STCYCL CL 5 WL 3 skips V2-16 with ROW filling the missing components",
         rows + Words{cycle(5, 3), unpack(0x5, 4, 0), 0x00020001u, 0xFFFF0003u, 0x00050004u, 0x00070006u},
         {{0, {1, 2, 0x300, 0x400}}, {2, {4, 5, 0x300, 0x400}}, {3, {E, E, E, E}}, {5, {6, 7, 0x300, 0x400}}}},
    };
    // Each stream also with NOPs before its UNPACK, so that the data
    // starts on a quadword (taken whole elements at a time).
    auto aligned = [](const Words &stream) {
        size_t i = 0;
        uint32_t cyc = 0x0404u;
        while (i < stream.size() && (stream[i] >> 24 & 0x7Fu) < VIF1CODE_UNPACK) {
            if ((stream[i] >> 24 & 0x7Fu) == VIF1CODE_STCYCL) cyc = stream[i] & 0xFFFFu;
            i += 1 + static_cast<size_t>(VIF1_datawords(stream[i], cyc));
        }
        Words out(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(i));
        while (out.size() % 4 != 3) out.push_back(0);
        out.insert(out.end(), stream.begin() + static_cast<std::ptrdiff_t>(i), stream.end());
        return out;
    };
    for (const Case &c : cases)
        for (const bool align : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (align ? ", data on a quadword" : ""));
            VIF1_reset();
            for (uint32_t a = 0; a < VU1_DATAQWORDS; a++)
                for (uint32_t k = 0; k < 4; k++) VU1_quad(a)[k] = E;
            feed(align ? aligned(c.stream) : c.stream);
            EXPECT_EQ(VIF1_error(), 0) << VIF1_message();
            for (const auto &[address, q] : c.expect) {
                const uint32_t *m = VU1_quad(address);
                EXPECT_EQ((Quad{m[0], m[1], m[2], m[3]}), q) << "quadword " << address;
            }
        }
    // The difference mode leaves the sum in the ROW registers, element by
    // element and whole elements at a time.
    for (const bool align : {false, true}) {
        SCOPED_TRACE(align ? "data on a quadword" : "data after the code");
        VIF1_reset();
        const Words stream = rows + Words{code(VIF1CODE_STMOD, 0, 2), unpack(GSPACKET_V1_32, 4, 0), 5, 6, 7, 8};
        feed(align ? aligned(stream) : stream);
        EXPECT_EQ(KREG_read32(VIF1_R0), 0x11Au);
        EXPECT_EQ(KREG_read32(VIF1_R0 + 0x30), 0x41Au);
        EXPECT_EQ(KREG_read32(VIF1_MODE), 2u);
    }
}

// Random streams of set-up codes, UNPACKs (every format, write cycle,
// addition mode and sign, at any address) and microcode, each taken twice:
// with NOPs that start every code's data on a quadword (whole quadwords of
// plain elements and instructions at a time) and with each code on a
// quadword's first word, its UNPACKs masked by an empty mask and every other
// code with its interrupt bit, which VIF1_ERR masks (the general decoder:
// the data that shares a quadword with its code, the masked writer, and what
// is left of an element word by word).  Both leave the same memories and
// registers.
TEST_F(Vif1, WholeQuadwordPathsMatchTheGeneralDecoder) {
    uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u, seed >> 8; };
    struct Item {
        Words words;  // the code first
        bool unpack;
    };
    const auto snapshot = [] {
        const VU1 &vu = *VU1_state();
        Words out(reinterpret_cast<const uint32_t *>(vu.micro), reinterpret_cast<const uint32_t *>(vu.micro) +
                                                                       VU1_INSTRUCTIONS * 2 + VU1_DATAQWORDS * 4);
        for (const uint32_t r : {VIF1_R0, VIF1_R0 + 0x10, VIF1_R0 + 0x20, VIF1_R0 + 0x30, VIF1_MODE, VIF1_CYCLE,
                                 VIF1_NUM, VIF1_STAT, VIF1_TOPS, VIF1_BASE})
            out.push_back(KREG_read32(r));
        return out;
    };
    for (int32_t round = 0; round < 60; round++) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<Item> items;
        uint32_t cl = 4, wl = 4;
        for (int32_t k = 0; k < 40; k++) {
            const uint32_t pick = next() % 10;
            if (pick == 0) {
                cl = 1 + next() % 5, wl = 1 + next() % 5;
                items.push_back({{cycle(cl, wl)}, false});
            } else if (pick == 1) {
                items.push_back({{code(VIF1CODE_STMOD, 0, next() % 3)}, false});
            } else if (pick == 2) {
                items.push_back({{code(VIF1CODE_STROW), next(), next(), next(), next()}, false});
            } else if (pick == 3) {
                const uint32_t n = 1 + next() % 40;
                Item mpg{{code(VIF1CODE_MPG, n & 0xFFu, next() % VU1_INSTRUCTIONS)}, false};
                for (uint32_t i = 0; i < n * 2; i++) mpg.words.push_back(next() * 2654435761u);
                items.push_back(mpg);
            } else {
                const uint32_t formats[] = {GSPACKET_V4_32, GSPACKET_V4_16, GSPACKET_V4_8, GSPACKET_V4_32,
                                            GSPACKET_V4_16, GSPACKET_V4_8, GSPACKET_V3_32, 0x5, 0x2, 0xF};
                const uint32_t format = formats[next() % 10], num = 1 + next() % 70;
                const uint32_t flags = (next() & 1 ? GSPACKET_USN : 0) | (next() % 4 == 0 ? GSPACKET_FLG : 0);
                Item u{{unpack(format, num, next() % VU1_DATAQWORDS, flags)}, true};
                const int32_t words = VIF1_datawords(u.words[0], cl | wl << 8);
                for (int32_t i = 0; i < words; i++) u.words.push_back(next() * 2246822519u);
                items.push_back(u);
            }
        }
        Words whole, wordwise = {code(VIF1CODE_STMASK) | VIF1CODE_IRQ, 0, 0, 0};
        for (const Item &item : items) {
            if (item.words.size() > 1)
                while (whole.size() % 4 != 3) whole.push_back(0);
            whole = whole + item.words;
            while (wordwise.size() % 4 != 0) wordwise.push_back(VIF1CODE_IRQ);
            Words w = item.words;
            w[0] |= item.unpack ? GSPACKET_MASKED : VIF1CODE_IRQ;
            wordwise = wordwise + w;
        }
        VIF1_reset();
        VU1_reset();
        feed(whole);
        ASSERT_EQ(VIF1_error(), 0) << VIF1_message();
        const Words fast = snapshot();
        VIF1_reset();
        VU1_reset();
        KREG_write32(VIF1_ERR, VIF1_ERR_MII);
        feed(wordwise);
        ASSERT_EQ(VIF1_error(), 0) << VIF1_message();
        const Words slow = snapshot();
        ASSERT_EQ(fast.size(), slow.size());
        for (size_t i = 0; i < fast.size(); i++) ASSERT_EQ(fast[i], slow[i]) << "word " << i;
        EXPECT_EQ(VIF1_interrupts(), 0u);
    }
    // NUM counts an MPG's instructions still to come where its block ends.
    for (const uint32_t num : {5u, 0u}) {
        VIF1_reset();
        KREG_write32(VIF1_ERR, VIF1_ERR_ME0);
        Words w = {0, 0, 0, code(VIF1CODE_MPG, num, 0)};
        w.resize(12, 7);
        feed(w);
        EXPECT_EQ(KREG_read32(VIF1_NUM), num == 0 ? 252u : 1u);
    }
}

// A list may lie where a sanitizer build poisons (between the allocator's
// blocks): whole elements are read there as the hardware reads them, in
// every format, and land as they do from ordinary memory.
TEST_F(Vif1, UnpackDataIsReadWherePoisonedOrOffAWord) {
    const Words rows = {code(VIF1CODE_STROW), 0x100, 0x200, 0x300, 0x400};
    // Each UNPACK ends a quadword, so that its data starts on the next.
    Words stream = rows + Words{code(VIF1CODE_STMOD, 0, 1), 0, unpack(GSPACKET_V4_16, 4, 0)};
    for (uint32_t i = 0; i < 8; i++) stream.push_back(0x80017FFFu + i * 0x01010101u);
    stream = stream + Words{code(VIF1CODE_STMOD), 0, 0, unpack(GSPACKET_V4_8, 4, 4)};
    EXPECT_EQ(stream.size() % 4, 0u);
    for (uint32_t i = 0; i < 4; i++) stream.push_back(0xFF7F0180u + i);
    stream = stream + Words{0, 0, 0, unpack(GSPACKET_V3_32, 4, 8)};
    for (uint32_t i = 0; i < 12; i++) stream.push_back(i * 0x10001u);
    stream = stream + Words{0, 0, 0, unpack(0xF, 8, 12)};
    for (uint32_t i = 0; i < 4; i++) stream.push_back(0x7C00801Fu ^ i);
    const auto memory = [] {
        std::vector<Quad> q(20);
        for (uint32_t a = 0; a < q.size(); a++) std::memcpy(q[a].data(), VU1_quad(a), 16);
        return q;
    };
    feed(stream);
    ASSERT_EQ(VIF1_error(), 0) << VIF1_message();
    const std::vector<Quad> plain = memory();
    VIF1_reset();
    VU1_reset();
    alignas(16) static uint32_t list[64];
    ASSERT_LE(stream.size(), 64u);
    std::memcpy(list, stream.data(), stream.size() * 4);
    ASAN_POISON_MEMORY_REGION(list, sizeof list);
#ifdef __SANITIZE_ADDRESS__
    ASSERT_TRUE(__asan_address_is_poisoned(list + 20));
#endif
    const uint32_t taken = GSBUS_take(GSBUS_VIF1, list, 0, static_cast<uint32_t>(stream.size() / 4));
    ASAN_UNPOISON_MEMORY_REGION(list, sizeof list);
    EXPECT_EQ(taken, stream.size() / 4);
    EXPECT_EQ(VIF1_error(), 0) << VIF1_message();
    EXPECT_EQ(memory(), plain);

    // A block that starts off a word (a damaged tag's address) is read the
    // same way.
    VIF1_reset();
    VU1_reset();
    alignas(16) static uint8_t offset[64 * 4 + 16];
    std::memcpy(offset + 2, stream.data(), stream.size() * 4);
    EXPECT_EQ(GSBUS_take(GSBUS_VIF1, offset + 2, 2, static_cast<uint32_t>(stream.size() / 4)), stream.size() / 4);
    EXPECT_EQ(VIF1_error(), 0) << VIF1_message();
    EXPECT_EQ(memory(), plain);
    // So is a microcode upload's, two instructions a quadword.
    VIF1_reset();
    VU1_reset();
    const Words mpg = {0, 0, 0, code(VIF1CODE_MPG, 2, 100), 0x11111111, 0x22222222, 0x33333333, 0x44444444};
    std::memcpy(offset + 2, mpg.data(), mpg.size() * 4);
    EXPECT_EQ(GSBUS_take(GSBUS_VIF1, offset + 2, 2, 2), 2u);
    EXPECT_EQ(VIF1_error(), 0) << VIF1_message();
    EXPECT_EQ(VU1_state()->micro[100], 0x2222222211111111ull);
    EXPECT_EQ(VU1_state()->micro[101], 0x4444444433333333ull);
}

// ------------------------------------------------------------ programs

// BASE and OFFSET set the buffers; every MSCAL and MSCNT swaps TOPS, so the
// batches unpacked between them alternate and MSCNT keeps the program.
TEST_F(Vif1, TopsAlternatesBetweenTheTwoBuffers) {
    feed(header(0, 7) + header(40, 8));
    feed({code(VIF1CODE_BASE, 0, 10), code(VIF1CODE_OFFSET, 0, 200), code(VIF1CODE_MSCAL, 0, 0)});
    EXPECT_EQ(KREG_read32(VIF1_TOPS), 210u);
    EXPECT_TRUE(KREG_read32(VIF1_STAT) & VIF1_STAT_DBF);
    for (uint32_t batch : {0xA1u, 0xB2u, 0xC3u})
        feed({unpack(GSPACKET_V4_32, 1, 0, GSPACKET_FLG), batch, 0, 0, 0, code(VIF1CODE_MSCNT)});
    feed({unpack(GSPACKET_V4_32, 1, 0, GSPACKET_FLG), 0xD4, 0, 0, 0, code(VIF1CODE_MSCAL, 0, 40)});
    const std::vector<ProgramRun> expected = {{7, VU1_CALL, 0, 10, 0},          {7, VU1_CONTINUE, 0, 210, 0xA1},
                                       {7, VU1_CONTINUE, 0, 10, 0xB2},   {7, VU1_CONTINUE, 0, 210, 0xC3},
                                       {8, VU1_CALL, 40, 10, 0xD4}};
    EXPECT_EQ(runs, expected);
    EXPECT_EQ(KREG_read32(VIF1_TOP), 10u);
    // OFFSET starts again from BASE.
    feed({code(VIF1CODE_OFFSET, 0, 300)});
    EXPECT_EQ(KREG_read32(VIF1_TOPS), 10u);
    EXPECT_FALSE(KREG_read32(VIF1_STAT) & VIF1_STAT_DBF);
    // ITOP reaches the program as ITOPS at its start.
    feed({code(VIF1CODE_ITOP, 0, 77), code(VIF1CODE_MSCNT)});
    EXPECT_EQ(KREG_read32(VIF1_ITOPS), 77u);
    EXPECT_EQ(VU1_state()->itop, 77u);
    EXPECT_EQ(VU1_error(), 0) << VU1_message();
}

// The program is the one whose header MPG put at the MSCAL address, and only
// that.
TEST_F(Vif1, MscalRunsTheProgramFoundAtItsAddress) {
    feed(header(0, 7) + header(300, 7));
    feed({code(VIF1CODE_MSCAL, 0, 0), code(VIF1CODE_MSCAL, 0, 300)});
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].address, 0u);
    EXPECT_EQ(runs[1].address, 300u);
    EXPECT_EQ(VU1_error(), 0);

    // An address in the middle of nothing stops VU1 with a message, and MSCNT
    // then has nothing to continue.
    feed({code(VIF1CODE_MSCAL, 0, 150), code(VIF1CODE_MSCNT)});
    EXPECT_EQ(runs.size(), 2u);
    EXPECT_EQ(VU1_error(), 1);
    EXPECT_NE(std::string(VU1_message()).find("MSCNT"), std::string::npos);
    EXPECT_EQ(VIF1_error(), 0);  // VIF1 goes on

    // A later upload over the program replaces it there; the other copy stays.
    feed(header(300, 8) + Words{code(VIF1CODE_MSCAL, 0, 300), code(VIF1CODE_MSCAL, 0, 0)});
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[2].id, 8u);
    EXPECT_EQ(runs[3].id, 7u);
    // Code over the header (here zeros) leaves no program at the address.
    feed({code(VIF1CODE_MPG, 1, 300), 0, 0, code(VIF1CODE_MSCAL, 0, 300)});
    EXPECT_EQ(runs.size(), 4u);
    EXPECT_NE(std::string(VU1_message()).find("300"), std::string::npos);
    // An id nobody registered.
    feed(header(500, 99) + Words{code(VIF1CODE_MSCAL, 0, 500)});
    EXPECT_NE(std::string(VU1_message()).find("not registered"), std::string::npos);
    // MPG wraps at the end of micro memory.
    feed(header(2047, 8) + Words{code(VIF1CODE_MSCAL, 0, 2047)});
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[4].id, 8u);
    EXPECT_EQ(static_cast<uint32_t>(VU1_state()->micro[0]), static_cast<uint32_t>(~8u));
}

// ------------------------------------------------------------ interrupts

struct Irq {
    int32_t count = 0;
    std::vector<uint32_t> codes, marks;
} irq;

// The DMA manager's handler: a timing stamp is recorded and released at
// once; a barrier waits for the test.
int32_t vifHandler(int32_t) {
    irq.count++;
    const uint32_t c = KREG_read32(VIF1_CODE);
    irq.codes.push_back(c);
    if (c == 0x91000000u) {
        irq.marks.push_back(KREG_read32(VIF1_MARK));
        KREG_write32(VIF1_FBRST, VIF1_FBRST_STC);
    }
    return -1;
}

TEST_F(Vif1, InterruptBitRaisesIntcAndStallsUntilCancelled) {
    irq = Irq{};
    const int32_t id = AddIntcHandler(INTC_VIF1, vifHandler, -1);
    EnableIntc(INTC_VIF1);
    GsPacket p;
    p.cnt(1), p.vif(GSPACKET_FLUSHA), p.vif(0), p.vif(0), p.vif(GSPACKET_NOP | GSPACKET_IRQ);  // barrier
    p.cnt(1), p.vif(GSPACKET_MARK | 5), p.vif(0x91000000u), p.vif(0), p.vif(GSPACKET_MARK | 6);  // timing stamp
    p.cnt(1), p.vif(GSPACKET_MARK | 9);
    p.end();
    kick1(p.at(0));
    EXPECT_EQ(irq.count, 1);
    EXPECT_EQ(irq.codes, std::vector<uint32_t>{0x80000000u});
    EXPECT_TRUE(chcr1() & DMAC_START);  // stalled at the barrier
    EXPECT_EQ(KREG_read32(VIF1_STAT) & (VIF1_STAT_VIS | VIF1_STAT_INT), VIF1_STAT_VIS | VIF1_STAT_INT);
    settle();
    EXPECT_EQ(irq.count, 1);

    KREG_write32(VIF1_FBRST, VIF1_FBRST_STC);
    settle();
    EXPECT_EQ(irq.count, 2);
    EXPECT_EQ(irq.codes.back(), 0x91000000u);
    EXPECT_EQ(irq.marks, std::vector<uint32_t>{5});
    EXPECT_FALSE(chcr1() & DMAC_START);
    EXPECT_EQ((chcr1() >> 28) & 7u, DMAC_TAG_END);
    EXPECT_EQ(KREG_read32(VIF1_MARK), 9u);  // the words after the stamp were decoded
    EXPECT_EQ(KREG_read32(VIF1_STAT) & ~VIF1_STAT_MRK, 0u);
    EXPECT_EQ(VIF1_interrupts(), 2u);

    // VIF1_ERR MII masks the interrupt bit.
    KREG_write32(VIF1_ERR, VIF1_ERR_MII);
    kick1(p.at(0));
    EXPECT_EQ(irq.count, 2);
    EXPECT_EQ((chcr1() >> 28) & 7u, DMAC_TAG_END);
    KREG_write32(VIF1_ERR, 0);

    // The drawing path's reset ends a stall, and the next list runs.
    kick1(p.at(0));
    EXPECT_TRUE(chcr1() & DMAC_START);
    KREG_write32(DMAC_ENABLEW, DMAC_ENABLE_HOLD);
    for (uint32_t r : {DMAC_CHCR, DMAC_MADR, DMAC_TADR, DMAC_QWC}) KREG_write32(d1(r), 0);
    KREG_write32(DMAC_ENABLEW, 0);
    KREG_read32(VIF1_STAT);
    KREG_write32(VIF1_FBRST, VIF1_FBRST_RST);
    EXPECT_EQ(KREG_read32(VIF1_STAT) & ~VIF1_STAT_MRK, 0u);
    irq = Irq{};
    GsPacket q;
    q.cnt(1), q.vif(GSPACKET_MARK | 42);
    q.end();
    kick1(q.at(0));
    EXPECT_EQ((chcr1() >> 28) & 7u, DMAC_TAG_END);
    EXPECT_EQ(KREG_read32(VIF1_MARK), 42u);
    EXPECT_EQ(irq.count, 0);
    DisableIntc(INTC_VIF1);
    RemoveIntcHandler(INTC_VIF1, id);
}

// An UNPACK whose data starts after its code and ends inside a later
// quadword, with its interrupt bit: its elements land whole, VIF1 stalls
// after the last data word, and the code after it waits for the cancel.
TEST_F(Vif1, UnpackEndingInsideAQuadwordStallsAfterItsLastWord) {
    irq = Irq{};
    const int32_t id = AddIntcHandler(INTC_VIF1, vifHandler, -1);
    EnableIntc(INTC_VIF1);
    const Words stream = {cycle(4, 4), unpack(GSPACKET_V4_8, 5, 10) | VIF1CODE_IRQ, 0x04038281u, 0x7F00FF01u,
                          0x01020304u, 0x80808080u, 0xFEFDFCFBu, code(VIF1CODE_MARK, 0, 7), code(VIF1CODE_MARK, 0, 8)};
    EXPECT_EQ(feed(stream), 2u);  // stopped in the second quadword
    settle();
    EXPECT_NE(KREG_read32(VIF1_STAT) & VIF1_STAT_VIS, 0u);
    EXPECT_EQ(KREG_read32(VIF1_MARK), 0u);
    const Quad expected[5] = {{0xFFFFFF81u, 0xFFFFFF82u, 3, 4},
                              {1, 0xFFFFFFFFu, 0, 0x7F},
                              {4, 3, 2, 1},
                              {0xFFFFFF80u, 0xFFFFFF80u, 0xFFFFFF80u, 0xFFFFFF80u},
                              {0xFFFFFFFBu, 0xFFFFFFFCu, 0xFFFFFFFDu, 0xFFFFFFFEu}};
    for (uint32_t e = 0; e < 5; e++) {
        const uint32_t *q = VU1_quad(10 + e);
        EXPECT_EQ((Quad{q[0], q[1], q[2], q[3]}), expected[e]) << "element " << e;
    }
    KREG_write32(VIF1_FBRST, VIF1_FBRST_STC);
    EXPECT_EQ(KREG_read32(VIF1_MARK), 7u);  // the rest of the stalled quadword
    EXPECT_EQ(KREG_read32(VIF1_STAT) & VIF1_STAT_VIS, 0u);
    EXPECT_EQ(VIF1_interrupts(), 1u);
    EXPECT_EQ(irq.codes, Words{stream[1]});
    DisableIntc(INTC_VIF1);
    RemoveIntcHandler(INTC_VIF1, id);
}

// The texture barrier with the real units: the texture list uploads a
// pixel over PATH3, the drawing list copies it (a local-to-local transfer in
// a DIRECT packet).  Each barrier stops both lists and the handler of the
// side that arrives second releases both, so the copies see the uploads in
// program order whichever channel the scheduler runs first.
struct Barrier {
    int32_t atBarrier = 0, vif = 0, gif = 0;
} barrier;

void releaseIfBoth() {
    if (++barrier.atBarrier < 2) return;
    barrier.atBarrier = 0;
    KREG_write32(DMAC_BLOCK[DMAC_GIF] + DMAC_CHCR, 0x184);
    KREG_write32(VIF1_FBRST, VIF1_FBRST_STC);
}
int32_t barrierVif(int32_t) {
    barrier.vif++;
    releaseIfBoth();
    return -1;
}
int32_t barrierGif(int32_t channel) {
    if (channel == DMAC_GIF && ((KREG_read32(DMAC_BLOCK[DMAC_GIF] + DMAC_CHCR) >> 28) & 7u) == DMAC_TAG_CNT) {
        barrier.gif++;
        releaseIfBoth();
    }
    return 0;
}

uint64_t blt(uint32_t sbp, uint32_t dbp) {
    return sbp | 1u << 16 | static_cast<uint64_t>(dbp) << 32 | 1ull << 48;  // PSMCT32, width 64
}

TEST_F(Vif1, BarriersOrderUploadsAndDrawingInBothSchedules) {
    constexpr uint32_t TEXTURE = 100, COPY1 = 200, COPY2 = 300;
    const int32_t vifId = AddIntcHandler(INTC_VIF1, barrierVif, -1);
    const int32_t gifId = AddDmacHandler(DMAC_GIF, barrierGif, -1);
    EnableIntc(INTC_VIF1);
    EnableDmac(DMAC_GIF);
    auto run = [&](bool barriers, bool channel1First) {
        GSMEM_clear();
        VIF1_reset();
        barrier = Barrier{};
        DMAC_setchannel1first(channel1First);
        GsPacket gif(64), vif(64);
        auto upload = [&](uint32_t value) {
            const uint32_t t = gif.cnt();
            gif.gifPacked(4, {GSPACKET_AD});
            gif.ad(GSREG_BITBLTBUF, blt(0, TEXTURE));
            gif.ad(GSREG_TRXPOS, 0);
            gif.ad(GSREG_TRXREG, 1 | 1ull << 32);
            gif.ad(GSREG_TRXDIR, 0);
            gif.quad(1 | 1ull << 15 | 2ull << 58, 0);  // IMAGE, one quadword
            gif.quad(value, 0);
            gif.close(t);
        };
        auto copy = [&](uint32_t to) {
            const uint32_t t = vif.cnt();
            vif.direct(5);
            vif.gifPacked(4, {GSPACKET_AD});
            vif.ad(GSREG_BITBLTBUF, blt(TEXTURE, to));
            vif.ad(GSREG_TRXPOS, 0);
            vif.ad(GSREG_TRXREG, 1 | 1ull << 32);
            vif.ad(GSREG_TRXDIR, 2);
            vif.close(t);
        };
        auto both = [&] {
            if (!barriers) return;
            const uint32_t t = gif.cnt();
            gif.gifPacked(1, {GSPACKET_AD}), gif.ad(GSREG_TEXFLUSH, 0);
            gif.close(t);
            gif.cnt(0, true);
            vif.cnt(1), vif.vif(GSPACKET_FLUSHA), vif.vif(0), vif.vif(0), vif.vif(GSPACKET_NOP | GSPACKET_IRQ);
        };
        upload(1), both(), copy(COPY1), both(), upload(2), both(), copy(COPY2);
        gif.end(), vif.end();
        KREG_write32(DMAC_BLOCK[DMAC_GIF] + DMAC_TADR, gif.at(0));
        KREG_write32(DMAC_BLOCK[DMAC_GIF] + DMAC_CHCR, 0x184);
        kick1(vif.at(0));
        settle(16);
        EXPECT_EQ((chcr1() >> 28) & 7u, DMAC_TAG_END);
        EXPECT_EQ(barrier.vif, barrier.gif);
        return std::pair<uint32_t, uint32_t>{GSTEST_readpixel(GSMEM_PSMCT32, COPY1, 1, 0, 0),
                                             GSTEST_readpixel(GSMEM_PSMCT32, COPY2, 1, 0, 0)};
    };
    const std::pair<uint32_t, uint32_t> inOrder{1, 2};
    EXPECT_EQ(run(true, false), inOrder);
    EXPECT_EQ(barrier.vif, 3);
    EXPECT_EQ(run(true, true), inOrder);
    // Without barriers the schedule decides what the copies see.
    EXPECT_NE(run(false, false), run(false, true));
    DMAC_setchannel1first(0);
    DisableIntc(INTC_VIF1);
    RemoveIntcHandler(INTC_VIF1, vifId);
    DisableDmac(DMAC_GIF);
    RemoveDmacHandler(DMAC_GIF, gifId);
}

// FBRST FBK stops VIF1 at once, STP before the next code (a code in progress
// finishes first); STC goes on with the words held.
TEST_F(Vif1, ForceBreakAndStopHoldTheStreamUntilCancelled) {
    KREG_write32(VIF1_ERR, VIF1_ERR_ME0);
    feed({unpack(GSPACKET_V4_32, 1, 0), 1, 2, 3});
    KREG_write32(VIF1_FBRST, VIF1_FBRST_STP);
    EXPECT_EQ(KREG_read32(VIF1_STAT) & VIF1_STAT_VSS, 0u);  // the UNPACK still waits for a word
    EXPECT_EQ(feed({4, code(VIF1CODE_MARK, 0, 7)}), 1u);
    EXPECT_EQ(VU1_quad(0)[3], 4u);
    EXPECT_EQ(KREG_read32(VIF1_STAT) & VIF1_STAT_VSS, VIF1_STAT_VSS);
    EXPECT_EQ(KREG_read32(VIF1_MARK), 0u);
    EXPECT_EQ(feed({code(VIF1CODE_MARK, 0, 8)}), 0u);  // nothing taken while stopped
    KREG_write32(VIF1_FBRST, VIF1_FBRST_STC);
    EXPECT_EQ(KREG_read32(VIF1_MARK), 7u);
    KREG_write32(VIF1_FBRST, VIF1_FBRST_FBK);
    EXPECT_EQ(KREG_read32(VIF1_STAT) & VIF1_STAT_VFS, VIF1_STAT_VFS);
    EXPECT_EQ(feed({code(VIF1CODE_MARK, 0, 8)}), 0u);
    KREG_write32(VIF1_FBRST, VIF1_FBRST_STC);
    EXPECT_EQ(feed({code(VIF1CODE_MARK, 0, 8)}), 1u);
    EXPECT_EQ(KREG_read32(VIF1_MARK), 8u);
    // Writing VIF1_MARK sets it and clears MRK.
    EXPECT_TRUE(KREG_read32(VIF1_STAT) & VIF1_STAT_MRK);
    KREG_write32(VIF1_MARK, 3);
    EXPECT_EQ(KREG_read32(VIF1_MARK), 3u);
    EXPECT_FALSE(KREG_read32(VIF1_STAT) & VIF1_STAT_MRK);
}

// ------------------------------------------------------------ DIRECT

// A frame set-up and a sprite as A+D writes.
void spritePacket(GsPacket &p) {
    p.gifPacked(9, {GSPACKET_AD});
    p.ad(GSREG_FRAME_1, 0 | 1ull << 16);  // page 0, 64 wide, PSMCT32
    p.ad(GSREG_XYOFFSET_1, 0);
    p.ad(GSREG_SCISSOR_1, 63ull << 16 | 31ull << 48);
    p.ad(GSREG_TEST_1, 0);
    p.ad(GSREG_PRIM, 6);
    p.ad(GSREG_RGBAQ, 0x80102030u);
    p.ad(GSREG_XYZ2, 16 * 3 | (16 * 2) << 16);
    p.ad(GSREG_XYZ2, 16 * 9 | (16 * 7) << 16);
    p.ad(GSREG_FINISH, 0);
}

TEST_F(Vif1, DirectGivesTheSameGsStateAsChannelTwo) {
    GsPacket gif;
    const uint32_t t = gif.cnt();
    spritePacket(gif);
    gif.close(t);
    gif.end();
    KREG_write32(DMAC_BLOCK[DMAC_GIF] + DMAC_TADR, gif.at(0));
    KREG_write32(DMAC_BLOCK[DMAC_GIF] + DMAC_CHCR, 0x184);
    settle();
    GSREGS byChannel2;
    std::memcpy(&byChannel2, GS_regs(), sizeof byChannel2);
    std::vector<uint8_t> memory2(GSMEM_bytes(), GSMEM_bytes() + 8192);
    EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 0, 1, 3, 2), 0x80102030u);

    GS_reset();
    GSMEM_clear();
    GsPacket vif;
    const uint32_t v = vif.cnt();
    vif.direct(10);
    spritePacket(vif);
    vif.close(v);
    vif.end();
    kick1(vif.at(0));
    EXPECT_EQ(std::memcmp(&byChannel2, GS_regs(), sizeof byChannel2), 0);
    EXPECT_EQ(std::memcmp(memory2.data(), GSMEM_bytes(), memory2.size()), 0);
    EXPECT_EQ(GIF_packets(GIF_PATH2), 1u);
    EXPECT_EQ(GS_error(), 0) << GS_message();
}

// DIRECT data need not start on a quadword: whatever the code's place in
// its quadword, and wherever the DMA blocks end, the GS gets the same packet
// and the code after the data is decoded.
TEST_F(Vif1, DirectDataOffAQuadwordReachesTheGsWhole) {
    GsPacket sprite;
    spritePacket(sprite);
    const Words data(sprite.words(), sprite.words() + sprite.size() * 4);
    struct Case {
        uint32_t nops;   // words before the DIRECT code
        uint32_t split;  // the first block's quadwords (0: one block)
    };
    const Case cases[] = {{3, 0}, {0, 0}, {1, 0}, {2, 0}, {0, 4}, {1, 1}, {2, 10}, {1, 11}};
    GSREGS expected{};
    std::vector<uint8_t> memory;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.nops << " words before, blocks split at " << c.split);
        GS_reset();
        GSMEM_clear();
        VIF1_reset();
        GIF_reset();
        KREG_write32(VIF1_ERR, VIF1_ERR_ME0);
        Words w(c.nops, 0);
        w = w + Words{code(VIF1CODE_DIRECT, 0, sprite.size())} + data + Words{code(VIF1CODE_MARK, 0, 7)};
        while (w.size() % 4) w.push_back(0);
        const uint32_t qwc = static_cast<uint32_t>(w.size() / 4), first = c.split ? c.split : qwc;
        EXPECT_EQ(GSBUS_take(GSBUS_VIF1, w.data(), 0, first), first);
        if (first < qwc) EXPECT_EQ(GSBUS_take(GSBUS_VIF1, w.data() + first * 4, 0, qwc - first), qwc - first);
        EXPECT_EQ(KREG_read32(VIF1_MARK), 7u);
        EXPECT_EQ(GIF_packets(GIF_PATH2), 1u);
        EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 0, 1, 3, 2), 0x80102030u);
        EXPECT_EQ(GS_error(), 0) << GS_message();
        if (memory.empty()) {
            // The aligned case (three words before the code) is the reference.
            std::memcpy(&expected, GS_regs(), sizeof expected);
            memory.assign(GSMEM_bytes(), GSMEM_bytes() + 8192);
            continue;
        }
        EXPECT_EQ(std::memcmp(&expected, GS_regs(), sizeof expected), 0);
        EXPECT_EQ(std::memcmp(memory.data(), GSMEM_bytes(), memory.size()), 0);
    }
}

// ------------------------------------------------------------ refused data

TEST_F(Vif1, BadListDataStopsVif1WithTheErrorState) {
    // An unknown code: ER1, the channel waits, VIF1_CODE shows the code.
    GsPacket bad;
    bad.cnt(1), bad.vif(GSPACKET_MARK | 1), bad.vif(0x08000000u), bad.vif(GSPACKET_MARK | 2);
    bad.end();
    kick1(bad.at(0));
    EXPECT_TRUE(KREG_read32(VIF1_STAT) & VIF1_STAT_ER1);
    EXPECT_EQ(KREG_read32(VIF1_CODE), 0x08000000u);
    EXPECT_EQ(KREG_read32(VIF1_MARK), 1u);
    EXPECT_TRUE(chcr1() & DMAC_START);
    EXPECT_EQ(VIF1_error(), 1);
    EXPECT_NE(std::string(VIF1_message()).find("unknown code"), std::string::npos);
    KREG_write32(VIF1_FBRST, VIF1_FBRST_RST);
    settle();
    EXPECT_EQ((chcr1() >> 28) & 7u, DMAC_TAG_END);

    // UNPACK data split over two blocks: refused unless VIF1_ERR masks the
    // tag mismatch; masked, the data goes on in the next block.
    GsPacket split;
    split.cnt(2), split.vif(unpack(GSPACKET_V4_32, 2, 0)), split.vif(1), split.vif(2), split.vif(3), split.vif(4),
        split.vif(5), split.vif(6), split.vif(7);
    split.cnt(1), split.vif(8), split.vif(GSPACKET_MARK | 3);
    split.end();
    VIF1_reset();
    kick1(split.at(0));
    EXPECT_TRUE(KREG_read32(VIF1_STAT) & VIF1_STAT_ER0);
    EXPECT_EQ(VU1_quad(1)[0], 0u);  // nothing beyond the block was read
    EXPECT_NE(std::string(VIF1_message()).find("more data words"), std::string::npos);
    KREG_write32(VIF1_FBRST, VIF1_FBRST_RST);
    settle();

    VIF1_reset();
    KREG_write32(VIF1_ERR, VIF1_ERR_ME0);
    kick1(split.at(0));
    EXPECT_EQ(KREG_read32(VIF1_STAT) & (VIF1_STAT_ER0 | VIF1_STAT_ER1), 0u);
    EXPECT_EQ((Quad{VU1_quad(1)[0], VU1_quad(1)[1], VU1_quad(1)[2], VU1_quad(1)[3]}), (Quad{5, 6, 7, 8}));
    EXPECT_EQ(KREG_read32(VIF1_MARK), 3u);
    EXPECT_EQ(VIF1_error(), 0);
    // The reset keeps the set-up registers, ERR among them.
    KREG_write32(VIF1_FBRST, VIF1_FBRST_RST);
    EXPECT_EQ(KREG_read32(VIF1_ERR), VIF1_ERR_ME0);
}

// ------------------------------------------------------------ read-back

// The in-frame read: a DIRECT packet sets the transfer up and ends with an
// IRQ tag; the channel-1 handler turns VIF1's FIFO and the bus towards the
// host, reads the rectangle and resumes the list.
struct ReadRequest {
    uint32_t destination = 0, qwc = 0;
    int32_t served = 0;
    uint32_t statSeen = 0xFFFFFFFFu;
} request;

int32_t readHandler(int32_t channel) {
    if (channel != DMAC_VIF1 || !(chcr1() >> 31)) return 0;
    request.statSeen = KREG_read32(VIF1_STAT) & 0x1F000003u;
    KREG_write32(VIF1_STAT, VIF1_STAT_FDR);
    KREG_write32(GS_BUSDIR, 1);
    KREG_write32(d1(DMAC_MADR), request.destination);
    KREG_write32(d1(DMAC_QWC), request.qwc);
    KREG_write32(d1(DMAC_CHCR), 0x184);
    const bool done = !(chcr1() & DMAC_START);
    KREG_write32(VIF1_STAT, 0);
    KREG_write32(GS_BUSDIR, 0);
    KREG_write32(d1(DMAC_CHCR), 0x185);
    if (done) request.served++;
    return 0;
}

TEST_F(Vif1, InFrameReadBackReadsTheRectangleThroughDirect) {
    constexpr uint32_t W = 24, H = 10, BASE = 64;
    for (uint32_t y = 0; y < H; y++)
        for (uint32_t x = 0; x < W; x++) GSTEST_writepixel(GSMEM_PSMCT32, BASE, 1, 8 + x, 4 + y, x * 2654435761u ^ y);
    auto *out = static_cast<uint32_t *>(MEM_allocalign("vif1 test", W * H * 4, 16, 0, 0));
    std::memset(out, 0xEE, W * H * 4);
    request = ReadRequest{EEMAP_addr(out), W * H * 4 / 16};
    const int32_t id = AddDmacHandler(DMAC_VIF1, readHandler, 0);
    EnableDmac(DMAC_VIF1);

    GsPacket list;
    list.cnt(6, true);
    list.vif(0), list.vif(0), list.vif(GSPACKET_FLUSHA), list.vif(0x50000005u);
    list.gifPacked(4, {GSPACKET_AD});
    list.ad(GSREG_BITBLTBUF, BASE | 1u << 16 | static_cast<uint64_t>(GSMEM_PSMCT32) << 24);
    list.ad(GSREG_TRXPOS, 8 | 4u << 16);
    list.ad(GSREG_TRXREG, W | static_cast<uint64_t>(H) << 32);
    list.ad(GSREG_TRXDIR, 1);
    list.cnt(1), list.vif(GSPACKET_MARK | 77);
    list.end();
    kick1(list.at(0));

    EXPECT_EQ(request.served, 1);
    EXPECT_EQ(request.statSeen, 0u);  // FIFO empty and VIF1 idle at the IRQ stop
    for (uint32_t y = 0; y < H; y++)
        for (uint32_t x = 0; x < W; x++)
            ASSERT_EQ(out[y * W + x], x * 2654435761u ^ y) << x << ", " << y;
    EXPECT_EQ(KREG_read32(VIF1_MARK), 77u);  // the list went on after the read
    EXPECT_EQ((chcr1() >> 28) & 7u, DMAC_TAG_END);
    DisableDmac(DMAC_VIF1);
    RemoveDmacHandler(DMAC_VIF1, id);

    // The immediate read between frames: seven quadwords to VIF1 in one
    // normal transfer (FINISH reaches CSR), then channel 1 towards memory
    // gives the same bytes.
    auto *again = static_cast<uint32_t *>(MEM_allocalign("vif1 test", W * H * 4, 16, 0, 0));
    std::memset(again, 0xEE, W * H * 4);
    GsPacket setup(8);
    setup.vif(0), setup.vif(0), setup.vif(GSPACKET_FLUSHA), setup.vif(0x50000006u);
    setup.gifPacked(5, {GSPACKET_AD});
    setup.ad(GSREG_BITBLTBUF, BASE | 1u << 16 | static_cast<uint64_t>(GSMEM_PSMCT32) << 24);
    setup.ad(GSREG_TRXPOS, 8 | 4u << 16);
    setup.ad(GSREG_TRXREG, W | static_cast<uint64_t>(H) << 32);
    setup.ad(GSREG_FINISH, 0);
    setup.ad(GSREG_TRXDIR, 1);
    KREG_write32(GS_CSR, GS_CSR_FINISH);
    KREG_write32(d1(DMAC_MADR), setup.at(0));
    KREG_write32(d1(DMAC_QWC), 7);
    KREG_write32(d1(DMAC_CHCR), 0x101);
    settle();
    EXPECT_TRUE(KREG_read32(GS_CSR) & GS_CSR_FINISH);
    KREG_write32(GS_CSR, GS_CSR_FINISH);
    KREG_write32(VIF1_STAT, VIF1_STAT_FDR);
    KREG_write32(GS_BUSDIR, 1);
    KREG_write32(d1(DMAC_MADR), EEMAP_addr(again));
    KREG_write32(d1(DMAC_QWC), W * H * 4 / 16);
    KREG_write32(d1(DMAC_CHCR), 0x100);
    settle();
    EXPECT_FALSE(chcr1() & DMAC_START);
    KREG_write32(VIF1_STAT, 0);
    KREG_write32(GS_BUSDIR, 0);
    EXPECT_EQ(std::memcmp(out, again, W * H * 4), 0);
    MEM_free(again);
    MEM_free(out);
}

}  // namespace
