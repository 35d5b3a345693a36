// Draw arrays; see sgr_da.h.
#include "lib/sgr/sgr_da.h"

#include <cstring>

#include "core/calllog.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgr_tex.h"
#include "lib/sgr/sgrd.h"
#include "lib/sgr/sgrstate.h"
#include "lib/sgr/sgrstatebits.h"
#include "vexo/include/cmn/vexo/viewport.h"
#include "vexo/include/ps2/vexo/microcode.h"

using namespace sgrstate;

// Wraps caller-owned vertex arrays in draw objects kept in a fixed pool. The two create calls
// share build, which binds the arrays, the render state and the global matrix to a draw method;
// later setters mostly just edit the object's state, and SGRDA_render draws once the array is
// unlocked. The pool owns the objects until sgrda_purge, and textured ones can be detached from
// their images and bound again in between.
SGRDA_Obj *gapDrawArraysPool[SGRDA_MAXOBJECTS];
// Slots below this count are in use, and the next object goes into the slot at this index.
int32_t gnNumDrawArrays;
// The shared per-batch parameter block: its first word is 3.
alignas(16) uint32_t gaParamBlock[4] = {3, 0, 0, 0};

// Declaring this form hides the ordinary operator new for the class, so every creation has to give
// a tag.
void *SGRDA_Obj::operator new(std::size_t size, const char *tag) {
    void *block = _vexoNew(static_cast<unsigned int>(size), tag);
    std::memset(block, 0, size);
    return block;
}
void SGRDA_Obj::operator delete(void *block) { _vexoDelete(block, 0); }

// The method head and its slots start out zeroed, before build attaches them to the array.
SGRDA_Obj::SGRDA_Obj() { std::memset(static_cast<void *>(&prim), 0, sizeof prim); }
SGRDA_Obj::~SGRDA_Obj() = default;
SGRDA_TexObj::~SGRDA_TexObj() = default;  // the texture object goes before the array and the state

namespace {
// Asked before anything is allocated, so a full pool costs only the warning.
bool room() {
    if (gnNumDrawArrays < SGRDA_MAXOBJECTS) return true;
    SGRD_console("warning: SGRDA: no room for more than %d draw arrays\n", SGRDA_MAXOBJECTS);
    return false;
}

// The steps shared by both kinds once the object exists: register, lock,
// triangles, streams, default state, unlock.
void build(SGRDA_Obj *o, const char *method, const COORD4 *uvs, const COORD4 *coordinates, const uint32_t *colours,
           VEXO::TAR *tar) {
    o->prim.head.mpMethod = VEXOInternal::FindBuiltinMethod(method);
    o->array.SetGeoPrim(&o->prim.head);
    // From here on the pool owns the object. Its kind is still SGRDA_BUILDING, so textured()
    // passes over it until the creator sets the final kind as its last step.
    gapDrawArraysPool[gnNumDrawArrays++] = o;
    o->array.Lock();
    o->primKind = 1;
    o->array.SetParamName("Parameters");
    // Single values shared by the whole draw (parameters, texture, state, matrix) are bound with
    // 0, the per-vertex streams with -1.
    o->array.SetVar("Parameters", gaParamBlock, 0, 1);
    if (tar) {
        o->array.SetVar("Texture", tar, 0, 1);
        o->array.SetVar("UV", const_cast<COORD4 *>(uvs), -1, 1);
    }
    // The streams refer to the caller's arrays, which therefore have to outlive the object or at
    // least its last draw.
    o->array.SetVar("Coordinates", const_cast<COORD4 *>(coordinates), -1, 1);
    o->array.SetVar("Colours", const_cast<uint32_t *>(colours), -1, 1);
    VEXO::GeoPrimState &s = o->state;
    s.SetPrimitiveType(VEXO::PT_TRIANGLELIST);
    primBit(s, PRIM_IIP, true);
    setBlend(s, 0);
    // Method 6 with reference 1 draws only pixels whose alpha is greater than 1: alpha 0 and 1 are
    // dropped, 2 is drawn.
    setAlphaTest(s, true);
    setAlphaMethod(s, 6);
    setAlphaRef(s, 1);
    // Texture mapping follows the presence of a texture, which lets both kinds share this code.
    primBit(s, PRIM_TME, tar != nullptr);
    primBit(s, PRIM_FST, false);  // S, T, Q
    if (tar) {
        tar->Extension().SetWMS(VEXO::TARExtension::REPEAT);
        tar->Extension().SetWMT(VEXO::TARExtension::REPEAT);
    }
    // The state is bound by address, which is why the setters below only have to write to
    // object->state.
    o->array.SetVar("State", &o->state, 0, 1);
    o->array.SetVar("WVP", VEXOInternal::gGlobalModelViewProjectionMatrix.m, 0, 1);
    o->array.SetPrimitiveType(VEXO::PT_TRIANGLELIST);
    o->array.Unlock();
}

// The kind is tested before the downcast; a null, untextured or unfinished object gives null, and
// callers simply skip it.
SGRDA_TexObj *textured(SGRDA_Obj *o) { return o && o->kind == SGRDA_TEXTURED ? static_cast<SGRDA_TexObj *>(o) : nullptr; }
}  // namespace

SGRDA_Obj *SGRDA_createTex(const SGR_Texture *texture, const COORD4 *uvs, const COORD4 *coordinates,
                           const uint32_t *colours) {
    CALLLOG_add("SGRDA_createTex");
    if (!room()) return nullptr;
    if (!texture || !texture->image) {
        SGRD_console("warning: SGRDA_createTex: no texture page\n");
        return nullptr;
    }
    auto *o = new ("SGR - DrawArray TexObj") SGRDA_TexObj;
    // Only the pointer is kept, so the page must stay alive as long as the object:
    // sgrda_rebindTARs reads its image again.
    o->texture = texture;
    // The image has to be in place before build, which binds this texture and sets its wrapping to
    // repeat.
    o->tar.SwapShape(texture->image);
    build(o, "DATexture", uvs, coordinates, colours, &o->tar);
    o->kind = SGRDA_TEXTURED;
    return o;
}

// Takes the same path as the textured kind, but with no texture build leaves out the texture and
// UV bindings.
SGRDA_Obj *SGRDA_createGouraud(const COORD4 *coordinates, const uint32_t *colours) {
    CALLLOG_add("SGRDA_createGouraud");
    if (!room()) return nullptr;
    auto *o = new ("SGR - DrawArray GourObj") SGRDA_GourObj;
    build(o, "DAGouraud", nullptr, coordinates, colours, nullptr);
    o->kind = SGRDA_GOURAUD;
    return o;
}

SGRDA_Obj *SGRDA_createGouraudNonVolatile() { return nullptr; }

void SGRDA_setPrimType(SGRDA_Obj *object, int32_t kind) {
    CALLLOG_add("SGRDA_setPrimType(%d)", static_cast<int>(kind));
    if (kind != 0 && kind != 1) {
        SGRD_console("Warning: SGRDA_setPrimType : Unsupported Prim Type!\n");
        return;
    }
    if (!object) return;
    const VEXO::PrimitiveType t = kind == 0 ? VEXO::PT_LINELIST : VEXO::PT_TRIANGLELIST;
    // The state and the array each hold a primitive type and must agree; primKind is kept as well,
    // for the vertex count in SGRDA_render.
    object->state.SetPrimitiveType(t);
    object->array.SetPrimitiveType(t);
    object->primKind = kind;
}

void SGRDA_setTexture(SGRDA_Obj *object, const SGR_Texture *texture) {
    SGRDA_TexObj *t = textured(object);
    if (t && texture && texture != t->texture) t->tar.SwapShape(texture->image);
}

void SGRDA_enableAlphaTest(SGRDA_Obj *object, int32_t on) {
    if (object) setAlphaTest(object->state, on != 0);
}

void SGRDA_setAlphaTestFunc(SGRDA_Obj *object, int32_t method) {
    if (object && method >= 0 && method <= 7) setAlphaMethod(object->state, static_cast<uint32_t>(method));
}

void SGRDA_setAlphaCompareValue(SGRDA_Obj *object, int32_t value) {
    if (object) setAlphaRef(object->state, static_cast<uint32_t>(value));
}

void SGRDA_setBlendFunc(SGRDA_Obj *object, int32_t mode) {
    CALLLOG_add("SGRDA_setBlendFunc(%d)", static_cast<int>(mode));
    if (object) setBlend(object->state, mode);
}

void SGRDA_enableZWrite(SGRDA_Obj *object, int32_t on) {
    if (object) setZWrite(object->state, on != 0);
}

void SGRDA_enableZTest(SGRDA_Obj *object, int32_t on) {
    // Off selects a test that passes everything, so whether depth is written remains up to
    // SGRDA_enableZWrite.
    if (object) object->state.SetDepthTestMethod(on ? VEXO::DTM_GEQUAL : VEXO::DTM_ALWAYS);
}

void SGRDA_setMatrix(SGRDA_Obj *object, const MATRIX4 *matrix) {
    // This return comes before the trace, so a call with a null argument leaves no entry in the
    // log.
    if (!object || !matrix) return;
    // Traced by the matrix's x and z scale and its z translation.
    CALLLOG_add("SGRDA_setMatrix(%g,%g,%g)", matrix->m[0], matrix->m[10], matrix->m[14]);
    object->array.SetLocalMatrix(*matrix);
}

void SGRDA_lock(SGRDA_Obj *object) {
    CALLLOG_add("SGRDA_lock");
    if (object) object->array.Lock();
}

void SGRDA_unlock(SGRDA_Obj *object) {
    CALLLOG_add("SGRDA_unlock");
    if (object) object->array.Unlock();
}

// The call is logged before the checks, so the log also shows renders that draw nothing.
void SGRDA_render(SGRDA_Obj *object, int32_t count) {
    CALLLOG_add("SGRDA_render(%d)", static_cast<int>(count));
    if (!object || count <= 0 || !gpRenderContext || object->array.IsLocked()) return;
    // A count of 10 draws 20 vertices as lines or 30 as triangles.
    object->array.Draw(count * (object->primKind == 0 ? 2 : 3));
}

void SGREXT_setDAKValue(SGRDA_Obj *object, int32_t k) {
    CALLLOG_add("SGREXT_setDAKValue(%d)", static_cast<int>(k & 0xFFF));
    // The mask keeps negative values in 12-bit two's complement: -16 becomes 0xFF0.
    if (SGRDA_TexObj *t = textured(object)) t->tar.Extension().SetMIPMAPParam(k & 0xFFF);
}

// Deletes through the virtual destructor, so textured objects also release their texture object.
// Pointers still held by callers are invalid afterwards, and the next object created takes slot 0.
void sgrda_purge() {
    for (int32_t i = 0; i < gnNumDrawArrays; ++i) delete gapDrawArraysPool[i];
    std::memset(gapDrawArraysPool, 0, sizeof gapDrawArraysPool);
    gnNumDrawArrays = 0;
}

// The objects stay in the pool with their streams and state; only the link between texture and
// image is cut, until sgrda_rebindTARs restores it.
void sgrda_unbindTARs() {
    for (int32_t i = 0; i < gnNumDrawArrays; ++i)
        if (SGRDA_TexObj *t = textured(gapDrawArraysPool[i])) t->tar.Extension().Kill();
}

// Reads the image from the page at this moment, so a page whose image was replaced in the meantime
// supplies the new one.
void sgrda_rebindTARs() {
    for (int32_t i = 0; i < gnNumDrawArrays; ++i)
        if (SGRDA_TexObj *t = textured(gapDrawArraysPool[i])) t->tar.SwapShape(t->texture->image);
}
