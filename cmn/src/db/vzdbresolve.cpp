// Line-up resolution; see vzdbresolve.h.
#include "cmn/src/db/vzdbresolve.h"

#include <cstring>

#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbstats.h"
#include "cmn/src/db/vzdbsubs.h"

// Turns a team's player list into a line-up: starters by place, kick takers, captain, bench and
// reserves. MANAGE_resolveManage drives the steps in a fixed order: the roster is filled from the
// list, starters are placed, and only then are roles, bench and reserves chosen. The working state
// is a local roster array, whose starter and used marks keep an entry from being taken twice. The
// table below gives, after each row's own code, the places to try in order of preference; row 0
// names only place 0, and the other rows end with it.
const uint8_t DB_posMatchTable[DBPOS_CODES][1 + DBPOS_CANDIDATES] = {
    {0,   0,   255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
     255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
    {1,  1,  5,  4,  6,  3,  7,  2,  8,  11, 10, 12, 9,  13, 17, 16, 18,
     15, 19, 14, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 0},
    {2,  2,  3,  4,  5,  6,  7,  8,  1,  9,  10, 11, 12, 13, 14, 15, 16,
     17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 0},
    {3,  3,  2,  4,  5,  6,  7,  8,  9,  10, 1,  11, 12, 13, 14, 15, 16,
     17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 0},
    {4,  4,  5,  3,  2,  6,  7,  8,  10, 11, 9,  12, 13, 1,  14, 15, 16,
     17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 0},
    {5,  5,  4,  6,  3,  7,  2,  8,  1,  11, 10, 12, 9,  13, 14, 15, 16,
     17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 0},
    {6,  6,  5,  7,  8,  4,  3,  2,  1,  12, 13, 11, 10, 9,  18, 19, 17,
     20, 16, 15, 14, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 0},
    {7,  7,  8,  6,  5,  4,  3,  2,  1,  12, 13, 11, 10, 9,  19, 18, 20,
     17, 16, 15, 14, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 0},
    {8,  8,  7,  6,  5,  4,  3,  2,  1,  13, 12, 11, 10, 9,  20, 19, 18,
     17, 16, 15, 14, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 0},
    {9,  9, 10, 14, 15, 21, 22, 11, 16, 23, 17, 12, 13, 18, 19, 20, 24,
     25, 1, 2,  3,  4,  5,  6,  7,  8,  26, 27, 28, 29, 30, 31, 0},
    {10, 10, 9, 11, 16, 15, 14, 22, 23, 21, 17, 12, 13, 18, 19, 20, 24,
     25, 1,  2, 3,  4,  5,  6,  7,  8,  26, 27, 28, 29, 30, 31, 0},
    {11, 11, 10, 12, 17, 16, 18, 23, 24, 22, 9,  15, 14, 13, 19, 20, 21,
     25, 1,  2,  3,  4,  5,  6,  7,  8,  26, 27, 28, 29, 30, 31, 0},
    {12, 12, 11, 13, 18, 17, 19, 24, 23, 25, 20, 10, 9,  16, 15, 14, 22,
     21, 1,  2,  3,  4,  5,  6,  7,  8,  26, 27, 28, 29, 30, 31, 0},
    {13, 13, 12, 19, 20, 18, 25, 24, 11, 17, 23, 10, 9,  16, 15, 14, 22,
     21, 1,  2,  3,  4,  5,  6,  7,  8,  26, 27, 28, 29, 30, 31, 0},
    {14, 14, 15, 16, 21, 22, 9,  10, 11, 17, 23, 18, 19, 20, 24, 25, 12,
     13, 26, 27, 28, 29, 30, 31, 1,  2,  3,  4,  5,  6,  7,  8,  0},
    {15, 15, 16, 14, 22, 21, 10, 9, 17, 23, 11, 18, 19, 20, 24, 25, 12,
     13, 26, 27, 28, 29, 30, 31, 1, 2,  3,  4,  5,  6,  7,  8,  0},
    {16, 16, 15, 17, 14, 22, 21, 10, 9, 23, 11, 18, 19, 20, 24, 25, 12,
     13, 26, 27, 28, 29, 30, 31, 1,  2, 3,  4,  5,  6,  7,  8,  0},
    {17, 17, 16, 18, 23, 22, 24, 11, 10, 12, 15, 19, 14, 20, 21, 25, 9,
     13, 26, 27, 28, 29, 30, 31, 1,  2,  3,  4,  5,  6,  7,  8,  0},
    {18, 18, 19, 17, 24, 25, 23, 12, 11, 13, 20, 16, 15, 14, 22, 21, 10,
     9,  26, 27, 28, 29, 30, 31, 1,  2,  3,  4,  5,  6,  7,  8,  0},
    {19, 19, 18, 20, 25, 24, 13, 12, 17, 23, 11, 16, 15, 14, 22, 21, 10,
     9,  26, 27, 28, 29, 30, 31, 1,  2,  3,  4,  5,  6,  7,  8,  0},
    {20, 20, 19, 25, 24, 13, 12, 18, 17, 23, 11, 16, 15, 14, 22, 21, 10,
     9,  1,  2,  3,  4,  5,  6,  7,  8,  26, 27, 28, 29, 30, 31, 0},
    {21, 21, 22, 14, 15, 16, 9,  10, 23, 17, 11, 24, 25, 18, 19, 20, 12,
     13, 26, 27, 28, 29, 30, 31, 1,  2,  3,  4,  5,  6,  7,  8,  0},
    {22, 22, 21, 23, 16, 15, 14, 10, 9, 17, 11, 24, 25, 18, 19, 20, 12,
     13, 26, 27, 28, 29, 30, 31, 1,  2, 3,  4,  5,  6,  7,  8,  0},
    {23, 23, 22, 24, 17, 16, 18, 11, 10, 12, 21, 25, 15, 19, 14, 20, 9,
     13, 26, 27, 28, 29, 30, 31, 1,  2,  3,  4,  5,  6,  7,  8,  0},
    {24, 24, 25, 23, 18, 17, 19, 12, 11, 13, 20, 22, 21, 16, 15, 14, 10,
     9,  26, 27, 28, 29, 30, 31, 1,  2,  3,  4,  5,  6,  7,  8,  0},
    {25, 25, 24, 20, 19, 18, 13, 12, 23, 17, 11, 22, 21, 16, 15, 14, 10,
     9,  26, 27, 28, 29, 30, 31, 1,  2,  3,  4,  5,  6,  7,  8,  0},
    {26, 26, 29, 27, 30, 28, 31, 21, 22, 23, 24, 25, 14, 15, 16, 17, 18,
     19, 20, 9,  10, 11, 12, 13, 1,  2,  3,  4,  5,  6,  7,  8,  0},
    {27, 27, 30, 26, 28, 29, 31, 23, 22, 24, 21, 25, 17, 16, 18, 19, 20,
     15, 14, 9,  10, 11, 12, 13, 1,  2,  3,  4,  5,  6,  7,  8,  0},
    {28, 28, 31, 27, 30, 26, 29, 25, 24, 23, 20, 19, 18, 17, 22, 21, 16,
     15, 14, 9,  10, 11, 12, 13, 1,  2,  3,  4,  5,  6,  7,  8,  0},
    {29, 29, 26, 30, 27, 31, 28, 21, 22, 23, 24, 25, 14, 15, 16, 17, 18,
     19, 20, 9,  10, 11, 12, 13, 1,  2,  3,  4,  5,  6,  7,  8,  0},
    {30, 30, 27, 29, 31, 26, 28, 23, 22, 24, 21, 25, 17, 16, 18, 19, 20,
     15, 14, 9,  10, 11, 12, 13, 1,  2,  3,  4,  5,  6,  7,  8,  0},
    {31, 31, 28, 30, 27, 29, 26, 25, 24, 23, 20, 19, 18, 17, 22, 21, 16,
     15, 14, 9,  10, 11, 12, 13, 1,  2,  3,  4,  5,  6,  7,  8,  0},
};

namespace {

// NOPRIORITY lies outside the table's priorities 0 to 36, so a place without one differs from
// place 0, whose priority is 0.
enum { SHIRTS = 99, TAKERS = 11, NOPRIORITY = 0xFFFF };

// Indexed by place code; a lower number is filled earlier. Place 0 comes first, then 26 to 31,
// then 1 to 13, then 25 down to 14.
const uint16_t fillPriorityTable[36] = {0,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 32, 31, 30, 29,
                                        28, 27, 26, 25, 24, 23, 22, 21, 1,  2,  3,  4,  5,  6,  33, 34, 35, 36};

// These four lists are in order of preference: the first number nobody wears is taken, so
// reordering one changes the shirts given out.
const uint8_t keeperShirts[] = {1, 12, 13, 16, 18, 20, 21, 22, 30, 33, 28, 29, 31, 32};
const uint8_t defenceShirts[] = {2, 3, 4, 5, 6, 13, 14, 15, 16, 25, 26, 28, 29, 31, 32};
const uint8_t midfieldShirts[] = {6, 7, 8, 10, 4, 5, 14, 15, 16, 18, 28, 29, 31, 32};
const uint8_t otherShirts[] = {9, 11, 7, 8, 10, 12, 13, 14, 15, 16, 17, 18, 19, 23, 24, 27, 29, 31, 32};

// Place codes in the order they are searched for a corner taker. Place 0 stands last, so the
// player there is taken only when the places before it have nobody.
const uint8_t leftKickTakers[DBPOS_CODES] = {20, 19, 25, 24, 18, 13, 12, 8,  7,  6,  11, 23, 17, 5,  28, 31,
                                             2,  3,  4,  9,  10, 14, 15, 16, 21, 22, 26, 27, 29, 30, 1,  0};
const uint8_t rightKickTakers[DBPOS_CODES] = {14, 15, 21, 22, 9,  10, 16, 2,  3,  4,  29, 26, 17, 11, 23, 5,
                                              6,  7,  8,  12, 13, 18, 19, 20, 24, 25, 27, 28, 30, 31, 1,  0};

uint16_t priorityOf(uint8_t place) { return place < 36 ? fillPriorityTable[place] : uint16_t{NOPRIORITY}; }

// The statistics slot the flags name: 0 to 3, else 4 (the totals).
int32_t statsSlot(uint32_t flags) {
    // The lowest slot wins when several bits are set: DBM_SLOT1 together with DBM_SLOT3 gives 1.
    const uint32_t bits[4] = {DBM_SLOT0, DBM_SLOT1, DBM_SLOT2, DBM_SLOT3};
    for (int32_t s = 0; s < 4; s++)
        if (flags & bits[s]) return s;
    return DBSTATS_TOTALS;
}

// Adds eight attributes: three that depend on whether the player's own position is 0, and five
// that count for both kinds.
int32_t scoreOf(const VZDBPLAYER &p) {
    const uint8_t *a = p.attributes;
    int32_t own = p.position == 0 ? a[DBA_POSITIONING] + a[DBA_AGGRESSION] + a[DBA_SKILLS]
                                  : a[DBA_BALLCONTROL] + a[DBA_TACKLING] + a[DBA_HEADING];
    return own + a[DBA_STRENGTH] + a[DBA_PASSING] + a[DBA_SHOOTING] + a[DBA_SPEED] + a[DBA_FITNESS];
}

// Orders n items so that none stands before one that must move ahead of it
// (before(a, b) true when b must move ahead of a); equal items keep their
// order.  Each item in turn moves back past those it must pass.
template <typename T, typename Before>
void stableOrder(T *items, int32_t n, Before before) {
    // The items before i are already in order. With scores 5, 7, 7 and the higher to go ahead, the
    // first 7 passes the 5; the second 7 passes it too but stops behind its equal.
    for (int32_t i = 1; i < n; i++) {
        if (!before(items[i - 1], items[i])) continue;
        // Copied out first, because the shifting overwrites items[i].
        const T t = items[i];
        int32_t k = i;
        for (; k > 0 && before(items[k - 1], t); k--) items[k] = items[k - 1];
        items[k] = t;
    }
}

// Carries out the team's pending substitutions in the caller's list itself. Requests run in index
// order, so a later one sees the exchanges made by those before it.
void applySubstitutions(uint32_t teamId, VZDBLISTENTRY *list, int32_t count) {
    auto find = [&](uint16_t id) {
        for (int32_t e = 0; e < count; e++)
            if (list[e].playerId == id) return e;
        return -1;
    };
    for (int32_t r = 0; r < DBSUB_REQUESTS; r++) {
        const VZDBSUBREQUEST *q = VZDB_getSubRequest(r);
        if (!q->teamId || q->teamId != teamId || q->done) continue;
        int32_t on = find(q->comingOn), off = find(q->goingOff);
        // Both players must be listed and the one coming on must not hold a starting place. Once
        // he has taken a starter's place, a second run over the same request stops here and does
        // not swap them back.
        if (on < 0 || off < 0 || list[on].position < DBMANAGE_BENCH) continue;
        VZDBLISTENTRY a = list[on];
        // Only player and shirt change entries; the positions stay, so the player coming on takes
        // over the other's place in the line-up.
        list[on].playerId = list[off].playerId;
        list[on].shirt = list[off].shirt;
        list[off].playerId = a.playerId;
        list[off].shirt = a.shirt;
    }
}

// Setting used here is what keeps the later bench and reserve loops from entering the same player
// again.
void putInSquad(VZDBSLOT &slot, VZDBROSTER &r, uint8_t mark) {
    slot = {r.shirt, static_cast<int8_t>(mark), r.playerId};
    r.used = 1;
}

bool benchable(const VZDBROSTER &r) { return r.playerId && !r.starter && !r.used && !r.injured && !r.suspended; }

// Stored places after the starting eleven is known.
void updateStored(VZDBMANAGE *m, uint32_t flags) {
    // Without DBM_CUSTOM the stored places simply mirror the starters; an unused slot's position
    // of -1 is stored as 255.
    if (!(flags & DBM_CUSTOM)) {
        for (int32_t s = 0; s < DBMANAGE_STARTERS; s++)
            m->stored[s] = {0, static_cast<uint8_t>(m->starters[s].position), m->starters[s].playerId};
        return;
    }
    // Id 0 means an empty slot and never matches.
    auto starterSlot = [m](uint16_t id) {
        for (int32_t s = 0; s < DBMANAGE_STARTERS; s++)
            if (id && m->starters[s].position >= 0 && m->starters[s].playerId == id) return s;
        return -1;
    };
    // Players who no longer start are dropped first, which frees the entries that the next loop
    // gives to new starters. Those still starting keep their stored place, even if they were put
    // elsewhere this time.
    for (VZDBPLACE &p : m->stored)
        if (p.playerId && starterSlot(p.playerId) < 0) p = {0, DBMANAGE_NOPLACE, 0};
    for (const VZDBSLOT &s : m->starters) {
        if (!s.playerId || s.position < 0) continue;
        bool has = false;
        // The whole array is searched before anything is written, so a starter already stored
        // further on is not entered twice in an earlier free entry.
        for (const VZDBPLACE &p : m->stored) has = has || p.playerId == s.playerId;
        for (VZDBPLACE &p : m->stored)
            if (!has && !p.playerId) {
                p = {0, static_cast<uint8_t>(s.position), s.playerId};
                break;
            }
    }
}

// False for id 0, so a line-up without a captain always gets one looked for.
bool isStarter(const VZDBMANAGE *m, uint16_t id) {
    for (const VZDBSLOT &s : m->starters)
        if (id && s.position >= 0 && s.playerId == id) return true;
    return false;
}

}  // namespace

// Resolves the whole line-up into manage and returns 1 on every path, also when too few players or
// no places leave the starters empty. The list is changed only when DBM_APPLYSUBS is set.
int32_t MANAGE_resolveManage(VZDBMANAGE *manage, VZDBLISTENTRY *list, int32_t count, int32_t flagsIn) {
    // The default flags are added to the caller's, so a caller cannot switch one of them off.
    uint32_t flags = static_cast<uint32_t>(flagsIn) | VZDB_getDefaultFlags();
    if (count > DBROSTER_MAX) count = DBROSTER_MAX;
    if (count < 0) count = 0;
    // Squad slots that are not filled below stay at player 0 and position -1.
    for (VZDBSLOT &s : manage->squad) s = {0, -1, 0};
    // Must come before the roster is filled, which copies players and positions out of the list.
    if (flags & DBM_APPLYSUBS) applySubstitutions(manage->teamId, list, count);
    VZDBROSTER roster[DBROSTER_MAX];
    // n counts the players who may be used, not the list entries: suspended ones are left out,
    // injured ones are not.
    int32_t n = MANAGE_fillRosterInfo(manage, list, roster, count, static_cast<int32_t>(flags));
    // Runs after the whole roster is read, so the numbers already worn are known. Each number is
    // written back before the next call, which therefore cannot give it out again.
    for (VZDBROSTER &r : roster)
        if (r.playerId && !r.shirt) r.shirt = static_cast<uint8_t>(MANAGE_resolveJerseyNumber(0, r.natural, roster));
    int32_t places = MANAGE_countPos(manage->lineCounts);
    // With fewer than seven usable players no eleven is built: the starters are emptied and
    // everybody on the roster, suspended or not, goes into the squad as a reserve.
    if (n < 7) {
        manage->places = manage->placesInUse = static_cast<uint8_t>(n);
        const uint8_t small[4] = {1, 4, 1, 0};
        std::memcpy(manage->lineCounts, small, 4);
        int32_t slot = 0;
        for (VZDBROSTER &r : roster)
            if (r.playerId) putInSquad(manage->squad[slot++], r, DBMANAGE_RESERVE);
        for (VZDBSLOT &s : manage->starters) s = {0, -1, 0};
        return 1;
    }
    manage->placesInUse = static_cast<uint8_t>(places);
    // One reduction for each missing player: 11 places with 9 usable players make two calls.
    for (int32_t k = places; k > n; k--) VZDB_reduceFormation(manage, manage->lineCounts);
    // The starters' positions are set out from the reduced formation, and k, the number of places
    // it gives, replaces the counts set above.
    int32_t k = MANAGE_fillFieldPositions(manage->reducedFormation, manage->starters);
    manage->places = manage->placesInUse = static_cast<uint8_t>(k);
    if (k == 0) return 1;
    // The next three steps depend on this one: the stored places and the captain check read the
    // filled starters, and the kick takers need the starter marks in the roster.
    MANAGE_resolveStartingLineup(roster, manage->starters, static_cast<int32_t>(flags));
    updateStored(manage, flags);
    MANAGE_resolveKickTakers(manage, roster);
    // A captain who still starts is kept; otherwise the best candidate takes over.
    if (!isStarter(manage, manage->captain))
        manage->captain = static_cast<uint16_t>(MANAGE_resolveCaptain(manage, roster));
    int32_t spare = count - k;
    int32_t bench = spare < DBMANAGE_MAXBENCH ? spare : DBMANAGE_MAXBENCH;
    // This is the room on the bench, not the number seated: injured and suspended players are
    // counted in spare but cannot be benched, so slots within benchSize may stay empty.
    manage->benchSize = static_cast<uint8_t>(bench < 0 ? 0 : bench);
    int32_t slot = 0;
    // Players the list already has on the bench keep their seat before the remaining seats go by
    // score.
    for (VZDBROSTER &r : roster)
        if (slot < manage->benchSize && benchable(r) && r.listMark == DBMANAGE_BENCH)
            putInSquad(manage->squad[slot++], r, DBMANAGE_BENCH);
    for (int32_t tries = spare - slot; tries > 0 && slot < manage->benchSize; tries--) {
        VZDBROSTER *best = nullptr;
        // Placing the starters may have reordered the roster, so it is no longer sorted by score
        // and each seat needs a new search. Of equal scores the first in the roster wins.
        for (VZDBROSTER &r : roster)
            if (benchable(r) && (!best || r.score > best->score)) best = &r;
        if (!best) break;
        putInSquad(manage->squad[slot++], *best, DBMANAGE_BENCH);
    }
    if (flags & DBM_NORESERVES) return 1;
    // Everybody left over, including the injured and suspended, as far as the squad has slots.
    for (VZDBROSTER &r : roster)
        if (r.playerId && !r.starter && !r.used && slot < DBMANAGE_SQUAD)
            putInSquad(manage->squad[slot++], r, DBMANAGE_RESERVE);
    return 1;
}

// Fills the roster in order of falling score and returns how many players are available. Needs
// teamId in manage and, with DBM_CUSTOM, its stored places.
int32_t MANAGE_fillRosterInfo(const VZDBMANAGE *manage, const VZDBLISTENTRY *list, VZDBROSTER *roster, int32_t count,
                              int32_t flagsIn) {
    uint32_t flags = static_cast<uint32_t>(flagsIn);
    // Clears all entries, not just count of them: the other functions walk the full array and take
    // player 0 as an empty entry.
    std::memset(roster, 0, sizeof *roster * DBROSTER_MAX);
    if (count > DBROSTER_MAX) count = DBROSTER_MAX;
    struct Ranked {
        int32_t score, entry;
    } ranked[DBROSTER_MAX];
    // Static, so the contents outlive a call and calls must not overlap. It is indexed by list
    // entry, not by rank.
    static VZDBPLAYER players[DBROSTER_MAX];
    for (int32_t e = 0; e < count; e++) {
        // A player who cannot be read counts as all zeros and so ranks with score 0.
        if (!VZDB_readPlayerFields(&players[e], list[e].playerId)) std::memset(&players[e], 0, sizeof players[e]);
        ranked[e] = {scoreOf(players[e]), e};
    }
    stableOrder(ranked, count, [](const Ranked &a, const Ranked &b) { return a.score < b.score; });
    const int32_t slot = statsSlot(flags);
    for (int32_t k = 0; k < count; k++) {
        const VZDBLISTENTRY &l = list[ranked[k].entry];
        const VZDBPLAYER &p = players[ranked[k].entry];
        VZDBROSTER &r = roster[k];
        VZDBPLAYERSTATS s;
        VZDB_readPlayerStats(&s, manage->teamId, l.playerId, slot);
        r.playerId = l.playerId;
        // Players listed as bench or reserve aim for their natural position. Listed starters aim
        // for their list place, or with DBM_CUSTOM for their stored one if that is a valid code.
        if (l.position >= DBMANAGE_BENCH) {
            r.place = p.position;
        } else {
            r.place = l.position;
            r.storedStarter = 1;
            for (int32_t q = 0; (flags & DBM_CUSTOM) && q < DBMANAGE_STARTERS; q++)
                if (manage->stored[q].playerId == l.playerId && manage->stored[q].position < DBPOS_CODES)
                    r.place = manage->stored[q].position;
        }
        r.shooting = p.attributes[DBA_SHOOTING];
        r.ballControl = p.attributes[DBA_BALLCONTROL];
        r.score = static_cast<uint8_t>(ranked[k].score);
        // Bits 13 to 20 of the word: 0x2000 gives 1 and so injured, 0x1FFF gives 0.
        r.injured = (s.word >> 13 & 0xFF) > 0;
        r.suspended = s.sentOff || s.suspension || (s.current == 1 && s.flagC);
        r.natural = p.position;
        // The player's own number goes before the list's. If both are 0 the shirt stays 0, and
        // MANAGE_resolveManage finds one.
        r.shirt = p.shirt ? p.shirt : l.shirt;
        r.listMark = l.position;
    }
    // With DBM_STOREDONLY only the listed starters count as available.
    int32_t available = 0;
    for (int32_t k = 0; k < count; k++)
        available += !roster[k].suspended && (!(flags & DBM_STOREDONLY) || roster[k].storedStarter);
    // Suspensions are lifted, best score first, until six are available. With 4 available and 10
    // suspended, the two best of the ten are let in.
    for (int32_t k = 0; k < count && available < 6; k++)
        if (roster[k].suspended) {
            roster[k].suspended = 0;
            available++;
        }
    return available;
}

// Fills the empty starting places in up to five passes, each with looser conditions, and stops
// once none is open. Returns the number placed in the last pass run, not the total; 0 when nothing
// was open.
int32_t MANAGE_resolveStartingLineup(VZDBROSTER *roster, VZDBSLOT *starters, int32_t flagsIn) {
    uint32_t flags = static_cast<uint32_t>(flagsIn);
    int32_t open = 0, last = 0;
    for (int32_t s = 0; s < DBMANAGE_STARTERS; s++) open += starters[s].position >= 0 && !starters[s].playerId;
    for (int32_t pass = 1; pass <= 5 && open > 0; pass++) {
        for (int32_t k = 0; k < DBROSTER_MAX; k++) {
            VZDBROSTER &r = roster[k];
            if (!r.playerId) continue;
            // Suspended players are shut out of all five passes; injured ones can enter from pass
            // 4 on, or in pass 1 with DBM_INJUREDKEEP.
            bool fit = !r.starter && !r.suspended;
            int32_t wanted = -1;
            switch (pass) {
                case 1:
                    if (fit && r.storedStarter && (!r.injured || (flags & DBM_INJUREDKEEP))) wanted = r.place;
                    break;
                // Goes before the general pass so that place 0 is offered to players who belong
                // there. Row 0 of the match table has no other place, so those who find it taken
                // stay unplaced.
                case 2:
                    if (fit && !r.injured && r.natural == 0) wanted = 0;
                    break;
                case 3:
                    if (fit && !r.injured) wanted = r.natural;
                    break;
                case 4:
                    if (fit) wanted = r.place;
                    break;
                // Row 1 of the match table runs through all places and ends with 0, so whoever is
                // left can fill whatever is open.
                default:
                    if (fit) wanted = 1;
                    break;
            }
            // Set anew in each pass. An excluded entry keeps its old wanted place, which still
            // affects where it is sorted but not who is placed.
            r.excluded = wanted < 0;
            if (wanted >= 0) r.wanted = static_cast<uint8_t>(wanted);
        }
        last = MANAGE_findPosForPlayers(roster, starters, open);
        open -= last;
    }
    return last;
}

// Places up to max players at the nearest open place to the one they want and returns how many. It
// reorders the roster itself, so indexes or pointers into it do not hold across a call.
int32_t MANAGE_findPosForPlayers(VZDBROSTER *roster, VZDBSLOT *starters, int32_t max) {
    // The roster in order of the wanted places' fill priority, equals in the
    // order they stood (a counting sort: the priorities are 0 to 36, or none).
    enum { BUCKETS = 38 };
    // Places without a priority share the last bucket, 37, and so come after all others.
    auto bucketOf = [](const VZDBROSTER &r) {
        const uint16_t p = priorityOf(r.wanted);
        return p == NOPRIORITY ? int32_t{BUCKETS - 1} : int32_t{p};
    };
    // Counts are kept one index higher, so that after summing, at[b] is where bucket b starts.
    // Buckets 0, 2, 2 give at[1] = 1 and at[3] = 2; summed, at[2] = 1, so bucket 2 starts at index
    // 1.
    int32_t at[BUCKETS + 1] = {};
    uint8_t bucket[DBROSTER_MAX];
    bool ordered = true;
    for (int32_t k = 0; k < DBROSTER_MAX; k++) {
        bucket[k] = static_cast<uint8_t>(bucketOf(roster[k]));
        ordered = ordered && (k == 0 || bucket[k - 1] <= bucket[k]);
        at[bucket[k] + 1]++;
    }
    if (!ordered) {
        for (int32_t b = 1; b <= BUCKETS; b++) at[b] += at[b - 1];
        VZDBROSTER sorted[DBROSTER_MAX];
        // Walking forward and advancing the bucket's position after each copy keeps equals in the
        // order they stood, in the first pass the order by score.
        for (int32_t k = 0; k < DBROSTER_MAX; k++) sorted[at[bucket[k]]++] = roster[k];
        std::memcpy(roster, sorted, sizeof sorted);
    }
    // Bit p: some starting place p (of the table's codes) is still empty.
    auto openAt = [starters](int32_t p) {
        for (int32_t s = 0; s < DBMANAGE_STARTERS; s++)
            if (starters[s].position == p && !starters[s].playerId) return true;
        return false;
    };
    uint32_t open = 0;
    for (int32_t s = 0; s < DBMANAGE_STARTERS; s++)
        if (starters[s].position >= 0 && starters[s].position < DBPOS_CODES && !starters[s].playerId)
            open |= 1u << starters[s].position;
    int32_t placed = 0;
    for (int32_t k = 0; k < DBROSTER_MAX && placed < max; k++) {
        VZDBROSTER &r = roster[k];
        // A wanted place outside the codes has no row in the match table and must not index it.
        if (r.excluded || !r.playerId || r.used || r.wanted >= DBPOS_CODES) continue;
        const uint8_t *row = DB_posMatchTable[r.wanted] + 1;
        bool done = false;
        // Takes the first candidate with an empty slot. For wanted place 5 the row begins 5, 4, 6,
        // so with 5 filled and 4 open the player goes to 4.
        for (int32_t c = 0; c < DBPOS_CANDIDATES && row[c] != DBPOS_NONE && !done; c++) {
            // The mask saves searching the slots for a place that is already full or not in this
            // formation.
            if (row[c] < DBPOS_CODES && !(open >> row[c] & 1)) continue;
            for (int32_t s = 0; s < DBMANAGE_STARTERS && !done; s++) {
                VZDBSLOT &slot = starters[s];
                if (slot.position < 0 || slot.position != row[c] || slot.playerId) continue;
                slot.playerId = r.playerId;
                slot.shirt = r.shirt;
                // From here on place is the one given, not the one wanted; MANAGE_fillKickerInfo
                // later uses it to pass over the player at place 0.
                r.place = row[c];
                r.used = r.starter = 1;
                placed++;
                done = true;
                // The bit is cleared only when no other empty slot has the same code; otherwise a
                // second slot of that place could no longer be filled.
                if (row[c] < DBPOS_CODES && !openAt(row[c])) open &= ~(1u << row[c]);
            }
        }
    }
    return placed;
}

// The preferred number if it is free, else the first free one from the list for the position, else
// the lowest free one from 22 to 98, else 0. With 1 and 12 worn, position 0 gets 13.
int32_t MANAGE_resolveJerseyNumber(int32_t preferred, int32_t position, const VZDBROSTER *roster) {
    bool worn[SHIRTS] = {};
    for (int32_t k = 0; k < DBROSTER_MAX; k++)
        if (roster[k].playerId && roster[k].shirt < SHIRTS) worn[roster[k].shirt] = true;
    if (preferred > 0 && preferred < SHIRTS && !worn[preferred]) return preferred;
    const uint8_t *list = otherShirts;
    size_t n = sizeof otherShirts;
    if (position == 0) {
        list = keeperShirts;
        n = sizeof keeperShirts;
    } else if (position >= 1 && position <= 8) {
        list = defenceShirts;
        n = sizeof defenceShirts;
    } else if (position >= 9 && position <= 25) {
        list = midfieldShirts;
        n = sizeof midfieldShirts;
    }
    for (size_t k = 0; k < n; k++)
        if (!worn[list[k]]) return list[k];
    if (!worn[22]) return 22;
    for (int32_t s = 23; s < SHIRTS; s++)
        if (!worn[s]) return s;
    return 0;
}

// Writes the starters who are not suspended, best kicker first, and returns their number. A player
// appears at most once, so room for DBROSTER_MAX ids is enough.
int32_t MANAGE_fillKickerInfo(const VZDBSLOT *starters, const VZDBROSTER *roster, uint32_t *out) {
    int32_t starting = 0, n = 0;
    for (int32_t s = 0; s < DBMANAGE_STARTERS; s++) starting += starters[s].position >= 0 && starters[s].playerId;
    // The entries that may take kicks, in roster order, and their skill.
    uint8_t able[DBROSTER_MAX];
    int32_t skill[DBROSTER_MAX], m = 0;
    for (int32_t k = 0; k < DBROSTER_MAX; k++) {
        const VZDBROSTER &r = roster[k];
        // The player at place 0 and the injured are not ranked by skill; they can still follow in
        // the last loop.
        if (!r.playerId || !r.starter || r.place == 0 || r.injured || r.suspended) continue;
        able[m] = static_cast<uint8_t>(k);
        skill[m++] = r.shooting + r.ballControl;
    }
    bool chosen[DBROSTER_MAX] = {};
    // Each turn the first of the most skilled not yet chosen, while he has
    // some skill: once the best left has none, no later turn chooses.
    for (int32_t t = 0; t < starting; t++) {
        int32_t best = -1;
        // Of equal skill the first in the roster wins: 150, 170, 170 gives the second, the third,
        // then the first.
        for (int32_t j = 0; j < m; j++)
            if (!chosen[able[j]] && (best < 0 || skill[j] > skill[best])) best = j;
        if (best < 0 || skill[best] <= 0) break;
        chosen[able[best]] = true;
        out[n++] = roster[able[best]].playerId;
    }
    // Adds the starters not ranked above in roster order, so they are used only after the skilled
    // ones.
    for (int32_t k = 0; k < DBROSTER_MAX; k++)
        if (roster[k].playerId && roster[k].starter && !roster[k].suspended && !chosen[k])
            out[n++] = roster[k].playerId;
    return n;
}

void MANAGE_resolveKickTakers(VZDBMANAGE *manage, const VZDBROSTER *roster) {
    uint32_t candidates[DBROSTER_MAX];
    int32_t n = MANAGE_fillKickerInfo(manage->starters, roster, candidates);
    uint16_t *roles = manage->roles;
    // A role is kept only while its holder is among the first 11 candidates; otherwise it is
    // cleared and filled again below.
    for (int32_t k = 0; k < DBMANAGE_ROLES; k++)
        if (MANAGE_findPlayerOnList(roles[k], n < TAKERS ? n : TAKERS, candidates) < 0) roles[k] = 0;
    // Corners go by place, not by skill, so the starters are searched with the side's table.
    if (!roles[DBROLE_CORNERLEFT])
        roles[DBROLE_CORNERLEFT] = static_cast<uint16_t>(MANAGE_findKickTaker(manage->starters, leftKickTakers));
    if (!roles[DBROLE_CORNERRIGHT])
        roles[DBROLE_CORNERRIGHT] = static_cast<uint16_t>(MANAGE_findKickTaker(manage->starters, rightKickTakers));
    // Free kick and penalty may both go to the best candidate; the extra role takes the second and
    // stays 0 when there is only one.
    if (!roles[DBROLE_FREEKICK] && n > 0) roles[DBROLE_FREEKICK] = static_cast<uint16_t>(candidates[0]);
    if (!roles[DBROLE_PENALTY] && n > 0) roles[DBROLE_PENALTY] = static_cast<uint16_t>(candidates[0]);
    if (!roles[DBROLE_EXTRA] && n > 1) roles[DBROLE_EXTRA] = static_cast<uint16_t>(candidates[1]);
    // A player may hold only one of the shootout roles; the earliest is kept and the repeats are
    // emptied.
    for (int32_t k = DBROLE_SHOOTOUT; k < DBROLE_EXTRA; k++)
        for (int32_t j = DBROLE_SHOOTOUT; j < k; j++)
            if (roles[k] && roles[j] == roles[k]) roles[k] = 0;
    // Marks the candidates who already hold a shootout role, so that the filling below passes over
    // them.
    bool struck[DBROSTER_MAX] = {};
    for (int32_t c = 0; c < n; c++)
        for (int32_t k = DBROLE_SHOOTOUT; k < DBROLE_EXTRA; k++) struck[c] = struck[c] || roles[k] == candidates[c];
    // next only moves forward, so nobody is given two roles. With roles A, 0, B, 0 and candidates
    // A, C, B, D the gaps get C and D. Roles stay 0 when the candidates run out.
    int32_t next = 0;
    for (int32_t k = DBROLE_SHOOTOUT; k < DBROLE_EXTRA; k++) {
        if (roles[k]) continue;
        while (next < n && struck[next]) next++;
        if (next < n) roles[k] = static_cast<uint16_t>(candidates[next++]);
    }
}

// The first kick candidate, thus the most skilled where one has skill; 0 when no starter
// qualifies.
uint32_t MANAGE_resolveCaptain(VZDBMANAGE *manage, const VZDBROSTER *roster) {
    uint32_t candidates[DBROSTER_MAX];
    return MANAGE_fillKickerInfo(manage->starters, roster, candidates) > 0 ? candidates[0] : 0;
}

// The table's order decides, not the slots': with players at 25 and 19, the left table, which
// begins 20, 19, 25, gives the one at 19. 0 when no place is filled.
uint32_t MANAGE_findKickTaker(const VZDBSLOT *starters, const uint8_t *table) {
    for (int32_t c = 0; c < DBPOS_CODES; c++)
        for (int32_t s = 0; s < DBMANAGE_STARTERS; s++)
            if (starters[s].position == table[c] && starters[s].playerId) return starters[s].playerId;
    return 0;
}

// Index of the first match, or -1, also for an empty list.
int32_t MANAGE_findPlayerOnList(uint32_t playerId, int32_t n, const uint32_t *list) {
    for (int32_t k = 0; k < n; k++)
        if (list[k] == playerId) return k;
    return -1;
}
