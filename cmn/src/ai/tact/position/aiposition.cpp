// The team positioning's tick and its outputs; see aiposition.h.
#include "cmn/src/ai/tact/position/aiposition.h"

#include <algorithm>
#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ptask/defend/chasetackle.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/ai/tact/assign.h"
#include "cmn/src/ai/tact/manager.h"
#include "cmn/src/ai/tact/position/aidata.h"
#include "cmn/src/ai/tact/position/aiposini.h"
#include "cmn/src/ai/tact/position/aitools.h"
#include "core/calllog.h"

// Works out, once a tick, where each player should go, what he faces and how fast he moves, and
// which defender marks which attacker. AIPOSITION_Update refreshes the shared input records, then
// passes one Tick through the steps: find the carrier, pick the attackers to mark, set the
// defensive line, pick up to six defenders, and match the two by an assignment table. Each step
// reads what earlier ones left in the Tick or in the records, so their order is fixed. The results
// stay in the global arrays below until the next tick and are read through the accessors at the
// end.
int32_t gCurrentTargetPositions[2][11][3];
int32_t gCurrentFacingPositions[2][11][3];
int32_t gCurrentSpeed[2][11];
int32_t gCurrentChangeToTackle[2][11];
int32_t gCurrentSpecialTurn[2][11];
int32_t gPlaceToMarkTheBall[3];
int32_t gThreatToTheBall[3];
int32_t gBreakawayLogic;

namespace {
// CARRIER_BONUS counts only while the candidates are chosen; the assignment table does not use it.
enum { CLOSE_TO_GOAL = 4288, CARRIER_BONUS = 160, PRESS_OFFSET = 40, BREAKAWAY_SHIFT = 640, STUNNED_A = 8, STUNNED_B = 9 };

void copy3(int32_t *to, const int32_t *from) { std::memcpy(to, from, 3 * sizeof(int32_t)); }
int32_t distance(const int32_t *a, const int32_t *b) { return AITOOLS_GetIntDistanceBetweenPoints(a, b); }
// The cap keeps slot loops inside one team's block of records, whatever playerCount holds.
int32_t countOf(int32_t team) {
    return Team[team].playerCount < TEAM_PLAYERS ? static_cast<int32_t>(Team[team].playerCount) : TEAM_PLAYERS;
}
// There is no range check: a carrier of -1 must be ruled out before it is used here.
AIDATAINPUT &rec(int32_t absolute) { return AIDATA_gInputData[absolute]; }

// The attacker's offset to his mark.
void markOffset(const AIDATAINPUT &t, int32_t *u) {
    // The height is zeroed, so lengths and angles are taken on the ground plane.
    u[0] = t.markPlace[0] - t.position[0], u[1] = 0, u[2] = t.markPlace[2] - t.position[2];
}

// A marked attacker as the candidates are measured against him: his mark
// place, his offset u to it and its length, and whether he has the ball.
struct Mark {
    int32_t place[3];
    int32_t u[3];
    float uLength;
    bool hasBall;
};

// This is a copy, so it must be taken after defensiveLine has repaired the mark places, or the
// costs would use the old ones.
Mark markOf(const AIDATAINPUT &t) {
    Mark m;
    std::memcpy(m.place, t.markPlace, sizeof m.place);
    markOffset(t, m.u);
    m.uLength = AITOOLS_2DLengthFromInt(m.u);
    m.hasBall = t.hasBall != 0;
    return m;
}

// 1 - 0.4 x the cosine between the attacker's offset to his mark and the
// mark's offset to the defender: cheaper for a defender already goal-side.
float sideFactor(const Mark &m, const AIDATAINPUT &p) {
    // Take an attacker at z 0 with his mark at z 100. A defender at z 300 lies beyond the mark in
    // the same direction: cosine 1, factor 0.6. One at z -100 lies opposite: cosine -1, factor
    // 1.4.
    const int32_t w[3] = {p.position[0] - m.place[0], 0, p.position[2] - m.place[2]};
    return 1.0f - 0.4f * AITOOLS_2DUnitDotProductFromIntLength(m.u, m.uLength, w);
}

float sideFactor(const AIDATAINPUT &t, const AIDATAINPUT &p) { return sideFactor(markOf(t), p); }

// What one tick works with.
struct Tick {
    int32_t attacking = 0, defending = 1;
    int32_t goal[3] = {};
    // Stays -1 when nobody carries the ball; the steps test for that before using it as an index.
    int32_t carrier = -1;  // absolute index
    bool closeDown = false, pressure = false, carrierListed = false, breakawayColumn = false;
    AIPOSPAIR list[TEAM_PLAYERS] = {};  // the attacking side by distance to the goal
    int32_t listed = 0;
    int32_t marked[AIPOS_ROWS] = {};  // the attackers marked, in list order
    // Only the first na entries of marked are valid, and they are also the first na columns of the
    // table.
    int32_t na = 0;
    int32_t lineZ = 0;
    int32_t rows[AIPOS_ROWS] = {};  // the candidates' absolute indices
    int32_t candidates = 0;
    int32_t press[3] = {};  // where the pressing defender stands
    // sideFactor of each marked attacker against each defender (by slot),
    // worked out while choosing the candidates and read again by the table:
    // nothing either reads changes in between.
    // So too the distances from each marked attacker's mark place to the
    // defender and to his formation point.
    // A row is read only once sideKnown says it is filled: left unset.
    float side[TEAM_PLAYERS][AIPOS_ROWS];
    int32_t toDefender[TEAM_PLAYERS][AIPOS_ROWS];
    int32_t toFormation[TEAM_PLAYERS][AIPOS_ROWS];
    bool sideKnown[TEAM_PLAYERS] = {};
};

// The defender's slot when his row of the shares above is filled, else -1.
int32_t knownSlot(const Tick &k, int32_t absolute) {
    // The subtraction turns the absolute index into a slot of the defending side. The range test
    // comes first because sideKnown has no entry for an index of the other side. On -1 the caller
    // works the values out afresh.
    const int32_t slot = absolute - k.defending * TEAM_PLAYERS;
    return slot >= 0 && slot < TEAM_PLAYERS && k.sideKnown[slot] ? slot : -1;
}

void findPressure(Tick &k) {
    const AIDATAGLOBAL &g = AIDATA_gGlobalInputData;
    if (!g.carrierExists) return;
    // Team 1, index 4 gives 1 x 11 + 4 = 15.
    k.carrier = g.carrierTeam * TEAM_PLAYERS + g.carrierIndex;
    // Pressure needs all three: the attacking side is level or ahead, it has kept the ball into
    // the closing-down window, and the defending side is not human. With a begin time of 100 and
    // 40 frames, the window opens at tick 61. tackleAndCloseDown uses the same limit.
    k.pressure = AIstats.goals[k.attacking] >= AIstats.goals[k.defending] &&
                 g.possessionTicks > gPositioningOptions_TimeToBeginTackle - giFramesToCloseDownTackle &&
                 !AIDATA_gTeamInputData[k.defending].human;
    const int32_t bias = MANAGER_getCurrAttackBias(k.defending);
    // Any one of these reasons is enough. The goal must already be in the Tick, since the
    // carrier's distance is measured to it.
    k.closeDown = distance(k.goal, rec(k.carrier).position) < CLOSE_TO_GOAL || bias == 3 || bias == 4 || k.pressure;
}

void chooseAttackers(Tick &k) {
    for (int32_t slot = 0; slot < countOf(k.attacking); slot++) {
        const int32_t absolute = k.attacking * TEAM_PLAYERS + slot;
        if (!AIPOSITION_inUse(rec(absolute))) continue;
        k.list[k.listed++] = {absolute, distance(rec(absolute).position, k.goal)};
    }
    AIPOSITION_sortPairs(k.list, k.listed);
    // The 0 is only a filler: the test that uses this distance also asks for a carrier.
    const int32_t carrierDistance = k.carrier < 0 ? 0 : distance(rec(k.carrier).position, k.goal);
    // A negative setting gives na 0 and skips the loop, so no attacker is marked.
    const int32_t entries = std::min({giNumberOfAttackers, int32_t{AIPOS_ROWS}, k.listed});
    k.na = entries < 0 ? 0 : entries;
    int32_t taken = 0;
    for (int32_t i = 0; i < entries; i++) {
        int32_t absolute = k.list[i].index;
        // Attackers too far behind the carrier are dropped, and the next man in the list does not
        // take their place, so na shrinks. With the carrier 3000 from the goal and a limit of 500,
        // a man at 3600 is dropped and one at 3500 is kept. The carrier himself is exempt.
        if (rec(absolute).hasBall) {
            k.carrierListed = true;
        } else if (k.carrier >= 0 && k.list[i].value - giDistanceUpFieldToIgnoreAttackers > carrierDistance) {
            k.na--;
            continue;
        }
        // When closing down, the carrier must be marked even if he is not among those nearest the
        // goal, so he takes the last entry's place. carrierListed then tells AIPOSITION_Update
        // that he has been dealt with.
        if (k.closeDown && !k.carrierListed && k.carrier >= 0 && i == entries - 1) {
            absolute = k.carrier;
            k.carrierListed = true;
        }
        AIPOSITION_MakePlayerAnAttacker(&rec(absolute));
        k.marked[taken++] = absolute;
        // The breakaway flag was cleared at the start of the tick, so it is read only after the
        // call above. The extra column is kept for a defending side that is not human.
        if (!AIDATA_gTeamInputData[k.defending].human && rec(absolute).breakaway) k.breakawayColumn = true;
    }
}

void hurry(const Tick &k) {
    // Marked attackers count toward the quota. With a quota of 5 and 3 marked, the two unmarked
    // men nearest the goal are told to move fast; if na reaches the quota, nobody is.
    int32_t m = giNumberOfAttackersToMoveFast - k.na;
    for (int32_t i = 0; i < k.listed && m > 0; i++) {
        AIDATAINPUT &r = rec(k.list[i].index);
        if (r.isAttacker) continue;
        r.moveFast = 1;
        m--;
    }
}

void defensiveLine(Tick &k) {
    AIDATAGLOBAL &g = AIDATA_gGlobalInputData;
    k.lineZ = 0;
    if (gPositioningOptions_MarkBetweenPlayerAndBall) {
        const bool plusZ = k.goal[2] > 0;
        // The line is the z nearest the goal under attack, starting from 0, so it never crosses
        // into the other half. With the goal at plus z, values of 1200, 2000 and 1500 give 2000;
        // at minus z the signs are mirrored.
        const auto take = [&k, plusZ](int32_t z) { k.lineZ = plusZ ? std::max(k.lineZ, z) : std::min(k.lineZ, z); };
        for (int32_t slot = 0; slot < countOf(k.attacking); slot++) {
            const AIDATAINPUT &a = rec(k.attacking * TEAM_PLAYERS + slot);
            if (AIPOSITION_inUse(a)) {
                if (a.hasBall) take(a.markPlace[2]);
                else if (a.isAttacker) take(a.position[2]);
            }
            const AIDATAINPUT &d = rec(k.defending * TEAM_PLAYERS + slot);
            if (AIPOSITION_inUse(d) && !d.isKeeper) take(d.formationPoint[2]);
        }
        // The repair comes after the whole line is known and before chooseCandidates measures
        // distances to these mark places.
        for (int32_t i = 0; i < k.na; i++) AIPOSITION_RepairMarkingPosition(&rec(k.marked[i]), k.lineZ);
    }
    g.lineZ = k.lineZ;
}

void chooseCandidates(Tick &k) {
    AIPOSPAIR pairs[TEAM_PLAYERS];
    int32_t n = 0;
    // Nothing below moves a marked attacker or his mark.
    Mark marks[AIPOS_ROWS];
    for (int32_t i = 0; i < k.na; i++) marks[i] = markOf(rec(k.marked[i]));
    for (int32_t slot = 0; slot < countOf(k.defending); slot++) {
        const int32_t absolute = k.defending * TEAM_PLAYERS + slot;
        const AIDATAINPUT &p = rec(absolute);
        if (!AIPOSITION_inUse(p)) continue;
        // This cost stays for goalkeepers and stunned players, and for everyone when no attacker
        // is marked. It sorts them behind cheaper defenders but does not shut them out: with fewer
        // than six others they still get a row.
        int32_t cost = AIPOS_NOTCANDIDATE;
        if (!p.isKeeper && p.player->task != STUNNED_A && p.player->task != STUNNED_B) {
            // Marks the row as filled for knownSlot; the loop below fills the first na entries,
            // the only ones attackerCost asks for.
            k.sideKnown[slot] = true;
            for (int32_t i = 0; i < k.na; i++) {
                const Mark &t = marks[i];
                const int32_t toFormation = k.toFormation[slot][i] = distance(t.place, p.formationPoint);
                const int32_t sum = toFormation + (k.toDefender[slot][i] = distance(t.place, p.position));
                const float f = k.side[slot][i] = sideFactor(t, p);
                // A defender's cost is that of his best mark. With factor 0.6, 300 from the mark
                // to his formation point and 200 to himself, it is 300, or 140 if that attacker
                // has the ball.
                int32_t c = static_cast<int32_t>(f * static_cast<float>(sum));
                if (t.hasBall) c -= CARRIER_BONUS;
                cost = std::min(cost, c);
            }
        }
        pairs[n++] = {absolute, cost};
    }
    AIPOSITION_sortPairs(pairs, n);
    k.candidates = std::min(n, int32_t{AIPOS_ROWS});
    for (int32_t i = 0; i < k.candidates; i++) {
        k.rows[i] = pairs[i].index;
        rec(k.rows[i]).isCandidate = 1;
    }
}

int32_t attackerCost(const Tick &k, const AIDATAINPUT &p, int32_t defender, int32_t col) {
    const int32_t attacker = k.marked[col];
    const AIDATAINPUT &t = rec(attacker);
    const int32_t slot = knownSlot(k, defender);
    const float f = slot >= 0 ? k.side[slot][col] : sideFactor(t, p);
    const int32_t dm = slot >= 0 ? k.toDefender[slot][col] : distance(t.markPlace, p.position);
    int32_t v;
    // In these cases only the distance to the mark counts, without weights or the pull of the
    // formation.
    if (p.humanPlayer || t.isReceiver || (t.breakaway && AIDATA_gTeamInputData[k.defending].human)) {
        v = static_cast<int32_t>(f * static_cast<float>(dm));
    } else {
        const int32_t df = slot >= 0 ? k.toFormation[slot][col] : distance(t.markPlace, p.formationPoint);
        // The side factor scales only the distance to the mark, not the formation part, and each
        // part is truncated by itself. With both weights 0.5, factor 0.6 and distances 400 and
        // 300, the cost is 120 + 150 = 270.
        v = static_cast<int32_t>(f * gPositioningOptions_WeightDistanceFromMark * static_cast<float>(dm)) +
            static_cast<int32_t>(gPositioningOptions_WeightDistanceFromFormation * static_cast<float>(df));
    }
    // A lower cost for last tick's mark keeps pairs together when costs are close, so defenders do
    // not swap back and forth.
    if (p.previousMarkTarget == attacker) v -= giOptimizerBonusForTheBallCarrier;
    return v;
}

int32_t breakawayAttacker(const Tick &k) {
    for (int32_t i = 0; i < k.na; i++)
        if (rec(k.marked[i]).breakaway) return k.marked[i];
    return -1;
}

// The columns: the marked attackers, then (while the table has room) the
// breakaway column and the pressing column, then leaving the candidate free.
void fillTable(Tick &k, int32_t *table, int32_t &breakawayCol, int32_t &pressCol) {
    const int32_t breakaway = k.breakawayColumn ? breakawayAttacker(k) : -1;
    int32_t next = k.na;
    // The breakaway column is placed first. With na 4 the two extras take columns 4 and 5; with na
    // 5 the breakaway takes the last one and there is no pressing column. -1 means the column is
    // absent.
    breakawayCol = breakaway >= 0 && next < AIPOS_ROWS ? next++ : -1;
    pressCol = k.pressure && k.carrier >= 0 && next < AIPOS_ROWS ? next++ : -1;
    if (pressCol >= 0) {
        const AIDATAINPUT &c = rec(k.carrier);
        // The vector points from the mark place to the carrier, so the pressing point lies on his
        // far side from the mark. With the carrier at z 1000 and his mark at z 1100, it is z 960.
        int32_t v[3] = {c.position[0] - c.markPlace[0], 0, c.position[2] - c.markPlace[2]};
        AITOOLS_VectorOfLength(v, PRESS_OFFSET);
        k.press[0] = c.position[0] + v[0];
        k.press[1] = 0;
        k.press[2] = c.position[2] + v[2];
    }
    // Rows without a candidate stay all zero. They cost the same in every column, so they do not
    // sway the choice for the real rows.
    std::fill(table, table + AIPOS_ROWS * AIPOS_ROWS, 0);
    for (int32_t row = 0; row < k.candidates; row++) {
        const AIDATAINPUT &p = rec(k.rows[row]);
        int32_t *line = table + row * AIPOS_ROWS;
        for (int32_t col = 0; col < AIPOS_ROWS; col++) {
            if (col < k.na) {
                line[col] = attackerCost(k, p, k.rows[row], col);
            } else if (col == breakawayCol) {
                const AIDATAINPUT &t = rec(breakaway);
                const float f = sideFactor(t, p);
                line[col] = static_cast<int32_t>(f * static_cast<float>(distance(t.markPlace, p.position)));
                // The factor passes 1.1 once the cosine falls below -0.25, so a defender on the
                // wrong side pays extra. At factor 1.2 and distance 500 the cost is 600 + 640 =
                // 1240.
                if (f > 1.1f) line[col] += BREAKAWAY_SHIFT;
                else if (f < 0.3f) line[col] -= BREAKAWAY_SHIFT;
            } else if (col == pressCol) {
                const AIDATAINPUT &c = rec(k.carrier);
                line[col] = distance(k.press, p.position) +
                            static_cast<int32_t>(gPositioningOptions_WeightDistanceFromFormation *
                                                 static_cast<float>(distance(c.markPlace, p.formationPoint)));
            } else {
                // Staying free costs the same in each free column, so it does not matter which one
                // a defender gets. A higher penalty makes marking more attractive.
                line[col] = giOptimizerPenaltyForNoMarking + distance(p.formationPoint, p.position);
            }
        }
    }
}

void assignMarkers(Tick &k) {
    int32_t table[AIPOS_ROWS * AIPOS_ROWS], result[AIPOS_ROWS], breakawayCol, pressCol;
    fillTable(k, table, breakawayCol, pressCol);
    std::fill(result, result + AIPOS_ROWS, -1);
    ASSIGNMENT_solveHungarian(table, AIPOS_ROWS, result);
    for (int32_t row = 0; row < k.candidates; row++) {
        // A defender given a free column matches no branch below and keeps the markTarget of -1
        // set at the start of the tick.
        const int32_t col = result[row], defender = k.rows[row];
        if (col >= 0 && col < k.na) {
            AIDATAINPUT &t = rec(k.marked[col]);
            AIPOSITION_MakeDefenderAMarker(defender, k.marked[col], t.markPlace);
            const AIDATAINPUT &p = rec(defender);
            // A change of marker on the carrier starts a new episode from his present place and
            // time. The test must follow the call above, which gives the defender his new mark,
            // while previousMarkTarget still holds last tick's.
            if (t.hasBall && p.markTarget != p.previousMarkTarget) {
                copy3(t.episodeStart, t.position);
                t.episodeTime = static_cast<float>(GameTime.ticks);
                t.closeDownSteps = 0;
            }
        } else if (col >= 0 && col == breakawayCol && k.carrier >= 0) {
            AIPOSITION_MakeDefenderAMarker(defender, k.carrier, rec(k.carrier).markPlace);
        } else if (col >= 0 && col == pressCol) {
            // The presser also marks the carrier, but from the pressing point, so two defenders
            // can go to the carrier from different sides.
            AIPOSITION_MakeDefenderAMarker(defender, k.carrier, k.press);
        }
    }
}

// Defenders near the ball try a tackle; the carrier's marker closes down
// toward where the ball will be, more the longer the attackers keep it.
void tackleAndCloseDown(const Tick &k) {
    if (gPositioningOptions_Algorithm1 || gPositioningOptions_Algorithm2 || k.carrier < 0) return;
    const AIDATAGLOBAL &g = AIDATA_gGlobalInputData;
    AIDATAINPUT &c = rec(k.carrier);
    const int32_t begin = gPositioningOptions_TimeToBeginTackle, frames = giFramesToCloseDownTackle;
    for (int32_t slot = 0; slot < countOf(k.defending); slot++) {
        const int32_t absolute = k.defending * TEAM_PLAYERS + slot;
        AIDATAINPUT &p = rec(absolute);
        if (!AIPOSITION_inUse(p) || p.isKeeper || p.humanPlayer) continue;
        // Beyond this distance the flag keeps the 0 that AIPOSITION_SetupFormationData gave it
        // this tick.
        if (distance(p.position, g.ballPosition) <= gPositioningOptions_DistanceToBeginTackle[k.defending])
            gCurrentChangeToTackle[p.team][p.index] =
                CHASETACKLE_shouldSucceed(p.player, c.player) || CHASETACKLE_shouldJostle(p.player, c.player) ? 1 : 0;
        // Only defenders assigned to the carrier go on, and only once the closing-down window has
        // opened.
        if (p.markTarget != k.carrier || g.possessionTicks <= begin - frames) continue;
        int32_t b[3];
        BALL_forecastPosition(15, 0, b);
        int32_t *target = gCurrentTargetPositions[p.team][p.index];
        // If he is no nearer to the forecast ball than to the carrier, he keeps the target the
        // earlier step gave him; the speed floor and the facing point still apply.
        if (distance(p.position, b) < distance(p.position, c.position)) {
            // Closing down is complete once the window is used up (or has no length).
            float s = frames > 0 ? static_cast<float>(begin - g.possessionTicks) / static_cast<float>(frames) : 0.0f;
            // The share s falls from near 1 to 0 across the window. With a begin time of 100 and
            // 40 frames, tick 80 gives 0.5, halfway between the ball and the mark, and tick 100
            // gives the ball itself. Later ticks would make s negative and push the target past
            // the ball, hence the clamp.
            if (s < 0.0f) s = 0.0f;
            for (int32_t i : {0, 2})
                target[i] = static_cast<int32_t>(static_cast<float>(b[i]) * (1.0f - s) +
                                                 static_cast<float>(p.markPlace[i]) * s);
        }
        // Closing down he goes at a slow jog at least, onto the ball or to
        // his mark place goal-side of the carrier: at the slowest class a
        // marker a few strides from a carrier standing on the ball never
        // moves (too near to start a move, too slow to take a step), and
        // the ball is never won off the carrier.
        int32_t &speed = gCurrentSpeed[p.team][p.index];
        if (speed < AIPOS_SLOWJOG) speed = AIPOS_SLOWJOG;
        // The record's mark place follows the target, so both name the same spot on the ground;
        // the height is left alone.
        p.markPlace[0] = target[0];
        p.markPlace[2] = target[2];
        copy3(gCurrentFacingPositions[p.team][p.index], b);
    }
}
}  // namespace

void AIPOSITION_goal(int32_t *out) {
    out[0] = 0;
    out[1] = 0;
    // Reads the global record, so the input data must be refreshed before this is called.
    out[2] = AIDATA_gGlobalInputData.defendingEnd == 1 ? Field.halfLength : -Field.halfLength;
}

int32_t AIPOSITION_distanceCmp(const AIPOSPAIR &a, const AIPOSPAIR &b) {
    // Comparing instead of subtracting avoids overflow when the values are far apart.
    return a.value < b.value ? -1 : a.value > b.value ? 1 : 0;
}

// Lists hold 22 players at most: an insertion sort, stable, and without
// the merge sort's scratch buffer.
void AIPOSITION_sortPairs(AIPOSPAIR *pairs, int32_t n) {
    for (int32_t i = 1; i < n; i++) {
        const AIPOSPAIR x = pairs[i];
        int32_t j = i;
        // The strict test stops at an equal value, which keeps ties in their old order. Lists of 0
        // or 1 entries are left as they are.
        for (; j > 0 && AIPOSITION_distanceCmp(x, pairs[j - 1]) < 0; j--) pairs[j] = pairs[j - 1];
        pairs[j] = x;
    }
}

AIPOSTHRESHOLDS AIPOSITION_markingThresholds() {
    // The values are matched by position to slowJog, jog, sprint and then the three stop
    // distances; the "Run" settings fill the jog fields. The two families below use the same
    // order.
    return {gMarkDistanceToRunBeforeWeSlowJog,         gMarkDistanceToRunBeforeWeRun,
            gMarkDistanceToRunBeforeWeSprint,          gMarkDistanceToRunBeforeWeStopSlowJogging,
            gMarkDistanceToRunBeforeWeStopRunning,     gMarkDistanceToRunBeforeWeStopSprinting};
}

AIPOSTHRESHOLDS AIPOSITION_attackThresholds() {
    return {gAttackDistanceToRunBeforeWeSlowJog,       gAttackDistanceToRunBeforeWeRun,
            gAttackDistanceToRunBeforeWeSprint,        gAttackDistanceToRunBeforeWeStopSlowJogging,
            gAttackDistanceToRunBeforeWeStopRunning,   gAttackDistanceToRunBeforeWeStopSprinting};
}

namespace {
AIPOSTHRESHOLDS regularUnscaled() {
    return {gDistanceToRunBeforeWeSlowJog,             gDistanceToRunBeforeWeRun,
            gDistanceToRunBeforeWeSprint,              gDistanceToRunBeforeWeStopSlowJogging,
            gDistanceToRunBeforeWeStopRunning,         gDistanceToRunBeforeWeStopSprinting};
}

// Truncates toward zero: 75 at 1.5 gives 112.
int32_t scaled(int32_t v, float k) { return static_cast<int32_t>(static_cast<float>(v) * k); }

// The class by the thresholds at(&AIPOSTHRESHOLDS::field) gives, each asked
// for only when its test is reached.
template <typename At>
int32_t speedClassBy(At at, int32_t d, int32_t c) {
    // The fastest class is tested first, and the lower stop distance applies only to a player
    // already in that class, which prevents flicker at a limit. With sprint 300 and stopSprint
    // 200, a man at 250 keeps sprinting but a jogger does not start. A sprinter who drops out must
    // pass the full jog limit, not stopJog.
    if (d > at(&AIPOSTHRESHOLDS::sprint) || (c == AIPOS_SPRINT && d > at(&AIPOSTHRESHOLDS::stopSprint)))
        return AIPOS_SPRINT;
    if (d > at(&AIPOSTHRESHOLDS::jog) || (c == AIPOS_JOG && d > at(&AIPOSTHRESHOLDS::stopJog))) return AIPOS_JOG;
    if (d > at(&AIPOSTHRESHOLDS::slowJog) || (c == AIPOS_SLOWJOG && d > at(&AIPOSTHRESHOLDS::stopSlowJog)))
        return AIPOS_SLOWJOG;
    return AIPOS_WALK;
}
}  // namespace

AIPOSTHRESHOLDS AIPOSITION_regularThresholds(float k) {
    const AIPOSTHRESHOLDS t = regularUnscaled();
    return {scaled(t.slowJog, k),     scaled(t.jog, k),     scaled(t.sprint, k),
            scaled(t.stopSlowJog, k), scaled(t.stopJog, k), scaled(t.stopSprint, k)};
}

int32_t AIPOSITION_speedClass(const AIPOSTHRESHOLDS &t, int32_t d, int32_t c) {
    return speedClassBy([&t](int32_t AIPOSTHRESHOLDS::*f) { return t.*f; }, d, c);
}

int32_t AIPOSITION_regularSpeedClass(float k, int32_t d, int32_t c) {
    const AIPOSTHRESHOLDS t = regularUnscaled();
    // Shares the tests and the scaling with the two functions above, so it gives the same class as
    // building all six thresholds first.
    return speedClassBy([&t, k](int32_t AIPOSTHRESHOLDS::*f) { return scaled(t.*f, k); }, d, c);
}

void AIPOSITION_Init() {
    std::memset(gCurrentTargetPositions, 0, sizeof gCurrentTargetPositions);
    std::memset(gCurrentFacingPositions, 0, sizeof gCurrentFacingPositions);
    // Speed 0 is none of the four classes; it stands until a tick sets a real one.
    std::memset(gCurrentSpeed, 0, sizeof gCurrentSpeed);
    std::memset(gCurrentChangeToTackle, 0, sizeof gCurrentChangeToTackle);
    std::memset(gCurrentSpecialTurn, 0, sizeof gCurrentSpecialTurn);
    std::memset(gPlaceToMarkTheBall, 0, sizeof gPlaceToMarkTheBall);
    std::memset(gThreatToTheBall, 0, sizeof gThreatToTheBall);
    gBreakawayLogic = 0;
    AIDATA_InitInputData();
}

void AIPOSITION_InitHalf() {}

void AIPOSITION_SetupFormationData() {
    for (AIDATAINPUT &r : AIDATA_gInputData) {
        // Records without a team would index outside the output arrays.
        if (r.team == 0 || r.team == 1) {
            gCurrentChangeToTackle[r.team][r.index] = 0;
            gCurrentSpecialTurn[r.team][r.index] = 0;
        }
        r.isCandidate = r.isAttacker = r.moveFast = r.breakaway = 0;
        // The old mark is saved before it is cleared. In the other order the bonus for keeping a
        // mark and the test for a new marker would both see -1.
        r.previousMarkTarget = r.markTarget;
        r.markTarget = -1;
        if (r.dekedTicks > 0) r.dekedTicks--;
    }
    gBreakawayLogic = 0;
}

void AIPOSITION_Update() {
    CALLLOG_tally("AIPOSITION_Update");
    AIDATA_UpdateInputData();
    AIPOSITION_SetupFormationData();
    const AIDATAGLOBAL &g = AIDATA_gGlobalInputData;
    Tick k;
    // Any value other than 1 counts as team 0, so both sides are always valid indices.
    k.attacking = g.attackingTeam == 1 ? 1 : 0;
    k.defending = 1 - k.attacking;
    AIPOSITION_goal(k.goal);
    findPressure(k);
    // Both places start as the ball's position; the place to mark may be moved further down.
    copy3(gThreatToTheBall, g.ballPosition);
    copy3(gPlaceToMarkTheBall, g.ballPosition);
    // This mode leaves out marking and closing down: players are only spread, with a line of 0,
    // and given destinations and speeds.
    if (gPositioningOptions_Algorithm0) {
        AIPOSITION_SpreadOutFormationData(0);
        AIPOSITION_SetDefaultDestinationsAndSpeeds();
        return;
    }
    chooseAttackers(k);
    // A carrier nobody was chosen to mark and who is not being closed down gets a stand-off point
    // between him and the goal.
    if (k.carrier >= 0 && !k.closeDown && !k.carrierListed)
        AIPOSITION_SetupPlaceToMark(gPlaceToMarkTheBall, rec(k.carrier).position, k.goal,
                                    giStandOffDistanceForMarking);
    // chooseAttackers must come first, since hurry, the line and the candidates all use its list.
    // tackleAndCloseDown comes last because it changes targets and speeds that the step before it
    // has set.
    hurry(k);
    defensiveLine(k);
    chooseCandidates(k);
    assignMarkers(k);
    AIPOSITION_SpreadOutFormationData(k.lineZ);
    AIPOSITION_SetDefaultDestinationsAndSpeeds();
    tackleAndCloseDown(k);
}

// Neither index is checked here or in the accessors below: team must be 0 or 1 and index 0 to 10.
int32_t *AIPOSITION_GetCurrentTargetExternal(int32_t *out, int32_t team, int32_t index) {
    copy3(out, gCurrentTargetPositions[team][index]);
    return out;
}

int32_t *AIPOSITION_GetCurrentFacingExternal(int32_t *out, int32_t team, int32_t index) {
    copy3(out, gCurrentFacingPositions[team][index]);
    return out;
}

int32_t AIPOSITION_GetCurrentSpeedExternal(int32_t team, int32_t index) { return gCurrentSpeed[team][index]; }
int32_t AIPOSITION_GetCurrentShouldTackle(int32_t team, int32_t index) { return gCurrentChangeToTackle[team][index]; }
int32_t AIPOSITION_GetCurrentShouldSpecialTurn(int32_t team, int32_t index) {
    return gCurrentSpecialTurn[team][index];
}

int32_t AIPOSITION_placeToMarkBallCarrier(COORD3 *place, COORD3 *threat, int32_t *breakaway) {
    const auto toCoord = [](const int32_t *p) {
        return COORD3{static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
    };
    *place = toCoord(gPlaceToMarkTheBall);
    *threat = toCoord(gThreatToTheBall);
    *breakaway = gBreakawayLogic;
    return gBreakawayLogic;
}
