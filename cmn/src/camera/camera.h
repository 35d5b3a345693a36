// The match camera: one module record, camData, and the CAM_ functions
// around it.  The pipe (campipe.h) computes the view every simulation tick;
// the rest of the game reads it through CAM_getInfo.  The camera only
// presents the match: it reads the match records and never writes them, and
// it draws from a random source of its own, never from simrand.
#pragma once
#include <cstdint>

struct PLAYER;

// A camera view: every stage, the tool kit and every reader pass this.
struct CAM_VIEW {
    float pos[3];     // position, world units, y up
    float target[3];  // the point looked at
    float fov;        // radians, vertical opening angle
    float roll;       // radians
    float heading;    // radians: atan2(pos.x - target.x, pos.z - target.z)
    float pitch;      // radians: atan2(-(pos.y - target.y), horizontal distance)
};
static_assert(sizeof(CAM_VIEW) == 40);

enum { CAM_SETTINGS = 28, CAM_STAGES = 4 };
enum { CAMSTAGE_TARGET, CAMSTAGE_POSTTARGET, CAMSTAGE_POSITION, CAMSTAGE_POSTPOSITION };
enum { CAM_TARGETGENS = 23, CAM_POSTTARGETS = 6, CAM_POSITIONGENS = 32, CAM_POSTPOSITIONS = 5 };

// The hand-held shake: one channel for the heading, one for the pitch.
struct CAMSHAKE {
    float phase;
    float magStart, magEnd;
    float rateStart, rateEnd;
    int32_t framesLeft;
    int32_t length;
};

// The match moment: a short camera script shown for a player's current
// animation (position generator 13).
enum { CAM_MOMENTNAME = 256 };
struct CAM_MOMENT {
    PLAYER *subject;
    char script[CAM_MOMENTNAME];    // the camera script shown
    char sequence[CAM_MOMENTNAME];  // the subject's animation when it started
    float heading;                  // radians
    int32_t mirrored;
    float heightScale;
    float startOffset;  // seconds into the animation
    float start, duration;
    int32_t hold, started;
    CAM_VIEW saved;  // the pipe view when the moment was asked for
    int32_t active;
    float subjectPos[3];
    int32_t startPitchK;
};

struct CAM_DATA {
    int32_t active;
    float clock;  // seconds since the reset
    float step;   // seconds of the last update
    int32_t scheme;
    int32_t camera;
    CAM_VIEW output;
    float targetPoint[3];
    float postTargetPoint[3];
    CAM_VIEW positionView;
    CAM_VIEW pipeView;
    int32_t pitchK;
    int32_t stageId[CAM_STAGES];
    // Two parameters per stage: integers, or (position generator) pointers
    // to library camera names; 32-bit slots hold real pointers here.
    int32_t stageParam[CAM_STAGES][2];
    int32_t switched[CAM_STAGES];
    int32_t cut;
    int32_t workPitchK;
    float directionFactor, halfFactor;
    float transitionStart;
    int32_t hold;
    float heldPoint[3];
    int32_t passThrough;
    float lagPoint[3];
    int32_t attackingEnd;
    float blendRemaining, blendTotal;
    CAM_VIEW blendFrom;
    int32_t blendFromPitchK;
    float smoothing;
    float heldTarget[3];
    CAM_VIEW smoothedView;
    // Post-position 2's follow: position, target and field of view.
    float followGoal[7], followCurrent[7], followPrevGoal[7], followSlope[7], followVelocity[7];
    float followSpeed;  // also the possession-change smoothing value
    float handOverStart;
    float scriptOrigin[3];
    int32_t sideFlag;
    float orbitAngle;  // 65536 to the turn
    float aimFactor;
    float panPhase;
    int32_t frozen;
    CAM_VIEW frozenView;
    int32_t mirrorDecided, mirror;
    PLAYER *lastHolderSeen;
    CAMSHAKE shake[2];
    CAM_MOMENT moment;
    float demoHold;     // seconds the demo camera keeps its zone
    int32_t demoZone;   // -1 for none
    int32_t userCam[12];
    int32_t settings[CAM_SETTINGS];
};

extern CAM_DATA camData;

// A library camera name as a stage parameter, and back.
static_assert(sizeof(void *) == 4, "stage parameters hold 32-bit addresses");
inline int32_t CAM_nameParam(const char *name) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(name)); }
inline const char *CAM_paramName(int32_t param) {
    return reinterpret_cast<const char *>(static_cast<intptr_t>(param));
}

// Loads the camera library and scripts once at program start.
void CAM_init();
void CAM_cleanup();
// At every match entry: clears the record, sets the settings' defaults and
// the scheme ("CAMERA_SCHEME" below 10, else the options' camera).
void CAM_resetSettings();
// elapsed in 1/65536 s; 0 re-runs the pipe without advancing the clock.
void CAM_update(float elapsed);
// The output view, null while inactive.
const CAM_VIEW *CAM_getInfo();
// The output view's heading in radians (the yaw of human stick input), 0
// while inactive.
float CAM_getYaw();
int32_t CAM_isReverseAngle();
int32_t CAM_stackPush();
int32_t CAM_stackPop();
int32_t CAM_stackDepth();
void CAM_stackReset();
int32_t CAM_getScheme();
int32_t CAM_getCamera();
int32_t CAM_setScheme(int32_t scheme);
// Looks up every library camera that a scheme, a situation camera or the
// demo camera can select, so that the library's missing ones are reported
// when the match loads rather than when play first reaches them.
void CAM_checkLibrary();
// Selects a situation camera under the current scheme (mode 0 always, 1
// only if changed, 2 blends the post-position stage).
int32_t CAM_setCamera(int32_t camera, int32_t mode);
void CAMX_setUserCam(int32_t mode, int32_t targetId, int32_t targetP1, int32_t targetP2, int32_t postTargetId,
                     int32_t postTargetP1, int32_t postTargetP2, int32_t positionId, int32_t positionP1,
                     int32_t positionP2, int32_t postPositionId, int32_t postPositionP1, int32_t postPositionP2);
// Settings 0..27; out of range: get gives 0, set gives 0 and changes nothing.
int32_t CAM_getSetting(int32_t index);
int32_t CAM_setSetting(int32_t index, int32_t value);
void CAM_setHeight(int32_t value);
void CAM_setZoom(int32_t value);
int32_t CAM_getHeight();
int32_t CAM_getZoom();

// The camera's own random source (the arithmetic of simrand on a separate
// state): seeded at every reset, reseedable by tests.
void CAM_seedRandom(uint32_t seed);
uint32_t CAM_random();
