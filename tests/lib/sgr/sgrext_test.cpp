// Platform extensions: the mipmap settings of a model's textures, trilinear
// filtering of a named list, the screen offset and the PAL flag.
#include "lib/sgr/sgrext_ps2.h"

#include "core/shape.h"
#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgrstate.h"
#include "tests/lib/sgr/sgrfixture.h"
#include "tools/lib/shapewriter.h"
#include "vexo/include/cmn/vexo/model.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/ps2/vexo/rendercontext.h"
#include "vexo/include/ps2/vexo/tarshared.h"

namespace {
// The helpers chain: mipmapped() builds the image, model() puts it behind the "detl" list of a new
// model, and tars() fetches that list's texture objects so a test can read back the register
// fields a setting changed.
class SgrExtensions : public SgrFixture {
protected:
    // A 32 x 32 image of 32-bit pixels with extra - 1 mipmap levels after the
    // top one (extra levels in all), in console memory.
    const SHAPE *mipmapped(int32_t levels) {
        SHAPEIMAGE image;
        image.type = 5;
        image.w = image.h = 32;
        // The top four bits count the levels below the top one: five levels store 4 there.
        image.flags = static_cast<uint32_t>(levels - 1) << 28;
        // Each level halves both sides and resize fills only the added bytes, so five levels take
        // 4096 + 1024 + 256 + 64 + 16 = 5456 bytes.
        for (int32_t l = 0; l < levels; ++l) image.pixels.resize(image.pixels.size() + (32 >> l) * (32 >> l) * 4, 0x40);
        std::vector<uint8_t> bytes;
        EXPECT_EQ(SHAPEWRITER_record(image, bytes), 1);
        void *at = MEM_allocalign("sgrext shape", static_cast<int32_t>(bytes.size()), 16, 0, 0);
        std::memcpy(at, bytes.data(), bytes.size());
        // TearDown frees this after SGR_purge, so the image outlasts the models that use it, even
        // across SGR_deleteAllObjects.
        files.push_back(at);
        return static_cast<const SHAPE *>(at);
    }
    // A model whose "detl" list holds two texture objects over the image.
    SGR_Model *model(const SHAPE *image) {
        MODELASSETMODEL m;
        m.name = "ext";
        m.detailTextures = 2;
        const File f = file({{m}});
        obj = SGR_createObject("ext");
        SGR_Model *made = SGR_createModel(obj, 0, 0, f.data, f.size, nullptr, "ext", 0);
        EXPECT_NE(made, nullptr);
        // EXPECT_NE does not leave the function, so a failed load still gets here and must not be
        // dereferenced.
        if (made) made->model->SetTexture("detl", image);
        return made;
    }
    static std::vector<VEXO::TAR *> tars(SGR_Model *m) {
        const VEXO::Model::TARList l = m->model->GetTARList("detl");
        std::vector<VEXO::TAR *> out;
        for (int32_t i = 0; i < l.mCount; ++i)
            out.push_back(reinterpret_cast<VEXO::TAR *>(static_cast<uintptr_t>(l.mpTARs[i])));
        return out;
    }
    // Set anew by each model() call, for the calls that take the object and not the model.
    SGR_Obj *obj = nullptr;
};

TEST_F(SgrExtensions, MaximumLevelUploadsAndShowsOnlyThatLevel) {
    // The level shown is the smaller of the one asked for and the last one present: asking for 9
    // of five levels gives 4.
    struct Row {
        int32_t levels, asked, shown;
    } rows[] = {{5, 2, 2}, {2, 2, 1}, {5, 9, 4}};
    for (const Row &r : rows) {
        SGR_deleteAllObjects();
        SGR_Model *m = model(mipmapped(r.levels));
        ASSERT_NE(m, nullptr);
        SGREXT_setModelMaxLevelUploaded(m, r.asked);
        // The model remembers the request unclamped, 9 in the last row, while its textures get 4.
        EXPECT_EQ(m->mipLevel, r.asked);
        for (VEXO::TAR *t : tars(m)) {
            ASSERT_EQ(t->Extension().mpShared->LevelCount(), r.levels);
            EXPECT_EQ(t->Extension().LCM(), 1u) << r.levels;  // fixed
            // K has four fraction bits, so a fixed level 4 reads as 64.
            EXPECT_EQ(t->Extension().K(), static_cast<uint32_t>(16 * r.shown)) << r.levels;
            // One mask bit per level: level 4 alone is 0x10.
            EXPECT_EQ(t->Extension().mUploadMask & 0x7F, 1u << r.shown) << r.levels;
        }
    }
    // Level 0 or below changes nothing.
    SGR_Model *m = model(mipmapped(5));
    const uint32_t k = tars(m)[0]->Extension().K();
    SGREXT_setModelMaxLevelUploaded(m, 0);
    EXPECT_EQ(m->mipLevel, 0);
    EXPECT_EQ(tars(m)[0]->Extension().K(), k);
}

TEST_F(SgrExtensions, KValueKeepsItsLowTwelveBitsAndComputesTheLevel) {
    SGR_Model *m = model(mipmapped(3));
    ASSERT_NE(m, nullptr);
    SGREXT_setModelMaxLevelUploaded(m, 1);  // fixed first: K switches it back
    struct Row {
        int32_t k;
        uint32_t kept;
    } rows[] = {{0x12345, 0x345}, {-16, 0xFF0}, {32, 32}};
    // K is a signed 12-bit field with four fraction bits: -16 is kept as 0xFF0, one level down,
    // and 32 is two levels up.
    for (const Row &r : rows) {
        SGREXT_setModelKValue(m, r.k);
        EXPECT_EQ(m->kValue, r.k);
        for (VEXO::TAR *t : tars(m)) {
            EXPECT_EQ(t->Extension().K(), r.kept) << r.k;
            EXPECT_EQ(t->Extension().LCM(), 0u) << r.k;
        }
    }
}

TEST_F(SgrExtensions, TrilinearSwitchesTheNamedListsFilter) {
    SGR_Model *m = model(mipmapped(3));
    ASSERT_NE(m, nullptr);
    SGREXT_enableTrilinear(obj, 0x6465746Cu, 0);  // "detl"
    // Both values filter linearly within a level; 4 takes the nearest level and 5 blends two.
    for (VEXO::TAR *t : tars(m)) EXPECT_EQ(t->Extension().MMIN(), 4u);
    SGREXT_enableTrilinear(obj, 0x6465746Cu, 1);
    for (VEXO::TAR *t : tars(m)) {
        EXPECT_EQ(t->Extension().MMIN(), 5u);
        EXPECT_EQ(t->Extension().MMAG(), 1u);
    }
    // Asking for off while "detl" is on makes a wrong match visible: its filter would drop back to
    // 4.
    SGREXT_enableTrilinear(obj, 0x6F746872u, 0);  // "othr": no such list
    for (VEXO::TAR *t : tars(m)) EXPECT_EQ(t->Extension().MMIN(), 5u);
}

TEST_F(SgrExtensions, ScreenOffsetAndPALFlag) {
    SGREXT_setScreenOffset(10, 28);
    EXPECT_EQ(gpRenderContext->Extension().GetDXPos(), 10);
    EXPECT_EQ(gpRenderContext->Extension().GetDYPos(), 28);
    SGREXT_enablePALMode(1);
    EXPECT_EQ(SGR_getRefreshRate(), 50.0f);
    EXPECT_EQ(SGR_getWindowHeight(), 512.0f);
    // SetUp does not reset this flag and SGR_init picks the video mode by it, so leaving it on
    // would reach later tests.
    SGREXT_enablePALMode(0);
    EXPECT_EQ(SGR_getRefreshRate(), 59.94f);
    EXPECT_EQ(SGR_getWindowHeight(), 448.0f);
}
}  // namespace
