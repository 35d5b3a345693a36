// The tie screen: its 15-tick guard (restarted when a button held at
// opening is let go) and the three ways on.
#include "cmn/src/pauseMenus/pmtie.h"

#include "tests/cmn/pauseMenus/pmfixture.h"

namespace {

class TieScreen : public PauseScreenTest {
protected:
    void open() {
        push(102, PMTIE_messageProc, {"GOLD", "PNLT", "DRAW", "BTPX"});
        send(FESMSG_MODESPECIFICS);
    }
    // The menu closed: the match got its go-to-menu-0 event.
    bool closed() const {
        for (int32_t i = 0; i < be.count; ++i)
            if (be.events[i].type == BEEVENT_GOTOMENU && be.events[i].first == 0) return true;
        return false;
    }
};

TEST_F(TieScreen, PressesCountOnlyAfterTheGuard) {
    const struct {
        const char *what;
        int32_t heldTicks;  // ticks the button stays held after opening, 0 none
        int32_t ticks;      // ticks before the press
        bool accepted;
    } rows[] = {
        {"press at tick 14", 0, 14, false},
        {"press at tick 15", 0, 15, true},
        {"held, released after 40, then 14", 40, 14, false},
        {"held, released after 40, then 15", 40, 15, true},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        FETEST_clearScreens();
        clearMatch();
        gInputEnvPads[0].state = r.heldTicks ? PADSTATE_CROSS : 0;
        open();
        if (r.heldTicks) {
            tick(r.heldTicks);
            gInputEnvPads[0].state = 0;
        }
        tick(r.ticks);
        activate("GOLD");
        EXPECT_EQ(closed(), r.accepted);
    }
}

TEST_F(TieScreen, GoldenGoalPenaltiesOrTheDraw) {
    const struct {
        const char *button;
        int32_t exit;        // stored for the menu's close
        int32_t half;        // the next period's row
        bool over;
    } rows[] = {{"GOLD", BEEXIT_NEXTHALF, 2, false}, {"PNLT", BEEXIT_NEXTHALF, 4, false}, {"DRAW", 0, 2, true}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.button);
        FETEST_clearScreens();
        clearMatch();
        Game = GAME{};
        GameTime.flags = GAMETIME_PERIODOVER;
        m_currHalf = 2;
        GameHalf[2].minutes = GameHalf[3].minutes = 15;
        open();
        tick(15);
        activate(r.button);
        EXPECT_TRUE(closed());
        EXPECT_EQ(bemenu.exitState, r.exit);
        EXPECT_EQ(m_currHalf, r.half);
        EXPECT_EQ((GameTime.flags & GAMETIME_MATCHOVER) != 0, r.over);
        EXPECT_EQ(Game.state == GAMESTATE_DRAWN, r.over);
        if (r.half == 4) { EXPECT_EQ(GameHalf[2].minutes + GameHalf[3].minutes, 0) << "no extra time"; }
    }
}

}  // namespace
