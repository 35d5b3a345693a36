// The fast delta-quaternion channel: buffer A holds the current sample,
// buffer B the next one, and forward play exchanges them.
#include "vexo/include/cmn/vexo/anim/deltaqfast.h"

#include <initializer_list>

#include "vexo/include/cmn/vexo/anim/animsystem.h"
#include "vexo/include/cmn/vexo/anim/deltasampling.h"
#include "vexo/include/cmn/vexo/anim/skeleton.h"

namespace VEXOAnim {
namespace {
// C16 and C12 stretch a 16-bit or 12-bit code over 0..2, so subtracting 1 gives -1..1. C6 turns a
// 6-bit code into a fraction 0..1 of a bone's delta range.
constexpr float C16 = static_cast<float>(2.0 / 65535.0);
constexpr float C12 = static_cast<float>(2.0 / 4095.0);
constexpr float C6 = static_cast<float>(1.0 / 63.0);

// A null mask selects every bone.
bool inMask(const BoneMask *mask, int bone) { return !mask || mask->IsSet(bone); }

// Rounds up to the next multiple of 16: an address ending in 0x08 becomes one ending in 0x10. This
// can skip up to 15 bytes, which the blocks must have to spare, and the raw pointer has to be kept
// for the release.
COORD4 *aligned(void *raw) { return reinterpret_cast<COORD4 *>((reinterpret_cast<uintptr_t>(raw) + 15) & ~uintptr_t{15}); }

uint64_t sampleBytes(const DeltaQFast &r) { return DeltaSampling::SampleBytes(r.animated, r.groupShift, r.count, 6, 3); }
}  // namespace

// A minimum lands in -1..1, but a range is a width, so it gets no -1 and lies in 0..2. The loop
// reaches the four components through a pointer to x, so they must lie in x, y, z, w order.
void DeltaQFastMinRange::UnQuantize(DeltaQFastMinRangef &out) const {
    float *m = &out.min.x, *r = &out.range.x;
    for (int i = 0; i < 4; ++i) {
        m[i] = static_cast<float>(min[i]) * C16 - 1.0f;
        r[i] = static_cast<float>(range[i]) * C16;
    }
}

// Each 16-bit word keeps one component in its upper 12 bits and a third of w in its lower four,
// with a's nibble the highest. Low nibbles 1, 2 and 3 give the code 0x123 = 291, so w is 291 * 2 /
// 4095 - 1, about -0.858.
void DeltaQFastPhysical::UnQuantize(COORD4 &out) const {
    out.x = static_cast<float>(a >> 4) * C12 - 1.0f;
    out.y = static_cast<float>(b >> 4) * C12 - 1.0f;
    out.z = static_cast<float>(c >> 4) * C12 - 1.0f;
    out.w = static_cast<float>(((a & 15) << 8) + ((b & 15) << 4) + (c & 15)) * C12 - 1.0f;
}

const uint16_t *DeltaQFast::Keys() const { return reinterpret_cast<const uint16_t *>(DeltaSampling::Address(keyTimes)); }
const uint8_t *DeltaQFast::Bones() const { return DeltaSampling::Address(boneList); }
// The record is laid out end to end: an 18-byte header, 16 bytes of minimum and range per animated
// bone, the samples, then the constant bones' indices and values. The accessors below each start
// where the previous part ends, so a change of size in one moves all that follow.
const DeltaQFastMinRange *DeltaQFast::MinRanges() const {
    return reinterpret_cast<const DeltaQFastMinRange *>(reinterpret_cast<const uint8_t *>(this) + 18);
}
const uint8_t *DeltaQFast::SampleData() const { return reinterpret_cast<const uint8_t *>(this) + 18 + 16 * animated; }
const uint8_t *DeltaQFast::GetConstBoneIdx() const { return SampleData() + sampleBytes(*this); }
const DeltaQFastPhysical *DeltaQFast::GetConstPhysical() const {
    return reinterpret_cast<const DeltaQFastPhysical *>(DeltaSampling::ConstantValues(GetConstBoneIdx(), constant));
}
// Measures the same layout from the start of the record as a byte count, so that CheckRecord can
// compare it with the space there is.
uint64_t DeltaQFast::Extent() const {
    return DeltaSampling::ConstantsEnd(18 + 16 * uint64_t{animated} + sampleBytes(*this), constant);
}

// An index of -1 means that the buffer holds no decoded sample, which forces a full decode at the
// first evaluation.
FnDeltaQFast::FnDeltaQFast()
    : FnAnimMemoryMap(AnimTypeId::FnDeltaQFast),
      mpMinRange(nullptr),
      mpSamples(nullptr),
      mGroupStride(-1),
      mCurrent(-1),
      mpRawA(nullptr),
      mpA(nullptr),
      mNext(-1),
      mpRawB(nullptr),
      mpB(nullptr),
      mpConstIdx(nullptr),
      mpConstValues(nullptr),
      mpLastMask(nullptr) {}

FnDeltaQFast::~FnDeltaQFast() {
    // InitBuffers leaves either all three blocks or none, so mpRawA answers for mpMinRange too.
    // mpA and mpB point into the raw blocks and are not released themselves.
    if (mpRawA) {
        MemoryPoolManager::ReleaseBlock(mpRawA);
        MemoryPoolManager::ReleaseBlock(mpMinRange);
    }
    if (mpRawB) MemoryPoolManager::ReleaseBlock(mpRawB);
}

bool FnDeltaQFast::GetLength(float &length) const {
    length = DeltaSampling::Length(Record()->count, Record()->Keys());
    return true;
}

// The order of the tests matters. The header must lie inside the bounds before Extent reads its
// counts, and the whole extent must fit before the constant bone list behind the samples is read.
bool FnDeltaQFast::CheckRecord(const AnimMemoryMap *record, int boneCount, const void *begin, const void *end) {
    auto *r = static_cast<const DeltaQFast *>(record);
    return r && DeltaSampling::Inside(r, sizeof(DeltaQFast), begin, end) && r->animated <= MAXBONES &&
           DeltaSampling::CheckRecord(r, r->Extent(), r->count, r->groupShift, r->keyTimes, r->boneList, r->animated,
                                      boneCount, begin, end) &&
           DeltaSampling::CheckBones(r->GetConstBoneIdx(), r->constant, boneCount);
}

void FnDeltaQFast::SetAnimMemoryMap(AnimMemoryMap *map) {
    // InitBuffers reads the record through the map, so the map has to be set first.
    mpMap = map;
    InitBuffers();
}

void FnDeltaQFast::InitBuffers() {
    const DeltaQFast &r = *Record();
    int nb = r.animated;
    // These pointers lead into the record and are not owned, so the record must outlive the
    // channel's use of them.
    mpSamples = r.SampleData();
    mpConstIdx = r.GetConstBoneIdx();
    mpConstValues = r.GetConstPhysical();
    mGroupStride = static_cast<int>(DeltaSampling::GroupStride(nb, r.groupShift, 6, 3));
    // A record with constant bones alone needs no buffers; Evaluate then goes straight to the
    // constants.
    if (!nb) return;
    mpRawA = MemoryPoolManager::NewBlock(16 * nb + 15);
    mpRawB = MemoryPoolManager::NewBlock(16 * nb + 15);
    mpMinRange = static_cast<DeltaQFastMinRangef *>(MemoryPoolManager::NewBlock(32 * nb));
    // Without room in the pool the channel stays unbound and evaluates to
    // nothing.
    if (!mpRawA || !mpRawB || !mpMinRange) {
        for (void *b : {mpRawA, mpRawB, static_cast<void *>(mpMinRange)})
            if (b) MemoryPoolManager::ReleaseBlock(b);
        // Evaluate tests mpRawA and returns false when it is null, and the destructor skips blocks
        // already given back here.
        mpRawA = mpRawB = nullptr;
        mpMinRange = nullptr;
        return;
    }
    mpA = aligned(mpRawA);
    mpB = aligned(mpRawB);
    // The ranges are unpacked once, so that Delta has no 16-bit codes to convert for every bone
    // and row.
    for (int i = 0; i < nb; ++i) r.MinRanges()[i].UnQuantize(mpMinRange[i]);
}

const DeltaQFastPhysical *FnDeltaQFast::Group(int g) const {
    return reinterpret_cast<const DeltaQFastPhysical *>(mpSamples + g * mGroupStride);
}

// A group holds one full 6-byte sample per bone, then rows of 3-byte deltas; row j leads from
// sample j of the group to sample j + 1. With 10 bones, row 2 of bone 3 starts at 60 + 3 * 23 =
// 129 bytes.
COORD4 FnDeltaQFast::Delta(const DeltaQFastPhysical *group, int row, int i) const {
    int nb = Record()->animated;
    const uint8_t *e = reinterpret_cast<const uint8_t *>(group) + 6 * nb + 3 * (nb * row + i);
    const DeltaQFastMinRangef &m = mpMinRange[i];
    // The two low bits of each byte join into w's 6-bit code, the first byte's being the highest:
    // 3, 2 and 1 give 48 + 8 + 1 = 57, or 57/63 of the range.
    float w = static_cast<float>(((e[0] & 3) << 4) + ((e[1] & 3) << 2) + (e[2] & 3)) * C6;
    return COORD4{m.min.x + m.range.x * (static_cast<float>(e[0] >> 2) * C6),
                  m.min.y + m.range.y * (static_cast<float>(e[1] >> 2) * C6),
                  m.min.z + m.range.z * (static_cast<float>(e[2] >> 2) * C6), m.min.w + m.range.w * w};
}

static void add(COORD4 &q, const COORD4 &d) {
    q.x += d.x;
    q.y += d.y;
    q.z += d.z;
    q.w += d.w;
}

static void sub(COORD4 &q, const COORD4 &d) {
    q.x -= d.x;
    q.y -= d.y;
    q.z -= d.z;
    q.w -= d.w;
}

// Moves the buffer from sample from to sample to within one group: 2 to 5 adds rows 2, 3 and 4.
// The sums are plain component sums and are not normalised here.
void FnDeltaQFast::AddDeltaMask(const DeltaQFastPhysical *group, const DeltaQFast *record, int from, int to,
                                COORD4 *buffer, const BoneMask *mask) {
    const uint8_t *bones = record->Bones();
    for (int j = from; j < to; ++j)
        for (int i = 0; i < record->animated; ++i)
            if (inMask(mask, bones[i])) add(buffer[i], Delta(group, j, i));
}

// Undoes AddDeltaMask in the opposite order: 5 to 2 takes off rows 4, 3 and 2. Float rounding can
// leave a slightly different value from the one reached going forward.
void FnDeltaQFast::SubDeltaMask(const DeltaQFastPhysical *group, const DeltaQFast *record, int from, int to,
                                COORD4 *buffer, const BoneMask *mask) {
    const uint8_t *bones = record->Bones();
    for (int j = from - 1; j >= to; --j)
        for (int i = record->animated - 1; i >= 0; --i)
            if (inMask(mask, bones[i])) sub(buffer[i], Delta(group, j, i));
}

void FnDeltaQFast::AddDelta(const DeltaQFastPhysical *group, const DeltaQFast *record, int from, int to,
                            COORD4 *buffer) {
    AddDeltaMask(group, record, from, to, buffer, nullptr);
}

void FnDeltaQFast::SubDelta(const DeltaQFastPhysical *group, const DeltaQFast *record, int from, int to,
                            COORD4 *buffer) {
    SubDeltaMask(group, record, from, to, buffer, nullptr);
}

// Decodes the first sample of group g. Bones outside the mask keep whatever the buffer held
// before.
void FnDeltaQFast::Full(int g, const BoneMask *mask, COORD4 *buffer) {
    const DeltaQFastPhysical *group = Group(g);
    const uint8_t *bones = Record()->Bones();
    for (int i = 0; i < Record()->animated; ++i)
        if (inMask(mask, bones[i])) group[i].UnQuantize(buffer[i]);
}

// Brings B to the sample after the one in A, which stands at position p of group g. With groups of
// four, sample 3 is followed by 4, the full sample of the next group, while sample 2 is followed
// by A plus row 2.
void FnDeltaQFast::UpdateNextQsMask(const DeltaQFast *record, int next, int g, int p, const BoneMask *mask) {
    if (mNext == next) return;
    uint32_t k = record->groupShift;
    if ((next >> k) != g) {
        Full(next >> k, mask, mpB);
    } else {
        const DeltaQFastPhysical *group = Group(g);
        const uint8_t *bones = record->Bones();
        for (int i = 0; i < record->animated; ++i) {
            if (!inMask(mask, bones[i])) continue;
            mpB[i] = mpA[i];
            add(mpB[i], Delta(group, p, i));
        }
    }
    mNext = next;
}

void FnDeltaQFast::UpdateNextQs(const DeltaQFast *record, int next, int g, int p) {
    UpdateNextQsMask(record, next, g, p, nullptr);
}

bool FnDeltaQFast::EvalSQT(float t, float *pose, const BoneMask *mask) {
    if (mask) return EvalSQTMask(t, pose, mask);
    // A masked evaluation decoded only the selected bones, so its buffers cannot serve the whole
    // skeleton and both samples are dropped.
    if (mpLastMask) {
        mpLastMask = nullptr;
        mCurrent = mNext = -1;
    }
    return Evaluate(t, pose, nullptr);
}

bool FnDeltaQFast::EvalSQTMask(float t, float *pose, const BoneMask *mask) {
    // Masks are told apart by address. A different one may select bones that were not decoded, so
    // decoding starts again.
    if (mask != mpLastMask) {
        mpLastMask = mask;
        mCurrent = mNext = -1;
    }
    return Evaluate(t, pose, mask);
}

// Both evaluations: without a mask a group's first sample is always decoded
// afresh, with one it is reached by stepping back as any other.
bool FnDeltaQFast::Evaluate(float t, float *pose, const BoneMask *mask) {
    const DeltaQFast &r = *Record();
    if (r.animated && !mpRawA) return false;
    if (r.animated) {
        const uint16_t *keys = r.Keys();
        const uint8_t *bones = r.Bones();
        uint32_t k = r.groupShift;
        int f = DeltaSampling::Frame(t);
        int s = DeltaSampling::SampleIndex(f, r.count, keys, mCurrent);
        // Splits the sample into its group and its place there: with a shift of 3, sample 13 is
        // place 5 of group 1.
        int g = s >> k, p = s & ((1 << k) - 1);
        // The wanted sample is already in B, so the buffers change places without decoding. The
        // raw pointers move along with the aligned ones, and B now holds the old sample, ready for
        // a step back.
        if (mNext == s) {
            COORD4 *swap = mpA;
            mpA = mpB;
            mpB = swap;
            void *raw = mpRawA;
            mpRawA = mpRawB;
            mpRawB = raw;
            mNext = mCurrent;
        } else {
            // On a single step back, A is just what B needs as the next sample. It must be copied
            // before A is changed below.
            if (mCurrent == s + 1) {
                for (int i = 0; i < r.animated; ++i) mpB[i] = mpA[i];
                mNext = s + 1;
            }
            int c = 0;
            // Deltas connect samples of one group only, so a new group starts from its full
            // sample. Otherwise A moves from place c to p: going from sample 13 to 10 with a shift
            // of 3 takes off rows 4, 3 and 2.
            if (mCurrent == -1 || (mCurrent >> k) != g || (!mask && p == 0) ||
                (s < mCurrent && !IsReverseDeltaSumEnabled())) {
                Full(g, mask, mpA);
            } else {
                c = mCurrent & ((1 << k) - 1);
            }
            if (c < p) AddDeltaMask(Group(g), &r, c, p, mpA, mask);
            if (c > p) SubDeltaMask(Group(g), &r, c, p, mpA, mask);
        }
        mCurrent = s;
        float a = 0.0f;
        bool lerp = DeltaSampling::Weight(t, f, s, r.count, keys, a);
        // Weight returns false on the last sample, so s + 1 is never decoded past the end.
        if (lerp) UpdateNextQsMask(&r, s + 1, g, p, mask);
        for (int i = 0; i < r.animated; ++i) {
            if (!inMask(mask, bones[i])) continue;
            DeltaSampling::StoreRotation(pose, bones[i], lerp ? DeltaSampling::Lerp(mpA[i], mpB[i], a) : mpA[i]);
        }
    }
    // Constant bones have one value and no cached state; they are decoded at each call and obey
    // the mask too.
    for (int j = 0; j < r.constant; ++j)
        if (inMask(mask, mpConstIdx[j])) {
            COORD4 q;
            mpConstValues[j].UnQuantize(q);
            DeltaSampling::StoreRotation(pose, mpConstIdx[j], q);
        }
    return true;
}
}  // namespace VEXOAnim
