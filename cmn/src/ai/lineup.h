// In-match line-ups and substitutions.  A side has three identities kept in
// step here: its database entry (16-bit team and player ids), its roster
// (the front end's ordered player list; the place in it is the statistics
// index) and its TEAM with up to 11 PLAYER records.  The line-up sets the
// starting eleven from the side's management record, links each PLAYER to
// his database record, statistics record and ratings, counts the
// substitutions left, files and carries out substitution requests through
// the database's request table, rebuilds a side after a sending-off and
// copies the players' match statistics into the database.
//
// The management record lives in three places: the database, the TEAM's
// copy (the one the formations read) and the copy saved here at a side's
// first set-up, put back when the matches end.
#pragma once
#include <cstdint>

#include "cmn/src/db/vzdbmanage.h"

struct LINEUP {
    int32_t subsLeft;         // set from the options at match start
    VZDBMANAGE savedManage;   // the record as it was before the first set-up
};
static_assert(sizeof(LINEUP) == 4 + sizeof(VZDBMANAGE));

extern LINEUP Lineup[2];

// Position codes 32 to 35 are the bench and reserve places.
enum { LINEUP_BENCHFIRST = 32, LINEUP_BENCHLAST = 35 };
// Default read flags a match holds while it runs.
constexpr uint32_t LINEUP_MATCHFLAGS = 0x8000000Cu;

// Match set-up of side 0 or 1 (from the TEAM's set-up).
void LINEUP_initmatch(int32_t team);
// End of a match or of the match system: the flags, the requests and the
// current statistics cleared, each set-up side's stored line-up put back.
void LINEUP_purgeMatch();
// Links the TEAM slot's PLAYER (slot below the side's player count) to the
// roster player with that id; an id not in the roster changes nothing.
void LINEUP_setCurrentPlayer(int32_t team, uint32_t dbPlayerId, int32_t slot);

// Id mappings.  The side of a database team id: 0 for the home side's id,
// else 1.  The roster index of a player (0 when the side has none with that
// id) and the index in team of the side's PLAYER with that id (0 when none).
uint32_t LINEUP_AItoDBteamID(int32_t team);
int32_t LINEUP_DBtoAIteamID(uint32_t dbTeamId);
int32_t LINEUP_playerDBIDtoRosterID(uint32_t dbTeamId, uint32_t dbPlayerId);
int32_t LINEUP_dbplayerIDtoTeamRosterID(int32_t team, uint32_t dbPlayerId);

// The TEAM's record resolved against the database into out; 1.
int32_t LINEUP_readManage(VZDBMANAGE *out, int32_t team);
// Re-applies the TEAM's record to the formations; 1.
int32_t LINEUP_writeManage(int32_t team);
// Both sides' records re-read from the database and re-applied.
void LINEUP_updateAIwithDBdata();

int32_t LINEUP_getSubsLeft(int32_t team);
int32_t LINEUP_IngameSubsLeft(uint32_t dbTeamId);
// A swap made on the front end's management screen costs a substitution.
void LINEUP_subPlayer(uint32_t dbTeamId);
// A request withdrawn in the pause menu gives it back.
void LINEUP_undidSub(int32_t team);
// Files a request; the database's answer (0 refused).  Only an accepted
// request costs a substitution.
int32_t LINEUP_requestSub(uint32_t dbTeamId, uint32_t playerOut, uint32_t playerIn);
// The bench player to replace that player; 0 when the side has no
// substitution left or none fits.
uint32_t LINEUP_findbestsub(uint32_t dbTeamId, uint32_t dbPlayerId);
uint32_t LINEUP_getbestbenchplayer(int32_t team, uint32_t dbPlayerId);
int32_t LINEUP_getNumberOfUnresolvedSubs(int32_t team);
// The next pending request, home side first: 1 with the side and the index
// in team of the player going off, else 0.
int32_t LINEUP_getnextsub(int32_t *team, int32_t *playerIndex);
// Carries out the next pending request; 0.
int32_t LINEUP_donextsub();
// Rebuilds the side after the player in that slot was sent off.
void LINEUP_ejectplayer(int32_t team, int32_t slot);
// Holds back the statistics export until the sending-off is handled.
void LINEUP_redCardPlayer();
// Copies every roster player's match statistics into the database; nothing
// while the database's process word is not 0.
void LINEUP_updateDBStats();
