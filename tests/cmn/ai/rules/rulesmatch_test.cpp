// A whole match in the headless runner: the real clock ends both halves
// through the end-of-period task and the presentation's answer, and the
// result is set.
#include <gtest/gtest.h>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/ai/stats/stats.h"
#include "tests/support/simrunner.h"

namespace {

TEST(HeadlessMatch, BothHalvesEndOnTheClockAndTheResultIsSet) {
    SIMRUNNER runner;
    SIMCONFIG config;
    config.matchEvents = true;
    runner.start(7, config);
    // Two minutes a half; a draw stands (tie mode 0), a winner wins.
    OPTIONS_setHalfLength(OPTIONS_getCurrActiveOptions(), 0);
    GameTime.periodSecs = 120;
    int32_t halves = 1, ticks = 0;
    const uint32_t over = GAMETIME_MATCHOVER | GAMETIME_FROZEN;
    while ((GameTime.flags & over) != over && ticks < 40000) {
        runner.tick();
        ++ticks;
        if ((GameTime.flags & GAMETIME_FROZEN) && !(GameTime.flags & GAMETIME_MATCHOVER)) {
            // The back end starts the next period.
            EXPECT_EQ(Game.state, GAMESTATE_PERIODOVER);
            GAME_initHalf();
            ++halves;
        }
    }
    EXPECT_EQ(halves, 2);
    EXPECT_EQ(GameTime.flags & over, over);
    const bool level = AIstats.goals[0] == AIstats.goals[1];
    EXPECT_EQ(Game.state, level ? GAMESTATE_DRAWN : GAMESTATE_WON);
    EXPECT_EQ(Game.endingKind, RULESENDING_OVER);
    // Each half ran its two minutes and at most the last-chance grace.
    EXPECT_GE(GameTime.matchSecs, 240u);
    EXPECT_LE(GameTime.matchSecs, 480u);
}

}  // namespace
