// Rain of the render modules: the state records the platform rain renderer
// (ps2/src/rm/rmrain_ps2.h) reads.
//
// PLACEHOLDER (until the rain module is here): only the records exist;
// nothing builds the blocks, scrolls them or culls them yet.
#pragma once
#include <cstdint>

#include "core/vector.h"

// One cube block of rain: its centre (w 1.0) and whether it is in view.
struct RMRAINBLOCK {
    COORD4 centre;
    int32_t visible;
};
static_assert(sizeof(RMRAINBLOCK) == 20);

// The blocks around the camera: blocks per side cubed of them, each of side
// blockSize; the last camera position and the scroll offset of the drops
// (each component within half a block).
struct RMRAIN {
    RMRAINBLOCK *blocks;
    int32_t count;
    float blockSize;
    float lastCamera[3];
    float offset[3];
};

// The rain configuration (19 words).
struct RMRAINCONFIG {
    int32_t enabled;
    float depth;       // side of the rain cube
    int32_t drops;     // drop count
    int32_t perSide;   // blocks per side
    float fall[3];     // fall per frame
    float param7;
    int32_t colour0[4];  // first line colour: red, green, blue, alpha
    int32_t colour1[4];  // second line colour
    float streakFactor;
    float param17;
    int32_t menuShown;
};
static_assert(sizeof(RMRAINCONFIG) == 19 * 4);

extern RMRAIN gRain;
extern RMRAINCONFIG gRainConfig;
