// The gesture handlers: a press that fires at once, and the power-ups that
// measure how long a button is held before firing.
#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/pad/aictl.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/player/playerswitch.h"
#include "cmn/src/ctl/ctl.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"

// Turns the length of a press into shot power and runs the button's action at its end. The
// power-up handlers work through auxiliary ones, which read the ticks in held, publish the growing
// power for the team and return 0 to stay installed or 1 when finished. The sums in the button
// belong to one press and are cleared on the call where held is 0. A power-up ends without its
// action when the ball fields it checks name another player.
const int32_t gPowerUps[11] = {16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36};

namespace {

enum { FULLPOWER = 65536, AIRBALL_THRESHOLD = 8, DEFAULT_SPEED = 5 };

int32_t teamOf(const CTL_BUTTON *b) { return b->context ? b->context->team : 0; }
AIPAD *padOf(const CTL_BUTTON *b) { return b->context ? b->context->pad : nullptr; }

int32_t flattened(uint32_t state) { return state != 0 ? 127 : 0; }

int32_t shotType(int32_t id) {
    switch (id) {
    case GAMEBUTTON_SQUARE: return 1;
    case GAMEBUTTON_CROSS:
    case GAMEBUTTON_TRIANGLE: return 2;
    case GAMEBUTTON_CIRCLE: return 4;
    default: return 0;
    }
}

void firstCall(CTL_BUTTON *b) {
    b->powerSum = 0;
    AICTL_setShotType(teamOf(b), shotType(b->id));
}

void headingLock(CTL_BUTTON *b) {
    int32_t angle;
    AIPAD *pad = padOf(b);
    if (VAR_getInt("POWERUPHEADINGLOCK") && AIPAD_getAngleNoLock(pad, &angle)) AIPAD_lockAngle(pad, angle, 8);
}

int32_t fire(CTL_BUTTON *b, int32_t power, int32_t act) {
    AIPAD_unlockAngle(padOf(b));
    // Published before the action runs, because the actions read the power from there.
    AICTL_setShotPower(teamOf(b), power);
    if (act && b->action1) b->action1(b->context, &b->held);
    return 1;
}

// Power-up: the power grows with the held ticks until release or full power.
int32_t auxPowerUpHandler(CTL_BUTTON *b, int32_t value) {
    if (Ball.nextPossessor && Ball.nextPossessor != b->context) return 1;
    if (b->held == 0) firstCall(b);
    headingLock(b);
    // held is not yet advanced for this update, so the first call publishes 0. Full power fires
    // even though the button is still down.
    const int32_t power = getPower(b->powerSum, b->held);
    if (value != 0) {
        b->powerSum += value * CTL_getUpdateTicks();
        AICTL_setShotPower(teamOf(b), power);
        if (power < FULLPOWER) return 0;
    }
    return fire(b, power, 1);
}

// As the power-up, but the first t ticks of a press count for nothing, and a
// press of t ticks or less does not act.
int32_t auxPowerUpHandlerWithThreshold(CTL_BUTTON *b, int32_t value, int32_t t) {
    if (!padOf(b) || (Ball.possessor && Ball.possessor != b->context)) return 1;
    if (b->held == 0) firstCall(b);
    headingLock(b);
    if (value != 0) {
        b->powerSum += value * CTL_getUpdateTicks();
        // held - t is negative early in the press and getPower turns that into 0: with t 8, 3 held
        // ticks give 0 and 28 give the power of 20.
        const int32_t power = b->powerSum > t ? getPower(b->powerSum, b->held - t) : 0;
        AICTL_setShotPower(teamOf(b), power);
        if (power < FULLPOWER) return 0;
    }
    const int32_t ticks = b->held - t > 0 ? b->held - t : 0;
    // The handler finishes either way: with t 8, a release at 8 ticks publishes 0 and skips the
    // action, a release at 9 acts with one tick of power.
    return fire(b, getPower(b->powerSum, ticks), b->held > t);
}

int32_t axis(int32_t v) { return v >= 65536 ? 127 : v <= -65536 ? -127 : v; }

// Penalty kicks: the stick is summed while the button is held; the aim is
// the mean stick at full power and the middle of the goal below it.
int32_t auxDirectionPowerUpHandler(CTL_BUTTON *b, int32_t value) {
    if (b->held == 0) {
        firstCall(b);
        b->secondSum = 0;
    }
    if (Ball.possessor && Ball.possessor != b->context) return 1;
    const int32_t power = VAR_getInt("PK_POWERUP_RATE") * b->held * 127;
    if (value != 0 && power <= FULLPOWER - 1) {
        int32_t y, x;
        AIPAD_findMainDirectionalControlValues(padOf(b), &y, &x);
        b->powerSum += axis(x);
        b->secondSum += axis(y);
        AICTL_setShotPower(teamOf(b), power);
        return 0;
    }
    int32_t aim[2] = {0, 64};
    if (b->held > 0) {
        // Whole division, so k is 0 below full power and the aim stays 0 and 64. With k 1, both
        // scalars 1 and means of 100 and 64, the aim is 100 * 192 / 128 = 150 and 64 * 64 / 128 +
        // 64 = 96.
        const int32_t k = power / FULLPOWER;
        const float width = VAR_getFloat("PK_WIDTH_SCALAR"), height = VAR_getFloat("PK_HEIGHT_SCALAR");
        aim[0] = static_cast<int32_t>(static_cast<float>(b->powerSum / b->held * k * 192) * width) / 128;
        if (Ball.pos[2] > 0) aim[0] = -aim[0];
        aim[1] = static_cast<int32_t>(static_cast<float>(b->secondSum / b->held * k * 64) * height) / 128 + 64;
    }
    AICTL_setShotPower(teamOf(b), power);
    if (b->action1) b->action1(b->context, aim);
    return 1;
}

bool busy(const PLAYER *p) {
    return p->task == 55 || p->task == 41 || p->task == 42 || Ball.possessor == p;
}

}  // namespace

int32_t getPower(int32_t, int32_t ticks) {
    int32_t speed = OPTIONS_getPowerupSpeed(OPTIONS_getCurrActiveOptions());
    if (speed < 0 || speed > 10) speed = DEFAULT_SPEED;
    // Only the ticks count: speed 5 gives 26 * 127 = 3302 a tick, so 19 ticks make 62738 and 20
    // are capped at 65536. The 64-bit product keeps a long press from overflowing before the cap.
    const int64_t power = static_cast<int64_t>(gPowerUps[speed]) * 127 * ticks;
    return power < 0 ? 0 : power > FULLPOWER ? FULLPOWER : static_cast<int32_t>(power);
}

int32_t CTLHNDLR_down(CTL_BUTTON *button, uint32_t) {
    if (button->action1) button->action1(button->context, nullptr);
    return 1;
}

int32_t CTLHNDLR_customPowerUp(CTL_BUTTON *button, uint32_t state) {
    const int32_t done = auxPowerUpHandler(button, flattened(state));
    // Cleared after the handler has finished, so an action fired inside it could still read the
    // power.
    if (done) AICTL_setSpecialShot(teamOf(button), 0);
    return done;
}

int32_t CTLHNDLR_customAnalogPowerUpForAirball(CTL_BUTTON *button, uint32_t state) {
    PLAYER *player = button->context;
    // From tick 9, the first that counts past the threshold, the press may pass to a team-mate
    // without a pad. The context must change with the pad, since team, pad and action are all
    // looked up through it.
    if (button->held >= 9 && player && !busy(player)) {
        PLAYER *other = findPlayerInSyncedcontact(player);
        if (other && !other->pad) {
            PLAYER_movepad(player, other, 0);
            button->context = other;
        }
    }
    if (VAR_getInt("FLAT_POWERUP")) return auxPowerUpHandler(button, flattened(state));
    return auxPowerUpHandlerWithThreshold(button, static_cast<int32_t>(state), AIRBALL_THRESHOLD);
}

int32_t CTLHNDLR_customDirectionPowerUp(CTL_BUTTON *button, uint32_t state) {
    return auxDirectionPowerUpHandler(button, flattened(state));
}

int32_t CTLHNDLR_index(CTLHANDLERFN handler) {
    static const CTLHANDLERFN handlers[] = {CTLHNDLR_down, CTLHNDLR_customPowerUp,
                                            CTLHNDLR_customAnalogPowerUpForAirball, CTLHNDLR_customDirectionPowerUp};
    if (!handler) return 0;
    // The bound must grow with the table, or a handler added at its end is reported as unknown.
    for (int32_t i = 0; i < 4; ++i)
        if (handlers[i] == handler) return i + 1;
    return -1;
}
