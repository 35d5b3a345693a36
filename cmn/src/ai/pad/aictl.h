// Button modes of the human pads and the bridge from a pad to its
// controller's gesture handlers.
#pragma once
#include <cstdint>

struct PLAYER;
struct AIPAD;

// Button modes.
enum {
    BUTTONMODE_NONE = -1,
    BUTTONMODE_DRIBBLE = 0,
    BUTTONMODE_HIGHBALL = 1,
    BUTTONMODE_DEFEND = 2,
    BUTTONMODE_LOOSE = 3,
    BUTTONMODE_SETPIECE = 4,
    BUTTONMODE_PENALTY = 5,
    BUTTONMODE_DEADBALL = 6,
    BUTTONMODE_GOALIE = 8,
    BUTTONMODE_COUNT = 9,
};

// Game button ids (bit k of the game-mode button word).
enum {
    GAMEBUTTON_SQUARE = 0,
    GAMEBUTTON_CROSS = 1,
    GAMEBUTTON_CIRCLE = 2,
    GAMEBUTTON_L1 = 3,
    GAMEBUTTON_TRIANGLE = 4,
    GAMEBUTTON_R1 = 5,
    GAMEBUTTON_L2 = 6,
    GAMEBUTTON_R2 = 7,
};

// Per button id, its registration index in the controller.
extern int32_t gCTLID[8];
// Row old mode, column new mode: bit k keeps button k's handler; 255 all.
extern const uint8_t ModeTransitionDoNotClear[BUTTONMODE_COUNT][BUTTONMODE_COUNT];

// Resets the special shots and registers the pad's 8 buttons.
void AICTL_init(int32_t pad);
// Runs the gesture handlers of the player's pad (mode -1 clears them).
void AICTL_update(int32_t mode, PLAYER *player);
void AICTL_clearPad(int32_t pad);
void AICTL_clearButton(int32_t pad, int32_t id);

// The mode the situation gives the player's pad; -1 none.
int32_t AICNTRL_evaluateButtonMode(PLAYER *player);
// Stores it, clearing the buttons the mode change does not keep.
void AICNTRL_determineButtonMode(PLAYER *player);

// The ball's flight height: its height or the peak still ahead, the larger.
int32_t AICNTRL_ballFlightHeight();

// The player an air-ball button acts for.
PLAYER *AIRBALL_selectPlayer(PLAYER *player);
PLAYER *findPlayerInSyncedcontact(PLAYER *player);

void AICNTRL_resetMomentZoomExtraTime();
int32_t AICNTRL_getMomentZoomExtraTime();
void AICNTRL_momentZoomExtraTimeTick();

// The published shot power of each side (ctl/ctlshot.cpp): the power
// (16.16) of the running power-up and the kind of kick being powered.
// Setting a power tells the opposing keeper a shot is being powered;
// switching the special shot off clears the power, and the drawn power too
// once the power bar has read it (the render read marks the slot).
void AICTL_initSpecialShot(int32_t side);
void AICTL_setSpecialShot(int32_t side, int32_t on);
void AICTL_setShotPower(int32_t side, int32_t power);
int32_t AICTL_getShotPower(int32_t side);
int32_t AICTL_renderGetShotPower(int32_t side);
void AICTL_setShotType(int32_t side, int32_t type);
int32_t AICTL_getShotType(int32_t side);
