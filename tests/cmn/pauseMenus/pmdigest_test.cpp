// The pause menus only present and ask: a match paused at a stoppage, its
// pause screen and match facts shown and ticked, then resumed, plays on as
// the same match never paused.
#include <gtest/gtest.h>

#include <vector>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/lineup.h"
#include "cmn/src/be/beevents.h"
#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/options/options.h"
#include "cmn/src/pauseMenus/pmcoach.h"
#include "cmn/src/pauseMenus/pmpausg.h"
#include "cmn/src/pauseMenus/pmreplay.h"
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

// The coach's search files substitution requests and takes them back, and
// the replay viewer plays frames back: a match in which the coach found
// suggestions that were declined, and a replay was shown and left, plays
// on as the same match.
TEST(PauseDigest, CoachSearchAndReplayLeaveTheMatchAsItWas) {
    SIMRUNNER runner;
    const int32_t ticks = 160, pauseAt = 80;
    const std::vector<uint64_t> plain = runner.run(4242, {}, ticks);

    runner.start(4242);
    FEENGINE_setIngame(1);
    FETEST_start();
    GAMEOPTIONS *options = OPTIONS_getCurrActiveOptions();
    const int32_t useCoach = OPTIONS_getUseCoach(options);
    std::vector<uint64_t> played;
    for (int32_t i = 0; i < ticks; ++i) {
        if (i == pauseAt) {
            // A human side with an injured player, only while the coach
            // looks (the match itself has neither).
            PLAYER *injured = Team[0].roster[3];
            const int32_t human = Team[0].humanCount, injury = injured->injuryState;
            const int32_t subsLeft = LINEUP_getSubsLeft(0), requests = VZDB_getNumSubRequests();
            OPTIONS_setUseCoach(options, 1);
            Team[0].humanCount = 1;
            injured->injuryState = 1;
            pmcoach_eventHandler(EV_RAISE_COACH_MENU, nullptr);
            EXPECT_GT(gCoachState[0].count, 0) << "a suggestion was found";
            EXPECT_EQ(LINEUP_getSubsLeft(0), subsLeft);
            EXPECT_EQ(VZDB_getNumSubRequests(), requests);
            showAndTick(103, pmcoach_messageProc, {"PLY1", "LEFT", "SUBS", "CTEA", "CRES"}, 20, "CRES");
            EXPECT_EQ(VZDB_getNumSubRequests(), requests) << "declined";
            Team[0].humanCount = human;
            injured->injuryState = injury;
            OPTIONS_setUseCoach(options, useCoach);
            showAndTick(113, PMREPLAY_messageProc, {"BAR1", "CAMS", "PLAY", "PAUS", "CABI", "MOZT"}, 40, "CABI");
            be.count = 0;
            be.exit = 0;
        }
        played.push_back(runner.tick());
    }
    FETEST_clearScreens();
    FEENGINE_purge();
    FEENGINE_setIngame(0);
    EXPECT_EQ(played, plain);
}

}  // namespace
