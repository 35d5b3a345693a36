// The button mode of a human pad: what its buttons mean in the match
// situation, and the handlers a change of mode keeps.
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/goalie/goalie.h"
#include "cmn/src/ai/pad/action.h"
#include "cmn/src/ai/pad/aictl.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/player/playerswitch.h"
#include "cmn/src/ai/tact/position/aitools.h"

// clang-format off
const uint8_t ModeTransitionDoNotClear[BUTTONMODE_COUNT][BUTTONMODE_COUNT] = {
    {255,  0x10, 0x10, 0x10, 0,   0,   0, 0, 255},
    {0x17, 255,  0x10, 255,  0,   0,   0, 0, 255},
    {0x10, 0x10, 255,  0x12, 0,   0,   0, 0, 255},
    {0x17, 255,  0x1F, 255,  0,   0,   0, 0, 255},
    {0x10, 0x10, 0x10, 0x10, 255, 0,   0, 0, 255},
    {0x10, 0x10, 0x10, 0x10, 0,   255, 0, 0, 255},
    {0x10, 0x10, 0x10, 0x10, 0,   0,   0, 0, 255},
    {0,    0,    0,    0,    0,   0,   0, 0, 255},
    {0,    0,    0,    0,    0,   0,   0, 0, 255},
};
// clang-format on

namespace {

enum { TASK_KICKOFF1 = 10, TASK_KICKOFF2 = 11, TASK_PENALTY1 = 15, TASK_PENALTY2 = 16, TASK_RECEIVE = 33,
       TASK_SCRIPTED = 55 };

bool isKeeper(const PLAYER *p) { return p && p->role == 0; }
// False when either is null, so "not a mate" also covers a ball nobody holds. Callers that mean an
// opponent test for null first.
bool mate(const PLAYER *a, const PLAYER *b) { return a && b && a->team == b->team; }

// Choosing a mode therefore also updates the shared receiver the human's next pass is meant for.
// The search starts from a given point because a player about to receive will pass from where the
// ball lands, not from where it is now.
void designate(PLAYER *player, const int32_t *from) {
    Game.humanReceiver =
        PLAYER_findReceiverForHuman(from, player, AICNTRL_stickAngle(player), &Team[player->team & 1], 0, 0);
}

// The kicker of the last 20 ticks keeps a mode only for a first-time shot
// from the opponents' penalty area.
int32_t kickerMode(const PLAYER *player) {
    const int32_t *p = PLAYER_position(player);
    const int32_t sixth = Field.length / 6;
    // The box test below uses absolute values and is true at both ends, so this signed test picks
    // out the attacked end. With a length of 4800, end 1 needs z below -800.
    const bool beyond = player->side && player->side->end == 1 ? p[2] < -sixth : p[2] >= sixth;
    const bool inBox = std::abs(p[0]) < 1056 && std::abs(p[2]) > Field.halfLength - 864;
    return beyond && inBox ? BUTTONMODE_LOOSE : BUTTONMODE_NONE;
}

// The order decides: the holder first, then an opposing holder, then the cases of a free ball.
// When a team-mate holds the ball, control skips the free-ball block and reaches the kicker test
// at the end.
int32_t inPlay(PLAYER *player) {
    const PLAYER *holder = Ball.possessor;
    if (holder == player) {
        designate(player, Ball.pos);
        return BUTTONMODE_DRIBBLE;
    }
    if (holder && !mate(holder, player)) return BUTTONMODE_DEFEND;
    if (!holder) {
        const PLAYER *last = Ball.lastPossessor, *kicker = Ball.lastKicker;
        // Shortly after an opposing outfield player had the ball, a player within 384 units of the
        // last kicker still defends, although nobody holds it. The kicker is tested for null
        // before his position is read.
        if (last && !mate(last, player) && !isKeeper(last) && Ball.forecastClock < 30 && kicker &&
            AITOOLS_GetIntDistanceBetweenPoints(PLAYER_position(kicker), PLAYER_position(player)) < 384)
            return BUTTONMODE_DEFEND;
        // Tested before the receiver cases, so even the intended receiver of a high ball gets the
        // air-ball buttons, and no new receiver is designated for him.
        if (AICNTRL_ballFlightHeight() >= 76) return BUTTONMODE_HIGHBALL;
        if (player == Team[player->team & 1].passReceiver || player == Game.passTarget ||
            player->task == TASK_RECEIVE || player->task == TASK_SCRIPTED) {
            designate(player, Ball.landingPos);
            return BUTTONMODE_LOOSE;
        }
    }
    // Below 21 means up to and including 20 ticks. A player who kicked but is already marked as
    // receiver has returned above, so this does not take his buttons away.
    if (Ball.lastKicker == player && Ball.forecastClock < 21) return kickerMode(player);
    return BUTTONMODE_LOOSE;
}

// Steps 1 and 2: shoot-out and goalkeeper charge; 1 with the mode when they
// decide.
bool earlyMode(PLAYER *player, int32_t *mode) {
    // The mode is written only when the result is true; on false the caller must set it itself.
    const PLAYER *holder = Ball.possessor;
    // In a shoot-out the early exit is lifted only when an outfield player has the ball, or a
    // goalkeeper who is himself in one of the penalty tasks.
    if (GameTime.periodType == PERIOD_SHOOTOUT &&
        (!holder || (isKeeper(holder) && holder->task != TASK_PENALTY1 && holder->task != TASK_PENALTY2))) {
        *mode = BUTTONMODE_NONE;
        return true;
    }
    if (Game.state != GAMESTATE_INPLAY) return false;
    PLAYER *keeper = TEAM_findgoalie(player->team);
    if (!keeper) return false;
    if (CONTROL_isGoalieCharging(player)) {
        // The first pad to claim the charge keeps it. While a pad is recorded nobody can claim
        // again, and the player goes on to an ordinary mode. No claim is made while the own team
        // has the ball.
        if (!mate(holder, player) && !GOALIEDATA_GetChargePad(keeper)) {
            GOALIEDATA_SetChargePad(keeper, player->pad);
            *mode = BUTTONMODE_NONE;
            return true;
        }
    } else if (GOALIEDATA_GetChargePad(keeper) == player->pad) {
        GOALIEDATA_SetChargePad(keeper, nullptr);
    }
    return false;
}

bool noMode(const PLAYER *player) {
    const int32_t s = Game.state;
    if (s == GAMESTATE_PERIODSTART || s == GAMESTATE_GOAL || s == GAMESTATE_FOUL) return true;
    if (player->task == TASK_KICKOFF1 || player->task == TASK_KICKOFF2) return true;
    // The goalkeeper facing the kick has no button mode; the state's team is the one taking it.
    if ((s == GAMESTATE_PENALTY || s == GAMESTATE_SHOOTOUT) && isKeeper(player) && player->team != Game.stateTeam)
        return true;
    return (GameTime.flags & GAMETIME_MATCHOVER) != 0;
}

}  // namespace

int32_t AICNTRL_evaluateButtonMode(PLAYER *player) {
    int32_t mode;
    // Shoot-out and charge rules go before everything else, because they can take the buttons away
    // even in situations that would otherwise have a mode.
    if (earlyMode(player, &mode)) return mode;
    if (noMode(player)) return BUTTONMODE_NONE;
    if (player->task == TASK_PENALTY1 || player->task == TASK_PENALTY2)
        mode = Game.setPieceHold ? BUTTONMODE_PENALTY : BUTTONMODE_NONE;
    else if (Game.state != GAMESTATE_INPLAY) {
        mode = BUTTONMODE_DEADBALL;
        // With the set piece held, only the named taker gets the set-piece buttons, and only while
        // his team has the ball. Everyone else stays in the dead-ball mode.
        if (Game.setPieceHold) {
            if (!Ball.possessor) return BUTTONMODE_DEADBALL;
            if (mate(Ball.possessor, player) && player == Game.setPieceTaker) mode = BUTTONMODE_SETPIECE;
        }
    } else {
        mode = inPlay(player);
    }
    // Runs last because a goalkeeper with the ball in his hands has just been given the dribble
    // mode as its holder, and this has to replace it.
    if (Game.state == GAMESTATE_INPLAY && isKeeper(player) && Ball.possessor == player &&
        GOALIEDATA_GetHoldingBall(player))
        mode = BUTTONMODE_GOALIE;
    return mode;
}

void AICNTRL_determineButtonMode(PLAYER *player) {
    AIPAD *pad = player ? player->pad : nullptr;
    if (!pad) return;
    const int32_t mode = AICNTRL_evaluateButtonMode(player);
    const int32_t old = pad->modeIndex;
    // Going to or from no mode clears no single buttons here: AICTL_update clears the whole
    // controller when it is given mode -1.
    if (mode == BUTTONMODE_NONE || old == BUTTONMODE_NONE) {
        pad->modeIndex = mode;
        return;
    }
    if (old == mode) return;
    pad->modeIndex = mode;
    // The new mode is already stored at this point; the range check only protects the table
    // lookup. A negative new mode has returned above, so only its upper end is tested.
    if (old < 0 || old >= BUTTONMODE_COUNT || mode >= BUTTONMODE_COUNT) return;
    // For example, highball to dribble holds 0x17, bits 0, 1, 2 and 4: square, cross, circle and
    // triangle keep their gestures, and L1, R1, L2 and R2 are cleared.
    const uint8_t keep = ModeTransitionDoNotClear[old][mode];
    if (keep == 255) return;
    for (int32_t id = 0; id < 8; ++id)
        if (!(keep & (1u << id))) AICTL_clearButton(pad->id, id);
}
