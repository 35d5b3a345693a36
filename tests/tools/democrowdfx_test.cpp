// The demo's crowd effects content: every effect page carries its page
// comment and lit pixels in each sub-image, the camera flashes, light shafts
// and floodlight glows find the pages and images they name, and the flag
// model's wave poses no more bones than a flag's pose buffer holds and
// really moves the cloth.
#include "tools/lib/democrowdfx.h"

#include <cmath>
#include <cstring>
#include <string>

#include "cmn/src/rm/rmflash.h"
#include "cmn/src/rm/rmgodray.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wvworld.h"
#include "core/shape.h"
#include "lib/sgr/sgr_anim.h"
#include "lib/sgr/sgr_tex.h"
#include "tests/cmn/rm/rmpage.h"
#include "tests/lib/sgr/sgrfixture.h"
#include "vexo/include/cmn/vexo/anim/animsystem.h"

namespace {

class DemoCrowdFx : public SgrFixture {
protected:
    void SetUp() override {
        SgrFixture::SetUp();
        pages.reserve(4);
    }
    void TearDown() override {
        SgrFixture::TearDown();
        if (animating) VEXOAnim::ShutDown();
    }
    bool animating = false;
    SGR_Texture *page(const std::string &id) {
        const std::vector<uint8_t> bytes = DEMOCROWDFX_file(id);
        EXPECT_FALSE(bytes.empty()) << id;
        void *block = MEM_allocalign("demo page", static_cast<int32_t>(bytes.size()), 16, 0, 0);
        std::memcpy(block, bytes.data(), bytes.size());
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
};

TEST_F(DemoCrowdFx, PagesCarryTheirCommentAndLitSubImages) {
    for (const std::string &id : DEMOCROWDFX_pages()) {
        SGR_Texture *t = page(id);
        ASSERT_NE(t->image, nullptr) << id;
        int32_t w = 0, h = 0;
        SGRTEX_getTextureSize(t, &w, &h);
        ASSERT_GT(w, 0) << id;
        bool comment = false;
        for (void *r = SHAPE_next(t->image); r; r = SHAPE_next(r)) {
            const uint8_t *b = static_cast<const uint8_t *>(r);
            if (b[0] == 'o') comment = std::string(reinterpret_cast<const char *>(b + 8)).rfind("TXLY," + id + ",2,", 0) == 0;
        }
        EXPECT_TRUE(comment) << id;
        // A page used whole is tested as one image over all of it; the
        // glow's halo and streak each fill a half of theirs, so that each
        // half lights its own middle and neither runs into the other.
        std::vector<DEMOSUBIMAGE> images = DEMOCROWDFX_subImages(id);
        if (images.empty() && id == "glow") images = {{id, 0, 0, w, h / 2}, {id, 0, h / 2, w, h / 2}};
        if (images.empty()) images.push_back({id, 0, 0, w, h});
        for (const DEMOSUBIMAGE &s : images) {
            int32_t x = s.x, y = s.y, sw = s.w, sh = s.h;
            if (s.name != id) {
                x = y = sw = sh = -1;
                SGRTEX_getShapeInfo(t, code(s.name.c_str()), &x, &y, &sw, &sh);
                EXPECT_EQ(x, s.x) << id << " " << s.name;
                EXPECT_EQ(sw, s.w) << id << " " << s.name;
            }
            ASSERT_TRUE(x >= 0 && y >= 0 && sw > 0 && sh > 0 && x + sw <= w && y + sh <= h) << id << " " << s.name;
            // Additive light: bright in the middle, dark at the rim, where
            // a neighbouring image starts.
            EXPECT_GT(SHAPE_getpixeladr(t->image, x + sw / 2, y + sh / 2, 0)[3], 0x30) << id << " " << s.name;
            EXPECT_EQ(SHAPE_getpixeladr(t->image, x, y, 0)[3], 0) << id << " " << s.name;
        }
    }
}

TEST_F(DemoCrowdFx, TheModulesFindTheirPagesAndImages) {
    static SGR_TexObj set{};
    static SGR_Obj object{};
    set = SGR_TexObj{};
    for (const std::string &id : DEMOCROWDFX_pages()) set.pages[set.count++] = page(id);
    object.texObjs[0] = &set;
    object.texObjCount = 1;
    VAR_purge();
    ASSERT_EQ(VAR_init(750, 51200, 0), 1);
    RMFLASH_init(&object);
    ASSERT_EQ(gTextureFlash, set.pages[0]);
    for (int32_t i = 0; i < 3; ++i) {
        // Each flash shows its own quarter-width strip of the page.
        EXPECT_FLOAT_EQ(gFlashUVs[i][0], 0.25f * static_cast<float>(i)) << i;
        EXPECT_FLOAT_EQ(gFlashUVs[i][1] - gFlashUVs[i][0], 0.25f) << i;
        EXPECT_FLOAT_EQ(gFlashUVs[i][3] - gFlashUVs[i][2], 1.0f) << i;
    }
    RMFLASH_purge(nullptr);
    gWVWorld.bNight = 1;
    RMGODRAY_init(&object);
    EXPECT_EQ(g_sGodRay.texture, set.pages[1]);
    RMGODRAY_purge(nullptr);
    EXPECT_EQ(SGRTEX_getTexture(&set, code("glow")), set.pages[2]);
    gWVWorld.bNight = 0;
}

TEST_F(DemoCrowdFx, EachFileBuildsItsPage) {
    for (const std::string &id : DEMOCROWDFX_pages()) {
        const std::vector<uint8_t> bytes = DEMOCROWDFX_file(id);
        void *block = MEM_allocalign("demo page", static_cast<int32_t>(bytes.size()), 16, 0, 0);
        std::memcpy(block, bytes.data(), bytes.size());
        SGRD_clearconsole();
        SGR_TexObj *set = SGRTEX_createObject(id.c_str(), 1, &block);
        ASSERT_NE(set, nullptr) << id;
        for (int32_t i = 0; i < SGRD_consolecount(); ++i) ADD_FAILURE() << id << ": " << SGRD_getconsole(i);
        SGR_Texture *t = SGRTEX_getTexture(set, code(id.c_str()));
        ASSERT_NE(t, nullptr) << id;
        for (const DEMOSUBIMAGE &s : DEMOCROWDFX_subImages(id)) {
            int32_t x = -1, y = -1, w = -1, h = -1;
            SGRTEX_getShapeInfo(t, code(s.name.c_str()), &x, &y, &w, &h);
            EXPECT_EQ(x, s.x) << id << " " << s.name;
            EXPECT_EQ(w, s.w) << id << " " << s.name;
        }
    }
}

TEST_F(DemoCrowdFx, TheFlagWavesWithinItsPoseBuffer) {
    VEXOAnim::Initializer::InitInternal(65536, true);
    animating = true;
    const std::vector<uint8_t> bytes = DEMOCROWDFX_flagModel();
    void *data = MEM_allocalign("demo flag", static_cast<int32_t>(bytes.size()), 16, 0, 0);
    std::memcpy(data, bytes.data(), bytes.size());
    SGR_Obj *obj = SGR_createObject("flg");
    ASSERT_NE(SGR_createModel(obj, 0, 0, data, static_cast<int32_t>(bytes.size()), nullptr, "flg", 0), nullptr);
    EXPECT_EQ(SGRANIM_getNumBones(obj), static_cast<int32_t>(DEMOCROWDFX_FLAGBONES));
    ASSERT_EQ(SGRANIM_loadAnimation(obj, nullptr), 1);
    const float length = SGRANIM_getAnimLength(obj);
    EXPECT_GE(length, 1.0f) << "long enough for a whole-tick phase";
    // The world view's buffer of a flag kind and variant, with a guard
    // matrix behind it.
    alignas(16) static MATRIX4 buffer[DEMOCROWDFX_FLAGBONES + 1];
    static_assert(sizeof gWVWorld.smallFlags.aPose[0][0] == DEMOCROWDFX_FLAGBONES * sizeof(MATRIX4));
    std::memset(buffer, 0x5A, sizeof buffer);
    SGR_setObjectPose(obj, buffer);
    float tip[2][16];
    for (int32_t k = 0; k < 2; ++k) {
        SGRANIM_pose(obj, length * 0.25f * static_cast<float>(k + 1));
        std::memcpy(tip[k], &buffer[DEMOCROWDFX_FLAGBONES - 1], sizeof tip[k]);
    }
    const uint8_t *guard = reinterpret_cast<const uint8_t *>(&buffer[DEMOCROWDFX_FLAGBONES]);
    for (size_t i = 0; i < sizeof(MATRIX4); ++i) ASSERT_EQ(guard[i], 0x5A) << "posed beyond the buffer";
    float moved = 0.0f;
    for (int32_t i = 0; i < 16; ++i) {
        ASSERT_TRUE(std::isfinite(tip[0][i])) << i;
        moved += std::fabs(tip[0][i] - tip[1][i]);
    }
    EXPECT_GT(moved, 0.01f) << "the cloth's tip moves between quarters of the wave";
}

}  // namespace
