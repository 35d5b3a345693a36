// The scripted-sequence player: loads a script blob, waits for its motion,
// sets it up and plays it frame by frame on its own clock while the match
// stands aside (state 8).
//
// Built so far: the state machine and its events, the set-up block and the
// choice of camera variant, the script clock with its frame boundaries, the
// end of a script.  PLACEHOLDER (until the actor side is built): the roles,
// stars and mirroring of the set-up, the frame commands and slow motion;
// the ball step stays the ordinary one.
#pragma once
#include <cstdint>

enum {
    SCRIPT_STATE_IDLE = 1,
    SCRIPT_STATE_LOADED = 2,
    SCRIPT_STATE_FAILED = 4,
    SCRIPT_STATE_DRIVING = 8,  // a sequence drives the match at 60 ticks a second
    SCRIPT_STATE_ENDING = 16,
    SCRIPT_STATE_READY = 32,
    SCRIPT_STATE_WAITMOTION = 64,
};

enum { SCRIPT_MAXSCRIPTS = 200, SCRIPT_MAXVARIANTS = 5, SCRIPT_MOTIONTIMEOUT = 240, SCRIPT_FRAMETICKS = 4 };

// Events the player sends.
enum {
    SCRIPT_EV_READY = 41,
    SCRIPT_EV_ENDING = 43,
    SCRIPT_EV_ENDED = 44,
    SCRIPT_EV_FIRSTFRAME = 46,
    SCRIPT_EV_AUDIO = 191,   // payload: the script name, 8 bytes
    SCRIPT_EV_MOTION = 192,  // payload: the script name and its NUL, 9 bytes
};

// Time-scale flags: active, ramp (all channels change together), and each
// channel still changing on its own.
enum {
    SCRIPT_SCALE_ACTIVE = 1,
    SCRIPT_SCALE_RAMP = 4,
    SCRIPT_SCALE_CH0 = 8,
    SCRIPT_SCALE_CH1 = 16,
    SCRIPT_SCALE_CH2 = 32,
};

// One time-scale channel (16.16): 0 paces the actors and the script clock,
// 1 the script camera, 2 the ball.
struct SCRIPTSCALE {
    int32_t rate;
    int32_t target;
    int32_t remaining;
    int32_t change;  // rate change per tick of channel time
};

struct SCRIPTCONTROL {
    uint32_t headerWords[2];  // the blob's bytes 8-11, then 4-7
    int32_t fraction;         // 16.16 ticks since the last frame boundary
    int32_t endMode;
    int32_t sceneLive;
    int16_t live;
    int16_t state;
    int16_t kind;
    uint16_t subKind;
    uint16_t frame;
    uint16_t length;
    int16_t mirrorX, mirrorZ;
    int32_t allowedCount;
    int32_t allowed[SCRIPT_MAXVARIANTS];
    int32_t motionWait;
    int32_t eventsSent;
    const uint8_t *variant;  // the chosen variant's camera stream, null for none
    SCRIPTSCALE scale[3];
    int32_t scaleFlags;
    int32_t ballAccum;      // channel-2 time since the last ball update, 16.16
    int32_t ballFraction;   // the ball's sub-step fraction, 16.16
    int32_t ballPos[3];     // the ball as drawn, 16.16
    int32_t cameraTime;     // script camera seconds, 16.16
    int32_t cameraStep;     // script camera ticks of the last step, 16.16
    uint16_t mainCursor;      // byte offset into the main command stream
    int32_t playerCommandsDone;
    int32_t cardToShow;       // 1 yellow, 2 red
    int32_t refereeOffset;    // the referee's vertical offset
    uint8_t detail[32];
    int32_t scaleVariation;
    void *scripts[SCRIPT_MAXSCRIPTS];  // each a script's ".scb" member
    int32_t count;
};

extern SCRIPTCONTROL ScriptControl;
// The blob of the script being played, null when none.
extern const uint8_t *m_pScript;

// Clears the whole player and the script directory; idle.  0.
int32_t SCRIPT_initScriptPlayer();
// Makes a resolved blob current and announces it (events 191, 192); 0 for
// a null blob, which changes nothing.
int32_t SCRIPT_load(const uint8_t *blob);
// Hands the match to the script; starts it only when it is ready.
void SCRIPT_play();
void SCRIPT_abort();
void SCRIPT_control();
void SCRIPT_updateBall();
// dt: the simulation step in 16.16 ticks.
void SCRIPT_advanceTimer(int32_t dt);
void SCRIPT_endScript(int32_t flag);
// The time-scale step: the animation, camera and ball times of a step of dt.
void _SCRIPT_updateScaleRateEx(int32_t dt, int32_t *outAnim, int32_t *outCamera, int32_t *outBall);
// At most this many ball steps per call while time is scaled.
enum { SCRIPT_MAXBALLSTEPS = 10 };
void SCRIPT_reset(int32_t withDetail, int32_t fullDetail);
void SCRIPT_resetLODs(int32_t full);
int32_t SCRIPT_isEndMode();
// Ticks left while ready or playing: (length - frame) x 4 - 8, not below 0.
int32_t SCRIPT_timeLeft();
int32_t SCRIPT_purgeScript();

// The routine the player asks before it starts a script's motion: 1 ready,
// 0 still loading, -1 failed (the script fails).  Null restores the default routine, which is always ready.
typedef int32_t (*SCRIPTMOTIONLOADINGFN)();
extern SCRIPTMOTIONLOADINGFN SCRIPT_motionLoading;
void SCRIPT_registerMotionLoadingCallback(SCRIPTMOTIONLOADINGFN fn);
int32_t SCRIPT_defaultMotionLoading();
// Stops every player's scripted motion.
void SCRIPT_resetAllMotion();
