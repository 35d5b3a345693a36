// The year end of a domestic league season, winners, history flags and the
// season fields' accessors; see tmseason.h.
#include <cstring>

#include "cmn/src/tm/tourn/tmcomp.h"
#include "cmn/src/tm/tourn/tmdb.h"
#include "cmn/src/tm/tourn/tmseason.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "core/random.h"

namespace {

int32_t slots(const TMGROUP *g) { return TMGROUP_clamp(g->teamCount, TMGROUP_SLOTS); }

bool listed(const uint16_t *list, int32_t n, uint32_t team) {
    for (int32_t i = 0; i < n; i++)
        if (list[i] == team) return true;
    return false;
}

// The sorted table's top and second of a group, 0 where it has none.
void tableTop(int32_t id, uint16_t *first, uint16_t *second) {
    *first = 0;
    // The calls for the two continental cups pass null here, as only the domestic cup's runner-up
    // is kept.
    if (second) *second = 0;
    TMGROUP *g = TMCOMP_findGroup(&gSeason.comp, id);
    if (!g || !slots(g)) return;
    TMGROUP_sort(g);
    *first = g->teamIds[g->tableOrder[0] % TMGROUP_SLOTS];
    if (second && slots(g) > 1) *second = g->teamIds[g->tableOrder[1] % TMGROUP_SLOTS];
}

// A group not yet played has no winner. A single match of round 7 with result kind 2 goes by its
// penalties, so 5-4 gives the home team; other groups go by the top of their sorted table.
uint32_t winnerOf(TMGROUP *g) {
    if (g->state != TMGS_PLAYED && g->state != TMGS_COMPLETE) return 0;
    if (g->playoffRound == 7 && g->scheduleLength == 1) {
        const SCHEDULE &f = g->schedule[0];
        if (((f.flags >> SCHED_DECIDEDSHIFT) & 3) == 2) return f.homePens > f.awayPens ? f.homeTeam : f.awayTeam;
    }
    if (!slots(g)) return 0;
    TMGROUP_sort(g);
    return g->teamIds[g->tableOrder[0] % TMGROUP_SLOTS];
}

int32_t seasonTeamIndex(uint32_t team) {
    const int32_t n = gSeason.seasonTeamCount < 32 ? gSeason.seasonTeamCount : 32;
    for (int32_t i = 0; i < n; i++)
        if (gSeason.seasonTeams[i] == team) return i;
    return -1;
}

// Adds at most TMDB_ROWTEAMS entries from position n on and returns the new length, so the list
// needs that much room for each call.
int32_t appendRow(uint16_t *list, int32_t n, int32_t row) {
    TMDBREQUEST request{};
    request.row = static_cast<uint16_t>(row);
    TMDB_getGroupTeamIDs(&request, 0, 0, 0);
    for (int32_t i = 0; i < request.count && i < TMDB_ROWTEAMS; i++) list[n++] = request.teams[i];
    return n;
}

void cupDraw(SEASON &s) {
    TMCOMPETITION &comp = s.comp;
    uint16_t list[2 * TMDB_ROWTEAMS + 16] = {};
    // Each mode draws on two database rows that lie 15 apart: mode 5 reads rows 2 and 17.
    int32_t n = appendRow(list, 0, s.gameMode - 3);
    n = appendRow(list, n, s.gameMode - 3 + 15);
    TMSEASON_mixTeams(list, n);
    // Marks the slots that hold a user's team, so that a team placed at random later in the loop
    // does not take a marked one.
    uint8_t mark[16] = {};
    const int32_t users = TMGROUP_clamp(comp.userTeamCount, TOURN_USERTEAMS);
    for (int32_t i = 0; i < users; i++) {
        const uint16_t u = comp.userTeamIds[i];
        bool found = false;
        for (int32_t j = 0; j < 16; j++)
            if (list[j] == u) mark[j] = 1, found = true;
        if (found) continue;
        const int32_t at = static_cast<int32_t>(random() & 15);
        if (!mark[at]) list[at] = u, mark[at] = 1;
    }
    std::memcpy(s.cupDraw, list, sizeof s.cupDraw);
}

}  // namespace

void TMSEASON_prepareNextSeason() {
    SEASON &s = gSeason;
    TMCOMPETITION &comp = s.comp;
    TMDB_resetResultNum();
    // Must stay ahead of the next line, which dereferences the rules: they are null outside modes
    // 3 to 19.
    if (!TOURN_isTrueSeasonMode(s.gameMode)) return;
    const TMSEASONRULE &r = *TMSEASON_rules(s.gameMode);
    std::memcpy(s.eccPlaces, r.eccPlaces, 8);
    std::memcpy(s.efaPlaces, r.efaPlaces, 8);
    TMGROUP *league = TMCOMP_findGroup(&comp, 0);
    const int32_t count = league ? slots(league) : 0;
    uint16_t table[TMGROUP_SLOTS] = {};
    if (league) {
        TMGROUP_sort(league);
        // The final order is copied out so that the steps below can work by position. Without a
        // league group the table stays all 0 and count is 0, so the champion is 0 too.
        for (int32_t p = 0; p < count; p++) table[p] = league->teamIds[league->tableOrder[p] % TMGROUP_SLOTS];
    }
    s.leagueChampion = table[0];
    s.eccQualifierCount = s.efaQualifierCount = 0;
    // Each of the top eight positions is tested against both lists of places. With eccPlaces 1, 1,
    // 0, 0 and efaPlaces 0, 0, 1, 1 at the start, table[0] and table[1] enter the first cup,
    // table[2] and table[3] the second. Each list stops at six teams.
    for (int32_t p = 0; p < 8 && p < count; p++) {
        if (s.eccPlaces[p] && s.eccQualifierCount < 6) s.eccQualifiers[s.eccQualifierCount++] = table[p];
        if (s.efaPlaces[p] && s.efaQualifierCount < 6) s.efaQualifiers[s.efaQualifierCount++] = table[p];
    }
    // Relegation: the last team first.
    int32_t rel = r.relegated < 0 ? 0 : r.relegated > 5 ? 5 : r.relegated;
    if (rel > count) rel = count;
    s.numRelegated = static_cast<int8_t>(rel);
    std::memset(s.relegated, 0, sizeof s.relegated);
    std::memset(s.promoted, 0, sizeof s.promoted);
    for (int32_t i = 0; i < rel; i++) {
        // With 20 teams and 3 to go down, this takes table entries 19, 18 and 17. The loop further
        // down then keeps entries 0 to 16 for the next league.
        s.relegated[i] = table[count - 1 - i];
        if (TMCOMP_isUserTeam(&comp, s.relegated[i])) TMCOMP_removeUserTeam(&comp, s.relegated[i]);
    }
    std::memset(s.nextLeague, 0, sizeof s.nextLeague);
    int32_t next = 0;
    bool user = false;
    for (int32_t p = 0; p < count - rel && next < 20; p++) {
        s.nextLeague[next++] = table[p];
        user = user || TMCOMP_isUserTeam(&comp, table[p]);
    }
    // No user's team is among those staying up, so the season is marked as over; the rest of the
    // set-up still runs.
    if (!user) s.seasonOver = 1;
    // Promotion: the relegated teams take the promoted ones' places.
    const int32_t pool = TMGROUP_clamp(s.secondDivCount, 8);
    s.secondDivCount = static_cast<int8_t>(pool);
    // The shuffle must come before the loop, which promotes from the front of the list: who goes
    // up is a draw, not a matter of rank.
    TMSEASON_mixTeams(s.secondDiv, pool);
    for (int32_t i = 0; i < rel && i < pool; i++) {
        // The promoted team has to be saved before its place in the second division is
        // overwritten. With 3 relegated and a pool of 8, entries 0 to 2 change hands and 3 to 7
        // stay.
        s.promoted[i] = s.secondDiv[i];
        s.secondDiv[i] = s.relegated[i];
        if (next < 20) s.nextLeague[next++] = s.promoted[i];
    }
    tableTop(59, &s.cupWinner, &s.cupRunnerUp);
    // A cup winner gains a place in the second continental cup only if it is a user's team, has
    // not qualified for either cup already and the list has fewer than six teams.
    if (s.cupWinner && TMCOMP_isUserTeam(&comp, s.cupWinner) &&
        !listed(s.eccQualifiers, s.eccQualifierCount, s.cupWinner) &&
        !listed(s.efaQualifiers, s.efaQualifierCount, s.cupWinner) && s.efaQualifierCount < 6)
        s.efaQualifiers[s.efaQualifierCount++] = s.cupWinner;
    tableTop(64, &s.eccWinner, nullptr);
    tableTop(65, &s.efaWinner, nullptr);
    TMSEASON_refillEuroFillerTeams();
    uint16_t ecc[32] = {};
    int32_t n = 0;
    // The qualifiers go in first and without repeats, because the filler draw takes the country it
    // must avoid from the first entry.
    for (int32_t i = 0; i < s.eccQualifierCount; i++)
        if (s.eccQualifiers[i] && !listed(ecc, n, s.eccQualifiers[i])) ecc[n++] = s.eccQualifiers[i];
    TMSEASON_fillerDraw(ecc, n);
    // 32 entries in groups of 4 make eight groups, the fewest this call accepts.
    _sortListByCountry(ecc, 32, 4);
    std::memcpy(s.eccDraw, ecc, sizeof ecc);
    cupDraw(s);
    _setEndOfSeasonAudio(s.leagueChampion, s.cupWinner, s.eccWinner, s.efaWinner);
    comp.refresh = 1;
    s.newSeason = 1;
}

// The first case is a champion that also won the cup and a continental cup. In the second the cup
// winner has no continental title: champion 5, cup winner 7 and continental winners 5 and 9 give
// team 5 both 0x10 and 0x08, and team 9 0x08. In the last the cup winner has one: champion 5 with
// team 7 winning both cups gives 7 the flag 0x04 and 5 the flag 0x10.
void _setEndOfSeasonAudio(uint16_t c, uint16_t w, uint16_t e1, uint16_t e2) {
    if ((c == e1 || c == e2) && c == w) {
        TMSEASON_setAudioFlag(c, 0x01);
    } else if (w != e1 && w != e2) {
        TMSEASON_setAudioFlag(c, c == w ? 0x02 : 0x10);
        TMSEASON_setAudioFlag(e1, 0x08);
        TMSEASON_setAudioFlag(e2, 0x08);
    } else {
        TMSEASON_setAudioFlag(w, 0x04);
        TMSEASON_setAudioFlag(c, 0x10);
    }
}

int32_t TMSEASON_setAudioFlag(uint32_t team, uint32_t bits) {
    const int32_t i = team ? seasonTeamIndex(team) : -1;
    if (i < 0) return -1;
    // New bits are added to the old ones, so a team can carry several flags at once.
    gSeason.historyFlags[i] = static_cast<uint16_t>(gSeason.historyFlags[i] | bits);
    return 1;
}

int32_t TMSEASON_getAudioFlag(uint32_t team) {
    const int32_t i = seasonTeamIndex(team);
    return i < 0 ? -1 : gSeason.historyFlags[i];
}

uint32_t TMSEASON_getWinningTeamID(int32_t groupId) {
    TMGROUP *g = TMCOMP_findGroup(&gSeason.comp, groupId);
    return g ? winnerOf(g) : 0;
}

uint32_t TMSEASON_findWinningTeamID() {
    TMCOMPETITION &comp = gSeason.comp;
    if (comp.rows[0].finished) {
        // A finished competition that ends in a final is won there; group 0
        // is then one of its first-round groups, whose winner went on.
        for (TMGROUP *g = comp.groups; g; g = g->next)
            if (g->competition == 0 && g->playoffRound == 7 && (g->state == TMGS_PLAYED || g->state == TMGS_COMPLETE))
                return winnerOf(g);
        return TMSEASON_getWinningTeamID(0);
    }
    if (gSeason.gameMode == TMMODE_WORLD) return TMSEASON_getWinningTeamID(14);
    // With no finished competition 0 to go by, the groups of round 7 are searched in all
    // competitions. The last played one in the list decides, and the result is 0 if there is none.
    uint32_t winner = 0;
    for (TMGROUP *g = comp.groups; g; g = g->next)
        if (g->playoffRound == 7 && (g->state == TMGS_PLAYED || g->state == TMGS_COMPLETE)) winner = winnerOf(g);
    return winner;
}

namespace {
// A null out is allowed and just asks for the number of entries.
int32_t copyOut(uint16_t *out, const uint16_t *from, int32_t n, int32_t max) {
    n = TMGROUP_clamp(n, max);
    if (out) std::memcpy(out, from, static_cast<size_t>(n) * sizeof *from);
    return n;
}
}  // namespace

int32_t TMSEASON_getRelegatedTeamIDs(uint16_t *out) { return copyOut(out, gSeason.relegated, gSeason.numRelegated, 5); }
// The promoted list has no count of its own and shares that of the relegated teams, whose places
// it fills.
int32_t TMSEASON_getPromotedTeamIDs(uint16_t *out) { return copyOut(out, gSeason.promoted, gSeason.numRelegated, 5); }
int32_t TMSEASON_getEccQualifiersTeamIDs(uint16_t *out) {
    return copyOut(out, gSeason.eccQualifiers, gSeason.eccQualifierCount, 6);
}
int32_t TMSEASON_getEfaQualifiersTeamIDs(uint16_t *out) {
    return copyOut(out, gSeason.efaQualifiers, gSeason.efaQualifierCount, 6);
}
int32_t TMSEASON_getDiv2TeamIDs(uint16_t *out) { return copyOut(out, gSeason.secondDiv, gSeason.secondDivCount, 8); }
int32_t TMSEASON_getEccTeamIDs(uint16_t *out) { return copyOut(out, gSeason.eccDraw, 32, 32); }
int32_t TMSEASON_getEfaTeamIDs(uint16_t *out) { return copyOut(out, gSeason.efaDraw, 32, 32); }
int32_t TMSEASON_getEccQRules(uint8_t *out) {
    if (out) std::memcpy(out, gSeason.eccPlaces, 8);
    return 8;
}
int32_t TMSEASON_getEfaQRules(uint8_t *out) {
    if (out) std::memcpy(out, gSeason.efaPlaces, 8);
    return 8;
}

uint32_t TMSEASON_getWinner(int32_t k) {
    const SEASON &s = gSeason;
    switch (k) {
        case 0: return s.leagueChampion;
        case 1: return s.cupWinner;
        case 2: return s.eccWinner;
        case 3: return s.efaWinner;
        case 4: return s.cupRunnerUp;
        default: return 0;
    }
}
