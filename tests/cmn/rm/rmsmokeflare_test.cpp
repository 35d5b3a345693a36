// Crowd smoke flares: how many placements become flares, the effect file by
// the spot's height, the wind boxes, the pre-run at the first frame shown
// (deferred during play when the configuration says so) and the sway.
#include "cmn/src/rm/rmsmokeflare.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cmn/src/ai/script/script.h"
#include "cmn/src/rm/rmeffects.h"
#include "cmn/src/rm/rmeffectsmath.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wvworld.h"
#include "lib/sgr/sgr_da.h"
#include "tests/cmn/rm/rmfixture.h"
#include "tools/lib/demosmoke.h"
#include "tools/lib/effectswriter.h"

namespace {

class RmSmokeFlare : public rmtest::Fixture {
protected:
    void SetUp() override {
        rmtest::Fixture::SetUp();
        static bool written = false;
        if (!written) {
            written = true;
            for (const DEMOFILE &f : DEMOSMOKE_files())
                rmtest::writeFile(f.first, std::string(f.second.begin(), f.second.end()));
        }
        RMEFFECTSMATH_init();
        RMPARTICLE_init();
        ScriptControl = SCRIPTCONTROL{};
        gWVWorld = WVWORLD{};
        const float w = 6800.0f, l = 10500.0f;
        const float corner[4][2] = {{w / 2, l / 2}, {-w / 2, l / 2}, {-w / 2, -l / 2}, {w / 2, -l / 2}};
        for (int32_t i = 0; i < 4; ++i) gWVWorld.cornerFlags[i].position = {corner[i][0], 0.0f, corner[i][1], 1.0f};
    }
    void TearDown() override {
        RMSMOKEFLARE_purge(nullptr);
        RMPARTICLE_purge();
        RMEFFECTS_deleteEffects();
        sgrda_purge();
    }
    // Placements: flashes first, then smoke spots at the heights, then a
    // flag and more smoke that is not in the first run.
    static void place(const std::vector<float> &heights) {
        std::vector<EFFECTLINE> lines;
        lines.push_back({"flash", "crowd", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0, 0}});
        for (size_t i = 0; i < heights.size(); ++i)
            lines.push_back({"smoke", "home", {100.0f * i, heights[i], 5600.0f}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0, 0}});
        lines.push_back({"flag", "home", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0, 0}});
        lines.push_back({"smoke", "away", {0, 100, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0, 0}});
        const std::string text = EFFECTSWRITER_text(lines);
        RMEFFECTS_parseEffectsData(text.data(), static_cast<int32_t>(text.size()));
    }
};

TEST_F(RmSmokeFlare, TheFirstRunOfSmokePlacementsBecomesFlaresUpToATenthOfThePercentage) {
    const struct {
        int32_t percentage, placements, flares;
    } cases[] = {{100, 14, 10}, {50, 14, 5}, {100, 3, 3}, {9, 14, 0},
                 {100, 0, 1}};  // without the first run, the late spot is the first one
    for (const auto &c : cases) {
        SCOPED_TRACE(c.percentage * 100 + c.placements);
        VAR_setInt("RMCONFIG_DATA/FLARES_ENABLED_PERCENTAGE", c.percentage);
        place(std::vector<float>(static_cast<size_t>(c.placements), 100.0f));
        RMPARTICLE_init();
        RMSMOKEFLARE_init(nullptr);
        ASSERT_EQ(g_SmokeFlare.count, c.flares);
        EXPECT_EQ(RMENVIRONMENT_drifterCount(), c.flares ? 4 : 0);
        for (int32_t i = 0; i < c.flares; ++i) {
            EXPECT_FLOAT_EQ(g_SmokeFlare.positions[i].x, 100.0f * i) << "in file order";
            EXPECT_EQ(g_SmokeFlare.effects[i].origin.x, g_SmokeFlare.positions[i].x);
            EXPECT_GT(g_SmokeFlare.effects[i].emitterCount, 0);
        }
        RMSMOKEFLARE_purge(nullptr);
        RMPARTICLE_purge();
        RMEFFECTS_deleteEffects();
    }
}

TEST_F(RmSmokeFlare, TheSpotsHeightChoosesTheEffectFile) {
    const struct {
        float height;
        const char *low, *high;  // the picks for draws 0 and just below 1
    } cases[] = {
        {299.0f, "data/lg_white.pfx", "data/lg_green.pfx"},
        {300.0f, "data/md_blue.pfx", "data/md_pink.pfx"},
        {599.0f, "data/md_blue.pfx", "data/md_pink.pfx"},
        {600.0f, "data/sm_white.pfx", "data/sm_green.pfx"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(std::string(RMSMOKEFLARE_fileFor(c.height, 0.0f)), c.low) << c.height;
        EXPECT_EQ(std::string(RMSMOKEFLARE_fileFor(c.height, 0.9999f)), c.high) << c.height;
    }
    for (int32_t i = 0; i < 1000; ++i) {
        const float r = rand1();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
    }
}

TEST_F(RmSmokeFlare, TheWindBoxesLieAroundThePitch) {
    place({100.0f});
    RMSMOKEFLARE_init(nullptr);
    ASSERT_EQ(RMENVIRONMENT_drifterCount(), 4);
    const struct {
        COORD3 at;
        COORD3 push;
    } cases[] = {
        {{0.0f, 500.0f, 6000.0f}, {-1.1f, 0.0f, -0.4f}},   // behind the goal line at +z
        {{-4000.0f, 500.0f, 0.0f}, {0.1f, 0.0f, 1.5f}},    // beyond the touchline at -x
        {{0.0f, 500.0f, -6000.0f}, {1.2f, 0.0f, 0.5f}},    // behind the goal line at -z
        {{4000.0f, 500.0f, 0.0f}, {0.0f, 0.0f, -1.3f}},    // beyond the touchline at +x
        {{0.0f, 2500.0f, 6000.0f}, {0.0f, 0.0f, 0.0f}},    // above the tops
    };
    for (const auto &c : cases) {
        COORD3 a = {0, 0, 0};
        RMENVIRONMENT_drifter(&c.at, &a);
        EXPECT_FLOAT_EQ(a.x, c.push.x) << c.at.x << " " << c.at.z;
        EXPECT_FLOAT_EQ(a.z, c.push.z) << c.at.x << " " << c.at.z;
    }
}

TEST_F(RmSmokeFlare, ThePreRunWaitsForAFrameThatShowsTheFlares) {
    VAR_setInt("RMCONFIG_DATA/FLARES_ENABLED_PERCENTAGE", 100);
    VAR_setInt("RMCONFIG_DATA/FLARES_ENABLED_DURING_GAMEPLAY", 0);
    place({100.0f, 400.0f, 700.0f});
    RMSMOKEFLARE_init(nullptr);
    ASSERT_EQ(g_SmokeFlare.count, 3);
    // During play nothing is drawn or pre-run.
    RMSMOKEFLARE_render(nullptr);
    EXPECT_EQ(g_bInited, 0);
    EXPECT_EQ(g_fGlobalTime, 0.0f);
    EXPECT_EQ(g_Angle, 0.0f);
    // A scripted sequence asking for full detail: 3 x 100 steps of 0.1 s,
    // then the first frame's sway, one step per flare.
    ScriptControl.live = 1;
    ScriptControl.detail[0] = 1;
    RMSMOKEFLARE_render(nullptr);
    EXPECT_EQ(g_bInited, 1);
    EXPECT_NEAR(g_fGlobalTime, 30.0f, 1e-3f);
    EXPECT_NEAR(g_Angle, 1.2f, 1e-5f);
    EXPECT_NEAR(g_fupDown, 0.15f, 1e-6f);
    int32_t alive = 0;
    for (int32_t i = 0; i < 3; ++i) alive += g_SmokeFlare.effects[i].emitters[0].alive;
    EXPECT_GT(alive, 0) << "the smoke is up";
    // The next frame does not pre-run again.
    RMSMOKEFLARE_render(nullptr);
    EXPECT_NEAR(g_fGlobalTime, 30.0f, 1e-3f);
    EXPECT_NEAR(g_Angle, 2.4f, 1e-5f);
    // The origin follows the sway: flare 0 stands where the first frame's
    // angle 0 and height 0 put it.
    EXPECT_FLOAT_EQ(g_SmokeFlare.effects[0].origin.z, 5600.0f + RMEFFECTSMATH_fSin(1.2f * 0.017453f) * 6.0f);
}

TEST_F(RmSmokeFlare, TheHeightSwingsBetweenItsBounds) {
    place({100.0f});
    RMSMOKEFLARE_init(nullptr);
    ASSERT_EQ(g_SmokeFlare.count, 1);
    g_bInited = 1;  // no pre-run
    float low = 0.0f, high = 0.0f;
    for (int32_t i = 0; i < 1000; ++i) {
        RMSMOKEFLARE_render(nullptr);
        low = std::min(low, g_fupDown);
        high = std::max(high, g_fupDown);
        ASSERT_LT(g_Angle, 360.0f);
    }
    EXPECT_NEAR(low, -0.05f, 1e-3f);
    EXPECT_NEAR(high, 2.05f, 1e-3f);
}

}  // namespace
