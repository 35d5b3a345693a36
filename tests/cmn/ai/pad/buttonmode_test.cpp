// Button modes by match situation, the handlers a mode change keeps, and the
// button map.
#include <gtest/gtest.h>

#include <functional>

#include "cmn/src/ai/goalie/goalie.h"
#include "cmn/src/ai/pad/action.h"
#include "cmn/src/ctl/ctl.h"
#include "tests/cmn/ai/pad/padfixture.h"

namespace {

// Drives the button-mode code from hand-built match situations instead of a running match. Each
// test starts from the scene SetUp lays out, then changes the shared Ball, Game and GameTime or
// the players and their pads. AICNTRL_evaluateButtonMode returns a mode number,
// AICNTRL_determineButtonMode stores it in the pad and may clear handlers as it does, and
// MAP_NORMAL turns a mode number into a handler and an action for one button. The results depend
// on that shared state, so a scene must be complete before the call.
int32_t idle(CTL_BUTTON *, uint32_t) { return 0; }

class ButtonModes : public PadFixture {
protected:
    // The base fixture goes first, so the positions and the empty frame set here are the ones that
    // last.
    void SetUp() override {
        PadFixture::SetUp();
        place(human, 0, 500);
        // 883 - 500 = 383 from the human along z, the largest distance at which the opponent's
        // kick still gives mode 2 below; at 884 it gives 3.
        place(player(1, 5), 0, 883);
        ballAt(0, 300);
        frame(AIPADKIND_ANALOG, {});
    }

    // Every registered button of the pad gets a running handler.
    void installAll(int32_t n) {
        CTL_CONTROLLER &c = gController[n];
        // Goes by registration index, not by button id. The context is the human on either
        // controller, which is enough here because kept looks just at whether a handler is set.
        for (int32_t i = 0; i < c.count; ++i) CTL_setupHandler(&c.buttons[i], human, idle, nullptr, nullptr, 0, 0);
    }
    // Button ids whose handler survives.
    static uint32_t kept(int32_t n) {
        uint32_t bits = 0;
        // gCTLID turns a button id into its registration index, while the bit stands for the id.
        // Triangle is registered first, at index 0, yet it sets bit GAMEBUTTON_TRIANGLE; with all
        // eight handlers in place the result is 0xFF.
        for (int32_t id = 0; id < 8; ++id)
            if (gController[n].buttons[gCTLID[id]].handler) bits |= 1u << id;
        return bits;
    }
};

TEST_F(ButtonModes, TheSituationGivesTheMode) {
    PLAYER *opponent = player(1, 5), *keeper = player(0, 0);
    const struct {
        const char *what;
        std::function<void()> situation;
        // The mode expected, -1 where the situation gives none.
        int32_t mode;
    } cases[] = {
        {"loose ball on the ground", [] {}, 3},
        {"the opponent's kicker 383 away, 29 ticks on",
         [&] {
             Ball.lastPossessor = Ball.lastKicker = opponent;
             Ball.forecastClock = 29;
         },
         2},
        {"... 384 away",
         [&] {
             place(opponent, 0, 884);
             Ball.lastPossessor = Ball.lastKicker = opponent;
             Ball.forecastClock = 29;
         },
         3},
        {"... 30 ticks on",
         [&] {
             Ball.lastPossessor = Ball.lastKicker = opponent;
             Ball.forecastClock = 30;
         },
         3},
        {"the ball at height 76", [] { Ball.pos[1] = 76; }, 1},
        {"the peak ahead counts", [] { Ball.peakHeight = 80; }, 1},
        {"he dribbles", [&] { Ball.possessor = human; }, 0},
        {"an opponent dribbles", [&] { Ball.possessor = opponent; }, 2},
        {"a team-mate dribbles the ball high", [&] {
             Ball.possessor = player(0, 6);
             Ball.pos[1] = 90;
         },
         3},
        {"his own kick 20 ticks ago at midfield",
         [&] {
             Ball.lastKicker = human;
             Ball.forecastClock = 20;
         },
         -1},
        {"... from the opponents' box",
         [&] {
             // Side 0 attacks toward +z, so this spot is 500 short of the far goal line. The kick
             // is as old as in the case before; the place alone turns -1 into 3.
             place(human, 300, Field.halfLength - 500);
             Ball.lastKicker = human;
             Ball.forecastClock = 20;
         },
         3},
        {"the period starts", [] { Game.state = GAMESTATE_PERIODSTART; }, -1},
        {"the match is over", [] { GameTime.flags |= GAMETIME_MATCHOVER; }, -1},
        {"a kick-off taker", [&] { human->task = 10; }, -1},
        {"a penalty taker the game waits for",
         [&] {
             // Task, state and hold are all set here; the next case leaves out the hold and gets
             // -1.
             Game.state = GAMESTATE_PENALTY;
             human->task = 15;
             Game.setPieceHold = 1;
         },
         5},
        {"... once the game no longer waits",
         [&] {
             Game.state = GAMESTATE_PENALTY;
             human->task = 15;
         },
         -1},
        {"the free-kick taker with the ball",
         [&] {
             Game.state = GAMESTATE_FREEKICK;
             Game.setPieceHold = 1;
             Game.setPieceTaker = human;
             Ball.possessor = human;
         },
         4},
        {"a free kick nobody holds", [] {
             // The ball has no possessor and no taker is named, which gives 6 where the taker with
             // the ball got 4.
             Game.state = GAMESTATE_FREEKICK;
             Game.setPieceHold = 1;
         },
         6},
        {"a throw-in", [] { Game.state = GAMESTATE_THROWIN; }, 6},
        {"a shoot-out without a holder", [] { GameTime.periodType = PERIOD_SHOOTOUT; }, -1},
        {"charging the keeper out",
         [&] {
             frame(AIPADKIND_ANALOG, {{AIPADW_TRIANGLE, 1}});
             Ball.possessor = opponent;
         },
         -1},
        {"the keeper holding the ball in his hands",
         [&] {
             // The link between pad and player runs both ways, so both ends move to the keeper,
             // and the human lets go of his.
             human->pad = nullptr;
             keeper->pad = pad;
             pad->player = keeper;
             Ball.possessor = keeper;
             GOALIEDATA_SetHoldingBall(keeper, 1);
         },
         8},
    };
    for (const auto &c : cases) {
        // Game and GameTime are saved whole and put back after the case. Ball, players and pad are
        // reset by hand below, so a new case that touches another of their fields needs its own
        // reset there.
        const GAME game = Game;
        const GAMETIME time = GameTime;
        c.situation();
        // Read after the situation has run, since the keeper's case hands the pad to another
        // player.
        PLAYER *p = pad->player;
        EXPECT_EQ(AICNTRL_evaluateButtonMode(p), c.mode) << c.what;
        Game = game;
        GameTime = time;
        Ball.possessor = Ball.lastPossessor = Ball.lastKicker = nullptr;
        Ball.pos[1] = Ball.peakHeight = Ball.forecastClock = 0;
        human->task = 0;
        place(human, 0, 500);
        place(opponent, 0, 883);
        keeper->pad = nullptr;
        human->pad = pad;
        pad->player = human;
        GOALIEDATA_SetHoldingBall(keeper, 0);
        frame(AIPADKIND_ANALOG, {});
    }
    // The charge gave the keeper this pad.
    frame(AIPADKIND_ANALOG, {{AIPADW_L1, 1}});
    Ball.possessor = opponent;
    // Called for its side effect on the keeper; the mode it returns is not needed.
    AICNTRL_evaluateButtonMode(human);
    EXPECT_EQ(GOALIEDATA_GetChargePad(keeper), pad);
    // The opponent still has the ball, so it is letting go of L1 that takes the pad from the
    // keeper at the next evaluation.
    frame(AIPADKIND_ANALOG, {});
    AICNTRL_evaluateButtonMode(human);
    EXPECT_EQ(GOALIEDATA_GetChargePad(keeper), nullptr);
}

TEST_F(ButtonModes, AModeChangeKeepsOnlyTheButtonsItCarriesOver) {
    Ball.possessor = human;
    AICNTRL_determineButtonMode(human);
    ASSERT_EQ(pad->modeIndex, 0);
    // Installed once mode 0 is stored, so that what is missing afterwards was cleared by the
    // change from 0 to 1.
    installAll(0);
    Ball.possessor = nullptr;
    Ball.pos[1] = 80;
    AICNTRL_determineButtonMode(human);
    EXPECT_EQ(pad->modeIndex, 1);
    EXPECT_EQ(kept(0), 1u << GAMEBUTTON_TRIANGLE);

    // No mode stores -1 and clears nothing; from -1 nothing is cleared.
    installAll(0);
    // One set of handlers goes through both changes, 1 to -1 and -1 to 3, and is counted at the
    // end; a loss in either would show.
    Game.state = GAMESTATE_PERIODSTART;
    AICNTRL_determineButtonMode(human);
    EXPECT_EQ(pad->modeIndex, -1);
    Game.state = GAMESTATE_INPLAY;
    Ball.pos[1] = 0;
    AICNTRL_determineButtonMode(human);
    EXPECT_EQ(pad->modeIndex, 3);
    EXPECT_EQ(kept(0), 0xFFu);

    // Into the keeper's mode everything is kept.
    PLAYER *keeper = player(0, 0);
    AIPAD *second = attach(1, keeper);
    // A real mode to start from: out of -1 nothing is cleared, so the check would prove nothing
    // about mode 8.
    second->modeIndex = 2;
    installAll(1);
    Ball.possessor = keeper;
    GOALIEDATA_SetHoldingBall(keeper, 1);
    AICNTRL_determineButtonMode(keeper);
    EXPECT_EQ(second->modeIndex, 8);
    EXPECT_EQ(kept(1), 0xFFu);
}

TEST_F(ButtonModes, TheMapInstallsHandlerAndAction) {
    struct CASE {
        const char *what;
        // The mode is handed straight to the map, so a row need not build the situation that leads
        // to it. The height goes to Ball.pos[1] and the ticks to Ball.forecastClock.
        int32_t mode, id, height, ticksSinceKick;
        bool held, ownHalf;
        CTLHANDLERFN handler;
        CTLACTIONFN action;
    };
    // Neighbouring rows differ in one condition where the choice turns on it: square in mode 0
    // lobs at height 60, volleys at 80, and lobs again at 80 when the ball is held.
    const CASE cases[] = {
        {"low ball lob", 0, GAMEBUTTON_SQUARE, 60, 0, false, false, CTLHNDLR_customPowerUp, ACTION_dribbleLob},
        {"a free ball at 80 volleys", 0, GAMEBUTTON_SQUARE, 80, 0, false, false, CTLHNDLR_down, ACTION_volley},
        {"a held ball at 80 lobs", 0, GAMEBUTTON_SQUARE, 80, 0, true, false, CTLHNDLR_customPowerUp,
         ACTION_dribbleLob},
        {"smart pass", 0, GAMEBUTTON_CROSS, 0, 0, false, false, CTLHNDLR_down, ACTION_smartPass},
        {"clear from his own half", 0, GAMEBUTTON_CIRCLE, 0, 0, false, true, CTLHNDLR_down, ACTION_dribbleClearance},
        {"shoot in theirs", 0, GAMEBUTTON_CIRCLE, 0, 0, false, false, CTLHNDLR_customPowerUp, ACTION_dribbleShot},
        {"call a run", 0, GAMEBUTTON_L1, 0, 0, false, false, CTLHNDLR_down, ACTION_triggerRun},
        {"pass", 0, GAMEBUTTON_TRIANGLE, 0, 0, false, false, CTLHNDLR_customPowerUp, ACTION_dribblePass},
        {"head a high ball", 0, GAMEBUTTON_TRIANGLE, 70, 0, false, false, CTLHNDLR_down, ACTION_header},
        {"R1 is the sprint", 0, GAMEBUTTON_R1, 0, 0, false, false, nullptr, nullptr},
        {"tackle before the kick", 1, GAMEBUTTON_SQUARE, 90, 0, false, false, CTLHNDLR_down, ACTION_aggrtackle},
        {"air lob after it", 1, GAMEBUTTON_SQUARE, 90, 5, false, false, CTLHNDLR_customAnalogPowerUpForAirball,
         ACTION_airLob},
        {"hold tackle before the kick", 1, GAMEBUTTON_CIRCLE, 90, 0, false, false, CTLHNDLR_down, ACTION_constackle},
        {"air clearance in his half", 1, GAMEBUTTON_CIRCLE, 90, 5, false, true, CTLHNDLR_down, ACTION_airClearance},
        {"air shot in theirs", 1, GAMEBUTTON_CIRCLE, 90, 5, false, false, CTLHNDLR_customAnalogPowerUpForAirball,
         ACTION_airShot},
        {"defend: tackle a low ball", 2, GAMEBUTTON_SQUARE, 0, 0, true, false, CTLHNDLR_down, ACTION_aggrtackle},
        {"defend: nothing for a high one", 2, GAMEBUTTON_SQUARE, 80, 0, false, false, nullptr, nullptr},
        {"defend: switch", 2, GAMEBUTTON_CROSS, 0, 0, false, false, CTLHNDLR_down, ACTION_switch},
        {"loose: header", 3, GAMEBUTTON_TRIANGLE, 0, 0, false, false, CTLHNDLR_down, ACTION_header},
        {"set piece: lob", 4, GAMEBUTTON_SQUARE, 0, 0, false, false, CTLHNDLR_down,
         ACTION_OOP_Do_FreeKickActionLobToTeamMate},
        {"penalty", 5, GAMEBUTTON_CIRCLE, 0, 0, false, false, CTLHNDLR_customDirectionPowerUp, ACTION_penshot},
        {"dead ball: wall jump", 6, GAMEBUTTON_TRIANGLE, 0, 0, false, false, CTLHNDLR_down, ACTION_wallJump},
        {"keeper: throw", 8, GAMEBUTTON_SQUARE, 0, 0, false, false, CTLHNDLR_down, ACTION_goalieThrowBall},
        {"mode 7 has nothing", 7, GAMEBUTTON_SQUARE, 0, 0, false, false, nullptr, nullptr},
    };
    for (const CASE &c : cases) {
        Ball.pos[1] = c.height;
        Ball.forecastClock = c.ticksSinceKick;
        // Held means held by an opponent here, not by the human.
        Ball.possessor = c.held ? player(1, 2) : nullptr;
        place(human, 0, c.ownHalf ? -500 : 500);
        // A new zeroed button for each row, so a null handler afterwards means the map installed
        // nothing. It belongs to no controller, hence the id set by hand.
        CTL_BUTTON button{};
        button.id = c.id;
        MAP_NORMAL(c.mode, &button, human);
        EXPECT_EQ(button.handler, c.handler) << c.what;
        EXPECT_EQ(button.action1, c.action) << c.what;
        EXPECT_EQ(button.context, c.handler ? human : nullptr) << c.what;
    }
}

}  // namespace
