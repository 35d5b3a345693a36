// Streamer groups: how many streamers a stadium gets, the throw rate of a
// group, emitters with rates of their own and hidden ones, and the visual
// commands of event 185.
#include "cmn/src/rm/rmstreamergroup.h"

#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/ai/script/script.h"
#include "cmn/src/be/beevents.h"
#include "cmn/src/be/betime.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/rm/rmeffects.h"
#include "cmn/src/rm/rmeffectsmath.h"
#include "cmn/src/rm/rmvisualcommand.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wvworld.h"
#include "core/random.h"
#include "lib/sgr/sgr_da.h"
#include "tests/cmn/rm/rmfixture.h"
#include "tools/lib/effectswriter.h"

namespace {

class RmStreamerGroup : public rmtest::Fixture {
protected:
    void SetUp() override {
        rmtest::Fixture::SetUp();
        RMEFFECTSMATH_init();
        EVENTMGR_init();
        gWVWorld = WVWORLD{};
        boStreamersAlive = 1;
        seedrandom(5);
        betime.localElapsedFixed = 0x10000;  // one tick a frame
    }
    void TearDown() override {
        RMSTREAMERGROUP_purge(nullptr);
        RMEFFECTS_deleteEffects();
        EVENTMGR_purge();
        sgrda_purge();
    }
    // n "streamer" placements of the groups named in turn, among others.
    static void place(int32_t n, const std::vector<const char *> &groups) {
        std::vector<EFFECTLINE> lines;
        lines.push_back({"smoke", "home", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0, 0}});
        for (int32_t i = 0; i < n; ++i)
            lines.push_back({"streamer", groups[static_cast<size_t>(i) % groups.size()],
                             {-3000.0f + 10.0f * i, 700.0f, 4600.0f}, {0.0f, 90.0f, 0.0f}, {0, 0, 0}, {0, 0, 0, 0}});
        const std::string text = EFFECTSWRITER_text(lines);
        RMEFFECTS_parseEffectsData(text.data(), static_cast<int32_t>(text.size()));
    }
    static void command(const std::vector<int32_t> &args, int32_t count = -1, const char *name = "streamer") {
        RMVISUALCOMMAND c{};
        std::strncpy(c.name, name, sizeof c.name);
        c.count = count < 0 ? static_cast<int32_t>(args.size()) : count;
        c.args = args.data();
        EVENTMGR_sendEvent(EV_SCRIPT_VISUAL, &c);
    }
    // Frames of one tick; the streamers started over them.
    static int32_t run(int32_t ticks) {
        int32_t started = 0;
        for (int32_t t = 0; t < ticks; ++t) {
            int32_t before[RMSTREAMERGROUP_MAXSTREAMERS];
            for (int32_t i = 0; i < pStreamerGroup->streamerCount; ++i) before[i] = pStreamerGroup->streamers[i].alive;
            RMSTREAMERGROUP_render(nullptr);
            for (int32_t i = 0; i < pStreamerGroup->streamerCount; ++i)
                started += !before[i] && pStreamerGroup->streamers[i].alive;
        }
        return started;
    }
};

TEST_F(RmStreamerGroup, TheStreamerCountFollowsThePlacementsAndThePercentage) {
    const struct {
        int32_t percentage, placements, streamers;
    } cases[] = {{50, 200, 32}, {100, 200, 65}, {100, 10, 10}, {0, 10, 0}, {100, 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.percentage * 1000 + c.placements);
        VAR_setInt("RMCONFIG_DATA/STREAMERS_ENABLED_PERCENTAGE", c.percentage);
        place(c.placements, {"home", "away", "neutral"});
        RMSTREAMERGROUP_init(nullptr);
        ASSERT_NE(pStreamerGroup, nullptr);
        EXPECT_EQ(pStreamerGroup->streamerCount, c.streamers);
        EXPECT_EQ(pStreamerGroup->emitterCount, c.streamers) << "one emitter per placement read";
        for (float r : pStreamerGroup->rates) EXPECT_EQ(r, 0.0f);
        RMSTREAMERGROUP_render(nullptr);  // nothing thrown yet
        EXPECT_EQ(RMSTREAMERGROUP_numberOfStreamersAlive(), 0);
        RMSTREAMERGROUP_purge(nullptr);
        RMEFFECTS_deleteEffects();
    }
    EXPECT_EQ(EVENTMGR_payloadSize(EV_SCRIPT_VISUAL), static_cast<int32_t>(sizeof(RMVISUALCOMMAND)));
}

TEST_F(RmStreamerGroup, AHomeGroupAtFullRateThrowsEveryHundredTicks) {
    place(10, {"home"});
    RMSTREAMERGROUP_init(nullptr);
    ASSERT_EQ(pStreamerGroup->groupSizes[RMSTREAMERGROUP_HOME], 10);
    command({2, 0, 100});
    EXPECT_FLOAT_EQ(pStreamerGroup->rates[RMSTREAMERGROUP_HOME], 1.0f);
    // 0.01 a tick: the hundredth tick reaches 1 but for the floats' rounding.
    EXPECT_EQ(run(99), 0);
    EXPECT_EQ(run(2), 1);
    EXPECT_NEAR(run(899), 9, 1);
    // Home off again: nothing more.
    command({3});
    EXPECT_EQ(run(300), 0);
    // A paused frame steps nothing.
    command({2, 0, 100});
    betime.localElapsedFixed = 0;
    EXPECT_EQ(run(500), 0);
}

TEST_F(RmStreamerGroup, EmittersWithTheirOwnRateOrHiddenOnes) {
    place(2, {"away"});
    RMSTREAMERGROUP_init(nullptr);
    // Emitter 1 throws on its own: its group only picks emitter 0.
    command({4, 0, 100});
    command({8, 1, 0});
    for (int32_t i = 0; i < 20; ++i) EXPECT_EQ(RMSTREAMERGROUP_getNextEmitter(RMSTREAMERGROUP_AWAY), 0);
    // Group commands give emitters back to their groups.
    command({4, 0, 100});
    EXPECT_EQ(pStreamerGroup->emitters[1].ownRate, -1.0f);
    // A hidden emitter picked by its group throws nothing, yet the group's
    // accumulator is emptied.
    RMSTREAMERGROUP_clearBehindFeature(pStreamerGroup->emitters[0].id);
    RMSTREAMERGROUP_clearBehindFeature(pStreamerGroup->emitters[1].id);
    RMSTREAMERGROUP_setEmitterRate(0, -1.0f);
    RMSTREAMERGROUP_setEmitterRate(1, -1.0f);
    pStreamerGroup->accumulators[RMSTREAMERGROUP_AWAY] = 0.999f;
    EXPECT_EQ(run(1), 0);
    EXPECT_EQ(pStreamerGroup->accumulators[RMSTREAMERGROUP_AWAY], 0.0f);
    // An emitter's own rate of 100 throws once every 1000 ticks.
    RMSTREAMERGROUP_reshowBehindFeature(pStreamerGroup->emitters[1].id);
    command({5});
    command({8, 1, 100});
    pStreamerGroup->emitters[1].ownAccumulator = 0.0f;
    EXPECT_EQ(run(1000), 0);
    EXPECT_EQ(run(2), 1);
    // Command 9 stops it.
    command({9, 1});
    EXPECT_EQ(pStreamerGroup->emitters[1].ownRate, 0.0f);
}

TEST_F(RmStreamerGroup, MalformedVisualCommandsAreIgnored) {
    place(3, {"home", "neutral"});
    RMSTREAMERGROUP_init(nullptr);
    const std::vector<int32_t> own = {8, 7, 50};
    command(own);  // emitter 7 of 3
    command({8, -1, 50});
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(pStreamerGroup->emitters[i].ownRate, -1.0f);
    command({0, 0, 100}, 1);  // the rate missing
    command({6, 0, 100}, 2);
    command({0, 0, 100}, 3, "flash");
    command({0, 0, 100}, 3, "streamers");
    command({12, 0, 100});
    for (float r : pStreamerGroup->rates) EXPECT_EQ(r, 0.0f);
    command({0, 0, 100}, 0);
    EVENTMGR_sendEvent(EV_SCRIPT_VISUAL, nullptr);
    // Well-formed ones act; negative group rates are stored as 0.
    command({6, 0, 40});
    EXPECT_FLOAT_EQ(pStreamerGroup->rates[RMSTREAMERGROUP_NEUTRAL], 0.4f);
    command({0, 0, -30});
    for (float r : pStreamerGroup->rates) EXPECT_EQ(r, 0.0f);
    command({0, 0, 70});
    for (float r : pStreamerGroup->rates) EXPECT_FLOAT_EQ(r, 0.7f);
    command({8, 2, 50});
    EXPECT_FLOAT_EQ(pStreamerGroup->emitters[2].ownRate, 0.5f);
    command({8, 2, -50});
    EXPECT_EQ(pStreamerGroup->emitters[2].ownRate, -1.0f);
    // The end of a scripted sequence turns everything off.
    command({8, 2, 50});
    SCRIPT_endScript(0);
    for (float r : pStreamerGroup->rates) EXPECT_EQ(r, 0.0f);
    EXPECT_EQ(pStreamerGroup->emitters[2].ownRate, -1.0f);
}

TEST_F(RmStreamerGroup, ThrownStreamersAreBatchedAndStayInTheirRanges) {
    place(6, {"home"});
    RMSTREAMERGROUP_init(nullptr);
    const RMSTREAMEREMITTER &e = pStreamerGroup->emitters[0];
    // Placement angles (0, 90, 0) degrees: (1, 0, 0) turned a quarter about y.
    EXPECT_NEAR(e.direction.x, 0.0f, 1e-5f);
    EXPECT_NEAR(e.direction.z, -1.0f, 1e-5f);
    EXPECT_NEAR(e.side.x, -1.0f, 1e-5f);
    EXPECT_NEAR(e.up.y, 1.0f, 1e-5f);
    command({0, 0, 1000});
    CALLLOG_clear();
    CALLLOG_setTrace(1);
    EXPECT_GT(run(400), 6);
    CALLLOG_setTrace(0);
    EXPECT_LE(RMSTREAMERGROUP_numberOfStreamersAlive(), 6);
    int32_t draws = 0;
    for (int32_t i = 0; i < CALLLOG_count(); ++i) draws += std::string(CALLLOG_entry(i)).rfind("SGRDA_render(", 0) == 0;
    EXPECT_GT(draws, 0);
    // Colours went to the draw array halved, red and blue exchanged: the
    // lit white never exceeds 127 in a channel.
    for (int32_t v = 0; v < pStreamerGroup->batchCapacity * 6; ++v) {
        const uint32_t c = pStreamerGroup->colours[v];
        for (int32_t s = 0; s < 32; s += 8) ASSERT_LE(c >> s & 0xFF, 127u) << std::hex << c;
    }
    RMSTREAMERGROUP_reset();
    EXPECT_EQ(RMSTREAMERGROUP_numberOfStreamersAlive(), 0);
    RMSTREAMERGROUP_disable();
    command({0, 0, 1000});
    EXPECT_EQ(run(400), 0);
}

}  // namespace
