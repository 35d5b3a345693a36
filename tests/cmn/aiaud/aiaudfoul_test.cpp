#include "cmn/src/aiaud/aiaudfoul.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/event/conman.h"
#include "tests/cmn/aiaud/phasefixture.h"

namespace {

using namespace phasetest;

PLAYER *home(int32_t slot) { return &MEM_Players[slot]; }
PLAYER *away(int32_t slot) { return &MEM_Players[TEAM_PLAYERS + slot]; }

// The offender and his victim, as the tackle events leave them: a standing
// tackle of light contact on a player with the ball, no foul recorded.
void tackle(PLAYER *offender, PLAYER *victim, uint16_t sanction) {
    AIAUDIO &a = AiAudio;
    a.tackler = offender;
    a.tackled = victim;
    a.tackleKind = 0;
    a.tackleSeverity = 1;
    a.foulCalled = 0;
    a.tackledHadBall = 1;
    a.tackledSlowed = 0;
    a.foulSanction = sanction;
    for (AIAUDIOSIDE &s : a.team) s.startPlayers = 11;
}
// A penalty: the kick is taken at the spot of the offender's end.
void penaltyAgainst(const PLAYER *offender) {
    Fault.penalty = 1;
    Fault.pos[0] = 0;
    Fault.pos[2] = Team[offender->team].end == 0 ? -(2640 - 288) : 2640 - 288;
}

TEST_F(Phases, OnePlayerBookedTwiceThenSentOff) {
    // p12 (away) fouls p3 (home) again and again at the centre spot.
    Rows booked, secondYellow, red;
    uint32_t pendingAfterYellowCard = 9, pendingAfterSecondCard = 9, pendingAfterRed = 9;
    GameTime.periodSecs = 2700;
    GameTime.clockSecs = 60;
    const Rows all = said([&] {
        tackle(away(1), home(3), 2);
        AiAUDIOGEN_callFoul();
        AiAUDIO_scriptTriggerBooking();
        pendingAfterYellowCard = AiAudio.bookingPending;
        AiAudio.foulSanction = 3;
        AiAUDIOGEN_callFoul();
        AiAUDIO_scriptTriggerBooking();
        pendingAfterSecondCard = AiAudio.bookingPending;
        AiAUDIO_scriptTriggerRedForSecondYellow();
        pendingAfterRed = AiAudio.bookingPending;
    });
    // The yellow card: the foul line, the card line, an early-match colour;
    // the second yellow: the card line without colour, then the red with
    // the dismissal colour.  Each card brings the crowd in (rows of one tick
    // list the speech first).
    EXPECT_EQ(all, (Rows{"speak 1596", "speak 1612", "speak 47", "speak 1596", "speak 1609", "speak 1598",
                         "speak 1130", "crowd 14", "crowd 9", "crowd 14", "crowd 9", "crowd 14", "crowd 9"}));
    EXPECT_EQ(pendingAfterYellowCard, 0u);
    EXPECT_EQ(pendingAfterSecondCard, 1u) << "a second yellow waits for its red card";
    EXPECT_EQ(pendingAfterRed, 0u);
    const AIAUDIOSIDE &s = AiAudio.team[1];
    EXPECT_EQ(s.bookings, 2);
    EXPECT_EQ(s.sentOff, 1);
    EXPECT_EQ(s.redCards, 0);
    EXPECT_EQ(AiAudio.team[0].bookings, 0) << "counted for the offender's side only";
    EXPECT_EQ(ConMan.perf[1][1].defence, -8 - 25);

    // A straight red and a plain foul: the counters and points of each.
    const Rows more = said([&] {
        tackle(away(2), home(4), 4);
        AiAUDIOGEN_callFoul();
        tackle(away(2), home(4), 1);
        AiAUDIOGEN_callFoul();
    });
    EXPECT_EQ(AiAudio.team[1].redCards, 1);
    EXPECT_EQ(AiAudio.team[1].sentOff, 1);
    EXPECT_EQ(AiAudio.team[1].bookings, 0);
    EXPECT_EQ(ConMan.perf[1][2].defence, -50 - 4);
    EXPECT_EQ(AiAudio.bookingPending, 1u) << "the red card still waits for its sequence";
    // A trigger without a pending booking says nothing.
    EXPECT_EQ(said(AiAUDIO_scriptTriggerBooking, [] { tackle(away(1), home(3), 2); }), Rows{});
}

TEST_F(Phases, PenaltiesAndFoulsOnTheKeeper) {
    struct Case {
        const char *what;
        std::function<void()> prep;
        Rows rows;
    } cases[] = {
        {"penalty given away by the home side",
         [] { tackle(home(4), away(9), 1), penaltyAgainst(home(4)); },
         {"speak 1646", "chant fadeOutChant(300)", "crowd 15", "crowd 13"}},
        {"penalty given away by the away side",
         [] { tackle(away(4), home(9), 1), penaltyAgainst(away(4)); },
         {"speak 1646", "chant fadeOutChant(300)", "crowd 15", "crowd 10"}},
        {"the keeper brings a man down in his box",
         [] { tackle(home(0), away(9), 1), penaltyAgainst(home(0)); },
         {"speak 1650", "chant fadeOutChant(300)", "crowd 15", "crowd 13"}},
        {"a penalty with a card: the booking waits",
         [] { tackle(away(4), home(9), 2), penaltyAgainst(away(4)); },
         {"speak 1638", "chant fadeOutChant(300)", "crowd 15", "crowd 10"}},
        {"the home side fouls the keeper in his box",
         [] { tackle(home(9), away(0), 1); }, {"speak 1629", "crowd 10"}},
        {"the away side fouls the keeper in his box",
         [] { tackle(away(9), home(0), 1); }, {"speak 1629", "crowd 13"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        GameTime.periodIndex = 0;
        // Both keepers a step off their goal lines, inside their boxes.
        home(0)->pos[2] = -2500;
        away(0)->pos[2] = 2500;
        EXPECT_EQ(said(AiAUDIOGEN_callFoul, [&] {
                      c.prep();
                      // Every colour line of a penalty refused: the foul line shows alone.
                      for (int32_t p = 66; p <= 73; ++p) refuse(p);
                  }),
                  c.rows);
    }
    EXPECT_EQ(AiAudio.team[1].penaltiesConceded, 0) << "no penalty in the last case";
    fresh();
    said(AiAUDIOGEN_callFoul, [] { tackle(away(4), home(9), 1), penaltyAgainst(away(4)); });
    EXPECT_EQ(AiAudio.team[1].penaltiesConceded, 1);
    EXPECT_EQ(ConMan.perf[1][4].defence, -25) << "a penalty costs 25 whatever the sanction";
}

TEST_F(Phases, FoulColourBySituation) {
    struct Case {
        const char *what;
        std::function<void()> prep;
        int32_t language;
        Rows rows;
    } cases[] = {
        // A hard foul with a card: the extra line of the first speech
        // language goes before the card's foul line; in another language
        // there is none.
        {"hard contact, first language", [] { tackle(away(4), home(9), 2), AiAudio.tackleSeverity = 2; }, 0,
         {"speak 1593"}},
        {"hard contact, another language", [] { tackle(away(4), home(9), 2), AiAudio.tackleSeverity = 2; }, 1,
         {"speak 1596"}},
        // A second-period penalty, level score, the side's first: the foul
        // line, then the score-situation line.
        {"second-period penalty", [] { tackle(away(4), home(9), 1), penaltyAgainst(away(4)), GameTime.periodIndex = 1; },
         0, {"speak 1646", "speak 72"}},
        {"first-period penalty: no score line", [] { tackle(away(4), home(9), 1), penaltyAgainst(away(4)); }, 0,
         {"speak 1646"}},
        // An injuring foul without a card: the extra line, then the colour.
        {"injuring contact", [] { tackle(home(4), away(9), 1), AiAudio.tackleSeverity = 3; }, 0,
         {"speak 1593", "speak 57"}},
        {"injuring contact on a slowed player", [] {
             tackle(home(4), away(9), 1), AiAudio.tackleSeverity = 3, AiAudio.tackledSlowed = 1;
         }, 0, {"speak 1593", "speak 58"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        opts().InternalSpeechLanguage = static_cast<int8_t>(c.language);
        GameTime.periodIndex = 0;
        const Rows r = said(AiAUDIOGEN_callFoul, [&] {
            c.prep();
            // The foul lines and the penalty colours other than the score
            // line count as spoken once: a list's fresh candidate goes first,
            // and a refused colour line is not proposed.
            for (int32_t p : {1596, 1597, 1620, 1621, 1624, 1625, 1628, 1646, 1650, 66, 67, 68, 69}) refuse(p);
        });
        Rows spoken;
        for (const std::string &row : r)
            if (row.rfind("speak", 0) == 0) spoken.push_back(row);
        EXPECT_EQ(spoken, c.rows);
    }
}

TEST_F(Phases, RedCardDownToSixSpeaksTheForfeit) {
    // The away side started with seven; its straight red leaves six, and
    // the home side, speaking, has won.
    const Rows r = said([] {
        tackle(away(4), home(9), 4);
        AiAudio.team[1].startPlayers = 7;
        AiAUDIOGEN_callFoul();
        AiAUDIOEVT_initEventLists();
        Team[1].playerCount = 6;
        AiAUDIO_scriptTriggerBooking();
    });
    // The foul call's line, then no card line: the forfeit commentary.
    EXPECT_EQ(r, (Rows{"speak 1596", "speak 1843", "speak 122", "speak 3068", "speak 1898", "crowd 14", "crowd 9", "crowd 3"}));
    EXPECT_EQ(AiAudio.resultCalled, 1u);
}

}  // namespace
