// Poses of a 26-bone body: the 16.16 fixed-point pose the motion states
// blend, its global matrices and the key-frame loading rules.
#pragma once
#include <cstdint>

enum { MO_BONES = 26 };

// One bone: translation (16.16 world units), a spare word, rotation
// quaternion x, y, z, w (16.16, 0x10000 = 1.0).
struct MOBONE {
    int32_t t[3];
    int32_t spare;
    int32_t q[4];
};
struct MOPOSE_BUFFER {
    MOBONE bone[MO_BONES];
};
static_assert(sizeof(MOBONE) == 32);
static_assert(sizeof(MOPOSE_BUFFER) == 832);

// A bone's global matrix: 3x3 rotation row by row, then the translation
// (16.16); a point p maps to p R + t.
struct MOMATRIX {
    int32_t r[9];
    int32_t t[3];
};
static_assert(sizeof(MOMATRIX) == 48);

extern const int32_t MO_skelParent[MO_BONES];
extern const int32_t MO_skelMirror[MO_BONES];
