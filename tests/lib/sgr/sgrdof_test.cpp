// Depth of field: the parameter table, the lens numbers and layer depths,
// the effect made only when switched on, and its passes on the stand-ins.
#include "lib/sgr/sgrdof.h"

#include <cstdlib>
#include <string>

#include "lib/sgr/sgr_im.h"
#include "lib/sgr/sgrext_ps2dof.h"
#include "lib/sgr/sgrstate.h"
#include "platform/gs/display/display.h"
#include "platform/gs/vu1/vu1.h"
#include "tests/lib/sgr/sgrfixture.h"

namespace {

TEST(SgrDofParams, StartValuesAndIndexBounds) {
    const float start[SGRDOF_VALUES] = {0, 0, 500, 1, 3500, 1, 19.05f};
    for (int32_t i = 0; i < SGRDOF_VALUES; ++i) EXPECT_EQ(SGRDOF_getParam(i), start[i]) << i;
    SGRDOF_setParam(7, 5.0f);
    SGRDOF_setParam(-1, 5.0f);
    EXPECT_EQ(SGRDOF_getParam(7), 0.0f);
    SGRDOF_setParam(4, 1200.0f);
    EXPECT_EQ(gfDOFValues[4], 1200.0f);
    SGRDOF_setParam(4, 3500.0f);
}

TEST(SgrDofLens, LimitsAndOrthographicDepth) {
    cSGR_DepthOfField d = {};
    d.mK = 19.05f;
    d.mNear = 20.0f;
    d.mFar = 17500.0f;
    d.mNearWeight = d.mFarWeight = 1.0f;
    const float s = 3500.0f * 19.05f;  // 66,675 mm
    // H = f^2 / (N c) = 500,000 mm at c = 0.5.
    EXPECT_NEAR(d.HyperFocal(500, 1, 0.5f), 500000.0 / 19.05, 0.05);
    EXPECT_NEAR(d.FarFieldLimit(500, 1, s, 0.5f), 4034.0, 1.0);
    EXPECT_NEAR(d.NearFieldLimit(500, 1, s, 0.5f), 500000.0 * 66675 / (500000 + 66175) / 19.05, 0.5);
    // c = 0.75 / b + 0.5 with b = 1: H = 200,000.
    EXPECT_NEAR(d.FarFieldLimit(500, 1, s, 1.25f), 200000.0 * 66675 / (200000 - 66175) / 19.05, 0.5);

    // F + n - F n / d, held to [n, F].
    const struct {
        float d, want;
    } rows[] = {{20, 20}, {17500, 17500}, {40, 17500 + 20 - 17500 * 20 / 40.0f}, {10, 20}, {1e9f, 17500}, {0, 20}};
    for (const auto &r : rows) EXPECT_NEAR(d.PerspectiveDistancetoOrthoDistance(r.d), r.want, 0.01) << r.d;

    // Near layers 128 .. 0 when the near plane lies inside the near limit,
    // then the far layers inside the frustum; depths negated.
    cSGR_DepthOfField::Layer l[cSGR_DepthOfField::MAX_LAYERS];
    const int32_t n = d.BuildLayers(500, 1, s, 1, l);
    // The last far limit (c = 3.5) lies past the far plane: no 128 layer.
    const int32_t alphas[] = {128, 96, 64, 32, 0, 16, 32, 64, 96};
    ASSERT_EQ(n, 9);
    for (int32_t i = 0; i < n; ++i) EXPECT_EQ(l[i].alpha, alphas[i]) << i;
    EXPECT_EQ(l[0].depth, -20.0f);
    EXPECT_NEAR(l[4].depth, -d.PerspectiveDistancetoOrthoDistance(d.NearFieldLimit(500, 1, s, 0.5f)), 1e-3);
    EXPECT_NEAR(l[5].depth, -d.PerspectiveDistancetoOrthoDistance(4034.0f), 0.05);
    // Weights scale the alphas, truncated; a far limit past the far plane
    // draws no layer; a near plane past the near limit draws one 0 layer.
    d.mNearWeight = 0.7f;
    d.mFar = 4000.0f;
    d.BuildLayers(500, 1, s, 1, l);
    EXPECT_EQ(l[1].alpha, 67);
    EXPECT_EQ(d.BuildLayers(500, 1, s, 1, l), 5);
    d.mNear = 3200.0f;
    d.mFar = 17500.0f;
    ASSERT_EQ(d.BuildLayers(500, 1, s, 1, l), 5);
    EXPECT_EQ(l[0].alpha, 0);
    EXPECT_EQ(l[0].depth, -3200.0f);
}

class SgrDof : public SgrFixture {
protected:
    void TearDown() override {
        SGRDOF_setParam(0, 0.0f);
        SGRDOF_setParam(1, 0.0f);
        SgrFixture::TearDown();
    }
};

TEST_F(SgrDof, OffDrawsNothingNotEvenTheEffect) {
    SGR_beginFrame(1);
    SGRDOF_render();
    SGR_endFrame();
    EXPECT_EQ(gpDOF, nullptr);
}

// A near quad over the left half of the view, a far one over the right
// half, and a bright stripe across both so the blur shows.
void scene() {
    SGRIM_setBlendFunc(2);
    SGRIM_enableZTest(1);
    SGRIM_setTextureFromShape(nullptr);
    auto quad = [](float x0, float y0, float x1, float y1, float z, uint32_t colour) {
        const float v[6][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y0}, {x0, y1}, {x1, y1}};
        SGRIM_colour(colour);
        SGRIM_begin(SGRIM_TRIANGLES);
        for (const auto &c : v) {
            const COORD4 p = {c[0], c[1], z, 1};
            SGRIM_vertex(&p);
        }
        SGRIM_end();
    };
    quad(-3500, -3500, 0, 3500, -3500, 0xFF2080C0u);  // in focus
    quad(0, -16000, 16000, 16000, -16000, 0xFF2080C0u);
    SGRIM_enableZTest(0);
    SGR_enableScreenSpaceMatrix(1);
    for (int32_t i = 0; i < 8; ++i) quad(40.0f + 72 * i, 200, 52.0f + 72 * i, 250, 0, 0xFFFFFFFFu);
    SGR_enableScreenSpaceMatrix(0);
}

TEST_F(SgrDof, PassesBlendByTheirWeightsAndTheLayersGreyTheAlpha) {
    const struct {
        float show;
        const char *file;
        uint32_t crc;
    } rows[] = {
        // The blur amounts as grey: none on the near half in focus, some on
        // the far half and on the stripes in front of the focus.
        {1.0f, "sgr_dof_show.png", 0xC18278F6u},
        // The far half's stripes softened, the near half's sharp.
        {0.0f, "sgr_dof.png", 0xAA76333Eu},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.file);
        SGRDOF_setParam(0, 1.0f);
        SGRDOF_setParam(1, r.show);
        for (int32_t i = 0; i < 4; ++i) {
            SGR_beginFrame(1);
            scene();
            SGRDOF_render();
            SGR_endFrame();
        }
        ASSERT_NE(gpDOF, nullptr);
        EXPECT_EQ(VU1_error(), 0) << VU1_message();
        // Down-sample (no blending), three weighted passes each way, the
        // final blend by destination alpha.
        const uint64_t passes[] = {0, 0x2C000000A8ull, 0x2A00000068ull, 0x2A00000068ull,
                                   0x2C000000A8ull, 0x2A00000068ull, 0x2A00000068ull, 0x4000000054ull};
        ASSERT_EQ(gpDOF->mPassCount, 8);
        for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(gpDOF->mPassAlpha[i], passes[i]) << i;
        EXPECT_GT(gpDOF->mLayerCount, 0);

        GSFRAME frame;
        ASSERT_EQ(GSDISPLAY_readout(&frame), 1);
        if (const char *dir = std::getenv("QURO_FRAMES")) GSPNG_write((std::string(dir) + "/" + r.file).c_str(), frame);
        EXPECT_EQ(GSDISPLAY_lastFrame()->rgb, frame.rgb);
        EXPECT_EQ(GSDISPLAY_lastFrameCrc(), r.crc);
    }
    // Purged with all objects.
    SGR_deleteAllObjects();
    EXPECT_EQ(gpDOF, nullptr);
}
}  // namespace
