// What a button finally does for the human-controlled player: kick requests
// of the ball carrier, tasks, off-ball runs of a team-mate, controller
// switches and set-piece choices.  Every action has the gesture handlers'
// form action(player, data); data is null unless stated.
#pragma once
#include <cstdint>

struct PLAYER;

int32_t ACTION_dribblePass(PLAYER *player, void *data = nullptr);
int32_t ACTION_smartPass(PLAYER *player, void *data = nullptr);
int32_t ACTION_dribbleLob(PLAYER *player, void *data = nullptr);
int32_t ACTION_dribbleShot(PLAYER *player, void *data = nullptr);
int32_t ACTION_dribbleClearance(PLAYER *player, void *data = nullptr);
int32_t ACTION_header(PLAYER *player, void *data = nullptr);
int32_t ACTION_volley(PLAYER *player, void *data = nullptr);
int32_t ACTION_airLob(PLAYER *player, void *data = nullptr);
int32_t ACTION_airShot(PLAYER *player, void *data = nullptr);
int32_t ACTION_airClearance(PLAYER *player, void *data = nullptr);
int32_t ACTION_aggrtackle(PLAYER *player, void *data = nullptr);
int32_t ACTION_constackle(PLAYER *player, void *data = nullptr);
int32_t ACTION_switch(PLAYER *player, void *data = nullptr);
int32_t ACTION_triggerRun(PLAYER *player, void *data = nullptr);
int32_t ACTION_rightStickDeke(PLAYER *player, void *data = nullptr);
int32_t ACTION_wallJump(PLAYER *player, void *data = nullptr);
// The free-kick choice 1 shot, 2 lob, 3 pass; returns it.
int32_t ACTION_OOP_Do_FreeKickActionShotOnGoal(PLAYER *player, void *data = nullptr);
int32_t ACTION_OOP_Do_FreeKickActionLobToTeamMate(PLAYER *player, void *data = nullptr);
int32_t ACTION_OOP_Do_FreeKickActionPassToTeamMate(PLAYER *player, void *data = nullptr);
// The penalty shot: releases the waiting taker (data, the button record,
// is not read).
int32_t ACTION_penshot(PLAYER *player, void *data = nullptr);

// The goalkeeper's distribution of the ball he holds (gkdistrib.cpp).
int32_t ACTION_goalieThrowBall(PLAYER *player, void *data = nullptr);
int32_t ACTION_goalieDropBall(PLAYER *player, void *data = nullptr);
int32_t ACTION_goalieKickBall(PLAYER *player, void *data = nullptr);

// The pass of ACTION_dribblePass for a given angle and power fraction.
void AICNTRL_dribblePass(PLAYER *player, int32_t angle, float f);
// Flight time (ticks) of a human's lob along angle at power f; writes the
// target and (when cross is not null) whether it became a cross.
int32_t AICNTRL_getLobTargetTime(PLAYER *player, int32_t angle, int32_t *target, int32_t *cross, float f);
int32_t AICNTRL_getHeaderTargetTime(PLAYER *player, int32_t angle, int32_t *target);
int32_t AICNTRL_getPassTargetTimeFromSpeed(PLAYER *player, const int32_t *target, int32_t t);
// The team-mate best placed for a run off the offside line; null none.
PLAYER *AICNTRL_findRunPlayer(PLAYER *player);
int32_t AICNTRL_calcShotElevationFromPowerDist(PLAYER *player, int32_t distance, float f);
float AICNTRL_calcShotBarRedLimit(const PLAYER *player);
// The human's stick angle: the pad's angle (or the facing when idle) on an
// analog stick, the digital angle on a digital pad.
int32_t AICNTRL_stickAngle(PLAYER *player);
// In play, wide (|x| > 896) and deep in the attacking third with the
// crossing model 1: a lob becomes a cross.
bool AICNTRL_attacksWing(const PLAYER *player);
bool AICNTRL_inOpponentsHalf(const PLAYER *player);
// The goal line z of the goal the player's side attacks.
int32_t AICNTRL_attackedGoalZ(const PLAYER *player);
