// Screen transitions; see rmtrans.h.
#include "cmn/src/rm/rmtrans.h"

#include <cmath>
#include <cstring>

#include "cmn/src/be/bestate.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rep/replay.h"
#include "cmn/src/rm/rmdrawonfield.h"
#include "cmn/src/rm/rmfont.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wvworld.h"
#include "core/calllog.h"
#include "core/matrix.h"
#include "core/ustr.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgr_im.h"
#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgr_tex.h"

namespace {

// Draws full-screen transitions between scenes, mostly by animating a grab of the old picture over
// the new one. RMTRANS_start picks a table row, requests the grab and sets a clock that runs from
// 0 to 1; RMTRANS_update advances it, and RMTRANS_render clamps it, calls the row's frame routine
// and restores the renderer's state. Frame routines read the shared transition_time and draw
// through numbered texture slots: 0 is plain colour, 1 the grab, 2 and 3 the team logos, and 5 and
// up the loaded artwork. Flat effects blend tables of keyed quads in a unit square, while the card
// effects move small models in perspective.
constexpr float PI = 3.14159265358979f;
constexpr uint32_t TRAN_ID = 0x7472616Eu, VZCT_ID = 0x767A6374u, QURO_ID = 0x7175726Fu, GLOW_ID = 0x676C6F77u;
constexpr uint32_t WHITE = 0xFFFFFFFFu, BLACK = 0xFF000000u;

RMTRANS_ROUTINE active_transition;
// Progress from 0 to 1. It may overshoot between updates, and render clamps it before a frame
// routine reads it.
float transition_time = 1.0f;
// Progress per second, so 1.25 stands for a transition of 0.8 seconds; 0 holds the clock still.
float transition_speed;
int32_t g_direction = 2;
int32_t g_drawloadingtext;
const SHAPE *texture_table[RMTRANS_SLOTS];
// One row per slot: u offset, v offset, u scale, v scale. MyTexCoord applies it, so quads can be
// laid out with coordinates from 0 to 1 wherever the picture lies in its page.
float texturesubposition[RMTRANS_SLOTS][4];
int32_t current_texture;
SGR_Texture *g_misc_texture;
SGR_Texture *g_misc_vzct_texture;
uint16_t HighlightString[64];
// These counters are kept from one transition to the next and init does not reset them, so
// repeated doors and flying cards vary.
int32_t door_side;
int32_t flip_corner;
int32_t flip_count7;
float flip_spin;
// The matrix of the card drawn last, kept for RMTRANS_lastCardMatrix.
MATRIX4 lastCard;
RMTRANS_QUAD drawn[RMTRANS_KEPTQUADS];
int32_t drawnCount;

// The highlight tab's width at its top and bottom edge, written by each
// highlight frame for the next one.
float tabTop = 0.325f, tabBottom = 0.35f;

void setRow(int32_t slot, float u, float v, float us, float vs) {
    float *r = texturesubposition[slot];
    r[0] = u;
    r[1] = v;
    r[2] = us;
    r[3] = vs;
}

void resetSlots() {
    for (int32_t s = 0; s < RMTRANS_SLOTS; ++s) {
        if (s == 5 || s == 6) continue;  // the artwork rows come from init
        texture_table[s] = nullptr;
        setRow(s, 0, 0, 1, 1);
    }
    // Slot 1 is read upside down: v becomes 1 - v, so v = 0 at the top of the screen reads the
    // grab at 1.
    setRow(1, 0, 1, 1, -1);
}

// ---- drawing ---------------------------------------------------------------

void SetTexture(int32_t slot) {
    current_texture = slot;
    // Slot 6 is the one slot drawn with blend function 1.
    SGRIM_setBlendFunc(slot == 6 ? 1 : 0);
    // The shape is set first and then overridden for slots with another source. Slot 7 has to be
    // tested before the general case of 5 and up, which would give it the wrong texture.
    SGRIM_setTextureFromShape(texture_table[slot]);
    if (slot == 1)
        SGRIM_setTextureToBackbufferGrab();
    else if (slot == 7)
        SGRIM_setTexture(g_misc_vzct_texture);
    else if (slot >= 5)
        SGRIM_setTexture(g_misc_texture);
}

// Uses the row of current_texture, so SetTexture must have run for the slot being drawn.
void MyTexCoord(float u, float v) {
    const float *r = texturesubposition[current_texture];
    const COORD4 c = {r[0] + r[2] * u, r[1] + r[3] * v, 1.0f, 1.0f};
    SGRIM_texcoord(&c);
}

struct V2 {
    float x, y;
};

// One quad: four positions (z given per vertex) in the order (x0,y0),
// (x1,y0), (x0,y1), (x1,y1), their texture coordinates and colours, sent
// as the triangles 0-1-2 and 2-1-3.
void drawQuad(int32_t slot, const COORD4 pos[4], const V2 uv[4], const uint32_t colour[4]) {
    SetTexture(slot);
    // Keeps a copy of the first quads of the frame for RMTRANS_drawnQuads. The count runs on past
    // the array's end, and the reader caps it.
    if (drawnCount < RMTRANS_KEPTQUADS) {
        RMTRANS_QUAD &k = drawn[drawnCount];
        k.slot = slot;
        for (int32_t i = 0; i < 4; ++i) {
            k.p[i] = pos[i];
            k.uv[i][0] = uv[i].x;
            k.uv[i][1] = uv[i].y;
            k.colour[i] = colour[i];
        }
    }
    ++drawnCount;
    SGRIM_begin(SGRIM_TRIANGLES);
    static const int32_t order[6] = {0, 1, 2, 2, 1, 3};
    for (int32_t i : order) {
        SGRIM_colour(colour[i]);
        MyTexCoord(uv[i].x, uv[i].y);
        SGRIM_vertex(&pos[i]);
    }
    SGRIM_end();
}

void drawQuad2D(int32_t slot, const V2 p[4], const V2 uv[4], const uint32_t colour[4]) {
    COORD4 pos[4];
    for (int32_t i = 0; i < 4; ++i) pos[i] = {p[i].x, p[i].y, 0.0f, 1.0f};
    drawQuad(slot, pos, uv, colour);
}

// Scales the unit square to the window, so that (0, 0) to (1, 1) covers it at any resolution.
void screenSpace() {
    MATRIX4 m = identitymatrix4;
    m.m[0] = SGR_getWindowWidth();
    m.m[5] = SGR_getWindowHeight();
    SGRIM_setMatrix(&m);
    SGR_enableScreenSpaceMatrix(1);
}

void faded_screen(uint32_t rgb, float alpha) {
    screenSpace();
    const V2 p[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const uint32_t a = static_cast<uint32_t>(alpha * 255.0f);
    const uint32_t c = (rgb & 0xFFFFFFu) | a << 24;
    const uint32_t cs[4] = {c, c, c, c};
    drawQuad2D(current_texture, p, p, cs);
}

// ---- keyframed quads -------------------------------------------------------

// One quad at one key: positions and texture coordinates of its four
// vertices in drawing order.
struct KeyQuad {
    V2 p[4];
    V2 t[4];
};

constexpr KeyQuad rect(float x0, float x1, float y0, float y1, float u0, float u1, float v0, float v1) {
    return {{{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}, {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}}};
}
// A rectangle whose texture coordinates equal its positions.
constexpr KeyQuad same(float x0, float x1, float y0, float y1) { return rect(x0, x1, y0, y1, x0, x1, y0, y1); }
// A rectangle showing a whole picture.
constexpr KeyQuad pic(float x0, float x1, float y0, float y1) { return rect(x0, x1, y0, y1, 0, 1, 0, 1); }

struct QuadStyle {
    int32_t slot;
    uint32_t colour;
};

// The blend of keys k and k + 1 at fraction f, drawn quad by quad.
void drawKeyed(const KeyQuad *keys, int32_t quads, const QuadStyle *style, int32_t keyCount, float t,
               const uint32_t (*vertexColours)[4] = nullptr) {
    // Keys are stored one after another, each with all its quads. With three keys, each half of
    // the time covers one interval: t = 0.75 gives k = 1 and f = 0.5. At t = 1, k stays 1 with f =
    // 1, so key k + 1 is still inside the table.
    int32_t k = 0;
    float f = t;
    if (keyCount == 3) {
        k = t < 0.5f ? 0 : 1;
        f = 2.0f * t - static_cast<float>(k);
    }
    screenSpace();
    for (int32_t q = 0; q < quads; ++q) {
        const KeyQuad &a = keys[k * quads + q], &b = keys[(k + 1) * quads + q];
        V2 p[4], uv[4];
        for (int32_t i = 0; i < 4; ++i) {
            p[i] = {(1 - f) * a.p[i].x + f * b.p[i].x, (1 - f) * a.p[i].y + f * b.p[i].y};
            uv[i] = {(1 - f) * a.t[i].x + f * b.t[i].x, (1 - f) * a.t[i].y + f * b.t[i].y};
        }
        const uint32_t c = style[q].colour;
        const uint32_t flat[4] = {c, c, c, c};
        // Colours per vertex, where given, replace the style's flat colour for every quad of the
        // effect.
        drawQuad2D(style[q].slot, p, uv, vertexColours ? vertexColours[q] : flat);
    }
}

// Quads are painted in table order with the depth test off, so later entries cover earlier ones,
// and the style and key tables must list them in the same order.
const QuadStyle splitStyle[6] = {{1, WHITE}, {1, WHITE}, {0, BLACK}, {0, BLACK}, {6, 0xFF007F7Fu}, {2, WHITE}};
// In the first half the picture stands still while a black line grows from right to left along the
// middle. In the second the halves are squashed towards the top and bottom edges: at t = 0.75 the
// upper one is 0.25 high but still shows v from 0 to 0.5.
const KeyQuad splitKeys[3 * 6] = {
    // t = 0
    rect(0, 1, 0, 0.5f, 0, 1, 0, 0.5f), rect(0, 1, 0.5f, 1, 0, 1, 0.5f, 1), same(1.2f, 1.2f, 0.5f, 0.51f),
    same(1.2f, 1.2f, 0.49f, 0.5f), pic(1, 1.4f, 0.3f, 0.7f), pic(1.1f, 1.3f, 0.4f, 0.6f),
    // t = 0.5
    rect(0, 1, 0, 0.5f, 0, 1, 0, 0.5f), rect(0, 1, 0.5f, 1, 0, 1, 0.5f, 1), same(-0.2f, 1.2f, 0.5f, 0.51f),
    same(-0.2f, 1.2f, 0.49f, 0.5f), pic(-0.4f, 0, 0.3f, 0.7f), pic(-0.3f, -0.1f, 0.4f, 0.6f),
    // t = 1
    rect(0, 1, 0, 0, 0, 1, 0, 0.5f), rect(0, 1, 1, 1, 0, 1, 0.5f, 1), same(-0.2f, 1.2f, 1, 1.01f),
    same(-0.2f, 1.2f, -0.01f, 0), pic(-0.4f, 0, 0.3f, 0.7f), pic(-0.3f, -0.1f, 0.4f, 0.6f)};

const QuadStyle curtainStyle[6] = {{0, BLACK}, {0, BLACK}, {1, WHITE}, {1, WHITE}, {2, WHITE}, {3, WHITE}};
// The halves of the picture do not move until t = 0.5, while the logos travel to the middle. Then
// their inner edges draw apart, and as the texture coordinates follow the positions the picture is
// wiped away in place, not squeezed.
const KeyQuad curtainKeys[3 * 6] = {
    same(0.49f, 0.5f, 0, 1), same(0.5f, 0.51f, 0, 1), same(-0.1f, 0.5f, 0, 1), same(0.5f, 1.1f, 0, 1),
    pic(-0.2f, 0, 0.3f, 0.5f), pic(1, 1.2f, 0.5f, 0.7f),
    same(0.49f, 0.5f, 0, 1), same(0.5f, 0.51f, 0, 1), same(-0.1f, 0.5f, 0, 1), same(0.5f, 1.1f, 0, 1),
    pic(0.4f, 0.6f, 0.3f, 0.5f), pic(0.4f, 0.6f, 0.5f, 0.7f),
    same(1.09f, 1.1f, 0, 1), same(-0.1f, -0.09f, 0, 1), same(-0.1f, -0.1f, 0, 1), same(1.1f, 1.1f, 0, 1),
    pic(1, 1.2f, 0.3f, 0.5f), pic(-0.2f, 0, 0.5f, 0.7f)};

const QuadStyle crossoverStyle[8] = {{1, WHITE}, {1, WHITE}, {0, BLACK}, {0, BLACK},
                                     {0, BLACK}, {0, BLACK}, {2, WHITE}, {3, WHITE}};
const KeyQuad crossoverKeys[3 * 8] = {
    same(-0.1f, 1.1f, 0, 0.5f), same(-0.1f, 1.1f, 0.5f, 1), same(-0.1f, -0.1f, 0.49f, 0.51f),
    same(1.1f, 1.1f, 0.49f, 0.51f), same(-0.11f, -0.1f, 0, 0.51f), same(1.1f, 1.11f, 0.49f, 1),
    pic(-0.2f, 0, 0.15f, 0.35f), pic(1, 1.2f, 0.65f, 0.85f),
    same(0.5f, 1.1f, 0, 0.5f), same(-0.1f, 0.5f, 0.5f, 1), same(-0.1f, 0.5f, 0.49f, 0.51f),
    same(0.5f, 1.1f, 0.49f, 0.51f), same(0.49f, 0.5f, 0, 0.51f), same(0.5f, 0.51f, 0.49f, 1),
    pic(0.4f, 0.6f, 0.15f, 0.35f), pic(0.4f, 0.6f, 0.65f, 0.85f),
    same(1.1f, 1.1f, 0, 0.5f), same(-0.1f, -0.1f, 0.5f, 1), same(-0.1f, -0.1f, 0.49f, 0.51f),
    same(1.1f, 1.1f, 0.49f, 0.51f), same(1.09f, 1.1f, 0, 0.51f), same(-0.1f, -0.09f, 0.49f, 1),
    pic(1, 1.2f, 0.15f, 0.35f), pic(-0.2f, 0, 0.65f, 0.85f)};

// The branding of the side wipe, its texture a quarter turn round.
constexpr KeyQuad turned(float x0, float x1, float y0, float y1) {
    // Here u follows y and v runs against x, which turns the picture a quarter round without
    // moving the quad.
    return {{{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}, {{0, 1}, {0, 0}, {1, 1}, {1, 0}}};
}
const QuadStyle sidewipeStyle[4] = {{1, WHITE}, {0, BLACK}, {0, BLACK}, {5, WHITE}};
// The second quad is a soft edge: its left vertices are fully transparent and its right ones
// black, so the old picture darkens ahead of the solid black quad.
const uint32_t sidewipeColours[4][4] = {
    {WHITE, WHITE, WHITE, WHITE}, {0, BLACK, 0, BLACK}, {BLACK, BLACK, BLACK, BLACK}, {WHITE, WHITE, WHITE, WHITE}};
// The black quad moves at twice the speed of the grab's right edge and always covers it. At t =
// 0.5 the grab ends at 0.5, the soft edge spans -0.3 to 0 and black spans 0 to 1, the whole
// screen; after that the new scene appears from the right.
const KeyQuad sidewipeKeys[2 * 4] = {same(0, 1, 0, 1), pic(0.7f, 1, 0, 1), pic(1, 2, 0, 1), turned(1.5f, 1.9f, 0.8f, 0.9f),
                                     same(0, 0, 0, 1), pic(-1.3f, -1, 0, 1), pic(-1, 0, 0, 1),
                                     turned(-0.5f, -0.1f, 0.8f, 0.9f)};

void RMTRANS_split() { drawKeyed(splitKeys, 6, splitStyle, 3, transition_time); }
void RMTRANS_curtain() { drawKeyed(curtainKeys, 6, curtainStyle, 3, transition_time); }
void RMTRANS_crossover() { drawKeyed(crossoverKeys, 8, crossoverStyle, 3, transition_time); }
void RMTRANS_sidewipe() { drawKeyed(sidewipeKeys, 4, sidewipeStyle, 2, transition_time, sidewipeColours); }

// Black whose alpha falls from 1 to 0. Slot 0 is selected first because faded_screen draws with
// whichever slot is current.
void RMTRANS_fade_up() {
    SetTexture(0);
    faded_screen(0, 1.0f - transition_time);
}
// The reverse of the fade up. Render does not retire this routine at the end, so the screen stays
// black until another transition starts.
void RMTRANS_fade_down() {
    SetTexture(0);
    faded_screen(0, transition_time);
}
void RMTRANS_crossfade() {
    const float t = transition_time;
    SetTexture(1);
    // The old picture stays opaque for the first quarter and then fades evenly: t = 0.625 gives
    // alpha 0.5.
    faded_screen(0xFFFFFF, t <= 0.25f ? 1.0f : 1.0f - (t - 0.25f) / 0.75f);
}

// ---- highlight -------------------------------------------------------------

void copyAscii(uint16_t *dst, const char *src) { USTR_copycstr(dst, src); }

void RMTRANS_highlight() {
    const float t = transition_time;
    // The keys are built anew each frame because the tab's width varies. They use the width
    // measured in the previous frame, as the text is laid out after the quads are drawn. The grab
    // is wiped from the top down, with a black line on its upper edge and the tab hanging below
    // the line.
    const KeyQuad keys[2 * 3] = {
        same(0, 1, 0, 1), same(0, 1, -0.01f, 0),
        {{{0, 0.05f}, {tabTop, 0.05f}, {0, 0}, {tabBottom, 0}}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        same(0, 1, 1, 1), same(0, 1, 0.99f, 1),
        {{{0, 1.05f}, {tabTop, 1.05f}, {0, 1}, {tabBottom, 1}}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}}};
    static const QuadStyle style[3] = {{1, WHITE}, {0, BLACK}, {0, BLACK}};
    drawKeyed(keys, 3, style, 2, t);

    RMFONT_setFont(1);
    const int32_t font = RMFONT_getFont();
    int32_t seconds = gWVWorld.overlay.nClockSeconds;
    // In a replay the clock shows the match time of the moment being replayed, converted to
    // in-game time, not the current one.
    if (BE_inReplayState())
        seconds = static_cast<int32_t>(CHOREO_realTimeToIngame(static_cast<uint32_t>(REPLAY_getHightlightTime())));
    if (seconds < 0) seconds = 0;
    const float W = SGR_getWindowWidth();
    uint16_t format[32];
    static const uint16_t empty[1] = {0};
    const GAMEOPTIONS *options = OPTIONS_getCurrActiveOptions();
    if (!options || options->TextLanguage != 3) {
        copyAscii(format, "%s  %01d:%02d");
        const uint16_t *label = LANGUAGE_getString(7);
        if (!label) label = empty;
        // The width is measured with 88:88 in place of the time, so the tab does not change size
        // as the digits change. The string is then overwritten with the real clock; 125 seconds
        // gives 2:05.
        USTR_snprintf(HighlightString, 64, format, label, 88, 88);
        const float w = (static_cast<float>(RMFONT_getWidthW(font, HighlightString)) + 56.0f) / W;
        USTR_snprintf(HighlightString, 64, format, label, seconds / 60, seconds % 60);
        tabTop = w;
    } else {
        // For language 3 the whole text comes from a format string that is given a single number,
        // the minutes, so that string must take exactly one integer.
        const uint16_t *f = LANGUAGE_getString(2002);
        if (!f) f = empty;
        USTR_ncopy(format, f, 31);
        // Ends the string even when the copy filled all 31 places.
        format[31] = 0;
        USTR_snprintf(HighlightString, 64, format, 88);
        const float w = (static_cast<float>(RMFONT_getWidthW(font, HighlightString)) + 56.0f) / W;
        USTR_snprintf(HighlightString, 64, format, seconds / 60);
        tabTop = w;
    }
    // The bottom edge is a little wider than the top, which slants the tab's right side.
    tabBottom = tabTop + 0.025f;
    const int32_t H = static_cast<int32_t>(SGR_getWindowHeight());
    // Centres the text in the tab, which is a twentieth of the window high and moves with t. For a
    // height of 720 the centre lies 18 pixels below the line.
    const int32_t y = static_cast<int32_t>(static_cast<float>(H) * t + static_cast<float>(H / 40) -
                                           static_cast<float>(RMFONT_getHeight(font)) / 2.0f);
    RMFONT_drawTextW(54, y, WHITE, HighlightString);
}

// ---- 3D cards --------------------------------------------------------------

float cardAlpha(float t) { return t <= 0.5f ? 1.0f : 1.0f - 4.0f * (t - 0.5f) * (t - 0.5f); }

// Replaces the alpha and keeps the colour, so black and white quads of one card fade together.
uint32_t withAlpha(uint32_t colour, float alpha) {
    return (colour & 0xFFFFFFu) | static_cast<uint32_t>(alpha * 255.0f) << 24;
}

struct Quad3 {
    int32_t slot;
    uint32_t colour;
    float p[4][3];
};

// The picture quad (v = 1 at its bottom edge) and the four black strips.
const V2 uprightUV[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
const Quad3 cardQuads[5] = {
    {1, WHITE, {{-1, -0.75f, 0}, {1, -0.75f, 0}, {-1, 0.75f, 0}, {1, 0.75f, 0}}},
    {0, BLACK, {{-1.02f, -0.77f, 0}, {-1, -0.77f, 0}, {-1.02f, 0.77f, 0}, {-1, 0.77f, 0}}},
    {0, BLACK, {{1, -0.77f, 0}, {1.02f, -0.77f, 0}, {1, 0.77f, 0}, {1.02f, 0.77f, 0}}},
    {0, BLACK, {{-1.02f, -0.77f, 0}, {1.02f, -0.77f, 0}, {-1.02f, -0.75f, 0}, {1.02f, -0.75f, 0}}},
    {0, BLACK, {{-1.02f, 0.75f, 0}, {1.02f, 0.75f, 0}, {-1.02f, 0.77f, 0}, {1.02f, 0.77f, 0}}}};
// The flat card with its right strip widened to 1.25, making a panel for the two logos and the
// branding. The panel's black quad comes before them because the order of drawing decides what is
// on top.
const Quad3 panelQuads[8] = {
    cardQuads[0], cardQuads[1],
    {0, BLACK, {{1, -0.77f, 0}, {1.25f, -0.77f, 0}, {1, 0.77f, 0}, {1.25f, 0.77f, 0}}},
    cardQuads[3], cardQuads[4],
    {2, WHITE, {{1, -0.75f, 0}, {1.25f, -0.75f, 0}, {1, -0.5f, 0}, {1.25f, -0.5f, 0}}},
    {3, WHITE, {{1, -0.5f, 0}, {1.25f, -0.5f, 0}, {1, -0.25f, 0}, {1.25f, -0.25f, 0}}},
    {5, WHITE, {{1.03f, 0, 0}, {1.22f, 0, 0}, {1.03f, 0.7f, 0}, {1.22f, 0.7f, 0}}}};
// The flat card plus a second face at y = -0.77 that runs back to z = -0.3, at right angles to the
// picture, carrying logos and branding. It comes into view as the box turns.
const Quad3 boxQuads[9] = {
    cardQuads[0], cardQuads[1], cardQuads[2], cardQuads[3], cardQuads[4],
    {0, BLACK, {{-1.02f, -0.77f, 0}, {1.02f, -0.77f, 0}, {-1.02f, -0.77f, -0.3f}, {1.02f, -0.77f, -0.3f}}},
    {2, WHITE, {{0.7f, -0.77f, -0.05f}, {1, -0.77f, -0.05f}, {0.7f, -0.77f, -0.25f}, {1, -0.77f, -0.25f}}},
    {3, WHITE, {{-1, -0.77f, -0.05f}, {-0.7f, -0.77f, -0.05f}, {-1, -0.77f, -0.25f}, {-0.7f, -0.77f, -0.25f}}},
    {5, WHITE, {{-0.4f, -0.77f, -0.05f}, {0.4f, -0.77f, -0.05f}, {-0.4f, -0.77f, -0.25f}, {0.4f, -0.77f, -0.25f}}}};

// Switches from screen space to perspective, clearing the model view so that the card's matrix
// alone places it. A single alpha applies to every quad.
void drawCard(const Quad3 *quads, int32_t count, const MATRIX4 &m, float alpha, float fov) {
    SGRIM_setMatrix(&identitymatrix4);
    SGR_setModelViewMatrix(&identitymatrix4);
    SGR_enableScreenSpaceMatrix(0);
    SGR_setPerspectiveMatrix(fov, 0.25f, 100.0f);
    lastCard = m;
    SGRIM_setMatrix(&m);
    for (int32_t q = 0; q < count; ++q) {
        COORD4 pos[4];
        for (int32_t i = 0; i < 4; ++i) pos[i] = {quads[q].p[i][0], quads[q].p[i][1], quads[q].p[i][2], 1.0f};
        const uint32_t c = withAlpha(quads[q].colour, alpha);
        const uint32_t cs[4] = {c, c, c, c};
        drawQuad(quads[q].slot, pos, uprightUV, cs);
    }
}
// The angle matches the starting distance: at 2 units, half of 53.12 degrees spans about 1, the
// picture's half width. tile uses 90 degrees, which spans 1 at distance 1, where the flying card
// starts. Changing one without the other makes the picture jump in the first frame.
void tileb(const MATRIX4 &m, float alpha) { drawCard(cardQuads, 5, m, alpha, 53.12f); }
void tile(const MATRIX4 &m, float alpha) { drawCard(panelQuads, 8, m, alpha, 90.0f); }
void tile3d(const MATRIX4 &m, float alpha) { drawCard(boxQuads, 9, m, alpha, 53.12f); }

// Elements 12 to 14 hold the translation, and in the products below the leftmost matrix acts
// first.
MATRIX4 translation(float x, float y, float z) {
    MATRIX4 m = identitymatrix4;
    m.m[12] = x;
    m.m[13] = y;
    m.m[14] = z;
    return m;
}
MATRIX4 rotX(float a) {
    MATRIX4 m = identitymatrix4;
    m.m[5] = m.m[10] = std::cos(a);
    m.m[6] = -std::sin(a);
    m.m[9] = std::sin(a);
    return m;
}
// The flag flips both sines and so reverses the turn, which lets the two doors, hinged on opposite
// edges, both swing away from the viewer.
MATRIX4 rotY(float a, bool sinAtM20) {
    MATRIX4 m = identitymatrix4;
    m.m[0] = m.m[10] = std::cos(a);
    m.m[2] = sinAtM20 ? -std::sin(a) : std::sin(a);
    m.m[8] = sinAtM20 ? std::sin(a) : -std::sin(a);
    return m;
}
MATRIX4 product(const MATRIX4 &a, const MATRIX4 &b) {
    MATRIX4 out;
    MATRIX4_mult(&a, &b, &out);
    return out;
}
MATRIX4 product(const MATRIX4 &a, const MATRIX4 &b, const MATRIX4 &c) { return product(product(a, b), c); }

// Quadratic in time, so the swing starts slowly: 30 degrees at t = 0.5 and 120 degrees at t = 1.
float swingAngle(float t) { return 2.0f * PI * t * t * 120.0f / 360.0f; }

void RMTRANS_domino() {
    const float t = transition_time;
    // Hinges the card on its lower edge: y = -0.75 is shifted onto the axis, the card is turned
    // and then shifted back and 2 units away. Alpha stays 1 to the half-way point and then falls
    // with the square of the time, for example to 0.75 at t = 0.75.
    tileb(product(translation(0, 0.75f, 0), rotX(swingAngle(t)), translation(0, -0.75f, -2)), cardAlpha(t));
}

void RMTRANS_door_start() {
    // Alternates the hinge; the first door after loading gets side 1. The direction set here
    // replaces the one from the table.
    door_side = (door_side + 1) % 2;
    g_direction = door_side == 1 ? 1 : 0;
}
void RMTRANS_door() {
    const float t = transition_time;
    // s = 1 brings the edge at x = -1 onto the axis and s = -1 the edge at x = 1.
    const float s = door_side == 1 ? 1.0f : -1.0f;
    tileb(product(translation(s, 0, 0), rotY(swingAngle(t), door_side == 1), translation(-s, 0, -2)),
          cardAlpha(t));
}

void RMTRANS_fly_start() {
    // Four corners and seven spins advance together, and as 4 and 7 share no factor a pairing
    // comes back only after 28 starts.
    flip_corner = (flip_corner + 1) % 4;
    flip_count7 = (flip_count7 + 1) % 7;
    g_direction = (flip_corner & 1) == 0 ? 1 : 0;
    flip_spin = randnum[flip_count7];
}
void RMTRANS_fly() {
    const float t = transition_time;
    const float a = 2.0f * PI * t * flip_spin;
    const float t3 = t * t * t;
    // Tumbles about x and y by the same angle while heading for a corner: bit 0 of flip_corner
    // picks the side and bit 1 the height. The cube of t delays the sideways motion: at t = 0.5
    // the card is just 0.75 across but already at z = -3.
    const MATRIX4 m = product(rotX(a), rotY(a, true),
                              translation(t3 * ((flip_corner & 1) ? 6.0f : -6.0f),
                                          t3 * ((flip_corner & 2) ? 5.0f : -5.0f), -1.0f - 4.0f * t));
    tile(m, cardAlpha(t));
}

void RMTRANS_boxturn() {
    const float t = transition_time;
    // Turns evenly through 120 degrees in all. The position is written straight into the rotation
    // matrix, so the box turns about its own origin.
    MATRIX4 m = rotX(2.0f * PI * t / 3.0f);
    m.m[12] = 0;
    m.m[13] = -t * t * t;
    // The box first backs away and then rushes at the viewer: z is -2 at the start, about -3.19 at
    // t = 0.5 and 0 at the end.
    m.m[14] = -2.0f - 3.0f * t + 5.0f * t * t * t * t;
    tile3d(m, t < 0.5f ? 1.0f : 1.0f - (2.0f * t - 1.0f) * (2.0f * t - 1.0f));
}

// ---- club ------------------------------------------------------------------

const float clubInner[10][2] = {{1.2f, -0.7f}, {-0.5f, -0.7f}, {-0.6f, -0.65f}, {-0.65f, -0.6f}, {-0.7f, -0.5f},
                                {-0.7f, 0.5f}, {-0.65f, 0.6f}, {-0.6f, 0.65f}, {-0.5f, 0.7f}, {1.2f, 0.7f}};
// Matched index by index with clubInner: club_c joins each pair of neighbouring points into a
// band, so both lists need the same length and order. The outline is open at x = 1.2.
const float clubOuter[10][2] = {{1.2f, -1.2f}, {-0.5f, -1.2f}, {-0.85f, -1.1f}, {-1.1f, -0.85f}, {-1.2f, -0.5f},
                                {-1.2f, 0.5f}, {-1.1f, 0.85f}, {-0.85f, 1.1f}, {-0.5f, 1.2f}, {1.2f, 1.2f}};

// Fills the band with nine quads of two triangles each. It sends vertices directly, so these
// shapes do not appear among the kept quads.
void club_c(uint32_t colour, float x, float y, float z) {
    const MATRIX4 m = translation(x, y, z);
    SGRIM_setMatrix(&m);
    SetTexture(0);
    SGRIM_begin(SGRIM_TRIANGLES);
    SGRIM_colour(colour);
    auto vertex = [](const float *p) {
        const COORD4 v = {p[0], p[1], 0.0f, 1.0f};
        SGRIM_vertex(&v);
    };
    for (int32_t i = 0; i < 9; ++i) {
        vertex(clubInner[i]);
        vertex(clubInner[i + 1]);
        vertex(clubOuter[i + 1]);
        vertex(clubOuter[i + 1]);
        vertex(clubOuter[i]);
        vertex(clubInner[i]);
    }
    SGRIM_end();
}

void RMTRANS_club() {
    const float t = transition_time;
    // Eases out, fast at first: t = 0.5 already gives s = 0.75. All motion below follows s, not t.
    const float s = 1.0f - (1.0f - t) * (1.0f - t);
    screenSpace();
    // The grab fills the screen behind the effect in screen space and has to be drawn before the
    // switch to perspective.
    const V2 p[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const uint32_t white[4] = {WHITE, WHITE, WHITE, WHITE};
    drawQuad2D(1, p, p, white);

    SGR_setModelViewMatrix(&identitymatrix4);
    SGR_enableScreenSpaceMatrix(0);
    SGR_setPerspectiveMatrix(45.0f, 0.1f, 30.0f);
    // Blends from the first value at s = 0 to the second at s = 1. Both bands fly in from more
    // than 30 units away, and the white one ends at a positive z, past the viewer.
    auto mix = [s](float a, float b) { return a * (1.0f - s) + b * s; };
    club_c(WHITE, mix(-0.212f, -0.212f), mix(2.733f, 0.04f), mix(-32.679f, 0.449f));
    club_c(0xFFED4610u, mix(0.0f, -0.029f), mix(-2.536f, 0.541f), mix(-33.555f, -0.426f));

    const MATRIX4 m = translation(0, 0, -0.2f - 35.0f * (1.0f - s));
    lastCard = m;
    SGRIM_setMatrix(&m);
    // The picture has no size until s = 0.3 and then grows to full size; s = 0.65 gives half. It
    // also approaches, and at the end is 0.2 units away and larger than the view.
    const float f = std::fmax(0.0f, (s - 0.3f) / 0.7f);
    const COORD4 pos[4] = {{-0.78f * f, -0.75f * f, 0, 1}, {0.78f * f, -0.75f * f, 0, 1},
                           {-0.78f * f, 0.75f * f, 0, 1}, {0.78f * f, 0.75f * f, 0, 1}};
    uint32_t c = WHITE;
    if (s > 0.95f) {
        // In the last stretch the tint runs from white down to black: s = 0.975 gives 127. The cap
        // keeps a value above 255 from spilling into the neighbouring channel.
        const float gf = 20.0f * (1.0f - s) * 255.0f;
        uint32_t g = static_cast<uint32_t>(gf);
        if (g > 255) g = 255;
        c = 0xFF000000u | g << 16 | g << 8 | g;
    }
    const uint32_t cs[4] = {c, c, c, c};
    drawQuad(7, pos, uprightUV, cs);
}

}  // namespace

// Whole turns made by the flying card over one transition, the sign giving the direction: 0.45 is
// 162 degrees.
const float randnum[7] = {-0.3f, -0.2f, 0.45f, 0.1f, 0.06f, -0.05f, 0.35f};

// RMTRANS_start indexes this table by id, so a row's position must equal its number. Columns are
// the id, an optional start hook, the frame routine, the default length in seconds and the
// direction. Row 0 has no routine, so starting it stops whatever is running.
const RMTRANS_ROW transition_table[RMTRANS_ROWS] = {
    {0, nullptr, nullptr, 0.0f, 2},
    {1, nullptr, RMTRANS_fade_up, 0.0f, 2},
    {2, nullptr, RMTRANS_fade_down, 0.0f, 2},
    {3, nullptr, RMTRANS_split, 1.0f, 1},
    {4, nullptr, RMTRANS_curtain, 1.0f, 2},
    {5, RMTRANS_fly_start, RMTRANS_fly, 1.0f, 2},
    {6, nullptr, RMTRANS_domino, 1.0f, 2},
    {7, RMTRANS_door_start, RMTRANS_door, 1.0f, 2},
    {8, nullptr, RMTRANS_crossfade, 1.0f, 2},
    {9, nullptr, RMTRANS_crossover, 1.0f, 2},
    {10, nullptr, RMTRANS_sidewipe, 1.0f, 1},
    {11, nullptr, RMTRANS_boxturn, 1.0f, 2},
    {12, nullptr, RMTRANS_highlight, 1.0f, 2},
    {13, nullptr, RMTRANS_club, 0.8f, 2},
};

void RMTRANS_init(void *object) {
    CALLLOG_add("RMTRANS_init");
    // Begins on a finished fade down, which keeps the screen black until the first transition is
    // started.
    active_transition = RMTRANS_fade_down;
    transition_time = 1.0f;
    transition_speed = 0.0f;
    resetSlots();
    g_misc_texture = g_misc_vzct_texture = nullptr;
    setRow(5, 0, 0, 1, 1);
    setRow(6, 0, 0, 1, 1);
    // Without an object there is no texture set, and both artwork textures stay null.
    const SGR_TexObj *set = object ? SGR_getTexObj(static_cast<SGR_Obj *>(object), nullptr) : nullptr;
    if (set && set->count > 0) {
        g_misc_texture = SGRTEX_getTexture(set, TRAN_ID);
        g_misc_vzct_texture = SGRTEX_getTexture(set, VZCT_ID);
    }
    // The branding and the glow: their rectangles in the artwork page.  A
    // page without them (or no page at all) leaves the whole page.
    int32_t W = 0, H = 0;
    SGRTEX_getTextureSize(g_misc_texture, &W, &H);
    if (g_misc_texture && W > 0 && H > 0) {
        const uint32_t names[2] = {QURO_ID, GLOW_ID};
        for (int32_t i = 0; i < 2; ++i) {
            // Converts a rectangle in pixels to an offset and scale in the page: x = 64 and width
            // 128 in a page 512 wide give 0.125 and 0.25.
            int32_t x = 0, y = 0, w = W, h = H;
            SGRTEX_getShapeInfo(g_misc_texture, names[i], &x, &y, &w, &h);
            setRow(5 + i, static_cast<float>(x) / static_cast<float>(W), static_cast<float>(y) / static_cast<float>(H),
                   static_cast<float>(w) / static_cast<float>(W), static_cast<float>(h) / static_cast<float>(H));
        }
    }
    if (VAR_exists("RMCONFIG_DATA/SCREENGRAB_SIZE")) {
        const int32_t size = VAR_getInt("RMCONFIG_DATA/SCREENGRAB_SIZE");
        // A size of 0 counts as not set and leaves the grab size alone.
        if (size) SGRTEX_setScreenGrabSize(size);
    }
}

void RMTRANS_purge(void *) {
    CALLLOG_add("RMTRANS_purge");
    active_transition = nullptr;
}

void RMTRANS_start(int32_t id, float seconds) {
    CALLLOG_add("RMTRANS_start(%d,%.4f)", static_cast<int>(id), static_cast<double>(seconds));
    // An unknown id leaves the running transition as it is.
    if (id < 0 || id >= RMTRANS_ROWS) return;
    const RMTRANS_ROW &row = transition_table[id];
    // Clears the logos and rows of the previous transition before the current teams' logos are put
    // in.
    resetSlots();
    texture_table[2] = RMDRAWONFIELD_getHomeLogo();
    texture_table[3] = RMDRAWONFIELD_getAwayLogo();
    float umin = 0, umax = 1, vmin = 0, vmax = 1;
    if (texture_table[2]) {
        GetHomeLogoUVs(&umin, &umax, &vmin, &vmax);
        setRow(2, 0, 0, umax, vmax);
    }
    if (texture_table[3]) {
        umin = 0, umax = 1, vmin = 0, vmax = 1;
        GetAwayLogoUVs(&umin, &umax, &vmin, &vmax);
        setRow(3, 0, 0, umax, vmax);
    }
    // Rows 0 to 2 need no picture of the old scene. The later ones draw slot 1, so the grab is
    // requested now and render waits for it.
    if (id >= 3) SGRTEX_captureBackBuffer();
    // Zero seconds asks for the row's own length. Where that is zero as well, as for the fades,
    // the clock goes straight to 1 and the end state shows at once.
    if (seconds == 0.0f) seconds = row.seconds;
    if (seconds == 0.0f) {
        transition_time = 1.0f;
        transition_speed = 0.0f;
    } else {
        transition_time = 0.0f;
        transition_speed = 1.0f / seconds;
    }
    g_direction = row.direction;
    active_transition = row.frame;
    // Comes last because a hook may replace the direction taken from the row.
    if (row.start) row.start();
}

void RMTRANS_update(int32_t ticks) {
    CALLLOG_add("RMTRANS_update(%d)", ticks);
    // 60 ticks make one second: with speed 1.25, 48 ticks carry the clock from 0 to 1.
    transition_time += transition_speed * static_cast<float>(ticks) / 60.0f;
}

void RMTRANS_render(void *) {
    CALLLOG_tally("RMTRANS_render");
    // Reset before any early return, so a frame that draws nothing also reports no quads.
    drawnCount = 0;
    if (active_transition) {
        // Until the grab is ready the frame draws nothing at all, not even the loading text.
        if (SGRTEX_captureBackBufferIsPending()) return;
        bool finished = false;
        // The clamp must come before the frame routine, whose alpha conversions need a time within
        // 0 to 1. The last frame is thus drawn exactly at the end position, and the transition is
        // retired after it. Reaching exactly 1 does not count as finished.
        if (transition_time > 1.0f) {
            transition_time = 1.0f;
            finished = true;
        } else if (transition_time < 0.0f) {
            transition_time = 0.0f;
            finished = true;
        }
        MATRIX4 modelView;
        // The card effects replace the model view and the perspective, so both are saved here and
        // put back after the routine.
        SGR_getModelViewMatrix(&modelView);
        float fov = 0, nearZ = 0, farZ = 0;
        SGR_getPerspectiveSettings(&fov, &nearZ, &farZ);
        SGRIM_setBlendFunc(0);
        SetTexture(0);
        SGRIM_enableZWrite(0);
        // With the depth test off, quads cover one another in the order they are sent, which all
        // the tables rely on.
        SGRIM_enableZTest(0);

        active_transition();

        SGRIM_setMatrix(&identitymatrix4);
        SGR_enableScreenSpaceMatrix(0);
        SGRIM_enableZWrite(1);
        SGRIM_enableZTest(1);
        SGR_setModelViewMatrix(&modelView);
        SGR_setPerspectiveMatrix(fov, nearZ, farZ);
        SGRIM_setBlendFunc(0);
        // The fade down is exempt so that the screen does not flash back to the scene before the
        // next transition begins.
        if (finished && active_transition != RMTRANS_fade_down) {
            g_direction = 2;
            active_transition = nullptr;
        }
        // Drawn after the routine, and so on top of a black screen.
        if (g_drawloadingtext)
            RMFONT_drawTextW(50, static_cast<int32_t>(SGR_getWindowHeight() - 65.0f), 0xFFF5F3EFu,
                             LANGUAGE_getString(53));
    }
}

int32_t RMTRANS_queryDirection() { return g_direction; }
int32_t RMTRANS_isActive() { return active_transition ? 1 : 0; }
void RMTRANS_enableLoadingText(int32_t flag) { g_drawloadingtext = flag; }

float RMTRANS_getTime() { return transition_time; }
float RMTRANS_getSpeed() { return transition_speed; }
RMTRANS_ROUTINE RMTRANS_activeRoutine() { return active_transition; }
int32_t RMTRANS_doorSide() { return door_side; }
int32_t RMTRANS_flipCorner() { return flip_corner; }
float RMTRANS_flipSpin() { return flip_spin; }
const float *RMTRANS_lastCardMatrix() { return lastCard.m; }
// Either pointer may be null when that width is not wanted.
void RMTRANS_highlightTabWidths(float *top, float *bottom) {
    if (top) *top = tabTop;
    if (bottom) *bottom = tabBottom;
}
const RMTRANS_QUAD *RMTRANS_drawnQuads(int32_t *count) {
    // The count is capped at the number of quads kept, even if the frame drew more. The array is
    // overwritten by the next frame.
    if (count) *count = drawnCount < RMTRANS_KEPTQUADS ? drawnCount : RMTRANS_KEPTQUADS;
    return drawn;
}
const float *RMTRANS_slotRow(int32_t slot) {
    return slot >= 0 && slot < RMTRANS_SLOTS ? texturesubposition[slot] : nullptr;
}
