// Camera curves of scripted sequences: a camera block of the script blob
// (48 bytes: u32 piece count, f32 total duration at 8, i32 and f32 runner
// values at 12 and 16, the resolved pointer to its 148-byte pieces at 28),
// played over time from an origin and mirrored in x and z as the script is.
// A piece holds at 48 the cubic coefficients c3, c2, c1, c0 of x, y and z,
// at 96 the last evaluated point, at 140 its start and at 144 its duration
// (simulation ticks, the unit of every time here).
#pragma once
#include <cstdint>

struct CAMBZ_RUNNER {
    int32_t piece;       // the current piece
    int32_t reserved0;
    float localTime;     // elapsed time - the current piece's start
    int32_t reserved1;
    float blockValue;    // copied from the camera block
    float blockWord;     // the camera block's integer value as a float
    float duration;      // total duration
    float elapsed;
    float position[3];   // the runner's point, world units
    float origin[3];
    uint8_t *block;      // the camera block being played, set by the caller
};

// Starts the runner's block at start (16.16 world units).
void CAMBZ_initCurve(const int32_t start[3], CAMBZ_RUNNER *runner);
// Advances by step; 0 when the elapsed time is exactly 0 (the first piece's
// start), else 1.  At most one piece is passed per call; past its end a
// piece is extrapolated until the next call moves on.
int32_t CAMBZ_updateCurve(CAMBZ_RUNNER *runner, float step);
// Evaluates a piece at t into its result point.
void CAMBZ_calcResultCoord(uint8_t *piece, float t);
