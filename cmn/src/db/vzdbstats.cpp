// Player statistics records; see vzdbstats.h.
#include "cmn/src/db/vzdbstats.h"

#include <cstring>
#include <vector>

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbfields.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbsort.h"
#include "cmn/src/db/vzdbsquad.h"
#include "cmn/src/db/vzdbteam.h"
#include "core/lebytes.h"
#include "core/mem.h"

namespace {

// Keeps the player statistics in a table sorted by key, so lookups are binary searches while
// inserts and removals shift the records behind. Reading unpacks one slot, or the sum of all
// slots, into a VZDBPLAYERSTATS; writing clamps that structure and packs it into one slot plus the
// fields the slots share. A record index holds only until the next insert or removal. The team
// totals and the ranking refill the shared DB_SORTPLAYER list, so its earlier contents are lost.
enum { SLOTAT = 8, YELLOW = 1, RED = 2, SUSPENSION = 3, APPEARANCES = 4, GOALS = 6, CURRENTAT = 40 };

DBLIST &stats() { return DBLists[DB_PLAYERSTATS]; }
bool writable() { return stats().data && !(stats().flags & DBF_READONLY); }
uint8_t *recordAt(int32_t i) { return stats().data + DBSTATS_BYTES * i; }
// Slots are 8 bytes each behind an 8-byte head, so slot 2 starts at byte 24.
uint8_t *slotAt(uint8_t *r, int32_t s) { return r + SLOTAT + 8 * s; }
uint32_t clampTo(uint32_t v, uint32_t max) { return v > max ? max : v; }

// Appearances take bits 0 to 7, injury2 8 to 11, injury 13 to 20, year 21 to 22 and day 23 to 31;
// bit 12 stays clear. Five appearances with injury 3 give 5 + 3 * 8192 = 24581.
uint32_t packedWord(uint32_t appearances, uint32_t injury2, uint32_t injury, uint32_t year, uint32_t day) {
    return (appearances & 0xFF) | (injury2 & 0xF) << 8 | (injury & 0xFF) << 13 | (year & 3) << 21 | (day & 0x1FF) << 23;
}

void clearTo(VZDBPLAYERSTATS *out, uint32_t teamId, uint32_t playerId) {
    std::memset(out, 0, sizeof *out);
    out->key = VZDB_makePlayerStatID(teamId, playerId);
    out->playerId = static_cast<uint16_t>(playerId);
    out->teamId = static_cast<uint16_t>(teamId);
    // These two start at 100, not 0, and this is also what a reader gets for a player without a
    // record.
    out->valueA = out->valueH = 100;
}

void removeAt(int32_t i) {
    // The ranges overlap, hence memmove. For the last record the length is 0 and only the count
    // changes.
    std::memmove(recordAt(i), recordAt(i + 1), static_cast<size_t>(stats().count - i - 1) * DBSTATS_BYTES);
    stats().count--;
}

// Goals and disciplinary points of a record over its four slots.
void sums(const uint8_t *r, int32_t *goals, int32_t *points, int32_t *reds) {
    *goals = *points = *reds = 0;
    for (int32_t s = 0; s < DBSTATS_SLOTS; s++) {
        const uint8_t *b = r + SLOTAT + 8 * s;
        *goals += static_cast<int32_t>(LE_read16(b + GOALS));
        *points += b[YELLOW] + 2 * b[RED];
        *reds += b[RED];
    }
}

}  // namespace

// With the team in the high half, a team's records lie together in key order: team 5 and player 7
// give 0x00050007.
uint32_t VZDB_makePlayerStatID(uint32_t teamId, uint32_t playerId) { return (teamId & 0xFFFF) << 16 | (playerId & 0xFFFF); }
uint32_t VZDB_getPlayerIDFromSortID(uint32_t key) { return key & 0xFFFF; }
uint32_t VZDB_getTeamIDFromSortID(uint32_t key) { return key >> 16; }

int32_t VZDB_findRecordStats(const DBLIST *table, uint32_t key) {
    if (!table->data) return -1;
    return VZDB_binarySearch(
        table->count,
        [&](int32_t mid) {
            uint32_t k = LE_read32(table->data + table->recordSize * mid);
            // Compared rather than subtracted, because the difference of two unsigned 32-bit keys
            // may not fit a signed result.
            return k < key ? -1 : k > key ? 1 : 0;
        },
        nullptr);
}

int32_t VZDB_insertPlayerStats(uint32_t key) {
    DBLIST &t = stats();
    if (!writable() || t.count >= t.capacity) return -1;
    int32_t at = 0, end = t.count;  // the first record above key
    while (at < end) {
        int32_t mid = (at + end) / 2;
        if (LE_read32(recordAt(mid)) <= key)
            at = mid + 1;
        else
            end = mid;
    }
    // The search stopped behind any equal key, so only the record just before can be a duplicate.
    // It is refused, which keeps keys unique.
    if (at > 0 && LE_read32(recordAt(at - 1)) == key) return -1;
    std::memmove(recordAt(at + 1), recordAt(at), static_cast<size_t>(t.count - at) * DBSTATS_BYTES);
    // The gap still holds the bytes of the record that moved up, so it is cleared before the key
    // goes in.
    std::memset(recordAt(at), 0, DBSTATS_BYTES);
    LE_write32(recordAt(at), key);
    t.count++;
    return at;
}

int32_t VZDB_readPlayerStats(VZDBPLAYERSTATS *out, uint32_t teamId, uint32_t playerId, int32_t slot) {
    // Filled in before the lookup, so out holds usable defaults even when -1 is returned.
    clearTo(out, teamId, playerId);
    int32_t i = VZDB_findRecordStats(&stats(), out->key);
    if (i < 0) return -1;
    uint8_t *r = recordAt(i);
    uint32_t appearances = 0;
    // From DBSTATS_TOTALS upward the loop adds up all slots; below that it starts at the given
    // slot and the break leaves after that one.
    for (int32_t s = slot >= DBSTATS_TOTALS ? 0 : slot; s < DBSTATS_SLOTS; s++) {
        const uint8_t *b = slotAt(r, s);
        out->goals = static_cast<uint16_t>(out->goals + LE_read16(b + GOALS));
        out->yellow = static_cast<uint8_t>(out->yellow + b[YELLOW]);
        out->red = static_cast<uint8_t>(out->red + b[RED]);
        out->points = static_cast<uint8_t>(out->points + b[YELLOW] + 2 * b[RED]);
        out->suspension = static_cast<uint8_t>(out->suspension + b[SUSPENSION]);
        // Counts the slots whose suspension byte holds the sent-off mark, so a total can exceed 1.
        out->sentOff = static_cast<uint8_t>(out->sentOff + (b[SUSPENSION] == DBSTATS_SENTOFF));
        appearances += b[APPEARANCES];
        if (slot < DBSTATS_TOTALS) break;
    }
    // Injury and date are shared by all slots and sit at other bit positions in the record than in
    // word: injury moves from bit 0 to 13, injury2 from 9 to 8, year from 13 to 21 and day from 15
    // to 23. The write must mirror this.
    out->word = packedWord(appearances, VZDB_bits(r, 1, 9, 4), VZDB_bits(r, 1, 0, 8), VZDB_bits(r, 1, 13, 2),
                           VZDB_bits(r, 1, 15, 9));
    out->valueA = r[7];
    out->current = static_cast<uint8_t>(VZDB_bits(r, 10, 0, 1));
    out->flagA = static_cast<uint8_t>(VZDB_bits(r, 10, 1, 1));
    out->flagB = static_cast<uint8_t>(VZDB_bits(r, 10, 2, 1));
    out->flagC = static_cast<uint8_t>(VZDB_bits(r, 10, 3, 1));
    out->valueD = static_cast<uint8_t>(VZDB_bits(r, 10, 4, 8));
    out->valueE = static_cast<uint8_t>(VZDB_bits(r, 10, 12, 8));
    out->valueF = static_cast<uint8_t>(VZDB_bits(r, 10, 20, 2));
    out->valueG = static_cast<uint8_t>(VZDB_bits(r, 10, 22, 2));
    out->valueH = r[43];
    out->valueI = r[44];
    out->valueJ = r[45];
    out->valueK = r[46];
    return i;
}

int32_t VZDB_writePlayerStats(VZDBPLAYERSTATS *s, uint32_t teamId, uint32_t playerId, int32_t index, int32_t slot) {
    if (!writable()) return 0;
    const uint32_t injury = s->word >> 13 & 0xFF;
    if (index < 0) {
        // No record is created for a player with nothing to store, so a result of 0 does not have
        // to mean a failure.
        bool empty = !s->current && !s->goals && !s->yellow && !s->red && !injury && !s->suspension;
        if (empty) return 0;
        index = VZDB_insertPlayerStats(VZDB_makePlayerStatID(teamId, playerId));
        if (index < 0) return 0;
    } else if (index >= stats().count) {
        return 0;
    }
    // The limits are applied to the caller's structure itself, so it shows the stored values
    // afterwards.
    s->goals = static_cast<uint16_t>(clampTo(s->goals, DBSTATS_MAXGOALS));
    s->yellow = static_cast<uint8_t>(clampTo(s->yellow, DBSTATS_MAXCARDS));
    s->red = static_cast<uint8_t>(clampTo(s->red, DBSTATS_MAXCARDS));
    s->suspension = static_cast<uint8_t>(clampTo(s->suspension, DBSTATS_SENTOFF));
    s->word = (s->word & ~(0xFFu << 13)) | clampTo(injury, DBSTATS_MAXINJURY) << 13;
    if (s->valueA > 127) s->valueA = 127;
    uint8_t *r = recordAt(index);
    // An index passed in must belong to this team and player: writing another key here would break
    // the sort order that the searches need.
    LE_write32(r, VZDB_makePlayerStatID(teamId, playerId));
    // A slot outside this range leaves the slot bytes alone and updates only the shared fields
    // below.
    if (slot >= 0 && slot < DBSTATS_SLOTS) {
        uint8_t *b = slotAt(r, slot);
        b[YELLOW] = s->yellow;
        b[RED] = s->red;
        // The sent-off mark takes the place of the suspension count, so both cannot be stored in
        // one slot.
        b[SUSPENSION] = s->sentOff ? static_cast<uint8_t>(DBSTATS_SENTOFF) : s->suspension;
        b[APPEARANCES] = static_cast<uint8_t>(s->word);
        VZDB_put16(b + GOALS, s->goals);
    }
    VZDB_setBits(r, 1, 0, 8, s->word >> 13 & 0xFF);
    VZDB_setBits(r, 1, 9, 4, s->word >> 8 & 0xF);
    VZDB_setBits(r, 1, 13, 2, s->word >> 21 & 3);
    VZDB_setBits(r, 1, 15, 9, s->word >> 23);
    r[7] = s->valueA;
    VZDB_setBits(r, 10, 0, 1, s->current);
    VZDB_setBits(r, 10, 1, 1, s->flagA);
    VZDB_setBits(r, 10, 2, 1, s->flagB);
    VZDB_setBits(r, 10, 3, 1, s->flagC);
    VZDB_setBits(r, 10, 4, 8, s->valueD);
    VZDB_setBits(r, 10, 12, 8, s->valueE);
    VZDB_setBits(r, 10, 20, 2, s->valueF);
    VZDB_setBits(r, 10, 22, 2, s->valueG);
    r[43] = s->valueH;
    r[44] = s->valueI;
    r[45] = s->valueJ;
    r[46] = s->valueK;
    return 1;
}

int32_t VZDB_erasePlayerCurrentStats(uint32_t teamId, uint32_t playerId) {
    VZDBPLAYERSTATS s;
    int32_t i = VZDB_readPlayerStats(&s, teamId, playerId, 0);
    if (i < 0) return 0;
    s.current = s.flagA = s.flagB = s.flagC = 0;
    s.valueD = s.valueE = s.valueF = s.valueG = s.valueI = s.valueJ = s.valueK = 0;
    // Back to the starting value that clearTo gives, not to 0.
    s.valueH = 100;
    bool empty = !s.points && !s.sentOff && !s.goals && !(s.word >> 13 & 0xFF) && !s.red && !s.yellow &&
                 !(s.word & 0xFF) && !s.suspension;
    if (empty && writable())
        removeAt(i);
    else
        VZDB_writePlayerStats(&s, teamId, playerId, i, 0);
    return 1;
}

int32_t VZDB_delPlayerStats(uint32_t key) { return VZDB_delRecord(&stats(), key, 0); }

void VZDB_changePlayerStatsTeam(uint32_t playerId, uint32_t toTeamId, uint32_t fromTeamId) {
    uint32_t from = VZDB_makePlayerStatID(fromTeamId, playerId), to = VZDB_makePlayerStatID(toTeamId, playerId);
    if (!writable() || from == to) return;
    int32_t i = VZDB_findRecordStats(&stats(), from);
    if (i < 0) return;
    uint8_t copy[DBSTATS_BYTES];
    // The record must be copied out first, as the removal overwrites its place. Removing before
    // inserting also frees room, so a full table cannot refuse the new key.
    std::memcpy(copy, recordAt(i), sizeof copy);
    removeAt(i);
    int32_t j = VZDB_insertPlayerStats(to);
    // If the player already has a record under the new team, that one stays and the copy is
    // dropped.
    if (j < 0) return;
    LE_write32(copy, to);
    std::memcpy(recordAt(j), copy, sizeof copy);
}

void VZDB_clearAllStats() { VZDB_clearListNodes(&stats()); }

void VZDB_delReservePlayersStats() {
    if (!writable()) return;
    // Bytes 2 and 3 are the team half of the key, so records of team 0 go. After a removal i
    // stays, because the next record has moved into its place.
    for (int32_t i = 0; i < stats().count;)
        if (LE_read16(recordAt(i) + 2) == 0)
            removeAt(i);
        else
            i++;
}

void VZDB_carryForwardPlayerStats() {
    if (!writable()) return;
    for (int32_t i = 0; i < stats().count;) {
        uint8_t *r = recordAt(i);
        int32_t goals, points, reds;
        sums(r, &goals, &points, &reds);
        // Only players with a red card in some slot keep a record, and below they lose everything
        // in the slots but the red cards: 2 yellow and 1 red leave 1 red.
        if (!reds) {
            removeAt(i);
            continue;
        }
        for (int32_t s = 0; s < DBSTATS_SLOTS; s++) {
            uint8_t *b = slotAt(r, s);
            b[YELLOW] = b[SUSPENSION] = b[APPEARANCES] = 0;
            VZDB_put16(b + GOALS, 0);
        }
        // Clears injury and date, but not byte 7 of the record, which holds valueA.
        VZDB_setBits(r, 1, 0, 24, 0);
        i++;
    }
}

int32_t VZDB_prunePlayerStatsRecords() {
    VZDB_sortPlayerList(6, 0);
    if (!writable()) return 0;
    const DBLIST &list = DBLists[DB_SORTPLAYER];
    // One flag for each possible 16-bit player id, so a record is checked without searching the
    // list. If the list is empty, no flag is set and all records are removed.
    std::vector<bool> listed(0x10000, false);
    for (int32_t e = 0; list.data && e < list.count; e++) listed[LE_read32(list.data + 4 * e) & 0xFFFF] = true;
    int32_t deleted = 0;
    for (int32_t i = 0; i < stats().count;) {
        if (listed[LE_read16(recordAt(i))]) {
            i++;
        } else {
            removeAt(i);
            deleted++;
        }
    }
    return deleted;
}

int32_t VZDB_getStatsKeyValue(uint32_t entry, int32_t key, int32_t slot) {
    if (key != 2 && key != 3) return 0;
    VZDBPLAYERSTATS s;
    if (VZDB_readPlayerStats(&s, entry >> 16, entry & 0xFFFF, slot < 0 || slot > DBSTATS_TOTALS ? 0 : slot) < 0)
        return 0;
    if (key == 2) return -static_cast<int32_t>(s.goals);
    // Negative, so an ascending sort puts the worst record first. The added 1 settles ties: 3
    // yellow and 1 red give -501, ahead of 5 yellow with -500.
    return -(100 * (s.yellow + 2 * s.red) + (s.red != 0));
}

int32_t VZDB_getTeamStatsKeyValue(uint32_t teamId, int32_t key) {
    if (key != 7 && key != 8) return 0;
    const DBLIST &list = DBLists[DB_SORTPLAYER];
    // This refills the "sort player" list, so it must not run while a caller still needs the
    // entries there.
    int32_t n = VZDB_listPlayersOfTeam(teamId), total = 0;
    for (int32_t e = 0; e < n; e++) {
        VZDBPLAYERSTATS s;
        if (VZDB_readPlayerStats(&s, teamId, LE_read32(list.data + 4 * e) & 0xFFFF, DBSTATS_TOTALS) >= 0)
            total += key == 7 ? s.goals : s.points;
    }
    return total;
}

void VZDB_sortAllPlayerStats(int32_t key) {
    if (key != 2 && key != 3) return;
    DBLIST *list = &DBLists[DB_SORTPLAYER];
    VZDB_clearListNodes(list);
    for (int32_t i = 0; i < stats().count; i++) VZDB_addToSortList(list, LE_read32(recordAt(i)));
    if (list->count < 2) return;
    // Each key is worked out once here instead of at each comparison. If the memory is refused,
    // the list stays filled but in key order.
    int16_t *keys = static_cast<int16_t *>(MEM_alloc("db", 2 * list->count, 0));
    if (!keys) return;
    for (int32_t e = 0; e < list->count; e++) {
        int32_t i = VZDB_findRecordStats(&stats(), LE_read32(list->data + 4 * e));
        int32_t goals = 0, points = 0, reds = 0;
        if (i >= 0) sums(recordAt(i), &goals, &points, &reds);
        keys[e] = static_cast<int16_t>(key == 2 ? -goals : -points);
    }
    // Sorts the negated totals ascending, which leaves the highest total at the front of the list.
    VZDB_qsortQuick(list, keys, 0, list->count - 1);
    MEM_free(keys);
}

int32_t VZDB_getNumPlayerStats() { return stats().count; }
