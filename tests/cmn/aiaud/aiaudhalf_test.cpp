/*
 * Checks which phrases, crowd sounds and chants the match commentary asks for before the game, at
 * kick-off, at the start and end of periods, at half time and at full time. A case puts the global
 * match state in place, directly or through cup, league and played, and then runs one generator
 * through said, which returns the requests as text rows to compare. Presets of AiAudio itself are
 * made inside the callables handed to said, not before the call. Cases that must not inherit
 * anything call fresh first. Many expectations also check the marks a generator leaves in AiAudio,
 * because later stages of the commentary depend on them.
 */
#include "cmn/src/aiaud/aiaudhalf.h"

#include "cmn/src/aiaud/aiaudfull.h"
#include "tests/cmn/aiaud/phasefixture.h"

namespace {

using namespace phasetest;

// Rows come in pairs where a fallback matters: the same round once with every phrase free and once
// with the first choice refused. For example, cup(10, 6, 1) opens with 2307, and with 2307 refused
// it must open with 2308 instead of staying silent.
TEST_F(Phases, OpeningLineByCompetitionRoundAndLeg) {
    struct Case {
        const char *what;
        std::function<void()> setup;
        // Phrase id to refuse before the generator runs. 0 means nothing is refused, so 0 cannot
        // be used here as a phrase id.
        int32_t refused;
        Rows rows;  // up to 2387
    } cases[] = {
        {"league 10, round 6, second leg", [] { cup(10, 6, 1); }, 0, {"speak 2307", "speak 2387"}},
        {"league 10, round 7, first leg", [] { cup(10, 7, 0); }, 0, {"speak 2334", "speak 2387"}},
        {"league 10, round 6, a later leg", [] { cup(10, 6, 2); }, 0, {"speak 2305", "speak 2387"}},
        {"a refused leg line", [] { cup(10, 6, 1); }, 2307, {"speak 2308", "speak 2387"}},
        {"league 10 final, second and third legs", [] { cup(10, 8, 2); }, 0, {"speak 2312", "speak 2387"}},
        {"league 10 final, refused first leg", [] { cup(10, 8, 0); }, 2310, {"speak 2313", "speak 2387"}},
        {"league 10 group: no last-game row",
         [] { cup(10, 1, 0), played(3, 4); }, 0, {"speak 2388", "speak 2387"}},
        {"league 10, round 3: no opening phrase", [] { cup(10, 3, 0); }, 0, {"speak 2384", "speak 2387"}},
        {"no opening phrase, 2384 refused", [] { cup(10, 3, 0); }, 2384, {"speak 2386", "speak 2387"}},
        {"league 19, the starting round", [] { cup(19, 2, 0, 2); }, 0, {"speak 2315", "speak 2387"}},
        {"league 19, the starting round refused", [] { cup(19, 2, 0, 2); }, 2315, {"speak 2314", "speak 2387"}},
        {"league 19 group, last game", [] { cup(19, 1, 0), played(5, 6); }, 0, {"speak 2322", "speak 2387"}},
        {"league 19 group, under way", [] { cup(19, 1, 0), played(2, 6); }, 0, {"speak 2321", "speak 2387"}},
        {"league 19 group, refused first game", [] { cup(19, 1, 0), played(0, 6); }, 2320,
         {"speak 2316", "speak 2387"}},
        {"league 19 final has no leg lines", [] { cup(19, 8, 1); }, 0, {"speak 2309", "speak 2387"}},
        {"cup group 2, first game", [] { cup(1, 2, 0, 1), played(0, 3); }, 0, {"speak 2317", "speak 2387"}},
        {"cup group 2, last game", [] { cup(1, 2, 0, 1), played(2, 3); }, 0, {"speak 2319", "speak 2387"}},
        {"cup group 1, first game after the start", [] { cup(1, 1, 0, 0), played(0, 3); }, 0,
         {"speak 2320", "speak 2387"}},
        {"cup round 5, first leg", [] { cup(1, 5, 0, 1); }, 0, {"speak 2324", "speak 2387"}},
        {"cup round 6, second leg", [] { cup(1, 6, 1, 1); }, 0, {"speak 2329", "speak 2387"}},
        {"cup round 4, first leg", [] { cup(1, 4, 0, 1); }, 0, {"speak 2306", "speak 2387"}},
        {"league, first game", [] { league(), played(0, 10); }, 0, {"speak 2389", "speak 2387"}},
        {"league, last game", [] { league(), played(9, 10); }, 0, {"speak 2390", "speak 2387"}},
        {"league, early", [] { league(), played(3, 10); }, 0, {"speak 2392", "speak 2387"}},
        {"league, late", [] { league(), played(6, 10); }, 0, {"speak 2391", "speak 2387"}},
        {"short league", [] { league(), played(2, 6); }, 0, {"speak 2388", "speak 2387"}},
        {"short league refused", [] { league(), played(2, 6); }, 2388, {"speak 2386", "speak 2387"}},
        {"friendly", [] {}, 0, {"speak 2339", "speak 2387"}},
        {"friendly refused", [] {}, 2339, {"speak 2340", "speak 2387"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        c.setup();
        // The list is cut at 2387 because what follows depends on standings, ratings and chance,
        // which StandingsZonesAndStrengthColour covers. The refusal is made in the second
        // callable, so it acts on the same phrase records the generator consults.
        EXPECT_EQ(upTo(said(AiAUDIOGEN_preGameIntroCommentary, [&] { if (c.refused) refuse(c.refused); }),
                       "speak 2387"),
                  c.rows);
    }
}

TEST_F(Phases, IntroductionOutlineAndSilences) {
    // A side against itself: no colour, no closing phrase.
    VZDB_setIngameTeams(7, 7);
    // This compares the whole list, not a cut one, so a colour or closing phrase that slipped in
    // between or after these three rows would fail here.
    EXPECT_EQ(said(AiAUDIOGEN_preGameIntroCommentary), (Rows{"speak 2341", "speak 2387", "speak 781"}));
    fresh();
    opts().DerivedPlayMode = 6;
    EXPECT_EQ(said(AiAUDIOGEN_preGameIntroCommentary), Rows{});
    // A forfeit before any period silences the introduction but marks it done.
    fresh();
    // With six players left on side 0, STATS_forfeit(0) has to report a forfeit. The assertion
    // below checks that first, as the silence would otherwise prove nothing.
    Team[0].playerCount = 6;
    ASSERT_TRUE(STATS_forfeit(0));
    // The outer AiAUDIO_introCommentary is called here instead of the generator, because introDone
    // is checked too and must be 1 even when nothing was spoken.
    EXPECT_EQ(said(AiAUDIO_introCommentary), Rows{});
    EXPECT_EQ(AiAudio.introDone, 1u);
    // The colour-buffer mode speaks the buffer instead.
    fresh();
    opts().InternalGameMode = 38;
    // Only the absence of 2387 is checked, since that row marks the ordinary introduction. What
    // the buffer itself speaks is left open.
    const Rows r = said(AiAUDIO_introCommentary);
    EXPECT_EQ(AiAudio.introDone, 1u);
    EXPECT_EQ(std::find(r.begin(), r.end(), "speak 2387"), r.end());
}

TEST_F(Phases, StandingsZonesAndStrengthColour) {
    struct Case {
        const char *what;
        // Positions count from 1. With nine teams, n/3 is 3, so position 4 still belongs to the
        // top (4 - 1 <= 3) and position 5 is mid-table. Several rows share positions 1 and 9 and
        // differ only in points or title: 20 to 10 gives the zone phrase 885, 12 to 10 gives 883,
        // 10 to 10 gives 886, and a title at stake gives 884. Points and title therefore take
        // precedence over the zones.
        int32_t n, pos0, pos1, pts0, pts1;
        bool title;
        Rows colour;  // between 2387 and 2705
    } cases[] = {
        {"both near the top (n/3 = 3: p - 1 <= 3)", 9, 4, 1, 20, 10, false, {"speak 882"}},
        {"both mid-table", 9, 5, 7, 20, 10, false, {"speak 881"}},
        {"both near the bottom", 9, 8, 9, 20, 10, false, {"speak 880"}},
        {"top against bottom", 9, 1, 9, 20, 10, false, {"speak 885"}},
        {"bottom against top", 9, 9, 2, 10, 20, false, {"speak 885"}},
        {"close on points", 9, 1, 9, 12, 10, false, {"speak 883"}},
        {"level on points", 9, 1, 9, 10, 10, false, {"speak 886"}},
        {"the title at stake", 9, 1, 9, 20, 10, true, {"speak 884"}},
        {"five teams: level", 5, 1, 5, 10, 10, false, {"speak 886"}},
        {"five teams: the title", 5, 1, 5, 20, 10, true, {"speak 884"}},
        // No zone phrase in a league of five: the strength line's last resort.
        {"five teams: zones never", 5, 1, 5, 20, 10, false, {"speak 781", "speak 669"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        league();
        played(4, 8);
        teams[1].rank = teams[0].rank;  // rank difference 0: 669 with chance 60 %
        FEteaminfo[0].groupTeamCount = c.n;
        FEteaminfo[0].tablePosition = c.pos0, FEteaminfo[1].tablePosition = c.pos1;
        FEteaminfo[0].groupPoints = c.pts0, FEteaminfo[1].groupPoints = c.pts1;
        // The stored places are 0-based, so 1 in all six entries means second place whatever the
        // result. That keeps the title out of play unless the row asks for it by setting entry 0,
        // the worst place after a win, to 0.
        for (FETEAMINFO &t : FEteaminfo)
            for (int32_t k = 0; k < 6; ++k) t.possiblePosition[k] = 1;
        if (c.title) FEteaminfo[0].possiblePosition[0] = 0;  // a win makes it certain
        bool seen = false;
        // Up to 19 seeds are tried, stopping at the first match. Zone, points and title rows must
        // match on whichever seed is tried, so they end after seed 1. The row starting with 781
        // includes a chance draw, so it may miss on some seeds and needs to match only once.
        for (uint32_t seed = 1; seed < 20 && !seen; ++seed) {
            // The state is rebuilt for every seed, because the previous run has already spoken
            // phrases and left its marks in the commentary record.
            fresh();
            league();
            played(4, 8);
            teams[1].rank = teams[0].rank;
            FEteaminfo[0].groupTeamCount = c.n;
            FEteaminfo[0].tablePosition = c.pos0, FEteaminfo[1].tablePosition = c.pos1;
            FEteaminfo[0].groupPoints = c.pts0, FEteaminfo[1].groupPoints = c.pts1;
            for (FETEAMINFO &t : FEteaminfo)
                for (int32_t k = 0; k < 6; ++k) t.possiblePosition[k] = 1;
            if (c.title) FEteaminfo[0].possiblePosition[0] = 0;
            const Rows r = after(said(AiAUDIOGEN_preGameIntroCommentary, {}, seed), "speak 2387");
            // Drops the closing 2705 and keeps only the colour rows. The test for an empty list is
            // needed because this line runs before the assertion below, and stepping back from the
            // end of an empty vector is undefined.
            Rows colour(r.begin(), r.end() - (r.empty() ? 0 : 1));
            ASSERT_FALSE(r.empty());
            EXPECT_EQ(r.back(), "speak 2705");
            seen = colour == c.colour;
            if (c.colour[0] != "speak 781") { EXPECT_EQ(colour, c.colour) << "seed " << seed; }
        }
        EXPECT_TRUE(seen);
    }
    // The strength comparison: rows whose ratings decide without a chance.
    struct Strength {
        // Ratings in the order home defence, home attack, away defence, away attack. In 30, 10,
        // 20, 20 the home side defends better (30 > 20) and attacks worse (10 < 20), giving 667,
        // and the second row is its mirror image. In 24, 10, 22, 10 the attacks are equal, so that
        // contrast fails and the comparison within each side decides: 24 > 10 and 22 > 10 give
        // 655.
        int32_t hd, ha, ad, aa;
        int32_t phrase;
    } strengths[] = {
        {30, 10, 20, 20, 667},  // better defence, worse attack
        {20, 20, 30, 10, 667},
        {24, 10, 22, 10, 655},  // both sides defend more than they attack
        {10, 24, 10, 22, 656},  // both attack more
    };
    for (const Strength &s : strengths) {
        fresh();
        teams[0].ratings[DBR_DEFENCE] = static_cast<uint8_t>(s.hd), teams[0].ratings[DBR_ATTACK] = static_cast<uint8_t>(s.ha);
        teams[1].ratings[DBR_DEFENCE] = static_cast<uint8_t>(s.ad), teams[1].ratings[DBR_ATTACK] = static_cast<uint8_t>(s.aa);
        EXPECT_EQ(after(said(AiAUDIOGEN_preGameIntroCommentary), "speak 2387"),
                  (Rows{"speak 781", "speak " + std::to_string(s.phrase), "speak 2705"}))
            << s.phrase;
    }
    // Refused after 781: the weather or last-resort line still follows.
    fresh();
    teams[0].ratings[DBR_DEFENCE] = 30, teams[0].ratings[DBR_ATTACK] = 10;
    const Rows r = after(said(AiAUDIOGEN_preGameIntroCommentary, [] { refuse(667); }), "speak 2387");
    // Three rows are the minimum: 781, some replacement for the refused 667, and the closing
    // phrase. The assertion also protects the two index reads below.
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r[0], "speak 781");
    EXPECT_NE(r[1], "speak 667");
}

TEST_F(Phases, KickOffSpeaksOnlyAtThePeriodStart) {
    struct Case {
        int32_t period;
        // Kick-off speaks at clock second 1 and stays silent at 2, which is how a period's start
        // is told from a restart after a goal.
        uint32_t clock;
        int32_t g0, g1;
        // Id of the phrase spoken last. The same state that gives 1967 or 1968 must be silent when
        // this is 2705 or 1998, so that two opening lines do not follow each other.
        uint16_t last;
        Rows rows;
    } cases[] = {
        {0, 1, 0, 0, 0, {"speak 1967"}},
        {0, 1, 0, 0, 2705, {}},     // straight after the introduction
        {0, 2, 0, 0, 0, {}},        // a restart after a goal
        {1, 1, 5, 2, 0, {"speak 1969"}},
        {1, 1, 4, 1, 0, {"speak 1968"}},
        {1, 1, 4, 1, 1998, {}},     // straight after the start-of-half line
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.period) + " at " + std::to_string(c.clock));
        fresh();
        GameTime.periodIndex = c.period;
        GameTime.clockSecs = c.clock;
        AIstats.goals[0] = c.g0, AIstats.goals[1] = c.g1;
        EXPECT_EQ(said(AiAUDIOGEN_kickoff,
                       [&] {
                           // These values differ from what the kick-off must leave behind, so the
                           // checks below show that it really wrote them.
                           AiAudio.phrases.lastPhraseId = c.last;
                           AiAudio.scoringSide = 1;
                           AiAudio.cornerPending = 1;
                           AiAudio.passChainTimes[3] = 9;
                       }),
                  c.rows);
        // Side 2 stands for neither side, as sides are 0 and 1. The resets are checked in the
        // silent rows too: they must happen whether or not a phrase is spoken.
        EXPECT_EQ(AiAudio.scoringSide, 2);
        EXPECT_EQ(AiAudio.cornerPending, 0u);
        EXPECT_EQ(AiAudio.passChainTimes[3], 0u);
        EXPECT_EQ(AiAudio.lastNameTime, static_cast<uint32_t>(GAMETIME_getTimer()));
        EXPECT_EQ(AiAudio.prevNameTime, AiAudio.lastNameTime);
    }
}

TEST_F(Phases, StartOfHalfByPeriod) {
    struct Case {
        int32_t period, g0, g1;
        // Sets both series options together. It changes the outcome in period 4, which gives 2000
        // in an ordinary game and 1996 in a series.
        bool bestOfThree;
        Rows rows;
    } cases[] = {
        {0, 0, 0, false, {}},
        {1, 0, 0, false, {"speak 1998", "crowd 9"}},  // speech rows come first in a tick
        {1, 6, 1, false, {"speak 1999", "crowd 9"}},
        {2, 0, 0, false, {"speak 1996"}},
        {3, 0, 0, false, {"speak 1997"}},
        {5, 0, 0, false, {"speak 1997"}},
        {4, 0, 0, false, {"speak 2000"}},
        {4, 0, 0, true, {"speak 1996"}},
        {6, 0, 0, false, {"speak 2000"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.period);
        fresh();
        GameTime.periodIndex = c.period;
        AIstats.goals[0] = c.g0, AIstats.goals[1] = c.g1;
        OPTIONS_setInternalZUZGame(&opts(), c.bestOfThree);
        OPTIONS_setInternalBestOf3FinalGame(&opts(), c.bestOfThree);
        // The return value must be 1 in every row, including period 0, where nothing is spoken. It
        // therefore does not tell a caller that a phrase was queued.
        EXPECT_EQ(said([] { EXPECT_EQ(AiAUDIOGEN_startOfHalf(), 1); }), c.rows);
    }
}

TEST_F(Phases, EndOfPeriodDispatch) {
    struct Case {
        int32_t period, state;
        bool bestOfThree, seriesFlag;
        Rows rows;
        // Separates the two ways out: 0 after a mere end-of-period line, 1 once the result has
        // been handled. An empty row list occurs with both values, as in period 2, where state 14
        // in a flagged series gives 0 and state 9 gives 1, so the rows alone would not tell them
        // apart.
        uint32_t resultCalled;
    } cases[] = {
        {1, 14, false, false, {"speak 1952"}, 0},  // level, tie mode 0
        // Full time of a level friendly: result, colour (0-0), goodbye, crowd.
        {1, 9, false, false, {"speak 1838", "speak 116", "speak 3068", "speak 1898", "crowd 4"}, 1},
        {2, 14, false, false, {"speak 1950"}, 0},
        {2, 14, true, true, {}, 0},
        {2, 9, false, false, {}, 1},
        {3, 14, false, false, {"speak 1951"}, 0},
        {3, 14, true, false, {"speak 1953"}, 0},
        {3, 14, true, true, {}, 0},
        {3, 15, false, false, {"speak 1899"}, 1},
        {3, 9, false, false, {}, 1},
        {4, 14, true, false, {"speak 1950"}, 0},
        {4, 14, false, false, {}, 1},
        {5, 14, false, false, {"speak 1951"}, 0},
        {5, 9, false, false, {}, 1},
        {6, 14, false, false, {}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.period) + "/" + std::to_string(c.state) + (c.bestOfThree ? " b3" : "") +
                     (c.seriesFlag ? " d" : ""));
        fresh();
        opts().DerivedPlayMode = 4;
        GameTime.periodIndex = c.period;
        Game.state = c.state;
        OPTIONS_setInternalZUZGame(&opts(), c.bestOfThree);
        OPTIONS_setInternalBestOf3FinalGame(&opts(), c.bestOfThree);
        FEteaminfo[1].seriesBehind = c.seriesFlag;
        EXPECT_EQ(said(AiAUDIOGEN_endOfHalf,
                       [] {
                           AiAudio.scoringSide = 1;
                           // 7 is neither expected outcome, so a 0 or 1 found afterwards was
                           // written by the generator. The practice-mode check at the end uses the
                           // same value the other way round: there it must survive.
                           AiAudio.resultCalled = 7;
                       }),
                  c.rows);
        EXPECT_EQ(AiAudio.resultCalled, c.resultCalled);
    }
    // Practice-like modes say nothing and change nothing.
    fresh();
    opts().DerivedPlayMode = 1;
    EXPECT_EQ(said(AiAUDIOGEN_endOfHalf, [] { AiAudio.resultCalled = 7; }), Rows{});
    EXPECT_EQ(AiAudio.resultCalled, 7u);
}

TEST_F(Phases, HalfTimeScoreLineAndThrashing) {
    struct Case {
        int32_t g0, g1, refused;
        const char *line;
        // The side being thrashed, or 2 for neither: 7-3 stores 1 and 3-7 stores 0. Neither margin
        // nor winner's goals decide alone, since 0-6 stays at 2 despite a margin of 6, and 7-4
        // stays at 2 despite seven goals.
        uint16_t thrashed;
    } cases[] = {
        {0, 0, 0, "speak 2114", 2}, {5, 5, 0, "speak 2134", 2}, {0, 6, 0, "speak 2137", 2},
        {6, 3, 0, "speak 2136", 2}, {2, 1, 2118, "speak 2135", 2}, {7, 3, 0, "speak 2137", 1},
        {3, 7, 0, "speak 2137", 0}, {7, 4, 0, "speak 2136", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.g0) + "-" + std::to_string(c.g1));
        fresh();
        AIstats.goals[0] = c.g0, AIstats.goals[1] = c.g1;
        const Rows r = said(AiAUDIOGEN_halfTime, [&] { if (c.refused) refuse(c.refused); });
        ASSERT_GE(r.size(), 2u);
        EXPECT_EQ(r[0], c.line);
        EXPECT_EQ(r.back(), "chant fadeOutChant(300)");
        EXPECT_EQ(AiAudio.halfTimeThrashed, c.thrashed);
        EXPECT_EQ(AiAudio.halfTimeGoals, c.g0 + c.g1);
    }
}

TEST_F(Phases, HalfTimeSummary) {
    struct Case {
        const char *what;
        std::function<void()> setup;
        Rows rows;  // after the score line
    } cases[] = {
        // No possession recorded: all shares 0, so the "middle below 45" rows apply.
        {"no possession recorded",
         [] { AIstats.team[0].shotsOnTarget = AIstats.team[1].shotsOnTarget = 5; },
         {"speak 2110", "speak 388"}},
        {"nothing to sum up",
         [] {
             // Equal shots keep the shot phrases out. The possession values put the middle third
             // at 50 of 100, or 50 %, which is above the limit of 45. With both settled, any
             // phrase in the later rows comes from the one thing that row adds.
             AIstats.team[0].shotsOnTarget = AIstats.team[1].shotsOnTarget = 5;
             AIstats.team[0].possessionOwnThird = AIstats.team[0].possessionMiddleThird = 50;
         },
         {}},
        {"two sent off",
         [] {
             AIstats.team[0].shotsOnTarget = AIstats.team[1].shotsOnTarget = 5;
             AIstats.team[0].possessionOwnThird = AIstats.team[0].possessionMiddleThird = 50;
             AiAudio.team[1].sentOff = 2;
         },
         {"speak 2110", "speak 381"}},
        {"level on aggregate and on away goals in a second leg",
         [] {
             cup(1, 4, 1, 1);
             AIstats.team[0].shotsOnTarget = AIstats.team[1].shotsOnTarget = 5;
             AIstats.team[0].possessionOwnThird = AIstats.team[0].possessionMiddleThird = 50;
         },
         {"speak 2110", "speak 396"}},
        {"level on aggregate, not on away goals",
         [] {
             cup(1, 4, 1, 1);
             // With 1-1 in the first leg and 0-0 now, the aggregate is level at 1-1. Today's home
             // side was the visitor then, so it has one away goal against none, and 395 is due
             // instead of 396.
             FEteaminfo[0].firstLegGoals = FEteaminfo[1].firstLegGoals = 1;
             AIstats.team[0].shotsOnTarget = AIstats.team[1].shotsOnTarget = 5;
             AIstats.team[0].possessionOwnThird = AIstats.team[0].possessionMiddleThird = 50;
         },
         {"speak 2110", "speak 395"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        const Rows r = said(AiAUDIOGEN_halfTime, c.setup);
        ASSERT_GE(r.size(), 2u);
        // Strips the score line at the front and the chant fade-out at the back. The size check
        // above keeps both iterator steps valid.
        EXPECT_EQ(Rows(r.begin() + 1, r.end() - 1), c.rows);
    }
}

// Refuses every score phrase, so the result line alone is left in list 1.
void refuseScorelines() {
    for (int32_t id = 1795; id <= 1827; ++id) {
        AIAUDPHRASEREC &rec = AiAudio.phrases.phraseRec[id];
        // A play count of 1 together with the current time makes the phrase look as if it had just
        // been spoken, which is what gets it refused. Both ends of the id range are included.
        rec.playCount = 1;
        rec.lastTime = static_cast<uint32_t>(GAMETIME_getTimer());
    }
}

TEST_F(Phases, FullTimeResultAndScoreLines) {
    struct Generic {
        int32_t g0, g1;
        const char *line;
    } generics[] = {
        {4, 1, "speak 1844"}, {2, 1, "speak 1840"}, {3, 1, "speak 1839"}, {9, 7, "speak 1840"},
        {2, 2, "speak 1838"}, {1, 4, "speak 1829"}, {1, 2, "speak 1830"}, {1, 3, "speak 1828"},
    };
    for (const Generic &g : generics) {
        SCOPED_TRACE(std::to_string(g.g0) + "-" + std::to_string(g.g1));
        fresh();
        Team[0].humanCount = 1;  // the home side speaks
        AIstats.goals[0] = g.g0, AIstats.goals[1] = g.g1;
        EXPECT_EQ(said(AiAUDIOGEN_fullTimeOverGeneric, refuseScorelines), Rows{g.line});
    }
    struct Score {
        // Up to six goals the ids fit 1795 + w(w+1)/2 + l, with w the higher and l the lower
        // score. 4-1 gives 1795 + 10 + 1 = 1806, and 6-6 gives 1795 + 21 + 6 = 1822. Scores with a
        // seven leave this pattern: 7-4 would come to 1827 but expects 1825.
        int32_t g0, g1, phrase;
    } scores[] = {{0, 0, 1795}, {4, 1, 1806}, {6, 6, 1822}, {1, 7, 1827}, {7, 4, 1825}, {7, 7, 1826}};
    for (const Score &c : scores) {
        fresh();
        AIstats.goals[0] = c.g0, AIstats.goals[1] = c.g1;
        int32_t added = -1;
        said([&] {
            AiAUDIOEVT_initEventLists();
            AiAUDIOGEN_addFulltimeScoreline();
            // Reads the queued id straight from the first list, before anything is chosen or
            // spoken. Anything other than exactly one entry yields -1, so a missing or doubled
            // score line fails as well.
            added = AiAudio.phrases.phraseListCount[0] == 1 ? AiAudio.phrases.phraseList[0][0] : -1;
        });
        EXPECT_EQ(added, c.phrase) << c.g0 << "-" << c.g1;
    }
}

TEST_F(Phases, FullTimeCupAndLeagueOutcomes) {
    struct Case {
        const char *what;
        std::function<void()> setup;
        int32_t g0, g1;
        const char *line;  // nullptr: no outcome phrase
        // Expected to be 1 after a decided final or a certain title, and 0 after other outcomes,
        // even when a phrase was spoken.
        uint32_t endSpeechDone;
    } cases[] = {
        {"one-off round won", [] { cup(1, 0, 1); }, 2, 1, "speak 1774", 0},
        {"one-off round lost", [] { cup(1, 0, 1); }, 1, 2, "speak 1756", 0},
        {"one-off round, first leg level", [] { cup(1, 0, 0); }, 1, 1, "speak 1761", 0},
        {"semi-final lost", [] { cup(1, 7, 1); }, 1, 2, "speak 1703", 0},
        {"later round won", [] { cup(1, 4, 1); }, 3, 0, "speak 1721", 0},
        {"final won", [] { cup(1, 8, 1); }, 2, 0, "speak 1731", 1},
        {"final lost", [] { cup(1, 8, 1); }, 0, 1, "speak 1722", 1},
        {"final first leg level", [] { cup(1, 8, 0); }, 0, 0, "speak 1708", 0},
        {"group, no qualification", [] { cup(1, 2, 0), opts().InternalTeamsToGoThrough = 99; }, 1, 0, nullptr, 0},
        // League, t = 9: final positions 0-based (worst if win, lose, draw; best ...).
        {"league: title certain, certain already",
         [] { league(), played(3, 8); for (int32_t &p : FEteaminfo[0].possiblePosition) p = 0; }, 1, 0,
         "speak 1894", 1},
        {"league: first game won", [] { league(), played(0, 8); for (int32_t &p : FEteaminfo[0].possiblePosition) p = 4; }, 1, 0,
         "speak 1895", 0},
        {"league: last game, second whatever", [] { league(), played(7, 8); for (int32_t &p : FEteaminfo[0].possiblePosition) p = 1; },
         1, 0, "speak 1884", 0},
        {"league: last game, bottom", [] { league(), played(7, 8); for (int32_t &p : FEteaminfo[0].possiblePosition) p = 8; },
         0, 1, "speak 1866", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        Team[0].humanCount = 1;
        // Nine teams make 8 the last 0-based place, which is why the bottom row fills the
        // positions with 8. It is set before the row's setup so that a row could still change it.
        FEteaminfo[0].groupTeamCount = 9;
        c.setup();
        opts().DerivedPlayMode = 5;
        AIstats.goals[0] = c.g0, AIstats.goals[1] = c.g1;
        int32_t spoke = -1;
        // The setup decides which generator runs, through AiAUDIO_isCupMatch. Both must return 1
        // exactly when they spoke an outcome phrase, and the initial -1 shows that the call was
        // made.
        const Rows r = said([&] { spoke = AiAUDIO_isCupMatch() ? AiAUDIOGEN_fullTimeOverCup() : AiAUDIOGEN_fullTimeOverLeague(); });
        EXPECT_EQ(r, c.line ? Rows{c.line} : Rows{});
        EXPECT_EQ(spoke, c.line ? 1 : 0);
        EXPECT_EQ(AiAudio.endSpeechDone, c.endSpeechDone);
    }
}

TEST_F(Phases, FullTimeOutline) {
    // A friendly: result line, colour, goodbye, crowd.
    Team[0].humanCount = 1;
    AIstats.goals[0] = 3, AIstats.goals[1] = 1;
    // With the score phrases refused, the result line is the only candidate left for the first
    // row. Otherwise either kind could be spoken.
    Rows r = said(AiAUDIOGEN_fullTimeOver, refuseScorelines);
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r.front(), "speak 1839");
    EXPECT_NE(std::find(r.begin(), r.end(), "speak 1898"), r.end());
    EXPECT_EQ(r.back(), "crowd 3");
    // A decided final: the outcome, no colour, no goodbye, the celebration.
    fresh();
    Team[0].humanCount = 1;
    cup(1, 8, 1);
    opts().DerivedPlayMode = 5;
    AIstats.goals[0] = 2;
    r = said(AiAUDIOGEN_fullTimeOver);
    EXPECT_EQ(r, (Rows{"speak 1731", "crowd 5"}));
    // A group game with nothing to qualify for: 138 in the colour step,
    // unless a title phrase was spoken (then the result's own colour).
    fresh();
    Team[0].humanCount = 1;
    cup(1, 2, 0);
    opts().InternalTeamsToGoThrough = 99;
    played(2, 3);
    AIstats.goals[0] = 1;
    int32_t held = -1;
    r = said([&] { held = AiAUDIOGEN_fullTimeOverColour(); });
    EXPECT_EQ(r, Rows{"speak 138"});
    EXPECT_EQ(held, 1);
    // No fresh in between: the match is still the 1-0 group game, and only endSpeechDone differs.
    // That isolates it as the reason for 134 replacing 138.
    r = said([&] { held = AiAUDIOGEN_fullTimeOverColour(); }, [] { AiAudio.endSpeechDone = 1; });
    EXPECT_EQ(r, Rows{"speak 134"});  // won to nil
}

TEST_F(Phases, FullTimeResultColourFirstRowThatHolds) {
    // A friendly, the home side speaking; ranks 10 and 13, ratings 20 each.
    struct Case {
        const char *what;
        int32_t g0, g1;
        // Runs after the leader fields have been set to 2, so it names just the one condition the
        // row is about. Run before them, its value would be overwritten.
        std::function<void()> prep;  // on the director's record
        std::function<void()> setup;
        int32_t phrase;
    } cases[] = {
        {"won after trailing by a thrashing", 2, 1, [] { AiAudio.halfTimeThrashed = 0; }, {}, 119},
        {"won through an own goal lead", 2, 1, [] { AiAudio.ownGoalLeader = 0; }, {}, 132},
        {"won with fewer shots on target", 2, 1, {}, [] { AIstats.team[1].shotsOnTarget = 8; }, 127},
        {"shots of both below 3 do not count", 2, 1, {}, [] { AIstats.team[1].shotsOnTarget = 2; }, 157},
        {"won to nil", 1, 0, {}, {}, 134},
        {"lost, the winner one man short", 0, 1,
         [] { AiAudio.shortHandedLeader = 1; }, [] { Team[1].playerCount = 10; }, 93},
        {"lost without scoring", 0, 1, {}, {}, 99},
        {"level at nil", 0, 0, {}, {}, 116},
        {"level, the margin never above 1", 1, 1, {}, {}, 104},
        {"level, close ranks", 2, 2, [] { AiAudio.largestMargin = 2; }, [this] { teams[1].rank = 11; }, 108},
        {"level, nothing holds: the fallback", 2, 2, [] { AiAudio.largestMargin = 2; }, {}, 157},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        Team[0].humanCount = 1;
        AIstats.goals[0] = c.g0, AIstats.goals[1] = c.g1;
        // Rows without a setup hold an empty std::function, and calling one throws, hence the test
        // here and for prep.
        if (c.setup) c.setup();
        int32_t held = -1;
        const Rows r = said([&] { held = AiAUDIOGEN_fullTimeOverColour(); },
                            [&] {
                                // 2 means neither side for all these fields. Left at 0 they would
                                // name the home side, and an earlier row of the colour table could
                                // hold and hide the one under test.
                                for (uint16_t *f : {&AiAudio.halfTimeThrashed, &AiAudio.earlyOpener, &AiAudio.lateLeader,
                                                    &AiAudio.shortHandedLeader, &AiAudio.extraManLeader,
                                                    &AiAudio.penaltyLeader, &AiAudio.ownGoalLeader})
                                    *f = 2;
                                if (c.prep) c.prep();
                            });
        EXPECT_EQ(held, 1);
        EXPECT_EQ(r, Rows{"speak " + std::to_string(c.phrase)});
    }
}

}  // namespace
