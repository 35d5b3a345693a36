// Interrupt handlers, the waits for the end of the lists, and the recovery
// of a path that did not finish.
#include <initializer_list>

#include "core/kova.h"
#include "platform/dmac/dmac.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/vif1/vif1.h"
#include "platform/kernel/kernel.h"
#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/ps2/vexo/dmadebug.h"
#include "vexo/include/ps2/vexo/dmamgr.h"

namespace VEXOInternal {

namespace {

constexpr uint32_t CHCR_IRQ = 0x80000000u;
constexpr uint32_t GIF_KICK_RESUME = 0x184u;

uint32_t reg(int32_t channel, uint32_t offset) { return DMAC_BLOCK[channel] + offset; }
uint32_t tagId(int32_t channel) { return (KREG_read32(reg(channel, DMAC_CHCR)) >> 28) & 7u; }
bool ended(int32_t channel) {
    const uint32_t chcr = KREG_read32(reg(channel, DMAC_CHCR));
    return ((chcr >> 28) & 7u) == DMATAG_END && !(chcr & DMAC_START);
}

// Holds every transfer, clears the channel's registers and releases the
// hold; then the unit behind it is reset.
void resetChannel(int32_t channel) {
    const uint32_t bit = channel == DMAC_VIF1 ? 2u : 4u;
    KREG_write32(DMAC_STAT, bit);
    KREG_write32(DMAC_PCR, KREG_read32(DMAC_PCR) & ~bit);
    KREG_write32(DMAC_ENABLEW, DMAC_ENABLE_HOLD);
    KREG_write32(reg(channel, DMAC_CHCR), 0);
    KREG_write32(reg(channel, DMAC_MADR), 0);
    KREG_write32(reg(channel, DMAC_TADR), 0);
    KREG_write32(reg(channel, DMAC_QWC), 0);
    KREG_write32(DMAC_ENABLEW, 0);
    if (channel == DMAC_VIF1) {
        (void)KREG_read32(VIF1_STAT);
        KREG_write32(VIF1_FBRST, VIF1_FBRST_RST);
    } else {
        KREG_write32(GIF_CTRL, 1);  // the paths' parsers back to a tag
    }
}

// What the paths have done so far: a change means the hardware moved on.
uint64_t progress() {
    uint64_t sum = 0;
    for (int32_t channel : {DMAC_VIF1, DMAC_GIF})
        sum = sum * 31 + KREG_read32(reg(channel, DMAC_CHCR)) * 7 + KREG_read32(reg(channel, DMAC_TADR)) +
              KREG_read32(reg(channel, DMAC_QWC));
    return sum * 31 + KREG_read32(VIF1_STAT);
}

// The time-out alarm: it only makes the idle processor wake up (and the
// virtual clock move) when nothing else is due.
volatile int32_t alarmArmed;
void alarmRang(int32_t, uint16_t, void *) { alarmArmed = 0; }

}  // namespace

void DmaMgr::barrierArrived() {
    gAtBarrier = gAtBarrier + 1;
    if (gAtBarrier < 2) return;
    if (gCountInterVIF != gCountInterGIF) {
        VEXO::PrintMessage(0, "Textures synchronization lost. cv = %d, cg = %d\n", gCountInterVIF, gCountInterGIF);
        KOVA_abortmessage("Textures synchronization lost. cv = %d, cg = %d", gCountInterVIF, gCountInterGIF);
    }
    gAtBarrier = 0;
    KREG_write32(reg(DMAC_GIF, DMAC_CHCR), GIF_KICK_RESUME);
    KREG_write32(VIF1_FBRST, VIF1_FBRST_STC);
}

int32_t DmaMgr::IntHandlerVIF(int32_t cause) {
    if (cause != INTC_VIF1) return 0;
    if (KREG_read32(VIF1_CODE) == VIFCODE_IRQFLUSH) {
        if (gpDMAPerf) gpDMAPerf->InterTS();
        KREG_write32(VIF1_FBRST, VIF1_FBRST_STC);
    } else {
        gCountInterVIF = gCountInterVIF + 1;
        barrierArrived();
    }
    return -1;
}

int32_t DmaMgr::IntHandlerGIF(int32_t channel) {
    if (channel != DMAC_GIF) return 0;
    if (tagId(DMAC_GIF) == DMATAG_CNT) {
        gCountInterGIF = gCountInterGIF + 1;
        barrierArrived();
    }
    return -1;
}

int32_t DmaMgr::IntHandlerDmacVIF(int32_t channel) {
    if (channel != DMAC_VIF1) return 0;
    if ((KREG_read32(reg(DMAC_VIF1, DMAC_CHCR)) & CHCR_IRQ) && gpTagIrqService) gpTagIrqService();
    return 0;
}

int32_t DmaMgr::waitForEnd(int32_t channel, const char *what) {
    if (ended(channel)) return 1;
    // Elapsed processor cycles on the virtual counter; the alarm makes sure
    // the clock moves to the time-out when nothing else is due.  Should no
    // alarm be free, each poll counts as 200 cycles, so the wait still ends.
    const uint32_t start = CpuGetCycleCount();
    int32_t alarm = -1;
    uint64_t polled = 0;
    int32_t done = 0;
    uint64_t seen = progress();
    for (;;) {
        // A kernel call lets whatever is due run (the channels' steps and
        // their interrupts) before the registers are read.
        (void)GetThreadId();
        if (ended(channel)) {
            done = 1;
            break;
        }
        const uint32_t elapsed = CpuGetCycleCount() - start;
        if (elapsed > mTimeoutValue || (alarm < 0 && polled > mTimeoutValue)) break;
        if (!alarmArmed) {
            const uint64_t remaining = mTimeoutValue - elapsed + 1;
            uint64_t units = remaining * KERNEL_ALARM_HZ / KERNEL_CPU_HZ + 1;
            if (units > 65535) units = 65535;
            alarmArmed = 1;
            alarm = SetAlarm(static_cast<uint16_t>(units), alarmRang, nullptr);
            if (alarm < 0) alarmArmed = 0;
        }
        polled += 200;
        // Still moving: poll again; idle: let the clock move to what comes
        // next (a step of a costed transfer, an interrupt, the alarm).
        const uint64_t now = progress();
        if (now != seen) {
            seen = now;
            continue;
        }
        KERNEL_spin();
    }
    if (alarmArmed) {
        ReleaseAlarm(alarm);
        alarmArmed = 0;
    }
    if (!done) {
        // The diagnosis walks the drawing list, whichever path stalled.
        VifListAccumulator *list = gpKickVifAcc;
        dump_registers(what, list ? reinterpret_cast<unsigned *>(list->mpWrite) : nullptr,
                       list ? reinterpret_cast<unsigned *>(list->mpBase) : nullptr);
    }
    return done;
}

int32_t DmaMgr::WaitForEndVIF() {
    if (!mVifKicked) return 1;
    return waitForEnd(DMAC_VIF1, "Drawing DMA chain did not terminate.\n");
}

int32_t DmaMgr::WaitForEndGIF() {
    if (!mGifKicked) return 1;
    return waitForEnd(DMAC_GIF, "Texture DMA chain did not terminate.\n");
}

void DmaMgr::WaitForDMACompletion() {
    if (!mVifKicked && !mGifKicked) return;
    const int32_t drawn = WaitForEndVIF();
    const int32_t uploaded = drawn ? WaitForEndGIF() : 0;
    if (gCountInterGIF != gCountInterVIF)
        VEXO::PrintMessage(0, "Desnchronized interrupts at end of draw: cg = %d, cv = %d\n", gCountInterGIF,
                           gCountInterVIF);
    if (!drawn) {
        VEXO::PrintMessage(0, "Frame draw stalled, restarting graphics engine.\n");
        ++gStallCount;
        VEXO::PrintMessage(0, "The drawing has stalled a total of %d times.\n", gStallCount);
        resetChannel(DMAC_VIF1);
    }
    // The texture path is reset too when it did not finish (it may wait at
    // a barrier the drawing path never reached), so the next kick finds
    // both channels idle.
    if (!uploaded && !ended(DMAC_GIF)) resetChannel(DMAC_GIF);
    mVifKicked = mGifKicked = 0;
    gpKickVifAcc = gpKickGifAcc = nullptr;
}

}  // namespace VEXOInternal
