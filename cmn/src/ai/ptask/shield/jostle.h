// The jostle (task 47): a defender who came alongside a dribbler leans into
// him shoulder to shoulder, working round toward the ball.  The two mass
// ratings decide how fast the dribbler's resistance runs out; when it does
// the jostler takes the ball.  The dribbler's sequences mark the phases in
// which he can be jostled with "JOSTLE" tags: once they stop, the jostle
// breaks up.  A human jostler can break off with the stick.
#pragma once
#include <cstdint>

#include "cmn/src/ai/actors.h"

struct PLAYER;

enum { JOSTLESTEP_SETUP = 0, JOSTLESTEP_CLOSING = 1, JOSTLESTEP_JOSTLING = 2, JOSTLESTEP_BREAKOFF = 3 };

// Task 47's record in the jostler's task-local area.
struct JOSTLETASK {
    float approachStep;  // world units a tick, growing while he closes in
    float resistance;    // the dribbler's, from 60 down to 0
    int32_t side;        // -1, 0 or 1: the dribbler's side he works round
    float push;          // how far round he has worked
    int32_t breakOffEnd; // tick at which a broken-off jostle hands over to task 4
    int32_t tagWait;     // 1 until the dribbler first shows a "JOSTLE" tag
    float strength;      // 2.0 heavier, 1.5 equal, 1.0 lighter
};
static_assert(sizeof(JOSTLETASK) <= PLAYER_TASKAREA);
static_assert(sizeof(JOSTLETASK) == 7 * 4);

inline JOSTLETASK *JOSTLE_task(PLAYER *player) { return reinterpret_cast<JOSTLETASK *>(player->taskLocal); }

// 1 when the jostler's mass rating is higher than the dribbler's, -1 when
// lower, 0 when equal.
int32_t JOSTLE_compareMass(const PLAYER *jostler, const PLAYER *dribbler);
// Handler of task 47 (the jostler; the dribbler is the ball's possessor).
void PLAYERTASK_dribbleJostle(PLAYER *player);
// The jostler takes the ball: the win pair for the mass comparison, the
// dribble launched from the jostler's first touch, the dribbler stunned.
void JOSTLE_winBall(PLAYER *jostler, PLAYER *dribbler);
