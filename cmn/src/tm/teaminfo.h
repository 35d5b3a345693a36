// The front end's team information: who fills each roster slot of the two
// teams of the match, home first.
#pragma once
#include <cstdint>

struct VZDBTEAM;
struct VZDBPLAYER;
struct VZDBMANAGE;

enum { FETEAMINFO_SLOTS = 16, FETEAMINFO_KEEPER = 0 };

struct FETEAMINFO {
    int32_t playerId[FETEAMINFO_SLOTS];  // 0: nobody in the slot
    int32_t role[FETEAMINFO_SLOTS];      // position code, 0 goalkeeper
    int32_t computerManaged;  // 1 when the computer manages the side
    uint32_t managementWord;  // passed with the side's substitution requests
    const VZDBTEAM *team;     // the side's database record, may be null
    VZDBMANAGE *manage;       // the side's match management record, may be null
    const VZDBPLAYER *players[FETEAMINFO_SLOTS];  // the slots' database records
    int32_t playerCount;
    uint32_t starters;   // players who start (at most 11 once the match system starts)
    uint32_t squadSize;  // starters and substitutes (at most 16)
    int32_t earlierGoals;  // goals in the earlier meeting
    int32_t winTarget;     // goal targets, -1 when none
    int32_t holdTarget;
    int32_t seriesFlag;
    int32_t tieFlag;
    // The competition standing the commentary reads.
    int32_t tablePos;     // table position now, 1 the top
    int32_t groupPlayed;  // league or group games played before this match
    int32_t groupGames;   // games in all
    int32_t suspended, injured;
    // The final table positions (0-based) the side can still reach with
    // each result of this match.
    int32_t worstIfWin, worstIfLose, worstIfDraw, bestIfWin, bestIfLose, bestIfDraw;
    int32_t firstLegGoals;
    int32_t formPoints;  // points of the last five group games, 0 to 15
    int32_t groupTeams;  // teams in the group (read from the home record)
    int32_t points;
    int32_t aggregateGoals;
    uint32_t flags;  // FETEAMINFO_RIVALRY and the season flags
    // The fewest goals with which the side becomes champion with that
    // result, -1 when it cannot.
    int32_t champGoalsIfLose, champGoalsIfDraw, champGoalsIfWin;
    int32_t seriesLevel, seriesTrailing;
};

enum : uint32_t { FETEAMINFO_RIVALRY = 0x400 };

extern FETEAMINFO FEteaminfo[2];

// PLACEHOLDER (until the competitions fill the record): two sides of 11
// starters (the goalkeeper first, code 0 once) and 16 squad players for the
// demo, player ids 100 x side + slot + 1.
void FEDEBUG_setDefaultFETeamInfo();
// PLACEHOLDER (until the competitions fill the record): both sides from the
// database's in-game teams as a friendly sets them up: each side's team and
// line-up records, then its starters in their line-up places and its
// substitutes (at most 16 players, copies that outlive the database's switch
// to its match tables).  1 when both teams were found; else, with a message,
// the default sides above and 0.
int32_t FEDEBUG_setIngameFETeamInfo();
