// Players in teams; see vzdbsquad.h.
#include "cmn/src/db/vzdbsquad.h"

#include <vector>

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbgroup.h"
#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbsort.h"
#include "cmn/src/db/vzdbstats.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/db/vzdbtransfer.h"
#include "core/lebytes.h"
#include "core/random.h"

namespace {

// Lists the players of a team or group and the teams of a player, and repairs squads once a player
// is deleted. Listings are left in the shared lists DB_SORTPLAYER and DB_SORTTEAM, so a caller
// must use the entries before another listing replaces them. Line-ups are read through
// teamPlayers, moves through the transfer table. The repair notes the player's teams first, then
// deletes his transfers and squad places, and only then tops the teams up.
enum { TOPUP = 16, MAXDRAWS = 1000, TRANSFERBYTES = 8 };

DBLIST &sortPlayers() { return DBLists[DB_SORTPLAYER]; }
DBLIST &transfers() { return DBLists[DB_TRANSFER]; }

// Only the player half of the key is compared, so 0x00050007 and 0x00090007 are the same player to
// this test although their teams differ.
bool listed(uint32_t playerId) {
    for (int32_t e = 0; e < sortPlayers().count; e++)
        if ((LE_read32(sortPlayers().data + 4 * e) & 0xFFFF) == playerId) return true;
    return false;
}

// The players of the team's line-up, starters first; their number.
int32_t teamPlayers(uint32_t teamId, VZDBTEAM &team, VZDBLISTENTRY *out) {
    if (!VZDB_readTeam(&team, teamId, 0)) return 0;
    return VZDB_getListOfTeamPlayers(&team.manage, out, 0);
}

// The player's transfer records: index of the first, and how many.
int32_t transfersOf(uint32_t playerId, int32_t *first) {
    // The lookup may land on any of the player's records, so the index steps back to the first one
    // and the count then runs forward. This needs his records to be adjacent. With none, first is
    // left untouched.
    int32_t i = transfers().data ? VZDB_findRecordNext(&transfers(), playerId, nullptr) : -1;
    if (i < 0) return 0;
    while (i > 0 && LE_read16(transfers().data + TRANSFERBYTES * (i - 1)) == playerId) i--;
    int32_t n = 0;
    while (i + n < transfers().count && LE_read16(transfers().data + TRANSFERBYTES * (i + n)) == playerId) n++;
    *first = i;
    return n;
}

// Transfers name a team by its index in the team table, not by its id. An index beyond the table
// gives 0.
uint32_t teamIdAt(uint32_t teamIndex) {
    return teamIndex < static_cast<uint32_t>(DBLists[DB_TEAM].count) ? LE_read16(VZDB_getRawTeam(static_cast<int32_t>(teamIndex)))
                                                                      : 0;
}

// Tops the team up to 16 players with players drawn at random that it
// does not list yet; gives up after a bounded number of draws.
void topUp(uint32_t teamId) {
    // The team must exist, since its squadCount is used below whatever teamPlayers returns. The
    // caller checks this beforehand.
    VZDBTEAM team;
    VZDBLISTENTRY entries[DBMANAGE_LISTMAX];
    int32_t n = teamPlayers(teamId, team, entries);
    std::vector<uint32_t> ids;
    for (int32_t e = 0; e < n; e++) ids.push_back(entries[e].playerId);
    int32_t teamIndex = VZDB_findRecordNext(&DBLists[DB_TEAM], teamId, nullptr);
    // Players with a transfer record naming this team at byte 4 count as known too, so they are
    // not drawn.
    for (int32_t x = 0; transfers().data && x < transfers().count; x++) {
        const uint8_t *r = transfers().data + TRANSFERBYTES * x;
        if (static_cast<int32_t>(LE_read16(r + 4)) == teamIndex) ids.push_back(LE_read16(r));
    }
    const DBLIST &players = DBLists[DB_PLAYER];
    int32_t added = 0;
    // The squad size was read once, so added players are counted separately: a squad of 14 stops
    // after two. The draw limit ends the loop when nearly everyone is known, and the count test
    // keeps the modulo below from dividing by zero.
    for (int32_t draw = 0; team.squadCount + added < TOPUP && draw < MAXDRAWS && players.count > 0; draw++) {
        uint32_t r = static_cast<uint32_t>(random()) % static_cast<uint32_t>(players.count);
        uint32_t id = LE_read16(VZDB_getRawPlayer(static_cast<int32_t>(r)));
        bool known = false;
        for (uint32_t have : ids) known = known || have == id;
        if (known) continue;
        // A team of custom kind 2 gets the player added directly; for other teams he arrives by a
        // transfer from team 0.
        if (team.customKind == 2)
            VZDB_addPlayerToTeam(teamId, id);
        else
            VZDB_transferPlayer(id, 0, teamId, 1);
        // Keeps a later draw from picking the same player again.
        ids.push_back(id);
        added++;
    }
}

}  // namespace

int32_t VZDB_addPlayersFromTeam(uint32_t teamId) {
    VZDBTEAM team;
    VZDBLISTENTRY entries[DBMANAGE_LISTMAX];
    int32_t n = teamPlayers(teamId, team, entries);
    for (int32_t e = 0; e < n; e++)
        if (!listed(entries[e].playerId))
            VZDB_addToSortList(&sortPlayers(), VZDB_makePlayerStatID(teamId, entries[e].playerId));
    return sortPlayers().count;
}

int32_t VZDB_listPlayersOfTeam(uint32_t teamId) {
    VZDB_clearListNodes(&sortPlayers());
    return VZDB_addPlayersFromTeam(teamId);
}

int32_t VZDB_addPlayersFromGroup(uint32_t groupId) {
    // A player found in several teams of the group keeps the key of the first team that listed
    // him.
    VZDB_forEachTeamOfGroup(groupId, [](uint32_t teamId) { VZDB_addPlayersFromTeam(teamId); });
    return sortPlayers().count;
}

int32_t VZDB_listPlayersOfGroup(uint32_t groupId) {
    VZDB_clearListNodes(&sortPlayers());
    return VZDB_addPlayersFromGroup(groupId);
}

int32_t VZDB_listTeamsPlayerIsOn(uint32_t playerId) {
    DBLIST *list = &DBLists[DB_SORTTEAM];
    VZDB_clearListNodes(list);
    playerId &= 0xFFFF;
    for (int32_t t = 0; t < DBLists[DB_TEAM].count; t++)
        if (VZDB_rawSquadHolds(t, playerId)) VZDB_addToSortList(list, LE_read16(VZDB_getRawTeam(t)));
    int32_t first = 0, n = transfersOf(playerId, &first);
    // Nothing is checked for duplicates, so a team can appear from its squad and again from a
    // transfer.
    for (int32_t x = first; x < first + n; x++) {
        uint32_t to = LE_read16(transfers().data + TRANSFERBYTES * x + 6);
        VZDB_addToSortList(list, to == DB_NOTEAM ? 0 : teamIdAt(to));
    }
    return list->count;
}

int32_t VZDB_readPlayerFromTeam(VZDBPLAYER *out, uint32_t playerId, uint32_t teamId) {
    // The player is read before the team is checked, so out may be filled even when the result is
    // 0.
    if (!VZDB_readPlayer(out, playerId)) return 0;
    VZDBTEAM team;
    VZDBLISTENTRY entries[DBMANAGE_LISTMAX];
    int32_t n = teamPlayers(teamId, team, entries);
    for (int32_t e = 0; e < n; e++)
        if (entries[e].playerId == (playerId & 0xFFFF)) return 1;
    return 0;
}

int32_t VZDB_resolveDeletedPlayer(uint32_t playerId, int32_t fix) {
    playerId &= 0xFFFF;
    int32_t n = VZDB_listTeamsPlayerIsOn(playerId);
    if (!fix) return 1;
    std::vector<uint32_t> teamIds;
    // Copied out of the shared list, so nothing called below can alter the teams being walked.
    for (int32_t e = 0; e < n; e++) teamIds.push_back(LE_read32(DBLists[DB_SORTTEAM].data + 4 * e));
    int32_t first = 0;
    // The index stays at first because each deletion brings the player's next record to that
    // place. A failed deletion ends the loop.
    for (int32_t left = transfersOf(playerId, &first); left > 0; left--) {
        const uint8_t *r = transfers().data + TRANSFERBYTES * first;
        if (!VZDB_delRecord(&transfers(), playerId, static_cast<int32_t>(LE_read16(r + 4)))) break;
    }
    for (uint32_t teamId : teamIds) {
        int32_t i = VZDB_findRecordNext(&DBLists[DB_TEAM], teamId, nullptr);
        int32_t kind = i < 0 ? 0 : VZDB_customKind(&DBLists[DB_TEAM], i);
        if (kind == 1 || kind == 2) VZDB_removeFromRawSquad(teamId, playerId);
    }
    for (uint32_t teamId : teamIds)
        if (teamId && VZDB_readTeam(nullptr, teamId, 0)) topUp(teamId);
    return 1;
}

int32_t VZDB_resolvePlayerSpeechID(VZDBPLAYER *player) {
    if (player->speechId) return 0;
    const DBLIST &list = sortPlayers();
    if (!list.data || list.count < DBLists[DB_PLAYER].count) return 0;  // the search spans every player
    uint16_t first = player->displayName[0];
    if (first < 257) player->displayName[0] = letter2Sort[first];
    int32_t found = VZDB_findRecordPlayerName(player->displayName, reinterpret_cast<const uint32_t *>(list.data));
    // The folded first letter was needed only for the search, so the caller's name is put back,
    // found or not.
    player->displayName[0] = first;
    if (found < 0 || found >= DBLists[DB_PLAYER].count) return 0;
    player->speechId = static_cast<uint16_t>(LE_read16(VZDB_getRawPlayer(found)));
    return 1;
}
