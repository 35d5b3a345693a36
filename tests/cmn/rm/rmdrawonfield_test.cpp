// Pitch-plane drawing over the immediate mode, which keeps the primitives
// it was given (newest first): batching by texture, turned texture
// coordinates, disc and ring closure, box outlines, and the crests when the
// front end has none.
#include "cmn/src/rm/rmdrawonfield.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "cmn/src/rm/rmeffectsmath.h"
#include <fstream>
#include <iterator>
#include <string>

#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/feobj.h"
#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/options/options.h"
#include "core/calllog.h"
#include "lib/sgr/sgr_font.h"
#include "lib/sgr/sgr_im.h"
#include "lib/sgr/sgr_tex.h"
#include "tests/cmn/rm/rmpage.h"
#include "tests/lib/sgr/sgrfixture.h"
#include "tests/support/fe/feart.h"
#include "tests/support/ramclass.h"

namespace {

class RmDrawOnField : public ::testing::Test {
protected:
    void SetUp() override {
        RMEFFECTSMATH_init();
        RMDRAWONFIELD_end();
        SGRIM_clearKept();
        for (SHAPE &s : shapes) s = SHAPE{};
        shapes[0].w = shapes[0].h = 16;
        shapes[1].w = shapes[1].h = 16;
        a.image = &shapes[0];
        b.image = &shapes[1];
    }
    static const SGRIM_KEPTPRIM &kept(int32_t n) {
        const SGRIM_KEPTPRIM *p = SGRIM_keptPrimitive(n);
        EXPECT_NE(p, nullptr) << n;
        static SGRIM_KEPTPRIM none{};
        return p ? *p : none;
    }
    SHAPE shapes[2];
    SGR_Texture a{}, b{};
};

TEST_F(RmDrawOnField, SameTextureRectanglesShareOneListUntilAnotherTextureComes) {
    const float tri[6] = {0, 0, 10, 0, 0, 10};
    RMDRAWONFIELD_begin();
    RMDRAWONFIELD_drawRect(&a, 0xFFFFFFFFu, 0, 0, 10, 20);
    RMDRAWONFIELD_drawRectRotated(&a, 0xFFFFFFFFu, 0, 20, 0, 10, 20);
    EXPECT_EQ(SGRIM_keptCount(), 0) << "the list is still open";
    RMDRAWONFIELD_drawTri(0x80FF0000u, tri);
    RMDRAWONFIELD_drawRect(&a, 0xFFFFFFFFu, 40, 0, 10, 20);
    RMDRAWONFIELD_drawRect(&b, 0xFFFFFFFFu, 60, 0, 10, 20);
    RMDRAWONFIELD_end();
    ASSERT_EQ(SGRIM_keptCount(), 4);
    EXPECT_EQ(kept(3).count, 12);  // both rectangles of texture a
    EXPECT_EQ(kept(3).texture, &shapes[0]);
    EXPECT_EQ(kept(2).count, 3);  // the untextured triangle
    EXPECT_EQ(kept(2).texture, nullptr);
    EXPECT_EQ(kept(2).colour[0], 0x80FF0000u);
    EXPECT_EQ(kept(1).texture, &shapes[0]);
    EXPECT_EQ(kept(0).texture, &shapes[1]);
    // A rectangle's corners (x, z), (x + w, z), (x, z + d), (x + w, z + d)
    // as triangles 1-2-3 and 2-3-4 on the ground.
    const float corners[6][2] = {{0, 0}, {10, 0}, {0, 20}, {10, 0}, {0, 20}, {10, 20}};
    for (int32_t k = 0; k < 6; ++k) {
        EXPECT_EQ(kept(3).vertex[k].x, corners[k][0]);
        EXPECT_EQ(kept(3).vertex[k].y, 0.0f);
        EXPECT_EQ(kept(3).vertex[k].z, corners[k][1]);
        EXPECT_EQ(kept(3).vertex[k].w, 1.0f);
    }
    EXPECT_EQ(gbInsideDrawOnFieldScope, 0);
}

TEST_F(RmDrawOnField, QuarterTurnsMoveTheTextureCoordinatesRoundTheCorners) {
    // Corner coordinates (u, v) of corners 1 to 4 after each number of turns.
    const float expected[5][4][2] = {
        {{0.1f, 0.3f}, {0.2f, 0.3f}, {0.1f, 0.4f}, {0.2f, 0.4f}},
        {{0.1f, 0.4f}, {0.1f, 0.3f}, {0.2f, 0.4f}, {0.2f, 0.3f}},
        {{0.2f, 0.4f}, {0.1f, 0.4f}, {0.2f, 0.3f}, {0.1f, 0.3f}},
        {{0.2f, 0.3f}, {0.2f, 0.4f}, {0.1f, 0.3f}, {0.1f, 0.4f}},
        {{0.1f, 0.3f}, {0.2f, 0.3f}, {0.1f, 0.4f}, {0.2f, 0.4f}},  // four turns: as none
    };
    for (int32_t turns = 0; turns <= 4; ++turns) {
        RMDRAWONFIELD_begin();
        RMDRAWONFIELD_drawRectRotatedUVs(&a, 0xFFFFFFFFu, turns, 0, 0, 8, 8, 0.1f, 0.2f, 0.3f, 0.4f);
        RMDRAWONFIELD_end();
        const SGRIM_KEPTPRIM &p = kept(0);
        const int32_t vertexOfCorner[4] = {0, 1, 2, 5};
        for (int32_t c = 0; c < 4; ++c) {
            EXPECT_FLOAT_EQ(p.st[vertexOfCorner[c]][0], expected[turns][c][0]) << turns << " corner " << c + 1;
            EXPECT_FLOAT_EQ(p.st[vertexOfCorner[c]][1], expected[turns][c][1]) << turns << " corner " << c + 1;
        }
    }
}

TEST_F(RmDrawOnField, DiscsAndRingsCloseExactlyAtTheirFirstPoint) {
    RMDRAWONFIELD_begin();
    RMDRAWONFIELD_drawCircle(0xFF00FF00u, 100, 200, 50);
    RMDRAWONFIELD_end();
    const SGRIM_KEPTPRIM &disc = kept(0);
    ASSERT_EQ(disc.count, 50 * 3);
    // The fan starts with the first point as its own predecessor.
    EXPECT_EQ(disc.vertex[0].x, 100.0f);
    EXPECT_EQ(disc.vertex[1].x, disc.vertex[2].x);
    EXPECT_EQ(disc.vertex[1].z, 250.0f);
    // The closing triangle runs from the point at 48 steps back to the
    // first: the one segment spanning two steps.
    const COORD4 &last = disc.vertex[49 * 3 + 1], &first = disc.vertex[49 * 3 + 2];
    EXPECT_EQ(first.x, disc.vertex[1].x);
    EXPECT_EQ(first.z, disc.vertex[1].z);
    EXPECT_NEAR(last.x, 100.0f + 50.0f * std::sin(48 * 0.12566371f), 0.1f);
    EXPECT_NEAR(last.z, 200.0f + 50.0f * std::cos(48 * 0.12566371f), 0.1f);

    RMDRAWONFIELD_begin();
    RMDRAWONFIELD_drawCircleOutline(0xFF00FF00u, 0, 0, 10, 20);
    RMDRAWONFIELD_end();
    const SGRIM_KEPTPRIM &ring = kept(0);
    ASSERT_EQ(ring.count, 49 * 6);
    const COORD4 &in = ring.vertex[0], &out = ring.vertex[1];
    EXPECT_EQ(in.z, 10.0f);
    EXPECT_EQ(out.z, 20.0f);
    // Each step: (previous inner, previous outer, this inner) and
    // (previous outer, this inner, this outer).
    EXPECT_EQ(ring.vertex[3].z, out.z);
    EXPECT_EQ(ring.vertex[2].x, ring.vertex[4].x);
    EXPECT_FLOAT_EQ(ring.vertex[5].x, 20.0f * RMEFFECTSMATH_fSin(0.12566371f));  // the table sine
}

TEST_F(RmDrawOnField, BoxOutlinesAreFourRectangles) {
    RMDRAWONFIELD_begin();
    RMDRAWONFIELD_drawBoxOutline(0xFFFFFFFFu, 0, 0, 100, 50, 4, 2);
    RMDRAWONFIELD_end();
    const SGRIM_KEPTPRIM &p = kept(0);
    ASSERT_EQ(p.count, 24);
    const float origins[4][2] = {{0, 0}, {0, 48}, {0, 2}, {96, 2}};
    for (int32_t r = 0; r < 4; ++r) {
        EXPECT_EQ(p.vertex[6 * r].x, origins[r][0]) << r;
        EXPECT_EQ(p.vertex[6 * r].z, origins[r][1]) << r;
    }
    EXPECT_EQ(p.vertex[6 * 2 + 5].z, 48.0f);  // the sides span d - 2e
}

TEST_F(RmDrawOnField, WithoutAnyCrestResourceNoCrestIsDrawnAndTheLookupIsRepeated) {
    for (int32_t attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(RMDRAWONFIELD_getHomeLogo(), nullptr);
        EXPECT_EQ(gInitializedTeamLogos, 0) << "nothing latched: the next use looks again";
        RMDRAWONFIELD_begin();
        RMDRAWONFIELD_drawHomeLogo(0xFFFFFFFFu, 0, 0, 0, 10, 10);
        RMDRAWONFIELD_drawAwayLogo(0xFFFFFFFFu, 0, 0, 0, 10, 10);
        RMDRAWONFIELD_end();
        EXPECT_EQ(SGRIM_keptCount(), 0);
        float umin = -1, umax = -1, vmin = -1, vmax = -1;
        GetAwayLogoUVs(&umin, &umax, &vmin, &vmax);
        EXPECT_EQ(umax, 0.0f);
    }
}

// The crests as the front end holds them in a match: the pause art holds
// the home side's own crest file and the default crest, each image on its
// art file's texture page, and the texture manager knows both images.
TEST_F(RmDrawOnField, CrestsAreFoundThroughTheFrontEndsArtAndDrawnWithTheirShareOfThePage) {
    TESTRAM_init();
    FAKELOADER_files().clear();
    FERES_setLoadfunc(0, FAKELOADER_load);
    FERES_setLoadfunc(1, FAKELOADER_load);
    FERES_setExistfunc(FEART_exists);
    OPTIONS_getCurrActiveOptions()->TextLanguage = 0;
    FEENGINE_setIngame(1);
    FERES_init(220160, "data\\cmn\\fe\\", "data\\feart\\", "user\\");
    FERES_initFEMemory(512000);
    FETEXMGR_init(16);
    // A crest of w x h at the page's corner, in its own texture file.
    const auto crest = [](const char *file, const char *id, int w, int h) {
        const std::string comment = std::string(file) + ",0,1";
        return FEART_shapeFile({FEART_image(id, comment.c_str(), 0, 0, w, h), FEART_page("XX00")});
    };
    FAKELOADER_files()["data\\feart\\pause.uka"] =
        FEART_big({{"t1318.ssh", crest("t1318.ssh", "t318", 64, 32)}, {"tdefault.ssh", crest("tdefault.ssh", "tdef", 128, 128)}});
    ASSERT_EQ(FERES_loadPath("pause"), 1);
    for (const char *file : {"t1318.ssh", "tdefault.ssh"})
        ASSERT_EQ(FETEXMGR_uploadShapeFile(file, FERES_getFilePointer(file), nullptr), 1) << file;
    FEDB_setSelectedTeam(0, 1318);
    FEDB_setSelectedTeam(1, 1335);  // no crest of its own: the default one

    const FETEXDESC *home = FETEXMGR_getDescriptor("t1318.ssh", FE_ID("t318"));
    const FETEXDESC *away = FETEXMGR_getDescriptor("tdefault.ssh", FE_ID("tdef"));
    ASSERT_NE(home, nullptr);
    ASSERT_NE(away, nullptr);
    ASSERT_NE(home->page, nullptr);
    EXPECT_EQ(RMDRAWONFIELD_getHomeLogo(), home->page);
    EXPECT_EQ(RMDRAWONFIELD_getAwayLogo(), away->page);
    EXPECT_EQ(gInitializedTeamLogos, 1);
    const struct {
        void (*uvs)(float *, float *, float *, float *);
        float umax, vmax;
    } sides[] = {{GetHomeLogoUVs, 64.0f / 256, 32.0f / 256}, {GetAwayLogoUVs, 128.0f / 256, 128.0f / 256}};
    for (const auto &side : sides) {
        float umin = -1, umax = -1, vmin = -1, vmax = -1;
        side.uvs(&umin, &umax, &vmin, &vmax);
        EXPECT_EQ(umin, 0.0f);
        EXPECT_FLOAT_EQ(umax, side.umax);
        EXPECT_EQ(vmin, 0.0f);
        EXPECT_FLOAT_EQ(vmax, side.vmax);
    }
    // Drawn unturned: the far corner takes the crest's share of the page.
    RMDRAWONFIELD_begin();
    RMDRAWONFIELD_drawHomeLogo(0xFFFFFFFFu, 0, 0, 0, 10, 10);
    RMDRAWONFIELD_end();
    ASSERT_EQ(SGRIM_keptCount(), 1);
    EXPECT_EQ(kept(0).texture, home->page);
    EXPECT_FLOAT_EQ(kept(0).st[5][0], 0.25f);
    EXPECT_FLOAT_EQ(kept(0).st[5][1], 0.125f);

    RMDRAWONFIELD_cleanup(nullptr);
    FEDB_clear();
    FETEXMGR_purge();
    FERES_purgeFEMemory();
    FERES_exit();
    FERES_setLoadfunc(0, nullptr);
    FERES_setLoadfunc(1, nullptr);
    FERES_setExistfunc(nullptr);
    FEENGINE_setIngame(0);
}

TEST_F(RmDrawOnField, TextsNeedTheirSlotAndFont) {
    float w = -1, h = -1;
    RMDRAWONFIELD_updateText(5, u"10", &w, &h);
    EXPECT_EQ(w, 0.0f);
    EXPECT_EQ(gTextTextureWasUpdated, 0);
    RMDRAWONFIELD_begin();
    RMDRAWONFIELD_drawTextAsRect(0, 0xFFFFFFFFu, 0, 0, 0, 10, 10);
    RMDRAWONFIELD_end();
    EXPECT_EQ(SGRIM_keptCount(), 0);
    EXPECT_EQ(RMDRAWONFIELD_getTextTextureWidth(), 64.0f);
    EXPECT_EQ(RMDRAWONFIELD_getTextTextureHeight(), 32.0f);
}

// Texts on the pitch with a font: fitted into the 64 x 32 texture, and the
// immediate mode's copy dropped before the new text is drawn.
class RmDrawOnFieldText : public SgrFixture {
protected:
    void SetUp() override {
        SgrFixture::SetUp();
        SGRFONT_init();
        std::ifstream in(std::string(QURO_DEJAVU_DIR) + "/DejaVuSans-Bold.ttf", std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        void *at = MEM_alloc("font file", static_cast<int32_t>(bytes.size()), 0);
        std::memcpy(at, bytes.data(), bytes.size());
        files.push_back(at);
        gFont = SGRFONT_load(at, static_cast<int32_t>(bytes.size()));
        ASSERT_NE(gFont, nullptr);
        for (SGR_Texture *&t : mTextTexture) t = SGRTEX_createFontTexture(nullptr, 64, 32, 0xFFFFFFFFu, 0);
        ASSERT_NE(mTextTexture[2], nullptr);
        gTextTextureWasUpdated = 0;
        SGRIM_clearKept();
    }
    void TearDown() override {
        SGRFONT_release(gFont);
        gFont = nullptr;
        for (SGR_Texture *&t : mTextTexture) t = nullptr;
        sgrtex_deleteAllTextures();
        SGRFONT_purge();
        SgrFixture::TearDown();
    }
};

TEST_F(RmDrawOnFieldText, TextsFitTheirTextureAndAreFlushedBeforeDrawing) {
    float w = 0, h = 0;
    RMDRAWONFIELD_updateText(1, u"12", &w, &h);
    EXPECT_GT(w, 0.0f);
    EXPECT_LT(w, 60.0f);
    EXPECT_LT(h, 28.0f);
    EXPECT_EQ(gTextTextureWasUpdated, 1);
    // A text that fits at no height is drawn at height 1, and the search ends.
    RMDRAWONFIELD_updateText(2, std::u16string(200, u'W').c_str(), &w, &h);
    EXPECT_GE(w, 60.0f);

    SHAPE plain{};
    plain.w = plain.h = 16;
    SGR_Texture other{};
    other.image = &plain;
    CALLLOG_clear();
    RMDRAWONFIELD_begin();
    RMDRAWONFIELD_drawRect(&other, 0xFFFFFFFFu, 0, 0, 8, 8);
    RMDRAWONFIELD_drawTextAsRect(1, 0xFFFFFFFFu, 0, 0, 0, 64, 32);
    RMDRAWONFIELD_drawTextAsRect(1, 0xFFFFFFFFu, 0, 100, 0, 64, 32);
    RMDRAWONFIELD_end();
    EXPECT_EQ(CALLLOG_countOf("SGRIM_flushTextureCache"), 1) << "once for the updated texts";
    EXPECT_EQ(gTextTextureWasUpdated, 0);
    ASSERT_EQ(SGRIM_keptCount(), 2);
    EXPECT_EQ(SGRIM_keptPrimitive(1)->texture, &plain);
    EXPECT_EQ(SGRIM_keptPrimitive(0)->texture, mTextTexture[1]->image);
    EXPECT_EQ(SGRIM_keptPrimitive(0)->count, 12) << "both texts in one list";
}

}  // namespace
