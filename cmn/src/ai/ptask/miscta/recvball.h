// The receive-ball record and task 33: the computer's pass execution names
// the team-mate a pass is meant for and where he should meet it; while a
// team-mate holds the ball, the receiver runs there and looks the right way.
#pragma once
#include <cstdint>

struct PLAYER;

struct RECVBALLINFO {
    PLAYER *receiver;  // null when no pass is recorded
    int32_t point[3];  // written only together with a receiver
};
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(RECVBALLINFO) == 16);
#endif
extern RECVBALLINFO info;

// receiver := the argument; the point is copied only for a receiver (point
// may then not be null).
void RECVBALL_setup(PLAYER *receiver, const int32_t *point);
// No receiver, the point at the origin: at the start of a match.
void RECVBALL_reset();
// Task 33: ends when the ball is free or the other side's; otherwise steers
// to the recorded point (or keeps the destination) and faces forward in the
// attacking third, elsewhere the ball.  Acts only in step 0.
void PLAYERTASK_receiveBall(PLAYER *player);
