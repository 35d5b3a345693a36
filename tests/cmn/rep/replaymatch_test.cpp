// Recording and playing a replay leave the match as it was.
#include <gtest/gtest.h>

#include "cmn/src/rep/replay.h"
#include "tests/support/simrunner.h"

namespace {

TEST(ReplayMatch, RecordingAndAReplayChangeNoDigest) {
    constexpr int32_t TICKS = 160, REPLAY_AT = 90;
    std::vector<uint64_t> plain, recorded;
    {
        SIMRUNNER runner;
        plain = runner.run(5, {}, TICKS);
    }
    SIMRUNNER runner;
    runner.start(5);
    ASSERT_EQ(REPLAY_init(0x55000, 0), 1);
    for (int32_t t = 0; t < TICKS; ++t) {
        if (t == REPLAY_AT) {
            ASSERT_EQ(REPLAY_saveHighlight(40, 30, 0), 1);
            ASSERT_EQ(REPLAY_startPlayback(nullptr, -1, 0), REPLAY_AT);
            for (int32_t i = 0; i < 30; ++i) REPLAY_changeFrames(-0x28000);
            for (int32_t i = 0; i < 10; ++i) REPLAY_changeFrames(0x18000);
            EXPECT_EQ(REPLAY_endPlayback(-1), 1);
        }
        recorded.push_back(runner.tick());
        REPLAY_recordFrame();
    }
    EXPECT_EQ(REPLAY_frameCount(), TICKS);
    EXPECT_NE(REPLAY_newestFrameTick(), -1);
    REPLAY_purge();
    EXPECT_EQ(recorded, plain);
}

}  // namespace
