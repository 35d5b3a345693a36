// Team line-ups and custom line-up records; see vzdbmanage.h.
#include "cmn/src/db/vzdbmanage.h"

#include <cstring>

#include "cmn/src/ai/tact/formation.h"
#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbfields.h"
#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbresolve.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/db/vzdbtransfer.h"
#include "core/lebytes.h"

namespace {

enum {
    CAPTAINAT = 2,
    WORDAT = 4,
    VALUESAT = 8,
    STARTERSAT = 16,
    SQUADAT = 60,
    ROLESAT = 220,
    STOREDAT = 240,
    LISTMAX = DBROSTER_MAX,
};

uint32_t defaultFlags;

const int8_t pos2line[36] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2,  2,  2,  2,
                             2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, -1, -1, -1, -1};

const uint8_t dotCount[4][15] = {
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0},
    {3, 3, 4, 4, 4, 5, 5, 5, 5, 0, 0, 0, 0, 0, 0},
    {2, 3, 3, 0, 3, 4, 4, 4, 4, 4, 5, 5, 5, 5, 1},
    {1, 2, 2, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

DBLIST &manages() { return DBLists[DB_TEAMMANAGE]; }
int32_t teamIndex(uint32_t teamId) { return VZDB_findRecordNext(&DBLists[DB_TEAM], teamId & 0xFFFF, nullptr); }
// A table without data gives the same -1 as a team without a record, so callers need one test for
// both.
int32_t customIndex(uint32_t teamId) {
    return manages().data ? VZDB_findRecordNext(&manages(), teamId & 0xFFFF, nullptr) : -1;
}
uint8_t *customAt(int32_t i) { return manages().data + manages().recordSize * i; }

bool holds(uint32_t id, const uint16_t *ids, int32_t n) {
    for (int32_t k = 0; k < n; k++)
        if (ids[k] == id) return true;
    return false;
}

// The list of players handed to the resolution, at most LISTMAX.
struct List {
    VZDBLISTENTRY entries[LISTMAX];
    int32_t count = 0;
    // An entry past the limit is dropped silently. The braces follow the field order shirt, mark,
    // id, which differs from the parameter order.
    void add(uint16_t id, uint8_t shirt, uint8_t mark) {
        if (count < LISTMAX) entries[count++] = {shirt, mark, id};
    }
    bool has(uint16_t id) const {
        for (int32_t e = 0; e < count; e++)
            if (entries[e].playerId == id) return true;
        return false;
    }
};

// Squad, transfers in and out of a team: the ids VZDB_isPlayerValid judges by.
struct Validity {
    // The arrays start uninitialised; just the first squadCount, inCount and outCount ids may be
    // read.
    uint16_t squad[DBTEAM_SQUADMAX], in[DBMANAGE_SQUAD], out[DBMANAGE_SQUAD];
    int32_t squadCount = 0, inCount = 0, outCount = 0;
    // Id 0 marks an empty slot, so it is turned down before the lists are searched.
    bool valid(uint32_t id) const {
        return id && VZDB_isPlayerValid(id, squad, squadCount, in, inCount, out, outCount);
    }
};

void lineCountsOf(VZDBMANAGE &m) {
    _VZDB_updateFormationLineCounts(FORMATION_getFormationIndexed(m.reducedFormation), m.lineCounts);
}

// Step of a custom record: its line-up fields, list and stored places.
void fromCustom(VZDBMANAGE &m, const uint8_t *c, const Validity &v, List &list) {
    uint32_t word = LE_read32(c + WORDAT), values = LE_read32(c + VALUESAT);
    m.benchSize = static_cast<uint8_t>(word & 0x7FF);
    // The cast keeps bits 11 to 18 and drops the reduced formation above them: word 4743173 (bench
    // 5, formation 12, reduced 9) shifts to 2316, whose low byte is 12. The stored reduced
    // formation is not read back; both fields start from the full one.
    m.formation = m.reducedFormation = static_cast<uint8_t>(word >> 11);
    m.lineup2 = static_cast<uint8_t>(values >> 4 & 3);
    m.lineup1 = static_cast<uint8_t>(values >> 6 & 3);
    lineCountsOf(m);
    for (int32_t s = 0; s < DBMANAGE_STARTERS; s++) {
        const uint8_t *at = c + STARTERSAT + 4 * s;
        m.starters[s] = {at[0], static_cast<int8_t>(at[1]), static_cast<uint16_t>(LE_read16(at + 2))};
    }
    for (int32_t s = 0; s < DBMANAGE_SQUAD; s++) {
        const uint8_t *at = c + SQUADAT + 4 * s;
        m.squad[s] = {at[0], static_cast<int8_t>(at[1]), static_cast<uint16_t>(LE_read16(at + 2))};
    }
    for (int32_t k = 0; k < DBMANAGE_ROLES; k++) m.roles[k] = static_cast<uint16_t>(LE_read16(c + ROLESAT + 2 * k));
    // Players who have left the team stay in the slots copied above but do not enter the list, and
    // the list is what the line-up is rebuilt from.
    for (const VZDBSLOT &s : m.starters)
        if (v.valid(s.playerId)) list.add(s.playerId, s.shirt, static_cast<uint8_t>(s.position));
    // The mark comes from the slot's index, not from its stored position: with a bench size of 5,
    // slots 0 to 4 are listed as bench and slots 5 onwards as reserves.
    for (int32_t s = 0; s < DBMANAGE_SQUAD; s++)
        if (v.valid(m.squad[s].playerId))
            list.add(m.squad[s].playerId, m.squad[s].shirt, s < m.benchSize ? DBMANAGE_BENCH : DBMANAGE_RESERVE);
    // k moves on just for a non-empty id, so the stored places end up without gaps. The remaining
    // ones keep the 255 set by VZDB_emptyManage.
    for (int32_t s = 0, k = 0; s < DBMANAGE_STARTERS; s++) {
        const uint8_t *at = c + STOREDAT + 4 * s;
        if (uint16_t id = static_cast<uint16_t>(LE_read16(at + 2))) m.stored[k++] = {0, at[0], id};
    }
    m.captain = static_cast<uint16_t>(LE_read16(c + CAPTAINAT));
}

// Step of a file record: its line-up fields, list and stored places.
void fromTeam(VZDBMANAGE &m, const uint8_t *r, int32_t entries, const Validity &v, List &list) {
    m.formation = m.reducedFormation = static_cast<uint8_t>(VZDB_bits(r, 15, 13, 6));
    m.lineup1 = static_cast<uint8_t>(VZDB_bits(r, 14, 23, 4));
    m.lineup2 = static_cast<uint8_t>(VZDB_bits(r, 14, 27, 4));
    lineCountsOf(m);
    for (int32_t k = 0; k < DBMANAGE_ROLES; k++) m.roles[k] = static_cast<uint16_t>(LE_read16(r + 64 + 2 * k));
    // One pass fills both results, under different tests. The list takes valid players alone,
    // while a stored place needs just an id and a place below 32, so a starter who was transferred
    // out still keeps his stored place.
    for (int32_t e = 0, k = 0; e < entries; e++) {
        const uint8_t *at = r + DBTEAM_SQUADAT + 4 * e;
        uint16_t id = static_cast<uint16_t>(LE_read16(at));
        if (v.valid(id)) list.add(id, at[2], at[3]);
        if (id && at[3] < DBMANAGE_BENCH && k < DBMANAGE_STARTERS) m.stored[k++] = {0, at[3], id};
    }
    m.captain = static_cast<uint16_t>(LE_read16(r + 10));
}

// Writes slots from the first until the first empty id.
void packSlots(uint8_t *at, const VZDBSLOT *slots, int32_t n) {
    // Slots after a gap are not written: with ids 7, 9, 0, 4 just 7 and 9 reach the record. The
    // target must be zeroed beforehand, since the rest is left as it was.
    for (int32_t s = 0; s < n && slots[s].playerId; s++, at += 4) {
        at[0] = slots[s].shirt;
        at[1] = static_cast<uint8_t>(slots[s].position);
        VZDB_put16(at + 2, slots[s].playerId);
    }
}

}  // namespace

void VZDB_emptyManage(VZDBMANAGE *manage) {
    // Zero is a real position code, the goalkeeper's, so clearing the memory is not enough and the
    // positions need their own empty values afterwards.
    std::memset(manage, 0, sizeof *manage);
    for (VZDBSLOT &s : manage->starters) s.position = -1;
    for (VZDBSLOT &s : manage->squad) s.position = -1;
    for (VZDBPLACE &p : manage->stored) p.position = DBMANAGE_NOPLACE;
}

namespace {

// The line-up of the team with file record i and id teamId.
void readLineup(VZDBMANAGE &m, uint16_t teamId, int32_t i, int32_t flags) {
    m.teamId = teamId;
    const uint8_t *r = VZDB_getRawTeam(i);
    Validity v;
    // Transfers and squad ids must be complete before either record is read, because both readers
    // filter their players through v.
    VZDB_fillTransfers(teamId, v.in, v.out, &v.inCount, &v.outCount, DBMANAGE_SQUAD);
    int32_t entries = static_cast<int32_t>(VZDB_bits(r, 14, 9, 6));
    // The count comes from the record's bits, so it is capped to the size of v.squad before it
    // drives any loop.
    if (entries > DBTEAM_SQUADMAX) entries = DBTEAM_SQUADMAX;
    for (int32_t e = 0; e < entries; e++)
        if (uint16_t id = static_cast<uint16_t>(LE_read16(r + DBTEAM_SQUADAT + 4 * e))) v.squad[v.squadCount++] = id;
    List list;
    int32_t c = customIndex(teamId);
    // A custom record replaces the file record's line-up entirely; the squad ids used for validity
    // still come from the file record.
    if (c >= 0) {
        flags = static_cast<int32_t>(static_cast<uint32_t>(flags) | DBM_CUSTOM);
        fromCustom(m, customAt(c), v, list);
    } else {
        fromTeam(m, r, entries, v, list);
    }
    // Newly arrived players may be in neither record, so they join as reserves with shirt 0. The
    // check keeps a player already placed by a custom record from being listed twice.
    for (int32_t k = 0; k < v.inCount; k++)
        if (!list.has(v.in[k])) list.add(v.in[k], 0, DBMANAGE_RESERVE);
    // With six players or fewer nothing is resolved: the starters are emptied and everyone goes
    // into the squad in list order, keeping his shirt and listed place or mark.
    if (list.count >= 7) {
        MANAGE_resolveManage(&m, list.entries, list.count, flags);
    } else {
        for (VZDBSLOT &s : m.starters) s = {0, -1, 0};
        for (VZDBSLOT &s : m.squad) s = {0, -1, 0};
        for (int32_t e = 0; e < list.count; e++)
            m.squad[e] = {list.entries[e].shirt, static_cast<int8_t>(list.entries[e].position),
                          list.entries[e].playerId};
    }
}

}  // namespace

int32_t VZDB_readManageData(VZDBTEAM *team, int32_t flags) {
    VZDB_emptyManage(&team->manage);
    const int32_t i = teamIndex(team->teamId);
    // An absent team leaves the emptied line-up in place, and the result is still 1.
    if (i >= 0) readLineup(team->manage, team->teamId, i, flags);
    return 1;
}

// The line-up alone: what VZDB_readTeam would leave in its manage, without
// the names, kits and ratings it reads besides.
int32_t VZDB_readManage(VZDBMANAGE *out, uint32_t teamId, int32_t flags) {
    VZDBMANAGE m;
    VZDB_emptyManage(&m);
    const int32_t i = teamIndex(teamId);
    // The id is taken from the record because the search uses just the low 16 bits of teamId:
    // 0x10005 finds team 5, and 5 is what the line-up then carries.
    if (i >= 0) readLineup(m, static_cast<uint16_t>(LE_read16(VZDB_getRawTeam(i))), i, flags);
    *out = m;
    return 1;
}

int32_t VZDB_readManageFormation(VZDBMANAGE *out, uint32_t teamId, int32_t, int32_t, int32_t flags) {
    return VZDB_readManage(out, teamId, flags);
}

int32_t VZDB_resolveManage(VZDBMANAGE *manage, uint32_t teamId, int32_t flags) {
    if (teamIndex(teamId) < 0) return 0;
    // The players are copied out first, since the resolution writes into the same manage they come
    // from. Empty slots are skipped, and transfers are not consulted here.
    List list;
    for (const VZDBSLOT &s : manage->starters)
        if (s.playerId) list.add(s.playerId, s.shirt, static_cast<uint8_t>(s.position));
    for (const VZDBSLOT &s : manage->squad)
        if (s.playerId) list.add(s.playerId, s.shirt, static_cast<uint8_t>(s.position));
    MANAGE_resolveManage(manage, list.entries, list.count,
                         static_cast<int32_t>(static_cast<uint32_t>(flags) | DBM_CUSTOM));
    return 1;
}

int32_t VZDB_writeManage(VZDBMANAGE *manage, uint32_t teamId, int32_t flags) {
    if (teamIndex(teamId) < 0 || !manages().data) return 0;
    int32_t c = VZDB_createRecordBackup(0, &manages(), teamId & 0xFFFF, 0);
    if (c < 0) return 0;
    uint8_t *r = customAt(c);
    // Clears the whole record, because the packing below stops at the first empty id and would
    // otherwise leave old slots behind it. The team id has to be written after this.
    std::memset(r, 0, DBMANAGE_RECORDBYTES);
    VZDB_put16(r, teamId);
    // Runs before anything is packed, so the record holds the resolved line-up; the caller's
    // manage is changed as well. The result needs no check, as the team was found above.
    VZDB_resolveManage(manage, teamId, flags);
    // Uses placesInUse as it stands after the resolution, so this line cannot move above it.
    manage->reducedFormation =
        static_cast<uint8_t>(AIFORM_reduceFormationIndexToNPlayers(manage->formation, manage->placesInUse));
    LE_write32(r + VALUESAT,
               static_cast<uint32_t>(manage->lineup2 & 3) << 4 | static_cast<uint32_t>(manage->lineup1 & 3) << 6);
    // Bench 5, formation 12 and reduced formation 9 give 5 + 24576 + 4718592 = 4743173, the layout
    // fromCustom takes apart.
    LE_write32(r + WORDAT, static_cast<uint32_t>(manage->benchSize) | static_cast<uint32_t>(manage->formation) << 11 |
                               static_cast<uint32_t>(manage->reducedFormation) << 19);
    packSlots(r + STARTERSAT, manage->starters, DBMANAGE_STARTERS);
    packSlots(r + SQUADAT, manage->squad, DBMANAGE_SQUAD);
    for (int32_t k = 0; k < DBMANAGE_ROLES; k++) VZDB_put16(r + ROLESAT + 2 * k, manage->roles[k]);
    uint8_t *at = r + STOREDAT;
    // A stored place has its position in byte 0, where a slot has its shirt, so packSlots cannot
    // write these.
    for (int32_t s = 0; s < DBMANAGE_STARTERS && manage->stored[s].playerId; s++, at += 4) {
        at[0] = manage->stored[s].position;
        VZDB_put16(at + 2, manage->stored[s].playerId);
    }
    VZDB_put16(r + CAPTAINAT, manage->captain);
    return 1;
}

int32_t VZDB_writeManageFormation(VZDBMANAGE *manage, uint32_t teamId, int32_t, int32_t flags) {
    return VZDB_writeManage(manage, teamId, flags);
}

int32_t VZDB_teamHasCustomManageData(uint32_t teamId) { return customIndex(teamId) >= 0 ? 1 : 0; }

int32_t VZDB_deleteTeamCustomManageData(uint32_t teamId) {
    if (customIndex(teamId) < 0) return 0;
    return VZDB_delRecord(&manages(), teamId & 0xFFFF, 0);
}

int32_t VZDB_reduceFormation(VZDBMANAGE *manage, uint8_t *lineCounts) {
    const uint8_t *record = FORMATION_getFormationIndexed(manage->reducedFormation);
    if (!record) return 1;
    // The extra zero byte ends the name even when it fills the whole field. With no record or no
    // formation of that name, manage and lineCounts stay unchanged and the result is still 1.
    char fallback[FORMATION_FALLBACKBYTES + 1] = {};
    std::memcpy(fallback, record + FORMATION_FALLBACKAT, FORMATION_FALLBACKBYTES);
    const uint8_t *next = FORMATION_getFormationNamed(fallback);
    if (!next) return 1;
    manage->reducedFormation = static_cast<uint8_t>(FORMATION_getFormationIndex(next));
    _VZDB_updateFormationLineCounts(next, lineCounts);
    return 1;
}

void VZDB_setDefaultFlags(uint32_t flags) { defaultFlags = flags; }
void VZDB_clearDefaultFlags(uint32_t mask) { defaultFlags &= ~mask; }
uint32_t VZDB_getDefaultFlags() { return defaultFlags; }

VZDBSLOT *VZDB_getPlayerPositionDef(VZDBMANAGE *manage, uint32_t playerId) {
    if (!playerId) return nullptr;
    // A starter slot with position -1 does not count, so the search goes on into the squad. The
    // pointer returned refers into manage itself.
    for (VZDBSLOT &s : manage->starters)
        if (s.position >= 0 && s.playerId == playerId) return &s;
    for (VZDBSLOT &s : manage->squad)
        if (s.playerId == playerId) return &s;
    return nullptr;
}

int32_t VZDB_isPlayerValid(uint32_t playerId, const uint16_t *squadIds, int32_t squadCount, const uint16_t *inIds,
                           int32_t inCount, const uint16_t *outIds, int32_t outCount) {
    // Leaving outweighs the other lists: a player both in the squad and among the transfers out is
    // not valid.
    if (holds(playerId, outIds, outCount)) return 0;
    return holds(playerId, inIds, inCount) || holds(playerId, squadIds, squadCount) ? 1 : 0;
}

int32_t VZDB_getNumManageLeague() {
    int32_t n = 0;
    for (int32_t c = 0; manages().data && c < manages().count; c++) {
        int32_t i = teamIndex(LE_read16(customAt(c)));
        // Adds 1 or 0. A record whose team is no longer found adds 0 and so falls into
        // VZDB_getNumManageNational, which is the remainder: 5 records with 3 counted here leave
        // 2.
        n += i >= 0 && VZDB_bits(VZDB_getRawTeam(i), 14, 7, 1);
    }
    return n;
}

int32_t VZDB_getNumManageNational() { return (manages().data ? manages().count : 0) - VZDB_getNumManageLeague(); }

int32_t VZDB_pos2line(int32_t position) { return position >= 0 && position < 36 ? pos2line[position] : -1; }

int32_t MANAGE_countDots(int32_t index, int32_t line) {
    // The table is indexed by line first, the reverse of the parameter order; anything out of
    // range gives 0.
    return line >= 0 && line < 4 && index >= 0 && index < 15 ? dotCount[line][index] : 0;
}

int32_t MANAGE_countPos(const uint8_t *lineCounts) {
    return lineCounts[0] + lineCounts[1] + lineCounts[2] + lineCounts[3];
}

int32_t MANAGE_fillFieldPositions(int32_t formationIndex, VZDBSLOT *starters) {
    // Shirts and ids are cleared too, so slots beyond the formation's places stay empty with
    // position -1.
    for (int32_t s = 0; s < DBMANAGE_STARTERS; s++) starters[s] = {0, -1, 0};
    int32_t places[1 + FORMATION_OUTFIELD];
    int32_t n = FORMATION_getPositions(formationIndex, places);
    for (int32_t s = 0; s < n; s++) starters[s].position = static_cast<int8_t>(places[s]);
    return n;
}

void _VZDB_updateFormationLineCounts(const uint8_t *formation, uint8_t *lineCounts) {
    // Clearing first makes a null formation come out as 1, 0, 0, 0.
    std::memset(lineCounts, 0, 4);
    int32_t places[1 + FORMATION_OUTFIELD];
    int32_t n = formation ? FORMATION_getPositions(FORMATION_getFormationIndex(formation), places) : 0;
    for (int32_t p = 1; p < n; p++) {
        int32_t line = VZDB_pos2line(places[p]);
        if (line > 0) lineCounts[line]++;
    }
    lineCounts[0] = 1;
}
