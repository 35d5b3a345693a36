/*
 * Drives the sequencer one tick at a time and compares what its table rows do with fixed
 * expectations. Sequences are queued by number on channel 0 (primary) or 1 (pop-ups),
 * CHOREO_update plays them, and the task rows show up in the call log, from which the fixture's
 * update() returns the rows of that one update. Other checks read the globals sequencer and
 * m_state directly, so the fixture resets both around each test. The last tests cover the
 * conversion of real to match time and what CHOREO_reset clears and keeps.
 */
#include "cmn/src/chore/choreo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/chore/choretask.h"
#include "cmn/src/options/options.h"
#include "core/calllog.h"

namespace {

class Choreo : public testing::Test {
protected:
    void SetUp() override {
        CALLLOG_clear();
        // CHOREO_reset leaves playing channels as they are, so they are emptied by hand; otherwise
        // a sequence left over from one test would play on in the next.
        for (CHOREO_CHANNEL &channel : sequencer) channel = CHOREO_CHANNEL{};
        CHOREO_reset();
    }
    void TearDown() override {
        for (CHOREO_CHANNEL &channel : sequencer) channel = CHOREO_CHANNEL{};
        CHOREO_reset();
        CALLLOG_clear();
    }
    // The task rows called during one update, in order.
    static std::vector<std::string> update() {
        CALLLOG_clear();
        CHOREO_update(1);
        std::vector<std::string> rows;
        for (int32_t i = 0; i < CALLLOG_count(); ++i) {
            const std::string entry = CALLLOG_entry(i);
            // Other logged calls are dropped. The prefix has 11 characters, so
            // CHOREO_taskSwitchCamera(0,0,0) becomes SwitchCamera(0,0,0); the numbers are the
            // row's two parameters and its skip argument.
            if (entry.rfind("CHOREO_task", 0) == 0) rows.push_back(entry.substr(11));
        }
        return rows;
    }
};

using Rows = std::vector<std::string>;

TEST_F(Choreo, RowsThatFinishAtOnceAndTheNextQueuedSequenceRunInOneUpdate) {
    ASSERT_EQ(CHOREO_queueSequence(CHOREO_SEQ_CAMSWITCH_CUT, 0), 1);
    ASSERT_EQ(CHOREO_queueSequence(CHOREO_SEQ_CONTINUEOOP, 0), 1);
    ASSERT_EQ(CHOREO_queueSequence(CHOREO_SEQ_POPUP_FIRST + 7, 1), 1);  // the goal pop-up
    EXPECT_EQ(CHOREO_PrimaryActive(), 1);
    EXPECT_EQ(update(), (Rows{"SwitchCamera(0,0,0)", "ContinueOOP(0,0,0)", "RunPopup(3,0,0)"}));
    EXPECT_EQ(CHOREO_PrimaryActive(), 0);
    EXPECT_EQ(CHOREO_anyActive(), 0);
    EXPECT_EQ(sequencer[0].count, 0);
    // Two sequences have ended but head is 1: it moved from slot 0 to the second sequence and
    // stays there when no other follows, while count falls to 0.
    EXPECT_EQ(sequencer[0].head, 1);
    EXPECT_EQ(sequencer[0].ring[0], nullptr);
    EXPECT_EQ(update(), Rows{});
}

TEST_F(Choreo, TimerFinishesOnTheCallThatSeesMoreThanItsTicks) {
    // A delayed camera switch (Timer(48), switch) and a hand-over queued
    // together: the switch and the whole next sequence run in the update
    // where the timer ends, with no idle update between them.
    CHOREO_queueSequence(15, 0);
    CHOREO_queueSequence(CHOREO_SEQ_CONTINUEOOP, 0);
    // The timer row sees elapsed before the update raises it. Call 49 sees 48, which is not more
    // than 48, and leaves 49; call 50 sees 49 and ends the wait.
    for (int32_t call = 1; call <= 49; ++call) {
        SCOPED_TRACE(call);
        EXPECT_EQ(update(), Rows{});
        EXPECT_EQ(sequencer[0].context.elapsed, static_cast<uint32_t>(call));
    }
    EXPECT_EQ(update(), (Rows{"SwitchCamera(0,0,0)", "ContinueOOP(0,0,0)"}));
    EXPECT_EQ(CHOREO_PrimaryActive(), 0);
    EXPECT_EQ(m_state.updateCounter, 50u);

    CHOREO_CONTEXT context{};
    const struct {
        uint32_t elapsed;
        int32_t skip, done;
    } cases[] = {{0, 0, 0}, {30, 0, 0}, {31, 0, 1}, {32, 0, 1}, {0x80000000u, 0, 1}, {0, 1, 1}};
    // The comparison is unsigned: 0x80000000 counts as far more than 30, where a signed value
    // would be negative and keep waiting. A skip ends the wait even at elapsed 0.
    for (const auto &c : cases) {
        context.elapsed = c.elapsed;
        EXPECT_EQ(CHOREO_taskTimer(&context, 30, 0, c.skip), c.done) << c.elapsed << " " << c.skip;
    }
}

TEST_F(Choreo, SkipReachesOnlySkippableRowsAndIsDroppedWhenARowFinishes) {
    CHOREO_queueSequence(CHOREO_SEQ_GOAL_MED, 0);
    for (int32_t call = 0; call < 10; ++call) update();
    CHOREO_requestSkip(0);  // during the timer, which is not skippable
    // The timer of 30 is waited out in full despite the skip: updates 11 to 31 stay idle and the
    // 32nd, which sees 31, reaches the zoom.
    for (int32_t call = 10; call < 31; ++call) EXPECT_EQ(update(), Rows{});
    EXPECT_EQ(update(), (Rows{"RunMomentZoom(9,90,0)"}));
    EXPECT_EQ(sequencer[0].skip, 0);
    while (CHOREO_PrimaryActive()) update();

    CHOREO_queueSequence(88, 1);  // a replay caption, skippable
    CHOREO_requestSkip(1);
    EXPECT_EQ(update(), Rows{"RunPopup(24,0,1)"});
    EXPECT_EQ(sequencer[1].skip, 0);
}

TEST_F(Choreo, AFullRingRefusesTheEleventhSequenceAndKeepsThePlayingOne) {
    for (int32_t i = 0; i < CHOREO_RINGSIZE; ++i) ASSERT_EQ(CHOREO_queueSequence(4, 0), 1);  // coach menu
    update();
    const CHOREO_SEQUENCE *playing = sequencer[0].ring[sequencer[0].head];
    EXPECT_EQ(CHOREO_queueSequence(CHOREO_SEQ_CAMSWITCH_CUT, 0), 0);
    EXPECT_EQ(sequencer[0].ring[sequencer[0].head], playing);
    EXPECT_EQ(sequencer[0].count, CHOREO_RINGSIZE);
    // The refused call must not restart the sequence in play: its one update of elapsed time is
    // still there.
    EXPECT_EQ(sequencer[0].context.elapsed, 1u);
    // Valid sequence numbers run from 0 to CHOREO_SEQUENCECOUNT - 1 and valid channels are 0 and
    // 1. A refused call returns 0 and leaves the channel inactive.
    for (int32_t bad : {-1, static_cast<int32_t>(CHOREO_SEQUENCECOUNT)}) EXPECT_EQ(CHOREO_queueSequence(bad, 1), 0);
    EXPECT_EQ(CHOREO_queueSequence(0, 2), 0);
    EXPECT_EQ(sequencer[1].active, 0);

    int32_t menus = 0;
    // The bound of 2000 updates keeps a sequence that never ends from hanging the test.
    for (int32_t call = 0; call < 2000 && CHOREO_PrimaryActive(); ++call)
        for (const std::string &row : update()) menus += row == "RaiseCoachMenu(0,0,0)";
    EXPECT_EQ(menus, CHOREO_RINGSIZE);
    EXPECT_EQ(CHOREO_queueSequence(CHOREO_SEQ_CAMSWITCH_CUT, 0), 1);  // room again
}

TEST_F(Choreo, TableHoldsEverySequenceAndEndsEachOnePlayedAlone) {
    const struct {
        int32_t number, rows;
        const char *last;
    } spots[] = {{0, 4, "ContinueOOP(0,0,0)"},   {17, 1, "SwitchCamera(0,0,0)"}, {33, 11, "RunPopup(2,0,0)"},
                 {42, 11, "RaiseTieMenu(0,0,0)"}, {56, 2, "RunPopup(59,0,0)"},    {88, 1, "RunPopup(24,0,1)"},
                 {89, 1, "RunPopup(-1,0,0)"},     {92, 1, "RunPopup(60,0,0)"},    {94, 1, "RaisePauseMenu(0,0,0)"}};
    for (const auto &s : spots) EXPECT_EQ(sequences[s.number].count, s.rows) << s.number;
    for (int32_t n = 0; n < CHOREO_SEQUENCECOUNT; ++n) {
        SCOPED_TRACE(n);
        ASSERT_NE(sequences[n].rows, nullptr);
        ASSERT_GT(sequences[n].count, 0);
        for (int32_t r = 0; r < sequences[n].count; ++r) ASSERT_NE(sequences[n].rows[r].task, nullptr);
        // Played alone with a skip raised on every update, each sequence ends
        // within its rows' longest wait, and its last row is called.
        const int32_t channel = n >= 43 && n <= 92 ? 1 : 0;
        // Sequences 43 to 92 go to the pop-up channel, the others to the primary one. The loop
        // below runs until the channel is idle, so the next sequence starts on an empty ring and
        // last holds its own rows.
        CHOREO_queueSequence(n, channel);
        std::string last;
        int32_t calls = 0;
        for (; calls < 600 && sequencer[channel].active; ++calls) {
            // Raised again before each update, because a row that finishes drops the pending skip.
            CHOREO_requestSkip(channel);
            for (const std::string &row : update()) last = row;
        }
        EXPECT_LT(calls, 600);
        for (const auto &s : spots) {
            if (s.number != n) continue;
            EXPECT_EQ(last, s.last);
        }
    }
}

TEST_F(Choreo, RealTimeToMatchTimeScalesToTheHalfLengthUnderTheCap) {
    GAMEOPTIONS *options = OPTIONS_getCurrActiveOptions();
    // Options, clock and half table are globals that the fixture does not restore. The checks
    // before the restore are EXPECT, which carry on after a failure, so the saved values go back
    // even then.
    const GAMEOPTIONS saved = *options;
    const GAMETIME savedTime = GameTime;
    GAMEHALF savedHalves[GAMEHALF_ROWS];
    for (int32_t i = 0; i < GAMEHALF_ROWS; ++i) savedHalves[i] = GameHalf[i];
    GameHalf[0].secs = 300;
    GameHalf[1].secs = 300;
    const struct {
        int32_t playMode, period;
        uint32_t seconds, expected;
    } cases[] = {{0, 0, 100, 900}, {0, 0, 400, 2700}, {0, 1, 400, 3600}, {0, 1, 900, 5400}, {6, 0, 400, 400}};
    // With five-minute halves one real second is nine match seconds (2700 / 300): 100 becomes 900,
    // while 400 would give 3600 and stops at 2700 in the first half. In the second half the cap is
    // 5400, which 900 seconds (8100) reach. Play mode 6 returns the seconds unscaled.
    for (const auto &c : cases) {
        options->DerivedHalfMinutesValue = 5;
        options->DerivedPlayMode = static_cast<int8_t>(c.playMode);
        GameTime.periodIndex = c.period;
        EXPECT_EQ(CHOREO_realTimeToIngame(c.seconds), c.expected) << c.seconds << " " << c.period;
    }
    *options = saved;
    GameTime = savedTime;
    for (int32_t i = 0; i < GAMEHALF_ROWS; ++i) GameHalf[i] = savedHalves[i];
}

TEST_F(Choreo, ResetClearsTheStateAndTheSubstitutionRecordButKeepsChannelsPlaying) {
    CHOREO_queueSequence(4, 0);
    m_state.highlightMode = 1;
    m_state.substitutionPlaying = 1;
    CHOREO_setPitchKValue(-77);
    Subs.time = 90;
    Subs.outgoing[1] = CHOREO_SUBSLOT{3, 2, 7, nullptr};
    CHOREO_SUBS copy{};
    CHOREO_getSubstitutionRecordInfo(&copy);
    EXPECT_EQ(copy.time, 90u);
    EXPECT_EQ(copy.outgoing[1].rosterIndex, 7);
    CHOREO_reset();
    EXPECT_EQ(CHOREO_isHighlightMode(), 0);
    EXPECT_EQ(CHOREO_isSubstitutionPlaying(), 0);
    // Unlike the two flags above, the pitch value outlives a reset.
    EXPECT_EQ(CHOREO_getPitchKValue(), -77);
    EXPECT_EQ(m_state.replaySpeed, 0x10000);
    CHOREO_getSubstitutionRecordInfo(&copy);
    EXPECT_EQ(copy.time, 0u);
    // A cleared slot is marked by index -1; plain zeroing would leave index 0.
    for (const CHOREO_SUBSLOT &slot : copy.outgoing) EXPECT_EQ(slot.index, -1);
    for (const CHOREO_SUBSLOT &slot : copy.others) EXPECT_EQ(slot.index, -1);
    EXPECT_EQ(CHOREO_PrimaryActive(), 1);
    EXPECT_EQ(CHOREO_getAutoReplaySpeed(), 0x10000);  // no replay plays back
}

}  // namespace
