// S3TC endpoint rounding to 5:6:5 and the one-colour tiles.
#include <cmath>
#include <cstdlib>

#include "core/s3tc.h"

namespace {

// Turns the real-valued endpoints of a fitted colour line into 5:6:5 endpoints and a palette index
// per point, and returns the squared error left. roundMult tries the grid values around the
// endpoints; mapAndRoundMult calls it again with the line re-mapped, so that a fit of few levels
// can use other palette entries. allSame serves tiles of one colour from a table that buildgrid
// fills on first use. Points and endpoints carry the channel weight: value / weight * 255 is in
// 8-bit units. pairError is shared scratch that roundMult overwrites, so two calls must not
// overlap.
constexpr int32_t BITS[3] = {5, 6, 5};

// g must be a grid value, with its low 8 - bits bits zero. Its top bits are copied into them so
// that the range reaches 255: 248 with 5 bits gives 248 + 7.
int32_t expand(int32_t g, int32_t bits) { return g + (g >> bits); }

// Palette of one channel in 8-bit units from two expanded endpoints.
void palette(int32_t size, int32_t e0, int32_t e1, int32_t *out) {
    out[0] = e0;
    out[1] = e1;
    // With three entries out[3] stays unwritten, so callers must stop at size.
    if (size == 3) {
        out[2] = (e0 + e1) / 2;
    } else {
        out[2] = (2 * e0 + e1 + 1) / 3;
        out[3] = (e0 + 2 * e1 + 1) / 3;
    }
}

// The grid value at or below the fitted value cf (8-bit units), and the next
// one up (or the same at the top of the range).
void gridpair(double cf, int32_t bits, int32_t *lo, int32_t *hi) {
    const int32_t step = 1 << (8 - bits);
    int32_t g;
    if (cf < 0.0) g = 0;
    else if (cf >= 256.0) g = 256 - step;
    else g = static_cast<int32_t>(std::floor(cf));
    // Masking alone is not enough, because expansion can lift l above cf. With 5 bits and cf = 98,
    // l = 96 expands to 99, so l drops to 88 (expanded 90) and the pair 88, 96 brackets 98.
    int32_t l = g & ~(step - 1);
    if (expand(l, bits) > cf && l - step >= 0) l -= step;
    *lo = l;
    *hi = (l + step > 255) ? l : l + step;
}

// roundMult's table: per channel, endpoint pair, point and palette entry the
// frequency-weighted squared channel error.
double pairError[3][4][16][4];

// Re-mapping rows (x0, x1, y0, y1) by fit kind (2, 3, 4 levels) and target
// palette (3, 4).
struct MAPROWS {
    int32_t number;
    double row[6][4];
};
// A row gives the new endpoints x0 * E0 + x1 * E1 and y0 * E0 + y1 * E1, chosen so that the old
// levels fall on palette entries. Two levels with {2, -1, 0, 1} give 2 * E0 - E1 and E1, whose
// midpoint is E0, so the levels use entries 2 and 1.
const MAPROWS mapCoeff[3][2] = {
    {{2, {{2, -1, 0, 1}, {1, 0, -1, 2}}},
     {6, {{1, 0, 0, 1}, {1, 0, -2, 3}, {3, -2, 0, 1}, {2, -1, -1, 2}, {1.5, -0.5, 0, 1}, {1, 0, -0.5, 1.5}}}},
    {{0, {}}, {2, {{1.5, -0.5, 0, 1}, {1, 0, -0.5, 1.5}}}},
    {{0, {}}, {0, {}}},
};

// One-colour table: per 8-bit value, channel and form, the endpoint pair (as
// grid values) whose form hits that value.
struct CELL {
    int32_t set;
    int32_t a;
    int32_t b;
};
CELL grid[256][3][3];
bool gridBuilt = false;

// Forms: A, (A + B) / 2, (A + 2B + 1) / 3.
constexpr int32_t intCoeff[3][4] = {{1, 0, 0, 1}, {1, 1, 0, 2}, {1, 2, 1, 3}};

void buildgrid() {
    for (int32_t c = 0; c < 3; c++) {
        const int32_t bits = BITS[c];
        const int32_t shift = 8 - bits;
        // Both loops run downwards, and a stored pair gives way only to a smaller spread. For form
        // A the spread falls to 0 at b2 = a, which leaves both endpoints equal; allSame relies on
        // this when it gives that form index 1, the second endpoint.
        for (int32_t a = (1 << bits) - 1; a >= 0; a--) {
            for (int32_t b2 = (1 << bits) - 1; b2 >= 0; b2--) {
                const int32_t A = expand(a << shift, bits);
                const int32_t B = expand(b2 << shift, bits);
                for (int32_t f = 0; f < 3; f++) {
                    const int32_t *k = intCoeff[f];
                    const int32_t value = (k[0] * A + k[1] * B + k[2]) / k[3];
                    CELL &cell = grid[value][c][f];
                    // The spread is compared in expanded units against the
                    // stored pair's grid-value spread.
                    if (!cell.set || std::abs(B - A) < std::abs(cell.b - cell.a)) {
                        cell.set = 1;
                        cell.a = a << shift;
                        cell.b = b2 << shift;
                    }
                }
            }
        }
    }
    gridBuilt = true;
}

// The difference is not divided by 255 and no frequency enters, so these errors are on another
// scale than those of roundMult.
double valueerror(int32_t v, int32_t n, const double (*points)[3], int32_t c, double w) {
    double e = 0.0;
    for (int32_t i = 0; i < n; i++) {
        const double d = v * w - points[i][c] * 255.0;
        e += d * d;
    }
    return e;
}

}  // namespace

double roundMult(int32_t paletteSize, int32_t u, const double (*points)[3], const double *m, const double weight[3],
                 const double endPoints[2][3], int32_t outEndPoints[2][3], int32_t *outIndex) {
    int32_t expanded[3][4][2];
    for (int32_t c = 0; c < 3; c++) {
        int32_t lo[2], hi[2];
        for (int32_t k = 0; k < 2; k++) {
            const double cf = weight[c] == 0.0 ? 0.0 : endPoints[k][c] / weight[c] * 255.0;
            gridpair(cf, BITS[c], &lo[k], &hi[k]);
        }
        for (int32_t p = 0; p < 4; p++) {
            // Bit 1 of p picks the upper grid value for the first endpoint and bit 0 for the
            // second, so p = 2 means upper, lower.
            const int32_t e0 = expand((p & 2) ? hi[0] : lo[0], BITS[c]);
            const int32_t e1 = expand((p & 1) ? hi[1] : lo[1], BITS[c]);
            expanded[c][p][0] = e0;
            expanded[c][p][1] = e1;
            int32_t pal[4];
            palette(paletteSize, e0, e1, pal);
            for (int32_t i = 0; i < u; i++) {
                for (int32_t j = 0; j < paletteSize; j++) {
                    const double d = points[i][c] - pal[j] * weight[c] / 255.0;
                    pairError[c][p][i][j] = m[i] * (d * d);
                }
            }
        }
    }

    // A starting bound, not a measured error: if no combination falls below it, bestK stays 0, the
    // lower grid value everywhere.
    double best = 32.0 * (weight[0] * weight[0] + weight[1] * weight[1] + weight[2] * weight[2]);
    int32_t bestK = 0;
    for (int32_t k = 0; k < 64; k++) {
        // k packs one endpoint pair per channel, two bits each: k = 27 gives p0 = 3, p1 = 2, p2 =
        // 1.
        const int32_t p0 = k & 3, p1 = (k >> 2) & 3, p2 = k >> 4;
        double e = 0.0;
        for (int32_t i = 0; i < u; i++) {
            double near = 0.0;
            for (int32_t j = 0; j < paletteSize; j++) {
                const double t = pairError[0][p0][i][j] + pairError[1][p1][i][j] + pairError[2][p2][i][j];
                if (j == 0 || t < near) near = t;
            }
            e += near;
        }
        if (e < best) {
            best = e;
            bestK = k;
        }
    }

    const int32_t pairs[3] = {bestK & 3, (bestK >> 2) & 3, bestK >> 4};
    // The shift drops the bits that expand added: 99 with 5 bits returns to 12, which is 96 / 8.
    for (int32_t c = 0; c < 3; c++)
        for (int32_t k = 0; k < 2; k++) outEndPoints[k][c] = expanded[c][pairs[c]][k] >> (8 - BITS[c]);
    // The winner is evaluated again to get its indices, and so that the returned error is the real
    // one even when the starting bound was never beaten.
    double total = 0.0;
    for (int32_t i = 0; i < u; i++) {
        double near = 0.0;
        int32_t at = 0;
        for (int32_t j = 0; j < paletteSize; j++) {
            const double t =
                pairError[0][pairs[0]][i][j] + pairError[1][pairs[1]][i][j] + pairError[2][pairs[2]][i][j];
            if (j == 0 || t < near) {
                near = t;
                at = j;
            }
        }
        outIndex[i] = at;
        total += near;
    }
    return total;
}

double mapAndRoundMult(int32_t *mode, int32_t nColours, int32_t u, const double (*points)[3], const double *m,
                       const double weight[3], const double endPoints[2][3], int32_t outEndPoints[2][3],
                       int32_t *outIndex) {
    const int32_t kind = *mode;
    // A fit of two levels starts on the three-entry palette, with its levels at the two endpoints.
    int32_t size = kind == 4 ? 4 : 3;
    double best = roundMult(size, u, points, m, weight, endPoints, outEndPoints, outIndex);

    int32_t trialEnd[2][3];
    int32_t trialIndex[16];
    for (int32_t target = 3; target <= nColours && target <= 4; target++) {
        const MAPROWS &rows = mapCoeff[kind - 2][target - 3];
        for (int32_t r = 0; r < rows.number; r++) {
            const double *x = rows.row[r];
            double mapped[2][3];
            for (int32_t c = 0; c < 3; c++) {
                mapped[0][c] = x[0] * endPoints[0][c] + x[1] * endPoints[1][c];
                mapped[1][c] = x[2] * endPoints[0][c] + x[3] * endPoints[1][c];
            }
            const double e = roundMult(target, u, points, m, weight, mapped, trialEnd, trialIndex);
            // Only a strictly smaller error replaces the result, so on a tie the earlier and
            // smaller palette stays.
            if (e < best) {
                best = e;
                size = target;
                for (int32_t k = 0; k < 2; k++)
                    for (int32_t c = 0; c < 3; c++) outEndPoints[k][c] = trialEnd[k][c];
                for (int32_t i = 0; i < u; i++) outIndex[i] = trialIndex[i];
            }
        }
    }
    *mode = size;
    return best;
}

double allSame(int32_t *mode, int32_t n, const double (*points)[3], const double weight[3],
               int32_t outEndPoints[2][3], int32_t *outIndex) {
    if (!gridBuilt) buildgrid();
    double bestError = 0.0;
    int32_t bestForm = 0;
    int32_t bestValue[3] = {0, 0, 0};
    // The forms allowed follow from the mode: 2 tries A alone, 3 adds the midpoint and 4 the
    // third. One form must serve the three channels together, since a point has a single index.
    for (int32_t f = 0; f <= *mode - 2; f++) {
        double formError = 0.0;
        int32_t value[3];
        for (int32_t c = 0; c < 3; c++) {
            // A channel of weight 0 carries nothing: it is encoded as 0.
            const double w = weight[c];
            const double exact = w == 0.0 ? 0.0 : points[0][c] * 255.0 / w;
            double rounded = std::floor(exact + 0.5);
            // Written as a negated comparison so that NaN also becomes 0.
            if (!(rounded >= 0.0)) rounded = 0.0;
            if (rounded > 255.0) rounded = 255.0;
            const int32_t t = static_cast<int32_t>(rounded);

            int32_t up = t;
            // up and down become the nearest values this form can reach on either side of exact.
            // For exact = 100.4, t is 100: down may stay at 100, while up starts its search at
            // 101. The searches end on filled cells, because equal endpoints of 0 and 255 reach 0
            // and 255 in each form.
            if (!(grid[t][c][f].set && exact <= t)) {
                up = t + 1 > 255 ? 255 : t + 1;
                while (up < 255 && !grid[up][c][f].set) up++;
            }
            int32_t down = t;
            if (!(grid[t][c][f].set && exact >= t)) {
                down = t - 1 < 0 ? 0 : t - 1;
                while (down > 0 && !grid[down][c][f].set) down--;
            }
            const double eUp = valueerror(up, n, points, c, w);
            const double eDown = valueerror(down, n, points, c, w);
            // A tie goes up when t is odd and down when it is even.
            if (eUp < eDown || (eUp == eDown && (t & 1))) {
                value[c] = up;
                formError += eUp;
            } else {
                value[c] = down;
                formError += eDown;
            }
        }
        if (f == 0 || formError < bestError) {
            bestError = formError;
            bestForm = f;
            for (int32_t c = 0; c < 3; c++) bestValue[c] = value[c];
        }
    }
    for (int32_t c = 0; c < 3; c++) {
        const CELL &cell = grid[bestValue[c]][c][bestForm];
        outEndPoints[0][c] = cell.a >> (8 - BITS[c]);
        outEndPoints[1][c] = cell.b >> (8 - BITS[c]);
    }
    // Forms 0, 1 and 2 match palette entries 1, 2 and 3. The midpoint exists only in the
    // three-entry palette and the third only in the four-entry one, hence the mode set below; form
    // 0 fits both and leaves the mode alone.
    for (int32_t i = 0; i < n; i++) outIndex[i] = bestForm + 1;
    if (bestForm > 0) *mode = bestForm + 2;
    return bestError;
}
