// Forward play of the delta float channel and the key channel, frame by
// frame, beside a decoder that rebuilds every sample from scratch.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/versus.h"
#include "tools/lib/animchannels.h"
#include "vexo/include/cmn/vexo/anim/animsystem.h"
#include "vexo/include/cmn/vexo/anim/deltachan.h"
#include "vexo/include/cmn/vexo/anim/deltafloat.h"

namespace {
using namespace VEXOAnim;

// Frames fall into groups of 1 << SHIFT = 16, so 240 frames make 15 whole groups.
constexpr int TRACKS = 48, FRAMES = 240, SHIFT = 4;

// A linear congruential step that wraps modulo 2^32; with the fixed seed in Data each run gets the
// same codes.
uint32_t next(uint32_t &s) { return s = s * 1664525u + 1013904223u; }
uint32_t address(const void *p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

// Holds the plain codes for the peers and the channel images built from them. The images are built
// from the addresses of indices, store and keys, so those vectors must stay alive and unresized
// while an image is played.
struct Data {
    std::vector<uint16_t> indices;
    std::vector<DELTAFLOATTRACK> tracks;
    std::vector<std::vector<uint16_t>> codes;
    std::vector<uint8_t> floats;
    std::vector<DELTAVALUE> values;
    std::vector<std::vector<uint16_t>> rows;
    std::vector<uint16_t> keys;
    std::vector<uint8_t> store, keyed;
    Data() {
        uint32_t s = 1;
        for (int t = 0; t < TRACKS; ++t) {
            indices.push_back(static_cast<uint16_t>(t));
            tracks.push_back({{-1, 0, 0}, {2, 0, 0}, {30000, 0, 0}, {6000, 0, 0}});
            values.push_back({-0.1f, 0.001f, 0.5f});
        }
        for (int k = 0; k < FRAMES; ++k) {
            std::vector<uint16_t> row;
            // The first row of a group keeps the upper 16 bits as a full sample, the other 15 rows
            // keep only 8 bits (0 to 255) as deltas.
            for (int t = 0; t < TRACKS; ++t) row.push_back(static_cast<uint16_t>(next(s) >> (k % (1 << SHIFT) ? 24 : 16)));
            codes.push_back(row);
            // Frame 0 is left out because the key channel's sample 0 is the start value itself;
            // rows[r] therefore leads from sample r to r + 1.
            if (k) rows.push_back(row);
            keys.push_back(static_cast<uint16_t>(2 * (k + 1)));
        }
        floats = ANIMCHANNELS_deltaFloat(1, 0, address(indices.data()), 0, SHIFT, tracks, codes, {}, {});
        store = ANIMCHANNELS_deltaStore(8, values, rows);
        // Must follow the line above: it takes the address of store's buffer, which the assignment
        // there replaces.
        keyed = ANIMCHANNELS_keyChannel(12, 0, address(store.data()), address(keys.data()), FRAMES, indices);
    }
    // Sample k of track t rebuilt from its group's full sample.
    float floatSample(int k, int t) const {
        const float inv = 1.0f / 65535.0f;
        const DELTAFLOATTRACK &q = tracks[t];
        // A base code of 0 gives an offset of -range and 65535 gives +range, so deltas can fall as
        // well as rise.
        float scale = q.range[0] * inv, offset = (q.base[0] * inv + q.base[0] * inv) * q.range[0] - q.range[0];
        float dscale = (q.span[0] * inv + q.span[0] * inv) * q.range[0] * (1.0f / 255.0f);
        // Rounds k down to its group: for k = 37 it starts at 32 and adds the deltas of rows 33 to
        // 37. A sample costs at most 15 additions.
        int start = k >> SHIFT << SHIFT;
        float v = static_cast<float>(codes[start][t]) * scale + q.minimum[0];
        for (int p = start + 1; p <= k; ++p) v = v + (static_cast<float>(codes[p][t]) * dscale + offset);
        return v;
    }
    // There are no groups here, so sample k adds k rows to the start value; the last one, 239,
    // reads all 239 rows.
    float keySample(int k, int t) const {
        float v = values[t].start;
        for (int r = 0; r < k; ++r) v = v + (static_cast<float>(rows[r][t]) * values[t].scale + values[t].offset);
        return v;
    }
};

const Data &data() {
    static const Data d;
    return d;
}

// Declared first in each benchmark, so it is destroyed last and the pool outlives the FnAnim taken
// from it.
struct Pool {
    Pool() { Initializer::InitInternal(65536, true); }
    ~Pool() { ShutDown(); }
};

template <typename Sample>
void scratch(const Sample &sample, float *out, float time) {
    // Truncation equals rounding down only for times that are not negative.
    int k = static_cast<int>(time);
    float f = time - static_cast<float>(k);
    for (int t = 0; t < TRACKS; ++t) {
        float a = sample(k, t);
        // At time 239.5 there is no sample 240, so the last sample is held; the test also keeps
        // the read in bounds.
        out[t] = f == 0 || k + 1 >= FRAMES ? a : a + (sample(k + 1, t) - a) * f;
    }
}

void BM_deltaFloatForward(benchmark::State &state) {
    Pool pool;
    // The copied floats image was built with the static object's indices address, which stays good
    // because that object lives until exit.
    Data d = data();
    FnAnim *anim = MemoryPoolManager::NewFnAnim(AnimTypeId::FnDeltaF1);
    static_cast<FnAnimMemoryMap *>(anim)->SetAnimMemoryMap(reinterpret_cast<AnimMemoryMap *>(d.floats.data()));
    float out[TRACKS];
    BENCH_versus(
        state,
        [&] {
            // Half frames force an interpolation on every step. Each new pass jumps back from
            // 239.5 to 0.5.
            for (int k = 0; k < FRAMES; ++k) anim->EvalSQT(static_cast<float>(k) + 0.5f, out, nullptr);
            benchmark::DoNotOptimize(out);
        },
        [&] {
            for (int k = 0; k < FRAMES; ++k)
                scratch([&](int s, int t) { return d.floatSample(s, t); }, out, static_cast<float>(k) + 0.5f);
            benchmark::DoNotOptimize(out);
        });
    state.SetItemsProcessed(state.iterations() * FRAMES * TRACKS);
}
BENCHMARK(BM_deltaFloatForward)->UseManualTime();

void BM_keyLerpForward(benchmark::State &state) {
    Pool pool;
    Data d = data();
    // Rebuilt so that the image refers to this copy's store and keys instead of the static
    // object's.
    d.keyed = ANIMCHANNELS_keyChannel(12, 0, address(d.store.data()), address(d.keys.data()), FRAMES, d.indices);
    FnAnim *anim = MemoryPoolManager::NewFnAnim(AnimTypeId::FnKeyLerpChan);
    static_cast<FnAnimMemoryMap *>(anim)->SetAnimMemoryMap(reinterpret_cast<AnimMemoryMap *>(d.keyed.data()));
    float out[TRACKS];
    BENCH_versus(
        state,
        [&] {
            // The keys sit at even times 2 to 480, so the odd times 1 to 479 fall midway between
            // them, matching the peer's k + 0.5.
            for (int k = 0; k < FRAMES; ++k) anim->EvalSQT(static_cast<float>(2 * k + 1), out, nullptr);
            benchmark::DoNotOptimize(out);
        },
        [&] {
            for (int k = 0; k < FRAMES; ++k)
                scratch([&](int s, int t) { return d.keySample(s, t); }, out, static_cast<float>(k) + 0.5f);
            benchmark::DoNotOptimize(out);
        });
    state.SetItemsProcessed(state.iterations() * FRAMES * TRACKS);
}
BENCHMARK(BM_keyLerpForward)->UseManualTime();
}  // namespace
