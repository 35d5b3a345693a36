// The side tackle (task 35): a tackler running alongside the ball carrier
// steps across him and, if the carrier still runs the same way and the
// tackler is still in his side-tackle region at the contact tick, knocks the
// ball loose and leaves him stumbling.
//
// Parameter 1 is the side (0: the tackler runs on the carrier's left,
// 1: on his right), parameter 2 the tackler's bearing from the carrier
// relative to the carrier's direction of movement.  The tacklee is the
// tackler's tacklee field.
#pragma once
#include <cstdint>

struct PLAYER;

enum { SIDETACKLESTEP_START = 0, SIDETACKLESTEP_CONTACT = 1, SIDETACKLESTEP_END = 2 };

// Task 35's own record in the player's task-local area.
struct SIDETACKLETASK {
    int32_t contactTick;   // the tick the tackle meets the carrier
    int32_t unused;
    int32_t knockedLoose;  // 1 once the ball was knocked off him
};
static_assert(sizeof(SIDETACKLETASK) == 12);
SIDETACKLETASK *SIDETACKLE_task(PLAYER *player);

// Handler of task 35.
void PLAYERTASK_conservativeTackle(PLAYER *player);
