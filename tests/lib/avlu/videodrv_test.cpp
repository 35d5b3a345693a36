// The movie video driver: strips over the picture's macroblock columns,
// their texture coordinates, byte offsets and placement on the screen.
#include "lib/avlu/videodrv.h"

#include <gtest/gtest.h>

#include <vector>

#include "lib/avlu/ps2codec.h"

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

TEST(VideoDriver, StripsCoverTheMacroblockColumns) {
    struct Case {
        int w, h, screenW, screenH;
        int strips;
        float t, x0, y0;
    } cases[] = {
        {512, 448, 640, 448, 32, 0.875f, 64.5f, 0.5f},
        {640, 448, 640, 448, 40, 0.875f, 0.5f, 0.5f},
        {320, 224, 640, 448, 20, 0.875f, 160.5f, 112.5f},
        {64, 512, 640, 448, 4, 1.0f, 288.5f, -31.5f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Picture pic(c.w, c.h);
        DECODER dec;
        VD_BUILDER builder;
        VEXO_VD_PS2_SINGLE_BUFFERD drv(&dec, &pic.frame, c.screenW, c.screenH, &builder);
        ASSERT_TRUE(drv.Valid());
        EXPECT_FLOAT_EQ(drv.BottomT(), c.t);
        drv.Draw(&pic.frame);
        ASSERT_EQ(builder.count, c.strips);
        const uint8_t *pixels = SHAPE_pixels(pic.frame.image);
        for (int s = 0; s < builder.count; ++s) {
            const VD_BUILDER::STRIP &st = builder.strips[s];
            // Strip s shows the pixels c x height x 64 bytes in.
            EXPECT_EQ(SHAPE_pixels(st.texture), pixels + static_cast<size_t>(s) * c.h * 64);
            EXPECT_EQ(st.texture->w, 16);
            EXPECT_EQ(st.texture->h, c.h);
            EXPECT_FLOAT_EQ(st.v[0].x, c.x0 + 16.0f * s);
            EXPECT_FLOAT_EQ(st.v[0].y, c.y0);
            EXPECT_FLOAT_EQ(st.v[3].x, c.x0 + 16.0f * (s + 1));
            EXPECT_FLOAT_EQ(st.v[3].y, c.y0 + c.h);
            EXPECT_FLOAT_EQ(st.v[2].t, c.t);
            EXPECT_FLOAT_EQ(st.v[1].s, 1.0f);
            for (const VD_VERTEX &v : st.v) EXPECT_EQ(v.colour, VD_COLOUR);
        }
        drv.CompleteDraw();
    }
    EXPECT_EQ(VEXO_VD_PS2_SINGLE_BUFFERD::StripOffset(3, 448), 3u * 448u * 64u);
}

TEST(VideoDriver, ScaleWidensTheStripsAndRedrawRepeats) {
    Picture pic(640, 448);
    DECODER dec;
    VD_BUILDER builder;
    VEXO_VD_PS2_SINGLE_BUFFERD drv(&dec, &pic.frame, 640, 448, &builder);
    drv.SetPosition(0, 0, 0);
    drv.SetScale(2, 2);
    drv.Draw(&pic.frame);
    ASSERT_EQ(builder.count, 40);
    EXPECT_FLOAT_EQ(builder.strips[1].v[0].x, 32.5f);
    EXPECT_FLOAT_EQ(builder.strips[1].v[3].x, 64.5f);
    EXPECT_FLOAT_EQ(builder.strips[1].v[3].y, 896.5f);
    builder.Reset();
    drv.ReDraw();
    EXPECT_EQ(builder.count, 40);
    drv.CompleteDraw();
    builder.Reset();
    drv.ReDraw();  // nothing held any more
    EXPECT_EQ(builder.count, 0);
    // A frame of another size is not drawn.
    Picture other(320, 224);
    drv.Draw(&other.frame);
    EXPECT_EQ(builder.count, 0);
}

}  // namespace
