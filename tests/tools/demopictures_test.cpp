// The demo's whole-screen pictures reach the display as their own pixels
// through the screens that draw them: the start-up titles and language strip
// on the title screen's white field, and the pre-match background, each
// compared with the picture's colours as the shape library reads them.
#include "tools/lib/demopictures.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/shape.h"
#include "lib/sgr/sgr_im.h"
#include "ps2/src/main/sku.h"
#include "tests/lib/sgr/sgrfixture.h"

namespace {

class DemoPictures : public SgrFixture {
protected:
    // The file's image in console memory, kept until the test ends.
    void *load(const SHAPEFILEDESC &desc) {
        std::vector<uint8_t> bytes;
        EXPECT_EQ(SHAPEWRITER_build(desc, bytes), 1);
        void *at = MEM_allocalign("demo pictures", static_cast<int32_t>(bytes.size()), 16, 0, 0);
        std::memcpy(at, bytes.data(), bytes.size());
        files.push_back(at);
        return at;
    }

    // The frame on the display after draw() has run for a few frames (the
    // display shows a frame a few after it was drawn), under the render
    // layer's start-up perspective.
    template <typename F>
    static GSFRAME shown(F draw, const char *png) {
        for (int32_t i = 0; i < 4; ++i) draw();
        EXPECT_EQ(VU1_error(), 0) << VU1_message();
        GSFRAME frame;
        EXPECT_EQ(GSDISPLAY_readout(&frame), 1);
        if (const char *dir = std::getenv("QURO_FRAMES"))
            GSPNG_write((std::string(dir) + "/" + png).c_str(), frame);
        return frame;
    }

    // Every sampled pixel of the rectangle (x, y, w, h) of the frame shows
    // the picture stretched over it at brightness / 128: each channel within
    // the range of the texels around its own (filtering, the flicker filter
    // and the 16-bit display blend neighbours) and a little more.  Returns
    // the number of pixels that do not.
    static int32_t mismatches(const GSFRAME &frame, const SHAPE *picture, int32_t x, int32_t y, int32_t w, int32_t h,
                              int32_t brightness, std::string &first) {
        SHAPE *plain = SHAPE_converttype(picture, 5);
        EXPECT_NE(plain, nullptr);
        if (!plain) return -1;
        const uint8_t *texels = SHAPE_pixels(plain);
        const int32_t tw = plain->w, th = plain->h;
        int32_t bad = 0;
        for (int32_t sy = y + 3; sy < y + h - 3; sy += 7)
            for (int32_t sx = x + 3; sx < x + w - 3; sx += 11) {
                const int32_t tx = (sx - x) * tw / w, ty = (sy - y) * th / h;
                const uint32_t got = pixelOf(frame, sx, sy);
                for (int32_t c = 0; c < 3; ++c) {
                    int32_t lo = 255, hi = 0;
                    for (int32_t v = std::max(ty - 2, 0); v <= std::min(ty + 2, th - 1); ++v)
                        for (int32_t u = std::max(tx - 2, 0); u <= std::min(tx + 2, tw - 1); ++u) {
                            const int32_t t = texels[4 * (v * tw + u) + c] * brightness / 128;
                            lo = std::min(lo, t), hi = std::max(hi, t);
                        }
                    const int32_t g = static_cast<int32_t>(got >> (16 - 8 * c) & 0xFF);
                    if (g >= lo - 16 && g <= hi + 16) continue;
                    if (!bad++)
                        first = "(" + std::to_string(sx) + "," + std::to_string(sy) + ") channel " +
                                std::to_string(c) + " shows " + std::to_string(g) + ", texels " +
                                std::to_string(lo) + ".." + std::to_string(hi);
                    break;
                }
            }
        SHAPE_memfree(plain);
        return bad;
    }
};

// The title screen's own frame: a white field, the title 512 x 256 at
// (63, 69) and the language strip 128 x 32 at (64, 400), under the render
// layer's alpha blending.
TEST_F(DemoPictures, TheTitleScreenShowsItsPicturesOnAWhiteField) {
    const void *file = load(DEMOPICTURES_loading());
    const SHAPE *strip = SHAPE_locate(file, "0000");
    ASSERT_NE(strip, nullptr);
    for (const char *name : {"football", "soccer"}) {
        const SHAPE *title = SHAPE_locate(file, name);
        ASSERT_NE(title, nullptr) << name;
        const GSFRAME frame = shown([&] { sku_drawTitleFrame(title, 63, 69, strip, 448); },
                                    (std::string("demo_") + name + ".png").c_str());
        std::string first;
        EXPECT_EQ(mismatches(frame, title, 63, 69, 512, 256, 128, first), 0) << name << " " << first;
        EXPECT_EQ(mismatches(frame, strip, 64, 400, 128, 32, 128, first), 0) << "0000 " << first;
        for (const auto &at : {std::pair{20, 20}, std::pair{600, 40}, std::pair{300, 380}, std::pair{400, 420}})
            EXPECT_GE(pixelOf(frame, at.first, at.second), 0xE0E0E0u) << name << " " << at.first << "," << at.second;
    }
    SGRIM_flushTextureCache();
}

// The background screen's own drawing: the whole window, at the half
// brightness of its grey vertex colours.
TEST_F(DemoPictures, TheBackgroundFillsTheWindowWithItsOwnPixels) {
    const void *file = load(DEMOPICTURES_background());
    ASSERT_EQ(SHAPE_count(file), 1);
    const SHAPE *picture = SHAPE_pointer(file, 0);
    const GSFRAME frame = shown([&] { sku_drawBackgroundShape(file); }, "demo_background.png");
    const int32_t w = static_cast<int32_t>(SGR_getWindowWidth()), h = static_cast<int32_t>(SGR_getWindowHeight());
    ASSERT_EQ(frame.width, w);
    std::string first;
    EXPECT_EQ(mismatches(frame, picture, 0, 0, w, h, 64, first), 0) << first;
    SGRIM_flushTextureCache();
}

}  // namespace
