// Groups; see vzdbgroup.h.
#include "cmn/src/db/vzdbgroup.h"

#include <cstring>

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbfields.h"
#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbsort.h"
#include "cmn/src/db/vzdbstrings.h"
#include "cmn/src/db/vzlist.h"
#include "core/lebytes.h"

namespace {

// Reads, edits, creates, deletes and lists groups stored as packed records whose names live in a
// separate list. Edits unpack a record, change the copy and write it back, and the first write to
// a file group turns it into a custom one with its own name record. Since groups refer to names by
// position, deleting a name also renumbers the groups that point past it. The listing functions
// share one sort list, so each new listing replaces the previous result.
DBLIST &groups() { return DBLists[DB_GROUP]; }
DBLIST &names() { return DBLists[DB_GROUPNAME]; }

// Only the low 16 bits of an id count; a negative result means the group is absent.
int32_t indexOf(uint32_t groupId) { return VZDB_findRecordNext(&groups(), groupId & 0xFFFF, nullptr); }

uint8_t *raw(int32_t index) { return VZDB_getRawGroup(index); }

uint32_t flagsWord(int32_t index) { return LE_read32(raw(index) + 4); }
int32_t kindOf(int32_t index) { return static_cast<int32_t>(flagsWord(index) >> 2 & 3); }
int32_t nameIndexOf(int32_t index) { return static_cast<int32_t>(flagsWord(index) >> 12); }
int32_t memberCountOf(int32_t index) {
    int32_t n = static_cast<int32_t>(flagsWord(index) >> 4 & 0xFF);
    // The 8-bit field can hold up to 255 while the record has 64 member slots, so the limit keeps
    // loops over members inside the record.
    return n > DBGROUP_MEMBERS ? DBGROUP_MEMBERS : n;
}

void put16(uint8_t *p, uint32_t v) { VZDB_put16(p, v); }

void setKind(int32_t index, uint32_t kind) { LE_write32(raw(index) + 4, (flagsWord(index) & ~0xCu) | (kind & 3) << 2); }
// The low 12 bits hold the flags, kind and member count and have to survive a renumbering.
void setNameIndex(int32_t index, uint32_t nameIndex) {
    LE_write32(raw(index) + 4, (flagsWord(index) & 0xFFFu) | nameIndex << 12);
}

// Drops custom name record nameIndex: later records move down one, and so
// do the name indexes of the groups that name them.  The file's names stay.
void dropName(int32_t nameIndex) {
    if (nameIndex < names().baseCount || !VZLIST_DeleteRecord(names().data, nameIndex)) return;
    // With name 212 gone, a group naming 213 now names 212. A group still naming 212 itself is not
    // touched, so callers detach or remove the owner first.
    for (int32_t i = 0; i < groups().count; i++)
        if (nameIndexOf(i) > nameIndex) setNameIndex(i, static_cast<uint32_t>(nameIndexOf(i) - 1));
    names().count--;
    names().customCount--;
}

// The length in units of a name cut to fit the list's allowance and the
// unpacked field.
int32_t nameLength(const uint16_t *name) {
    int32_t n = 0, max = DBGROUP_NAME - 1;
    while (n < max && name[n]) n++;
    return n;
}

// Appends the ids of the groups that pass the test, in table order; the count.
template <typename Test>
int32_t listGroups(Test test) {
    // The test receives a table position, not a group id.
    DBLIST *list = &DBLists[DB_SORTGROUP];
    VZDB_clearListNodes(list);
    for (int32_t i = 0; i < groups().count; i++)
        if (test(i)) VZDB_addToSortList(list, LE_read16(raw(i)));
    return list->count;
}

bool teamExists(uint32_t teamId) { return VZDB_findRecordNext(&DBLists[DB_TEAM], teamId & 0xFFFF, nullptr) >= 0; }

// The walk of VZDB_forEachTeamOfGroup; visits counts the group reads left.
void forEachTeam(uint32_t groupId, void (*visit)(uint32_t), int32_t &visits) {
    // A local copy for each level, so the member list being walked stays fixed even if visit edits
    // the group.
    VZDBGROUP g;
    if (visits <= 0) return;
    // The budget is shared by the whole recursion and is charged before the read, so an absent
    // child uses up a visit too.
    visits--;
    if (!VZDB_readGroup(&g, groupId)) return;
    for (int32_t m = 0; m < g.memberCount; m++) {
        if (g.parentFlag)
            forEachTeam(g.members[m], visit, visits);
        else
            visit(g.members[m]);
    }
}

}  // namespace

int32_t VZDB_readGroup(VZDBGROUP *out, uint32_t groupId) {
    int32_t i = indexOf(groupId);
    if (i < 0) return 0;
    // A null out makes the call a plain existence test.
    if (!out) return 1;
    const uint8_t *r = raw(i);
    VZDB_strncpy(out->name, VZDB_getGroupString(nameIndexOf(i)), DBGROUP_NAME);
    out->groupId = static_cast<uint16_t>(LE_read16(r));
    out->parentFlag = static_cast<uint8_t>(flagsWord(i) & 1);
    out->leagueFlag = static_cast<uint8_t>(flagsWord(i) >> 1 & 1);
    out->parentId = static_cast<uint16_t>(LE_read16(r + 2));
    out->nameIndex = static_cast<uint16_t>(nameIndexOf(i));
    out->customKind = static_cast<uint8_t>(kindOf(i));
    out->memberCount = static_cast<uint8_t>(memberCountOf(i));
    for (int32_t m = 0; m < out->memberCount; m++) out->members[m] = static_cast<uint16_t>(LE_read16(r + 8 + 2 * m));
    return 1;
}

// Rewrites the name in place for a custom group, or appends a new record for a file group or when
// forceNew is set. Only the unpacked nameIndex changes here; the caller has to store it in the raw
// record.
int32_t VZDB_customizeGroupName(VZDBGROUP *group, uint32_t, const uint16_t *name, int32_t forceNew) {
    uint16_t record[DBGROUP_NAME];
    int32_t length = nameLength(name);
    std::memcpy(record, name, 2 * static_cast<size_t>(length));
    // The length is at most 31, so the terminator fits; it is counted in the stored size, which
    // makes "none" 10 bytes.
    record[length] = 0;
    if ((group->customKind == 1 || group->customKind == 2) && !forceNew)
        return VZLIST_ChangeRecord(names().data, group->nameIndex, record, 2 * (length + 1));
    int32_t index = VZDB_appendName(&names(), record, 2 * (length + 1));
    if (index < 0) return 0;
    group->nameIndex = static_cast<uint16_t>(index);
    return 1;
}

int32_t VZDB_writeGroup(VZDBGROUP *group, uint32_t groupId) {
    int32_t i = indexOf(groupId);
    if (i < 0) return 0;
    // Checked before the name is touched, so a write refused for lack of custom room changes
    // nothing.
    if (group->customKind == 0 && groups().customCount >= groups().customMax) return 0;
    // Has to run while customKind is still 0: a file group then gets an appended name record
    // instead of having the file's name overwritten.
    if (!VZDB_customizeGroupName(group, groupId, group->name, 0)) return 0;
    // Counted on the first edit only; later writes find kind 1 or 2 and leave customCount alone.
    if (group->customKind == 0) {
        group->customKind = 1;
        groups().customCount++;
    }
    uint8_t *r = raw(i);
    int32_t count = group->memberCount > DBGROUP_MEMBERS ? int32_t{DBGROUP_MEMBERS} : group->memberCount;
    group->memberCount = static_cast<uint8_t>(count);
    // The stored id comes from the struct, not from the argument used for the lookup, so a
    // differing groupId renames the record.
    put16(r, group->groupId);
    put16(r + 2, group->parentId);
    // A league of kind 1 with 20 members and name index 5 packs to 2 + 4 + 0x140 + 0x5000 =
    // 0x5146.
    LE_write32(r + 4, (group->parentFlag & 1u) | (group->leagueFlag & 1u) << 1 | (group->customKind & 3u) << 2 |
                          static_cast<uint32_t>(count) << 4 | static_cast<uint32_t>(group->nameIndex) << 12);
    // Clears the slots beyond the new count, so no former members linger after a group shrinks.
    std::memset(r + 8, 0, 2 * DBGROUP_MEMBERS);
    for (int32_t m = 0; m < count; m++) put16(r + 8 + 2 * m, group->members[m]);
    return 1;
}

int32_t VZDB_createNewGroup(VZDBGROUP *out, uint32_t groupId) {
    DBLIST &t = groups();
    // Both the group and its name need custom room, so both are tested before a record is added.
    if (t.customCount >= t.customMax || names().customCount >= names().customMax || t.count >= t.capacity) return 0;
    uint32_t id;
    int32_t i = VZDB_addCreatedRecord(&t, groupId, DBGROUP_FIRSTCUSTOMID, &id);
    if (i < 0) return 0;
    std::memset(out, 0, sizeof *out);
    out->groupId = static_cast<uint16_t>(id);
    out->customKind = 2;
    setKind(i, 2);
    const uint16_t none[] = {'n', 'o', 'n', 'e', 0};
    // forceNew is needed because customKind is already 2 and nameIndex still 0; without it the
    // text would overwrite name record 0.
    if (!VZDB_customizeGroupName(out, id, none, 1)) {
        // Takes the new record out again; customCount has not been raised yet, so it needs no
        // correction.
        VZDB_delRecord(&t, id, 0);
        return 0;
    }
    t.customCount++;
    out->nameIndex = static_cast<uint16_t>(names().count - 1);
    setNameIndex(i, out->nameIndex);
    VZDB_strncpy(out->name, none, DBGROUP_NAME);
    return 1;
}

int32_t VZDB_delGroupName(uint32_t groupId) {
    int32_t i = indexOf(groupId);
    if (i < 0) return 0;
    int32_t kind = kindOf(i), nameIndex = nameIndexOf(i);
    // Refuses file groups, and edited groups whose name index equals their own position.
    if (!(kind == 2 || (kind == 1 && nameIndex != i))) return 0;
    // Moves the group off the name before that record is deleted.
    setNameIndex(i, static_cast<uint32_t>(i));
    dropName(nameIndex);
    return 1;
}

int32_t VZDB_delGroupCustom(uint32_t groupId) {
    int32_t i = indexOf(groupId);
    if (i < 0) return 1;
    // Read beforehand, because the removal below may reset or delete the record that holds it.
    int32_t nameIndex = nameIndexOf(i), index, resetIndex;
    if (VZDB_removeCustomizedRecord(&groups(), &DBLists[DB_GROUPRESET], groupId & 0xFFFF, &index, &resetIndex))
        dropName(nameIndex);
    return 1;
}

void VZDB_deleteAllCustomGroups() {
    // Runs backwards so that a deletion does not shift groups still to be examined. Edited file
    // groups (kind 1) stay.
    for (int32_t i = groups().count - 1; i >= 0; i--) {
        if (kindOf(i) != 2) continue;
        uint32_t id = LE_read16(raw(i));
        VZDB_delGroupName(id);
        VZDB_delRecord(&groups(), id, 0);
        groups().customCount--;
    }
}

// Fails for a full group, an unknown team or a team already listed. Adding to a file group makes
// it an edited one through the write.
int32_t VZDB_addTeamToGroup(uint32_t groupId, uint32_t teamId) {
    VZDBGROUP g;
    if (!VZDB_readGroup(&g, groupId) || g.memberCount >= DBGROUP_MEMBERS || !teamExists(teamId)) return 0;
    for (int32_t m = 0; m < g.memberCount; m++)
        if (g.members[m] == (teamId & 0xFFFF)) return 0;
    g.members[g.memberCount++] = static_cast<uint16_t>(teamId);
    return VZDB_writeGroup(&g, groupId);
}

int32_t VZDB_removeTeamFromGroup(uint32_t groupId, uint32_t teamId) {
    VZDBGROUP g;
    if (!VZDB_readGroup(&g, groupId) || g.memberCount == 0 || !teamExists(teamId)) return 0;
    int32_t at = -1;
    for (int32_t m = 0; m < g.memberCount && at < 0; m++)
        if (g.members[m] == (teamId & 0xFFFF)) at = m;
    if (at < 0) return 0;
    // Closes the gap and keeps the order: removing 7 from 5, 7, 9 leaves 5, 9 and a cleared third
    // slot.
    for (int32_t m = at; m + 1 < g.memberCount; m++) g.members[m] = g.members[m + 1];
    g.members[--g.memberCount] = 0;
    return VZDB_writeGroup(&g, groupId);
}

int32_t VZDB_getGroupParentID(uint32_t groupId) {
    int32_t i = indexOf(groupId);
    // 0 stands both for an absent group and for one without a parent.
    return i < 0 ? 0 : static_cast<int32_t>(LE_read16(raw(i) + 2));
}

int32_t VZDB_isGroupParent(uint32_t groupId) {
    int32_t i = indexOf(groupId);
    return i < 0 ? 0 : static_cast<int32_t>(flagsWord(i) & 1);
}

int32_t VZDB_isGroupChild(uint32_t groupId) { return VZDB_getGroupParentID(groupId) != 0 ? 1 : 0; }

int32_t VZDB_addGroupsOfGroup(uint32_t groupId) {
    int32_t i = indexOf(groupId);
    if (i < 0) return 0;
    if (!(flagsWord(i) & 1)) return 1;
    DBLIST *list = &DBLists[DB_SORTGROUP];
    for (int32_t m = 0; m < memberCountOf(i); m++) {
        uint32_t child = LE_read16(raw(i) + 8 + 2 * m);
        // The child goes in before its own children: if 1 holds 2 and 3, and 2 holds 4, the list
        // reads 2, 4, 3. The starting group itself is not added.
        if (!VZDB_addToSortList(list, child)) return 1;
        VZDB_addGroupsOfGroup(child);
    }
    return 1;
}

int32_t VZDB_listGroupsOfGroup(uint32_t groupId) {
    DBLIST *list = &DBLists[DB_SORTGROUP];
    // Id 0 selects every group in the table.
    if (groupId == 0) return listGroups([](int32_t) { return true; });
    VZDB_clearListNodes(list);
    if (!VZDB_addGroupsOfGroup(groupId)) VZDB_clearListNodes(list);
    return list->count;
}

int32_t VZDB_listGroupsIsLeague() { return listGroups([](int32_t i) { return (flagsWord(i) >> 1 & 1) != 0; }); }

int32_t VZDB_listUserCreatedGroups() { return listGroups([](int32_t i) { return kindOf(i) == 2; }); }

void VZDB_forEachTeamOfGroup(uint32_t groupId, void (*visit)(uint32_t teamId)) {
    // One read for each group plus one spare: with 3 groups that list each other, the walk ends
    // after 4 reads.
    int32_t visits = DBLists[DB_GROUP].count + 1;
    forEachTeam(groupId, visit, visits);
}
