// Irradiance lighting: lights projected onto the second-order harmonics and
// turned into the polynomial coefficients the lit programs evaluate.
#include "vexo/include/cmn/vexo/irradiance.h"

#include <cmath>

namespace VEXO {
namespace {
// 1 / 255, so a byte of 255 becomes 1 and 128 becomes about 0.502.
constexpr float BYTE_SCALE = 0.003921569f;
// Each light is also added from the opposite direction with this negative share, which darkens the
// side facing away.
constexpr float BACK_LIGHT = -0.05f;

// Channel factors of a colour in red, green, blue, alpha order.
void channels(Irradiance::Colour c, float out[4]) {
    // Alpha sits in the top byte: 0x80FF0000 gives red 1, green 0, blue 0 and alpha 0.502.
    out[0] = static_cast<float>(c >> 16 & 0xFF) * BYTE_SCALE;
    out[1] = static_cast<float>(c >> 8 & 0xFF) * BYTE_SCALE;
    out[2] = static_cast<float>(c & 0xFF) * BYTE_SCALE;
    out[3] = static_cast<float>(c >> 24 & 0xFF) * BYTE_SCALE;
}

COORD4 scaled(const COORD4 &c, float s) { return COORD4{c.x * s, c.y * s, c.z * s, c.w * s}; }
}  // namespace

// Ten rows of three values; the fourth channel stays 0.
Irradiance::Irradiance(const float rgb[30]) : mRows{} {
    for (int32_t k = 0; k < ROWS; ++k)
        for (int32_t c = 0; c < 3; ++c) mRows[k][c] = rgb[k * 3 + c];
}

void Irradiance::Clear() {
    for (auto &row : mRows)
        for (float &v : row) v = 0.0f;
}

// The input is nine colour triples. The rows are the factors of 1, x², y², z², xy, xz, yz, x, y
// and z, and the second triple belongs to x² - y², so it fills row 1 and, negated, row 2.
void Irradiance::InitByHarmonics(const float *h) {
    for (int32_t c = 0; c < 3; ++c) {
        const float a1 = h[3 + c];
        mRows[0][c] = h[c];
        mRows[1][c] = a1;
        mRows[2][c] = -a1;
        // The other triples move down by one row: triple 2 goes to row 3 and triple 8 to row 9.
        for (int32_t j = 2; j < 9; ++j) mRows[j + 1][c] = h[3 * j + c];
    }
    for (auto &row : mRows) row[3] = 0.0f;
}

// The fourth channel is weighted by the colour's alpha, so a colour with alpha 0 adds nothing
// there.
void Irradiance::Add(const Irradiance &other, float weight, Colour c) {
    float f[4];
    channels(c, f);
    for (int32_t k = 0; k < ROWS; ++k)
        for (int32_t ch = 0; ch < 4; ++ch) mRows[k][ch] += other.mRows[k][ch] * weight * f[ch];
}

void Irradiance::Tint(Colour c) {
    float f[4];
    channels(c, f);
    for (auto &row : mRows)
        for (int32_t ch = 0; ch < 4; ++ch) row[ch] *= f[ch];
}

void Irradiance::Scale(float s, Colour c) {
    float f[4];
    channels(c, f);
    for (auto &row : mRows)
        for (int32_t ch = 0; ch < 4; ++ch) row[ch] *= s * f[ch];
}

// Rewrites the polynomial so that its value at v is the old value at v times the upper 3x3 of m.
// If row 0 of m is (0, 1, 0), the new x² factor is the old y² factor. The constant row is
// unaffected and the translation is not used.
void Irradiance::Transform(const MATRIX4 &m) {
    const float m00 = m[0], m01 = m[1], m02 = m[2];
    const float m10 = m[4], m11 = m[5], m12 = m[6];
    const float m20 = m[8], m21 = m[9], m22 = m[10];
    const float r[3][3] = {{m00, m01, m02}, {m10, m11, m12}, {m20, m21, m22}};
    for (int32_t ch = 0; ch < 4; ++ch) {
        // All nine old values are taken before any row is written, since each new value mixes
        // several of them.
        const float A = mRows[1][ch], B = mRows[2][ch], C = mRows[3][ch], D = mRows[4][ch];
        const float Ee = mRows[5][ch], F = mRows[6][ch], G = mRows[7][ch], H = mRows[8][ch], I = mRows[9][ch];
        // Squares: row i of R feeds the monomial of coordinate i.
        float sq[3], cross[3], lin[3];
        for (int32_t i = 0; i < 3; ++i) {
            const float *a = r[i];
            sq[i] = A * a[0] * a[0] + B * a[1] * a[1] + C * a[2] * a[2] + D * a[0] * a[1] + Ee * a[0] * a[2] +
                    F * a[1] * a[2];
            lin[i] = G * a[0] + H * a[1] + I * a[2];
        }
        // Products of the row pairs (0, 1) xy, (0, 2) xz, (1, 2) yz.
        static const int32_t pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
        for (int32_t p = 0; p < 3; ++p) {
            const float *a = r[pairs[p][0]], *b = r[pairs[p][1]];
            // The factor 2 comes from expanding the square: (x a + y b)² holds 2ab as its xy part.
            cross[p] = 2.0f * A * a[0] * b[0] + 2.0f * B * a[1] * b[1] + 2.0f * C * a[2] * b[2] +
                       D * (a[0] * b[1] + a[1] * b[0]) + Ee * (a[0] * b[2] + a[2] * b[0]) +
                       F * (a[1] * b[2] + a[2] * b[1]);
        }
        mRows[1][ch] = sq[0];
        mRows[2][ch] = sq[1];
        mRows[3][ch] = sq[2];
        mRows[4][ch] = cross[0];
        mRows[5][ch] = cross[1];
        mRows[6][ch] = cross[2];
        mRows[7][ch] = lin[0];
        mRows[8][ch] = lin[1];
        mRows[9][ch] = lin[2];
    }
}

// Projects the light onto nine harmonics (t0 to t8), then adds their share to each monomial. (x,
// y, z) must have unit length. For direction (0, 0, 1) and L = 1, rows 0, 3 and 9 gain about
// 0.094, 0.469 and 0.5: the sum is 1.0625 towards z and 0.0625 away from it.
void Irradiance::UpdateCoeffs(const COORD4 &colour, float scale, float x, float y, float z) {
    const float col[4] = {colour.x, colour.y, colour.z, colour.w};
    for (int32_t c = 0; c < 4; ++c) {
        const float L = col[c] * scale;
        const float t0 = 0.282095f * L;
        const float t1 = 0.488603f * y * L;
        const float t2 = 0.488603f * z * L;
        const float t3 = 0.488603f * x * L;
        const float t4 = 1.092548f * x * y * L;
        const float t5 = 1.092548f * y * z * L;
        const float t6 = 0.315392f * (3.0f * z * z - 1.0f) * L;
        const float t7 = 1.092548f * x * z * L;
        const float t8 = 0.546274f * (x * x - y * y) * L;
        // The harmonic of t6 is 3z² - 1, so it feeds both the z² row and, with a minus sign, the
        // constant.
        mRows[0][c] += 0.886227f * t0 - 0.247708f * t6;
        mRows[1][c] += 0.429043f * t8;
        mRows[2][c] -= 0.429043f * t8;
        mRows[3][c] += 0.743125f * t6;
        mRows[4][c] += 0.858086f * t4;
        mRows[5][c] += 0.858086f * t7;
        mRows[6][c] += 0.858086f * t5;
        mRows[7][c] += 1.023328f * t3;
        mRows[8][c] += 1.023328f * t1;
        mRows[9][c] += 1.023328f * t2;
    }
}

void Irradiance::UpdateByDirectionalLight(const COORD4 &direction, const COORD4 &colour) {
    UpdateCoeffs(colour, 1.0f, direction.x, direction.y, direction.z);
    // Squares and products are the same for the opposite direction and end at 0.95 of the light,
    // while the linear terms change sign twice and end at 1.05.
    UpdateCoeffs(scaled(colour, BACK_LIGHT), 1.0f, -direction.x, -direction.y, -direction.z);
}

void Irradiance::UpdateByPointLight(const COORD4 &offset, const COORD4 &colour) {
    const float vx = -offset.x, vy = -offset.y, vz = -offset.z;
    const float d2 = vx * vx + vy * vy + vz * vz;
    // A light at the lit point itself has no direction.
    if (!(d2 > 0.0f)) return;
    const float d = std::sqrt(d2);
    // Falls off with the squared distance: a light 2 units away counts a quarter.
    const float nx = vx / d, ny = vy / d, nz = vz / d, s = 1.0f / d2;
    UpdateCoeffs(colour, s, nx, ny, nz);
    UpdateCoeffs(scaled(colour, BACK_LIGHT), s, -nx, -ny, -nz);
}

void Irradiance::UpdateBySpotLight(const COORD4 &offset, const COORD4 &spotDirection, const COORD4 &colour) {
    const float vx = -offset.x, vy = -offset.y, vz = -offset.z;
    const float d2 = vx * vx + vy * vy + vz * vz;
    // Written as a negation so that a distance that is not a number also returns.
    if (!(d2 > 0.0f)) return;
    const float d = std::sqrt(d2);
    const float nx = vx / d, ny = vy / d, nz = vz / d;
    const float cosine = -(nx * spotDirection.x + ny * spotDirection.y + nz * spotDirection.z);
    // Fades linearly in the cosine from the axis to 60 degrees: 1 gives 1, 0.75 gives 0.5, and 0.5
    // or less gives 0. spotDirection must have unit length. Distance does not weaken a spot light.
    const float intensity = cosine < 0.5f ? 0.0f : 2.0f * (cosine - 0.5f);
    UpdateCoeffs(colour, intensity, nx, ny, nz);
    UpdateCoeffs(scaled(colour, BACK_LIGHT), intensity, -nx, -ny, -nz);
}

}  // namespace VEXO
