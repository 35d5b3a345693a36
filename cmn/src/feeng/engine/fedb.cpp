/*
 * Keeps the front end's team and league choices in one global record, with the multiplayer flag
 * beside it. Setters cut ids to 16 bits and getters return them sign-extended; calls that take a
 * slot or side check it before touching an array. Highlighting a team also caches its long name,
 * taken from the match's team information or read from the database. The rating and team name
 * helpers at the end work on the caller's data and leave the record alone.
 */
#include "cmn/src/feeng/engine/fedb.h"

#include <cstring>
#include <initializer_list>

#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/tm/teaminfo.h"

FEDB fedb;

namespace {

int32_t multiPlayerDBFlag;
// Lets FEDB_getTeamName return a valid text even without a team.
const uint16_t emptyName[1] = {0};

bool inRange(int32_t index, int32_t count) { return index >= 0 && index < count; }
// 0xFFFF becomes -1, and 0x12345 loses its upper bits and becomes 0x2345.
int32_t widen(int32_t id) { return static_cast<int16_t>(id); }

// The name field of a side from a team record: at most 40 characters, read
// only up to the record's own 40-character field.
void copyName(uint16_t *out, const VZDBTEAM *team) {
    // Written first so that a missing team leaves an empty name. The output needs room for
    // FEDB_NAMECHARS + 1 characters.
    out[0] = 0;
    if (!team) return;
    int32_t n = 0;
    while (n < FEDB_NAMECHARS && team->longName[n]) {
        out[n] = team->longName[n];
        ++n;
    }
    out[n] = 0;
}

// Values 30 and above map 30..100 onto 0..100; values below 30 would come
// out negative and are shown as empty bars.
int32_t rescale(int32_t value) {
    // 64-bit so that the product cannot overflow. A value of 8 gives 50, then -5000 / 70 = -71, so
    // 29; 4 gives 25 and ends as 0; 20 gives 135 and is capped at 100.
    int64_t x = static_cast<int64_t>(value) * 100 / 16;
    x = x >= 30 ? (x - 100) * 100 / 70 + 100 : 0;
    return x > 100 ? 100 : static_cast<int32_t>(x);
}

}  // namespace

// Cleared ids read as 0, not as -1.
void FEDB_clear() {
    std::memset(&fedb, 0, sizeof fedb);
    multiPlayerDBFlag = 0;
}

void FEDB_setNumberOfUserTeams(int32_t n) { fedb.numberOfUserTeams = n; }
int32_t FEDB_getNumberOfUserTeams() { return fedb.numberOfUserTeams; }

void FEDB_setSelectedTeam(int32_t slot, int32_t team) {
    if (inRange(slot, FEDB_TEAMSLOTS)) fedb.selectedTeam[slot] = static_cast<uint16_t>(team);
}

int32_t FEDB_getSelectedTeam(int32_t slot) {
    return inRange(slot, FEDB_TEAMSLOTS) ? widen(fedb.selectedTeam[slot]) : 0;
}

void FEDB_setSelectedLeague(int32_t slot, int32_t league) {
    // This array has 32-bit elements, so the cut to 16 bits has to be done here; for the teams the
    // element type does it.
    if (inRange(slot, FEDB_LEAGUESLOTS)) fedb.selectedLeague[slot] = widen(league);
}

int32_t FEDB_getSelectedLeague(int32_t slot) {
    return inRange(slot, FEDB_LEAGUESLOTS) ? widen(fedb.selectedLeague[slot]) : 0;
}

void FEDB_setSelectedSeasonTeam(int32_t league, int32_t team) {
    fedb.seasonLeague = static_cast<int16_t>(league);
    fedb.seasonTeam = static_cast<int16_t>(team);
}
int32_t FEDB_getSelectedSeasonTeam() { return fedb.seasonTeam; }
int32_t FEDB_getSelectedSeasonLeague() { return fedb.seasonLeague; }

void FEDB_setSelectedWorldCupTeam(int32_t team) { fedb.worldCupTeam = static_cast<int16_t>(team); }
int32_t FEDB_getSelectedWorldCupTeam() { return fedb.worldCupTeam; }
void FEDB_setSelectedAFCTeam(int32_t team) { fedb.afcTeam = static_cast<int16_t>(team); }
int32_t FEDB_getSelectedAFCTeam() { return fedb.afcTeam; }
void FEDB_setSelectedCONMEBOLTeam(int32_t team) { fedb.conmebolTeam = static_cast<int16_t>(team); }
int32_t FEDB_getSelectedCONMEBOLTeam() { return fedb.conmebolTeam; }
void FEDB_setSelectedCONCACAFTeam(int32_t team) { fedb.concacafTeam = static_cast<int16_t>(team); }
int32_t FEDB_getSelectedCONCACAFTeam() { return fedb.concacafTeam; }
void FEDB_setSelectedUEFATeam(int32_t team) { fedb.uefaTeam = static_cast<int16_t>(team); }
int32_t FEDB_getSelectedUEFATeam() { return fedb.uefaTeam; }
void FEDB_setSelectedECCTeam(int32_t team) { fedb.eccTeam = static_cast<int16_t>(team); }
int32_t FEDB_getSelectedECCTeam() { return fedb.eccTeam; }
void FEDB_setSelectedEFATeam(int32_t team) { fedb.efaTeam = static_cast<int16_t>(team); }
int32_t FEDB_getSelectedEFATeam() { return fedb.efaTeam; }

void FEDB_setHiliteTeam(int32_t side, int32_t team) {
    if (!inRange(side, FEDB_SIDES)) return;
    // Stored before the name is looked up, so an unreadable team keeps its id beside an empty
    // name.
    fedb.hiliteTeam[side] = static_cast<int16_t>(team);
    if (FEENGINE_isIngame()) {
        // In a match the name follows the side's loaded team, whatever id was passed.
        copyName(fedb.hiliteName[side], FEteaminfo[side].team);
        return;
    }
    // The record is large: read into static storage rather than the stack.
    static VZDBTEAM record;
    // The static record still holds the previous call's team, so it is emptied before each read.
    std::memset(&record, 0, sizeof record);
    copyName(fedb.hiliteName[side], VZDB_readTeam(&record, static_cast<uint16_t>(team), 0) ? &record : nullptr);
}

int32_t FEDB_getHiliteTeam(int32_t side) { return inRange(side, FEDB_SIDES) ? fedb.hiliteTeam[side] : 0; }

void FEDB_setHiliteLeague(int32_t side, int32_t league) {
    if (inRange(side, FEDB_SIDES)) fedb.hiliteLeague[side] = static_cast<int16_t>(league);
}

int32_t FEDB_getHiliteLeague(int32_t side) { return inRange(side, FEDB_SIDES) ? fedb.hiliteLeague[side] : 0; }

// The values are both input and output. Calling this twice on the same variables rescales them
// twice.
void FEDB_getTeamStats(int32_t, int32_t *a, int32_t *b, int32_t *c, int32_t *d, int32_t *e) {
    for (int32_t *value : {a, b, c, d, e})
        if (value) *value = rescale(*value);
}

void FEDB_setMultiPlayerDBFlag(int32_t on) { multiPlayerDBFlag = on ? 1 : 0; }
int32_t FEDB_isMultiPlayerDBFlag() { return multiPlayerDBFlag; }

// The result points into the team record, so it is valid only as long as that record is.
const uint16_t *FEDB_getTeamName(const VZDBTEAM *team, int32_t width) {
    if (!team) return emptyName;
    auto fits = [width](const uint16_t *name) {
        float w = 0;
        // Measures with the font currently set, so the caller must select the drawing font first.
        FER_getTextRect(name, nullptr, nullptr, &w, nullptr);
        return w <= static_cast<float>(width);
    };
    if (fits(team->longName)) return team->longName;
    if (fits(team->mediumName)) return team->mediumName;
    // The last resort is returned unmeasured and may still be wider than width.
    return team->shortName;
}
