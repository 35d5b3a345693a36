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
};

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
