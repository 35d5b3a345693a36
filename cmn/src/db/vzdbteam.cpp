// Teams; see vzdbteam.h.
#include "cmn/src/db/vzdbteam.h"

#include <cstddef>
#include <cstring>

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbfields.h"
#include "cmn/src/db/vzdbgroup.h"
#include "cmn/src/db/vzdbtransfer.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbsort.h"
#include "cmn/src/db/vzdbstrings.h"
#include "cmn/src/db/vzlist.h"
#include "cmn/src/mathematics/aimath.h"
#include "core/lebytes.h"
#include "core/mem.h"

namespace {

// One packed field and the unpacked field it fills.
struct Field {
    // Words are 32 bits wide, so word 2 with shift 0 is the same u16 at byte 8 that nameIndexOf
    // reads directly.
    uint8_t word, shift, width;
    uint16_t offset;
    uint8_t size;
};

// Offset and size come from the member itself, so a change of its type in VZDBTEAM needs no edit
// in the table.
#define F(w, s, n, member) {w, s, n, offsetof(VZDBTEAM, member), sizeof(VZDBTEAM::member)}
// Serves reading only: VZDB_writeTeam stores its few values by hand, so a field added here is
// unpacked but not saved. The stored squad count (word 14, bits 9 to 14) is left out because
// squadCount is taken from the resolved line-up instead.
const Field fields[] = {
    F(0, 0, 16, teamId),   F(0, 16, 16, referenceId), F(1, 0, 8, rival1),    F(1, 16, 8, rival2),
    F(2, 0, 16, nameIndex), F(13, 0, 24, budget),     F(13, 24, 8, nation),  F(14, 0, 7, rank),
    F(14, 7, 1, club),     F(14, 8, 1, flagE),        F(14, 15, 2, customKind), F(14, 17, 4, valueF),
    F(14, 21, 1, flagG),   F(14, 22, 1, flagH),       F(15, 0, 6, valueI),   F(15, 6, 1, flagJ),
    F(15, 7, 3, valueK),   F(15, 10, 3, valueL),      F(15, 19, 2, valueM),  F(15, 21, 2, valueN),
    F(15, 23, 5, boards),  F(15, 28, 2, valueP),      F(15, 30, 1, flagQ),   F(15, 31, 1, flagR),
};
#undef F

// Kit fields: word A (0) or B (1) of the kit, first bit, width, and the
// byte of VZDBKIT.  The first nine (colours, values 4 to 9) are written.
struct KitField {
    // The member at is a plain byte index, which works because VZDBKIT is made of single bytes:
    // colours at 0 to 2, values 4 to 10 at 3 to 9, flag11 at 10.
    uint8_t inB, shift, width, at;
};
// The order matters: VZDB_writeTeam stops after the first WRITTENKITFIELDS entries, so the last
// two (value 10 and flag11) are read but not stored. A further written field has to go before
// them, with the count raised.
const KitField kitFields[] = {
    {0, 7, 5, 0}, {0, 12, 5, 1}, {0, 17, 5, 2}, {0, 22, 4, 3}, {0, 28, 2, 4}, {1, 0, 5, 5},
    {0, 5, 2, 6}, {0, 0, 5, 7},  {0, 30, 2, 8}, {0, 26, 2, 9}, {1, 5, 1, 10},
};
// Each unit limit is one below the matching array in VZDBTEAM (6, 15 and 40), which leaves room
// for a closing 0.
enum { WRITTENKITFIELDS = 9, WRITTENKITS = 3, UNITS_SHORT = 5, UNITS_MEDIUM = 14, UNITS_LONG = 39 };

// Points grow faster than the attribute: 5 counts 5, 7 counts 10 and 9 counts 20.
const uint8_t weight[10] = {0, 1, 1, 2, 3, 5, 8, 10, 15, 20};
const uint16_t none[] = {'n', 'o', 'n', 'e', 0};

DBLIST &teams() { return DBLists[DB_TEAM]; }
DBLIST &names() { return DBLists[DB_TEAMNAME]; }

int32_t indexOf(uint32_t teamId) { return VZDB_findRecordNext(&teams(), teamId & 0xFFFF, nullptr); }
uint8_t *raw(int32_t index) { return VZDB_getRawTeam(index); }
// Kind 0 is a file team as it came, 1 a file team edited through VZDB_writeTeam, 2 a team made by
// VZDB_createNewTeam.
int32_t kindOf(int32_t index) { return static_cast<int32_t>(VZDB_bits(raw(index), 14, 15, 2)); }
int32_t nameIndexOf(int32_t index) { return static_cast<int32_t>(LE_read16(raw(index) + 8)); }
uint32_t idOf(int32_t index) { return LE_read16(raw(index)); }
uint32_t squadCountOf(int32_t index) {
    // Six bits can hold up to 63 but the record has 40 entries, so a larger count is cut to keep
    // the slot loops inside the record.
    uint32_t n = VZDB_bits(raw(index), 14, 9, 6);
    return n > DBTEAM_SQUADMAX ? uint32_t{DBTEAM_SQUADMAX} : n;
}
uint32_t squadPlayer(int32_t index, uint32_t slot) { return LE_read16(raw(index) + DBTEAM_SQUADAT + 4 * slot); }
int32_t squadSlotOf(int32_t index, uint32_t playerId) {
    for (uint32_t s = 0; s < squadCountOf(index); s++)
        if (squadPlayer(index, s) == (playerId & 0xFFFF)) return static_cast<int32_t>(s);
    return -1;
}

uint8_t weightOf(uint8_t attribute) { return weight[attribute > 9 ? 9 : attribute]; }

// Drops custom team-name record nameIndex: later records move down one, and
// so do the name indexes of the teams that name them.  The file's names stay.
void dropName(int32_t nameIndex) {
    // Leaves before any index is touched when the name is one of the file's or the list refuses,
    // so team indexes and name records stay in step.
    if (nameIndex < names().baseCount || !VZLIST_DeleteRecord(names().data, nameIndex)) return;
    // With record 300 dropped, a team naming 302 now names 301, and one naming 299 is left as it
    // is.
    for (int32_t i = 0; i < teams().count; i++)
        if (nameIndexOf(i) > nameIndex) VZDB_put16(raw(i) + 8, static_cast<uint32_t>(nameIndexOf(i) - 1));
    names().count--;
    names().customCount--;
}

// Appends the ids of the teams that pass the test, in table order; the count.
template <typename Test>
int32_t listTeams(Test test) {
    // The listings share this one list, so a call replaces the result of the call before it.
    DBLIST *list = &DBLists[DB_SORTTEAM];
    VZDB_clearListNodes(list);
    for (int32_t i = 0; i < teams().count; i++)
        if (test(i)) VZDB_addToSortList(list, idOf(i));
    return list->count;
}

void ratingsOf(VZDBTEAM *out, const VZDBLISTENTRY *listed, int32_t n) {
    uint32_t sums[4] = {}, counts[4] = {};
    out->squadValue = 0;
    for (int32_t e = 0; e < n; e++) {
        VZDBPLAYER p;
        if (!VZDB_readPlayerFields(&p, listed[e].playerId)) continue;
        // Added before the position is looked at, so a player placed above 31 still counts towards
        // the value though not towards a rating.
        out->squadValue += p.value;
        const uint8_t *a = p.attributes;
        int line;
        uint32_t v;
        if (p.position == 0) {
            line = DBR_GOALKEEPING;
            // The line's main attribute counts double, here and in the lines below, so one player
            // gives at most 2 * 20 + 20 + 20 = 80.
            v = 2u * weightOf(a[DBA_SKILLS]) + weightOf(a[DBA_POSITIONING]) + weightOf(a[DBA_AGGRESSION]);
        } else if (p.position <= 8) {
            line = DBR_DEFENCE;
            v = 2u * weightOf(a[DBA_TACKLING]) + weightOf(a[DBA_AWARENESS]) + weightOf(a[DBA_STRENGTH]);
        } else if (p.position <= 25) {
            line = DBR_MIDFIELD;
            v = 2u * weightOf(a[DBA_PASSING]) + weightOf(a[DBA_AWARENESS]) + weightOf(a[DBA_BALLCONTROL]);
        } else if (p.position <= 31) {
            line = DBR_ATTACK;
            v = 2u * weightOf(a[DBA_SHOOTING]) + weightOf(a[DBA_BALLCONTROL]) + weightOf(a[DBA_SPEED]);
        } else {
            continue;
        }
        sums[line] += v;
        counts[line]++;
    }
    std::memset(out->ratings, 0, sizeof out->ratings);
    if (n == 0) return;
    const uint32_t minimum[4] = {2, 5, 5, 4};
    uint32_t total = 0;
    for (int line = 0; line < 4; line++) {
        // A thin line is divided by its minimum, which marks it down and also rules out a division
        // by zero. Three defenders at 20 points each give (60 + 2) / 5 = 12, while five of them
        // give (100 + 2) / 5 = 20.
        uint32_t d = counts[line] < minimum[line] ? minimum[line] : counts[line];
        uint32_t r = (sums[line] + d / 2) / d;
        out->ratings[line] = static_cast<uint8_t>(r > 40 ? 40 : r);
        total += out->ratings[line];
    }
    // The mean of the four lines without its fraction: 12, 20, 30 and 15 make 77, so 19.
    out->ratings[DBR_OVERALL] = static_cast<uint8_t>(total >> 2);
}

// Length of s, at most max units.
int32_t unitsOf(const uint16_t *s, int32_t max) {
    // A null name has length 0, so buildName never reads through a null part.
    int32_t n = 0;
    while (s && n < max && s[n]) n++;
    return n;
}

// Units held by a team-name record of the list: its allowance in units.
int32_t recordUnits() {
    int32_t bytes = names().data ? static_cast<int32_t>(VZLIST_word(names().data, 1)) : 0;
    return bytes / 2;
}

// Builds the name record (short, medium, long, second, each closed by
// 0xFFFF, then 0) into record; its length in units.  Parts are cut to
// their limits, and further (second long name first) to fit max units.
int32_t buildName(uint16_t *record, const uint16_t *const parts[4], int32_t max) {
    int32_t n[4] = {unitsOf(parts[0], UNITS_SHORT), unitsOf(parts[1], UNITS_MEDIUM), unitsOf(parts[2], UNITS_LONG),
                    unitsOf(parts[3], UNITS_LONG)};
    // The 5 stands for the four 0xFFFF and the final 0. Full names need 5 + 14 + 39 + 39 + 5 = 102
    // units; with max 96, six are over and the second long name shrinks to 33.
    int32_t over = n[0] + n[1] + n[2] + n[3] + 5 - max;
    for (int32_t p = 3; p >= 0 && over > 0; p--) {
        int32_t cut = n[p] < over ? n[p] : over;
        n[p] -= cut;
        over -= cut;
    }
    int32_t at = 0;
    for (int32_t p = 0; p < 4; p++) {
        for (int32_t i = 0; i < n[p]; i++) record[at++] = parts[p][i];
        record[at++] = 0xFFFF;
    }
    record[at++] = 0;
    return at;
}

// Repeats a draw at most this often before giving up.
enum { MAXDRAWS = 1000 };

bool groupHolds(const VZDBGROUP &g, uint32_t teamId) {
    for (int32_t m = 0; m < g.memberCount; m++)
        if (g.members[m] == teamId) return true;
    return false;
}

// Draws a file team for the group and adds it; false when no draw fits.
bool drawReplacement(uint32_t groupId) {
    for (int32_t draw = 0; draw < MAXDRAWS && teams().count > 0; draw++) {
        // The draw is taken as a team id, not as a table index, so it may hit an id that is not in
        // the table; such a draw is spent and the next one tried.
        uint32_t r = simrand() % static_cast<uint32_t>(teams().count);
        int32_t i = indexOf(r);
        if (i < 0 || kindOf(i) != 0) continue;
        VZDBGROUP g;
        // The group is read from the table on each try, so a caller must have written its own
        // changes back first.
        if (!VZDB_readGroup(&g, groupId) || groupHolds(g, r)) continue;
        if (VZDB_addTeamToGroup(groupId, r)) return true;
    }
    return false;
}

}  // namespace

int32_t VZDB_readTeam(VZDBTEAM *out, uint32_t teamId, int32_t flags) {
    int32_t i = indexOf(teamId);
    if (i < 0) return 0;
    // A null out makes the call a plain test of whether the team exists.
    if (!out) return 1;
    const uint8_t *r = raw(i);
    for (const Field &f : fields) VZDB_setMember(out, f.offset, f.size, VZDB_bits(r, f.word, f.shift, f.width));
    out->speechId = out->teamId;
    // The line-up has to be resolved first: the player list, and with it squad count, ratings and
    // squad value, is built from out->manage.
    VZDB_readManageData(out, flags);
    VZDBLISTENTRY listed[DBMANAGE_LISTMAX];
    int32_t n = VZDB_getListOfTeamPlayers(&out->manage, listed, 0);
    out->squadCount = static_cast<uint8_t>(n > DBTEAM_SQUADMAX ? int32_t{DBTEAM_SQUADMAX} : n);
    ratingsOf(out, listed, n);
    // Needs the squadValue that ratingsOf has just filled in.
    out->worth = out->budget + out->squadValue;
    // The adjustment may be negative and the sum may wrap, so bankroll has to be read as signed:
    // budget 10000 with -12000 gives -2000 after a cast to int32_t.
    out->bankroll = out->budget + static_cast<uint32_t>(VZDB_getTeamBankrollAdjustment(teamId));
    uint16_t buffer[DB_TEAMSTRING_UNITS] = {};
    int32_t kind = out->customKind;
    // Only kinds 1 and 2 follow their stored name index; a file team's name is looked up by its
    // own table index.
    VZDB_getTeamString(kind == 1 || kind == 2 ? out->nameIndex : i, buffer);
    // The names sit at fixed places in the buffer, with sizes equal to the arrays in VZDBTEAM;
    // these offsets must change together with the layout VZDB_getTeamString delivers.
    VZDB_strncpy(out->shortName, buffer + 1, 6);
    VZDB_strncpy(out->mediumName, buffer + 7, 15);
    VZDB_strncpy(out->longName, buffer + 22, 40);
    VZDB_strncpy(out->secondName, buffer + 63, 40);
    // Edited records close the second long name with a 0xFFFF too: not a character.
    int32_t end = unitsOf(out->secondName, 40);
    if (end > 0 && out->secondName[end - 1] == 0xFFFF) out->secondName[end - 1] = 0;
    for (int32_t k = 0; k < DBTEAM_KITS; k++) {
        uint8_t *kit = reinterpret_cast<uint8_t *>(&out->kits[k]);
        for (const KitField &f : kitFields) kit[f.at] = static_cast<uint8_t>(VZDB_bits(r, 3 + 2 * k + f.inB, f.shift, f.width));
    }
    return 1;
}

int32_t VZDB_customizeTeamName(VZDBTEAM *team, uint32_t, const uint16_t *longName, const uint16_t *secondName,
                               const uint16_t *mediumName, const uint16_t *shortName, int32_t forceNew) {
    if (!names().data) return 0;
    const uint16_t *const parts[4] = {shortName, mediumName, longName, secondName};
    // Room for four names at full length and the five closing units, 102 in all, so buildName
    // cannot run past the end.
    uint16_t record[UNITS_SHORT + UNITS_MEDIUM + 2 * UNITS_LONG + 5];
    int32_t units = buildName(record, parts, recordUnits());
    // A file team (kind 0) gets a new record even without forceNew, because its present one is the
    // file's own name.
    if ((team->customKind == 1 || team->customKind == 2) && !forceNew)
        return VZLIST_ChangeRecord(names().data, team->nameIndex, record, 2 * units);
    int32_t index = VZDB_appendName(&names(), record, 2 * units);
    if (index < 0) return 0;
    // Only the struct learns the new index; the caller has to store it in the raw record.
    team->nameIndex = static_cast<uint16_t>(index);
    return 1;
}

int32_t VZDB_writeTeam(VZDBTEAM *team, uint32_t teamId) {
    int32_t i = indexOf(teamId);
    if (i < 0) return 0;
    // The limit applies to the caller's struct; the budget is not among the values stored below.
    if (team->budget > DBTEAM_MAXBUDGET) team->budget = DBTEAM_MAXBUDGET;
    for (int32_t k = 0; k < WRITTENKITS; k++)
        for (uint8_t &c : team->kits[k].colour)
            if (c > DBTEAM_MAXCOLOUR) c = DBTEAM_MAXCOLOUR;
    // The kind's check comes before the name, so a refusal changes nothing.
    if (team->customKind == 0 && teams().customCount >= teams().customMax) return 0;
    if (!VZDB_customizeTeamName(team, teamId, team->longName, team->secondName, team->mediumName, team->shortName, 0))
        return 0;
    // The kind changes only after the name is written: while it is still 0, VZDB_customizeTeamName
    // appends a record instead of changing the file's. A second edit finds kind 1 and does not
    // raise the count again.
    if (team->customKind == 0) {
        team->customKind = 1;
        teams().customCount++;
    }
    uint8_t *r = raw(i);
    // The lookup used the argument but the id stored is the struct's, so the two must agree or the
    // record is renumbered.
    VZDB_put16(r, team->teamId);
    VZDB_put16(r + 8, team->nameIndex);
    VZDB_setBits(r, 14, 15, 2, team->customKind);
    for (int32_t k = 0; k < WRITTENKITS; k++) {
        const uint8_t *kit = reinterpret_cast<const uint8_t *>(&team->kits[k]);
        for (int32_t f = 0; f < WRITTENKITFIELDS; f++) {
            const KitField &kf = kitFields[f];
            VZDB_setClamped(r, 3 + 2 * k + kf.inB, kf.shift, kf.width, kit[kf.at]);
        }
    }
    return 1;
}

int32_t VZDB_createNewTeam(VZDBTEAM *out, uint32_t teamId) {
    DBLIST &t = teams();
    if (t.customCount >= t.customMax || t.count >= t.capacity) return 0;
    uint32_t id;
    int32_t i = VZDB_addCreatedRecord(&t, teamId, DBTEAM_FIRSTCREATEDID, &id);
    if (i < 0) return 0;
    std::memset(out, 0, sizeof *out);
    out->teamId = static_cast<uint16_t>(id);
    out->customKind = 2;
    // The last argument forces a new record. With kind 2 already set and nameIndex cleared to 0,
    // the name would otherwise be written over record 0.
    if (!VZDB_customizeTeamName(out, id, none, none, none, none, 1)) {
        // Takes the new team record back out; customCount has not been raised yet, so nothing else
        // needs undoing.
        VZDB_delRecord(&t, id, 0);
        return 0;
    }
    t.customCount++;
    uint8_t *r = raw(i);
    // Relies on the name just appended being the last record of the list.
    VZDB_put16(r + 8, static_cast<uint32_t>(names().count - 1));
    VZDB_setBits(r, 13, 0, 24, DBTEAM_NEWBUDGET);
    VZDB_setBits(r, 14, 0, 7, 10);
    VZDB_setBits(r, 14, 7, 1, 1);
    VZDB_setBits(r, 14, 15, 2, 2);
    // Reads the stored record back so that the caller gets the names, line-up and money in the
    // form any other team has.
    VZDB_readTeam(out, id, 0);
    return 1;
}

int32_t VZDB_delTeamName(uint32_t teamId) {
    int32_t i = indexOf(teamId);
    if (i < 0) return 0;
    int32_t kind = kindOf(i), nameIndex = nameIndexOf(i);
    // An edited team whose name index equals its table index uses the file's name, so there is
    // nothing to delete.
    if (!(kind == 2 || (kind == 1 && nameIndex != i))) return 0;
    // Pointed back at its own index before the drop, so the team does not go on naming a deleted
    // record.
    VZDB_put16(raw(i) + 8, static_cast<uint32_t>(i));
    dropName(nameIndex);
    return 1;
}

int32_t VZDB_delTeamCustom(uint32_t teamId) {
    int32_t i = indexOf(teamId);
    if (i >= 0) {
        // The name index is fetched now because the removal below takes away or resets the record
        // that holds it.
        int32_t nameIndex = nameIndexOf(i), index, resetIndex;
        // Must come before the removal, since it reads the team's id from the record at index i.
        if (kindOf(i) == 2) VZDB_dropTransferTeamIndex(i);
        if (VZDB_removeCustomizedRecord(&teams(), &DBLists[DB_TEAMRESET], teamId & 0xFFFF, &index, &resetIndex))
            dropName(nameIndex);
    }
    // Runs even for an id the table does not hold, so groups that still name a vanished team are
    // repaired as well.
    VZDB_resolveDeletedTeam(teamId, 1);
    return 1;
}

void VZDB_deleteAllCustomTeams() {
    // Runs from the end so that a removal moves only records already visited, and the smaller
    // indexes stay valid.
    for (int32_t i = teams().count - 1; i >= 0; i--) {
        if (kindOf(i) != 2) continue;
        uint32_t id = idOf(i);
        // Name and transfers go while the team record still exists, as both calls look it up.
        VZDB_delTeamName(id);
        VZDB_dropTransferTeamIndex(i);
        VZDB_delRecord(&teams(), id, 0);
        teams().customCount--;
    }
}

int32_t VZDB_addPlayerToTeam(uint32_t teamId, uint32_t playerId) {
    int32_t i = indexOf(teamId);
    if (i < 0 || kindOf(i) != 2 || !VZDB_readPlayer(nullptr, playerId)) return 0;
    uint32_t count = squadCountOf(i);
    // Refuses a full squad and a player already in it, so a player fills at most one slot.
    if (count >= DBTEAM_SQUADMAX || squadSlotOf(i, playerId) >= 0) return 0;
    uint8_t *e = raw(i) + DBTEAM_SQUADAT + 4 * count;
    VZDB_put16(e, playerId);
    e[2] = e[3] = 0;
    VZDB_setBits(raw(i), 14, 9, 6, count + 1);
    return 1;
}

int32_t VZDB_removePlayerFromTeam(uint32_t teamId, uint32_t playerId) {
    int32_t i = indexOf(teamId);
    if (i < 0 || kindOf(i) != 2 || !VZDB_readPlayer(nullptr, playerId)) return 0;
    return VZDB_removeFromRawSquad(teamId, playerId);
}

int32_t VZDB_removeFromRawSquad(uint32_t teamId, uint32_t playerId) {
    int32_t i = indexOf(teamId);
    if (i < 0) return 0;
    uint32_t count = squadCountOf(i);
    int32_t slot = squadSlotOf(i, playerId);
    if (count == 0 || slot < 0) return 0;
    uint8_t *squad = raw(i) + DBTEAM_SQUADAT;
    // Entries stay packed from slot 0. Removing slot 5 of 20 moves 14 entries (56 bytes) down,
    // then the old last entry is zeroed and the count becomes 19; for the last slot nothing is
    // moved.
    std::memmove(squad + 4 * slot, squad + 4 * (slot + 1), 4 * (count - 1 - static_cast<uint32_t>(slot)));
    std::memset(squad + 4 * (count - 1), 0, 4);
    VZDB_setBits(raw(i), 14, 9, 6, count - 1);
    return 1;
}

// Takes a table index, not a team id, and does not check its range.
int32_t VZDB_rawSquadHolds(int32_t teamIndex, uint32_t playerId) { return squadSlotOf(teamIndex, playerId) >= 0; }

int32_t VZDB_addTeamsFromGroup(uint32_t groupId) {
    // Appends without clearing, so several groups can be gathered in one list;
    // VZDB_listTeamsOfGroup clears it first.
    VZDB_forEachTeamOfGroup(groupId, [](uint32_t teamId) { VZDB_addToSortList(&DBLists[DB_SORTTEAM], teamId); });
    return 0;
}

int32_t VZDB_listTeamsOfGroup(uint32_t groupId) {
    VZDB_clearListNodes(&DBLists[DB_SORTTEAM]);
    VZDB_addTeamsFromGroup(groupId);
    return DBLists[DB_SORTTEAM].count;
}

int32_t VZDB_listTeamsCustom() { return listTeams([](int32_t i) { return kindOf(i) == 1 || kindOf(i) == 2; }); }

int32_t VZDB_listUserCreatedTeams() { return listTeams([](int32_t i) { return kindOf(i) == 2; }); }

int32_t VZDB_listUnassignedUserCreatedTeams() {
    // One byte for each possible 16-bit id, so marking and testing a team is a direct index with
    // no search.
    uint8_t *held = static_cast<uint8_t *>(MEM_alloc("db temp list", 0x10000, 0));
    if (!held) {
        VZDB_clearListNodes(&DBLists[DB_SORTTEAM]);
        return 0;
    }
    MEM_clear(held, 0x10000);
    for (int32_t g = 0; g < DBLists[DB_GROUP].count; g++) {
        VZDBGROUP group;
        if (!VZDB_readGroup(&group, LE_read16(VZDB_getRawGroup(g)))) continue;
        for (int32_t m = 0; m < group.memberCount; m++) held[group.members[m]] = 1;
    }
    int32_t count = listTeams([held](int32_t i) { return kindOf(i) == 2 && !held[idOf(i)]; });
    // Freed only after the listing, because the test reads it for each team.
    MEM_free(held);
    return count;
}

int32_t VZDB_resolveDeletedTeam(uint32_t teamId, int32_t replace) {
    int32_t result = 0;
    const uint32_t id = teamId & 0xFFFF;
    for (int32_t gi = 0; gi < DBLists[DB_GROUP].count; gi++) {
        uint32_t groupId = LE_read16(VZDB_getRawGroup(gi));
        VZDBGROUP g;
        if (!VZDB_readGroup(&g, groupId) || (g.customKind != 1 && g.customKind != 2)) continue;
        for (int32_t m = 0; m < g.memberCount; m++) {
            if (g.members[m] != id) continue;
            result = 1;
            // Without replace the call only asks whether a custom group holds the team, and no
            // group is changed.
            if (!replace) continue;
            // The team may be gone already, so the slot is closed here
            // rather than by the group's own removal, which wants it present.
            for (int32_t k = m; k + 1 < g.memberCount; k++) g.members[k] = g.members[k + 1];
            g.members[--g.memberCount] = 0;
            // Written back before the draw, since drawReplacement reads the group afresh. If no
            // draw fits, the group stays one team short.
            VZDB_writeGroup(&g, groupId);
            drawReplacement(groupId);
            break;
        }
    }
    return result;
}

int32_t VZDB_resolveTeamSpeechID(VZDBTEAM *team) {
    // VZDB_readTeam sets speechId to the team's own id, so the search runs only after a caller has
    // set it to 0.
    if (team->speechId) return 0;
    uint16_t first = team->longName[0];
    // The first letter is swapped through the table only for the search and put back right after;
    // larger units are searched as they are.
    if (first < 257) team->longName[0] = letter2Sort[first];
    int32_t found = VZDB_findRecordTeamName(team->longName);
    team->longName[0] = first;
    if (found < 0) return 0;
    team->speechId = static_cast<uint16_t>(idOf(found));
    return 1;
}

int32_t VZDB_isVornakTeam(const VZDBTEAM *team) { return team->teamId > 5000 ? 1 : 0; }
