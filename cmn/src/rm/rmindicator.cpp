// The player indicators; see rmindicator.h.
#include "cmn/src/rm/rmindicator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/api/indicator.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/pad/action.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/be/betime.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/feeng/objects/feowidget.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rm/rm.h"
#include "cmn/src/rm/rmfont.h"
#include "cmn/src/rm/rmradar.h"
#include "cmn/src/rm/rmsimple.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wvlooks.h"
#include "cmn/src/wv/wvworld.h"
#include "core/calllog.h"
#include "core/matrix.h"

// Draws the 2D overlay of a match: clock, player markers, edge arrows, stamina and power bars, and
// name plates. RMINDICATOR_init measures the images and derives the bar layouts from them; each
// frame RMINDICATOR_render queues textured quads in gIndicatorDA and draws the names as text once
// that batch is out. In between, renderIndicators walks the indicator list and records who has the
// ball and which plates are active. The power bars and plates read that record, so they must come
// after the walk.
RMDA gIndicatorDA;
const SGR_Texture *gTexturePage;
// Draw-array colours at half range, where 7F is a full channel. The alpha of gWhite70 is 0x59 =
// 89, about 70% of 127.
uint32_t gWhite100 = 0x807F7F7Fu, gWhite70 = 0x597F7F7Fu;
int32_t gNameAtTop, gClockX, gClockY, gLanguage, gShotRange;
int32_t gNameBarWidth, gNameBarHeight;
int32_t gFatigueBarElements, gFatigueBarXOffs;
int32_t gPassBarElements, gPassBarXOffs;
int32_t gShotBarElements = RMINDICATOR_SHOTELEMENTS, gShotBarXOffs;
// Heights in pixels of the shot bar's elements, growing to the right. The first entry is not read,
// as drawShotBar puts an end cap there.
const int32_t shotBarElements[RMINDICATOR_SHOTELEMENTS] = {12, 12, 12, 12, 12, 12, 13, 13, 14,
                                                           15, 16, 18, 20, 23, 26, 30, 33, 37};
// The person of the kind 3 entry in this frame's list, or -1 when there is none.
int32_t gCurrentPlayer = -1;
// Set once a team's stamina bar is drawn, so that each side gets one bar a frame.
int32_t gDrawnHomeFatigue, gDrawnAwayFatigue;
RMPOWERBAR gShotBars[2];
RMNAMEPLATE gNames[2];
int32_t nTimer;

namespace {

// The position of a name is its image index, so this order must match the RMIND_ constants.
const char *const gTexNames[RMIND_IMAGES] = {"plyr", "poss", "back", "spos", "sply", "sbac", "inju",
                                              "offw", "offc", "name", "pasl", "pasr", "pasw", "sprl",
                                              "sprr", "sprw", "sprb", "shlt", "shrt", "shbt", "shmd",
                                              "shtp", "shcl", "clck", "rpit", "rdot"};

constexpr uint32_t INDC = 0x696E6463u;  // "indc"
constexpr uint32_t CLOCK_COLOUR = 0x607F7F7Fu;
constexpr uint32_t ARROW_COLOUR = 0x737F7F7Fu;
// Without alpha, which drawShotBar adds for each element.
constexpr uint32_t SHOT_GREEN = 0x016E19u, SHOT_RED = 0x1E2270u;  // draw-array order
constexpr uint32_t NAME_RED = 0xFF3C45E1u, NAME_YELLOW = 0xFF3CE1E1u, NAME_WHITE = 0xFFFFFFFFu;
constexpr float ANCHOR_HEIGHT = 140.0f;
constexpr float TWO_PI = 6.28318530718f;
constexpr int32_t YARD = 48;
constexpr int32_t STATE_PENALTY = 4;
constexpr int32_t DEMO_STRING = 1134, GAMEOVER_STRING = 54;

// The initial life of each list entry as first seen, for the fades.
struct SEEN {
    int32_t kind;
    int32_t life;
    int32_t initial;
};
// Runs parallel to IND_index: entry i of the list uses record i.
SEEN gSeen[INDICATOR_COUNT];

// A missing image measures 0, so code that divides by a width has to test it first.
int32_t imageW(int32_t i) {
    const RMDATEXENTRY *e = RMDA_getTexture(&gIndicatorDA, i);
    return e ? e->width : 0;
}
int32_t imageH(int32_t i) {
    const RMDATEXENTRY *e = RMDA_getTexture(&gIndicatorDA, i);
    return e ? e->height : 0;
}

void quad(int32_t image, uint32_t colour, int32_t fromMiddle, float w, float h, float x, float y, float turns = 0.0f) {
    RMDA_addTexQuad(&gIndicatorDA, image, colour, fromMiddle, w, h, x, y, turns);
}

// A packed 0xAARRGGBB colour (255 full) in the draw-array form.
uint32_t toDA(uint32_t argb) {
    const uint32_t a = argb >> 24 & 0xFF, r = argb >> 16 & 0xFF, g = argb >> 8 & 0xFF, b = argb & 0xFF;
    // Halves each channel and swaps red and blue: 0xFFFF8000 becomes 0x7F00407F.
    return (a >> 1) << 24 | (b >> 1) << 16 | (g >> 1) << 8 | (r >> 1);
}

uint32_t padColour(float pad) {
    return toDA(WV_getARGB(WV_getPadColour(static_cast<int32_t>(pad))));
}

// The person an entry names; null for none or an index outside the people.
WVPLAYER *personOf(const INDICATOR &e) {
    if (e.player < 0 || e.player >= WV_PLAYERS) return nullptr;
    return &gWVWorld.player[e.player];
}

WVPLAYER *personAt(int32_t index) {
    return index >= 0 && index < WV_PLAYERS ? &gWVWorld.player[index] : nullptr;
}

void transform(const MATRIX4 &m, const float in[4], float out[4]) {
    // A row vector times the matrix, with the translation in elements 12 to 14.
    for (int32_t c = 0; c < 4; ++c)
        out[c] = in[0] * m.m[c] + in[1] * m.m[4 + c] + in[2] * m.m[8 + c] + in[3] * m.m[12 + c];
}

bool finite(float v) { return std::isfinite(v); }

// Moves the outside end b of the segment a-b onto the line coord = edge;
// below says which side is inside.
void clipLineToWindowEdge(float a[2], float b[2], int32_t axis, float edge, bool below) {
    const bool outside = below ? b[axis] > edge : b[axis] < edge;
    // Equal coordinates are left alone, which also keeps the division below from dividing by zero.
    if (!outside || b[axis] == a[axis]) return;
    // The share of the way from a to b at which the edge is met. It lies between 0 and 1 as long
    // as a is inside.
    const float t = (edge - a[axis]) / (b[axis] - a[axis]);
    const int32_t other = 1 - axis;
    b[other] = a[other] + t * (b[other] - a[other]);
    b[axis] = edge;
}

void drawMarker(const INDICATOR &e, const WVPLAYER &person, const COORD4 &at) {
    const PLAYER *p = getPlayer(&person);
    // A person without a player record gets the plain marker.
    const bool star = p && p->dbPlayer && VZDB_isStarPlayer(p->dbPlayer);
    struct LOOK {
        int32_t icon, iw, ih, backing, bw, bh;
    };
    static const LOOK looks[2][2] = {
        {{RMIND_PLYR, 24, 20, RMIND_BACK, 24, 20}, {RMIND_SPLY, 28, 28, RMIND_SBAC, 24, 24}},
        {{RMIND_POSS, 24, 20, RMIND_BACK, 24, 20}, {RMIND_SPOS, 24, 24, RMIND_SBAC, 26, 26}},
    };
    // The first index picks the ball carrier's look (kind 3), the second the star look. The icon
    // keeps its own colours, and the backing takes the colour of the pad in param[0].
    const LOOK &l = looks[e.kind == 3][star];
    quad(l.icon, gWhite100, 1, static_cast<float>(l.iw), static_cast<float>(l.ih), at.x, at.y);
    quad(l.backing, padColour(e.param[0]), 1, static_cast<float>(l.bw), static_cast<float>(l.bh), at.x, at.y);
}

// The arrow at the screen edge towards a controlled player out of view.
void drawArrow(const INDICATOR &e, const COORD3 &anchor) {
    MATRIX4 view, projection;
    SGR_getModelViewMatrix(&view);
    SGR_getPerspectiveMatrix(&projection);
    const float W = SGR_getWindowWidth(), H = SGR_getWindowHeight();
    const float p[4] = {anchor.x, anchor.y, anchor.z, 1.0f};
    float v[4], c[4];
    transform(view, p, v);
    if (v[2] > 0.0f) {  // behind the camera: mirrored so that the arrow points the right way
        v[0] = -v[0];
        v[1] = -v[1];
    }
    // Behind the camera w has the opposite sign and the divide flips both axes, which the
    // mirroring above undoes. With w = -z, a point at x = 2, z = 5 would give 2 / -5, to the left;
    // mirrored, it gives -2 / -5 = 0.4, to the right.
    transform(projection, v, c);
    float dx, dy;
    if (c[3] != 0.0f && finite(c[0] / c[3]) && finite(c[1] / c[3])) {
        dx = c[0] / c[3] * W / 2.0f;
        // Negated because screen y grows downwards. dx and dy are pixel offsets from the middle of
        // the window.
        dy = -c[1] / c[3] * H / 2.0f;
    } else {
        // On the camera plane: only the direction is known; any length
        // beyond the screen clips to the edge.
        const float len = std::sqrt(v[0] * v[0] + v[1] * v[1]);
        if (!(len > 0.0f) || !finite(len)) return;
        dx = v[0] / len * (W + H);
        dy = -v[1] / len * (W + H);
    }
    float x, y;
    RMINDICATOR_clipArrow(dx, dy, &x, &y);
    // A fraction of a full turn: an arrow pointing straight down the screen has 0.25.
    const float turns = std::atan2(dy, dx) / TWO_PI;
    // Keeps the pad's colour but takes the alpha of ARROW_COLOUR, so both layers are equally
    // transparent.
    const uint32_t pad = (padColour(e.param[0]) & 0x00FFFFFFu) | 0x73000000u;
    for (int32_t image : {static_cast<int32_t>(RMIND_OFFW), static_cast<int32_t>(RMIND_OFFC)}) {
        // Rounded to whole pixels: an image 24 wide is drawn 19 wide. A missing image gives 0 and
        // is skipped.
        const float w = std::floor(0.8f * static_cast<float>(imageW(image)) + 0.5f);
        const float h = std::floor(0.8f * static_cast<float>(imageH(image)) + 0.5f);
        if (w <= 0.0f || h <= 0.0f) continue;
        quad(image, image == RMIND_OFFW ? ARROW_COLOUR : pad, 1, w, h, x, y, turns);
    }
}

void drawStamina(const INDICATOR &e, const WVPLAYER &person) {
    const int32_t team = person.nTeam;
    if (team != 0 && team != 1) return;
    int32_t &drawn = team == 0 ? gDrawnHomeFatigue : gDrawnAwayFatigue;
    if (drawn) return;
    const PLAYER *p = getPlayer(&person);
    // While this side has or is about to get the ball, only that player's bar is shown. The return
    // comes before drawn is set, so a later entry can still take the side's place.
    if (BALL_willPossessTeam() == team && !BALL_isOrWillBePossessor(p)) return;
    drawn = 1;
    const int32_t px = static_cast<int32_t>(getNameBarX(&person)), py = static_cast<int32_t>(getNameBarY());
    float x = static_cast<float>(px + gFatigueBarXOffs);
    // Centres the bar on the plate's lower edge.
    const float y = static_cast<float>(py + gNameBarHeight - imageH(RMIND_SPRW) / 2);
    quad(RMIND_SPRL, gWhite70, 0, 0, 0, x, y);
    x += static_cast<float>(imageW(RMIND_SPRL));
    float energy = e.param[0];
    // std::clamp would let NaN through, and converting NaN to an integer is undefined.
    if (!finite(energy)) energy = 0.0f;
    energy = std::clamp(energy, 0.0f, 100.0f);
    // Rounded to the nearest element: 10 elements at energy 52 give 5. The loop compares with <=,
    // so element 0 stays lit even at energy 0.
    const int32_t lit = static_cast<int32_t>(std::floor(energy * static_cast<float>(gFatigueBarElements) / 100.0f + 0.5f));
    for (int32_t i = 0; i < gFatigueBarElements; ++i) {
        quad(i <= lit ? RMIND_SPRW : RMIND_SPRB, gWhite70, 0, 0, 0, x, y);
        x += static_cast<float>(imageW(RMIND_SPRW));
    }
    quad(RMIND_SPRR, gWhite70, 0, 0, 0, x, y);

    // An active plate is also what lets drawPowerBar show this side's power bar in the same frame.
    RMNAMEPLATE &n = gNames[team];
    n.active = 1;
    n.plateX = px;
    n.plateY = py;
    n.text = person.name;
    // Measured in gBEFont, the font RMINDICATOR_render selects before drawing the names; another
    // font there would put the text off centre.
    n.textX = px + gNameBarWidth / 2 - RMFONT_getWidthW(gBEFont, person.name) / 2;
    n.textY = py + (gNameBarHeight - RMFONT_getHeight(gBEFont)) / 2;
    n.colour = NAME_WHITE;
    // Injury takes precedence over a yellow card.
    if (p && (p->flags & PLAYERFLAG_INJURED)) n.colour = NAME_RED;
    else if (p && STATS_isPlayerYellowCarded(p)) n.colour = NAME_YELLOW;
}

uint32_t whiteAt(int32_t alpha) { return static_cast<uint32_t>(alpha) << 24 | 0x7F7F7Fu; }

void drawPassBar(RMPOWERBAR &r) {
    // Without a ball carrier the bar stays with its last player while it fades out.
    if (gCurrentPlayer >= 0) r.player = gCurrentPlayer;
    else r.targetAlpha = 0;
    const WVPLAYER *person = personAt(r.player);
    if (!person) return;
    float x = static_cast<float>(static_cast<int32_t>(getNameBarX(person)) + gPassBarXOffs);
    const float y = getNameBarY() - static_cast<float>(imageH(RMIND_PASW)) + 1.0f;
    const uint32_t colour = whiteAt((r.alpha + 1) / 2);
    for (int32_t i = 0; i < r.lit && i < gPassBarElements; ++i) {
        // The right cap appears only when the bar is full, as it belongs to the last element.
        const int32_t image = i == 0 ? RMIND_PASL : i == gPassBarElements - 1 ? RMIND_PASR : RMIND_PASW;
        quad(image, colour, 0, 0, 0, x, y);
        x += static_cast<float>(imageW(RMIND_PASW));
    }
}

void drawShotBar(RMPOWERBAR &r) {
    if (gCurrentPlayer >= 0) r.player = gCurrentPlayer;
    const WVPLAYER *person = personAt(r.player);
    if (!person) return;
    const PLAYER *p = getPlayer(person);
    const float limit = p ? AICNTRL_calcShotBarRedLimit(p) : 1.0f;
    // The first red element: a limit of 0.8 gives 14.9, so elements from 14 on are red. The cap at
    // 17 keeps the last element red even at a limit of 1.
    const int32_t red = std::min(gShotBarElements - 1, static_cast<int32_t>(limit * 18.0f + 0.5f));
    float x = static_cast<float>(static_cast<int32_t>(getNameBarX(person) + static_cast<float>(gShotBarXOffs)));
    const float y = static_cast<float>(static_cast<int32_t>(getNameBarY() + 4.0f));
    const int32_t lit = (r.alpha + 1) / 2;
    // Unlit elements get a quarter of the bar's alpha: at 255 lit ones have 128 and unlit ones 32.
    const int32_t unlit = (static_cast<int32_t>(static_cast<float>(r.alpha) * 0.25f + 0.5f) + 1) / 2;
    const float topH = static_cast<float>(imageH(RMIND_SHTP)), bottomH = static_cast<float>(imageH(RMIND_SHBT));
    for (int32_t i = 0; i < RMINDICATOR_SHOTELEMENTS; ++i) {
        const uint32_t a = static_cast<uint32_t>(i < r.lit ? lit : unlit) << 24;
        if (i == 0) {
            quad(RMIND_SPRL, a | 0x7F7F7Fu, 0, 0, 0, x, y + 1.0f - static_cast<float>(imageH(RMIND_SPRL)));
            x += static_cast<float>(1 + imageW(RMIND_SPRL));
            continue;
        }
        // Each element stands on the baseline y and grows upwards: shadow, middle, top cap, bottom
        // cap.
        const float h = static_cast<float>(shotBarElements[i]);
        const uint32_t colour = a | (i < red ? SHOT_GREEN : SHOT_RED);
        quad(RMIND_SHCL, colour, 0, 0, h - 1.0f, x + 1.0f, y - h + 1.0f);
        // What the two caps leave over; short elements may have no middle.
        const float middle = h - bottomH - topH;
        if (middle > 0.0f) quad(RMIND_SHMD, colour, 0, 0, middle, x, y - h + topH - 1.0f);
        quad(RMIND_SHTP, colour, 0, 0, 0, x, y - h);
        quad(RMIND_SHBT, colour, 0, 0, 0, x, y - bottomH);
        x += static_cast<float>(1 + imageW(RMIND_SHBT));
    }
}

void drawPowerBar(int32_t team) {
    RMPOWERBAR &r = gShotBars[team];
    // source points at nPower in the world's overlay, and the type is read from the integer right
    // after it, so those two fields must stay adjacent.
    const int32_t power = r.source ? r.source[0] : 0, type = r.source ? r.source[1] : 0;
    // Steps of 10 per call, so a full fade from 255 to 0 takes 26 calls. It runs before the return
    // below, so a bar goes on fading while its plate is not shown. A latched bar does not fade
    // down.
    if (r.alpha < r.targetAlpha) r.alpha = std::min(r.alpha + 10, r.targetAlpha);
    else if (r.alpha > r.targetAlpha && !r.latched) r.alpha = std::max(r.alpha - 10, r.targetAlpha);
    if (!gNames[team].active || gCurrentPlayer < 0) return;
    const bool penalty = Game.state == STATE_PENALTY;
    if (isInShotRange(getPlayer(personAt(gCurrentPlayer))) || penalty) {
        // Runs once on entering shooting range and brings up an empty shot bar. The alpha of 1
        // matters: with 0 and no power the function would return below before drawing anything.
        if (!r.latched) {
            r.kind = 4;
            r.value = 0;
            r.lit = 0;
            r.alpha = 1;
            r.targetAlpha = 255;
            r.latched = 1;
        }
    } else {
        r.latched = 0;
        if (power == 0) r.targetAlpha = 0;
    }
    if (r.alpha == 0 && power == 0) {
        r.lit = 0;
        return;
    }
    // A kick of another kind takes the bar over at full brightness, without fading in.
    if (power != 0 && type != 0 && type != r.kind) {
        r.kind = type;
        r.value = power;
        r.alpha = r.targetAlpha = 255;
        r.latched = 0;
    }
    int32_t elements;
    // Kinds with bit 0 or 1 set are pass bars; bit 2 means a shot bar.
    if (r.kind & 3) {
        // A pass bar follows the power every frame; it stays a pass bar
        // while it fades out after the kick.
        r.value = power;
        if (type != 0) r.kind = type;
        elements = gPassBarElements;
    } else if (r.kind & 4) {
        // Unlike a pass bar, a shot bar outside a penalty keeps its last value when the power
        // drops to 0, so the strength of the shot stays readable.
        if (power != 0) {
            r.kind = type;
            r.value = power;
        } else if (penalty) {
            r.value = 0;
            r.kind = type;
        }
        elements = gShotBarElements;
    } else {
        return;
    }
    const int32_t before = r.lit;
    const int32_t value = std::clamp(r.value, 0, 65535);
    // Full power is 65535: 32768 lights 9 of 18 elements. At 0 the lit count stays as it was and
    // the bar starts to fade, unless it is latched.
    if (value != 0) r.lit = static_cast<int32_t>(static_cast<float>(value) * static_cast<float>(elements) / 65535.0f);
    else if (!r.latched) r.targetAlpha = 0;
    if ((before == 0 && r.lit != 0) || penalty) r.alpha = r.targetAlpha = 255;
    if (r.kind & 3) drawPassBar(r);
    else drawShotBar(r);
}

void drawNameBars() {
    // In these two languages the plate is 1.16 times as wide and moved left by half the extra: a
    // width of 128 becomes 148, shifted by 10.
    const float s = gLanguage == 11 || gLanguage == 12 ? 1.16f : 1.0f;
    const float o = (s - 1.0f) * static_cast<float>(gNameBarWidth) / 2.0f;
    for (const RMNAMEPLATE &n : gNames) {
        if (!n.active) continue;
        const int32_t w = static_cast<int32_t>(static_cast<float>(gNameBarWidth) * s);
        if (w <= 0) continue;
        quad(RMIND_NAME, gWhite70, 0, static_cast<float>(w), 0, static_cast<float>(n.plateX - static_cast<int32_t>(o)),
             static_cast<float>(n.plateY));
    }
}

void shadowedText(int32_t x, int32_t y, const uint16_t *text) {
    RMSIMPLE_draw2DBegin();
    // The shadow is drawn first so that the text covers it. The text is drawn twice, one pixel
    // apart, which thickens its strokes.
    RMFONT_drawTextW(x + 3, y + 2, 0xC0000000u, text);
    RMFONT_drawTextW(x, y, 0xC0FFFFFFu, text);
    RMFONT_drawTextW(x + 1, y, 0xC0FFFFFFu, text);
    RMSIMPLE_draw2DEnd();
}

void drawDemoIndicator() {
    const GAMEOPTIONS *options = OPTIONS_getCurrActiveOptions();
    if (!options || OPTIONS_getInternalGameMode(options) != 1) return;
    nTimer -= BETIME_getLocalElapsedTicks();
    // Makes the text blink: it shows while the timer is 1 or more, is hidden down to -30, then the
    // timer is refilled.
    if (nTimer < -30) nTimer = RMINDICATOR_DEMOON;
    const int32_t font = RMFONT_getFont();
    if (nTimer >= 1) {
        const uint16_t *text = LANGUAGE_getString(DEMO_STRING);
        if (text) shadowedText(SCREENwidth - 64 - RMFONT_getWidthW(font, text), 64, text);
    }
    if (be.exit == 3) {
        const uint16_t *text = LANGUAGE_getString(GAMEOVER_STRING);
        if (text) shadowedText((SCREENwidth - RMFONT_getWidthW(font, text)) / 2, SCREENheight / 2, text);
    }
}

void renderIndicators() {
    // These marks belong to one frame and are cleared before the walk sets them again.
    gCurrentPlayer = -1;
    gDrawnHomeFatigue = gDrawnAwayFatigue = 0;
    bool possessor = false;
    INDICATOR_SetFirstIndicators();
    while (const INDICATOR *e = INDICATOR_GetNextIndicator()) {
        WVPLAYER *person = personOf(*e);
        if (!person) continue;  // the kinds drawn here all mark a person
        const COORD3 anchor = {person->position.x, person->position.y + ANCHOR_HEIGHT, person->position.z};
        if (!person->bVisible) {
            // A person who is not visible can only give an arrow, and only for kind 2; no marker,
            // stamina bar or ball carrier comes from such an entry.
            if (e->kind == 2) drawArrow(*e, anchor);
            continue;
        }
        if (e->kind != 0 && e->kind != 2 && e->kind != 3 && e->kind != 6) continue;
        if (e->kind == 0) {
            // Needs no projection, as the bar sits at a fixed place for each team.
            drawStamina(*e, *person);
            continue;
        }
        COORD4 at;
        // False only when the point has no finite projection. A point that projects outside the
        // window still counts as true.
        const bool onScreen = transformProjectWorldPoint(&anchor, &at) != 0;
        if (e->kind == 3) {
            // Set before the projection test, so the power bars work even when the marker cannot
            // be placed.
            gCurrentPlayer = e->player;
            possessor = true;
        }
        if (!onScreen) {
            if (e->kind == 2) drawArrow(*e, anchor);
            continue;
        }
        if (e->kind == 6) quad(RMIND_INJU, gWhite100, 1, 24, 20, at.x, at.y);
        else drawMarker(*e, *person, at);
    }
    if (!possessor)
        for (RMPOWERBAR &r : gShotBars)
            if (r.latched) {
                // With no ball carrier in the list the latch must be released here, or the shot
                // bar would never fade.
                r.latched = 0;
                r.targetAlpha = 0;
            }
    if (gWVWorld.overlay.bPlayerIndicators) {
        // Both bars need the plates that drawStamina activated during the walk above.
        drawPowerBar(0);
        drawPowerBar(1);
        drawNameBars();
    }
    drawDemoIndicator();
}

}  // namespace

float RMINDICATOR_figureOutFading(const INDICATOR *entry, float fadeIn, float fadeOut) {
    if (!entry) return 1.0f;
    const float life = static_cast<float>(entry->life);
    float d = entry->param[3];
    if (entry >= IND_index && entry < IND_index + INDICATOR_COUNT) {
        SEEN &s = gSeen[entry - IND_index];
        // A changed kind or a life that went up means the slot holds a new indicator, so its
        // starting life is taken afresh, from param[3] if that is set.
        if (s.kind != entry->kind || entry->life > s.life || s.initial <= 0) {
            s.kind = entry->kind;
            s.initial = d != 0.0f ? static_cast<int32_t>(d) : entry->life;
        }
        s.life = entry->life;
        d = static_cast<float>(s.initial);
    } else if (d == 0.0f) {
        d = life;
    }
    float f = 1.0f;
    // life counts down, and the fade-out wins where the two overlap. With a start of 100, a
    // fade-in of 20 and a fade-out of 10, a life of 95 gives 1 - 15/20 = 0.25 and a life of 5
    // gives 0.5.
    if (fadeOut > 0.0f && life <= fadeOut) f = life / fadeOut;
    else if (fadeIn > 0.0f && d - fadeIn < life) f = 1.0f - (life - (d - fadeIn)) / fadeIn;
    if (!finite(f)) f = 1.0f;
    return std::clamp(f, 0.0f, 1.0f);
}

int32_t transformProjectWorldPoint(const COORD3 *point, COORD4 *out) {
    MATRIX4 view, projection;
    SGR_getModelViewMatrix(&view);
    SGR_getPerspectiveMatrix(&projection);
    const float p[4] = {point->x, point->y, point->z, 1.0f};
    float v[4], c[4];
    transform(view, p, v);
    transform(projection, v, c);
    *out = COORD4{c[0], c[1], c[2], c[3]};
    // On failure out holds the clip coordinates. On success x and y are replaced by pixels, while
    // z and w stay in clip space.
    if (c[3] == 0.0f) return 0;
    const float W = SGR_getWindowWidth(), H = SGR_getWindowHeight();
    // From -1..1 to pixels, with y turned over: 0.5 across a window 640 wide gives 480.
    const float x = c[0] / c[3] * W / 2.0f + W / 2.0f, y = -c[1] / c[3] * H / 2.0f + H / 2.0f;
    if (!finite(x) || !finite(y)) return 0;
    out->x = x;
    out->y = y;
    return 1;
}

void RMINDICATOR_clipArrow(float dx, float dy, float *x, float *y) {
    const float W = SGR_getWindowWidth(), H = SGR_getWindowHeight(), in = RMINDICATOR_ARROWINSET;
    float a[2] = {W / 2.0f, H / 2.0f}, b[2] = {W / 2.0f + dx, H / 2.0f + dy};
    // The edges are applied in turn, each to the result of the one before. In a 640 x 480 window
    // with an inset of, say, 40, an offset of (560, 140) ends at (880, 380); the right edge at 600
    // cuts it halfway, giving (600, 310). An end already inside is left where it is.
    clipLineToWindowEdge(a, b, 0, in, false);
    clipLineToWindowEdge(a, b, 0, W - in, true);
    clipLineToWindowEdge(a, b, 1, in, false);
    clipLineToWindowEdge(a, b, 1, H - in, true);
    *x = b[0];
    *y = b[1];
}

float getNameBarX(const WVPLAYER *person) {
    const float *safe = RM_getTitleSafe();
    // Team 1 is placed from the right edge of the title-safe area (left, top, width, height): 32 +
    // 576 - 30 - 128 = 450 for a plate 128 wide. Anyone else, null included, gets the left side.
    if (person && person->nTeam == 1) return safe[0] + safe[2] - 30.0f - static_cast<float>(gNameBarWidth);
    return safe[0] + 30.0f;
}

float getNameBarY() {
    const float *safe = RM_getTitleSafe();
    if (gNameAtTop) return safe[1] + 32.0f;
    // Leaves room below the plate for the half of the stamina bar that hangs over its edge.
    return safe[1] + safe[3] - static_cast<float>(imageH(RMIND_NAME)) - static_cast<float>(imageH(RMIND_SPRW) / 2);
}

PLAYER *getPlayer(const WVPLAYER *person) {
    if (!person || person->nTeam < 0 || person->nTeam > 1 || person->nIndex < 0 || person->nIndex >= TEAM_PLAYERS)
        return nullptr;
    return Team[person->nTeam].roster[person->nIndex];
}

int32_t isInShotRange(const PLAYER *player) {
    if (!player || !player->side) return 0;
    const int32_t z = Ball.pos[2], end = player->side->end;
    // The ball must be in the right half: z from 0 up for end 0, negative z for end 1.
    if ((z >= 0 && end == 1) || (z < 0 && end == 0)) return 0;
    // Distance of the ball from the goal line, with the range in yards: at a half-length of 2640
    // and a range of 30, z = 1500 is 1140 away, under 1440, and counts.
    return Field.halfLength - std::abs(z) < gShotRange * YARD ? 1 : 0;
}

void RMINDICATOR_init(void *object) {
    CALLLOG_add("RMINDICATOR_init");
    // Releases the batch of an earlier start before its record is overwritten.
    RMDA_purge(&gIndicatorDA);
    gIndicatorDA = RMDA{};
    const SGR_TexObj *set = SGR_getTexObj(static_cast<SGR_Obj *>(object), nullptr);
    gTexturePage = set ? SGRTEX_getTexture(set, INDC) : nullptr;
    if (gTexturePage) RMDA_init(&gIndicatorDA, gTexturePage, RMINDICATOR_CAPACITY, RMIND_IMAGES, gTexNames);

    const int32_t nameW = imageW(RMIND_NAME);
    const int32_t sprl = imageW(RMIND_SPRL), sprr = imageW(RMIND_SPRR), sprw = imageW(RMIND_SPRW);
    const int32_t pasw = imageW(RMIND_PASW);
    gNameBarWidth = nameW;
    gNameBarHeight = imageH(RMIND_NAME);
    // As many elements as fit between the end caps, less one. For a plate of 128, caps of 4 and
    // elements of 8: 120 / 8 - 1 = 14, and the offset below is (128 - 120) / 2 + 1 = 5.
    gFatigueBarElements = sprw > 0 ? std::max(0, (nameW - sprl - sprr) / sprw - 1) : 0;
    gFatigueBarXOffs = (nameW - (sprl + sprr + sprw * gFatigueBarElements)) / 2 + 1;
    gPassBarElements = pasw > 0 ? nameW / pasw : 0;
    gPassBarXOffs = (nameW - pasw * gPassBarElements) / 2 + 1;
    gShotBarElements = RMINDICATOR_SHOTELEMENTS;
    // Centres 17 elements, each one pixel apart, plus the left cap.
    gShotBarXOffs = (nameW - (imageW(RMIND_SHTP) + 1) * (gShotBarElements - 1) - sprl) / 2 + 2;

    gNameAtTop = VAR_getInt("PLAYERNAME_TOP");
    gLanguage = VAR_getInt("LANGUAGE_ID");
    gShotRange = VAR_getInt("FK_MAX_SHOT_RANGE");
    const float *safe = RM_getTitleSafe();
    gClockX = static_cast<int32_t>(safe[0]);
    gClockY = static_cast<int32_t>(safe[1]);
    for (int32_t side = 0; side < 2; ++side) {
        gShotBars[side] = RMPOWERBAR{};
        // The bar's owner until a ball carrier is known: person 0 for the first side, 11 for the
        // second.
        gShotBars[side].player = side * 11;
        gShotBars[side].source = &gWVWorld.overlay.shot[side + 1].nPower;
        gNames[side] = RMNAMEPLATE{};
    }
    for (SEEN &s : gSeen) s = SEEN{};
    gCurrentPlayer = -1;
}

void RMINDICATOR_render(void *) {
    CALLLOG_tally("RMINDICATOR_render");
    // Done before the replay test, so plates from an earlier frame do not linger.
    gNames[0].active = gNames[1].active = 0;
    const auto &overlay = gWVWorld.overlay;
    if (overlay.bReplay) return;
    // Without a texture page there is no draw array to lock or render, but the names are still
    // drawn as text.
    const bool batch = gIndicatorDA.drawArray != nullptr && gIndicatorDA.capacity > 0;
    if (batch) RMDA_lock(&gIndicatorDA);
    if (overlay.bShowClock)
        quad(RMIND_CLCK, CLOCK_COLOUR, 0, 154, 42, static_cast<float>(gClockX), static_cast<float>(gClockY));
    RMRADAR_render();
    if (overlay.bIndicators) renderIndicators();
    if (batch) RMDA_render(&gIndicatorDA);
    if (overlay.bPlayerIndicators) {
        // The names follow RMDA_render so that they lie on top of their plates.
        RMFONT_setFont(gBEFont);
        for (const RMNAMEPLATE &n : gNames)
            if (n.active && n.text) RMFONT_drawTextW(n.textX, n.textY, n.colour, n.text);
    }
}

void RMINDICATOR_purge(void *) {
    CALLLOG_add("RMINDICATOR_purge");
    RMDA_purge(&gIndicatorDA);
    gIndicatorDA = RMDA{};
    gTexturePage = nullptr;
}
