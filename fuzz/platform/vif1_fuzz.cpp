// VIF1: any bytes as a drawing list walked on channel 1 into VIF1, with VU1
// programs and the GIF behind it; resumed after IRQ stops, interrupt stalls
// cancelled, error stops recovered by the drawing path's reset, once with
// tag mismatches reported and once masked.  Whatever the codes say, the
// units touch only their own memories and the list, every error shows in
// VIF1_STAT and in the error state, and after the reset a plain list runs to
// its end.
#include <cstdint>
#include <cstring>

#include "core/mem.h"
#include "fuzz/support/fuzzenv.h"
#include "platform/dmac/dmac.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/vif1/vif1.h"
#include "platform/gs/vu1/vu1.h"
#include "platform/kernel/kernel.h"
#include "platform/memory/eemap.h"

namespace {

constexpr uint32_t MAXBYTES = 1u << 14;
// The program the seeds upload: it kicks the GIF packet at its batch.
constexpr uint32_t PROGRAM = 1;

void kickProgram(VU1 &vu, int32_t) { VU1_xgkick(vu.top); }

uint32_t d1(uint32_t offset) { return DMAC_BLOCK[DMAC_VIF1] + offset; }

void resetDrawingPath() {
    KREG_write32(DMAC_ENABLEW, DMAC_ENABLE_HOLD);
    for (uint32_t r : {DMAC_CHCR, DMAC_MADR, DMAC_TADR, DMAC_QWC}) KREG_write32(d1(r), 0);
    KREG_write32(DMAC_ENABLEW, 0);
    KREG_read32(VIF1_STAT);
    KREG_write32(VIF1_FBRST, VIF1_FBRST_RST);
}

void run(uint32_t list, uint32_t err) {
    KREG_write32(VIF1_ERR, err);
    KREG_write32(d1(DMAC_TADR), list);
    KREG_write32(d1(DMAC_CHCR), 0x185);
    for (int32_t round = 0; round < 64; round++) {
        KERNEL_spin();
        const uint32_t stat = KREG_read32(VIF1_STAT);
        const uint32_t chcr = KREG_read32(d1(DMAC_CHCR));
        if (stat & (VIF1_STAT_ER0 | VIF1_STAT_ER1)) {
            FUZZ_check(VIF1_error() == 1, "an error bit without the error state");
            resetDrawingPath();
            return;
        }
        if (stat & VIF1_STAT_VIS) {
            KREG_write32(VIF1_FBRST, VIF1_FBRST_STC);
            continue;
        }
        if (chcr & DMAC_START) continue;
        const bool irqStop = (chcr >> 31) && ((chcr >> 28) & 7u) != DMAC_TAG_END && !DMAC_error(DMAC_VIF1);
        if (!irqStop) break;
        KREG_write32(d1(DMAC_CHCR), 0x185);
    }
    resetDrawingPath();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0 || size > MAXBYTES) return 0;
    FUZZENV_start();
    DMAC_install();
    GS_install();
    static bool registered = VU1_register(PROGRAM, "kick", kickProgram) == 0;
    FUZZ_check(registered, "the program could not be registered");
    DMAC_reset();
    // A list without a loop has at most one tag a quadword; more tags only
    // go round a loop again, each pass moving up to a megabyte.
    DMAC_settaglimit(MAXBYTES / 16);
    GS_reset();
    VIF1_reset();
    VU1_reset();
    const uint32_t bytes = (static_cast<uint32_t>(size) + 15u) & ~15u;
    auto *list = static_cast<uint8_t *>(MEM_allocalign("vif1 fuzz", static_cast<int32_t>(bytes) + 32, 16, 0, 0));
    FUZZ_check(list != nullptr, "no memory for the list");
    std::memset(list, 0, bytes + 32);
    std::memcpy(list, data, size);
    for (uint32_t err : {0u, VIF1_ERR_ME0}) run(EEMAP_addr(list), err);

    // After the reset the unit decodes a plain list: a MARK, then END.
    uint32_t *plain = reinterpret_cast<uint32_t *>(list);
    const uint32_t words[8] = {0x10000001u, 0, 0, 0, 0x07000000u | 0x5A5Au, 0, 0, 0};
    std::memcpy(plain, words, sizeof words);
    std::memset(plain + 8, 0, 16);
    plain[8] = 0x70000000u;
    KREG_write32(d1(DMAC_TADR), EEMAP_addr(list));
    KREG_write32(d1(DMAC_CHCR), 0x185);
    for (int32_t i = 0; i < 4; i++) KERNEL_spin();
    FUZZ_check(KREG_read32(VIF1_MARK) == 0x5A5Au, "VIF1 does not decode after the reset");
    FUZZ_check(((KREG_read32(d1(DMAC_CHCR)) >> 28) & 7u) == DMAC_TAG_END, "the plain list did not end");
    MEM_free(list);
    return 0;
}
