// The pieces shared by the run and turn blenders.
#include "vexo/include/cmn/vexo/anim/locomotion.h"

#include <cmath>

#include "vexo/include/cmn/vexo/anim/deltasampling.h"
#include "vexo/include/cmn/vexo/anim/fnanim.h"
#include "vexo/include/cmn/vexo/anim/poseblender.h"
#include "vexo/include/cmn/vexo/anim/skeleton.h"

namespace VEXOAnim {
float length(const float *v) { return sqrtf(v[0] * v[0] + v[1] * v[1]); }

namespace Locomotion {
// Gives the lower index of a neighbouring pair, so i + 1 is valid too as long as n is at least 2.
// A weight of 2.7 with n = 3 gives 1.
int PairIndex(float w, int n) {
    int i = DeltaSampling::Frame(w);
    if (i < 0) i = 0;
    if (i > n - 2) i = n - 2;
    return i;
}

// Keeps (T + offset) * frequency unchanged when the frequency changes. From 2 to 4 at T = 10,
// offset 2 becomes -4, and 12 * 2 equals 6 * 4.
float RebaseOffset(float oldFrequency, float newFrequency, float T, float offset) {
    return oldFrequency / newFrequency * (T + offset) - T;
}

// Wraps x into the cycle from b to e: for 0 to 10, -3 gives 7 and 23 gives 3. A whole number of
// cycles below b gives e, not b.
float CycleTime(float x, float b, float e) {
    float len = e - b;
    if (x < b) return e - ((b - x) - truncf((b - x) / len) * len);
    if (x >= e) return b + ((x - e) - truncf((x - e) / len) * len);
    return x;
}

int ComputeCycleIdx(float x, float b, float e) {
    if (x < b) return DeltaSampling::Frame((b - x) / (e - b));
    if (x >= e) return DeltaSampling::Frame((x - e) / (e - b)) + 1;
    return 0;
}

bool BlendVel(float f, FnAnim *lower, float tl, FnAnim *upper, float tu, float *out) {
    float va[2], vb[2];
    if (!lower || !lower->EvalVel2D(tl, va)) return false;
    // With no weight on the upper animation it is not evaluated and may be null.
    if (f == 0) {
        out[0] = va[0], out[1] = va[1];
        return true;
    }
    if (!upper || !upper->EvalVel2D(tu, vb)) return false;
    out[0] = (1 - f) * va[0] + f * vb[0];
    out[1] = (1 - f) * va[1] + f * vb[1];
    float l = length(out);
    if (l != 0) {
        // Blending two directions shortens the vector, so it is stretched to the blended speed.
        // For (1, 0) and (0, 1) at one half, 0.707 becomes 1.
        float s = (f * length(vb) + (1 - f) * length(va)) / l;
        out[0] *= s, out[1] *= s;
    }
    return true;
}

bool BlendPoses(const Skeleton *skel, float f, FnAnim *lower, float tl, FnAnim *upper, float tu, float *scratch,
                float *out) {
    // The still pose goes in first, so bones that the animation does not write still have a value.
    skel->GetStillPose(out, nullptr);
    if (!lower->EvalSQT(tl, out, nullptr)) return false;
    if (f == 0) return true;
    skel->GetStillPose(scratch, nullptr);
    if (!upper || !upper->EvalSQT(tu, scratch, nullptr)) return false;
    FnPoseBlender::Blend(skel->GetNumBones(), f, out, scratch, out, nullptr);
    return true;
}

// A facing of no length, or rounding that takes the cosine past 1, would
// make the turn NaN and spoil every later pose: they give no turn, or the
// exact end of the range.
void ComputeAlignQ(const float *a, const float *b, COORD4 &q) {
    float la = length(a), lb = length(b);
    if (la == 0 || lb == 0) {
        q = COORD4{0, 0, 0, 1};
        return;
    }
    // This is (cos + 1) / 2, the squared cosine of the half angle, so no trigonometric call is
    // needed. At 90 degrees h is 0.5, and both y and w are 0.707.
    float h = ((a[0] * b[0] + a[1] * b[1]) / (la * lb) + 1) * 0.5f;
    h = h < 0 ? 0 : (h > 1 ? 1 : h);
    q = COORD4{0, sqrtf(1 - h), 0, sqrtf(h)};
    // The square root has lost the direction; the sign of the cross product restores it.
    if (a[0] * b[1] - a[1] * b[0] > 0) q.y = -q.y;
}

// The Hamilton product: the combined rotation applies b first, then a.
COORD4 QuatMul(const COORD4 &a, const COORD4 &b) {
    return COORD4{a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                  a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// The two velocity components are x and z of a vector on the ground, turned as q * p *
// conjugate(q). This keeps the speed only if q has unit length.
void AlignVel(const COORD4 &q, float *v) {
    COORD4 p{v[0], 0, v[1], 0}, c{-q.x, -q.y, -q.z, q.w};
    COORD4 r = QuatMul(QuatMul(q, p), c);
    v[0] = r.x, v[1] = r.z;
}

// These are x and z of the bone's local Y axis after the rotation by q.
void Facing(const COORD4 &q, float *out) {
    out[0] = 2 * (q.x * q.y - q.w * q.z);
    out[1] = 2 * (q.y * q.z + q.w * q.x);
}
}  // namespace Locomotion

// The first call only sets the identity and returns false. Later calls ask for a turn whenever k
// differs from the index of the last one.
bool LoopAlignment::Due(int k) {
    if (!initialised) {
        q = COORD4{0, 0, 0, 1};
        index = -1;
        initialised = true;
        return false;
    }
    return k != index;
}

void LoopAlignment::Turn(int k, const float *begin, const float *end) {
    COORD4 turn;
    Locomotion::ComputeAlignQ(begin, end, turn);
    // Going back one cycle must undo the turn. It has only y and w, so negating y gives its
    // inverse.
    if (k == index - 1) turn.y = -turn.y;
    q = Locomotion::QuatMul(turn, q);
    index = k;
}

void LoopAlignment::AlignRootQ(float *pose) const {
    // Floats 4 to 7 of the pose are the quaternion being turned; the other values stay as they
    // are.
    COORD4 r = Locomotion::QuatMul(q, COORD4{pose[4], pose[5], pose[6], pose[7]});
    pose[4] = r.x, pose[5] = r.y, pose[6] = r.z, pose[7] = r.w;
}
}  // namespace VEXOAnim
