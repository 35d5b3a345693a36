// Skinned models from the model-asset writer on the display: each vertex
// follows the skin matrix of its bone from the object's pose, through the
// model's vertex decompression, the scaled palette and Gouraud_Skin; a
// vertex shared by two bones lands half way.
#include <cstring>

#include "lib/sgr/sgr_anim.h"
#include "lib/sgr/sgr_light.h"
#include "tools/lib/shapewriter.h"
#include "lib/sgr/sgr_tex.h"
#include "tests/lib/sgr/sgrfixture.h"
#include "vexo/include/cmn/vexo/transform.h"

namespace {

constexpr uint32_t RED = 0x800000F0u, BLUE = 0x80F00000u;

MODELASSETVERTEX at(float x, float y, uint32_t colour, int16_t bone, int16_t other = -1) {
    MODELASSETVERTEX v;
    v.pos[0] = x, v.pos[1] = y, v.pos[2] = 0.0f;
    v.colour = colour;
    v.bones[0] = bone;
    v.bones[1] = other;
    v.weight = other < 0 ? 1.0f : 0.5f;
    return v;
}

// A square of one colour from (x0, y0) to (x1, y1) following one bone.
void square(MODELASSETPRIM &p, float x0, float y0, float x1, float y1, uint32_t colour, int16_t bone,
            int16_t other = -1) {
    for (const MODELASSETVERTEX &v : {at(x0, y0, colour, bone, other), at(x1, y0, colour, bone, other),
                                      at(x1, y1, colour, bone, other), at(x0, y0, colour, bone, other),
                                      at(x1, y1, colour, bone, other), at(x0, y1, colour, bone, other)})
        p.vertices.push_back(v);
}

// A skinned model of one primitive on the whole skeleton, its bones named.
MODELASSET skinnedAsset(const char *name, const MODELASSETPRIM &p) {
    MODELASSET asset;
    asset.models.resize(1);
    asset.models[0].name = name;
    asset.models[0].radius = 300.0f;
    asset.models[0].prims = {p};
    asset.bones.resize(MODELASSET_SKINBONES);
    for (size_t i = 0; i < asset.bones.size(); ++i) asset.bones[i].name = "b" + std::to_string(i);
    return asset;
}

// The models stand 300 units in front of the camera.
const MATRIX4 place = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -300, 1}};

bool red(uint32_t c) { return c >> 16 >= 0xE0u && (c & 0xFFFFu) < 0x1000u; }
bool blue(uint32_t c) { return (c & 0xFFu) >= 0xE0u && c >> 8 < 0x10u; }

class SgrSkin : public SgrFixture {
protected:
    // The pixel at model point (x, y): 2.575 pixels a unit across and 2.4
    // down at depth 300, about the middle (320, 224).
    static uint32_t pixelAt(const GSFRAME &frame, float x, float y) {
        return pixelOf(frame, 320 + static_cast<int32_t>(x * 2.575f), 224 - static_cast<int32_t>(y * 2.4f));
    }
};

TEST_F(SgrSkin, VerticesFollowTheirBonesSkinMatrices) {
    MODELASSETPRIM p;
    p.method = "Gouraud_Skin";
    square(p, -60, 10, -20, 50, RED, 0);        // bone 0 stays
    square(p, 20, 10, 60, 50, BLUE, 25);        // bone 25 moves down 60
    square(p, -20, -40, 20, -10, RED, 0, 25);   // half of it: down 30
    const File f = file(skinnedAsset("skin", p));

    alignas(16) static VEXO::Transform pose[MODELASSET_SKINBONES];
    for (VEXO::Transform &t : pose) t.BuildIdentity();
    float *moved = reinterpret_cast<float *>(&pose[25]);
    moved[13] = -60.0f;
    SGR_Obj *obj = SGR_createObject("skin");
    SGR_Model *m = SGR_createModel(obj, 0, 0, f.data, f.size, nullptr, "skin", 0);
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->skeleton, nullptr);
    SGR_setModelMatrix(m, &place);
    SGR_setObjectModelMatrix(obj, &place);
    SGR_setObjectPose(obj, pose);
    SGR_optimiseObject(obj);
    const GSFRAME frame = drawnFrame({obj}, "sgr_skin.png");
    ASSERT_FALSE(HasFailure());
    const auto px = [&](float x, float y) { return pixelAt(frame, x, y); };
    EXPECT_TRUE(red(px(-40, 30))) << std::hex << px(-40, 30);
    EXPECT_TRUE(blue(px(40, -30))) << std::hex << px(40, -30);  // moved from y 30
    EXPECT_FALSE(blue(px(40, 30))) << std::hex << px(40, 30);
    EXPECT_TRUE(red(px(0, -60))) << std::hex << px(0, -60);  // now -70 to -40
    EXPECT_FALSE(red(px(0, -20))) << std::hex << px(0, -20);
}

// Strips: many short strips, more than a batch holds and more than a
// batch's strip starts, each a square of its own; each stays whole and no
// triangle joins one strip to the next (the gaps between them stay clear).
// The same through the shadow method, in the shadow colour.
TEST_F(SgrSkin, StripsFillTheirSquaresAndNothingBetween) {
    for (const char *method : {"Gouraud_Skin", "ArbitraryShadow_Skin"}) {
        SCOPED_TRACE(method);
        MODELASSETPRIM p;
        p.method = method;
        constexpr int32_t ACROSS = 8, DOWN = 4;  // 32 strips of 4 vertices: three batches
        for (int32_t j = 0; j < DOWN; ++j)
            for (int32_t i = 0; i < ACROSS; ++i) {
                const float x = -80.0f + 20.0f * static_cast<float>(i), y = -40.0f + 20.0f * static_cast<float>(j);
                for (const MODELASSETVERTEX &v :
                     {at(x, y, RED, 0), at(x + 12, y, RED, 0), at(x, y + 12, RED, 0), at(x + 12, y + 12, RED, 0)})
                    p.vertices.push_back(v);
                p.strips.push_back(4);
            }
        // One long strip, longer than a batch, an odd number of vertices
        // short of it: a band along the top.
        for (int32_t k = 0; k <= 40; ++k) {
            const float x = -80.0f + 4.0f * static_cast<float>(k);
            p.vertices.push_back(at(x, 50, BLUE, 25));
            p.vertices.push_back(at(x, 58, BLUE, 25));
        }
        p.vertices.push_back(at(80, 50, BLUE, 25));
        p.strips.push_back(83);
        const File f = file(skinnedAsset("strp", p));

        alignas(16) static VEXO::Transform pose[MODELASSET_SKINBONES];
        for (VEXO::Transform &t : pose) t.BuildIdentity();
            SGR_Obj *obj = SGR_createObject("strp");
        SGR_Model *m = SGR_createModel(obj, 0, 0, f.data, f.size, nullptr, "strp", 0);
        ASSERT_NE(m, nullptr);
        SGR_setModelMatrix(m, &place);
        SGR_setObjectModelMatrix(obj, &place);
        SGR_setObjectPose(obj, pose);
        const bool shadow = std::string(method) != "Gouraud_Skin";
        static const COORD4 shadowRed = {1.0f, 0.0f, 0.0f, 1.0f};
        if (shadow) SGR_enableModelShadowed(m, &shadowRed);
        SGR_optimiseObject(obj);
        const GSFRAME frame = drawnFrame({obj}, shadow ? "sgr_skin_shadowstrips.png" : "sgr_skin_strips.png");
        ASSERT_FALSE(HasFailure());
        auto band = [&](uint32_t c) { return shadow ? red(c) : blue(c); };
        const auto px = [&](float x, float y) { return pixelAt(frame, x, y); };
        for (int32_t j = 0; j < DOWN; ++j)
            for (int32_t i = 0; i < ACROSS; ++i) {
                const float x = -80.0f + 20.0f * static_cast<float>(i), y = -40.0f + 20.0f * static_cast<float>(j);
                EXPECT_TRUE(red(px(x + 3, y + 3)) && red(px(x + 9, y + 9))) << i << "," << j;
                EXPECT_FALSE(red(px(x + 16, y + 6))) << "gap right of " << i << "," << j;
                EXPECT_FALSE(red(px(x + 6, y + 16))) << "gap above " << i << "," << j;
            }
        for (float x : {-78.0f, -2.0f, 40.0f, 78.0f}) EXPECT_TRUE(band(px(x, 54))) << x;
    }
}

// The textured skinned method: a page of a red and a blue half, a square
// of each following its bone (the blue one's bone moved down), lit by the
// constant irradiance of one, so the texels show as they are.
// A shape file of page "tst " (64 x 32): its left half red, its right half
// blue; loaded into the fixture's files.
void *halvesPage(std::vector<void *> &files) {
    SHAPEFILEDESC d;
    for (int32_t half = 0; half < 2; ++half) {
        SHAPEIMAGE img;
        img.name = half ? "blue" : "red ";
        img.type = 5;
        img.w = 32, img.h = 32;
        img.flags = SHAPEWRITER_place(32 * half, 0);
        for (int32_t i = 0; i < 32 * 32; ++i)
            for (int32_t k = 0; k < 4; ++k) img.pixels.push_back(static_cast<uint8_t>((half ? BLUE : RED) >> (8 * k)));
        SHAPETXLY l;
        l.page = "tst ";
        l.width = 64, l.height = 32, l.uniqueId = 0x78;
        img.chain.push_back(SHAPEWRITER_txly(l));
        d.shapes.push_back(img);
    }
    std::vector<uint8_t> bytes;
    if (SHAPEWRITER_build(d, bytes) != 1) return nullptr;
    void *shapes = MEM_allocalign("skin page", static_cast<int32_t>(bytes.size()), 16, 0, 0);
    std::memcpy(shapes, bytes.data(), bytes.size());
    files.push_back(shapes);
    return shapes;
}

TEST_F(SgrSkin, TexturedSkinnedSquaresShowTheirPageWhereTheirBonesTakeThem) {
    void *shapes = halvesPage(files);
    ASSERT_NE(shapes, nullptr);
    MODELASSETPRIM p;
    p.method = "LitTexture2Irrad_Skin";
    p.texture = "tst ";
    square(p, -60, 10, -20, 50, 0x80808080u, 0);
    for (MODELASSETVERTEX &v : p.vertices) v.st[0] = 0.25f, v.st[1] = 0.5f;
    const size_t first = p.vertices.size();
    square(p, 20, 10, 60, 50, 0x80808080u, 25);
    for (size_t i = first; i < p.vertices.size(); ++i) p.vertices[i].st[0] = 0.75f, p.vertices[i].st[1] = 0.5f;
    const File f = file(skinnedAsset("tskin", p));

    alignas(16) static VEXO::Transform pose[MODELASSET_SKINBONES];
    for (VEXO::Transform &t : pose) t.BuildIdentity();
    reinterpret_cast<float *>(&pose[25])[13] = -60.0f;
    SGR_TexObj *set = SGRTEX_createObject("tst", 1, &shapes);
    ASSERT_NE(set, nullptr);
    SGR_Obj *obj = SGR_createObject("tsk");
    SGR_Model *m = SGR_createModel(obj, 0, 0, f.data, f.size, nullptr, "tskin", 0);
    ASSERT_NE(m, nullptr);
    SGR_bindTextureObject(obj, set);
    SGR_setModelMatrix(m, &place);
    SGR_setObjectModelMatrix(obj, &place);
    SGR_setObjectPose(obj, pose);
    SGR_optimiseObject(obj);
    const GSFRAME frame = drawnFrame({obj}, "sgr_texskin.png");
    ASSERT_FALSE(HasFailure());
    const auto px = [&](float x, float y) { return pixelAt(frame, x, y); };
    EXPECT_TRUE(red(px(-40, 30))) << std::hex << px(-40, 30);
    EXPECT_TRUE(blue(px(40, -30))) << std::hex << px(40, -30);
    EXPECT_FALSE(blue(px(40, 30))) << std::hex << px(40, 30);
}

}  // namespace

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/mem.h"
#include "tools/lib/demokits.h"
#include "tools/lib/figurewriter.h"

namespace {
using SgrFigure = SgrFixture;

// A lettered figure in its still pose, 150 units off: every lettering
// patch shows the page bound to it, left half on the left as its reader
// sees it, on the back (name high, large number) and on the chest, over
// the shirt (its white) and not hidden in the body, and the shirt beside it.
TEST_F(SgrFigure, TheLetteringShowsOnTheBackAndTheChestTheRightWayRound) {
    void *shapes = halvesPage(files);
    ASSERT_NE(shapes, nullptr);
    FIGUREPARAMS look;
    look.lettering = true;
    alignas(16) static VEXO::Transform skin[FIGURE_BONES];
    for (VEXO::Transform &t : skin) t.BuildIdentity();
    auto red = [](uint32_t c) { return c >> 16 >= 0xC0u && (c & 0xFFFFu) < 0x3000u; };
    auto blue = [](uint32_t c) { return (c & 0xFFu) >= 0xC0u && c >> 8 < 0x3000u; };
    // 5.15 pixels a unit across and 4.8 down at depth 150; the figure's y 45
    // at the middle row.
    const struct {
        const char *png;
        float turn;    // -1: seen from behind
        float y;       // the row checked, in the figure's units
        float shirtX;  // beside the patch on that row: the shirt
    } views[] = {{"sgr_figure_back.png", -1.0f, 48.5f, 6.3f}, {"sgr_figure_name.png", -1.0f, 59.0f, 6.2f},
                 {"sgr_figure_front.png", 1.0f, 51.5f, 6.0f}};
    for (const auto &v : views) {
        SGR_deleteAllObjects();  // and the pages
        SGR_TexObj *set = SGRTEX_createObject("tst", 1, &shapes);
        ASSERT_NE(set, nullptr);
        SGR_Texture *page = SGRTEX_getTexture(set, 0x74737420u);
        ASSERT_NE(page, nullptr);
        const File f = file(FIGURE_asset("fig", look));  // a file links in place once
        const MATRIX4 place = {{v.turn, 0, 0, 0, 0, 1, 0, 0, 0, 0, v.turn, 0, 0, -45, -150, 1}};
        SGR_Obj *obj = SGR_createObject("fig");
        SGR_Model *m = SGR_createModel(obj, 0, 0, f.data, f.size, nullptr, "fig", 0);
        ASSERT_NE(m, nullptr);
        SGR_bindTextureObject(obj, set);  // its pages in the object's texture memory
        for (const char *code : {"Tnme", "Lnme", "bnmb", "fnmb", "rnmb", "lnmb"})
            SGR_bindTexture(obj, static_cast<uint32_t>(code[0]) << 24 | static_cast<uint32_t>(code[1]) << 16 |
                                     static_cast<uint32_t>(code[2]) << 8 | static_cast<uint32_t>(code[3]),
                            page);
        SGR_setModelMatrix(m, &place);
        SGR_setObjectModelMatrix(obj, &place);
        SGR_setObjectPose(obj, skin);
        SGR_optimiseObject(obj);
        const GSFRAME frame = drawnFrame({obj}, v.png);
        const int32_t row = 224 - static_cast<int32_t>((v.y - 45.0f) * 4.8f);
        EXPECT_TRUE(red(pixelOf(frame, 312, row))) << v.png << std::hex << " " << pixelOf(frame, 312, row);
        EXPECT_TRUE(blue(pixelOf(frame, 328, row))) << v.png << std::hex << " " << pixelOf(frame, 328, row);
        // The patch ends inside the body's outline: beside it on either
        // side the shirt shows (its white).
        for (float x : {-v.shirtX, v.shirtX}) {
            const uint32_t shirt = pixelOf(frame, 320 + static_cast<int32_t>(x * 5.15f), row);
            EXPECT_TRUE(shirt >> 16 > 0x90 && (shirt >> 8 & 0xFF) > 0x90 && (shirt & 0xFF) > 0x90)
                << v.png << " at " << x << std::hex << " " << shirt;
        }
    }
}

// A figure in a kit, seen from the front 150 units off in its still pose:
// shirt, sleeves, shorts and socks show their rows of the kit's page (each
// band a primitive of its own bones), the face its own colour untextured;
// each farther level is drawn with fewer triangles than the one before, on
// the same bones; the hard shadow's figure, given no page, stays one
// untextured primitive.
TEST_F(SgrFigure, AKitShowsItsPageOnShirtSleevesShortsAndSocks) {
    DEMOKITLOOK look;
    look.colour[0] = 0xFFE00000u, look.colour[1] = 0xFF0000E0u, look.colour[2] = 0xFFE0E000u;
    const std::vector<uint8_t> bytes = DEMOKITS_page("kit ", look, 0x51);
    void *shapes = MEM_allocalign("kit page", static_cast<int32_t>(bytes.size()), 16, 0, 0);
    ASSERT_NE(shapes, nullptr);
    std::memcpy(shapes, bytes.data(), bytes.size());
    files.push_back(shapes);
    FIGUREPARAMS params;
    params.kitPage = "kit ";
    size_t nearer = SIZE_MAX;      // the triangles of the level before
    std::vector<int16_t> nearest;  // the bones of the nearest level
    for (int32_t level = 0; level < FIGURE_LEVELS; ++level) {
        const MODELASSETMODEL m = FIGURE_model("fig", params, level);
        int32_t textured = 0;
        size_t triangles = 0;
        std::vector<int16_t> all;
        for (const MODELASSETPRIM &p : m.prims) {
            for (uint32_t strip : p.strips) triangles += strip - 2;
            if (p.strips.empty()) triangles += p.vertices.size() / 3;
            std::vector<int16_t> bones;
            for (const MODELASSETVERTEX &v : p.vertices)
                for (int16_t b : v.bones)
                    if (b >= 0 && std::find(bones.begin(), bones.end(), b) == bones.end()) bones.push_back(b);
            all.insert(all.end(), bones.begin(), bones.end());
            if (p.texture.empty()) continue;
            ++textured;
            EXPECT_LE(bones.size(), 4u) << "level " << level;
        }
        EXPECT_EQ(textured, 6) << "level " << level;  // the torso in two, each arm and leg in one
        EXPECT_LT(triangles, nearer) << "level " << level;
        nearer = triangles;
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        if (level == 0) nearest = all;
        EXPECT_EQ(all, nearest) << "level " << level;
    }
    FIGUREPARAMS plain;
    EXPECT_EQ(FIGURE_model("shd", plain, FIGURE_LEVELS - 1).prims.size(), 1u);

    SGR_TexObj *set = SGRTEX_createObject("kit", 1, &shapes);
    ASSERT_NE(set, nullptr);
    const File f = file(FIGURE_asset("fig", params));
    const MATRIX4 place = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -45, -150, 1}};
    SGR_Obj *obj = SGR_createObject("fig");
    SGR_Model *m = SGR_createModel(obj, 0, 0, f.data, f.size, nullptr, "fig", 0);
    ASSERT_NE(m, nullptr);
    SGR_bindTextureObject(obj, set);
    alignas(16) static VEXO::Transform skin[FIGURE_BONES];
    for (VEXO::Transform &t : skin) t.BuildIdentity();
    SGR_setModelMatrix(m, &place);
    SGR_setObjectModelMatrix(obj, &place);
    SGR_setObjectPose(obj, skin);
    SGR_optimiseObject(obj);
    const GSFRAME frame = drawnFrame({obj}, "sgr_figure_kit.png");
    ASSERT_FALSE(HasFailure());
    // 5.15 pixels a unit across and 4.8 down; the figure's y 45 at row 224.
    const auto px = [&](float x, float y) {
        return pixelOf(frame, 320 + static_cast<int32_t>(x * 5.15f), 224 - static_cast<int32_t>((y - 45.0f) * 4.8f));
    };
    const auto near = [](uint32_t c, uint32_t rgb) {
        for (int32_t k = 0; k < 3; ++k)
            if (std::abs(static_cast<int32_t>(c >> (8 * k) & 0xFF) - static_cast<int32_t>(rgb >> (8 * k) & 0xFF)) > 0x28)
                return false;
        return true;
    };
    const struct {
        const char *part;
        float x, y;
        uint32_t rgb;
    } points[] = {{"shirt", 0, 46, 0xE00000}, {"right sleeve", -10, 58, 0xE00000}, {"left sleeve", 10, 58, 0xE00000},
                  {"shorts", 0, 33, 0x0000E0}, {"right sock", -5, 8, 0xE00000}, {"left sock", 5, 8, 0xE00000}};
    for (const auto &p : points) EXPECT_TRUE(near(px(p.x, p.y), p.rgb)) << p.part << std::hex << " " << px(p.x, p.y);
    // The face keeps its skin, shaded (green in it, unlike any of the kit's).
    EXPECT_GT(px(0, 74) >> 8 & 0xFF, 0x40u) << std::hex << px(0, 74);
}

// The kit and its lettering take the model's light sets: the figure's lit
// primitives share one irradiance block, its light variable, which the
// render layer fills before each draw from the sets and weight the model
// was given; the face, vertex-coloured, keeps its own shading.
TEST_F(SgrFigure, TheKitAndItsLetteringAreLitByTheModelsLightSets) {
    DEMOKITLOOK look;
    look.colour[0] = 0xFFE00000u, look.colour[1] = 0xFF0000E0u, look.colour[2] = 0xFFE0E000u;
    const std::vector<uint8_t> bytes = DEMOKITS_page("kit ", look, 0x52);
    void *kit = MEM_allocalign("kit page", static_cast<int32_t>(bytes.size()), 16, 0, 0);
    ASSERT_NE(kit, nullptr);
    std::memcpy(kit, bytes.data(), bytes.size());
    files.push_back(kit);
    void *halves = halvesPage(files);
    ASSERT_NE(halves, nullptr);
    FIGUREPARAMS params;
    params.kitPage = "kit ";
    params.lettering = true;
    // Two sets of even light, a quarter and the whole of the texels.
    for (int32_t set = 0; set < 2; ++set) {
        float rows[30] = {};
        rows[0] = rows[1] = rows[2] = set == 0 ? 0.25f : 1.0f;
        const VEXO::Irradiance irradiance(rows);
        SGR_setLightIrradiance(set, &irradiance, nullptr);
    }
    struct SEEN {
        uint32_t shirt, number, face;
    };
    std::vector<SEEN> seen;
    for (const float weight : {0.0f, 1.0f, 0.5f}) {
        SGR_deleteAllObjects();
        void *pages[2] = {kit, halves};
        SGR_TexObj *set = SGRTEX_createObject("kit", 2, pages);
        ASSERT_NE(set, nullptr);
        const File f = file(FIGURE_asset("fig", params));
        const MATRIX4 place = {{-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, -45, -150, 1}};  // his back to us
        SGR_Obj *obj = SGR_createObject("fig");
        SGR_Model *m = SGR_createModel(obj, 0, 0, f.data, f.size, nullptr, "fig", 0);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->lightKind, 2);
        SGR_bindTextureObject(obj, set);
        SGR_Texture *numbers = SGRTEX_getTexture(set, 0x74737420u);
        ASSERT_NE(numbers, nullptr);
        SGR_bindTexture(obj, 0x626E6D62u, numbers);  // "bnmb"
        SGR_setModelLightset(m, 0, 1, weight);
        alignas(16) static VEXO::Transform skin[FIGURE_BONES];
        for (VEXO::Transform &t : skin) t.BuildIdentity();
        SGR_setModelMatrix(m, &place);
        SGR_setObjectModelMatrix(obj, &place);
        SGR_setObjectPose(obj, skin);
        SGR_optimiseObject(obj);
        const GSFRAME frame = drawnFrame({obj}, "sgr_figure_lit.png");
        ASSERT_FALSE(HasFailure());
        const auto px = [&](float x, float y) {
            return pixelOf(frame, 320 + static_cast<int32_t>(x * 5.15f), 224 - static_cast<int32_t>((y - 45.0f) * 4.8f));
        };
        // The shirt's red beside the number, the number's red half, the
        // back of the head (its hair).
        seen.push_back({px(6.3f, 48.5f) >> 16 & 0xFF, px(-2.0f, 48.5f) >> 16 & 0xFF, px(0, 80) & 0xFFFFFF});
    }
    ASSERT_EQ(seen.size(), 3u);
    for (int32_t k = 0; k < 3; ++k) {
        const char *const what[] = {"dim", "full", "half way"};
        const uint32_t want = k == 0 ? 0x38 : k == 1 ? 0xE0 : 0x8C;  // 0xE0 x 0.25, 1, 0.625
        EXPECT_NEAR(static_cast<int32_t>(seen[k].shirt), static_cast<int32_t>(want), 0x0C) << what[k];
        EXPECT_NEAR(static_cast<int32_t>(seen[k].number), static_cast<int32_t>(k == 0 ? 0x3C : k == 1 ? 0xF0 : 0x96), 0x0C)
            << what[k];
        EXPECT_EQ(seen[k].face, seen[0].face) << what[k];
    }
    sgr_defaultLighting();
}

// The figure's skeleton in its still pose gives identity skin matrices: the
// body stands where the writer built it.
TEST_F(SgrFigure, StillPoseSkinsToIdentity) {
    const File f = file(FIGURE_asset("fig", FIGUREPARAMS{}));
    SGR_Obj *obj = SGR_createObject("fig");
    SGR_Model *m = SGR_createModel(obj, 0, 0, f.data, f.size, nullptr, "fig", 0);
    ASSERT_NE(m, nullptr);
    // The file holds its four levels, nearest first, and the skeleton.
    EXPECT_EQ(m->loader->modelCount, FIGURE_LEVELS);
    ASSERT_EQ(SGRANIM_getNumBones(obj), FIGURE_BONES);
    alignas(16) static float sqt[FIGURE_BONES * 12];
    alignas(16) static VEXO::Transform skin[FIGURE_BONES];
    SGRANIM_getStillPose(obj, sqt);
    SGRANIM_poseSQTToSkin(obj, sqt, skin);
    for (int32_t b = 0; b < FIGURE_BONES; ++b) {
        const float *m = reinterpret_cast<const float *>(&skin[b]);
        for (int32_t i = 0; i < 16; ++i) EXPECT_NEAR(m[i], i % 5 == 0 ? 1.0f : 0.0f, 1e-4f) << b << " " << i;
    }
}
}  // namespace
