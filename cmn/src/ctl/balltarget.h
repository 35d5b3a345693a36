// The ball target of a human free-kick or corner taker: the curl and height
// of the kick, steered by the right stick within a circle of radius 0.8,
// and the cursor movement of this tick from the main direction, which the
// free-kick task adds to its aim.  The kick meter renderer draws it and its
// help bar, which offers each control until the human first uses it.
#pragma once
#include <cstdint>

struct PLAYER;

struct BALLKICKTARGET {
    float curl;    // negative bends one way, positive the other
    float height;  // 0 or more
    float cursorDx;
    float cursorDy;
    int32_t cursorUntouched;  // 1 until the main direction first moves the cursor
    int32_t curlUntouched;    // 1 until the right stick first changes curl or height
};
static_assert(sizeof(BALLKICKTARGET) == 24);

extern BALLKICKTARGET g_BallKickTarget;

// Match start: everything cleared, both untouched flags set.
void BALLTARGET_init();
// Free-kick set-up: curl, height and movement cleared (the flags kept).
void BALLTARGET_reset(const PLAYER *taker);
void BALLTARGET_setForNewFacingAngle();
// Each aiming tick of a human free-kick taker.
void BALLTARGET_processInput(const PLAYER *taker);
// The spin handed to the ball: the full spin one way, half the other, by
// the taker's kicking foot.
int32_t BALLTARGET_getSpinValue(const PLAYER *taker);
const int32_t *BALLTARGET_getGoalTargetPosition();
int32_t BALLTARGET_visible();
// In a free kick the two untouched flags, else 0 and 0.
void BALLTARGET_getHelpBarStatus(int32_t *cursorHint, int32_t *curlHint);
