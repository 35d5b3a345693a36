// The delta-quantised quaternion channel: an incremental decoder that sums
// one delta row per bone per frame forward and subtracts rows backward.
#include "vexo/include/cmn/vexo/anim/deltaq.h"

#include <cmath>

#include "vexo/include/cmn/vexo/anim/animsystem.h"
#include "vexo/include/cmn/vexo/anim/deltasampling.h"
#include "vexo/include/cmn/vexo/anim/skeleton.h"

namespace VEXOAnim {
namespace {
// Plays quantised rotations by keeping one decoded quaternion per animated bone in mpBuffer and
// moving it from sample to sample. A group opens with a full row, which Restart reads, and goes on
// with delta rows, which Step adds or subtracts. Deltas cover x, y and z, while w is rebuilt from
// the unit length and a stored sign bit. EvalSQTMasked picks the sample, moves the buffer there,
// blends toward the next one and then writes the constant bones. mCurrent names the sample in the
// buffer, and -1 forces a restart.
constexpr float C16 = static_cast<float>(2.0 / 65535.0);
constexpr float C15 = static_cast<float>(2.0 / 32767.0);
constexpr float C7 = static_cast<float>(1.0 / 127.0);
constexpr float C8 = static_cast<float>(1.0 / 255.0);

bool inMask(const BoneMask *mask, int bone) { return !mask || mask->IsSet(bone); }

// Entry i of delta row j, unquantised; sets the sign of w it leads to.
COORD3 delta(const uint8_t *group, int nb, int j, int i, const DeltaQMinRange &q, bool &negative) {
    // Full entries take 6 bytes and delta entries 3. With 4 bones, the entry for row 1 and bone 2
    // is at 24 + 3 * 6 = 42.
    const uint8_t *e = group + 6 * nb + 3 * (nb * j + i);
    DeltaQMinRangef m;
    q.UnQuantize(m);
    // The low bit of the first byte is the sign of w, which leaves 7 bits for x.
    negative = e[0] & 1;
    return COORD3{m.min[0] + m.range[0] * (static_cast<float>(e[0] >> 1) * C7),
                  m.min[1] + m.range[1] * (static_cast<float>(e[1]) * C8),
                  m.min[2] + m.range[2] * (static_cast<float>(e[2]) * C8)};
}

const DeltaQPhysical *full(const uint8_t *group, int i) { return reinterpret_cast<const DeltaQPhysical *>(group + 6 * i); }

}  // namespace

void DeltaQMinRange::UnQuantize(DeltaQMinRangef &out) const {
    for (int i = 0; i < 3; ++i) {
        // min covers -1 to 1, and range covers 0 to 2.
        out.min[i] = static_cast<float>(min[i]) * C16 - 1.0f;
        out.range[i] = static_cast<float>(range[i]) * C16;
    }
}

void DeltaQRebuildW(COORD4 &q, bool negative) {
    float s2 = q.x * q.x + q.y * q.y + q.z * q.z;
    // Rounding and summed deltas can push x, y and z past unit length. They are then scaled back
    // with w at 0, which keeps the square root below from a negative argument. Within the limit, x
    // = 0.6 alone gives w = 0.8 or -0.8.
    if (s2 > 1.0f) {
        float root = sqrtf(s2);
        q.x = q.x / root;
        q.y = q.y / root;
        q.z = q.z / root;
        q.w = 0.0f;
        return;
    }
    float w = sqrtf(1.0f - s2);
    q.w = negative ? -w : w;
}

void DeltaQPhysical::UnQuantize(COORD4 &out) const {
    // x gives up its low bit to the sign of w, so it has 15 bits where y and z have 16.
    out.x = static_cast<float>(a >> 1) * C15 - 1.0f;
    out.y = static_cast<float>(b) * C16 - 1.0f;
    out.z = static_cast<float>(c) * C16 - 1.0f;
    DeltaQRebuildW(out, a & 1);
}

const uint16_t *DeltaQ::Keys() const { return reinterpret_cast<const uint16_t *>(DeltaSampling::Address(keyTimes)); }
const uint8_t *DeltaQ::Bones() const { return DeltaSampling::Address(boneList); }
const DeltaQMinRange *DeltaQ::MinRanges() const {
    // The ranges start 18 bytes into the record and take 12 bytes per animated bone, with the
    // samples right behind them.
    return reinterpret_cast<const DeltaQMinRange *>(reinterpret_cast<const uint8_t *>(this) + 18);
}
const uint8_t *DeltaQ::SampleData() const { return reinterpret_cast<const uint8_t *>(this) + 18 + 12 * animated; }

static uint64_t sampleBytes(const DeltaQ &r) {
    return DeltaSampling::SampleBytes(r.animated, r.groupShift, r.count, 6, 3);
}

const uint8_t *DeltaQ::GetConstBoneIdx() const { return SampleData() + sampleBytes(*this); }
const DeltaQPhysical *DeltaQ::GetConstPhysical() const {
    return reinterpret_cast<const DeltaQPhysical *>(DeltaSampling::ConstantValues(GetConstBoneIdx(), constant));
}
uint64_t DeltaQ::Extent() const {
    return DeltaSampling::ConstantsEnd(18 + 12 * uint64_t{animated} + sampleBytes(*this), constant);
}

FnDeltaQ::FnDeltaQ()
    : FnAnimMemoryMap(AnimTypeId::FnDeltaQ),
      mpMinRange(nullptr),
      mpSamples(nullptr),
      mGroupStride(-1),
      mCurrent(-1),
      mpRawBuffer(nullptr),
      mpBuffer(nullptr),
      mpConstIdx(nullptr),
      mpConstValues(nullptr) {}

FnDeltaQ::~FnDeltaQ() {
    if (mpRawBuffer) MemoryPoolManager::ReleaseBlock(mpRawBuffer);
}

bool FnDeltaQ::GetLength(float &length) const {
    length = DeltaSampling::Length(Record()->count, Record()->Keys());
    return true;
}

bool FnDeltaQ::CheckRecord(const AnimMemoryMap *record, int boneCount, const void *begin, const void *end) {
    auto *r = static_cast<const DeltaQ *>(record);
    // The order matters: the header must lie inside the range before Extent reads its counts, and
    // the extent is checked before the constant bone list behind the samples is read.
    return r && DeltaSampling::Inside(r, sizeof(DeltaQ), begin, end) &&
           DeltaSampling::CheckRecord(r, r->Extent(), r->count, r->groupShift, r->keyTimes, r->boneList, r->animated,
                                      boneCount, begin, end) &&
           DeltaSampling::CheckBones(r->GetConstBoneIdx(), r->constant, boneCount);
}

// False when the pool has no room for the decode buffer (tried again on the
// next evaluation).
bool FnDeltaQ::InitBuffersAsRequired() {
    // mpSamples marks the setup as done, which is why a failed allocation sets it back to null.
    if (mpSamples) return true;
    const DeltaQ &r = *Record();
    mpSamples = r.SampleData();
    mpConstIdx = r.GetConstBoneIdx();
    mpConstValues = r.GetConstPhysical();
    mGroupStride = static_cast<int>(DeltaSampling::GroupStride(r.animated, r.groupShift, 6, 3));
    if (!r.animated) return true;
    mpMinRange = r.MinRanges();
    // The 15 spare bytes let mpBuffer be rounded up to a 16-byte boundary.
    mpRawBuffer = MemoryPoolManager::NewBlock(16 * r.animated + 15);
    if (!mpRawBuffer) {
        mpSamples = nullptr;
        return false;
    }
    mpBuffer = reinterpret_cast<COORD4 *>((reinterpret_cast<uintptr_t>(mpRawBuffer) + 15) & ~uintptr_t{15});
    return true;
}

void FnDeltaQ::Restart(const DeltaQ &r, int g, const BoneMask *mask) {
    const uint8_t *group = mpSamples + g * mGroupStride;
    const uint8_t *bones = r.Bones();
    for (int i = 0; i < r.animated; ++i)
        if (inMask(mask, bones[i])) full(group, i)->UnQuantize(mpBuffer[i]);
}

void FnDeltaQ::Step(const DeltaQ &r, int g, int c, int p, const BoneMask *mask) {
    const uint8_t *group = mpSamples + g * mGroupStride;
    const uint8_t *bones = r.Bones();
    int nb = r.animated;
    bool negative;
    if (c == p) return;
    if (c < p) {
        // Row j leads from position j to j + 1, so going from 1 to 3 adds rows 1 and 2, and going
        // back takes off row 2 and then row 1.
        for (int j = c; j < p; ++j)
            for (int i = 0; i < nb; ++i) {
                if (!inMask(mask, bones[i])) continue;
                COORD3 d = delta(group, nb, j, i, mpMinRange[i], negative);
                mpBuffer[i].x += d.x;
                mpBuffer[i].y += d.y;
                mpBuffer[i].z += d.z;
            }
    } else {
        for (int j = c - 1; j >= p; --j)
            for (int i = nb - 1; i >= 0; --i) {
                if (!inMask(mask, bones[i])) continue;
                COORD3 d = delta(group, nb, j, i, mpMinRange[i], negative);
                mpBuffer[i].x -= d.x;
                mpBuffer[i].y -= d.y;
                mpBuffer[i].z -= d.z;
            }
    }
    for (int i = 0; i < nb; ++i) {
        if (!inMask(mask, bones[i])) continue;
        // Only the sign is wanted here. It comes from row p - 1, which leads into p, whichever way
        // the sum went. p is at least 1 at this point, because the caller restarts for position 0.
        delta(group, nb, p - 1, i, mpMinRange[i], negative);
        DeltaQRebuildW(mpBuffer[i], negative);
    }
}

bool FnDeltaQ::EvalSQTMasked(float t, const BoneMask *mask, float *pose) {
    if (!InitBuffersAsRequired()) return false;
    const DeltaQ &r = *Record();
    if (r.animated) {
        const uint16_t *keys = r.Keys();
        const uint8_t *bones = r.Bones();
        uint32_t k = r.groupShift;
        int f = DeltaSampling::Frame(t);
        int s = DeltaSampling::SampleIndex(f, r.count, keys, mCurrent);
        // With k = 3, sample 13 is position 5 of group 1.
        int g = s >> k;
        int p = s & ((1 << k) - 1);
        int c;
        // Restart when nothing is decoded, when the group changes, at position 0, which is the
        // full row itself, and for a step back while reverse sums are off.
        if (mCurrent == -1 || (mCurrent >> k) != g || p == 0 || (s < mCurrent && !IsReverseDeltaSumEnabled())) {
            Restart(r, g, mask);
            c = 0;
        } else {
            c = mCurrent & ((1 << k) - 1);
        }
        Step(r, g, c, p, mask);
        mCurrent = s;
        float a = 0.0f;
        bool lerp = DeltaSampling::Weight(t, f, s, r.count, keys, a);
        int ng = (s + 1) >> k;
        const uint8_t *group = mpSamples + g * mGroupStride;
        for (int i = 0; i < r.animated; ++i) {
            if (!inMask(mask, bones[i])) continue;
            // Taken as a copy, so the blend leaves the buffer at sample s.
            COORD4 q0 = mpBuffer[i];
            if (!lerp) {
                DeltaSampling::StoreRotation(pose, bones[i], q0);
                continue;
            }
            COORD4 q1;
            // When sample s + 1 opens a new group, no delta leads to it and its full row is read;
            // otherwise row p of this group does.
            if (ng != g) {
                full(mpSamples + ng * mGroupStride, i)->UnQuantize(q1);
            } else {
                bool negative;
                COORD3 d = delta(group, r.animated, p, i, mpMinRange[i], negative);
                q1 = COORD4{q0.x + d.x, q0.y + d.y, q0.z + d.z, 0.0f};
                DeltaQRebuildW(q1, negative);
            }
            // A straight blend of two unit quaternions can fall short of unit length, so it is
            // normalised.
            DeltaSampling::StoreRotation(pose, bones[i], DeltaSampling::Normalised(DeltaSampling::Lerp(q0, q1, a)));
        }
    }
    for (int j = 0; j < r.constant; ++j)
        if (inMask(mask, mpConstIdx[j])) {
            COORD4 q;
            mpConstValues[j].UnQuantize(q);
            DeltaSampling::StoreRotation(pose, mpConstIdx[j], q);
        }
    // A masked call moved only the bones in its mask. Forgetting the sample makes the next call
    // restart, so the other bones are not summed from stale values.
    if (mask) mCurrent = -1;
    return true;
}
}  // namespace VEXOAnim
