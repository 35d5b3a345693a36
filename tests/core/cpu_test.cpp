/*
 * Runs CPU_detect first and then checks the returned clock and the record that CPU_getinfo hands
 * out.
 */
#include "core/cpu.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Cpu, DetectFillsRecord) {
    EXPECT_EQ(CPU_detect(), 294912000u);
    const CPUINFO *info = CPU_getinfo();
    EXPECT_EQ(info->hz, CPUhz);
    EXPECT_EQ(info->reserved, 0u);
    EXPECT_EQ(std::memcmp(info->name, "MIPS 5900", 10), 0);  // terminator included
}
