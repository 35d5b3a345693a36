// The match debugger (screen type 27, a tester's screen in the competition
// flows): instead of playing the next competition match the tester makes up
// its result (score, scorers, cards, injuries, fatigue per player), tags
// teams to win or lose their simulated matches, simulates a stage, the
// season or a number of user games, or goes on to play the match.  The
// made-up result is written into the match statistics as if the match had
// been played, where the match interface hands it to the competition.
#pragma once
#include <cstdint>

struct FESCREENREC;

enum {
    DEBUGGER_RECORDS = 40,  // per side
    DEBUGGER_ROWS = 11,     // per page
};

struct DEBUGGERPLAYER {
    int32_t id;       // database player id
    int32_t goals;    // 0 to 4
    int32_t cards;    // 0 none, 1 yellow, 2 two yellows, 3 red, 4 red and yellow
    int32_t injury;   // 0 to 3
    int32_t status;   // taken from the season statistics, written back unchanged
    int32_t fatigue;  // 10 to 100
    int32_t statsFound;
    int32_t starter;  // 1 starter, 0 substitute
};
static_assert(sizeof(DEBUGGERPLAYER) == 32);

// The screen's state, open for the tests and the tools.
struct DEBUGGERSTATE {
    uint32_t homeTeamID, awayTeamID;
    int32_t score[2];
    DEBUGGERPLAYER player[2][DEBUGGER_RECORDS];
    int32_t numPlayers[2];
    int32_t homeAway;      // side shown: 0 home, 1 away
    int32_t startersSubs;  // page: 0 records 0..10, 1 records 11..21
    int32_t statsSetCount;
    int32_t simFlag;
    int32_t numUserGameSim;  // 0 to 100
    int32_t statsAvailableForBackend;
};
extern DEBUGGERSTATE gDebugger;

void FESCREEN_DEBUGGER_init();
int32_t FESCREEN_DEBUGGER_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
// Stores the made-up result into the match statistics (inside a match only
// once both sides were loaded, and then once).
void FESCREEN_DEBUGGER_Store();
