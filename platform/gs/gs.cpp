#include "platform/gs/gs.h"

#include <cstdlib>
#include <cstring>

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
    // The first blank after now.
    const uint64_t now = VCLOCK_now();
    uint64_t n = now / (blankTime(1000) / 1000) + 1;
    while (n > 0 && blankTime(n - 1) > now) --n;
    while (blankTime(n) <= now) ++n;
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
    return static_cast<int32_t>(vblanks & 1u);
}

void GS_setVideoMode(int32_t mode) { videoMode = mode == GS_MODE_PAL ? GS_MODE_PAL : GS_MODE_NTSC; }
int32_t GS_getVideoMode() { return videoMode; }
float GS_getRefreshRate() { return videoMode == GS_MODE_PAL ? 50.0f : 59.94f; }
void GS_setPaced(int32_t on) { paced = on != 0; }
int32_t GS_isPaced() { return isPaced(); }
uint32_t GS_getVBlankCount() { return vblanks; }
