// Processor information.
#include "core/cpu.h"

#include <cstddef>
#include <cstring>

const uint32_t CPUhz = 294912000u;

// "MIPS 5900" is nine characters plus the terminating zero, so the copy in CPU_detect fills name
// exactly and stays terminated.
static_assert(offsetof(CPUINFO, name) == 8 && sizeof(CPUINFO::name) == 10);

namespace {
CPUINFO cpuinfo;
}

uint32_t CPU_detect() {
    cpuinfo.hz = CPUhz;
    cpuinfo.reserved = 0;
    std::memcpy(cpuinfo.name, "MIPS 5900", sizeof cpuinfo.name);
    return cpuinfo.hz;
}

const CPUINFO *CPU_getinfo() { return &cpuinfo; }
