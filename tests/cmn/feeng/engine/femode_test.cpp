// Game modes: the registry, the mode stack, the mode messages and the tick
// that shows the requested screen one frame later or ticks the screens.
#include "cmn/src/feeng/engine/femode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/src/fescrn/fteamselect.h"
#include "core/calllog.h"
#include "tests/cmn/calllogview.h"
#include "tests/support/fe/fescreens.h"
#include "tests/support/ramclass.h"

namespace {

// What the test flows and the screens received, in order: flows as
// "<mode> <message>[ <p1 text>]", screens as "<screen> <message>".
std::vector<std::string> gLog;
// Screen type a flow requests when it is entered (0 none).
int32_t gEnterRequest;

enum : int32_t { ONE = 11, TWO = 12, THREE = 13, BOX = 50 };

const FEMODESCREEN alphaScreens[] = {{ONE, "", "one"}, {TWO, "", "two"}, {BOX, "", "box"}, {0, "", ""}};
const FEMODESCREEN betaScreens[] = {{THREE, "", "three"}, {0, "", ""}};

int32_t flow(FEMODEREC *mode, int32_t, int32_t message, uint32_t p1, uint32_t) {
    std::string e = std::string(mode->name) + " " + std::to_string(message);
    if (message == FEMODE_RESUME) e += std::string(" ") + FE_PTR<const char>(p1);
    gLog.push_back(e);
    if (message == FEMODE_ENTER && gEnterRequest) FEMODE_sendMessage(0, FEMODE_SCREEN, 0, gEnterRequest);
    return 0;
}

int32_t screenProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    if (message == FESMSG_MODESPECIFICS || message == FESMSG_TICK)
        gLog.push_back(std::string(screen->name) + " " + std::to_string(message));
    return FESCREEN_defMessageProc(screen, message, p1, p2);
}

class Modes : public ::testing::Test {
protected:
    void SetUp() override {
        TESTRAM_init();
        CALLLOG_clear();
        FETEST_start();
        FEMODE_init();
        ASSERT_EQ(FEMODE_registerMode(alphaScreens, "alpha", flow), 1);
        ASSERT_EQ(FEMODE_registerMode(betaScreens, "beta", flow), 1);
        for (int32_t type : {ONE, TWO, THREE}) FESCREEN_registerScreenMsgProc(type, 0, screenProc);
        FESCREEN_registerScreenMsgProc(BOX, 1, screenProc);
        gLog.clear();
        gEnterRequest = 0;
    }
    void TearDown() override { FEENGINE_purge(); }
    static void send(int32_t message, const char *name = nullptr, uint32_t p2 = 0) {
        FEMODE_sendMessage(0, message, FE_WORD(name), p2);
    }
    // One frame's mode tick; what it logged.
    static std::vector<std::string> tick() {
        gLog.clear();
        gFeTestMsgs.clear();
        FEMODE_sendMessage(0, FEMODE_TICK, 0, 0);
        return gLog;
    }
    static std::vector<std::string> stack() {
        std::vector<std::string> out;
        for (int32_t i = 0; i < FESCREEN_getNumScreens(); ++i) out.emplace_back(FESCREEN_getScreenPointer(i)->name);
        return out;
    }
    using Log = std::vector<std::string>;
};

TEST_F(Modes, TheRegistryHoldsTheGamesModesInOrder) {
    // An unknown name selects the first mode registered: the single match,
    // which starts on its team selection.
    gCurrentPlayerChoosing = 1;
    gTeamSelectMenuLevel = 1;
    send(FEMODE_SWITCH, "nosuchmode");
    tick();
    EXPECT_STREQ(FEMODE_getCurrentMode()->name, "friendly") << "an unknown name selects the first mode";
    EXPECT_EQ(gCurrentPlayerChoosing, 0) << "the mode starts from its default teams";
    EXPECT_EQ(gTeamSelectMenuLevel, 0);
    for (const char *name : {"introMode", "topMenu", "pauseMenu", "trov", "multiplayer", "season", "teamManagement",
                             "teamManagementInGame", "tournament", "alpha", "beta"})
        EXPECT_NE(FEMODE_findRegistered(name), nullptr) << name;
    // Names are compared ignoring case.
    EXPECT_EQ(FEMODE_findRegistered("TEAMMANAGEMENT"), FEMODE_findRegistered("teamManagement"));
    // The registry holds 16: the 17th is refused.
    for (int32_t i = 12; i < FEMODE_REGISTRY; ++i) EXPECT_EQ(FEMODE_registerMode(betaScreens, "more", flow), 1);
    EXPECT_EQ(FEMODE_registerMode(betaScreens, "extra", flow), 0);
    EXPECT_EQ(FEMODE_findRegistered("extra"), nullptr);
}

TEST_F(Modes, ScreensFollowTheFlowsOneFrameLater) {
    EXPECT_EQ(FEMODE_getActiveScreenID(), 0);
    EXPECT_EQ(FEMODE_isBusy(), 0);
    send(FEMODE_SWITCH, "alpha");
    EXPECT_EQ(tick(), (Log{"alpha 10000", "alpha 10004"})) << "entered, nothing to show: it ticks";
    // Two requests before a tick: only the second shows, and that frame does
    // not tick.
    send(FEMODE_SCREEN, nullptr, ONE);
    send(FEMODE_SCREEN, nullptr, TWO);
    send(FEMODE_SCREEN, nullptr, 99);  // not in the table: the request stays
    EXPECT_EQ(FEMODE_isBusy(), 1);
    EXPECT_EQ(tick(), (Log{"two 2"}));
    EXPECT_EQ(stack(), (Log{"two"}));
    EXPECT_EQ(FEMODE_getActiveScreenID(), TWO);
    EXPECT_STREQ(FEMODE_getActiveScreenName(), "two");
    EXPECT_EQ(FEMODE_isBusy(), 0);
    // A frame with nothing to show ticks the flow, then the screens, then
    // the default screen's objects (its sound object records the tick).
    tick();
    EXPECT_EQ(gLog, (Log{"alpha 10004", "two 9"}));
    ASSERT_EQ(FETEST_messages(FEMSG_TICK).size(), 1u);
    EXPECT_EQ(FETEST_messages(FEMSG_TICK)[0].object, FE_ID("SOND"));

    // A dialog is pushed over the screen; removing it uncovers the screen
    // without showing it again.
    send(FEMODE_SCREEN, nullptr, BOX);
    EXPECT_EQ(tick(), (Log{"box 2"}));
    EXPECT_EQ(stack(), (Log{"two", "box"}));
    gLog.clear();
    send(FEMODE_REMOVEDIALOG);
    EXPECT_EQ(stack(), (Log{"two"}));
    EXPECT_STREQ(FEMODE_getActiveScreenName(), "two");
    EXPECT_EQ(tick(), (Log{"alpha 10004", "two 9"})) << "not reloaded";

    // A pushed mode enters over alpha; popping it resumes alpha, which shows
    // its top screen again.
    gEnterRequest = THREE;
    send(FEMODE_PUSH, "beta");
    EXPECT_EQ(tick(), (Log{"beta 10000", "three 2"}));
    EXPECT_EQ(FEMODE_getDepth(), 2);
    gEnterRequest = 0;
    send(FEMODE_POP);
    EXPECT_EQ(tick(), (Log{"beta 10001", "alpha 10002 beta", "two 2"}));
    EXPECT_EQ(FEMODE_getDepth(), 1);
    EXPECT_EQ(stack(), (Log{"two"}));

    // A refresh shows the screen once more, then ticking resumes.
    send(FEMODE_REFRESH);
    EXPECT_EQ(tick(), (Log{"two 2"}));
    EXPECT_EQ(tick(), (Log{"alpha 10004", "two 9"}));

    // The resume message reaches no flow from outside; the flow's own
    // messages do.
    gLog.clear();
    send(FEMODE_RESUME, "beta");
    send(FEMODE_FORWARD);
    send(10030);
    EXPECT_EQ(gLog, (Log{"alpha 10014"}));

    // Emptying the screen stack removes every screen; the mode then ticks
    // without screens.
    send(FEMODE_SCREEN, nullptr, BOX);
    tick();
    send(FEMODE_CLEARSCREENS);
    EXPECT_TRUE(stack().empty());
    EXPECT_EQ(FEMODE_getActiveScreenID(), 0);
    EXPECT_EQ(tick(), (Log{"alpha 10004"}));

    // A switch leaves alpha and enters beta in one tick.
    send(FEMODE_SWITCH, "beta");
    EXPECT_EQ(tick(), (Log{"alpha 10001", "beta 10000", "beta 10004"}));
    EXPECT_EQ(FEMODE_getDepth(), 1);
}

TEST_F(Modes, TheStackHoldsEightModes) {
    send(FEMODE_PUSH, "alpha");  // no mode yet: a switch
    tick();
    for (int32_t i = 1; i < FEMODE_STACK; ++i) {
        send(FEMODE_PUSH, "beta");
        tick();
    }
    EXPECT_EQ(FEMODE_getDepth(), 8);
    gLog.clear();
    send(FEMODE_PUSH, "alpha");  // refused: the current mode stays
    EXPECT_EQ(tick(), (Log{"beta 10004"}));
    EXPECT_EQ(FEMODE_getDepth(), 8);
    // A switch still works at the bound: it pops first.
    send(FEMODE_SWITCH, "alpha");
    EXPECT_EQ(tick(), (Log{"beta 10001", "alpha 10000", "alpha 10004"}));
    EXPECT_EQ(FEMODE_getDepth(), 8);
    // Loaded from a save: the mode is entered with 10003.
    send(FEMODE_LOADSWITCH, "beta");
    EXPECT_EQ(tick(), (Log{"alpha 10001", "beta 10003", "beta 10004"}));
}

}  // namespace
