// Flat shapes on the pitch plane; see rmdrawonfield.h.
#include "cmn/src/rm/rmdrawonfield.h"

#include <cstdio>

#include "core/calllog.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/rm/rmeffectsmath.h"
#include "core/print.h"
#include "core/shape.h"
#include "core/vector.h"
#include "lib/vfs/vfs.h"
#include "lib/sgr/sgr_font.h"
#include "lib/sgr/sgr_im.h"
#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgr_tex.h"

int32_t gbInsideDrawOnFieldScope;
// Non-zero while an SGRIM triangle list is open; select opens lists and RMDRAWONFIELD_end closes
// the last one.
int32_t gbInsideSGRIMBeginEndPair;
const void *gpCurrentTexture;
SGR_TexObj *gpSGR_TexObj;
SGR_Texture *mTextTexture[RMDRAWONFIELD_TEXTS];
void *gFontData;
SGR_Font *gFont;
// Set by RMDRAWONFIELD_updateText and cleared by flushTexts, so several updates before a draw cost
// one flush.
int32_t gTextTextureWasUpdated;
// Set only after the crests of both sides were found, so one missing crest keeps both from being
// drawn.
int32_t gInitializedTeamLogos;

namespace {
constexpr uint32_t IND2 = 0x696E6432u;  // "ind2"
constexpr uint32_t CIRC = 0x63697263u;  // "circ"
constexpr float ANGLE_STEP = 0.12566371f;  // a 50th of a turn
constexpr int32_t CIRCLE_POINTS = 49;      // k = 0 to 48

const SGR_Texture *dotTexture;
float dotUV[4];  // umin, umax, vmin, vmax

// The crest fills only the top-left part of its page: umax and vmax are the fractions covered, so
// a 48 texel wide crest on a 64 texel page has umax 0.75.
struct Crest {
    const SHAPE *shape;
    float umax, vmax;
};
Crest crests[2];

// Tells whether gpCurrentTexture points to a SHAPE or an SGR_Texture, as the untyped pointer alone
// cannot.
bool currentIsShape;

const COORD4 tableST[4] = {{0, 0, 1, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 1, 1}};

// Ends an open list unless it draws with this texture, then opens one.
void select(const void *texture, bool isShape) {
    // The open flag is tested first because a null gpCurrentTexture means either no list or an
    // untextured one. For a null texture the shape flag makes no difference, so untextured
    // primitives share a list.
    if (gbInsideSGRIMBeginEndPair && gpCurrentTexture == texture && (!texture || currentIsShape == isShape)) return;
    // The open list is ended before the texture changes, since its vertices belong to the previous
    // texture.
    if (gbInsideSGRIMBeginEndPair) SGRIM_end();
    if (isShape)
        SGRIM_setTextureFromShape(static_cast<const SHAPE *>(texture));
    else
        SGRIM_setTexture(static_cast<const SGR_Texture *>(texture));
    SGRIM_begin(SGRIM_TRIANGLES);
    gbInsideSGRIMBeginEndPair = 1;
    gpCurrentTexture = texture;
    currentIsShape = isShape;
}

void vertex(float x, float z, uint32_t colour, const COORD4 *st) {
    SGRIM_colour(colour);
    if (st) SGRIM_texcoord(st);
    const COORD4 at = {x, 0.0f, z, 1.0f};
    SGRIM_vertex(&at);
}

// Corners 1 to 4 as two triangles (1, 2, 3) and (2, 3, 4).
void quad(const float (&c)[4][2], const uint32_t (&colour)[4], const COORD4 (&st)[4], bool textured) {
    // Corners run row by row, not around the edge: (0,0), (1,0), (0,1), (1,1). The triangles share
    // the edge between corners 2 and 3 and wind in opposite directions, which matters to anyone
    // who turns on face culling.
    static const int32_t order[6] = {0, 1, 2, 1, 2, 3};
    for (int32_t k : order) vertex(c[k][0], c[k][1], colour[k], textured ? &st[k] : nullptr);
}

// Turns only the texture: the rectangle keeps its corners and the coordinates move between them.
// Any turn count works, as it is reduced to 0 to 3 first, so -1 acts as 3 and 5 as 1.
void rotatedRect(const void *texture, bool isShape, uint32_t colour, int32_t turns, float x, float z, float w,
                 float d, float umin, float umax, float vmin, float vmax) {
    select(texture, isShape);
    COORD4 st[4] = {{umin, vmin, 1, 1}, {umax, vmin, 1, 1}, {umin, vmax, 1, 1}, {umax, vmax, 1, 1}};
    // A quarter turn: corner 3's coordinate to 1, 4's to 3, 2's to 4, 1's to 2.
    for (int32_t t = ((turns % 4) + 4) % 4; t > 0; --t) {
        // A full copy is needed because each assignment overwrites a value that another corner
        // still has to receive. After one turn corner 1 holds (umin, vmax) and corner 2 holds
        // (umin, vmin).
        const COORD4 old[4] = {st[0], st[1], st[2], st[3]};
        st[0] = old[2];
        st[2] = old[3];
        st[3] = old[1];
        st[1] = old[0];
    }
    const float c[4][2] = {{x, z}, {x + w, z}, {x, z + d}, {x + w, z + d}};
    const uint32_t colours[4] = {colour, colour, colour, colour};
    quad(c, colours, st, texture != nullptr);
}

// Finds both crests once and keeps them until RMDRAWONFIELD_cleanup, so a change of the selected
// teams in between has no effect on them. Each early return leaves the flag at 0, and the next
// caller starts again from side 0.
void initTeamLogos() {
    if (gInitializedTeamLogos) return;
    for (int32_t side = 0; side < 2; ++side) {
        char name[32];
        // The team number is padded to four digits: team 12 gives "t0012.ssh".
        std::snprintf(name, sizeof name, "t%04d%s", static_cast<int>(FEDB_getSelectedTeam(side)), ".ssh");
        FERESFILE *file = FERES_getFileDescriptor(name);
        if (!file) {
            // The name is rewritten, not just the file pointer, because the descriptor lookup
            // below goes by the name of the file that was found.
            std::snprintf(name, sizeof name, "tdefault%s", ".ssh");
            file = FERES_getFileDescriptor(name);
        }
        if (!file) return;  // looked up again on the next use
        char shapeName[5];
        FERES_getShapeName(file, 0, shapeName);
        const FETEXDESC *descriptor = FETEXMGR_getDescriptor(name, FESUB_strToID(shapeName));
        const SHAPE *shape = descriptor ? descriptor->page : nullptr;
        // An empty page is rejected here because its width and height are the divisors below.
        if (!shape || shape->w == 0 || shape->h == 0) return;
        crests[side] = Crest{shape, static_cast<float>(descriptor->width) / shape->w,
                             static_cast<float>(descriptor->height) / shape->h};
    }
    gInitializedTeamLogos = 1;
}

// Each output may be null. Until both crests are loaded the maxima are 0, so the range is empty.
void logoUVs(int32_t side, float *umin, float *umax, float *vmin, float *vmax) {
    initTeamLogos();
    if (umin) *umin = 0.0f;
    if (umax) *umax = gInitializedTeamLogos ? crests[side].umax : 0.0f;
    if (vmin) *vmin = 0.0f;
    if (vmax) *vmax = gInitializedTeamLogos ? crests[side].vmax : 0.0f;
}

void drawLogo(int32_t side, uint32_t colour, int32_t turns, float x, float z, float w, float d) {
    initTeamLogos();
    if (!gInitializedTeamLogos || !crests[side].shape) return;
    rotatedRect(crests[side].shape, true, colour, turns, x, z, w, d, 0.0f, crests[side].umax, 0.0f,
                crests[side].vmax);
}

// Texts redrawn since the last flush: the immediate mode's copies are
// dropped before a text is drawn again.
void flushTexts() {
    if (!gTextTextureWasUpdated) return;
    // Ending the scope closes any list that still uses an old text page before the cache is
    // dropped. RMDRAWONFIELD_begin then switches depth writes off again, so the caller is left
    // inside a scope and has to end it as usual.
    RMDRAWONFIELD_end();
    SGRIM_flushTextureCache();
    gTextTextureWasUpdated = 0;
    RMDRAWONFIELD_begin();
}

// A slot is usable only between RMDRAWONFIELD_textInit and RMDRAWONFIELD_cleanup, and only if its
// texture was created.
bool textSlot(int32_t slot) { return slot >= 0 && slot < RMDRAWONFIELD_TEXTS && mTextTexture[slot]; }

void initializeDot() {
    dotTexture = gpSGR_TexObj ? SGRTEX_getTexture(gpSGR_TexObj, IND2) : nullptr;
    // The whole texture is the fallback range, kept when the size is unusable.
    dotUV[0] = dotUV[2] = 0.0f;
    dotUV[1] = dotUV[3] = 1.0f;
    if (!dotTexture) return;
    int32_t W = 0, H = 0, x = 0, y = 0, w = 0, h = 0;
    SGRTEX_getTextureSize(dotTexture, &W, &H);
    SGRTEX_getShapeInfo(dotTexture, CIRC, &x, &y, &w, &h);
    if (W <= 0 || H <= 0) return;
    // Turns the texel rectangle into fractions: x 64 and w 32 on a 256 texel wide texture give
    // 0.25 to 0.375.
    dotUV[0] = static_cast<float>(x) / W;
    dotUV[1] = dotUV[0] + static_cast<float>(w) / W;
    dotUV[2] = static_cast<float>(y) / H;
    dotUV[3] = dotUV[2] + static_cast<float>(h) / H;
}
}  // namespace

// Has to run before RMDRAWONFIELD_textInit, which creates its text pages in the texture object
// stored here.
void RMDRAWONFIELD_init(void *object) {
    gpSGR_TexObj = SGR_getTexObj(static_cast<SGR_Obj *>(object), nullptr);
    initializeDot();
}

void RMDRAWONFIELD_textInit() {
    CALLLOG_add("RMDRAWONFIELD_textInit");
    // May be called again: the old font is released first, then the file data it was loaded from.
    if (gFont) SGRFONT_release(gFont);
    if (gFontData) VFS_release(gFontData);
    // Cleared so that a failed load leaves no pointer to the released font;
    // RMDRAWONFIELD_updateText then skips the drawing and reports size 0.
    gFont = nullptr;
    int32_t size = 0;
    gFontData = VFS_get("futuraxk.pfb", 0, &size);
    if (gFontData && size > 0) gFont = SGRFONT_load(gFontData, size);
    if (gFontData && !gFont) PRINT_alert("RMDRAWONFIELD: futuraxk.pfb is not a usable font, no text is drawn on the pitch\n");
    for (SGR_Texture *&t : mTextTexture) t = SGRTEX_createFontTexture(gpSGR_TexObj, 64, 32, 0xFFFFFFFFu, 0);
}

void RMDRAWONFIELD_cleanup(void *) {
    if (gFont) SGRFONT_release(gFont);
    if (gFontData) VFS_release(gFontData);
    gFont = nullptr;
    gFontData = nullptr;
    // The text pages go with the render layer's objects.
    for (SGR_Texture *&t : mTextTexture) t = nullptr;
    // Forces a fresh crest lookup on next use, as the shape pointers are dropped with it.
    gInitializedTeamLogos = 0;
    crests[0] = crests[1] = Crest{};
    gpSGR_TexObj = nullptr;
    dotTexture = nullptr;
}

void RMDRAWONFIELD_begin() {
    // The shapes all lie in the plane y = 0, so with depth writes off those drawn later are not
    // tested against depths left by earlier ones.
    SGRIM_enableZWrite(0);
    gbInsideDrawOnFieldScope = 1;
}

void RMDRAWONFIELD_end() {
    // Primitives only add vertices to the open list, so the last list of a scope stays open until
    // this call.
    if (gbInsideSGRIMBeginEndPair) SGRIM_end();
    gbInsideSGRIMBeginEndPair = 0;
    // Forgotten together with the list, so the next scope binds its texture again.
    gpCurrentTexture = nullptr;
    SGRIM_enableZWrite(1);
    gbInsideDrawOnFieldScope = 0;
}

void RMDRAWONFIELD_drawRect(const SGR_Texture *texture, uint32_t colour, float x, float z, float width,
                            float depth) {
    select(texture, false);
    const float c[4][2] = {{x, z}, {x + width, z}, {x, z + depth}, {x + width, z + depth}};
    const uint32_t colours[4] = {colour, colour, colour, colour};
    quad(c, colours, tableST, texture != nullptr);
}

void RMDRAWONFIELD_drawRectRotated(const SGR_Texture *texture, uint32_t colour, int32_t turns, float x, float z,
                                   float width, float depth) {
    rotatedRect(texture, false, colour, turns, x, z, width, depth, 0.0f, 1.0f, 0.0f, 1.0f);
}

void RMDRAWONFIELD_drawRectRotatedUVs(const SGR_Texture *texture, uint32_t colour, int32_t turns, float x, float z,
                                      float width, float depth, float umin, float umax, float vmin, float vmax) {
    rotatedRect(texture, false, colour, turns, x, z, width, depth, umin, umax, vmin, vmax);
}

void RMDRAWONFIELD_drawShapeRotated(const SHAPE *shape, uint32_t colour, int32_t turns, float x, float z,
                                    float width, float depth) {
    rotatedRect(shape, true, colour, turns, x, z, width, depth, 0.0f, 1.0f, 0.0f, 1.0f);
}

void RMDRAWONFIELD_drawShapeRotatedUVs(const SHAPE *shape, uint32_t colour, int32_t turns, float x, float z,
                                       float width, float depth, float umin, float umax, float vmin, float vmax) {
    CALLLOG_add("RMDRAWONFIELD_drawShapeRotatedUVs(%.0f,%.0f,%.0f)", static_cast<double>(x), static_cast<double>(z),
                static_cast<double>(width));
    rotatedRect(shape, true, colour, turns, x, z, width, depth, umin, umax, vmin, vmax);
}

// Reads four colours and eight floats; colour k belongs to corner k, in the same row by row order
// as the rectangles.
void RMDRAWONFIELD_drawQuad4Colour(const SGR_Texture *texture, const uint32_t *colours, const float *corners) {
    select(texture, false);
    const float c[4][2] = {{corners[0], corners[1]}, {corners[2], corners[3]}, {corners[4], corners[5]},
                           {corners[6], corners[7]}};
    const uint32_t k[4] = {colours[0], colours[1], colours[2], colours[3]};
    quad(c, k, tableST, texture != nullptr);
}

void RMDRAWONFIELD_drawQuad(const SGR_Texture *texture, uint32_t colour, const float *corners) {
    const uint32_t colours[4] = {colour, colour, colour, colour};
    RMDRAWONFIELD_drawQuad4Colour(texture, colours, corners);
}

void RMDRAWONFIELD_drawTri(uint32_t colour, const float *corners) {
    select(nullptr, false);
    for (int32_t k = 0; k < 3; ++k) vertex(corners[2 * k], corners[2 * k + 1], colour, nullptr);
}

// Emits 50 triangles, 150 vertices: one for each of the 49 points and one to close. The triangle
// for k = 0 has no area because its two rim points coincide. The last point lies at 48/50 of a
// turn, so the closing triangle spans two steps.
void RMDRAWONFIELD_drawCircle(uint32_t colour, float cx, float cz, float r) {
    select(nullptr, false);
    // A fan from the middle; the first point is its own predecessor, and the
    // fan closes from the last point back to the first.
    float px = cx + r * RMEFFECTSMATH_fSin(0.0f), pz = cz + r * RMEFFECTSMATH_fCos(0.0f);
    const float firstX = px, firstZ = pz;
    for (int32_t k = 0; k < CIRCLE_POINTS; ++k) {
        const float a = static_cast<float>(k) * ANGLE_STEP;
        const float x = cx + r * RMEFFECTSMATH_fSin(a), z = cz + r * RMEFFECTSMATH_fCos(a);
        vertex(cx, cz, colour, nullptr);
        vertex(px, pz, colour, nullptr);
        vertex(x, z, colour, nullptr);
        px = x;
        pz = z;
    }
    vertex(cx, cz, colour, nullptr);
    vertex(px, pz, colour, nullptr);
    vertex(firstX, firstZ, colour, nullptr);
}

// Builds the ring from bands between radius r1 and radius r2, six vertices each. The 48 steps of
// the loop and the closing one make 49 bands, 294 vertices.
void RMDRAWONFIELD_drawCircleOutline(uint32_t colour, float cx, float cz, float r1, float r2) {
    select(nullptr, false);
    const float s0 = RMEFFECTSMATH_fSin(0.0f), c0 = RMEFFECTSMATH_fCos(0.0f);
    const float firstIn[2] = {cx + r1 * s0, cz + r1 * c0}, firstOut[2] = {cx + r2 * s0, cz + r2 * c0};
    float in[2] = {firstIn[0], firstIn[1]}, out[2] = {firstOut[0], firstOut[1]};
    // Draws the band from the stored pair of points to the next pair, then stores that pair, so
    // the calls have to follow the order around the ring.
    auto step = [&](const float *nextIn, const float *nextOut) {
        vertex(in[0], in[1], colour, nullptr);
        vertex(out[0], out[1], colour, nullptr);
        vertex(nextIn[0], nextIn[1], colour, nullptr);
        vertex(out[0], out[1], colour, nullptr);
        vertex(nextIn[0], nextIn[1], colour, nullptr);
        vertex(nextOut[0], nextOut[1], colour, nullptr);
        in[0] = nextIn[0];
        in[1] = nextIn[1];
        out[0] = nextOut[0];
        out[1] = nextOut[1];
    };
    for (int32_t k = 1; k < CIRCLE_POINTS; ++k) {
        const float a = static_cast<float>(k) * ANGLE_STEP;
        const float s = RMEFFECTSMATH_fSin(a), c = RMEFFECTSMATH_fCos(a);
        const float nextIn[2] = {cx + r1 * s, cz + r1 * c}, nextOut[2] = {cx + r2 * s, cz + r2 * c};
        step(nextIn, nextOut);
    }
    step(firstIn, firstOut);
}

// The two end bars take the full width and the side bars fit between them, so no corner is covered
// twice, which would show with a translucent colour. With d = 10 and e = 1 the sides start at z +
// 1 and are 8 long.
void RMDRAWONFIELD_drawBoxOutline(uint32_t colour, float x, float z, float w, float d, float s, float e) {
    RMDRAWONFIELD_drawRect(nullptr, colour, x, z, w, e);
    RMDRAWONFIELD_drawRect(nullptr, colour, x, z + d - e, w, e);
    RMDRAWONFIELD_drawRect(nullptr, colour, x, z + e, s, d - 2.0f * e);
    RMDRAWONFIELD_drawRect(nullptr, colour, x + w - s, z + e, s, d - 2.0f * e);
}

void RMDRAWONFIELD_drawDot(uint32_t colour, float cx, float cz, float r) {
    if (!dotTexture) return;
    // The centre and radius become a square from (cx - r, cz - r) with sides of 2r; the round
    // outline comes from the texture.
    rotatedRect(dotTexture, false, colour, 0, cx - r, cz - r, 2.0f * r, 2.0f * r, dotUV[0], dotUV[1], dotUV[2],
                dotUV[3]);
}

void RMDRAWONFIELD_drawHomeLogo(uint32_t colour, int32_t turns, float x, float z, float w, float d) {
    drawLogo(0, colour, turns, x, z, w, d);
}
void RMDRAWONFIELD_drawAwayLogo(uint32_t colour, int32_t turns, float x, float z, float w, float d) {
    drawLogo(1, colour, turns, x, z, w, d);
}

const SHAPE *RMDRAWONFIELD_getHomeLogo() {
    initTeamLogos();
    // Null while either side's crest is missing, even if this one was found.
    return gInitializedTeamLogos ? crests[0].shape : nullptr;
}
const SHAPE *RMDRAWONFIELD_getAwayLogo() {
    initTeamLogos();
    return gInitializedTeamLogos ? crests[1].shape : nullptr;
}
void GetHomeLogoUVs(float *umin, float *umax, float *vmin, float *vmax) { logoUVs(0, umin, umax, vmin, vmax); }
void GetAwayLogoUVs(float *umin, float *umax, float *vmin, float *vmax) { logoUVs(1, umin, umax, vmin, vmax); }

void RMDRAWONFIELD_updateText(int32_t slot, const char16_t *text, float *width, float *height) {
    int32_t w = 0, h = 0;
    if (textSlot(slot) && gFont && text) {
        // The largest height whose text fits the page less 4 texels; height
        // 1 is the last tried, and used even when the text does not fit.
        for (int32_t points = 90; points >= 1; --points) {
            SGRFONT_setFontHeight(gFont, points);
            SGRFONT_getStringMetrics(gFont, text, &w, &h);
            // Both tests are strict, so the largest accepted text is 59 by 27. The loop leaves
            // right after measuring, so w and h match the font height that the rendering below
            // uses.
            if (w < 60 && h < 28) break;
        }
        SGRFONT_renderIntoTexture(mTextTexture[slot], gFont, text, 0xFFFFFFFFu);
        // Makes the next text draw flush the texture cache, which could still hold the slot's
        // previous text.
        gTextTextureWasUpdated = 1;
    }
    // Both sizes are 0 when the slot, the font or the text is missing.
    if (width) *width = static_cast<float>(w);
    if (height) *height = static_cast<float>(h);
}

// Stretches the whole 64 by 32 page over the rectangle, not just the text: a text 48 texels wide
// covers 48 / 64 = 0.75 of a page's width, which callers have to allow for when choosing the size.
void RMDRAWONFIELD_drawTextAsRect(int32_t slot, uint32_t colour, int32_t turns, float x, float z, float width,
                                  float depth) {
    if (!textSlot(slot)) return;
    flushTexts();
    RMDRAWONFIELD_drawRectRotated(mTextTexture[slot], colour, turns, x, z, width, depth);
}

void RMDRAWONFIELD_drawTextAsQuad(int32_t slot, uint32_t colour, const float *corners) {
    if (!textSlot(slot)) return;
    // Has to come before the quad is added, because the flush ends the open list.
    flushTexts();
    RMDRAWONFIELD_drawQuad(mTextTexture[slot], colour, corners);
}

// These sizes repeat the 64 and 32 passed in RMDRAWONFIELD_textInit and have to change with them,
// as does the fit test in RMDRAWONFIELD_updateText.
float RMDRAWONFIELD_getTextTextureWidth() { return 64.0f; }
float RMDRAWONFIELD_getTextTextureHeight() { return 32.0f; }
