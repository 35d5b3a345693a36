// What the run and turn blenders share: the pair of neighbours a weight
// picks, the time warp of both to one step frequency, the loop timing, the
// blend of ground velocities and the alignment turn that cancels the facing
// drift of each loop.
#pragma once
#include "core/vector.h"

namespace VEXOAnim {
class FnAnim;
class Skeleton;

// Length of a two-float vector.
float length(const float *v);

namespace Locomotion {
// trunc(w) raised to 0 and limited to n - 2.
int PairIndex(float w, int n);
// The offset that keeps the cycle position at time T when the frequency
// changes: (old / new) x (T + offset) - T.
float RebaseOffset(float oldFrequency, float newFrequency, float T, float offset);
// x brought into [b, e) by whole lengths.
float CycleTime(float x, float b, float e);
// How many lengths x lies outside [b, e): 0 inside, counted from b below
// and from e (plus one) above.
int ComputeCycleIdx(float x, float b, float e);
// The lower velocity at f = 0; else (1 - f) va + f vb scaled to the blended
// length (a zero vector stays zero).  False when an evaluation fails.
bool BlendVel(float f, FnAnim *lower, float tl, FnAnim *upper, float tu, float *out);
// out = the rest pose with lower's pose at tl, blended toward upper's at tu
// (evaluated into scratch from the rest pose) by f when f is not 0.  False
// when an evaluation fails.
bool BlendPoses(const Skeleton *skel, float f, FnAnim *lower, float tl, FnAnim *upper, float tu, float *scratch,
                float *out);
// The turn about +y between two ground facings, by the half-angle formula,
// its sense from a.x b.z - a.z b.x.
void ComputeAlignQ(const float *a, const float *b, COORD4 &q);
// a x b (Hamilton).
COORD4 QuatMul(const COORD4 &a, const COORD4 &b);
// (v.x, 0, v.z) turned by q, written back as x and z.
void AlignVel(const COORD4 &q, float *v);
// The ground facing (x, z) of a root quaternion: (0, 1, 0) turned by it.
void Facing(const COORD4 &q, float *out);
}  // namespace Locomotion

// The accumulated turn of the loops played so far.
struct LoopAlignment {
    int index = -100;  // the loop the turn was last taken for
    COORD4 q = {0, 0, 0, 1};
    bool initialised = false;

    // Whether loop k needs a turn: the first call only initialises (the
    // turn at identity, index -1); later any change of k does.
    bool Due(int k);
    // One turn from the facings at the loop's start and end, reversed when
    // k steps back one loop; k becomes the index.
    void Turn(int k, const float *begin, const float *end);
    // The root quaternion (pose floats 4 to 7) turned by q on the left.
    void AlignRootQ(float *pose) const;
};
}  // namespace VEXOAnim
