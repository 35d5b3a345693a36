// The demo's overlay texture pages: each file holds its page image with the
// page comment and a hotspot record, every sub-image lies inside the page
// and has something painted, and the overlay modules (the transitions
// among them) find every image they name at its size.
#include "tools/lib/demoindicators.h"

#include <cstring>
#include <string>

#include "cmn/src/rm/rmindicator.h"
#include "cmn/src/rm/rmindicatoronfield.h"
#include "cmn/src/rm/rmkickmeter.h"
#include "cmn/src/rm/rmtrans.h"
#include "core/shape.h"
#include "lib/sgr/sgr_tex.h"
#include "tests/cmn/rm/rmpage.h"
#include "tests/lib/sgr/sgrfixture.h"
#include "tools/lib/demorender.h"

namespace {

class DemoIndicators : public SgrFixture {
protected:
    SGR_Texture *page(const std::string &id) {
        const std::vector<uint8_t> bytes = DEMOINDICATORS_file(id);
        EXPECT_FALSE(bytes.empty()) << id;
        void *block = MEM_allocalign("demo page", static_cast<int32_t>(bytes.size()), 16, 0, 0);
        std::memcpy(block, bytes.data(), bytes.size());
        files.push_back(block);
        SHAPE *image = SHAPE_locate(block, id.c_str());
        EXPECT_NE(image, nullptr) << id;
        pages.push_back(SGR_Texture{});
        SGR_Texture &t = pages.back();
        t.image = image;
        t.pageId = code(id.c_str());
        t.inUse = 1;
        return &t;
    }
    std::vector<SGR_Texture> pages = std::vector<SGR_Texture>();
    void SetUp() override {
        SgrFixture::SetUp();
        pages.reserve(8);
    }
};

TEST_F(DemoIndicators, PagesHoldTheirSubImages) {
    for (const std::string &id : DEMOINDICATORS_pages()) {
        SGR_Texture *t = page(id);
        ASSERT_NE(t->image, nullptr) << id;
        int32_t w = 0, h = 0;
        SGRTEX_getTextureSize(t, &w, &h);
        EXPECT_EQ(w, DEMOINDICATORS_pageSize(id)[0]) << id;
        EXPECT_EQ(h, DEMOINDICATORS_pageSize(id)[1]) << id;
        // The page comment names the page.
        bool comment = false;
        for (void *r = SHAPE_next(t->image); r; r = SHAPE_next(r)) {
            const uint8_t *b = static_cast<const uint8_t *>(r);
            if (b[0] == 'o') comment = std::string(reinterpret_cast<const char *>(b + 8)).rfind("TXLY," + id + ",2,", 0) == 0;
        }
        EXPECT_TRUE(comment) << id;
        for (const DEMOSUBIMAGE &s : DEMOINDICATORS_subImages(id)) {
            int32_t x = -1, y = -1, sw = -1, sh = -1;
            SGRTEX_getShapeInfo(t, code(s.name.c_str()), &x, &y, &sw, &sh);
            EXPECT_EQ(x, s.x) << id << " " << s.name;
            EXPECT_EQ(sw, s.w) << id << " " << s.name;
            EXPECT_TRUE(x >= 0 && y >= 0 && sw > 0 && sh > 0 && x + sw <= w && y + sh <= h) << id << " " << s.name;
            int32_t painted = 0;
            for (int32_t j = y; j < y + sh; ++j)
                for (int32_t i = x; i < x + sw; ++i) painted += SHAPE_getpixeladr(t->image, i, j, 0)[3] != 0;
            EXPECT_GT(painted, 0) << id << " " << s.name;
        }
    }
}

TEST_F(DemoIndicators, TheModulesFindEveryImageTheyName) {
    static SGR_TexObj set{};
    static SGR_Obj object{};
    set = SGR_TexObj{};
    for (const std::string &id : DEMOINDICATORS_pages()) set.pages[set.count++] = page(id);
    object.texObjs[0] = &set;
    object.texObjCount = 1;
    RMINDICATOR_init(&object);
    ASSERT_EQ(gIndicatorDA.texCount, static_cast<int32_t>(RMIND_IMAGES));
    for (int32_t i = 0; i < RMIND_IMAGES; ++i) EXPECT_GT(gIndicatorDA.texList[i].width, 0) << i;
    EXPECT_GT(gFatigueBarElements, 5);
    EXPECT_GT(gPassBarElements, 5);
    RMKICKMETER_init(&object);
    ASSERT_EQ(gTextureDA.texCount, static_cast<int32_t>(RMKICK_IMAGES));
    for (int32_t i = 0; i < RMKICK_IMAGES; ++i) EXPECT_GT(gTextureDA.texList[i].width, 0) << i;
    RMINDICATORONFIELD_init(&object);
    EXPECT_NE(gThrowInTexture, nullptr);
    EXPECT_NE(gRunDotTexture, nullptr);
    EXPECT_LT(gThrowInTextureUVS[0], gThrowInTextureUVS[1]);
    EXPECT_LT(gRunDotUVs[2], gRunDotUVs[3]);
    // The transitions take the branding and glow rectangles from their
    // page (128 x 256), not the whole page.
    RMTRANS_init(&object);
    const float branding[4] = {0, 0, 0.5f, 1}, glow[4] = {0.5f, 0, 0.5f, 0.25f};
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(RMTRANS_slotRow(5)[k], branding[k]) << k;
        EXPECT_FLOAT_EQ(RMTRANS_slotRow(6)[k], glow[k]) << k;
    }
    // The side wipe lays the branding a quarter turned along the bottom of
    // the picture, 0.4 of its width by 0.1 of its height: the image's
    // height runs across the screen and its width up it.  On the 640 x 448
    // screen neither way may squeeze it more than twice the other (a band
    // painted lying down was squeezed 23 times into thin stripes).
    const DEMOSUBIMAGE *band = nullptr;
    for (const DEMOSUBIMAGE &s : DEMOINDICATORS_subImages("tran"))
        if (s.name == "quro") band = &s;
    ASSERT_NE(band, nullptr);
    const float across = static_cast<float>(band->h) / (0.4f * 640), up = static_cast<float>(band->w) / (0.1f * 448);
    EXPECT_LT(across / up, 2.0f);
    EXPECT_LT(up / across, 2.0f);
    RMTRANS_purge(&object);
    RMINDICATOR_purge();
    RMKICKMETER_purge();
    // The scene's archive carries the four files.
    EXPECT_FALSE(DEMORENDER_archive("static.big").empty());
}

}  // namespace
