// Kicks: every way the ball is struck turns the caller's intent (a target
// with a flight time, a speed, a peak, a cone, a velocity) into a launch
// velocity, writes it with the spin into the ball record, records the kicker
// and starts a new forecast.
//
// Targets handed to the entry points are whole units; the solvers take 16.16
// start and target vectors and whole ticks and write a 16.16 velocity.
// Angles in the solvers are 65536 a turn; the entry points' directions 1024
// a turn.  Spin is signed, +-9000 full side-spin.  Kick flags: 2 a pass or
// dribble touch, 4 a shot (counted), 0x2000 a shot re-aimed for the
// goalkeeper.
#pragma once
#include <cstdint>

struct PLAYER;

enum : uint32_t { KICKFLAG_PASS = 0x2, KICKFLAG_SHOT = 0x4, KICKFLAG_ADJUSTED = 0x2000 };

// The deflection cone: spread (positive), yaw offset, base pitch; 1024 a turn.
struct BALLCONE {
    int16_t spread, yaw, pitch;
};

// An offset record of the ground pass: distance, dx, dz in whole units.
struct BALLPASSOFFSET {
    int32_t distance, dx, dz;
};

// The kicker: clears the restart taker when another player kicks, becomes
// the ball's last kicker and his side's, and the flags the kick kind.
void BALL_setKicker(PLAYER *player, uint32_t flags);

// Solvers.  A flight of 480 ticks or more (or none) gives a zero velocity and
// answers 1.
int32_t BALL_findStartVelocityA(const int32_t *start, const int32_t *target, int32_t spin, int32_t t, int32_t *vel);
int32_t BALL_findStartVelocityAWithSpinCompensation(const int32_t *start, const int32_t *target, int32_t spin,
                                                    int32_t t, int32_t *vel, float factor);
// Bit 1: the table's speed is more than 0.5 off the requested speed; bit 0:
// the vertical speed was clamped to the limit.
int32_t BALL_findStartVelocityB(const int32_t *start, const int32_t *target, int32_t spin, int32_t speed,
                                int32_t limitY, int32_t *vel);
// Bit 0: the speeds were limited.
int32_t BALL_findStartVelocityC(const int32_t *start, const int32_t *target, int32_t spin, int32_t peak,
                                int32_t rising, int32_t limitXZ, int32_t limitY, int32_t *vel);
// A rolling kick; 1 when the needed speed was above the cap (the ball then
// leaves at 35.0).
int32_t BALL_findStartVelocityE(const int32_t *start, const int32_t *target, int32_t t, int32_t cap, int32_t *vel);

// Entry points (player may be null where noted).
void BALL_initiateMotionRolling(PLAYER *player, const int32_t *target, int32_t t, uint32_t flags);  // null ok
void BALL_initiateMotionTargetTime(PLAYER *player, const int32_t *target, int32_t t, int32_t spin, uint32_t flags,
                                   int32_t allowBounce, float spinFactor);
int32_t BALL_initiateMotionTargetSpeed(PLAYER *player, const int32_t *target, int32_t speed, int32_t spin,
                                       uint32_t flags);
int32_t BALL_initiateMotionTargetPeak(PLAYER *player, const int32_t *target, int32_t spin, int32_t rising,
                                      int32_t peak, uint32_t flags);
void BALL_initiateMotionTargetSpeedLaminar(PLAYER *player, const int32_t *target, int32_t speed, int32_t spin,
                                           uint32_t flags);
void BALL_initiateMotionDirect(PLAYER *player, const int32_t *vel, int32_t spin, int32_t marker, uint32_t flags);
void BALL_stop();
void BALL_initiateMotionNormalRebound(PLAYER *player, const int32_t *normal, int32_t restitution, int32_t marker);
void BALL_initiateMotionDribble(PLAYER *player, int32_t direction, int32_t speed);
void BALL_initiateMotionTargetLob(PLAYER *player, const int32_t *target, int32_t t, int32_t ignored, int32_t spin,
                                  uint32_t flags);
void BALL_initiateMotionTargetPrettyPass(PLAYER *player, const int32_t *target, int32_t t, int32_t spin,
                                         uint32_t flags);
void BALL_initiateMotionTargetPrettyTrap(PLAYER *player, const int32_t *target, int32_t t, int32_t spin,
                                         uint32_t flags);
void BALL_initiateMotionCone(PLAYER *player, const BALLCONE *cone, int32_t speed, int32_t spin, int32_t marker,
                             uint32_t flags, int32_t receiverParameter);
void BALL_initiateMotionGoalieAdjustment(PLAYER *player, int32_t spin);
void BALL_orchestrate(PLAYER *player, int32_t spin, int32_t flags, int32_t receiverParameter, int32_t ignored,
                      int32_t clear);
void BALL_initiateMotionPass(PLAYER *player, const BALLPASSOFFSET *offset, int32_t spin);

// Queries without a kick.
int32_t BALL_getSpeedFromTargetTime(int32_t ignored, const int32_t *target, int32_t t);
int32_t BALL_getTimeFromTargetSpeed(const int32_t *start, const int32_t *target, int32_t speed);
int32_t BALL_getTimeFromTargetPeak(const int32_t *start, const int32_t *target, int32_t peak);
void BALL_getVelocityVectorForFreeKickShot(const int32_t *target, int32_t speed, int32_t spin, int32_t *vel);
struct DISTANGLE;
void BALL_getKickSetupInfo(int32_t direction, int32_t speedXZ, int32_t speedY, int32_t spin, DISTANGLE *landing,
                           int32_t *peak, int32_t *vel);
int32_t BALL_getAngleCompensation(int32_t speedY, int32_t ignored, int32_t spin);
int32_t BALL_getAngleCompensationD(int32_t distance, int32_t speed, int32_t spin);
// The unit vector (0, 0, 1) turned about x by -pitch and about y by yaw
// (1024 a turn), 16.16.
void MATH_ConvertAIPitchYawToNormalisedVector(int32_t *out, int32_t yaw, int32_t pitch);
