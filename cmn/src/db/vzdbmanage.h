// Team line-ups: the unpacked line-up record of a team and the list of a
// line-up's players.
//
// PLACEHOLDER for the line-up resolution: VZDB_readManageData fills the
// record straight from the team record's squad entries (starters are the
// entries whose place is below 32, in squad order), without formations,
// or custom line-up records, until the line-up module is built; players
// transferred away drop out and those transferred in are reserves.
#pragma once
#include <cstdint>

enum { DBMANAGE_STARTERS = 11, DBMANAGE_SQUAD = 40, DBMANAGE_ROLES = 10, DBMANAGE_LISTMAX = 51, DBMANAGE_BENCH = 32, DBMANAGE_RESERVE = 33 };

struct alignas(4) VZDBSLOT {
    uint8_t shirt;
    int8_t position;  // -1 empty; squad slots 32 bench, 33 reserve
    uint16_t playerId;
};

struct alignas(4) VZDBPLACE {
    uint8_t zero;
    uint8_t position;
    uint16_t playerId;
};

struct VZDBMANAGE {
    uint16_t teamId;
    uint8_t places;
    uint8_t benchSize;
    uint8_t placesInUse;
    uint8_t formation;
    uint8_t reducedFormation;
    uint8_t lineup1, lineup2;
    uint8_t lineCounts[4];
    VZDBSLOT starters[DBMANAGE_STARTERS];
    uint16_t roles[DBMANAGE_ROLES];
    uint16_t captain;
    VZDBSLOT squad[DBMANAGE_SQUAD];
    VZDBPLACE stored[DBMANAGE_STARTERS];
};
static_assert(sizeof(VZDBMANAGE) == 288);

// A line-up list entry: shirt, place (below 32 a starter) or bench mark,
// player id.
struct VZDBLISTENTRY {
    uint8_t shirt;
    uint8_t position;
    uint16_t playerId;
};
static_assert(sizeof(VZDBLISTENTRY) == 4);

struct VZDBTEAM;

// Fills team->manage from team index's record (the team id of team names
// it); 1, 0 for an absent team.
int32_t VZDB_readManageData(VZDBTEAM *team, int32_t flags);
// 0 if the id is among the transfers out; else 1 if among the transfers
// in or the squad; else 0.
int32_t VZDB_isPlayerValid(uint32_t playerId, const uint16_t *squadIds, int32_t squadCount, const uint16_t *inIds,
                           int32_t inCount, const uint16_t *outIds, int32_t outCount);
// The starters (slot order), then unless startersOnly the squad players;
// out holds DBMANAGE_LISTMAX entries.  The number of entries.
int32_t VZDB_getListOfTeamPlayers(const VZDBMANAGE *manage, VZDBLISTENTRY *out, int32_t startersOnly);
