// S3TC colour fit of one tile: principal axis, level searches along a ring
// of orders, the optional box-clipped refinement, then 5:6:5 rounding.
#include <cmath>

#include "core/s3tc.h"
#include "core/s3tcline.h"

namespace {

// Working arrays of CodeRGBBlock, overwritten by every tile.
double compresseddata[16][3];
// gC is the mean weighted colour and qC each pixel minus it. qNoRep holds the distinct weighted
// colours, pMult the share of pixels each one has, and qCNoRep the centred colour already
// multiplied by that share.
double gC[3];
double qC[16][3];
double qNoRep[16][3];
double pMult[16];
double qCNoRep[16][3];
// The box of representable endpoints, 0 to the channel weight, shifted by the mean like the fitted
// endpoints.
double range[2][3];
// Used only to order projections, so after a level search its length is arbitrary.
double axis[3];
double endPointOut[2][2][3];
double e[2];
// For each pixel, the distinct colour it maps to; this carries the indices back to the pixels.
int32_t belongs[16];
int32_t noRepIndex[16];

constexpr int32_t RING = 16;
// The most recent orders tried. Finding one again means the iteration has begun to cycle.
int32_t ring[RING][16];
bool ringFilled[RING];

// The level statistics of one assignment, moved incrementally.
struct LEVELSTATS {
    // The shares sum to 1, so K is the mean level, V its variance and kq the sum of level times
    // share-weighted centred colour.
    double K;
    double V;
    double kq[3];
};

void moveup(LEVELSTATS &s, int32_t level, double m, const double q[3]) {
    // One colour of share m goes from level to level + 1: the mean square grows by m * (2 * level
    // + 1), K by m. It must run before K changes. From all zeros, m = 0.25 gives V = 0.25 * 0.75 =
    // 0.1875.
    s.V += m * (2 * level + 1 - 2 * s.K - m);
    s.K += m;
    s.kq[0] += q[0];
    s.kq[1] += q[1];
    s.kq[2] += q[2];
}

// An assignment of levels along an order: colours before i1 level 0, i1..i2-1
// level 1, i2..i3-1 level 2, the rest level 3.
struct ASSIGN {
    int32_t i1, i2, i3;
};

// The bounds are ascending, so the number below n is the highest level in use, even across an
// empty level: i1 = i2 = 2, i3 = n = 4 gives levels 0, 0, 2, 2 and top 2.
int32_t topof(const ASSIGN &a, int32_t n) { return (a.i1 < n) + (a.i2 < n) + (a.i3 < n); }

// Levels 1 to 3 in use, as bits 0 to 2.
int32_t usedlevels(const ASSIGN &a, int32_t n) {
    return (a.i2 > a.i1 ? 1 : 0) | (a.i3 > a.i2 ? 2 : 0) | (n > a.i3 ? 4 : 0);
}

int32_t levelof(const ASSIGN &a, int32_t pos) {
    return pos < a.i1 ? 0 : pos < a.i2 ? 1 : pos < a.i3 ? 2 : 3;
}

// Walks every assignment along order (i1, i2, i3 from n downward, i3 only
// when levels allow 3) and keeps the smallest error, ties to the later one.
// eval(stats, top, &num, &den) gives an assignment's error as a fraction.
template <typename EVAL>
bool searchassign(int32_t levels, int32_t n, const double (*points)[3], const double *mult, const int32_t *order,
                  EVAL eval, ASSIGN *kept, double *keptNum, double *keptDen) {
    bool have = false;
    LEVELSTATS s1 = {0.0, 0.0, {0.0, 0.0, 0.0}};
    // All colours start at level 0, and lowering a bound by one lifts a single colour, so each
    // step costs one moveup. Stopping at 1 keeps the first colour of the order at level 0.
    for (int32_t i1 = n; i1 >= 1; i1--) {
        if (i1 < n) moveup(s1, 0, mult[order[i1]], points[order[i1]]);
        // Each inner loop works on a copy, so the outer statistics stay as they were for its next
        // step.
        LEVELSTATS s2 = s1;
        for (int32_t i2 = n; i2 >= i1; i2--) {
            if (i2 < n) moveup(s2, 1, mult[order[i2]], points[order[i2]]);
            LEVELSTATS s3 = s2;
            // With only levels 0 to 2 allowed, i3 stays at n and the inner loop runs once.
            const int32_t last = levels >= 3 ? i2 : n;
            for (int32_t i3 = n; i3 >= last; i3--) {
                if (i3 < n) moveup(s3, 2, mult[order[i3]], points[order[i3]]);
                // All colours share one level here, so there is no line to divide by.
                if (s3.V == 0.0) continue;
                const ASSIGN a = {i1, i2, i3};
                double num, den;
                eval(s3, topof(a, n), &num, &den);
                // Compares num / den with the kept fraction without dividing; both denominators
                // must be positive.
                if (!have || *keptNum * den >= *keptDen * num) {
                    have = true;
                    *kept = a;
                    *keptNum = num;
                    *keptDen = den;
                }
            }
        }
    }
    return have;
}

// Level 1 alone moves to level 2; then the statistics of the assignment.
// Returns the levels result (1 for two clusters, else the top level).
int32_t settle(ASSIGN *a, int32_t n, const double (*points)[3], const double *mult, const int32_t *order,
               LEVELSTATS *s, int32_t *top) {
    int32_t used = usedlevels(*a, n);
    // Levels 0 and 1 become 0 and 2. Scaling the levels leaves the fitted line and its error
    // alone, and top becomes 2.
    if (used == 1) {
        a->i2 = a->i1;
        used = 2;
    }
    // Summed afresh from the final bounds, since the search returns only the assignment and its
    // error. The points already include their share, so only K and K2 need m.
    double K = 0.0, K2 = 0.0;
    double kq[3] = {0.0, 0.0, 0.0};
    for (int32_t pos = 0; pos < n; pos++) {
        const int32_t k = levelof(*a, pos);
        const double m = mult[order[pos]];
        K += m * k;
        K2 += m * (k * k);
        for (int32_t c = 0; c < 3; c++) kq[c] += k * points[order[pos]][c];
    }
    s->K = K;
    s->V = K2 - K * K;
    for (int32_t c = 0; c < 3; c++) s->kq[c] = kq[c];
    *top = topof(*a, n);
    // One occupied level besides 0 means two clusters, whatever its number: levels 0 and 3 return
    // 1, while top stays 3 for the endpoint formula.
    return (used == 1 || used == 2 || used == 4) ? 1 : *top;
}

// The line through an assignment's levels with its endpoints held inside
// the box; its error, summed over the channels, as a fraction.
void clippedline(const LEVELSTATS &s, int32_t top, const double box[2][3], double out[2][3], double *num,
                 double *den) {
    double n = 0.0;
    for (int32_t c = 0; c < 3; c++) {
        // The channels share the levels but are clipped separately. The count is 1.0 because the
        // shares sum to 1.
        const S3TCLINE line = S3TC_clippedline(s.V, s.K, s.kq[c], 1.0, top, box[0][c], box[1][c]);
        out[0][c] = line.e0;
        out[1][c] = line.e1;
        n += line.num;
        *den = line.den;
    }
    *num = n;
}

// Steps the ring and sorts along the current axis into the new entry; true
// when the pass (or refinement) must end on a repeated order.
bool stepring(int32_t *at, int32_t u, bool lastIteration) {
    *at = (*at + 1) % RING;
    // The new entry overwrites the oldest one once the ring is full, so only the last 16 orders
    // are remembered.
    int32_t *order = ring[*at];
    ringFilled[*at] = true;
    auto repeats = [&] {
        // sameOrder also accepts a reversed order, which describes the same line walked from its
        // other end.
        for (int32_t j = 0; j < RING; j++)
            if (j != *at && ringFilled[j] && sameOrder(u, ring[j], order)) return true;
        return false;
    };
    sortProjection(u, qNoRep, axis, order, 0);
    if (!repeats()) return false;
    if (lastIteration) return true;
    // Equal projections may be ordered either way, so the other tie order gets one chance to give
    // something new before the pass ends.
    sortProjection(u, qNoRep, axis, order, 1);
    return repeats();
}

}  // namespace

void getAxis(int32_t n, const double (*points)[3], double out[3]) {
    // Upper triangle of the scatter matrix: 00 01 02 11 12 22.
    double S[6] = {0, 0, 0, 0, 0, 0};
    // The points must already be centred on their mean; no mean is subtracted here.
    for (int32_t i = 0; i < n; i++) {
        const double *p = points[i];
        S[0] += p[0] * p[0];
        S[1] += p[0] * p[1];
        S[2] += p[0] * p[2];
        S[3] += p[1] * p[1];
        S[4] += p[1] * p[2];
        S[5] += p[2] * p[2];
    }
    auto square = [](const double M[6], double T[6]) {
        const double m00 = M[0], m01 = M[1], m02 = M[2], m11 = M[3], m12 = M[4], m22 = M[5];
        T[0] = m00 * m00 + m01 * m01 + m02 * m02;
        T[1] = m00 * m01 + m01 * m11 + m02 * m12;
        T[2] = m00 * m02 + m01 * m12 + m02 * m22;
        T[3] = m01 * m01 + m11 * m11 + m12 * m12;
        T[4] = m01 * m02 + m11 * m12 + m12 * m22;
        T[5] = m02 * m02 + m12 * m12 + m22 * m22;
    };
    double T[6];
    for (int32_t round = 0; round < 3; round++) {
        // Scaling the trace to 3.5 puts the largest eigenvalue between 3.5 / 3 and 3.5. Its 256th
        // power then neither overflows nor vanishes in a double. The trace must not be 0.
        const double f = 3.5 / (S[0] + S[3] + S[5]);
        for (double &x : S) x *= f;
        // Each turn squares twice, so four turns raise the matrix to the 256th power. High powers
        // leave the principal direction dominant in every column that is not perpendicular to it.
        for (int32_t k = 0; k < 4; k++) {
            square(S, T);
            square(T, S);
        }
    }
    int32_t k;
    // Picks the largest diagonal entry, the column with the strongest share of the principal
    // direction.
    if (S[0] > S[3]) k = S[5] >= S[0] ? 2 : 0;
    else k = S[5] >= S[3] ? 2 : 1;
    // Column k of the last T (symmetric, from its upper triangle).
    static constexpr int32_t AT[3][3] = {{0, 1, 2}, {1, 3, 4}, {2, 4, 5}};
    // S is the square of T, so its diagonal entry k is the squared length of column k of T.
    // Dividing by the root gives a unit vector.
    const double len = std::sqrt(S[AT[k][k]]);
    for (int32_t c = 0; c < 3; c++) out[c] = T[AT[c][k]] / len;
}

void getDiameter(int32_t n, const double (*points)[3], double out[3]) {
    double best = -1.0;
    int32_t bi = 0, bj = 0;
    for (int32_t i = 0; i < n; i++) {
        // Starting at j = i gives distance 0 even for a single point, so the result is then the
        // zero vector.
        for (int32_t j = i; j < n; j++) {
            const double dx = points[i][0] - points[j][0];
            const double dy = points[i][1] - points[j][1];
            const double dz = points[i][2] - points[j][2];
            const double d = dx * dx + dy * dy + dz * dz;
            if (d > best) {
                best = d;
                bi = i;
                bj = j;
            }
        }
    }
    const double len = std::sqrt(best);
    for (int32_t c = 0; c < 3; c++) out[c] = len > 0.0 ? (points[bi][c] - points[bj][c]) / len : 0.0;
}

void sortProjection(int32_t n, const double (*points)[3], const double dir[3], int32_t *order, int32_t tieFlag) {
    // Insertion by projection: an index goes after the equal ones before it
    // (tie 0) or in front of them (tie 1).
    double proj[16];
    for (int32_t i = 0; i < n; i++) {
        const double p = points[i][0] * dir[0] + points[i][1] * dir[1] + points[i][2] * dir[2];
        int32_t at = i;
        // Larger projections shift right to make room. With tieFlag set equal ones shift too,
        // which puts the later index first. proj limits n to 16.
        while (at > 0 && (proj[at - 1] > p || (tieFlag && proj[at - 1] == p))) {
            proj[at] = proj[at - 1];
            order[at] = order[at - 1];
            at--;
        }
        proj[at] = p;
        order[at] = i;
    }
}

int32_t sameOrder(int32_t n, const int32_t *a, const int32_t *b) {
    if (n < 0) return 0;
    bool same = true, reversed = true;
    // Both directions are checked in one walk: 0 1 2 matches 0 1 2 and 2 1 0.
    for (int32_t i = 0; i < n; i++) {
        if (a[i] != b[i]) same = false;
        if (a[i] != b[n - 1 - i]) reversed = false;
    }
    return same || reversed;
}

double search43Mult(int32_t *levels, int32_t n, const double (*points)[3], const double *mult, const int32_t *order,
                    double endPoints[2][3], double dir[3]) {
    ASSIGN a;
    double num = 0.0, den = 0.0;
    // A least-squares line through the levels lowers the squared error by |kq|^2 / V. The spread
    // of the colours themselves is the same for every assignment, so it is left out and the error
    // is negative.
    auto gain = [](const LEVELSTATS &s, int32_t, double *num, double *den) {
        *num = -(s.kq[0] * s.kq[0] + s.kq[1] * s.kq[1] + s.kq[2] * s.kq[2]);
        *den = s.V;
    };
    if (!searchassign(*levels, n, points, mult, order, gain, &a, &num, &den)) {
        *levels = 1;
        return 0.0;
    }
    LEVELSTATS s;
    int32_t top;
    *levels = settle(&a, n, points, mult, order, &s, &top);
    // The fitted line at level x is (x - K) * kq / V. With K = 1 and top 3 the endpoints lie at -1
    // and 2 times kq / V.
    for (int32_t c = 0; c < 3; c++) {
        endPoints[0][c] = -s.K * s.kq[c] / s.V;
        endPoints[1][c] = (top - s.K) * s.kq[c] / s.V;
        dir[c] = s.kq[c];
    }
    return -(s.kq[0] * s.kq[0] + s.kq[1] * s.kq[1] + s.kq[2] * s.kq[2]) / s.V;
}

double searchClipped43Mult(int32_t *levels, int32_t n, const double (*points)[3], const double *mult,
                           const int32_t *order, const double box[2][3], double endPoints[2][3], double dir[3]) {
    ASSIGN a;
    double num = 0.0, den = 0.0;
    // Unlike the free search this one needs top, since the box applies to the ends of the line and
    // so depends on which level is the last.
    auto clipped = [box](const LEVELSTATS &s, int32_t top, double *num, double *den) {
        double unused[2][3];
        clippedline(s, top, box, unused, num, den);
    };
    if (!searchassign(*levels, n, points, mult, order, clipped, &a, &num, &den)) {
        *levels = 1;
        return 0.0;
    }
    LEVELSTATS s;
    int32_t top;
    *levels = settle(&a, n, points, mult, order, &s, &top);
    double unusedNum, unusedDen;
    clippedline(s, top, box, endPoints, &unusedNum, &unusedDen);
    for (int32_t c = 0; c < 3; c++) dir[c] = s.kq[c];
    return num / den;
}

void CodeRGBBlock(_RGBBlock *block) {
    if (!block || block->count <= 0) return;
    const int32_t n = block->count > 16 ? 16 : block->count;
    double weight[3];
    // Negative weights count as 0, which keeps the box limits in ascending order.
    for (int32_t c = 0; c < 3; c++) weight[c] = block->weight[c] < 0.0 ? 0.0 : block->weight[c];

    double sum[3] = {0.0, 0.0, 0.0};
    bool oneColour = true;
    for (int32_t i = 0; i < n; i++) {
        for (int32_t c = 0; c < 3; c++) {
            compresseddata[i][c] = block->colour[i][c] * weight[c];
            sum[c] += compresseddata[i][c];
            // 8-bit channel values differ by at least 1 / 255, so for them this tolerance means
            // equality. The test uses unweighted colours, so a channel of weight 0 still counts.
            if (!(std::fabs(block->colour[i][c] - block->colour[0][c]) < 1.0 / 2048.0)) oneColour = false;
        }
    }
    int32_t mode = block->nColours;
    if (oneColour) {
        allSame(&mode, n, compresseddata, weight, block->endPoint, block->index);
        block->nUsed = mode;
        return;
    }

    for (int32_t c = 0; c < 3; c++) {
        gC[c] = sum[c] / n;
        range[0][c] = -gC[c];
        range[1][c] = weight[c] - gC[c];
    }
    for (int32_t i = 0; i < n; i++)
        for (int32_t c = 0; c < 3; c++) qC[i][c] = compresseddata[i][c] - gC[c];

    int32_t u = 0;
    for (int32_t i = 0; i < n; i++) {
        int32_t d = 0;
        // Exact comparison is enough, because equal input channels give bit-equal products with
        // the weights.
        while (d < u && !(qNoRep[d][0] == compresseddata[i][0] && qNoRep[d][1] == compresseddata[i][1] &&
                          qNoRep[d][2] == compresseddata[i][2]))
            d++;
        if (d == u) {
            u++;
            pMult[d] = 1.0;
            for (int32_t c = 0; c < 3; c++) {
                qNoRep[d][c] = compresseddata[i][c];
                qCNoRep[d][c] = qC[i][c];
            }
        } else {
            // Repeats add to the count and the centred sum; dividing both by n below turns them
            // into a share and a share-weighted colour.
            pMult[d] += 1.0;
            for (int32_t c = 0; c < 3; c++) qCNoRep[d][c] += qC[i][c];
        }
        belongs[i] = d;
    }
    for (int32_t d = 0; d < u; d++) {
        pMult[d] /= n;
        for (int32_t c = 0; c < 3; c++) qCNoRep[d][c] /= n;
    }

    if (u == 1) {
        // Colours that differ only in channels of weight 0: one weighted colour.
        allSame(&mode, n, compresseddata, weight, block->endPoint, block->index);
        block->nUsed = mode;
        return;
    }
    if (u == 2) {
        // Two distinct colours need no search: they are the endpoints themselves, and mode 2 tells
        // the rounding that this is a two-cluster fit.
        mode = 2;
        double ends[2][3];
        for (int32_t k = 0; k < 2; k++)
            for (int32_t c = 0; c < 3; c++) ends[k][c] = qNoRep[k][c];
        mapAndRoundMult(&mode, block->nColours, u, qNoRep, pMult, weight, ends, block->endPoint, noRepIndex);
        block->nUsed = mode;
        for (int32_t i = 0; i < n; i++) block->index[i] = noRepIndex[belongs[i]];
        return;
    }

    // Uses all n pixels rather than the distinct colours, so repeated colours pull the axis by
    // their number.
    getAxis(n, qC, axis);
    for (bool &f : ringFilled) f = false;
    int32_t at = 0;
    ringFilled[0] = true;
    sortProjection(u, qNoRep, axis, ring[0], 0);

    int32_t levels[2] = {0, 0};
    bool searched[2] = {false, false};
    int32_t saved[2][16];
    // Two starts are tried, the principal axis and then the diameter. The ring is not cleared
    // between them, so the second ends as soon as it meets an order the first has left there.
    for (int32_t p = 0; p < 2; p++) {
        for (int32_t it = 0; it < 17; it++) {
            levels[p] = block->nColours - 1;
            // The first turn of the second start only replaces the axis; stepring then sorts along
            // it for the search of the next turn.
            if (p == 1 && it == 0) {
                getDiameter(u, qNoRep, axis);
            } else {
                e[p] = search43Mult(&levels[p], u, qCNoRep, pMult, ring[at], endPointOut[p], axis);
                // The second start can end before any search, leaving e[1] and its endpoints from
                // an earlier tile. This flag keeps them from being chosen.
                searched[p] = true;
            }
            if (stepring(&at, u, it == 16)) break;
        }
        // Kept because the second start goes on writing into the ring, and the clipped refinement
        // may need the first start's last order.
        for (int32_t i = 0; i < u; i++) saved[p][i] = ring[at][i];
    }
    // The errors are negative gains, so the lower one wins; a tie goes to the second start.
    const int32_t b = (searched[1] && e[0] >= e[1]) ? 1 : 0;

    bool outside = false;
    for (int32_t k = 0; k < 2; k++)
        for (int32_t c = 0; c < 3; c++)
            if (endPointOut[b][k][c] < range[0][c] || endPointOut[b][k][c] > range[1][c]) outside = true;
    // The free search ignores the box. Only when an endpoint falls outside it is the fit repeated
    // with clipping, from the chosen start's last order and with an empty ring.
    if (outside) {
        for (bool &f : ringFilled) f = false;
        at = 0;
        ringFilled[0] = true;
        for (int32_t i = 0; i < u; i++) ring[0][i] = saved[b][i];
        for (int32_t it = 0; it < 9; it++) {
            // Reset on every turn, because the search overwrites it with the level it used.
            levels[b] = block->nColours - 1;
            e[b] = searchClipped43Mult(&levels[b], u, qCNoRep, pMult, ring[at], range, endPointOut[b], axis);
            if (stepring(&at, u, it == 8)) break;
        }
    }

    double ends[2][3];
    for (int32_t k = 0; k < 2; k++)
        for (int32_t c = 0; c < 3; c++) ends[k][c] = endPointOut[b][k][c] + gC[c];
    // Turns the highest level into the kind of fit: 3 gives four levels, 2 gives three, and 1
    // gives the two-cluster kind.
    mode = levels[b] + 1;
    mapAndRoundMult(&mode, block->nColours, u, qNoRep, pMult, weight, ends, block->endPoint, noRepIndex);
    block->nUsed = mode;
    // Every pixel takes the index of its distinct colour, so equal weighted colours get equal
    // indices.
    for (int32_t i = 0; i < n; i++) block->index[i] = noRepIndex[belongs[i]];
}
