// Draw-array batches of the render modules: a module owns one RMDA record,
// fills it each frame with textured quads cut from named sub-images of one
// texture, or with Gouraud triangles, and draws them with one draw call, in
// screen space or under the current 3D matrices.
//
// Capacity counts triangles (a quad takes two); a quad or triangle that does
// not fit is refused, never written past the arrays.  The arrays hold 12
// vertices more than the capacity, as the draw arrays read ahead to the next
// multiple of 12 vertices.
#pragma once
#include <cstdint>

#include "core/vector.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgrd.h"
#include "lib/sgr/sgrinit.h"
#include "lib/sgr/sgr_da.h"
#include "lib/sgr/sgr_tex.h"
#include "lib/sgr/sgrd.h"

struct RMDATEXENTRY {
    int32_t width, height;  // the sub-image's size in texels
    float u, v;             // its top-left corner
    float du, dv;           // its span, one texel short of the far edges
};

struct RMDA {
    int32_t capacity;   // triangles
    int32_t count;      // triangles filled this frame
    int32_t texCount;   // texture-list entries
    SGRDA_Obj *drawArray;
    int32_t texWidth, texHeight;
    const SGR_Texture *texture;  // null for a Gouraud record
    RMDATEXENTRY *texList;
    COORD4 *coords;
    COORD4 *uvs;  // textured records only
    uint32_t *colours;
};

enum { RMDA_READAHEAD = 12 };

// Allocates the arrays for capacity triangles and makes the draw array
// (textured over a texture, else Gouraud), blend 0, triangle lists.  With a
// texture, builds the texture list from count four-character names.  0 when
// the arguments are unusable or memory runs out (nothing is left allocated).
int32_t RMDA_init(RMDA *rmda, const SGR_Texture *texture, int32_t capacity, int32_t count, const char *const *names);
void RMDA_purge(RMDA *rmda);
// Locks the draw array and empties the record.
void RMDA_lock(RMDA *rmda);
// A textured quad of texture-list entry index; width or height 0 take the
// entry's own.  fromMiddle non-zero centres it on (x, y) with the halved
// size; a non-zero angle (turns) turns it about (x, y).  Nothing when fewer
// than two triangles are free or index is outside the list.
void RMDA_addTexQuad(RMDA *rmda, int32_t index, uint32_t colour, int32_t fromMiddle, float width, float height,
                     float x, float y, float angle);
// A flat-coloured triangle of three (x, y) pairs; nothing when full.
void RMDA_addGouraudTri(RMDA *rmda, const float *points, uint32_t colour);
// Unlocks; when it holds triangles, draws them in screen space.
void RMDA_render(RMDA *rmda);
// Unlocks and draws the triangles under the current matrices.
void RMDA_renderIn3D(RMDA *rmda);
// The texture-list entry of index, null outside the list.
const RMDATEXENTRY *RMDA_getTexture(const RMDA *rmda, int32_t index);
