// Transfer records; see vzdbtransfer.h.
#include "cmn/src/db/vzdbtransfer.h"

#include <cstring>
#include <initializer_list>

#include "cmn/src/db/vzdbfields.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbstats.h"
#include "cmn/src/db/vzdbteam.h"
#include "core/lebytes.h"

namespace {

// A transfer record holds the player at byte 0, flags at 2, and the two teams as table indexes,
// not ids, at 4 and 6.
enum { FROMAT = 4, TOAT = 6, MANAGESLOTSAT = 16, MANAGESLOTS = DBMANAGE_STARTERS + DBMANAGE_SQUAD, RESERVE = 33 };

DBLIST &transfers() { return DBLists[DB_TRANSFER]; }
// Gives 0 while the table has no data, so loops bounded by it never reach recordAt.
int32_t count() { return transfers().data ? transfers().count : 0; }
uint8_t *recordAt(int32_t i) { return transfers().data + DBTRANSFER_BYTES * i; }
uint32_t fromOf(int32_t i) { return LE_read16(recordAt(i) + FROMAT); }
uint32_t toOf(int32_t i) { return LE_read16(recordAt(i) + TOAT); }

// The team's table index; DB_NOTEAM for id 0, -1 for an absent team.
int32_t indexOf(uint32_t teamId) {
    // DB_NOTEAM is not negative, so callers that test for an absent team let id 0 through and can
    // match records with no team on one side.
    if (!teamId) return DB_NOTEAM;
    return VZDB_findRecordNext(&DBLists[DB_TEAM], teamId & 0xFFFF, nullptr);
}

uint8_t *recordBy(uint32_t playerId, uint32_t teamId, int32_t byFrom) {
    int32_t team = indexOf(teamId);
    if (team < 0 || !count()) return nullptr;
    int32_t i = VZDB_findRecordTransfer(&transfers(), playerId & 0xFFFF, byFrom, !byFrom, team);
    return i < 0 ? nullptr : recordAt(i);
}

// The team's line-up players into list; false for an absent team.
bool listTeam(uint32_t teamId, VZDBTEAM &team, VZDBLISTENTRY *list, int32_t *n) {
    if (!VZDB_readTeam(&team, teamId, 0)) return false;
    *n = VZDB_getListOfTeamPlayers(&team.manage, list, 0);
    return true;
}

// A player returning home is listed in the team's custom line-up, if it
// has one, as a reserve in the first empty starter or squad slot.
void addToCustomLineup(uint32_t teamId, uint32_t playerId) {
    DBLIST &manage = DBLists[DB_TEAMMANAGE];
    int32_t m = manage.data ? VZDB_findRecordNext(&manage, teamId, nullptr) : -1;
    if (m < 0) return;
    uint8_t *slots = manage.data + manage.recordSize * m + MANAGESLOTSAT;
    // The whole line-up is searched before a gap is filled; otherwise a player listed behind an
    // empty slot would be entered twice.
    for (int32_t s = 0; s < MANAGESLOTS; s++)
        if (LE_read16(slots + 4 * s + 2) == playerId) return;
    for (int32_t s = 0; s < MANAGESLOTS; s++) {
        uint8_t *slot = slots + 4 * s;
        // Player id 0 marks an empty slot. If there is none, the line-up is left as it is.
        if (LE_read16(slot + 2)) continue;
        slot[0] = 0;
        slot[1] = RESERVE;
        VZDB_put16(slot + 2, playerId);
        return;
    }
}

}  // namespace

int32_t VZDB_findRecordTransfer(const DBLIST *table, uint32_t playerId, int32_t byFrom, int32_t, int32_t teamIndex) {
    // The search may land on any of the player's records, which lie side by side. Landing on 4
    // when he has 3 to 5, the loop below steps back to 3 so that the forward scan sees them all.
    int32_t i = VZDB_findRecordNext(table, playerId, nullptr);
    if (i < 0) return -1;
    const int32_t size = table->recordSize;
    while (i > 0 && LE_read16(table->data + (i - 1) * size) == playerId) i--;
    for (; i < table->count; i++) {
        const uint8_t *r = table->data + i * size;
        if (LE_read16(r) != playerId) break;
        if (static_cast<int32_t>(LE_read16(r + (byFrom ? FROMAT : TOAT))) == teamIndex) return i;
    }
    return -1;
}

uint8_t *VZDB_getTransferFrom(uint32_t playerId, uint32_t teamId) { return recordBy(playerId, teamId, 1); }
uint8_t *VZDB_getTransferTo(uint32_t playerId, uint32_t teamId) { return recordBy(playerId, teamId, 0); }

int32_t VZDB_transferErrorQuery(uint32_t playerId, uint32_t fromTeamId, uint32_t toTeamId, int32_t free) {
    playerId &= 0xFFFF;
    // Equal ids also cover a move from no team to no team.
    if (!transfers().data || VZDB_getNumNodesFree(&transfers()) <= 0 || fromTeamId == toTeamId) return DBT_REFUSED;
    VZDBPLAYER player;
    if (!VZDB_readPlayer(&player, playerId)) return DBT_REFUSED;
    VZDBTEAM team;
    VZDBLISTENTRY list[DBMANAGE_LISTMAX];
    int32_t n = 0;
    bool nationalFrom = false;
    if (fromTeamId) {
        if (!listTeam(fromTeamId, team, list, &n)) return DBT_REFUSED;
        if (n < DBT_MINSQUAD) return DBT_SELLERSHORT;
        if (VZDB_findPlayerOnTeamList(playerId, n, list) < 0) return DBT_REFUSED;
        nationalFrom = !team.club;
        // A national side's player can only be released to no team (id 0), not passed to another
        // side.
        if (nationalFrom && toTeamId) return DBT_REFUSED;
    }
    if (toTeamId && !nationalFrom) {
        if (!listTeam(toTeamId, team, list, &n)) return DBT_REFUSED;
        if (n >= DBT_MAXSQUAD) return DBT_BUYERFULL;
        if (VZDB_findPlayerOnTeamList(playerId, n, list) >= 0) return DBT_REFUSED;
        if (team.club) {
            // Both sides are compared as signed 64-bit values: a bankroll of -2000 taken as
            // unsigned would be about 4.29 billion and would pay for anyone.
            if (!free && static_cast<int64_t>(static_cast<int32_t>(team.bankroll)) < player.value) return DBT_NOMONEY;
        } else if (fromTeamId || team.nation != player.nationality) {
            return DBT_REFUSED;
        }
    }
    // A player who has already left the one team or joined the other by a stored transfer is
    // refused, so no second record with the same player and team arises.
    if (VZDB_getTransferFrom(playerId, fromTeamId) || VZDB_getTransferTo(playerId, toTeamId)) return DBT_REFUSED;
    return DBT_ALLOWED;
}

int32_t VZDB_transferFillRecord(uint32_t playerId, uint32_t fromTeamId, uint32_t toTeamId, int32_t free,
                                uint8_t *record) {
    int32_t from = indexOf(fromTeamId), to = indexOf(toTeamId), result = 1;
    if (from < 0) from = DB_NOTEAM;
    if (to < 0) to = DB_NOTEAM;
    // A player who came to the selling team by transfer keeps his first origin: after A to B, a
    // move from B to C is stored as A to C. B then neither gains nor pays, and a move back to A
    // gives from equal to to and result 2.
    if (const uint8_t *joined = VZDB_getTransferTo(playerId, fromTeamId)) {
        from = static_cast<int32_t>(LE_read16(joined + FROMAT));
        result = from == to ? 2 : 0;
    }
    VZDB_put16(record, playerId);
    VZDB_put16(record + 2, free ? DBTRANSFER_FREE : 0);
    VZDB_put16(record + FROMAT, static_cast<uint32_t>(from));
    VZDB_put16(record + TOAT, static_cast<uint32_t>(to));
    return result;
}

int32_t VZDB_transferPlayer(uint32_t playerId, uint32_t fromTeamId, uint32_t toTeamId, int32_t free) {
    playerId &= 0xFFFF;
    if (VZDB_transferErrorQuery(playerId, fromTeamId, toTeamId, free) != DBT_ALLOWED) return 0;
    uint8_t record[DBTRANSFER_BYTES];
    VZDB_transferFillRecord(playerId, fromTeamId, toTeamId, free, record);
    // Taken from the record, not from fromTeamId, because a chained move is filed under the first
    // origin.
    int32_t from = static_cast<int32_t>(LE_read16(record + FROMAT));
    int32_t i = VZDB_createRecordBackup(0, &transfers(), playerId, from);
    if (i < 0) return 0;
    std::memcpy(recordAt(i), record, sizeof record);
    VZDB_changePlayerStatsTeam(playerId, toTeamId, fromTeamId);
    // Back at his origin the player needs no record, so the entry just written is deleted again by
    // the same player and origin.
    if (from == static_cast<int32_t>(LE_read16(record + TOAT))) {
        VZDB_delRecord(&transfers(), playerId, from);
        addToCustomLineup(toTeamId, playerId);
    }
    return 1;
}

int32_t VZDB_fillTransfers(uint32_t teamId, uint16_t *inIds, uint16_t *outIds, int32_t *inCount, int32_t *outCount,
                           int32_t max) {
    if (max < 0) max = 0;
    std::memset(inIds, 0, sizeof *inIds * static_cast<size_t>(max));
    std::memset(outIds, 0, sizeof *outIds * static_cast<size_t>(max));
    *inCount = *outCount = 0;
    const int32_t team = indexOf(teamId);
    if (team < 0) return 0;
    for (int32_t i = 0; i < count(); i++) {
        uint16_t player = static_cast<uint16_t>(LE_read16(recordAt(i)));
        // The counts stop at max, and the returned balance uses them: three arrivals and one
        // departure with max 2 give 2 - 1 = 1.
        if (static_cast<int32_t>(toOf(i)) == team && *inCount < max) inIds[(*inCount)++] = player;
        if (static_cast<int32_t>(fromOf(i)) == team && *outCount < max) outIds[(*outCount)++] = player;
    }
    return *inCount - *outCount;
}

int32_t VZDB_getTeamBankrollAdjustment(uint32_t teamId) {
    const int32_t team = indexOf(teamId);
    int32_t total = 0;
    for (int32_t i = 0; team >= 0 && i < count(); i++) {
        // Free moves cost nothing. For the rest the player's value is credited to the origin and
        // charged to the destination: a sale at 5000 and a purchase at 3000 give 2000.
        if (LE_read16(recordAt(i) + 2) & DBTRANSFER_FREE) continue;
        bool sold = static_cast<int32_t>(fromOf(i)) == team, bought = static_cast<int32_t>(toOf(i)) == team;
        if (!sold && !bought) continue;
        VZDBPLAYER player;
        if (!VZDB_readPlayer(&player, LE_read16(recordAt(i)))) continue;
        if (sold) total += static_cast<int32_t>(player.value);
        if (bought) total -= static_cast<int32_t>(player.value);
    }
    return total;
}

int32_t VZDB_clearTeamTransferRecords(uint32_t teamId) {
    const int32_t team = indexOf(teamId);
    int32_t deleted = 0;
    for (int32_t i = 0; team >= 0 && i < count();) {
        if (static_cast<int32_t>(fromOf(i)) == team || static_cast<int32_t>(toOf(i)) == team) {
            // The index stays put after a deletion because the next record moves down into its
            // place.
            VZDB_delRecord(&transfers(), LE_read16(recordAt(i)), static_cast<int32_t>(fromOf(i)));
            deleted++;
        } else {
            i++;
        }
    }
    return deleted;
}

void VZDB_dropTransferTeamIndex(int32_t index) {
    if (index < 0 || index >= DB_NOTEAM) return;
    // The team must still be at this index, as its id is read here; the callers delete the record
    // only afterwards.
    VZDB_clearTeamTransferRecords(LE_read16(VZDB_getRawTeam(index)));
    for (int32_t i = 0; i < count(); i++)
        for (int32_t at : {FROMAT, TOAT}) {
            uint32_t team = LE_read16(recordAt(i) + at);
            // Prepares the stored indexes for that deletion: with index 10 going, 12 becomes 11
            // and 9 stays. DB_NOTEAM is no index and must not be shifted.
            if (team != DB_NOTEAM && static_cast<int32_t>(team) > index) VZDB_put16(recordAt(i) + at, team - 1);
        }
}

int32_t VZDB_getNumTransfersByTeam(uint32_t teamId) {
    const int32_t team = indexOf(teamId);
    int32_t n = 0;
    for (int32_t i = 0; team >= 0 && i < count(); i++)
        n += static_cast<int32_t>(fromOf(i)) == team || static_cast<int32_t>(toOf(i)) == team;
    return n;
}

int32_t VZDB_getNumTransfersLeague() {
    int32_t n = 0;
    // Counts moves with a real team on both sides; VZDB_getNumTransfersNational takes the
    // remainder, so the two add up to the whole table.
    for (int32_t i = 0; i < count(); i++) n += fromOf(i) != DB_NOTEAM && toOf(i) != DB_NOTEAM;
    return n;
}

int32_t VZDB_getNumTransfersNational() { return count() - VZDB_getNumTransfersLeague(); }

// The parameter count hides the function of the same name here; it is the length of list, and 0
// gives -1.
int32_t VZDB_findPlayerOnTeamList(uint32_t playerId, int32_t count, const VZDBLISTENTRY *list) {
    for (int32_t e = 0; e < count; e++)
        if (list[e].playerId == (playerId & 0xFFFF)) return e;
    return -1;
}
