#include "cmn/src/be/berep.h"

#include "cmn/src/be/beevents.h"
#include "cmn/src/be/besim.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/chore/chorereplay.h"
#include "cmn/src/chore/choretask.h"
#include "cmn/src/rep/replay.h"
#include "tests/cmn/be/fixture.h"
#include "tests/support/ramclass.h"

namespace {

class Replay : public MatchShell {
protected:
    void SetUp() override {
        MatchShell::SetUp();
        TESTRAM_init();
        BEREP_init(3 * REPLAY_FULLFRAMEBYTES + 32 * REPLAY_DELTAFRAMEBYTES);
    }
    void TearDown() override {
        BEREP_purge();
        MatchShell::TearDown();
    }
    static void record(int32_t frames) {
        for (int32_t i = 0; i < frames; ++i) REPLAY_recordFrame();
    }
    // Records frames and sets up the automatic replay's list: one that plays
    // the recording through (rows), else an empty one; the shell's state afresh.
    static void recordForReplay(int32_t frames, bool rows) {
        record(frames);
        AUTOREPLAY_clearData();
        gReplayData.context = 0;
        if (rows) {
            gReplayData.lists[0][0] = {2, 300, 0};  // back to the oldest frame
            gReplayData.lists[0][1] = {5, 0, 0};    // and on to the newest
        }
        be = BESTATE{};
    }
};

TEST_F(Replay, BeginsStillAtTheNewestFrame) {
    record(11);
    BEREP_begin();
    EXPECT_EQ(BEREP_isActive(), 1);
    EXPECT_EQ(REPLAY_playbackActive(), 1);
    EXPECT_EQ(BEREP_getTotalNumFrames(), 11);
    EXPECT_EQ(BEREP_getFrame(), 10 << 16);
    EXPECT_EQ(BEREP_getSpeed(), 0);
    EXPECT_EQ(BEREP_getFrameDelta(), 0);
    EXPECT_FLOAT_EQ(BEREP_getPercentage(), 100.0f);
    EXPECT_EQ(CALLLOG_countOf("CAM_setCamera(18,0)"), 1);
    BEREP_end();
    EXPECT_EQ(BEREP_isActive(), 0);
    EXPECT_EQ(REPLAY_playbackActive(), 0);
    EXPECT_EQ(BEREP_getTotalNumFrames(), 0);
}

TEST_F(Replay, PositionStopsAtBothEnds) {
    struct Case {
        int32_t frames;
        float percent;      // set first
        int32_t speed;      // then
        int32_t delta;      // then a move of this many 16.16 frames
        int32_t frame;      // expected position
        int32_t endSpeed;
        float percentAfter;
    } cases[] = {
        {11, 150.0f, 0x10000, 0, 10 << 16, 0x10000, 100.0f},  // clamped to the last frame
        {11, -5.0f, 0x10000, 0, 0, 0x10000, 0.0f},            // clamped to the first
        {11, 50.0f, 0x10000, 0x18000, 0x68000, 0x10000, 65.0f},
        {11, 50.0f, 0x10000, 6 << 16, 10 << 16, 0, 100.0f},   // past the end
        {11, 50.0f, 0x20000, -(6 << 16), 0, 0, 0.0f},          // past the start
        {1, 50.0f, 0x10000, 0, 0, 0x10000, 100.0f},            // one frame
        {1, 50.0f, 0x10000, -0x8000, 0, 0, 100.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " " << c.percent << " " << c.delta);
        BEREP_init(3 * REPLAY_FULLFRAMEBYTES + 32 * REPLAY_DELTAFRAMEBYTES);
        record(c.frames);
        BEREP_begin();
        BEREP_setPercentage(c.percent);
        BEREP_setSpeed(c.speed);
        if (c.delta) BEREP_changeFrames(c.delta, 1);
        EXPECT_EQ(BEREP_getFrame(), c.frame);
        EXPECT_EQ(BEREP_getSpeed(), c.endSpeed);
        EXPECT_FLOAT_EQ(BEREP_getPercentage(), c.percentAfter);
        BEREP_purge();
    }
}

TEST_F(Replay, SynchedUpdateStepsBySpeed) {
    record(11);
    BETIME_setTicksPerSynchUpdate(2);
    BEREP_updateSynched(0x10000);  // inactive: nothing
    BEREP_begin();
    BEREP_setPercentage(0.0f);
    BEREP_setSpeed(0x10000);
    BEREP_updateSynched(0x20000);
    EXPECT_EQ(BEREP_getFrame(), 0x10000);
    EXPECT_EQ(BEREP_getFrameDelta(), 0x10000);
    BEREP_setSpeed(0x8000);
    BEREP_updateSynched(0x20000);
    EXPECT_EQ(BEREP_getFrame(), 0x18000);
    EXPECT_EQ(BEREP_getFrameDelta(), 0x8000);
    BEREP_setSpeed(0);
    EXPECT_EQ(BEREP_getFrameDelta(), 0);
    // Inactive, a move that requires playback does nothing.
    BEREP_end();
    EXPECT_EQ(BEREP_changeFrames(0x10000, 1), 0);
    EXPECT_EQ(BEREP_getFrame(), 0x18000);
}

TEST_F(Replay, AutomaticReplayEventsAndSpeed) {
    EVENTMGR_sendEvent(EV_REPLAY_PLAYBACK_END, nullptr);  // not in the automatic replay: nothing
    EXPECT_EQ(be.count, 0);
    EVENTMGR_sendEvent(EV_AUTO_REPLAY_START, nullptr);
    ASSERT_EQ(be.count, 1);
    EXPECT_EQ(be.events[0].type, BEEVENT_AUTOREPLAY);
    // A playback that ends before the shell took up the start withdraws it.
    BE_gotoMenu(7, 1);
    EVENTMGR_sendEvent(EV_AUTO_REPLAY_START, nullptr);
    EVENTMGR_sendEvent(EV_REPLAY_PLAYBACK_END, nullptr);
    ASSERT_EQ(be.count, 1);
    EXPECT_EQ(be.events[0].type, BEEVENT_GOTOMENU);
    be = BESTATE{};
    be.state = BESTATE_AUTOREPLAY;
    EVENTMGR_sendEvent(EV_REPLAY_PLAYBACK_END, nullptr);
    ASSERT_EQ(be.count, 1);
    EXPECT_EQ(be.events[0].type, BEEVENT_LEAVE);
    // The automatic replay's speed is the choreography's while a replay plays back.
    m_state.replaySpeed = 0x6000;
    EXPECT_EQ(BEREP_getSpeed(), 0x10000);
    record(2);
    BEREP_begin();
    EXPECT_EQ(BEREP_getSpeed(), 0x6000);
    m_state.replaySpeed = 0x10000;
}

// The choreography's automatic replay holds the match only while something
// plays back, and always gives it back: with no replay buffer (the heap had
// no room for it at the match's start) or fewer than two frames recorded the
// match is never held, nor by a replay whose list ends in the update it
// starts in; a replay that plays on holds it until its end.
TEST_F(Replay, AnAutomaticReplayAlwaysGivesTheMatchBack) {
    constexpr int32_t BYTES = 3 * REPLAY_FULLFRAMEBYTES + 32 * REPLAY_DELTAFRAMEBYTES;
    const struct {
        int32_t bytes, frames;
        bool rows;  // a list that plays the recording through, else an empty one
        bool held;
    } cases[] = {
        {1, 0, true, false},  // no replay buffer
        {BYTES, 1, true, false},
        {BYTES, 11, false, false},
        {BYTES, 11, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.bytes << " bytes, " << c.frames << " frames, rows " << c.rows);
        BEREP_init(c.bytes);
        recordForReplay(c.frames, c.rows);
        CHOREO_CONTEXT context{};
        bool held = false;
        int32_t done = 0;
        for (int32_t call = 0; call < 100 && !done; ++call) {
            be_updateState();
            done = CHOREO_taskRunAutoReplay(&context, 0, 0, 0);
            held = held || be.state == BESTATE_AUTOREPLAY;
        }
        be_updateState();
        EXPECT_EQ(done, 1);
        EXPECT_EQ(held, c.held);
        EXPECT_EQ(be.state, BESTATE_NORMAL);
        EXPECT_EQ(BESIM_isPaused(), 0);
        BEREP_purge();
    }
    AUTOREPLAY_clearData();
}

// The match waits for the whole of an automatic replay, in the match
// shell's own updates: the update that starts one runs no tick and the one
// in which it ends runs it, so the stoppage goes on to its restart after as
// many ticks as it does when no replay can start (no recording) or the
// replay's list ends at once.
TEST_F(Replay, TheStoppageLastsAsManyTicksWithAReplayAsWithout) {
    const struct {
        int32_t frames;
        bool rows;
        int32_t heldUpdates;  // updates that ran no tick before the restart
    } cases[] = {{0, true, 0}, {11, false, 0}, {11, true, 10}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames, rows " << c.rows);
        REPLAY_clear();
        recordForReplay(c.frames, c.rows);
        for (CHOREO_CHANNEL &channel : sequencer) channel = CHOREO_CHANNEL{};
        ASSERT_EQ(CHOREO_queueSequence(CHOREO_SEQ_NEARMISS_REPLAY, 0), 1);
        ASSERT_EQ(CHOREO_queueSequence(CHOREO_SEQ_NEARMISS_END, 0), 1);
        CALLLOG_clear();
        int32_t ticksBefore = -1, ticksWith = -1, held = 0;
        for (int32_t update = 0; update < 40 && ticksWith < 0; ++update) {
            const int32_t ticks = CALLLOG_tallyOf("GAME_updateSim(65536,65536)");
            be_updateSynched(0);
            const int32_t ran = CALLLOG_tallyOf("GAME_updateSim(65536,65536)") - ticks;
            if (CALLLOG_countOf("CHOREO_taskContinueOOP(0,0,0)")) ticksBefore = ticks, ticksWith = ran;
            else if (ran == 0) ++held;
        }
        EXPECT_EQ(ticksBefore, 0) << "ticks run between the stoppage's replay and its restart";
        EXPECT_EQ(ticksWith, 1) << "the update of the restart runs its tick";
        EXPECT_EQ(held, c.heldUpdates);
        EXPECT_EQ(CHOREO_replayHoldsMatch(), 0);
        be_updateState();
        EXPECT_EQ(be.state, BESTATE_NORMAL);
        EXPECT_EQ(BESIM_isPaused(), 0);
    }
    AUTOREPLAY_clearData();
}

}  // namespace
