// The random walk of times shared by the delta channel tests: forward single
// and fractional steps, steps back, jumps, times on samples, before 0 and
// past the end, with no mask, one mask kept and two alternating, and the
// reverse delta-sum switch toggled; every evaluation is compared bit for bit
// with a reference decoder, and nothing is allocated after the first.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "tests/vexo/cmn/support/vexoenv.h"
#include "tools/lib/deltaqwriter.h"
#include "vexo/include/cmn/vexo/anim/animsystem.h"
#include "vexo/include/cmn/vexo/anim/skeleton.h"

namespace deltawalk {
enum { BONES = 64 };

// Ref::Eval(t, mask, reverseSum, pose) decodes the same record.
template <typename Ref>
void Walk(VEXOAnim::FnAnim *anim, Ref &ref, std::mt19937 &rng, int steps = 300) {
    using VEXOAnim::BoneMask;
    using VEXOAnim::FnAnim;
    float length = 0;
    anim->GetLength(length);
    BoneMask some(false), low(false);
    for (int b = 0; b < BONES; ++b) {
        some.SetBone(b, b % 4 == 1);
        low.SetBone(b, b < 5);
    }
    float t = 0;
    size_t blocks = 0;
    int used = 0;
    for (int step = 0; step < steps; ++step) {
        switch (rng() % 9) {
        case 1: t += 0.25f; break;
        case 2: t -= 1; break;
        case 3: t = std::floor(t) - 0.5f; break;
        case 4: t = static_cast<float>(rng() % (static_cast<unsigned>(length) + 3)); break;
        case 5: t = -0.75f; break;
        case 6: t = length + 0.5f; break;
        case 7: FnAnim::SetReverseDeltaSumEnabled(!FnAnim::IsReverseDeltaSumEnabled()); break;
        default: t += 1; break;
        }
        unsigned m = rng() % 6;
        const BoneMask *mask = m == 0 ? &some : (m == 1 ? (step % 2 ? &low : &some) : nullptr);
        std::vector<float> want(12 * BONES, 7.0f), got(12 * BONES, 7.0f);
        ref.Eval(t, mask, FnAnim::IsReverseDeltaSumEnabled(), want.data());
        anim->EvalSQT(t, got.data(), mask);
        ASSERT_EQ(memcmp(got.data(), want.data(), 4 * got.size()), 0) << "step " << step << " t " << t;
        if (step == 0) {
            blocks = vexoenv::live().size();
            used = VEXOAnim::GetMemoryUsage();
        }
        ASSERT_EQ(vexoenv::live().size(), blocks);
        ASSERT_EQ(VEXOAnim::GetMemoryUsage(), used);
    }
}

// Sample s at frame f of n, as the channels pick it: f clamped without a
// table, else the count of key times <= f.
inline int Sample(int f, int n, const std::vector<uint16_t> &keys) {
    if (keys.empty()) return f < 0 ? 0 : (f > n - 1 ? n - 1 : f);
    int s = 0;
    while (s < n - 1 && keys[s] <= f) ++s;
    return s;
}

// The weight toward sample s + 1, false when none applies.
inline bool Weight(float t, int f, int s, int n, const std::vector<uint16_t> &keys, float &a) {
    if (s >= n - 1) return false;
    if (keys.empty()) {
        a = t - static_cast<float>(f);
        return t != static_cast<float>(f);
    }
    if (s == 0) {
        a = t / static_cast<float>(keys[0]);
        return t != 0.0f;
    }
    float from = static_cast<float>(keys[s - 1]);
    a = (t - from) / (static_cast<float>(keys[s]) - from);
    return t != from;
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
