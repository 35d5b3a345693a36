// DMA chains: any bytes as a list walked on channels 1 and 2 from its first
// quadword, resumed after each IRQ stop.  Whatever the tags say, the walk
// ends (END, an error or the tag limit), never touches bytes outside
// memory, and delivers only blocks whose bytes are memory.
#include <cstdint>
#include <cstring>

#include "core/mem.h"
#include "fuzz/support/fuzzenv.h"
#include "platform/dmac/dmac.h"
#include "platform/gs/gsbus.h"
#include "platform/kernel/kernel.h"
#include "platform/memory/eemap.h"

namespace {

constexpr uint32_t MAXBYTES = 1u << 16;

uint32_t delivered;

// A block may lie anywhere in memory, between the allocator's blocks too:
// the unit reads it as the hardware would, past the sanitizer's poison.
__attribute__((no_sanitize("address"))) uint32_t take(const void *data, uint32_t, uint32_t qwc) {
    const volatile uint8_t *p = static_cast<const uint8_t *>(data);
    for (uint32_t i = 0; i < qwc * 16; i++) delivered += p[i];
    return qwc;
}
const GSBUSUNIT unit{take, nullptr, nullptr, nullptr};

bool inMemory(uint32_t address, uint32_t size) {
    if (address & DMAC_SPRFLAG) return (address & 0x0FFFFFFFu) + static_cast<uint64_t>(size) <= EEMAP_SCRATCHPAD_SIZE;
    const uint32_t cached = EEMAP_addr(EEMAP_cached(EEMAP_ptr(address)));
    return EEMAP_isMapped(cached, size) || cached + static_cast<uint64_t>(size) <= EEMAP_ramBase();
}

uint32_t reg(int32_t channel, uint32_t offset) { return KREG_read32(DMAC_BLOCK[channel] + offset); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0 || size > MAXBYTES) return 0;
    FUZZENV_start();
    DMAC_install();
    DMAC_reset();
    DMAC_settaglimit(4096);
    GSBUS_attach(GSBUS_VIF1, &unit);
    GSBUS_attach(GSBUS_GIF, &unit);
    const uint32_t bytes = (static_cast<uint32_t>(size) + 15u) & ~15u;
    auto *list = static_cast<uint8_t *>(MEM_allocalign("dmachain fuzz", static_cast<int32_t>(bytes), 16, 0, 0));
    FUZZ_check(list != nullptr, "no memory for the list");
    std::memset(list, 0, bytes);
    std::memcpy(list, data, size);

    const uint32_t kick[3] = {0, 0x185, 0x184};
    for (int32_t channel : {DMAC_VIF1, DMAC_GIF}) {
        KREG_write32(DMAC_BLOCK[channel] + DMAC_TADR, EEMAP_addr(list));
        KREG_write32(DMAC_BLOCK[channel] + DMAC_CHCR, kick[channel]);
    }
    for (int32_t round = 0; round < 64; round++) {
        KERNEL_spin();
        bool resumed = false;
        for (int32_t channel : {DMAC_VIF1, DMAC_GIF}) {
            const uint32_t chcr = reg(channel, DMAC_CHCR);
            FUZZ_check(!(chcr & DMAC_START), "a channel is still running after its pass");
            const bool irqStop = (chcr >> 31) && ((chcr >> 28) & 7u) != DMAC_TAG_END && !DMAC_error(channel);
            if (irqStop) {
                KREG_write32(DMAC_BLOCK[channel] + DMAC_CHCR, kick[channel]);
                resumed = true;
            }
        }
        if (!resumed) break;
    }
    for (int32_t channel : {DMAC_VIF1, DMAC_GIF}) {
        if (DMAC_error(channel))
            FUZZ_check((KREG_read32(DMAC_STAT) & DMAC_STAT_BUSERROR) != 0, "an error without the bus-error bit");
    }
    for (int32_t i = 0; i < DMAC_transfercount(); i++) {
        DMACTRANSFER t = DMAC_transfer(i);
        if (t.done == DMAC_DONE_SINK) FUZZ_check(inMemory(t.madr, t.qwc * 16), "a block outside memory was delivered");
    }
    MEM_free(list);
    GSBUS_attach(GSBUS_VIF1, nullptr);
    GSBUS_attach(GSBUS_GIF, nullptr);
    return 0;
}
