// The encoder's box-constrained line: the least-squares line through level
// assignments (mean level K, spread V, sum kq of level x value, n values of
// unit weight or frequencies adding up to n = 1), with its endpoints at level
// 0 and top moved by three clamping steps so that the line stays inside
// [lo, hi] as far as the steps reach.  The error is the squared distance of
// the values from the moved line less their constant spread, kept as the
// fraction num / den so that fits compare without division.
#pragma once
#include <cstdint>

struct S3TCLINE {
    double e0, e1;  // endpoints
    double num, den;
};

inline S3TCLINE S3TC_clippedline(double V, double K, double kq, double n, int32_t top, double lo, double hi) {
    auto clamp = [lo, hi](double x) { return x < lo ? lo : (x > hi ? hi : x); };
    const double A = -K;
    const double B = top - K;
    const double P = V + n * (A * A);
    const double Q = V + n * (A * B);
    const double R = V + n * (B * B);
    const double e0 = A * kq / V;
    const double e1 = B * kq / V;
    const double d0 = clamp(e0) - e0;
    const double e1s = e1 + (Q / P) * d0;
    const double d1 = clamp(e1s) - e1s;
    const double e0s = e0 + (Q / R) * d1;
    const double d0s = clamp(e0s) - e0s;
    const double VPR = V * P * R;
    const double W = V * (P * R) * (P * R) * (top * top);
    const double s3 = VPR * (d0s - d1);
    const double s4 = VPR * (A * d1 - B * d0s);
    return {e0 + d0s, e1 + d1, V * (s3 * s3) + n * (s4 * s4) - (kq * kq) * W, V * W};
}
