// Screen effects of a match: the weather look chosen from the world view's
// lighting type.  The pitch is laid into the depth buffer, the render layer
// draws its fog and depth-of-field passes, a moving film grain is laid over
// the picture and, from a second scene slot, the sky is washed with a grey
// veil in foggy (rainy) conditions.
#pragma once
#include <cstdint>

#include "core/vector.h"

struct SGR_Texture;

// One row by lighting type: fog on, then the render layer's fog values (red,
// green, blue, start, end, density and a last word).
struct RMSCREENFXSETTINGS {
    int32_t fogEnabled;
    int32_t red, green, blue;
    float start, end, density;
    int32_t reserved;
};
static_assert(sizeof(RMSCREENFXSETTINGS) == 32);
extern const RMSCREENFXSETTINGS sScreenFXSettings[6];
// The grain colour words (low, second, third, top byte) by lighting type.
extern const int32_t sGrainSettings[6][4];

// The chosen row, and the filter words: grain on, grain colour words (four),
// grain blend mode, 1, sky-veil colour words (four), sky-veil blend mode.
extern RMSCREENFXSETTINGS sScreenFXConfig;
extern int32_t sScreenFilter[12];

// Scene slot functions.
void RMSCREENFX_init(void *object);
void RMSCREENFX_render(void *object);
void RMSCREENFX_renderSkyFog(void *object);
void RMSCREENFX_purge(void *object);
void RMSCREENFX_set();
// A quad over the whole window (pixels while the screen-space matrix is
// on) with a colour and a texture coordinate per corner, in the order
// top-left, top-right, bottom-left, bottom-right; untextured for a null
// texture.  Depth writes and test are off while it draws.
void RMSCREENFX_renderFullScreenQuad(const SGR_Texture *texture, const uint32_t colours[4], const COORD4 texcoords[4]);

// The four words as one colour: low, second, third and top byte.
uint32_t asInt(const int32_t words[4]);
// The grain's texture offset of the last frame drawn.
void RMSCREENFX_grainOffset(float *du, float *dv);
