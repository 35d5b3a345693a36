// The GS with drawing off: the register stream keeps its effects and its
// place (an upload's pixels are counted, so what follows it lands where it
// would), local memory is left alone, and a read-back turns drawing on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/gs/display/display.h"
#include "platform/gs/gif.h"
#include "platform/gs/gsmem.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/gsxfer.h"
#include "platform/kernel/kernel.h"
#include "tests/support/kernelenv.h"

namespace {

using Quads = std::vector<std::pair<uint64_t, uint64_t>>;

void send(const Quads &q) {
    std::vector<uint64_t> words;
    for (auto [lo, hi] : q) words.push_back(lo), words.push_back(hi);
    GIF_send(GIF_PATH2, words.data(), static_cast<uint32_t>(q.size()));
}

uint64_t tag(uint32_t nloop, uint32_t flg, uint32_t nreg) {
    return nloop | 1ull << 15 | static_cast<uint64_t>(flg) << 58 | static_cast<uint64_t>(nreg & 15) << 60;
}

// A+D writes in one packet.
Quads writes(std::initializer_list<std::pair<uint32_t, uint64_t>> list) {
    Quads q{{tag(static_cast<uint32_t>(list.size()), GIF_FLG_PACKED, 1), GIF_AD}};
    for (auto [reg, value] : list) q.push_back({value, reg});
    return q;
}

// A w x h upload to block 0 (buffer width 1) in psm with its IMAGE data:
// byte i of the stream is i * 7 + 3.
Quads upload(uint32_t psm, uint32_t w, uint32_t h) {
    Quads q = writes({{GSREG_BITBLTBUF, static_cast<uint64_t>(psm) << 56 | 1ull << 48},
                      {GSREG_TRXPOS, 0},
                      {GSREG_TRXREG, w | static_cast<uint64_t>(h) << 32},
                      {GSREG_TRXDIR, 0}});
    const uint32_t bytes = (w * h * static_cast<uint32_t>(GSMEM_transferbits(psm)) + 7) / 8;
    const uint32_t qwc = (bytes + 15) / 16;
    q.push_back({tag(qwc, GIF_FLG_IMAGE, 0), 0});
    for (uint32_t i = 0; i < qwc; i++) {
        uint64_t half[2] = {0, 0};
        for (uint32_t b = 0; b < 16; b++)
            half[b / 8] |= static_cast<uint64_t>(static_cast<uint8_t>((i * 16 + b) * 7 + 3)) << (8 * (b % 8));
        q.push_back({half[0], half[1]});
    }
    return q;
}

std::vector<uint32_t> pixels(uint32_t psm, uint32_t w, uint32_t h) {
    std::vector<uint32_t> v;
    for (uint32_t y = 0; y < h; y++)
        for (uint32_t x = 0; x < w; x++) v.push_back(GSMEM_read(psm, 0, 1, x, y));
    return v;
}

class GsUndrawn : public testing::Test {
protected:
    void SetUp() override {
        KERNELENV_start();
        GS_install();
        GS_reset();
        GSMEM_clear();
    }
    void TearDown() override { GS_reset(); }
};

// An upload begun with drawing off and finished with it on writes the
// pixels of the second part where the whole upload would put them, in every
// transfer size (24-bit pixels and 4-bit pairs straddle the quadwords); the
// first part leaves memory as it was, and the packet after the upload still
// takes effect.
TEST_F(GsUndrawn, AnUploadKeepsItsPlaceWhileItsPixelsAreNotWritten) {
    const struct Row {
        uint32_t psm, w, h;
    } rows[] = {{GSMEM_PSMCT32, 9, 5}, {GSMEM_PSMCT24, 11, 7}, {GSMEM_PSMCT16, 13, 6}, {GSMEM_PSMT8, 33, 4},
                {GSMEM_PSMT4, 31, 9}};
    for (const Row &r : rows) {
        const Quads q = upload(r.psm, r.w, r.h);
        GSMEM_clear();
        send(q);
        const std::vector<uint32_t> whole = pixels(r.psm, r.w, r.h);

        GSMEM_clear();
        const size_t split = 5 + 1 + 4;  // the set-up, the IMAGE tag and four quadwords of pixels
        GS_setdrawing(0);
        send(Quads(q.begin(), q.begin() + split));
        const std::vector<uint32_t> none = pixels(r.psm, r.w, r.h);
        EXPECT_EQ(none, std::vector<uint32_t>(none.size(), 0)) << "psm " << r.psm;
        GS_setdrawing(1);
        send(Quads(q.begin() + split, q.end()));
        send(writes({{GSREG_FINISH, 0}}));
        EXPECT_TRUE(GS_privileged(GS_CSR) & GS_CSR_FINISH) << "psm " << r.psm;
        KREG_write32(GS_CSR, GS_CSR_FINISH);
        const std::vector<uint32_t> after = pixels(r.psm, r.w, r.h);
        const uint32_t bits = static_cast<uint32_t>(GSMEM_transferbits(r.psm));
        const size_t first = (4 * 128 + bits - 1) / bits;  // the first pixel wholly after the split
        EXPECT_EQ(std::vector<uint32_t>(after.begin() + first, after.end()),
                  std::vector<uint32_t>(whole.begin() + first, whole.end()))
            << "psm " << r.psm;
    }
}

// Random streams, half of them opening with an upload's set-up and IMAGE
// tag, leave the registers, the paths and the transfer in the same place
// with drawing off as drawn.
TEST_F(GsUndrawn, RandomStreamsEndWhereTheDrawnOnesEnd) {
    std::mt19937 rng(20260101);
    for (int32_t round = 0; round < 500; round++) {
        Quads q(1 + rng() % 40);
        for (auto &[lo, hi] : q) lo = static_cast<uint64_t>(rng()) << 32 | rng(), hi = static_cast<uint64_t>(rng()) << 32 | rng();
        if (round % 2) {
            const uint32_t psm = std::vector<uint32_t>{0x00, 0x01, 0x02, 0x13, 0x14, 0x24}[rng() % 6];
            Quads head = writes({{GSREG_BITBLTBUF, static_cast<uint64_t>(psm) << 56 | 1ull << 48},
                                 {GSREG_TRXPOS, 0},
                                 {GSREG_TRXREG, (rng() % 40 + 1) | static_cast<uint64_t>(rng() % 40 + 1) << 32},
                                 {GSREG_TRXDIR, 0}});
            head.push_back({tag(rng() % 60 + 1, GIF_FLG_IMAGE, 0), 0});
            q.insert(q.begin(), head.begin(), head.end());
        }
        std::string place[2];
        for (int32_t drawing : {0, 1}) {
            GS_reset();
            GS_setdrawing(drawing);
            testing::internal::CaptureStderr();  // refusals of the random values
            send(q);
            testing::internal::GetCapturedStderr();
            GSREGS regs;
            std::memcpy(&regs, GS_regs(), sizeof regs);
            place[drawing].assign(reinterpret_cast<const char *>(&regs), sizeof regs);
            place[drawing] += std::to_string(GS_privileged(GS_CSR)) + " " + std::to_string(GSXFER_pending()) + " " +
                              std::to_string(GIF_busy(GIF_PATH2)) + " " + std::to_string(GIF_packets(GIF_PATH2));
        }
        ASSERT_EQ(place[0], place[1]) << "round " << round;
    }
}

// Drawing off: a sprite is recorded as kicked but not drawn, a local copy
// moves nothing; a local-to-host transfer turns drawing on, saying once
// that the pictures before were not drawn.
TEST_F(GsUndrawn, PrimitivesAndCopiesWaitForDrawingAndAReadBackTurnsItOn) {
    const Quads sprite = writes({{GSREG_FRAME_1, 1ull << 16},
                                 {GSREG_SCISSOR_1, 63ull << 16 | 31ull << 48},
                                 {GSREG_XYOFFSET_1, 0},
                                 {GSREG_TEST_1, 0},
                                 {GSREG_PRIM, 6},
                                 {GSREG_RGBAQ, 0x80FF0000u},
                                 {GSREG_XYZ2, 0},
                                 {GSREG_XYZ2, 16u * 16 | 16u * 16 << 16}});
    GS_setdrawing(0);
    send(sprite);
    EXPECT_EQ(GS_kickcount(), 2);
    EXPECT_EQ(GSMEM_read(GSMEM_PSMCT32, 0, 1, 5, 5), 0u);
    GSMEM_write(GSMEM_PSMCT32, 0, 1, 0, 0, 0x1234u);
    send(writes({{GSREG_BITBLTBUF, 1ull << 16 | 64ull << 32 | 1ull << 48},
                 {GSREG_TRXPOS, 0},
                 {GSREG_TRXREG, 1 | 1ull << 32},
                 {GSREG_TRXDIR, 2}}));
    EXPECT_EQ(GSMEM_read(GSMEM_PSMCT32, 64, 1, 0, 0), 0u);

    testing::internal::CaptureStderr();
    send(writes({{GSREG_BITBLTBUF, 1ull << 16}, {GSREG_TRXPOS, 0}, {GSREG_TRXREG, 1 | 1ull << 32}, {GSREG_TRXDIR, 1}}));
    GS_wantpixels();  // already on: nothing more said
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(GS_drawing(), 1);
    EXPECT_NE(said.find("pictures are drawn from now on"), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    send(sprite);
    EXPECT_EQ(GSMEM_read(GSMEM_PSMCT32, 0, 1, 5, 5) & 0xFFFFFFu, 0xFF0000u);
}

// A primitive is unseen only while nothing is drawn and neither its own
// context nor the current PRIM's (PRMODE's without PRMODECONT) draws into
// the displayed buffer: context 1 draws into the shown pages, context 2
// beyond them.
TEST_F(GsUndrawn, APrimitiveIsUnseenOnlyUndrawnAndAwayFromTheShownBuffer) {
    KREG_write32(GS_DISPFB1, 10u << 9);  // page 0, ten pages a row
    KREG_write32(GS_DISPLAY1 + 4, 447u << 12);
    constexpr uint64_t CTXT2 = 1u << 9;
    const struct Row {
        int32_t drawing, primitives;
        uint64_t prmodecont, prmode, current, prim;
        int32_t unseen;
    } rows[] = {
        {1, 1, 1, 0, CTXT2, CTXT2, 0},  // drawn
        {0, 1, 1, 0, CTXT2, CTXT2, 1},
        {0, 1, 1, 0, CTXT2, 0, 0},      // the pass's own context is shown
        {0, 1, 1, 0, 0, CTXT2, 0},      // the current PRIM's is
        {0, 1, 0, CTXT2, 0, 0, 1},      // PRMODE decides
        {0, 1, 0, 0, CTXT2, CTXT2, 0},
        {1, 0, 1, 0, CTXT2, CTXT2, 1},  // drawing on, primitives off
        {1, 0, 1, 0, CTXT2, 0, 0},
    };
    for (const Row &r : rows) {
        send(writes({{GSREG_FRAME_1, 0},
                      {GSREG_FRAME_2, 200},
                      {GSREG_PRMODECONT, r.prmodecont},
                      {GSREG_PRMODE, r.prmode},
                      {GSREG_PRIM, r.current}}));
        GS_setdrawing(r.drawing);
        GS_setprimitives(r.primitives);
        EXPECT_EQ(GS_unseen(r.prim), r.unseen) << &r - rows;
        GS_setdrawing(1);
        GS_setprimitives(1);
    }
}

// The process declares its pictures unconsumed unless frame files or a
// window are asked for.
TEST_F(GsUndrawn, OnlyARunWithoutFramesOrWindowStopsDrawing) {
    const struct Row {
        const char *frames, *window;
        int32_t undrawn;
    } rows[] = {{nullptr, nullptr, 1}, {"", "0", 1}, {"/tmp/frames", nullptr, 0}, {nullptr, "1", 0}};
    for (const Row &r : rows) {
        GS_setdrawing(1);
        r.frames ? setenv("QURO_FRAMES", r.frames, 1) : unsetenv("QURO_FRAMES");
        r.window ? setenv("QURO_WINDOW", r.window, 1) : unsetenv("QURO_WINDOW");
        EXPECT_EQ(GSDISPLAY_declareunwatched(), r.undrawn) << (r.frames ? r.frames : "-") << (r.window ? r.window : "-");
        EXPECT_EQ(GS_drawing(), 1 - r.undrawn);
    }
    unsetenv("QURO_FRAMES");
    unsetenv("QURO_WINDOW");
}

void sayBye() { std::fputs("bye\n", stderr); }

// The end of a run, by the kernel's exit or by returning from main, runs the
// hooks once.
TEST(KernelAtExit, HooksRunAtEitherEnd) {
    EXPECT_EXIT((KERNEL_atexit(sayBye), KERNEL_exit(3)), testing::ExitedWithCode(3), "^bye\n$");
    EXPECT_EXIT((KERNEL_atexit(sayBye), std::exit(0)), testing::ExitedWithCode(0), "^bye\n$");
}

}  // namespace
