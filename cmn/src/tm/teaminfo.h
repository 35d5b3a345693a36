// The front end's team information: who fills each roster slot of the two
// teams of the match, home first.
#pragma once
#include <cstdint>

struct VZDBTEAM;
struct VZDBPLAYER;
struct VZDBMANAGE;
struct VZDBPLAYERSTATS;

enum { FETEAMINFO_SLOTS = 16, FETEAMINFO_KEEPER = 0, FETEAMINFO_POSITIONS = 6, FETEAMINFO_CHAMPION = 6 };

// Indexes of possiblePosition: the final table positions (0 the top) the
// side can still reach.
enum {
    FETI_WORSTIFWIN, FETI_WORSTIFLOSE, FETI_WORSTIFDRAW,
    FETI_BESTIFALLWON, FETI_BESTIFONELOST, FETI_BESTIFONEDRAWN,
};

// statusFlags bits set or cleared by the competition's set-up; the others
// belong to the match code.
enum : int32_t {
    FETI_STATUSCLEARED = 0x800, FETI_STATUSCLEARED2 = 0x1000,
    FETI_HISTORYFIRST = 0x2000,  // season history bit k: 0x2000 << k, k 0 to 9
    FETI_HISTORYMASK = 0x7FE000,
};

struct FETEAMINFO {
    int32_t playerId[FETEAMINFO_SLOTS];  // 0: nobody in the slot
    int32_t role[FETEAMINFO_SLOTS];      // position code, 0 goalkeeper
    int32_t computerManaged;  // 1 when the computer manages the side
    uint32_t managementWord;  // passed with the side's substitution requests
    const VZDBTEAM *team;     // the side's database record, may be null
    VZDBMANAGE *lineUp;       // the side's match line-up record, may be null
    const VZDBPLAYER *players[FETEAMINFO_SLOTS];  // the slots' database records
    VZDBPLAYERSTATS *playerStats[FETEAMINFO_SLOTS];  // their competition statistics, parallel to players
    int32_t playerCount;
    uint32_t starters;   // players who start (at most 11 once the match system starts)
    uint32_t squadSize;  // starters and substitutes (at most 16)
    int32_t formation;   // the line-up's formation byte
    int32_t firstLegGoals;  // the side's goals in the first leg of the tie
    int32_t winTarget;      // goal targets, -1 when none
    int32_t holdTarget;
    int32_t seriesBehind;   // the side trails a best-of-three final series
    int32_t seriesLevel;    // the series is level before its deciding game
    // The competition's view of the side (0 outside a competition match).
    int32_t tablePosition;  // in the fixture's group, from 1
    int32_t gamesPlayed, totalGames;  // in the fixture's group
    int32_t suspendedCount;  // of the whole squad list
    int32_t injuredCount;    // of the whole squad list
    int32_t bookedCount;     // of the match squad
    int32_t possiblePosition[FETEAMINFO_POSITIONS];
    int32_t aggregateGoals;  // scored so far in a tie of two or three legs
    int32_t pointsLastFive;
    int32_t groupTeamCount;
    int32_t groupPoints;
    int32_t comparableLeagueId;  // home side only
    int32_t teamFlags;   // bit 0: the team record's flag E is clear
    int32_t statusFlags;
    int32_t championStatus[FETEAMINFO_CHAMPION];  // 0: the result can decide a title or a tie, else -1
    int32_t competitionIndex;  // the statistics slot of the match
    int32_t topScorerId, topScorerGoals;
    int32_t mostBookedId, mostBookedPoints;  // a point a caution, two a sending-off
};

// The commentary's rivalry mark in statusFlags, set at match start.
enum : uint32_t { FETEAMINFO_RIVALRY = 0x400 };

extern FETEAMINFO FEteaminfo[2];
