#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "core/s3tc.h"
#include "tests/core/s3tcimages.h"

namespace {

using namespace s3tctest;

const float WEIGHTS[3] = {0.3f, 0.4f, 0.3f};

// A small set of distinct weighted colours relative to their mean, with
// frequencies, as the colour fit hands them to the level searches.
struct POINTS {
    int32_t n;
    double mult[16];
    double q[16][3];  // frequency x (colour - mean)
    double y[16][3];  // colour - mean
};

POINTS randompoints(std::mt19937 &rng, int32_t n) {
    POINTS p{};
    p.n = n;
    double x[16][3], total = 0, mean[3] = {0, 0, 0};
    for (int i = 0; i < n; i++) {
        p.mult[i] = 1 + rng() % 4;
        total += p.mult[i];
        for (int c = 0; c < 3; c++) x[i][c] = (rng() % 256) / 255.0 * (c == 1 ? 0.4 : 0.3);
    }
    for (int i = 0; i < n; i++) {
        p.mult[i] /= total;
        for (int c = 0; c < 3; c++) mean[c] += p.mult[i] * x[i][c];
    }
    for (int i = 0; i < n; i++)
        for (int c = 0; c < 3; c++) {
            p.y[i][c] = x[i][c] - mean[c];
            p.q[i][c] = p.mult[i] * p.y[i][c];
        }
    return p;
}

// Every assignment of levels 0..top along order with a spread of levels,
// and its statistics by direct sums: fn(k, top, K, V, kq).
template <typename FN>
void everyassignment(const POINTS &p, const int32_t *order, int32_t levels, FN fn) {
    const int32_t n = p.n;
    for (int i1 = 1; i1 <= n; i1++)
        for (int i2 = i1; i2 <= n; i2++)
            for (int i3 = (levels >= 3 ? i2 : n); i3 <= n; i3++) {
                int k[16];
                double K = 0, K2 = 0, kq[3] = {0, 0, 0};
                for (int pos = 0; pos < n; pos++) {
                    k[pos] = pos < i1 ? 0 : pos < i2 ? 1 : pos < i3 ? 2 : 3;
                    K += p.mult[order[pos]] * k[pos];
                    K2 += p.mult[order[pos]] * k[pos] * k[pos];
                    for (int c = 0; c < 3; c++) kq[c] += k[pos] * p.q[order[pos]][c];
                }
                const double V = K2 - K * K;
                if (V > 1e-12) fn(k, (i1 < n) + (i2 < n) + (i3 < n), K, V, kq);
            }
}

// The level search finds the assignment of the largest gain |kq|^2 / V, and
// its endpoints are the least-squares line at level 0 and the top level.
TEST(S3TCfit, LevelSearchAgainstBruteForce) {
    std::mt19937 rng(5);
    for (int round = 0; round < 200; round++) {
        const int32_t n = 3 + int32_t(rng() % 14);
        const POINTS p = randompoints(rng, n);
        int32_t order[16];
        for (int i = 0; i < n; i++) order[i] = i;
        std::shuffle(order, order + n, rng);
        for (int32_t allowed : {3, 2}) {
            double best = 0;
            everyassignment(p, order, allowed, [&](const int *, int, double, double V, const double *kq) {
                best = std::min(best, -(kq[0] * kq[0] + kq[1] * kq[1] + kq[2] * kq[2]) / V);
            });
            int32_t levels = allowed;
            double ends[2][3], axis[3];
            const double e = search43Mult(&levels, n, p.q, p.mult, order, ends, axis);
            ASSERT_NEAR(e, best, 1e-12 + 1e-9 * std::fabs(best)) << "round " << round;
            EXPECT_GE(levels, 1);
            EXPECT_LE(levels, allowed);
            // The residual of points from the line is the total less the gain.
            double total = 0;
            for (int i = 0; i < n; i++)
                for (int c = 0; c < 3; c++) total += p.mult[i] * p.y[i][c] * p.y[i][c];
            double residual = 0;
            const int top = levels == 1 ? 2 : levels;
            for (int pos = 0; pos < n; pos++) {
                double bestd = 1e30;
                for (int k = 0; k <= top; k++) {
                    double d = 0;
                    for (int c = 0; c < 3; c++) {
                        const double v = ends[0][c] + (ends[1][c] - ends[0][c]) * k / top - p.y[order[pos]][c];
                        d += v * v;
                    }
                    bestd = std::min(bestd, d);
                }
                residual += p.mult[order[pos]] * bestd;
            }
            EXPECT_LE(residual, total + e + 1e-9) << "round " << round;
        }
    }
}

// The box-clipped search: the kept error plus the points' total spread is the
// smallest squared distance of the points from a clipped line over every
// assignment.
TEST(S3TCfit, ClippedSearchAgainstBruteForce) {
    std::mt19937 rng(8);
    for (int round = 0; round < 200; round++) {
        const int32_t n = 3 + int32_t(rng() % 10);
        const POINTS p = randompoints(rng, n);
        double box[2][3];
        for (int c = 0; c < 3; c++) {
            double lo = 0, hi = 0;
            for (int i = 0; i < n; i++) {
                lo = std::min(lo, p.y[i][c]);
                hi = std::max(hi, p.y[i][c]);
            }
            // A box a little tighter than the points, so that clamping bites.
            box[0][c] = lo * 0.8;
            box[1][c] = hi * 0.8;
        }
        int32_t order[16];
        for (int i = 0; i < n; i++) order[i] = i;
        double axis0[3] = {1, 2, 1};
        sortProjection(n, p.y, axis0, order, 0);
        double total = 0;
        for (int i = 0; i < n; i++)
            for (int c = 0; c < 3; c++) total += p.mult[i] * p.y[i][c] * p.y[i][c];

        // Direct: the clipped endpoints by the clamping rule, then the
        // frequency-weighted distance of each point from its level on the line.
        double best = 1e30;
        everyassignment(p, order, 3, [&](const int *k, int top, double K, double V, const double *kq) {
            const double A = -K, B = top - K, P = V + A * A, Q = V + A * B, R = V + B * B;
            double line[2][3];
            for (int c = 0; c < 3; c++) {
                auto clamp = [&](double x) { return std::clamp(x, box[0][c], box[1][c]); };
                const double e0 = A * kq[c] / V, e1 = B * kq[c] / V;
                const double d0 = clamp(e0) - e0;
                const double d1 = clamp(e1 + Q / P * d0) - (e1 + Q / P * d0);
                const double d0s = clamp(e0 + Q / R * d1) - (e0 + Q / R * d1);
                line[0][c] = e0 + d0s;
                line[1][c] = e1 + d1;
            }
            double d = 0;
            for (int pos = 0; pos < n; pos++)
                for (int c = 0; c < 3; c++) {
                    const double v = line[0][c] + (line[1][c] - line[0][c]) * k[pos] / top - p.y[order[pos]][c];
                    d += p.mult[order[pos]] * v * v;
                }
            best = std::min(best, d);
        });
        int32_t levels = 3;
        double ends[2][3], axis[3];
        const double e = searchClipped43Mult(&levels, n, p.q, p.mult, order, box, ends, axis);
        ASSERT_NEAR(e + total, best, 1e-9) << "round " << round;
    }
}

TEST(S3TCfit, OrdersAndAxes) {
    const double pts[4][3] = {{0, 0, 0}, {1, 1, 0}, {0.5, 0.5, 0}, {0.5, 0.5, 0}};
    const double dir[3] = {1, 0, 0};
    int32_t order[4];
    sortProjection(4, pts, dir, order, 0);
    EXPECT_EQ(std::vector<int32_t>(order, order + 4), (std::vector<int32_t>{0, 2, 3, 1}));
    sortProjection(4, pts, dir, order, 1);
    EXPECT_EQ(std::vector<int32_t>(order, order + 4), (std::vector<int32_t>{0, 3, 2, 1}));

    const int32_t a[3] = {0, 1, 2}, b[3] = {2, 1, 0}, c[3] = {1, 0, 2};
    EXPECT_EQ(sameOrder(3, a, a), 1);
    EXPECT_EQ(sameOrder(3, a, b), 1);
    EXPECT_EQ(sameOrder(3, a, c), 0);
    EXPECT_EQ(sameOrder(0, a, c), 1);
    EXPECT_EQ(sameOrder(-1, a, a), 0);

    // Points along (1, 2, 2) / 3 with a little spread across it.
    const double line[5][3] = {{-2, -4, -4}, {-1, -2, -2.1}, {0, 0.1, 0}, {1, 2, 2}, {2, 4, 4}};
    double axis[3];
    getAxis(5, line, axis);
    EXPECT_NEAR(axis[0], 1.0 / 3, 5e-3);
    EXPECT_NEAR(axis[1], 2.0 / 3, 5e-3);
    EXPECT_NEAR(axis[2], 2.0 / 3, 5e-3);
    EXPECT_NEAR(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2], 1.0, 1e-12);
    getDiameter(5, line, axis);
    EXPECT_NEAR(axis[0], -1.0 / 3, 1e-12) << "from the first of the farthest pair to the second";
    EXPECT_NEAR(axis[1], -2.0 / 3, 1e-12);
}

uint8_t expand(int32_t v, int bits) { return uint8_t(bits == 5 ? (v << 3) | (v >> 2) : (v << 2) | (v >> 4)); }

// One-colour tiles: for every grey value the chosen form and endpoints have
// the smallest error of any endpoint pair and form allowed, and decode to
// the value the error names.
TEST(S3TCfit, OneColourTilesAgainstEveryPair) {
    const double w[3] = {1, 1, 1};
    for (int32_t mode : {4, 3}) {
        for (int v = 0; v < 256; v++) {
            double pts[2][3];
            for (int c = 0; c < 3; c++) pts[0][c] = pts[1][c] = v / 255.0;
            int32_t m = mode, ends[2][3], index[2];
            const double err = allSame(&m, 2, pts, w, ends, index);
            // Brute force per form: each channel's nearest reachable value.
            double best = 1e30;
            for (int form = 0; form <= mode - 2; form++) {
                double e = 0;
                for (int c = 0; c < 3; c++) {
                    const int bits = c == 1 ? 6 : 5;
                    int nearest = 1000;
                    for (int a = 0; a < (1 << bits); a++)
                        for (int b = 0; b < (1 << bits); b++) {
                            const int A = expand(a, bits), B = expand(b, bits);
                            const int val = form == 0 ? A : form == 1 ? (A + B) / 2 : (A + 2 * B + 1) / 3;
                            nearest = std::min(nearest, std::abs(val - v));
                        }
                    e += 2.0 * nearest * nearest;
                }
                best = std::min(best, e);
            }
            ASSERT_NEAR(err, best, 1e-6) << "value " << v << " mode " << mode;
            ASSERT_EQ(index[0], index[1]);
            const int form = index[0] - 1;
            EXPECT_EQ(m, form == 0 ? mode : form + 2);
            double decodedErr = 0;
            for (int c = 0; c < 3; c++) {
                const int bits = c == 1 ? 6 : 5;
                const int A = expand(ends[0][c], bits), B = expand(ends[1][c], bits);
                const int val = form == 0 ? A : form == 1 ? (A + B) / 2 : (A + 2 * B + 1) / 3;
                if (form == 0) {
                    EXPECT_EQ(ends[0][c], ends[1][c]) << "form 0 keeps equal endpoints";
                }
                decodedErr += 2.0 * (val - v) * (val - v);
            }
            EXPECT_NEAR(decodedErr, err, 1e-6) << "value " << v;
        }
    }
    // Pure white: form 0, endpoints at the top, index 1.
    double white[1][3] = {{0.3, 0.4, 0.3}};
    const double wt[3] = {0.3, 0.4, 0.3};
    int32_t m = 4, ends[2][3], index[1];
    EXPECT_EQ(allSame(&m, 1, white, wt, ends, index), 0.0);
    EXPECT_EQ(m, 4);
    EXPECT_EQ(index[0], 1);
    for (int k = 0; k < 2; k++) {
        EXPECT_EQ(ends[k][0], 31);
        EXPECT_EQ(ends[k][1], 63);
        EXPECT_EQ(ends[k][2], 31);
    }
}

TEST(S3TCfit, RoundingAtTheEdgesOfTheRange) {
    const double w[3] = {1, 1, 1};
    // Points at black and white; fitted endpoints beyond both ends.
    const double pts[2][3] = {{0, 0, 0}, {1, 1, 1}};
    const double m[2] = {0.5, 0.5};
    const double ends[2][3] = {{-0.3, -0.01, -2}, {1.2, 1.01, 7}};
    int32_t out[2][3], index[2];
    EXPECT_EQ(roundMult(4, 2, pts, m, w, ends, out, index), 0.0);
    EXPECT_EQ(out[0][0], 0);
    EXPECT_EQ(out[0][1], 0);
    EXPECT_EQ(out[1][0], 31);
    EXPECT_EQ(out[1][1], 63);
    EXPECT_EQ(index[0], 0);
    EXPECT_EQ(index[1], 1);

    // Ties: a point at 4 of channel 0 lies one unit from entries 2 and 3 of
    // both (0, 8) and (8, 0); the lower combination and the lower index win.
    const double mid[1][3] = {{4 / 255.0, 0, 0}};
    const double one[1] = {1};
    const double at[2][3] = {{4 / 255.0, 0, 0}, {4 / 255.0, 0, 0}};
    EXPECT_NEAR(roundMult(4, 1, mid, one, w, at, out, index), 1 / (255.0 * 255.0), 1e-15);
    EXPECT_EQ(out[0][0], 0);
    EXPECT_EQ(out[1][0], 1);
    EXPECT_EQ(out[0][1], 0);
    EXPECT_EQ(out[1][1], 0);
    EXPECT_EQ(index[0], 2);

    // Two clusters in four colours try the mapped endpoints: the tile's two
    // colours are reproduced exactly.
    const double two[2][3] = {{40 / 255.0, 40 / 255.0, 40 / 255.0}, {200 / 255.0, 200 / 255.0, 200 / 255.0}};
    int32_t mode = 2;
    const double e = mapAndRoundMult(&mode, 4, 2, two, m, w, two, out, index);
    EXPECT_LE(e, 2 * 3 * (2.0 / 255) * (2.0 / 255));
    EXPECT_TRUE(mode == 3 || mode == 4);
}

// Alpha fit: its error is that of its own endpoints and indices, and its
// root-mean-square error not far above that of the best of all 65,536
// endpoint pairs (the fit is a local search from the value range).
TEST(S3TCfit, AlphaFitAgainstEveryEndpointPair) {
    std::mt19937 rng(3);
    for (int round = 0; round < 60; round++) {
        const int32_t n = 2 + int32_t(rng() % 15);
        double values[16];
        const int base = int(rng() % 256), spread = 1 + int(rng() % 200);
        for (int i = 0; i < n; i++) values[i] = std::clamp(base + int(rng() % spread) - spread / 2, 0, 255) / 255.0;
        for (int32_t levels : {8, 6}) {
            int32_t ends[2], index[16];
            const double err = quantizeAlpha(levels, n, values, ends, index);
            int pal[8];
            auto palette = [&](int a0, int a1) {
                pal[0] = a0;
                pal[1] = a1;
                for (int j = 2; j < levels; j++) pal[j] = ((levels - j) * a0 + (j - 1) * a1 + (levels - 2) / 2) / (levels - 1);
            };
            palette(ends[0], ends[1]);
            double own = 0;
            for (int i = 0; i < n; i++) {
                ASSERT_GE(index[i], 0);
                ASSERT_LT(index[i], levels);
                const double d = values[i] * 255 - pal[index[i]];
                own += d * d;
                for (int j = 0; j < levels; j++) ASSERT_LE(d * d, (values[i] * 255 - pal[j]) * (values[i] * 255 - pal[j]));
            }
            EXPECT_NEAR(own, err, 1e-6);
            double best = 1e30;
            for (int a0 = 0; a0 < 256; a0++)
                for (int a1 = 0; a1 < 256; a1++) {
                    palette(a0, a1);
                    double e = 0;
                    for (int i = 0; i < n && e < best; i++) {
                        double nd = 1e30;
                        for (int j = 0; j < levels; j++) nd = std::min(nd, std::pow(values[i] * 255 - pal[j], 2));
                        e += nd;
                    }
                    best = std::min(best, e);
                }
            EXPECT_LE(std::sqrt(err / n), std::sqrt(best / n) + (levels == 8 ? 2.0 : 5.0))
                << "round " << round << " levels " << levels;
        }
    }

    int32_t ends[2] = {-7, -7};
    EXPECT_EQ(quantizeAlpha(8, 0, nullptr, ends, nullptr), 0.0);
    EXPECT_EQ(ends[0], -7) << "nothing written for no values";
}

TEST(S3TCfit, AlphaVariantsAndKeepFilters) {
    auto block = [](std::initializer_list<int> alphas, int keepZero, int keepOne) {
        _AlphaBlock b = {};
        for (int a : alphas) b.alpha[b.count++] = a == 255 ? 1.0f : float(a / 255.0);
        b.keepZero = keepZero;
        b.keepOne = keepOne;
        CodeAlphaBlock(&b);
        return b;
    };
    // 0 and 255 only: eight levels, exact.
    _AlphaBlock b = block({0, 255, 0, 255}, 0, 0);
    EXPECT_EQ(b.nLevels, 8);
    EXPECT_TRUE((b.endPoint[0] == 0 && b.endPoint[1] == 255) || (b.endPoint[0] == 255 && b.endPoint[1] == 0));

    // Mid values with a 0 that must stay: either an endpoint is 0 or 0 is
    // written with the fixed index 6.
    b = block({0, 120, 124, 130, 135, 140}, 1, 0);
    if (b.endPoint[0] != 0 && b.endPoint[1] != 0) {
        EXPECT_EQ(b.nLevels, 6);
        EXPECT_EQ(b.index[0], 6);
    }
    b = block({255, 120, 124, 130, 135, 140}, 0, 1);
    if (b.endPoint[0] != 255 && b.endPoint[1] != 255) {
        EXPECT_EQ(b.nLevels, 6);
        EXPECT_EQ(b.index[0], 7);
    }
    b = block({0, 255, 100, 110, 120, 130}, 1, 1);
    EXPECT_EQ(b.nLevels, 6);
    EXPECT_EQ(b.index[0], 6);
    EXPECT_EQ(b.index[1], 7);
    for (int i = 2; i < 6; i++) EXPECT_LT(b.index[i], 6);
}

// Colour quality: no tile decodes with more weighted error than plain
// endpoints at the tile's channel minimum and maximum would give.
TEST(S3TCfit, NoWorseThanMinMaxEndpoints) {
    auto err = [](const uint8_t pal[4][3], int size, const uint8_t *px) {
        double best = 1e30;
        for (int j = 0; j < size; j++) {
            double e = 0;
            for (int c = 0; c < 3; c++) e += WEIGHTS[c] * WEIGHTS[c] * std::pow(double(px[c]) - pal[j][c], 2);
            best = std::min(best, e);
        }
        return best;
    };
    std::vector<IMAGE> images = corpus();
    images.push_back(makeimage("noise", 64, 64, 77, 1));
    for (const IMAGE &im : images) {
        std::vector<uint8_t> out(size_t((im.width + 3) / 4) * ((im.height + 3) / 4) * 8);
        S3TCencode(im.width, im.height, im.width * 4, im.rgba.data(), out.data(), 0, WEIGHTS, 0, 0);
        size_t at = 0;
        for (int32_t y = 0; y < im.height; y += 4)
            for (int32_t x = 0; x < im.width; x += 4, at += 8) {
                int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
                std::vector<const uint8_t *> px;
                for (int p = 0; p < 16; p++) {
                    if (x + p % 4 >= im.width || y + p / 4 >= im.height) continue;
                    px.push_back(&im.rgba[(size_t(y + p / 4) * im.width + x + p % 4) * 4]);
                    for (int c = 0; c < 3; c++) {
                        lo[c] = std::min<int>(lo[c], px.back()[c]);
                        hi[c] = std::max<int>(hi[c], px.back()[c]);
                    }
                }
                auto word = [](const int v[3]) {
                    return uint32_t(((v[0] * 31 + 127) / 255) << 11 | ((v[1] * 63 + 127) / 255) << 5 |
                                    ((v[2] * 31 + 127) / 255));
                };
                uint8_t plain[4][3], ours[4][3];
                const uint32_t a = word(hi), b = word(lo);
                colourpalette(std::max(a, b), std::min(a, b), plain);
                const int plainSize = a == b ? 3 : 4;
                const uint32_t w0 = out[at] | (out[at + 1] << 8), w1 = out[at + 2] | (out[at + 3] << 8);
                colourpalette(w0, w1, ours);
                double ePlain = 0, eOurs = 0;
                for (const uint8_t *p : px) {
                    ePlain += err(plain, plainSize, p);
                    eOurs += err(ours, w0 > w1 ? 4 : 3, p);
                }
                EXPECT_LE(eOurs, ePlain + 1e-9) << im.name << " tile " << x << "," << y;
            }
    }
}

}  // namespace
