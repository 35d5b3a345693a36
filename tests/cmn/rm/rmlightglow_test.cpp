// Floodlight glows: size and alpha by screen position, the count by the
// configured percentage, few glows (every one enlarged), lamps behind the
// camera, and day matches.
#include "cmn/src/rm/rmlightglow.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/feeng/objects/feowidget.h"
#include "cmn/src/rm/rmeffects.h"
#include "cmn/src/rm/rmeffectsmath.h"
#include "cmn/src/util/var.h"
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

// Builds one page and one texture object by hand, then checks the glow module at three levels. The
// look calculation is called directly with screen points; the count and sizes are read from
// g_sLightglow after placement text has been parsed and init run; the drawn result is read from
// the colour and coordinate arrays after a render. The tests share the module's globals, so the
// fixture sets the world, percentage and matrices before each test and purges afterwards.
EFFECTLINE lamp(float x, float z) { return {"lightglow", "neutral", {x, 0.0f, z}, {}, {1.0f, 1.0f, 1.0f}, {}}; }

class RmLightglow : public rmtest::Fixture {
protected:
    void SetUp() override {
        rmtest::Fixture::SetUp();
        RMEFFECTSMATH_init();
        g_nLGPercentage = 50;
        gWVWorld = WVWORLD{};
        // Glows need a night match; with this flag at 0, init leaves them disabled, as the last
        // test shows.
        gWVWorld.bNight = 1;
        const std::vector<uint8_t> bytes = pageWithHotspots(16, 16, {});
        // The vector dies with SetUp while the page keeps pointing at its bytes, so they are
        // copied into an aligned block that TearDown frees.
        image = MEM_allocalign("glow page", static_cast<int32_t>(bytes.size()), 16, 0, 0);
        std::memcpy(image, bytes.data(), bytes.size());
        page.image = static_cast<SHAPE *>(image);
        page.pageId = code("glow");
        page.inUse = 1;
        set.pages[0] = &page;
        set.count = 1;
        object.texObjs[0] = &set;
        object.texObjCount = 1;
        // With an identity matrix, world coordinates are view coordinates: the camera sits at the
        // origin and negative z lies ahead of it.
        SGR_setModelViewMatrix(&identitymatrix4);
        SGR_setPerspectiveMatrix(22.5f, 20.0f, 17500.0f);
    }
    // The image goes last, since the page that the glows were set up with points into it until
    // then.
    void TearDown() override {
        RMLIGHTGLOW_purge(nullptr);
        RMEFFECTS_deleteEffects();
        sgrda_purge();
        MEM_free(image);
    }
    // Parsing must come before init, which takes its glows from the parsed placements. Repeated
    // calls replace the earlier placements: 10 lamps after 200 give 10 glows.
    void load(const std::vector<EFFECTLINE> &lines) {
        const std::string text = EFFECTSWRITER_text(lines);
        RMEFFECTS_parseEffectsData(text.c_str(), static_cast<int32_t>(text.size()));
        RMLIGHTGLOW_init(&object);
    }
    void *image = nullptr;
    SGR_Texture page{};
    SGR_TexObj set{};
    SGR_Obj object{};
};

TEST_F(RmLightglow, SizeAndAlphaFollowTheScreenPosition) {
    const float C[2] = {320.0f, 224.0f};
    static const struct {
        float x, y;
        float size;  // in base sizes
        int32_t halo, streak;
    } cases[] = {
        {320.0f, 224.0f, 2.0f, 160, 100},  // the middle
        {0.0f, 224.0f, 1.0f, 128, 80},     // the left edge
        {320.0f, 448.0f, 1.0f, 128, 80},   // the bottom edge
        {-32.0f, 224.0f, 0.79f, 128, 80},  // inside the margin
        {-64.0f, 224.0f, 0.7f, 128, 80},   // farther: never below 0.7
    };
    for (const auto &c : cases) {
        const float S[2] = {c.x, c.y};
        const RMLIGHTGLOW_LOOK l = RMLIGHTGLOW_look(S, C, 10.0f, 100.0f);
        EXPECT_NEAR(l.size, 10.0f * c.size, 1e-3f) << c.x << "," << c.y;
        EXPECT_EQ(l.haloAlpha, c.halo) << c.x << "," << c.y;
        EXPECT_EQ(l.streakAlpha, c.streak) << c.x << "," << c.y;
    }
    // A strong streak is capped at the largest alpha.
    const float mid[2] = {320.0f, 224.0f};
    EXPECT_EQ(RMLIGHTGLOW_look(mid, C, 1.0f, 300.0f).streakAlpha, 240) << "0.8 of 300 beats the cap of 200";
    // Here 0.8 of 220 is only 176, so the cap decides.
    EXPECT_EQ(RMLIGHTGLOW_look(mid, C, 1.0f, 220.0f).streakAlpha, 200);
}

// The cap is 150 glows scaled by the percentage, so 50 gives 75. Fewer placements than the cap are
// all kept, and a negative percentage counts as 0.
TEST_F(RmLightglow, ThePercentageCapsTheCount) {
    static const struct {
        int32_t placements, percentage, count;
    } cases[] = {{200, 50, 75}, {200, 0, 0}, {200, 100, 150}, {10, 50, 10}, {200, -5, 0}};
    for (const auto &c : cases) {
        std::vector<EFFECTLINE> lines;
        for (int32_t i = 0; i < c.placements; ++i) lines.push_back(lamp(static_cast<float>(i), -1000.0f));
        VAR_setInt("RMCONFIG_DATA/LIGHTGLOWS_ENABLED_PERCENTAGE", c.percentage);
        load(lines);
        EXPECT_EQ(g_sLightglow.count, c.count) << c.placements << " at " << c.percentage;
        // The zero cases follow runs that had glows, so the old pointer must also be cleared.
        EXPECT_EQ(g_sLightglow.streak == nullptr, c.count == 0) << "arrays only for glows";
    }
}

TEST_F(RmLightglow, FewGlowsAreAllEnlarged) {
    for (int32_t n : {3, 4}) {
        // Identical lamps are not merged: n copies give n glows.
        std::vector<EFFECTLINE> lines(n, lamp(0.0f, -1000.0f));
        load(lines);
        ASSERT_EQ(g_sLightglow.count, n);
        for (int32_t i = 0; i < n; ++i) {
            EXPECT_GE(g_sLightglow.randomSize[i], 2.0f) << n << " glows, glow " << i;
            EXPECT_FLOAT_EQ(g_sLightglow.baseSize[i], 100.0f);
        }
    }
}

TEST_F(RmLightglow, LampsAheadAreDrawnAndLampsBehindAreNot) {
    load({lamp(0.0f, -2000.0f), lamp(0.0f, 2000.0f), lamp(90000.0f, -2000.0f)});
    // Init keeps all three lamps; leaving out those not in view is the render's work.
    ASSERT_EQ(g_sLightglow.count, 3);
    ASSERT_NE(g_sLightglow.drawArray, nullptr);
    RMLIGHTGLOW_render(nullptr);
    // Only the lamp straight ahead: a halo and a streak in slots 0 and 1.
    EXPECT_NE(g_sLightglow.colours[0], 0u);
    // A quad takes six colours, so index 6 starts slot 1 and index 12 starts slot 2, which a
    // second visible lamp would fill.
    EXPECT_NE(g_sLightglow.colours[6], 0u);
    EXPECT_EQ(g_sLightglow.colours[12], 0u);
    EXPECT_EQ(g_sLightglow.colours[0] >> 24, (160u + 1) / 2) << "the middle of the screen";
    EXPECT_EQ(g_sLightglow.colours[0] & 0xFFFFFF, 110u << 16 | 110u << 8 | 110u) << "the rim colour halved";
    EXPECT_FLOAT_EQ(g_sLightglow.coords[0].z, -2000.0f) << "in view space";
}

TEST_F(RmLightglow, ADayMatchOrAMissingTextureMakesNoGlows) {
    gWVWorld.bNight = 0;
    load({lamp(0.0f, -2000.0f)});
    EXPECT_EQ(g_sLightglow.enabled, 0);
    EXPECT_EQ(g_sLightglow.streak, nullptr);
    gWVWorld.bNight = 1;
    // Parsed here without load(), which would pass the valid object to init. Night is back on, so
    // only the null object can keep the glows off.
    const std::string text = EFFECTSWRITER_text({lamp(0.0f, -2000.0f)});
    RMEFFECTS_parseEffectsData(text.c_str(), static_cast<int32_t>(text.size()));
    RMLIGHTGLOW_init(nullptr);
    EXPECT_EQ(g_sLightglow.enabled, 0);
    RMLIGHTGLOW_render(nullptr);  // nothing to draw into: no crash
}

}  // namespace
