// Crowd smoke flares; see rmsmokeflare.h.
#include "cmn/src/rm/rmsmokeflare.h"

#include <cstring>

#include "cmn/src/ai/script/script.h"
#include "cmn/src/rm/rmeffects.h"
#include "cmn/src/rm/rmeffectsmath.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wvworld.h"
#include "core/calllog.h"
#include "core/mem.h"
#include "core/print.h"
#include "core/random.h"

// Turns the "smoke" placements into particle emitters, draws them and makes them drift around
// their spots. RMSMOKEFLARE_init fills g_SmokeFlare with rest positions and loaded effects,
// matched index for index; RMSMOKEFLARE_render draws that set and then moves the emitters for the
// next frame; RMSMOKEFLARE_purge releases it. A count of zero makes render return at once, so an
// init that finds no spots or no memory leaves nothing else to handle. The sway angle and height
// are shared by the whole set and restart with init.
RMSMOKEFLARESET g_SmokeFlare = {0, nullptr, nullptr};
int32_t sSmokeFlaresDuringGameplay = 1, g_nSMPercentage = 100;
float g_Angle = 0.0f, g_AngleRange = 6.0f, g_fAngleSpeed = 0.4f, g_fupDown = 0.0f, g_fupDownRange = 2.0f,
      g_fupDownSpeed = 0.05f, g_fupDownDir = 1.0f;
int32_t g_bInited = 0;
char g_LargeMaps[4][RMSMOKEFLARE_MAPBYTES] = {"data/lg_white.pfx", "data/lg_blue.pfx", "data/lg_pink.pfx",
                                              "data/lg_green.pfx"};
char g_MediumMaps[2][RMSMOKEFLARE_MAPBYTES] = {"data/md_blue.pfx", "data/md_pink.pfx"};
char g_SmallMaps[4][RMSMOKEFLARE_MAPBYTES] = {"data/sm_white.pfx", "data/sm_blue.pfx", "data/sm_pink.pfx",
                                              "data/sm_green.pfx"};

namespace {

// A cleared block (the allocator hands blocks out as they are).
void *cleared(const char *tag, size_t size) {
    void *p = MEM_alloc(tag, static_cast<int32_t>(size), 0);
    if (p) std::memset(p, 0, size);
    return p;
}

constexpr float DEG = 0.017453f;

// A scripted sequence is playing and asks for full detail.
bool scriptFullDetail() { return ScriptControl.detail[0] != 0 && ScriptControl.live != 0; }

// The corners are taken to run c[0] (+x, +z), c[1] (-x, +z), c[2] (-x, -z), c[3] (+x, -z). Each
// box starts at one edge between two corners and reaches 10000 units outwards, so neighbouring
// boxes overlap outside the corners.
void addWindBoxes() {
    const auto &c = gWVWorld.cornerFlags;
    const float M = 10000.0f, top = 2000.0f;
    const struct {
        COORD3 minimum, maximum, acceleration;
    } boxes[4] = {
        {{c[1].position.x - M, c[1].position.y, c[1].position.z}, {c[0].position.x + M, top, c[0].position.z + M},
         {-1.1f, 0.0f, -0.4f}},
        {{c[2].position.x - M, c[2].position.y, c[2].position.z - M}, {c[1].position.x, top, c[1].position.z + M},
         {0.1f, 0.0f, 1.5f}},
        {{c[2].position.x - M, c[2].position.y, c[2].position.z - M}, {c[3].position.x + M, top, c[3].position.z},
         {1.2f, 0.0f, 0.5f}},
        {{c[3].position.x, c[3].position.y, c[3].position.z - M}, {c[0].position.x + M, top, c[0].position.z + M},
         {0.0f, 0.0f, -1.3f}},
    };
    for (const auto &b : boxes) RMENVIRONMENT_AddDrifterVolume(&b.minimum, &b.maximum, &b.acceleration);
}

}  // namespace

// Dropping eight bits of a 32-bit draw leaves 24, which a float holds exactly, so the result
// cannot round up to 1.
float rand1() { return static_cast<float>(random() >> 8) * (1.0f / 16777216.0f); }

const char *RMSMOKEFLARE_fileFor(float height, float r) {
    // For r = 0.6 this gives index 2 of four files or index 1 of two. The clamp keeps the index
    // inside the table even for an r outside [0, 1).
    auto pick = [r](int32_t n) {
        const int32_t i = static_cast<int32_t>(static_cast<float>(n) * r);
        return i < 0 ? 0 : i >= n ? n - 1 : i;
    };
    if (height < 300.0f) return g_LargeMaps[pick(4)];
    if (height < 600.0f) return g_MediumMaps[pick(2)];
    return g_SmallMaps[pick(4)];
}

void RMSMOKEFLARE_init(void *object) {
    CALLLOG_add("RMSMOKEFLARE_init");
    sSmokeFlaresDuringGameplay = 1;
    VAR_bindIntVariable("RMCONFIG_DATA/FLARES_ENABLED_DURING_GAMEPLAY", &sSmokeFlaresDuringGameplay);
    g_Angle = 0.0f;
    g_AngleRange = 6.0f;
    g_fAngleSpeed = 0.4f;
    g_fupDown = 0.0f;
    g_fupDownRange = 2.0f;
    g_fupDownSpeed = 0.05f;
    g_fupDownDir = 1.0f;
    g_bInited = 0;
    g_SmokeFlare = {0, nullptr, nullptr};
    int32_t cursor = 0;
    RMEFFECTS_initCursor("smoke", &cursor);
    int32_t count = RMEFFECTS_getNumEffect("smoke", &cursor);
    g_nSMPercentage = 100;
    VAR_bindIntVariable("RMCONFIG_DATA/FLARES_ENABLED_PERCENTAGE", &g_nSMPercentage);
    // The percentage is taken of ten flares, not of the placements found: 100 allows 10 and 25
    // allows 2 (2.5 cut down). A smaller placement count stays as it is, and zero or a negative
    // percentage gives none.
    const float limit = static_cast<float>(g_nSMPercentage) * 10.0f * 0.01f;
    if (limit < static_cast<float>(count)) count = limit > 0.0f ? static_cast<int32_t>(limit) : 0;
    if (count <= 0) return;
    addWindBoxes();
    auto *effects = static_cast<RMPARTICLEEFFECT *>(
        cleared("Particle Structure for Smoke Flares", sizeof(RMPARTICLEEFFECT) * static_cast<size_t>(count)));
    auto *positions = static_cast<COORD4 *>(
        cleared("Position array of Smoke Flares", sizeof(COORD4) * static_cast<size_t>(count)));
    // g_SmokeFlare is still empty here, so after this return render and purge find nothing to work
    // on.
    if (!effects || !positions) {
        PRINT_string(PRINT_ALERT, "RMSMOKEFLARE: no memory for %d flares\n", static_cast<int>(count));
        if (effects) MEM_free(effects);
        if (positions) MEM_free(positions);
        return;
    }
    g_SmokeFlare = {static_cast<uint16_t>(count), positions, effects};
    int32_t placed = 0;
    // The count is tested before the next record is fetched, so at most count emitters are loaded
    // into the arrays.
    for (const RMEFFECT *r; placed < count && (r = RMEFFECTS_getNext("smoke", &cursor)) != nullptr; ++placed) {
        COORD4 &p = positions[placed];
        p = {r->A[0], r->A[1], r->A[2], 1.0f};
        RMPARTICLE_loadEmitter(object, RMSMOKEFLARE_fileFor(p.y, rand1()), "par1", &effects[placed]);
        RMPARTICLE_move(&effects[placed], -1, p.x, p.y, p.z);
    }
    // If the records ran out early, the tail of effects was never loaded; the lower count keeps
    // render and purge away from it.
    g_SmokeFlare.count = static_cast<uint16_t>(placed);
}

void RMSMOKEFLARE_render(void *object) {
    RMSMOKEFLARESET &s = g_SmokeFlare;
    // Either a full-detail script or the gameplay setting is enough to draw.
    if ((!scriptFullDetail() && !sSmokeFlaresDuringGameplay) || s.count == 0) return;
    if (!g_bInited) {
        // Pre-run, so that the smoke is already up when it is first seen.
        for (int32_t step = 0; step < s.count * 100; ++step) {
            RMPARTICLE_updateTimer(1);
            for (int32_t i = 0; i < s.count; ++i) RMPARTICLE_renderEmitter(object, &s.effects[i], 1);
        }
        g_bInited = 1;
    }
    RMPARTICLE_setDrawMatrix();
    for (int32_t i = 0; i < s.count; ++i) {
        RMPARTICLE_renderEmitter(object, &s.effects[i], 0);
        const COORD4 &p = s.positions[i];
        const float a = g_Angle * DEG;
        // The offset is taken from the stored rest position, so the sway never adds up into a
        // lasting drift. The angle advances per emitter, not per frame: ten flares turn it 4
        // degrees a frame, and neighbours sit 0.4 degrees apart on the circle.
        RMPARTICLE_move(&s.effects[i], -1, p.x + RMEFFECTSMATH_fCos(a) * g_AngleRange, p.y + g_fupDown,
                        p.z + RMEFFECTSMATH_fSin(a) * g_AngleRange);
        g_Angle += g_fAngleSpeed;
        if (g_Angle >= 360.0f) g_Angle = 0.0f;
        // The direction flips once the height has left 0 to g_fupDownRange, so it overshoots by
        // about one step before it turns back.
        if (g_fupDown < 0.0f || g_fupDown > g_fupDownRange) g_fupDownDir = -g_fupDownDir;
        g_fupDown += g_fupDownSpeed * g_fupDownDir;
    }
    RMPARTICLE_resetDrawMatrix();
}

void RMSMOKEFLARE_purge(void *) {
    CALLLOG_add("RMSMOKEFLARE_purge");
    RMSMOKEFLARESET &s = g_SmokeFlare;
    // Emitters are purged before the array that holds them is freed. The cleared set at the end
    // makes a second purge do nothing.
    for (int32_t i = 0; s.effects && i < s.count; ++i) RMPARTICLE_purgeEmitter(&s.effects[i]);
    if (s.effects) MEM_free(s.effects);
    if (s.positions) MEM_free(s.positions);
    s = {0, nullptr, nullptr};
}
