/*
 * Checks the one- and three-component delta float channels bit for bit against a slow decoder that
 * keeps no state between calls. A fixture draws or sets track tables and sample rows, encodes them
 * into a record, and a channel bound to that record is evaluated beside the reference on the same
 * times and masks. Random walks move time forwards, backwards and by jumps, since whatever a
 * channel carries from one call to the next must not alter its output. Further tests cover
 * single-sample, constant-only, keyed and oversized records. The reverse-sum switch is global, so
 * walks set it first and teardown puts it back on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "tests/vexo/cmn/support/vexoenv.h"
#include "tools/lib/animchannels.h"
#include "vexo/include/cmn/vexo/anim/animsystem.h"
#include "vexo/include/cmn/vexo/anim/deltafloat.h"
#include "vexo/include/cmn/vexo/anim/skeleton.h"

namespace {
using namespace VEXOAnim;

// A record with its tables, and a decoder that rebuilds every sample from
// its group's full sample.
struct Fixture {
    // C is the number of floats per track, S the group shift: one sample in every 2^S is stored in
    // full.
    int C = 1, S = 0;
    std::vector<DELTAFLOATTRACK> tracks;
    std::vector<std::vector<uint16_t>> codes;
    std::vector<uint16_t> indices, keys, constIndices;
    std::vector<float> constValues;
    std::vector<uint8_t> record;

    // Run this again after changing any table, and bind the channel afterwards, because the record
    // bytes are replaced. The addresses of indices and keys go in as 32 bits, so those two buffers
    // must lie in the low 4 GB and must not be reallocated while the record is used.
    void encode() {
        uint32_t keyAddress = keys.empty() ? 0 : static_cast<uint32_t>(reinterpret_cast<uintptr_t>(keys.data()));
        record = ANIMCHANNELS_deltaFloat(C, 7, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(indices.data())),
                                         keyAddress, static_cast<uint8_t>(S), tracks, codes, constIndices, constValues);
    }
    AnimMemoryMap *map() { return reinterpret_cast<AnimMemoryMap *>(record.data()); }

    // Sample k is the group's full sample plus the delta rows after it, added in order: with S = 2
    // and k = 6 it starts at row 4 and adds rows 5 and 6. The order of the float operations
    // matters, since results are compared by their bits.
    float value(int k, int t, int c) const {
        const DELTAFLOATTRACK &q = tracks[t];
        const float inv = 1.0f / 65535.0f;
        float scale = q.range[c] * inv;
        float offset = (q.base[c] * inv + q.base[c] * inv) * q.range[c] - q.range[c];
        // With base 0 and span 65535 a delta byte covers -range to +range: 0 gives the offset
        // alone, -range, and 255 adds twice the range to it.
        float dscale = (q.span[c] * inv + q.span[c] * inv) * q.range[c] * (1.0f / 255.0f);
        int start = k >> S << S;
        float v = static_cast<float>(codes[start][C * t + c]) * scale + q.minimum[c];
        for (int p = start + 1; p <= k; ++p) v = v + (static_cast<float>(codes[p][C * t + c]) * dscale + offset);
        return v;
    }
    void reference(float time, float *out, const BoneMask *mask) const {
        int K = static_cast<int>(codes.size()), k;
        float f;
        bool exact;
        float whole = truncf(time);
        if (keys.empty()) {
            // Truncation is toward zero and only k is clamped, so -2.5 gives sample 0 with f =
            // -0.5, which extrapolates away from sample 1, while -3 counts as exact and gives
            // sample 0 itself.
            k = whole < 0 ? 0 : whole > K - 1 ? K - 1 : static_cast<int>(whole);
            f = time - whole;
            exact = time == whole;
        } else {
            // Sample 0 stands at time 0 and keys[k - 1] is the time of sample k. With three
            // samples, keys starting 2, 5 and time 3.5, k becomes 1 and f is (3.5 - 2) / (5 - 2) =
            // 0.5.
            k = 0;
            while (k < K - 1 && whole >= keys[k]) ++k;
            // On the last sample to equals from, so f comes from a division by zero; the k == K -
            // 1 test below keeps it out of the result.
            float from = k ? keys[k - 1] : 0, to = k < K - 1 ? keys[k] : from;
            f = k ? (time - from) / (to - from) : time / keys[0];
            exact = k ? time == from : time == 0;
        }
        for (size_t t = 0; t < tracks.size(); ++t) {
            // A bone owns 12 consecutive floats, so the index divided by 12 is its number in the
            // mask.
            if (mask && !mask->IsSet(indices[t] / 12)) continue;
            for (int c = 0; c < C; ++c) {
                float a = value(k, static_cast<int>(t), c);
                if (exact || k == K - 1) {
                    out[indices[t] + c] = a;
                } else {
                    float b = value(k + 1, static_cast<int>(t), c);
                    out[indices[t] + c] = a + (b - a) * f;
                }
            }
        }
        // Constants are written whatever the mask says.
        for (size_t t = 0; t < constIndices.size(); ++t)
            for (int c = 0; c < C; ++c) out[constIndices[t] + c] = constValues[C * t + c];
    }
};

// exact: quantisation whose sums are exact in single precision, so that
// subtracting deltas gives the bits of summing them.
Fixture randomFixture(std::mt19937 &rng, int C, bool exact, bool withKeys) {
    Fixture f;
    f.C = C;
    f.S = static_cast<int>(rng() % 4);
    int N = 1 + static_cast<int>(rng() % 12), K = 1 + static_cast<int>(rng() % 30), M = static_cast<int>(rng() % 3);
    if (withKeys && K < 2) K = 2;
    for (int t = 0; t < N; ++t) {
        DELTAFLOATTRACK q{};
        for (int c = 0; c < 3; ++c) {
            // These values make a full code step 1/256 and a delta 257/128 per code less
            // 65535/256, so sums are multiples of 1/256. With at most seven deltas in a group they
            // stay small enough for a float to hold without rounding.
            if (exact) {
                q.minimum[c] = static_cast<float>(static_cast<int>(rng() % 512) - 256) / 256.0f;
                q.range[c] = 65535.0f / 256.0f;
                q.base[c] = 0;
                q.span[c] = 65535;
            } else {
                q.minimum[c] = static_cast<float>(rng() % 2000) / 100.0f - 10;
                q.range[c] = static_cast<float>(rng() % 1000) / 37.0f;
                q.base[c] = static_cast<uint16_t>(rng());
                q.span[c] = static_cast<uint16_t>(rng());
            }
        }
        f.tracks.push_back(q);
        // Bones 0..3 (C = 3 on rows of 4 inside a bone).
        f.indices.push_back(static_cast<uint16_t>(C == 1 ? 12 * (t % 4) + t / 4 : 12 * (t % 4) + 4 * (t / 4 % 3)));
    }
    if (C == 3) {  // one track per row
        f.tracks.resize(std::min<size_t>(f.tracks.size(), 12));
        f.indices.resize(f.tracks.size());
        for (size_t t = 0; t < f.indices.size(); ++t) f.indices[t] = static_cast<uint16_t>(12 * (t / 3) + 4 * (t % 3));
    }
    for (int k = 0; k < K; ++k) {
        std::vector<uint16_t> row;
        // With S = 2, rows 0, 4, 8 and so on are full and take 16-bit codes; the others are deltas
        // and must fit a byte. With S = 0 every row is full.
        bool full = (k & ((1 << f.S) - 1)) == 0;
        for (size_t v = 0; v < f.tracks.size() * C; ++v) row.push_back(static_cast<uint16_t>(full ? rng() : rng() & 0xFF));
        f.codes.push_back(row);
    }
    if (withKeys) {
        uint16_t time = 0;
        // Steps of 1 to 3 keep the times strictly increasing, so no interval is zero long.
        for (int k = 1; k < K; ++k) f.keys.push_back(time = static_cast<uint16_t>(time + 1 + rng() % 3));
        f.keys.push_back(0xFFFF);  // never read
    }
    for (int m = 0; m < M; ++m) {
        // Floats 48 and up belong to bone 4, which no track drives and neither walk mask names, so
        // masked steps also show that constants ignore the mask.
        f.constIndices.push_back(static_cast<uint16_t>(48 + 4 * m));
        for (int c = 0; c < C; ++c) f.constValues.push_back(static_cast<float>(m * 10 + c) + 0.5f);
    }
    f.encode();
    return f;
}

struct DeltaFloatTest : VexoTest {
    void SetUp() override {
        VexoTest::SetUp();
        Initializer::InitInternal(65536, true);
    }
    void TearDown() override {
        // A test may leave the switch off; the next one must not inherit that.
        FnAnim::SetReverseDeltaSumEnabled(true);
        ShutDown();
        VexoTest::TearDown();
    }
};

template <typename T>
void expectSame(const T &a, const T &b, const char *what, int step) {
    // Comparing bytes tells 0 from -0. The assertion leaves only this helper, so callers have to
    // ask HasFatalFailure.
    ASSERT_EQ(memcmp(&a, &b, sizeof a), 0) << what << " at step " << step;
}

// One walk of times, masks and reverse switches over a record, each output
// compared bit for bit with the reference.
void walk(std::mt19937 &rng, Fixture &f, bool toggleReverse) {
    FnAnim *anim = MemoryPoolManager::NewFnAnim(f.C == 1 ? AnimTypeId::FnDeltaF1 : AnimTypeId::FnDeltaF3);
    ASSERT_NE(anim, nullptr);
    static_cast<FnAnimMemoryMap *>(anim)->SetAnimMemoryMap(f.map());
    BoneMask x, y;
    x.SetBone(0, true), x.SetBone(2, true);
    y.SetBone(1, true), y.SetBone(2, true), y.SetBone(3, true);
    // Each entry holds for eight steps. The changes go from all bones to some and back, and
    // between two sets sharing only bone 2, so bones left out for a while have to come back right.
    const BoneMask *masks[] = {nullptr, &x, nullptr, &x, &y, &x, &y};
    float length = 0;
    anim->GetLength(length);
    float t = 0;
    int usage = -1;
    size_t blocks = 0;
    for (int step = 0; step < 200; ++step) {
        switch (rng() % 6) {
            case 0: t += 1; break;
            case 1: t += static_cast<float>(rng() % 100) / 100.0f; break;
            case 2: t -= 1; break;
            case 3: t = static_cast<float>(rng() % 400) / 10.0f - 3; break;  // jumps, before 0 and past the end
            case 4: t = std::floor(t) + 0.5f; break;
            default: break;  // the same time again
        }
        if (toggleReverse && rng() % 5 == 0) FnAnim::SetReverseDeltaSumEnabled(!FnAnim::IsReverseDeltaSumEnabled());
        const BoneMask *mask = masks[(step / 8) % 7];
        alignas(16) float got[64], want[64];
        // Each float starts with its own negative value in both arrays, so a write to an index the
        // reference leaves alone shows up too.
        for (int i = 0; i < 64; ++i) got[i] = want[i] = -1.0f - static_cast<float>(i);
        EXPECT_TRUE(anim->EvalSQT(t, got, mask));
        f.reference(t, want, mask);
        for (int i = 0; i < 64; ++i) expectSame(got[i], want[i], "float", step);
        // The baseline is taken after the first evaluation, which may allocate; the later ones may
        // not.
        if (step == 0) {
            usage = GetMemoryUsage();
            blocks = vexoenv::live().size();
        }
    }
    EXPECT_EQ(GetMemoryUsage(), usage);  // nothing allocated after the first evaluation
    EXPECT_EQ(vexoenv::live().size(), blocks);
    MemoryPoolManager::ReleaseFnAnim(anim);
}

TEST_F(DeltaFloatTest, RandomWalksMatchAFromScratchDecode) {
    std::mt19937 rng(62);
    for (int round = 0; round < 40; ++round) {
        for (int C : {1, 3}) {
            // Four rounds cover each pairing of key table and exactness, so 40 rounds give ten
            // records of each for either C.
            bool keys = round % 2, exact = round % 4 >= 2;
            Fixture f = randomFixture(rng, C, exact, keys);
            FnAnim::SetReverseDeltaSumEnabled(false);
            walk(rng, f, exact);  // the reverse switch only where subtraction is exact
            if (HasFatalFailure()) return;
        }
    }
}

TEST_F(DeltaFloatTest, EdgesOfTheSampleTable) {
    std::mt19937 rng(5);
    Fixture f = randomFixture(rng, 1, false, false);
    f.codes.resize(1);  // K = 1: always sample 0
    f.encode();
    auto *anim = static_cast<FnDeltaF1 *>(MemoryPoolManager::NewFnAnim(AnimTypeId::FnDeltaF1));
    anim->SetAnimMemoryMap(f.map());
    for (float t : {-2.5f, 0.0f, 0.5f, 7.0f}) {
        float got[64] = {}, want[64] = {};
        anim->EvalSQT(t, got, nullptr);
        f.reference(t, want, nullptr);
        EXPECT_EQ(memcmp(got, want, sizeof got), 0) << t;
        EXPECT_EQ(got[f.indices[0]], f.value(0, 0, 0));
    }
    float length = 0;
    EXPECT_TRUE(anim->GetLength(length));
    EXPECT_EQ(length, 1.0f);
    MemoryPoolManager::ReleaseFnAnim(anim);

    // No tracks, constants only: nothing else is written.
    Fixture c;
    // Three rows without codes: the record has a sample count, so 1.5 is a time inside it, but no
    // tracks.
    c.codes.resize(3);
    c.constIndices = {5};
    c.constValues = {2.5f};
    c.encode();
    anim = static_cast<FnDeltaF1 *>(MemoryPoolManager::NewFnAnim(AnimTypeId::FnDeltaF1));
    anim->SetAnimMemoryMap(c.map());
    float out[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_TRUE(anim->EvalSQT(1.5f, out, nullptr));
    EXPECT_EQ(out[5], 2.5f);
    EXPECT_EQ(out[4], 1.0f);
    EXPECT_EQ(out[6], 1.0f);
    // The argument is an exclusive limit on float indices: index 5 fits below 6 but not below 5.
    EXPECT_TRUE(anim->Check(6));
    EXPECT_FALSE(anim->Check(5));
    MemoryPoolManager::ReleaseFnAnim(anim);

    // Key times: length from the next-to-last entry.
    Fixture k = randomFixture(rng, 3, false, true);
    auto *three = static_cast<FnDeltaF3 *>(MemoryPoolManager::NewFnAnim(AnimTypeId::FnDeltaF3));
    three->SetAnimMemoryMap(k.map());
    EXPECT_TRUE(three->GetLength(length));
    // The table has one entry per sample, the last a filler, so entry K - 2 is the last sample's
    // time: for 2, 3, 6, filler the length is 7.
    EXPECT_EQ(length, static_cast<float>(k.keys[k.codes.size() - 2] + 1));
    EXPECT_TRUE(three->Check(64));
    MemoryPoolManager::ReleaseFnAnim(three);
}

TEST_F(DeltaFloatTest, RecordsBeyondTheTrackLimitsAreRefused) {
    for (int C : {1, 3}) {
        Fixture f;
        f.C = C;
        // Both limits come to 255 floats per sample, 255 x 1 and 85 x 3; one track more must be
        // refused.
        int limit = C == 1 ? 255 : 85;
        f.tracks.resize(limit + 1);
        f.indices.assign(limit + 1, 0);
        f.codes.assign(2, std::vector<uint16_t>((limit + 1) * C));
        f.encode();
        auto *anim = static_cast<FnAnimMemoryMap *>(
            MemoryPoolManager::NewFnAnim(C == 1 ? AnimTypeId::FnDeltaF1 : AnimTypeId::FnDeltaF3));
        anim->SetAnimMemoryMap(f.map());
        alignas(16) float out[4] = {9, 9, 9, 9};
        // Counted after binding, so that only what the refused evaluation itself might allocate
        // would show.
        size_t blocks = vexoenv::live().size();
        int usage = GetMemoryUsage();
        EXPECT_FALSE(anim->EvalSQT(0, out, nullptr)) << C;
        EXPECT_EQ(out[0], 9.0f);
        EXPECT_EQ(GetMemoryUsage(), usage);
        EXPECT_EQ(vexoenv::live().size(), blocks);
        MemoryPoolManager::ReleaseFnAnim(anim);
    }
}
}  // namespace
