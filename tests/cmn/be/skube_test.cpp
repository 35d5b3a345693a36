#include "cmn/src/be/skube.h"

#include <cstring>

#include "core/cpu.h"
#include "tests/cmn/be/fixture.h"

namespace {

uint32_t cyclesPerRefresh(bool pal) {
    // The driver's own rule: the clock as a float over the refresh rate, truncated.
    return static_cast<uint32_t>(static_cast<float>(CPUhz) / (pal ? 50.0f : 59.94f));
}

// Only ever advanced by whole refreshes between cases, so no case leaves a
// remainder for the next; it wraps early in the first case.
uint32_t fakeCycles = 0xFFFFFFFFu - 3 * cyclesPerRefresh(true);
uint32_t readFake() { return fakeCycles; }

int32_t countPrefix(const char *prefix) { return static_cast<int32_t>(CALLLOGVIEW_calls(prefix).size()); }

struct Frames {
    int32_t count;
    // Frame length in refresh periods, as a fraction num / den.
    int32_t num, den;
};

struct DriverCase {
    const char *name;
    bool pal;
    int32_t gameSpeed, speedOption, scriptState, matchState;
    std::vector<Frames> frames;
    std::string stepPattern;  // timer steps of the first frames ("" not checked)
    std::string tickPattern;  // simulation ticks of the first frames ("" not checked)
    int32_t steps, synched, ticks, doubleTickFrames, fullRebuilds, distributedOn;
    int32_t localTicks;  // -1 not checked (also for doubleTickFrames)
    int32_t pace = 0x10000;  // match updates a refresh (slow motion below 1.0)
};

class Driver : public MatchShell, public ::testing::WithParamInterface<DriverCase> {
protected:
    void SetUp() override {
        MatchShell::SetUp();
        BETIME_setCycleSource(readFake);
        // Use up the start-up frames and leave no remainder behind.
        SGREXT_enablePALMode(1);
        for (int32_t i = 0; i < SKUBE_STARTUPFRAMES + 1; ++i) {
            fakeCycles += cyclesPerRefresh(true);
            SKUBE_preUpdate();
        }
        BETIME_init();
        BETIME_updateSynchTick();
        besim_frameFraction = 0;
        gnFrameCountDown = BESIM_VORONOICOUNTDOWN;
        CALLLOG_clear();
    }
};

TEST_P(Driver, TickCounts) {
    const DriverCase &c = GetParam();
    SGREXT_enablePALMode(c.pal);
    VAR_setInt("VIDEO_MODE", c.pal);
    VAR_setInt("GAME_SPEED", c.gameSpeed);
    cached_GAME_SPEED = c.gameSpeed;  // the match system is not started here
    OPTIONS_setGameSpeed(OPTIONS_getCurrActiveOptions(), c.speedOption);
    besim_setGameSpeed();
    ScriptControl.state = static_cast<int16_t>(c.scriptState);
    ScriptControl.length = 60000;  // a script long enough to drive every frame here
    ScriptControl.frame = 0;
    be.state = c.matchState;
    if (c.matchState != 0) besim.paused = 1;
    besim_pace = c.pace;

    const uint32_t period = cyclesPerRefresh(c.pal);
    std::string steps, ticks;
    int32_t totalSteps = 0, synched = 0, simTicks = 0, doubles = 0, rebuilds = 0, distributed = 0, localSum = 0;
    for (const Frames &f : c.frames) {
        for (int32_t i = 0; i < f.count; ++i) {
            CALLLOG_clear();
            fakeCycles += static_cast<uint32_t>(static_cast<uint64_t>(period) * f.num / f.den);
            SKUBE_preUpdate();
            BETIME_updateLocalTick();
            ASSERT_EQ(CALLLOG_dropped(), 0);
            const int32_t frameSteps = CALLLOG_countOf("INPUTSYS_message(2,0,0)");
            const int32_t frameTicks = CALLLOG_tallyPrefix("GAME_updateSim(");
            EXPECT_EQ(countPrefix("REPLAY_recordFrame"), frameTicks);
            EXPECT_EQ(CALLLOG_tallyOf("GAME_distributedVoronoiBuilding(0)"),
                      CALLLOG_tallyOf("GAME_buildAllVoronoiDiagrams"));
            totalSteps += frameSteps;
            simTicks += frameTicks;
            doubles += frameTicks == 2;
            synched += CALLLOG_countOf("BEINPUT_updateSynched");
            rebuilds += CALLLOG_tallyOf("GAME_buildAllVoronoiDiagrams");
            distributed += CALLLOG_tallyOf("GAME_distributedVoronoiBuilding(1)");
            localSum += BETIME_getLocalElapsedTicks();
            if (steps.size() < c.stepPattern.size()) steps += static_cast<char>('0' + frameSteps);
            if (ticks.size() < c.tickPattern.size()) ticks += static_cast<char>('0' + frameTicks);
        }
    }
    EXPECT_EQ(steps, c.stepPattern);
    EXPECT_EQ(ticks, c.tickPattern);
    EXPECT_EQ(totalSteps, c.steps);
    EXPECT_EQ(synched, c.synched);
    EXPECT_EQ(simTicks, c.ticks);
    if (c.doubleTickFrames >= 0) {
        EXPECT_EQ(doubles, c.doubleTickFrames);
    }
    EXPECT_EQ(rebuilds, c.fullRebuilds);
    EXPECT_EQ(distributed, c.distributedOn);
    EXPECT_EQ(localSum, BETIME_getLocalTick());
    if (c.localTicks >= 0) {
        EXPECT_EQ(BETIME_getLocalTick(), c.localTicks);
    }
    besim_pace = 0x10000;
}

INSTANTIATE_TEST_SUITE_P(
    Rates, Driver,
    ::testing::Values(
        // 60 ticks a second over 50 refreshes: 1.2 ticks a refresh, truncated
        // to 78643/65536, so the double ticks come on the 6th, 11th, ...
        // refresh and 1000 refreshes run 1199 ticks.
        DriverCase{"Pal60", true, 60, 1, 0, 0, {{1000, 1, 1}}, "11111111111", "11111211112", 1000, 1000, 1199, 199, 0, 995, 1199},
        // Over 59.94 refreshes: just above one tick a refresh: a single
        // double in 2000 refreshes, never a tickless one, the distributed
        // builder on from the 6th tick.
        DriverCase{"Ntsc60", false, 60, 1, 0, 0, {{2000, 1, 1}}, "1111111111", "1111111111", 2000, 2000, 2001, 1, 0, 1995, -1},
        // A 10-refresh stall catches up 4 steps; the rest is not run later.
        DriverCase{"Stall", true, 60, 1, 0, 0, {{1, 1, 1}, {1, 10, 1}, {2, 1, 1}}, "1411", "", 7, 7, 8, -1, 0, 2, -1},
        // Frames of one and a half refreshes: the remainder is carried.
        DriverCase{"Remainder", true, 60, 1, 0, 0, {{6, 3, 2}}, "121212", "", 9, 9, 10, -1, 0, 4, -1},
        // In the pause menu: one step a frame whatever the frame's length, no
        // simulation and no local time.
        DriverCase{"PauseMenu", true, 60, 1, 0, 1, {{1, 0, 1}, {1, 3, 1}, {1, 10, 1}}, "111", "000", 3, 3, 0, 0, 0, 0, 0},
        DriverCase{"ReplayMenu", true, 60, 1, 0, 2, {{2, 3, 1}}, "11", "00", 2, 2, 0, 0, 0, 0, -1},
        // The slowest game speed under 59.94 Hz: 55 ticks a second leaves
        // tickless frames, each a full Voronoi rebuild that restarts the
        // countdown.
        DriverCase{"SlowNtsc", false, 60, 0, 0, 0, {{24, 1, 1}}, "", "011111111111011111111111", 24, 24, 22, 0, 2, 14, -1},
        // A scripted sequence runs at 60 whatever the option.
        DriverCase{"ScriptedPal", true, 60, 0, 8, 0, {{11, 1, 1}}, "", "11111211112", 11, 11, 13, 2, 0, 6, -1},
        // Slow motion at half pace: every other refresh runs the match
        // update, and each update runs the ticks it runs at full pace (those
        // of Pal60, in the same order), never a tickless one, so the match
        // goes exactly as it would, at half speed on the screen.
        DriverCase{"HalfPacePal", true, 60, 1, 0, 0, {{1000, 1, 1}}, "", "0101010101020101010102", 1000, 500, 599, 99,
                   0, 495, -1, 0x8000},
        // A paused match is not slowed.
        DriverCase{"HalfPacePauseMenu", true, 60, 1, 0, 1, {{3, 1, 1}}, "111", "000", 3, 3, 0, 0, 0, 0, -1, 0x8000}),
    [](const ::testing::TestParamInfo<DriverCase> &i) { return std::string(i.param.name); });

// Local ticks of frames of 546 cycle units (half a tick's worth of 1/65536 s
// units, the counter's resolution) sum exactly, the fraction carried.
TEST_F(MatchShell, LocalTickAccumulatesFractions) {
    static uint32_t cycles;
    BETIME_setCycleSource([] { return cycles; });
    cycles = 0xFFFFF000u;  // crosses the counter's wrap
    BETIME_init();
    int32_t sum = 0;
    for (int32_t i = 0; i < 100; ++i) {
        cycles += 4500u * 546u;
        BETIME_updateLocalTick();
        EXPECT_EQ(BETIME_getLocalElapsedTicksFixed(), 546 * 60);
        sum += BETIME_getLocalElapsedTicks();
    }
    EXPECT_EQ(BETIME_getLocalTick(), 49);  // 100 x 32760 = 49 x 65536 + 64736
    EXPECT_EQ(sum, 49);
    EXPECT_EQ(betime.localFraction, 64736);
}

}  // namespace
