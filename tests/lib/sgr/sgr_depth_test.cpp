// Models from the model-asset writer drawn through the viewport's
// projection, the microprogram and the GS: they keep the default depth
// test (of two overlapping models the nearer one shows, whichever is drawn
// first), and a line method's line list stays whole where a quad thinner
// than a pixel breaks up.
#include <vector>

#include "tests/lib/sgr/sgrfixture.h"

namespace {

constexpr uint32_t RED = 0x800000F0u, BLUE = 0x80F00000u;

// A square of one colour, 2 h wide, centred on the view axis at depth z.
MODELASSETMODEL square(const char *name, float h, float z, uint32_t colour) {
    MODELASSETPRIM p;
    p.method = "SingleDrawGouraud";
    const float corners[6][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, -h}, {h, h}, {-h, h}};
    for (const auto &c : corners) {
        MODELASSETVERTEX v;
        v.pos[0] = c[0], v.pos[1] = c[1], v.pos[2] = z;
        v.colour = colour;
        p.vertices.push_back(v);
    }
    MODELASSETMODEL m;
    m.name = name;
    m.mid[2] = z;
    m.radius = 2.0f * h;
    m.prims = {p};
    return m;
}

using SgrDepth = SgrFixture;

TEST_F(SgrDepth, TheNearerModelWinsInEitherDrawOrder) {
    // The far square is larger: its rim shows round the near one.
    MODELASSET asset;
    asset.models = {square("near", 40.0f, -300.0f, RED), square("far", 160.0f, -900.0f, BLUE)};
    const File f = file(asset);
    const MATRIX4 identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    SGR_Obj *nearObj = SGR_createObject("near");
    SGR_Obj *farObj = SGR_createObject("far");
    for (SGR_Obj *o : {nearObj, farObj}) {
        SGR_Model *m = SGR_createModel(o, 0, 0, f.data, f.size, nullptr, o == nearObj ? "near" : "far", 0);
        ASSERT_NE(m, nullptr);
        SGR_setModelMatrix(m, &identity);
        SGR_setObjectModelMatrix(o, &identity);
        SGR_optimiseObject(o);
    }
    auto red = [](uint32_t c) { return c >> 16 >= 0xE0u && (c & 0xFFFFu) < 0x1000u; };
    auto blue = [](uint32_t c) { return (c & 0xFFu) >= 0xE0u && c >> 8 < 0x10u; };
    const struct {
        const char *png;
        SGR_Obj *first, *second;
    } orders[] = {{"sgr_depth_nearfirst.png", nearObj, farObj}, {"sgr_depth_farfirst.png", farObj, nearObj}};
    for (const auto &o : orders) {
        const GSFRAME frame = drawnFrame({o.first, o.second}, o.png);
        ASSERT_FALSE(HasFailure()) << o.png;
        EXPECT_TRUE(red(pixelOf(frame, 320, 224))) << o.png << std::hex << " " << pixelOf(frame, 320, 224);
        // 120 pixels from the centre (near square to 103, far to 137): past the near square, on the far one.
        EXPECT_TRUE(blue(pixelOf(frame, 320 + 120, 224))) << o.png << std::hex << " " << pixelOf(frame, 440, 224);
    }
}

// A white marking on the ground 300 units below the eye, 10 units wide,
// running across the view at some 3,000 units off (a little askew), and the
// column of the picture where it crosses: white or not in each of the rows
// about it.
TEST_F(SgrDepth, AFarMarkingsLineStaysWholeWhereItsQuadBreaksUp) {
    constexpr uint32_t WHITE = 0x80F0F0F0u;
    const auto at = [](float x, float z) {
        MODELASSETVERTEX v;
        v.pos[0] = x, v.pos[1] = -300.0f, v.pos[2] = z - 3000.0f + 0.03f * x;
        v.colour = WHITE;
        return v;
    };
    MODELASSETPRIM quad;
    quad.method = "SingleDrawGouraud";
    for (const auto &c : {at(-1200, -5), at(1200, -5), at(1200, 5), at(-1200, -5), at(1200, 5), at(-1200, 5)})
        quad.vertices.push_back(c);
    MODELASSETPRIM line;
    line.method = "Line";
    line.lines = true;
    for (int32_t i = 0; i < 50; ++i)  // pieces of 48 units
        line.vertices.push_back(at(-1200.0f + 48.0f * i, 0)), line.vertices.push_back(at(-1152.0f + 48.0f * i, 0));
    const MATRIX4 identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    // Of the columns the marking crosses near the middle, those that show
    // no white (a line a pixel wide shows at about half its white after
    // the display's flicker filter).
    const auto gaps = [&](const std::vector<MODELASSETPRIM> &prims, const char *png) {
        MODELASSET asset;
        MODELASSETMODEL m;
        m.name = "mark";
        m.mid[1] = -300.0f, m.mid[2] = -3000.0f;
        m.radius = 1300.0f;
        m.prims = prims;
        asset.models = {m};
        const File f = file(asset);
        SGR_deleteAllObjects();
        SGR_Obj *o = SGR_createObject(png);
        SGR_Model *model = SGR_createModel(o, 0, 0, f.data, f.size, nullptr, "mark", 0);
        EXPECT_NE(model, nullptr);
        if (!model) return -1;
        SGR_setModelMatrix(model, &identity);
        SGR_setObjectModelMatrix(o, &identity);
        SGR_optimiseObject(o);
        const GSFRAME frame = drawnFrame({o}, png);
        int32_t missing = 0;
        for (int32_t x = 220; x < 420; ++x) {
            bool white = false;
            for (int32_t y = 224 + 20; y < 224 + 90; ++y) {
                const uint32_t c = pixelOf(frame, x, y);
                white = white || ((c >> 16 & 0xFF) > 0x40 && (c & 0xFF) > 0x40);  // the grass has neither
            }
            missing += !white;
        }
        return missing;
    };
    EXPECT_GT(gaps({quad}, "sgr_mark_quad.png"), 20) << "the quad alone breaks into dashes";
    EXPECT_EQ(gaps({quad, line}, "sgr_mark_line.png"), 0);
}

}  // namespace
