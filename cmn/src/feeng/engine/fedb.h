// The front end's record of what the user has chosen: the number of user
// teams, the team and league of each selection slot (slots 0 and 1 are the
// home and away sides of the next match), the team and league each side has
// highlighted while browsing, the season pair and the team chosen for each
// fixed competition.  One global, not saved.  Ids are stored as 16-bit
// values and read back sign-extended (0xFFFF reads as -1).  Slot and side
// numbers outside the record are ignored on writes and read as 0.
#pragma once
#include <cstdint>

struct VZDBTEAM;

enum { FEDB_LEAGUESLOTS = 64, FEDB_TEAMSLOTS = 192, FEDB_SIDES = 2, FEDB_NAMECHARS = 40 };

struct FEDB {
    int32_t numberOfUserTeams;
    int32_t selectedLeague[FEDB_LEAGUESLOTS];  // sign-extended from 16 bits
    uint16_t selectedTeam[FEDB_TEAMSLOTS];
    int16_t hiliteTeam[FEDB_SIDES];
    int16_t hiliteLeague[FEDB_SIDES];
    int16_t seasonLeague, seasonTeam;
    int16_t eccTeam, efaTeam;
    int16_t worldCupTeam, afcTeam, uefaTeam, conmebolTeam, concacafTeam;
    // The highlighted team's long name per side, at most 40 characters and
    // always terminated.
    uint16_t hiliteName[FEDB_SIDES][FEDB_NAMECHARS + 1];
};

extern FEDB fedb;

// Empties the record and clears the multiplayer database flag.
void FEDB_clear();

void FEDB_setNumberOfUserTeams(int32_t n);
int32_t FEDB_getNumberOfUserTeams();

void FEDB_setSelectedTeam(int32_t slot, int32_t team);
int32_t FEDB_getSelectedTeam(int32_t slot);
void FEDB_setSelectedLeague(int32_t slot, int32_t league);
int32_t FEDB_getSelectedLeague(int32_t slot);

void FEDB_setSelectedSeasonTeam(int32_t league, int32_t team);
int32_t FEDB_getSelectedSeasonTeam();
int32_t FEDB_getSelectedSeasonLeague();

void FEDB_setSelectedWorldCupTeam(int32_t team);
int32_t FEDB_getSelectedWorldCupTeam();
void FEDB_setSelectedAFCTeam(int32_t team);
int32_t FEDB_getSelectedAFCTeam();
void FEDB_setSelectedCONMEBOLTeam(int32_t team);
int32_t FEDB_getSelectedCONMEBOLTeam();
void FEDB_setSelectedCONCACAFTeam(int32_t team);
int32_t FEDB_getSelectedCONCACAFTeam();
void FEDB_setSelectedUEFATeam(int32_t team);
int32_t FEDB_getSelectedUEFATeam();
void FEDB_setSelectedECCTeam(int32_t team);
int32_t FEDB_getSelectedECCTeam();
void FEDB_setSelectedEFATeam(int32_t team);
int32_t FEDB_getSelectedEFATeam();

// Stores the side's highlighted team and copies at most 40 characters of
// its long name: inside a match from the side's match team information
// (FEteaminfo), else from the database.  A team that cannot be read leaves
// the name empty.
void FEDB_setHiliteTeam(int32_t side, int32_t team);
int32_t FEDB_getHiliteTeam(int32_t side);
void FEDB_setHiliteLeague(int32_t side, int32_t league);
int32_t FEDB_getHiliteLeague(int32_t side);

// Rescales five team ratings in place for the rating bars (0 to 100): each
// x becomes x * 100 / 16, then values of 30 and more (x - 100) * 100 / 70 +
// 100 and values below 30 become 0, then values above 100 become 100 (signed
// division toward zero).  Null pointers are skipped; team is not used.
void FEDB_getTeamStats(int32_t team, int32_t *a, int32_t *b, int32_t *c, int32_t *d, int32_t *e);

void FEDB_setMultiPlayerDBFlag(int32_t on);
int32_t FEDB_isMultiPlayerDBFlag();

// The team's long name when it is no wider than width in the current front
// end font, else its short name when that fits, else its abbreviation; the
// empty text without a team.
const uint16_t *FEDB_getTeamName(const VZDBTEAM *team, int32_t width);
