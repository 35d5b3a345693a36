// Spreading the formation points and the default destinations of the team
// positioning; see aiposition.h.
#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/tact/position/aidata.h"
#include "cmn/src/ai/tact/position/aiposini.h"
#include "cmn/src/ai/tact/position/aiposition.h"
#include "cmn/src/ai/tact/position/aitools.h"

namespace {
enum { MIN_PUSH = 2, TOUCHLINE_MARGIN = 32 };

bool below(const int32_t *a, const int32_t *b, int32_t limit) { return AITOOLS_IsDistanceBetweenPointsBelow(a, b, limit) != 0; }

// R squared, and whether (ax, az) and (bx, bz) are at least MIN_PUSH and
// less than R apart: the two tests of AITOOLS_IsDistanceBetweenPointsBelow
// on one square.
struct Reach {
    uint64_t square;  // 0 when R is not above 0: nothing is nearer
    explicit Reach(int32_t R) : square(R > 0 ? static_cast<uint64_t>(R) * static_cast<uint64_t>(R) : 0) {}
    bool pushes(int32_t ax, int32_t az, int32_t bx, int32_t bz) const {
        const uint32_t s = AITOOLS_SquaredOffset(ax, az, bx, bz);
        return s >= static_cast<uint32_t>(MIN_PUSH * MIN_PUSH) && s < square;
    }
};
int32_t absolute(int32_t v) { return v < 0 ? -v : v; }

bool marksNobody(const AIDATAINPUT &r) { return r.markTarget == -1; }
// Neither goalkeeper nor marker nor attacker: the player's formation point
// may be pushed by the others.
bool pushable(const AIDATAINPUT &r) { return !r.isKeeper && marksNobody(r) && !r.isAttacker; }

struct Push {
    int32_t x = 0, z = 0, count = 0;
    void add(int32_t ax, int32_t az) {
        x += ax;
        z += az;
        count++;
    }
};

// i's formation point, within R of j's point, is pushed R from a player
// who is not free, and two free players' points are set R / 2 either side
// of their midpoint, along the line between where they stand.
void pushPair(const AIDATAINPUT &i, const AIDATAINPUT &j, bool jFree, Push &pi, Push &pj, int32_t R) {
    if (!jFree) {
        int32_t v[3] = {i.position[0] - j.position[0], 0, i.position[2] - j.position[2]};
        AITOOLS_VectorOfLength(v, R);
        pi.add(j.position[0] + v[0], j.position[2] + v[2]);
        return;
    }
    const int32_t mx = (i.formationPoint[0] + j.formationPoint[0]) / 2;
    const int32_t mz = (i.formationPoint[2] + j.formationPoint[2]) / 2;
    int32_t v[3] = {j.position[0] - i.position[0], 0, j.position[2] - i.position[2]};
    AITOOLS_VectorOfLength(v, R / 2);
    pi.add(mx - v[0], mz - v[2]);
    pj.add(mx + v[0], mz + v[2]);
}

void clamp(int32_t &v, int32_t limit) { v = v < -limit ? -limit : v > limit ? limit : v; }

// The records in last tick's order of the spread's values: the list is
// gathered in it and so comes to the sort nearly in order.  Equal values
// are ordered by record index, which is the order a stable sort of a list
// gathered by index leaves them in: the order gathered in changes the work
// alone, never the list sorted.
struct SpreadOrder {
    uint8_t record[AIDATA_RECORDS];
    SpreadOrder() {
        for (int32_t a = 0; a < AIDATA_RECORDS; a++) record[a] = static_cast<uint8_t>(a);
    }
} spreadOrder;

bool before(const AIPOSPAIR &x, const AIPOSPAIR &y) {
    return x.value < y.value || (x.value == y.value && x.index < y.index);
}

void sortByValueThenIndex(AIPOSPAIR *pairs, int32_t n) {
    for (int32_t i = 1; i < n; i++) {
        const AIPOSPAIR x = pairs[i];
        int32_t j = i;
        for (; j > 0 && before(x, pairs[j - 1]); j--) pairs[j] = pairs[j - 1];
        pairs[j] = x;
    }
}

// The sorted records first, then those out of use in the order they held.
void keepOrder(const AIPOSPAIR *list, int32_t n, const bool *used) {
    uint8_t next[AIDATA_RECORDS];
    int32_t m = 0;
    for (int32_t i = 0; i < n; i++) next[m++] = static_cast<uint8_t>(list[i].index);
    for (uint8_t a : spreadOrder.record)
        if (!used[a]) next[m++] = a;
    std::memcpy(spreadOrder.record, next, sizeof next);
}
}  // namespace

void AIPOSITION_SpreadOutFormationData(int32_t lineZ) {
    const AIDATAGLOBAL &g = AIDATA_gGlobalInputData;
    const int32_t R = giDistanceToKeepFormationGuysFromAction;
    AIPOSPAIR list[AIDATA_RECORDS];
    int32_t n = 0;
    // Whether each record is in use and free: nothing below changes either
    // until the pushes are applied.
    bool used[AIDATA_RECORDS], pushableAt[AIDATA_RECORDS], freeAt[AIDATA_RECORDS];
    for (uint8_t a : spreadOrder.record) {
        const AIDATAINPUT &r = AIDATA_gInputData[a];
        used[a] = AIPOSITION_inUse(r);
        pushableAt[a] = used[a] && pushable(r);
        freeAt[a] = pushableAt[a] && !r.hasBall;
        if (used[a]) list[n++] = {a, freeAt[a] ? r.formationPoint[2] : r.position[2]};
    }
    sortByValueThenIndex(list, n);
    keepOrder(list, n, used);
    // Each listed player's point the others are measured against, in list
    // order: his formation point when free, else where he stands; its z is
    // his value.  Nothing below moves either point until the pushes are
    // applied.
    int32_t atX[AIDATA_RECORDS];
    for (int32_t j = 0; j < n; j++) {
        const AIDATAINPUT &r = AIDATA_gInputData[list[j].index];
        atX[j] = freeAt[list[j].index] ? r.formationPoint[0] : r.position[0];
    }
    Push push[AIDATA_RECORDS];
    const Reach reach(R);
    // The list is sorted by value: the players below i's window only grow in
    // number as i goes up.
    int32_t first = 0;
    for (int32_t i = 0; i < n; i++) {
        while (first < n && list[first].value < list[i].value - R) first++;
        if (!pushableAt[list[i].index]) continue;
        const AIDATAINPUT &ri = AIDATA_gInputData[list[i].index];
        const int32_t fx = ri.formationPoint[0], fz = ri.formationPoint[2];
        for (int32_t j = first; j < n; j++) {
            if (j == i) continue;
            if (list[j].value > list[i].value + R) break;
            if (!reach.pushes(fx, fz, atX[j], list[j].value)) continue;
            const int32_t b = list[j].index;
            pushPair(ri, AIDATA_gInputData[b], freeAt[b], push[list[i].index], push[b], R);
        }
    }
    for (int32_t a = 0; a < AIDATA_RECORDS; a++)
        if (push[a].count > 0) {
            AIDATA_gInputData[a].formationPoint[0] = push[a].x / push[a].count;
            AIDATA_gInputData[a].formationPoint[2] = push[a].z / push[a].count;
        }

    // Then each record's point is held behind the defensive line, kept off
    // the carrier and kept on the pitch: each step reads the record's own
    // point alone (and the carrier's place, which none moves), so one pass
    // takes every record through the three in turn.
    int32_t goal[3];
    AIPOSITION_goal(goal);
    const int32_t defending = 1 - (g.attackingTeam == 1 ? 1 : 0);
    const AIDATAINPUT *c = g.carrierExists ? &AIDATA_gInputData[g.carrierTeam * TEAM_PLAYERS + g.carrierIndex] : nullptr;
    const int32_t keep = giDistanceToKeepAttackersFromTheBall;
    const int32_t halfWidth = Field.halfWidth - TOUCHLINE_MARGIN, halfLength = Field.halfLength - TOUCHLINE_MARGIN;
    for (AIDATAINPUT &r : AIDATA_gInputData) {
        if (!AIPOSITION_inUse(r)) continue;
        if (lineZ != 0 && r.team == defending && marksNobody(r) && !r.isKeeper) {
            if (goal[2] > 0 && r.formationPoint[2] > lineZ) r.formationPoint[2] = lineZ;
            if (goal[2] < 0 && r.formationPoint[2] < lineZ) r.formationPoint[2] = lineZ;
        }
        if (c && &r != c && r.isAttacker && r.team == c->team && below(r.formationPoint, c->position, keep)) {
            int32_t v[3] = {r.formationPoint[0] - c->position[0], 0, r.formationPoint[2] - c->position[2]};
            AITOOLS_VectorOfLength(v, keep);
            r.formationPoint[0] = c->position[0] + v[0];
            r.formationPoint[2] = c->position[2] + v[2];
        }
        clamp(r.formationPoint[0], halfWidth);
        clamp(r.formationPoint[2], halfLength);
    }
}

// The regular thresholds grow for a player behind the ball, relative to the
// goal under attack: up to four times for one at the far goal line.  A ball
// on that line (or beyond it) leaves them as they are.
float AIPOSITION_regularScale(const AIDATAINPUT &r) {
    int32_t goal[3];
    AIPOSITION_goal(goal);
    const int32_t G = absolute(goal[2]);
    const int32_t tb = absolute(AIDATA_gGlobalInputData.ballPosition[2] - goal[2]);
    const int32_t tp = absolute(r.position[2] - goal[2]);
    if (tb >= tp || 2 * G - tb <= 0) return 1.0f;
    float k = 1.0f + 3.0f * (1.0f - static_cast<float>(2 * G - tp) / static_cast<float>(2 * G - tb));
    if (k < 1.0f) k = 1.0f;
    if (k > 4.0f) k = 4.0f;
    return k;
}

void AIPOSITION_SetDefaultDestinationsAndSpeeds() {
    const int32_t *ball = AIDATA_gGlobalInputData.ballPosition;
    for (AIDATAINPUT &r : AIDATA_gInputData) {
        if (!AIPOSITION_inUse(r) || !marksNobody(r) || r.isAttacker) continue;
        const int32_t d1 = AITOOLS_GetIntDistanceBetweenPoints(r.position, r.formationPoint);
        std::memcpy(gCurrentTargetPositions[r.team][r.index], r.formationPoint, sizeof r.formationPoint);
        const int32_t *facing = d1 > gDistanceToRunBeforeWeFace ? r.formationPoint : ball;
        if (below(r.position, ball, gDistanceToAlwaysFaceBall)) facing = ball;
        std::memcpy(gCurrentFacingPositions[r.team][r.index], facing, sizeof r.formationPoint);
        int32_t &speed = gCurrentSpeed[r.team][r.index];
        speed = r.isCandidate || r.moveFast ? AIPOSITION_speedClass(AIPOSITION_attackThresholds(), d1, speed)
                                            : AIPOSITION_regularSpeedClass(AIPOSITION_regularScale(r), d1, speed);
    }
}
