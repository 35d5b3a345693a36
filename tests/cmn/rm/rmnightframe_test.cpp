// A night stadium's light effects on the display: two light shafts and two
// floodlight glows drawn additively over a dark background, pinned by the
// frame's checksum.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/rm/rmeffects.h"
#include "cmn/src/rm/rmeffectsmath.h"
#include "cmn/src/rm/rmgodray.h"
#include "cmn/src/rm/rmlightglow.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wvworld.h"
#include "lib/sgr/sgr_da.h"
#include "lib/sgr/sgr_im.h"
#include "lib/sgr/sgr_tex.h"
#include "platform/gs/display/display.h"
#include "tests/cmn/rm/rmpage.h"
#include "tests/lib/sgr/sgrfixture.h"
#include "tools/lib/effectswriter.h"

namespace {

// A 32 x 32 page of white light fading from the middle to nothing at the
// rim (alpha 0x80 full).
std::vector<uint8_t> softSpot() {
    SHAPEIMAGE image;
    image.type = 5;
    image.w = image.h = 32;
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 32; ++x) {
            // The spot is centred at 15.5, between the middle texels, so the page is symmetric.
            // Texel (15, 15) has distance 0.044 and gets 122; a corner has distance 1.37.
            const float dx = (static_cast<float>(x) - 15.5f) / 16.0f, dy = (static_cast<float>(y) - 15.5f) / 16.0f;
            float k = 1.0f - std::sqrt(dx * dx + dy * dy);
            // Beyond the rim k is negative, and converting a negative float to uint8_t is
            // undefined, so it stops at zero.
            if (k < 0.0f) k = 0.0f;
            const uint8_t v = static_cast<uint8_t>(128.0f * k);
            for (uint8_t c : {v, v, v, v}) image.pixels.push_back(c);
        }
    std::vector<uint8_t> bytes;
    // EXPECT rather than ASSERT: a fatal assertion returns void and cannot stand in a function
    // with a result.
    EXPECT_EQ(SHAPEWRITER_record(image, bytes), 1);
    return bytes;
}

class RmNightFrame : public SgrFixture {
protected:
    void SetUp() override {
        SgrFixture::SetUp();
        VAR_purge();
        ASSERT_EQ(VAR_init(750, 51200, 0), 1);
        RMEFFECTSMATH_init();
        // The world is a global that outlives a test, so it is cleared first; the night flag must
        // come after, or the reset would wipe it.
        gWVWorld = WVWORLD{};
        gWVWorld.bNight = 1;
        // Index 0 serves the shafts and index 1 the glows; each gets its own page, set and object,
        // chained by pointers.
        for (int32_t i = 0; i < 2; ++i) {
            const std::vector<uint8_t> bytes = softSpot();
            images[i] = MEM_allocalign("night page", static_cast<int32_t>(bytes.size()), 16, 0, 0);
            // The vector dies at the end of this pass while the page keeps pointing at the image,
            // hence the copy into aligned memory.
            std::memcpy(images[i], bytes.data(), bytes.size());
            pages[i].image = static_cast<SHAPE *>(images[i]);
            pages[i].pageId = code(i ? "glow" : "GODR");
            pages[i].inUse = 1;
            sets[i].pages[0] = &pages[i];
            sets[i].count = 1;
            objects[i].texObjs[0] = &sets[i];
            objects[i].texObjCount = 1;
        }
    }
    void TearDown() override {
        RMGODRAY_purge(nullptr);
        RMLIGHTGLOW_purge(nullptr);
        RMEFFECTS_deleteEffects();
        SgrFixture::TearDown();
        // Freed last, because the pages point into these blocks while the effects and the display
        // are being taken down.
        for (void *p : images) MEM_free(p);
    }
    void *images[2] = {};
    SGR_Texture pages[2]{};
    SGR_TexObj sets[2]{};
    SGR_Obj objects[2]{};
};

TEST_F(RmNightFrame, ShaftsAndGlowsOverADarkSky) {
    // Each pair mirrors about x = 0, with the shafts' second angle changing sign too.
    const std::vector<EFFECTLINE> lines = {
        {"godray", "neutral", {-3000.0f, 2200.0f, -16000.0f}, {40.0f, 15.0f, 0.0f}, {}, {40, 60, 110, 160}},
        {"godray", "neutral", {3000.0f, 2200.0f, -16000.0f}, {40.0f, -15.0f, 0.0f}, {}, {40, 60, 110, 160}},
        {"lightglow", "neutral", {-3000.0f, 1300.0f, -16000.0f}, {}, {1.0f, 1.0f, 1.0f}, {}},
        {"lightglow", "neutral", {3000.0f, 1300.0f, -16000.0f}, {}, {1.0f, 1.0f, 1.0f}, {}},
    };
    const std::string text = EFFECTSWRITER_text(lines);
    // The effects must be parsed before the two inits, which are then expected to find two entries
    // each.
    RMEFFECTS_parseEffectsData(text.c_str(), static_cast<int32_t>(text.size()));
    RMGODRAY_init(&objects[0]);
    RMLIGHTGLOW_init(&objects[1]);
    ASSERT_EQ(g_sGodRay.count, 2);
    ASSERT_EQ(g_sLightglow.count, 2);
    for (int32_t i = 0; i < 4; ++i) {
        SGR_beginFrame(1);
        // Set anew in each frame, so the sky does not depend on state left by the effects of the
        // frame before.
        SGRIM_setBlendFunc(2);
        SGRIM_enableZTest(0);
        SGRIM_setTextureFromShape(nullptr);
        SGR_enableScreenSpaceMatrix(1);
        SGRIM_colour(0xFF101828u);  // the night sky
        SGRIM_begin(SGRIM_TRIANGLES);
        // Two triangles sharing the diagonal from (640, 0) to (0, 448) fill the 640 x 448 screen.
        const float sky[6][2] = {{0, 0}, {640, 0}, {0, 448}, {640, 0}, {0, 448}, {640, 448}};
        for (const auto &c : sky) {
            const COORD4 p = {c[0], c[1], 1.0f, 1.0f};
            SGRIM_vertex(&p);
        }
        SGRIM_end();
        // The sky is given in pixels but the effects in world positions, so the screen matrix must
        // be off before they draw.
        SGR_enableScreenSpaceMatrix(0);
        RMGODRAY_renderpass1(nullptr);
        RMLIGHTGLOW_render(nullptr);
        RMGODRAY_renderpass2(nullptr);
        SGR_endFrame();
    }
    GSFRAME frame;
    ASSERT_EQ(GSDISPLAY_readout(&frame), 1);
    // An ordinary run writes no picture; the variable names a directory for looking at the frame.
    if (const char *dir = std::getenv("QURO_FRAMES"))
        GSPNG_write((std::string(dir) + "/rm_night.png").c_str(), frame);
    auto pixel = [&](int32_t x, int32_t y) {
        const uint8_t *c = &frame.rgb[3 * (static_cast<size_t>(y) * frame.width + x)];
        return static_cast<uint32_t>(c[0]) << 16 | c[1] << 8 | c[2];
    };
    // The lamps glow brighter than the sky between the beams.
    auto light = [&](int32_t x, int32_t y) {
        const uint32_t c = pixel(x, y);
        return static_cast<int32_t>((c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF));
    };
    // The sky colour sums to 16 + 24 + 40 = 80, so against bare sky a lamp must exceed 140.
    for (int32_t x : {30, 610}) EXPECT_GT(light(x, 100), light(320, 440) + 60) << x << std::hex << " " << pixel(x, 100);
    // Ties the pixels checked above to the picture whose checksum follows.
    EXPECT_EQ(GSDISPLAY_lastFrame()->rgb, frame.rgb);
    EXPECT_EQ(GSDISPLAY_lastFrameCrc(), 0x9035506Fu);
}

}  // namespace
