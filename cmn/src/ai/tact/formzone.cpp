// Zone rows: loading, turning, the built-in rows and the line-up's slots;
// see formzone.h.
#include "cmn/src/ai/tact/formzone.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "cmn/src/ai/actors.h"
#include "core/print.h"
#include "core/sort.h"

FORMZONE CZones[2][FORMATION_SLOTS];
int32_t m_zonesMirrored[2];
int32_t g_formationPositions[2][FORMATION_SLOTS][3];
const int32_t FormationPositionSortOrder[32] = {0,  2,  3,  4,  1,  5,  6,  7,  8,  14, 9,  10, 11, 12, 13, 15,
                                                16, 17, 18, 19, 21, 22, 23, 24, 25, 20, 26, 27, 28, 29, 30, 31};
int32_t FormationRanking[32];

// Our own reading of the position codes, in the database's order (0 the
// goalkeeper, 1-8 defence, 9-25 midfield, 26-31 attack), from -x (column 0)
// to +x (column 4): 1 the sweeper; 2-3 and 7-8 the full- and wing-backs,
// 4-6 the centre-backs; three midfield rows of 9-13, 14-20 and 21-25 from
// wing to wing; two forward rows 26-28 and 29-31 inside the wings.  Codes
// 32 to 35 (the line-up list's bench marks) have no column.
const int8_t pos2column[36] = {2, 2, 0, 0, 1, 2, 3, 4, 4, 0, 1, 2, 3, 4, 0, 1, 1, 2,
                               3, 3, 4, 0, 1, 2, 3, 4, 1, 2, 3, 1, 2, 3, -1, -1, -1, -1};

namespace {

bool validTeam(int32_t team) { return team == 0 || team == 1; }

// The built-in formation: a 4-4-2 by slot, x across and depth from the
// halfway line in the own half (world units), the same point in every pair.
constexpr int32_t BUILTIN[FORMATION_OUTFIELD][2] = {{-1200, 1800}, {-400, 1900}, {400, 1900}, {1200, 1800},
                                                    {-1200, 900},  {-400, 1000}, {400, 1000}, {1200, 900},
                                                    {-300, 240},   {300, 240}};

void fillRow(FORMZONE &row, int32_t x, int32_t z) {
    for (auto &pair : row.pair) {
        pair[0] = static_cast<int8_t>(x);
        pair[1] = static_cast<int8_t>(z);
    }
}

// The keeper 160 units in front of his goal line, in units of 32 rounded
// half away from zero.
void loadKeeperRow(FORMZONE &row) {
    long z = std::lround((160.0 - Field.halfLength) / 32.0);
    if (z < -128) z = -128;
    if (z > 127) z = 127;
    fillRow(row, 0, static_cast<int32_t>(z));
}

void loadBuiltinRows(int32_t team) {
    m_zonesMirrored[team] = 0;
    loadKeeperRow(CZones[team][0]);
    for (int32_t s = 0; s < FORMATION_OUTFIELD; s++)
        fillRow(CZones[team][1 + s], BUILTIN[s][0] / 32, -BUILTIN[s][1] / 32);
}

int32_t rankOf(int32_t code) { return code >= 0 && code < 32 ? FormationRanking[code] : -1; }

}  // namespace

void AIFORM_init() {
    std::memset(g_formationPositions, 0, sizeof g_formationPositions);
    loadBuiltinRows(0);
    loadBuiltinRows(1);
}

void FORMATION_initializeZones() {
    if (!gFormationCreated) _AIFORM_createListOfFormations();
}

void FORMATION_loadZones(int32_t team, int32_t formationIndex) {
    if (!validTeam(team)) return;
    const uint8_t *record = FORMATION_getFormationIndexed(formationIndex);
    if (!record) {
        PRINT_alert("FORMATION_loadZones: no formation file is loaded, team %d keeps the built-in formation\n",
                    static_cast<int>(team));
        loadBuiltinRows(team);
        return;
    }
    m_zonesMirrored[team] = 0;
    loadKeeperRow(CZones[team][0]);
    std::memcpy(&CZones[team][1], FORMATION_record(record)->zones, sizeof FORMATION_record(record)->zones);
}

void FORMATION_mirrorZone(FORMZONE *row, int32_t axis) {
    if (!row || (axis != 0 && axis != 1)) return;
    const int32_t coord = axis == 0 ? 1 : 0;  // the coordinate negated
    for (int32_t p = 0; p < FORMZONE_SETPIECES; p++) row->pair[p][coord] = static_cast<int8_t>(-row->pair[p][coord]);
    for (int32_t grid : {FORMZONE_GRID_ATTACK, FORMZONE_GRID_DEFEND}) {
        int8_t turned[25][2];
        for (int32_t r = 0; r < 5; r++)
            for (int32_t c = 0; c < 5; c++) {
                const int32_t from = axis == 0 ? c + 5 * (4 - r) : (4 - c) + 5 * r;
                turned[c + 5 * r][0] = row->pair[grid + from][0];
                turned[c + 5 * r][1] = row->pair[grid + from][1];
                turned[c + 5 * r][coord] = static_cast<int8_t>(-turned[c + 5 * r][coord]);
            }
        std::memcpy(row->pair[grid], turned, sizeof turned);
    }
}

void FORMATION_mirrorZonesAppropriately() {
    for (int32_t team = 0; team < 2; team++) {
        const int32_t end = Team[team].end;
        if (!((end == 1 && !m_zonesMirrored[team]) || (end == 0 && m_zonesMirrored[team]))) continue;
        m_zonesMirrored[team] = !m_zonesMirrored[team];
        for (FORMZONE &row : CZones[team]) {
            FORMATION_mirrorZone(&row, 0);
            FORMATION_mirrorZone(&row, 1);
        }
    }
}

void FORMATION_setZonesMirrored(int32_t team, int32_t flag) {
    if (validTeam(team)) m_zonesMirrored[team] = flag;
}

void FORMATION_resolveFormationIndices(int32_t team, int32_t formationIndex) {
    for (int32_t i = 0; i < 32; i++) FormationRanking[FormationPositionSortOrder[i]] = i;
    if (!validTeam(team) || Team[team].playerCount < 7) return;
    const TEAM &t = Team[team];
    int32_t codes[FORMATION_SLOTS];
    const int32_t slots = FORMATION_getPositions(formationIndex, codes);
    int32_t slotRank[FORMATION_SLOTS], slotOf[FORMATION_SLOTS];
    for (int32_t s = 0; s < slots; s++) {
        slotRank[s] = rankOf(codes[s]);
        slotOf[s] = s;
    }
    SORT_shell(slots, slotRank, slotOf);
    // The starting line-up's players with the rank of their listed places.
    int32_t playerRank[FORMATION_SLOTS], playerOf[FORMATION_SLOTS];
    int32_t listed = 0;
    const uint32_t count = t.playerCount < uint32_t{TEAM_PLAYERS} ? t.playerCount : uint32_t{TEAM_PLAYERS};
    for (const VZDBSLOT &entry : t.sheet.starters)
        for (uint32_t i = 0; i < count && listed < FORMATION_SLOTS; i++)
            if (t.roster[i] && t.roster[i]->dbId == entry.playerId) {
                playerRank[listed] = rankOf(entry.position);
                playerOf[listed++] = static_cast<int32_t>(i);
            }
    SORT_shell(listed, playerRank, playerOf);
    for (int32_t i = 0; i < listed && i < slots; i++) t.roster[playerOf[i]]->formationSlot = slotOf[i];
}
