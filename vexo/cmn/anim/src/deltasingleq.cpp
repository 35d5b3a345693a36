// The single-quaternion delta channel: one animated axis rotation per bone
// between two fixed ones computed at set-up.
#include "vexo/include/cmn/vexo/anim/deltasingleq.h"

#include <cmath>
#include <initializer_list>

#include "vexo/include/cmn/vexo/anim/animsystem.h"
#include "vexo/include/cmn/vexo/anim/deltasampling.h"
#include "vexo/include/cmn/vexo/anim/skeleton.h"

namespace VEXOAnim {
namespace {
// C16 and C8 stretch their codes over 0..2, C4 turns a nibble into a fraction 0..1, and ANGLE
// spreads 16 bits over a full turn, which angle then shifts to -PI..PI.
constexpr float C16 = static_cast<float>(2.0 / 65535.0);
constexpr float C8 = static_cast<float>(2.0 / 255.0);
constexpr float C4 = static_cast<float>(1.0 / 15.0);
constexpr float ANGLE = static_cast<float>(2.0 * 3.14159265358979323846 / 65535.0);
constexpr float PI = static_cast<float>(3.14159265358979323846);

bool inMask(const BoneMask *mask, int bone) { return !mask || mask->IsSet(bone); }
float angle(uint16_t q) { return static_cast<float>(q) * ANGLE - PI; }
// An axis other than 0 or 1 means z, in step with the default cases of the switches below.
float &component(COORD4 &q, int axis) { return axis == 0 ? q.x : (axis == 1 ? q.y : q.z); }
}  // namespace

// The Hamilton product Q * X, which turns by X first, with the terms in X.y and X.z left out
// because an X rotation has them at zero. The result is built in r, so out may be one of the
// inputs.
void QuatMultXxQ(const COORD4 &X, const COORD4 &Q, COORD4 &out) {
    COORD4 r{X.x * Q.w + X.w * Q.x, X.x * Q.z + X.w * Q.y, -X.x * Q.y + X.w * Q.z, -X.x * Q.x + X.w * Q.w};
    out = r;
}

// Turns about X, then Y, then Z. Only x and w of X, y and w of Y, and z and w of Z are read; a, b,
// c and d are the product of the first two.
void QuatMultXxYxZ(const COORD4 &X, const COORD4 &Y, const COORD4 &Z, COORD4 &out) {
    float a = X.x * Y.w, b = X.w * Y.y, c = -X.x * Y.y, d = X.w * Y.w;
    COORD4 r{a * Z.w - b * Z.z, a * Z.z + b * Z.w, c * Z.w + d * Z.z, -c * Z.z + d * Z.w};
    out = r;
}

// The last step of the same chain: Q first, then a rotation about Z, whose x and y are taken as
// zero.
void QuatMultQxZ(const COORD4 &Q, const COORD4 &Z, COORD4 &out) {
    COORD4 r{Q.x * Z.w - Q.y * Z.z, Q.x * Z.z + Q.y * Z.w, Q.z * Z.w + Q.w * Z.z, -Q.z * Z.z + Q.w * Z.w};
    out = r;
}

// Gives the same result as QuatMultXxYxZ on three single-axis rotations, built from half angles.
// An angle of 0 drops its axis from the product, which the set-up below uses.
COORD4 QuatEuler(float ax, float ay, float az) {
    float cx = cosf(ax / 2), sx = sinf(ax / 2), cy = cosf(ay / 2), sy = sinf(ay / 2), cz = cosf(az / 2),
          sz = sinf(az / 2);
    return COORD4{cy * (sx * cz) - sy * (cx * sz), cy * (sx * sz) + sy * (cx * cz), cy * (cx * sz) - sy * (sx * cz),
                  cy * (cx * cz) + sy * (sx * sz)};
}

const uint16_t *DeltaSingleQ::Keys() const {
    return reinterpret_cast<const uint16_t *>(DeltaSampling::Address(keyTimes));
}
const uint8_t *DeltaSingleQ::Bones() const { return DeltaSampling::Address(boneList); }
// A 16-byte header is followed by 14 bytes per bone and then by the samples; SampleData and Extent
// rely on the same sizes.
const DeltaSingleQBone *DeltaSingleQ::Entries() const {
    return reinterpret_cast<const DeltaSingleQBone *>(reinterpret_cast<const uint8_t *>(this) + 16);
}
const uint8_t *DeltaSingleQ::SampleData() const { return reinterpret_cast<const uint8_t *>(this) + 16 + 14 * animated; }
uint64_t DeltaSingleQ::Extent() const {
    return 16 + 14 * uint64_t{animated} + DeltaSampling::SampleBytes(animated, groupShift, count, 2, 1);
}

FnDeltaSingleQ::FnDeltaSingleQ()
    : FnAnimMemoryMap(AnimTypeId::FnDeltaSingleQ),
      mpEntries(nullptr),
      mpSamples(nullptr),
      mGroupStride(-1),
      mCurrent(-1),
      mpRawBuffer(nullptr),
      mpBuffer(nullptr),
      mpPre(nullptr),
      mpPost(nullptr) {}

FnDeltaSingleQ::~FnDeltaSingleQ() {
    // The three blocks are obtained together or not at all, so one test covers them. mpBuffer
    // points into mpRawBuffer and is not released.
    if (!mpRawBuffer) return;
    MemoryPoolManager::ReleaseBlock(mpRawBuffer);
    MemoryPoolManager::ReleaseBlock(mpPre);
    MemoryPoolManager::ReleaseBlock(mpPost);
}

bool FnDeltaSingleQ::GetLength(float &length) const {
    length = DeltaSampling::Length(Record()->count, Record()->Keys());
    return true;
}

bool FnDeltaSingleQ::CheckRecord(const AnimMemoryMap *record, int boneCount, const void *begin, const void *end) {
    auto *r = static_cast<const DeltaSingleQ *>(record);
    // The header must be inside the bounds before Extent reads the counts from it.
    return r && DeltaSampling::Inside(r, sizeof(DeltaSingleQ), begin, end) &&
           DeltaSampling::CheckRecord(r, r->Extent(), r->count, r->groupShift, r->keyTimes, r->boneList, r->animated,
                                      boneCount, begin, end);
}

// False when the pool has no room for the buffers (tried again on the next
// evaluation).
bool FnDeltaSingleQ::InitBuffersAsRequired() {
    // mpBuffer is set only after all the blocks are there, so it also marks the set-up as done.
    if (mpBuffer) return true;
    const DeltaSingleQ &r = *Record();
    int nb = r.animated;
    mpSamples = r.SampleData();
    mGroupStride = static_cast<int>(DeltaSampling::GroupStride(nb, r.groupShift, 2, 1));
    mpRawBuffer = MemoryPoolManager::NewBlock(16 * nb + 15);
    mpPre = static_cast<COORD4 *>(MemoryPoolManager::NewBlock(16 * nb));
    mpPost = static_cast<COORD4 *>(MemoryPoolManager::NewBlock(16 * nb));
    if (!mpRawBuffer || !mpPre || !mpPost) {
        // Whatever was obtained goes back to the pool, and the nulls keep the destructor from
        // releasing it again.
        for (void *b : {mpRawBuffer, static_cast<void *>(mpPre), static_cast<void *>(mpPost)})
            if (b) MemoryPoolManager::ReleaseBlock(b);
        mpRawBuffer = nullptr;
        mpPre = mpPost = nullptr;
        return false;
    }
    mpBuffer = reinterpret_cast<COORD4 *>((reinterpret_cast<uintptr_t>(mpRawBuffer) + 15) & ~uintptr_t{15});
    mpEntries = r.Entries();
    const COORD4 identity{0, 0, 0, 1};
    for (int i = 0; i < nb; ++i) {
        float a = angle(mpEntries[i].fixedA), b = angle(mpEntries[i].fixedB);
        // The two fixed angles belong to the axes that are not animated, and the X, Y, Z order
        // decides their side. For X both come after, for Y one comes before and one after, and for
        // Z both come before.
        switch (mpEntries[i].Axis()) {
        case 0:
            mpPre[i] = identity;
            mpPost[i] = QuatEuler(0, a, b);
            break;
        case 1:
            mpPre[i] = QuatEuler(a, 0, 0);
            mpPost[i] = QuatEuler(0, 0, b);
            break;
        default:
            mpPre[i] = QuatEuler(a, b, 0);
            mpPost[i] = identity;
            break;
        }
    }
    return true;
}

// A full sample has two bytes per bone, the animated axis component and then w; 0 means -1 and 255
// means 1. The other two components stay zero, as the short products require.
COORD4 FnDeltaSingleQ::Full(const uint8_t *group, int i) const {
    COORD4 q{0, 0, 0, static_cast<float>(group[2 * i + 1]) * C8 - 1.0f};
    component(q, mpEntries[i].Axis()) = static_cast<float>(group[2 * i]) * C8 - 1.0f;
    return q;
}

// Rows of one byte per bone follow the full samples. The high nibble belongs to the axis and the
// low one to w: 0x3C gives 3/15 = 0.2 of the axis range and 12/15 = 0.8 of w's. Each share is
// added to its minimum to make the delta.
void FnDeltaSingleQ::AddDelta(const uint8_t *group, int row, int i, COORD4 &q) const {
    const DeltaSingleQBone &e = mpEntries[i];
    uint8_t b = group[2 * Record()->animated + Record()->animated * row + i];
    float minAxis = static_cast<float>(e.minAxis) * C16 - 1.0f, minW = static_cast<float>(e.minW) * C16 - 1.0f;
    float rangeAxis = static_cast<float>(e.rangeAxis) * C16, rangeW = static_cast<float>(e.rangeW) * C16;
    component(q, e.Axis()) += minAxis + rangeAxis * (static_cast<float>(b >> 4) * C4);
    q.w += minW + rangeW * (static_cast<float>(b & 15) * C4);
}

// Picks the product that fits the axis, leaving out the side that the set-up filled with identity.
COORD4 FnDeltaSingleQ::Compose(int i, const COORD4 &q) const {
    COORD4 out;
    switch (mpEntries[i].Axis()) {
    case 0: QuatMultXxQ(q, mpPost[i], out); break;
    case 1: QuatMultXxYxZ(mpPre[i], q, mpPost[i], out); break;
    default: QuatMultQxZ(mpPre[i], q, out); break;
    }
    return out;
}

bool FnDeltaSingleQ::EvalSQTMasked(float t, const BoneMask *mask, float *pose) {
    if (!InitBuffersAsRequired()) return false;
    const DeltaSingleQ &r = *Record();
    if (!r.animated) return true;
    const uint16_t *keys = r.Keys();
    const uint8_t *bones = r.Bones();
    uint32_t k = r.groupShift;
    int f = DeltaSampling::Frame(t);
    int s = DeltaSampling::SampleIndex(f, r.count, keys, mCurrent);
    int g = s >> k, p = s & ((1 << k) - 1), c = 0;
    const uint8_t *group = mpSamples + g * mGroupStride;
    // There is no stepping back here: an earlier sample in the same group starts again from the
    // full one. Going from 13 to 10 with a shift of 3 decodes group 1 and adds rows 0 and 1.
    if (mCurrent == -1 || (mCurrent >> k) != g || mCurrent > s) {
        for (int i = 0; i < r.animated; ++i)
            if (inMask(mask, bones[i])) mpBuffer[i] = Full(group, i);
    } else {
        c = mCurrent & ((1 << k) - 1);
    }
    for (int j = c; j < p; ++j)
        for (int i = 0; i < r.animated; ++i)
            if (inMask(mask, bones[i])) AddDelta(group, j, i, mpBuffer[i]);
    mCurrent = s;
    float a = 0.0f;
    bool lerp = DeltaSampling::Weight(t, f, s, r.count, keys, a);
    int ng = (s + 1) >> k;
    for (int i = 0; i < r.animated; ++i) {
        if (!inMask(mask, bones[i])) continue;
        COORD4 q = mpBuffer[i];
        if (lerp) {
            // The next sample is built on a copy, so mpBuffer stays at sample s and the next call
            // can go on from there.
            COORD4 q1 = q;
            // The next sample opens a new group when s is the last of its own, and is then stored
            // in full; otherwise row p leads to it.
            if (ng != g) {
                q1 = Full(mpSamples + ng * mGroupStride, i);
            } else {
                AddDelta(group, p, i, q1);
            }
            // Summed deltas and a linear blend both leave unit length, so the blended result is
            // scaled back.
            q = DeltaSampling::Normalised(DeltaSampling::Lerp(q, q1, a));
        }
        DeltaSampling::StoreRotation(pose, bones[i], Compose(i, q));
    }
    // Bones outside the mask were not decoded, so the buffer cannot be continued by a call with
    // another mask; -1 forces a full decode.
    if (mask) mCurrent = -1;
    return true;
}
}  // namespace VEXOAnim
