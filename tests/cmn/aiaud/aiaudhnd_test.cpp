#include "cmn/src/aiaud/aiaudpay.h"
#include "tests/cmn/aiaud/cmtfixture.h"

namespace {

using cmttest::Commentary;
using Rows = std::vector<std::string>;

TEST_F(Commentary, SubscriptionsTakeOneSlotEachWithTheLayoutSizes) {
    int32_t events = 0;
    for (int32_t id = 0; id < EVENTMGR_NUMEVENTS; ++id) {
        const EVENTENTRY &e = EVENTMGR_table[id];
        if (!e.handlers[0]) continue;
        ++events;
        EXPECT_EQ(e.handlers[1], nullptr) << id;
    }
    EXPECT_EQ(events, 88);
    struct Row {
        int32_t id, bytes;
        EVENTHANDLER handler;
    } rows[] = {
        {147, 32, AiAUDIO_genericEventHandler},       {84, 4, AiAUDIO_ballCollisionEventHandler},
        {89, 4, AiAUDIO_ballCollisionEventHandler},   {137, 68, AiAUDIO_tackleEventHandler},
        {140, 4, AiAUDIO_tackleEventHandler},         {12, 4, AiAUDIO_substituteTypeEventHandler},
        {218, 12, AiAUDIO_AISpeechEventHandler},      {187, 8, AiAUDIO_genericEventHandler},
        {19, 0, AiAUDIO_genericEventHandler},         {16, 4, AiAUDIO_genericEventHandler},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(EVENTMGR_payloadSize(r.id), r.bytes) << r.id;
        EXPECT_EQ(EVENTMGR_table[r.id].handlers[0], r.handler) << r.id;
    }
    // The stoppage hand-overs keep four free slots for the presentation.
    for (int32_t id : {8, 168}) EXPECT_EQ(EVENTMGR_table[id].handlers[0], nullptr) << id;
}

TEST_F(Commentary, HandlersReadNoFurtherThanTheDeclaredPayload) {
    // Each event sent with a record of exactly its declared size, on the
    // heap, so that a read past it shows in the sanitizer build.
    AiAUDIO_init();
    for (int32_t id = 0; id < EVENTMGR_NUMEVENTS; ++id) {
        if (!EVENTMGR_table[id].handlers[0]) continue;
        const int32_t bytes = EVENTMGR_payloadSize(id);
        std::vector<uint8_t> record(static_cast<size_t>(bytes > 0 ? bytes : 1), 0);
        EVENTMGR_table[id].handlers[0](id, bytes > 0 ? record.data() : nullptr);
    }
    SUCCEED();
}

TEST_F(Commentary, TackleAndFoulSequence) {
    // p12 (away) fouls p3 (home): a hard contact, a booking, the foul call.
    expectRows(R"(
        at 1 event 137 tackler=p12 tackled=p3
        at 2 event 138 kind=1
        at 3 event 139 tackled=p3 severity=2
        at 3 event 139 tackled=p7 severity=3   # another player: ignored
        at 4 event 140
        at 5 event 130 sanction=2
        at 6 event 130 sanction=4              # the same foul again: nothing
        at 7 event 198
    )",
               {"5 chant fadeOutChant(300)", "5 crowd 24"});
    EXPECT_EQ(AiAudio.tackler, cmt::player(12));
    EXPECT_EQ(AiAudio.tackleKind, 1);
    EXPECT_EQ(AiAudio.tackleSeverity, 2);
    EXPECT_EQ(AiAudio.foulCount, 1);
    EXPECT_EQ(AiAudio.foulCalled, 1u);
    EXPECT_EQ(AiAudio.foulSanction, 2);
    EXPECT_EQ(AiAudio.foulInProgress, 1u);
    EXPECT_EQ(CALLLOG_countOf("AUDOOP_queueStadiumAnnouncer(4,1,1)"), 1);
    // The foul call counts the booking and waits for the card's sequence.
    EXPECT_EQ(AiAudio.team[1].bookings, 1);
    EXPECT_EQ(AiAudio.bookingPending, 1u);
    EXPECT_EQ(AiAudio.lastFoulSpeechTime, 7u);
}

TEST_F(Commentary, TackleWonWithoutFoul) {
    // The away tackler wins the ball near the home goal; the home side's
    // lost ball reaches the tackle commentary and the crowd.
    expectRows(R"(
        at 0 set p12.z -1500
        at 1 event 137 tackler=p12 tackled=p3
        at 2 event 141 outcome=5 receiver=p13
        at 3 event 135
    )",
               {"3 crowd 22"});
    EXPECT_EQ(AiAudio.tackleOutcome, 5);
    // A clean win (outcome 6) reaches the tackle commentary, which gives
    // the tackler his defensive point.
    CONMAN_initMatch();
    expectRows("at 0 set p12.z -1500\nat 1 event 137 tackler=p12 tackled=p3\nat 2 event 141 outcome=6 receiver=p13\n"
               "at 3 event 135",
               {"3 crowd 22"});
    EXPECT_EQ(ConMan.perf[1][1].defence, 1);
    EXPECT_EQ(AiAudio.kicker, nullptr);
    // A ball knocked to the tackled player's own side is no win.
    expectRows("at 1 event 137 tackler=p12 tackled=p3\nat 2 event 141 outcome=5 receiver=p4", {});
    EXPECT_EQ(AiAudio.tackleOutcome, 0);
}

TEST_F(Commentary, GenericRowsReachTheirGenerators) {
    struct Case {
        const char *what;
        const char *scenario;
        Rows rows;
    } cases[] = {
        {"a goal", "at 3 event 147 keeper=p11 scorer=p5", {"3 speak 2022 0 1"}},
        {"a booking's sequence skipped",
         "at 0 set Game.state 10\nat 0 set Fault.card 1\nat 0 event 137 tackler=p12 tackled=p3\n"
         "at 1 set AiAudio.bookingPending 1\nat 1 set AiAudio.foulSanction 2\nat 2 event 180",
         {"2 crowd 14", "2 crowd 9"}},
        {"a substitution announced when the batch is complete",
         "at 0 set GameTime.clockSecs 600\nat 0 set Game.subPlayer p4\nat 1 event 14\nat 1 event 16\n"
         "at 2 event 150 player=p15\nend 62",
         {"61 speak 3086 0 1"}},
        {"a corner, then the second period's start drops its call",
         "at 0 event 82\nat 0 set GameTime.periodIndex 1\nat 50 event 49\nend 200",
         {"110 crowd 9"}},
        {"a corner called", "at 0 event 82\nend 95", {"90 speak 2494 0 1"}},
        {"a set-piece kick: a goal kick", "at 0 set Game.state 3\nat 1 event 121", {"1 speak 2521 0 1"}},
        {"a wall of three", "at 0 set ConMan.wallCount 3\nat 1 event 155", {"1 speak 54 0 1"}},
        {"a stumble near the ball", "at 1 event 144", {"1 speak 2452 0 1"}},
        {"a stumble in a penalty area", "at 0 set Ball.z 2400\nat 1 event 144", {}},
        {"a breakaway of the home side",
         "at 0 set Ball.possessor p4\nat 1 event 126",
         {"1 crowd 27"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CALLLOG_clear();
        cmt::setupMatch();
        expectRows(c.scenario, c.rows);
    }
    EXPECT_EQ(AiAudio.goalReplayFlag, 0u);
    // Two candidates of one list: one of them is spoken.
    cmt::setupMatch();
    const cmt::RESULT r = cmt::run("at 1 event 95", bank);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_TRUE(r.rows[0] == "1 speak 1207 0 1" || r.rows[0] == "1 speak 2664 0 1") << r.rows[0];
}

TEST_F(Commentary, OffsideCallsByTheNearestDefender) {
    // p5 offside in his attacking third; the nearest defender to the ball
    // stands d units from him.
    struct Case {
        int32_t defenderX;
        uint32_t ballFlags;
        int32_t kind;
        int32_t z;
        Rows rows;
    } cases[] = {
        {300, 0, 36, 1500, {"1 speak 3068 0 1", "1 speak 1632 0 1"}},
        {400, 0, 36, 1500, {"1 speak 3068 0 1", "1 speak 1633 0 1"}},
        {200, 0, 36, 1500, {"1 speak 3068 0 1", "1 speak 1634 0 1"}},
        {200, 0, 36, 0, {"1 speak 3068 0 1", "1 speak 1632 0 1"}},  // not in his attacking third
        {200, 0, 35, 1500, {"1 speak 1636 0 1"}},
        {200, 2, 36, 1500, {"1 speak 3068 0 1", "1 speak 1635 0 1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.defenderX);
        char text[512];
        std::snprintf(text, sizeof text,
                      "at 0 set p15.z 0\nat 0 set p5.x 0\nat 0 set p5.z %d\nat 0 set Ball.z %d\nat 0 set p13.x %d\nat 0 set p13.z %d\n"
                      "at 0 set Ball.flags %u\nat 1 event 218 kind=%d arg1=p5",
                      c.z, c.z, c.defenderX, c.z, c.ballFlags, c.kind);
        CALLLOG_clear();
        cmt::setupMatch();
        expectRows(text, c.rows);
    }
}

TEST_F(Commentary, SpeechRequestKindsOutsideTheTableSayNothing) {
    expectRows("at 1 event 218 kind=13\nat 2 event 218 kind=38\nat 3 event 218 kind=15\nat 4 event 218 kind=37",
               {"4 speak 1631 0 1"});
    // Highlights in the first period: the lead-in, then phrase 393.
    expectRows("at 1 event 218 kind=34", {"1 speak 3068 0 1", "1 speak 393 0 1"});
}

}  // namespace

namespace {

TEST_F(Commentary, LeadInOnlySoonAfterSpeech) {
    // The match's first phrase has no lead-in; one within a second of the
    // stream going quiet has; a phrase refused while speech is queued says
    // nothing; after a long silence none again.
    expectRows(R"(
        at 1 event 218 kind=37
        at 2 speech-done
        at 10 event 113
        at 20 event 113          # refused: two requests still queued
        at 50 speech-done
        at 200 event 113
    )",
               {"1 speak 1631 0 1", "10 speak 3068 0 1", "10 speak 1640 0 1", "200 speak 1640 0 1"});
    EXPECT_EQ(AiAudio.phrases.phraseRec[1640].playCount, 2);
    EXPECT_EQ(AiAudio.phrases.lastSpeechTime, 200u);
}

}  // namespace
