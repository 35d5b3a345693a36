// Pitch-plane drawing on the display, seen from above, as a golden frame.
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cmn/src/rm/rmdrawonfield.h"
#include "cmn/src/rm/rmeffectsmath.h"
#include "core/mem.h"
#include "lib/sgr/sgr_font.h"
#include "lib/sgr/sgr_tex.h"
#include "tests/cmn/rm/rmframe.h"
#include "tests/lib/sgr/sgrfixture.h"
#include "tools/lib/shapewriter.h"

namespace {

// The pitch-plane shapes on the display, seen from above: a texture at no
// and at one quarter turn, a disc, a ring, a box outline, a triangle and a
// text, over the grass.
class RmDrawOnFieldFrame : public SgrFixture {
protected:
    void SetUp() override {
        SgrFixture::SetUp();
        RMEFFECTSMATH_init();  // the discs' sine table
        SGRFONT_init();
        std::ifstream in(std::string(QURO_DEJAVU_DIR) + "/DejaVuSans-Bold.ttf", std::ios::binary);
        const std::vector<char> font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        void *at = MEM_alloc("font file", static_cast<int32_t>(font.size()), 0);
        std::memcpy(at, font.data(), font.size());
        files.push_back(at);
        gFont = SGRFONT_load(at, static_cast<int32_t>(font.size()));
        ASSERT_NE(gFont, nullptr);
        for (SGR_Texture *&t : mTextTexture) t = SGRTEX_createFontTexture(nullptr, 64, 32, 0xFFFFFFFFu, 0);
        // An arrow of sorts: a red left half, a white right half, a yellow
        // top row.
        SHAPEIMAGE arrow;
        arrow.type = 5;
        arrow.w = arrow.h = 16;
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 16; ++x) {
                const uint32_t c = y < 4 ? 0xFFD020u : x < 8 ? 0xE02020u : 0xFFFFFFu;
                for (int32_t k : {16, 8, 0}) arrow.pixels.push_back(static_cast<uint8_t>(c >> k));
                arrow.pixels.push_back(0x80);
            }
        std::vector<uint8_t> bytes;
        ASSERT_EQ(SHAPEWRITER_record(arrow, bytes), 1);
        image = MEM_allocalign("arrow page", static_cast<int32_t>(bytes.size()), 16, 0, 0);
        std::memcpy(image, bytes.data(), bytes.size());
        texture.image = static_cast<SHAPE *>(image);
        texture.inUse = 1;
    }
    void TearDown() override {
        MEM_free(image);
        SGRFONT_release(gFont);
        gFont = nullptr;
        for (SGR_Texture *&t : mTextTexture) t = nullptr;
        sgrtex_deleteAllTextures();
        SGRFONT_purge();
        SgrFixture::TearDown();
    }
    void *image = nullptr;
    SGR_Texture texture{};
};

TEST_F(RmDrawOnFieldFrame, ShapesLieOnThePitch) {
    float w = 0, h = 0;
    RMDRAWONFIELD_updateText(0, u"2-1", &w, &h);
    rmframe::lookDown(1500.0f);
    const GSFRAME frame = rmframe::show(
        [this] {
            rmframe::pitch(0xFF2E8B3Au);
            RMDRAWONFIELD_begin();
            RMDRAWONFIELD_drawRectRotated(&texture, 0xFFFFFFFFu, 0, -280, -200, 120, 120);
            RMDRAWONFIELD_drawRectRotated(&texture, 0xFFFFFFFFu, 1, -120, -200, 120, 120);
            RMDRAWONFIELD_drawCircle(0xFF2040E0u, 160, -140, 60);
            RMDRAWONFIELD_drawCircleOutline(0xFFFFFFFFu, 0, 0, 80, 90);
            RMDRAWONFIELD_drawBoxOutline(0xFFFFFFFFu, -300, 60, 200, 120, 6, 6);
            const float tri[6] = {120, 60, 280, 60, 200, 180};
            RMDRAWONFIELD_drawTri(0xFFE0E020u, tri);
            RMDRAWONFIELD_drawTextAsRect(0, 0xFFFFFFFFu, 0, -32, 130, 64, 32);
            RMDRAWONFIELD_end();
        },
        "rmdrawonfield.png");
    // The disc is filled, the ring open in the middle.
    const uint32_t grass = rmframe::pixel(frame, 600, 200);
    EXPECT_GT(rmframe::pixel(frame, 490, 85) & 0xFF, 0xC0u) << "blue disc";
    EXPECT_EQ(rmframe::pixel(frame, 320, 224), grass);
    EXPECT_EQ(GSDISPLAY_lastFrame()->rgb, frame.rgb);
    EXPECT_EQ(GSDISPLAY_lastFrameCrc(), 579419241u);
}

}  // namespace
