/*
 * Checks when a pad press raises the skip event, when idle attract play ends the match, and what
 * input initialisation sets up. Fake pads are filled in and fetched, then `BEINPUT_updateSynched`
 * runs against globals such as `Game`, `be` and `bemenu`, which the tests set directly. Skips are
 * seen only through the call log, where a handler subscribed by the fixture writes them, so a test
 * clears the log before counting afresh. The update returns 1 while play goes on, even when it
 * skips, and 0 when attract play ends.
 */
#include "cmn/src/be/beinput.h"

#include "cmn/src/be/beevents.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/fescrn/feflow.h"
#include "cmn/src/rep/replay.h"
#include "core/thread.h"
#include "tests/cmn/be/fixture.h"
#include "tests/support/inputenv.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"

namespace {

int32_t recordSkip(int32_t id, void *) {
    CALLLOG_add("SKIP %d", id);
    return 0;
}

class Input : public MatchShell {
protected:
    // The skip handler is subscribed last, after the base fixture and the input module are up.
    // Each skip then leaves one "SKIP 34" line, the text that the tests count.
    void SetUp() override {
        MatchShell::SetUp();
        TESTRAM_init();
        REPLAY_purge();
        gInSideSelect = 1;  // the platform's controller watch lets every update through
        BEINPUT_init();
        EVENTMGR_registerEvent(EV_SKIP, 0, recordSkip);
    }
    // `gInSideSelect` is a global that outlives the fixture, so it is put back before the base
    // teardown.
    void TearDown() override {
        gInSideSelect = 0;
        REPLAY_purge();
        MatchShell::TearDown();
    }
    // Pad 4 reports press code key (0 none) to the fetch; it plays for side.
    static void pressOnPad4(int32_t key, int32_t side) {
        // The pad fields must be filled before the fetch, which hands them to the game. With
        // INPUTSEL_NONE the pad is left unbound and presses for neither side.
        INPUTENV_start();
        if (side != INPUTSEL_NONE) INPUTENV_bind(4, side);
        gInputEnvPads[4].connected = 1;
        gInputEnvPads[4].pressCode = static_cast<uint8_t>(key);
        INPUTENV_fetch(INPUTMODE_GAME);
    }
    static void setConnected(int32_t pad, int32_t on) {
        gInputEnvPads[pad].connected = static_cast<uint8_t>(on);
        INPUTENV_fetch(INPUTMODE_GAME);
    }
    static void allowSkip(int32_t value) { EVENTMGR_sendEvent(EV_ALLOW_BUTTON_SKIP, &value); }
};

TEST_F(Input, SkipDecision) {
    // `homeSkip` and `awaySkip` fill `Game.skipAllowed[0]` and `[1]`; `skips` is the number of
    // skip events expected from one update. In state 13 the pad's side decides: side 0 with only
    // `awaySkip` set gives none, while side 1 with the same flags gives one.
    struct Case {
        const char *name;
        int32_t menu, replay, gameState, side, homeSkip, awaySkip;
        int32_t key, scriptDriving, skipFlag, choreo, protectedClock;
        int32_t skips;
    } cases[] = {
        {"menu open", 5, 1, 9, 0, 1, 1, 1, 0, 0, 0, 0, 0},
        {"replay skips", 0, 1, 9, 0, 0, 0, 14, 0, 0, 0, 0, 1},
        {"goal replay, home may", 0, 1, 13, 0, 1, 0, 14, 0, 0, 0, 0, 1},
        {"goal replay, home may not", 0, 1, 13, 0, 0, 1, 14, 0, 0, 0, 0, 0},
        {"goal replay, away may", 0, 1, 13, 1, 0, 1, 14, 0, 0, 0, 0, 1},
        {"goal replay, no side", 0, 1, 13, 2, 0, 0, 14, 0, 0, 0, 0, 1},
        {"key 1", 0, 0, 9, 0, 0, 0, 1, 0, 0, 0, 0, 1},
        {"key 2 without a sequence", 0, 0, 9, 0, 0, 0, 2, 0, 0, 0, 0, 0},
        {"key 2 in a choreography", 0, 0, 9, 0, 0, 0, 2, 0, 0, 1, 0, 1},
        {"key 13 in a choreography", 0, 0, 9, 0, 0, 0, 13, 0, 0, 1, 0, 1},
        {"key 14 in a choreography", 0, 0, 9, 0, 0, 0, 14, 0, 0, 1, 0, 0},
        {"key 14 in a script", 0, 0, 9, 0, 0, 0, 14, 1, 0, 0, 0, 1},
        {"key 14 with the skip flag", 0, 0, 9, 0, 0, 0, 14, 0, 1, 0, 0, 1},
        {"goal, side may not", 0, 0, 13, 0, 0, 0, 1, 0, 0, 0, 0, 0},
        {"goal, side may", 0, 0, 13, 0, 1, 0, 1, 0, 0, 0, 0, 1},
        {"protected, first byte 0", 0, 0, 9, 0, 0, 0, 1, 0, 0, 0, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CALLLOG_clear();
        // The rows share global state, so whatever an earlier row set is reset here or overwritten
        // below.
        REPLAY_purge();
        if (c.replay) {
            REPLAY_init(3 * REPLAY_FULLFRAMEBYTES + 4 * REPLAY_DELTAFRAMEBYTES, 0);
            while (REPLAY_frameCount() < 2) REPLAY_recordFrame();
            REPLAY_startPlayback(nullptr, -1, 0);
        }
        bemenu.current = c.menu;
        Game = GAME{};
        Game.state = c.gameState;
        Game.skipAllowed[0] = c.homeSkip;
        Game.skipAllowed[1] = c.awaySkip;
        GameTime.flags = c.protectedClock ? 0x8 : 0;
        ScriptControl.state = c.scriptDriving ? SCRIPT_STATE_DRIVING : 0;
        // Sent for 0 as well, since a flag left at 1 by one row would let key 14 skip in the next.
        allowSkip(c.skipFlag);
        if (c.choreo) CHOREO_queueSequence(CHOREO_SEQ_CAMSWITCH_CUT, 0);
        pressOnPad4(c.key, c.side);
        // Runs the sequence out before the next row; one still active would make keys 2 and 13
        // count there too.
        EXPECT_EQ(BEINPUT_updateSynched(), 1);
        while (CHOREO_PrimaryActive()) CHOREO_update(1);
        EXPECT_EQ(CALLLOG_countOf("SKIP 34"), c.skips);
    }
}

TEST_F(Input, SideSkipInTheGoalStateClearsTheSkipFlag) {
    Game.state = 13;
    Game.skipAllowed[0] = 1;
    INPUTENV_start();
    INPUTENV_bind(0, INPUTSEL_HOME);
    allowSkip(1);
    // The key is passed in directly, without a fetch. State 13 and the home permission stay as
    // they are for the second call, so only the cleared flag can explain its 0.
    EXPECT_EQ(beinput_processInterrupt(14), 1);
    EXPECT_EQ(beinput_processInterrupt(14), 0);  // the flag is gone: key 14 no longer counts
    EXPECT_EQ(CALLLOG_countOf("SKIP 34"), 1);
}

TEST_F(Input, NoKeyOrPauseDoesNothing) {
    pressOnPad4(0, INPUTSEL_NONE);
    EXPECT_EQ(BEINPUT_updateSynched(), 1);
    // Key 1 skips in ordinary play, so here the pause state alone holds it back. The single count
    // at the end covers both updates.
    be.state = BESTATE_PAUSEMENU;
    pressOnPad4(1, INPUTSEL_NONE);
    EXPECT_EQ(BEINPUT_updateSynched(), 1);
    EXPECT_EQ(CALLLOG_countOf("SKIP 34"), 0);
}

TEST_F(Input, AttractPlayEnds) {
    const int32_t hz = KERNELENV_start();
    OPTIONS_getCurrActiveOptions()->DerivedPlayMode = 2;
    enum { Timer, Button, Insertion };
    for (int32_t trigger : {Timer, Button, Insertion}) {
        SCOPED_TRACE(trigger);
        CALLLOG_clear();
        // Clears the exit state left by the previous trigger, which would otherwise fail the check
        // for 0 below.
        be = BESTATE{};
        INPUTENV_start();
        // Pad 1 is connected before the reset, so that its own arrival is not taken for an
        // insertion.
        setConnected(1, 1);
        BEINPUT_resetAttractMode();
        // Exactly 60 seconds is still within the limit: the update returns 1 here, and a single
        // further tick ends attract play. The button and insertion triggers add no tick, so the
        // timer cannot be what ends those rounds.
        KERNELENV_stepTicks(hz * 60);
        EXPECT_EQ(BEINPUT_updateSynched(), 1);
        EXPECT_EQ(be.exit, 0);
        if (trigger == Timer) KERNELENV_stepTicks(1);
        if (trigger == Button) gInputEnvPads[1].state = PADSTATE_CROSS;
        if (trigger == Insertion) setConnected(6, 1);
        EXPECT_EQ(BEINPUT_updateSynched(), 0);
        EXPECT_EQ(be.exit, BEEXIT_MATCHOVER);
    }
    // A controller taken out is no insertion.
    CALLLOG_clear();
    be = BESTATE{};
    INPUTENV_start();
    setConnected(1, 1);
    BEINPUT_resetAttractMode();
    setConnected(1, 0);
    EXPECT_EQ(BEINPUT_updateSynched(), 1);
    EXPECT_EQ(be.exit, 0);
}

TEST_F(Input, InitGivesTheAIItsControllersOutsideAttractPlay) {
    // `SetUp` has already run `BEINPUT_init` once; without this clear its entries would be counted
    // too.
    CALLLOG_clear();
    bReturnToPauseMenu = 1;
    BEINPUT_init();
    EXPECT_EQ(CALLLOG_countOf("INPUTSEL_setupAIPad(1)"), 1);
    EXPECT_EQ(CALLLOG_countOf("INPUTSYS_message(6,0,2)"), 1);
    EXPECT_EQ(bReturnToPauseMenu, 0);
    // Play mode 2 is the attract play of the test above; under it a second init must leave the AI
    // pad alone.
    OPTIONS_getCurrActiveOptions()->DerivedPlayMode = 2;
    CALLLOG_clear();
    BEINPUT_init();
    EXPECT_EQ(CALLLOG_countOf("INPUTSEL_setupAIPad(1)"), 0);
}

}  // namespace
