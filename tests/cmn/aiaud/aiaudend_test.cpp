/*
 * Checks what the commentary says when a match ends by shoot-out, by forfeit or by a goal in extra
 * time. Each table row puts the match records into one situation, lets said() run the phase, and
 * compares the speech and crowd calls it returns, in order. The records are globals shared by all
 * rows, so fresh() comes before each setup. The home side is made the speaker throughout, so a
 * home win takes the winning lines and a home defeat the losing ones.
 */
#include "cmn/src/aiaud/aiaudend.h"

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/event/conman.h"
#include "tests/cmn/aiaud/phasefixture.h"

namespace {

using namespace phasetest;

// The home side speaks.
void homeSpeaks() { Team[0].humanCount = 1; }
// A decided shoot-out, home against away kicks in.
void shootout(int32_t home, int32_t away) {
    // The shoot-out has its own goal count, so the score of the match itself is left as it was.
    // Which side won is read from these two numbers; how it was won comes from
    // AiAudio.shootoutResult, set in a row's prep.
    GameTime.periodType = PERIOD_SHOOTOUT;
    GameTime.periodIndex = 4;
    AIstats.shootOut.goals[0] = home;
    AIstats.shootOut.goals[1] = away;
}
// Extra time, ended by the side's goal.
void extraTime(int32_t period) {
    // Only the period is set here. The scoring side belongs to the director's record, so the rows
    // give it in their prep.
    GameTime.periodType = PERIOD_EXTRA;
    GameTime.periodIndex = period;
}
// The player is on the home side, so this is a goal by home for the away team.
void ownGoal() { Game.ownGoalPlayer = &MEM_Players[3]; }
// Positions count from 0, and a lower one is better. With two teams going through, a worst place
// of 1 is certain to be enough, while 4 is not.
void positions(int32_t worstIfWin, int32_t worstIfLose, int32_t others) {
    // The whole array is filled first because the two named entries are part of it; in the other
    // order they would be overwritten.
    for (int32_t &p : FEteaminfo[0].possiblePosition) p = others;
    FEteaminfo[0].possiblePosition[FETI_WORSTIFWIN] = worstIfWin;
    FEteaminfo[0].possiblePosition[FETI_WORSTIFLOSE] = worstIfLose;
}

// The team pointers are to const records, hence the casts. They must already point at teams, so
// this is called from a row's setup, after fresh().
void teamsRanked(uint8_t home, uint8_t away) {
    const_cast<VZDBTEAM *>(FEteaminfo[0].team)->rank = home;
    const_cast<VZDBTEAM *>(FEteaminfo[1].team)->rank = away;
}
// A deciding game of a best-of-three final series that the side trails.
void bestOfThree(int32_t trailing) {
    // The options only say that this is such a series. Which side is behind is marked in that
    // side's own record, and the series line is spoken when that side scores.
    OPTIONS_setInternalZUZGame(&opts(), 1);
    OPTIONS_setInternalBestOf3FinalGame(&opts(), 1);
    FEteaminfo[trailing].seriesBehind = 1;
}

// The work is split in two because setup runs directly in the loop, while prep is handed to said()
// along with the phase. An empty prep means the director's record needs no change.
struct Case {
    const char *what;
    std::function<void()> setup;  // on the match records
    std::function<void()> prep;   // on the director's record
    Rows rows;
    // In these tables this is 1 exactly where the row ends in "crowd 5": a title is decided, one
    // line is spoken and nothing follows it.
    uint32_t endSpeechDone;
};

TEST_F(Phases, ShootoutOverByResultAndCompetition) {
    // A full ending has a result line, a second line on the outcome, then 3068 and 1898. The
    // result line follows the kick that decided it: in a friendly 1845 for a goal, 1847 for a
    // save, and 1835 for a miss, or 1837 if the ball hit the post. A cup replaces these with lines
    // for the round, and a final keeps only its title line.
    const Case cases[] = {
        {"friendly won with a goal", [] { shootout(5, 4); }, [] { AiAudio.shootoutResult = 1; },
         {"speak 1845", "speak 123", "speak 3068", "speak 1898", "crowd 3"}, 0},
        {"friendly won with a save", [] { shootout(4, 3); }, [] { AiAudio.shootoutResult = 2; },
         {"speak 1847", "speak 123", "speak 3068", "speak 1898", "crowd 3"}, 0},
        {"friendly lost by a miss against the post", [] { shootout(3, 4), ConMan.contactKind = 1; },
         [] { AiAudio.shootoutResult = 3; }, {"speak 1837", "speak 88", "speak 3068", "speak 1898", "crowd 3"}, 0},
        {"friendly lost by a miss wide", [] { shootout(3, 4); }, [] { AiAudio.shootoutResult = 3; },
         {"speak 1835", "speak 88", "speak 3068", "speak 1898", "crowd 3"}, 0},
        {"one-off cup round lost by a miss", [] { shootout(3, 4), cup(1, 0, 1); },
         [] { AiAudio.shootoutResult = 3; }, {"speak 1758", "speak 142", "speak 3068", "speak 1898", "crowd 3"}, 0},
        {"later cup round won with a save", [] { shootout(4, 3), cup(1, 4, 1); },
         [] { AiAudio.shootoutResult = 2; }, {"speak 1720", "speak 156", "speak 3068", "speak 1898", "crowd 3"}, 0},
        {"semi-final lost: the later rounds' line", [] { shootout(2, 3), cup(1, 7, 1); },
         [] { AiAudio.shootoutResult = 1; }, {"speak 1704", "speak 142", "speak 3068", "speak 1898", "crowd 3"}, 0},
        {"final won: the title, nothing after", [] { shootout(5, 4), cup(1, 8, 1); },
         [] { AiAudio.shootoutResult = 1; }, {"speak 1737", "crowd 5"}, 1},
        {"league-10 final lost", [] { shootout(3, 4), cup(10, 8, 1); }, [] { AiAudio.shootoutResult = 1; },
         {"speak 1722", "crowd 5"}, 1},
        {"league-10 earlier round: never a goodbye", [] { shootout(4, 3), cup(10, 4, 1); },
         [] { AiAudio.shootoutResult = 1; }, {"speak 1845", "crowd 3"}, 0},
        {"league-19 final, third leg: by the winner", [] { shootout(4, 3), cup(19, 8, 2); },
         [] { AiAudio.shootoutResult = 1; }, {"speak 1731", "crowd 5"}, 1},
        {"league-19 final, first leg: nothing to say but the generic line", [] { shootout(4, 3), cup(19, 8, 0); },
         [] { AiAudio.shootoutResult = 1; }, {"speak 1845", "crowd 3"}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Without this a row would inherit the one before: the miss against the post sets
        // ConMan.contactKind, and the wide miss after it must not see that. It also has to come
        // before homeSpeaks(), which writes to the same records.
        fresh();
        homeSpeaks();
        c.setup();
        EXPECT_EQ(said(AiAUDIOGEN_shootoutOver, c.prep), c.rows);
        EXPECT_EQ(AiAudio.resultCalled, 1u);
        EXPECT_EQ(AiAudio.endSpeechDone, c.endSpeechDone);
    }
}

TEST_F(Phases, ForfeitOutcomeAndClosing) {
    // A side down to 6 players forfeits, whatever the score, so the other side is the winner.
    auto awayForfeits = [] { Team[1].playerCount = 6; };
    auto homeForfeits = [] { Team[0].playerCount = 6; };
    const Case cases[] = {
        {"friendly won", awayForfeits, {}, {"speak 1843", "speak 122", "speak 3068", "speak 1898", "crowd 3"}, 0},
        {"friendly lost", homeForfeits, {}, {"speak 1833", "speak 87", "speak 3068", "speak 1898", "crowd 3"}, 0},
        {"one-off cup round won, undecided tie", [=] { awayForfeits(), cup(1, 0, 0); }, {},
         {"speak 1766", "speak 122", "speak 3068", "speak 1898", "crowd 3"}, 0},
        {"final won by the tie winner", [=] { awayForfeits(), cup(1, 8, 1); }, {}, {"speak 1734", "crowd 5"}, 1},
        {"group: through, and already at the start", [=] { awayForfeits(), cup(1, 2, 0), positions(1, 1, 1); },
         [] { opts().InternalTeamsToGoThrough = 2; }, {"speak 1677", "speak 122", "speak 3068", "speak 1898", "crowd 3"}, 0},
        {"group: out, and could have gone through at the start",
         [=] { homeForfeits(), cup(1, 2, 0), positions(4, 4, 4); }, [] { opts().InternalTeamsToGoThrough = 2; },
         {"speak 1665", "speak 87", "speak 3068", "speak 1898", "crowd 3"}, 0},
        {"group: still open, no group line", [=] { homeForfeits(), cup(1, 2, 0), positions(4, 4, 0); },
         [] { opts().InternalTeamsToGoThrough = 2; }, {"speak 1833", "speak 87", "speak 3068", "speak 1898", "crowd 3"}, 0},
        {"league: the title was certain before", [=] { awayForfeits(), league(), played(3, 8), positions(0, 0, 0); },
         {}, {"speak 1892", "speak 122", "speak 3068", "speak 1898", "crowd 3"}, 0},
        {"league: the forfeit wins the title", [=] { awayForfeits(), league(), played(3, 8), positions(0, 2, 0); },
         {}, {"speak 1891", "crowd 5"}, 1},
        {"league: last game, bottom", [=] { homeForfeits(), league(), played(7, 8), positions(8, 8, 8); },
         {}, {"speak 1861", "speak 87", "speak 3068", "speak 1898", "crowd 3"}, 0},
        {"league: not the last game", [=] { homeForfeits(), league(), played(2, 8), positions(5, 5, 5); },
         {}, {"speak 1833", "speak 87", "speak 3068", "speak 1898", "crowd 3"}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        homeSpeaks();
        // With nine teams the bottom place is 8, which the "last game, bottom" row relies on. It
        // is set before the row's own setup so that a row could still change it.
        FEteaminfo[0].groupTeamCount = 9;
        c.setup();
        EXPECT_EQ(said(AiAUDIOGEN_forfeit, c.prep), c.rows);
        EXPECT_EQ(AiAudio.resultCalled, 1u);
        EXPECT_EQ(AiAudio.endSpeechDone, c.endSpeechDone);
    }
}

TEST_F(Phases, ExtraTimeGoalEndsTheMatch) {
    // The rows set no score, so this side alone tells the phase who won: 0 gives the home speaker
    // a winning line and 1 a losing one. An own goal also needs Game.ownGoalPlayer, which selects
    // a different line, 1832 instead of 1831.
    auto homeScored = [] { AiAudio.scoringSide = 0; };
    auto awayScored = [] { AiAudio.scoringSide = 1; };
    // Extra time: the goodbye keeps quiet, whatever the colour line said.
    const Case cases[] = {
        {"friendly won, close ranks", [] { extraTime(2); teamsRanked(10, 11); }, homeScored,
         {"speak 1841", "speak 121", "crowd 3"}, 0},
        {"friendly lost to a thrashing side", [] { extraTime(2); }, [] { AiAudio.scoringSide = 1, AiAudio.halfTimeThrashed = 1; },
         {"speak 1831", "speak 84", "crowd 3"}, 0},
        {"an own goal: no colour, so no goodbye", [] { extraTime(3), ownGoal(); }, awayScored,
         {"speak 1832", "crowd 3"}, 0},
        {"later cup round won on the second leg", [] { extraTime(2), cup(1, 4, 1); }, homeScored,
         {"speak 1711", "speak 155", "crowd 3"}, 0},
        {"final lost", [] { extraTime(2), cup(1, 8, 1); }, awayScored, {"speak 1723", "crowd 5"}, 1},
        {"series trailer levels the final series", [] { extraTime(2), bestOfThree(1); }, awayScored,
         {"speak 1900", "crowd 3"}, 0},
        {"series trailer's own goal", [] { extraTime(3), bestOfThree(0), ownGoal(); }, homeScored,
         {"speak 1901", "crowd 3"}, 0},
        {"the series leader scores: the usual lines", [] { extraTime(2), bestOfThree(0); }, awayScored,
         {"speak 1831", "crowd 3"}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        homeSpeaks();
        c.setup();
        // None of these rows expects 3068 or 1898, not even those with a second line, which is how
        // this ending differs from the shoot-out and the forfeit.
        EXPECT_EQ(said(AiAUDIOGEN_extraTimeGoal, c.prep), c.rows);
        EXPECT_EQ(AiAudio.resultCalled, 1u);
        EXPECT_EQ(AiAudio.endSpeechDone, c.endSpeechDone);
    }
}

}  // namespace
