/*
 * Steps a simulated tick clock between calls to SinceLastTime and compares the timing lines it
 * prints with what PRINTLINES captured. The suite starts memory, kernel and variable store once,
 * and the per-test reset of timer and capture keeps one test's last report out of the next.
 */
#include "cmn/src/dbg/dbgassrt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/src/util/var.h"
#include "core/thread.h"
#include "tests/support/kernelenv.h"
#include "tests/support/printlines.h"
#include "tests/support/ramclass.h"

namespace {

class LoadStepTimer : public testing::Test {
protected:
    static void SetUpTestSuite() {
        TESTRAM_init();
        KERNELENV_start();
        ASSERT_EQ(VAR_init(64, 4096, 0), 1);
    }
    static void TearDownTestSuite() { VAR_purge(); }
    void SetUp() override {
        SINCELASTTIME_reset();
        PRINTLINES_start();
    }
};

TEST_F(LoadStepTimer, PrintsOnlyWhenSwitchedOn) {
    VAR_setInt("CD_TIMING_ON", 0);
    SinceLastTime("Entering BE.");
    KERNELENV_stepTicks(5);
    SinceLastTime("Starting game");
    EXPECT_TRUE(PRINTLINES_get().empty());

    VAR_setInt("CD_TIMING_ON", 1);
    KERNELENV_stepTicks(3);  // the first report measures from itself
    SinceLastTime("Entering BE.");
    KERNELENV_stepTicks(150);
    SinceLastTime("Camera_initSystem (loads cameras.ini)");
    const int32_t now = TIMER_gettick();
    char expected[2][128];
    // The bracketed total is the tick at the call divided by 100, and this line was printed 150
    // ticks before now was read, hence now - 150.
    std::snprintf(expected[0], sizeof expected[0], "TIME {  0} (0.00)[%2.2f] (Entering BE.)\n",
                  static_cast<double>((now - 150) / 100.0f));
    std::snprintf(expected[1], sizeof expected[1], "TIME {150} (1.50)[%2.2f] (Camera_initSystem (loads cameras.ini))\n",
                  static_cast<double>(now / 100.0f));
    ASSERT_EQ(PRINTLINES_get().size(), 2u);
    EXPECT_EQ(PRINTLINES_get()[0], expected[0]);
    EXPECT_EQ(PRINTLINES_get()[1], expected[1]);
}

TEST_F(LoadStepTimer, StepsThatShouldTakeNoTimeAreQuietWhenTheyDid) {
    VAR_setInt("CD_TIMING_ON", 1);
    struct Case {
        const char *label;
        int32_t ticks;  // before the second call
        size_t printed;
    };
    // printed includes the opening "Entering BE." line, so 1 means the labelled step stayed quiet.
    // "Should be 0" is quiet at 0 ticks but prints at 2; "Should be 1" prints even at 0, because
    // its eleventh character differs.
    const Case cases[] = {
        {"Should be 0", 0, 1},  {"Should be 0 - load bar", 0, 1}, {"Should be 0", 2, 2},
        {"Audio - Starting", 0, 2}, {"Should be 1", 0, 2},
        {"Should be", 0, 2},  // shorter than eleven characters
        {"", 0, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Without this reset, the opening line would measure from the previous case.
        SINCELASTTIME_reset();
        PRINTLINES_start();
        KERNELENV_stepTicks(1);
        SinceLastTime("Entering BE.");
        KERNELENV_stepTicks(c.ticks);
        SinceLastTime(c.label);
        EXPECT_EQ(PRINTLINES_get().size(), c.printed);
    }
}

}  // namespace
