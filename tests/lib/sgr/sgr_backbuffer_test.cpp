// Back-buffer capture: the request served at the next frame begin or end,
// a second capture releasing the first, the copy's texture coordinates, and
// the copy's pixels drawn again through immediate mode.
#include "lib/sgr/sgr_backbuffer.h"

#include <cstdlib>
#include <string>

#include "lib/sgr/sgr_im.h"
#include "lib/sgr/sgrstate.h"
#include "platform/gs/display/display.h"
#include "platform/gs/vu1/vu1.h"
#include "tests/lib/sgr/sgrfixture.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/ps2/vexo/texalloc.h"

namespace {

class SgrBackBuffer : public SgrFixture {
protected:
    static int32_t marks() { return VEXOInternal::DevicePrivate::gpTexAllocator->mMarkCount; }
};

TEST(SgrBackBufferCoords, SquareCoversTheBackBuffer) {
    const struct {
        float w, h, s, t;
    } rows[] = {{640, 448, 0.625f, 0.875f}, {513, 512, 513 / 1024.0f, 1.0f}, {512, 224, 1.0f, 0.4375f},
                {320, 240, 0.625f, 0.46875f}};
    for (const auto &r : rows) {
        float s = 0, t = 0;
        sgrbackbuffer_texCoords(r.w, r.h, &s, &t);
        EXPECT_EQ(s, r.s) << r.w;
        EXPECT_EQ(t, r.t) << r.h;
    }
}

TEST_F(SgrBackBuffer, RequestIsServedOnceAndASecondCopyReleasesTheFirst) {
    const int32_t before = marks();
    SGRTEX_captureBackBuffer();
    EXPECT_EQ(SGRTEX_captureBackBufferIsPending(), 1);
    EXPECT_EQ(gGrabWidth, 256);
    EXPECT_EQ(gGrabHeight, 256);
    EXPECT_EQ(gGrabDepth, 16);
    SGR_beginFrame(1);  // served here, not again at the end
    EXPECT_EQ(SGRTEX_captureBackBufferIsPending(), 0);
    VEXO::TAR *first = sgrbackbuffer_tar;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, BackBufferCopy::backbuffer);
    EXPECT_EQ(first->Extension().GetWidth(), 256);
    EXPECT_EQ(first->Extension().GetHeight(), 256);
    EXPECT_EQ(BackBufferCopy::made, 1);
    EXPECT_EQ(BackBufferCopy::mMark, before);  // the mark taken before the copy
    EXPECT_EQ(marks(), before + 1);
    SGR_endFrame();
    EXPECT_EQ(sgrbackbuffer_tar, first);

    // The second copy gives back the first copy's mark before taking its own.
    SGRTEX_captureBackBuffer();
    SGR_beginFrame(1);
    EXPECT_EQ(marks(), before + 1);
    EXPECT_EQ(BackBufferCopy::mMark, before);
    ASSERT_NE(sgrbackbuffer_tar, nullptr);
    SGR_endFrame();

    // The grab size is kept, not used.
    SGRTEX_setScreenGrabSize(0);
    EXPECT_EQ(SGRTEX_getScreenGrabSize(), 256);
    SGRTEX_setScreenGrabSize(128);
    EXPECT_EQ(SGRTEX_getScreenGrabSize(), 128);
    SGRTEX_setScreenGrabSize(0);

    // Releasing (and deleting all textures) restores the mark and forgets
    // the copy, in immediate mode too.
    SGRIM_setTextureToBackbufferGrab();
    EXPECT_EQ(SGRIM_currentTAR(), sgrbackbuffer_tar);
    SGR_deleteAllObjects();
    EXPECT_EQ(marks(), before);
    EXPECT_EQ(sgrbackbuffer_tar, nullptr);
    EXPECT_EQ(BackBufferCopy::made, 0);
    EXPECT_EQ(SGRIM_currentTAR(), nullptr);
}

TEST_F(SgrBackBuffer, CopyShowsThePictureItWasTakenFrom) {
    SGR_enableScreenSpaceMatrix(1);
    auto quad = [](float x0, float y0, float x1, float y1) {
        const float v[6][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y0}, {x0, y1}, {x1, y1}};
        SGRIM_begin(SGRIM_TRIANGLES);
        for (const auto &c : v) {
            const COORD4 p = {c[0], c[1], 0, 1};
            SGRIM_vertex(&p);
        }
        SGRIM_end();
    };
    // Frames with the left half red and the right half blue; the last one
    // is captured at its end.
    for (int32_t i = 0; i < 3; ++i) {
        SGR_beginFrame(1);
        SGRIM_setBlendFunc(2);
        SGRIM_enableZTest(0);
        SGRIM_setTextureFromShape(nullptr);
        SGRIM_colour(0xFFF02010u);
        quad(0, 0, 320, 448);
        SGRIM_colour(0xFF1020F0u);
        quad(320, 0, 640, 448);
        if (i == 2) SGRTEX_captureBackBuffer();
        SGR_endFrame();
    }
    ASSERT_NE(sgrbackbuffer_tar, nullptr);
    // Then the copy, drawn over a black screen at a quarter of its size.
    for (int32_t i = 0; i < 4; ++i) {
        SGR_beginFrame(1);
        SGRIM_setBlendFunc(2);
        SGRIM_enableZTest(0);
        SGRIM_setTextureToBackbufferGrab();
        const uint8_t white[4] = {255, 255, 255, 255};
        SGRIM_drawSprite(256, 256, 100, 100, 256, 224, 0, 0, 1, 1, white);
        SGR_endFrame();
    }
    EXPECT_EQ(VU1_error(), 0) << VU1_message();
    GSFRAME frame;
    ASSERT_EQ(GSDISPLAY_readout(&frame), 1);
    if (const char *dir = std::getenv("QURO_FRAMES"))
        GSPNG_write((std::string(dir) + "/sgr_backbuffer.png").c_str(), frame);
    auto pixel = [&](int32_t x, int32_t y) {
        const uint8_t *p = &frame.rgb[3 * (static_cast<size_t>(y) * frame.width + x)];
        return static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
    };
    auto near = [](uint32_t got, uint32_t want) {
        for (int32_t s = 0; s < 24; s += 8)
            if (std::abs(static_cast<int32_t>(got >> s & 0xFF) - static_cast<int32_t>(want >> s & 0xFF)) > 24)
                return false;
        return true;
    };
    // The picture as looked at (QURO_FRAMES), held by its checksum.
    EXPECT_EQ(GSDISPLAY_lastFrame()->rgb, frame.rgb);
    EXPECT_EQ(GSDISPLAY_lastFrameCrc(), 0x8580F2A3u);
    EXPECT_TRUE(near(pixel(160, 200), 0xF02010u)) << std::hex << pixel(160, 200);  // the copy's left half
    EXPECT_TRUE(near(pixel(300, 200), 0x1020F0u)) << std::hex << pixel(300, 200);  // its right half
    EXPECT_TRUE(near(pixel(50, 200), 0)) << std::hex << pixel(50, 200);            // outside it
    EXPECT_TRUE(near(pixel(450, 200), 0)) << std::hex << pixel(450, 200);
    SGR_enableScreenSpaceMatrix(0);
}
}  // namespace
