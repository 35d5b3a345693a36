// Team line-ups: the unpacked line-up record of a team, the custom
// line-up records of the "team manage" table (table 4, 284 bytes, keyed by
// team id), the default resolution flags and the small queries on a
// line-up record.
//
// Custom record (little-endian): u16 team id, u16 captain; word at 4 bench
// size 0-10, formation 11-18, reduced formation 19-26; word at 8 line-up
// value 2 in bits 4-5, value 1 in bits 6-7; 11 starter slots (shirt,
// place, u16 id) at 16, 40 squad slots at 60, 10 set-piece roles at 220,
// 11 stored places (u8 place, u8 0, u16 id) at 240; slots and places are
// written from the first until the first empty id.
#pragma once
#include <cstdint>

enum {
    DBMANAGE_STARTERS = 11,
    DBMANAGE_SQUAD = 40,
    DBMANAGE_ROLES = 10,
    DBMANAGE_LISTMAX = 51,
    DBMANAGE_BENCH = 32,
    DBMANAGE_RESERVE = 33,
    DBMANAGE_MAXBENCH = 5,
    DBMANAGE_RECORDBYTES = 284,
    DBMANAGE_NOPLACE = 255,
};

// Resolution flags.
enum : uint32_t {
    DBM_APPLYSUBS = 0x2,
    DBM_NORESERVES = 0x4,
    DBM_INJUREDKEEP = 0x8,
    DBM_SLOT0 = 0x10,
    DBM_SLOT1 = 0x20,
    DBM_SLOT2 = 0x40,
    DBM_SLOT3 = 0x80,
    DBM_CUSTOM = 0x40000000u,
    DBM_STOREDONLY = 0x80000000u,
};

// Set-piece roles.
enum { DBROLE_CORNERLEFT, DBROLE_CORNERRIGHT, DBROLE_FREEKICK, DBROLE_PENALTY, DBROLE_SHOOTOUT, DBROLE_EXTRA = 9 };

struct alignas(4) VZDBSLOT {
    uint8_t shirt;
    int8_t position;  // -1 empty; squad slots 32 bench, 33 reserve
    uint16_t playerId;
};

struct alignas(4) VZDBPLACE {
    uint8_t zero;
    uint8_t position;  // 255 empty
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
    uint8_t lineCounts[4];  // goalkeepers, defenders, midfielders, attackers
    VZDBSLOT starters[DBMANAGE_STARTERS];
    uint16_t roles[DBMANAGE_ROLES];
    uint16_t captain;
    VZDBSLOT squad[DBMANAGE_SQUAD];  // the bench first, then reserves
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

// An empty line-up: every slot empty, every stored place 255.
void VZDB_emptyManage(VZDBMANAGE *manage);

// Fills team->manage for the team named by team->teamId from its custom
// record or its file record, transfers taken into account; 1.
int32_t VZDB_readManageData(VZDBTEAM *team, int32_t flags);
// The team's line-up read with flags; 1 (an absent team gives an empty
// line-up).
int32_t VZDB_readManage(VZDBMANAGE *out, uint32_t teamId, int32_t flags);
int32_t VZDB_readManageFormation(VZDBMANAGE *out, uint32_t teamId, int32_t, int32_t, int32_t flags);
// Re-resolves manage and stores it as the team's custom record; 1, or 0
// for an absent team or a full table.
int32_t VZDB_writeManage(VZDBMANAGE *manage, uint32_t teamId, int32_t flags);
int32_t VZDB_writeManageFormation(VZDBMANAGE *manage, uint32_t teamId, int32_t, int32_t flags);
// Re-resolves manage in place from its own starters and squad; 0 for an
// absent team, else 1.
int32_t VZDB_resolveManage(VZDBMANAGE *manage, uint32_t teamId, int32_t flags);
int32_t VZDB_teamHasCustomManageData(uint32_t teamId);
int32_t VZDB_deleteTeamCustomManageData(uint32_t teamId);
// Moves the reduced formation to its fall-back for one player fewer and
// recounts lineCounts from it; 1.
int32_t VZDB_reduceFormation(VZDBMANAGE *manage, uint8_t *lineCounts);

void VZDB_setDefaultFlags(uint32_t flags);
void VZDB_clearDefaultFlags(uint32_t mask);
uint32_t VZDB_getDefaultFlags();

// The player's starter slot (with a place), else his squad slot, else null.
VZDBSLOT *VZDB_getPlayerPositionDef(VZDBMANAGE *manage, uint32_t playerId);
// 0 if the id is among the transfers out; else 1 if among the transfers
// in or the squad; else 0.
int32_t VZDB_isPlayerValid(uint32_t playerId, const uint16_t *squadIds, int32_t squadCount, const uint16_t *inIds,
                           int32_t inCount, const uint16_t *outIds, int32_t outCount);
// Custom records whose team is a club, respectively is not (or is gone).
int32_t VZDB_getNumManageLeague();
int32_t VZDB_getNumManageNational();

// The line of a position code: 0 goalkeeper, 1 defence, 2 midfield, 3
// attack; -1 for other codes.
int32_t VZDB_pos2line(int32_t position);
int32_t MANAGE_countDots(int32_t index, int32_t line);
int32_t MANAGE_countPos(const uint8_t *lineCounts);
// Empties the 11 starter slots and gives the first n the formation's
// places (goalkeeper first); n.
int32_t MANAGE_fillFieldPositions(int32_t formationIndex, VZDBSLOT *starters);
void _VZDB_updateFormationLineCounts(const uint8_t *formation, uint8_t *lineCounts);

// Queries on a line-up record.
// The starters (slot order), then unless startersOnly is 1 the squad
// players marked 32 below the bench size, else 33; out holds
// DBMANAGE_LISTMAX entries, its first 11 cleared.  The number of entries.
int32_t VZDB_getListOfTeamPlayers(const VZDBMANAGE *manage, VZDBLISTENTRY *out, int32_t startersOnly);
int32_t VZDB_getPlayerJerseyNumber(const VZDBMANAGE *manage, uint32_t playerId);
// His place as a starter, else his squad mark, else -1.
int32_t VZDB_getPlayerFieldPosition(const VZDBMANAGE *manage, uint32_t playerId);
// The starter holding the place, else 0.
uint32_t VZDB_getPlayerInFieldPosition(const VZDBMANAGE *manage, int32_t place);
// Exchanges two players' slots (starter with anyone, bench with reserve);
// 1 if they could be swapped (and are, unless checkOnly is 1), else 0.
int32_t VZDB_swapPlayersInTeam(VZDBMANAGE *manage, uint32_t playerA, uint32_t playerB, int32_t checkOnly);
