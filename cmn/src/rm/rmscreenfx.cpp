// Screen effects; see rmscreenfx.h.
#include "cmn/src/rm/rmscreenfx.h"

#include "cmn/src/util/var.h"
#include "cmn/src/wv/wvworld.h"
#include "core/calllog.h"
#include "core/matrix.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgr_fog.h"
#include "lib/sgr/sgr_im.h"
#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgr_tex.h"
#include "lib/sgr/sgrdof.h"

// Chooses a match's weather look once and then draws it frame by frame. RMSCREENFX_init copies the
// row for the lighting type into sScreenFXConfig, hands the fog values to the render layer and
// fills the grain words of sScreenFilter. The drawing functions read that state, so init has to
// run before them. The grain and the sky veil both go through RMSCREENFX_renderFullScreenQuad,
// which expects its caller to have switched the screen-space matrix on.
const RMSCREENFXSETTINGS sScreenFXSettings[6] = {
    {1, 60, 60, 60, 0.0f, 1.0f, 0.47f, 0}, {0, 87, 60, 60, 0.0f, 1.0f, 0.25f, 0},
    {1, 60, 60, 60, 0.0f, 1.0f, 0.47f, 0}, {0, 54, 40, 40, 0.0f, 1.0f, 0.4f, 0},
    {0, 54, 40, 40, 0.0f, 1.0f, 0.4f, 0},  {0, 54, 40, 40, 0.0f, 1.0f, 0.4f, 0}};
const int32_t sGrainSettings[6][4] = {{0xBE, 0xBE, 0xBE, 0x28}, {0xFF, 0xFF, 0xAB, 0x28}, {0xBE, 0xBE, 0xBE, 0x28},
                                      {0xBE, 0xBE, 0xBE, 0x28}, {0xBE, 0xBE, 0x81, 0x2D}, {0xBE, 0xBE, 0xBE, 0x28}};

RMSCREENFXSETTINGS sScreenFXConfig;
int32_t sScreenFilter[12] = {0, 0, 0, 0, 0, 0, 1, 64, 64, 64, 136, 0};

namespace {

constexpr uint32_t NOIZ = 0x6E6F697Au;
// Indices into sScreenFilter. A colour takes four consecutive words, so the grain colour fills 1
// to 4 and the veil colour 7 to 10.
enum { GRAIN_ON = 0, GRAIN_COLOUR = 1, GRAIN_BLEND = 5, VEIL_COLOUR = 7, VEIL_BLEND = 11 };

const SGR_Texture *grainTexture;
float grainU, grainV;
// The grain's own random sequence (31 bits), so that its pattern does not
// depend on who else draws random numbers.
uint32_t grainSeed = 1;

float grainRandom() {
    // One linear congruential step, wrapping modulo 2^32. The lowest bit is dropped and the other
    // 31 are scaled to 0 to 1: seed 1 gives 1103527590, halved to 551763795, or about 0.257. The
    // largest values round to exactly 1.0 in float.
    grainSeed = grainSeed * 1103515245u + 12345u;
    return static_cast<float>((grainSeed >> 1) & 0x7FFFFFFFu) * (1.0f / 2147483648.0f);
}

void pitchDepthPass() {
    SGRIM_setTextureFromShape(nullptr);
    SGRIM_setMatrix(&identitymatrix4);
    // Colour 0 has alpha 0, so the alpha test is off for this draw; otherwise the pixels could be
    // rejected before they reach the depth buffer.
    SGRIM_enableAlphaTest(0);
    const float w = gWVWorld.pitch.dimensions[0], l = gWVWorld.pitch.dimensions[1];
    // The dimensions serve as half extents: the two triangles span -w to w and -l to l at height
    // 0, already in world space.
    const COORD4 v[6] = {{-w, 0, -l, 1}, {w, 0, -l, 1}, {-w, 0, l, 1}, {w, 0, -l, 1}, {-w, 0, l, 1}, {w, 0, l, 1}};
    SGRIM_colour(0);
    SGRIM_begin(SGRIM_TRIANGLES);
    for (const COORD4 &p : v) SGRIM_vertex(&p);
    SGRIM_end();
    SGRIM_enableAlphaTest(1);
}

void filmGrain() {
    if (!sScreenFilter[GRAIN_ON]) return;
    grainU = grainRandom();
    grainV = grainRandom();
    // The window spans 2.5 texture widths and 1.75 heights, shifted by a new random offset at each
    // draw, which is what makes the grain move.
    const COORD4 tc[4] = {{grainU, grainV, 1, 1},
                          {2.5f + grainU, grainV, 1, 1},
                          {grainU, 1.75f + grainV, 1, 1},
                          {2.5f + grainU, 1.75f + grainV, 1, 1}};
    const uint32_t c = asInt(&sScreenFilter[GRAIN_COLOUR]);
    const uint32_t colours[4] = {c, c, c, c};
    SGRIM_setBlendFunc(sScreenFilter[GRAIN_BLEND]);
    SGRIM_setClampFunc(1);
    SGR_enableScreenSpaceMatrix(1);
    RMSCREENFX_renderFullScreenQuad(grainTexture, colours, tc);
    SGR_enableScreenSpaceMatrix(0);
    SGRIM_setClampFunc(0);
}

}  // namespace

uint32_t asInt(const int32_t words[4]) {
    return static_cast<uint32_t>(words[0] & 0xFF) | static_cast<uint32_t>(words[1] & 0xFF) << 8 |
           static_cast<uint32_t>(words[2] & 0xFF) << 16 | static_cast<uint32_t>(words[3] & 0xFF) << 24;
}

void RMSCREENFX_init(void *object) {
    CALLLOG_add("RMSCREENFX_init");
    const int32_t L = gWVWorld.nLightingType >= 0 && gWVWorld.nLightingType < 6 ? gWVWorld.nLightingType : 0;
    sScreenFXConfig = sScreenFXSettings[L];
    // Fog and the sky veil belong to rain: overcast or rainy lighting in a
    // dry match has neither.
    if (!((L == 0 || L == 2) && gWVWorld.nWeather == 1)) sScreenFXConfig.fogEnabled = 0;
    // Built after the rain check, so the render layer gets the same fog switch that the sky veil
    // tests later.
    const SGR_FogParams fog = {sScreenFXConfig.red,   sScreenFXConfig.green, sScreenFXConfig.blue,
                               sScreenFXConfig.start, sScreenFXConfig.end,   sScreenFXConfig.density,
                               sScreenFXConfig.reserved};
    SGRFOG_setParam(&fog, sScreenFXConfig.fogEnabled);
    const SGR_TexObj *set = object ? SGR_getTexObj(static_cast<SGR_Obj *>(object), nullptr) : nullptr;
    grainTexture = set && set->count > 0 ? SGRTEX_getTexture(set, NOIZ) : nullptr;
    for (int32_t i = 0; i < 4; ++i) sScreenFilter[GRAIN_COLOUR + i] = sGrainSettings[L][i];
    sScreenFilter[GRAIN_ON] = VAR_exists("FILM_GRAIN_ON") ? VAR_getInt("FILM_GRAIN_ON") : 0;
}

void RMSCREENFX_render(void *) {
    CALLLOG_tally("RMSCREENFX_render");
    // The pitch depth has to be in place before the fog and depth-of-field passes; the grain comes
    // last so that neither of them alters it.
    pitchDepthPass();
    SGRFOG_render();
    SGRDOF_render();
    filmGrain();
    SGRIM_setBlendFunc(0);
}

void RMSCREENFX_renderSkyFog(void *) {
    CALLLOG_tally("RMSCREENFX_renderSkyFog");
    if (!sScreenFXConfig.fogEnabled) return;
    SGR_enableScreenSpaceMatrix(1);
    SGRIM_setBlendFunc(sScreenFilter[VEIL_BLEND]);
    // The initial words 64, 64, 64, 136 pack to 0x88404040.
    const uint32_t c = asInt(&sScreenFilter[VEIL_COLOUR]);
    const uint32_t colours[4] = {c, c, c, c};
    const COORD4 tc[4] = {{0, 0, 1, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 1, 1}};
    RMSCREENFX_renderFullScreenQuad(nullptr, colours, tc);
    SGR_enableScreenSpaceMatrix(0);
    SGRIM_setBlendFunc(0);
}

void RMSCREENFX_purge(void *) { CALLLOG_add("RMSCREENFX_purge"); }
void RMSCREENFX_set() {}

void RMSCREENFX_renderFullScreenQuad(const SGR_Texture *texture, const uint32_t colours[4], const COORD4 texcoords[4]) {
    SGRIM_enableZWrite(0);
    SGRIM_enableZTest(0);
    SGRIM_setMatrix(&identitymatrix4);
    SGRIM_setTexture(texture);
    const float W = SGR_getWindowWidth(), H = SGR_getWindowHeight();
    const COORD4 p[4] = {{0, 0, 0, 1}, {W, 0, 0, 1}, {0, H, 0, 1}, {W, H, 0, 1}};
    // Both triangles share the edge from top-right to bottom-left and have opposite windings, so
    // the quad relies on back faces being drawn.
    static const int32_t order[6] = {0, 1, 2, 1, 2, 3};
    SGRIM_begin(SGRIM_TRIANGLES);
    for (int32_t i : order) {
        SGRIM_colour(colours[i]);
        SGRIM_texcoord(&texcoords[i]);
        SGRIM_vertex(&p[i]);
    }
    SGRIM_end();
    SGRIM_enableZWrite(1);
    SGRIM_enableZTest(1);
}

void RMSCREENFX_grainOffset(float *du, float *dv) {
    // Either pointer may be null. While the grain is off the offsets keep their last values, 0
    // before the first draw.
    if (du) *du = grainU;
    if (dv) *dv = grainV;
}
