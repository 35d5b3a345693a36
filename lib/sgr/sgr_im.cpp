// Immediate-mode drawing; see sgr_im.h.
#include "lib/sgr/sgr_im.h"

#include <cstring>

#include "core/calllog.h"
#include "core/shape.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgr_backbuffer.h"
#include "lib/sgr/sgr_tex.h"
#include "lib/sgr/sgrstate.h"
#include "lib/sgr/sgrstatebits.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/ps2/vexo/drawarray.h"
#include "vexo/include/ps2/vexo/rendercontext.h"

using namespace sgrstate;

// Collects lines and triangles vertex by vertex and passes them to one of two clipping builders,
// textured or plain. The setters change shared state that SGRIM_begin hands to the builder; colour
// and texture coordinate are picked up by each SGRIM_vertex, and SGRIM_end flushes the builder.
// Whether a texture is current decides the builder and also how SGRIM_colour scales, so the
// texture is set first. Texture objects are cached by image address. Beside the drawing, begin,
// vertex and end keep a record of recent primitives, which works even before sgrim_init has made
// the builders.
VEXO::GeoPrimState *gpImmedGeoPrimState;
VEXO::DrawClipGouraud *gpImmedGouraudMethod;
VEXO::DrawClipTextured *gpImmedTexturedMethod;
MATRIX4 gImmedModelMatrix = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
uint32_t gImmedCurColour = 0x7F7F7F7Fu;
COORD4 gImmedCurTexCoord;
VEXO::TAR *gpImmedCurTAR;
int32_t geFilterMode = 1;
int32_t geClampMode = 1;
int32_t gbImmedInsideBeginEndPair;
VEXO::TAR *gaImmedTAR[SGRIM_CACHE];
int32_t gnImmedNumTARs;

namespace {
// Which builder the current primitive went to (null: none begun).
VEXO::ImmediateBuilder *active;

// Keeps the state's texture bit in step with the current texture object. Changes of gpImmedCurTAR
// go through here, apart from the reset in sgrim_init, which clears both itself.
void setCurrent(VEXO::TAR *tar) {
    gpImmedCurTAR = tar;
    if (gpImmedGeoPrimState) primBit(*gpImmedGeoPrimState, PRIM_TME, tar != nullptr);
}

// Compares image addresses, not contents.
VEXO::TAR *findTexture(const SHAPE *shape) {
    for (int32_t i = 0; i < gnImmedNumTARs; ++i)
        if (gaImmedTAR[i]->GetShape() == shape) return gaImmedTAR[i];
    return nullptr;
}

// A miss with a full cache drops the object in the last slot, moves the
// others up one and takes slot 0.
VEXO::TAR *addTAR(const SHAPE *shape) {
    VEXO::TAR *tar = new ("SGR - IM addTAR") VEXO::TAR(shape);
    if (gnImmedNumTARs < SGRIM_CACHE) {
        gaImmedTAR[gnImmedNumTARs++] = tar;
        return tar;
    }
    // The object about to be deleted may be the current one, which must not be left pointing at
    // freed memory.
    if (gpImmedCurTAR == gaImmedTAR[SGRIM_CACHE - 1]) setCurrent(nullptr);
    delete gaImmedTAR[SGRIM_CACHE - 1];
    // Slots 0 to 48 move to 1 to 49, which frees slot 0 and keeps the count at 50.
    std::memmove(&gaImmedTAR[1], &gaImmedTAR[0], (SGRIM_CACHE - 1) * sizeof gaImmedTAR[0]);
    gaImmedTAR[0] = tar;
    return tar;
}
}  // namespace

void sgrim_init() {
    // The objects are made once; a further call keeps them and just resets the state below.
    if (!gpImmedGeoPrimState) {
        gpImmedGeoPrimState = new ("SGR - IM GeoPrimState") VEXO::GeoPrimState;
        gpImmedGouraudMethod = new ("SGR_IM Gouraud") VEXO::DrawClipGouraud;
        gpImmedTexturedMethod = new ("SGR_IM Textured") VEXO::DrawClipTextured;
        gpImmedGouraudMethod->Init();
        gpImmedTexturedMethod->Init();
    }
    VEXO::GeoPrimState &s = *gpImmedGeoPrimState;
    s = VEXO::GeoPrimState();
    primBit(s, PRIM_IIP, true);
    setBlend(s, 0);
    s.SetDepthTestMethod(VEXO::DTM_GEQUAL);
    primBit(s, PRIM_TME, false);
    gImmedCurColour = 0x7F7F7F7Fu;
    gImmedCurTexCoord = COORD4{};
    gpImmedCurTAR = nullptr;
    geFilterMode = 1;
    geClampMode = 1;
    gbImmedInsideBeginEndPair = 0;
    active = nullptr;
    gnImmedNumTARs = 0;
}

void sgrim_purge() {
    SGRIM_flushTextureCache();
    delete gpImmedGouraudMethod;
    delete gpImmedTexturedMethod;
    delete gpImmedGeoPrimState;
    // With these null, the setters that test gpImmedGeoPrimState skip the state, SGRIM_begin
    // starts no builder, and the next sgrim_init makes new objects.
    gpImmedGouraudMethod = nullptr;
    gpImmedTexturedMethod = nullptr;
    gpImmedGeoPrimState = nullptr;
    active = nullptr;
}

void SGRIM_setBlendFunc(int32_t mode) {
    CALLLOG_add("SGRIM_setBlendFunc(%d)", static_cast<int>(mode));
    if (gpImmedGeoPrimState) setBlend(*gpImmedGeoPrimState, mode);
}

void SGRIM_setClampFunc(int32_t mode) {
    // The stored value differs from the argument: 1 is clamp, 0 is repeat, and -1 makes
    // SGRIM_begin leave the texture's addressing alone. Other arguments change nothing.
    if (mode == 0) geClampMode = 1;
    else if (mode == 1) geClampMode = 0;
    else if (mode == 2) geClampMode = -1;
}

void SGRIM_setTextureFilterMode(int32_t mode) {
    CALLLOG_add("SGRIM_setTextureFilterMode(%d)", static_cast<int>(mode));
    if (mode == 0 || mode == 1) geFilterMode = mode;
    else if (mode == 2) geFilterMode = -1;
}

void SGRIM_enableZWrite(int32_t on) {
    if (gpRenderContext) gpRenderContext->SetZWritesEnable(on != 0);
    if (gpImmedGeoPrimState) setZWrite(*gpImmedGeoPrimState, on != 0);
}

namespace {
// The kept record of the primitives callers drew.
SGRIM_KEPTPRIM keptPrims[SGRIM_KEPTPRIMS];
// The primitive being gathered; SGRIM_end copies it to the front of keptPrims.
SGRIM_KEPTPRIM keptCurrent;
// keptEnded counts primitives ended since the last clear and may pass 8. After ten ends
// SGRIM_keptCount gives 10, while SGRIM_keptPrimitive answers for 0 to 7.
int32_t keptEnded, keptOpen, keptZTest = 1;
uint32_t keptColour = 0xFFFFFFFFu;
float keptST[2];
const SHAPE *keptShape;
}  // namespace

const SGRIM_KEPTPRIM *SGRIM_keptPrimitive(int32_t n) {
    return n >= 0 && n < SGRIM_KEPTPRIMS && n < keptEnded ? &keptPrims[n] : nullptr;
}
int32_t SGRIM_keptCount() { return keptEnded; }
void SGRIM_clearKept() { keptEnded = 0; }
int32_t SGRIM_zTestOn() { return keptZTest; }

void SGRIM_enableZTest(int32_t on) {
    keptZTest = on ? 1 : 0;
    if (gpImmedGeoPrimState) gpImmedGeoPrimState->SetDepthTestMethod(on ? VEXO::DTM_GEQUAL : VEXO::DTM_ALWAYS);
}

void SGRIM_enableAlphaTest(int32_t on) {
    if (gpImmedGeoPrimState) setAlphaTest(*gpImmedGeoPrimState, on != 0);
}

int32_t SGRIM_getAlphaTestEnabled() { return gpImmedGeoPrimState && alphaTestOn(*gpImmedGeoPrimState) ? 1 : 0; }

void SGRIM_setMatrix(const MATRIX4 *matrix) {
    bool identity = matrix != nullptr;
    // Elements 0, 5, 10 and 15 are the diagonal, hence the test on multiples of 5. A null matrix
    // is logged as "other" and leaves the current one in place.
    for (int i = 0; identity && i < 16; ++i) identity = matrix->m[i] == (i % 5 == 0 ? 1.0f : 0.0f);
    CALLLOG_add("SGRIM_setMatrix(%s)", identity ? "identity" : "other");
    if (matrix) gImmedModelMatrix = *matrix;
}

void SGRIM_setTextureFromShape(const SHAPE *shape) {
    // Recorded before the early return, so the kept primitives name their image even when no
    // texture object can be made.
    keptShape = shape;
    // Before the render layer has started immediate mode no texture object
    // can be made: nothing is drawn then either.
    if (!shape || !gpImmedGeoPrimState) {
        setCurrent(nullptr);
        return;
    }
    VEXO::TAR *tar = findTexture(shape);
    setCurrent(tar ? tar : addTAR(shape));
}

void SGRIM_setTexture(const SGR_Texture *texture) { SGRIM_setTextureFromShape(texture ? texture->image : nullptr); }

// The copy of the back buffer last captured (none before the first).
void SGRIM_setTextureToBackbufferGrab() {
    keptShape = nullptr;
    setCurrent(gpImmedGeoPrimState ? sgrbackbuffer_tar : nullptr);
}

void sgrim_forgetTexture(const VEXO::TAR *tar) {
    // The back buffer's texture object is not in the cache, so its owner has to call this before
    // deleting it.
    if (tar && gpImmedCurTAR == tar) setCurrent(nullptr);
}

void sgrim_unbindTARs() {
    // The detached objects stay cached: a later lookup of their images
    // misses and makes new ones.
    for (int32_t i = 0; i < gnImmedNumTARs; ++i) gaImmedTAR[i]->Extension().Kill();
    setCurrent(nullptr);
}

void SGRIM_flushTextureCache() {
    CALLLOG_add("SGRIM_flushTextureCache");
    for (int32_t i = 0; i < gnImmedNumTARs; ++i) delete gaImmedTAR[i];
    gnImmedNumTARs = 0;
    // Also drops a current texture from outside the cache, such as the back buffer copy.
    setCurrent(nullptr);
}

void SGRIM_deleteTextureFromCache(const SHAPE *shape) {
    for (int32_t i = 0; i < gnImmedNumTARs; ++i) {
        if (gaImmedTAR[i]->GetShape() != shape) continue;
        if (gpImmedCurTAR == gaImmedTAR[i]) setCurrent(nullptr);
        delete gaImmedTAR[i];
        // Closes the gap: removing slot 2 of 5 moves the two objects behind it. Removing the last
        // one moves nothing.
        std::memmove(&gaImmedTAR[i], &gaImmedTAR[i + 1], (gnImmedNumTARs - i - 1) * sizeof gaImmedTAR[0]);
        --gnImmedNumTARs;
        return;
    }
}

int32_t SGRIM_begin(int32_t primitive) {
    keptCurrent.primitive = primitive;
    keptCurrent.texture = keptShape;
    keptCurrent.count = 0;
    keptOpen = 1;
    if (!gpImmedGeoPrimState) return 1;
    VEXO::ImmediateBuilder *b;
    if (gpImmedCurTAR) {
        VEXO::TARExtension &t = gpImmedCurTAR->Extension();
        // With mode -1 nothing is written, so the texture object keeps its filter, including one
        // that an earlier begin gave it.
        if (geFilterMode == 0 || geFilterMode == 1) {
            t.SetMMAG(geFilterMode);
            t.SetMMIN(geFilterMode);
        }
        if (geClampMode == 1 || geClampMode == 0) {
            const uint32_t wrap = geClampMode == 1 ? VEXO::TARExtension::CLAMP : VEXO::TARExtension::REPEAT;
            t.SetWMS(wrap);
            t.SetWMT(wrap);
        }
        gpImmedTexturedMethod->SetState(*gpImmedGeoPrimState);
        gpImmedTexturedMethod->SetTexture(gpImmedCurTAR);
        b = gpImmedTexturedMethod;
    } else {
        gpImmedGouraudMethod->SetState(*gpImmedGeoPrimState);
        b = gpImmedGouraudMethod;
    }
    b->SetModelMatrix(gImmedModelMatrix);
    // Stays null for an unknown primitive: its vertices are recorded but none reaches a builder,
    // and SGRIM_end has nothing to flush.
    active = nullptr;
    if (primitive == SGRIM_LINES || primitive == SGRIM_TRIANGLES) {
        b->Begin(primitive == SGRIM_LINES ? VEXO::PT_LINELIST : VEXO::PT_TRIANGLELIST);
        active = b;
    }
    gbImmedInsideBeginEndPair = 1;
    return 1;
}

void SGRIM_colour(uint32_t argb) {
    keptColour = argb;
    uint32_t a = (argb >> 24) >> 1, r = argb >> 16 & 0xFF, g = argb >> 8 & 0xFF, bl = argb & 0xFF;
    // While a texture is current its texels are multiplied by the colour, with 0x80 standing for
    // 1, so the channels are halved. This is decided at the call: a texture set afterwards does
    // not rescale the colour.
    if (gpImmedCurTAR) {
        r >>= 1;
        g >>= 1;
        bl >>= 1;
    }
    // Red goes into the lowest byte. 0xFF804020 becomes 0x7F204080 without a texture and
    // 0x7F102040 with one.
    gImmedCurColour = a << 24 | bl << 16 | g << 8 | r;
}

void SGRIM_texcoord(const COORD4 *coord) {
    if (coord) keptST[0] = coord->x, keptST[1] = coord->y;
    if (coord) gImmedCurTexCoord = *coord;
}

void SGRIM_vertex(const COORD4 *position) {
    if (keptOpen && position) {
        // The count goes on past 256 so that it tells how many vertices were given; those beyond
        // the arrays are not stored.
        const int32_t i = keptCurrent.count++;
        if (i < SGRIM_KEPTVERTS) {
            keptCurrent.vertex[i] = *position;
            keptCurrent.colour[i] = keptColour;
            keptCurrent.st[i][0] = keptST[0], keptCurrent.st[i][1] = keptST[1];
        }
    }
    if (!active || !position) return;
    if (active == gpImmedTexturedMethod)
        gpImmedTexturedMethod->AddVertex(*position, gImmedCurColour, gImmedCurTexCoord);
    else
        gpImmedGouraudMethod->AddVertex(*position, gImmedCurColour);
}

void SGRIM_end() {
    if (keptOpen) {
        // Closing the record makes a second SGRIM_end without a begin add nothing.
        keptOpen = 0;
        // Runs from the back so that no record is overwritten before it has been copied; the
        // oldest of the eight falls out.
        for (int32_t i = SGRIM_KEPTPRIMS - 1; i > 0; --i) keptPrims[i] = keptPrims[i - 1];
        keptPrims[0] = keptCurrent;
        ++keptEnded;
    }
    if (active) {
        active->End();
        active->InternalFlush();
    }
    active = nullptr;
    gbImmedInsideBeginEndPair = 0;
}

void SGRIM_drawSprite(int32_t w, int32_t h, float x, float y, float width, float height, float u0, float v0, float u1,
                      float v1, const uint8_t *rgba) {
    CALLLOG_add("SGRIM_drawSprite(%dx%d,%g,%g,%g,%g,%g,%g,%g,%g,%d)", static_cast<int>(w), static_cast<int>(h),
                static_cast<double>(x), static_cast<double>(y), static_cast<double>(width), static_cast<double>(height),
                static_cast<double>(u0), static_cast<double>(v0), static_cast<double>(u1), static_cast<double>(v1),
                rgba ? rgba[3] : 255);
    // Repacks the bytes for SGRIM_colour: 0x10, 0x20, 0x30, 0x40 become 0x40102030. The sprite's
    // colour stays current afterwards.
    const uint32_t argb = rgba ? uint32_t{rgba[3]} << 24 | uint32_t{rgba[0]} << 16 | uint32_t{rgba[1]} << 8 | rgba[2]
                               : 0xFFFFFFFFu;
    SGRIM_colour(argb);
    // A sprite lies in the window's pixels whatever the projection: the
    // loading and start-up screens draw theirs between the match's frames,
    // under its perspective, which would put them outside the picture.
    const bool perspective = geProjectionType != SGR_PROJ_SCREENSPACE;
    if (perspective) SGR_enableScreenSpaceMatrix(1);
    // Two triangles that share the diagonal from top right to bottom left. The image size w x h
    // goes to the log alone; the quad is sized by width and height.
    const float corner[6][4] = {{x, y, u0, v0},          {x + width, y, u1, v0},          {x, y + height, u0, v1},
                                {x + width, y, u1, v0}, {x, y + height, u0, v1}, {x + width, y + height, u1, v1}};
    SGRIM_begin(SGRIM_TRIANGLES);
    for (const auto &c : corner) {
        const COORD4 uv = {c[2], c[3], 1.0f, 0.0f};
        const COORD4 at = {c[0], c[1], 0.0f, 1.0f};
        SGRIM_texcoord(&uv);
        SGRIM_vertex(&at);
    }
    SGRIM_end();
    // Put back only if it was switched above, so a caller already in screen space stays there.
    if (perspective) SGR_enableScreenSpaceMatrix(0);
}

const VEXO::GeoPrimState *SGRIM_state() { return gpImmedGeoPrimState; }
VEXO::TAR *SGRIM_currentTAR() { return gpImmedCurTAR; }
uint32_t SGRIM_currentColour() { return gImmedCurColour; }
int32_t SGRIM_cacheCount() { return gnImmedNumTARs; }
const SHAPE *SGRIM_cachedShape(int32_t slot) {
    return slot >= 0 && slot < gnImmedNumTARs ? gaImmedTAR[slot]->GetShape() : nullptr;
}
