// The computer manager's tactical substitutions (see manager.h).
#include <cstdint>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/lineup.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/ai/tact/manager.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/mathematics/aimath.h"

namespace {

enum { LINE_ANY = -1, LINE_DEFENCE = 1, LINE_MIDFIELD = 2, LINE_ATTACK = 3, NO_COUNT = 1000 };

// The side's players from the second slot on who may still be taken off.
template <typename VISIT>
void eachCandidate(int32_t side, VISIT visit) {
    const TEAM &t = Team[side];
    for (uint32_t i = 1; i < t.playerCount && i < TEAM_PLAYERS; ++i) {
        PLAYER *p = t.roster[i];
        if (!p || p->subCalled || (p->stats && (p->stats->flags & STATSFLAG_SUBSTITUTE))) continue;
        visit(p);
    }
}

bool onLine(const PLAYER *p, int32_t line) { return line == LINE_ANY || VZDB_pos2line(p->role) == line; }

int32_t goals(const PLAYER *p) { return p->stats ? p->stats->goals : 0; }

// The candidate of the line with the fewest of the count (the first of
// equals); with scorers, players who scored are left out.
template <typename COUNT>
PLAYER *fewest(int32_t side, int32_t line, bool scorers, COUNT count) {
    PLAYER *chosen = nullptr;
    int32_t best = NO_COUNT;
    eachCandidate(side, [&](PLAYER *p) {
        if (!onLine(p, line) || (!scorers && goals(p) > 0)) return;
        const int32_t n = count(p);
        if (n < best) {
            best = n;
            chosen = p;
        }
    });
    return chosen;
}

PLAYER *firstOfLine(int32_t side, int32_t line) {
    PLAYER *first = nullptr;
    eachCandidate(side, [&](PLAYER *p) {
        if (!first && onLine(p, line)) first = p;
    });
    return first;
}

int32_t touches(const PLAYER *p) { return p->stats ? p->stats->touches : 0; }
int32_t shots(const PLAYER *p) { return p->stats ? p->stats->shots : 0; }
int32_t tackles(const PLAYER *p) { return p->stats ? p->stats->tackles : 0; }

bool mayRequest(int32_t side, int32_t kind) { return !gCpuSubStatus[kind] && LINEUP_getSubsLeft(side) > 0; }

// Asks for the bench player best for the position of forPosition to replace
// off; the flags and the reason are set only when the request is accepted.
void request(int32_t side, PLAYER *off, const PLAYER *forPosition, int32_t kind, int32_t reason) {
    const uint32_t team = static_cast<uint32_t>(Team[side].dbTeamId);
    const uint32_t replacement = LINEUP_findbestsub(team, forPosition->dbId);
    if (!replacement || !LINEUP_requestSub(team, off->dbId, replacement)) return;
    off->subCalled = 1;
    gCpuSubStatus[kind] = 1;
    MANAGER_setReasonForSub(reason);
}

}  // namespace

// The 9% (5% with fewer than three substitutions left) gate draws once,
// after the flag and the substitutions left are checked.
void MANAGER_doNormalSub(int32_t side, int32_t, int32_t line) {
    if (!mayRequest(side, CPUSUB_NORMAL)) return;
    const int32_t chance = LINEUP_getSubsLeft(side) < 3 ? 5 : 9;
    if (AIMATH_randNumInRange(0, 100) >= chance) return;
    if (PLAYER *off = fewest(side, line, true, touches)) request(side, off, off, CPUSUB_NORMAL, SUBREASON_NORMAL);
}

// With a lead below two the 60% branch draws once, when both players exist.
void MANAGER_doAttackSub(int32_t side, int32_t d) {
    if (!mayRequest(side, CPUSUB_ATTACK)) return;
    PLAYER *off = fewest(side, LINE_MIDFIELD, false, touches);
    const PLAYER *forward = firstOfLine(side, LINE_ATTACK);
    if (!off || !forward) return;
    const PLAYER *forPosition = forward;
    if (d < 2 && AIMATH_randNumInRange(0, 100) < 60) forPosition = off;
    request(side, off, forPosition, CPUSUB_ATTACK, SUBREASON_ATTACK);
}

void MANAGER_doSafeSub(int32_t side, int32_t) {
    if (!mayRequest(side, CPUSUB_SAFE)) return;
    PLAYER *off = fewest(side, LINE_ATTACK, false, shots);
    const PLAYER *defender = firstOfLine(side, LINE_DEFENCE);
    if (off && defender) request(side, off, defender, CPUSUB_SAFE, SUBREASON_SAFE);
}

void MANAGER_doDesperateSub(int32_t side, int32_t) {
    if (!mayRequest(side, CPUSUB_DESPERATE)) return;
    PLAYER *off = fewest(side, LINE_DEFENCE, true, tackles);
    const PLAYER *forward = firstOfLine(side, LINE_ATTACK);
    if (off && forward) request(side, off, forward, CPUSUB_DESPERATE, SUBREASON_ATTACK);
}
