// The on-pitch indicators; see rmindicatoronfield.h.
#include "cmn/src/rm/rmindicatoronfield.h"

#include <algorithm>
#include <cmath>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/api/indicator.h"
#include "cmn/src/rm/rmdrawonfield.h"
#include "cmn/src/rm/rmindicator.h"
#include "cmn/src/rm/rmkickmeter.h"
#include "cmn/src/rm/rmsimple.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wvlooks.h"
#include "cmn/src/wv/wvworld.h"
#include "core/calllog.h"
#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgr_tex.h"

// Draws the markings that lie flat on the grass: free-kick circle and distance arrow, offside
// line, throw-in spot, run dots, crests and scores. Each frame the render function walks the
// simulation's indicator list and hands each entry to a drawing helper chosen by its kind, all
// between one begin and one end of the on-field drawing layer. Init has to come first, because it
// finds the textures and resets the cached texts. Distance and score texts live in numbered slots
// and are rebuilt only when their number changes.
float gIndicatorFadeTime = 1.0f;
int32_t gIndicatorAlpha = RMIOF_ALPHA, gIndicatorRed = 255, gIndicatorGreen = 255, gIndicatorBlue = 255;
int32_t gLogoAlpha = RMIOF_LOGOALPHA, gLogoScale = RMIOF_LOGOSCALE;
// The yard figure now held in the distance text slot; -1 matches no real distance, so the first
// arrow builds its text.
int32_t gFreeKickDistanceDisplayed = -1;
RMIOFSCORE gHomeScore = {0, 0, 0, 1}, gAwayScore = {0, 0, 0, 2};
int32_t gCreatedInitialScores;
const SGR_Texture *gThrowInTexture, *gRunDotTexture;
float gThrowInTextureUVS[4], gRunDotUVs[4];

namespace {

constexpr uint32_t INDI = 0x696E6469u, IND2 = 0x696E6432u;  // "indi", "ind2"
constexpr uint32_t THRW = 0x74687277u, GLOW = 0x676C6F77u;  // "thrw", "glow"
constexpr uint32_t OFFSIDE_COLOUR = 0x66FFC104u, THROWIN_COLOUR = 0xE5FFFFFFu;
constexpr uint32_t CREST_COLOUR = 0x66FFFFFFu, SCORE_COLOUR = 0xB0FFFFFFu;
// Kinds 21 to 26 have no name here: drawEntry sends 21 to 23 to the circle and 24 to 26 to the
// distance arrow.
enum { KIND_RUN = 4, KIND_THROWIN = 11, KIND_OFFSIDE = 28, KIND_CRESTS = 29, KIND_SCORE = 30 };
constexpr int32_t DISTANCE_SLOT = 0;
constexpr float RUNSTEP = RMIOF_RUNSTEP, YARD = RMIOF_YARD;

// Set only when both the page and its sub-image were found; the UV arrays hold nothing usable
// otherwise, so the drawing helpers test these first.
bool gHaveThrowInUVs, gHaveRunDotUVs;

// Truncates to a whole number and moves it to the top byte, so the input must lie in 0 to 255; 256
// would shift out and give alpha 0.
uint32_t alphaOf(float a) { return static_cast<uint32_t>(static_cast<int32_t>(a)) << 24; }

uint32_t _IndicatorColour(float f) {
    return alphaOf(static_cast<float>(gIndicatorAlpha) * f) | static_cast<uint32_t>(gIndicatorRed) << 16 |
           static_cast<uint32_t>(gIndicatorGreen) << 8 | static_cast<uint32_t>(gIndicatorBlue);
}

// Scales only the alpha byte and keeps the colour: 0x66 (102) at f 0.5 becomes 51, or 0x33.
uint32_t _fadeCol(uint32_t colour, float f) {
    return (colour & 0x00FFFFFFu) | alphaOf(static_cast<float>(colour >> 24) * f);
}

float pitchWidth() { return gWVWorld.pitch.dimensions[0]; }
float pitchLength() { return gWVWorld.pitch.dimensions[1]; }
float circleRadius() { return gWVWorld.pitch.dimensions[6]; }

// Null when the entry names nobody or an index outside the world view's people, so callers need a
// fallback.
const WVPLAYER *personOf(const INDICATOR &e) {
    return e.player >= 0 && e.player < WV_PLAYERS ? &gWVWorld.player[e.player] : nullptr;
}

// The free-kick spot of an entry: the simulation gives the ball's x, y and
// z, so the spot on the grass is (a, c).
void spotOf(const INDICATOR &e, float &x, float &z) {
    x = e.param[0];
    z = e.param[2];
}

void drawTenYards(const INDICATOR &e, float f) {
    float x, z;
    spotOf(e, x, z);
    RMDRAWONFIELD_drawCircleOutline(_IndicatorColour(f), x, z, 480.0f, 464.0f);
}

void drawOffside(const INDICATOR &e, float f) {
    const float w = pitchWidth();
    const uint32_t colour = _fadeCol(OFFSIDE_COLOUR, f);
    // The line spans the pitch width as ten rectangles laid end to end, each 16 deep and centred
    // on the z in param[0].
    for (int32_t i = 0; i < 10; ++i)
        RMDRAWONFIELD_drawRect(nullptr, colour, -w / 2.0f + static_cast<float>(i) * w / 10.0f, e.param[0] - 8.0f,
                               w / 10.0f, 16.0f);
}

void drawDistance(const INDICATOR &e, float f) {
    float x0, z0;
    spotOf(e, x0, z0);
    // The goal the kicking team attacks: the person's team when the entry
    // names one, else the team of the restart.
    const WVPLAYER *person = personOf(e);
    int32_t team = person ? person->nTeam : Game.stateTeam;
    // Anything but 0 or 1 would index outside the two-team table below, so it falls back to team
    // 0.
    if (team != 0 && team != 1) team = 0;
    const int32_t end = gWVWorld.bTeamEndPositive[team];
    // A team whose own end is positive attacks the goal at negative z, and the other way round.
    const float x1 = 0.0f, z1 = end == 1 ? -pitchLength() / 2.0f : pitchLength() / 2.0f;
    const float dx = x1 - x0, dz = z1 - z0;
    const float d = std::sqrt(dx * dx + dz * dz);
    // A spot exactly on the goal centre would divide by zero below; the negated test also catches
    // NaN.
    if (!(d > 0.0f) || !std::isfinite(d)) return;
    // (ux, uz) is the unit direction from spot to goal and (px, pz) its perpendicular, used for
    // all widths below.
    const float ux = dx / d, uz = dz / d, px = uz, pz = -ux;
    const uint32_t colour = _IndicatorColour(f);
    // The arrowhead bases sit 112 in from each end, with the tips on the spot and the goal centre;
    // the shaft joins the two bases.
    const float ax = x0 + 112.0f * ux, az = z0 + 112.0f * uz, bx = x1 - 112.0f * ux, bz = z1 - 112.0f * uz;
    const float headA[6] = {ax + 32 * px, az + 32 * pz, ax - 32 * px, az - 32 * pz, x0, z0};
    const float headB[6] = {bx + 32 * px, bz + 32 * pz, bx - 32 * px, bz - 32 * pz, x1, z1};
    RMDRAWONFIELD_drawTri(colour, headA);
    RMDRAWONFIELD_drawTri(colour, headB);
    for (int32_t i = 0; i < 20; ++i) {
        const float t0 = static_cast<float>(i) / 20.0f, t1 = static_cast<float>(i + 1) / 20.0f;
        const float sx0 = ax + (bx - ax) * t0, sz0 = az + (bz - az) * t0;
        const float sx1 = ax + (bx - ax) * t1, sz1 = az + (bz - az) * t1;
        // Corners go in pairs, both sides of the near edge and then both sides of the far edge,
        // not around the outline. The label quad below keeps the same pairing.
        const float corners[8] = {sx0 - 16 * px, sz0 - 16 * pz, sx0 + 16 * px, sz0 + 16 * pz,
                                  sx1 - 16 * px, sz1 - 16 * pz, sx1 + 16 * px, sz1 + 16 * pz};
        RMDRAWONFIELD_drawQuad(nullptr, colour, corners);
    }
    const int32_t yards = RMINDICATORONFIELD_yards(d);
    // The text is rebuilt only when the rounded figure changes, not every frame.
    if (yards != gFreeKickDistanceDisplayed) {
        char16_t text[4];
        _createStringFromInt(yards, text);
        RMDRAWONFIELD_updateText(DISTANCE_SLOT, text, nullptr, nullptr);
        gFreeKickDistanceDisplayed = yards;
    }
    // How far along the shaft the label's far edge lies, measured from the base near the spot.
    // With d 200 it is 150, so the 128-long label covers 22 to 150; from about 363 upwards the cap
    // holds it at 144 to 272.
    const float s = std::min(0.75f * d, 272.0f);
    // The label starts 32 to one side of the centre line, clear of the 16 half-width of the shaft,
    // and reaches 256 further out.
    const float q0x = ax - 32 * px + s * ux, q0z = az - 32 * pz + s * uz;
    const float q2x = ax - 32 * px + (s - 128) * ux, q2z = az - 32 * pz + (s - 128) * uz;
    const float quad[8] = {q0x, q0z, q0x - 256 * px, q0z - 256 * pz, q2x, q2z, q2x - 256 * px, q2z - 256 * pz};
    RMDRAWONFIELD_drawTextAsQuad(DISTANCE_SLOT, colour, quad);
}

void drawThrowIn(const INDICATOR &e) {
    if (!gThrowInTexture || !gHaveThrowInUVs) return;
    const float *uv = gThrowInTextureUVS;
    // Here param[1] is the z, unlike the free-kick entries, which keep it in param[2]. Subtracting
    // 32 centres the 64-wide square on the point.
    RMDRAWONFIELD_drawRectRotatedUVs(gThrowInTexture, THROWIN_COLOUR, 0, e.param[0] - 32.0f, e.param[1] - 32.0f, 64.0f,
                                     64.0f, uv[0], uv[1], uv[2], uv[3]);
}

void drawRun(const INDICATOR &e) {
    const float sx = e.param[0], sz = e.param[1], ex = e.param[2], ez = e.param[3];
    const float dx = ex - sx, dz = ez - sz, len = std::sqrt(dx * dx + dz * dz);
    const int32_t n = RMINDICATORONFIELD_runDots(len);
    // At least one dot means len is no shorter than a step, which keeps the divisions by len below
    // away from zero.
    if (n < 1 || !gRunDotTexture || !gHaveRunDotUVs) return;
    // White stays in use when the entry names no person or the kit index is out of range.
    uint32_t rgb = 0x00FFFFFFu;
    if (const WVPLAYER *person = personOf(e))
        if (person->nKit >= 0 && person->nKit < WV_KITS)
            rgb = WV_getKitColourARGB(gWVWorld.kit[person->nKit].nPrimaryColour) & 0x00FFFFFFu;
    // Opaque until the last 60 frames, then a linear fade: 30 frames left give alpha 127.
    const uint32_t alpha = e.life <= 60 ? static_cast<uint32_t>(static_cast<float>(e.life) / 60.0f * 255.0f) : 255u;
    const float *uv = gRunDotUVs;
    for (int32_t i = 0; i < n; ++i) {
        const float x = sx + RUNSTEP * static_cast<float>(i) * dx / len;
        const float z = sz + RUNSTEP * static_cast<float>(i) * dz / len;
        RMDRAWONFIELD_drawRectRotatedUVs(gRunDotTexture, alpha << 24 | rgb, 0, x - 32.0f, z + 32.0f, 64.0f, 64.0f,
                                         uv[0], uv[1], uv[2], uv[3]);
    }
}

void drawCrests(const INDICATOR &e) {
    // Crests and scores fade by the entry's whole life, 20 frames in and 20 out, and ignore the
    // fade worked out in drawEntry.
    const float f = RMINDICATOR_figureOutFading(&e, 20.0f, 20.0f);
    const uint32_t colour = _fadeCol(CREST_COLOUR, f);
    const int32_t turns = gWVWorld.overlay.bEndOnCamera ? 2 : 3;
    const float R = circleRadius(), size = static_cast<float>(gLogoScale), x = -size / 2.0f;
    // Both crests stay 16 outside the centre circle. With R 400 and size 100 they cover z 416 to
    // 516 and -516 to -416; the lower one subtracts its size because a rectangle starts at its
    // smallest z.
    const float upper = R + 16.0f, lower = -R - 16.0f - size;
    const bool homeUp = gWVWorld.bTeamEndPositive[0] > 0;
    RMDRAWONFIELD_drawHomeLogo(colour, turns, x, homeUp ? upper : lower, size, size);
    RMDRAWONFIELD_drawAwayLogo(colour, turns, x, homeUp ? lower : upper, size, size);
}

// Keeps the measured text size with the score, since _drawScore needs it to discount the blank
// border of the texture.
void _updateScore(RMIOFSCORE &record, int32_t score) {
    char16_t text[4];
    _createStringFromInt(score, text);
    float w = 0.0f, h = 0.0f;
    RMDRAWONFIELD_updateText(record.slot, text, &w, &h);
    record.score = score;
    record.width = static_cast<int32_t>(w);
    record.height = static_cast<int32_t>(h);
}

void _drawScore(const RMIOFSCORE &record, int32_t side, uint32_t colour) {
    const float tw = RMDRAWONFIELD_getTextTextureWidth(), th = RMDRAWONFIELD_getTextTextureHeight();
    if (!(tw > 0.0f) || !(th > 0.0f)) return;
    // S is the drawn text width, and k the height that keeps the texture's proportions.
    const float R = circleRadius(), S = R - 16.0f, k = S * th / tw;
    // Half the unused texture height and width, scaled to pitch units, taking the text as centred
    // in its texture. With a 256 by 128 texture, S 400 and text 128 by 64, k is 200, o is 50 and q
    // is 100.
    const float o = (th - static_cast<float>(record.height)) / 2.0f * k / th;
    const float q = (tw - static_cast<float>(record.width)) / 2.0f * S / tw;
    if (gWVWorld.overlay.bEndOnCamera) {
        // Adding o pushes the blank border outwards, so the visible digits, not the texture, end
        // 64 inside the circle on either side.
        const float z = side == 1 ? R + o - k - 64.0f : -R - o + 64.0f;
        RMDRAWONFIELD_drawTextAsRect(record.slot, colour, 2, -S / 2.0f, z, S, k);
    } else {
        // Turned a quarter, the text runs along z, so width and height swap and the side margin q
        // takes the place of o; the digits end 32 inside the circle.
        const float z = side == 1 ? R + q - S - 32.0f : -R - q + 32.0f;
        RMDRAWONFIELD_drawTextAsRect(record.slot, colour, 3, -k / 2.0f + o, z, k, S);
    }
}

void drawScores(const INDICATOR &e) {
    const int32_t home = gWVWorld.overlay.side[0].nGoals, away = gWVWorld.overlay.side[1].nGoals;
    // The records start at score 0, so at 0-0 the comparisons below would find no change and the
    // slots would never get a text.
    if (!gCreatedInitialScores) {
        _updateScore(gHomeScore, home);
        _updateScore(gAwayScore, away);
        gCreatedInitialScores = 1;
    }
    if (home != gHomeScore.score) _updateScore(gHomeScore, home);
    if (away != gAwayScore.score) _updateScore(gAwayScore, away);
    const uint32_t colour = _fadeCol(SCORE_COLOUR, RMINDICATOR_figureOutFading(&e, 20.0f, 20.0f));
    // Side 1 is the positive-z half, so each score is drawn in the half of its own team's end.
    if (gWVWorld.bTeamEndPositive[0] > 0) {
        _drawScore(gAwayScore, 0, colour);
        _drawScore(gHomeScore, 1, colour);
    } else {
        _drawScore(gHomeScore, 0, colour);
        _drawScore(gAwayScore, 1, colour);
    }
}

void drawEntry(const INDICATOR &e) {
    const int32_t kind = e.kind;
    // Stays 1 for every kind but 22, 23, 25 and 26.
    const float f = RMINDICATORONFIELD_fade(kind, e.life);
    switch (kind) {
    case KIND_RUN: drawRun(e); break;
    case KIND_THROWIN: drawThrowIn(e); break;
    case 21: case 22: case 23: drawTenYards(e, f); break;
    case 24: case 25: case 26: drawDistance(e, f); break;
    case KIND_OFFSIDE: drawOffside(e, 1.0f); break;
    case KIND_CRESTS: drawCrests(e); break;
    case KIND_SCORE: drawScores(e); break;
    default: break;
    }
}

}  // namespace

int32_t RMINDICATORONFIELD_yards(float distance) {
    if (!std::isfinite(distance) || distance < 0.0f) return 0;
    // Adding half a yard before truncating rounds to the nearest: 9.4 yards give 9 and 9.5 give
    // 10.
    return static_cast<int32_t>((distance + YARD / 2.0f) / YARD);
}

int32_t RMINDICATORONFIELD_runDots(float length) {
    if (!std::isfinite(length) || length < RUNSTEP) return 0;
    // One dot per whole step, up to the cap. A run of 3.7 steps gets 3 dots, at 0, 1 and 2 steps,
    // so the end point itself stays bare.
    return std::min(static_cast<int32_t>(RMIOF_RUNDOTS), static_cast<int32_t>(length / RUNSTEP));
}

float RMINDICATORONFIELD_fade(int32_t kind, int32_t framesLeft) {
    // A fade length missing or not above 0 counts as one frame.
    const float t = gIndicatorFadeTime > 0.0f ? gIndicatorFadeTime : 1.0f;
    const float left = static_cast<float>(framesLeft);
    float f = 1.0f;
    // Kinds 22 and 25 fade in, 23 and 26 fade out. With t 20 and 15 frames left the first pair
    // gives 0.25 and the second 0.75; with more than t frames left the clamp holds them at 0 and
    // 1.
    if (kind == 22 || kind == 25) f = 1.0f - left / t;
    else if (kind == 23 || kind == 26) f = left / t;
    return std::clamp(f, 0.0f, 1.0f);
}

void _createStringFromInt(int32_t n, char16_t out[4]) {
    // Clamping to three digits keeps the text and its terminator within the four characters of
    // out.
    n = std::clamp(n, 0, 999);
    int32_t k = 0;
    const int32_t hundreds = n / 100, tens = n / 10 % 10, units = n % 10;
    if (hundreds) out[k++] = static_cast<char16_t>(u'0' + hundreds);
    // A zero in the tens is written only after a hundreds digit: 105 gives "105", 7 gives "7" and
    // 0 gives "0".
    if (hundreds || tens) out[k++] = static_cast<char16_t>(u'0' + tens);
    out[k++] = static_cast<char16_t>(u'0' + units);
    out[k] = 0;
}

void RMINDICATORONFIELD_init(void *object) {
    CALLLOG_add("RMINDICATORONFIELD_init");
    gIndicatorFadeTime = VAR_getFloat("INDICATOR_FREEKICK_FADEIN");
    if (!(gIndicatorFadeTime > 0.0f)) gIndicatorFadeTime = 1.0f;
    // The last value is the text slot; 1 and 2 keep the scores apart from the distance text in
    // slot 0.
    gHomeScore = RMIOFSCORE{0, 0, 0, 1};
    gAwayScore = RMIOFSCORE{0, 0, 0, 2};
    gCreatedInitialScores = 0;
    gFreeKickDistanceDisplayed = -1;
    // An object without a texture set leaves both pages null, and the throw-in and run markers are
    // then skipped while the rest still draws.
    const SGR_TexObj *set = SGR_getTexObj(static_cast<SGR_Obj *>(object), nullptr);
    gThrowInTexture = set ? SGRTEX_getTexture(set, INDI) : nullptr;
    gRunDotTexture = set ? SGRTEX_getTexture(set, IND2) : nullptr;
    gHaveThrowInUVs = gThrowInTexture && RMSIMPLE_findUVS(gThrowInTexture, THRW, gThrowInTextureUVS);
    gHaveRunDotUVs = gRunDotTexture && RMSIMPLE_findUVS(gRunDotTexture, GLOW, gRunDotUVs);
}

void RMINDICATORONFIELD_render(void *) {
    CALLLOG_tally("RMINDICATORONFIELD_render");
    // Leaves before the begin call, so begin and end stay paired.
    if (!gWVWorld.overlay.bOnFieldIndicators) return;
    RMDRAWONFIELD_begin();
    // Rewinds the list; the loop then takes entries until it gets null.
    INDICATOR_SetFirstIndicators();
    const bool replay = gWVWorld.overlay.bReplay != 0;
    while (const INDICATOR *e = INDICATOR_GetNextIndicator()) {
        // A replay shows only the offside line; the other markings and the kick target are left
        // out.
        if (replay) {
            if (e->kind == KIND_OFFSIDE) drawOffside(*e, 1.0f);
            continue;
        }
        // A coarse range check: kinds inside it without a case, such as the injury kind 6, fall
        // through drawEntry undrawn.
        if (e->kind < KIND_RUN || e->kind > KIND_SCORE) continue;
        drawEntry(*e);
    }
    if (!replay) RMKICKMETER_drawOnFieldTarget();
    RMDRAWONFIELD_end();
}

void RMINDICATORONFIELD_cleanup(void *) { CALLLOG_add("RMINDICATORONFIELD_cleanup"); }
