// Immediate-mode drawing of the render layer: lines and triangles given
// vertex by vertex between SGRIM_begin and SGRIM_end, through the graphics
// library's clipping builders (untextured and textured), with one render
// state, one model matrix, a current colour, texture coordinate and
// texture.  Textures are SHAPE images; a cache of 50 texture objects finds
// them again by image.
//
// State, matrix and texture are set before SGRIM_begin; colour and texture
// coordinate before the vertices they apply to.  The texture must not change
// between begin and end.
#pragma once
#include <cstdint>

#include "core/vector.h"

struct SHAPE;
struct SGR_Texture;
namespace VEXO {
class GeoPrimState;
class TAR;
}  // namespace VEXO

enum { SGRIM_CACHE = 50 };
enum { SGRIM_LINES = 0, SGRIM_TRIANGLES = 1 };

// 0 alpha blending, 1 additive, 2 off (recorded as "SGRIM_setBlendFunc(n)").
void SGRIM_setBlendFunc(int32_t mode);
// 0 clamp, 1 repeat, 2 each texture object's own addressing.
void SGRIM_setClampFunc(int32_t mode);
// 0 point sampling, 1 bilinear, 2 each texture object's own filter
// (recorded as "SGRIM_setTextureFilterMode(n)").
void SGRIM_setTextureFilterMode(int32_t mode);
void SGRIM_enableZWrite(int32_t on);
// Depth test greater-or-equal when on (depth grows toward the viewer),
// always when off.
void SGRIM_enableZTest(int32_t on);
void SGRIM_enableAlphaTest(int32_t on);
int32_t SGRIM_getAlphaTestEnabled();
// The model matrix of later begins (copied).  Recorded as
// "SGRIM_setMatrix(identity)" or "SGRIM_setMatrix(other)".
void SGRIM_setMatrix(const MATRIX4 *matrix);
void SGRIM_setTextureFromShape(const SHAPE *shape);
void SGRIM_setTexture(const SGR_Texture *texture);
void SGRIM_setTextureToBackbufferGrab();
// Recorded as "SGRIM_flushTextureCache".
void SGRIM_flushTextureCache();
void SGRIM_deleteTextureFromCache(const SHAPE *shape);
// 0 line list, 1 triangle list; any other value begins nothing.  Returns 1.
int32_t SGRIM_begin(int32_t primitive);
// From 0xAARRGGBB: alpha halved to the hardware's 0x80 scale; red, green and
// blue halved as well while a texture is current.
void SGRIM_colour(uint32_t argb);
void SGRIM_texcoord(const COORD4 *coord);
void SGRIM_vertex(const COORD4 *position);
void SGRIM_end();

// A textured quad with the current texture: a w x h image at (x, y) of size
// (width, height), texture coordinates (u0, v0) to (u1, v1), one vertex
// colour (bytes red, green, blue, alpha; null is opaque white), as two
// triangles.  Recorded as
// "SGRIM_drawSprite(<w>x<h>,x,y,width,height,u0,v0,u1,v1,alpha)".
void SGRIM_drawSprite(int32_t w, int32_t h, float x, float y, float width, float height, float u0, float v0, float u1,
                      float v1, const uint8_t *rgba);

// Readers of the module's state for the render layer and its tests.
const VEXO::GeoPrimState *SGRIM_state();
VEXO::TAR *SGRIM_currentTAR();
uint32_t SGRIM_currentColour();
int32_t SGRIM_cacheCount();
const SHAPE *SGRIM_cachedShape(int32_t slot);

// Inside the render layer: made by SGR_init, destroyed by SGR_purge.
void sgrim_init();
void sgrim_purge();
// A texture object about to be deleted elsewhere stops being current.
void sgrim_forgetTexture(const VEXO::TAR *tar);
// Page images are about to move: every cached texture object lets go of
// its image and none is current.
void sgrim_unbindTARs();

// The last primitives ended, as their callers gave them (the colour as
// passed, before halving; the current shape; the depth test), kept for the
// drawing modules' tests.
enum { SGRIM_KEPTPRIMS = 8, SGRIM_KEPTVERTS = 256 };
struct SGRIM_KEPTPRIM {
    int32_t primitive;
    const SHAPE *texture;
    int32_t count;  // vertices given (only the first SGRIM_KEPTVERTS kept)
    COORD4 vertex[SGRIM_KEPTVERTS];
    uint32_t colour[SGRIM_KEPTVERTS];
    float st[SGRIM_KEPTVERTS][2];
};
// The n-th last ended primitive (0 the newest), null beyond those kept.
const SGRIM_KEPTPRIM *SGRIM_keptPrimitive(int32_t n);
int32_t SGRIM_keptCount();
void SGRIM_clearKept();
// 1 while the depth test is on (from the start).
int32_t SGRIM_zTestOn();
