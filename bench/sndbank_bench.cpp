// Adding a 2 MB bank: its sound-RAM data in 4,096-byte chunks through the
// transfer queue (SIF DMA into the I/O processor's buffer, the driver's copy
// into sound RAM, its completion packet, the next chunk), beside a memcpy
// of the same bytes.  Must stay well under 50 ms a bank.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/benchrunner.h"
#include "bench/versus.h"
#include "core/mem.h"
#include "sound/cmn/sndbank.h"
#include "sound/cmn/sndpatch.h"
#include "sound/cmn/sndsys.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"
#include "tools/lib/sndbankwriter.h"
#include "tools/lib/sndpatchwriter.h"

namespace {

constexpr uint32_t SAMPLES = 0x1D0000;  // what fits below the top of sound RAM

void BM_BankAdd2MB(benchmark::State &state) {
    BENCH_restartMemory();
    KERNELENV_start(100);
    void *heap = MEM_alloc("bench snd", 0x20000, 0);
    if (!heap || SNDSYSI_init(heap, 0x20000) < 0) {
        state.SkipWithError("the sound library did not start");
        return;
    }
    SNDBANKWRITER w(5);
    std::vector<uint8_t> data(SAMPLES);
    for (size_t i = 0; i < data.size(); i++) data[i] = static_cast<uint8_t>(i * 7);
    SNDPATCHWRITER p;
    p.tag(SNDTAG_RATE, 22050, 2).tag(SNDTAG_LENGTH, 28 * 64, 4).tag(SNDTAG_CLASS, SNDCLASS_HARDWARE, 2);
    p.tag(SNDTAG_OFFSET0, static_cast<int32_t>(w.sramdata(data)), 4).addressword(0);
    w.patch(p.finish());
    const std::vector<uint8_t> image = w.finish();
    uint8_t *img = static_cast<uint8_t *>(MEM_alloc("bench bank", static_cast<int32_t>(image.size() + 64), 0));
    uint8_t *copy = static_cast<uint8_t *>(MEM_alloc("bench copy", static_cast<int32_t>(image.size()), 0));
    std::memcpy(img, image.data(), image.size());
    bool ok = true;
    BENCH_versus(
        state,
        [&] {
            int32_t h = -1;
            SNDSYS_entercritical();
            ok = ok && SNDbankadd(&h, img) == 7;
            SNDbankremove(h);
            SNDSYS_leavecritical();
        },
        [&] {
            std::memcpy(copy, img, image.size());
            benchmark::ClobberMemory();
        });
    if (!ok) state.SkipWithError("a bank add failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * SAMPLES);
    SNDSYS_restore();
    MEM_free(copy);
    MEM_free(img);
    MEM_free(heap);
}
BENCHMARK(BM_BankAdd2MB)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
