/*
 * Checks what a goal sets up in the commentary: the records, the phrase lists, the phrase kept for
 * the replay and the crowd. The fixture describes one plain goal by side 0's p9; the tests alter a
 * few facts and call score(), which hands keeper and scorer to AiAUDIOGEN_goalScored. The tables
 * pin the rule a situation picks, so a case must not meet an earlier rule by accident. This state
 * is global, so a case begins with SetUp, except where one goal has to follow another.
 */
#include "cmn/src/aiaud/aiaudgoal.h"

#include <functional>
#include <set>

#include "cmn/src/aiaud/aiaudgen.h"
#include "cmn/src/aiaud/aiaudsfx.h"
#include "tests/cmn/aiaud/cmtfixture.h"

namespace {

using cmttest::Commentary;
using Lines = std::vector<int32_t>;

// NOW is large enough for the oldest event in the cases, 1,000 ticks back, to keep a positive
// time. FX is one unit in 16.16 fixed point.
enum : int32_t { NOW = 100000, FX = 1 << 16 };

// Goals against side 1's keeper (p11) by side 0 (attacking +z) unless a case
// says otherwise; the scorer p9 shoots from 600 out, central, at a fair
// pace, a ground shot into the middle of the net.
class Goal : public Commentary {
protected:
    GAMEOPTIONS saved{};
    void SetUp() override {
        Commentary::SetUp();
        // Taken after the base SetUp, so TearDown puts back the options as the base fixture left
        // them.
        saved = *OPTIONS_getCurrActiveOptions();
        AiAUDIO_init();
        GameTime.ticks = NOW;
        GameTime.periodSecs = 2700;
        GameTime.clockSecs = 600;
        // Both clocks stand at ten minutes. They are separate fields: the rule for the first 20
        // seconds is tested through matchSecs, the late equaliser through clockSecs.
        GameTime.matchSecs = 600;
        for (int32_t s = 0; s < 2; ++s)
            for (int32_t i = 0; i < TEAM_PLAYERS; ++i) {
                PLAYER &p = MEM_Players[s * TEAM_PLAYERS + i];
                // The pointer leads into AIstats, so writing scorer()->stats->goals and writing
                // AIstats.team[0].players[9].goals change the same number.
                p.stats = &AIstats.team[s].players[i];
                p.energy = 80.0f;
                p.stats->statsIndex = static_cast<uint32_t>(i);
            }
        scorer()->pos[0] = 0;
        scorer()->pos[2] = 2040;
        // A middling pace on purpose: the cases use 3 * FX for a slow roller and 12 * FX for a
        // hard shot, and the fixture must be neither.
        Ball.speedXZ = 8 * FX;
        Ball.outPos[0] = 0;
        Ball.outPos[1] = 40;
        Ball.outPos[2] = 2640;
        // The goal is counted before goalScored is called, here as 1-0 with the scorer's first. A
        // test that wants another score has to include the new goal in it.
        AIstats.goals[0] = 1;
        scorer()->stats->goals = 1;
    }
    void TearDown() override {
        *OPTIONS_getCurrActiveOptions() = saved;
        Commentary::TearDown();
    }
    static PLAYER *keeper() { return cmt::player(11); }
    static PLAYER *scorer() { return cmt::player(9); }
    // Lists are numbered from 1 as in the rules, while the arrays start at 0. The result is a
    // copy, so it stays valid when the next goal refills the lists.
    static Lines list(int32_t n) {
        const AIAUDIOPHRASES &p = AiAudio.phrases;
        return Lines(p.phraseList[n - 1], p.phraseList[n - 1] + p.phraseListCount[n - 1]);
    }
    // g is the beaten keeper and x the scorer. Clearing the log first makes later counts cover
    // this goal alone.
    static void score(const PLAYER *g = keeper(), const PLAYER *x = scorer()) {
        CALLLOG_clear();
        AiAUDIOGEN_goalScored(g, x);
    }
};

TEST_F(Goal, RecordsAtEveryGoalAndTheStops) {
    AiAudio.missCount = 3;
    AiAudio.ballOut = 1;
    // A pending timer for the goal to drop; its callback need never run.
    AiAUDIO_addTimer([] { return 1; }, 50);
    AiAudio.foulInProgress = 1;
    // With a foul in progress the call still clears the miss count, the ball-out mark and the
    // timers and sets the default replay phrase, but it must stop before it records a scoring
    // side.
    score();
    EXPECT_EQ(AiAudio.goalPhraseA, AIAUDEVT_NOPHRASE);
    EXPECT_EQ(AiAudio.replayPhrase, 2686);
    EXPECT_EQ(AiAudio.missCount, 0);
    EXPECT_EQ(AiAudio.ballOut, 0u);
    EXPECT_EQ(AiAUDIO_pendingTimers(), 0);
    EXPECT_EQ(AiAudio.scoringSide, AIAUDIO_NOSIDE) << "a goal during a foul changes no record";
    AiAudio.foulInProgress = 0;
    // A goal without a keeper ends just as early, even with the foul over.
    score(nullptr, scorer());
    EXPECT_EQ(AiAudio.scoringSide, AIAUDIO_NOSIDE);

    // Now nothing holds the goal back, so the records, the crowd, the chant and the phrase lists
    // are all expected.
    score();
    EXPECT_EQ(AiAudio.scoringSide, 0);
    EXPECT_EQ(AiAudio.lastScoringSide, 0);
    EXPECT_EQ(AiAudio.lastGoalTime, static_cast<uint32_t>(NOW));
    EXPECT_EQ(AiAudio.goalClockSeconds, 600u);
    EXPECT_EQ(AiAudio.goalCallFlag, 0u);
    EXPECT_EQ(AiAudio.largestMargin, 1);
    EXPECT_NE(AiAudio.goalCallTime, 0u) << "the goal call is armed";
    EXPECT_EQ(AiAudio.team[0].player[9].goals, 1);
    EXPECT_EQ(CALLLOG_countOf("AiAUDIOSFX_goalCrowdEvent"), 1);
    EXPECT_EQ(gAiAudSfx.chantState, 3) << "the goal chant is scheduled";
    EXPECT_EQ(gAiAudSfx.chantTeam, 0) << "for the side that scored";
    EXPECT_EQ(AiAudio.goalPhraseA, 2073);
    EXPECT_EQ(list(1), Lines{3068});
    EXPECT_FALSE(list(2).empty()) << "the description waits for the replay speech";
}

// How it went in: the first rule that holds gives list 2 and replayPhrase.
TEST_F(Goal, HowItWentIn) {
    // list2 must match in full and in order, since a rule can give more than one line, as N8 does.
    // The replay phrase is checked apart because many rules share 2686.
    struct Case {
        const char *what;
        std::function<void()> set;
        Lines list2;
        int32_t replay;
    } cases[] = {
        {"N1 just after a save", [] { AiAudio.lastSaveTime = NOW - 299; }, {294}, 2686},
        {"N2 off the keeper, high", [] { ConMan.contactKind = 3; Ball.outPos[1] = 100; }, {303}, 2694},
        {"N2 loose off the keeper, low", [] { Ball.lastPossessor = keeper(); }, {289}, 2694},
        {"N3 a header", [] { ConMan.ballAction = 1; }, {255}, 2692},
        {"N4 a free kick", [] { ConMan.ballAction = 3; }, {254}, 2689},
        {"N5 from long range, keeper near", [] { scorer()->pos[2] = 400; }, {309}, 2693},
        {"N5 from long range, keeper beaten wide",
         [] {
             // From z 400 the shot is 2,240 out. It crosses at x 180 with the keeper at -600,
             // which is 780 away; together with the beaten-wide flag this turns 309 into 299.
             scorer()->pos[2] = 400;
             Ball.outPos[0] = 180;
             keeper()->pos[0] = -600;
             AiAudio.keeperBeatenWide = 1;
         },
         {299}, 2693},
        {"N6 after the keeper's error", [] {
             // The rule needs both facts: the keeper had the ball earlier, and tackleSpeechA names
             // the scorer.
             Ball.prevLastPossessor = keeper();
             AiAudio.tackleSpeechA = scorer();
         }, {373}, 2690},
        {"N7 a long spell on the ball", [] {
             Ball.possessor = scorer();
             Game.possessionTicks = 60;
         }, {242}, 2687},
        {"N8 the keeper rounded", [] { AiAudio.passChainTimes[3] = NOW - 179; }, {229, 243}, 2690},
        {"N9 ten men take the lead", [] { Team[0].playerCount = 10; }, {216}, 2686},
        {"N10 ten men level", [] {
             // At 1-1 the goal has drawn the ten men level; the case before leaves the score at
             // 1-0, so there they take the lead.
             Team[0].playerCount = 10;
             AIstats.goals[1] = 1;
         }, {215}, 2686},
        {"N11 from a cross", [] { ConMan.ballAction = 11; }, {252}, 2686},
        {"N14 after the crossbar", [] { AiAudio.lastCrossbarTime = NOW - 239; }, {292}, 2686},
        {"N16 after a bounce", [] { AiAudio.lastLooseBallTime = NOW - 179; }, {256}, 2686},
        {"N18 a dipping shot", [] {
             // The kick type belongs to whoever the record names, so the scorer is entered as
             // kicker, with the kick at his own z of 2040. Type 0x20 gives the dipping line here
             // and 0x10 the curling one further down.
             AiAudio.kicker = scorer();
             AiAudio.kickType = 0x20;
             AiAudio.kickPos[2] = 2040;
         }, {257}, 2690},
        {"N19 from a tight angle", [] {
             // He is 600 to the side and 240 from the goal line, so the goal is seen at a narrow
             // angle.
             scorer()->pos[0] = 600;
             scorer()->pos[2] = 2400;
         }, {241}, 2686},
        {"N20 nobody left to beat", [] { AiAudio.passChainTimes[1] = NOW - 239; }, {318}, 2686},
        {"N21 a run from his own half", [] {
             // The spell on the ball is credited to the scorer and starts at z 100; he shoots from
             // 2040, a run of 1,940.
             AiAudio.commentedPossessor = scorer();
             AiAudio.possessionStartZ = 100;
         }, {308}, 2691},
        {"N24 hard past a beaten keeper", [] {
             // Pace is what brings out 299 here. The long-range case reaches the same line from
             // 2,240 out at the fixture's speed.
             Ball.speedXZ = 12 * FX;
             keeper()->pos[0] = -600;
             AiAudio.keeperBeatenWide = 1;
         }, {299}, 2693},
        {"N25 lobbed over the keeper", [] {
             AiAudio.kicker = scorer();
             AiAudio.kickType = 1;
             // Player and kick record move together to 540 out. The ball peaks at 130 and still
             // crosses the line at 40, as a lob does.
             scorer()->pos[0] = AiAudio.kickPos[0] = 100;
             scorer()->pos[2] = AiAudio.kickPos[2] = 2100;
             Ball.peakHeight = 130;
         }, {237}, 2690},
        {"N12 in off the bar", [] { ConMan.contactKind = 2; }, {287}, 2695},
        {"N13 in off the post", [] { ConMan.contactKind = 1; }, {290}, 2695},
        {"N15 after a post", [] { AiAudio.lastPostTime = NOW - 239; }, {293}, 2686},
        {"N17 a curled shot", [] {
             AiAudio.kicker = scorer();
             AiAudio.kickType = 0x10;
             AiAudio.kickPos[2] = 2040;
         }, {249}, 2690},
        {"N22 from the goal area", [] { scorer()->pos[2] = 2500; }, {291}, 2686},
        {"N23 a slow roller", [] { Ball.speedXZ = 3 * FX; Ball.outPos[1] = 0; }, {364}, 2697},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the plain goal again, so the order of the table does not matter.
        SetUp();
        c.set();
        score();
        EXPECT_EQ(list(2), c.list2);
        EXPECT_EQ(AiAudio.replayPhrase, c.replay);
        // Pairs with the SetUp above. The framework calls TearDown once more when the test ends,
        // so it has to bear running twice in a row.
        TearDown();
    }
}

// The scorer's colour (list 2 + list 4) once how it went in added nothing.
TEST_F(Goal, ScorerColour) {
    struct Case {
        const char *what;
        std::function<void()> set;
        Lines list2, list4;
    } cases[] = {
        {"G1 a hat-trick, no position code", [] { scorer()->stats->goals = 3; }, {328}, {2083}},
        {"G2 a slowed scorer", [] { scorer()->flags |= PLAYERFLAG_SLOWED; }, {286}, {2065}},
        {"G3 a substituted scorer", [] { AiAudio.team[0].player[9].offPitch = 1; }, {335}, {2090}},
        {"G7 after a free kick", [] { AiAudio.passChainTimes[5] = NOW - 419; }, {222}, {2050}},
        {"G8 after the keeper's pass was cut out", [] { AiAudio.passChainTimes[7] = NOW - 299; }, {223}, {2051}},
        {"G11 after a throw-in", [] { AiAudio.passChainTimes[6] = NOW - 299; }, {226}, {2053}},
        {"G20 after their keeper's save", [] {
             // A save 1,000 ticks ago is too old to trigger the rule for a goal just after a save,
             // which leaves room for this one. Team 0 makes it the scoring side's own keeper.
             AiAudio.lastSaveTime = NOW - 1000;
             AiAudio.lastSaveTeam = 0;
         }, {314}, {2075}},
        {"G22 many shots for one goal", [] { AiAudio.team[0].player[9].misses = 3; }, {324}, {2080}},
        {"G6 after a corner", [] { AiAudio.passChainTimes[4] = NOW - 419; }, {221}, {2049}},
        {"G12 a tired scorer", [] { scorer()->energy = 20.0f; }, {245}, {2058}},
        {"G14 in the first 20 seconds", [] { GameTime.matchSecs = 19; }, {362}, {2091}},
        {"G27 against ten men", [] { Team[1].playerCount = 10; }, {370}, {2095}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.set();
        score();
        EXPECT_EQ(list(2), c.list2);
        EXPECT_EQ(list(4), c.list4);
        // List 3 holds the lead-in, and it is the same for each of these situations.
        EXPECT_EQ(list(3), Lines{2405}) << "a situation line is led in";
        TearDown();
    }
}

// With nothing else to say: the scorer's record while the game is close,
// the finish once a side is three or more clear.
TEST_F(Goal, FallbackDescription) {
    score();
    EXPECT_EQ(list(2), Lines{248}) << "the opener, from the match's first shot";
    EXPECT_EQ(list(4), Lines{2061});
    SetUp();
    // Now 4-0, more than three clear, so the finish is described (259) instead of the scorer's
    // record (248).
    AIstats.goals[0] = 4;
    AIstats.team[0].players[9].goals = 1;
    AiAudio.team[0].player[3].misses = 2;  // not the side's first shot
    AIstats.team[1].saves = 5;               // their keeper was busy
    score();
    EXPECT_EQ(list(2), Lines{259});
    SetUp();
    // The height of 100 and a crossing 42 inside the post, with the dribble below, put two more
    // lines ahead of 248.
    Ball.outPos[1] = 100;  // under the bar
    Ball.outPos[0] = 150;
    AiAudio.dribbleMove = 4;
    score();
    EXPECT_EQ(list(2), (Lines{297, 300, 248}));
}

// The goals here build on each other, so there is no SetUp in between. The gaps are 1,000, 1,000,
// 1,500 and 1,000 ticks.
TEST_F(Goal, QuickGoalsBySameSide) {
    score();
    EXPECT_EQ(AiAUDIOGEN_anotherGoalLastTime(), 0);
    // 1,000 ticks later the same side again: a quick goal (G17).
    GameTime.ticks = NOW + 1000;
    // The test raises the score by hand before each call. The scorer's own tally stays at 1, which
    // keeps the hat-trick rule out of the way.
    AIstats.goals[0] = 2;
    score();
    EXPECT_EQ(list(2), Lines{227});
    EXPECT_EQ(list(4), Lines{2054});
    EXPECT_EQ(AiAUDIOGEN_anotherGoalLastTime(), 1);
    // A third 1,000 ticks later is not quick, and the mark is cleared.
    GameTime.ticks = NOW + 2000;
    AIstats.goals[0] = 3;
    // The gap is again 1,000 ticks, but the goal before was already called quick, so this one is
    // not and the mark goes back to 0.
    score();
    EXPECT_NE(list(2), Lines{227});
    EXPECT_EQ(AiAUDIOGEN_anotherGoalLastTime(), 0);
    // 1,500 ticks after the previous goal is not quick either.
    GameTime.ticks = NOW + 3500;
    AIstats.goals[0] = 4;
    score();
    EXPECT_NE(list(2), Lines{227});
    // A new match forgets the mark.
    GameTime.ticks = NOW + 4500;
    AIstats.goals[0] = 5;
    score();
    AiAUDIO_init();
    EXPECT_EQ(AiAUDIOGEN_anotherGoalLastTime(), 0);
}

TEST_F(Goal, OwnGoals) {
    // Side 1's defender p15 puts it past his own keeper p11 after side 0's
    // shot: case B; side 0 leads 1-0.
    Game.ownGoalPlayer = cmt::player(15);
    // The last kick stays with side 0's p9, which makes this a shot turned in by a defender.
    AiAudio.kicker = scorer();
    // Keeper and scorer are of the same side here. The defender must also be in
    // Game.ownGoalPlayer, and p15 is slot 4 of side 1.
    score(keeper(), cmt::player(15));
    EXPECT_EQ(AiAudio.goalCallFlag, 1u);
    EXPECT_EQ(AiAudio.ownGoalLeader, 0);
    EXPECT_EQ(AiAudio.replayPhrase, 2701);
    EXPECT_EQ(list(2), Lines{288});
    EXPECT_EQ(AiAudio.team[1].player[4].goals, 0) << "an own goal is no goal of the player";
    // Case A: the keeper had the ball; a second own goal of the side.
    SetUp();
    Game.ownGoalPlayer = cmt::player(15);
    AIstats.team[1].players[4].ownGoals = 2;
    // With the keeper on the ball the replay phrase becomes 2704 instead of 2701.
    Ball.possessor = keeper();
    score(keeper(), cmt::player(15));
    EXPECT_EQ(AiAudio.replayPhrase, 2704);
    EXPECT_EQ(list(2), Lines{228});
    EXPECT_EQ(list(3), Lines{2405});
    EXPECT_EQ(list(4), Lines{2055});
}

TEST_F(Goal, PenaltiesShootOutsAndExtraTime) {
    // A penalty in normal time: the short line and a penalty goal.
    ConMan.ballAction = 4;
    score();
    EXPECT_EQ(AiAudio.replayPhrase, 2703);
    EXPECT_EQ(AiAudio.team[0].penaltyGoals, 1);
    EXPECT_EQ(AiAudio.penaltyLeader, 0);
    EXPECT_EQ(AiAudio.goalPhraseA, AIAUDEVT_NOPHRASE);
    // The same penalty in extra time ends the match.
    SetUp();
    ConMan.ballAction = 4;
    // The kick and the score are as before; the period alone makes this the winning goal, so the
    // result is called and no penalty goal is counted.
    GameTime.periodType = PERIOD_EXTRA;
    GameTime.periodIndex = 2;
    score();
    EXPECT_EQ(AiAudio.resultCalled, 1u) << "the match-ending goal's result commentary";
    EXPECT_EQ(AiAudio.team[0].penaltyGoals, 0);
    // A shoot-out goal after the decision: only the result and the end call.
    SetUp();
    GameTime.periodType = PERIOD_SHOOTOUT;
    GameTime.periodIndex = 4;
    AIstats.shootOut.flags = 0x20;
    score();
    EXPECT_EQ(AiAudio.shootoutResult, 1u);
    EXPECT_EQ(AiAudio.resultCalled, 1u);
    // The flags still stand for result 1, so a second goal would overwrite the 3 if the result
    // were worked out again.
    AiAudio.shootoutResult = 3;
    score();
    EXPECT_EQ(AiAudio.shootoutResult, 3u) << "a set result stays";
}

TEST_F(Goal, KeeperScoresIntoTheFarGoal) {
    PLAYER *k0 = cmt::player(0);
    score(keeper(), k0);
    EXPECT_EQ(list(2), Lines{313});
    EXPECT_EQ(list(1), Lines{3068});
}

TEST_F(Goal, CriticalGoalLeavesOnlyTheReplayPhrase) {
    // An 85th-minute equaliser in a league match.
    GameTime.periodIndex = 1;
    // The second period is 2,400 seconds old: 2700 + 2400 = 5,100 seconds, or 85 minutes. The 1-1
    // below already holds this goal, so it is the equaliser.
    GameTime.clockSecs = 2400;
    AIstats.goals[0] = 1;
    AIstats.goals[1] = 1;
    ConMan.contactKind = 1;
    score();
    // An ordinary goal fills these lists for the replay speech; a critical one must leave all five
    // empty and keep just the replay phrase.
    for (int32_t n = 1; n <= 5; ++n) EXPECT_TRUE(list(n).empty()) << n;
    EXPECT_EQ(AiAudio.replayPhrase, 280) << "in off the post";
    EXPECT_EQ(AiAudio.goalPhraseA, 2069);
    // The critical table, first rule that holds.
    struct Case {
        const char *what;
        std::function<void()> set;
        int32_t phrase;
    } cases[] = {
        {"a corner", [] { ConMan.ballAction = 2; }, 265},
        {"off the keeper", [] { ConMan.contactKind = 3; }, 279},
        {"a header", [] { ConMan.ballAction = 1; }, 268},
        {"the keeper rounded", [] { AiAudio.passChainTimes[3] = NOW - 10; }, 262},
        {"in off the bar", [] { ConMan.contactKind = 2; }, 277},
        {"from long range", [] { scorer()->pos[2] = 800; }, 267},
        {"from the goal area", [] { scorer()->pos[2] = 2500; }, 263},
        {"a slow roller", [] { Ball.speedXZ = 3 * FX; Ball.outPos[1] = 0; }, 283},
        {"high into the net", [] { Ball.outPos[1] = 110; }, 272},
        {"otherwise", [] {}, 269},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.set();
        // Called directly, so the fixture's 1-0 after ten minutes will do: the phrase is picked
        // from how the ball went in, not from how late it is.
        EXPECT_EQ(AiAUDIO_getCriticalGoalColourReplaySpeech(keeper(), scorer()), c.phrase);
        TearDown();
    }
}

// The shout of the moment: every seed's outcome is one of the allowed ones.
TEST_F(Goal, Shouts) {
    struct Case {
        const char *what;
        // g0 and g1 are the score with the new goal included, and side is the one that scored it.
        int32_t language, g0, g1, side;
        std::vector<std::string> allowed;
    } cases[] = {
        {"a first goal by side 1, language 1", 1, 0, 1, 1, {"speak 2026", "speak 2025"}},
        {"3-0", 0, 3, 0, 0, {"speak 2028", "speak 2004"}},
        {"3-0, language 1", 1, 3, 0, 0, {"speak 2028", "speak 2024"}},
        {"5-0", 0, 5, 0, 0, {"speak 2047"}},
    };
    for (const Case &c : cases) {
        std::set<std::string> seen;
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(std::string(c.what) + " seed " + std::to_string(seed));
            cmt::setupMatch();
            // Players are named by match number: p20 is side 1's slot 9, the counterpart of p9,
            // and he scores against side 0's keeper p0.
            const std::string side = c.side == 0 ? "keeper=p11 scorer=p9" : "keeper=p0 scorer=p20";
            // The options and score are set at tick 0, before the goal event at tick 5; the run
            // ends at tick 6, in time for the shout alone.
            const cmt::RESULT r = cmt::run("seed " + std::to_string(seed) + "\nat 0 set Options.InternalSpeechLanguage " +
                                               std::to_string(c.language) + "\nat 0 set AIstats.goals0 " +
                                               std::to_string(c.g0) + "\nat 0 set AIstats.goals1 " +
                                               std::to_string(c.g1) + "\nat 5 event 147 " + side + "\nend 6",
                                           bank);
            ASSERT_EQ(r.error, "");
            ASSERT_EQ(r.rows.size(), 1u) << cmt::difference(r.rows, {});
            // Skips the tick and the blank: "5 speak 2026" gives "speak 2026", ten characters.
            const std::string got = r.rows[0].substr(2, 10);
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), got), c.allowed.end()) << r.rows[0];
            seen.insert(got);
        }
        // Each outcome was already found to be allowed, so equal sizes mean that the two sets
        // match. With two allowed shouts, the twelve seeds must bring out both.
        EXPECT_EQ(seen.size(), c.allowed.size()) << c.what << ": every outcome occurs over the seeds";
    }
}

// The performance points of a goal are the same with the sound off.
TEST_F(Goal, PerformanceIndependentOfSound) {
    auto totals = [this](int32_t mix) {
        SetUp();
        // Set after SetUp, which starts the commentary afresh. Both runs make the same calls in
        // the same order, so the mix is their one difference.
        AiAUDIO_setSFXMix(mix);
        CONMAN_initMatch();
        score();
        int32_t sum = 0;
        for (const auto &side : ConMan.perf)
            for (const CONMANPERF &p : side) sum += p.attack * 7 + p.defence * 13;
        TearDown();
        return sum;
    };
    const int32_t on = totals(0), off = totals(1);
    EXPECT_EQ(on, off);
    // Guards against two runs that agree because neither gave any points.
    EXPECT_NE(on, 0);
}

}  // namespace
