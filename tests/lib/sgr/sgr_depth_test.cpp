// Models from the model-asset writer keep the default depth test: of two
// overlapping models the nearer one shows, whichever is drawn first,
// through the viewport's projection, the microprogram and the GS.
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

}  // namespace
