/*
 * Plays scripted match situations through the commentary flow and compares the output, tick by
 * tick, with expected rows. A scenario is text: "at" lines set game fields, raise events or run
 * one of the fixture's named actions, and cmt::run returns what was spoken or sounded. Game, clock
 * and commentary state are global, so a test calls cmt::setupMatch() before each scenario that
 * needs a fresh match, while table() does this for its cases. Where chance picks the words or the
 * moment, the tests try several seeds or repeat the call.
 */
#include <algorithm>
#include "cmn/src/aiaud/aiaudflow.h"

#include <set>
#include <tuple>

#include "tests/cmn/aiaud/cmtfixture.h"

namespace {

using cmttest::Commentary;
using Rows = std::vector<std::string>;

// Supplies the actions that scenarios call with "do" and the helpers that run them. The options
// are global and scenarios may change them, so the copy taken after the base set-up is written
// back before each table case and again at the end.
class Flow : public Commentary {
protected:
    GAMEOPTIONS saved{};
    cmt::ACTIONS actions;
    void SetUp() override {
        Commentary::SetUp();
        saved = *OPTIONS_getCurrActiveOptions();
        actions = {
            {"goal", [] { AiAUDIOGEN_setGoalScored(); }},
            {"callNow", [] { AiAudio.goalCallTime = static_cast<uint32_t>(GAMETIME_getTimer()); }},
            {"injury", [] { AiAUDIOGEN_callInjuryTime(); }},
            {"form", [] {
                 // The lists are cleared first so that only the form remark can be picked, and
                 // pickEvents then speaks what the call put there.
                 AiAUDIOEVT_initEventLists();
                 AiAUDIO_playPointsFromLastFive(0, 1);
                 AiAUDIOEVT_pickEvents(0);
             }},
            {"kick", [] { AiAUDIOGEN_shootOut(cmt::player(5)); }},
            {"replay", [] { AiAUDIOGEN_callAutoReplay(); }},
            {"filler0", [] { AiAudio.fillerPick[0] = 0; }},
            {"weather", [] { EXPECT_EQ(AiAUDIOGEN_callWeatherWorse(), 1); }},
        };
    }
    void TearDown() override {
        *OPTIONS_getCurrActiveOptions() = saved;
        Commentary::TearDown();
    }
    // A 45-minute first period at clock second `secs`, the ball at the
    // halfway line, play on.
    static std::string period(int32_t index, int32_t secs) {
        // The type follows the index up to 2 and stays there, so index 4 gives type 2. A scenario
        // that needs a shoot-out has to set the type itself in a later line.
        return "at 0 set GameTime.periodIndex " + std::to_string(index) + "\nat 0 set GameTime.periodType " +
               std::to_string(index < 2 ? index : 2) + "\nat 0 set GameTime.periodSecs 2700\nat 0 set GameTime.clockSecs " +
               std::to_string(secs) + "\n";
    }
    // Starts no new match: state left by an earlier run carries over unless the caller has run
    // cmt::setupMatch().
    Rows run(const std::string &scenario) {
        const cmt::RESULT r = cmt::run(scenario, bank, actions);
        EXPECT_EQ(r.error, "");
        return r.rows;
    }
    void table(const std::vector<std::tuple<const char *, std::string, Rows>> &cases) {
        for (const auto &[what, scenario, want] : cases) {
            SCOPED_TRACE(what);
            *OPTIONS_getCurrActiveOptions() = saved;
            // Each case starts from a fresh match, so a phrase spoken or a call left pending in
            // one row cannot affect the next.
            cmt::setupMatch();
            const Rows got = run(scenario);
            EXPECT_EQ(got, want) << cmt::difference(got, want);
        }
    }
};

TEST_F(Flow, TheGoalCallComesFourToSixSecondsLaterAndWaitsForPlay) {
    // Late in the first period (s 2639) the call still comes; from s 2640 it
    // is dropped.  m = 100 has no moment phrase: 1-0 gives 2782.
    const std::string goal = "at 0 set AIstats.goals0 1\nat 0 set AiAudio.lastScoringSide 0\n"
                             "at 0 set AiAudio.goalClockSeconds 100\nat 10 do goal\n";
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        cmt::setupMatch();
        const Rows rows = run("seed " + std::to_string(seed) + "\n" + period(0, 2639) + goal + "end 400");
        ASSERT_FALSE(rows.empty());
        const int32_t at = std::stoi(rows[0]);
        // The goal comes at tick 10 and the call 240, 300 or 360 ticks later: four, five or six
        // seconds at 60 ticks a second. The seed decides which.
        EXPECT_TRUE(at == 250 || at == 310 || at == 370) << rows[0];
        const std::string t = std::to_string(at);
        EXPECT_EQ(rows, (Rows{t + " speak 3068 0 1", t + " speak 2782 0 1", t + " speak 3068 0 1"})) << seed;
    }
    // The goal event itself arms the call for the side that scored: the
    // goal's own shout comes at once (its words by chance), the call later,
    // speaking the goal's score line (1-0, 2073) when the chance of the call
    // picks it.
    bool scoreLine = false;
    // One seed may pick other words for the call, so it is enough that the score line turns up in
    // one of the eight runs. The shout at tick 10 is required in all of them, whatever its words.
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        cmt::setupMatch();
        const Rows event = run("seed " + std::to_string(seed) + "\n" + period(0, 1000) +
                               "at 0 set AIstats.goals1 1\nat 0 set GameTime.matchSecs 100\n"
                               "at 10 event 147 keeper=p0 scorer=p15\nend 400");
        ASSERT_FALSE(event.empty());
        // rfind with position 0 can match only at the start of the row, so the first output must
        // be speech in the tick of the goal itself.
        EXPECT_EQ(event[0].rfind("10 speak ", 0), 0u) << event[0];
        for (const char *at : {"250", "310", "370"})
            scoreLine = scoreLine || std::find(event.begin(), event.end(), std::string(at) + " speak 2073 0 1") != event.end();
    }
    EXPECT_TRUE(scoreLine);
    EXPECT_EQ(AiAudio.lastScoringSide, 1);
    cmt::setupMatch();
    EXPECT_EQ(run(period(0, 2640) + goal + "end 400"), Rows{});
    // Past the limit the call is cleared, not just kept silent, so it cannot come up later in the
    // match.
    EXPECT_EQ(AiAudio.goalCallTime, 0u);
    // Play stopped when the call is due: it waits for play.
    cmt::setupMatch();
    // Play stops at 200, before the earliest due tick of 250, and resumes at 500, after the latest
    // of 370. Whichever delay is drawn, the call falls due during the stop and is spoken in the
    // very tick play resumes.
    const Rows waited = run(period(0, 1000) + goal + "at 200 set Game.state 8\nat 500 set Game.state 9\nend 500");
    EXPECT_EQ(waited, (Rows{"500 speak 3068 0 1", "500 speak 2782 0 1", "500 speak 3068 0 1"}));
    // A shoot-out outside extra time arms nothing; a period start drops a
    // pending call.
    cmt::setupMatch();
    GameTime.periodType = PERIOD_SHOOTOUT;
    GameTime.periodIndex = 4;
    AiAUDIOGEN_setGoalScored();
    EXPECT_EQ(AiAudio.goalCallTime, 0u);
    GameTime.periodType = PERIOD_EXTRA;
    GameTime.periodIndex = 2;
    AiAUDIOGEN_setGoalScored();
    EXPECT_NE(AiAudio.goalCallTime, 0u);
    AiAUDIOGEN_initHalf();
    EXPECT_EQ(AiAudio.goalCallTime, 0u);
}

TEST_F(Flow, TheGoalCallSumsUpTheScore) {
    // g0 and g1 after the goal; side scored; own goal flag; the goal's match second.
    auto score = [](int32_t g0, int32_t g1, int32_t side, int32_t own, int32_t secs) {
        // callNow replaces the random delay: it marks the call as due at tick 5, so the expected
        // rows need no seed.
        return period(0, 1000) + "at 0 set AIstats.goals0 " + std::to_string(g0) + "\nat 0 set AIstats.goals1 " +
               std::to_string(g1) + "\nat 0 set AiAudio.lastScoringSide " + std::to_string(side) +
               "\nat 0 set AiAudio.goalCallFlag " + std::to_string(own) + "\nat 0 set AiAudio.goalClockSeconds " +
               std::to_string(secs) + "\nat 5 do callNow\n";
    };
    // An own goal picks its line by how the credited side now stands, and no lead-in follows it.
    // For other goals the same score can give different lines depending on who scored: at 3-1 it
    // is 2788 for the leader and 2896 for the trailing side. A 1-0 goal at second 2400 gets moment
    // phrase 2923, while seconds 90 and 2500 fall back to 2782.
    table({
        {"own goal, 2-2", score(2, 2, 0, 1, 100), {"5 speak 3068 0 1", "5 speak 2930 0 1"}},
        {"own goal, 2-1 to the side credited", score(2, 1, 0, 1, 100), {"5 speak 3068 0 1", "5 speak 2932 0 1"}},
        {"own goal, 3-1 to the side credited", score(3, 1, 0, 1, 100), {"5 speak 3068 0 1", "5 speak 2931 0 1"}},
        {"own goal, the side credited behind", score(1, 3, 0, 1, 100), {"5 speak 3068 0 1", "5 speak 2933 0 1"}},
        {"1-0 at m 90: no moment phrase", score(1, 0, 0, 0, 90), {"5 speak 3068 0 1", "5 speak 2782 0 1", "5 speak 3068 0 1"}},
        {"1-0 at m 2400", score(1, 0, 0, 0, 2400), {"5 speak 3068 0 1", "5 speak 2923 0 1", "5 speak 3068 0 1"}},
        {"1-0 at m 2500, past the moment's range", score(1, 0, 0, 0, 2500),
         {"5 speak 3068 0 1", "5 speak 2782 0 1", "5 speak 3068 0 1"}},
        {"3-1 after the trailing side scored", score(3, 1, 1, 0, 100), {"5 speak 3068 0 1", "5 speak 2896 0 1", "5 speak 3068 0 1"}},
        {"3-1 after the leader scored", score(3, 1, 0, 0, 100), {"5 speak 3068 0 1", "5 speak 2788 0 1", "5 speak 3068 0 1"}},
        {"6-2 after the leader scored", score(6, 2, 0, 0, 100), {"5 speak 3068 0 1", "5 speak 2929 0 1", "5 speak 3068 0 1"}},
        {"6-2 after the trailing side scored", score(6, 2, 1, 0, 100), {"5 speak 3068 0 1", "5 speak 2928 0 1", "5 speak 3068 0 1"}},
        {"6-3", score(6, 3, 0, 0, 100), {"5 speak 3068 0 1", "5 speak 2927 0 1", "5 speak 3068 0 1"}},
        {"late on: the goal's own phrases",
         score(1, 1, 0, 0, 100) + "at 5 set AiAudio.goalPhraseA 2930\nat 5 set AiAudio.goalPhraseB 1249\n"
                                  "at 5 set GameTime.periodIndex 1\nat 5 set GameTime.clockSecs 2200\n",
         {"5 speak 3068 0 1", "5 speak 2930 0 1", "5 speak 3068 0 1", "5 speak 1249 0 1"}},
    });
    // A period length of 0 at 1-0: no moment, the table's line.
    cmt::setupMatch();
    // Second 2400 gave 2923 with a normal period, so 2782 here shows the zero length at work. The
    // setting stands after callNow in the text but still counts, because callNow only marks the
    // call as due and the speaking comes after the tick's settings.
    EXPECT_EQ(run(score(1, 0, 0, 0, 2400) + "at 5 set GameTime.periodSecs 0\n"),
              (Rows{"5 speak 3068 0 1", "5 speak 2782 0 1", "5 speak 3068 0 1"}));
}

TEST_F(Flow, TimeChecksNearTheEndOfEachPeriod) {
    // Clock second 2550 lies inside the window for the time check; the cases at 2519 and 2581 fall
    // on either side of it.
    const std::string at1800 = "at 1800 set GameTime.clockSecs 2550\nend 1800\n";
    // The score selects the phrase, and not all scores have one: in the first period 0-0 gives
    // 1995 and a home lead 1991, while an away lead stays silent. In the goal call cases speech is
    // either ended before the check is due or the clock has left the window by then.
    table({
        {"first period, 0-0", period(0, 100) + at1800, {"1800 speak 1995 0 1"}},
        {"first period, home one ahead", period(0, 100) + "at 0 set AIstats.goals0 1\n" + at1800,
         {"1800 speak 1991 0 1"}},
        {"first period, away one ahead", period(0, 100) + "at 0 set AIstats.goals1 1\n" + at1800, {}},
        {"second period, level", period(1, 100) + "at 0 set AIstats.goals0 2\nat 0 set AIstats.goals1 2\n" + at1800,
         {"1800 speak 1985 0 1"}},
        {"before the window", period(0, 100) + "at 1800 set GameTime.clockSecs 2519\nend 1800", {}},
        {"the ball far from halfway", period(0, 100) + "at 0 set Ball.z 1400\n" + at1800, {}},
        {"play stopped", period(0, 100) + "at 0 set Game.state 8\n" + at1800, {}},
        {"a period of length 0", period(0, 100) + "at 0 set GameTime.periodSecs 0\n" + at1800, {}},
        // A goal call at tick 1000 holds the check back to tick 2800.
        {"1800 ticks after the last goal call",
         period(0, 2550) + "at 0 set AIstats.goals0 1\nat 0 set AiAudio.lastScoringSide 0\n"
                           "at 1000 do callNow\nat 1100 speech-done\nend 2800",
         {"1000 speak 3068 0 1", "1000 speak 2782 0 1", "1000 speak 3068 0 1", "2800 speak 1991 0 1"}},
        {"the window closing meanwhile",
         period(0, 2550) + "at 0 set AIstats.goals0 1\nat 0 set AiAudio.lastScoringSide 0\n"
                           "at 1000 do callNow\nat 2000 set GameTime.clockSecs 2581\nend 2900",
         {"1000 speak 3068 0 1", "1000 speak 2782 0 1", "1000 speak 3068 0 1"}},
    });
    // One check a period.
    cmt::setupMatch();
    // Speech ends at 1900 with the clock still inside the window, so ongoing speech cannot be what
    // keeps a second check away.
    EXPECT_EQ(run(period(0, 100) + "at 1800 set GameTime.clockSecs 2550\nat 1900 speech-done\nend 2000"),
              (Rows{"1800 speak 1995 0 1"}));
}

TEST_F(Flow, AddedTimeFormPointsAndTheFiller) {
    // Added time in the second half of the second period, on the 45-minute scale.
    auto added = [](int32_t secs) {
        // Clock second 2000 is past 1350, the middle of a 2700-second period; the case that uses
        // second 1000 stays silent for that reason.
        return period(1, 2000) + "at 0 set GameTime.addedSecs " + std::to_string(secs) + "\nat 500 do injury\n";
    };
    // Points from the last five: played 10 of 30 unless the row says.
    auto form = [](int32_t points, int32_t played) {
        // Ten matches of thirty keep clear of both limits: fewer than five played, or only one
        // left to play, and nothing is said.
        return "at 0 set FEteaminfo0.pointsLastFive " + std::to_string(points) + "\nat 0 set FEteaminfo0.gamesPlayed " +
               std::to_string(played) + "\nat 0 set FEteaminfo0.totalGames 30\nat 1 do form\n";
    };
    // 75 and 90 added seconds get different phrases although both lie between one and two minutes.
    // With three points for a win, five matches can yield 0 or 15 points but not 14 or 16, and
    // those two must be silent without upsetting the lookup.
    table({
        {"59 added seconds", added(59), {}},
        {"75 added seconds", added(75), {"500 speak 1954 0 1"}},
        {"90 added seconds", added(90), {"500 speak 1956 0 1"}},
        {"300 added seconds", added(300), {"500 speak 1964 0 1"}},
        {"too soon after the match start", period(1, 2000) + "at 0 set GameTime.addedSecs 300\nat 100 do injury", {}},
        {"the first half of the period", period(1, 1000) + "at 0 set GameTime.addedSecs 300\nat 500 do injury", {}},
        {"a period of length 0",
         period(1, 2000) + "at 1 set GameTime.periodSecs 0\nat 1 set GameTime.addedSecs 300\nat 500 do injury", {}},
        {"14 points", form(14, 10), {}},
        {"0 points", form(0, 10), {"1 speak 962 0 1"}},
        {"15 points", form(15, 10), {"1 speak 968 0 1"}},
        {"4 matches played", form(15, 4), {}},
        {"one match left", form(15, 29), {}},
        {"16 points (not a count of five matches)", form(16, 10), {}},
        {"the filler's window passes in silence", period(0, 900) + "at 0 do filler0\nend 400", {}},
    });
}

TEST_F(Flow, WeatherRemarksInPlayOutsideTheFirstPeriod) {
    // Twenty asks, each long after the last speech: about half are spoken.
    auto asks = [](int32_t period) {
        // The parameter hides the helper of the same name, hence the qualified call.
        std::string s = Flow::period(period, 900);
        for (int32_t t = 200; t <= 4000; t += 200) s += "at " + std::to_string(t) + " do weather\n";
        return s;
    };
    const Rows second = run(asks(1));
    // With about half of the twenty asks spoken, complete silence by chance is close to one in a
    // million, so no seed is fixed.
    EXPECT_FALSE(second.empty());
    for (const std::string &row : second) EXPECT_NE(row.find(" speak 19 "), std::string::npos) << row;
    cmt::setupMatch();
    // The weather action still expects a result of 1 for these asks. That result therefore does
    // not tell whether a remark was spoken; only the rows do.
    EXPECT_EQ(run(asks(0)), Rows{});
    cmt::setupMatch();
    EXPECT_EQ(run(asks(4)), Rows{});
}

TEST_F(Flow, SubstitutionBatches) {
    // Players going off, then the batch complete (event 16); announced 60
    // ticks later, with applause when the first of the batch is at home.
    auto batch = [](std::vector<int32_t> off) {
        std::string s = "at 0 set GameTime.clockSecs 600\n";
        for (int32_t p : off) s += "at 1 event 150 player=p" + std::to_string(p) + "\n";
        // The batch closes at tick 2, so its announcement is due at 62, the last tick that is run.
        // A case that goes on longer appends its own later end line.
        return s + "at 2 event 16\nend 62\n";
    };
    // The wording depends on how many go off and from which sides: two from home give 3094, one
    // from each 3093, two and one 3091. Players from p11 on belong to the away side, so a batch
    // that starts with one of them gets no applause. The second change closes at 101 and is
    // announced at 161.
    table({
        {"two by the home side", batch({3, 4}), {"62 speak 3094 0 1", "62 crowd 10"}},
        {"one each", batch({3, 15}), {"62 speak 3093 0 1", "62 crowd 10"}},
        {"two home and one away", batch({3, 4, 15}), {"62 speak 3091 0 1", "62 crowd 10"}},
        {"three home", batch({3, 4, 5}), {"62 speak 3092 0 1", "62 crowd 10"}},
        {"a lone away keeper", batch({11}), {"62 speak 3089 0 1"}},
        {"a lone change of the type 2 kind", "at 0 event 12 w0=2\n" + batch({15}),
         {"62 speak 3087 0 1", "62 speak 1386 0 1"}},
        {"the side's second change", batch({15}) + "at 90 speech-done\nat 100 set GameTime.clockSecs 700\n"
                                                   "at 100 event 150 player=p16\nat 101 event 16\nend 170",
         {"62 speak 3086 0 1", "161 speak 3095 0 1"}},
        {"in the first seconds of a period", "at 0 set GameTime.clockSecs 4\nat 1 event 150 player=p3\n"
                                             "at 2 event 16\nend 62",
         {}},
    });
}

TEST_F(Flow, TheShootOutScoreOncePerRound) {
    // The phrases one call makes candidates are all spoken over repeated
    // calls (the least spoken first), the speech finishing in between.
    auto spoken = [&](const std::string &setup, int32_t calls) {
        // Speech is finished 50 ticks after each kick, so the next call finds the stream free and
        // moves on to a candidate spoken less often.
        std::string s = setup;
        for (int32_t i = 0; i < calls; ++i)
            s += "at " + std::to_string(10 + 100 * i) + " do kick\nat " + std::to_string(60 + 100 * i) + " speech-done\n";
        std::set<int32_t> phrases;
        // The number after "speak " is the phrase id. Collecting ids in a set drops order and
        // repeats, which chance may vary.
        for (const std::string &row : run(s)) phrases.insert(std::stoi(row.substr(row.find("speak ") + 6)));
        phrases.erase(AIAUDEVT_LEADIN);  // the mechanism's own lead-ins
        return phrases;
    };
    cmt::setupMatch();
    // Four calls are enough for three candidates, since the least spoken goes first.
    EXPECT_EQ(spoken("at 0 set AIstats.shootOut.flags 6\n", 4), (std::set<int32_t>{3052, 3053, 1639}))
        << "round 0 at 0-0: the flag phrases and 1639";
    cmt::setupMatch();
    EXPECT_EQ(spoken("at 0 set AIstats.shootOut.kickNumber 1\nat 0 set AIstats.shootOut.goals1 1\n", 1),
              (std::set<int32_t>{3056})) << "round 1, 1-0 to the away side: the score line comes first";
    cmt::setupMatch();
    EXPECT_EQ(spoken("at 0 set AIstats.shootOut.kickNumber 1\nat 0 set AIstats.shootOut.goals1 1\n", 4),
              (std::set<int32_t>{3056, 3067, 1639})) << "the score line once; the kicker's side has no goal";
    cmt::setupMatch();
    // The same scenario as two runs earlier must give the score line again: the memory that limits
    // it to once a round has to end with the match.
    EXPECT_EQ(spoken("at 0 set AIstats.shootOut.kickNumber 1\nat 0 set AIstats.shootOut.goals1 1\n", 1),
              (std::set<int32_t>{3056})) << "the next match's shoot-out calls its own round 1";
    cmt::setupMatch();
    EXPECT_EQ(spoken("at 0 set AIstats.shootOut.kickNumber 2\nat 0 set AIstats.shootOut.flags 0x20\n", 2),
              (std::set<int32_t>{})) << "the shoot-out is decided";
}

TEST_F(Flow, AfterTheGoalReplay) {
    // Only the shoot-out case says nothing. It has to stay last, because the check after the table
    // reads the phrase that this case leaves behind.
    table({
        {"2692 in speech language 0", "at 0 set Options.InternalSpeechLanguage 0\nat 0 set AiAudio.replayPhrase 2692\n"
                                      "at 1 do replay",
         {"1 speak 2688 0 1"}},
        {"2692 in another language", "at 0 set Options.InternalSpeechLanguage 1\nat 0 set AiAudio.replayPhrase 2692\n"
                                     "at 1 do replay",
         {"1 speak 2692 0 1"}},
        {"in extra time", "at 0 set GameTime.periodIndex 2\nat 0 set AiAudio.replayPhrase 2692\nat 1 do replay",
         {"1 speak 2696 0 1"}},
        {"in a shoot-out", "at 0 set GameTime.periodType 3\nat 0 set AiAudio.replayPhrase 2692\nat 1 do replay", {}},
    });
    EXPECT_EQ(AiAudio.replayPhrase, 2692) << "a shoot-out leaves the phrase";
}

}  // namespace
