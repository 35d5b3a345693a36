// The pause menus only present and ask: a match paused at a stoppage, its
// pause screen and match facts shown and ticked, then resumed, plays on as
// the same match never paused.
#include <gtest/gtest.h>

#include <vector>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/pauseMenus/pmpausg.h"
#include "cmn/src/pauseMenus/pmstats.h"
#include "tests/support/fe/fescreens.h"
#include "tests/support/kernelenv.h"
#include "tests/support/simrunner.h"

namespace {

void showAndTick(int32_t type, FESCREENPROC proc, std::initializer_list<const char *> ids, int32_t ticks,
                 const char *activate) {
    FESCREENREC *s = FESCREEN_addScreen(type, "pm");
    ASSERT_NE(s, nullptr);
    s->procedure = proc;
    for (const char *id : ids) FETEST_addObject(s, FEOBJ_strToID(id));
    proc(s, FESMSG_MODESPECIFICS, 0, 0);
    for (int32_t i = 0; i < ticks; ++i) {
        KERNELENV_stepTicks(1);
        proc(s, FESMSG_TICK, 0, 0);
        proc(s, FESMSG_DRAW, 0, 0);
    }
    if (activate) proc(s, FESMSG_CONSOLE, FE_WORD(FEOBJ_findObj(s, FEOBJ_strToID(activate))), 0);
    FESCREEN_removeScreen();
}

TEST(PauseDigest, PausedAndResumedPlaysTheSameMatch) {
    SIMRUNNER runner;
    const int32_t ticks = 160, pauseAt = 80;
    const std::vector<uint64_t> plain = runner.run(4242, {}, ticks);

    runner.start(4242);
    FEENGINE_setIngame(1);
    FETEST_start();
    std::vector<uint64_t> paused;
    for (int32_t i = 0; i < ticks; ++i) {
        if (i == pauseAt) {
            showAndTick(94, PMPAUSG_messageProc, {"RESM", "RPLY", "CAMS", "FACT", "TIM3"}, 70, nullptr);
            showAndTick(98, PMSTATS_messageProc, {"GOAL", "SHOT", "INFO", "ST01"}, 130, nullptr);
            showAndTick(94, PMPAUSG_messageProc, {"RESM"}, 20, "RESM");
            be.count = 0;  // the resume event, which the match's state machine would take
        }
        paused.push_back(runner.tick());
    }
    FETEST_clearScreens();
    FEENGINE_purge();
    FEENGINE_setIngame(0);
    EXPECT_EQ(paused, plain);
}

}  // namespace
