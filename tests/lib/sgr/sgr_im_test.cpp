// Immediate-mode drawing: the render state of every switch, colours, the
// texture cache and its eviction rule, and primitives reaching the pixels
// of the display through the render layer's frame.
#include "lib/sgr/sgr_im.h"

#include <cstdlib>
#include <string>

#include "core/calllog.h"
#include "core/shape.h"
#include "lib/sgr/sgrstate.h"
#include "lib/sgr/sgrstatebits.h"
#include "platform/gs/display/display.h"
#include "platform/gs/vu1/vu1.h"
#include "tests/lib/sgr/sgrfixture.h"
#include "tools/lib/shapewriter.h"
#include "vexo/include/cmn/vexo/geoprimstate.h"
#include "vexo/include/cmn/vexo/tar.h"

namespace {
using Ext = VEXO::GeoPrimStateExtension;

class SgrImmediate : public SgrFixture {
protected:
    // An 8 x 8 image of one 32-bit colour (bytes red, green, blue, alpha in
    // the word's order), in console memory.
    const SHAPE *solid(uint32_t colour) {
        SHAPEIMAGE image;
        image.type = 5;
        image.w = image.h = 8;
        for (int32_t i = 0; i < 64; ++i)
            for (int32_t k = 0; k < 4; ++k) image.pixels.push_back(static_cast<uint8_t>(colour >> (8 * k)));
        std::vector<uint8_t> bytes;
        EXPECT_EQ(SHAPEWRITER_record(image, bytes), 1);
        void *at = MEM_allocalign("sgr im shape", static_cast<int32_t>(bytes.size()), 16, 0, 0);
        std::memcpy(at, bytes.data(), bytes.size());
        files.push_back(at);
        return static_cast<const SHAPE *>(at);
    }
    static uint64_t prim() { return SGRIM_state()->Extension().Low(Ext::QW_PRIM); }
    static uint64_t test() { return SGRIM_state()->Extension().Low(Ext::QW_TEST); }
    static uint64_t alpha() { return SGRIM_state()->Extension().Low(Ext::QW_ALPHA); }
};

TEST_F(SgrImmediate, SwitchesSetTheRenderState) {
    // At start: Gouraud, blending (source - destination) x alpha + destination,
    // depth greater-or-equal, no texture.
    EXPECT_EQ(prim() >> sgrstate::PRIM_IIP & 1, 1u);
    EXPECT_EQ(prim() >> sgrstate::PRIM_ABE & 1, 1u);
    EXPECT_EQ(prim() >> sgrstate::PRIM_TME & 1, 0u);
    EXPECT_EQ(alpha(), 0x8000000044ull);
    VEXO::DepthTestMethod depth;
    SGRIM_state()->GetDepthTestMethod(depth);
    EXPECT_EQ(depth, VEXO::DTM_GEQUAL);

    struct Row {
        int32_t mode;
        uint64_t abe, alpha;
    } blends[] = {{1, 1, 0x8000000048ull}, {2, 0, 0x8000000048ull}, {7, 0, 0x8000000048ull}, {0, 1, 0x8000000044ull}};
    for (const Row &r : blends) {
        SGRIM_setBlendFunc(r.mode);
        EXPECT_EQ(prim() >> sgrstate::PRIM_ABE & 1, r.abe) << r.mode;
        EXPECT_EQ(alpha(), r.alpha) << r.mode;
    }
    SGRIM_enableZTest(0);
    SGRIM_state()->GetDepthTestMethod(depth);
    EXPECT_EQ(depth, VEXO::DTM_ALWAYS);
    SGRIM_enableZTest(1);
    SGRIM_state()->GetDepthTestMethod(depth);
    EXPECT_EQ(depth, VEXO::DTM_GEQUAL);
    SGRIM_enableAlphaTest(1);
    EXPECT_EQ(SGRIM_getAlphaTestEnabled(), 1);
    SGRIM_enableAlphaTest(0);
    EXPECT_EQ(SGRIM_getAlphaTestEnabled(), 0);
    SGRIM_enableZWrite(0);
    EXPECT_EQ(SGRIM_state()->Extension().Low(Ext::QW_ZBUF) >> 32 & 1, 1u);
    EXPECT_TRUE(SGRIM_state()->Extension().SlotOn(Ext::SLOT_ZBUF_SHIFT));
    SGRIM_enableZWrite(1);
    EXPECT_EQ(SGRIM_state()->Extension().Low(Ext::QW_ZBUF) >> 32 & 1, 0u);

    // Filter and clamp reach the texture object at the next begin; "leave"
    // keeps what the object has.
    const SHAPE *s = solid(0x80FFFFFFu);
    SGRIM_setTextureFromShape(s);
    VEXO::TARExtension &t = SGRIM_currentTAR()->Extension();
    struct Sampling {
        int32_t filter, clamp;
        uint32_t mmag, wms;
    } rows[] = {{0, 0, 0, VEXO::TARExtension::CLAMP}, {1, 1, 1, VEXO::TARExtension::REPEAT},
                {2, 2, 1, VEXO::TARExtension::REPEAT}, {9, 9, 1, VEXO::TARExtension::REPEAT}};
    for (const Sampling &r : rows) {
        SGRIM_setTextureFilterMode(r.filter);
        SGRIM_setClampFunc(r.clamp);
        EXPECT_EQ(SGRIM_begin(SGRIM_TRIANGLES), 1);
        SGRIM_end();
        EXPECT_EQ(t.MMAG(), r.mmag) << r.filter;
        EXPECT_EQ(t.WMS(), r.wms) << r.clamp;
        EXPECT_EQ(t.WMT(), r.wms) << r.clamp;
    }
    EXPECT_EQ(prim() >> sgrstate::PRIM_TME & 1, 1u);
    SGRIM_setTextureFromShape(nullptr);
    EXPECT_EQ(prim() >> sgrstate::PRIM_TME & 1, 0u);
    EXPECT_EQ(SGRIM_currentTAR(), nullptr);
}

TEST_F(SgrImmediate, ColoursTakeTheHardwareScale) {
    SGRIM_colour(0xFFFFFFFFu);
    EXPECT_EQ(SGRIM_currentColour(), 0x7FFFFFFFu);  // bytes FF FF FF 7F
    SGRIM_colour(0x80102030u);
    EXPECT_EQ(SGRIM_currentColour(), 0x40302010u);
    SGRIM_setTextureFromShape(solid(0x80FFFFFFu));
    SGRIM_colour(0xFFFFFFFFu);
    EXPECT_EQ(SGRIM_currentColour(), 0x7F7F7F7Fu);
}

TEST_F(SgrImmediate, TheFullCacheEvictsItsLastSlotIntoSlotZero) {
    std::vector<const SHAPE *> shapes;
    for (int32_t i = 0; i < SGRIM_CACHE + 2; ++i) shapes.push_back(solid(0x80000000u | i));
    for (int32_t i = 0; i < SGRIM_CACHE; ++i) SGRIM_setTextureFromShape(shapes[i]);
    SGRIM_setTextureFromShape(shapes[3]);  // a hit adds nothing
    ASSERT_EQ(SGRIM_cacheCount(), SGRIM_CACHE);
    SGRIM_setTextureFromShape(shapes[50]);
    EXPECT_EQ(SGRIM_cachedShape(0), shapes[50]);
    EXPECT_EQ(SGRIM_cachedShape(1), shapes[0]);
    EXPECT_EQ(SGRIM_cachedShape(49), shapes[48]);  // shape 49 is gone
    EXPECT_EQ(SGRIM_currentTAR()->GetShape(), shapes[50]);
    SGRIM_setTextureFromShape(shapes[51]);
    EXPECT_EQ(SGRIM_cachedShape(0), shapes[51]);
    EXPECT_EQ(SGRIM_cachedShape(1), shapes[50]);
    EXPECT_EQ(SGRIM_cachedShape(49), shapes[47]);  // shape 48 is gone
    EXPECT_EQ(SGRIM_cacheCount(), SGRIM_CACHE);

    // Deleting closes the gap; deleting the current texture leaves none.
    SGRIM_deleteTextureFromCache(shapes[50]);
    EXPECT_EQ(SGRIM_cachedShape(1), shapes[0]);
    EXPECT_EQ(SGRIM_cacheCount(), SGRIM_CACHE - 1);
    SGRIM_deleteTextureFromCache(shapes[51]);
    EXPECT_EQ(SGRIM_currentTAR(), nullptr);
    SGRIM_flushTextureCache();
    EXPECT_EQ(SGRIM_cacheCount(), 0);
}

TEST_F(SgrImmediate, PrimitivesReachThePixels) {
    const SHAPE *blue = solid(0x80F00000u);
    SGR_enableScreenSpaceMatrix(1);
    CALLLOG_clear();
    // The display shows a frame a few frames after it was drawn.
    for (int32_t i = 0; i < 4; ++i) {
        SGR_beginFrame(1);
        SGRIM_setBlendFunc(2);
        SGRIM_enableZTest(0);
        // Untextured triangles: an opaque red quad.
        SGRIM_setTextureFromShape(nullptr);
        SGRIM_colour(0xFFF02010u);
        const float quad[6][2] = {{40, 40}, {140, 40}, {40, 100}, {140, 40}, {40, 100}, {140, 100}};
        SGRIM_begin(SGRIM_TRIANGLES);
        for (const auto &v : quad) {
            const COORD4 p = {v[0], v[1], 0, 1};
            SGRIM_vertex(&p);
        }
        SGRIM_end();
        // A value other than line or triangle begins nothing: the vertices
        // are not drawn.
        EXPECT_EQ(SGRIM_begin(2), 1);
        for (const auto &v : quad) {
            const COORD4 p = {v[0] + 300, v[1], 0, 1};
            SGRIM_vertex(&p);
        }
        SGRIM_end();
        // A green line across the window.
        SGRIM_colour(0xFF00F000u);
        SGRIM_begin(SGRIM_LINES);
        const COORD4 a = {10, 200, 0, 1}, b = {600, 200, 0, 1};
        SGRIM_vertex(&a);
        SGRIM_vertex(&b);
        SGRIM_end();
        // A textured sprite, white colour: the texture at unity.
        SGRIM_setTextureFromShape(blue);
        const uint8_t white[4] = {255, 255, 255, 255};
        SGRIM_drawSprite(8, 8, 200, 300, 64, 32, 0, 0, 1, 1, white);
        SGRIM_setBlendFunc(0);
        SGRIM_enableZTest(1);
        SGR_endFrame();
    }
    EXPECT_EQ(VU1_error(), 0) << VU1_message();
    EXPECT_EQ(CALLLOG_countOf("SGRIM_drawSprite(8x8,200,300,64,32,0,0,1,1,255)"), 4);
    GSFRAME frame;
    ASSERT_EQ(GSDISPLAY_readout(&frame), 1);
    if (const char *dir = std::getenv("QURO_FRAMES"))
        GSPNG_write((std::string(dir) + "/sgr_immediate.png").c_str(), frame);
    auto pixel = [&](int32_t x, int32_t y) {
        const uint8_t *p = &frame.rgb[3 * (static_cast<size_t>(y) * frame.width + x)];
        return static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
    };
    auto near = [](uint32_t got, uint32_t want) {
        for (int32_t s = 0; s < 24; s += 8)
            if (std::abs(static_cast<int32_t>(got >> s & 0xFF) - static_cast<int32_t>(want >> s & 0xFF)) > 16)
                return false;
        return true;
    };
    EXPECT_TRUE(near(pixel(90, 70), 0xF02010u)) << std::hex << pixel(90, 70);
    EXPECT_TRUE(near(pixel(30, 70), 0)) << std::hex << pixel(30, 70);
    EXPECT_TRUE(near(pixel(390, 70), 0)) << std::hex << pixel(390, 70);
    // The one-pixel line shows at half strength in the interlaced picture.
    const uint32_t line = pixel(300, 200);
    EXPECT_GE(line >> 8 & 0xFF, 0x60u) << std::hex << line;
    EXPECT_LT(line & 0xFF00FF, 0x200020u) << std::hex << line;
    EXPECT_TRUE(near(pixel(230, 315), 0x0000F0u)) << std::hex << pixel(230, 315);
    EXPECT_TRUE(near(pixel(230, 340), 0)) << std::hex << pixel(230, 340);
    SGR_enableScreenSpaceMatrix(0);
}

// A sprite is placed in the window's pixels under the match's perspective
// too (the loading screen draws its bar between match frames), and the
// perspective is back for what follows it.
TEST_F(SgrImmediate, ASpriteLandsOnItsPixelsUnderThePerspective) {
    const SHAPE *green = solid(0x8000F000u);
    SGR_setPerspectiveMatrix(45.0f, 1.0f, 1000.0f);
    ASSERT_EQ(geProjectionType, SGR_PROJ_PERSPECTIVE);
    for (int32_t i = 0; i < 4; ++i) {
        SGR_beginFrame(1);
        SGRIM_setBlendFunc(2);
        SGRIM_enableZTest(0);
        SGRIM_setTextureFromShape(green);
        const uint8_t white[4] = {255, 255, 255, 255};
        SGRIM_drawSprite(8, 8, 115, 410, 32, 16, 0, 0, 1, 1, white);
        EXPECT_EQ(geProjectionType, SGR_PROJ_PERSPECTIVE);
        SGRIM_setBlendFunc(0);
        SGRIM_enableZTest(1);
        SGR_endFrame();
    }
    EXPECT_EQ(VU1_error(), 0) << VU1_message();
    GSFRAME frame;
    ASSERT_EQ(GSDISPLAY_readout(&frame), 1);
    const uint8_t *inside = &frame.rgb[3 * (static_cast<size_t>(418) * frame.width + 130)];
    const uint8_t *outside = &frame.rgb[3 * (static_cast<size_t>(418) * frame.width + 200)];
    EXPECT_GT(inside[1], 0xC0) << static_cast<int>(inside[0]) << "," << static_cast<int>(inside[1]) << ","
                               << static_cast<int>(inside[2]);
    EXPECT_LT(inside[0] + inside[2], 0x40);
    EXPECT_EQ(outside[0] + outside[1] + outside[2], 0);
}
}  // namespace
