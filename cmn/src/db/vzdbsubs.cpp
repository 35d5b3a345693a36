// Substitutions and the match's teams; see vzdbsubs.h.
#include "cmn/src/db/vzdbsubs.h"

#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbresolve.h"
#include "cmn/src/db/vzdbstats.h"

namespace {

// Keeps the substitutions asked for during a match in a fixed array and answers line-up questions
// for them. A request is checked against the line-up and the statistics, stored in the first free
// entry, and later handed out and marked done, or undone while still pending. An entry with team
// id 0 is free; a done one keeps its place until everything is cleared, so done and pending
// requests share the same room. The line-up functions work on the VZDBMANAGE the caller passes,
// and the match's team ids and process flags are plain shared state.
VZDBSUBREQUEST subRequests[DBSUB_REQUESTS];
// Counts the pending requests only: adding raises it, undoing or marking done lowers it, so every
// change to an entry must keep it in step.
int32_t numSubRequests;
uint32_t ingameTeams[2];
uint32_t processFlags;

bool names(const VZDBSUBREQUEST &q, uint32_t playerId) { return q.comingOn == playerId || q.goingOff == playerId; }
bool pending(const VZDBSUBREQUEST &q) { return q.teamId && !q.done; }

// Looks across all teams, as player ids are compared without the team.
bool namedByPending(uint32_t playerId) {
    for (const VZDBSUBREQUEST &q : subRequests)
        if (pending(q) && names(q, playerId)) return true;
    return false;
}

bool isStarterSlot(const VZDBMANAGE &m, const VZDBSLOT *slot) {
    return slot >= m.starters && slot < m.starters + DBMANAGE_STARTERS;
}

// Who comes on when a and b are exchanged: a when he is not a starter, is
// on the bench and b is a starter; else b.
bool aComesOn(const VZDBMANAGE &m, const VZDBSLOT *a, const VZDBSLOT *b) {
    return !isStarterSlot(m, a) && a->position == DBMANAGE_BENCH && isStarterSlot(m, b);
}

int32_t slotOfFlags(uint32_t statFlags) {
    const uint32_t bits[4] = {DBM_SLOT0, DBM_SLOT1, DBM_SLOT2, DBM_SLOT3};
    // The lowest slot wins when several bits are set; with none of them the totals are used.
    for (int32_t s = 0; s < 4; s++)
        if (statFlags & bits[s]) return s;
    return DBSTATS_TOTALS;
}

// A player's kind in a line-up: 0 starter, 1 bench, 2 reserve; -1 absent.
int32_t kindOf(VZDBMANAGE *m, uint32_t playerId, VZDBSLOT **slot) {
    *slot = VZDB_getPlayerPositionDef(m, playerId);
    if (!*slot) return -1;
    if (isStarterSlot(*m, *slot)) return 0;
    // The first benchSize squad entries are the bench. The subtraction is valid only because
    // starter slots have already returned above.
    return *slot - m->squad < m->benchSize ? 1 : 2;
}

}  // namespace

void VZDB_clearSubRequests() {
    for (VZDBSUBREQUEST &q : subRequests) q = {};
    numSubRequests = 0;
}

const VZDBSUBREQUEST *VZDB_getSubRequest(int32_t slot) {
    return slot >= 0 && slot < DBSUB_REQUESTS ? &subRequests[slot] : nullptr;
}

int32_t VZDB_getNumSubRequests() { return numSubRequests; }

int32_t VZDB_querySubRequest(uint32_t teamId, uint16_t a, uint16_t b, int32_t strict, uint32_t statFlags) {
    // A player may be named by one pending request at a time; done requests do not block him here.
    if (a == b || namedByPending(a) || namedByPending(b)) return 0;
    VZDBMANAGE m;
    VZDB_readManage(&m, teamId, DBM_APPLYSUBS);
    VZDBSLOT *sa = VZDB_getPlayerPositionDef(&m, a), *sb = VZDB_getPlayerPositionDef(&m, b);
    if (!sa || !sb) return 0;
    bool startA = isStarterSlot(m, sa), startB = isStarterSlot(m, sb);
    // Two players outside the starters can be exchanged only if exactly one of them is on the
    // bench.
    if (!startA && !startB && (sa->position == DBMANAGE_BENCH) == (sb->position == DBMANAGE_BENCH)) return 0;
    // Two starters merely change places, so nobody comes on and the statistics are not consulted.
    if (startA && startB) return 1;
    bool aOn = aComesOn(m, sa, sb);
    uint16_t on = aOn ? a : b, off = aOn ? b : a;
    const int32_t slot = slotOfFlags(statFlags);
    VZDBPLAYERSTATS s;
    // The result can be ignored: without a record s is filled with zeros in the fields tested
    // below, which bars nobody.
    VZDB_readPlayerStats(&s, teamId, on, slot);
    // While the statistics are current, flags B and C decide; otherwise a suspension or
    // sending-off in the chosen slot bars the player from coming on.
    if (s.current != 1 ? s.sentOff || s.suspension : s.flagC || s.flagB) return 0;
    VZDB_readPlayerStats(&s, teamId, off, slot);
    if (s.current == 1 && s.flagC) return 0;
    if (!strict) return 1;
    // Pending requests were ruled out at the top, so this catches done ones: in strict mode a
    // player who went off for this team cannot return.
    for (const VZDBSUBREQUEST &q : subRequests)
        if (q.teamId && q.teamId == teamId && q.goingOff == on) return 0;
    return 1;
}

int32_t VZDB_subRequest(uint32_t teamId, uint16_t a, uint16_t b, uint32_t statFlags) {
    if (!VZDB_querySubRequest(teamId, a, b, static_cast<int32_t>(VZDB_getDefaultFlags() & DBM_STOREDONLY), statFlags))
        return 0;
    VZDBMANAGE m;
    // Read with flags 0, whereas the query reads with DBM_APPLYSUBS, so the slots are looked up
    // again in this line-up. Two players who both start here get no request, even if the query
    // allowed them.
    VZDB_readManage(&m, teamId, 0);
    VZDBSLOT *sa = VZDB_getPlayerPositionDef(&m, a), *sb = VZDB_getPlayerPositionDef(&m, b);
    if (!sa || !sb || (isStarterSlot(m, sa) && isStarterSlot(m, sb))) return 0;
    bool aOn = !isStarterSlot(m, sa) ? aComesOn(m, sa, sb) : false;
    for (VZDBSUBREQUEST &q : subRequests) {
        if (q.teamId) continue;
        q = {teamId, aOn ? a : b, aOn ? b : a, 0};
        numSubRequests++;
        return 1;
    }
    return 0;
}

// The team id is ignored, since a player can be in one pending request at most. Clearing the entry
// frees it for a new request.
int32_t VZDB_undoSub(uint32_t, uint32_t playerId) {
    for (VZDBSUBREQUEST &q : subRequests)
        if (pending(q) && names(q, playerId)) {
            q = {};
            numSubRequests--;
            return 1;
        }
    return 0;
}

// Entries are handed out in array order: a request stored in an entry freed by an undo comes
// before those behind it. Unless mark is 1 this only looks, and the next call returns the same
// request.
int32_t VZDB_resolveNextSub(uint32_t teamId, uint16_t *goingOff, uint16_t *comingOn, int32_t mark) {
    if (numSubRequests == 0) return 0;
    for (VZDBSUBREQUEST &q : subRequests) {
        if (!pending(q) || q.teamId != teamId) continue;
        if (mark == 1) {
            q.done = 1;
            numSubRequests--;
        }
        if (goingOff) *goingOff = q.goingOff;
        if (comingOn) *comingOn = q.comingOn;
        return 1;
    }
    return 0;
}

// Counts pending requests as well as done ones.
int32_t VZDB_hasPlayerSubbed(uint32_t playerId, uint32_t teamId) {
    for (const VZDBSUBREQUEST &q : subRequests)
        if (q.teamId && q.teamId == teamId && names(q, playerId)) return 1;
    return 0;
}

int32_t VZDB_getNumOfUnresolvedSubs(uint32_t teamId) {
    int32_t n = 0;
    for (const VZDBSUBREQUEST &q : subRequests) n += pending(q) && q.teamId == teamId;
    return n;
}

uint32_t VZDB_getBestSubForPlayer(const VZDBMANAGE *manage, uint32_t playerId) {
    if (namedByPending(playerId)) return 0;
    VZDBLISTENTRY list[DBMANAGE_LISTMAX];
    int32_t n = VZDB_getListOfTeamPlayers(manage, list, 0);
    uint8_t natural[DBMANAGE_LISTMAX];
    bool struck[DBMANAGE_LISTMAX] = {};
    int32_t place = -1;
    for (int32_t e = 0; e < n; e++) {
        VZDBPLAYER p;
        natural[e] = VZDB_readPlayerFields(&p, list[e].playerId) ? p.position : uint8_t{DBPOS_NONE};
        if (list[e].playerId == playerId) place = list[e].position;
        // Anyone named in a request, done or pending and on either side, is struck from the
        // candidates.
        for (const VZDBSUBREQUEST &q : subRequests) struck[e] = struck[e] || (q.teamId && names(q, list[e].playerId));
    }
    if (place < 0 || place >= DBPOS_CODES) return 0;
    // The row's first element is skipped; the candidate positions follow it in order of
    // preference.
    const uint8_t *row = DB_posMatchTable[place] + 1;
    // Position comes before bench order: a later bench player who matches row[0] beats an earlier
    // one who matches only row[1].
    for (int32_t c = 0; c < DBPOS_CANDIDATES; c++)
        for (int32_t e = 0; e < n; e++)
            if (!struck[e] && list[e].position == DBMANAGE_BENCH && natural[e] == row[c]) return list[e].playerId;
    return 0;
}

int32_t VZDB_swapPlayersInTeam(VZDBMANAGE *manage, uint32_t a, uint32_t b, int32_t checkOnly) {
    VZDBSLOT *sa, *sb;
    int32_t ka = kindOf(manage, a, &sa), kb = kindOf(manage, b, &sb);
    // Starters may change places with each other, but two bench players or two reserves may not.
    if (ka < 0 || kb < 0 || (ka == kb && ka != 0)) return 0;
    if (checkOnly == 1) return 1;
    if (ka == 0 || kb == 0) {
        VZDBPLACE *pa = nullptr, *pb = nullptr;
        // Both places are found before either is written; otherwise the search for b could hit the
        // place just given to him.
        for (VZDBPLACE &p : manage->stored) {
            if (!pa && p.playerId == a) pa = &p;
            if (!pb && p.playerId == b) pb = &p;
        }
        if (pa) pa->playerId = static_cast<uint16_t>(b);
        if (pb) pb->playerId = static_cast<uint16_t>(a);
    }
    // Only player and shirt number change sides. The position stays with the slot, so each player
    // takes over the other's place.
    VZDBSLOT t = *sa;
    sa->playerId = sb->playerId;
    sa->shirt = sb->shirt;
    sb->playerId = t.playerId;
    sb->shirt = t.shirt;
    return 1;
}

int32_t VZDB_getListOfTeamPlayers(const VZDBMANAGE *manage, VZDBLISTENTRY *out, int32_t startersOnly) {
    // Entries for vacant starting places read as zeros when the list is shorter; out must have
    // room for DBMANAGE_STARTERS entries even so.
    for (int32_t e = 0; e < DBMANAGE_STARTERS; e++) out[e] = {};
    int32_t n = 0;
    for (const VZDBSLOT &s : manage->starters)
        if (s.position >= 0 && s.playerId) out[n++] = {s.shirt, static_cast<uint8_t>(s.position), s.playerId};
    if (startersOnly == 1) return n;
    // Squad players follow the starters without gaps, bench before reserves, and the list is cut
    // off at DBMANAGE_LISTMAX.
    for (int32_t k = 0; k < DBMANAGE_SQUAD && n < DBMANAGE_LISTMAX; k++) {
        const VZDBSLOT &s = manage->squad[k];
        if (s.playerId)
            out[n++] = {s.shirt, static_cast<uint8_t>(k < manage->benchSize ? DBMANAGE_BENCH : DBMANAGE_RESERVE),
                        s.playerId};
    }
    return n;
}

int32_t VZDB_getPlayerJerseyNumber(const VZDBMANAGE *manage, uint32_t playerId) {
    const VZDBSLOT *s = VZDB_getPlayerPositionDef(const_cast<VZDBMANAGE *>(manage), playerId);
    return s ? s->shirt : 0;
}

int32_t VZDB_getPlayerFieldPosition(const VZDBMANAGE *manage, uint32_t playerId) {
    const VZDBSLOT *s = VZDB_getPlayerPositionDef(const_cast<VZDBMANAGE *>(manage), playerId);
    // For a squad player this is the position held in his squad slot, so a result other than -1
    // does not mean he starts.
    return s ? s->position : -1;
}

uint32_t VZDB_getPlayerInFieldPosition(const VZDBMANAGE *manage, int32_t place) {
    for (const VZDBSLOT &s : manage->starters)
        if (s.position >= 0 && s.position == place && s.playerId) return s.playerId;
    return 0;
}

void VZDB_setIngameTeams(uint32_t homeId, uint32_t awayId) {
    ingameTeams[0] = homeId;
    ingameTeams[1] = awayId;
}

void VZDB_getIngameTeams(uint16_t *homeOut, uint16_t *awayOut) {
    // The ids are kept in 32 bits, but only their low 16 are handed out.
    if (homeOut) *homeOut = static_cast<uint16_t>(ingameTeams[0]);
    if (awayOut) *awayOut = static_cast<uint16_t>(ingameTeams[1]);
}

// Setting and clearing both return the whole mask after the change, not the bits passed in.
uint32_t VZDB_setProccessFlags(uint32_t bits) { return processFlags |= bits; }
uint32_t VZDB_clearProccessFlags(uint32_t bits) { return processFlags &= ~bits; }
uint32_t VZDB_getCurrentProccess() { return processFlags; }
