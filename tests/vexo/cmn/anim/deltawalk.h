// The random walk of times shared by the delta channel tests: forward single
// and fractional steps, steps back, jumps, times on samples, before 0 and
// past the end, with no mask, one mask kept and two alternating, and the
// reverse delta-sum switch toggled or kept off; every evaluation is compared
// with a reference decoder (bit for bit or within a bound), and no heap or
// pool block is taken or given back after the first.
#pragma once
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/vexo/cmn/support/vexoenv.h"
#include "tools/lib/deltaqwriter.h"
#include "vexo/include/cmn/vexo/anim/animsystem.h"
#include "vexo/include/cmn/vexo/anim/skeleton.h"

namespace deltawalk {
enum { BONES = 64 };

// Every free list of the animation pool taken off while an evaluation runs:
// a block the evaluation takes must then be carved (the bump pointer moves),
// and a block it gives back lands on an empty list, so Untouched() sees
// both; the lists are put back when the watch ends.
struct PoolWatch {
    using Pool = VEXOAnim::MemoryPoolManager;
    enum { TYPES = VEXOAnim::AnimTypeId::Count };
    void *sized[256], *typed[TYPES];
    int used = VEXOAnim::GetMemoryUsage();
    PoolWatch() {
        for (int c = 0; c < 256; ++c) sized[c] = std::exchange(Pool::gSizeFreeList[c], nullptr);
        for (int t = 0; t < TYPES; ++t) typed[t] = std::exchange(Pool::gFreeList[t], nullptr);
    }
    bool Untouched() const {
        for (void *head : Pool::gSizeFreeList)
            if (head) return false;
        for (void *head : Pool::gFreeList)
            if (head) return false;
        return VEXOAnim::GetMemoryUsage() == used;
    }
    ~PoolWatch() {
        for (int c = 0; c < 256; ++c) Pool::gSizeFreeList[c] = sized[c];
        for (int t = 0; t < TYPES; ++t) Pool::gFreeList[t] = typed[t];
    }
};

struct WalkOptions {
    int steps = 300;
    bool toggleSwitch = true;  // else the reverse delta-sum switch stays off
    float bound = 0;           // 0: bit for bit
};

// Ref::Eval(t, mask, reverseSum, pose) decodes the same record.  worst, when
// given, receives the largest difference of a pose float from the
// reference's.
template <typename Ref>
void Walk(VEXOAnim::FnAnim *anim, const Ref &ref, std::mt19937 &rng, const WalkOptions &o = {},
          float *worst = nullptr) {
    using VEXOAnim::BoneMask;
    using VEXOAnim::FnAnim;
    float length = 0;
    anim->GetLength(length);
    BoneMask some(false), low(false);
    for (int b = 0; b < BONES; ++b) {
        some.SetBone(b, b % 4 == 1);
        low.SetBone(b, b < 5);
    }
    if (!o.toggleSwitch) FnAnim::SetReverseDeltaSumEnabled(false);
    float t = 0;
    size_t blocks = 0;
    if (worst) *worst = 0;
    for (int step = 0; step < o.steps; ++step) {
        switch (rng() % 9) {
        case 1: t += 0.25f; break;
        case 2: t -= 1; break;
        case 3: t = std::floor(t) - 0.5f; break;
        case 4: t = static_cast<float>(rng() % (static_cast<unsigned>(length) + 3)); break;
        case 5: t = -0.75f; break;
        case 6: t = length + 0.5f; break;
        case 7:
            if (o.toggleSwitch) FnAnim::SetReverseDeltaSumEnabled(!FnAnim::IsReverseDeltaSumEnabled());
            break;
        default: t += 1; break;
        }
        unsigned m = rng() % 6;
        const BoneMask *mask = m == 0 ? &some : (m == 1 ? (step % 2 ? &low : &some) : nullptr);
        std::vector<float> want(12 * BONES, 7.0f), got(12 * BONES, 7.0f);
        ref.Eval(t, mask, FnAnim::IsReverseDeltaSumEnabled(), want.data());
        if (step == 0) {
            // The first evaluation may take the channel's buffers.
            anim->EvalSQT(t, got.data(), mask);
            blocks = vexoenv::live().size();
        } else {
            PoolWatch pool;
            anim->EvalSQT(t, got.data(), mask);
            ASSERT_TRUE(pool.Untouched()) << "step " << step << ": a pool block was taken or given back";
        }
        ASSERT_EQ(vexoenv::live().size(), blocks);
        for (size_t i = 0; i < got.size(); ++i) {
            float d = std::fabs(got[i] - want[i]);
            if (worst && d > *worst) *worst = d;
            if (o.bound == 0) {
                ASSERT_EQ(memcmp(&got[i], &want[i], 4), 0) << "step " << step << " t " << t << " float " << i;
            } else {
                ASSERT_LE(d, o.bound) << "step " << step << " t " << t << " float " << i;
            }
        }
    }
}

// t truncated toward zero, 0 for NaN, saturating at the int range.
inline int Frame(float t) {
    if (t != t) return 0;
    if (t <= -2147483648.0f) return INT32_MIN;
    if (t >= 2147483648.0f) return INT32_MAX;
    return static_cast<int>(t);
}

// Sample s at frame f of n, as the channels pick it: f clamped without a
// table, else the count of key times <= f.
inline int Sample(int f, int n, const std::vector<uint16_t> &keys) {
    if (keys.empty()) return f < 0 ? 0 : (f > n - 1 ? n - 1 : f);
    int s = 0;
    while (s < n - 1 && keys[s] <= f) ++s;
    return s;
}

// The weight toward sample s + 1, false when none applies or it is not
// finite (a NaN time is sample 0 alone).
inline bool Weight(float t, int f, int s, int n, const std::vector<uint16_t> &keys, float &a) {
    if (s >= n - 1) return false;
    if (keys.empty()) {
        a = t - static_cast<float>(f);
        return t != static_cast<float>(f) && std::isfinite(a);
    }
    if (s == 0) {
        a = t / static_cast<float>(keys[0]);
        return t != 0.0f && std::isfinite(a);
    }
    float from = static_cast<float>(keys[s - 1]);
    a = (t - from) / (static_cast<float>(keys[s]) - from);
    return t != from && std::isfinite(a);
}

inline COORD4 LerpNormalised(const COORD4 &q, const COORD4 &q1, float a) {
    COORD4 r{q.x + (q1.x - q.x) * a, q.y + (q1.y - q.y) * a, q.z + (q1.z - q.z) * a, q.w + (q1.w - q.w) * a};
    float inv = 1.0f / sqrtf(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    return COORD4{r.x * inv, r.y * inv, r.z * inv, r.w * inv};
}
// An encoded record placed in memory with its address fields filled.
struct Placed {
    std::vector<uint32_t> words;
    DELTAQIMAGE image;
    explicit Placed(DELTAQIMAGE encoded) : image(std::move(encoded)) {
        words.resize(image.bytes.size() / 4 + 1);
        memcpy(words.data(), image.bytes.data(), image.bytes.size());
        DELTAQWRITER_place(bytes(), image, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(bytes())));
    }
    uint8_t *bytes() { return reinterpret_cast<uint8_t *>(words.data()); }
    const uint8_t *end() { return bytes() + image.bytes.size(); }
    VEXOAnim::AnimMemoryMap *map() { return reinterpret_cast<VEXOAnim::AnimMemoryMap *>(words.data()); }
};

inline DELTAQUAT unit(float x, float y, float z, float w) {
    float r = std::sqrt(x * x + y * y + z * z + w * w);
    return DELTAQUAT{x / r, y / r, z / r, w / r};
}

// n samples of nb bones turning slowly from random starts.
inline DELTAQSOURCE randomSource(std::mt19937 &rng, int nb, int nc, int k, int n, bool keyed) {
    std::uniform_real_distribution<float> any(-1, 1), step(-0.08f, 0.08f);
    DELTAQSOURCE s;
    s.groupShift = static_cast<uint8_t>(k);
    std::vector<DELTAQUAT> q;
    for (int i = 0; i < nb; ++i) {
        s.bones.push_back(static_cast<uint8_t>(2 * i + 1));
        q.push_back(unit(any(rng), any(rng), any(rng), any(rng)));
    }
    for (int j = 0; j < n; ++j) {
        s.samples.push_back(q);
        for (DELTAQUAT &b : q) b = unit(b.x + step(rng), b.y + step(rng), b.z + step(rng), b.w + step(rng));
    }
    for (int j = 0; j < nc; ++j) {
        s.constBones.push_back(static_cast<uint8_t>(2 * j));
        s.constValues.push_back(unit(any(rng), any(rng), any(rng), any(rng)));
    }
    uint16_t t = 0;
    for (int j = 1; keyed && j < n; ++j) s.keyTimes.push_back(t = static_cast<uint16_t>(t + 1 + rng() % 3));
    return s;
}

// A source of a walk's record: 1 to 6 animated bones, up to 2 constant ones,
// k below 4, 1 to 30 samples, with or without key times.
inline DELTAQSOURCE randomSource(std::mt19937 &rng) {
    int nb = 1 + static_cast<int>(rng() % 6), nc = static_cast<int>(rng() % 3), k = static_cast<int>(rng() % 4);
    int n = 1 + static_cast<int>(rng() % 30);
    bool keyed = n >= 2 && rng() % 2;
    return randomSource(rng, nb, nc, k, n, keyed);
}
inline std::string shape(const DELTAQSOURCE &s) {
    return "nb " + std::to_string(s.bones.size()) + " k " + std::to_string(s.groupShift) + " n " +
           std::to_string(s.samples.size()) + (s.keyTimes.empty() ? "" : " keyed");
}


// The animation system started with a 64 KB pool and the reverse delta-sum
// switch on, before and after each test.
struct ChannelTest : VexoTest {
    void SetUp() override {
        VexoTest::SetUp();
        VEXOAnim::Initializer::InitInternal(1 << 16, true);
        VEXOAnim::FnAnim::SetReverseDeltaSumEnabled(true);
    }
    void TearDown() override {
        VEXOAnim::FnAnim::SetReverseDeltaSumEnabled(true);
        VEXOAnim::ShutDown();
        VexoTest::TearDown();
    }
    // A pool object of type t bound to the placed record.
    template <typename T>
    static T *Make(Placed &p, VEXOAnim::AnimTypeId::Type t) {
        auto *anim = static_cast<T *>(VEXOAnim::MemoryPoolManager::NewFnAnim(t));
        anim->SetAnimMemoryMap(p.map());
        return anim;
    }
};
}  // namespace deltawalk
