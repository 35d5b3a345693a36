// The set-piece kick meter; see rmkickmeter.h.
#include "cmn/src/rm/rmkickmeter.h"

#include <algorithm>
#include <cmath>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ptask/outof/freekickdata.h"
#include "cmn/src/be/bepopup.h"
#include "cmn/src/ctl/accumeter.h"
#include "cmn/src/ctl/balltarget.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/rm/rm.h"
#include "cmn/src/rm/rmdrawonfield.h"
#include "cmn/src/rm/rmeffectsmath.h"
#include "cmn/src/rm/rmfont.h"
#include "cmn/src/rm/rmindicator.h"
#include "cmn/src/rm/rmsimple.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wvworld.h"
#include "core/calllog.h"

// Draws the set-piece meter as two triangle batches, one for the coloured band and one for the
// images, with the texts last. RMKICKMETER_init loads the page and lays out the arc once, so the
// render pass only recolours segments, picks a needle position and refills the batches. The bar
// drawers record where they placed their captions in the gBar fields, and drawTexts reads these
// once the batches are out. While the aim is low, the screen target gives way to
// RMKICKMETER_drawOnFieldTarget, which the on-pitch pass calls. Both batches must be set up by
// init before a render, and purge resets them to empty.
RMDA gTextureDA, gGouraudDA;
int32_t gCenterX, gCenterY;
float gTriList[RMKICKMETER_SEGMENTS][2][6];
float gPointerPos[RMKICKMETER_SEGMENTS][2];
int32_t gColours[RMKICKMETER_SEGMENTS][3];
// In the order of the RMKICK_RED to RMKICK_AMBER enum. RMKICKMETER_init multiplies these in place,
// so afterwards entries can exceed 255: red 200 becomes 320 and green 165 becomes 264. bandColour
// brings them back into a byte.
int32_t gIndicatorColours[4][3] = {{200, 0, 0}, {78, 165, 0}, {93, 207, 23}, {220, 158, 27}};
float gColourFactor = 1.6f;
float gAmount = 0.5f;
const ACCUMETERWEDGE *gWedges;
int32_t gWedgeCount;
int32_t gTargetTime, gTargetType;
float gTargetMesh[RMKICKMETER_MESH][RMKICKMETER_MESH][2];
// An x of -1 means the bar was not placed in this frame, and drawTexts then leaves its caption
// out.
int32_t gBar1Width, gBar1X = -1, gBar1Y, gBar1H;
int32_t gBar2Width, gBar2X = -1, gBar2Y;
uint16_t gKickerName[RMKICKMETER_NAMECHARS];

namespace {

// The order must match the RMKICK_ image enum, because images are looked up by that index.
const char *const gTexNames[RMKICK_IMAGES] = {"bgnd", "pntr", "trg1", "trg2", "trg3", "bar1", "bar2"};
constexpr uint32_t KICK = 0x6B69636Bu;  // "kick"
constexpr uint32_t TRG3 = 0x74726733u;  // "trg3"
constexpr uint32_t GREY = 0x80808080u, FAINT = 0x407F7F7Fu, CAPTION = 0x667F7F7Fu;
constexpr uint32_t TEXT_WHITE = 0xFFFFFFFFu;
constexpr float PI = 3.14159265359f;
constexpr int32_t STATE_CORNER = 2;
// Each segment covers 0.025 of the arc, so 0.3 / 0.025 gives 12 steps.
constexpr int32_t RAMP = 12;  // segments of an amber ramp (0.3 of the arc)

const SGR_Texture *gKickTexture;
float gKickUVs[4];
int32_t gHaveKickUVs;
int32_t gKickLanguage;  // "LANGUAGE_ID"

// Gives 0 when the page or the image is absent, so callers can do layout without checking for
// null.
int32_t imageW(int32_t i) {
    const RMDATEXENTRY *e = RMDA_getTexture(&gTextureDA, i);
    return e ? e->width : 0;
}
int32_t imageH(int32_t i) {
    const RMDATEXENTRY *e = RMDA_getTexture(&gTextureDA, i);
    return e ? e->height : 0;
}

bool shown(int32_t n) { return ACCUMETER_getVisibleStatus(n) != 0; }

// Meter 1 wins when both are visible; -1 tells the callers to draw nothing.
int32_t shownMeter() {
    if (shown(1)) return 1;
    if (shown(0)) return 0;
    return -1;
}

// Lays 40 points clockwise from about 20 degrees left of the top to about 94 degrees right of it,
// 39 steps of 0.05105 radians. The band runs between radii 36 and 46, and the needle sits midway
// at 41. Triangles are stored in screen coordinates, but needle positions are relative to the
// centre, which render adds. gCenterX and gCenterY must be set first.
void buildArc() {
    float outer[RMKICKMETER_SEGMENTS][2], inner[RMKICKMETER_SEGMENTS][2];
    const float cx = static_cast<float>(gCenterX), cy = static_cast<float>(gCenterY);
    for (int32_t i = 0; i < RMKICKMETER_SEGMENTS; ++i) {
        const float a = 5.93761f + 0.05105088f * static_cast<float>(i);
        const float ux = std::sin(a), uy = -std::cos(a);
        outer[i][0] = cx + 46.0f * ux, outer[i][1] = cy + 46.0f * uy;
        inner[i][0] = cx + 36.0f * ux, inner[i][1] = cy + 36.0f * uy;
        gPointerPos[i][0] = 41.0f * ux, gPointerPos[i][1] = 41.0f * uy;
    }
    for (auto &segment : gTriList)
        for (auto &tri : segment)
            for (float &v : tri) v = 0.0f;
    for (int32_t i = 1; i < RMKICKMETER_SEGMENTS; ++i) {
        const float *o0 = outer[i - 1], *o1 = outer[i], *i0 = inner[i - 1], *i1 = inner[i];
        const float a[6] = {o0[0], o0[1], i1[0], i1[1], o1[0], o1[1]};
        const float b[6] = {o0[0], o0[1], i0[0], i0[1], i1[0], i1[1]};
        std::copy(a, a + 6, gTriList[i - 1][0]);
        std::copy(b, b + 6, gTriList[i - 1][1]);
    }
}

struct RGB {
    float c[3];
};
// Only converts to float; the brightness factor is already in the table after init.
RGB scaled(int32_t which) {
    const int32_t *s = gIndicatorColours[which];
    return RGB{{static_cast<float>(s[0]), static_cast<float>(s[1]), static_cast<float>(s[2])}};
}
// Exact comparison works here because colours are copied from the same table entries and a
// finished ramp is clamped to its target.
bool same(const RGB &a, const RGB &b) { return a.c[0] == b.c[0] && a.c[1] == b.c[1] && a.c[2] == b.c[2]; }

// Moves each channel one step towards the target and stops it there. With red at 350, a step of 4
// and a target of 352, min gives 352 rather than 354. A zero step leaves the channel alone.
void updateColour(RGB &c, const RGB &t, const float step[3]) {
    for (int32_t k = 0; k < 3; ++k) {
        if (step[k] > 0.0f) c.c[k] = std::min(c.c[k] + step[k], t.c[k]);
        else if (step[k] < 0.0f) c.c[k] = std::max(c.c[k] + step[k], t.c[k]);
        if (c.c[k] == t.c[k]) continue;
        // A step left from another ramp must not run away from the target.
        if ((step[k] > 0.0f && c.c[k] > t.c[k]) || (step[k] < 0.0f && c.c[k] < t.c[k])) c.c[k] = t.c[k];
    }
}

// A textured triangle with its own texture coordinates, (x, y) and (u, v)
// pairs.
void texTri(RMDA &da, const float *xy, const float *uv, uint32_t colour) {
    // Counts are in triangles, three vertices each. A full batch drops the triangle instead of
    // writing past the arrays, and a batch without texture coordinates is refused.
    if (!da.uvs || da.capacity - da.count < 1) return;
    const int32_t v = da.count * 3;
    for (int32_t i = 0; i < 3; ++i) {
        da.coords[v + i] = COORD4{xy[2 * i], xy[2 * i + 1], 1.0f, 1.0f};
        da.uvs[v + i] = COORD4{uv[2 * i], uv[2 * i + 1], 1.0f, 1.0f};
        da.colours[v + i] = colour;
    }
    da.count += 1;
}

// Shows where the ball will be struck, as a 5 x 5 point mesh bent over the ball face. tx and ty
// are offsets from the ball's middle; passing them through the sine squeezes the mark towards the
// rim, where an offset of 1 lands at radius R.
void drawTarget(float x, float y, float tx, float ty, float scale) {
    // The mark blinks by counting draw calls, not time: TRG1 stays for 120 calls, then TRG2 for
    // 20. The length is chosen from the old type before the flip, so the two lines must keep this
    // order.
    if (gTargetTime) --gTargetTime;
    if (gTargetTime == 0) {
        gTargetTime = gTargetType == 1 ? 120 : 20;
        gTargetType ^= 1;
    }
    const int32_t image = gTargetType ? RMKICK_TRG2 : RMKICK_TRG1;
    const RMDATEXENTRY *e = RMDA_getTexture(&gTextureDA, image);
    if (!e || e->width <= 0) return;
    const float R = static_cast<float>(e->width);
    // Measured against TRG1's width for both images, so that the mark keeps about the same size
    // near the middle when they alternate. For TRG1 itself at scale 0.75 the step is 0.25 / 1.5 *
    // 0.75 = 0.125, and the mesh spans 0.5 of the ball's offset range.
    const float step = static_cast<float>(imageW(RMKICK_TRG1)) / R * 0.25f / 1.5f * scale;
    for (int32_t i = 0; i < RMKICKMETER_MESH; ++i)
        for (int32_t j = 0; j < RMKICKMETER_MESH; ++j) {
            const float u = tx - 2.0f * step + static_cast<float>(i) * step;
            const float v = ty - 2.0f * step + static_cast<float>(j) * step;
            gTargetMesh[i][j][0] = x + R * RMEFFECTSMATH_fSin(u * PI / 2.0f);
            gTargetMesh[i][j][1] = y + R * RMEFFECTSMATH_fSin(v * PI / 2.0f);
        }
    // Sixteen cells of two triangles take 32 of the batch's 47 places; the rest is for the panel,
    // needle, aim target and caption bars.
    for (int32_t i = 0; i + 1 < RMKICKMETER_MESH; ++i)
        for (int32_t j = 0; j + 1 < RMKICKMETER_MESH; ++j) {
            const float u0 = e->u + e->du * static_cast<float>(i) / 4.0f, u1 = e->u + e->du * static_cast<float>(i + 1) / 4.0f;
            const float v0 = e->v + e->dv * static_cast<float>(j) / 4.0f, v1 = e->v + e->dv * static_cast<float>(j + 1) / 4.0f;
            const float *a = gTargetMesh[i][j], *b = gTargetMesh[i + 1][j], *c = gTargetMesh[i][j + 1],
                        *d = gTargetMesh[i + 1][j + 1];
            const float t1[6] = {a[0], a[1], d[0], d[1], c[0], c[1]}, w1[6] = {u0, v0, u1, v1, u0, v1};
            const float t2[6] = {a[0], a[1], b[0], b[1], d[0], d[1]}, w2[6] = {u0, v0, u1, v0, u1, v1};
            texTri(gTextureDA, t1, w1, GREY);
            texTri(gTextureDA, t2, w2, GREY);
        }
}

const uint16_t *helpText(int32_t id) { return LANGUAGE_getString(id); }

// Puts the caption bar centred above the aim target, clear of half the target's height, and shifts
// it sideways into the title-safe area. With a safe area from 32 to 608, a bar 200 wide at x = 600
// would end at 700, so it starts at 408.
void drawGoalTargetHelpBar(float x, float y) {
    const uint16_t *text = helpText(RMKICKMETER_GOALHELP);
    const int32_t width = RMFONT_getWidthW(gBEFont, text) + 10, height = RMFONT_getHeight(gBEFont) + 4;
    int32_t bx = static_cast<int32_t>(x) - width / 2;
    const int32_t by = static_cast<int32_t>(y) - height - imageH(RMKICK_TRG1) / 2 - 6;
    const float *safe = RM_getTitleSafe();
    if (static_cast<float>(bx + width) > safe[0] + safe[2]) bx = static_cast<int32_t>(safe[0] + safe[2]) - width;
    else if (static_cast<float>(bx) < safe[0]) bx = static_cast<int32_t>(safe[0]);
    gBar1Width = width;
    gBar1X = bx;
    gBar1Y = by;
    gBar1H = height;
    RMDA_addTexQuad(&gTextureDA, RMKICK_BAR1, CAPTION, 0, static_cast<float>(width), static_cast<float>(height),
                    static_cast<float>(bx), static_cast<float>(by), 0.0f);
}

void drawBallTargetHelpBar(int32_t x, int32_t y) {
    const int32_t w = RMFONT_getWidthW(gBEFont, helpText(RMKICKMETER_BALLHELP));
    // The caption is centred at gCenterX + 110 but may not start left of x + 76. With x = gCenterX
    // - 35, a text up to 139 wide fits, and the bar takes the panel's width. A wider text starts
    // at x + 76, so the bar grows to 76 + w + 6. drawTexts repeats this choice with its max and
    // must change together with it.
    const int32_t width = x + 76 <= gCenterX + 110 - w / 2 ? imageW(RMKICK_BGND) : w + 82;
    gBar2Width = width;
    gBar2X = x;
    gBar2Y = y + 3;
    if (width > 0)
        RMDA_addTexQuad(&gTextureDA, RMKICK_BAR2, CAPTION, 0, static_cast<float>(width), 0, static_cast<float>(gBar2X),
                        static_cast<float>(gBar2Y), 0.0f);
}

void copyKickerName() {
    const PLAYER *taker = Game.restartTaker;
    if (!taker || !taker->dbPlayer) return;  // the last name copied is shown again
    const uint16_t *name = gKickLanguage == 11 ? taker->dbPlayer->shortName : taker->dbPlayer->displayName;
    int32_t n = 0;
    // Stops at 19 characters to leave room for the terminator, so longer names are cut.
    for (; n < RMKICKMETER_NAMECHARS - 1 && name[n]; ++n) gKickerName[n] = name[n];
    gKickerName[n] = 0;
}

// Runs after both batches have been rendered so that the letters lie on top of the bars and the
// panel.
void drawTexts() {
    RMFONT_setFont(gBEFont);
    const int32_t fh = RMFONT_getHeight(gBEFont);
    copyKickerName();
    if (gKickerName[0])
        RMFONT_drawTextW(gCenterX + 110 - RMFONT_getWidthW(gBEFont, gKickerName) / 2, gCenterY + 10, TEXT_WHITE,
                         gKickerName);
    if (gBar1X != -1) {
        const uint16_t *text = helpText(RMKICKMETER_GOALHELP);
        RMFONT_drawTextW(gBar1X + gBar1Width / 2 - RMFONT_getWidthW(gBEFont, text) / 2, gBar1Y + gBar1H / 2 - fh / 2,
                         TEXT_WHITE, text);
    }
    if (gBar2X != -1) {
        const uint16_t *text = helpText(RMKICKMETER_BALLHELP);
        const int32_t tw = RMFONT_getWidthW(gBEFont, text);
        RMFONT_drawTextW(std::max(gCenterX + 110 - tw / 2, gBar2X + 76), gBar2Y + imageH(RMKICK_BAR2) - fh - 2,
                         TEXT_WHITE, text);
    }
}

// Packs the colour with red in the lowest byte, halving each channel: 320 becomes 160. The clamp
// to 511 keeps the half within 255, so no channel spills into its neighbour.
uint32_t bandColour(const int32_t *c) {
    auto half = [](int32_t v) { return static_cast<uint32_t>(std::clamp(v, 0, 511) / 2); };
    return 0x80000000u | half(c[2]) << 16 | half(c[1]) << 8 | half(c[0]);
}

}  // namespace

int32_t RMKICKMETER_needleIndex(float fill) {
    // A NaN would pass through the clamp and make the integer conversion undefined, so any
    // non-finite fill, infinity included, counts as empty. A fill of 0.5 gives floor(19.5 + 0.5) =
    // 20.
    if (!std::isfinite(fill)) fill = 0.0f;
    fill = std::clamp(fill, 0.0f, 1.0f);
    return static_cast<int32_t>(std::floor((1.0f - fill) * 39.0f + 0.5f));
}

// Walks the arc from the full end (segment 0) to the empty end, carrying a current colour, a
// target and a step from one segment to the next. Only the first wedge is used. The results go to
// gColours, which render reads straight afterwards.
void RMKICKMETER_calcColours(int32_t n) {
    int32_t count = 0;
    const ACCUMETERWEDGE *wedges = nullptr;
    ACCUMETER_GetWedgeInfo(n, &count, &wedges);
    gWedges = wedges;
    gWedgeCount = count;
    const RGB R0 = scaled(RMKICK_RED), G1 = scaled(RMKICK_GREEN), G2 = scaled(RMKICK_LIGHTGREEN),
              A3 = scaled(RMKICK_AMBER);
    // Without a wedge there is no sweet spot: the band is red throughout.
    const bool any = count > 0 && wedges;
    const float w = any ? wedges[0].size : 0.0f, e = any ? wedges[0].start : 0.0f;
    // Mirrors the wedge, because segments run against the fill. A wedge from 0.25 of size 0.21
    // begins at 1 - 0.25 - 0.21 = 0.54 along the arc. Segments 10 to 21 then ramp to amber, 22 to
    // 29 are the wedge, 30 is plain green, and the fade back to red starts at 31.
    const float s = 1.0f - e - w;
    RGB c = R0, t = R0;
    float step[3] = {0, 0, 0};
    bool before = false;  // the last segment lay in the wedge
    for (int32_t k = 0; k < RMKICKMETER_SEGMENTS; ++k) {
        const float p = 0.025f * static_cast<float>(k);
        const bool inside = any && s <= p && p <= s + w - w / 40.0f;
        bool ramp = false;
        if (inside) {
            // The wedge's first segment is the darker green and the others light green; the
            // segment just after the wedge is the darker green again, which gives it a border on
            // both sides.
            c = t = before ? G2 : G1;
        } else if (before) {
            // Matching red channels tell that the border segment has just been passed. The colour
            // then jumps to amber and the fade begins in this same segment.
            c = t = G1;
        } else if (any && c.c[0] == G1.c[0] && !same(c, R0)) {
            c = A3;
            t = R0;
            ramp = true;
        } else if (any && s - 0.3f <= p && p < s && !same(t, A3)) {
            t = A3;
            ramp = true;
        }
        if (ramp)
            for (int32_t ch = 0; ch < 3; ++ch) step[ch] = (t.c[ch] - c.c[ch]) / static_cast<float>(RAMP);
        updateColour(c, t, step);
        for (int32_t ch = 0; ch < 3; ++ch) gColours[k][ch] = static_cast<int32_t>(c.c[ch] + 0.5f);
        before = inside;
    }
}

void RMKICKMETER_init(void *object) {
    CALLLOG_add("RMKICKMETER_init");
    RMDA_purge(&gTextureDA);
    RMDA_purge(&gGouraudDA);
    gTextureDA = RMDA{};
    gGouraudDA = RMDA{};
    // Both batches are already blank here, so a missing page leaves gTextureDA without a draw
    // array, which render tests for.
    const SGR_TexObj *set = SGR_getTexObj(static_cast<SGR_Obj *>(object), nullptr);
    gKickTexture = set ? SGRTEX_getTexture(set, KICK) : nullptr;
    if (gKickTexture) RMDA_init(&gTextureDA, gKickTexture, RMKICKMETER_TEXCAPACITY, RMKICK_IMAGES, gTexNames);
    gHaveKickUVs = gKickTexture ? RMSIMPLE_findUVS(gKickTexture, TRG3, gKickUVs) : 0;
    RMDA_init(&gGouraudDA, nullptr, RMKICKMETER_GOURAUDCAPACITY, 0, nullptr);
    // The centre is worked out only here and must come before buildArc, which bakes it into the
    // triangles. A later change of window size shows only after another init.
    gCenterX = static_cast<int32_t>(VAR_getFloat("METER_X_RELATIVE") * SGR_getWindowWidth());
    gCenterY = static_cast<int32_t>(VAR_getFloat("METER_Y_RELATIVE") * SGR_getWindowHeight());
    buildArc();
    gTargetTime = 120;
    gTargetType = 0;
    gAmount = 0.0f;
    // The scale applies once per run, however many matches start.
    for (auto &colour : gIndicatorColours)
        for (int32_t &v : colour) v = static_cast<int32_t>(static_cast<uint32_t>(static_cast<float>(v) * gColourFactor));
    gColourFactor = 1.0f;
    gKickLanguage = VAR_getInt("LANGUAGE_ID");
    gBar1X = gBar2X = -1;
}

void RMKICKMETER_render(void *) {
    CALLLOG_tally("RMKICKMETER_render");
    if (BEPOPUP_active() || gWVWorld.overlay.bReplay) return;
    const int32_t n = shownMeter();
    if (n < 0) return;
    ACCUMETERSTATUS status{};
    ACCUMETER_GetCurrentStatus(n, &status);
    float f = status.value;
    if (!std::isfinite(f)) f = 0.0f;
    f = std::clamp(f, 0.0f, 1.0f);
    // Must precede the band loop, which reads gColours.
    RMKICKMETER_calcColours(n);
    gAmount = f;

    const bool band = gGouraudDA.drawArray != nullptr;
    if (band) {
        RMDA_lock(&gGouraudDA);
        // Stops one short of the segment count: 40 points enclose 39 pieces, 78 triangles in a
        // batch for 80.
        for (int32_t k = 0; k + 1 < RMKICKMETER_SEGMENTS; ++k) {
            const uint32_t colour = bandColour(gColours[k]);
            RMDA_addGouraudTri(&gGouraudDA, gTriList[k][0], colour);
            RMDA_addGouraudTri(&gGouraudDA, gTriList[k][1], colour);
        }
    }
    const bool textured = gTextureDA.drawArray != nullptr;
    if (textured) RMDA_lock(&gTextureDA);
    // Cleared every frame so that a caption disappears together with its bar.
    gBar1X = gBar2X = -1;
    const bool low = g_FreeKickData.notAShot != 0;
    int32_t goalHelp = 0, ballHelp = 0;
    BALLTARGET_getHelpBarStatus(&goalHelp, &ballHelp);
    if (!low && BALLTARGET_visible()) {
        const int32_t *aim = BALLTARGET_getGoalTargetPosition();
        const COORD3 at = {static_cast<float>(aim[0]), static_cast<float>(aim[1]), static_cast<float>(aim[2])};
        COORD4 screen;
        // An aim point that can't be projected to the screen gets neither target nor caption.
        if (transformProjectWorldPoint(&at, &screen)) {
            // FAINT has half the alpha of GREY (0x40 against 0x80), so the target dims while
            // probableOutcome is zero.
            RMDA_addTexQuad(&gTextureDA, RMKICK_TRG1, g_FreeKickData.probableOutcome ? GREY : FAINT, 1, 0, 0, screen.x,
                            screen.y, 0.0f);
            if (goalHelp) drawGoalTargetHelpBar(screen.x, screen.y);
        }
    }
    if (!low && ballHelp) drawBallTargetHelpBar(gCenterX - 35, gCenterY);
    const float cx = static_cast<float>(gCenterX), cy = static_cast<float>(gCenterY);
    RMDA_addTexQuad(&gTextureDA, RMKICK_BGND, GREY, 0, 0, 0, cx - 35.0f, cy - 47.0f, 0.0f);
    const float *needle = gPointerPos[RMKICKMETER_needleIndex(f)];
    RMDA_addTexQuad(&gTextureDA, RMKICK_PNTR, GREY, 1, 0, 0, cx + needle[0], cy + needle[1], -0.3f * f);
    // Added after the panel so that the strike mark is drawn over the ball face. Corners and low
    // aims have no strike mark.
    if (!low && Game.state != STATE_CORNER)
        drawTarget(cx + 2.0f, cy, g_BallKickTarget.curl, g_BallKickTarget.height, 0.75f);
    // The band goes out first, then the images over it, then the texts.
    if (band) RMDA_render(&gGouraudDA);
    if (textured) RMDA_render(&gTextureDA);
    drawTexts();
}

void RMKICKMETER_purge(void *) {
    CALLLOG_add("RMKICKMETER_purge");
    RMDA_purge(&gTextureDA);
    RMDA_purge(&gGouraudDA);
    gTextureDA = RMDA{};
    gGouraudDA = RMDA{};
    // Clearing the texture and its flag makes RMKICKMETER_drawOnFieldTarget return early until the
    // next init.
    gKickTexture = nullptr;
    gHaveKickUVs = 0;
}

// The counterpart of the target in render: it draws only when notAShot is set, render only when it
// is clear, so the two never show together. The 128-unit square is centred on the aim's ground
// position by the -64 offsets, and the aim's height is ignored.
void RMKICKMETER_drawOnFieldTarget() {
    if (BEPOPUP_active() || shownMeter() < 0) return;
    if (!g_FreeKickData.notAShot || !BALLTARGET_visible()) return;
    if (!gKickTexture || !gHaveKickUVs) return;
    const int32_t *aim = BALLTARGET_getGoalTargetPosition();
    RMDRAWONFIELD_drawRectRotatedUVs(gKickTexture, 0xFFFFFFFFu, 0, static_cast<float>(aim[0]) - 64.0f,
                                     static_cast<float>(aim[2]) - 64.0f, 128.0f, 128.0f, gKickUVs[0], gKickUVs[1],
                                     gKickUVs[2], gKickUVs[3]);
}
