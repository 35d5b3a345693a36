// In-match line-ups: set-up, linking, the end of the matches, the id
// mappings and the management record (see lineup.h).
#include "cmn/src/ai/lineup.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/attrib/attrib.h"
#include "cmn/src/ai/lineuputil.h"
#include "cmn/src/ai/tact/formzone.h"
#include "cmn/src/ai/tact/tact.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbstats.h"
#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"

// Ties roster players to the AI's player slots for a set of matches and puts the stored line-up
// back afterwards. LINEUP_initmatch saves a side's record on its first call and writes the current
// sheet again on later ones, then links the starters. Roster indices address FEteaminfo, AIstats
// and the ratings, while slots address Team[team].roster. LINEUP_purgeMatch ends the set and
// clears isSetUpFlag, so the next LINEUP_initmatch saves afresh.
LINEUP Lineup[2];

namespace {

enum { CUSTOMFLAGS = 4 };

// The side's record has been saved and customised for this set of matches,
// and whether it already had a custom record before.
int32_t isSetUpFlag[2];
int32_t hasCustomManageData[2];

int32_t rosterIndexOf(int32_t team, uint32_t dbPlayerId) {
    for (int32_t r = 0; r < LINEUP_rosterCount(team); ++r)
        if (LINEUP_rosterId(team, r) == dbPlayerId) return r;
    return -1;
}

// Both reads and the custom-data query come before the write, so they capture the state from
// before the matches. After the write the query could no longer tell whether the record was custom
// already.
void firstSetUp(int32_t team, uint32_t dbTeamId, VZDBMANAGE *sheet) {
    VZDB_readManage(&Lineup[team].savedManage, dbTeamId, 0);
    if (sheet) VZDB_readManage(sheet, dbTeamId, 0);
    hasCustomManageData[team] = VZDB_teamHasCustomManageData(dbTeamId);
    isSetUpFlag[team] = 1;
    VZDB_setDefaultFlags(VZDB_getDefaultFlags() | LINEUP_MATCHFLAGS);
    if (sheet) VZDB_writeManage(sheet, dbTeamId, CUSTOMFLAGS);
}

}  // namespace

// Clamped to 0..FETEAMINFO_SLOTS, which keeps every loop over the roster inside its arrays.
int32_t LINEUP_rosterCount(int32_t team) {
    const int32_t n = FEteaminfo[team].playerCount;
    return n < 0 ? 0 : n > FETEAMINFO_SLOTS ? FETEAMINFO_SLOTS : n;
}

uint32_t LINEUP_rosterId(int32_t team, int32_t r) {
    const FETEAMINFO &info = FEteaminfo[team];
    return info.players[r] ? info.players[r]->playerId : static_cast<uint32_t>(info.playerId[r]);
}

// When the database gives no list, one is built from the roster: with 5 players and 3 starters,
// entries 0 to 2 take their roles and 3 and 4 get LINEUP_BENCHFIRST. The caller's array must have
// room for either list.
int32_t LINEUP_listPlayers(int32_t team, VZDBLISTENTRY *out) {
    const int32_t n = VZDB_getListOfTeamPlayers(&Team[team].sheet, out, 0);
    if (n > 0) return n;
    const FETEAMINFO &info = FEteaminfo[team];
    int32_t k = 0;
    for (int32_t r = 0; r < LINEUP_rosterCount(team); ++r) {
        const bool starts = static_cast<uint32_t>(r) < info.starters;
        out[k++] = {0, static_cast<uint8_t>(starts ? info.role[r] : LINEUP_BENCHFIRST),
                    static_cast<uint16_t>(LINEUP_rosterId(team, r))};
    }
    return k;
}

void LINEUP_initmatch(int32_t team) {
    if (!LINEUP_validSide(team)) return;
    Lineup[team].subsLeft = OPTIONS_getDerivedPlayerSubsAllowed(OPTIONS_getCurrActiveOptions());
    VZDB_clearSubRequests();
    FETEAMINFO &info = FEteaminfo[team];
    const uint32_t dbTeamId = LINEUP_AItoDBteamID(team);
    if (!isSetUpFlag[team]) {
        firstSetUp(team, dbTeamId, info.lineUp);
    } else {
        if (info.lineUp) VZDB_writeManage(info.lineUp, dbTeamId, CUSTOMFLAGS);
        LINEUP_updateDBStats();
    }
    // An empty roster stops after the save, so LINEUP_purgeMatch can still restore the record.
    if (info.playerCount <= 0) return;
    TEAM &t = Team[team];
    VZDBLISTENTRY list[DBMANAGE_LISTMAX];
    const int32_t n = LINEUP_listPlayers(team, list);
    uint32_t slot = 0;
    t.goalie = nullptr;
    // The slot advances only for starters, so a starter, a bench player and a starter fill slots 0
    // and 1 without a gap.
    for (int32_t i = 0; i < n && slot < t.playerCount && slot < TEAM_PLAYERS; ++i) {
        if (LINEUP_isBench(list[i].position)) continue;
        PLAYER *p = t.roster[slot];
        p->role = static_cast<int8_t>(list[i].position);
        if (p->role == 0) t.goalie = p;
        LINEUP_setCurrentPlayer(team, list[i].playerId, static_cast<int32_t>(slot));
        if (p->stats) p->stats->flags |= STATSFLAG_PLAYED;
        ++slot;
    }
    LINEUP_writeManage(team);
    // The flags are shared by both sides. Setting up side 1 and then side 0 keeps them raised
    // until both are done.
    if (team == 0) VZDB_clearDefaultFlags(LINEUP_MATCHFLAGS);
}

// Roster index 14 placed in slot 2 makes roster[2] use the stats and ratings at index 14. An
// unknown id returns before anything changes, and the reset comes last so that the new ratings are
// in place.
void LINEUP_setCurrentPlayer(int32_t team, uint32_t dbPlayerId, int32_t slot) {
    if (!LINEUP_validSide(team) || slot < 0 || slot >= TEAM_PLAYERS) return;
    if (static_cast<uint32_t>(slot) >= Team[team].playerCount) return;
    const int32_t r = rosterIndexOf(team, dbPlayerId);
    if (r < 0) return;
    PLAYER *p = Team[team].roster[slot];
    p->dbId = static_cast<uint16_t>(dbPlayerId);
    p->dbPlayer = FEteaminfo[team].players[r];
    p->stats = &AIstats.team[team].players[r];
    p->ratings = g_AIAttributes[team][r];
    p->lineupSlot = slot;
    PLAYER_resetAttribValues(p);
}

void LINEUP_purgeMatch() {
    VZDB_clearDefaultFlags(LINEUP_MATCHFLAGS);
    VZDB_clearSubRequests();
    for (int32_t team = 0; team < 2; ++team) {
        const uint32_t dbTeamId = LINEUP_AItoDBteamID(team);
        // Runs before the set-up check, so current stats are erased for both sides.
        for (int32_t r = 0; r < LINEUP_rosterCount(team); ++r)
            VZDB_erasePlayerCurrentStats(dbTeamId, LINEUP_rosterId(team, r));
        // A side never set up keeps its stored line-up untouched.
        if (!isSetUpFlag[team]) continue;
        if (hasCustomManageData[team] == 1) VZDB_writeManage(&Lineup[team].savedManage, dbTeamId, CUSTOMFLAGS);
        else VZDB_deleteTeamCustomManageData(dbTeamId);
        isSetUpFlag[team] = 0;
    }
}

uint32_t LINEUP_AItoDBteamID(int32_t team) {
    if (!LINEUP_validSide(team)) return 0;
    return FEteaminfo[team].team ? FEteaminfo[team].team->teamId : 0;
}

// Any id other than side 0's gives 1, even one that belongs to neither side.
int32_t LINEUP_DBtoAIteamID(uint32_t dbTeamId) { return dbTeamId == LINEUP_AItoDBteamID(0) ? 0 : 1; }

// An unknown player gives 0, the same as the first roster entry.
int32_t LINEUP_playerDBIDtoRosterID(uint32_t dbTeamId, uint32_t dbPlayerId) {
    const int32_t r = rosterIndexOf(LINEUP_DBtoAIteamID(dbTeamId), dbPlayerId);
    return r < 0 ? 0 : r;
}

// Returns the player's slot, not a roster index.
int32_t LINEUP_dbplayerIDtoTeamRosterID(int32_t team, uint32_t dbPlayerId) {
    if (!LINEUP_validSide(team)) return 0;
    const PLAYER *p = PLAYER_findPlayerFromDBID(team, dbPlayerId);
    return p ? p->slot : 0;
}

int32_t LINEUP_readManage(VZDBMANAGE *out, int32_t team) {
    if (!LINEUP_validSide(team)) return 1;
    *out = Team[team].sheet;
    // Resolves the caller's copy, leaving the team's own sheet as it was.
    VZDB_resolveManage(out, LINEUP_AItoDBteamID(team), 0);
    return 1;
}

// Applies the sheet's formation to the AI and stores nothing in the database. Zones must be loaded
// before they are mirrored.
int32_t LINEUP_writeManage(int32_t team) {
    if (!LINEUP_validSide(team)) return 1;
    FORMATION_resolveFormationIndices(team, Team[team].sheet.formation);
    FORMATION_loadZones(team, Team[team].sheet.formation);
    FORMATION_mirrorZonesAppropriately();
    return 1;
}

// Two loops, because mirroring takes no side: both sheets are fresh before the first
// LINEUP_writeManage.
void LINEUP_updateAIwithDBdata() {
    for (int32_t team = 0; team < 2; ++team) VZDB_readManage(&Team[team].sheet, LINEUP_AItoDBteamID(team), 0);
    for (int32_t team = 0; team < 2; ++team) LINEUP_writeManage(team);
}
