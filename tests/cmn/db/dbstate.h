// The user's changes of a database, made through its interfaces, and dumps
// of its tables for comparing it before and after: the counts and every
// record's bytes (the strings of a string list, so that two lists holding
// the same strings compare equal whatever their free room).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbfields.h"
#include "cmn/src/db/vzdbgroup.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/db/vzlist.h"
#include "core/lebytes.h"

struct DBTESTDUMP {
    int32_t table;
    std::string bytes;
};

inline DBTESTDUMP DBTEST_dumpTable(int32_t table) {
    const DBLIST &t = DBLists[table];
    std::string out = "count " + std::to_string(t.count) + " custom " + std::to_string(t.customCount) + ":";
    if (!t.data) return {table, out + " no block"};
    if (t.kind == DBK_STRINGS) {
        int32_t n = static_cast<int32_t>(VZLIST_word(t.data, 0));
        out += " list " + std::to_string(n);
        for (int32_t i = 0; i < n; i++) {
            const char *r = static_cast<const char *>(VZLIST_GetRecord(t.data, i));
            out += "|" + std::string(r, static_cast<size_t>(VZLIST_GetRecordLength(t.data, i)));
        }
    } else {
        out.append(reinterpret_cast<const char *>(t.data), static_cast<size_t>(t.count) * t.recordSize);
    }
    return {table, out};
}

// The ten tables the user's changes live in.
inline const std::vector<int32_t> &DBTEST_changedTables() {
    static const std::vector<int32_t> tables = {DB_GROUP,    DB_TEAM,      DB_PLAYER,      DB_TRANSFER,
                                                DB_TEAMMANAGE, DB_GROUPNAME, DB_TEAMNAME,  DB_PLAYERFNAME,
                                                DB_PLAYERSNAME, DB_PLAYERLINK};
    return tables;
}

inline std::vector<DBTESTDUMP> DBTEST_dump(const std::vector<int32_t> &tables = DBTEST_changedTables()) {
    std::vector<DBTESTDUMP> out;
    for (int32_t t : tables) out.push_back(DBTEST_dumpTable(t));
    return out;
}

inline const uint16_t *DBTEST_u16(const char16_t *s) { return reinterpret_cast<const uint16_t *>(s); }

template <size_t N>
void DBTEST_setText(uint16_t (&field)[N], const std::u16string &s) {
    for (size_t i = 0; i < N; i++) field[i] = i < s.size() ? s[i] : 0;
}

// A created group with a name and a member, a created team, an edited file
// team, a created player with his names, an edited file player, a transfer
// of the given player between the two given teams and a line-up record of
// the first team.  Returns false when a step fails.
inline bool DBTEST_addUserChanges(uint16_t fileTeam, uint16_t otherTeam, uint16_t filePlayer) {
    VZDBGROUP g;
    if (!VZDB_createNewGroup(&g, 0)) return false;
    DBTEST_setText(g.name, u"Own Cup");
    if (!VZDB_customizeGroupName(&g, g.groupId, g.name, 0) || !VZDB_writeGroup(&g, g.groupId) ||
        !VZDB_addTeamToGroup(g.groupId, fileTeam))
        return false;
    VZDBTEAM t;
    if (!VZDB_createNewTeam(&t, 0)) return false;
    DBTEST_setText(t.longName, u"Own Athletic");
    t.kits[0].colour[0] = 4;
    if (!VZDB_writeTeam(&t, t.teamId)) return false;
    VZDBTEAM edited;
    if (!VZDB_readTeam(&edited, fileTeam, 0)) return false;
    DBTEST_setText(edited.longName, u"Renamed United");
    edited.kits[0].colour[1] = 9;
    if (!VZDB_writeTeam(&edited, fileTeam)) return false;
    VZDBPLAYER p;
    if (!VZDB_createNewPlayer(&p, 0) || !VZDB_customizePlayerName(p.playerId, DBTEST_u16(u"Newly"), DBTEST_u16(u"Made"))) return false;
    VZDBPLAYER q;
    if (!VZDB_readPlayer(&q, filePlayer)) return false;
    q.attributes[DBA_SPEED] = 3;
    if (!VZDB_writePlayer(&q, filePlayer)) return false;
    int32_t r = VZDB_addRecord(&DBLists[DB_TRANSFER], filePlayer);
    if (r < 0) return false;
    uint8_t *transfer = DBLists[DB_TRANSFER].data + 8 * r;
    VZDB_put16(transfer, filePlayer);
    LE_write32(transfer + 4, static_cast<uint32_t>(VZDB_findRecordNext(&DBLists[DB_TEAM], fileTeam, nullptr)) |
                                 static_cast<uint32_t>(VZDB_findRecordNext(&DBLists[DB_TEAM], otherTeam, nullptr))
                                     << 16);
    int32_t m = VZDB_addRecord(&DBLists[DB_TEAMMANAGE], fileTeam);
    if (m < 0) return false;
    VZDB_put16(DBLists[DB_TEAMMANAGE].data + 284 * m, fileTeam);
    DBLists[DB_TEAMMANAGE].data[284 * m + 10] = 0x5A;
    return true;
}
