// Groups: leagues, national pools and parents of other groups.  Raw record
// (136 bytes): u16 id, u16 parent id, u32 with the parent flag (bit 0),
// league flag (1), custom kind (2-3: 0 file, 1 edited, 2 created), member
// count (4-11) and name index (12-31), then 64 u16 member ids (team ids, or
// child group ids of a parent).  Every group is named by its name index.
#pragma once
#include <cstdint>

enum { DBGROUP_MEMBERS = 64, DBGROUP_NAME = 32, DBGROUP_FIRSTCUSTOMID = 6000 };

struct VZDBGROUP {
    uint16_t name[DBGROUP_NAME];
    uint16_t groupId;
    uint16_t parentId;
    uint16_t nameIndex;
    uint8_t customKind;
    uint8_t parentFlag;
    uint8_t leagueFlag;
    uint8_t memberCount;
    uint16_t members[DBGROUP_MEMBERS];
};
static_assert(sizeof(VZDBGROUP) == 202);

// 0 for an id the table does not hold; else 1, after unpacking into out
// (when given).  Member slots beyond the count are left as they were.
int32_t VZDB_readGroup(VZDBGROUP *out, uint32_t groupId);
int32_t VZDB_writeGroup(VZDBGROUP *group, uint32_t groupId);
// A user group with name "none" (groupId 0: the first free id of the run
// from 6000); 1 or 0.
int32_t VZDB_createNewGroup(VZDBGROUP *out, uint32_t groupId);
int32_t VZDB_customizeGroupName(VZDBGROUP *group, uint32_t groupId, const uint16_t *name, int32_t forceNew);
int32_t VZDB_delGroupName(uint32_t groupId);
int32_t VZDB_delGroupCustom(uint32_t groupId);
void VZDB_deleteAllCustomGroups();
int32_t VZDB_addTeamToGroup(uint32_t groupId, uint32_t teamId);
int32_t VZDB_removeTeamFromGroup(uint32_t groupId, uint32_t teamId);
int32_t VZDB_getGroupParentID(uint32_t groupId);
int32_t VZDB_isGroupParent(uint32_t groupId);
int32_t VZDB_isGroupChild(uint32_t groupId);
// Fill the "sort group" list and return its count.
int32_t VZDB_listGroupsOfGroup(uint32_t groupId);
int32_t VZDB_listGroupsIsLeague();
int32_t VZDB_listUserCreatedGroups();
// Appends the child groups of a parent, depth first; 1, or 0 for an absent
// group.  Stops when the list is full (a cycle of parents ends there).
int32_t VZDB_addGroupsOfGroup(uint32_t groupId);
// Calls visit with each team of the group and of the groups below it, depth
// first in member order.  A hierarchy of groups is a tree, so a walk reads
// each group at most once; it ends after as many group reads as a tree could
// need, which bounds a walk through groups that list each other (a damaged
// file).
void VZDB_forEachTeamOfGroup(uint32_t groupId, void (*visit)(uint32_t teamId));
