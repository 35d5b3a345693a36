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

struct MOANIM;
typedef const uint8_t *MOFRAME;

// Writes the bones present in the key frames, interpolated by fraction
// (1/65536), turned by angle (1024 a turn) and mirrored; other bones keep
// their values.
void MOPOSE_loadFrameTween(MOPOSE_BUFFER *pose, const MOANIM *row, MOFRAME keyA, MOFRAME keyB, int32_t mirrored,
                           int32_t angle, int32_t fraction);
void MOPOSE_loadFrame(MOPOSE_BUFFER *pose, const MOANIM *row, MOFRAME key, int32_t mirrored, int32_t angle);
// Moves the present bones toward the key pair by weight (16.16); not
// normalised.
void MOPOSE_addFrameTween(MOPOSE_BUFFER *pose, const MOANIM *row, MOFRAME keyA, MOFRAME keyB, int32_t mirrored,
                          int32_t angle, int32_t fraction, int32_t weight);
void MOPOSE_addFrame(MOPOSE_BUFFER *pose, const MOANIM *row, MOFRAME key, int32_t mirrored, int32_t angle,
                     int32_t weight);
void MOPOSE_norm(MOPOSE_BUFFER *pose);
void MOPOSE_addHeadAngle(MOPOSE_BUFFER *pose, int32_t yaw);
void MOPOSE_addHeadTilt(MOPOSE_BUFFER *pose, int32_t tilt);
void MOPOSE_blend(MOPOSE_BUFFER *out, const MOPOSE_BUFFER *a, MOPOSE_BUFFER *b, int32_t weight);
void MOSEG_blend(MOBONE *out, const MOBONE *a, MOBONE *b, int32_t weight);
// Negates b when it lies on the far side of a.
void MOQUAT_qmatchPair(const int32_t *a, int32_t *b);
void MOPOSE_toGlobal(MOMATRIX *out, const MOPOSE_BUFFER *pose, const int32_t *rootPosition);
// The global positions of the joints in the mask (bit b for bone b), as
// MOPOSE_toGlobal gives them; the bones they hang from get their whole
// matrix, and every other entry of out is left as it was.
void MOPOSE_toGlobalJoints(MOMATRIX *out, const MOPOSE_BUFFER *pose, const int32_t *rootPosition, uint32_t joints);
void segxformquat(MOMATRIX *out, const MOMATRIX *parent, const MOBONE *bone);
void MOPOSE_mirror(MOPOSE_BUFFER *out, const MOPOSE_BUFFER *in);
void MOPOSE_scaleHeight(MOPOSE_BUFFER *pose, int32_t scale);
void MOPOSE_calcConstraintBones(const MOPOSE_BUFFER *in, MOPOSE_BUFFER *out);
void MOPOSE_addLeftAnkleTwist(MOPOSE_BUFFER *pose, int32_t a);
void MOPOSE_addRightAnkleTwist(MOPOSE_BUFFER *pose, int32_t a);
