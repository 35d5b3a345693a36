// Light shafts; see rmgodray.h.
#include "cmn/src/rm/rmgodray.h"

#include <cmath>
#include <cstring>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/script/script.h"
#include "cmn/src/rep/replay.h"
#include "cmn/src/rm/rmeffects.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wvworld.h"
#include "core/matrix.h"
#include "core/mem.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgr_da.h"
#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgr_tex.h"
#include "lib/sgr/sgrd.h"

// Builds the light shafts of a night match and draws them in two passes over the scene.
// RMGODRAY_init turns the "godray" placements into beam records; the first pass makes a
// thinned-out drawing copy of each beam in RMGODRAY_config, which both passes then read, so pass 1
// has to run before pass 2. For each beam _drawRay fills the vertex arrays in g_sGodRay. Those
// arrays are shared by all beams, so one beam is rendered before the next is built.
RMGODRAY_STATE g_sGodRay;
RMGODRAY_BEAM RMGODRAY_config[RMGODRAY_BEAMS];
int32_t bRender;
int32_t sGodraysDuringGameplay = 1;
float fFade, newfQuadSpread, newfDistancetoLight;
int32_t nNewred, nNewgreen, nNewblue, nNewalpha;
int32_t counter;

namespace {
constexpr uint32_t GODR = 0x474F4452u;  // "GODR"
constexpr float DEG = 3.14159265358979f / 180.0f;
// Marks beams whose drawing copy is made. Cleared together with counter in RMGODRAY_init, so that
// new records get new copies.
bool adjusted[RMGODRAY_BEAMS];

int32_t clampColour(float v) {
    // Written as a negated test so that NaN also gives 0; the cast below only sees values from 0
    // to 255.
    if (!(v > 0.0f)) return 0;
    return v > 255.0f ? 255 : static_cast<int32_t>(v);
}

// bRender, set for night matches, is required; after that any one of the four conditions is
// enough.
bool wanted() {
    if (!bRender) return false;
    return ScriptControl.sceneLive != 0 || sGodraysDuringGameplay != 0 || Game.state == GAMESTATE_GOALKICK ||
           REPLAY_playbackActive() != 0;
}

void draw(int32_t i, int32_t pass, const MATRIX4 &camera) {
    RMGODRAY_STATE &g = g_sGodRay;
    // The arrays are written between lock and unlock, and rendered only after the unlock.
    SGRDA_lock(g.drawArray);
    if (pass == 0 && !adjusted[i] && counter < g.count) {
        _applyQuality(i);
        adjusted[i] = true;
        ++counter;
    }
    MATRIX4 beam, view;
    RMGODRAY_beamMatrix(&g.beams[i], &beam);
    // Row vectors: a point goes through the beam's matrix first, then the camera's, so view takes
    // beam space straight to view space.
    MATRIX4_mult(&beam, &camera, &view);
    // Each beam starts again at vertex 0 of the shared arrays.
    g.beams[i].cursor = 0;
    const int32_t triangles = _drawRay(&view, pass, i);
    SGRDA_unlock(g.drawArray);
    if (triangles > 0) SGRDA_render(g.drawArray, triangles);
}

void renderPass(int32_t pass) {
    RMGODRAY_STATE &g = g_sGodRay;
    if (!g.drawArray || !g.beams || g.count <= 0 || !wanted()) return;
    MATRIX4 kept;
    // Read before the identity replaces it: kept serves both as the camera for the beams and as
    // the matrix to restore.
    SGR_getModelViewMatrix(&kept);
    // The squares are built in view space.
    SGR_setModelViewMatrix(&identitymatrix4);
    for (int32_t i = 0; i < g.count; ++i) draw(i, pass, kept);
    SGR_setModelViewMatrix(&kept);
}
}  // namespace

void RMGODRAY_beamMatrix(const RMGODRAY_BEAM *b, MATRIX4 *out) {
    // A turn about x followed by one about y, with the light as translation. The third row is the
    // beam's direction: rotX of 90 degrees makes it (0, -1, 0), straight down.
    const float ca = std::cos(b->rotX), sa = std::sin(b->rotX);
    const float cb = std::cos(b->rotY), sb = std::sin(b->rotY);
    *out = identitymatrix4;
    MATRIX4 &m = *out;
    m[0] = cb;
    m[1] = 0.0f;
    m[2] = -sb;
    m[4] = sa * sb;
    m[5] = ca;
    m[6] = sa * cb;
    m[8] = ca * sb;
    m[9] = -sa;
    m[10] = ca * cb;
    m[12] = b->light[0];
    m[13] = b->light[1];
    m[14] = b->light[2];
}

void _applyQuality(int32_t i) {
    if (i < 0 || i >= g_sGodRay.count) return;
    RMGODRAY_BEAM &c = RMGODRAY_config[i];
    // Starts from the untouched record each time, so a repeated call does not thin the beam twice.
    c = g_sGodRay.beams[i];
    if (gWVWorld.nWeather != 1) {
        c.growth = newfQuadSpread;
        c.firstDistance = newfDistancetoLight;
    }
    const int32_t n = c.squares;
    // Fewer squares, spaced wider and made brighter, cover the same length. With 4 squares,
    // quality 0.85 and spacing 700: 3.4 becomes 3, k is 0.75, the spacing 933.3, and a red of 200
    // becomes 266, held at 255. Alpha is not scaled.
    const int32_t fewer = static_cast<int32_t>(static_cast<float>(n) * c.quality);
    if (n <= 0 || fewer <= 0) return;  // nothing to spread the light over
    const float k = static_cast<float>(fewer) / static_cast<float>(n);
    c.squares = fewer;
    c.spacing /= k;
    for (int32_t ch = 0; ch < 3; ++ch) c.colour[ch] = clampColour(static_cast<float>(c.colour[ch]) / k);
}

int32_t _drawRay(const MATRIX4 *view, int32_t pass, int32_t i) {
    RMGODRAY_STATE &g = g_sGodRay;
    if (i < 0 || i >= g.count) return 0;
    const RMGODRAY_BEAM &c = RMGODRAY_config[i];
    // How far the beam's axis points towards the viewer, as view space looks along -z. With fFade
    // at -0.48 a beam below 0.48 is skipped, and one at 0.9 is drawn with F = 0.42.
    const float m22 = (*view)[10];
    if (!(m22 >= -fFade)) return 0;  // turned away from the camera
    float F = m22 + fFade;
    if (F > 1.0f) F = 1.0f;
    float nearZ = 0.0f;
    SGR_getPerspectiveSettings(nullptr, &nearZ, nullptr);
    const float nearFade = g.beams[i].nearFade;
    int32_t &cursor = g.beams[i].cursor;
    int32_t triangles = 0;
    const int32_t n = c.squares;
    for (int32_t j = 0; j < n; ++j) {
        // The middle square belongs to the first pass: of 3 squares, 0 and 1 are drawn in pass 0
        // and 2 in pass 1.
        if ((j <= n / 2 ? 0 : 1) != pass) continue;
        const float z = c.firstDistance + static_cast<float>(j) * c.spacing;
        COORD4 P;
        const COORD4 axis = {0.0f, 0.0f, z, 1.0f};
        MATRIX4_vect4mult(&axis, view, &P);
        // Fades in over nearFade units beyond the near plane: with the plane at 100 and a fade of
        // 400, a square 300 away gets (300 - 100) / 400 = 0.5.
        float N = nearFade > 0.0f ? (-P.z - nearZ) / nearFade : 1.0f;
        if (!(N >= 0.0f)) continue;  // nearer than the near plane
        if (N > 1.0f) N = 1.0f;
        // A square takes 6 vertices, so the arrays hold 32 squares.
        if (cursor + 6 > RMGODRAY_VERTICES) break;
        const float s = c.halfSize + z * c.growth;
        const float k = F * N;
        // The draw array takes half-range colours with red in the low byte: 255 becomes 127 here,
        // and an alpha of 255 becomes 128.
        const uint32_t r = static_cast<uint32_t>(clampColour(static_cast<float>(c.colour[0]) * k)) / 2;
        const uint32_t gr = static_cast<uint32_t>(clampColour(static_cast<float>(c.colour[1]) * k)) / 2;
        const uint32_t b = static_cast<uint32_t>(clampColour(static_cast<float>(c.colour[2]) * k)) / 2;
        const int32_t a = c.colour[3] < 0 ? 0 : (c.colour[3] > 255 ? 255 : c.colour[3]);
        const uint32_t colour = static_cast<uint32_t>((a + 1) / 2) << 24 | b << 16 | gr << 8 | r;
        // Two triangles around P. The offsets are added in view space, which is what keeps the
        // square facing the camera.
        const float corner[6][2] = {{-s, -s}, {s, s}, {-s, s}, {-s, -s}, {s, -s}, {s, s}};
        const float uv[6][2] = {{0, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}};
        for (int32_t v = 0; v < 6; ++v) {
            g.coords[cursor] = COORD4{P.x + corner[v][0], P.y + corner[v][1], P.z, 1.0f};
            g.uvs[cursor] = COORD4{uv[v][0], uv[v][1], 1.0f, 0.0f};
            g.colours[cursor] = colour;
            ++cursor;
        }
        triangles += 2;
    }
    return triangles;
}

void RMGODRAY_init(void *object) {
    // Frees the beams of an earlier init; without it they would leak, as the pointer is
    // overwritten below.
    RMGODRAY_purge(nullptr);
    RMGODRAY_STATE &g = g_sGodRay;
    fFade = -0.48f;
    newfQuadSpread = 2.9f;
    newfDistancetoLight = 244.0f;
    // A day match after a night match draws no shafts.
    bRender = gWVWorld.bNight == 1 ? 1 : 0;
    int32_t cursor = 0;
    RMEFFECTS_initCursor("godray", &cursor);
    int32_t n = RMEFFECTS_getNumEffect("godray", &cursor);
    // RMGODRAY_config has room for 20 beams only.
    if (n > RMGODRAY_BEAMS) n = RMGODRAY_BEAMS;
    if (n > 0) {
        g.beams = static_cast<RMGODRAY_BEAM *>(
            MEM_alloc("Create godray configurations", n * static_cast<int32_t>(sizeof(RMGODRAY_BEAM)), 0));
    }
    int32_t made = 0;
    while (g.beams && made < n) {
        const RMEFFECT *e = RMEFFECTS_getNext("godray", &cursor);
        if (!e) break;
        RMGODRAY_BEAM &b = g.beams[made];
        b = RMGODRAY_BEAM{};
        std::memcpy(b.light, e->A, sizeof b.light);
        for (int32_t ch = 0; ch < 4; ++ch) b.colour[ch] = static_cast<int32_t>(e->D[ch]);
        b.firstDistance = 244.0f;
        b.squares = 4;
        b.spacing = 700.0f;
        b.halfSize = 50.0f;
        b.growth = 5.0f;
        b.rotX = e->B[0] * DEG;
        b.rotY = e->B[1] * DEG;
        b.one = 1.0f;
        b.quality = 0.85f;
        b.nearFade = 400.0f;
        RMGODRAY_config[made] = b;
        ++made;
    }
    // The number of records filled, which is less than n if the placements ran out early and 0 if
    // the allocation failed.
    g.count = made;
    SGR_TexObj *set = object ? SGR_getTexObj(static_cast<SGR_Obj *>(object), nullptr) : nullptr;
    g.texture = set ? SGRTEX_getTexture(set, GODR) : nullptr;
    if (g.texture) g.drawArray = SGRDA_createTex(g.texture, g.uvs, g.coords, g.colours);
    if (g.drawArray) {
        // The shafts neither test nor write depth, so they do not hide one another or anything
        // drawn later.
        SGRDA_enableZTest(g.drawArray, 0);
        SGRDA_enableZWrite(g.drawArray, 0);
        SGRDA_setBlendFunc(g.drawArray, 1);
    }
    if (made > 0) {
        nNewred = g.beams[0].colour[0];
        nNewgreen = g.beams[0].colour[1];
        nNewblue = g.beams[0].colour[2];
        nNewalpha = g.beams[0].colour[3];
    }
    counter = 0;
    std::memset(adjusted, 0, sizeof adjusted);
    if (VAR_exists("RMCONFIG_DATA/GODRAYS_ENABLED_DURING_GAMEPLAY"))
        VAR_bindIntVariable("RMCONFIG_DATA/GODRAYS_ENABLED_DURING_GAMEPLAY", &sGodraysDuringGameplay);
}

void RMGODRAY_renderpass1(void *) { renderPass(0); }
void RMGODRAY_renderpass2(void *) { renderPass(1); }

void RMGODRAY_purge(void *) {
    RMGODRAY_STATE &g = g_sGodRay;
    g.count = 0;
    if (g.beams) MEM_free(g.beams);
    // Cleared so that a second purge frees nothing; with count at 0 the render passes return at
    // once.
    g.beams = nullptr;
    g.drawArray = nullptr;  // the render layer deletes its draw arrays with the scene
    g.texture = nullptr;
}
