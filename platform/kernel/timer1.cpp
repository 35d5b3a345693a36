// Kernel stand-in: the processor's timer 1 (count, mode and compare) on the
// virtual clock, and the device register window.
#include "platform/kernel/kstate.h"

using namespace kstate;

namespace {

constexpr uint32_t T_MODE_FLAGS = 0xC00u;  // compare and overflow flags

// Processor cycles per count for the mode's clock select.
uint64_t cyclesPerCount(uint32_t mode) {
    switch (mode & T_MODE_CLKS) {
    case 0: return KERNEL_CPU_HZ / KERNEL_BUS_HZ;
    case 1: return 16 * (KERNEL_CPU_HZ / KERNEL_BUS_HZ);
    case 2: return 256 * (KERNEL_CPU_HZ / KERNEL_BUS_HZ);
    default: return KERNEL_CPU_HZ / KERNEL_ALARM_HZ;  // horizontal blank
    }
}

// The counter's value without the 16-bit wrap.
uint64_t unwrapped(const Timer &t, uint64_t now) {
    // A stopped counter stands at count0. A running one adds the whole counts since time0, so
    // count0 and time0 always have to be changed as a pair.
    if (!(t.mode & T_MODE_CUE)) return t.count0;
    return t.count0 + (now - t.time0) / cyclesPerCount(t.mode);
}

// Brings count0/time0 up to now, keeping the phase of a running count.
void fold(Timer &t, uint64_t now) {
    if (!(t.mode & T_MODE_CUE)) {
        t.time0 = now;
        return;
    }
    // Only whole counts are moved over. With 16 cycles per count and 40 cycles passed, count0
    // grows by 2 and time0 by 32, and the 8 left over still count towards the next step.
    uint64_t div = cyclesPerCount(t.mode);
    uint64_t k = (now - t.time0) / div;
    t.count0 += k;
    t.time0 += k * div;
}

bool isTimer1(uint32_t address) { return address >= T1_COUNT && address < T1_COUNT + 0x40; }

}  // namespace

namespace kstate {

// The time of the next compare match after now.
void timerRecompute() {
    State &s = S();
    Timer &t = s.timer1;
    // The old match is withdrawn before it is overwritten, and the new one is announced once it is
    // set. A timer that is stopped or has no compare enabled gets a match that never comes.
    removedTimed(t.match);
    if ((t.mode & (T_MODE_CUE | T_MODE_CMPE)) != (T_MODE_CUE | T_MODE_CMPE)) {
        t.match = UINT64_MAX;
        return;
    }
    uint64_t u = unwrapped(t, s.now);
    // Counts left to the match, modulo 16 bits: at 0xFFF0 with compare 5 it is 0x15. A distance of
    // 0 means the match is now, so the next one is a full 0x10000 counts away.
    uint64_t k = (t.comp - (u & 0xFFFF)) & 0xFFFF;
    if (k == 0) k = 0x10000;
    t.match = t.time0 + (u + k - t.count0) * cyclesPerCount(t.mode);
    addedTimed(t.match);
}

void timerFire() {
    State &s = S();
    Timer &t = s.timer1;
    t.mode |= T_MODE_EQUF;
    // The restart is dated at the match itself, not at the present time, so a late call does not
    // make the period drift.
    if (t.mode & T_MODE_ZRET) {
        t.count0 = 0;
        t.time0 = t.match;
    }
    if (t.mode & T_MODE_CMPE) s.linePending |= intcBit(INTC_TIM1);
    timerRecompute();
}

uint32_t timerRead(uint32_t address) {
    State &s = S();
    const Timer &t = s.timer1;
    switch (address) {
    case T1_COUNT: return static_cast<uint32_t>(unwrapped(t, s.now) & 0xFFFF);
    case T1_MODE: return t.mode;
    case T1_COMP: return t.comp;
    default: return 0;
    }
}

void timerWrite(uint32_t address, uint32_t value) {
    State &s = S();
    Timer &t = s.timer1;
    fold(t, s.now);
    switch (address) {
    case T1_COUNT:
        t.count0 = value & 0xFFFF;
        t.time0 = s.now;
        break;
    case T1_MODE: {
        // Writing 0x400 while both flags are set leaves 0x800; writing 0 to the flags keeps them.
        uint32_t flags = t.mode & T_MODE_FLAGS & ~(value & T_MODE_FLAGS);  // writing 1 clears a flag
        uint32_t mode = (value & 0x3FF) | flags;
        // A part count measured with the old clock means nothing under the new one, so the phase
        // starts afresh.
        if ((mode ^ t.mode) & (T_MODE_CLKS | T_MODE_CUE)) t.time0 = s.now;
        t.mode = mode;
        break;
    }
    case T1_COMP: t.comp = value & 0xFFFF; break;
    default: break;
    }
    timerRecompute();
}

}  // namespace kstate

uint32_t KREG_read32(uint32_t address) {
    Guard g;
    syncClock();
    if (isTimer1(address)) return timerRead(address);
    // The unsigned difference is huge for an address below the base, so one comparison checks both
    // ends. The first device added wins where ranges overlap, and timer 1 comes before them all.
    for (const Device &d : S().devices)
        if (address - d.base < d.size) return d.read ? d.read(address) : 0;
    fatal("read of unmodelled register 0x%08x", static_cast<unsigned>(address));
}

void KREG_write32(uint32_t address, uint32_t value) {
    Guard g;
    syncClock();
    if (isTimer1(address)) return timerWrite(address, value);
    for (const Device &d : S().devices) {
        if (address - d.base < d.size) {
            if (d.write) d.write(address, value);
            return;
        }
    }
    fatal("write of unmodelled register 0x%08x", static_cast<unsigned>(address));
}

int32_t KREG_addDevice(uint32_t base, uint32_t size, KREGREADFN read, KREGWRITEFN write) {
    Guard g;
    if (size == 0) return -1;
    S().devices.push_back(Device{base, size, read, write});
    return 0;
}
