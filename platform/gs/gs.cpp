#include "platform/gs/gs.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/gs/display/display.h"
#include "platform/gs/gsregs.h"
#include "platform/kernel/kernel.h"

namespace {

int32_t videoMode = GS_MODE_NTSC;
int32_t paced = -1;  // -1: not decided yet (read from the environment)
uint32_t vblanks;
volatile int32_t blankSeen;

// Blank n falls at n x (cycles per second) / (blanks per second), computed
// exactly: NTSC runs 60000 blanks per 1001 seconds.
uint64_t blankTime(uint64_t n) {
    if (videoMode == GS_MODE_PAL) return n * (KERNEL_CPU_HZ / 50u);
    return n * static_cast<uint64_t>(KERNEL_CPU_HZ) * 1001u / 60000u;
}

void onBlank(void *) { blankSeen = 1; }

// The first blank after time t.
uint64_t blankAfter(uint64_t t) {
    uint64_t n = t / (blankTime(1000) / 1000) + 1;
    while (n > 0 && blankTime(n - 1) > t) --n;
    while (blankTime(n) <= t) ++n;
    return n;
}

// The blank ends after its lines: 22.5 of NTSC's 262.5, 25 of PAL's 312.5.
uint64_t blankEndTime(uint64_t n) {
    const uint64_t field = blankTime(n + 1) - blankTime(n);
    return blankTime(n) + (videoMode == GS_MODE_PAL ? field * 2 / 25 : field * 45 / 525);
}

bool isPaced();

// The periodic source: every blank's start and end raise their lines, while
// a handler listens on either (a source always due would move a manual
// clock at every spin).
int32_t startEvent, endEvent;
uint64_t nextBlank;

bool listening() { return KERNEL_intcHandlers(INTC_VBLANK_START) + KERNEL_intcHandlers(INTC_VBLANK_END) > 0; }

void onBlankEnd(void *) {
    endEvent = 0;
    if (listening()) KERNEL_raiseIntc(INTC_VBLANK_END);
}

void onBlankStart(void *) {
    startEvent = 0;
    if (!listening()) return;
    ++vblanks;
    GS_vblankstart();
    GSDISPLAY_vblank();
    KERNEL_raiseIntc(INTC_VBLANK_START);
    endEvent = VCLOCK_schedule(blankEndTime(nextBlank), onBlankEnd, nullptr);
    nextBlank = blankAfter(VCLOCK_now());
    startEvent = VCLOCK_schedule(blankTime(nextBlank), onBlankStart, nullptr);
}

void onHandlers(int32_t cause, int32_t) {
    if (cause != INTC_VBLANK_START && cause != INTC_VBLANK_END) return;
    if (listening()) {
        if (startEvent) return;
        nextBlank = blankAfter(VCLOCK_now());
        startEvent = VCLOCK_schedule(blankTime(nextBlank), onBlankStart, nullptr);
        return;
    }
    for (int32_t *event : {&startEvent, &endEvent}) {
        if (*event) VCLOCK_cancel(*event);
        *event = 0;
    }
}

const bool watching = (KERNEL_watchIntc(onHandlers), true);

bool isPaced() {
    if (paced < 0) {
        const char *env = std::getenv("QURO_UNPACED");
        paced = env && std::strcmp(env, "0") != 0 ? 0 : 1;
    }
    return paced != 0;
}

}  // namespace

uint64_t GS_vblankTime(uint64_t n) { return blankTime(n); }

int32_t sceGsSyncV(int32_t) {
    // While the blanks are events, the wait is for the next one (it counts
    // the blank and shows the picture itself).
    if (listening()) {
        if (!isPaced() && VCLOCK_mode() == VCLOCK_HOST) VCLOCK_start(VCLOCK_MANUAL);
        const uint32_t seen = vblanks;
        while (vblanks == seen) KERNEL_spin();
        return static_cast<int32_t>(vblanks & 1u);
    }
    // The first blank after now.
    const uint64_t n = blankAfter(VCLOCK_now());
    if (isPaced()) {
        blankSeen = 0;
        VCLOCK_schedule(blankTime(n), onBlank, nullptr);
        while (!blankSeen) KERNEL_spin();
    } else {
        // Unpaced: the virtual clock leaves host time and jumps to the blank,
        // delivering what falls due on the way.
        if (VCLOCK_mode() == VCLOCK_HOST) VCLOCK_start(VCLOCK_MANUAL);
        VCLOCK_stepTo(blankTime(n));
    }
    ++vblanks;
    GS_vblankstart();
    GSDISPLAY_vblank();
    return static_cast<int32_t>(vblanks & 1u);
}

void GS_setVideoMode(int32_t mode) { videoMode = mode == GS_MODE_PAL ? GS_MODE_PAL : GS_MODE_NTSC; }
int32_t GS_getVideoMode() { return videoMode; }
float GS_getRefreshRate() { return videoMode == GS_MODE_PAL ? 50.0f : 59.94f; }
void GS_setPaced(int32_t on) { paced = on != 0; }
int32_t GS_isPaced() { return isPaced(); }
uint32_t GS_getVBlankCount() { return vblanks; }
