// The GIF: any bytes as a stream of GIF packets on each path, then a
// read-back of whatever transfer the stream left set up.  Whatever the tags
// and register values say, the GS touches only its own memory and the
// buffers it is given, and every path ends ready for a new tag or inside a
// tag's data.  The stream sent again with drawing off leaves the registers,
// the paths and the transfer where the drawn one left them.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/support/fuzzenv.h"
#include "platform/gs/gif.h"
#include "platform/gs/gsmem.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/gsxfer.h"
#include "platform/gs/vif1/vif1.h"
#include "platform/kernel/kernel.h"

namespace {
constexpr size_t MAXBYTES = 4096;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0 || size > MAXBYTES) return 0;
    FUZZENV_start();
    GS_install();
    GS_reset();
    std::vector<uint8_t> stream((size + 15) / 16 * 16, 0);
    std::memcpy(stream.data(), data, size);
    const uint32_t qwc = static_cast<uint32_t>(stream.size() / 16);
    struct Place {
        GSREGS regs;
        uint64_t csr, pending;
        uint32_t packets[3];
        int32_t busy[3];
    } places[2];
    for (int32_t drawing : {0, 1}) {
        GS_reset();
        GS_setdrawing(drawing);
        for (int32_t path : {GIF_PATH3, GIF_PATH2, GIF_PATH1})
            FUZZ_check(GIF_send(path, stream.data(), qwc) == qwc, "a path refused data");
        Place &p = places[drawing];
        std::memset(&p, 0, sizeof p);
        std::memcpy(&p.regs, GS_regs(), sizeof p.regs);
        p.csr = GS_privileged(GS_CSR), p.pending = GSXFER_pending();
        for (int32_t path : {GIF_PATH1, GIF_PATH2, GIF_PATH3})
            p.packets[path - 1] = GIF_packets(path), p.busy[path - 1] = GIF_busy(path);
    }
    FUZZ_check(std::memcmp(&places[0], &places[1], sizeof places[0]) == 0, "drawing off left the stream elsewhere");
    KREG_write32(VIF1_STAT, VIF1_STAT_FDR);
    KREG_write32(GS_BUSDIR, 1);
    std::vector<uint8_t> out(16 * 256);
    for (int32_t round = 0; round < 4 && GSXFER_pending() > 0; round++) GSXFER_give(out.data(), 256);
    KREG_write32(GS_BUSDIR, 0);
    KREG_write32(VIF1_STAT, 0);
    return 0;
}
