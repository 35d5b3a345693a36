// Match mode; see vzdbmatch.h.
#include "cmn/src/db/vzdbmatch.h"

#include <cstring>
#include <initializer_list>

#include "cmn/src/db/vzdbchanges.h"
#include "cmn/src/db/vzdbfields.h"
#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbsort.h"
#include "cmn/src/db/vzdbsquad.h"
#include "cmn/src/db/vzdbstrings.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/db/vzdbtransfer.h"
#include "cmn/src/db/vzlist.h"
#include "cmn/src/lang/dblang.h"
#include "cmn/src/options/options.h"
#include "core/kova.h"
#include "core/lebytes.h"
#include "core/mem.h"

void *VZDB_ingame_mem_save[DB_TABLES];

namespace {

enum {
    TEAMNAME_BYTES = 260, TEAMNAME_ALLOWANCE = 130, FIRST_BYTES = 36, FIRST_ALLOWANCE = 18, SECOND_BYTES = 60,
    SECOND_ALLOWANCE = 30, NOTEAM = 0x7FFF, SORTBYID_TEAM = 5, SORTBYID_PLAYER = 6, MINBLOCK = 16,
};

// Saved at entry, in this order; the groups too, so that custom groups
// outlive the match as their names do.
const int32_t savedTables[] = {DB_TRANSFER,    DB_TEAM,        DB_TEAMNAME,   DB_PLAYER,
                               DB_PLAYERFNAME, DB_PLAYERSNAME, DB_PLAYERLINK, DB_GROUP};
// Reduced during a match, in the order their blocks are freed and moved.
const int32_t switchedTables[] = {DB_PLAYER, DB_PLAYERFNAME, DB_PLAYERSNAME, DB_PLAYERLINK,
                                  DB_TEAM,   DB_TEAMNAME,    DB_TRANSFER};
// Given fresh blocks on the way back, in this order.
const int32_t restoredTables[] = {DB_TEAM, DB_PLAYER, DB_TRANSFER, DB_TEAMNAME, DB_PLAYERFNAME, DB_PLAYERSNAME,
                                  DB_PLAYERLINK};

const uint8_t noFirstName[2] = {0xFF, 0xFF};
const uint8_t emptyName[2] = {0, 0};

bool matchMode, reduced;

DBLIST &full(int32_t t) { return DBLists[t]; }
DBLIST &small(int32_t t) { return ingameDBLists[t]; }

struct Name {
    const uint8_t *bytes;
    int32_t length;
};

Name nameIn(int32_t table, int32_t index) {
    const void *list = full(table).data;
    const void *r = list && index >= 0 ? VZLIST_GetRecord(list, index) : nullptr;
    if (!r) return {emptyName, 2};
    return {static_cast<const uint8_t *>(r), VZLIST_GetRecordLength(list, index)};
}

// The name record a team reads: its own index for a file team, its name
// index for an edited or created one.
Name teamName(int32_t teamIndex) {
    const uint8_t *r = full(DB_TEAM).data + teamIndex * DB_TEAMBYTES;
    bool custom = VZDB_customKind(&full(DB_TEAM), teamIndex) != 0;
    return nameIn(DB_TEAMNAME, custom ? static_cast<int32_t>(LE_read16(r + 8)) : teamIndex);
}

struct PlayerNames {
    Name first, second;
    uint32_t flags;
};

PlayerNames playerNames(int32_t playerIndex) {
    const DBLIST &links = full(DB_PLAYERLINK);
    if (playerIndex >= links.count) return {{noFirstName, 2}, {emptyName, 2}, 0};
    const uint8_t *link = links.data + playerIndex * DB_LINKBYTES;
    PlayerNames n{nameIn(DB_PLAYERFNAME, static_cast<int32_t>(LE_read16(link + 2))),
                  nameIn(DB_PLAYERSNAME, static_cast<int32_t>(LE_read16(link + 4))), LE_read16(link)};
    // An empty first name: the marker of no first name, or, where the stored
    // string has no initial (and the marker would read as a character), an
    // empty string.
    if (n.first.length == 0) n.first = n.flags & DBLINK_NOINITIAL ? Name{emptyName, 2} : Name{noFirstName, 2};
    return n;
}

// A string-list block for n records of total bytes: the planned size, or
// more when the records or their allowance need it.
int32_t listBytes(int32_t n, int32_t perRecord, int32_t allowance, int64_t total) {
    int64_t size = static_cast<int64_t>(n) * perRecord;
    int64_t byAllowance = VZLIST_HEADER + 1 + static_cast<int64_t>(n) * (allowance + 4);
    int64_t byRecords = VZLIST_HEADER + 1 + 4 * static_cast<int64_t>(n) + total;
    if (byAllowance > size) size = byAllowance;
    if (byRecords > size) size = byRecords;
    return size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(size);
}

void freeReduced() {
    for (int32_t t : switchedTables) {
        MEM_free(small(t).data);
        small(t).data = nullptr;
    }
}

void freeSaved() {
    for (void *&block : VZDB_ingame_mem_save) {
        MEM_free(block);
        block = nullptr;
    }
}

// A reduced table: the full descriptor without records or custom room, with
// a cleared block of bytes from the top of the default class.
bool startReduced(int32_t t, int32_t capacity, int32_t bytes) {
    DBLIST &s = small(t);
    s = full(t);
    s.count = s.customCount = s.undoMark = s.customMax = 0;
    s.capacity = capacity;
    s.dataSize = bytes;
    s.data = static_cast<uint8_t *>(MEM_alloc(full(t).name, bytes < MINBLOCK ? MINBLOCK : bytes, MEMF_TOP));
    if (!s.data) {
        KOVA_abortmessage("Cannot allocate the match's database table %s (%d bytes)\n", full(t).name, bytes);
        return false;
    }
    MEM_clear(s.data, bytes < MINBLOCK ? MINBLOCK : bytes);
    return true;
}

bool startReducedList(int32_t t, int32_t n, int32_t bytes, int32_t allowance) {
    if (!startReduced(t, n, bytes)) return false;
    VZLIST_InitList(small(t).data, static_cast<uint32_t>(allowance), static_cast<uint32_t>(bytes));
    VZLIST_AllocSpace(small(t).data, n);
    return true;
}

void appendName(int32_t t, const Name &name) {
    VZLIST_AddRecord(small(t).data, name.bytes, name.length);
    small(t).count = static_cast<int32_t>(VZLIST_word(small(t).data, 0));
}

int32_t sortEntry(int32_t list, int32_t i) { return static_cast<int32_t>(LE_read32(DBLists[list].data + 4 * i)); }

// The sorted custom and match teams, the placeholder after them.
bool reduceTeams(int32_t home, int32_t away) {
    const DBLIST &teams = full(DB_TEAM);
    DBLIST *sort = &DBLists[DB_SORTTEAM];
    VZDB_listTeamsCustom();
    for (int32_t id : {home, away})
        if (VZDB_findRecordNext(&teams, static_cast<uint32_t>(id), nullptr) >= 0)
            VZDB_addToSortList(sort, static_cast<uint32_t>(id));
    VZDB_sortList(sort, SORTBYID_TEAM, 0);
    // A custom team that plays is listed once: the reduced table's records,
    // their name records and the list's positions stay aligned.
    int32_t kept = 0;
    for (int32_t i = 0; i < sort->count; i++)
        if (kept == 0 || sortEntry(DB_SORTTEAM, i) != sortEntry(DB_SORTTEAM, kept - 1))
            LE_write32(sort->data + 4 * kept++, static_cast<uint32_t>(sortEntry(DB_SORTTEAM, i)));
    sort->count = kept;
    const int32_t n = sort->count;
    int64_t total = 0;
    int32_t last = -1;
    for (int32_t i = 0; i < n; i++) {
        last = VZDB_findRecordNext(&teams, static_cast<uint32_t>(sortEntry(DB_SORTTEAM, i)), nullptr);
        total += teamName(last).length;
    }
    total += last >= 0 ? teamName(last).length : 2;
    if (!startReduced(DB_TEAM, n + 1, (n + 1) * DB_TEAMBYTES) ||
        !startReducedList(DB_TEAMNAME, n + 1, listBytes(n + 1, TEAMNAME_BYTES, TEAMNAME_ALLOWANCE, total),
                          TEAMNAME_ALLOWANCE))
        return false;
    DBLIST &reducedTeams = small(DB_TEAM);
    Name lastName{emptyName, 2};
    for (int32_t i = 0; i < n; i++) {
        uint32_t id = static_cast<uint32_t>(sortEntry(DB_SORTTEAM, i));
        int32_t from = VZDB_findRecordNext(&teams, id, nullptr);
        int32_t to = VZDB_addRecord(&reducedTeams, id);
        uint8_t *r = reducedTeams.data + to * DB_TEAMBYTES;
        std::memcpy(r, teams.data + from * DB_TEAMBYTES, DB_TEAMBYTES);
        lastName = teamName(from);
        appendName(DB_TEAMNAME, lastName);
        VZDB_put16(r + 8, static_cast<uint32_t>(i));
    }
    int32_t count = reducedTeams.count;
    int32_t p = VZDB_addRecord(&reducedTeams, DBMATCH_PLACEHOLDERTEAM);
    if (p >= 0 && reducedTeams.count > count) {
        uint8_t *r = reducedTeams.data + p * DB_TEAMBYTES;
        VZDB_put16(r, DBMATCH_PLACEHOLDERTEAM);
        VZDB_put16(r + 8, static_cast<uint32_t>(n));
    }
    appendName(DB_TEAMNAME, lastName);
    return true;
}

// Every transfer, its teams as reduced team indexes: a match team's own,
// any other (or none) the placeholder's.
bool reduceTransfers(int32_t home, int32_t away) {
    const DBLIST &transfers = full(DB_TRANSFER), &teams = full(DB_TEAM);
    const int32_t n = transfers.count;
    if (!startReduced(DB_TRANSFER, n, n * DBTRANSFER_BYTES)) return false;
    DBLIST &out = small(DB_TRANSFER);
    out.customMax = transfers.customMax;
    out.count = n;
    const int32_t placeholder = VZDB_findRecordNext(&small(DB_TEAM), DBMATCH_PLACEHOLDERTEAM, nullptr);
    for (int32_t k = 0; k < n; k++) {
        uint8_t *r = out.data + k * DBTRANSFER_BYTES;
        std::memcpy(r, transfers.data + k * DBTRANSFER_BYTES, DBTRANSFER_BYTES);
        for (int32_t at : {4, 6}) {
            int32_t index = static_cast<int32_t>(LE_read16(r + at));
            int32_t id = index == NOTEAM || index >= teams.count ? 0 : static_cast<int32_t>(LE_read16(teams.data + index * DB_TEAMBYTES));
            int32_t ref = placeholder;
            if (id != 0 && (id == home || id == away))
                ref = VZDB_findRecordNext(&small(DB_TEAM), static_cast<uint32_t>(id), nullptr);
            VZDB_put16(r + at, static_cast<uint32_t>(ref));
        }
    }
    return true;
}

// The custom players and the squads of the reduced teams, in id order, each
// with his names and a link to them.
bool reducePlayers() {
    const DBLIST &players = full(DB_PLAYER), &teams = small(DB_TEAM);
    VZDB_listPlayersCustom();
    for (int32_t t = 0; t < teams.count; t++) {
        uint32_t id = LE_read16(teams.data + t * DB_TEAMBYTES);
        if (id != DBMATCH_PLACEHOLDERTEAM) VZDB_addPlayersFromTeam(id);
    }
    VZDB_sortPlayerList(SORTBYID_PLAYER, 0);
    const DBLIST &sort = DBLists[DB_SORTPLAYER];
    int32_t m = 0;
    int64_t firstBytes = 0, secondBytes = 0;
    for (int32_t i = 0; i < sort.count; i++) {
        int32_t j = VZDB_findRecordNext(&players, static_cast<uint32_t>(sortEntry(DB_SORTPLAYER, i) & 0xFFFF), nullptr);
        if (j < 0) continue;
        PlayerNames names = playerNames(j);
        firstBytes += names.first.length;
        secondBytes += names.second.length;
        m++;
    }
    if (!startReduced(DB_PLAYER, m, m * DB_PLAYERBYTES) ||
        !startReducedList(DB_PLAYERFNAME, m, listBytes(m, FIRST_BYTES, FIRST_ALLOWANCE, firstBytes), FIRST_ALLOWANCE) ||
        !startReducedList(DB_PLAYERSNAME, m, listBytes(m, SECOND_BYTES, SECOND_ALLOWANCE, secondBytes),
                          SECOND_ALLOWANCE) ||
        !startReduced(DB_PLAYERLINK, m, m * DB_LINKBYTES))
        return false;
    DBLIST &reducedPlayers = small(DB_PLAYER), &links = small(DB_PLAYERLINK);
    int32_t i = 0;
    for (int32_t e = 0; e < sort.count; e++) {
        uint32_t id = static_cast<uint32_t>(sortEntry(DB_SORTPLAYER, e) & 0xFFFF);
        int32_t j = VZDB_findRecordNext(&players, id, nullptr);
        if (j < 0) continue;
        // A player listed twice keeps one record; his link names the later copy of his names.
        int32_t r = VZDB_addRecord(&reducedPlayers, id);
        std::memcpy(reducedPlayers.data + r * DB_PLAYERBYTES, players.data + j * DB_PLAYERBYTES, DB_PLAYERBYTES);
        PlayerNames names = playerNames(j);
        appendName(DB_PLAYERFNAME, names.first);
        appendName(DB_PLAYERSNAME, names.second);
        uint8_t *link = links.data + r * DB_LINKBYTES;
        VZDB_put16(link, names.flags);
        VZDB_put16(link + 2, static_cast<uint32_t>(i));
        VZDB_put16(link + 4, static_cast<uint32_t>(i));
        links.count++;
        i++;
    }
    return true;
}

// Moves a reduced block from the top of the heap into an ordinary block.
void settle(int32_t t) {
    DBLIST &s = small(t);
    int32_t bytes = MEM_size(s.data);
    uint8_t *block = static_cast<uint8_t *>(MEM_alloc(s.name, bytes, 0));
    if (!block) {
        KOVA_abortmessage("Cannot allocate the match's database table %s (%d bytes)\n", s.name, bytes);
        return;  // the table keeps its block at the top
    }
    std::memcpy(block, s.data, static_cast<size_t>(bytes));
    MEM_free(s.data);
    s.data = block;
}

}  // namespace

int32_t VZDB_isMatchMode() { return matchMode ? 1 : 0; }

void VZDB_setDatabaseBackEnd() {
    if (matchMode) return;
    uint16_t ids[2];
    VZDB_getIngameTeams(&ids[0], &ids[1]);
    matchMode = true;
    reduced = false;
    if (!full(DB_TEAM).data || !full(DB_PLAYER).data) return;  // never bound: nothing to reduce
    freeSaved();
    for (int32_t t : savedTables) {
        VZDB_ingame_mem_save[t] = VZDB_saveTableToMemory(&full(t));
        if (!VZDB_ingame_mem_save[t]) {
            KOVA_abortmessage("Cannot save database table %s for the match\n", full(t).name);
            freeSaved();
            matchMode = false;
            return;
        }
    }
    for (int32_t t : switchedTables) small(t).data = nullptr;
    if (!reduceTeams(ids[0], ids[1]) || !reduceTransfers(ids[0], ids[1]) || !reducePlayers()) {
        freeReduced();
        freeSaved();
        matchMode = false;
        return;
    }
    for (int32_t t : switchedTables) {
        MEM_free(full(t).data);
        full(t).data = nullptr;
    }
    for (int32_t t : switchedTables) settle(t);
    for (int32_t t : switchedTables) {
        DBLIST swap = full(t);
        full(t) = small(t);
        small(t) = swap;
    }
    reduced = true;
}

void VZDB_setDatabaseFrontEnd() {
    if (!matchMode) return;
    matchMode = false;
    if (!reduced) return;
    reduced = false;
    for (int32_t t : switchedTables) {
        MEM_free(full(t).data);
        full(t) = small(t);
        DBLIST &d = full(t);
        d.data = nullptr;
        d.count = d.customCount = d.undoMark = 0;
    }
    for (int32_t t : restoredTables) {
        DBLIST &d = full(t);
        d.data = d.allocSize > 0 ? static_cast<uint8_t *>(MEM_alloc(d.name, d.allocSize, 0)) : nullptr;
        if (d.allocSize > 0 && !d.data)
            KOVA_abortmessage("Cannot allocate database table %s (%d bytes)\n", d.name, d.allocSize);
        d.dataSize = d.data ? d.allocSize : 0;
        if (d.data) MEM_clear(d.data, d.dataSize);
        d.recordFlags = nullptr;
        d.reserved = 0;
        d.sortTarget = nullptr;
        d.pairedTable = nullptr;
        d.count = d.baseCount = d.undoMark = 0;
    }
    DBLANG_PurgeDBLanguage();
    DBLANG_InitDBLanguage();
    DBLANG_SetDBLanguage(OPTIONS_getTextLanguage(OPTIONS_getCurrActiveOptions()));
    for (int32_t t = 0; t < DB_TABLES; t++) {
        void *&block = VZDB_ingame_mem_save[t];
        if (!block) continue;
        if (!VZDB_loadTableFromMemory(&full(t), block))
            KOVA_abortmessage("Cannot restore database table %s after the match\n", full(t).name);
        MEM_free(block);
        block = nullptr;
    }
}
