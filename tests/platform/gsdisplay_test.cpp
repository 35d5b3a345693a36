// The displayed picture: the read-out's size and pixel conversion from the
// display registers, the buffer DISPFB1 names, settings reaching past local
// memory or refused, the PNG files and their round trip, the golden
// comparison, and headless frame output leaving the frames the same.
#include "platform/gs/display/display.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gs/gif.h"
#include "platform/gs/gs.h"
#include "platform/gs/gsbands.h"
#include "platform/gs/gsmem.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/raster.h"
#include "platform/kernel/kernel.h"
#include "tests/support/golden.h"
#include "tests/support/kernelenv.h"

namespace {

void priv(uint32_t address, uint64_t value) {
    KREG_write32(address, static_cast<uint32_t>(value));
    KREG_write32(address + 4, static_cast<uint32_t>(value >> 32));
}
uint64_t dispfb(uint32_t fbp, uint32_t fbw, uint32_t psm, uint32_t dbx = 0, uint32_t dby = 0) {
    return fbp | fbw << 9 | psm << 15 | static_cast<uint64_t>(dbx) << 32 | static_cast<uint64_t>(dby) << 43;
}
// DX 652 and DY 50: analogue positions the read-out ignores.
uint64_t display(uint32_t magh, uint32_t dw, uint32_t dh) {
    return 652u | 50u << 12 | magh << 23 | static_cast<uint64_t>(dw) << 32 | static_cast<uint64_t>(dh) << 44;
}
// The display of a width x height picture in field mode.
void show(uint32_t fbp, uint32_t psm, uint32_t width, uint32_t height, uint32_t magh = 3) {
    priv(GS_PMODE, 0xFF21);
    priv(GS_SMODE2, 1);
    priv(GS_DISPFB1, dispfb(fbp, (width + 63) / 64, psm));
    priv(GS_DISPLAY1, display(magh, (magh + 1) * (width - 1), height - 1));
}

// Fills a rectangle of a 640 x 448 buffer at a page with a colour by one
// sprite (A+D writes on PATH2, as the library's clear sends them).
void fill(uint32_t fbp, uint32_t psm, uint32_t colour, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
    const uint64_t writes[][2] = {
        {GSREG_FRAME_1, fbp | 10ull << 16 | static_cast<uint64_t>(psm) << 24},
        {GSREG_SCISSOR_1, 639ull << 16 | 447ull << 48},
        {GSREG_XYOFFSET_1, 0},
        {GSREG_TEST_1, 0},
        {GSREG_PRIM, 6},
        {GSREG_RGBAQ, colour},
        {GSREG_XYZ2, x0 * 16 | y0 * 16 << 16},
        {GSREG_XYZ2, x1 * 16 | y1 * 16 << 16},
    };
    std::vector<uint64_t> q{8ull | 1ull << 15 | 1ull << 60, GIF_AD};
    for (const auto &w : writes) q.push_back(w[1]), q.push_back(w[0]);
    GIF_send(GIF_PATH2, q.data(), static_cast<uint32_t>(q.size() / 2));
}
void clear(uint32_t fbp, uint32_t psm, uint32_t colour) { fill(fbp, psm, colour, 0, 0, 640, 448); }

class GsDisplay : public testing::Test {
protected:
    void SetUp() override {
        KERNELENV_start();
        GS_install();
        GS_reset();
        GSMEM_clear();
        GSDISPLAY_reset();
        unsetenv("QURO_FRAMES");
        unsetenv("QURO_FRAMES_EVERY");
        unsetenv("QURO_FRAMES_MAX");
        unsetenv("QURO_FRAMES_DRAWN");
        char pattern[] = "/tmp/gsdisplayXXXXXX";
        dir_ = mkdtemp(pattern);
    }
    void TearDown() override {
        GSBANDS_setworkers(-1);
        GSRASTER_setreference(0);
        unsetenv("QURO_FRAMES");
        GSDISPLAY_reset();
        std::system(("rm -rf " + dir_).c_str());
    }
    GSFRAME readout() {
        GSFRAME f;
        EXPECT_EQ(GSDISPLAY_readout(&f), 1);
        return f;
    }
    std::string dir_;
};

TEST_F(GsDisplay, SizeFollowsMagnificationWidthHeightAndFrameMode) {
    struct Row {
        uint32_t magh, dw, dh, interlace, ffmd;
        int32_t width, height;
    } rows[] = {
        {3, 2559, 447, 1, 0, 640, 448},  // NTSC, interlaced field mode
        {3, 2559, 895, 1, 1, 640, 448},  // interlaced frame mode: two lines a row
        {3, 2559, 511, 1, 0, 640, 512},  // PAL
        {3, 2559, 223, 0, 1, 640, 224},  // frame mode without interlace: k stays 1
        {4, 2555, 447, 1, 0, 512, 448},
        {9, 2550, 239, 0, 0, 256, 240},
        {3, 2562, 447, 1, 0, 641, 448},  // a remainder is dropped
        {0, 1, 1, 1, 1, 2, 1},
    };
    for (const Row &r : rows) {
        priv(GS_PMODE, 0xFF21);
        priv(GS_SMODE2, r.interlace | r.ffmd << 1);
        priv(GS_DISPFB1, dispfb(0, 10, GSMEM_PSMCT32));
        priv(GS_DISPLAY1, display(r.magh, r.dw, r.dh));
        const GSFRAME f = readout();
        EXPECT_EQ(f.width, r.width) << r.magh << " " << r.dw;
        EXPECT_EQ(f.height, r.height) << r.dh << " " << r.interlace << r.ffmd;
    }
}

TEST_F(GsDisplay, PixelsConvertToRgb8) {
    struct Row {
        uint32_t psm, pixel;
        uint8_t r, g, b;
    } rows[] = {
        {GSMEM_PSMCT32, 0x80112233u, 0x33, 0x22, 0x11},
        {GSMEM_PSMCT32, 0x00FFFFFFu, 0xFF, 0xFF, 0xFF},  // alpha is not shown
        {GSMEM_PSMCT24, 0x00ABCDEFu, 0xEF, 0xCD, 0xAB},
        {GSMEM_PSMCT16, 0x001Fu, 0xFF, 0x00, 0x00},
        {GSMEM_PSMCT16, 0x83E0u, 0x00, 0xFF, 0x00},  // alpha bit set
        {GSMEM_PSMCT16S, 0x7C00u, 0x00, 0x00, 0xFF},
        {GSMEM_PSMCT16S, 0x0421u, 0x08, 0x08, 0x08},  // 1 -> 00001000 | 00000
        {GSMEM_PSMCT16, 0x4210u, 0x84, 0x84, 0x84},  // 16 -> 10000100
    };
    for (const Row &r : rows) {
        uint8_t rgb[3];
        GSDISPLAY_torgb(r.psm, r.pixel, rgb);
        EXPECT_EQ(rgb[0], r.r) << std::hex << r.pixel;
        EXPECT_EQ(rgb[1], r.g) << std::hex << r.pixel;
        EXPECT_EQ(rgb[2], r.b) << std::hex << r.pixel;
    }
}

TEST_F(GsDisplay, ClearedBufferSavesAsAPngOfItsColourInEveryFrontMode) {
    struct Row {
        uint32_t psm, colour;
        uint8_t r, g, b;
    } rows[] = {
        {GSMEM_PSMCT32, 0x80204060u, 0x60, 0x40, 0x20},
        {GSMEM_PSMCT24, 0x00C08040u, 0x40, 0x80, 0xC0},
        {GSMEM_PSMCT16S, 0x80F80808u, 0x08, 0x08, 0xFF},  // top 5 bits kept, then replicated
    };
    for (const Row &r : rows) {
        GSMEM_clear();
        clear(0, r.psm, r.colour);
        show(0, r.psm, 640, 448);
        const std::string path = dir_ + "/frame.png";
        ASSERT_EQ(GSDISPLAY_saveFrame(path.c_str()), 1);
        GSFRAME back;
        ASSERT_EQ(goldenReadPng(path.c_str(), &back), 1);
        EXPECT_TRUE(goldenMatches(back, goldenSolid(640, 448, r.r, r.g, r.b), 0)) << r.psm;
        EXPECT_TRUE(goldenMatches(back, readout(), 0)) << r.psm;
    }
}

TEST_F(GsDisplay, PictureIsTheBufferDispfbNamesAtItsOffset) {
    // The 16/32/24 layout's pages: a 32-bit back buffer at 70 after a 16-bit
    // front buffer at 0, here both 32-bit (front 0, back 140).
    clear(0, GSMEM_PSMCT32, 0x000000FF);    // front: red
    clear(140, GSMEM_PSMCT32, 0x0000FF00);  // back: green
    show(0, GSMEM_PSMCT32, 640, 448);
    EXPECT_TRUE(goldenMatches(readout(), goldenSolid(640, 448, 0xFF, 0, 0), 0));
    show(140, GSMEM_PSMCT32, 640, 448);  // flipped
    EXPECT_TRUE(goldenMatches(readout(), goldenSolid(640, 448, 0, 0xFF, 0), 0));
    // DBX and DBY place the picture inside the buffer.
    GSMEM_write(GSMEM_PSMCT32, 0, 10, 600, 400, 0xFF0000);
    GSMEM_write(GSMEM_PSMCT32, 0, 10, 639, 447, 0xFFFFFF);
    show(0, GSMEM_PSMCT32, 40, 48, 3);
    priv(GS_DISPFB1, dispfb(0, 10, GSMEM_PSMCT32, 600, 400));
    GSFRAME expected = goldenSolid(40, 48, 0xFF, 0, 0);
    goldenPixel(expected, 0, 0)[0] = 0, goldenPixel(expected, 0, 0)[2] = 0xFF;
    goldenPixel(expected, 39, 47)[1] = goldenPixel(expected, 39, 47)[2] = 0xFF;
    EXPECT_TRUE(goldenMatches(readout(), expected, 0));
    // Circuit 1 off shows black.
    priv(GS_PMODE, 0xFF20);
    EXPECT_TRUE(goldenMatches(readout(), goldenSolid(40, 48, 0, 0, 0), 0));
}

TEST_F(GsDisplay, BufferPastLocalMemoryReadsBlackAndBadSettingsGiveNoFrame) {
    // Page 500 of 512: the first 12 pages' rows (a page row is 10 pages of
    // 32 lines) are in memory, the rest reads black.
    for (uint32_t y = 0; y < 448; y++)
        for (uint32_t x = 0; x < 640; x++) GSMEM_write(GSMEM_PSMCT32, 500 * 32, 10, x, y, 0xFFFFFF);
    show(500, GSMEM_PSMCT32, 640, 448);
    const GSFRAME f = readout();
    EXPECT_EQ(f.width, 640);
    EXPECT_EQ(goldenPixel(const_cast<GSFRAME &>(f), 0, 0)[0], 0xFF);
    EXPECT_EQ(goldenPixel(const_cast<GSFRAME &>(f), 639, 447)[0], 0);
    const uint64_t bad[][2] = {
        {dispfb(0, 10, GSMEM_PSMCT32), display(3, 0, 447)},
        {dispfb(0, 10, GSMEM_PSMCT32), display(3, 2559, 0)},
        {dispfb(0, 0, GSMEM_PSMCT32), display(3, 2559, 447)},
        {dispfb(0, 10, GSMEM_PSMT8), display(3, 2559, 447)},
        {dispfb(0, 10, 0x1F), display(3, 2559, 447)},
    };
    for (const auto &b : bad) {
        priv(GS_DISPFB1, b[0]);
        priv(GS_DISPLAY1, b[1]);
        testing::internal::CaptureStderr();
        GSFRAME none;
        EXPECT_EQ(GSDISPLAY_readout(&none), 0);
        EXPECT_EQ(GSDISPLAY_readout(&none), 0);
        EXPECT_EQ(GSDISPLAY_saveFrame((dir_ + "/bad.png").c_str()), 0);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("GS display: "), 0u) << err;
        EXPECT_EQ(err.find("no picture\n"), err.rfind("no picture\n")) << "one message a setting: " << err;
    }
    EXPECT_NE(access((dir_ + "/bad.png").c_str(), F_OK), 0);
}

TEST_F(GsDisplay, GoldenCompareFindsOnePixelWithInclusiveTolerance) {
    const GSFRAME expected = goldenSolid(8, 4, 100, 100, 100);
    struct Row {
        int32_t delta, tolerance;
        bool match;
    } rows[] = {{0, 0, true}, {1, 0, false}, {3, 3, true}, {4, 3, false}, {-3, 3, true}};
    for (const Row &r : rows) {
        GSFRAME actual = expected;
        goldenPixel(actual, 5, 2)[1] = static_cast<uint8_t>(100 + r.delta);
        const GoldenResult g = goldenCompare(actual, expected, r.tolerance);
        EXPECT_EQ(g.match(), r.match) << r.delta << " " << r.tolerance;
        EXPECT_EQ(g.largest[1], std::abs(r.delta));
        EXPECT_EQ(g.largest[0], 0);
        if (r.match) continue;
        EXPECT_EQ(g.differing, 1);
        EXPECT_EQ(g.firstX, 5);
        EXPECT_EQ(g.firstY, 2);
    }
    EXPECT_FALSE(goldenCompare(goldenSolid(8, 5, 0, 0, 0), expected, 255).match());
}

// A few blanks of a picture that changes every frame; the CRC of each.
std::vector<uint32_t> run(int32_t blanks) {
    std::vector<uint32_t> crcs;
    GS_setPaced(0);
    for (int32_t i = 0; i < blanks; i++) {
        clear(0, GSMEM_PSMCT32, 0x10101u * static_cast<uint32_t>(i * 40));
        show(0, GSMEM_PSMCT32, 640, 448);
        sceGsSyncV(0);
        crcs.push_back(GSDISPLAY_lastFrameCrc());
    }
    return crcs;
}

TEST_F(GsDisplay, HeadlessFramesAreNumberedFilesAndLeaveTheFramesAlone) {
    const std::vector<uint32_t> plain = run(5);
    EXPECT_EQ(GSDISPLAY_frameCount(), 5u);
    EXPECT_NE(plain[0], plain[1]);
    GSDISPLAY_reset();
    const std::string frames = dir_ + "/out/nested";
    setenv("QURO_FRAMES", frames.c_str(), 1);
    setenv("QURO_FRAMES_EVERY", "2", 1);
    setenv("QURO_FRAMES_MAX", "2", 1);
    EXPECT_EQ(run(5), plain);
    GSDISPLAY_flush();
    for (const char *name : {"frame_000001.png", "frame_000003.png"}) {
        GSFRAME f;
        ASSERT_EQ(goldenReadPng((frames + "/" + name).c_str(), &f), 1) << name;
        EXPECT_EQ(f.width, 640);
    }
    for (const char *name : {"frame_000002.png", "frame_000005.png"})
        EXPECT_NE(access((frames + "/" + name).c_str(), F_OK), 0) << name;
}

std::string fileBytes(const std::string &path) {
    std::string bytes;
    if (FILE *f = std::fopen(path.c_str(), "rb")) {
        char chunk[65536];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.append(chunk, n);
        std::fclose(f);
    }
    return bytes;
}

// Each file is the picture its blank showed, read out directly at that
// blank, although it is converted and written later while memory changes:
// a picture shown again is the same file, one changed by a pixel or moved
// in its buffer is not.
TEST_F(GsDisplay, FrameFilesAreThePicturesOfTheirBlanks) {
    const std::string frames = dir_ + "/files";
    setenv("QURO_FRAMES", frames.c_str(), 1);
    GS_setPaced(0);
    struct Step {
        const char *what;
        uint32_t psm;
    } steps[] = {
        {"draw", GSMEM_PSMCT32}, {"again", GSMEM_PSMCT32}, {"pixel", GSMEM_PSMCT32}, {"again", GSMEM_PSMCT32},
        {"moved", GSMEM_PSMCT32}, {"draw", GSMEM_PSMCT16S}, {"again", GSMEM_PSMCT16S}, {"pixel", GSMEM_PSMCT16S},
        {"draw", GSMEM_PSMCT24},
    };
    std::vector<GSFRAME> shown;
    uint32_t n = 0, saved = 0;
    for (const Step &s : steps) {
        const std::string what = s.what;
        n++;
        if (what == "again") GSMEM_write(s.psm, 0, 10, 600, 400, saved);
        if (what == "draw") clear(0, s.psm, 0x10305070u * n);
        if (what == "draw" || what == "pixel") GSMEM_write(s.psm, 0, 10, 3 * n, 2 * n, 0xFFFFFFu - n);
        show(0, s.psm, 640, 448);
        if (what == "moved") priv(GS_DISPFB1, dispfb(0, 10, s.psm, 1, 0));
        sceGsSyncV(0);
        shown.push_back(readout());
        // Memory changes while the file waits to be written (and is put
        // back before a blank that shows the picture again).
        saved = GSMEM_read(s.psm, 0, 10, 600, 400);
        GSMEM_write(s.psm, 0, 10, 600, 400, 0x123456u * n);
    }
    GSDISPLAY_flush();
    std::string before;
    for (uint32_t i = 0; i < shown.size(); i++) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame_%06u.png", i + 1);
        GSFRAME f;
        ASSERT_EQ(goldenReadPng((frames + name).c_str(), &f), 1) << name;
        EXPECT_TRUE(goldenMatches(f, shown[i], 0)) << name;
        const std::string bytes = fileBytes(frames + name);
        if (std::string(steps[i].what) == "again") {
            EXPECT_EQ(bytes, before) << name;
        } else {
            EXPECT_NE(bytes, before) << name;
        }
        before = bytes;
    }
    EXPECT_NE(access((frames + "/frame_000010.png").c_str(), F_OK), 0);
}

// Pictures drawn double-buffered, as the render layer draws them: the next
// one goes to the band threads before the blank that shows the last, and
// every third is drawn again into the shown buffer itself just before its
// blank.  Each file is its blank's picture, in order, as drawing every
// primitive alone at once (the reference path) gives it.
TEST_F(GsDisplay, FrameFilesTakeTheirBlankWhileTheNextPictureIsDrawn) {
    constexpr uint32_t BLANKS = 9, BACK = 140;  // the second buffer's page (past 640 x 448 x 4 bytes)
    const auto picture = [](uint32_t fbp, uint32_t n) {
        clear(fbp, GSMEM_PSMCT32, 0x00203040u + 0x00101010u * n);
        for (uint32_t k = 0; k < 4; k++)
            fill(fbp, GSMEM_PSMCT32, 0x00F0E0D0u - 0x00050709u * (n + k), 37 * n + 90 * k, 11 * n + 60 * k,
                 37 * n + 90 * k + 200, 11 * n + 60 * k + 150);
    };
    const auto play = [&](bool reference, const std::string &frames) {
        GSDISPLAY_reset();
        GSMEM_clear();
        setenv("QURO_FRAMES", frames.c_str(), 1);
        GSRASTER_setreference(reference ? 1 : 0);
        GSBANDS_setworkers(reference ? 0 : 3);
        GS_setPaced(0);
        for (uint32_t i = 0; i < BLANKS; i++) {
            const uint32_t front = i % 2 ? BACK : 0, back = i % 2 ? 0 : BACK;
            show(front, GSMEM_PSMCT32, 640, 448);
            if (i % 3 == 2) picture(front, 50 + i);
            picture(back, i + 1);
            sceGsSyncV(0);
        }
        GSDISPLAY_flush();
    };
    play(true, dir_ + "/reference");
    play(false, dir_ + "/bands");
    GSFRAME before;
    for (uint32_t n = 1; n <= BLANKS; n++) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame_%06u.png", n);
        GSFRAME want, got;
        ASSERT_EQ(goldenReadPng((dir_ + "/reference" + name).c_str(), &want), 1) << name;
        ASSERT_EQ(goldenReadPng((dir_ + "/bands" + name).c_str(), &got), 1) << name;
        EXPECT_TRUE(goldenMatches(got, want, 0)) << name;
        // Every blank shows a picture of its own, so a file out of place
        // would not match.
        if (n > 1) EXPECT_FALSE(goldenMatches(want, before, 0)) << name;
        before = want;
    }
    EXPECT_NE(access((dir_ + "/bands/frame_000010.png").c_str(), F_OK), 0);
}

// With QURO_FRAMES_DRAWN=1 and every third picture written, only the
// primitives before each written picture are drawn (those of frames 1 and 4
// here), while a transfer into local memory lands in any frame, so that a
// texture uploaded between the written pictures is there when they draw.
TEST_F(GsDisplay, PartialDrawingDrawsOnlyThePicturesBeforeEachWrittenOne) {
    setenv("QURO_FRAMES", (dir_ + "/partial").c_str(), 1);
    setenv("QURO_FRAMES_EVERY", "3", 1);
    setenv("QURO_FRAMES_DRAWN", "1", 1);
    GS_setPaced(0);
    const auto colour = [](int32_t i) { return 0x10101u * static_cast<uint32_t>(i * 40); };
    std::vector<uint32_t> shown, uploaded;
    for (int32_t i = 0; i < 6; i++) {
        clear(0, GSMEM_PSMCT32, colour(i));
        // One pixel uploaded to page 100 (host to local, PATH2).
        const uint64_t set[][2] = {{GSREG_BITBLTBUF, 3200ull << 32 | 1ull << 48},
                                   {GSREG_TRXPOS, 0},
                                   {GSREG_TRXREG, 1 | 1ull << 32},
                                   {GSREG_TRXDIR, 0}};
        std::vector<uint64_t> q{4ull | 1ull << 60, GIF_AD};
        for (const auto &w : set) q.push_back(w[1]), q.push_back(w[0]);
        q.insert(q.end(), {1ull | 1ull << 15 | static_cast<uint64_t>(GIF_FLG_IMAGE) << 58, 0, 0x100u + i, 0});
        GIF_send(GIF_PATH2, q.data(), static_cast<uint32_t>(q.size() / 2));
        show(0, GSMEM_PSMCT32, 640, 448);
        sceGsSyncV(0);
        shown.push_back(GSMEM_read(GSMEM_PSMCT32, 0, 10, 5, 5) & 0xFFFFFFu);
        uploaded.push_back(GSMEM_read(GSMEM_PSMCT32, 3200, 1, 0, 0));
    }
    unsetenv("QURO_FRAMES_EVERY");
    unsetenv("QURO_FRAMES_DRAWN");
    EXPECT_EQ(shown, (std::vector<uint32_t>{colour(0), colour(0), colour(0), colour(3), colour(3), colour(3)}));
    EXPECT_EQ(uploaded, (std::vector<uint32_t>{0x100, 0x101, 0x102, 0x103, 0x104, 0x105}));
    GSDISPLAY_flush();
    GSFRAME f;
    ASSERT_EQ(goldenReadPng((dir_ + "/partial/frame_000004.png").c_str(), &f), 1);
    EXPECT_EQ(f.rgb[0], colour(3) & 0xFF);
}

// The files are written in the background: a write that fails there still
// says so once, and no file comes after it.
TEST_F(GsDisplay, AFailedWriteSaysSoOnceAndEndsTheFiles) {
    const std::string frames = dir_ + "/gone";
    setenv("QURO_FRAMES", frames.c_str(), 1);
    run(2);
    GSDISPLAY_flush();
    ASSERT_EQ(access((frames + "/frame_000002.png").c_str(), F_OK), 0);
    std::system(("rm -rf " + frames).c_str());
    testing::internal::CaptureStderr();
    run(3);
    GSDISPLAY_flush();
    std::system(("mkdir -p " + frames).c_str());
    run(3);
    GSDISPLAY_flush();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("GS display: cannot write \"" + frames + "/frame_000003.png\""), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one message: " << err;
    for (const char *name : {"frame_000004.png", "frame_000006.png", "frame_000008.png"})
        EXPECT_NE(access((frames + "/" + name).c_str(), F_OK), 0) << name;
    EXPECT_EQ(KERNEL_outputsfailed(), 1) << "the run ends as a failed one";
    KERNEL_forgetoutputs();
}

TEST_F(GsDisplay, UnusableFrameSettingsGiveOneMessageAndTheLoopGoesOn) {
    const std::string file = dir_ + "/file";
    std::fclose(std::fopen(file.c_str(), "w"));
    struct Row {
        const char *dir, *every, *max, *message;
        int32_t failed;  // a failed output (a bad number is no output)
    } rows[] = {
        {"under-a-file", nullptr, nullptr, "cannot be written", 1},
        {"ok", "0", nullptr, "QURO_FRAMES_EVERY=\"0\" is not a positive number", 0},
        {"ok", nullptr, "2x", "QURO_FRAMES_MAX=\"2x\" is not a positive number", 0},
        {"ok", "99999999999", nullptr, "is not a positive number", 0},
    };
    for (const Row &r : rows) {
        GSDISPLAY_reset();
        const std::string frames = std::string(r.dir) == "ok" ? dir_ + "/ok" : file + "/sub";
        setenv("QURO_FRAMES", frames.c_str(), 1);
        r.every ? setenv("QURO_FRAMES_EVERY", r.every, 1) : unsetenv("QURO_FRAMES_EVERY");
        r.max ? setenv("QURO_FRAMES_MAX", r.max, 1) : unsetenv("QURO_FRAMES_MAX");
        testing::internal::CaptureStderr();
        run(3);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(r.message), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one message: " << err;
        EXPECT_EQ(GSDISPLAY_frameCount(), 3u);
        EXPECT_NE(access((frames + "/frame_000001.png").c_str(), F_OK), 0);
        EXPECT_EQ(KERNEL_outputsfailed(), r.failed) << r.dir;
        KERNEL_forgetoutputs();
    }
}

// A blank shows a new picture when the shown buffer was drawn into or the
// display changed; blanks without one between two pictures are missed, those
// before the first and after the last are not, nor the blanks of a pause of
// more than a second.  Drawing into another buffer is no new picture, and the
// count holds with drawing off as well.
TEST_F(GsDisplay, BlanksCountNewPicturesAndTheMissedOnesBetween) {
    GS_setPaced(0);
    const struct Step {
        const char *what;  // "shown" draws into the shown buffer, "back" into another, "" nothing
        uint32_t flipped, blanks, missed;
    } steps[] = {
        {"", 1, 2, 0},       // the display's first setting is a new picture
        {"shown", 2, 3, 0},  //
        {"", 2, 4, 0},       // waiting...
        {"back", 2, 5, 0},   // the next picture drawn, not yet flipped
        {"shown", 3, 6, 2},  // the two blanks between were missed
        {"", 3, 7, 2},       // after the last picture: not (yet) missed
        {"pause", 3, 67, 2}, // sixty blanks more
        {"shown", 4, 68, 2}, // after 61 blanks: a pause, not misses
    };
    for (int32_t drawing : {1, 0}) {
        GSDISPLAY_reset();
        priv(GS_DISPLAY1, 0);
        sceGsSyncV(0);  // no display yet: a blank without a picture
        show(drawing ? 0 : 100, GSMEM_PSMCT16, 640, 448);
        GS_setdrawing(drawing);
        for (const Step &s : steps) {
            const std::string what = s.what;
            if (what == "shown") clear(drawing ? 0 : 100, GSMEM_PSMCT16, 0x80FFFFFFu);
            if (what == "back") clear(300, GSMEM_PSMCT32, 0x80FFFFFFu);
            for (int32_t i = 0; what == "pause" && i < 59; i++) sceGsSyncV(0);
            sceGsSyncV(0);
            const GSPACE p = GSDISPLAY_pace();
            EXPECT_EQ(p.flipped, s.flipped) << "drawing " << drawing << ", step " << (&s - steps);
            EXPECT_EQ(p.blanks, s.blanks) << "drawing " << drawing << ", step " << (&s - steps);
            EXPECT_EQ(p.missed, s.missed) << "drawing " << drawing << ", step " << (&s - steps);
        }
    }
    GS_setdrawing(1);
    testing::internal::CaptureStderr();
    GSDISPLAY_report();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "FRAMES flipped 4 blanks 68 missed 2\n");
}

}  // namespace
