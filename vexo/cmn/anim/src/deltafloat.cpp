// The delta float channels.
#include "vexo/include/cmn/vexo/anim/deltafloat.h"

#include <cmath>
#include <utility>

#include "vexo/include/cmn/vexo/anim/animsystem.h"
#include "vexo/include/cmn/vexo/anim/keysearch.h"
#include "vexo/include/cmn/vexo/anim/skeleton.h"
#include "vexo/include/cmn/vexo/vexomem.h"

namespace VEXOAnim {
// Plays float tracks quantised in groups, where a group opens with a full 16-bit row and goes on
// with 8-bit delta rows. DeltaFloatLayout finds the quantisation, groups and constants, which
// follow one another behind the record. EvalSQT makes the buffers on first use and leads to
// Evaluate, which keeps sample mCurrent in mpA and, after a blend, the following sample in mpB.
// Playing forward can then go on from these instead of decoding a group again. What the buffers
// hold is good for one mask, remembered in mpMask.
static_assert(sizeof(FnDeltaF1) <= 48 && sizeof(FnDeltaF3) <= 48);

namespace {
const float INV65535 = 1.0f / 65535.0f;
const float INV255 = 1.0f / 255.0f;

template <typename T>
const T *at(uint32_t address) {
    return reinterpret_cast<const T *>(static_cast<uintptr_t>(address));
}
uint16_t u16(const uint8_t *p) {
    uint16_t v;
    memcpy(&v, p, 2);
    return v;
}
int even(int n) { return (n + 1) & ~1; }
// Rounds up to 16 bytes, so the block must have 15 bytes to spare.
float *aligned(void *block) { return reinterpret_cast<float *>((reinterpret_cast<uintptr_t>(block) + 15) & ~uintptr_t(15)); }
// A pose has 12 floats per bone, so output 28 belongs to bone 2.
bool boneSet(const BoneMask *mask, unsigned int index) { return !mask || mask->IsSet(static_cast<int>(index / 12)); }
}  // namespace

DeltaFloatLayout::DeltaFloatLayout(const DeltaFloatRecord *record, int components) : r(record), c(components) {
    // One full row and 2^shift - 1 delta rows, padded so that the next full row starts at an even
    // offset. With a full row of 6 bytes, delta rows of 3 and shift 2, 6 + 9 = 15 becomes 16.
    groupBytes = even(FullBytes() + ((1 << (r->shift & 31)) - 1) * DeltaBytes());
}
const uint16_t *DeltaFloatLayout::Indices() const { return at<uint16_t>(r->indices); }
const uint16_t *DeltaFloatLayout::KeyTimes() const { return at<uint16_t>(r->keyTimes); }
const uint8_t *DeltaFloatLayout::Quantisation(int track) const {
    // Each track has 12 * c bytes: c float minimums, c float ranges, then c 16-bit bases and c
    // 16-bit spans for its deltas.
    return reinterpret_cast<const uint8_t *>(r + 1) + track * 12 * c;
}
const uint8_t *DeltaFloatLayout::Group(int g) const { return Quantisation(r->tracks) + g * groupBytes; }
const uint16_t *DeltaFloatLayout::ConstantIndices() const {
    // The last group may be short. 10 samples with shift 2 give 2 whole groups and 2 samples over,
    // stored as one full row and one delta row.
    int whole = r->samples >> r->shift, rest = r->samples & ((1 << r->shift) - 1);
    const uint8_t *end = Group(whole) + (rest ? even(FullBytes() + (rest - 1) * DeltaBytes()) : 0);
    return reinterpret_cast<const uint16_t *>(end);
}
const float *DeltaFloatLayout::ConstantValues() const {
    uintptr_t end = reinterpret_cast<uintptr_t>(ConstantIndices() + r->constants);
    uintptr_t base = reinterpret_cast<uintptr_t>(r);
    return reinterpret_cast<const float *>(base + ((end - base + 3) & ~uintptr_t(3)));
}

template <int C>
FnDeltaFloat<C>::~FnDeltaFloat() {
    // mpTable is set last, and only when the three blocks were obtained, so it stands for all of
    // them.
    if (!mpTable) return;
    MemoryPoolManager::ReleaseBlock(mpBlockA);
    MemoryPoolManager::ReleaseBlock(mpBlockB);
    MemoryPoolManager::ReleaseBlock(mpTable);
}

template <int C>
void FnDeltaFloat<C>::SetAnimMemoryMap(AnimMemoryMap *map) {
    FnAnimMemoryMap::SetAnimMemoryMap(map);
    mCurrent = mNext = -1;
    mRefused = map && Record()->tracks > MAXTRACKS;
}

template <int C>
bool FnDeltaFloat<C>::Check(unsigned int outputs) const {
    const DeltaFloatRecord *r = Record();
    // A keyed record needs 2 samples because GetLength reads the time at samples - 2.
    if (r->tracks > MAXTRACKS || r->shift > 15 || (r->keyTimes && r->samples < 2)) return false;
    DeltaFloatLayout l(r, C);
    for (int t = 0; t < r->tracks; ++t)
        if (static_cast<unsigned int>(l.Indices()[t] + C) > outputs || (C == 3 && l.Indices()[t] % 4)) return false;
    for (int t = 0; t < r->constants; ++t)
        if (static_cast<unsigned int>(l.ConstantIndices()[t] + C) > outputs) return false;
    return true;
}

template <int C>
bool FnDeltaFloat<C>::GetLength(float &length) const {
    const DeltaFloatRecord *r = Record();
    if (!r->keyTimes) {
        length = r->samples;
    } else {
        length = static_cast<uint16_t>(at<uint16_t>(r->keyTimes)[r->samples - 2] + 1);
    }
    return true;
}

template <int C>
void FnDeltaFloat<C>::Eval(float, float time, float *out) {
    EvalSQT(time, out, nullptr);
}

template <int C>
bool FnDeltaFloat<C>::EvalVel2D(float time, float *out) {
    Eval(time, time, out);
    return true;
}

template <int C>
bool FnDeltaFloat<C>::EvalWeights(float time, float *out) {
    Eval(time, time, out);
    return true;
}

template <int C>
bool FnDeltaFloat<C>::InitBuffersAsRequired() {
    const DeltaFloatRecord *r = Record();
    // A record of constants alone needs no buffers.
    if (r->tracks == 0 || mpTable) return true;
    unsigned int row = C == 1 ? 4 : 16;
    mpBlockA = MemoryPoolManager::NewBlock(row * r->tracks + 15);
    mpBlockB = MemoryPoolManager::NewBlock(row * r->tracks + 15);
    float *table = static_cast<float *>(MemoryPoolManager::NewBlock(16 * C * r->tracks));
    // Gives back whatever was obtained and leaves mpTable null, so the next evaluation tries
    // again.
    if (!mpBlockA || !mpBlockB || !table) {
        for (void *b : {mpBlockA, mpBlockB, static_cast<void *>(table)})
            if (b) MemoryPoolManager::ReleaseBlock(b);
        mpBlockA = mpBlockB = nullptr;
        return false;
    }
    mpA = aligned(mpBlockA);
    mpB = aligned(mpBlockB);
    DeltaFloatLayout l(r, C);
    for (int t = 0; t < r->tracks; ++t) {
        const uint8_t *q = l.Quantisation(t);
        float *d = table + 4 * C * t;
        for (int c = 0; c < C; ++c) {
            float minimum, range;
            memcpy(&minimum, q + 4 * c, 4);
            memcpy(&range, q + 4 * C + 4 * c, 4);
            float base = u16(q + 8 * C + 2 * c), span = u16(q + 10 * C + 2 * c);
            d[c] = minimum;
            d[C + c] = range * INV65535;
            // The base maps to -range up to +range: with range 10, base 0 gives -10 and 65535
            // gives +10. The span then adds up to twice the range over the 255 steps of a delta
            // byte.
            d[2 * C + c] = (base * INV65535 + base * INV65535) * range - range;
            d[3 * C + c] = (span * INV65535 + span * INV65535) * range * INV255;
        }
    }
    mpTable = table;
    return true;
}

template <int C>
void FnDeltaFloat<C>::Forget() {
    mCurrent = mNext = -1;
}

template <int C>
bool FnDeltaFloat<C>::EvalSQT(float time, float *out, const BoneMask *mask) {
    if (mRefused || !InitBuffersAsRequired()) return false;
    if (mask) return EvalSQTMask(time, out, mask);
    return Evaluate(time, out, nullptr);
}

template <int C>
bool FnDeltaFloat<C>::EvalSQTMask(float time, float *out, const BoneMask *mask) {
    if (mRefused || !InitBuffersAsRequired()) return false;
    return Evaluate(time, out, mask);
}

// The buffers hold C floats per track in rows of 1 (C = 1) or 4 floats.
template <int C>
bool FnDeltaFloat<C>::Evaluate(float time, float *out, const BoneMask *mask) {
    const DeltaFloatRecord *r = Record();
    const DeltaFloatLayout l(r, C);
    const int K = r->samples, N = r->tracks, S = r->shift, ROW = C == 1 ? 1 : 4;
    if (mask != mpMask) {
        // Bones outside the mask are skipped in the buffers and keep old values there, so samples
        // decoded for one mask cannot serve another.
        Forget();
        mpMask = mask;
    }
    if (K > 0 && N > 0) {
        // The sample k and the fraction toward sample k + 1.
        float whole = truncf(time);
        int k;
        float f;
        bool exact;
        if (!r->keyTimes) {
            // A NaN or a time of -1 and below gives sample 0, and a time past the end is capped
            // before the cast to int.
            k = !(whole >= 0) ? 0 : whole >= static_cast<float>(K - 1) ? K - 1 : static_cast<int>(whole);
            f = time - whole;
            exact = time == whole;
        } else {
            const uint16_t *keys = l.KeyTimes();
            k = FindKeyAfter(keys, K, whole, mCurrent - 1);
            if (k == 0) {
                f = time / static_cast<float>(keys[0]);
                exact = time == 0;
            } else {
                float from = keys[k - 1];
                // There are K - 1 stored times, so the last sample must not read keys[k]. Its
                // divisor becomes 0, but f then goes unused, as the last sample is copied and not
                // blended.
                f = (time - from) / (static_cast<float>(k < K - 1 ? keys[k] : keys[k - 1]) - from);
                exact = time == from;
            }
        }
        const uint16_t *index = l.Indices();
        const float *table = mpTable;
        auto full = [&](const uint8_t *group, float *buffer) {
            for (int t = 0; t < N; ++t) {
                if (!boneSet(mask, index[t])) continue;
                for (int c = 0; c < C; ++c)
                    buffer[ROW * t + c] =
                        static_cast<float>(u16(group + 2 * (C * t + c))) * table[4 * C * t + C + c] + table[4 * C * t + c];
            }
        };
        auto delta = [&](const uint8_t *row, int t, int c) {
            return static_cast<float>(row[C * t + c]) * table[4 * C * t + 3 * C + c] + table[4 * C * t + 2 * C + c];
        };
        // Row j leads from position j - 1 to position j; position 0 is the full row, so j starts
        // at 1.
        auto deltaRow = [&](int g, int j) { return l.Group(g) + l.FullBytes() + (j - 1) * l.DeltaBytes(); };
        // With S = 2, sample 6 is position 2 of group 1: the full row of that group plus 2 delta
        // rows.
        const int positions = (1 << S) - 1, g = k >> S, j = k & positions;
        // B already holds this sample, so the buffers trade places. The raw blocks swap too, which
        // keeps each aligned pointer with its block, and mNext is cleared because B now holds the
        // older sample.
        if (k == mNext) {
            std::swap(mpA, mpB);
            std::swap(mpBlockA, mpBlockB);
            mNext = -1;
        } else {
            int p = 0;
            // The sample in A can be carried on only within its group, and backward only when the
            // global flag allows it. Without a mask, position 0 is read afresh from the full row
            // instead of being summed back.
            bool keep = mCurrent >= 0 && (mCurrent >> S) == g && (mask || j != 0) &&
                        !(k < mCurrent && !gReverseDeltaSumEnabled);
            if (keep) {
                p = mCurrent & positions;
            } else {
                full(l.Group(g), mpA);
            }
            // From position 1 to 3 this adds rows 2 and 3; the loop below goes the other way,
            // taking off row 3 and then row 2.
            for (; p < j; ++p) {
                const uint8_t *row = deltaRow(g, p + 1);
                for (int t = 0; t < N; ++t)
                    if (boneSet(mask, index[t]))
                        for (int c = 0; c < C; ++c) mpA[ROW * t + c] = mpA[ROW * t + c] + delta(row, t, c);
            }
            for (; p > j; --p) {
                const uint8_t *row = deltaRow(g, p);
                for (int t = 0; t < N; ++t)
                    if (boneSet(mask, index[t]))
                        for (int c = 0; c < C; ++c) mpA[ROW * t + c] = mpA[ROW * t + c] - delta(row, t, c);
            }
        }
        mCurrent = k;
        if (exact || k == K - 1) {
            for (int t = 0; t < N; ++t)
                if (boneSet(mask, index[t]))
                    for (int c = 0; c < C; ++c) out[index[t] + c] = mpA[ROW * t + c];
        } else {
            int n = k + 1;
            // B is reused while it holds sample n: without key times, 3.2 and 3.7 both blend
            // toward sample 4.
            if (mNext != n) {
                // No delta row leads from one group to the next, so the first sample of a group
                // comes from its full row. With S = 2 that is the step from sample 3 to 4.
                if ((n >> S) != g) {
                    full(l.Group(n >> S), mpB);
                } else {
                    const uint8_t *row = deltaRow(g, j + 1);
                    for (int t = 0; t < N; ++t)
                        if (boneSet(mask, index[t]))
                            for (int c = 0; c < C; ++c) mpB[ROW * t + c] = mpA[ROW * t + c] + delta(row, t, c);
                }
                mNext = n;
            }
            // One blend for both ways of reaching B, so a cached B gives the
            // same bits as a fresh one.
            for (int t = 0; t < N; ++t)
                if (boneSet(mask, index[t]))
                    for (int c = 0; c < C; ++c) {
                        float a = mpA[ROW * t + c];
                        out[index[t] + c] = a + (mpB[ROW * t + c] - a) * f;
                    }
        }
    }
    // Outside the test for tracks and samples, so a record of constants alone still plays.
    const uint16_t *constIndex = l.ConstantIndices();
    const float *constValue = l.ConstantValues();
    for (int t = 0; t < r->constants; ++t)
        for (int c = 0; c < C; ++c) memcpy(&out[constIndex[t] + c], &constValue[C * t + c], 4);
    return true;
}

template <int C>
void *FnDeltaFloat<C>::operator new(size_t size) {
    return VEXOInternal::VEXOMalloc(static_cast<unsigned int>(size), C == 1 ? "VEXOAnim::FnDeltaF1 new" : "VEXOAnim::FnDeltaF3 new");
}
template <int C>
void *FnDeltaFloat<C>::operator new[](size_t size) {
    return VEXOInternal::VEXOMalloc(static_cast<unsigned int>(size),
                                    C == 1 ? "VEXOAnim::FnDeltaF1 new[]" : "VEXOAnim::FnDeltaF3 new[]");
}
template <int C>
void *FnDeltaFloat<C>::operator new(size_t size, const char *tag) {
    return VEXOInternal::VEXOMalloc(static_cast<unsigned int>(size), tag);
}
template <int C>
void FnDeltaFloat<C>::operator delete(void *block) {
    // The assertion at the top keeps the object within the 48 bytes given back.
    VEXOInternal::VEXOFree(block, 48);
}
template <int C>
void FnDeltaFloat<C>::operator delete[](void *block) {
    VEXOInternal::VEXOFree(block, 48);
}

// The member bodies are defined here, so other files can link to just the forms instantiated
// below.
template class FnDeltaFloat<1>;
template class FnDeltaFloat<3>;
}  // namespace VEXOAnim
