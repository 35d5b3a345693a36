// Marking roles: the attackers' threat, the defenders' marking quality, the
// marking point and the assignment of markers to attackers.
#include <cstdlib>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/ptask/player/playermark.h"
#include "cmn/src/ai/tact/assign.h"
#include "cmn/src/ai/tact/formzone.h"
#include "cmn/src/ai/tact/tactinfo.h"
#include "cmn/src/mathematics/planar.h"
#include "core/intmath.h"
#include "core/sort.h"

// Decides which defender marks which attacker. TACTIC_fillInMarkerTable asks TACTIC_assignRoles
// for rows and writes them to the players. The assignment ranks attackers by threat, sets one
// defender aside for an opposing ball carrier in open play, and solves a matrix of threat times
// marking quality for the rest. Threat is measured from the goal and the defenders' raw focus,
// quality from the distance to the marking point. Threats and qualities are 16.16 values, while
// the ball marker is chosen by lowest cost.
const int16_t SwitchAnglePenalties[33] = {1180,  1185,  1201,  1227,  1266,  1319,  1387,  1476,  1589,  1733,  1919,
                                          2158,  2469,  2879,  3416,  4115,  5000,  6075,  7318,  8684,  10123, 11586,
                                          13030, 14421, 15731, 16936, 18017, 18957, 19744, 20366, 20817, 21089, 21180};

namespace {
// Takes 64 bits so that large products are limited before they are narrowed.
int32_t clampTo(int64_t v, int32_t lo, int32_t hi) { return static_cast<int32_t>(v < lo ? lo : v > hi ? hi : v); }

int32_t angleFrom(const int32_t *from, const int32_t *to) {
    const int32_t dx = to[0] - from[0], dz = to[2] - from[2];
    return dx == 0 && dz == 0 ? 0 : intatan(dx, dz);
}

// Folds an angle into -511 .. 512.
int32_t fold(int32_t a) { return ((a + 511) & 1023) - 511; }

// 0.9 x (1 - d² / 2^24) in 16.16, clamped to 0 .. 1.0.
int32_t threatOf(int64_t dx, int64_t dz) {
    // The shifts by 8 and 16 together divide by 2^24, so the threat reaches 0 at 4096 units. At
    // 2048 units it is 44236, or 0.675.
    const int64_t d2 = dx * dx + dz * dz;
    return clampTo(0xE666 - ((0xE666 * (d2 >> 8) + 0x8000) >> 16), 0, 0x10000);
}

bool isSetPiece(int32_t state) {
    return state == GAMESTATE_FREEKICK || state == GAMESTATE_CORNER || state == GAMESTATE_THROWIN;
}

int32_t playerCount(int32_t team) {
    return Team[team].playerCount < TEAM_PLAYERS ? static_cast<int32_t>(Team[team].playerCount) : TEAM_PLAYERS;
}

const int32_t *attackedGoal(const PLAYER *p) { return Field.goalMidpoint[Team[p->team].end == 0 ? 1 : 0]; }
}  // namespace

// Threat by closeness to the goal centre. Attackers farther out than the mean of the focus's
// distance to the goal line and the half length count as 0: with a half length of 3000 and the
// focus 2000 from goal, the limit is 2500.
int32_t TACTIC_evaluateThreatRetreat(int32_t g, int32_t defenders, const int32_t *at, int32_t) {
    const int32_t *f = g_rawTacticalFocus[defenders];
    if (std::abs(g - at[2]) > (std::abs(f[2] - g) + Field.halfLength) / 2) return 0;
    return threatOf(at[0], g - at[2]);
}

// Threat by closeness to the focus, with its x drawn in to three quarters, so 1000 becomes 750.
// Its z is held at the goal line g when it lies beyond it.
int32_t TACTIC_evaluateThreatPressure(int32_t g, int32_t defenders, const int32_t *at, int32_t) {
    const int32_t *f = g_rawTacticalFocus[defenders];
    int32_t z = f[2];
    if (g < 0 && z < -Field.halfLength) z = -Field.halfLength;
    if (g >= 0 && z > Field.halfLength) z = Field.halfLength;
    return threatOf(at[0] - 3 * f[0] / 4, at[2] - z);
}

int32_t TACTIC_evaluateThreatContain(int32_t g, int32_t defenders, const int32_t *at, int32_t model) {
    return (TACTIC_evaluateThreatRetreat(g, defenders, at, model) + TACTIC_evaluateThreatPressure(g, defenders, at, model)) >>
           1;
}

int32_t TACTIC_evaluateThreat(int32_t g, int32_t defenders, const int32_t *at, int32_t model) {
    switch (model) {
    case TACTIC_RETREAT:
    case TACTIC_RETREAT_SETPIECE: return TACTIC_evaluateThreatRetreat(g, defenders, at, model);
    case TACTIC_CONTAIN: return TACTIC_evaluateThreatContain(g, defenders, at, model);
    case TACTIC_PRESSURE: return TACTIC_evaluateThreatPressure(g, defenders, at, model);
    default: return 0;
    }
}

// Places the marker at distance r from the attacker, towards the goal but turned partly towards
// the ball. Mode 3 stays tight, at 64 to 256 units; modes 0 to 2 use 0.3, 0.25 and 0.2 of the ball
// distance, limited by the goal distance.
int32_t TACTIC_getMarkingPosition(const PLAYER *attacker, int32_t mode, int32_t *out) {
    const int32_t *at = PLAYER_position(attacker), *goal = attackedGoal(attacker);
    const int32_t g = angleFrom(at, goal);
    const int32_t toGoal = roughhypot(goal[0] - at[0], goal[2] - at[2]);
    int32_t r;
    if (mode == 3) {
        r = clampTo(fixmul(0x3333, toGoal), 64, 256);
    } else {
        const int32_t k = mode == 0 ? 19660 : mode == 1 ? 0x4000 : mode == 2 ? 0x3333 : 0;
        const int32_t byBall = clampTo(fixmul(k, PLAYER_getDistToBall(attacker)), 256, 960);
        const int32_t byGoal = clampTo(fixmul(19660, toGoal), 160, 960);
        // The smaller limit wins: in mode 1, with the ball 2000 away and the goal 1000 away,
        // byBall is 500 and byGoal 300, so r is 300.
        r = byBall < byGoal ? byBall : byGoal;
    }
    int32_t delta = fold(angleFrom(at, Ball.pos) - g);
    // A ball behind the attacker is mirrored to the front, so 400 becomes 112 and a ball directly
    // behind gives no turn. This keeps the marker on the goal side.
    if (delta > 256) delta = 512 - delta;
    else if (delta < -256) delta = -512 - delta;
    // Turns by 0.35 of the angle to the ball: 200 units become 70, and the turn can't exceed 90 of
    // the 1024 units in a circle.
    addpolarcoordxz(at, r, fold(g + fixmul(0x5999, delta)), out);
    out[1] = 0;
    return 1;
}

int32_t TACTIC_evaluateMarkQuality(const PLAYER *defender, const PLAYER *attacker) {
    int32_t m[3];
    TACTIC_getMarkingPosition(attacker, 1, m);
    const int32_t *d = PLAYER_position(defender);
    const int64_t dx = m[0] - d[0], dz = m[2] - d[2];
    const int64_t d2 = dx * dx + dz * dz;
    // A player without a valid formation slot is rated by row 0 rather than by reading outside the
    // table.
    const int32_t row = defender->formationSlot >= 0 && defender->formationSlot < FORMATION_SLOTS ? defender->formationSlot : 0;
    const int64_t fx = std::abs(g_formationPositions[defender->team][row][0]);
    // Quality falls with squared distance and reaches 0 at 1024 units; a wider formation position
    // raises it. With a half width of 2000 and a central position, it is 48000 on the spot and
    // 36000 at 512 units.
    const int64_t product = (8 * (fx + 3 * Field.halfWidth)) * (128 * (512 - (d2 >> 11)));
    return clampTo((product + 0x8000) >> 16, 0, 0x10000);
}

int32_t TACTIC_evaluateSetPlayMarkQuality(const PLAYER *defender, const PLAYER *attacker) {
    if (defender->flags & PLAYERFLAG_INWALL) return 0;
    int32_t m[3];
    TACTIC_getMarkingPosition(attacker, 3, m);
    const int32_t *d = PLAYER_position(defender);
    // Each unit of distance costs 16, so 1024 units give 0.75 and 4096 or more give 0.
    return 0x10000 - clampTo(16 * static_cast<int64_t>(roughhypot(m[0] - d[0], m[2] - d[2])), 0, 0x10000);
}

int32_t TACTIC_evaluateBallMarkQuality(const PLAYER *defender, const PLAYER *carrier) {
    // Compares the line from the defender's own goal to the carrier with his line to the ball.
    // Equal directions mean he is on the goal side.
    const int32_t a = angleFrom(Field.goalMidpoint[Team[defender->team].end], PLAYER_position(carrier));
    const int32_t b = angleFrom(PLAYER_position(defender), Ball.pos);
    int32_t delta = (b - a) & 1023;
    if (delta > 512) delta = 1024 - delta;
    // delta lies in 0 to 512, so the index stays within the table's 33 entries. At 100 units from
    // the ball, a defender on the goal side costs 118000 and one directly opposite 2118000.
    return static_cast<int32_t>(static_cast<uint32_t>(PLAYER_getDistToBall(defender)) *
                                static_cast<uint32_t>(SwitchAnglePenalties[delta / 16]));
}

// Both arrays need room for every roster slot from 1 up, since slots that end up uncounted are
// written too. Slot 0 is never ranked.
int32_t TACTIC_sortTeamByThreat(int32_t attackers, int32_t *slots, int32_t *threats) {
    const int32_t model = isSetPiece(Game.state) ? TACTIC_RETREAT_SETPIECE : TACTIC_CONTAIN;
    const int32_t g = Team[attackers].end == 0 ? Field.halfLength : -Field.halfLength;
    const int32_t defenders = attackers == 0 ? 1 : 0;
    int32_t n = 0;
    for (int32_t slot = 1; slot < playerCount(attackers); slot++) {
        const PLAYER *p = Team[attackers].roster[slot];
        if (!p) continue;
        slots[n] = slot;
        // The ball carrier gets 0, so he sorts behind the real threats and drops out of the count;
        // TACTIC_assignRoles covers him with a ball marker instead.
        threats[n] = p == Ball.possessor ? 0 : TACTIC_evaluateThreat(g, defenders, PLAYER_position(p), model);
        n++;
    }
    SORT_shell(n, threats, slots);
    int32_t count = 0;
    while (count < n && threats[count] >= 1) count++;
    return count;
}

int32_t TACTIC_assignRoles(int32_t team, int32_t *slots, PLAYER **targets, int32_t *qualities, int32_t *roles) {
    const int32_t opp = team == 0 ? 1 : 0;
    int32_t oppSlots[TEAM_PLAYERS], threats[TEAM_PLAYERS];
    int32_t marks = TACTIC_sortTeamByThreat(opp, oppSlots, threats);
    if (marks > TACTIC_MAXTHREATS) marks = TACTIC_MAXTHREATS;
    PLAYER *cand[TEAM_PLAYERS];
    int32_t m = 0;
    for (int32_t slot = 1; slot < playerCount(team); slot++) {
        PLAYER *p = Team[team].roster[slot];
        if (!p || (Game.state == GAMESTATE_FREEKICK && (p->flags & PLAYERFLAG_INWALL))) continue;
        cand[m++] = p;
    }
    if (m == 0) return 0;
    PLAYER *ballMarker = nullptr;
    const PLAYER *carrier = Ball.possessor;
    if (Game.state == GAMESTATE_INPLAY && carrier && carrier->team == opp) {
        int32_t best = 0;
        for (int32_t i = 1; i < m; i++)
            if (TACTIC_evaluateBallMarkQuality(cand[i], carrier) < TACTIC_evaluateBallMarkQuality(cand[best], carrier))
                best = i;
        ballMarker = cand[best];
        // Closes the gap so the ball marker can't also be given an attacker. If he was the only
        // candidate, m becomes 0 and the solver is skipped.
        for (int32_t i = best; i + 1 < m; i++) cand[i] = cand[i + 1];
        m--;
    }
    const bool setPlay = isSetPiece(Game.state);
    int32_t rows = marks < m ? marks : m;
    int32_t matrix[static_cast<int32_t>(TACTIC_MAXTHREATS) * static_cast<int32_t>(TEAM_PLAYERS)];
    for (int32_t r = 0; r < rows; r++) {
        const PLAYER *target = Team[opp].roster[oppSlots[r]];
        for (int32_t c = 0; c < m; c++) {
            const int32_t q = setPlay ? TACTIC_evaluateSetPlayMarkQuality(cand[c], target)
                                      : TACTIC_evaluateMarkQuality(cand[c], target);
            // Rows are attackers and columns defenders, with a stride of m. A threat of 0.9 and a
            // quality of 0.5 store 29491, or 0.45.
            matrix[r * m + c] = fixmul(threats[r], q);
        }
    }
    int32_t n = 0;
    if (rows > 0) {
        int32_t assignment[ASSIGNMENT_MAXN];
        ASSIGNMENT_solveOld(matrix, rows, m, assignment);
        for (int32_t r = 0; r < rows; r++) {
            const int32_t c = assignment[r];
            // An attacker the solver leaves without a valid column gets no row.
            if (c < 0 || c >= m) continue;
            slots[n] = cand[c]->slot;
            targets[n] = Team[opp].roster[oppSlots[r]];
            qualities[n] = matrix[r * m + c];
            roles[n] = TACTIC_ROLE_MARKER;
            n++;
        }
    }
    // This row comes last, after at most TACTIC_MAXTHREATS marker rows, so the total stays within
    // TACTIC_MAXROWS. It has no target, which readers must check by role.
    if (ballMarker) {
        slots[n] = ballMarker->slot;
        targets[n] = nullptr;
        qualities[n] = 0x10000;
        roles[n] = TACTIC_ROLE_BALL;
        n++;
    }
    return n;
}

void TACTIC_fillInMarkerTable(int32_t team) {
    int32_t slots[TACTIC_MAXROWS], qualities[TACTIC_MAXROWS], roles[TACTIC_MAXROWS];
    PLAYER *targets[TACTIC_MAXROWS];
    const int32_t n = TACTIC_assignRoles(team, slots, targets, qualities, roles);
    // Old markers are cleared even when no rows come back, so outdated assignments don't survive.
    // Then only marker rows with positive quality are applied; the ball row is passed over.
    TEAM_clearmarkers(&Team[team]);
    for (int32_t i = 0; i < n; i++)
        if (roles[i] == TACTIC_ROLE_MARKER && qualities[i] > 0) PLAYER_markplayer(Team[team].roster[slots[i]], targets[i]);
}
