// The ball record and the ball's match, period and per-tick calls.
//
// PLACEHOLDER: stands in for the ball until it is built.  The record holds
// the fields the match frame and the context manager read; the calls are
// recorded in the call log (per tick: tallied).
#pragma once
#include <cstdint>

struct PLAYER;
struct ACTOR;

struct BALL {
    int32_t pos[3];      // integer position
    int32_t height2;     // second height value (the forecast's)
    int32_t speed;       // 16.16
    PLAYER *possessor;   // the holder, null when none
    PLAYER *lastKicker[2];  // per team
    PLAYER *nextPossessor;  // pending holder, null when none
    ACTOR *controller;      // the animation carrying the ball, null when none
    int32_t forecastTicks;  // ticks the current forecast has run
    int32_t forecastMarks[2];  // forecast times, -1 when absent
    int32_t maxVelocityXZ;  // 16.16 speed limits
    int32_t maxVelocityY;
    float airResistanceXZ;
    float airResistanceY;
    float gravity;
    float weatherPhysics[3][3];  // rows of bounce y, bounce xz, rolling
};

extern BALL Ball;

void BALL_initMatch();
void BALL_initHalf();
void BALL_resetPosition(const int32_t *position, int32_t a, int32_t b);
void BALL_move();
void BALL_clearPossessorAccidental(PLAYER *holder, int32_t flag);
// -1 when the forecast has no record for the time (scripted
// "BALL_getForecastRecordFromTime", -1 by default), else a record index.
int32_t BALL_getForecastRecordFromTime(int32_t time);
void BALL_animationSetPosition(ACTOR *actor);
