// Delta-compressed stores and the per-frame and key channels that play them.
#include "vexo/include/cmn/vexo/anim/deltachan.h"

#include <cmath>

#include "vexo/include/cmn/vexo/anim/animsystem.h"
#include "vexo/include/cmn/vexo/anim/keysearch.h"
#include "vexo/include/cmn/vexo/vexomem.h"
#include "vexo/include/cmn/vexo/vu0math.h"

namespace VEXOAnim {
// Decodes samples stored as start values plus rows of deltas, and plays them by frame or by key.
// Row r leads from sample r to sample r + 1, so the store goes forward by adding rows and backward
// by beginning again at the start values. A channel keeps its last whole sample in mpValues, with
// its number in mSample, and updates it in place. The blend toward the next sample goes to the
// output alone, so the next step can build on the kept one.
static_assert(sizeof(FnDeltaLerpChan) <= 24 && sizeof(FnKeyQuatChan) <= 24);

int DeltaCompressedData::RowBytes() const {
    switch (width) {
        // Two values share a byte and an odd count rounds up: 5 values take 3 bytes.
        case 4: return (count + 1) >> 1;
        case 8: return count;
        case 16: return 2 * count;
        default: return 0;
    }
}

unsigned int DeltaCompressedData::Code(int r, int v) const {
    const uint8_t *row = Rows() + r * RowBytes();
    switch (width) {
        // Even values sit in the low half of the byte: 0xA3 holds 3 for value 0 and 10 for value
        // 1.
        case 4: return (v & 1) ? row[v >> 1] >> 4 : row[v >> 1] & 0xF;
        case 8: return row[v];
        default: return static_cast<unsigned int>(row[2 * v] | row[2 * v + 1] << 8);
    }
}

void DeltaCompressedData::DecompressValues(int first, int count, int from, int to, const float *in, float *out) const {
    DecompressValuesIndexed(first, count, from, to, in, out, 1, nullptr, 1.0f);
}

// indices null: value i lands at out[i], unweighted.
void DeltaCompressedData::DecompressValuesIndexed(int first, int count, int from, int to, const float *in, float *out,
                                                  int stride, const unsigned short *indices, float weight) const {
    // Nothing is written in this case, so a caller with separate buffers must fill out itself, as
    // DecompressValue does.
    if (from == to) return;
    int groups = count / stride;
    // With stride 4, value 6 is component 2 of group 1 and lands at out[indices[1] + 2].
    auto target = [&](int v) -> float & { return indices ? out[indices[v / stride] + v % stride] : out[v]; };
    // Rows are only ever added here, so a step back restarts from the start values, as does a from
    // of -1, which means nothing is decoded yet.
    bool restart = to < from || to == 0 || from == -1;
    for (int v = 0; v < groups * stride; ++v)
        if (restart)
            target(v) = Start(first + v);
        else if (in != out || indices)
            target(v) = in[v];
    if (!HasDeltas()) return;
    // Going from 1 to 3 adds rows 1 and 2; a restart to 3 adds rows 0, 1 and 2.
    for (int r = restart ? 0 : from; r < to; ++r)
        for (int v = 0; v < groups * stride; ++v)
            target(v) = indices ? target(v) + Delta(r, first + v) * weight : target(v) + Delta(r, first + v);
}

float DeltaCompressedData::DecompressValue(int first, int from, int to, float value) const {
    float out = value;
    DecompressValues(first, 1, from, to, &value, &out);
    return out;
}

const DeltaCompressedData *FnDeltaValues::StoreOf(const AnimMemoryMap *map) {
    uint32_t address;
    memcpy(&address, reinterpret_cast<const uint8_t *>(map) + 4, 4);
    return reinterpret_cast<const DeltaCompressedData *>(static_cast<uintptr_t>(address));
}

void FnDeltaValues::operator delete(void *block) { VEXOInternal::VEXOFree(block, 24); }

FnDeltaValues::~FnDeltaValues() {
    if (mpValues) MemoryPoolManager::ReleaseBlock(mpValues);
}

void FnDeltaValues::SetAnimMemoryMap(AnimMemoryMap *map) {
    unsigned int values = StoreOf(map)->count;
    // Store() still gives the old store here, so this must run before the base call. An existing
    // buffer is kept only when the new store has fewer values than the old one.
    if (!mpValues || values >= Store()->count) {
        if (mpValues) MemoryPoolManager::ReleaseBlock(mpValues);
        mpValues = static_cast<float *>(MemoryPoolManager::NewBlock(4 * values));
    }
    FnAnimMemoryMap::SetAnimMemoryMap(map);
    // The buffer holds nothing of the new store, and -1 makes the next decode restart.
    mSample = -1;
}

bool FnDeltaValues::Check(unsigned int outputs) const {
    int stride = Stride(), n = Store()->count / stride;
    if (Store()->count % stride) return false;
    // A whole group must fit: with 24 outputs and stride 4, index 20 passes and 21 fails.
    for (int g = 0; g < n; ++g)
        if (Indices()[g] + static_cast<unsigned int>(stride) > outputs) return false;
    if (mTypeId >= AnimTypeId::FnKeyLerpChan && reinterpret_cast<const uint16_t *>(mpMap)[6] < 2) return false;
    return true;
}

void FnDeltaValues::CopyOut(float *out) const {
    int stride = Stride(), n = Store()->count / stride;
    for (int g = 0; g < n; ++g)
        for (int s = 0; s < stride; ++s) out[Indices()[g] + s] = mpValues[g * stride + s];
}

bool FnDeltaChan::GetLength(float &length) const {
    length = Frames();
    return true;
}

void FnDeltaChan::EvalToPrevValues(int frame) {
    int k = frame < 0 ? 0 : frame > Frames() - 1 ? Frames() - 1 : frame;
    Store()->DecompressValues(0, Store()->count, mSample, k, mpValues, mpValues);
    mSample = k;
}

// A time at or below -2 would step from a row before row 0: it plays frame
// 0.  Between -2 and 0 frame 0 blends toward frame 1 by the time.
bool FnDeltaChan::EvalSQT(float time, float *out, const BoneMask *) {
    if (!mpValues || Frames() == 0) return false;
    if (!(time > -2)) time = 0;
    float whole = truncf(time);
    // A time past the end is capped before the cast, as converting a float too large for int is
    // undefined.
    int i = whole >= static_cast<float>(Frames()) ? Frames() : static_cast<int>(whole);
    EvalToPrevValues(i);
    if (time != whole && i + 1 < Frames()) {
        // At time 2.25 the kept sample is frame 2, and out gets it plus a quarter of row 2.
        Store()->DecompressValuesIndexed(0, Store()->count, i, i + 1, mpValues, out, Stride(), Indices(), time - whole);
    } else {
        CopyOut(out);
    }
    return true;
}

bool FnDeltaLerpChan::EvalVel2D(float time, float *out) {
    Eval(time, time, out);
    return true;
}

bool FnDeltaLerpChan::EvalWeights(float time, float *out) {
    Eval(time, time, out);
    return true;
}

const uint16_t *FnKeyDeltaChan::Keys() const {
    uint32_t address;
    memcpy(&address, reinterpret_cast<const uint8_t *>(mpMap) + 8, 4);
    return reinterpret_cast<const uint16_t *>(static_cast<uintptr_t>(address));
}

bool FnKeyDeltaChan::GetLength(float &length) const {
    // Sample 0 has no stored time, so K samples have K - 1 times. With 3 samples, times 5 and 12
    // give a length of 13.
    length = static_cast<float>(KeyCount() >= 2 ? Keys()[KeyCount() - 2] + 1 : 0);
    return true;
}

void FnKeyDeltaChan::EvalToPrevValues(int key) {
    Store()->DecompressValues(0, Store()->count, mSample, key, mpValues, mpValues);
    mSample = key;
}

int FnKeyDeltaChan::FindLowerKey(float time) const {
    if (time < static_cast<float>(Keys()[0])) return 0;
    return FindKeyAfter(Keys(), KeyCount(), truncf(time), mSample - 1);
}

bool FnKeyDeltaChan::EvalSQT(float time, float *out, const BoneMask *) {
    int K = KeyCount();
    if (!mpValues || K < 2) return false;
    int k = FindLowerKey(time);
    EvalToPrevValues(k);
    float t0 = k == 0 ? 0.0f : static_cast<float>(Keys()[k - 1]);
    if (time == t0 || k == K - 1 || (k == 0 && time < 0)) {
        CopyOut(out);
        return true;
    }
    // With times 5 and 12, time 6.75 lies after sample 1 and f is 1.75 / 7 = 0.25.
    float f = (time - t0) / (static_cast<float>(Keys()[k]) - t0);
    const DeltaCompressedData *store = Store();
    if (mTypeId == AnimTypeId::FnKeyLerpChan) {
        store->DecompressValuesIndexed(0, store->count, k, k + 1, mpValues, out, 1, Indices(), f);
        return true;
    }
    for (int q = 0; q < store->count / 4; ++q) {
        // The slerp takes two whole quaternions, so the next one is decoded unweighted into a
        // local and mpValues stays at sample k.
        alignas(16) COORD4 next, from, blended;
        store->DecompressValues(4 * q, 4, k, k + 1, mpValues + 4 * q, &next.x);
        memcpy(&from, mpValues + 4 * q, 16);
        VEXO::VU0_fastqslerp(from, next, blended, f);
        memcpy(out + Indices()[q], &blended, 16);
    }
    return true;
}
}  // namespace VEXOAnim
