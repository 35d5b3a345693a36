// The replay viewer (pause type 113, layout "pmreplay"): plays the recorded
// replay buffer forwards and backwards at fixed and analog speeds, pauses
// it, jumps by a position slider, cycles through ten camera schemes, hides
// its overlay and leaves back to the pause menu.  Speeds are 16.16
// multiples of normal speed handed to the replay control (BEREP_*).
#pragma once
#include <cstdint>

struct FESCREENREC;

enum {
    PMREPLAY_NORMAL = 0x10000,
    PMREPLAY_SLOW = 0x4000,
    PMREPLAY_FAST = 0x40000,
    PMREPLAY_CONTROLS = 10,
    PMREPLAY_CAMERAS = 10,
    PMREPLAY_DEADZONE = 32,
};
// Modes of _activateControl.
enum { PMREPLAY_TOGGLE = 0, PMREPLAY_ON = 1, PMREPLAY_OFF = 2 };

struct PMREPLAYSTATE {
    uint32_t lastActiveControl;  // bit per control currently on
    uint32_t prevState;          // buttons of the previous tick, all pads
    int32_t lastSliderVal;       // 0 to 100
    int32_t nCamera, nStartCamera;
    int32_t bShowScreen;
    float FreeCamHeading, FreeCamMove, FreeCamPitch, FreeCamFOV;
};

// Registers the camera settings screen (99).
void PMREPLAY_init();
int32_t PMREPLAY_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
// Switches control (0 to 9; -1 everything off and playback stopped) by
// mode (toggle, on, off); controls 4 and 5 play at value.
void _activateControl(FESCREENREC *screen, int32_t control, int32_t mode, int32_t value);
// The analog stick of a pad from its middle: stick 0 minus 127.
int32_t _padGetFFRewind(int32_t pad);
// The speed an analog reading r gives (see the tick), 0 inside the dead zone.
int32_t PMREPLAY_analogSpeed(int32_t r);
const PMREPLAYSTATE *PMREPLAY_state();

// The free camera (scheme 11), which nothing in this game calls: each tick
// analog values 2 and 3 of every analog pad turn it (heading and pitch,
// axis x PMREPLAY_FREECAMSTEP / 80) and analog value 1 moves it (axis x
// step / 100), each axis from its middle (127) and 0 within 50 of it; any
// pad's d-pad turns it by a step, buttons 0x80 and 0x40 move it back and
// forward by two.  Controls 8 (forward) and 9 (back) follow the movement;
// the deltas add to the accumulators and go to CAMX_moveFree.
enum { PMREPLAY_FREECAMSCHEME = 11, PMREPLAY_FREECAMDEAD = 50 };
constexpr float PMREPLAY_FREECAMSTEP = 182.04445f;  // one degree in 16-bit angle units
void _freecam(FESCREENREC *screen, uint32_t buttons);
int32_t _padFreecamX(int32_t pad);  // analog values 2, 3 and 1
int32_t _padFreecamY(int32_t pad);
int32_t _padFreecamZ(int32_t pad);
// Add one pad's sticks (raw 0 to 255), or a d-pad direction and button
// word, to the (heading, pitch, movement) deltas.
void PMREPLAY_freecamSticks(int32_t x, int32_t y, int32_t z, float delta[3]);
void PMREPLAY_freecamButtons(int32_t dpad, uint32_t buttons, float delta[3]);
