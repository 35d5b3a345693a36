// The tick timer: timer 1 of the processor interrupting at a chosen rate,
// counting ticks (reset by games) and libticks (never reset).
#include "core/kova.h"
#include "core/synctask.h"
#include "core/thread.h"
#include "platform/kernel/kernel.h"

volatile int32_t ticks = 0;
volatile int32_t libticks = 0;
int32_t TIMERhz = 0;

namespace {

constexpr int32_t TIMER_DEFAULTHZ = 100;
// Below this rate the compare interval of the slowest clock no longer fits
// in 16 bits; slower rates are raised to it.
constexpr int32_t TIMER_MINHZ = 9;
constexpr int32_t TIMER_SUBSCRIBERS = 8;
constexpr uint32_t TIMER_MODE_RUN = 0x180;  // counting and compare interrupt on

int32_t tmrinterval = 0;
int32_t tmrhandler = 0;
int32_t tmrlast = 0;
int32_t tmrtimeout = 0;
void (*tmrsub[TIMER_SUBSCRIBERS])() = {};

// Compare match: the time the handler ran late is taken off the next period.
int32_t tmrint(int32_t) {
    uint32_t compare = KREG_read32(T1_COMP);
    uint32_t count = KREG_read32(T1_COUNT);
    KREG_write32(T1_COMP, (static_cast<uint32_t>(tmrinterval) + (compare - count)) & 0xFFFF);
    KREG_write32(T1_COUNT, 0);
    KREG_write32(T1_MODE, KREG_read32(T1_MODE) | T_MODE_EQUF);
    ticks = ticks + 1;
    libticks = libticks + 1;
    for (auto fn : tmrsub)
        if (fn) fn();
    return 0;
}

}  // namespace

int32_t TIMER_init(int32_t hz) {
    if (tmrhandler) return TIMERhz;
    if (hz == 0) hz = TIMER_DEFAULTHZ;
    if (hz < TIMER_MINHZ) hz = TIMER_MINHZ;
    int32_t base, select;
    if (hz < 196) {
        base = static_cast<int32_t>(KERNEL_BUS_HZ / 256);
        select = 2;
    } else if (hz < 3150) {
        base = static_cast<int32_t>(KERNEL_BUS_HZ / 16);
        select = 1;
    } else {
        base = static_cast<int32_t>(KERNEL_BUS_HZ);
        select = 0;
    }
    int32_t interval = (base + hz / 2) / hz;
    if (interval > 0xFFFF) interval = 0xFFFF;
    if (interval < 1) interval = 1;  // rates above the bus clock
    tmrinterval = interval;
    TIMERhz = base / interval;
    KREG_write32(T1_COUNT, 0);
    KREG_write32(T1_COMP, static_cast<uint32_t>(interval));
    KREG_write32(T1_MODE, static_cast<uint32_t>(select) | TIMER_MODE_RUN);
    tmrhandler = AddIntcHandler(INTC_TIM1, tmrint, 0);
    EnableIntc(INTC_TIM1);
    KOVA_addexit(TIMER_restore);
    return TIMERhz;
}

void TIMER_restore() {
    if (!tmrhandler) return;
    KREG_write32(T1_MODE, 0);
    DisableIntc(INTC_TIM1);
    RemoveIntcHandler(INTC_TIM1, tmrhandler);
    tmrhandler = 0;
}

int32_t TIMER_gettick() { return ticks; }

int32_t TIMER_getfrequency() { return TIMERhz; }

int32_t TIMER_elapsedticks() {
    int32_t now = ticks;
    int32_t elapsed = now - tmrlast;
    tmrlast = now;
    return elapsed;
}

void TIMER_reset() {
    ticks = 0;
    tmrlast = 0;
    tmrtimeout = 0;
}

int32_t TIMER_settimeout(int32_t n) {
    tmrtimeout = ticks + n;
    return tmrtimeout;
}

int32_t TIMER_testtimeout() { return ticks - tmrtimeout >= 0 ? 1 : 0; }

int32_t TIMER_waittimeout() {
    while (!TIMER_testtimeout()) {
        SYNCTASK_run(0);
        KERNEL_spin();
    }
    return 1;
}

void TIMER_waitticks(int32_t n) {
    int32_t start = ticks;
    while (ticks - start < n) {
        SYNCTASK_run(0);
        KERNEL_spin();
    }
}
