/*
 * Sets goals, period, sendings-off, options and league positions by hand and checks what the
 * result rules make of them: who leads, who speaks, which goals count, who goes through or becomes
 * champion. The rules read these inputs from shared globals, so a test writes the globals first
 * and then calls the rule. Most checks run through tables of rows, and the last table plays short
 * timed scenarios and compares the crowd events and phrases they produce.
 */
#include "cmn/src/aiaud/aiaudres.h"

#include "tests/cmn/aiaud/cmtfixture.h"

namespace {

using cmttest::Commentary;

// The tests write straight into the active options, so a copy is taken after the base set-up and
// put back before the base tear-down. Without it one test's cup or leg settings would carry over
// into the next.
class Results : public Commentary {
protected:
    GAMEOPTIONS saved{};
    void SetUp() override {
        Commentary::SetUp();
        saved = *OPTIONS_getCurrActiveOptions();
        AiAUDIO_init();
    }
    void TearDown() override {
        *OPTIONS_getCurrActiveOptions() = saved;
        Commentary::TearDown();
    }
};

// Sides are 0 and 1, and 2 stands for neither. The last five numbers of a row are the expected
// results, the ones before them the inputs.
TEST_F(Results, WhoIsWinningWhoSpeaksAndWhoGoesThrough) {
    GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    struct Row {
        const char *what;
        int32_t g0, g1, periodType, scoringSide;
        int32_t sentOff0, sentOff1, human1;
        bool cup;
        int32_t leg, tieMode, carried0, carried1, drawGoals0;
        int32_t winning, speech, a, b, roundWinner;
    } rows[] = {
        {"level", 1, 1, 0, 2, 0, 0, 0, false, 0, 0, 0, 0, -1, 2, 0, 1, 1, 2},
        {"the away side ahead", 0, 2, 1, 2, 0, 0, 0, false, 0, 0, 0, 0, -1, 1, 1, 0, 2, 2},
        {"the home side down to six", 3, 0, 1, 2, 5, 0, 0, false, 0, 0, 0, 0, -1, 1, 1, 0, 2, 2},
        {"the away side down to six", 0, 3, 1, 2, 0, 5, 0, false, 0, 0, 0, 0, -1, 0, 0, 2, 0, 2},
        {"extra time: the side that scored since the kick-off", 2, 1, 2, 1, 0, 0, 0, false, 0, 0, 0, 0, -1, 1, 1, 2, 1, 2},
        {"extra time right after a kick-off", 2, 1, 2, 2, 0, 0, 0, false, 0, 0, 0, 0, -1, 2, 0, 2, 1, 2},
        {"one human side speaks", 3, 0, 1, 2, 0, 0, 1, false, 0, 0, 0, 0, -1, 0, 1, 3, 0, 2},
        // Second leg, tie mode 4: 1-2 here, 2-1 carried: level on aggregate,
        // so the away goals decide: side 0's carried 2 against side 1's 2.
        {"a level aggregate falls back to the draw thresholds", 1, 2, 1, 2, 0, 0, 0, true, 1, 4, 2, 1, 2, 1, 0, 2, 2, 0},
        {"leg 0 never has a tie winner", 1, 2, 1, 2, 0, 0, 0, true, 0, 4, 2, 1, 2, 1, 1, 2, 2, 2},
        {"a second leg undecided by thresholds: the winning side", 1, 2, 1, 2, 0, 0, 0, true, 1, 0, 0, 0, -1, 1, 1, 1, 2, 1},
    };
    for (const Row &r : rows) {
        cmt::setupMatch();
        AiAUDIO_init();
        // A threshold of -1 is switched off. With all of them cleared, only the draw threshold set
        // from the row below can decide a tie.
        for (FETEAMINFO &t : FEteaminfo)
            for (int32_t &c : t.championStatus) c = -1;
        AIstats.goals[0] = r.g0, AIstats.goals[1] = r.g1;
        GameTime.periodType = r.periodType;
        // Counts in extra time (period type 2): at 2-1 with scoring side 1 the winning team is 1,
        // and with 2 it is nobody.
        AiAudio.scoringSide = static_cast<uint16_t>(r.scoringSide);
        // Eleven starters less five sent off leaves six, and that side loses whatever the score:
        // 3-0 up, side 0 is expected to come out as 0-2.
        AiAudio.team[0].startPlayers = AiAudio.team[1].startPlayers = 11;
        AiAudio.team[0].sentOff = static_cast<uint16_t>(r.sentOff0);
        AiAudio.team[1].sentOff = static_cast<uint16_t>(r.sentOff1);
        Team[1].humanCount = r.human1;
        o->DerivedPlayMode = static_cast<int8_t>(r.cup ? 5 : 0);
        o->DerivedSeasonMode = 2;
        o->InternalPreFabCup = 1;
        o->InternalPreFabLeague = 0;
        // Legs count from 0. The two rows with tie mode 4 differ only here: leg 1 gives round
        // winner 0 and leg 0 gives 2, and the speaking side changes with it.
        o->InternalLeg = static_cast<int8_t>(r.leg);
        o->InternalTieMode = static_cast<int8_t>(r.tieMode);
        FEteaminfo[0].aggregateGoals = r.carried0, FEteaminfo[1].aggregateGoals = r.carried1;
        FEteaminfo[0].championStatus[1] = r.drawGoals0;
        EXPECT_EQ(AiAUDIO_getWinningTeam(), r.winning) << r.what;
        EXPECT_EQ(AiAUDIO_getSpeechTeam(), r.speech) << r.what;
        // No row expects -9, so an output left unwritten fails the check.
        int32_t a = -9, b = -9;
        AiAUDIO_evaluateGoals(&a, &b);
        EXPECT_EQ(a, r.a) << r.what;
        EXPECT_EQ(b, r.b) << r.what;
        EXPECT_EQ(AiAUDIO_getRoundWinner(), r.roundWinner) << r.what;
    }
}

// A side's threshold is met when its goals reach it: at 2-1 a win threshold of 2 makes side 0
// champion, while 3 does not and side 1's losing threshold of 0 is met instead.
TEST_F(Results, ChampionThresholds) {
    struct Row {
        int32_t a, b;
        int32_t lose0, draw0, win0, lose1, draw1, win1;
        int32_t champion;
    } rows[] = {
        {1, 1, -1, 1, -1, -1, 0, -1, 0},  // level: side 0's draw threshold first
        {1, 1, -1, 2, -1, -1, 0, -1, 1},
        {1, 1, -1, -1, -1, -1, -1, -1, 2},
        {2, 1, -1, -1, 2, 0, -1, -1, 0},  // the winner by its win threshold
        {2, 1, -1, -1, 3, 0, -1, -1, 1},  // else the loser by its losing one
        {0, 3, 0, -1, -1, -1, -1, -1, 0},
        {0, 3, 1, -1, -1, -1, -1, -1, 2},
    };
    for (const Row &r : rows) {
        const int32_t c0[3] = {r.lose0, r.draw0, r.win0}, c1[3] = {r.lose1, r.draw1, r.win1};
        // The order within championStatus is lose, draw, win.
        for (int32_t k = 0; k < 3; ++k) FEteaminfo[0].championStatus[k] = c0[k], FEteaminfo[1].championStatus[k] = c1[k];
        EXPECT_EQ(AiAUDIO_evaluateChampion(r.a, r.b), r.champion) << r.a << "-" << r.b;
    }
}

// Positions are stored from 0 and reported from 1. Before the match the extremes of all three
// outcomes count, 0 and 7 giving 1 and 8. Afterwards only the actual outcome does: side 1 winning
// 1-0 has best 0 and worst 2, so 1 and 3.
TEST_F(Results, StandingsAndTheEnd) {
    GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    // Final positions, 0-based: worst if win, lose, draw; best if win, lose, draw.
    const int32_t pos[6] = {2, 7, 4, 0, 3, 1};
    for (int32_t k = 0; k < 6; ++k) FEteaminfo[1].possiblePosition[k] = pos[k];
    EXPECT_EQ(AiAUDIO_teamBestPossPosAtStart(1), 1);
    EXPECT_EQ(AiAUDIO_teamWorstPossPosAtStart(1), 8);
    struct End {
        int32_t g0, g1, best, worst;
    } ends[] = {{0, 1, 1, 3}, {1, 0, 4, 8}, {1, 1, 2, 5}};
    for (const End &e : ends) {
        AIstats.goals[0] = e.g0, AIstats.goals[1] = e.g1;
        EXPECT_EQ(AiAUDIO_teamBestPossPosAtEnd(1), e.best) << e.g0 << "-" << e.g1;
        EXPECT_EQ(AiAUDIO_teamWorstPossPosAtEnd(1), e.worst) << e.g0 << "-" << e.g1;
    }
    // Side 2 is no team, and 0 lies outside the reported positions.
    EXPECT_EQ(AiAUDIO_teamBestPossPosAtEnd(2), 0);

    // The title is just won when the worst position for the actual result is 0 while the worst
    // after a defeat was not. If a defeat would have been enough too, it was won earlier.
    struct League {
        const char *what;
        int32_t worstWin, worstLose, worstDraw, g0, g1, periodType;
        int32_t won;
    } leagues[] = {
        {"champion by winning", 0, 3, 2, 1, 0, 1, 1},
        {"champion already before the match", 0, 0, 0, 1, 0, 1, 0},
        {"champion by a draw", 0, 3, 0, 1, 1, 1, 1},
        {"a draw that is not enough", 0, 3, 1, 1, 1, 1, 0},
        {"a shoot-out", 0, 3, 0, 1, 1, 3, 0},
        {"losing", 0, 3, 0, 0, 1, 1, 0},
    };
    for (const League &l : leagues) {
        FEteaminfo[0].possiblePosition[FETI_WORSTIFWIN] = l.worstWin;
        FEteaminfo[0].possiblePosition[FETI_WORSTIFLOSE] = l.worstLose;
        FEteaminfo[0].possiblePosition[FETI_WORSTIFDRAW] = l.worstDraw;
        AIstats.goals[0] = l.g0, AIstats.goals[1] = l.g1;
        GameTime.periodType = l.periodType;
        EXPECT_EQ(AiAUDIO_didJustWinLeague(0), l.won) << l.what;
    }
    GameTime.periodType = 1;

    o->DerivedSeasonMode = 0;
    o->InternalPreFabCup = 2;
    EXPECT_EQ(AiAUDIO_getTeamsToGoThrough(), 2);
    // In season mode 1 the stored count comes back unchanged, even one as large as 99.
    o->DerivedSeasonMode = 1;
    o->InternalTeamsToGoThrough = 99;
    EXPECT_EQ(AiAUDIO_getTeamsToGoThrough(), 99);

    // The names are what a scenario's "do" calls. "title" only sets endSpeechDone, which turns the
    // crowd event for a level score from 4 into 5.
    const cmt::ACTIONS actions = {{"crowd", [] { AiAUDIO_endgameCrowd(); }},
                                  {"bye", [] { AiAUDIO_endgameGoodbye(); }},
                                  {"title", [] { AiAudio.endSpeechDone = 1; }}};
    struct Case {
        const char *scenario;
        std::vector<std::string> rows;
    } cases[] = {
        {"at 0 set AIstats.goals0 1\nat 1 do crowd", {"1 crowd 3"}},
        {"at 1 do crowd", {"1 crowd 4"}},
        {"at 0 do title\nat 1 do crowd", {"1 crowd 5"}},
        {"at 1 do bye", {"1 speak 3068 0 1", "1 speak 1898 0 1"}},
        {"at 0 set Options.InternalGameMode 38\nat 1 do bye", {"1 speak 3068 0 1", "1 speak 1778 0 1"}},
        {"at 0 set GameTime.periodIndex 2\nat 1 do bye", {}},
    };
    for (const Case &c : cases) {
        cmt::setupMatch();
        GameTime.periodType = 1;
        const cmt::RESULT r = cmt::run(c.scenario, bank, actions);
        // The last case expects no rows at all, so a scenario that failed to run could pass as
        // silence if the error were not checked first.
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.rows, c.rows) << c.scenario << "\n" << cmt::difference(r.rows, c.rows);
    }
}

}  // namespace
