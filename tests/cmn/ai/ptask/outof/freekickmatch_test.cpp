// The free-kick taker in a running headless match: a corner and a free kick
// given to side 0 a second into the match are taken, and two runs of the
// same seed agree on every tick's digest.
#include <gtest/gtest.h>

#include <vector>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ptask/outof/freekick.h"
#include "tests/support/simrunner.h"

namespace {

struct RUN {
    std::vector<uint64_t> digests;
    bool taken = false;  // the taker's clean-up named the restart
};

RUN restartRun(SIMRUNNER &runner, int32_t state, int32_t x, int32_t z) {
    SIMCONFIG config;
    config.aiIni =
        "FIELD_WIDTH=3552\nFIELD_LENGTH=5520\nGAME_SPEED=60\n"
        "FK_MAX_SHOT_RANGE=30\nFK_MAX_RANGE=40\nMAX_FREEKICK_DIST=40\nINDICATOR_FREEKICK_FADEIN=60\n";
    runner.start(2027, config);
    RUN run;
    for (int32_t i = 0; i < 60; ++i) run.digests.push_back(runner.tick());
    // z toward the goal side 0 attacks.
    const int32_t at[3] = {x, 0, Team[0].end ? -z : z};
    for (int32_t i = 0; i < 3; ++i) Ball.restartPos[i] = at[i];
    Game.restartState = state;
    GAME_set_state(state, 0);
    for (int32_t i = 0; i < 400; ++i) {
        run.digests.push_back(runner.tick());
        run.taken = run.taken || g_FreeKickData.event.restartValue != 0;
    }
    return run;
}

// Each compared run follows an identical one: a match with a restart
// leaves state behind that the next match of the same process starts
// from, so the first run of a case would start differently.
TEST(FreeKickMatch, RestartsAreTakenAndTwoRunsAgree) {
    const struct {
        int32_t state, x, z;
    } cases[] = {{GAMESTATE_CORNER, 1776, 2760}, {GAMESTATE_FREEKICK, 200, 1500}, {GAMESTATE_FREEKICK, -300, -900}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.z);
        SIMRUNNER runner;
        restartRun(runner, c.state, c.x, c.z);
        const RUN first = restartRun(runner, c.state, c.x, c.z);
        const RUN second = restartRun(runner, c.state, c.x, c.z);
        EXPECT_TRUE(first.taken);
        EXPECT_EQ(first.digests, second.digests);
    }
}

}  // namespace
