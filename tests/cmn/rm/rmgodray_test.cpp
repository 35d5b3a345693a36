// Light shafts: how much of a beam's colour shows as it turns from the
// camera, which squares each pass draws before and after the quality
// adjustment, the fade near the eye, the beam limit and day matches.
#include "cmn/src/rm/rmgodray.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/rm/rmeffects.h"
#include "cmn/src/wv/wvworld.h"
#include "core/matrix.h"
#include "core/mem.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgr_da.h"
#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgr_tex.h"
#include "tests/cmn/rm/rmfixture.h"
#include "tests/cmn/rm/rmpage.h"
#include "tools/lib/effectswriter.h"

namespace {

EFFECTLINE beam(float z) { return {"godray", "neutral", {0.0f, 0.0f, z}, {0.0f, 0.0f, 0.0f}, {}, {200, 100, 50, 255}}; }

class RmGodray : public rmtest::Fixture {
protected:
    void SetUp() override {
        rmtest::Fixture::SetUp();
        gWVWorld = WVWORLD{};
        gWVWorld.bNight = 1;
        const std::vector<uint8_t> bytes = pageWithHotspots(16, 16, {});
        image = MEM_allocalign("GODR page", static_cast<int32_t>(bytes.size()), 16, 0, 0);
        std::memcpy(image, bytes.data(), bytes.size());
        page.image = static_cast<SHAPE *>(image);
        page.pageId = code("GODR");
        page.inUse = 1;
        set.pages[0] = &page;
        set.count = 1;
        object.texObjs[0] = &set;
        object.texObjCount = 1;
        SGR_setModelViewMatrix(&identitymatrix4);
        SGR_setPerspectiveMatrix(22.5f, 20.0f, 17500.0f);
        load({beam(-20000.0f)});
    }
    void TearDown() override {
        RMGODRAY_purge(nullptr);
        RMEFFECTS_deleteEffects();
        sgrda_purge();
        MEM_free(image);
    }
    void load(const std::vector<EFFECTLINE> &lines) {
        const std::string text = EFFECTSWRITER_text(lines);
        RMEFFECTS_parseEffectsData(text.c_str(), static_cast<int32_t>(text.size()));
        RMGODRAY_init(&object);
    }
    // The beam's view with m22 = c: the camera turned about x.
    static MATRIX4 viewWith(float c) {
        MATRIX4 beamM, camera = identitymatrix4, view;
        const float s = std::sqrt(1.0f - c * c);
        camera[5] = c;
        camera[6] = s;
        camera[9] = -s;
        camera[10] = c;
        RMGODRAY_beamMatrix(&g_sGodRay.beams[0], &beamM);
        MATRIX4_mult(&beamM, &camera, &view);
        return view;
    }
    // The z of every square pass p builds (the first vertex of each).
    static std::vector<int32_t> squares(int32_t pass) {
        g_sGodRay.beams[0].cursor = 0;
        const MATRIX4 v = viewWith(1.0f);
        const int32_t n = _drawRay(&v, pass, 0);
        std::vector<int32_t> z;
        for (int32_t t = 0; t < n; t += 2) z.push_back(static_cast<int32_t>(std::lround(g_sGodRay.coords[3 * t].z)));
        return z;
    }
    void *image = nullptr;
    SGR_Texture page{};
    SGR_TexObj set{};
    SGR_Obj object{};
};

TEST_F(RmGodray, TheColourScalesWithTheBeamFacingTheCamera) {
    ASSERT_EQ(g_sGodRay.count, 1);
    EXPECT_FLOAT_EQ(fFade, -0.48f);
    static const struct {
        float m22;
        int32_t triangles;
        uint32_t colour;
    } cases[] = {
        {0.47f, 0, 0},
        {0.48f, 6, 128u << 24},                                  // facing, but at no strength
        {1.0f, 6, 128u << 24 | 13u << 16 | 26u << 8 | 52u},      // 0.52 of (200, 100, 50), halved
    };
    for (const auto &c : cases) {
        g_sGodRay.beams[0].cursor = 0;
        const MATRIX4 v = viewWith(c.m22);
        ASSERT_FLOAT_EQ(v[10], c.m22);
        EXPECT_EQ(_drawRay(&v, 0, 0), c.triangles) << c.m22;
        if (c.triangles) { EXPECT_EQ(g_sGodRay.colours[0], c.colour) << c.m22; }
    }
    // The two triangles of a square and their texture coordinates.
    const float s = 50.0f + 244.0f * 5.0f;
    const float xy[6][2] = {{-s, -s}, {s, s}, {-s, s}, {-s, -s}, {s, -s}, {s, s}};
    const float uv[6][2] = {{0, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}};
    for (int32_t k = 0; k < 6; ++k) {
        EXPECT_FLOAT_EQ(g_sGodRay.coords[k].x, xy[k][0]);
        EXPECT_FLOAT_EQ(g_sGodRay.coords[k].y, xy[k][1]);
        EXPECT_EQ(g_sGodRay.uvs[k].x, uv[k][0]);
        EXPECT_EQ(g_sGodRay.uvs[k].y, uv[k][1]);
    }
}

TEST_F(RmGodray, PassesSplitTheSquaresBeforeAndAfterTheQualityAdjustment) {
    const int32_t L = -20000;
    EXPECT_EQ(squares(0), (std::vector<int32_t>{L + 244, L + 944, L + 1644}));
    EXPECT_EQ(squares(1), (std::vector<int32_t>{L + 2344}));
    // The first drawn frame adjusts the beam once: three squares 933.3 apart,
    // the colour spread over fewer squares.
    RMGODRAY_renderpass1(nullptr);
    RMGODRAY_renderpass1(nullptr);
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(RMGODRAY_config[0].squares, 3);
    EXPECT_NEAR(RMGODRAY_config[0].spacing, 933.33f, 0.01f);
    EXPECT_FLOAT_EQ(RMGODRAY_config[0].growth, 2.9f) << "dry weather";
    EXPECT_EQ(RMGODRAY_config[0].colour[0], 255) << "capped";
    EXPECT_EQ(RMGODRAY_config[0].colour[1], 133);
    EXPECT_EQ(squares(0), (std::vector<int32_t>{L + 244, L + 1177}));
    EXPECT_EQ(squares(1), (std::vector<int32_t>{L + 2111}));
    // In the rain the beam keeps its own growth.
    gWVWorld.nWeather = 1;
    RMGODRAY_init(&object);
    RMGODRAY_renderpass1(nullptr);
    EXPECT_FLOAT_EQ(RMGODRAY_config[0].growth, 5.0f);
}

TEST_F(RmGodray, SquaresFadeNearTheEye) {
    // Square 0 lies d beyond the near plane (20).
    static const struct {
        float d;
        int32_t triangles;
        uint32_t red;
    } cases[] = {{-10.0f, 0, 0}, {0.0f, 2, 0}, {200.0f, 2, 26}, {400.0f, 2, 52}, {1000.0f, 2, 52}};
    for (const auto &c : cases) {
        g_sGodRay.beams[0].light[2] = -(c.d + 20.0f) - 244.0f;
        RMGODRAY_config[0] = g_sGodRay.beams[0];
        RMGODRAY_config[0].squares = 1;
        g_sGodRay.beams[0].cursor = 0;
        const MATRIX4 v = viewWith(1.0f);
        EXPECT_EQ(_drawRay(&v, 0, 0), c.triangles) << c.d;
        if (c.triangles) { EXPECT_EQ(g_sGodRay.colours[0] & 0xFF, c.red) << c.d; }
    }
}

TEST_F(RmGodray, AtMostTwentyBeamsAndNoneInADayMatch) {
    std::vector<EFFECTLINE> lines(21, beam(-20000.0f));
    load(lines);
    EXPECT_EQ(g_sGodRay.count, RMGODRAY_BEAMS);
    RMGODRAY_renderpass1(nullptr);
    EXPECT_EQ(counter, RMGODRAY_BEAMS) << "every beam adjusted once";
    EXPECT_GT(g_sGodRay.beams[19].cursor, 0) << "drawn";
    // A day match after the night match: the beams exist but stay dark.
    gWVWorld.bNight = 0;
    load(lines);
    EXPECT_EQ(bRender, 0);
    RMGODRAY_renderpass1(nullptr);
    RMGODRAY_renderpass2(nullptr);
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(g_sGodRay.beams[0].cursor, 0);
}

}  // namespace
