// The screen stack, the hilite and button delivery.
#include "cmn/src/feeng/engine/fescreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/calllog.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/fescrn/aflag.h"
#include "tests/cmn/calllogview.h"
#include "tests/support/fe/feart.h"
#include "tests/support/fe/fescreens.h"
#include "tests/support/ramclass.h"

namespace {

// The screen type used here for dialogs. SetUp registers FETEST_screenProc for it, and 40 has to
// stay below FESCREEN_TYPES, since a type at that bound is refused.
enum { DIALOG_TYPE = 40 };

class FeScreens : public ::testing::Test {
protected:
    void SetUp() override {
        TESTRAM_init();
        CALLLOG_clear();
        FETEST_start();
        FESCREEN_registerScreenMsgProc(DIALOG_TYPE, 1, FETEST_screenProc);
    }
    void TearDown() override { FEENGINE_purge(); }
};

// Names from the bottom of the stack to the top, so an expected list reads in stacking order and
// covers the depth as well.
std::vector<std::string> stackNames() {
    std::vector<std::string> out;
    for (int32_t i = 0; i < FESCREEN_getNumScreens(); ++i) out.emplace_back(FESCREEN_getScreenPointer(i)->name);
    return out;
}

// Every case rebuilds the same stack (backgnd, lower, and top as a dialog) and then makes one
// FESCREEN_gotoScreen call. A name with type 0 replaces everything above backgnd, a dialog type
// stacks the new screen on top, and a null name removes the top screen and returns the one
// uncovered.
TEST_F(FeScreens, StackOperations) {
    enum Action { FULL, DIALOG, REMOVE_REMEMBERED, REMOVE_REMEMBERED_DISABLED };
    struct Case {
        Action action;
        std::vector<std::string> after;
        FEOBJID hilited;  // the object that got 268 (0 none)
    };
    const Case cases[] = {
        {FULL, {"backgnd", "new"}, 0},
        {DIALOG, {"backgnd", "lower", "top", "new"}, 0},
        {REMOVE_REMEMBERED, {"backgnd", "lower"}, FE_ID("REMB")},
        {REMOVE_REMEMBERED_DISABLED, {"backgnd", "lower"}, FE_ID("INIT")},
    };
    for (const Case &c : cases) {
        FETEST_clearScreens();
        FETEST_pushScreen("backgnd");
        FESCREENREC *lower = FETEST_pushScreen("lower", 0, FE_ID("INIT"));
        FEOBJECT *remembered = FETEST_addObject(lower, FE_ID("REMB"));
        // The two hilites differ on purpose. hilite is what the screen remembers from before it
        // was covered, and initialHilite is the fallback, so the object that gets the message
        // shows which of them was used.
        lower->initialHilite = FE_ID("INIT");
        lower->hilite = FE_ID("REMB");
        FETEST_pushScreen("top", DIALOG_TYPE);
        // Building the stack sends messages too. Clearing here leaves just those caused by the
        // action below.
        gFeTestMsgs.clear();
        // Zeroed so that the later check can tell a full screen change, which leaves 3, from a
        // dialog or a removal, which leaves 0.
        FEENGINE_setSoundStatus(0);
        switch (c.action) {
        case FULL: EXPECT_NE(FESCREEN_gotoScreen("new", 0), nullptr); break;
        case DIALOG: EXPECT_NE(FESCREEN_gotoScreen("new", DIALOG_TYPE), nullptr); break;
        // Once the remembered object is disabled, the same removal has to fall back to the initial
        // hilite: INIT gets the message in place of REMB.
        case REMOVE_REMEMBERED_DISABLED: remembered->flags |= FEOBJ_DISABLED; [[fallthrough]];
        case REMOVE_REMEMBERED: EXPECT_EQ(FESCREEN_gotoScreen(nullptr, 0), lower); break;
        }
        EXPECT_EQ(stackNames(), c.after) << c.action;
        EXPECT_EQ(FEENGINE_getSoundStatus(), c.action == FULL ? 3u : 0u) << c.action;
        const auto hilites = FETEST_messages(FEMSG_HILITE);
        if (c.hilited) {
            // A fatal check, because the next line reads element 0.
            ASSERT_FALSE(hilites.empty()) << c.action;
            EXPECT_EQ(hilites[0].object, c.hilited) << c.action;
        } else {
            EXPECT_TRUE(hilites.empty()) << c.action;
        }
    }
}

TEST_F(FeScreens, BoundsAreRefused) {
    // Fills the stack to its limit. After that both ways of stacking a screen return null, and the
    // count must still be FESCREEN_STACK, so a refused call leaves nothing half added.
    for (int i = 0; i < FESCREEN_STACK; ++i) ASSERT_NE(FETEST_pushScreen("s"), nullptr);
    EXPECT_EQ(FESCREEN_addScreen(0, "sixth"), nullptr);
    EXPECT_EQ(FESCREEN_gotoScreen("dialog", DIALOG_TYPE), nullptr);
    EXPECT_EQ(FESCREEN_getNumScreens(), FESCREEN_STACK);
    EXPECT_EQ(FESCREEN_getScreenPointer(FESCREEN_STACK), nullptr);
    EXPECT_EQ(FESCREEN_getScreenPointer(-1), nullptr);
    // Types run from 0 to FESCREEN_TYPES - 1. The bound itself is refused on registering and on
    // going to a screen.
    EXPECT_EQ(FESCREEN_registerScreenMsgProc(FESCREEN_TYPES, 0, FETEST_screenProc), 0);
    EXPECT_EQ(FESCREEN_gotoScreen("far", FESCREEN_TYPES), nullptr);
    // A full screen still goes: the stack is cleared first.
    FETEST_clearScreens();
    // Screen names keep eight characters: "averyverylongname" is stored as "averyver".
    FESCREENREC *s = FESCREEN_addScreen(0, "averyverylongname");
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s->name, "averyver");
    // The same name with a new third argument takes a fresh entry on every pass, so
    // FESCREEN_NAMEREGS calls fill the table and the next registration returns 0.
    for (int i = 0; i < FESCREEN_NAMEREGS; ++i) ASSERT_EQ(FESCREEN_registerScreen("n", FETEST_screenProc, i), 1);
    EXPECT_EQ(FESCREEN_registerScreen("over", FETEST_screenProc, 0), 0);
}

TEST_F(FeScreens, ButtonDownSkipsSpecialBitsAndDeactivatedObjects) {
    FESCREENREC *s = FETEST_pushScreen("menu");
    FEOBJECT *o = FEOBJ_findObj(s, FE_ID("OBJ1"));
    FESCREEN_changeHilitedObject(s, o);
    // The two high bits block delivery even when an ordinary button is set with them: 0x02000000
    // together with FEBTN_FORWARD sends nothing, while FEBTN_FORWARD alone arrives.
    const struct {
        uint32_t buttons;
        bool delivered;
    } cases[] = {{FEBTN_FORWARD, true}, {0x01000000, false}, {0x02000000 | FEBTN_FORWARD, false}, {FEBTN_UP, true}};
    for (const auto &c : cases) {
        gFeTestMsgs.clear();
        FESCREEN_sendButtonDownMessage(s, c.buttons);
        EXPECT_EQ(FETEST_messages(FEMSG_BUTTONDOWN).size(), c.delivered ? 1u : 0u) << std::hex << c.buttons;
    }
    // Deactivation treats the two directions differently. Button-down is dropped altogether, but
    // button-up is still delivered with its mask reduced.
    FEOBJ_deactivate(o);
    gFeTestMsgs.clear();
    FESCREEN_sendButtonDownMessage(s, FEBTN_FORWARD);
    EXPECT_TRUE(FETEST_messages(FEMSG_BUTTONDOWN).empty());
    // Button-up on a deactivated object keeps only its kept bits.
    FESCREEN_sendButtonUpMessage(s, FEBTN_FORWARD | FEBTN_UP);
    // FORWARD and UP were released together, and the one message carries UP alone.
    const auto ups = FETEST_messages(FEMSG_BUTTONUP);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].p2, FEBTN_UP);
}

TEST_F(FeScreens, LockedHiliteStays) {
    FESCREENREC *s = FETEST_pushScreen("menu");
    FEOBJECT *first = FEOBJ_findObj(s, FE_ID("OBJ1"));
    FEOBJECT *second = FETEST_addObject(s, FE_ID("OBJ2"));
    FEOBJ_sendMessage(first, FEMSG_HILITE, 0, 0);
    EXPECT_EQ(FESCREEN_getHilitedObject(), first);
    FESCREEN_lockHilite();
    // Sent straight to the screen's message procedure, as the news that the hilite has moved to
    // the second object. While the lock holds, neither the current object nor its hilited state
    // may change.
    FESCREEN_messageProc(s, FESMSG_HILITEMOVED, FE_WORD(second), 0);
    EXPECT_EQ(FESCREEN_getHilitedObject(), first);
    EXPECT_TRUE(FEOBJ_isHilited(first));
    FESCREEN_unlockHilite();
    // With the lock gone, hiliting the second object also takes the hilite from the first, and the
    // screen remembers the new object by its ID rather than by pointer.
    FEOBJ_sendMessage(second, FEMSG_HILITE, 0, 0);
    EXPECT_EQ(FESCREEN_getHilitedObject(), second);
    EXPECT_FALSE(FEOBJ_isHilited(first));
    EXPECT_EQ(s->hilite, FE_ID("OBJ2"));
}

TEST_F(FeScreens, DrawPaintsEveryStackedScreenThroughTheActiveOne) {
    FETEST_pushScreen("backgnd", 0, FE_ID("BACK"));
    FETEST_pushScreen("menu", 0, FE_ID("MENU"));
    // Drops the messages sent while the screens were pushed, so that the list below holds one draw
    // pass.
    gFeTestMsgs.clear();
    FEENGINE_draw(0);
    std::vector<FETESTMSG> seen;
    for (const FETESTMSG &m : gFeTestMsgs)
        if (m.message == FESMSG_DRAW || m.message == FEMSG_DRAW) seen.push_back(m);
    // One screen-level draw comes first, with object 0, then the objects from the bottom screen
    // up, so that upper screens paint over lower ones. The whole pass shares a single 2D begin and
    // end pair.
    EXPECT_EQ(seen, (std::vector<FETESTMSG>{{0, FESMSG_DRAW, 0, 0}, {FE_ID("BACK"), FEMSG_DRAW, 0, 0},
                                            {FE_ID("MENU"), FEMSG_DRAW, 0, 0}}));
    EXPECT_EQ(CALLLOG_tallyOf("RMSIMPLE_draw2DBegin"), 1);
    EXPECT_EQ(CALLLOG_tallyOf("RMSIMPLE_draw2DEnd"), 1);
}

// The binding the flag loader holds for an object, or null.
const AFLAGBINDING *bindingOf(FEOBJID object) {
    // Slots may be empty, hence the null check before the object is compared.
    for (int32_t i = 0; i < AFLAG_BINDINGS; ++i)
        if (const AFLAGBINDING *b = AFLAG_getBinding(i); b && b->object == object) return b;
    return nullptr;
}

TEST_F(FeScreens, TitleLogosFollowTheGameMode) {
    OPTIONS_init();
    FEENGINE_setIngame(0);
    FESCREENREC *s = FETEST_pushScreen("menu", 0, FE_ID("LOGO"));
    // The logo files, served from memory under art root 0 ("").
    FERES_setPath(0, "");
    FAKELOADER_files().clear();
    for (const char *file : {"modeico", "leagues1", "trov1"})
        FAKELOADER_files()[std::string("flags\\") + file + ".ssh"] = FEART_shapeFile({FEART_page("XX00")});
    FERES_setExistfunc(FEART_exists);
    FERES_setSizefunc(FEART_size);
    FERES_setLoadAtfunc(0, FEART_loadAt);
    AFLAG_init();
    // One row sets the two modes and the number of user teams, chooses which of the two logo calls
    // to make, and names the file and shape that must be requested.
    struct Case {
        int32_t gameMode, tournMode, userTeams;
        bool modeLogo;
        const char *file, *shape;
    };
    const Case cases[] = {
        {2, 0, 0, false, "modeico", "FRND"},   {37, 0, 0, false, "modeico", "CLUB"},
        {10, 10, 0, false, "leagues1", "0189"}, {10, 10, 0, true, "modeico", "SEAS"},
        {10, 2, 0, false, "modeico", "SEAS"},  {38, 0, 1, false, "trov1", "0042"},
        {38, 0, 2, false, "modeico", "CLUB"},  {41, 0, 0, false, "modeico", "TOUR"},
        {1, 0, 0, false, "modeico", "LG00"},
    };
    for (const Case &c : cases) {
        OPTIONS_setInternalGameMode(OPTIONS_getCurrActiveOptions(), c.gameMode);
        gSeason.gameMode = c.tournMode;
        gSeason.comp.feUserTeamCount = static_cast<uint8_t>(c.userTeams);
        // All user team ids become 42, which is where the shape "0042" in trov1 comes from. Game
        // mode 38 uses it with one user team; with two it falls back to the general "CLUB" logo.
        for (uint16_t &id : gSeason.comp.feUserTeamIds) id = 42;
        if (c.modeLogo)
            FESCREEN_initScreenModeLogo(s, FE_ID("LOGO"));
        else
            FESCREEN_initScreenLogo(s, FE_ID("LOGO"));
        const AFLAGBINDING *b = bindingOf(FE_ID("LOGO"));
        ASSERT_NE(b, nullptr) << c.gameMode;
        EXPECT_EQ(b->pending, FEOBJ_strToID(c.shape)) << c.gameMode;
        // A binding and its file description share an index, so the binding's slot has to be found
        // again before the file name can be compared.
        for (int32_t i = 0; i < AFLAG_BINDINGS; ++i)
            if (AFLAG_getBinding(i) == b) { EXPECT_STREQ(AFLAG_getFileDesc(i)->name, (std::string(c.file) + ".ssh").c_str()); }
    }
    // gSeason is global, and the mode and team ids set by the rows would otherwise carry over into
    // later tests.
    gSeason = SEASON{};
    // Not in a match, and only on screens with the object.
    AFLAG_purge(s);
    AFLAG_init();
    FESCREEN_initScreenLogo(s, FE_ID("NONE"));
    FEENGINE_setIngame(1);
    FESCREEN_initScreenLogo(s, FE_ID("LOGO"));
    FEENGINE_setIngame(0);
    EXPECT_EQ(bindingOf(FE_ID("LOGO")), nullptr);
    EXPECT_EQ(bindingOf(FE_ID("NONE")), nullptr);
    AFLAG_purge(s);
    // The resource callbacks are global as well. They are taken out so that later code does not
    // read from these in-memory files.
    FERES_setExistfunc(nullptr);
    FERES_setSizefunc(nullptr);
    FERES_setLoadAtfunc(0, nullptr);
}

}  // namespace
