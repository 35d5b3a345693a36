// Draw arrays: vertex counts per primitive kind, locked arrays, the page
// rebinding, the register's limit, and triangles reaching the display.
#include "lib/sgr/sgr_da.h"

#include <cstdlib>
#include <string>

#include "core/shape.h"
#include "lib/sgr/sgr_tex.h"
#include "platform/gs/display/display.h"
#include "platform/gs/vu1/vu1.h"
#include "tests/lib/sgr/sgrfixture.h"
#include "tools/lib/shapewriter.h"

namespace {
// The vertex arrays are members aligned to 16 bytes, and the draw arrays are given pointers to
// them, so a test can refill them after creation. The largest draw here reads 30 of the 48
// entries.
class SgrDrawArrays : public SgrFixture {
protected:
    // Makes an 8 x 8 page of one colour. The colour word is split low byte first, so 0x800000F0
    // becomes F0 00 00 80, which is red, and 0x80F00000 is blue. The returned texture only points
    // at the allocated record, which is also listed in files.
    SGR_Texture page(uint32_t colour) {
        SHAPEIMAGE image;
        image.type = 5;
        image.w = image.h = 8;
        for (int32_t i = 0; i < 64; ++i)
            for (int32_t k = 0; k < 4; ++k) image.pixels.push_back(static_cast<uint8_t>(colour >> (8 * k)));
        std::vector<uint8_t> bytes;
        EXPECT_EQ(SHAPEWRITER_record(image, bytes), 1);
        void *at = MEM_allocalign("sgrda page", static_cast<int32_t>(bytes.size()), 16, 0, 0);
        std::memcpy(at, bytes.data(), bytes.size());
        files.push_back(at);
        SGR_Texture t{};
        t.image = static_cast<SHAPE *>(at);
        t.inUse = 1;
        return t;
    }
    // The vertex count of the newest block of the parameter ring.
    static uint32_t lastBatch() {
        // The cursor stands just after the newest block, and a block is four words. At the start
        // of the pool the ring has wrapped, so the newest block is the pool's last one.
        const uint32_t *block = VEXO::DrawArray::gParamCur == VEXO::DrawArray::gParamPool
                                    ? VEXO::DrawArray::gParamPool + 4 * (VEXO::DrawArray::gNumbParamBlocks - 1)
                                    : VEXO::DrawArray::gParamCur - 4;
        return block[0];
    }
    alignas(16) COORD4 coords[48] = {};
    alignas(16) COORD4 uvs[48] = {};
    alignas(16) uint32_t colours[48] = {};
};

TEST_F(SgrDrawArrays, RenderDrawsTwoOrThreeVerticesAPrimitiveAndNothingWhileLocked) {
    SGRDA_Obj *o = SGRDA_createGouraud(coords, colours);
    ASSERT_NE(o, nullptr);
    SGR_beginFrame(1);
    struct Row {
        int32_t kind;
        uint32_t vertices;
    } rows[] = {{0, 20}, {1, 30}};
    for (const Row &r : rows) {
        // The kind is changed under the lock, which must be released before rendering because a
        // locked array draws nothing.
        SGRDA_lock(o);
        SGRDA_setPrimType(o, r.kind);
        SGRDA_unlock(o);
        uint32_t *before = VEXO::DrawArray::gParamCur;
        SGRDA_render(o, 10);
        EXPECT_NE(VEXO::DrawArray::gParamCur, before);
        EXPECT_EQ(lastBatch(), r.vertices) << r.kind;
    }
    SGRDA_setPrimType(o, 2);  // refused: still triangles
    EXPECT_TRUE(warned("Warning: SGRDA_setPrimType : Unsupported Prim Type!"));
    // Kind 1 is left over from the loop's last row.
    EXPECT_EQ(o->primKind, 1);
    SGRDA_lock(o);
    // An unmoved ring cursor shows that the locked render queued no block.
    uint32_t *before = VEXO::DrawArray::gParamCur;
    SGRDA_render(o, 10);
    EXPECT_EQ(VEXO::DrawArray::gParamCur, before);
    SGRDA_unlock(o);
    SGR_endFrame();
}

TEST_F(SgrDrawArrays, RebindingGivesBackThePageTheObjectWasMadeWith) {
    SGR_Texture first = page(0x800000F0u), second = page(0x80F00000u);
    auto *o = static_cast<SGRDA_TexObj *>(SGRDA_createTex(&first, uvs, coords, colours));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->tar.GetShape(), first.image);
    SGRDA_setTexture(o, &second);
    EXPECT_EQ(o->tar.GetShape(), second.image);
    // The leading 7 does not fit the field, so 0x7123 reads back as 0x123.
    SGREXT_setDAKValue(o, 0x7123);
    EXPECT_EQ(o->tar.Extension().K(), 0x123u);
    sgrda_unbindTARs();
    sgrda_rebindTARs();
    // The object goes back to its creation page, not to the second one set later.
    EXPECT_EQ(o->tar.GetShape(), first.image);
}

TEST_F(SgrDrawArrays, TheRegisterHoldsOneHundredAndTwentyEight) {
    for (int32_t i = 0; i < SGRDA_MAXOBJECTS; ++i) ASSERT_NE(SGRDA_createGouraud(coords, colours), nullptr) << i;
    // Cleared so that the warning found below comes from the one create past the limit.
    SGRD_clearconsole();
    EXPECT_EQ(SGRDA_createGouraud(coords, colours), nullptr);
    EXPECT_TRUE(warned("warning: SGRDA: no room"));
    SGR_deleteAllObjects();
    EXPECT_EQ(gnNumDrawArrays, 0);
    EXPECT_NE(SGRDA_createGouraud(coords, colours), nullptr);
}

TEST_F(SgrDrawArrays, TrianglesReachTheDisplay) {
    SGR_Texture blue = page(0x80F00000u);
    alignas(16) static COORD4 tc[24], tuv[24];
    alignas(16) static uint32_t tcol[24];
    SGRDA_Obj *plain = SGRDA_createGouraud(coords, colours);
    SGRDA_Obj *tex = SGRDA_createTex(&blue, tuv, tc, tcol);
    ASSERT_TRUE(plain && tex);
    // Two triangles sharing the diagonal from (x1, y0) to (x0, y1). All texture coordinates sit at
    // the page's middle, which is enough for a page of one colour.
    auto quad = [](COORD4 *c, COORD4 *uv, uint32_t *col, float x0, float y0, float x1, float y1, uint32_t colour) {
        const float xy[6][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y0}, {x0, y1}, {x1, y1}};
        for (int32_t i = 0; i < 6; ++i) {
            c[i] = {xy[i][0], xy[i][1], 0, 1};
            if (uv) uv[i] = {0.5f, 0.5f, 1, 0};
            col[i] = colour;
        }
    };
    SGRDA_lock(plain);
    quad(coords, nullptr, colours, 40, 40, 140, 100, 0x8010F020u);
    SGRDA_unlock(plain);
    SGRDA_lock(tex);
    // A vertex colour of 0x80 per channel multiplies the texel by one, so the page's blue arrives
    // unchanged.
    quad(tc, tuv, tcol, 300, 200, 360, 260, 0x80808080u);
    SGRDA_unlock(tex);
    for (SGRDA_Obj *o : {plain, tex}) {
        SGRDA_setBlendFunc(o, 2);
        SGRDA_enableZTest(o, 0);
    }
    // With this matrix the coordinates are screen pixels, so the samples below can be taken at the
    // quads' centres, such as (90, 70) for 40-140 by 40-100.
    SGR_enableScreenSpaceMatrix(1);
    for (int32_t i = 0; i < 4; ++i) {
        SGR_beginFrame(1);
        SGRDA_render(plain, 2);
        SGRDA_render(tex, 2);
        SGR_endFrame();
    }
    SGR_enableScreenSpaceMatrix(0);
    EXPECT_EQ(VU1_error(), 0) << VU1_message();
    GSFRAME frame;
    ASSERT_EQ(GSDISPLAY_readout(&frame), 1);
    if (const char *dir = std::getenv("QURO_FRAMES"))
        GSPNG_write((std::string(dir) + "/sgr_drawarrays.png").c_str(), frame);
    // Packs red into the top byte, the reverse of the vertex colours: 0x8010F020 is expected as
    // 0x20F010.
    auto pixel = [&](int32_t x, int32_t y) {
        const uint8_t *p = &frame.rgb[3 * (static_cast<size_t>(y) * frame.width + x)];
        return static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
    };
    // Each channel may differ by up to 16.
    auto near = [](uint32_t got, uint32_t want) {
        for (int32_t s = 0; s < 24; s += 8)
            if (std::abs(static_cast<int32_t>(got >> s & 0xFF) - static_cast<int32_t>(want >> s & 0xFF)) > 16)
                return false;
        return true;
    };
    EXPECT_TRUE(near(pixel(90, 70), 0x20F010u)) << std::hex << pixel(90, 70);
    EXPECT_TRUE(near(pixel(330, 230), 0x0000F0u)) << std::hex << pixel(330, 230);
    // A point between the two quads stays black.
    EXPECT_TRUE(near(pixel(200, 150), 0)) << std::hex << pixel(200, 150);
}
}  // namespace
