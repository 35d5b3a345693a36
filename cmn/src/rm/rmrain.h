// Rain of the render modules: a cube of rain blocks around the camera,
// scrolled by the camera's movement and the fall of the drops so that the
// rain seems fixed in the world while it falls, culled against the view; the
// visible blocks, with an even share of the drop budget, go to the platform
// rain renderer (ps2/src/rm/rmrain_ps2.h), which draws each drop as a line.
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

enum {
    RMRAIN_MAXDROPS = 4096,       // per frame in replays and scripted scenes
    RMRAIN_PLAYDROPS = 1024,      // per frame in play
    RMRAIN_MAXPERSIDE = 16,       // blocks per side are kept within 1..16
    RMRAIN_MENU_NORAIN = 7,       // the in-match menu that stops the rain
};
// The cube's side is kept within these (world units).
constexpr float RMRAIN_MINDEPTH = 1.0f, RMRAIN_MAXDEPTH = 100000.0f;

// The configuration rows by lighting type.
extern const RMRAINCONFIG sRainPlatformConfig[6];

// Scene slot functions.  Init decides once per match whether it rains (the
// world view's weather is rain and "RMCONFIG_DATA/RMRAIN_ENABLED" is set),
// builds the blocks and starts the platform renderer; purge stops both.
void RMRAIN_init(void *object = nullptr);
void RMRAIN_render(void *object = nullptr);
void RMRAIN_purge(void *object = nullptr);
// The per-frame step with view the camera's model-view matrix and camera its
// position (the translation of the view's inverse).
void _updateRain(const MATRIX4 *view, const COORD4 *camera);
// The drops each visible block got last frame (0 when none was handed on).
int32_t RMRAIN_lastDropsPerBlock();
