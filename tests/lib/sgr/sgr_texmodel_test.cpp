// Textured models from the model-asset writer on the display: the page of
// the texture set bound by its id, sampled at the vertices' coordinates
// (repeating past 1), a run of triangles longer than one batch of the
// method drawn whole, and the clear texels of a blended model left out.
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "lib/sgr/sgr_tex.h"
#include "platform/gs/display/display.h"
#include "platform/gs/vu1/vu1.h"
#include "tests/lib/sgr/sgrfixture.h"
#include "tools/lib/shapewriter.h"
#include "vexo/include/cmn/vexo/model.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/cmn/vexo/vexomem.h"

namespace {

constexpr uint32_t RED = 0x800000F0u, BLUE = 0x80F00000u, CLEAR = 0x00000000u;

// A piece of one colour on page "tst " (64 x 32): red and blue halves over
// a clear lower half.
SHAPEIMAGE piece(const char *name, int32_t x, int32_t y, uint32_t rgba) {
    SHAPEIMAGE s;
    s.name = name;
    s.type = 5;
    s.w = y ? 64 : 32;
    s.h = 16;
    s.flags = SHAPEWRITER_place(x, y);
    for (int32_t i = 0; i < s.w * s.h; ++i)
        for (int32_t b = 0; b < 4; ++b) s.pixels.push_back(static_cast<uint8_t>(rgba >> (8 * b)));
    SHAPETXLY l;
    l.page = "tst ";
    l.mode = 0;
    l.width = 64;
    l.height = 32;
    l.uniqueId = 0x77;
    s.chain.push_back(SHAPEWRITER_txly(l));
    return s;
}

MODELASSETVERTEX at(float x, float y, float s, float t) {
    MODELASSETVERTEX v;
    v.pos[0] = x, v.pos[1] = y, v.pos[2] = -300.0f;
    v.st[0] = s, v.st[1] = t;
    return v;
}

// A rectangle from (x0, y0) to (x1, y1) showing s0 to s1 along x at row t.
void rect(MODELASSETPRIM &p, float x0, float y0, float x1, float y1, float s0, float s1, float t) {
    for (const MODELASSETVERTEX &v : {at(x0, y0, s0, t), at(x1, y0, s1, t), at(x1, y1, s1, t), at(x0, y0, s0, t),
                                      at(x1, y1, s1, t), at(x0, y1, s0, t)})
        p.vertices.push_back(v);
}

MODELASSETMODEL model(const char *name, const MODELASSETPRIM &p) {
    MODELASSETMODEL m;
    m.name = name;
    m.mid[2] = -300.0f;
    m.radius = 200.0f;
    m.prims = {p};
    return m;
}

using SgrTexturedModels = SgrFixture;

// The textures' shared records alive, followed through the library's
// allocation hooks.
std::set<void *> g_liveRecords;
VEXOInternal::MallocHook g_nextMalloc;
VEXOInternal::FreeHook g_nextFree;
void *recordMalloc(unsigned int size, const char *tag) {
    void *block = g_nextMalloc(size, tag);
    if (block && tag && std::strcmp(tag, "VEXOInternal::TARSharedData new") == 0) g_liveRecords.insert(block);
    return block;
}
void recordFree(void *block, unsigned int size) {
    g_liveRecords.erase(block);
    g_nextFree(block, size);
}

// A page bound over a texture record that the loader did not build (the
// detail list's) is given back when its file is released: binding and
// releasing again and again leaves no record behind.
TEST_F(SgrTexturedModels, APageBoundOverARecordTheLoaderDidNotBuildGoesBackWithTheFile) {
    MODELASSETPRIM prim;
    prim.texture = "tst ";
    rect(prim, -100, 20, -20, 60, 0.0f, 1.0f, 0.25f);
    MODELASSET asset;
    asset.models = {model("dtl", prim)};
    asset.models[0].detailTextures = 1;
    SHAPEFILEDESC d;
    d.shapes = {piece("left", 0, 0, RED)};
    std::vector<uint8_t> bytes;
    ASSERT_EQ(SHAPEWRITER_build(d, bytes), 1);
    void *shapes = MEM_allocalign("tex model page", static_cast<int32_t>(bytes.size()), 16, 0, 0);
    std::memcpy(shapes, bytes.data(), bytes.size());
    files.push_back(shapes);
    SGR_TexObj *set = SGRTEX_createObject("tst", 1, &shapes);
    ASSERT_NE(set, nullptr);
    // A page drawn at run time, as the shirts' names are: its image has no
    // bin for the record, which comes from the heap.
    SGR_Texture *page = SGRTEX_createFontTexture(set, 32, 32, 0x80FFFFFFu, 0);
    ASSERT_NE(page, nullptr);
    g_nextMalloc = VEXOInternal::VEXOMalloc;
    g_nextFree = VEXOInternal::VEXOFree;
    VEXOInternal::VEXOMalloc = recordMalloc;
    VEXOInternal::VEXOFree = recordFree;
    g_liveRecords.clear();
    for (int32_t round = 0; round < 3; ++round) {
        const File f = file(asset);  // a file is loaded once: each round has its own
        const std::string name = "dt" + std::to_string(round);
        SGR_Obj *obj = SGR_createObject(name.c_str());
        SGR_Model *m = SGR_createModel(obj, 0, 0, f.data, f.size, nullptr, "dtl", 0);
        ASSERT_NE(m, nullptr) << "round " << round;
        SGR_bindTexture(obj, 0x6465746Cu, page);  // "detl"
        const VEXO::Model::TARList list = m->model->GetTARList("detl");
        ASSERT_EQ(list.mCount, 1);
        auto *tar = reinterpret_cast<VEXO::TAR *>(static_cast<uintptr_t>(list.mpTARs[0]));
        EXPECT_EQ(tar->GetShape(), page->image);
        EXPECT_EQ(g_liveRecords.size(), 1u) << "round " << round;
        SGR_releaseFile(f.data);
        EXPECT_EQ(tar->GetShape(), nullptr) << "round " << round;
        EXPECT_TRUE(g_liveRecords.empty()) << "round " << round;
    }
    VEXOInternal::VEXOMalloc = g_nextMalloc;
    VEXOInternal::VEXOFree = g_nextFree;
}

TEST_F(SgrTexturedModels, TheBoundPageShowsAtTheVerticesCoordinates) {
    SHAPEFILEDESC d;
    d.shapes = {piece("left", 0, 0, RED), piece("rght", 32, 0, BLUE), piece("hole", 0, 16, CLEAR)};
    std::vector<uint8_t> bytes;
    ASSERT_EQ(SHAPEWRITER_build(d, bytes), 1);
    void *shapes = MEM_allocalign("tex model page", static_cast<int32_t>(bytes.size()), 16, 0, 0);
    std::memcpy(shapes, bytes.data(), bytes.size());
    files.push_back(shapes);

    // Twice across the page: red, blue, red, blue.
    MODELASSETPRIM twice;
    twice.texture = "tst ";
    rect(twice, -100, 20, -20, 60, 0.0f, 2.0f, 0.25f);
    // Fourteen red rectangles: 84 vertices, more than the method's batch.
    MODELASSETPRIM run = twice;
    run.vertices.clear();
    for (int32_t i = 0; i < 14; ++i)
        rect(run, -70.0f + 10.0f * i, -60, -62.0f + 10.0f * i, -40, 0.1f, 0.4f, 0.25f);
    // The clear half, blended.
    MODELASSETPRIM clear = twice;
    clear.vertices.clear();
    clear.state = "SetAlphaBlendMode=VEXO::ABM_BLEND;";
    rect(clear, 20, 20, 100, 60, 0.0f, 1.0f, 0.75f);
    MODELASSET asset;
    asset.models = {model("twice", twice), model("run", run), model("clear", clear)};
    const File f = file(asset);

    SGR_TexObj *set = SGRTEX_createObject("tst", 1, &shapes);
    ASSERT_NE(set, nullptr);
    SGR_Texture *page = SGRTEX_getTexture(set, 0x74737420u);
    ASSERT_NE(page, nullptr);
    const MATRIX4 identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    SGR_Obj *objects[3];
    const char *const names[3] = {"twice", "run", "clear"};
    for (int32_t i = 0; i < 3; ++i) {
        objects[i] = SGR_createObject(names[i]);
        SGR_Model *m = SGR_createModel(objects[i], 0, 0, f.data, f.size, nullptr, names[i], 0);
        ASSERT_NE(m, nullptr);
        SGR_bindTextureObject(objects[i], set);
        const VEXO::Model::TARList list = m->model->GetTARList("tst ");
        ASSERT_EQ(list.mCount, 1) << names[i];
        EXPECT_EQ(reinterpret_cast<VEXO::TAR *>(static_cast<uintptr_t>(list.mpTARs[0]))->GetShape(), page->image);
        SGR_setModelMatrix(m, &identity);
        SGR_setObjectModelMatrix(objects[i], &identity);
        SGR_optimiseObject(objects[i]);
    }
    const GSFRAME frame = drawnFrame({objects[0], objects[1], objects[2]}, "sgr_texmodels.png");
    ASSERT_FALSE(HasFailure());
    auto pixel = [&](int32_t x, int32_t y) { return pixelOf(frame, x, y); };
    auto red = [](uint32_t c) { return c >> 16 >= 0xE0u && (c & 0xFFFFu) < 0x1000u; };
    auto blue = [](uint32_t c) { return (c & 0xFFu) >= 0xE0u && c >> 8 < 0x10u; };
    // 2.575 pixels a unit at depth 300: the quarters of the first rectangle
    // centre at x -90, -70, -50, -30, y 40.
    EXPECT_TRUE(red(pixel(88, 121))) << std::hex << pixel(88, 121);
    EXPECT_TRUE(blue(pixel(140, 121))) << std::hex << pixel(140, 121);
    EXPECT_TRUE(red(pixel(191, 121))) << std::hex << pixel(191, 121);
    EXPECT_TRUE(blue(pixel(243, 121))) << std::hex << pixel(243, 121);
    // The first and the last of the run (x -66 and 64, y -50).
    EXPECT_TRUE(red(pixel(150, 353))) << std::hex << pixel(150, 353);
    EXPECT_TRUE(red(pixel(485, 353))) << std::hex << pixel(485, 353);
    // The clear rectangle leaves the background.
    EXPECT_EQ(pixel(474, 121), pixel(10, 10));
    EXPECT_EQ((pixel(10, 10) >> 8) & 0xFF, 0x42u);
}

}  // namespace
