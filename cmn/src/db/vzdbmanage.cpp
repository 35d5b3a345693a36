// Team line-ups; see vzdbmanage.h (PLACEHOLDER forms).
#include "cmn/src/db/vzdbmanage.h"

#include <cstring>

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbfields.h"
#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/db/vzdbtransfer.h"

namespace {

bool holds(uint32_t id, const uint16_t *ids, int32_t n) {
    for (int32_t k = 0; k < n; k++)
        if (ids[k] == id) return true;
    return false;
}

}  // namespace

int32_t VZDB_isPlayerValid(uint32_t playerId, const uint16_t *squadIds, int32_t squadCount, const uint16_t *inIds,
                           int32_t inCount, const uint16_t *outIds, int32_t outCount) {
    if (holds(playerId, outIds, outCount)) return 0;
    return holds(playerId, inIds, inCount) || holds(playerId, squadIds, squadCount) ? 1 : 0;
}

int32_t VZDB_readManageData(VZDBTEAM *team, int32_t) {
    int32_t i = VZDB_findRecordNext(&DBLists[DB_TEAM], team->teamId, nullptr);
    if (i < 0) return 0;
    const uint8_t *r = VZDB_getRawTeam(i);
    VZDBMANAGE &m = team->manage;
    std::memset(&m, 0, sizeof m);
    for (VZDBSLOT &s : m.starters) s.position = -1;
    for (VZDBSLOT &s : m.squad) s.position = -1;
    m.teamId = team->teamId;
    m.formation = m.reducedFormation = static_cast<uint8_t>(VZDB_bits(r, 15, 13, 6));
    m.lineup1 = static_cast<uint8_t>(VZDB_bits(r, 14, 23, 4));
    m.lineup2 = static_cast<uint8_t>(VZDB_bits(r, 14, 27, 4));
    m.captain = static_cast<uint16_t>(LE_read16(r + 10));
    for (int32_t k = 0; k < DBMANAGE_ROLES; k++) m.roles[k] = static_cast<uint16_t>(LE_read16(r + 64 + 2 * k));
    uint16_t inIds[DBMANAGE_SQUAD], outIds[DBMANAGE_SQUAD], squadIds[DBMANAGE_SQUAD];
    int32_t in, out, n = 0;
    VZDB_fillTransfers(team->teamId, inIds, outIds, &in, &out, DBMANAGE_SQUAD);
    uint32_t count = VZDB_bits(r, 14, 9, 6);
    for (uint32_t e = 0; e < count && e < DBMANAGE_SQUAD; e++)
        if (uint16_t id = static_cast<uint16_t>(LE_read16(r + DBTEAM_SQUADAT + 4 * e))) squadIds[n++] = id;
    int32_t starters = 0, squad = 0;
    for (uint32_t e = 0; e < count && e < DBMANAGE_SQUAD; e++) {
        const uint8_t *entry = r + DBTEAM_SQUADAT + 4 * e;
        VZDBSLOT slot{entry[2], static_cast<int8_t>(entry[3]), static_cast<uint16_t>(LE_read16(entry))};
        if (!slot.playerId || !VZDB_isPlayerValid(slot.playerId, squadIds, n, inIds, in, outIds, out)) continue;
        if (entry[3] < DBMANAGE_BENCH && starters < DBMANAGE_STARTERS) {
            m.starters[starters++] = slot;
        } else {
            slot.position = DBMANAGE_BENCH;
            m.squad[squad++] = slot;
        }
    }
    for (int32_t k = 0; k < in && squad < DBMANAGE_SQUAD; k++)
        if (!holds(inIds[k], squadIds, n) || holds(inIds[k], outIds, out))  // not listed yet
            m.squad[squad++] = {0, static_cast<int8_t>(DBMANAGE_RESERVE), inIds[k]};
    m.places = m.placesInUse = static_cast<uint8_t>(starters);
    m.lineCounts[0] = 1;
    return 1;
}

int32_t VZDB_getListOfTeamPlayers(const VZDBMANAGE *manage, VZDBLISTENTRY *out, int32_t startersOnly) {
    std::memset(out, 0, sizeof *out * DBMANAGE_STARTERS);
    int32_t n = 0;
    for (const VZDBSLOT &s : manage->starters)
        if (s.position >= 0 && s.playerId) out[n++] = {s.shirt, static_cast<uint8_t>(s.position), s.playerId};
    if (startersOnly == 1) return n;
    for (const VZDBSLOT &s : manage->squad)
        if (s.playerId && n < DBMANAGE_LISTMAX) out[n++] = {s.shirt, static_cast<uint8_t>(s.position), s.playerId};
    return n;
}
