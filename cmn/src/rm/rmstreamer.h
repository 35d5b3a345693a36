// One paper streamer thrown from the stands: its head flies as a heavy
// point with drag, the ribbon unrolls behind it as a trail of at most 16
// sections that waves and spirals, and after the head lands the ribbon
// slides down, lies on the pitch while it fades, and vanishes.  Time is in
// simulation ticks, distances in world units, velocities per tick.
//
// Random draws come from the core library's generator, never from the
// match simulation's.
#pragma once
#include <cstdint>

#include "core/vector.h"

enum { RMSTREAMER_SECTIONS = 16 };

struct RMSTREAMERSECTION {
    COORD3 position;
    uint8_t onGround;
    int8_t normal;  // offset direction code: c / 128 of the throw, the rest up
};

struct RMSTREAMER {
    int32_t ringStart;
    int32_t index;
    RMSTREAMERSECTION sections[RMSTREAMER_SECTIONS];
    float unrolled;
    float totalLength;
    int32_t sectionCount;
    int32_t settled;
    float groundTimeTotal, groundTimeLeft;
    int32_t grounded;
    float sectionLength;
    float headSpeed;
    int32_t alive;
    int32_t landed;
    COORD3 side;
    COORD3 initialDirection;
    float width;
    COORD3 headPosition, headVelocity;
    float timeSinceDrawn;
    float weight;
    float wavePhase, spiralPhase;
    float waveTailAmplitude, waveHeadAmplitude, waveFrequency, waveVelocity;
    float spiralTailAmplitude, spiralHeadAmplitude, spiralFrequency, spiralVelocity;
    float landingAccumulator, landingSpeed;
    float driftSide, driftForward;
    float landingPoint[2];  // x and z
};

struct RMSTREAMERVERTEX {
    COORD3 position;
    COORD3 normal;
    uint32_t colour;  // (A << 24) | (R << 16) | (G << 8) | B
};

extern float RMSTREAMER_START_MIN_SPEED, RMSTREAMER_START_MAX_SPEED;
extern float RMSTREAMER_START_VERTICAL_ANGLE_MIN, RMSTREAMER_START_VERTICAL_ANGLE_MAX;
extern float RMSTREAMER_START_HORIZONTAL_ROTATION;
extern float RMSTREAMER_START_LENGTH_MIN, RMSTREAMER_START_LENGTH_MAX;
extern float RMSTREAMER_MIN_WIDTH, RMSTREAMER_MAX_WIDTH;
extern float RMSTREAMER_WEIGHT_MIN, RMSTREAMER_WEIGHT_MAX;
extern float RMSTREAMER_HEAD_GRAVITY, RMSTREAMER_HORIZONTAL_HEAD_DRAG, RMSTREAMER_VERTICAL_HEAD_DRAG;
extern float RMSTREAMER_MINIMUM_UNROLL_SPEED, RMSTREAMER_FLOOR_LEVEL;
extern float RMSTREAMER_MIN_TIME_ON_GROUND, RMSTREAMER_MAX_TIME_ON_GROUND;
extern int32_t RMSTREAMER_HEAD_SPEED_EFFECT;
extern int32_t RMSTREAMER_nDontRender;
extern int32_t gnForceStreamerQuality;

extern COORD3 RMSTREAMER_vLightDirection;
extern float RMSTREAMER_vCurrentLightColour[3], RMSTREAMER_vCurrentLightAmbient[3];
extern float RMSTREAMER_normalTable[256][2];
// The vertices of the streamer drawn last: two per drawn section.
extern RMSTREAMERVERTEX xVertex[2 * RMSTREAMER_SECTIONS];
extern COORD3 vPositionOffset[RMSTREAMER_SECTIONS];

void RMSTREAMER_initNormalTable();
// Light set 0 day, 1 rain, 2 night.
void RMSTREAMER_chooseLightSet(int32_t set);
void RMSTREAMER_init(RMSTREAMER *s, int32_t index);
void RMSTREAMER_reset(RMSTREAMER *s);
void RMSTREAMER_start(RMSTREAMER *s, const COORD3 *position, const COORD3 *direction);
void RMSTREAMER_update(RMSTREAMER *s, int32_t frozen, float dt);
// Builds the vertices and hands them to the group's batch.
void RMSTREAMER_render(RMSTREAMER *s);
int32_t RMSTREAMER_isAlive(const RMSTREAMER *s);
RMSTREAMERSECTION *RMSTREAMER_getSectionPointer(RMSTREAMER *s, int32_t i);
int32_t RMSTREAMER_getSectionIndex(const RMSTREAMER *s, int32_t i);
// Lands the sections below the floor with the stored offsets, for a
// streamer that is not drawn.
void RMSTREAMER_nonVisibleUpdateOffset(RMSTREAMER *s);
void RMSTREAMER_purge();

// In [0, 1).
float RMSTREAMER_fRand();
float RMSTREAMER_getRandomMinMax(float a, float b);
// x to the power of y rounded up to a whole number (0 for x = 0, 1 for
// y = 0 and below).
float RMSTREAMER_powf(float x, float y);
