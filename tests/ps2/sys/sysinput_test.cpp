// The controller watch of a match: a side's missing controller raises the
// pause menu (event 199), repeated every 31 synched updates while awaited.
#include "ps2/src/sys/sysinput.h"

#include <gtest/gtest.h>

#include "cmn/src/be/beinput.h"
#include "cmn/src/be/bemenu.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/fescrn/feflow.h"
#include "cmn/src/options/options.h"
#include "tests/cmn/calllogview.h"
#include "tests/support/fe/fescreens.h"
#include "tests/support/inputenv.h"

namespace {

// Pad 0 plays for side (2: none); the log starts empty.
void bindPad0(int32_t side) {
    // The log is cleared last, so that nothing logged while starting or binding counts in a test.
    INPUTENV_start();
    if (side != 2) INPUTENV_bind(0, side);
    CALLLOG_clear();
}

// Writes the event's id to the call log, which lets the tests count pause events by the text
// "EVENT 199".
int32_t recordPause(int32_t id, void *) {
    CALLLOG_add("EVENT %d", id);
    return 0;
}

// Some tests call SetUp again for every row, so it has to bring all shared globals back to a known
// state by itself, without a TearDown in between.
class ControllerWatch : public testing::Test {
protected:
    void SetUp() override {
        OPTIONS_init();
        OPTIONS_ResetToDefaults(OPTIONS_getCurrActiveOptions(), 0xFFFFFFFFu);
        // Purging before registering keeps a repeated SetUp from leaving two handlers, which would
        // log each event twice.
        EVENTMGR_purge();
        EVENTMGR_registerEvent(SYSINPUT_PAUSEEVENT, 0, recordPause);
        CALLLOG_clear();
        SYSINPUT_reset();
        be = BESTATE{};
        bemenu = BEMENU{};
        bFirstTimeCheck = 1;
        bReturnToPauseMenu = 0;
        gInSideSelect = 0;
        FETEST_clearScreens();
    }
    void TearDown() override { EVENTMGR_purge(); }
};

TEST_F(ControllerWatch, MissingSideControllerRaisesThePauseMenuEvery31Updates) {
    bindPad0(0);  // pad 0 plays home and is not there
    std::vector<int32_t> stops;
    for (int32_t update = 1; update <= 70; ++update) {
        // The difference of the counts ties each event to its update: a result of 0 goes with
        // exactly one event, any other result with none.
        const int32_t before = CALLLOG_countOf("EVENT 199");
        const int32_t result = SYSINPUT_output();
        const int32_t sent = CALLLOG_countOf("EVENT 199") - before;
        EXPECT_EQ(sent, result == 0 ? 1 : 0) << "update " << update;
        if (result == 0) stops.push_back(update);
    }
    // The first check stops at once, then 1 + 31 = 32 and 32 + 31 = 63; the next would be 94, past
    // the loop's end.
    EXPECT_EQ(stops, (std::vector<int32_t>{1, 32, 63}));
    EXPECT_EQ(BEMENU_isPadDisconnect(), 1);
}

TEST_F(ControllerWatch, NothingMissingOrSideSelectOrGameModeOneGoOn) {
    struct Row {
        int32_t side, sideSelect, gameMode;
    };
    // Each row changes one condition of the stopping case: no side bound, side select open, or
    // game mode 1.
    const Row rows[] = {{2, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const Row &r : rows) {
        // Must come before the row's values are set, because it resets the side-select flag and
        // the options.
        SetUp();
        bindPad0(r.side);
        gInSideSelect = r.sideSelect;
        OPTIONS_setInternalGameMode(OPTIONS_getCurrActiveOptions(), r.gameMode);
        EXPECT_EQ(SYSINPUT_output(), 1) << r.side << r.sideSelect << r.gameMode;
        EXPECT_EQ(CALLLOG_countOf("EVENT 199"), 0);
        EXPECT_EQ(CALLLOG_countOf("INPUTSYS_message(3,0,0)"), 1);
    }
}

// With the pause menu up: a closing menu is raised again at the next check
// outside the pause; a controller screen goes back.
TEST_F(ControllerWatch, PausedMenuIsReturnedToOrLeftBack) {
    bindPad0(0);
    be.state = BESTATE_PAUSEMENU;
    bemenu.exiting = 1;
    // In the pause state a closing menu only sets the return flag. The next check in the normal
    // state raises the event and clears the flag.
    EXPECT_EQ(SYSINPUT_output(), 1);
    EXPECT_EQ(bReturnToPauseMenu, 1);
    be.state = BESTATE_NORMAL;
    EXPECT_EQ(SYSINPUT_output(), 0);
    EXPECT_EQ(CALLLOG_countOf("EVENT 199"), 1);
    EXPECT_EQ(bReturnToPauseMenu, 0);

    for (const char *screen : {"pmsubs", "pmform", "pmkick", "pmstrat", "pmmain"}) {
        SetUp();
        bindPad0(0);
        be.state = BESTATE_PAUSEMENU;
        FETEST_clearScreens();
        FETEST_pushScreen(screen);
        EXPECT_EQ(SYSINPUT_output(), 1);
        // Four of the screens are left with one message each; "pmmain" stays and sends none.
        EXPECT_EQ(CALLLOG_countOf("FEMESSAGE_sendMessage(0,10015)"), std::string(screen) == "pmmain" ? 0 : 1)
            << screen;
        EXPECT_EQ(CALLLOG_countOf("EVENT 199"), 0);
    }
}

}  // namespace
