// The scripted-sequence player: loads a script blob, waits for its motion,
// sets it up and plays it frame by frame on its own clock while the match
// stands aside (state 8).
//
// The set-up fills 22 roles with the match's players (side x 11 + role),
// picks the featured players ("stars") and mirrors the script to the
// situation on the pitch; the frame commands then move the roles' actors,
// the referee and the ball relative to the script's origin.
#pragma once
#include <cstdint>

struct PLAYER;
struct ACTOR;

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

// A vertical-offset transition, advanced once per script frame.
struct SCRIPTTRANSITION {
    int32_t start;
    int32_t end;
    int32_t step;  // 16.16 per frame
    int32_t duration;
    int32_t elapsed;
};

enum { SCRIPT_ROLES = 22, SCRIPT_ROLEFLAG_TRANSITION = 0x2 };

struct SCRIPTROLE {
    int32_t flags;  // SCRIPT_ROLEFLAG_TRANSITION while the height transition runs
    SCRIPTTRANSITION transition;
    PLAYER *player;  // null: an empty role, skipped by every command
};
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(SCRIPTROLE) == 28);
#endif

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
    uint16_t variantCursor;   // byte offset into the chosen variant's stream
    int32_t playerCommandsDone;
    int32_t cameraCommandsDone;
    int32_t cardToShow;       // 1 yellow, 2 red
    // The detail byte of each actor: set to 1 by a reset; any of its high
    // four bits marks a role that wants a star player.
    uint8_t detail[32];
    int32_t animBase;         // script animation n is sequence id animBase + n
    int32_t origin[3];        // command positions are relative to it
    int16_t ballSide;         // 1 when the ball's z is not negative
    int16_t team;             // the side whose players fill roles 0..10
    int16_t otherTeam;        // roles 11..21
    uint16_t playerCount;     // both teams
    uint16_t periodStart;     // the match clock's period start when loaded at one
    int32_t lastFoulCard;     // the card of the foul when loaded at a foul
    int32_t refereeFlags;     // SCRIPT_ROLEFLAG_TRANSITION while his transition runs
    SCRIPTTRANSITION refereeTransition;
    SCRIPTROLE roles[SCRIPT_ROLES];
    int32_t ballAngle;           // the ball as drawn: angle (1024 units)
    float ballOrientation[4];    // and orientation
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
// The script wait routine's slot (a null routine is not stored; nothing
// calls through it) and its default, which answers 0.
typedef int32_t (*SCRIPTWAITFN)();
extern SCRIPTWAITFN SCRIPT_waitRoutine;
void SCRIPT_registerCallBack(SCRIPTWAITFN fn);
int32_t SCRIPT_defaultWait();

// The routine the player asks before it starts a script's motion: 1 ready,
// 0 still loading, -1 failed (the script fails).  Null restores the default routine, which is always ready.
typedef int32_t (*SCRIPTMOTIONLOADINGFN)();
extern SCRIPTMOTIONLOADINGFN SCRIPT_motionLoading;
void SCRIPT_registerMotionLoadingCallback(SCRIPTMOTIONLOADINGFN fn);
int32_t SCRIPT_defaultMotionLoading();
// Before a streamed motion bank is dropped: every actor playing one of its
// animations stops it; the players' height scale comes back on, their
// offsets go to 0 and the roles are emptied.
void SCRIPT_resetAllMotion();

// The set-up of the current script once its motion is ready (team, mirror
// signs, origin, variant, roles and stars); 0 when it fails.
int32_t _SCRIPT_setUpCurrentScript();
// The set-up block's variant exclusions, star roles and size variation;
// leaves the allowed-variant list.
void SCRIPT_readSetupBlock(const uint8_t *blob);
// Draws the camera variant from the allowed list (the presentation's own
// random numbers); none when the list is empty.
void SCRIPT_chooseVariant(const uint8_t *blob);
// The side whose players fill roles 0..10 for the current script's kind.
int32_t _SCRIPT_getTeamIndex();
// Fills the roles of both sides around the stars (either may be null).
void _SCRIPT_setupStars(PLAYER *const stars[2], int32_t flag);
// The actor a command's reference names: side -1 the referee, else the
// role's player's actor; null for an empty or unknown role.
ACTOR *SCRIPT_roleActor(int32_t side, int32_t role);
// A player with a database value of 100 or more may be a star.
int32_t SCRIPT_isStarPlayer(const PLAYER *player);
// Returns the actors to normal control: streamed 1 before a new script
// (animations of the streamed bank dropped), 0 after one.
void _SCRIPT_resetAll(int32_t streamed);
// The first call of a script: prepares every role and the referee.
void _SCRIPT_timerReinitPlayers();
// A frame boundary of the actors: each role's script animation catches up
// and every height transition advances one frame.
void _SCRIPT_advanceAnimFrame();
// Starts a transition of the actor's vertical offset (a start of
// SCRIPT_CURRENTOFFSET is the current offset; a duration below 1 is 1).
enum { SCRIPT_CURRENTOFFSET = 0x08000000 };
void SCRIPT_startTransition(ACTOR *actor, int32_t start, int32_t end, int32_t duration);
// The players' size variation of the renderer.
extern int32_t mbUseScalingHack;
void _SCRIPT_scaleAll(int32_t on);
