// The button map of a match: per button mode and game button, the gesture
// handler and the action a fresh press installs.
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/pad/action.h"
#include "cmn/src/ai/pad/aictl.h"
#include "cmn/src/ctl/ctl.h"

namespace {

// Decides what a fresh press does from the button mode, the button and the state of the ball at
// that moment. CTL_update calls MAP_NORMAL once per press, choose picks the pair, and the choice
// then holds for the whole press even if the ball or mode changes. An empty choice leaves the
// button without a handler, and it is not asked again until it has been released. A side whose end
// is 1 owns z of 0 and above, so the halfway line counts as its half; otherwise the own half is z
// below 0.
bool inOwnHalf(const PLAYER *p) {
    const int32_t z = PLAYER_position(p)[2];
    return p->side && p->side->end == 1 ? z >= 0 : z < 0;
}

struct CHOICE {
    CTLHANDLERFN handler;
    CTLACTIONFN action;
};

// The half is judged by the player AIRBALL_selectPlayer picks, who may not be the one pressing;
// the handler is still installed for the latter.
CHOICE airBall(PLAYER *player) {
    if (inOwnHalf(AIRBALL_selectPlayer(player))) return {CTLHNDLR_down, ACTION_airClearance};
    return {CTLHNDLR_customAnalogPowerUpForAirball, ACTION_airShot};
}

CHOICE choose(int32_t mode, int32_t id, PLAYER *player) {
    // A ball in someone's possession counts as low at any height: 80 with a possessor is low, 80
    // without one is not, and a loose ball is low up to 64.
    const bool low = AICNTRL_ballFlightHeight() < 65 || Ball.possessor;
    const bool kicked = Ball.forecastClock > 0;
    const CHOICE none{nullptr, nullptr};
    switch (mode) {
    case BUTTONMODE_DRIBBLE:
        switch (id) {
        case GAMEBUTTON_SQUARE:
            return low ? CHOICE{CTLHNDLR_customPowerUp, ACTION_dribbleLob} : CHOICE{CTLHNDLR_down, ACTION_volley};
        case GAMEBUTTON_CROSS: return {CTLHNDLR_down, ACTION_smartPass};
        case GAMEBUTTON_CIRCLE:
            return inOwnHalf(player) ? CHOICE{CTLHNDLR_down, ACTION_dribbleClearance}
                                     : CHOICE{CTLHNDLR_customPowerUp, ACTION_dribbleShot};
        case GAMEBUTTON_L1: return {CTLHNDLR_down, ACTION_triggerRun};
        case GAMEBUTTON_TRIANGLE:
            return low ? CHOICE{CTLHNDLR_customPowerUp, ACTION_dribblePass} : CHOICE{CTLHNDLR_down, ACTION_header};
        default: return none;
        }
    case BUTTONMODE_HIGHBALL:
        switch (id) {
        case GAMEBUTTON_SQUARE:
            // Without a running forecast there is no flight to time a kick against, so the same
            // button tackles at once.
            return kicked ? CHOICE{CTLHNDLR_customAnalogPowerUpForAirball, ACTION_airLob}
                          : CHOICE{CTLHNDLR_down, ACTION_aggrtackle};
        case GAMEBUTTON_CROSS: return {CTLHNDLR_down, ACTION_switch};
        case GAMEBUTTON_CIRCLE: return kicked ? airBall(player) : CHOICE{CTLHNDLR_down, ACTION_constackle};
        case GAMEBUTTON_TRIANGLE: return {CTLHNDLR_down, ACTION_header};
        default: return none;
        }
    case BUTTONMODE_DEFEND:
        // A press while the ball is high is spent: holding the button until the ball drops does
        // not tackle, only a new press does.
        if (id == GAMEBUTTON_SQUARE) return low ? CHOICE{CTLHNDLR_down, ACTION_aggrtackle} : none;
        if (id == GAMEBUTTON_CROSS) return {CTLHNDLR_down, ACTION_switch};
        return none;
    case BUTTONMODE_LOOSE:
        switch (id) {
        case GAMEBUTTON_SQUARE: return {CTLHNDLR_customAnalogPowerUpForAirball, ACTION_airLob};
        case GAMEBUTTON_CROSS: return {CTLHNDLR_down, ACTION_switch};
        case GAMEBUTTON_CIRCLE: return airBall(player);
        case GAMEBUTTON_TRIANGLE: return {CTLHNDLR_down, ACTION_header};
        default: return none;
        }
    case BUTTONMODE_SETPIECE:
        if (id == GAMEBUTTON_SQUARE) return {CTLHNDLR_down, ACTION_OOP_Do_FreeKickActionLobToTeamMate};
        if (id == GAMEBUTTON_CROSS) return {CTLHNDLR_down, ACTION_OOP_Do_FreeKickActionPassToTeamMate};
        if (id == GAMEBUTTON_CIRCLE) return {CTLHNDLR_down, ACTION_OOP_Do_FreeKickActionShotOnGoal};
        return none;
    case BUTTONMODE_PENALTY:
        // This handler passes its action a 2-word aim, not the button record, so the action paired
        // with it must expect that.
        return id == GAMEBUTTON_CIRCLE ? CHOICE{CTLHNDLR_customDirectionPowerUp, ACTION_penshot} : none;
    case BUTTONMODE_DEADBALL:
        if (id == GAMEBUTTON_CROSS) return {CTLHNDLR_down, ACTION_switch};
        if (id == GAMEBUTTON_TRIANGLE) return {CTLHNDLR_down, ACTION_wallJump};
        return none;
    case BUTTONMODE_GOALIE:
        if (id == GAMEBUTTON_SQUARE) return {CTLHNDLR_down, ACTION_goalieThrowBall};
        if (id == GAMEBUTTON_CROSS) return {CTLHNDLR_down, ACTION_goalieDropBall};
        if (id == GAMEBUTTON_CIRCLE) return {CTLHNDLR_down, ACTION_goalieKickBall};
        return none;
    default: return none;
    }
}

}  // namespace

void MAP_NORMAL(int32_t mode, CTL_BUTTON *button, PLAYER *player) {
    const CHOICE c = choose(mode, button->id, player);
    // Setup also sets held to 0, which the handler's first call, later in the same update, relies
    // on to start its sums afresh.
    if (c.handler) CTL_setupHandler(button, player, c.handler, c.action, nullptr, 0, 0);
}
