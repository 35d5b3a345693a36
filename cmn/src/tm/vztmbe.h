// The match teams' data: both sides' team records, match squads with their
// competition statistics and line-ups, copied out of the database into
// vzTmCommon (which FEteaminfo points into) before a competition match, so
// that they outlive the database's switch to its match tables.
#pragma once
#include <cstdint>

#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbstats.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/tm/teaminfo.h"

struct VZTMCOMMON {
    int32_t lead;
    VZDBTEAM teams[2];  // home, away
    VZDBPLAYER players[2][FETEAMINFO_SLOTS];
    VZDBPLAYERSTATS stats[2][FETEAMINFO_SLOTS];
    VZDBMANAGE lineUps[2];
};

extern VZTMCOMMON vzTmCommon;

// The line-up slot codes of reserves outside the match squad.
inline bool VZTMBE_isReserve(int32_t position) { return position >= 33 && position <= 35; }

// Loads both teams (home, away): team records, line-ups with their
// formation, and every listed player who is not a reserve with his
// statistics of the competition slot, at most 16 a side, in list order.
// A team the database does not hold loads an empty record and no players.
void VZTMBE_LoadTeamsPlayers(const uint16_t *teams, int32_t slot);
// Reads the side's line-up with its formation into vzTmCommon and points
// the side's lineUp at it.
void VZTMBE_readLineUp(int32_t side, uint32_t teamId);
// The team's listed players from its own record's line-up; the count.
int32_t VZTMBE_listPlayers(uint32_t teamId, VZDBLISTENTRY *out);
// The earlier form of the squad counts: both line-ups again and only the
// suspended, injured and booked counts of each side.
void VZTMBE_LoadTeamPlayerFlags(const uint16_t *teams, int32_t slot);
