// Simulation pads: the simulation's view of the eight controllers.  Each pad
// keeps the two frame buffers the controller frame commands fill, the stick
// turned into a magnitude and a camera-relative angle, a smoothed digital
// angle, the button mode and the player it steers.  Everything the
// simulation asks about a human's controller is answered from here, so a
// replayed command stream gives the same answers.
#pragma once
#include <cstdint>

struct PLAYER;

enum { AIPAD_COUNT = 8, AIPADFRAME_WORDS = 24 };

// One controller frame as the input system sends it: 24 16-bit words
// (0-1 left stick x, y; 2-3 right stick; 4-5 d-pad; 6-13 triangle, circle,
// cross, square, L1, R1, L2, R2; 14-17 L3, R3, start, select; 22 camera yaw;
// 23 pad kind).
struct AIPADFRAME {
    int16_t words[AIPADFRAME_WORDS];
};
static_assert(sizeof(AIPADFRAME) == 48, "a controller frame is 48 bytes");

enum {
    AIPADW_LX = 0,
    AIPADW_LY = 1,
    AIPADW_RX = 2,
    AIPADW_RY = 3,
    AIPADW_DX = 4,
    AIPADW_DY = 5,
    AIPADW_TRIANGLE = 6,
    AIPADW_CIRCLE = 7,
    AIPADW_CROSS = 8,
    AIPADW_SQUARE = 9,
    AIPADW_L1 = 10,
    AIPADW_R1 = 11,
    AIPADW_L2 = 12,
    AIPADW_R2 = 13,
    AIPADW_YAW = 22,
    AIPADW_KIND = 23,
};

// Pad kinds (word 23) that have a signature table.
enum { AIPADKIND_PRESSURE = 0, AIPADKIND_ANALOG = 1, AIPADKIND_DIGITAL = 2 };
// Signature of a frame word.
enum {
    AIPADSIG_ABSENT = 0,
    AIPADSIG_ANALOGAXIS = 1,
    AIPADSIG_DIGITALAXIS = 2,
    AIPADSIG_PRESSURE = 3,
    AIPADSIG_BUTTON = 4,
    AIPADSIG_VALUE = 5,
};

struct AIPAD {
    int32_t id;       // 0 to 7
    int32_t current;  // index of the current frame buffer, 0 or 1
    AIPADFRAME frames[2];
    int32_t lockEnd;      // match tick the angle lock ends, 0 none
    int32_t lockedAngle;
    int32_t magnitude;    // 16.16: 0, or 8,192 to 65,536
    int32_t angle;        // stick direction turned by the camera yaw, -511..512
    int32_t uncompensatedAngle;
    int32_t modeIndex;    // button mode 0 to 8, -1 none
    PLAYER *player;       // null when none; his pad field points back
    float digitalAngle;
    int32_t lastStickAngle;
    int32_t prevStickAngle;
    int32_t changeTick;
};
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(AIPAD) == 148);
#endif

// An angle difference masked to 0..1023 and reduced to -511..512.
inline int32_t AIPAD_fold(int32_t angle) {
    angle &= 1023;
    return angle > 512 ? angle - 1024 : angle;
}

typedef void (*AIPADVIBRATEFN)(int32_t padId, int32_t strength, int32_t angle, int32_t time);

// Installs the function that starts a vibration (null is ignored); the
// default does nothing.
void AIPAD_setVibrationCallback(AIPADVIBRATEFN callback);

// Clears the eight pads (with their controllers' buttons and the sides'
// shot power) and numbers them 0 to 7.
void AIPAD_init();
// Once per tick: clears each goalkeeper's charge pad, then processes every
// pad that controls a player.
void AIPAD_read_all();
// Stick, digital angle, button mode, right-stick deke and gesture handlers
// of one pad for this tick.
void AIPAD_process(AIPAD *pad);

// Pad 0 to 7; null outside.
AIPAD *AIPAD_getPad(int32_t n);
int32_t AIPAD_getID(const AIPAD *pad);
PLAYER *AIPAD_getPlayer(const AIPAD *pad);
void AIPAD_setPlayer(AIPAD *pad, PLAYER *player);
int32_t AIPAD_getModeIndex(const AIPAD *pad);
void AIPAD_setModeIndex(AIPAD *pad, int32_t mode);
int32_t AIPAD_getMagnitude(const AIPAD *pad);
// The current frame (null for a null pad).
const AIPADFRAME *AIPAD_getFrame(const AIPAD *pad);
// Clears the pad's gesture handlers; null allowed.
void AIPAD_clear(AIPAD *pad);

// Angles: 1 with the angle when there is one, else 0 with angle 0.
int32_t AIPAD_getAngleNoLock(const AIPAD *pad, int32_t *angle);
// The locked angle while a lock runs (a lock that has run out is cleared),
// else as AIPAD_getAngleNoLock.
int32_t AIPAD_getAngle(AIPAD *pad, int32_t *angle);
void AIPAD_lockAngle(AIPAD *pad, int32_t angle, int32_t ticks);
void AIPAD_unlockAngle(AIPAD *pad);
int32_t AIPAD_getUncompensatedAngle(const AIPAD *pad, int32_t *angle);
int32_t AIPAD_getDigitalAngle(const AIPAD *pad);
// The d-pad, else the left stick (digital values times 65,536).
void AIPAD_findMainDirectionalControlValues(const AIPAD *pad, int32_t *y, int32_t *x);
// The right stick: analog values as they are, digital ones times 128; scale
// 128.  y, x 0 and scale untouched when the words are absent.
void AIPAD_findSecondaryDirectionalControlValues(const AIPAD *pad, int32_t *y, int32_t *x, int32_t *scale);

// The (n mod h)-th pad, in pad order, whose player belongs to the team, with
// h the side's human pads; null when it has none.
AIPAD *AIPAD_getNthPad(int32_t n, int32_t team);
// That pad moves to the player unless it already is his.
void AIPAD_moveNthPadToPlayer(int32_t n, PLAYER *player);
// At a restart each pad moves to its side's player closest to the ball that
// no other human controls.
void AIPAD_assignPads();

// Calls the vibration callback with the angle + 256 folded to -511..512.
void AIPAD_vibrate(AIPAD *pad, int32_t strength, int32_t angle, int32_t time);
// Vibrates every pad's player (angle relative to his facing).
void AIPAD_vibrateAll(int32_t strength, int32_t angle, int32_t time);

// Frame queries on the current frame's word k, by the signature of its pad
// kind; 0 for an absent word, a kind without a table or a null pad.
int32_t CONTROL_isAnalog(const AIPAD *pad, int32_t k);
int32_t CONTROL_isDigital(const AIPAD *pad, int32_t k);
int32_t CONTROL_digitalValue(const AIPAD *pad, int32_t k);
int32_t CONTROL_justPressed(const AIPAD *pad, int32_t k);
int32_t CONTROL_justReleased(const AIPAD *pad, int32_t k);
// The current frame's words from 6 on (null for a null pad).
const int16_t *CONTROL_getButtonStates(const AIPAD *pad);

// Player queries: 0 when the player has no pad.
int32_t CONTROL_isSprinting(const PLAYER *player);
int32_t CONTROL_isPoweringUp(const PLAYER *player);
int32_t CONTROL_isGoalieCharging(const PLAYER *player);
// Circle held (the press tick becomes now) or pressed fewer than 15 ticks ago.
int32_t CONTROL_isTackling(PLAYER *player);
int32_t CONTROL_isHeader(const PLAYER *player);
int32_t CONTROL_isSettingPenaltySaveDir(const PLAYER *player);
int32_t CONTROL_isKickingOff(const PLAYER *player);

