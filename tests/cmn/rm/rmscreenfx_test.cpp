// Screen effects: fog and sky veil only in rain, the film grain's switch and
// colour by lighting, the grain moving every frame, the pitch depth pass and
// the full-screen quad.
#include "cmn/src/rm/rmscreenfx.h"

#include "cmn/src/util/var.h"
#include "cmn/src/wv/wvworld.h"
#include "lib/sgr/sgr_fog.h"
#include "lib/sgr/sgr_im.h"
#include "tests/lib/sgr/sgrfixture.h"

namespace {

class RmScreenFx : public SgrFixture {
protected:
    void SetUp() override {
        SgrFixture::SetUp();
        VAR_purge();
        ASSERT_EQ(VAR_init(200, 8192, 0), 1);
        gWVWorld.pitch.dimensions[0] = 3000.0f;
        gWVWorld.pitch.dimensions[1] = 5000.0f;
    }
    void TearDown() override {
        VAR_purge();
        gWVWorld.nWeather = 0;
        gWVWorld.nLightingType = 0;
        SgrFixture::TearDown();
    }
    // The colours of the primitives ended since the last clear, oldest first.
    static std::vector<uint32_t> drawnColours() {
        std::vector<uint32_t> out;
        for (int32_t n = SGRIM_keptCount() - 1; n >= 0; --n)
            if (const SGRIM_KEPTPRIM *p = SGRIM_keptPrimitive(n)) out.push_back(p->colour[0]);
        return out;
    }
};

TEST_F(RmScreenFx, PassesByWeatherLightingAndGrainSwitch) {
    static const struct {
        int32_t weather, lighting, grainKey;  // -1: the key is absent
        int32_t fog;
        uint32_t grainColour;  // 0: no grain drawn
    } rows[] = {
        {1, 2, -1, 1, 0},           {1, 0, 1, 1, 0x28BEBEBEu},  {0, 0, 1, 0, 0x28BEBEBEu},
        {0, 2, 0, 0, 0},            {1, 1, 1, 0, 0x28ABFFFFu},  {1, 3, 1, 0, 0x28BEBEBEu},
        {1, 4, 1, 0, 0x2D81BEBEu},  {0, 4, -1, 0, 0},           {1, 5, 2, 0, 0x28BEBEBEu},
    };
    for (const auto &r : rows) {
        VAR_purge();
        ASSERT_EQ(VAR_init(200, 8192, 0), 1);
        if (r.grainKey >= 0) VAR_setInt("FILM_GRAIN_ON", r.grainKey);
        gWVWorld.nWeather = r.weather;
        gWVWorld.nLightingType = r.lighting;
        RMSCREENFX_init(nullptr);
        const std::string at = std::to_string(r.weather) + "/" + std::to_string(r.lighting) + "/" +
                               std::to_string(r.grainKey);
        EXPECT_EQ(sScreenFXConfig.fogEnabled, r.fog) << at;
        SGRIM_clearKept();
        RMSCREENFX_render(nullptr);
        RMSCREENFX_renderSkyFog(nullptr);
        std::vector<uint32_t> want = {0x00000000u};  // the pitch's depth pass
        if (r.grainColour) want.push_back(r.grainColour);
        if (r.fog) want.push_back(0x88404040u);  // the sky veil
        EXPECT_EQ(drawnColours(), want) << at;
    }
    // The rain's fog values go to the render layer.
    EXPECT_EQ(SGRFOG_getStoredParams()->red, 60);
    EXPECT_FLOAT_EQ(SGRFOG_getStoredParams()->density, 0.47f);
}

TEST_F(RmScreenFx, GrainMovesEveryFrameAndCoversTheScreen) {
    VAR_setInt("FILM_GRAIN_ON", 1);
    gWVWorld.nLightingType = 1;
    RMSCREENFX_init(nullptr);
    float u[3], v[3];
    for (int32_t i = 0; i < 3; ++i) {
        SGRIM_clearKept();
        RMSCREENFX_render(nullptr);
        RMSCREENFX_grainOffset(&u[i], &v[i]);
        EXPECT_GE(u[i], 0.0f);
        EXPECT_LT(u[i], 1.0f);
        EXPECT_GE(v[i], 0.0f);
        EXPECT_LT(v[i], 1.0f);
        const SGRIM_KEPTPRIM *p = SGRIM_keptPrimitive(0);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->count, 6);
        // Triangles 0-1-2 and 1-2-3 over the window; the noise repeats 2.5
        // times across and 1.75 times down.
        EXPECT_EQ(p->vertex[1].x, SGR_getWindowWidth());
        EXPECT_EQ(p->vertex[5].y, SGR_getWindowHeight());
        EXPECT_FLOAT_EQ(p->st[5][0] - p->st[0][0], 2.5f);
        EXPECT_FLOAT_EQ(p->st[5][1] - p->st[0][1], 1.75f);
        EXPECT_FLOAT_EQ(p->st[0][0], u[i]);
    }
    EXPECT_NE(u[0], u[1]);
    EXPECT_NE(u[1], u[2]);
    EXPECT_NE(v[0], v[1]);
    // The depth pass covers the pitch at y 0.
    const SGRIM_KEPTPRIM *depth = SGRIM_keptPrimitive(1);
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->vertex[0].x, -3000.0f);
    EXPECT_EQ(depth->vertex[5].z, 5000.0f);
    EXPECT_EQ(depth->vertex[3].y, 0.0f);
    EXPECT_EQ(SGRIM_zTestOn(), 1);  // on again after the full-screen quad
}

}  // namespace
