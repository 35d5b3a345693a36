// The pause menu of a match opens through the pause-menu mode: the match
// entry enters the mode, the menu asks it for the pause screen, and the
// next frame shows and draws the demo's pause screen; closing the menu
// empties the mode's screens.
#include "cmn/src/be/bemenu.h"

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "tests/cmn/be/fixture.h"
#include "tests/support/fe/demofe.h"
#include "tests/support/inputenv.h"
#include "tests/support/ramclass.h"

namespace {

class PauseMenu : public MatchShell {
protected:
    void SetUp() override {
        MatchShell::SetUp();
        TESTRAM_init();
        INPUTENV_start();
        ASSERT_EQ(DEMOFE_install(), 1);
        FEENGINE_setIngame(1);
        DEMOFE_stay(1);
        FEENGINE_init();
        FEENGINE_initScreens();
        FEMODE_init();
    }
    void TearDown() override {
        FEENGINE_purge();
        FEENGINE_setIngame(0);
        DEMOFE_remove();
        MatchShell::TearDown();
    }
};

TEST_F(PauseMenu, OpensThroughThePauseMenuMode) {
    // As the match entry does.
    FEMESSAGE_sendMessage(0, FEMODE_SWITCH, "pauseMenu", 0);
    FEENGINE_process();
    ASSERT_NE(FEMODE_getCurrentMode(), nullptr);
    EXPECT_STREQ(FEMODE_getCurrentMode()->name, "pauseMenu");
    EXPECT_EQ(FESCREEN_getActiveScreen(), nullptr) << "no screen until the menu opens";

    BEMENU_gotoMenu(1, 0);
    EXPECT_EQ(FESCREEN_getActiveScreen(), nullptr) << "shown by the next frame";
    FEENGINE_process();
    ASSERT_NE(FESCREEN_getActiveScreen(), nullptr);
    EXPECT_STREQ(FESCREEN_getActiveScreen()->name, "pmb0");
    EXPECT_EQ(FEMODE_getActiveScreenID(), 94);
    CALLLOG_clear();
    FEENGINE_draw(0);
    bool track = false;
    // The menus draw 16 units higher in a match; the highlighted button's
    // picture fills a 128 x 32 page of its own.
    for (const std::string &e : CALLLOGVIEW_entries())
        track = track || e.rfind("RMSIMPLE_drawQuad(1,80,60,128,32,FFFFFFFF,16 64", 0) == 0;
    EXPECT_TRUE(track) << "the resume choice is drawn highlighted";

    BEMENU_gotoMenu(0, 0);
    EXPECT_EQ(FESCREEN_getNumScreens(), 0);
    EXPECT_EQ(FEMODE_getActiveScreenID(), 0);
}

}  // namespace
