// Draw arrays of the render layer: vertex arrays the render modules fill
// themselves and draw with one call.  Each object wraps a graphics-library
// draw array whose streams point into the caller's coordinate, colour and
// texture-coordinate arrays (16, 4 and 16 bytes a vertex, readable up to the
// next multiple of 12 vertices), drawn by the DATexture or DAGouraud method
// with a render state of its own.  Objects live until SGR_deleteAllObjects.
//
// The caller locks, writes its arrays, unlocks and renders; a locked array
// draws nothing.  The calls add one-line traces to the call log
// ("SGRDA_createTex", "SGRDA_lock", "SGRDA_render(n)", ...).
#pragma once
#include <cstdint>

#include "core/vector.h"
#include "vexo/include/cmn/vexo/geoprimstate.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/ps2/vexo/drawarray.h"

struct SGR_Texture;

enum { SGRDA_MAXOBJECTS = 128, SGRDA_SLOTS = 8 };
enum { SGRDA_TEXTURED = 0, SGRDA_GOURAUD = 1, SGRDA_BUILDING = 2 };

class SGRDA_Obj {
public:
    static void *operator new(std::size_t size, const char *tag);
    static void operator delete(void *block);
    SGRDA_Obj();
    virtual ~SGRDA_Obj();
    SGRDA_Obj(const SGRDA_Obj &) = delete;
    SGRDA_Obj &operator=(const SGRDA_Obj &) = delete;

    int32_t kind = SGRDA_BUILDING;
    int32_t primKind = 1;  // 0 lines, 1 triangles
    alignas(16) VEXO::GeoPrimState state;
    VEXO::DrawArray array;
    struct {
        VEXO::GeoPrim head;
        VEXO::GeoPrimSlot slots[SGRDA_SLOTS];
    } prim;
};

class SGRDA_TexObj : public SGRDA_Obj {
public:
    ~SGRDA_TexObj() override;
    const SGR_Texture *texture = nullptr;  // the page it was made with
    VEXO::TAR tar;
};

class SGRDA_GourObj : public SGRDA_Obj {};

extern SGRDA_Obj *gapDrawArraysPool[SGRDA_MAXOBJECTS];
extern int32_t gnNumDrawArrays;

// A textured object over a page and three caller arrays, or an untextured
// one.  Null (with a warning) when 128 exist or the page has no image.
SGRDA_Obj *SGRDA_createTex(const SGR_Texture *texture, const COORD4 *uvs, const COORD4 *coordinates,
                           const uint32_t *colours);
SGRDA_Obj *SGRDA_createGouraud(const COORD4 *coordinates, const uint32_t *colours);
SGRDA_Obj *SGRDA_createGouraudNonVolatile();
// 0 lines, 1 triangles; other values warn and change nothing.
void SGRDA_setPrimType(SGRDA_Obj *object, int32_t kind);
// Shows another page's image; the page the object was made with is given
// back by the rebinding.
void SGRDA_setTexture(SGRDA_Obj *object, const SGR_Texture *texture);
void SGRDA_enableAlphaTest(SGRDA_Obj *object, int32_t on);
// 0 never, 1 always, 2 less, 3 less or equal, 4 equal, 5 greater or equal,
// 6 greater, 7 not equal; others change nothing.
void SGRDA_setAlphaTestFunc(SGRDA_Obj *object, int32_t method);
void SGRDA_setAlphaCompareValue(SGRDA_Obj *object, int32_t value);
// 0 alpha blending, 1 additive, 2 off; others change nothing.
void SGRDA_setBlendFunc(SGRDA_Obj *object, int32_t mode);
void SGRDA_enableZWrite(SGRDA_Obj *object, int32_t on);
// Greater-or-equal when on, always when off.
void SGRDA_enableZTest(SGRDA_Obj *object, int32_t on);
void SGRDA_setMatrix(SGRDA_Obj *object, const MATRIX4 *matrix);
void SGRDA_lock(SGRDA_Obj *object);
void SGRDA_unlock(SGRDA_Obj *object);
// Draws count primitives from the start of the arrays: count x 2 vertices
// for lines, count x 3 for triangles.  Nothing while locked or without a
// screen.
void SGRDA_render(SGRDA_Obj *object, int32_t count);
// The low 12 bits of k as the K value of a textured object's texture.
void SGREXT_setDAKValue(SGRDA_Obj *object, int32_t k);

// Inside the render layer: deletes every object (SGR_deleteAllObjects);
// detaches every textured object's texture from its image and later gives
// back the image of the page it was made with.
void sgrda_purge();
void sgrda_unbindTARs();
void sgrda_rebindTARs();
