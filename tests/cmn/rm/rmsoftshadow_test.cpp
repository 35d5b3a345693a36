// Soft shadows and the ball shadow: the tuning by lighting type, one soft
// shadow's corners and alpha worked by hand, foot blobs by height, the
// shadows a frame draws by day and by night, the draw array's limit, and
// the ball's shadow matrices.
#include "cmn/src/rm/rmsoftshadow.h"

#include <cmath>
#include <cstring>

#include "cmn/src/rm/rmlightman.h"
#include "cmn/src/rm/rmplayer.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wv.h"
#include "cmn/src/wv/wvworld.h"
#include "core/mem.h"
#include "lib/sgr/sgr_da.h"
#include "lib/sgr/sgr_obj.h"
#include "tests/cmn/rm/rmfixture.h"
#include "tests/cmn/rm/rmpage.h"

namespace {

class RmSoftShadow : public rmtest::Fixture {
protected:
    void SetUp() override {
        rmtest::Fixture::SetUp();
        gWVWorld = WVWORLD{};
        gRMPlayer = RMPLAYERSTATE{};
        const std::vector<uint8_t> bytes = pageWithHotspots(16, 16, {});
        image = MEM_allocalign("soft page", static_cast<int32_t>(bytes.size()), 16, 0, 0);
        std::memcpy(image, bytes.data(), bytes.size());
        page.image = static_cast<SHAPE *>(image);
        page.pageId = code("soft");
        page.inUse = 1;
        set.pages[0] = &page;
        set.count = 1;
        object.texObjs[0] = &set;
        object.texObjCount = 1;
        VAR_setInt("RMCONFIG_DATA/PLAYERSHADOW_ENABLED", 1);
        gWVWorld.nLightingType = 1;  // sunny day
        RMSOFTSHADOW_init(&object);
        ASSERT_NE(gRMDA.drawArray, nullptr);
    }
    void TearDown() override {
        RMSOFTSHADOW_purge(nullptr);
        sgrda_purge();
        MEM_free(image);
    }
    static void expectCorner(int32_t vertex, float x, float z) {
        EXPECT_NEAR(gRMDA.coords[vertex].x, x, 1e-3f) << "vertex " << vertex;
        EXPECT_EQ(gRMDA.coords[vertex].y, 0.0f);
        EXPECT_NEAR(gRMDA.coords[vertex].z, z, 1e-3f) << "vertex " << vertex;
        EXPECT_EQ(gRMDA.coords[vertex].w, 1.0f);
    }
    // The quad q's corners 1 to 4 in the order the triangles give them.
    static void expectQuad(int32_t q, const float (&c)[4][2]) {
        const int32_t order[6] = {0, 1, 2, 1, 2, 3};
        for (int32_t k = 0; k < 6; ++k) expectCorner(6 * q + k, c[order[k]][0], c[order[k]][1]);
    }
    static uint32_t alphaOf(int32_t q) { return gRMDA.colours[6 * q] >> 24; }
    void *image = nullptr;
    SGR_Texture page{};
    SGR_TexObj set{};
    SGR_Obj object{};
};

TEST_F(RmSoftShadow, TuningFollowsTheLightingType) {
    struct Case {
        int32_t enabled, type, night;
        float v0, v1, horizontal, adjust0, minAlpha, maxAlpha;
    } cases[] = {
        {0, 1, 0, 0.8f, 0.8f, 0.5f, 2.0f, 16, 10},   {1, 4, 0, 0.59f, 0.59f, 0.1f, 1.0f, 72, 50},
        {1, 0, 0, 0.8f, 0.8f, 0.5f, 1.45f, 34, 10},  {1, 2, 0, 0.8f, 0.8f, 0.5f, 1.45f, 16, 10},
        {1, 3, 1, 1.5f, 3.0f, 0.5f, 1.0f, 32, 10},   {1, 5, 1, 1.5f, 3.0f, 0.5f, 1.0f, 16, 10},
        {1, 1, 0, 1.0f, 1.0f, 0.5f, 1.0f, 16, 10},
    };
    for (const Case &c : cases) {
        VAR_setInt("RMCONFIG_DATA/PLAYERSHADOW_ENABLED", c.enabled);
        gWVWorld.nLightingType = c.type;
        gWVWorld.bNight = c.night;
        RMSOFTSHADOW_ChooseSettingsBasedOnTimeOfDay();
        EXPECT_FLOAT_EQ(gVerticalSizeMultiplier[0], c.v0) << c.type;
        EXPECT_FLOAT_EQ(gVerticalSizeMultiplier[3], c.v1) << c.type;
        EXPECT_FLOAT_EQ(gHorizontalSizeMultiplier[2], c.horizontal) << c.type;
        EXPECT_FLOAT_EQ(gShadowAdjustment[0], c.adjust0) << c.type;
        EXPECT_FLOAT_EQ(gShadowAdjustment[1], 1.0f) << c.type;
        EXPECT_FLOAT_EQ(gMinDistanceAlpha, c.minAlpha) << c.type;
        EXPECT_FLOAT_EQ(gMaxDistanceAlpha, c.maxAlpha) << c.type;
    }
}

TEST_F(RmSoftShadow, OneSoftShadowWorkedByHand) {
    // Light 0 at (0, 100, -100); feet at the origin, head 50 up: the head
    // falls at z = 100, so d = 100 along +z.  Sunny day: length 1.0, width
    // 0.5; m = 10, half width (100 + 20) x 0.5 x 0.5 x 48 / 71.
    gWVWorld.shadowLights[4] = {0.0f, 100.0f, -100.0f};
    gWVWorld.shadowLights[5] = {0.0f, 100.0f, -100.0f};
    gWVWorld.bNight = 0;
    RMSOFTSHADOW_ChooseSettingsBasedOnTimeOfDay();
    const COORD3 feet = {0.0f, 0.0f, 0.0f}, head = {0.0f, 50.0f, 0.0f};
    const float w = 30.0f * 48.0f / 71.0f;
    RMDA_lock(&gRMDA);
    RMSOFTSHADOW_drawSoftShadow(&feet, &head, 0, 0.0f, 0.0f);
    ASSERT_EQ(gRMDA.count, 2);
    expectQuad(0, {{-w, -10.0f}, {w, -10.0f}, {-w, 110.0f}, {w, 110.0f}});
    // t = 100 / (2 x 50) = 1: base = the long-shadow alpha 10; the light's
    // distance term 100 / 60000 x 0.3 leaves 9.9995, truncated to 9.
    EXPECT_EQ(gRMDA.colours[0], 0x09FFFFFFu);
    EXPECT_EQ(gRMDA.colours[5], 0x09FFFFFFu);
    // Half in the stands' shadow and random 0.4: (7.5 - 0.0005) x 0.9.
    RMSOFTSHADOW_drawSoftShadow(&feet, &head, 0, 0.5f, 0.4f);
    EXPECT_EQ(alphaOf(1), 6u);
    // At night light 1's shadow is three times as long along z.
    gWVWorld.nLightingType = 3;
    gWVWorld.bNight = 1;
    RMSOFTSHADOW_ChooseSettingsBasedOnTimeOfDay();
    RMSOFTSHADOW_drawSoftShadow(&feet, &head, 1, 0.0f, 0.0f);
    expectQuad(2, {{-w, -10.0f}, {w, -10.0f}, {-w, 310.0f}, {w, 310.0f}});
    // A light straight above: no length, no shadow (and no NaN corners).
    gWVWorld.shadowLights[4] = {0.0f, 100.0f, 0.0f};
    RMSOFTSHADOW_drawSoftShadow(&feet, &head, 0, 0.0f, 0.0f);
    EXPECT_EQ(gRMDA.count, 6);
    RMDA_renderIn3D(&gRMDA);
}

TEST_F(RmSoftShadow, FootBlobsFadeAndGrowWithHeight) {
    const struct {
        float y;
        uint32_t alpha;
        float half;
    } cases[] = {
        {0.0f, 42, 3.2f},  // below the foot's rest height: as at rest
        {7.4f, 42, 3.2f},
        {32.0f, 20, (48.0f * (24.6f / 49.1f) + 6.4f * (24.5f / 49.1f)) * 0.5f},
        {56.4f, 0, (48.0f * (49.0f / 49.1f) + 6.4f * (0.1f / 49.1f)) * 0.5f},
        {56.5f, 0, 24.0f},
        {90.0f, 0, 24.0f},
    };
    RMDA_lock(&gRMDA);
    int32_t q = 0;
    for (const auto &c : cases) {
        const COORD3 foot = {10.0f, c.y, -20.0f};
        RMSOFTSHADOW_drawFootShadow(&foot, 0.0f);
        const float s = c.half;
        SCOPED_TRACE(c.y);
        expectQuad(q, {{10 - s, -20 - s}, {10 + s, -20 - s}, {10 - s, -20 + s}, {10 + s, -20 + s}});
        EXPECT_EQ(alphaOf(q), c.alpha);
        ++q;
    }
    // Full light blend halves the alpha.
    const COORD3 foot = {0.0f, 7.4f, 0.0f};
    RMSOFTSHADOW_drawFootShadow(&foot, 1.0f);
    EXPECT_EQ(alphaOf(q), 21u);
}

TEST_F(RmSoftShadow, AFrameDrawsThePeopleOnTheFieldAndTheBall) {
    auto frame = [&](int32_t lighting, int32_t night) {
        gWVWorld.nLightingType = lighting;
        gWVWorld.bNight = night;
        WV_chooseShadowConfiguration();
        WVPLAYER &p = gWVWorld.player[4];
        p.bVisible = p.bOnField = 1;
        p.position = {100.0f, 0.0f, 200.0f};
        WVPLAYER &off = gWVWorld.player[5];  // culled this frame
        off.bVisible = 0;
        off.bOnField = 1;
        gWVWorld.player[6].bVisible = 1;  // off the field
        gWVWorld.ball.position = {0.0f, 20.0f, 0.0f};
        RMSOFTSHADOW_render(nullptr);
        return gRMDA.count;
    };
    // An overcast day: one soft shadow each for the person and the ball,
    // and a foot blob for the ball (the person's object is unknown here, so
    // of low detail: no foot blobs).
    const int32_t day = frame(0, 0);
    ASSERT_EQ(gWVWorld.nNumSoftShadows, 1);
    ASSERT_EQ(gWVWorld.bFootShadows, 1);
    EXPECT_EQ(day, 2 * (1 + 1) + 2);
    // A clear night: three soft shadows each, the first 1.5 and the others
    // 3.0 times as long along z (all from the same feet).
    const int32_t night = frame(3, 1);
    ASSERT_EQ(gWVWorld.nNumSoftShadows, 3);
    EXPECT_EQ(night, 2 * (3 + 3) + 2);
    EXPECT_FLOAT_EQ(gVerticalSizeMultiplier[0], 1.5f);
    EXPECT_FLOAT_EQ(gVerticalSizeMultiplier[1], 3.0f);
    EXPECT_FLOAT_EQ(gVerticalSizeMultiplier[2], 3.0f);
    // Shadows switched off: the tuning still runs, nothing is drawn.
    VAR_setInt("RMCONFIG_DATA/PLAYERSHADOW_ENABLED", 0);
    gRMDA.count = 0;
    EXPECT_EQ(frame(1, 0), 0);
    EXPECT_EQ(gWVWorld.nNumSoftShadows, 0);
    EXPECT_EQ(gWVWorld.bFootShadows, 0);
    EXPECT_FLOAT_EQ(gVerticalSizeMultiplier[0], 0.8f);
    EXPECT_FLOAT_EQ(gShadowAdjustment[0], 2.0f);
}

TEST_F(RmSoftShadow, TheDrawArrayRefusesQuadsBeyondItsTriangles) {
    RMDA_lock(&gRMDA);
    const COORD3 foot = {0.0f, 0.0f, 0.0f};
    for (int32_t i = 0; i < RMSOFTSHADOW_TRIANGLES; ++i) RMSOFTSHADOW_drawFootShadow(&foot, 0.0f);
    EXPECT_EQ(gRMDA.count, RMSOFTSHADOW_TRIANGLES);
    EXPECT_EQ(gRMDA.colours[RMSOFTSHADOW_TRIANGLES * 3], 0u) << "nothing written past the triangles";
}

TEST_F(RmSoftShadow, WithoutItsTextureTheModuleDrawsNothing) {
    RMSOFTSHADOW_init(nullptr);
    EXPECT_EQ(gRMDA.drawArray, nullptr);
    gWVWorld.nNumSoftShadows = 1;
    gWVWorld.player[0].bVisible = gWVWorld.player[0].bOnField = 1;
    RMSOFTSHADOW_render(nullptr);  // nothing to draw into: no crash
    EXPECT_EQ(gRMDA.count, 0);
}

TEST_F(RmSoftShadow, TheBallTakesAShadowMatrixPerLightAndItsLightBlend) {
    gWVWorld.shadowLights[0] = {0.3f, 1.0f, 0.2f};
    gWVWorld.ball.position = {50.0f, 10.0f, -40.0f};
    gWVWorld.ball.bDrawShadow[0] = 1;
    gWVWorld.ball.fLightInterpolateValue = 0.7f;
    RMBALLSHADOW_render(nullptr);
    MATRIX4 expected;
    WV_getShadowMatrix(0, &gWVWorld.ball.position, &expected);
    EXPECT_EQ(std::memcmp(&gWVWorld.ball.shadowTransform[0], &expected, sizeof expected), 0);
    for (float v : gWVWorld.ball.shadowTransform[1].m) EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(gWVWorld.ball.fLightInterpolateValue, 0.0f) << "no coverage map: fully lit";
}

}  // namespace
