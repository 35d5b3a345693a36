// Teams: the 244-byte packed records of table 1, unpacked into VZDBTEAM
// with names, kits, money, line-up and ratings; team edits, user-created
// teams (ids from 5000), their squads, team lists and the repair of custom
// groups after a team goes.
//
// Raw record: u16 id, u16 reference id, u8 first rival at 4, u8 second
// rival at 6, u16 name index at 8, u16 captain at 10; five kits in words
// 3+2k (A) and 4+2k (B); word 13 budget 0-23, nation 24-31; word 14 rank
// 0-6, club 7, E 8, squad count 9-14, custom kind 15-16, F 17-20, G 21,
// H 22, line-up values 23-26 and 27-30; word 15 I 0-5, J 6, K 7-9, L 10-12,
// formation 13-18, M 19-20, N 21-22, boards 23-27, P 28-29, Q 30, R 31;
// set-piece roles at 64; 40 squad entries (u16 player, u8 shirt, u8 place)
// at 84.
#pragma once
#include <cstdint>

#include "cmn/src/db/vzdbmanage.h"

enum {
    DBTEAM_SQUADAT = 84, DBTEAM_SQUADMAX = 40, DBTEAM_FIRSTCREATEDID = 5000, DBTEAM_NEWBUDGET = 10000,
    DBTEAM_MAXBUDGET = 131000, DBTEAM_MAXCOLOUR = 22, DBTEAM_KITS = 5,
};

// Ratings in order.
enum { DBR_GOALKEEPING, DBR_DEFENCE, DBR_MIDFIELD, DBR_ATTACK, DBR_OVERALL, DBR_COUNT };

struct VZDBKIT {
    uint8_t colour[3];
    uint8_t value[7];  // kit values 4 to 10 (10: long sleeves)
    uint8_t flag11;    // kits 1 and 2: the kit is missing
};

struct VZDBTEAM {
    uint16_t longName[40];
    uint16_t secondName[40];
    uint16_t shortName[6];
    uint16_t mediumName[15];
    uint16_t teamId;
    uint16_t speechId;
    uint16_t nameIndex;
    uint16_t nation;
    uint16_t referenceId;
    uint32_t bankroll;
    uint32_t squadValue;
    uint32_t budget;
    uint32_t worth;
    uint16_t rival1, rival2;
    uint8_t customKind;
    uint8_t ratings[DBR_COUNT];
    uint8_t flagE, flagJ, club, valueI;
    VZDBKIT kits[DBTEAM_KITS];
    uint8_t valueM, valueN, boards, valueP, flagG, flagQ, flagR;
    uint8_t squadCount, rank, flagH, valueK, valueL, valueF;
    VZDBMANAGE manage;
};
static_assert(sizeof(VZDBTEAM) == 600);

// 0 for an id the table does not hold; else 1, after unpacking into out
// (when given).  flags go to the line-up resolution.
int32_t VZDB_readTeam(VZDBTEAM *out, uint32_t teamId, int32_t flags);
// Stores an edited team (names, kind, kit colours and values 4 to 9); the
// budget and colours are limited in the given record.  1 or 0.
int32_t VZDB_writeTeam(VZDBTEAM *team, uint32_t teamId);
// A user team named "none" (teamId 0: the first free id of the run from
// 5000); 1 or 0.
int32_t VZDB_createNewTeam(VZDBTEAM *out, uint32_t teamId);
// Writes the team's name record, in place for kinds 1 and 2 unless
// forceNew, else appended (team->nameIndex set); 1, or 0 with nothing
// changed.  Names are cut to 5, 14, 39 and 39 units and, when the record
// would pass the list's allowance, further from the second long name on.
int32_t VZDB_customizeTeamName(VZDBTEAM *team, uint32_t teamId, const uint16_t *longName,
                               const uint16_t *secondName, const uint16_t *mediumName, const uint16_t *shortName,
                               int32_t forceNew);
int32_t VZDB_delTeamName(uint32_t teamId);
int32_t VZDB_delTeamCustom(uint32_t teamId);
void VZDB_deleteAllCustomTeams();
// Squad edits of user-created teams; 1 or 0.
int32_t VZDB_addPlayerToTeam(uint32_t teamId, uint32_t playerId);
int32_t VZDB_removePlayerFromTeam(uint32_t teamId, uint32_t playerId);
// Closes the player's slot in the team's stored squad, whatever its kind;
// 1 if he was there.
int32_t VZDB_removeFromRawSquad(uint32_t teamId, uint32_t playerId);
// 1 when team index's stored squad holds the player.
int32_t VZDB_rawSquadHolds(int32_t teamIndex, uint32_t playerId);

// Fill the "sort team" list and return its count.
int32_t VZDB_listTeamsOfGroup(uint32_t groupId);
int32_t VZDB_listTeamsCustom();
int32_t VZDB_listUserCreatedTeams();
int32_t VZDB_listUnassignedUserCreatedTeams();
// Appends the teams of a group (of its child groups for a parent); 0.
int32_t VZDB_addTeamsFromGroup(uint32_t groupId);

// Removes the team from every custom group (with replace, drawing a file
// team in its place); 1 if a custom group held it.
int32_t VZDB_resolveDeletedTeam(uint32_t teamId, int32_t replace);
int32_t VZDB_resolveTeamSpeechID(VZDBTEAM *team);
int32_t VZDB_isVornakTeam(const VZDBTEAM *team);
