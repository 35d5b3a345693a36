// In-match substitutions: the substitutions left, requests, carrying them
// out, the sending-off and the statistics export (see lineup.h).
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/lineup.h"
#include "cmn/src/ai/lineuputil.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/db/vzdbstats.h"
#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/tm/teaminfo.h"

namespace {

// Keeps each side's count of substitutions left and passes substitution requests and sendings-off
// between the match and the database. Filing a request costs a substitution only once the database
// accepts it; carrying it out relinks the PLAYER record first, then swaps the two players on the
// TEAM's sheet, stores the sheet and re-applies it to the formations. A sending-off works on the
// same sheet, but also reorders the side's PLAYER records and gives out the places again. The
// statistics export is run by both paths and does nothing while the database's process word is
// set.
enum { AUDIO_SUBSTITUTION = 16, DBREAD_MATCH = 8, FORFEIT_MINPLAYERS = 7, REDUCE_FROM = 8 };

// The statistics flags the home side carries for its requests.
uint32_t matchFlags() { return FEteaminfo[0].managementWord; }

// The statistics slot of the match: the first slot bit of the match flags,
// else the shared values only.
int32_t matchSlot() {
    const uint32_t bits[DBSTATS_SLOTS] = {DBM_SLOT0, DBM_SLOT1, DBM_SLOT2, DBM_SLOT3};
    // Tested from slot 0 upwards, so with the bits of slots 1 and 3 both set the answer is 1.
    for (int32_t s = 0; s < DBSTATS_SLOTS; ++s)
        if (matchFlags() & bits[s]) return s;
    return DBSTATS_TOTALS;
}

// Keeps the low eight bits: 255 is the highest count that survives, and 256 would be stored as 0.
uint8_t low(uint32_t v) { return static_cast<uint8_t>(v); }
uint8_t bit(uint32_t flags, uint32_t mask) { return (flags & mask) ? 1 : 0; }

void exportPlayer(int32_t team, int32_t r, int32_t slot) {
    const uint32_t dbTeamId = LINEUP_AItoDBteamID(team), id = LINEUP_rosterId(team, r);
    if (id == 0) return;
    const STATSPLAYER &p = AIstats.team[team].players[r];
    VZDBPLAYERSTATS s;
    // The record is read before it is filled because the write below needs the returned index, and
    // whatever is not set here goes back as the read left it.
    const int32_t index = VZDB_readPlayerStats(&s, dbTeamId, id, slot);
    // The per-match bytes in their record order.
    s.current = 1;
    s.valueE = low(p.shots);
    s.valueD = low(p.goals);
    s.valueI = low(p.ownGoals);
    s.valueK = low(p.offsides);
    s.valueJ = low(p.foulsCommitted);
    s.flagA = low(p.foulsSuffered);
    s.flagB = bit(p.flags, STATSFLAG_SUBSTITUTE);
    // The two yellow flags are added, so the byte is 0, 1 or 2.
    s.valueF = static_cast<uint8_t>(bit(p.flags, STATSFLAG_YELLOW) + bit(p.flags, STATSFLAG_YELLOW2));
    s.valueG = bit(p.flags, STATSFLAG_RED);
    s.flagC = bit(p.flags, STATSFLAG_SENTOFF);
    s.valueH = 100;
    VZDB_writePlayerStats(&s, dbTeamId, id, index, slot);
}

// The sent-off player in slot k goes to slot 10, the players after him move
// down one slot with their actors.
void moveToLastSlot(int32_t team, int32_t k) {
    SPATIAL_buildOwed();  // the owed indices land in the records before they move
    PLAYER *slots = &MEM_Players[team * TEAM_PLAYERS];
    PLAYER sentOff;
    // Saved first because the shift overwrites slot k. With k = 3, records 4 to 10 move to 3 to 9
    // and the saved one lands in 10.
    std::memcpy(static_cast<void *>(&sentOff), &slots[k], sizeof(PLAYER));
    for (int32_t j = k; j < TEAM_PLAYERS - 1; ++j) std::memcpy(static_cast<void *>(&slots[j]), &slots[j + 1], sizeof(PLAYER));
    std::memcpy(static_cast<void *>(&slots[TEAM_PLAYERS - 1]), &sentOff, sizeof(PLAYER));
    for (int32_t j = k; j < TEAM_PLAYERS; ++j) {
        // The byte copy brought the actor pointer along, but the actor still refers to the
        // record's old address, so the link back and the slot number are renewed from k to the
        // end.
        _ACTOR_resetParent__X(slots[j].actor, &slots[j]);
        slots[j].slot = j;
    }
    slots[TEAM_PLAYERS - 1].lineupSlot = TEAM_PLAYERS - 1;
}

// Gives the remaining players their places from the side's record.
void relink(int32_t team) {
    TEAM &t = Team[team];
    VZDBLISTENTRY list[DBMANAGE_LISTMAX];
    const int32_t n = LINEUP_listPlayers(team, list);
    // Cleared because the records have moved and the old pointer may now name another player's
    // record. It stays null when no listed starter has position 0.
    t.goalie = nullptr;
    for (int32_t i = 0; i < n; ++i) {
        if (LINEUP_isBench(list[i].position)) continue;
        // The count was already lowered by LINEUP_ejectplayer: after a first sending-off from 11
        // players only roster places 0 to 9 are searched.
        for (uint32_t j = 0; j < t.playerCount && j < TEAM_PLAYERS; ++j) {
            PLAYER *p = t.roster[j];
            if (p->dbId != list[i].playerId) continue;
            p->role = static_cast<int8_t>(list[i].position);
            if (p->role == 0) t.goalie = p;
            p->slot = static_cast<int32_t>(j);
            LINEUP_setCurrentPlayer(team, list[i].playerId, static_cast<int32_t>(j));
            break;
        }
    }
}

}  // namespace

int32_t LINEUP_getSubsLeft(int32_t team) { return LINEUP_validSide(team) ? Lineup[team].subsLeft : 0; }
// An id that is not the home side's maps to side 1, so an unknown id reads the away side's count.
int32_t LINEUP_IngameSubsLeft(uint32_t dbTeamId) { return Lineup[LINEUP_DBtoAIteamID(dbTeamId)].subsLeft; }
void LINEUP_subPlayer(uint32_t dbTeamId) { Lineup[LINEUP_DBtoAIteamID(dbTeamId)].subsLeft--; }

void LINEUP_undidSub(int32_t team) {
    if (LINEUP_validSide(team)) Lineup[team].subsLeft++;
}

int32_t LINEUP_requestSub(uint32_t dbTeamId, uint32_t playerOut, uint32_t playerIn) {
    LINEUP_updateDBStats();
    const int32_t accepted = VZDB_subRequest(dbTeamId, static_cast<uint16_t>(playerOut),
                                             static_cast<uint16_t>(playerIn), matchFlags());
    if (accepted) Lineup[LINEUP_DBtoAIteamID(dbTeamId)].subsLeft--;
    EVENTMGR_sendAudio(AUDIO_SUBSTITUTION, 0, 0);
    return accepted;
}

uint32_t LINEUP_findbestsub(uint32_t dbTeamId, uint32_t dbPlayerId) {
    const int32_t team = LINEUP_DBtoAIteamID(dbTeamId);
    if (Lineup[team].subsLeft < 1) return 0;
    return LINEUP_getbestbenchplayer(team, dbPlayerId);
}

uint32_t LINEUP_getbestbenchplayer(int32_t team, uint32_t dbPlayerId) {
    if (!LINEUP_validSide(team) || Lineup[team].subsLeft == 0) return 0;
    VZDBMANAGE m;
    // Read into a local record, so looking for a substitute leaves the TEAM's own sheet unchanged.
    VZDB_readManage(&m, LINEUP_AItoDBteamID(team), 0);
    return VZDB_getBestSubForPlayer(&m, dbPlayerId);
}

int32_t LINEUP_getNumberOfUnresolvedSubs(int32_t team) {
    return LINEUP_validSide(team) ? VZDB_getNumOfUnresolvedSubs(LINEUP_AItoDBteamID(team)) : 0;
}

int32_t LINEUP_getnextsub(int32_t *team, int32_t *playerIndex) {
    for (int32_t s = 0; s < 2; ++s) {
        uint16_t off = 0, on = 0;
        if (!VZDB_resolveNextSub(LINEUP_AItoDBteamID(s), &off, &on, 0)) continue;
        // Either output may be null. Both are left untouched when no side has a request.
        if (team) *team = s;
        if (playerIndex) *playerIndex = LINEUP_dbplayerIDtoTeamRosterID(s, off);
        return 1;
    }
    return 0;
}

int32_t LINEUP_donextsub() {
    int32_t team = -1;
    uint16_t off = 0, on = 0;
    // Stops at the first side with a request, so one call carries out one substitution at most and
    // the away side waits until the home side has none.
    for (int32_t s = 0; s < 2 && team < 0; ++s)
        if (VZDB_resolveNextSub(LINEUP_AItoDBteamID(s), &off, &on, 1)) team = s;
    if (team < 0) return 0;
    const uint32_t dbTeamId = LINEUP_AItoDBteamID(team);
    // The slot is found by the outgoing id while his record still carries it. After the link that
    // search would find nobody and give 0, which is also a real slot.
    LINEUP_setCurrentPlayer(team, on, LINEUP_dbplayerIDtoTeamRosterID(team, off));
    STATS_setsubbed(team, LINEUP_playerDBIDtoRosterID(dbTeamId, on));
    VZDBMANAGE &sheet = Team[team].sheet;
    VZDB_readManage(&sheet, dbTeamId, DBREAD_MATCH);
    VZDB_swapPlayersInTeam(&sheet, off, on, 0);
    VZDB_resolveManage(&sheet, dbTeamId, 0);
    VZDB_writeManage(&sheet, dbTeamId, 0);
    LINEUP_writeManage(team);
    return 0;
}

void LINEUP_ejectplayer(int32_t team, int32_t slot) {
    if (!LINEUP_validSide(team) || slot < 0 || slot >= TEAM_PLAYERS) return;
    TEAM &t = Team[team];
    // The id is kept because the slot number names another player once the records have moved.
    const uint32_t dbTeamId = LINEUP_AItoDBteamID(team), id = t.roster[slot]->dbId;
    VZDB_readManage(&t.sheet, dbTeamId, DBREAD_MATCH);
    if (VZDB_undoSub(dbTeamId, id) == 1) Lineup[team].subsLeft++;
    // With 11 places in use the formation is reduced and the count becomes 10; at 7 or fewer the
    // sheet keeps its formation.
    if (t.sheet.placesInUse >= REDUCE_FROM) {
        VZDB_reduceFormation(&t.sheet, t.sheet.lineCounts);
        t.sheet.placesInUse--;
    }
    // This has to come before the export, which returns at once while the process word is not 0,
    // as it is after LINEUP_redCardPlayer.
    VZDB_clearProccessFlags(DBPROCESS_SENTOFF);
    LINEUP_updateDBStats();
    if (t.playerCount > 0) t.playerCount--;
    VZDB_resolveManage(&t.sheet, dbTeamId, 0);
    // Tested after the count was lowered: a side going from 8 to 7 carries on, while one going
    // from 7 to 6 stops here with its records in their old order and the sheet not written back.
    if (t.playerCount < FORFEIT_MINPLAYERS) return;
    int32_t k = -1;
    for (int32_t j = 0; j < TEAM_PLAYERS && k < 0; ++j)
        if (MEM_Players[team * TEAM_PLAYERS + j].dbId == id) k = j;
    if (k >= 0) {
        moveToLastSlot(team, k);
        relink(team);
    }
    LINEUP_writeManage(team);
    VZDB_writeManage(&t.sheet, dbTeamId, 0);
}

void LINEUP_redCardPlayer() { VZDB_setProccessFlags(DBPROCESS_SENTOFF); }

void LINEUP_updateDBStats() {
    if (VZDB_getCurrentProccess() != 0) return;
    const int32_t slot = matchSlot();
    for (int32_t team = 0; team < 2; ++team)
        for (int32_t r = 0; r < LINEUP_rosterCount(team); ++r) exportPlayer(team, r, slot);
}
