// Root motion of dribble sequences (see dribblepath.h).
#include "cmn/src/ai/ptask/attack/dribblepath.h"

#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mathematics/planar.h"
#include "core/intmath.h"

// Both outputs are cleared first, so a null sequence or a span that is empty or runs backwards
// yields no displacement. Otherwise the float distance and turns go to integer polar form and then
// to x and z.
void DRIBBLE_rootMotion(const ANIMSEQUENCE *seq, int32_t from, int32_t to, int32_t mirrored, int32_t *dx,
                        int32_t *dz) {
    *dx = *dz = 0;
    if (!seq || to <= from) return;
    float dist = 0.0f, turns = 0.0f;
    ANIMSEQUENCE_getSequenceTimeDistAngle(seq, from, to, 0, 0, mirrored, 0x10000, &dist, &turns);
    int32_t d = 0, a = 0;
    ANIMSEQUENCE_floatToIntDistAngle(&d, &a, dist, turns);
    int32_t v[3] = {0, 0, 0};
    polarcoordxz(d, a, v);
    *dx = v[0];
    *dz = v[2];
}

int32_t DRIBBLE_faceChange(const ANIMSEQUENCE *seq, int32_t t, int32_t mirrored) {
    if (!seq || t <= 0) return 0;
    const int32_t f = ANIMSEQUENCE_getSequenceRelFacingAngle(seq, t, mirrored);
    // A full turn of 1024 leaves the player facing the same way, so it is reported as no change.
    return f == 1024 ? 0 : f;
}

// Writes x and z but not out[1]; a caller that needs a height sets it itself, as
// REALDRIBBLE_setupNextTouch does.
void DRIBBLE_framePoint(const int32_t *origin, int32_t facing, int32_t dist, int32_t angle, int32_t *out) {
    int32_t v[3] = {0, 0, 0};
    polarcoordxz(dist, facing + angle, v);
    out[0] = origin[0] + v[0];
    out[2] = origin[2] + v[2];
}

void DRIBBLE_originFrom(const ANIMSEQUENCE *seq, int32_t t, const int32_t *pos, int32_t facing, int32_t mirrored,
                        int32_t *origin, int32_t *originFacing) {
    // The turn made up to tick t is undone first: facing 300 after a turn of 100 gives a start
    // facing of 200.
    const int32_t f0 = facing - DRIBBLE_faceChange(seq, t, mirrored);
    // The displacement from tick 0, laid out from (0, 0), taken back from pos.
    const int32_t zero[3] = {0, 0, 0};
    int32_t d[3];
    DRIBBLE_sequencePoint(seq, zero, f0, t, mirrored, d);
    origin[0] = pos[0] - d[0];
    origin[1] = 0;
    origin[2] = pos[2] - d[2];
    *originFacing = ANIMSEQUENCE_fold(f0);
}

void DRIBBLE_sequencePoint(const ANIMSEQUENCE *seq, const int32_t *origin, int32_t facing, int32_t t,
                           int32_t mirrored, int32_t *out) {
    int32_t dx = 0, dz = 0;
    DRIBBLE_rootMotion(seq, 0, t, mirrored, &dx, &dz);
    // Rotates the sequence-frame displacement into the pitch. At facing 0 it is unchanged; at 256,
    // a quarter turn, forward motion dz adds to x and dx is subtracted from z.
    const int32_t s = intsin(facing), c = intcos(facing);
    out[0] = origin[0] + fixmul(dx, c) + fixmul(dz, s);
    out[1] = 0;
    out[2] = origin[2] + fixmul(dz, c) - fixmul(dx, s);
}
