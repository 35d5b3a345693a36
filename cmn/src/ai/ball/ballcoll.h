// Goal frame, net and stadium collisions of the ball.
//
// Every record the forecast computes is tested against both goals (posts,
// crossbar, goal line, the net's roof, sides and back from inside and from
// outside): the earliest hit along the step from wPrevPos to wPos wins, and
// of equal fractions the first tested.  A hit changes the working velocity
// and position, marks the record with the part hit and, for a net, hands
// the forecast to the net's own physics (net state 2, see ballnet.h).  The
// goal is marked on the record itself.  Records out of play are further
// tested against the stadium's collision objects (ballstadium.h).
//
// Collision kinds: 1 post, 2 crossbar, 5 roof from inside, 6 side net from
// inside, 7 back net from inside, 8 roof from outside, 9 side net from
// outside, 10 back net from outside.
#pragma once
#include <cstdint>

struct BALL;
struct BALLFORECAST;
struct BALLFORECAST_RECORD;

// The stadium test: the 16.16 fraction of the way from prev to pos at
// which the ball, grown by margin whole units, meets an object (writing the
// face's 16.16 normal), -65536 for no contact.
typedef int32_t (*BALLCOLLISIONFN)(const int32_t *prev, const int32_t *pos, int32_t margin, int32_t *outNormal);

// While not 0 the forecast makes no ground bounces, no goal-frame and net
// tests (unless the ball is in hands) and no stadium tests.
extern int32_t g_disableBallCollisionChecks;

void BALL_enableCollisionChecks();
void BALL_disableCollisionChecks();
void BALL_setCollisionCallback(BALLCOLLISIONFN test);
BALLCOLLISIONFN BALL_getCollisionCallback();
// The stadium test over the pitch's collision objects (ballstadium.cpp).
int32_t BALL_collisionCallback(const int32_t *prev, const int32_t *pos, int32_t margin, int32_t *outNormal);

// 1 when the working step lies too far from both goal lines for any test
// of the frame or the nets (most steps): the checks below then do nothing.
int32_t BALL_clearOfGoals(const BALLFORECAST *fc);
// The goal-frame and net step of the record checks: 1 when the record hit
// the frame or a net (the forecast then drops its contract).
int32_t BALL_goalFrameAndNetChecks(BALL *ball, BALLFORECAST *fc, BALLFORECAST_RECORD *rec);
// The tests for a ball inside the goal: the winning kind in kind; may mark
// the goal.
void BALL_checkNetInsideCollisions(BALLFORECAST *fc, BALLFORECAST_RECORD *rec, int32_t &best, int32_t &kind);
// Marks the goal on the record being computed, at most once a motion and
// not after the ball went out 10 or more records before or hit a stadium
// object.
void BALL_markForecastGoal(BALLFORECAST *fc, BALLFORECAST_RECORD *rec);
// The response to a hit of the kind at the contact point c (16.16).
void BALL_doBallNetCollision(BALL *ball, BALLFORECAST *fc, BALLFORECAST_RECORD *rec, int32_t kind, const int32_t *c);

// The rebounds of the working velocity: off a 16.16 normal with the 16.16
// restitution, off a post (normal nx, nz) and off the crossbar (ny, nz).
void BALL_calcCollisionRebound(BALLFORECAST *fc, const int32_t *normal, int32_t restitution);
void BALL_calcCollisionReboundXZ(BALLFORECAST *fc, const int32_t *contact, int32_t nx, int32_t nz);
void BALL_calcCollisionReboundYZ(BALLFORECAST *fc, const int32_t *contact, int32_t ny, int32_t nz);
