// Goal frame, net and stadium collisions of the ball.
//
// The switch of the collision checks and the installed stadium test are
// built; the goal-frame and net tests are a PLACEHOLDER that finds no hit,
// and the stadium test answers -65536 (no contact) until they are built.
#pragma once
#include <cstdint>

struct BALL;
struct BALLFORECAST;
struct BALLFORECAST_RECORD;

// The stadium test: the 16.16 fraction of the way from prev to pos at
// which a ball of the radius meets an object (writing the push-out
// direction), -65536 for no contact.
typedef int32_t (*BALLCOLLISIONFN)(const int32_t *prev, const int32_t *pos, int32_t radius, int32_t *outNormal);

extern int32_t g_disableBallCollisionChecks;

void BALL_enableCollisionChecks();
void BALL_disableCollisionChecks();
void BALL_setCollisionCallback(BALLCOLLISIONFN test);
BALLCOLLISIONFN BALL_getCollisionCallback();
int32_t BALL_collisionCallback(const int32_t *prev, const int32_t *pos, int32_t radius, int32_t *outNormal);
// The goal-frame and net step of the record checks: 1 when the record hit
// the frame or a net (the forecast then drops its contract).
int32_t BALL_goalFrameAndNetChecks(BALL *ball, BALLFORECAST *fc, BALLFORECAST_RECORD *rec);
// The 16.16 velocity after a rebound off the unit normal with restitution.
void BALL_calcCollisionRebound(int32_t *vel, const int32_t *normal, int32_t restitution);
