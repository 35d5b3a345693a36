// Diffuse lighting environment of the lit microprograms: the irradiance that
// reaches a surface of unit normal n = (x, y, z) is a second-order polynomial
// in n (the spherical-harmonic approximation of the lighting), ten
// coefficients per channel:
//
//   row 0: 1   1: x^2   2: y^2   3: z^2   4: xy   5: xz   6: yz   7: x   8: y   9: z
//
// Each row holds red, green, blue and alpha.  Lights are added analytically;
// Transform rewrites the polynomial for rotated normals.  Colour arguments
// are 32-bit colours with alpha in bits 24-31, red 16-23, green 8-15 and
// blue 0-7, a channel byte b scaling by b / 255.
#pragma once
#include <cstdint>

#include "core/vector.h"

namespace VEXO {
class Irradiance {
public:
    typedef uint32_t Colour;
    enum : int32_t { ROWS = 10 };

    // Every coefficient 0.
    Irradiance() : mRows{} {}
    // Rows 0-9 from (red, green, blue) triples in row order; alpha 0.
    explicit Irradiance(const float rgb[30]);
    void Clear();
    // Nine harmonic coefficients per channel, interleaved (h[3j + c]); the
    // second multiplies x^2 - y^2.
    void InitByHarmonics(const float *h);
    void Add(const Irradiance &other, float weight, Colour c);
    void Tint(Colour c);
    void Scale(float s, Colour c);
    // The polynomial for normals rotated by the upper 3 x 3 of m (row
    // vectors: E'(n) = E(n R)); the translation is ignored.
    void Transform(const MATRIX4 &m);
    // Adds a light of the given colour times scale from unit direction
    // (x, y, z).
    void UpdateCoeffs(const COORD4 &colour, float scale, float x, float y, float z);
    // A light along the direction, then a back light of -5 % from the
    // opposite direction.
    void UpdateByDirectionalLight(const COORD4 &direction, const COORD4 &colour);
    // A light at offset from the lit point, falling off with the square of
    // the distance, and its back light.
    void UpdateByPointLight(const COORD4 &offset, const COORD4 &colour);
    // A light at offset whose cone (cosine 0.5 and beyond, rising to full at
    // the axis) is along spotDirection, and its back light; no fall-off.
    void UpdateBySpotLight(const COORD4 &offset, const COORD4 &spotDirection, const COORD4 &colour);

    alignas(16) float mRows[ROWS][4];
};
static_assert(sizeof(Irradiance) == 160);
}  // namespace VEXO
