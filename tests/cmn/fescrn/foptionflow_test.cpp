// The options screen in the main menu's flow over the demo's layout: a
// value changed with the pad is kept when the screen is left, and the flow
// then asks to save; left unchanged it goes straight back to the hub; while
// the card conversation runs the screen cannot be left.
#include <gtest/gtest.h>

#include "cmn/src/fescrn/feio.h"
#include "cmn/src/fescrn/foption.h"
#include "tests/cmn/arch/loopfixture.h"
#include "tests/support/fe/flowdriver.h"

namespace {

class OptionsFlow : public LoopTest {
protected:
    FLOWDRIVER fe;
    void TearDown() override {
        fe.shutdown();
        LoopTest::TearDown();
    }
    FESCREENREC *openOptions() {
        fe.boot("topMenu");
        fe.run(3);
        int32_t saved = 1;
        FOPTION_cbPostSaveSetting(&saved, 0);  // nothing due from earlier runs
        fe.send(FEMODE_SCREEN, nullptr, 13);
        fe.run(3);
        fe.send(FEMODE_SCREEN, nullptr, 12);
        fe.run(12);  // past the activations dropped at opening
        EXPECT_EQ(FEMODE_getActiveScreenID(), 12);
        EXPECT_STREQ(FEMODE_getActiveScreenName(), "options");
        return FESCREEN_getMainScreen();
    }
};

TEST_F(OptionsFlow, AChangeIsKeptAndTheFlowAsksToSave) {
    FESCREENREC *screen = openOptions();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(FEOBJ_findObj(screen, FE_ID("SEL1")), nullptr);
    const int32_t before = OPTIONS_getDifficultyLevel(OPTIONS_getCurrActiveOptions());
    if (FEOBJECT *sel1 = FEOBJ_findObj(screen, FE_ID("SEL1"))) FESCREEN_changeHilitedObject(screen, sel1);
    fe.press(PADSTATE_RIGHT);
    const int32_t chosen = OPTIONS_getDifficultyLevel(FOPTION_localOptions());
    EXPECT_EQ(chosen, (before + 1) % 4) << "the difficulty list moved one line";
    EXPECT_EQ(OPTIONS_getDifficultyLevel(OPTIONS_getCurrActiveOptions()), before) << "edited in the local copy";
    FESCREEN_messageProc(screen, FESMSG_BACK, 0, 0);
    fe.run(3);
    EXPECT_EQ(OPTIONS_getDifficultyLevel(OPTIONS_getCurrActiveOptions()), chosen);
    EXPECT_NE(LOADSAVEFSM_getState(), LS_IDLE) << "the settings save runs";
    EXPECT_EQ(FESVLD_getLoadSaveMode(), LSMODE_SAVESETTINGS);
    // Declined: the conversation ends and nothing counts as saved.
    for (int32_t i = 0; i < 10 && LOADSAVEFSM_getState() != LS_IDLE; ++i) {
        fe.send(10017);
        fe.run(3);
    }
    EXPECT_EQ(LOADSAVEFSM_getState(), LS_IDLE);
    EXPECT_EQ(FOPTION_isChanged(), 1);
    OPTIONS_setDifficultyLevel(OPTIONS_getCurrActiveOptions(), before);
}

TEST_F(OptionsFlow, UnchangedGoesBackAndABusyCardKeepsTheScreen) {
    FESCREENREC *screen = openOptions();
    ASSERT_NE(screen, nullptr);
    LOADSAVEFSM_sendEvent(LS_CHECKDEVICE);
    ASSERT_NE(LOADSAVEFSM_getState(), LS_IDLE);
    FESCREEN_messageProc(screen, FESMSG_BACK, 0, 0);
    fe.run(1);
    EXPECT_NE(FEMODE_getActiveScreenID(), 13) << "refused while the card is busy";
    for (int32_t i = 0; i < 20 && LOADSAVEFSM_getState() != LS_IDLE; ++i) {
        fe.send(10017);
        fe.run(3);
    }
    ASSERT_EQ(LOADSAVEFSM_getState(), LS_IDLE);
    screen = FESCREEN_getMainScreen();
    ASSERT_EQ(FEMODE_getActiveScreenID(), 12);
    FESCREEN_messageProc(screen, FESMSG_BACK, 0, 0);
    fe.run(3);
    EXPECT_EQ(FEMODE_getActiveScreenID(), 13);
}

}  // namespace
