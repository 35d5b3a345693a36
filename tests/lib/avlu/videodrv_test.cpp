// The movie video driver: strips over the picture's macroblock columns,
// their texture coordinates, byte offsets and placement on the screen.
#include "lib/avlu/videodrv.h"

#include <gtest/gtest.h>

#include <vector>

#include "lib/avlu/ps2codec.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"
#include "vexo/include/cmn/vexo/tar.h"

using namespace AVLU;

namespace {

// A picture as the codec makes it: strip headers, then the image.
struct Picture {
    std::vector<uint8_t> block;
    PS2_SONY_FRAME frame{};
    Picture(int w, int h) {
        const int headers = (w / 16) * 32;
        block.assign(static_cast<size_t>(headers + SHAPE_createsize(w, h, 32, 0, 0, 0, 0)) + 64, 0);
        uint8_t *base = reinterpret_cast<uint8_t *>((reinterpret_cast<uintptr_t>(block.data()) + 63) & ~uintptr_t{63});
        frame.kind = 2;
        frame.stripHeaders = base;
        frame.image = SHAPE_createat(base + headers, w, h, 32, 0, 0, 0, 0);
        frame.refs = 1;
    }
};

class VideoDriver : public testing::Test {
  protected:
    void SetUp() override {
        KERNELENV_start();
        TESTRAM_init();
        avlu_sys.SetKOVADefaults();
    }
};

TEST_F(VideoDriver, StripsCoverTheMacroblockColumns) {
    struct Case {
        int w, h, screenW, screenH;
        int strips;
        float t, x, y;
    } cases[] = {
        {512, 448, 640, 448, 32, 0.875f, 64.0f, 0.0f},
        {640, 448, 640, 448, 40, 0.875f, 0.0f, 0.0f},
        {320, 224, 640, 448, 20, 0.875f, 160.0f, 112.0f},
        {64, 512, 640, 448, 4, 1.0f, 288.0f, -32.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Picture pic(c.w, c.h);
        DECODER dec;
        VEXO_VD_PS2_SINGLE_BUFFERD drv(&dec, &pic.frame, c.screenW, c.screenH, nullptr);
        ASSERT_TRUE(drv.Valid());
        ASSERT_EQ(drv.Strips(), c.strips);
        EXPECT_FLOAT_EQ(drv.BottomT(), c.t);
        float x, y, sx, sy;
        drv.GetPlacement(&x, &y, &sx, &sy);
        EXPECT_FLOAT_EQ(x, c.x);
        EXPECT_FLOAT_EQ(y, c.y);
        EXPECT_FLOAT_EQ(sx, 1.0f);
        drv.Draw(&pic.frame);
        const uint8_t *pixels = SHAPE_pixels(pic.frame.image);
        for (int s = 0; s < drv.Strips(); ++s) {
            // Strip s's texture shows the pixels s x height x 64 bytes in.
            const SHAPE *strip = drv.StripTexture(s)->GetShape();
            ASSERT_NE(strip, nullptr);
            EXPECT_EQ(SHAPE_pixels(strip), pixels + static_cast<size_t>(s) * c.h * 64);
            EXPECT_EQ(strip->w, 16);
            EXPECT_EQ(strip->h, c.h);
        }
        EXPECT_EQ(drv.StripTexture(c.strips), nullptr);
        drv.CompleteDraw();
    }
    EXPECT_EQ(VEXO_VD_PS2_SINGLE_BUFFERD::StripOffset(3, 448), 3u * 448u * 64u);
}

TEST_F(VideoDriver, APictureIsHeldUntilCompleteAndOnlyOfTheFirstSize) {
    Picture pic(640, 448), other(320, 224);
    DECODER dec;
    VEXO_VD_PS2_SINGLE_BUFFERD drv(&dec, &pic.frame, 640, 448, nullptr);
    ASSERT_TRUE(drv.Valid());
    drv.SetPosition(0, 0, 0);
    drv.SetScale(2, 2);
    float x, y, sx, sy;
    drv.GetPlacement(&x, &y, &sx, &sy);
    EXPECT_FLOAT_EQ(sx, 2.0f);
    EXPECT_FLOAT_EQ(sy, 2.0f);
    // A frame of another size is not taken: the strips stay on the first.
    drv.Draw(&other.frame);
    EXPECT_EQ(SHAPE_pixels(drv.StripTexture(0)->GetShape()), SHAPE_pixels(pic.frame.image));
    // Nor is a frame too small for a strip, or none at all.
    Picture narrow(8, 64);
    DECODER dec2;
    EXPECT_EQ(VEXO_VD_create(&dec2, &narrow.frame, 640, 448, nullptr), nullptr);
    EXPECT_EQ(VEXO_VD_create(&dec2, nullptr, 640, 448, nullptr), nullptr);
}

}  // namespace
