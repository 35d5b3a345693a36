// The per-tick processing of the pads: the stick as magnitude and angle, the
// smoothed digital angle, the button mode, the right-stick deke and the
// gesture handlers.
#include <cmath>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/goalie/goalie.h"
#include "cmn/src/ai/pad/aictl.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/pad/aipadlog.h"
#include "cmn/src/ai/pad/action.h"
#include "core/calllog.h"
#include "cmn/src/util/var.h"
#include "core/intmath.h"

// Once a tick AIPAD_read_all walks the pads. For each pad with a player, AIPAD_process turns the
// current frame into magnitude and angle, moves the smoothed digital angle, and then runs the
// button mode, the right-stick deke and the gesture handlers. That order lets the later steps work
// with this tick's stick fields. Steering lines are logged after a pad's processing, so they show
// its new values.
extern AIPAD AIpads[AIPAD_COUNT];

namespace {

// DEADZONE is an eighth of FULL, which stands for 1.0.
enum { FULL = 65536, DEADZONE = 8192 };

// Magnitude (16.16) and angle of (x, y); both 0 inside the dead zone.
void polar(int32_t y, int32_t x, int32_t *magnitude, int32_t *angle) {
    *magnitude = *angle = 0;
    if (x == 0 && y == 0) return;
    // An analog reading of 127 is full travel: 16 gives 8256 and passes the dead zone, 15 gives
    // 7740 and does not. Digital readings come in multiplied by 65536, so a non-zero one ends at
    // FULL.
    const float fx = std::fabs(static_cast<float>(x) / 127.0f), fy = std::fabs(static_cast<float>(y) / 127.0f);
    const float larger = (fx > fy ? fx : fy) * 65536.0f;
    const int32_t m = larger >= 65536.0f ? FULL : static_cast<int32_t>(larger);
    if (m < DEADZONE) return;
    *magnitude = m;
    *angle = intatan(y, x);
}

void updateDigitalAngle(AIPAD *pad) {
    const int32_t now = GAMETIME_getTimer();
    int32_t a;
    // With no stick angle the smoothed angle follows the player's facing, so the next push starts
    // turning from where he looks.
    if (!AIPAD_getAngle(pad, &a)) {
        const ACTOR *actor = pad->player->actor;
        const int32_t facing = actor ? actor->facing : 0;
        pad->digitalAngle = static_cast<float>(facing);
        pad->lastStickAngle = pad->prevStickAngle = facing;
        pad->changeTick = now;
        return;
    }
    if (a != pad->lastStickAngle) {
        pad->prevStickAngle = pad->lastStickAngle;
        pad->lastStickAngle = a;
        pad->changeTick = now;
    }
    // A half turn away from the direction held before the last change is taken at once instead of
    // being turned through step by step.
    if (std::abs(AIPAD_fold(a - pad->prevStickAngle)) == 512) {
        pad->digitalAngle = static_cast<float>(a);
        pad->lastStickAngle = a;
        return;
    }
    const int32_t m = AIPAD_fold(a - static_cast<int32_t>(pad->digitalAngle));
    const int32_t size = std::abs(m), sign = m > 0 ? 1 : m < 0 ? -1 : 0;
    // The step grows with the gap; from 384 up it is 0 and only the snap below can close the gap.
    const int32_t step = size < 128 ? 3 : size < 256 ? 9 : size < 384 ? 11 : 0;
    float moved = pad->digitalAngle + static_cast<float>(sign * step);
    // Keeps the angle above -512 and at most 512: 508 + 9 = 517 becomes -507.
    if (moved > 512.0f) moved -= 1024.0f;
    else if (moved <= -512.0f) moved += 1024.0f;
    pad->digitalAngle = moved;
    // Degrees to 1024ths of a turn, rounded: 45 gives 128. The gap compared is the one before the
    // step, so a snap replaces the step.
    const int32_t snap = (VAR_getInt("DIGITAL_SNAPTOANGLE") * 1024 + 180) / 360;
    if (size >= snap) {
        pad->prevStickAngle = pad->lastStickAngle = a;
        pad->digitalAngle = static_cast<float>(a);
        pad->changeTick = now;
    }
}

// The right stick pushed beyond half travel dekes, in the stick's direction.
void rightStick(AIPAD *pad) {
    const AIPADFRAME *f = AIPAD_getFrame(pad);
    int32_t y = f->words[AIPADW_RY], x = f->words[AIPADW_RX];
    if (!(CONTROL_isAnalog(pad, AIPADW_RX) && CONTROL_isAnalog(pad, AIPADW_RY))) {
        y *= 65536;
        x *= 65536;
    }
    int32_t magnitude, angle;
    polar(y, x, &magnitude, &angle);
    // Exactly half does not count: an analog 64 passes, 63 does not.
    if (magnitude <= FULL / 2) return;
    AIPAD_lockAngle(pad, AIPAD_fold(angle + f->words[AIPADW_YAW]), 1);
    ACTION_rightStickDeke(pad->player);
    AIPAD_unlockAngle(pad);
}

}  // namespace

void AIPAD_findMainDirectionalControlValues(const AIPAD *pad, int32_t *y, int32_t *x) {
    *y = *x = 0;
    const AIPADFRAME *f = AIPAD_getFrame(pad);
    if (!f) return;
    if (CONTROL_isDigital(pad, AIPADW_DX)) {
        *y = f->words[AIPADW_DY] * 65536;
        *x = f->words[AIPADW_DX] * 65536;
    }
    // The d-pad wins; the left stick is read only while the d-pad is centred or absent.
    if (*x != 0 || *y != 0) return;
    if (CONTROL_isAnalog(pad, AIPADW_LX)) {
        *y = f->words[AIPADW_LY];
        *x = f->words[AIPADW_LX];
    } else if (CONTROL_isDigital(pad, AIPADW_LX)) {
        *y = f->words[AIPADW_LY] * 65536;
        *x = f->words[AIPADW_LX] * 65536;
    }
}

// The scale is left unwritten without a frame or a right stick, so the caller must set it
// beforehand.
void AIPAD_findSecondaryDirectionalControlValues(const AIPAD *pad, int32_t *y, int32_t *x, int32_t *scale) {
    *y = *x = 0;
    const AIPADFRAME *f = AIPAD_getFrame(pad);
    if (!f) return;
    if (CONTROL_isAnalog(pad, AIPADW_RX)) {
        *y = f->words[AIPADW_RY];
        *x = f->words[AIPADW_RX];
        *scale = 128;
    } else if (CONTROL_isDigital(pad, AIPADW_RX)) {
        *y = f->words[AIPADW_RY] * 128;
        *x = f->words[AIPADW_RX] * 128;
        *scale = 128;
    }
}

void AIPAD_process(AIPAD *pad) {
    if (!pad || !pad->player) return;
    const AIPADFRAME *f = AIPAD_getFrame(pad);
    int32_t y, x;
    AIPAD_findMainDirectionalControlValues(pad, &y, &x);
    polar(y, x, &pad->magnitude, &pad->uncompensatedAngle);
    // An angle of 0 is also a real direction, so test the magnitude to learn whether the stick is
    // held.
    pad->angle = pad->magnitude != 0 ? AIPAD_fold(pad->uncompensatedAngle + f->words[AIPADW_YAW]) : 0;
    updateDigitalAngle(pad);
    PLAYER *player = pad->player;
    AICNTRL_determineButtonMode(player);
    if (pad->modeIndex == 0) rightStick(pad);
    AICTL_update(pad->modeIndex, player);
}

void AIPAD_read_all() {
    CALLLOG_tally("AIPAD_read_all");
    // Cleared before the pads are processed; clearing afterwards would wipe a charge pad set
    // during the loop.
    for (int32_t t = 0; t < 2; ++t)
        if (PLAYER *keeper = TEAM_findgoalie(t)) GOALIEDATA_SetChargePad(keeper, nullptr);
    for (AIPAD &pad : AIpads)
        if (pad.player) {
            AIPAD_process(&pad);
            AIPADLOG_steer(&pad);
        }
}
