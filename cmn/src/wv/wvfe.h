// The front-end 3D player: one animated player in the world view and a
// camera easing between seven presets, for front-end screens.
#pragma once
#include <cstdint>

struct MOSTATE;
struct MOPOSE_BUFFER;

enum { WVFE_ANIMS = 7, WVFE_IDLE = 1, WVFE_CAMERAVALUES = 7 };

// A camera: position x, y, z, angles a, b, c (radians), field of view.
struct WVFECAMERA {
    float v[WVFE_CAMERAVALUES];
};

struct WVFESTATE {
    void *motionFile;
    MOPOSE_BUFFER *pose;
    MOSTATE *state;
    int32_t requested;
    int32_t current;
    WVFECAMERA camera, target;
};
extern WVFESTATE wvfe;
extern const char *const wvfe_anims[WVFE_ANIMS];
extern const WVFECAMERA wvfe_cameraSettings[WVFE_ANIMS];

// Clears the world view, loads "data\cmn\be\mofe.viv", starts the motion
// system, plays the idle animation and installs the player's pose as the
// world view's; the camera starts at preset 0.
void R3DFEPLAYER_init();
// One tick: motion, the change to the requested (or back to the idle)
// animation, and the camera eased 0.05 of the way to its target.
void R3DFEPLAYER_tick();
void R3DFEPLAYER_purge();
void R3DFEPLAYER_draw();
void R3DFEPLAYER_setAttributes();
int32_t R3DFEPLAYER_isStarHeadAvailable();
// When value differs from *last: the world view's update flags get flags
// and, with presets, one of them (random) becomes the target camera and the
// requested animation.  *last becomes value.
void wvfe_updateField(int32_t *last, int32_t value, uint32_t flags, const int32_t *presets, int32_t count);

void R3DFEOBJ3D_init();
void R3DFEOBJ3D_tick();
void R3DFEOBJ3D_draw();
void R3DFEOBJ3D_purge();
