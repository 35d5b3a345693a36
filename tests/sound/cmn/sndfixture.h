// A running sound library for tests: the kernel stand-in started, the call
// log cleared, the library started with its defaults on a 0x20000-byte heap,
// and shut down again afterwards.
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "cmn/src/arch/calllog.h"
#include "sound/cmn/sndsys.h"
#include "tests/support/kernelenv.h"

namespace sndtest {

constexpr uint32_t HEAPBYTES = 0x20000;
alignas(16) inline uint8_t heap[HEAPBYTES];

class Running : public ::testing::Test {
  protected:
    void SetUp() override {
        KERNELENV_start(100);
        CALLLOG_clear();
        ASSERT_EQ(SNDSYSI_init(heap, HEAPBYTES), 0);
        CALLLOG_clear();
    }
    void TearDown() override {
        SNDSYS_restore();
        sndgs.vivarestore = nullptr;
        sndgs.streamrestore = nullptr;
        sndgs.midirestore = nullptr;
        sndgs.bankrestore = nullptr;
        CALLLOG_clear();
    }
};

}  // namespace sndtest
