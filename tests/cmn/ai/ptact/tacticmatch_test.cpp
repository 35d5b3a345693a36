// The computer carrier's decisions inside a headless match: the same seed
// and commands give the same digests on two runs and on replay, and the
// decision state shows in the digest.
#include <gtest/gtest.h>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptact/tactic.h"
#include "tests/support/simrunner.h"

namespace {

constexpr int32_t TICKS = 90;

SIMCONFIG config() {
    SIMCONFIG c;
    c.aiIni = simrunner_detail::defaultAiIni() +
              "CPULOBPASS=1\nCPUTHROUGHPASSES=1\nCPUCLEARANCE=1\nCPUSHOTS=1\nCPUCROSS=1\nCPUWALLPASS=1\n"
              "CPUKEEPAWAY=1\nCPUDRIBBLE=1\nINIVADER_CONTROL_TEAM=-1\nPLAYER_ATTR_CPU_EFFECT_ON=1\n";
    return c;
}

// Before each tick a computer carrier of either side decides (the forward
// of side 0 for a second, then the one of side 1).
std::vector<uint64_t> play(SIMRUNNER &runner, bool decide) {
    std::vector<uint64_t> digests;
    for (int32_t t = 0; t < TICKS; ++t) {
        if (decide) TACTIC_doBestKick(&MEM_Players[t < 60 ? 9 : 20], 1, 5);
        digests.push_back(runner.tick());
    }
    return digests;
}

TEST(TacticMatch, DecisionsRepeatOnTwoRunsAndOnReplay) {
    SIMRUNNER runner;
    runner.start(20261227, config());
    const std::vector<uint64_t> first = play(runner, true);
    const std::vector<SIMCOMMAND> log = runner.captured();
    runner.start(20261227, config());
    EXPECT_EQ(play(runner, true), first);
    runner.start(log, config());
    EXPECT_EQ(play(runner, true), first);
    // Without the decisions the digests differ from the first tick on.
    runner.start(20261227, config());
    const std::vector<uint64_t> idle = play(runner, false);
    EXPECT_NE(idle.front(), first.front());
}

}  // namespace
