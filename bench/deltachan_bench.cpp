// Forward play of the delta rotation channels, one sample per frame, per
// bone: each class beside the same class decoding every frame afresh from
// its group's full sample (its masked path, which restarts at each call)
// and beside a plain copy of a pose (48 bytes per bone), for a face-sized
// and a body-sized bone count.  "time_ratio" is the channel's time over the
// peer's.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "bench/versus.h"
#include "tools/lib/deltaqfastwriter.h"
#include "tools/lib/deltaqwriter.h"
#include "tools/lib/deltasingleqwriter.h"
#include "vexo/include/cmn/vexo/anim/animsystem.h"
#include "vexo/include/cmn/vexo/anim/deltaq.h"
#include "vexo/include/cmn/vexo/anim/deltaqfast.h"
#include "vexo/include/cmn/vexo/anim/deltasingleq.h"
#include "vexo/include/cmn/vexo/anim/skeleton.h"

namespace {
using namespace VEXOAnim;
// Builds synthetic rotation curves, encodes them in one of three channel formats and times 256
// frames of forward decoding against a peer. The two source builders feed encode, whose image
// Placed copies into aligned memory that is then handed to the channels. One function holds the
// whole run: it starts the animation system, makes two channels over the same image, measures, and
// releases them before shutting the system down. The 256 frames are four passes over the 64
// samples, so play jumps back to sample 0 after sample 63.
constexpr int SAMPLES = 64, SHIFT = 4, FRAMES = 256;

// Scales to length 1 by dividing by the length, so the four components must not all be zero.
DELTAQUAT unit(float x, float y, float z, float w) {
    float r = std::sqrt(x * x + y * y + z * z + w * w);
    return DELTAQUAT{x / r, y / r, z / r, w / r};
}

// A random walk over unit quaternions. The fixed seed gives each run with the same bone count the
// same curves, so the runs against either peer decode the same data.
DELTAQSOURCE quats(int bones) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> any(-1, 1), step(-0.05f, 0.05f);
    DELTAQSOURCE s;
    s.groupShift = SHIFT;
    std::vector<DELTAQUAT> q;
    for (int i = 0; i < bones; ++i) {
        s.bones.push_back(static_cast<uint8_t>(i));
        q.push_back(unit(any(rng), any(rng), any(rng), any(rng)));
    }
    for (int j = 0; j < SAMPLES; ++j) {
        s.samples.push_back(q);
        // Each component moves by at most 0.05 before the result is scaled back to unit length,
        // which keeps neighbouring samples close, as a delta format expects. The step follows the
        // store, so sample 0 is the starting pose.
        for (DELTAQUAT &b : q) b = unit(b.x + step(rng), b.y + step(rng), b.z + step(rng), b.w + step(rng));
    }
    return s;
}

DELTASINGLEQSOURCE angles(int bones) {
    DELTASINGLEQSOURCE s;
    s.groupShift = SHIFT;
    for (int i = 0; i < bones; ++i) s.bones.push_back(DELTASINGLEQBONE{static_cast<uint8_t>(i), static_cast<uint16_t>(i % 3), 0.3f, -0.2f});
    // All bones share one steadily growing angle: 0 at sample 0, 0.02 at sample 1, 1.26 at sample
    // 63.
    for (int j = 0; j < SAMPLES; ++j) s.angles.push_back(std::vector<float>(bones, 0.02f * static_cast<float>(j)));
    return s;
}

// Owns the encoded image in memory. The placing step is given the buffer's own address and map()
// points into it, so the object must stay put and outlive the channels that use it.
struct Placed {
    std::vector<uint32_t> words;
    // Words rather than bytes give 4-byte alignment; the extra one covers a size that is not a
    // multiple of 4 (10 bytes: 10 / 4 + 1 = 3 words, 12 bytes).
    explicit Placed(const DELTAQIMAGE &image) : words(image.bytes.size() / 4 + 1) {
        memcpy(words.data(), image.bytes.data(), image.bytes.size());
        auto *bytes = reinterpret_cast<uint8_t *>(words.data());
        DELTAQWRITER_place(bytes, image, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(bytes)));
    }
    AnimMemoryMap *map() { return reinterpret_cast<AnimMemoryMap *>(words.data()); }
};

// A type other than the two tested for is encoded as the single-axis format, so a new channel
// class needs its own case here.
DELTAQIMAGE encode(AnimTypeId::Type t, int bones) {
    if (t == AnimTypeId::FnDeltaQ) return DELTAQWRITER_encode(quats(bones));
    if (t == AnimTypeId::FnDeltaQFast) return DELTAQFASTWRITER_encode(quats(bones));
    return DELTASINGLEQWRITER_encode(angles(bones));
}

// Peer 0: the same channel restarting every frame; peer 1: a pose copy.
void forward(benchmark::State &state, AnimTypeId::Type t) {
    int bones = static_cast<int>(state.range(0));
    Initializer::InitInternal(1 << 16, true);
    Placed placed(encode(t, bones));
    auto *played = static_cast<FnAnimMemoryMap *>(MemoryPoolManager::NewFnAnim(t));
    // A second channel object on the same image, so that the peer's restarts do not touch the
    // running state of the one being measured.
    auto *afresh = static_cast<FnAnimMemoryMap *>(MemoryPoolManager::NewFnAnim(t));
    played->SetAnimMemoryMap(placed.map());
    afresh->SetAnimMemoryMap(placed.map());
    // Three COORD4 for each of 64 bones, the largest bone count in the arguments; a larger count
    // there needs larger buffers here.
    std::vector<COORD4> pose(3 * 64), copy(3 * 64);
    // Both masks select every bone. The peer alternates between them, so each call gets a
    // different mask pointer from the one before.
    BoneMask all[2] = {BoneMask(true), BoneMask(true)};
    auto play = [&] {
        for (int f = 0; f < FRAMES; ++f) played->EvalSQT(static_cast<float>(f % SAMPLES), &pose[0].x, nullptr);
        benchmark::DoNotOptimize(pose.data());
    };
    if (state.range(1) == 0) {
        BENCH_versus(state, play, [&] {
            for (int f = 0; f < FRAMES; ++f) afresh->EvalSQT(static_cast<float>(f % SAMPLES), &pose[0].x, &all[f & 1]);
            benchmark::DoNotOptimize(pose.data());
        });
    } else {
        BENCH_versus(state, play, [&] {
            for (int f = 0; f < FRAMES; ++f) {
                memcpy(copy.data(), pose.data(), 48 * static_cast<size_t>(bones));
                benchmark::DoNotOptimize(copy.data());
            }
        });
    }
    // An item is one bone for one frame: 24 bones make 256 * 24 = 6,144 items an iteration.
    state.SetItemsProcessed(state.iterations() * FRAMES * bones);
    MemoryPoolManager::ReleaseFnAnim(played);
    MemoryPoolManager::ReleaseFnAnim(afresh);
    ShutDown();
}

void BM_DeltaQForward(benchmark::State &state) { forward(state, AnimTypeId::FnDeltaQ); }
void BM_DeltaSingleQForward(benchmark::State &state) { forward(state, AnimTypeId::FnDeltaSingleQ); }
void BM_DeltaQFastForward(benchmark::State &state) { forward(state, AnimTypeId::FnDeltaQFast); }
// Args: bone count (face, body), peer (0 afresh, 1 pose copy).
#define DELTA_ARGS ArgsProduct({{24, 64}, {0, 1}})->UseManualTime()
// Each class runs four times: 24 and 64 bones, each against both peers.
BENCHMARK(BM_DeltaQForward)->DELTA_ARGS;
BENCHMARK(BM_DeltaSingleQForward)->DELTA_ARGS;
BENCHMARK(BM_DeltaQFastForward)->DELTA_ARGS;
}  // namespace
