// The camera tool kit: the camera library ("data/cmn/be/camera.dat", named
// cameras that turn a focus point into a view) and the camera scripts
// ("data/cmn/be/camscrpt.dat", timed keys of nine channels played as
// splines), with the computations on them.
//
// Both files are little-endian except the data-driven cameras' grids.
// camera.dat: u32 header length H, a header of at most 16 bytes whose second
// word (bytes 8-11) is the camera count, then the records: an 80-byte head
// (64-byte name, u32 type 0 fixed / 1 cinema / 2 data-driven, u32 tail
// length, i32 pitch LoD, a run-time word) and its tail.  camscrpt.dat: the
// same header with the script count, then per script a 28-byte head (u32
// name length L, run-time word, u32 step count, run-time word, f32 duration,
// i32 shake percent, u32 origin frozen), L name bytes and 44-byte steps
// (f32 time, u32 channel mask, nine f32 values).
#pragma once
#include <cstdint>

struct CAM_VIEW;
struct PLAYER;

enum { CAMLIB_NAMEBYTES = 64, CAMLIB_HEADBYTES = 80, CAMSCRIPT_HEADBYTES = 28, CAMSCRIPT_STEPBYTES = 44 };
enum { CAMSCRIPT_CHANNELS = 9, CAMSCRIPT_MAXKEYS = 9 };
enum { CAMTYPE_FIXED = 0, CAMTYPE_CINEMA = 1, CAMTYPE_DATADRIVEN = 2 };

// Records are read from the image with byte copies: the file keeps no
// alignment (a name of any length precedes a script's steps).
struct CAMSCRIPT_STEP {
    float time;
    uint32_t mask;
    float value[CAMSCRIPT_CHANNELS];
};
static_assert(sizeof(CAMSCRIPT_STEP) == CAMSCRIPT_STEPBYTES);

// A script as read from its head; steps point into the image.
struct CAMSCRIPT_HEAD {
    uint32_t nameBytes;
    const char *name;
    uint32_t stepCount;
    const uint8_t *steps;
    float duration;
    int32_t shake;
    uint32_t originFrozen;
};
// Step i of a script.
CAMSCRIPT_STEP CAMTOOLS_getStep(const CAMSCRIPT_HEAD *script, uint32_t i);

// Copies an image into the library (or the scripts), replacing what was
// loaded; records are used in place in the copy, whose run-time words are
// written.  0 and a message naming what is wrong when
// the image does not hold what its counts and lengths claim (nothing is
// then loaded).  The file readers use them; tests and the fuzz target too.
int32_t CAMTOOLS_setLibraryImage(const uint8_t *image, int32_t size);
int32_t CAMTOOLS_setScriptImage(const uint8_t *image, int32_t size);

// Loading; a file missing or refused leaves the library (or the scripts)
// empty with a message.  Each does nothing when already loaded.
void CAMTOOLS_initLibrary();
void CAMTOOLS_initScripts();
void CAMTOOLS_cleanLibrary();
void CAMTOOLS_cleanScripts();
int32_t CAMTOOLS_getLibraryCount();
int32_t CAMTOOLS_getScriptCount();

// The index of a library name (after the stadium's variant), -1 when
// absent or null.  A name a loaded library lacks is reported once ("camera
// X not in the library") until another library is loaded.
int32_t CAMTOOLS_getLibraryIndex(const char *name);
// The stadium variant of a library name for a stadium model number.
const char *CAMTOOLS_stadiumVariant(const char *name, int32_t stadium);
// The camera's view for the focus point into the one library result, which
// is returned (unchanged for an index out of range or an unknown type).
const CAM_VIEW *CAMTOOLS_getLibraryPosition(int32_t index, const float focus[3]);
// The record's name, null out of range.
const char *CAMTOOLS_getLibraryName(int32_t index);
// -130 out of range.
int32_t CAMTOOLS_getLibraryPitchLoD(int32_t index);

int32_t CAMTOOLS_scriptExists(const char *name);
const CAMSCRIPT_HEAD *CAMTOOLS_getScript(int32_t index);
const char *CAMTOOLS_getScriptName(int32_t index);
// The named script, else "DEFAULT" (null when neither exists).
const CAMSCRIPT_HEAD *CAMTOOLS_getSplineScript(const char *name);
void CAMTOOLS_getInitialScriptDetails(const char *name, int32_t mirrored, float *outHeading, float *outDuration,
                                      float baseHeading);
float CAMTOOLS_loadScript(const char *name, const float *origin, int32_t mirrored, int32_t blend, float startTime,
                          float timeOffset, float heading, float heightScale);

// View geometry.
void CAMTOOLS_fillHeadingPitch(CAM_VIEW *view);
void CAMTOOLS_fillFocus(CAM_VIEW *view, float distance);
void CAMTOOLS_computeFixedCamera(const float *focus, const uint8_t *tail, CAM_VIEW *view);
void CAMTOOLS_computeCinemaCamera(const float *focus, const uint8_t *tail, CAM_VIEW *view);
void CAMTOOLS_computeDatadrivenCamera(const float *focus, const uint8_t *tail, CAM_VIEW *view);
void CAMTOOLS_calculateAlignment(CAM_VIEW *view, int32_t vertical, int32_t horizontal);

// The spline player.  Keys past the ninth of a channel, and keys repeating
// the previous key's time, are dropped with a warning.
float CAMTOOLS_loadScriptStruct(const CAMSCRIPT_HEAD *script, const float *origin, int32_t mirrored, int32_t blend,
                                float startTime, float timeOffset, float heading, float heightScale);
const CAM_VIEW *CAMTOOLS_getScriptPosition(float *outRate, int32_t *outShake, float *outBlend, float now);
void CAMTOOLS_makeSpline(const CAM_VIEW *views, const int32_t *times, int32_t n);
const CAM_VIEW *CAMTOOLS_getPointOnSpline(float t);

// The hand-held shake, from the camera's own random source.
void CAMTOOLS_applyDrunkenFactor(CAM_VIEW *view, int32_t restart, int32_t percent);

// Lens values for the depth of field.
float CAMX_getFocalDistance(const float point[3]);
// The focal distance of bone 4 of the player's pose; 0 for a null player.
float CAMX_getFocalDistancePlayer(PLAYER *player);
float CAMX_getApertureNear(float distance, float depth, float focal);
float CAMX_getApertureFar(float distance, float depth, float focal);
void CAMX_moveFree(int32_t dHeading, int32_t dElevation, int32_t dDistance);
