// Whole sound streams: up to three images (the input's parts) queued one
// after another on a stream channel, each given to the core stream with its
// exact size, then played by the library's service for a while.  Whatever
// the chunks say, every request is ended or still queued in a known state,
// and a purge gives every byte of the stream's buffer and every block of
// the library's heap back.
#include <cstdint>
#include <cstring>

#include "core/stream.h"
#include "fuzz/support/fuzzenv.h"
#include "platform/kernel/kernel.h"
#include "platform/snddrv/snddrv.h"
#include "sound/cmn/sndctrl.h"
#include "sound/cmn/sndmem.h"
#include "sound/cmn/sndstrm.h"
#include "sound/cmn/sndsys.h"

namespace {
alignas(64) uint8_t block[256 * 1024];
int32_t channel = -1;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FUZZENV_start();
    alignas(16) static uint8_t heap[0x20000];
    FUZZ_setup(SNDSYSI_init(heap, sizeof heap) == 0, "the sound library's start-up");
    SNDPLAYOPTS opts;
    SNDplaysetdef(&opts);
    channel = SNDSTRM_create(&opts, 4, 16, block, sizeof block);
    FUZZ_setup(channel >= 0, "the stream channel");
    // The driver link takes its own blocks at its first frames.
    for (int32_t t = 0; t < 4; t++) {
        SNDSYS_service();
        VCLOCK_step(SNDDRV_FRAME_CYCLES);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > (1u << 16)) return 0;
    std::vector<FuzzBytes> parts = FUZZ_split(data, size);
    if (parts.size() > 3) parts.resize(3);
    STREAMHANDLE core = SNDSTRMI_stream(channel);
    const int32_t freebytes = STREAM_buffersize(core) - STREAM_bufferusage(core);
    const int32_t blocks = sndgs.pool->count;  // held negative
    int32_t ids[3] = {};
    for (size_t i = 0; i < parts.size(); i++) {
        if (parts[i].empty()) continue;
        const uint32_t coreid =
            STREAM_queuemem(core, parts[i].data(), static_cast<int32_t>(parts[i].size()), SNDSTRM_ENDID);
        ids[i] = coreid ? SNDSTRM_queuerequestid(channel, 0, coreid) : 0;
    }
    for (int32_t t = 0; t < 40; t++) {
        SNDSYS_service();
        VCLOCK_step(SNDDRV_FRAME_CYCLES);
    }
    for (int32_t id : ids) {
        if (id <= 0) continue;
        SNDSTRMREQSTATUS r{};
        FUZZ_check(SNDSTRM_requeststatus(id, &r) == 0 && r.state >= 0 && r.state <= 3, "a request in no known state");
    }
    SNDSTRM_purge(channel);
    for (int32_t t = 0; t < 2; t++) {
        SNDSYS_service();
        VCLOCK_step(SNDDRV_FRAME_CYCLES);
    }
    FUZZ_check(STREAM_buffersize(core) - STREAM_bufferusage(core) == freebytes, "stream buffer not given back");
    FUZZ_check(sndgs.pool->count == blocks, "library heap blocks not given back");
    return 0;
}
