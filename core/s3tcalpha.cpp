// S3TC interpolated alpha: five variants of eight or six levels, each fitted
// by an iterative box-constrained least-squares search.
#include <cmath>

#include "core/s3tc.h"
#include "core/s3tcline.h"

namespace {

// quantizeAlpha's working values, overwritten by every call.
double alphaCentered[16];
// Thresholds between neighbouring levels; eight levels need seven of them.
double binBoundary[7];
int32_t level[16];
int32_t levelCount[8];

// Level statistics of the current assignment (mean level, spread, and the
// sum of level x value) and the constrained line through them.
struct ALPHAFIT {
    // Over n values, K is the mean level, V the sum of squared levels minus n * K * K, and kq the
    // sum of level times centred value. Levels 0, 0, 7, 7 give K = 3.5 and V = 98 - 49 = 49.
    double K;
    double V;
    double kq;
    double e0, e1;  // endpoints relative to the mean
    // The fit error as a fraction, left undivided so that two fits can be compared by
    // cross-multiplication.
    double num, den;
};

void fitline(ALPHAFIT &f, int32_t n, int32_t top, double lo, double hi) {
    const S3TCLINE line = S3TC_clippedline(f.V, f.K, f.kq, n, top, lo, hi);
    f.e0 = line.e0;
    f.e1 = line.e1;
    f.num = line.num;
    f.den = line.den;
}

// True when a / b is strictly below c / d (denominators positive).
bool smaller(double a, double b, double c, double d) { return a * d < c * b; }

// Parallel tables, one column per variant: eight free levels, six free levels, then six levels
// where alpha 0, alpha 1 or both go to fixed indices. CodeAlphaBlock relies on the two free
// variants coming first.
constexpr int32_t VARIANTLEVELS[5] = {8, 6, 6, 6, 6};
constexpr bool FIXESZERO[5] = {false, false, true, false, true};
constexpr bool FIXESONE[5] = {false, false, false, true, true};

}  // namespace

double quantizeAlpha(int32_t levels, int32_t n, const double *values, int32_t endPoints[2], int32_t *indices) {
    if (n <= 0) return 0.0;
    const int32_t L = levels;
    const int32_t top = L - 1;
    double lo = values[0], hi = values[0], sum = 0.0;
    for (int32_t i = 0; i < n; i++) {
        if (values[i] < lo) lo = values[i];
        if (values[i] > hi) hi = values[i];
        sum += values[i];
    }
    const double mean = sum / n;
    for (int32_t i = 0; i < n; i++) {
        // With the mean removed, the sum of level times value needs no correction term for the
        // mean level.
        alphaCentered[i] = values[i] - mean;
        level[i] = 0;
    }
    // The first line runs from the smallest to the largest value; num and den are placeholders
    // until the first fit.
    ALPHAFIT f = {0.0, 0.0, 0.0, lo - mean, hi - mean, 0.0, 1.0};
    const double boxLo = 0.0 - mean, boxHi = 1.0 - mean;

    for (int32_t pass = 0; pass < 65;) {
        pass++;
        // Each threshold lies halfway between two levels. With top 7 and endpoints -0.35 and 0.35
        // the levels are 0.1 apart and the first threshold is -0.30.
        for (int32_t j = 0; j < L - 1; j++) binBoundary[j] = f.e0 + (f.e1 - f.e0) * (j + 0.5) / top;
        bool changed = false;
        for (int32_t j = 0; j < L; j++) levelCount[j] = 0;
        for (int32_t i = 0; i < n; i++) {
            int32_t k = 0;
            while (k < L - 1 && !(alphaCentered[i] < binBoundary[k])) k++;
            if (k != level[i]) changed = true;
            level[i] = k;
            levelCount[k]++;
        }
        int32_t occupied = 0;
        for (int32_t j = 0; j < L; j++) occupied += levelCount[j] > 0;
        // With a single level in use V would be 0 and no line is defined, so the previous
        // endpoints stand. Equal inputs end here on the first pass.
        if (occupied <= 1) break;

        double ksum = 0.0, k2 = 0.0, kq = 0.0;
        for (int32_t i = 0; i < n; i++) {
            ksum += level[i];
            k2 += level[i] * level[i];
            kq += level[i] * alphaCentered[i];
        }
        f.K = ksum / n;
        f.V = k2 - n * (f.K * f.K);
        f.kq = kq;
        fitline(f, n, top, boxLo, boxHi);
        // The limit is tested after the fit, so the endpoints match the last assignment made.
        if (pass >= 65) break;
        if (changed) continue;

        // No index changed: try moving single values one level.
        bool moved = false;
        for (int32_t dir = 1; dir >= -1 && !moved; dir -= 2) {
            for (int32_t j = dir > 0 ? 0 : 1; j < (dir > 0 ? L - 1 : L) && !moved; j++) {
                // At least two levels must stay occupied after the move, or V would drop to 0.
                // Taking one of several values leaves its level in use; taking a lone value is
                // allowed only when two other levels are occupied.
                if (!(levelCount[j] >= 2 || (levelCount[j] == 1 && occupied >= 3))) continue;
                int32_t pick = -1;
                for (int32_t i = 0; i < n; i++) {
                    if (level[i] != j) continue;
                    if (pick < 0 || (dir > 0 ? alphaCentered[i] > alphaCentered[pick]
                                             : alphaCentered[i] < alphaCentered[pick]))
                        pick = i;
                }
                ALPHAFIT t = f;
                t.K = f.K + dir / static_cast<double>(n);
                // V after one value goes from level j to j + dir: the squared levels grow by 2 *
                // dir * j + 1, and n * K * K grows by 2 * dir * K + 1 / n.
                t.V = f.V + 1 - 2 * dir * f.K - 1.0 / n + 2 * dir * j;
                t.kq = f.kq + dir * alphaCentered[pick];
                fitline(t, n, top, boxLo, boxHi);
                // The first strict improvement ends both loops; the next pass then reassigns every
                // value against the new line.
                if (smaller(t.num, t.den, f.num, f.den)) {
                    f = t;
                    level[pick] = j + dir;
                    moved = true;
                }
            }
        }
        if (!moved) break;
    }

    int32_t ends[2];
    const double ep[2] = {f.e0, f.e1};
    for (int32_t k = 0; k < 2; k++) {
        const double x = std::floor((ep[k] + mean) * 255.0 + 0.5);
        ends[k] = x < 0.0 ? 0 : (x > 255.0 ? 255 : static_cast<int32_t>(x));
        endPoints[k] = ends[k];
    }
    int32_t pal[8];
    pal[0] = ends[0];
    pal[1] = ends[1];
    // Block numbering: 0 and 1 are the endpoints, 2 upward the steps between them. Ends 0 and 255
    // with eight levels give entry 2 as (255 + 3) / 7 = 36.
    for (int32_t j = 2; j < L; j++) pal[j] = ((L - j) * ends[0] + (j - 1) * ends[1] + (L - 2) / 2) / (L - 1);
    double total = 0.0;
    // Indices are chosen afresh against the rounded palette, because level[] counts along the line
    // and rounding can change the nearest entry. Ties keep the lower index.
    for (int32_t i = 0; i < n; i++) {
        const double v = values[i] * 255.0;
        int32_t at = 0;
        double near = (v - pal[0]) * (v - pal[0]);
        for (int32_t j = 1; j < L; j++) {
            const double d = (v - pal[j]) * (v - pal[j]);
            if (d < near) {
                near = d;
                at = j;
            }
        }
        indices[i] = at;
        total += near;
    }
    return total;
}

void CodeAlphaBlock(_AlphaBlock *block) {
    const int32_t n = block->count < 0 ? 0 : (block->count > 16 ? 16 : block->count);
    double all[16];
    bool anyZero = false, anyOne = false;
    for (int32_t i = 0; i < n; i++) {
        all[i] = block->alpha[i];
        anyZero |= all[i] == 0.0;
        anyOne |= all[i] == 1.0;
    }
    const bool hasZero = block->keepZero && anyZero;
    const bool hasOne = block->keepOne && anyOne;

    bool have = false;
    int32_t win = 0;
    double winError = 0.0;
    int32_t winEnds[2] = {0, 0};
    int32_t winIndex[16] = {};
    for (int32_t v = 0; v < 5; v++) {
        double list[16];
        int32_t len = 0;
        for (int32_t i = 0; i < n; i++) {
            if (FIXESZERO[v] && all[i] == 0.0) continue;
            if (FIXESONE[v] && all[i] == 1.0) continue;
            list[len++] = all[i];
        }
        // No value was dropped, so this would only repeat the fit of variant 1.
        if (v >= 2 && len == n) continue;
        int32_t ends[2] = {0, 0};
        int32_t index[16];
        const double err = quantizeAlpha(VARIANTLEVELS[v], len, list, ends, index);
        // A free variant represents alpha 0 exactly only when an endpoint landed on 0. The
        // variants that fix the value pass this test, so some variant is accepted whatever the
        // flags ask.
        if (hasZero && !FIXESZERO[v] && ends[0] != 0 && ends[1] != 0) continue;
        if (hasOne && !FIXESONE[v] && ends[0] != 255 && ends[1] != 255) continue;
        // Ties keep the earlier variant, so eight levels win over six at equal error.
        if (have && !(err < winError)) continue;
        have = true;
        win = v;
        winError = err;
        winEnds[0] = ends[0];
        winEnds[1] = ends[1];
        for (int32_t i = 0; i < len; i++) winIndex[i] = index[i];
    }

    block->nLevels = VARIANTLEVELS[win];
    block->endPoint[0] = winEnds[0];
    block->endPoint[1] = winEnds[1];
    for (int32_t i = 0, next = 0; i < n; i++) {
        // In the six-level form, indices 6 and 7 stand for alpha 0 and 1. winIndex covers only the
        // fitted pixels, so it advances on its own counter.
        if (FIXESZERO[win] && all[i] == 0.0) block->index[i] = 6;
        else if (FIXESONE[win] && all[i] == 1.0) block->index[i] = 7;
        else block->index[i] = winIndex[next++];
    }
}
