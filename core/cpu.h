// Processor information.
#pragma once
#include <cstdint>

struct CPUINFO {
    uint32_t hz;
    uint32_t reserved;
    char name[10];
};

extern const uint32_t CPUhz;

uint32_t CPU_detect();
// Points at static storage that stays zero until CPU_detect has run.
const CPUINFO *CPU_getinfo();
