// The group record a competition script builds: teams by slot, their
// standings records, advance targets, byes, sub-groups and the schedule.
#pragma once
#include <cstdint>

#include "cmn/src/tm/tourn/schedule.h"

enum {
    TMGROUP_SLOTS = 21,       // team slots, bye slots and standings records
    TMGROUP_ADVANCE = 8,      // advance targets
    TMGROUP_RULES = 8,        // tie-break rules
    TMGROUP_RESULTPAIRS = 7,
    TMGROUP_SUBGROUPS = 4,
};

// Group types.
enum { TMGT_USER0 = 0, TMGT_USER1 = 1, TMGT_LEAGUE = 2, TMGT_LEAGUE2 = 3, TMGT_KNOCKOUT = 4, TMGT_PLAYOFF = 5 };
// Group states.
enum { TMGS_CREATED = 0, TMGS_ACTIVE = 1, TMGS_PLAYED = 2, TMGS_ADVANCEDIN = 3, TMGS_COMPLETE = 4 };
// Team sources of the second passes.
enum { TMTS_CONTINENTAL = 2, TMTS_CUSTOM = 3, TMTS_PAIRS = 4, TMTS_BYES = 5, TMTS_BONUS = 6 };

struct TMTEAMSTATS {
    uint16_t teamId;
    uint8_t played;
    uint16_t points;
    uint8_t wins, losses, draws;
    uint16_t goalsFor, goalsAgainst;
    uint8_t winningRun, losingRun;
};
static_assert(sizeof(TMTEAMSTATS) == 16);

struct TMSUBGROUP {
    uint8_t firstSlot, size;
};

struct TMGROUP {
    uint8_t id;
    uint8_t competition;
    uint8_t stage;
    uint8_t type;
    int8_t teamCount;
    uint8_t dbGroup;
    uint8_t randomShuffle;
    int8_t playoffRound;  // 7 the final
    int8_t advanceCount;
    uint8_t advanceGroups[TMGROUP_ADVANCE];
    uint8_t advanceSlots[TMGROUP_ADVANCE];
    uint8_t matchesPerPair;
    uint8_t matchPlayType;
    uint8_t points[3];  // win, draw, loss
    int8_t ingameTiebreaker;
    uint8_t tiebreakerCount;
    uint8_t tiebreakerRules[TMGROUP_RULES];
    uint16_t teamIds[TMGROUP_SLOTS];
    int8_t teamSource;
    int8_t ladderPosition;
    uint8_t winnerIndex;
    uint8_t fixtureCount;  // saturates at 255; scheduleLength is the count
    uint8_t resultPairs[TMGROUP_RESULTPAIRS][2];
    uint8_t byeCount;
    uint16_t byeTeamIds[TMGROUP_SLOTS];
    uint8_t byeSlots[TMGROUP_SLOTS];
    uint8_t subGroupCount;
    TMSUBGROUP subGroups[TMGROUP_SUBGROUPS];
    int8_t state;
    TMTEAMSTATS stats[TMGROUP_SLOTS];
    uint8_t tableOrder[TMGROUP_SLOTS];
    uint8_t pairFill;
    SCHEDULE *schedule;
    int32_t scheduleLength;
    TMGROUP *next;
};
static_assert(sizeof(TMGROUP) == 548);

// A count from a record limited to 0..max.
inline int32_t TMGROUP_clamp(int32_t v, int32_t max) { return v < 0 ? 0 : v > max ? max : v; }

// The slot holding the team, -1 when none does (team 0 is never found).
int32_t TMGROUP_findSlot(const TMGROUP *group, uint32_t teamId);
// Counts a played fixture into its two teams' records: 3 points a win, 1 a
// draw; a knock-out group first stores the leg's score.  A fixture whose
// teams are not both in the group changes nothing.
void TMGROUP_updateTeamStats(TMGROUP *group, SCHEDULE *fixture);
// Table order by points, then each tie-break rule's neighbour passes (6 goal
// difference, 1 goals scored; other codes change nothing).
void TMGROUP_sort(TMGROUP *group);
// Table order of the sub-groups: positions 5s onward by points.
void TMGROUP_subSort(TMGROUP *group);
// The user's rung (0 top, 15 bottom) from the played user fixtures.
void TMGROUP_ladderSort(TMGROUP *group);
// Fills the fixtures' teams from the slots; sets the user bit where one of
// the user teams plays.
void TMGROUP_addAdvanceTeamsToSchedule(TMGROUP *group, int32_t userTeamCount, const uint16_t *userTeamIds);
// Stores a leg's score (leg 2 reversed) in the first empty result pair.
void TMGROUP_addPlayoffResults(TMGROUP *group, int32_t homeGoals, int32_t awayGoals, int32_t leg);
