// A running sound library for tests: the kernel stand-in started, the call
// log cleared, the library started with its defaults on a 0x20000-byte heap
// (with the sound driver stand-in on the manual clock), and shut down again
// afterwards.
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "core/calllog.h"
#include "platform/kernel/kernel.h"
#include "platform/memory/heap.h"
#include "sound/cmn/sndsys.h"
#include "tests/support/kernelenv.h"

namespace sndtest {

constexpr uint32_t HEAPBYTES = 0x20000;
// In main memory, where the driver can reach the status area and the tag
// buffer the library places in it.
inline uint8_t *const heap = static_cast<uint8_t *>(HEAP_malloc(HEAPBYTES));

class Running : public ::testing::Test {
  protected:
    void SetUp() override {
        KERNELENV_start(100);
        CALLLOG_clear();
        ASSERT_EQ(SNDSYSI_init(heap, HEAPBYTES), 0);
        // The driver's first frame request, sent at start-up, is answered
        // at the next kernel call; the clock then stands still, and the
        // frame counts start again with the test's own frames.
        GetThreadId();
        sndgs.lastrate = 0;
        sndgs.frames = 0;
        sndgs.ticks = 0;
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
