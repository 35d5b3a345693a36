// One crowd-server tick with eight voices whose level moves every tick (so
// that every voice gets a new volume and pitch), beside one tick of the
// sound library's own 100 Hz server; "period_share" is the crowd tick's
// time over its 10 ms period.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/benchrunner.h"
#include "bench/versus.h"
#include "cmn/src/audio/scrowd.h"
#include "core/mem.h"
#include "sound/cmn/sndsys.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"
#include "tools/lib/crdwriter.h"

namespace {

// The crowd server runs on a generated eight-track image with its sound calls replaced by stubs,
// so its tick is timed without the cost of real voice calls. The stubs add volumes and bends into
// one sum, which is kept observable at the end. The sound library is started on its own heap for
// the other side, and that heap is freed only after the library is shut down.
int32_t sent = 0;
int32_t play(int32_t, int32_t patch, const SNDPLAYOPTS *) { return patch; }
int32_t vol(int32_t, int32_t v) { return sent += v, 0; }
int32_t bend(int32_t, int32_t b) { return sent += b, 0; }
int32_t stop(int32_t) { return 0; }

void BM_CrowdTick8Voices(benchmark::State &state) {
    BENCH_restartMemory();
    KERNELENV_start(100);
    void *heap = MEM_alloc("bench snd", 0x20000, 0);
    if (!heap || SNDSYSI_init(heap, 0x20000) < 0) {
        state.SkipWithError("the sound library did not start");
        return;
    }
    CRDDESC d;
    d.controlShare = 100;
    for (int32_t t = 0; t < 8; t++) {
        CRDTRACKDESC track;
        track.patch = static_cast<int8_t>(t);
        for (int32_t i = 0; i < 512; i++) {
            // Entry 0 is 0 on every track, while entry 511 runs from 127 on track 0 down to 120 on
            // track 7 (511 * 8 % 128), so swinging between the two ends changes each volume.
            track.volume.push_back(static_cast<int8_t>((i * (t + 1)) % 128));
            track.pitch.push_back(static_cast<int8_t>((i + t) % 128));
        }
        d.tracks.push_back(track);
    }
    std::vector<uint8_t> image = CRDWRITER_build(d);
    SNDCROWD_calls = {play, vol, bend, stop};
    SNDcrowdinit(0, image.data(), static_cast<uint32_t>(image.size()));
    SNDcrowdstart(127);
    int32_t n = 0;
    double ours = 0;
    using Clock = std::chrono::steady_clock;
    BENCH_versus(
        state,
        [&] {
            const auto t0 = Clock::now();
            SNDcrowdcontrol((n++ & 1) ? 511 : 0);
            iSNDcrowdserver();
            ours += std::chrono::duration<double>(Clock::now() - t0).count();
        },
        [&] { SNDSYSI_100hzserver(); });
    // Mean seconds per tick over 0.01 s: 50 microseconds would give 0.005.
    state.counters["period_share"] = state.iterations() ? ours / static_cast<double>(state.iterations()) / 0.01 : 0;
    benchmark::DoNotOptimize(sent);
    SNDcrowdrestore();
    SNDCROWD_defaultCalls();
    SNDSYS_restore();
    MEM_free(heap);
}
BENCHMARK(BM_CrowdTick8Voices)->UseManualTime()->Unit(benchmark::kNanosecond);

}  // namespace
