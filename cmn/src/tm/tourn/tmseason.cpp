// Season set-up and seeding; see tmseason.h.
#include "cmn/src/tm/tourn/tmseason.h"

#include <cstring>

#include "cmn/src/tm/tourn/tmcomp.h"
#include "cmn/src/tm/tourn/tmdb.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "core/print.h"
#include "core/random.h"
#include "platform/kernel/kernel.h"

namespace {

// Prepares the season held in gSeason: it places user clubs into scripted groups, fills stage 0
// groups from the yearly draw lists and builds the list for the mid-season competition from
// qualifiers and filler clubs. The groups must already exist, since the work here replaces slots
// and then re-resolves fixtures. Draws go through either the general generator or the competition
// generator; those a restore has to repeat use the latter, so adding, dropping or reordering one
// changes the results after it. Filler lists are rebuilt before they are drawn from, and the
// finished list is stored before its groups are seeded.
constexpr int32_t kAttempts = 64;  // draws before a placement takes the first free slot

// Turns place ranges into one flag per final position, with position 1 at index 0. The kGermany
// values 3, 4, 5 set the first array for places 1 to 3 and the second for places 4 and 5. Zeros
// among the team ids fill unused entries.
constexpr TMSEASONRULE rule(uint16_t e0, uint16_t e1, uint16_t e2, uint16_t e3, uint16_t f0, uint16_t f1,
                            uint16_t f2, int8_t rel, int32_t eccLast, int32_t efaFirst, int32_t efaLast) {
    TMSEASONRULE r{{e0, e1, e2, e3}, {f0, f1, f2}, rel, {}, {}};
    for (int32_t p = 1; p <= 8; p++) {
        r.eccPlaces[p - 1] = p <= eccLast ? 1 : 0;
        r.efaPlaces[p - 1] = p >= efaFirst && p <= efaLast ? 1 : 0;
    }
    return r;
}

constexpr TMSEASONRULE kGermany = rule(22, 32, 21, 0, 34, 166, 38, 3, 3, 4, 5);
// Indexed by game mode minus 3, so the row order is tied to the mode numbers. Modes 4, 12, 17, 18
// and 19 share one row.
constexpr TMSEASONRULE allSeason[17] = {
    rule(1, 9, 11, 13, 8, 5, 3, 3, 4, 5, 6),
    kGermany,
    rule(66, 64, 57, 0, 73, 59, 0, 2, 3, 4, 5),
    rule(45, 52, 44, 47, 50, 192, 46, 4, 4, 5, 6),
    rule(78, 0, 0, 0, 86, 77, 621, 1, 1, 2, 3),
    rule(461, 242, 243, 241, 450, 449, 463, 3, 4, 5, 6),
    rule(673, 231, 0, 0, 229, 661, 0, 2, 2, 3, 3),
    rule(896, 0, 0, 0, 322, 324, 0, 2, 1, 2, 3),
    rule(708, 0, 0, 0, 710, 433, 319, 2, 1, 2, 3),
    kGermany,
    rule(209, 0, 0, 0, 207, 256, 0, 1, 2, 3, 3),
    rule(298, 299, 0, 0, 300, 917, 0, 2, 2, 3, 3),
    rule(269, 0, 0, 0, 272, 819, 1516, 2, 1, 2, 3),
    rule(245, 247, 246, 0, 637, 248, 644, 3, 3, 4, 5),
    kGermany,
    kGermany,
    kGermany,
};

uint32_t (*seedSource)() = nullptr;

template <typename DRAW>
void mix(uint16_t *list, int32_t count, DRAW draw) {
    // Fewer than two entries must return here: with a single entry, b would equal a on every draw
    // and the loop below would not end.
    if (!list || count < 2) return;
    for (int32_t n = 0; n < 64; n++) {
        uint32_t a = draw() % static_cast<uint32_t>(count), b;
        do b = draw() % static_cast<uint32_t>(count);
        while (b == a);
        uint16_t t = list[a];
        list[a] = list[b];
        list[b] = t;
    }
}

bool isTrue() { return TOURN_isTrueSeasonMode(gSeason.gameMode) != 0; }
int32_t slots(const TMGROUP *g) { return TMGROUP_clamp(g->teamCount, TMGROUP_SLOTS); }

bool listed(const uint16_t *list, int32_t n, uint32_t team) {
    for (int32_t i = 0; i < n; i++)
        if (list[i] == team) return true;
    return false;
}

void putTeam(TMGROUP *g, int32_t slot, uint16_t team) {
    g->teamIds[slot] = team;
    g->stats[slot].teamId = team;
}

// Re-resolves a group's fixtures from its slots; user fixtures flagged, and
// with clear the others unflagged.
void resolve(TMGROUP *g, bool clear) {
    const TMCOMPETITION &c = gSeason.comp;
    if (clear)
        for (int32_t i = 0; i < g->scheduleLength; i++) g->schedule[i].flags &= ~SCHED_USER;
    TMGROUP_addAdvanceTeamsToSchedule(g, c.userTeamCount, c.userTeamIds);
}

// The stage-0 groups of a competition in chain order, with a snapshot of
// their first team ids and one placed mark per slot.
struct SNAPSHOT {
    // The arrays bound what snapshot may be asked for: at most 16 groups and a width of at most 4.
    int32_t count = 0, width = 0;
    TMGROUP *group[16] = {};
    uint16_t team[16][4] = {};
    uint8_t mark[16][4] = {};
};

void snapshot(SNAPSHOT &s, int32_t competition, int32_t maxGroups, int32_t width) {
    s = SNAPSHOT{};
    s.width = width;
    for (TMGROUP *g = gSeason.comp.groups; g && s.count < maxGroups; g = g->next) {
        if (g->competition != competition || g->stage != 0) continue;
        for (int32_t j = 0; j < width; j++) s.team[s.count][j] = g->teamIds[j];
        s.group[s.count++] = g;
    }
}

// The slot u goes into in group g, -1 when the group is unusable for u.
int32_t target(const SNAPSHOT &s, int32_t g, int32_t slot, uint16_t u, bool byCountry) {
    // A masked draw can name a group beyond those found, for instance 6 when the competition has
    // 5; this counts as a miss and costs one attempt.
    if (g >= s.count || s.mark[g][slot]) return -1;
    if (!byCountry) return slot;
    const int32_t country = TMDB_getTeamCountry(u);
    for (int32_t j = 0; j < s.width; j++) {
        const uint16_t t = s.group[g]->teamIds[j];
        if (!t || TMDB_getTeamCountry(t) != country) continue;
        if (s.mark[g][j]) return -1;
        // Redirects the user to the compatriot's slot, so the group does not end up with two clubs
        // of one country. If that slot already holds a placed user, the group is refused instead.
        // With several compatriots, the last one's slot is taken.
        slot = j;
    }
    return slot;
}

// Puts u into a drawn free slot unless the snapshot already holds it: a
// bounded number of draws, then the first usable slot in order, else no
// place.  The draws are those of the competition generator, so a restore
// repeats them.  1 when u is found or placed.
int32_t place(SNAPSHOT &s, uint16_t u, uint32_t gMask, uint32_t sMask, bool byCountry) {
    bool found = false;
    for (int32_t g = 0; g < s.count; g++)
        for (int32_t j = 0; j < s.width; j++)
            if (s.team[g][j] == u) s.mark[g][j] = 1, found = true;
    // A club already in the groups uses no random numbers, so the draws made for later users
    // depend on who was found.
    if (found) return 1;
    int32_t g = -1, slot = -1;
    for (int32_t a = 0; a < kAttempts && slot < 0; a++) {
        // The mask works as a range only for sizes that are powers of two: 7 selects from 8
        // groups, 15 from 16. The group is drawn before the slot, and swapping the two would
        // change the result for the same seed.
        g = static_cast<int32_t>(TOURN_random() & gMask);
        const int32_t drawn = static_cast<int32_t>(TOURN_random() & sMask);
        slot = target(s, g, drawn, u, byCountry);
    }
    // Reached when all 64 draws missed. The scan takes the first usable group and slot in order
    // and uses no further random numbers.
    for (int32_t k = 0; slot < 0 && k < s.count; k++)
        for (int32_t j = 0; j < s.width && slot < 0; j++)
            if ((slot = target(s, k, j, u, byCountry)) >= 0) g = k;
    if (slot < 0) {
        PRINT_alert("competition: no place for team %u\n", static_cast<unsigned>(u));
        return 0;
    }
    putTeam(s.group[g], slot, u);
    s.mark[g][slot] = 1;
    resolve(s.group[g], false);
    return 1;
}

// Fills the stage-0 groups of a competition in chain order from a list.
void seedFrom(int32_t competition, const uint16_t *list, int32_t n, bool skipLeague = false) {
    int32_t next = 0;
    for (TMGROUP *g = gSeason.comp.groups; g; g = g->next) {
        if (g->competition != competition || g->stage != 0) continue;
        if (skipLeague) next = 0;
        for (int32_t j = 0; j < slots(g); j++) putTeam(g, j, next < n ? list[next++] : 0);
        resolve(g, true);
    }
}

}  // namespace

const uint16_t _euroFillerDBGroupIDs[15] = {42, 43, 44, 45, 46, 47, 48, 49, 50, 0, 51, 52, 53, 0, 0};

// Null outside modes 3 to 19.
const TMSEASONRULE *TMSEASON_rules(int32_t mode) { return mode >= 3 && mode <= 19 ? &allSeason[mode - 3] : nullptr; }

void TMSEASON_setSeedSource(uint32_t (*source)()) { seedSource = source; }

void TMSEASON_setRandomSeeds() {
    // An installed source replaces the cycle counter, which makes the seeds repeatable; passing
    // null to TMSEASON_setSeedSource brings the counter back.
    seedrandom(seedSource ? seedSource() : CpuGetCycleCount());
    for (uint32_t &s : gSeason.comp.seeds) s = random() & 0xFFFF;
}

void TMSEASON_mixTeams(uint16_t *list, int32_t count) {
    mix(list, count, [] { return static_cast<uint32_t>(random()); });
}

void TMSEASON_mixTeamsRSeed(uint16_t *list, int32_t count) { mix(list, count, TOURN_random); }

// Breaks up neighbours of the same country within a group by exchanging one of them with a random
// member of another group. It makes count passes and does not test for success, so the result is a
// spread but not a guarantee.
void _sortListByCountry(uint16_t *list, int32_t count, int32_t groupSize) {
    // The country array holds 96 entries, and the search below reads eight full groups, hence both
    // bounds. At least eight groups also means that the redraw for a different group can end.
    if (!list || groupSize < 1 || count > 96 || count < 8 * groupSize) {
        PRINT_alert("competition: cannot spread %d teams in groups of %d\n", static_cast<int>(count),
                    static_cast<int>(groupSize));
        return;
    }
    const uint32_t g = static_cast<uint32_t>(groupSize);
    const int32_t groups = count / groupSize;
    int32_t country[96];
    for (int32_t i = 0; i < count; i++) country[i] = TMDB_getTeamCountry(list[i]);
    auto exchange = [&](int32_t a, int32_t b) {
        uint16_t t = list[a];
        list[a] = list[b];
        list[b] = t;
        // The cached countries move with the teams; otherwise later comparisons would judge the
        // wrong clubs.
        int32_t c = country[a];
        country[a] = country[b];
        country[b] = c;
    };
    for (int32_t pass = 0; pass < count; pass++)
        for (int32_t i = 0; i + 1 < count; i++) {
            // Skips the last member of a group, whose neighbour belongs to the next one: in groups
            // of 4, entries 3 and 4 are not compared.
            if ((i + 1) % groupSize == 0 || country[i] != country[i + 1]) continue;
            const int32_t c = country[i], h = i / groupSize;
            bool exchanged = false;
            // Only the first eight groups are tried here.
            for (int32_t k = 0; k < 8; k++) {
                bool has = false;
                for (int32_t j = 0; j < groupSize; j++) has = has || country[k * groupSize + j] == c;
                if (!has) {
                    exchange(i, k * groupSize + static_cast<int32_t>(TOURN_random() % g));
                    exchanged = true;
                }
            }
            if (exchanged) continue;
            int32_t m;
            do m = static_cast<int32_t>(TOURN_random() % static_cast<uint32_t>(groups));
            while (m == h);
            exchange(i, m * groupSize + static_cast<int32_t>(TOURN_random() % g));
        }
}

// An empty filler slot counts as a duplicate, so callers reject it with the same test. The list
// must have 32 readable entries; unfilled ones should be 0.
int32_t _checkForDup32(const uint16_t *list, uint32_t team) { return !team || listed(list, 32, team) ? 1 : 0; }

void TMSEASON_refillEuroFillerTeams() {
    const int32_t own = gSeason.gameMode - 3;
    for (int32_t c = 0; c < 15; c++) {
        uint16_t *slot = gSeason.continentalFillers[c];
        std::memset(slot, 0, 8 * sizeof *slot);
        // Leaves the row zeroed for countries without a list and for the mode's own country; mode
        // 3, for example, skips index 0. Draws then find nothing to take there.
        if (!_euroFillerDBGroupIDs[c] || c == own) continue;
        TMDBREQUEST request{};
        request.row = _euroFillerDBGroupIDs[c];
        TMDB_getGroupTeamIDs(&request, 0, 0, 0);
        for (int32_t i = 0; i < request.count && i < 8; i++) slot[i] = request.teams[i];
    }
}

namespace {

template <typename DRAW>
int32_t fillerDraw(uint16_t *list, int32_t n, DRAW draw) {
    // The first entry decides which country supplies no fillers, so list[0] must be set before the
    // call. The code returned for it is compared directly with the filler table index.
    const int32_t excluded = TMDB_getTeamCountry(list[0]);
    // Takes at most one club per country and round, thus at most four per country. Twelve
    // countries have a list; with one excluded, a list of 8 can grow to 19, then 30, and is full
    // at 32 in the third round. A full list passes through the remaining turns without drawing.
    for (int32_t round = 0; round < 4; round++)
        for (int32_t c = 0; c < 15; c++) {
            if (n >= 32 || !_euroFillerDBGroupIDs[c] || c == excluded) continue;
            uint16_t *slot = gSeason.continentalFillers[c];
            int32_t s = -1;
            for (int32_t a = 0; a < kAttempts && s < 0; a++) {
                const int32_t d = static_cast<int32_t>(draw() & 7);
                if (!_checkForDup32(list, slot[d])) s = d;
            }
            for (int32_t d = 0; d < 8 && s < 0; d++)
                if (!_checkForDup32(list, slot[d])) s = d;
            if (s < 0) continue;  // nothing of this country can be taken
            list[n++] = slot[s];
            // Clearing the slot uses up the filler for later draws from the same lists as well.
            slot[s] = 0;
        }
    return n;
}

}  // namespace

int32_t TMSEASON_fillerDraw(uint16_t *list, int32_t n) {
    return fillerDraw(list, n, [] { return static_cast<uint32_t>(random()); });
}

void TMSEASON_init() {
    SEASON &s = gSeason;
    TMCOMPETITION &comp = s.comp;
    if (!isTrue()) return;
    // Dereferenced without a test, so every mode that TOURN_isTrueSeasonMode accepts must lie
    // within 3 to 19.
    const TMSEASONRULE &r = *TMSEASON_rules(s.gameMode);
    std::memcpy(s.eccPlaces, r.eccPlaces, 8);
    std::memcpy(s.efaPlaces, r.efaPlaces, 8);
    s.seasonOver = 0;
    s.continentalFilled = 0;
    s.numRelegated = r.relegated;
    // The place tables and flags above are renewed on each call; the second division and the user
    // placement below belong to the first year alone.
    if (s.year != 0) return;
    if (!s.newSeason) {
        TMDBREQUEST request{};
        request.row = static_cast<uint16_t>(s.gameMode - 3 + 15);
        TMDB_getGroupTeamIDs(&request, 0, 0, 0);
        s.secondDivCount = static_cast<int8_t>(request.count < 8 ? request.count : 8);
        std::memset(s.secondDiv, 0, sizeof s.secondDiv);
        for (int32_t i = 0; i < s.secondDivCount; i++) s.secondDiv[i] = request.teams[i];
    }
    comp.continentalUserCount = 0;
    SNAPSHOT ecc, efa, cup;
    snapshot(ecc, 2, 8, 4);
    snapshot(efa, 3, 16, 2);
    snapshot(cup, 1, 8, 2);
    const int32_t users = TMGROUP_clamp(comp.userTeamCount, TOURN_USERTEAMS);
    // The order of users, and of the three competitions for each user, fixes the order of draws. A
    // user enters the first two only if the rule row lists the club, but is placed in the cup
    // regardless.
    for (int32_t i = 0; i < users; i++) {
        const uint16_t u = comp.userTeamIds[i];
        if (listed(r.eccTeams, 4, u)) place(ecc, u, 7, 3, false);
        if (listed(r.efaTeams, 3, u)) place(efa, u, 15, 1, false);
        place(cup, u, 7, 1, false);
    }
}

void TMSEASON_tournamentInit() {
    const int32_t mode = gSeason.gameMode;
    if (mode != TMMODE_ECC && mode != TMMODE_EFA) return;
    TMCOMPETITION &comp = gSeason.comp;
    const bool ecc = mode == TMMODE_ECC;
    SNAPSHOT s;
    snapshot(s, 0, ecc ? 8 : 16, ecc ? 4 : 2);
    const int32_t users = TMGROUP_clamp(comp.userTeamCount, TOURN_USERTEAMS);
    // With fewer than five users, a user replaces a compatriot where the drawn group has one; with
    // more, the drawn slot is used as it stands.
    for (int32_t i = 0; i < users; i++) place(s, comp.userTeamIds[i], ecc ? 7 : 15, ecc ? 3 : 1, users < 5);
}

void TMSEASON_bonusInit() {
    TMCOMPETITION &comp = gSeason.comp;
    const int32_t mode = gSeason.gameMode;
    if (mode < TMMODE_WORLD || mode > TMMODE_SPECIAL || !comp.userTeamCount) return;
    const uint16_t u = comp.userTeamIds[0];
    TMGROUP *g = nullptr;
    int32_t slot = 0;
    if (mode == TMMODE_WORLD) g = comp.groups, slot = 5;
    if (mode == TMMODE_REGIONAL) g = TMCOMP_findGroup(&comp, 0), slot = 0;
    if (mode == TMMODE_SPECIAL && !comp.bonusUser) {
        g = TMCOMP_findGroup(&comp, static_cast<int32_t>(TOURN_random() & 7));
        slot = static_cast<int32_t>(TOURN_random() & 3);
    }
    // The user starts in slot 15, the last of the 16 teams setDBGroupIx allows a ladder, and the
    // first fixture becomes a match against slot 14 directly above.
    if (mode == TMMODE_LADDER && (g = comp.groups) != nullptr) {
        putTeam(g, 15, u);
        if (g->scheduleLength > 0) {
            SCHEDULE &f = g->schedule[0];
            f.homeSlot = 15;
            f.awaySlot = 14;
            f.homeTeam = u;
            f.awayTeam = g->teamIds[14];
            f.flags |= SCHED_USER;
        }
        g->ladderPosition = 15;
        return;
    }
    // A user club the script already names in the group keeps its place:
    // put into the slot as well, it would meet itself.
    if (!g || TMGROUP_findSlot(g, u) >= 0) return;
    putTeam(g, slot, u);
    resolve(g, false);
}

void TMSEASON_initUserTeamStatus() {
    TMCOMPETITION &comp = gSeason.comp;
    if (!isTrue()) return;
    // Indexed by competition number. A user club found in competitions 1 and 3 gets 0x01 | 0x40,
    // which is 0x41.
    static constexpr uint16_t bit[4] = {0, 0x01, 0x08, 0x40};
    const int32_t users = TMGROUP_clamp(comp.userTeamCount, TOURN_USERTEAMS);
    for (int32_t i = 0; i < users; i++) {
        comp.userTeamStatus[i] = 0;
        for (const TMGROUP *g = comp.groups; g; g = g->next)
            if (g->competition >= 1 && g->competition <= 3 && TMGROUP_findSlot(g, comp.userTeamIds[i]) >= 0)
                comp.userTeamStatus[i] |= bit[g->competition];
    }
}

void TMSEASON_seedTeams(int32_t restoring) {
    SEASON &s = gSeason;
    s.continentalFilled = 0;
    // A restore keeps the year it was given; advancing it again would count the same season twice.
    // This step and the flag reset happen in other modes too, ahead of the mode test.
    if (!restoring) s.year++;
    if (!isTrue()) return;
    seedFrom(0, s.nextLeague, 20, true);
    seedFrom(1, s.cupDraw, 16);
    seedFrom(2, s.eccDraw, 32);
}

void TMSEASON_reinitEuroFillerTeams() {
    // In year 0 the filler lists are left as they are.
    if (!isTrue() || gSeason.year == 0) return;
    TMSEASON_refillEuroFillerTeams();
    for (auto &country : gSeason.continentalFillers)
        for (uint16_t &team : country)
            if (listed(gSeason.eccDraw, 32, team)) team = 0;
}

void TMSEASON_getEfaMidSeasonTeamList(const uint16_t *teams) {
    SEASON &s = gSeason;
    if (!isTrue()) return;
    uint16_t list[32] = {};
    int32_t n = 0;
    // At most 6 qualifiers and 8 passed teams enter, so the list holds no more than 14 before the
    // fillers. Zeros and repeats are dropped, and teams may be null.
    const int32_t qualifiers = TMGROUP_clamp(s.efaQualifierCount, 6);
    for (int32_t i = 0; i < qualifiers; i++)
        if (s.efaQualifiers[i] && !listed(list, n, s.efaQualifiers[i])) list[n++] = s.efaQualifiers[i];
    for (int32_t i = 0; teams && i < 8; i++)
        if (teams[i] && !listed(list, n, teams[i])) list[n++] = teams[i];
    // The draw happens in the year's play, so the replay of a saved season
    // must repeat it: the fillers as a restore rebuilds them (none of the
    // year's club championship), drawn with the competition generator.
    TMSEASON_reinitEuroFillerTeams();
    fillerDraw(list, n, TOURN_random);
    TMSEASON_mixTeamsRSeed(list, 32);
    // Comes after the shuffle, which could otherwise put clubs of one country together again. With
    // a group size of 2, entries 0 and 1 meet, then 2 and 3, matching the way seedFrom deals the
    // list to two-slot groups.
    _sortListByCountry(list, 32, 2);
    std::memcpy(s.efaDraw, list, sizeof list);
}

void TMSEASON_seedEfaMidSeasonTeams() {
    if (isTrue()) seedFrom(3, gSeason.efaDraw, 32);
}

// The cast makes a stored mode of 255 come back as -1.
int32_t TMSEASON_getMode() { return static_cast<int8_t>(gSeason.gameMode); }
