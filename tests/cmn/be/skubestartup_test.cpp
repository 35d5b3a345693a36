// The start-up frames belong to the program, not to a match: this runs in
// its own process so the driver starts fresh.
#include "cmn/src/be/skube.h"

#include "core/cpu.h"
#include "tests/cmn/be/fixture.h"

namespace {

uint32_t cycles = 1000;

TEST_F(MatchShell, FirstTenFramesOfTheProgramRunOneStepEach) {
    BETIME_setCycleSource([] { return cycles; });
    SGREXT_enablePALMode(1);
    const uint32_t period = CPUhz / 50;
    std::string steps;
    for (int32_t frame = 0; frame < 14; ++frame) {
        if (frame == 6) {
            BETIME_init();  // a new match does not restart the count
            BETIME_updateSynchTick();
        }
        CALLLOG_clear();
        cycles += frame % 2 ? 3 * period : 0;
        SKUBE_preUpdate();
        steps += static_cast<char>('0' + CALLLOG_countOf("INPUTSYS_message(2,0,0)"));
    }
    EXPECT_EQ(steps, "11111111110303");
}

}  // namespace
