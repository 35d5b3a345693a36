/*
 * Sends match events through the event manager and checks how the choreography's rules answer
 * them: which sequences land on the two channels, which events and audio cues go out, and what
 * m_state and Subs record. The fixture registers those rules alone and adds a recorder for the
 * outgoing events, so sent and queued() together show the reaction. Later tests switch presenting
 * off or let the sequencer run idle, to see when a stoppage is handed back to the referee with
 * event 61. The last one follows a substitution from its first event to the end of its script.
 */
#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/chore/choretask.h"
#include "cmn/src/chore/chorerules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/fescrn/feflow.h"
#include "cmn/src/pauseMenus/pmcoach.h"
#include "core/calllog.h"

namespace {

using Numbers = std::vector<int32_t>;

Numbers sent;  // events and audio cues (as 1000 + cue) sent by the rules

// All audio cues share one event id, so the cue number is taken from the payload and moved up by
// 1000 to keep it apart from event ids: cue 23 is recorded as 1023.
int32_t record(int32_t id, void *payload) {
    sent.push_back(id == EVENTMGR_AUDIOEVENT ? 1000 + static_cast<EVENTAUDIO *>(payload)->a : id);
    return 0;
}

// The sequences waiting on a channel, in order.
Numbers queued(int32_t channel) {
    // The ring stores pointers into the sequences table, so subtracting the table's start gives
    // the number back. Counting starts at head and wraps at CHOREO_RINGSIZE, and the playing
    // sequence comes first.
    Numbers out;
    const CHOREO_CHANNEL &c = sequencer[channel];
    for (int32_t i = 0; i < c.count; ++i)
        out.push_back(static_cast<int32_t>(c.ring[(c.head + i) % CHOREO_RINGSIZE] - sequences));
    return out;
}

PLAYER scorer;

// Starts each test with an idle sequencer, presenting switched on, no human players and no goals.
// SetUp purges all handlers before it registers its own, so it may run twice in a row without an
// event being answered twice.
class Rules : public testing::Test {
protected:
    void SetUp() override {
        CALLLOG_clear();
        EVENTMGR_purge();  // the choreography alone, no match modules
        CHOREO_registerEvents();
        for (int32_t id : {164, 165, 211, 212}) EVENTMGR_registerEvent(id, 0, record);
        EVENTMGR_registerEvent(EVENTMGR_AUDIOEVENT, static_cast<int32_t>(sizeof(EVENTAUDIO)), record);
        CHOREO_setPresenting(1);
        clear();
        Game = GAME{};
        GameTime = GAMETIME{};
        AIstats.goals[0] = AIstats.goals[1] = 0;
        Team[0].humanCount = Team[1].humanCount = 0;
        scorer = PLAYER{};
    }
    void TearDown() override {
        CHOREO_setPresenting(0);
        EVENTMGR_purge();
        clear();
        Game = GAME{};
        GameTime = GAMETIME{};
        Team[0].humanCount = Team[1].humanCount = 0;
        AIstats.goals[0] = AIstats.goals[1] = 0;
        CALLLOG_clear();
    }
    static void clear() {
        for (CHOREO_CHANNEL &channel : sequencer) channel = CHOREO_CHANNEL{};
        CHOREO_reset();
        sent.clear();
    }
};

TEST_F(Rules, EventsQueueTheirMoments) {
    struct CASE {
        const char *what;
        // Runs on the zeroed state that SetUp leaves, so a case names just what differs from a 0-0
        // match between two computer sides.
        std::function<void()> setUp;
        int32_t event;
        int32_t word;  // first payload word
        Numbers primary, popups, events;
    } cases[] = {
        {"computer side's first goal", [] { AIstats.goals[0] = 1; }, 57, 0, {23, 24}, {50}, {}},
        {"computer side's goal late and level", [] { AIstats.goals[0] = AIstats.goals[1] = 3; GameTime.matchSecs = 5000; },
         57, 0, {23, 24}, {50}, {}},
        {"human side's first goal", [] { AIstats.goals[0] = 1; Team[0].humanCount = 1; }, 57, 0, {19, 20}, {50}, {1023}},
        {"human side's goal well ahead", [] { AIstats.goals[0] = 6; Team[0].humanCount = 1; }, 57, 0, {23, 24}, {50},
         {212, 1024}},
        {"near miss, minor", [] { AIstats.goals[0] = 5; }, 52, 0, {9, 11}, {}, {}},
        {"near miss, major", [] {}, 52, 0, {9, 10, 11}, {}, {211}},
        {"throw-in", [] {}, 56, 0, {6}, {}, {}},
        {"offside", [] {}, 8, 0, {32}, {58}, {}},
        {"scripted pop-up 45", [] {}, 170, 45, {}, {88}, {}},
        {"scripted pop-up 46", [] {}, 170, 46, {}, {}, {}},
        {"scripted pop-up -1", [] {}, 170, -1, {}, {}, {}},
        {"shoot-out kick scored", [] {}, 58, 0, {13}, {}, {}},
    };
    // One test holds all the cases, so SetUp and TearDown are called by hand around each;
    // otherwise sequences queued by one case would be found by the next. Pop-up numbers are offset
    // by 43 on the channel: scripted pop-up 45 queues sequence 88, the last accepted, while 46 and
    // -1 queue nothing.
    for (const CASE &c : cases) {
        SetUp();
        scorer.team = 0;
        Game.scorer = &scorer;
        c.setUp();
        int32_t payload[2] = {c.word, 0};
        EVENTMGR_sendEvent(c.event, payload);
        EXPECT_EQ(queued(0), c.primary) << c.what;
        EXPECT_EQ(queued(1), c.popups) << c.what;
        EXPECT_EQ(sent, c.events) << c.what;
        TearDown();
    }
}

TEST_F(Rules, ASkipIsTakenOnlyFifteenUpdatesAfterTheLastOne) {
    CHOREO_queueSequence(4, 0);  // the coach menu's wait
    // Exactly 15 is enough, and the accepted skip sets the counter back to 0, which starts the
    // next waiting time.
    m_state.updateCounter = 15;
    EVENTMGR_sendEvent(34, nullptr);
    EXPECT_EQ(sequencer[0].skip, 1);
    EXPECT_EQ(m_state.updateCounter, 0u);
    // Gaps up to 14 are refused and 15 is taken. The coach menu's sequence has to be still waiting
    // after all 59 updates, as a skip with nothing playing takes the other path tested below.
    for (int32_t gap : {9, 10, 11, 14, 15}) {
        // The flag of the accepted skip is taken back before the updates run, so that it cannot
        // end the wait and cannot be mistaken for a new one.
        sequencer[0].skip = 0;
        m_state.updateCounter = 0;
        for (int32_t i = 0; i < gap; ++i) CHOREO_update(1);
        EVENTMGR_sendEvent(34, nullptr);
        EXPECT_EQ(sequencer[0].skip, gap >= 15 ? 1 : 0) << gap;
    }
    // With nothing playing an accepted skip raises the pause menu.
    clear();
    m_state.updateCounter = 20;
    EVENTMGR_sendEvent(34, nullptr);
    EXPECT_EQ(sent, Numbers{164});
}

TEST_F(Rules, InjuriesAreRecordedUpToFiveAndEachGetsItsPopup) {
    PLAYER hurt{};
    hurt.team = 1;
    hurt.slot = 7;
    // The event's whole payload, the injured player in its first word.
    PLAYER *payload[16] = {&hurt};
    // The event manager goes by the registered payload size, so the array has to be at least that
    // large or memory beyond it would be read.
    ASSERT_LE(EVENTMGR_payloadSize(26), static_cast<int32_t>(sizeof payload));
    // The sixth injury finds the record full and is dropped; index 4 is the last one used.
    for (int32_t i = 0; i < 6; ++i) EVENTMGR_sendEvent(26, payload);
    EXPECT_EQ(m_state.injuryCount, 5);
    EXPECT_EQ(m_state.injuries[4].rosterIndex, 7);
    Game.state = GAMESTATE_INPLAY;
    // Event 19 queues one pop-up for each recorded injury, so five records give sequence 44 five
    // times.
    EVENTMGR_sendEvent(19, nullptr);
    EXPECT_EQ(queued(1), (Numbers{44, 44, 44, 44, 44}));
    EXPECT_EQ(m_state.restart, 1);
}

TEST_F(Rules, SubstitutionRecordsHoldNamesAndStopWhenFull) {
    static VZDBPLAYER outgoing{}, incoming{};
    const char16_t longName[] = u"Abcdefghijklmnopqrstuvwxyz";
    for (int32_t i = 0; longName[i]; ++i) outgoing.displayName[i] = static_cast<uint16_t>(longName[i]);
    incoming.displayName[0] = 'Z';
    PLAYER off{}, on{};
    off.team = on.team = 1;
    off.slot = on.slot = 4;
    off.dbPlayer = &outgoing;
    on.dbPlayer = &incoming;
    // Each round is one substitution: event 150 records the player going off and event 14 adds the
    // one coming on. The two rounds beyond the limit must leave the count where it is.
    for (int32_t i = 0; i < CHOREO_MAXSUBPOPUPS + 2; ++i) {
        Game.subPlayer = &off;
        EVENTMGR_sendEvent(150, nullptr);
        Game.subPlayer = &on;
        EVENTMGR_sendEvent(14, nullptr);
    }
    EXPECT_EQ(m_state.subPopupCount, CHOREO_MAXSUBPOPUPS);
    const CHOREO_SUBPOPUP &r = m_state.subPopups[0];
    EXPECT_EQ(r.team, 1);
    EXPECT_EQ(r.outgoingRosterIndex, 4);
    EXPECT_EQ(r.outgoingName[19], 't');  // at most 20 characters and the terminator
    EXPECT_EQ(r.outgoingName[20], 0);
    EXPECT_EQ(r.incomingName[0], 'Z');
    // A player without a database record is not recorded.
    clear();
    off.dbPlayer = nullptr;
    Game.subPlayer = &off;
    EVENTMGR_sendEvent(150, nullptr);
    // The player's slot is 4, so a 0 here shows that nothing was written after clear().
    EXPECT_EQ(m_state.subPopups[0].outgoingRosterIndex, 0);
    // Game.subPlayer points at a local that is gone before TearDown runs, so it is dropped here.
    Game = GAME{};
}

TEST_F(Rules, TheShootOutsLastPeriodEndHidesThePopupAfterTheEndOfMatch) {
    GameTime.periodType = PERIOD_SHOOTOUT;
    GameTime.flags = GAMETIME_MATCHOVER;
    AIstats.goals[0] = 2;
    EVENTMGR_sendEvent(9, nullptr);
    EXPECT_EQ(queued(0), Numbers{39});
    EXPECT_EQ(queued(1), (Numbers{54, 87}));
    // The hiding is a direct call and not a queued sequence, so it is looked for in the call log.
    // As the last entry it comes after the work for the end of the match.
    EXPECT_EQ(CALLLOG_entry(CALLLOG_count() - 1), std::string("CHOREO_runPopup(-1,0)"));
}

TEST_F(Rules, WithoutAPresentationNothingIsStagedAndTheStoppageGoesOnAtTheNextUpdate) {
    CHOREO_setPresenting(0);
    EVENTMGR_registerEvent(61, 0, record);  // the referee's go-on
    AIstats.goals[0] = 1;
    Game.scorer = &scorer;
    // Four events that would each be staged or handed over while presenting; together they lead to
    // a single go-on.
    for (int32_t id : {57, 8, 56, 168}) EVENTMGR_sendEvent(id, nullptr);
    EXPECT_EQ(queued(0), Numbers{});
    EXPECT_EQ(queued(1), Numbers{});
    EXPECT_EQ(sent, Numbers{});
    // The go-on is not sent from within the event but by the next update, and the one after that
    // must not repeat it.
    CHOREO_update(1);
    EXPECT_EQ(sent, Numbers{61});
    CHOREO_update(1);
    EXPECT_EQ(sent, Numbers{61});
}

TEST_F(Rules, WhilePresentingAStoppageNothingTakesUpIsHandedBackOnceIdle) {
    EVENTMGR_registerEvent(61, 0, record);
    EVENTMGR_sendEvent(168, nullptr);  // stages nothing by itself
    int32_t updates = 0;
    while (sent.empty() && updates < 1000) CHOREO_update(1), ++updates;
    EXPECT_EQ(sent, Numbers{61});
    // The hand-back waits for a stretch of idle updates and comes on the 31st, which leaves time
    // for another rule to queue a sequence for the stoppage.
    EXPECT_EQ(updates, 31);
    // A stoppage whose sequence lets the referee go on is not handed back twice.
    sent.clear();
    EVENTMGR_sendEvent(168, nullptr);
    EVENTMGR_sendEvent(56, nullptr);  // throw-in: its sequence ends with the go-on
    // 400 updates cover the throw-in's sequence and the idle wait after it, so a second go-on
    // would have shown up by then.
    for (int32_t i = 0; i < 400; ++i) CHOREO_update(1);
    EXPECT_EQ(sent, Numbers{61});
}

TEST_F(Rules, APauseRequestWithNothingPlayingWaitsForTheScreensToClose) {
    // With no moment playing a pause request raises the side-selection
    // menu, unless a settings, team-management or coach screen is open or
    // the period is over.
    const struct {
        int32_t *flag;
        int32_t set;
        Numbers events;
    } cases[] = {
        {&gInOptions, 0, {165}}, {&gInOptions, 1, {}}, {&gInTeamManagement, 1, {}}, {&gInCyberCoach, 1, {}},
    };
    // Each flag is put back to 0 after its case; one left set would hold back the menu, event 165,
    // in the cases after it.
    for (const auto &c : cases) {
        sent.clear();
        *c.flag = c.set;
        EVENTMGR_sendEvent(199, nullptr);
        EXPECT_EQ(sent, c.events) << c.set;
        *c.flag = 0;
    }
    sent.clear();
    GameTime.flags = GAMETIME_PERIODOVER;
    EVENTMGR_sendEvent(199, nullptr);
    EXPECT_EQ(sent, Numbers{});
    // The disc's demonstration play raises no menu, nor does its side
    // selection row wait for one.
    sent.clear();
    GameTime.flags = 0;
    gBS_playmode = 1;
    EVENTMGR_sendEvent(199, nullptr);
    CHOREO_CONTEXT context{};
    // A result of 1 means the row is finished, so the sequence moves on at once without waiting
    // for a menu that was never raised.
    EXPECT_EQ(CHOREO_taskRaiseSideSelectMenu(&context, 0, 0, 0), 1);
    // TearDown does not reset this flag, so it must not stay set.
    gBS_playmode = 0;
    EXPECT_EQ(sent, Numbers{});
}

TEST_F(Rules, TheEndOfTheSubstitutionScriptGivesTheBorrowedPlayersBack) {
    static VZDBPLAYER records[11] = {};
    PLAYER players[11] = {};
    // Role and lineup slot differ for every player (player 1 gets 11 and 21), so values given back
    // from the wrong record would be noticed.
    for (int32_t i = 0; i < 11; ++i) {
        players[i].team = 1;
        players[i].slot = i;
        players[i].role = 10 + i;
        players[i].lineupSlot = 20 + i;
        players[i].dbPlayer = &records[i];
        Team[1].roster[i] = &players[i];
    }
    for (const int32_t leaving : {4, 0}) {
        SCOPED_TRACE(leaving);
        clear();
        EVENTMGR_sendEvent(12, nullptr);  // no side has a pending request: the away side substitutes
        Game.subPlayer = &players[leaving];
        EVENTMGR_sendEvent(150, nullptr);
        EVENTMGR_sendEvent(14, nullptr);
        EVENTMGR_sendEvent(16, nullptr);
        // The scene took the first other player for its own use.
        const int32_t other = leaving == 4 ? 1 : -1;
        if (leaving == 4) { ASSERT_EQ(Subs.others[0].index, other); }
        // Player 1 is the first one after the goalkeeper in slot 0. The values written below stand
        // for what the scene does to a borrowed player, and event 44 has to undo them.
        PLAYER &borrowed = players[1];
        borrowed.role = 99;
        borrowed.lineupSlot = 98;
        borrowed.dbPlayer = nullptr;
        // Set by hand, as no script is actually played; event 44 reports its end and must clear
        // the flag.
        m_state.substitutionPlaying = 1;
        EVENTMGR_sendEvent(44, nullptr);
        EXPECT_EQ(m_state.substitutionPlaying, 0);
        EXPECT_EQ(Subs.outgoingCount, 0);
        // A goalkeeper's substitution borrows nobody and gives nothing back.
        EXPECT_EQ(borrowed.role, leaving == 4 ? 11 : 99);
        EXPECT_EQ(borrowed.lineupSlot, leaving == 4 ? 21 : 98);
        EXPECT_EQ(borrowed.dbPlayer, leaving == 4 ? &records[1] : nullptr);
        // After the goalkeeper's round nothing was given back, so the player is repaired here and
        // each round ends with the values it began with.
        borrowed.role = 11;
        borrowed.lineupSlot = 21;
        borrowed.dbPlayer = &records[1];
    }
    // The roster points at the local players array and would dangle once the test returns.
    for (PLAYER *&p : Team[1].roster) p = nullptr;
    Game = GAME{};
}

}  // namespace
