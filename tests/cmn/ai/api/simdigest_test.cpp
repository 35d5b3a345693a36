// The determinism guard: a match is a function of its command stream and
// seed, and the state digest shows it tick by tick.
#include "cmn/src/ai/api/simdigest.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/lineup.h"
#include "tests/support/simrunner.h"

namespace {

std::vector<uint8_t> word(uint32_t w) {
    return {static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8), static_cast<uint8_t>(w >> 16),
            static_cast<uint8_t>(w >> 24)};
}

// A controller bound to side 0, one controller frame and a re-seed.
std::vector<SIMCOMMAND> scenario() {
    std::vector<uint8_t> select = word(0);
    for (uint32_t w : {0u, 0u, 0u}) {
        const std::vector<uint8_t> more = word(w);
        select.insert(select.end(), more.begin(), more.end());
    }
    std::vector<uint8_t> frame(96);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>(i * 7);
    return {{3, 8, select}, {5, 0, frame}, {6, 0, frame}, {20, 12, word(99)}};
}

class Determinism : public testing::Test {
protected:
    SIMRUNNER runner;
};

TEST_F(Determinism, SameLogAndSeedGiveTheSameDigestsEveryTick) {
    const std::vector<uint64_t> a = runner.run(77, scenario(), 60);
    const std::vector<uint64_t> b = runner.run(77, scenario(), 60);
    EXPECT_EQ(a, b);
    for (size_t i = 1; i < a.size(); ++i) EXPECT_NE(a[i], a[i - 1]) << "tick " << i << " left no trace";
    // The starting seed alone tells two matches apart from the first tick.
    EXPECT_NE(runner.run(78, scenario(), 1)[0], a[0]);
}

TEST_F(Determinism, ASeedCommandChangesTheDigestFromTheTickThatExecutesIt) {
    const std::vector<uint64_t> plain = runner.run(77, {}, 30);
    const std::vector<uint64_t> seeded = runner.run(77, {{20, 12, word(99)}}, 30);
    for (size_t i = 0; i < 20; ++i) EXPECT_EQ(seeded[i], plain[i]) << "tick " << i;
    // Sent before tick 20, executed by its end-of-frame command.
    for (size_t i = 20; i < 30; ++i) EXPECT_NE(seeded[i], plain[i]) << "tick " << i;
}

TEST_F(Determinism, ACapturedLogReplayedFromScratchGivesTheSameDigests) {
    const std::vector<uint64_t> first = runner.run(4242, scenario(), 40);
    const std::vector<SIMCOMMAND> captured = runner.captured();
    ASSERT_EQ(captured.size(), SIMRUNNER::seedCommands(4242).size() + scenario().size());
    EXPECT_EQ(runner.replay(captured, 40), first);
    EXPECT_EQ(runner.captured(), captured);
}

// The demo's options allow three substitutions a side, and the statistics
// number every roster player of the headless match.
TEST_F(Determinism, TheHeadlessMatchStartsWithThreeSubstitutionsASide) {
    runner.run(20260101, {}, 2);
    for (int32_t side = 0; side < 2; ++side) {
        EXPECT_EQ(LINEUP_getSubsLeft(side), 3);
        EXPECT_EQ(AIstats.team[side].players[15].statsIndex, 15u);
        EXPECT_EQ(Team[side].roster[10]->stats, &AIstats.team[side].players[10]);
    }
}

// A short fixed scenario's final digest, the same in every build.  Change
// it deliberately, in the commit that changes what the simulation does or
// what the digest takes in.  Its history: real player records on allocated
// actors; real Voronoi diagrams; both sides, every player's task fields, the
// diagrams and the controllers' frame buffers; the ball on its forecast with
// its record and ring; the match statistics and substitutions left; the
// formations' zone rows, turned flags, targets and each player's zone row;
// the pass-lane, draw and side-tackle shapes; the converted rating table;
// the ball's flight constants, and the table rebuild kicking the ball at
// match start; everyone a real actor, with sequence id, time and move
// direction; the rules state and the last foul, and the rules in charge of
// the match; the hand hold's cache; each player's run request.
TEST_F(Determinism, GoldenDigestOfAShortMatchStart) {
    const std::vector<uint64_t> digests = runner.run(20260101, {}, 120);
    EXPECT_EQ(GameTime.ticks, 120);
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digests.back()));
    EXPECT_STREQ(text, "771693f869579f2d");
}

}  // namespace
