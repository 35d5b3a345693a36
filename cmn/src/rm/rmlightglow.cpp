// Floodlight glows; see rmlightglow.h.
#include "cmn/src/rm/rmlightglow.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/script/script.h"
#include "cmn/src/feeng/objects/feowidget.h"
#include "cmn/src/rep/replay.h"
#include "cmn/src/rm/rmeffects.h"
#include "cmn/src/rm/rmeffectsmath.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wvworld.h"
#include "core/matrix.h"
#include "core/mem.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgr_da.h"
#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgr_tex.h"

// Draws two camera-facing squares, a halo and a streak, for each floodlight position of a night
// match. RMLIGHTGLOW_init reads the positions from the "lightglow" effects, gives each glow random
// size, strength and rotation, and builds one draw array over the shared vertex arrays in
// g_sLightglow. Each frame RMLIGHTGLOW_render projects the positions, asks RMLIGHTGLOW_look for
// size and alpha, and refills those arrays from the front. The draw array points into them, so
// they must stay allocated for as long as it is rendered.
RMLIGHTGLOW_RECORD g_sLightglow;
float fRMLIGHTGLOW_MAX_ALPHA = 200.0f;
int32_t g_iAlpha = 160, g_iRedRim = 220, g_iGreenRim = 220, g_iBlueRim = 220;
float g_fSpin = 1.0f, g_fMult1 = 1.0f, g_fMult2 = 1.0f, g_fRotate = 1.0f, g_fRotateOld = 1.0f, g_fRandSize = 0.7f,
      g_fRandSizeOld = 0.7f;
int32_t g_nLGPercentage = 50;
// When 0, the glows still appear in live scenes, at goal kicks and in replays; see wanted.
int32_t sLightglowDuringGameplay = 1;

namespace {
constexpr uint32_t GLOW = 0x676C6F77u;  // "glow"
constexpr float PI = 3.14159265358979f;

// Callers that want the plain random value take the 1 off again.
float fRand() { return RMEFFECTSMATH_randomize() + 1.0f; }

// Picks the range of a glow's streak strength from its random size: r = 1.3 gives 5, 1.8 gives 100
// and 2.5 gives 200, so larger glows can have stronger streaks.
float streakScale(float r) {
    if (r - 1.0f <= 0.4f) return 5.0f;
    return r - 1.0f <= 1.0f ? 100.0f : 200.0f;
}

// The enlargement spacing: every d-th glow is enlarged (at least every one).
int32_t spacing(int32_t count, float divisor) {
    // The result is used as a modulus, so it must never be 0. For example 30 glows and a divisor
    // of 2 give 15, which enlarges glows 0 and 15.
    const int32_t d = divisor > 0.0f ? static_cast<int32_t>(static_cast<float>(count) / divisor) : 0;
    return d < 1 ? 1 : d;
}

// Returns zeroed memory, or null when the allocation fails; init checks all eight arrays together.
template <typename T>
T *array(const char *label, int32_t count) {
    void *p = MEM_alloc(label, count * static_cast<int32_t>(sizeof(T)), 0);
    if (p) std::memset(p, 0, static_cast<size_t>(count) * sizeof(T));
    return static_cast<T *>(p);
}

// Skips null pointers and clears the rest after freeing, so it works after a partly failed init
// and can be called twice.
void freeArrays() {
    RMLIGHTGLOW_RECORD &g = g_sLightglow;
    for (void *p : {static_cast<void *>(g.streak), static_cast<void *>(g.position), static_cast<void *>(g.coords),
                    static_cast<void *>(g.baseSize), static_cast<void *>(g.randomSize),
                    static_cast<void *>(g.rotation), static_cast<void *>(g.uvs), static_cast<void *>(g.colours)})
        if (p) MEM_free(p);
    g.streak = g.position = g.baseSize = g.randomSize = g.rotation = nullptr;
    g.coords = g.uvs = nullptr;
    g.colours = nullptr;
}

bool wanted() {
    const RMLIGHTGLOW_RECORD &g = g_sLightglow;
    if (!g.enabled || g.count <= 0 || !g.drawArray) return false;
    return ScriptControl.sceneLive != 0 || sLightglowDuringGameplay != 0 || Game.state == GAMESTATE_GOALKICK ||
           REPLAY_playbackActive() != 0;
}

// Square n of the arrays: corners at k x 90 degrees + rotation around the
// point, at distance size, in the view plane.
void drawQuad(int32_t n, const COORD3 &p, int32_t half, float size, int32_t alpha, float degrees) {
    RMLIGHTGLOW_RECORD &g = g_sLightglow;
    // Clamping comes first because the look may give a negative or large alpha, which would spill
    // into other bytes of the packed colour. Alpha and rim colours are then halved: 255 becomes
    // 128 and 220 becomes 110.
    if (alpha < 0) alpha = 0;
    if (alpha > 255) alpha = 255;
    const uint32_t colour = static_cast<uint32_t>((alpha + 1) / 2) << 24 |
                            static_cast<uint32_t>(g_iBlueRim / 2) << 16 |
                            static_cast<uint32_t>(g_iGreenRim / 2) << 8 | static_cast<uint32_t>(g_iRedRim / 2);
    COORD4 corner[4], uv[4];
    for (int32_t k = 0; k < 4; ++k) {
        // Only the corners take the rotation, while the texture coordinates stay fixed, so the
        // image turns with the square.
        const float a = (static_cast<float>(k) * 90.0f + degrees) * PI / 180.0f;
        corner[k] = COORD4{p.x + size * std::cos(a), p.y + size * std::sin(a), p.z, 1.0f};
        // cos and sin of k x 90 degrees, exactly
        const float c = k == 1 || k == 3 ? 0.0f : (k == 0 ? 1.0f : -1.0f);
        const float s = k == 0 || k == 2 ? 0.0f : (k == 1 ? 1.0f : -1.0f);
        // Picks the upper or lower half of the texture: v runs from 0 to 0.5 for half 0 (the halo)
        // and from 0.5 to 1 for half 1 (the streak).
        uv[k] = COORD4{(c + 1.0f) / 2.0f, (1.0f - (s + 1.0f) / 2.0f) / 2.0f + static_cast<float>(half) / 2.0f, 1.0f,
                       0.0f};
    }
    static const int32_t order[6] = {0, 1, 2, 0, 2, 3};
    for (int32_t v = 0; v < 6; ++v) {
        g.coords[6 * n + v] = corner[order[v]];
        g.uvs[6 * n + v] = uv[order[v]];
        g.colours[6 * n + v] = colour;
    }
}
}  // namespace

// The percentage is taken of 150 glows, not of n. At 50 the cap is 75, so 60 glows all stay and
// 200 are cut to 75. The 64-bit product keeps a large percentage from overflowing.
int32_t RMLIGHTGLOW_capCount(int32_t n, int32_t percentage) {
    if (percentage < 0) percentage = 0;
    const int32_t cap = static_cast<int32_t>(static_cast<int64_t>(percentage) * 150 / 100);
    if (n < 0) n = 0;
    return n < cap ? n : cap;
}

// Works out size and alphas from the glow's screen position S and the screen's half size C, whose
// entries must not be 0. s0 is the base size and k the streak strength.
RMLIGHTGLOW_LOOK RMLIGHTGLOW_look(const float *S, const float *C, float s0, float k) {
    RMLIGHTGLOW_LOOK l;
    const float dx = S[0] - C[0], dy = S[1] - C[1];
    // This is 1 at the middle of the screen, falls to 0 at an edge, and is negative past one edge.
    // Halfway out on both axes it is 0.75 * 0.75 = 0.5625.
    l.e = (1.0f - dx * dx / (C[0] * C[0])) * (1.0f - dy * dy / (C[1] * C[1]));
    // Doubles the size in the middle and leaves s0 at the edge; the lower bound takes over once e
    // drops below -0.3.
    const float grown = s0 + s0 * l.e, least = 0.7f * s0;
    l.size = grown > least ? grown : least;
    const int32_t maxAlpha = static_cast<int32_t>(fRMLIGHTGLOW_MAX_ALPHA);
    int32_t a = static_cast<int32_t>(static_cast<float>(g_iAlpha) * l.e);
    if (a > maxAlpha) a = maxAlpha;
    // The floor keeps a halo from fading out near the edges. With g_iAlpha at 160 and e at 0.5625
    // the result would be 90, so 128 is used; in the middle it is 160.
    const int32_t haloFloor = static_cast<int32_t>(static_cast<float>(g_iAlpha) * 0.8f);
    l.haloAlpha = static_cast<int32_t>(static_cast<float>(a > haloFloor ? a : haloFloor) * g_fMult1);
    int32_t b = static_cast<int32_t>(k * l.e);
    if (b > maxAlpha) b = maxAlpha;
    const int32_t streakFloor = static_cast<int32_t>(0.8f * k);
    l.streakAlpha = static_cast<int32_t>(static_cast<float>(b > streakFloor ? b : streakFloor) * g_fMult2);
    return l;
}

void RMLIGHTGLOW_init(void *object) {
    // Frees the previous match's arrays before the record is overwritten below, which would
    // otherwise lose the pointers.
    RMLIGHTGLOW_purge(nullptr);
    fRMLIGHTGLOW_MAX_ALPHA = 200.0f;
    g_iAlpha = 160;
    g_iRedRim = g_iGreenRim = g_iBlueRim = 220;
    g_fSpin = 1.0f;
    g_fMult1 = g_fMult2 = 1.0f;
    g_fRotate = g_fRotateOld = 1.0f;
    g_fRandSize = g_fRandSizeOld = 0.7f;
    RMLIGHTGLOW_RECORD &g = g_sLightglow;
    g = RMLIGHTGLOW_RECORD{};
    g.enabled = gWVWorld.bNight == 1 ? 1 : 0;
    if (!g.enabled) return;  // a day match makes nothing
    if (VAR_exists("RMCONFIG_DATA/LIGHTGLOWS_ENABLED_PERCENTAGE"))
        VAR_bindIntVariable("RMCONFIG_DATA/LIGHTGLOWS_ENABLED_PERCENTAGE", &g_nLGPercentage);
    int32_t cursor = 0;
    RMEFFECTS_initCursor("lightglow", &cursor);
    const int32_t count = RMLIGHTGLOW_capCount(RMEFFECTS_getNumEffect("lightglow", &cursor), g_nLGPercentage);
    // Leaves the module enabled but with a count of 0, which wanted turns away.
    if (count <= 0) return;
    g.streak = array<float>("spin rate array for light glow", count);
    g.rotation = array<float>("random rotation array for light glow", count);
    g.baseSize = array<float>("size array of light glow", count);
    g.randomSize = array<float>("Random size array of light glow", count);
    g.position = array<float>("position array of light glow", 3 * count);
    g.uvs = array<COORD4>("UV array for light glow", count * RMLIGHTGLOW_VERTICES_PER_GLOW + 12);
    g.coords = array<COORD4>("coord array for light glow", count * RMLIGHTGLOW_VERTICES_PER_GLOW + 12);
    g.colours = array<uint32_t>("colour array for light glow", count * RMLIGHTGLOW_VERTICES_PER_GLOW + 12);
    if (!g.streak || !g.rotation || !g.baseSize || !g.randomSize || !g.position || !g.uvs || !g.coords ||
        !g.colours) {
        freeArrays();
        g.enabled = 0;
        return;
    }
    int32_t made = 0;
    while (made < count) {
        const RMEFFECT *e = RMEFFECTS_getNext("lightglow", &cursor);
        // The list may end early, so g.count takes the number actually read, not the number
        // allocated for.
        if (!e) break;
        const int32_t i = made;
        std::memcpy(&g.position[3 * i], e->A, 3 * sizeof(float));
        g.baseSize[i] = e->C[0] * 100.0f;
        float r = fRand();
        const float q = fRand();
        // q is drawn anew for each glow, so the spacing varies along the list; glow 0 always
        // qualifies. An enlarged r of 1.3 becomes 2 * 1.69 = 3.38, which also moves it into the
        // strongest streak range.
        if (i % spacing(count, 2.0f * q + 1.0f) == 0) r = 2.0f * r * r;
        g.randomSize[i] = r;
        g.streak[i] = (fRand() - 1.0f) * streakScale(r);
        g.rotation[i] = (fRand() - 1.0f) * g_fRotate;
        ++made;
    }
    g.count = made;
    SGR_TexObj *set = object ? SGR_getTexObj(static_cast<SGR_Obj *>(object), nullptr) : nullptr;
    g.texture = set ? SGRTEX_getTexture(set, GLOW) : nullptr;
    if (g.texture) g.drawArray = SGRDA_createTex(g.texture, g.uvs, g.coords, g.colours);
    if (!g.drawArray) {
        g.enabled = 0;  // without its texture the module rests for the match
        return;
    }
    if (VAR_exists("RMCONFIG_DATA/LIGHTGLOWS_ENABLED_DURING_GAMEPLAY"))
        VAR_bindIntVariable("RMCONFIG_DATA/LIGHTGLOWS_ENABLED_DURING_GAMEPLAY", &sLightglowDuringGameplay);
    // The squares are drawn over the scene whatever its depth, and leave the depth buffer
    // untouched for later drawing.
    SGRDA_enableZTest(g.drawArray, 0);
    SGRDA_enableZWrite(g.drawArray, 0);
    SGRDA_setBlendFunc(g.drawArray, 1);
}

// Rolls size, streak and rotation again after g_fRandSize has changed. The streak range is chosen
// from r before that factor is applied, so the tuning value scales the size alone.
void RMLIGHTGLOW_reRandomizeSize() {
    RMLIGHTGLOW_RECORD &g = g_sLightglow;
    for (int32_t i = 0; i < g.count; ++i) {
        g.rotation[i] = (fRand() - 1.0f) * g_fRotate;
        float r = fRand();
        const float q = fRand();
        if (i % spacing(g.count, static_cast<float>(static_cast<int32_t>(2.0f * q) + 1)) == 0) r = r * 2.0f * r;
        g.randomSize[i] = r * g_fRandSize;
        const float scale = r - 1.0f <= 0.4f ? 5.0f : (r - 1.0f <= 1.0f ? 100.0f : 220.0f);
        g.streak[i] = (fRand() - 1.0f) * scale;
    }
}

void RMLIGHTGLOW_reRandomizeRotation() {
    RMLIGHTGLOW_RECORD &g = g_sLightglow;
    for (int32_t i = 0; i < g.count; ++i) g.rotation[i] = (fRand() - 1.0f) * 360.0f * g_fRotate;
}

void RMLIGHTGLOW_render(void *) {
    RMLIGHTGLOW_RECORD &g = g_sLightglow;
    if (!wanted()) return;
    // init sets the old and current values equal, so nothing is rolled again until a tuning value
    // changes. Size goes first because it also rewrites the rotations; if both changed, the
    // rotation pass has the last word.
    if (g_fRandSize != g_fRandSizeOld) {
        RMLIGHTGLOW_reRandomizeSize();
        g_fRandSizeOld = g_fRandSize;
    }
    if (g_fRotate != g_fRotateOld) {
        RMLIGHTGLOW_reRandomizeRotation();
        g_fRotateOld = g_fRotate;
    }
    MATRIX4 V, P, VP;
    SGR_getModelViewMatrix(&V);
    SGR_getPerspectiveMatrix(&P);
    MATRIX4_mult(&V, &P, &VP);
    const float C[2] = {static_cast<float>(SCREENwidth) / 2.0f, static_cast<float>(SCREENheight) / 2.0f};
    // Must come before the lock, and keeps RMLIGHTGLOW_look from dividing by zero when the screen
    // has no size.
    if (!(C[0] > 0.0f) || !(C[1] > 0.0f)) return;
    SGRDA_lock(g.drawArray);
    int32_t squares = 0;
    for (int32_t i = 0; i < g.count; ++i) {
        const COORD3 world = {g.position[3 * i], g.position[3 * i + 1], g.position[3 * i + 2]};
        float S[2];
        // Glows that can't be projected are skipped without using up a square, so the filled part
        // of the arrays has no gaps.
        if (!RMEFFECTSMATH_convert3DtoScr(&VP, C, &world, S)) continue;
        COORD3 view;
        MATRIX4_vect3mult3(&world, &V, &view);
        const float s0 = g.baseSize[i] * g.randomSize[i];
        const RMLIGHTGLOW_LOOK l = RMLIGHTGLOW_look(S, C, s0, g.streak[i]);
        drawQuad(squares++, view, 0, l.size, l.haloAlpha, 0.0f);
        const float dx = S[0] - C[0];
        COORD3 streakAt = view;
        // Shifts the streak sideways against the sign of dx, by nothing in the middle of the
        // screen and more towards the edges. With s0 = 200 and e = 0.5 the shift is 25 units.
        streakAt.x += -(dx > 0.0f ? 1.0f : -1.0f) * (1.0f - l.e) * s0 / 4.0f;
        drawQuad(squares++, streakAt, 1, l.size, l.streakAlpha, g.rotation[i]);
    }
    SGRDA_unlock(g.drawArray);
    if (squares > 0) {
        SGR_setModelViewMatrix(&identitymatrix4);  // the squares are in view space
        // Two triangles per square: 10 visible glows make 20 squares and 40 triangles. The view
        // matrix is put back afterwards for whatever is drawn next.
        SGRDA_render(g.drawArray, 2 * squares);
        SGR_setModelViewMatrix(&V);
    }
}

// With the count at 0 and no draw array, a later render returns at once in wanted.
void RMLIGHTGLOW_purge(void *) {
    freeArrays();
    g_sLightglow.count = 0;
    g_sLightglow.drawArray = nullptr;
}
