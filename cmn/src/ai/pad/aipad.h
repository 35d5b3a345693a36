// Player-control pads of the simulation: the simulation's view of the eight
// controllers, each with its two frame buffers and the player it steers.
#pragma once
#include <cstdint>

struct PLAYER;

enum { AIPAD_COUNT = 8, AIPADFRAME_WORDS = 24 };

// One controller frame as the input system sends it: 24 16-bit words.
struct AIPADFRAME {
    int16_t words[AIPADFRAME_WORDS];
};
static_assert(sizeof(AIPADFRAME) == 48, "a controller frame is 48 bytes");

struct AIPAD {
    AIPADFRAME frames[2];  // the two buffers a controller command overwrites, in this order
    AIPADFRAME *front;     // the frame read this tick
    AIPADFRAME *back;      // the frame of the previous tick
    PLAYER *player;        // the player this controller steers, null when none
    int32_t modeIndex;     // button mode
    int32_t index;         // 0 to 7
};

typedef int32_t (*AIPADVIBRATEFN)(int32_t padId, int32_t effect);

// Installs the function that starts a vibration effect (pad id, effect);
// null is ignored.
void AIPAD_setVibrationCallback(AIPADVIBRATEFN callback);

// Clears the eight pads: no player, mode 0, front = frames[0], back = frames[1].
void AIPAD_init();
// Reads every controller's current frame and runs human control for the tick.
void AIPAD_read_all();
// Pad index 0 to 7; null outside.
AIPAD *AIPAD_getPad(int32_t index);
PLAYER *AIPAD_getPlayer(const AIPAD *pad);
void AIPAD_setPlayer(AIPAD *pad, PLAYER *player);
// Resets the button mode.
void AIPAD_setModeIndex(AIPAD *pad, int32_t mode);
// Reassigns the controllers' players when play restarts.
void AIPAD_assignPads();
// Vibrates every controller: strength level 2 to 5, direction angle (1,024 to
// a turn), duration in ticks.
void AIPAD_vibrateAll(int32_t level, int32_t angle, int32_t duration);
// PLACEHOLDER (until the pads are built): recorded in the call log.
void AIPAD_vibrate(AIPAD *pad, int32_t strength, int32_t angle, int32_t duration);
