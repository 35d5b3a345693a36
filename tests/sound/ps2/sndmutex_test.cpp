// The library's recursive mutex between two kernel threads: the owner nests,
// another thread waits for the last level, and an unlock by a thread that
// does not own it is refused.
#include <gtest/gtest.h>

#include "platform/kernel/kernel.h"
#include "sound/ps2/sndplatform.h"
#include "tests/sound/cmn/sndfixture.h"

namespace {

class SndMutex : public sndtest::Running {};

int32_t entered;

// A more urgent thread: first lets go of a lock it never took, then enters.
void intruder(void *) {
    SNDSYS_leavecritical();
    SNDSYS_entercritical();
    entered = 1;
    SNDSYS_leavecritical();
    ExitThread();
}

TEST_F(SndMutex, AnotherThreadWaitsForTheLastLevelAndCannotUnlockForTheOwner) {
    entered = 0;
    SNDSYS_entercritical();
    SNDSYS_entercritical();
    static uint8_t stack[4096];
    ThreadParam p = {intruder, stack, sizeof stack, nullptr, 50};
    const int32_t tid = CreateThread(&p);
    ASSERT_GT(tid, 0);
    StartThread(tid, nullptr);  // runs at once, and waits for the lock
    EXPECT_EQ(entered, 0);
    EXPECT_EQ(sndgs.nesting.load(), 2);
    EXPECT_EQ(SNDI_mutexheld(), 1);
    SNDSYS_leavecritical();
    EXPECT_EQ(entered, 0);
    SNDSYS_leavecritical();  // the last level: the waiting thread gets in
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(sndgs.nesting.load(), 0);
    EXPECT_EQ(ReferThreadStatus(tid, nullptr) & THS_DORMANT, THS_DORMANT);
    DeleteThread(tid);
    // The lock is free again for the owner.
    SNDSYS_entercritical();
    EXPECT_EQ(SNDI_mutexheld(), 1);
    SNDSYS_leavecritical();
}

}  // namespace
