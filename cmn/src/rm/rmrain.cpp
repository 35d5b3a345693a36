// Rain; see rmrain.h.
#include "cmn/src/rm/rmrain.h"

#include <cstdio>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/script/script.h"
#include "cmn/src/be/bemenu.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/rm/rmconfig.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wvworld.h"
#include "core/calllog.h"
#include "core/matrix.h"
#include "core/mem.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgr_obj.h"
#include "ps2/src/rm/rmrain_ps2.h"

// Keeps a cube of rain blocks and feeds the visible ones to the platform renderer. RMRAIN_init
// copies a configuration row, binds the keys over it and builds the blocks, so it must run before
// RMRAIN_render. Each frame RMRAIN_render sets the drop budget and finds the camera, then
// _updateRain scrolls the offset, culls the blocks and shares out the drops. Both work on the
// shared gRain and gRainConfig.
RMRAIN gRain;
RMRAINCONFIG gRainConfig;

// The values are positional and must follow the field order of RMRAINCONFIG. The rows differ in
// the on flag and the colours alone, and RMRAIN_init overwrites that flag after copying a row.
#define RAINROW(on, alpha0, grey1, alpha1) \
    {on, 1000.0f, 4096, 5, {0.75f, 5.0f, 0.7f}, 1.0f, {176, 176, 176, alpha0}, {grey1, grey1, grey1, alpha1}, \
     4.0f, 1.0f, 0}
const RMRAINCONFIG sRainPlatformConfig[6] = {RAINROW(1, 20, 48, 11), RAINROW(0, 24, 48, 19), RAINROW(1, 20, 48, 11),
                                             RAINROW(0, 24, 72, 19), RAINROW(0, 24, 48, 19), RAINROW(1, 24, 72, 19)};
#undef RAINROW

namespace {

int32_t switchedOn;  // "RMCONFIG_DATA/RMRAIN_ENABLED"
int32_t lastDrops;

// Keeps the cube's shape within what can be built: a side count of 0 would
// divide by zero and a huge one would ask for its cube of blocks.
void saneShape() {
    if (gRainConfig.perSide < 1 || gRainConfig.perSide > RMRAIN_MAXPERSIDE) {
        const int32_t n = gRainConfig.perSide < 1 ? 1 : RMRAIN_MAXPERSIDE;
        std::printf("RMRAIN: %d blocks per side is out of range, using %d\n", gRainConfig.perSide, n);
        gRainConfig.perSide = n;
    }
    const float d = gRainConfig.depth;
    // The negated test also catches a depth that is not a number, which then becomes the minimum.
    if (!(d >= RMRAIN_MINDEPTH && d <= RMRAIN_MAXDEPTH)) {
        gRainConfig.depth = d > RMRAIN_MAXDEPTH ? RMRAIN_MAXDEPTH : RMRAIN_MINDEPTH;
        std::printf("RMRAIN: depth %g is out of range, using %g\n", static_cast<double>(d),
                    static_cast<double>(gRainConfig.depth));
    }
    if (gRainConfig.drops > RMRAIN_MAXDROPS) gRainConfig.drops = RMRAIN_MAXDROPS;
    if (gRainConfig.drops < 0) gRainConfig.drops = 0;
}

void freeBlocks() {
    MEM_free(gRain.blocks);
    gRain.blocks = nullptr;
    gRain.count = 0;
}

// Also run by the configuration callback, so the old blocks are freed first. The shape is
// corrected before the division by n.
void _createRainBlocks() {
    freeBlocks();
    saneShape();
    const int32_t n = gRainConfig.perSide;
    const float depth = gRainConfig.depth;
    const float b = depth / static_cast<float>(n);
    gRain.blockSize = b;
    const int32_t count = n * n * n;
    gRain.blocks = static_cast<RMRAINBLOCK *>(
        MEM_allocalign("Rain Blocks", static_cast<int32_t>(sizeof(RMRAINBLOCK)) * count, 16, 0, 0));
    // Count is still 0 and blocks null here, which makes RMRAIN_render return early.
    if (!gRain.blocks) return;
    gRain.count = count;
    int32_t at = 0;
    for (int32_t k = 0; k < n; ++k)
        for (int32_t j = 0; j < n; ++j)
            for (int32_t i = 0; i < n; ++i) {
                RMRAINBLOCK &r = gRain.blocks[at++];
                // Centres lie evenly round the origin: a depth of 1000 with 5 per side gives
                // blocks of 200 and centres at -400, -200, 0, 200 and 400.
                r.centre = {b * (static_cast<float>(i) + 0.5f) - depth / 2.0f,
                            b * (static_cast<float>(j) + 0.5f) - depth / 2.0f,
                            b * (static_cast<float>(k) + 0.5f) - depth / 2.0f, 1.0f};
                r.visible = 0;
            }
}

void bindKeys() {
    const struct {
        const char *key;
        int32_t *at;
    } ints[] = {{"RMCONFIG_DATA/RMRAIN_ENABLED", &switchedOn},
                {"RMCONFIG_DATA/RMRAIN_NUM_DROPS", &gRainConfig.drops},
                {"RMCONFIG_DATA/RMRAIN_NUM_BLOCKS_PER_SIDE", &gRainConfig.perSide}};
    // Keys that do not exist are not bound, so the copied row's values stand.
    for (const auto &k : ints)
        if (VAR_exists(k.key)) VAR_bindIntVariable(k.key, k.at);
    if (VAR_exists("RMCONFIG_DATA/RMRAIN_DEPTH")) VAR_bindFloatVariable("RMCONFIG_DATA/RMRAIN_DEPTH", &gRainConfig.depth);
}

void rmrain_configCB() {
    _createRainBlocks();
    RMRAIN_init_platform();
}

}  // namespace

void RMRAIN_init(void *) {
    CALLLOG_add("RMRAIN_init");
    const int32_t L = gWVWorld.nLightingType;
    // A lighting type outside 0 to 5 uses row 0.
    gRainConfig = sRainPlatformConfig[L >= 0 && L < 6 ? L : 0];
    switchedOn = 0;
    // Has to follow the row copy, which would overwrite bound values, and come before switchedOn
    // is read.
    bindKeys();
    gRainConfig.enabled = gWVWorld.nWeather == 1 && switchedOn != 0 ? 1 : 0;
    for (int32_t i = 0; i < 3; ++i) gRain.lastCamera[i] = gRain.offset[i] = 0.0f;
    _createRainBlocks();
    RMRAIN_init_platform();
    RMCONFIG_registerCB(rmrain_configCB);
}

void RMRAIN_purge(void *) {
    CALLLOG_add("RMRAIN_purge");
    RMRAIN_purge_platform();
    freeBlocks();
}

void _updateRain(const MATRIX4 *view, const COORD4 *camera) {
    float delta[3];
    const float cam[3] = {camera->x, camera->y, camera->z};
    for (int32_t i = 0; i < 3; ++i) {
        // Last minus current, so the rain shifts against the camera's movement.
        delta[i] = gRain.lastCamera[i] - cam[i];
        gRain.lastCamera[i] = cam[i];
    }
    const float f = gRainConfig.streakFactor;
    // With a still camera, a fall of (0.75, 5, 0.7) and a factor of 4 give (3, 20, 2.8); camera
    // movement is added on top.
    const COORD4 second = {gRainConfig.fall[0] * f + delta[0], gRainConfig.fall[1] * f + delta[1],
                           gRainConfig.fall[2] * f + delta[2], 1.0f};
    const float half = gRain.blockSize / 2.0f;
    for (int32_t i = 0; i < 3; ++i) {
        float &o = gRain.offset[i];
        // While a menu is shown the drops stop falling, but still follow the camera.
        if (gRainConfig.menuShown)
            o += delta[i];
        else
            o -= gRainConfig.fall[i] - delta[i];
        // Leaving one side re-enters at the opposite one and drops the excess: with half at 100,
        // -98 less a fall of 5 becomes 100. Even a large camera jump thus stays within half a
        // block.
        if (o > half)
            o = -half;
        else if (o < -half)
            o = half;
    }
    SGR_setBatchCullMatrix(view);
    int32_t visible = 0;
    for (int32_t b = 0; b < gRain.count; ++b) {
        RMRAINBLOCK &r = gRain.blocks[b];
        r.visible = SGR_batchSphereInView(&r.centre, half) ? 1 : 0;
        visible += r.visible;
    }
    lastDrops = 0;
    if (visible > 0) {
        // Whole drops per block: 1024 over 30 blocks gives 34 each and leaves 4 undrawn. The test
        // above prevents a division by zero.
        lastDrops = gRainConfig.drops / visible;
        RMRAIN_render_platform(lastDrops, view, &second);
    }
}

void RMRAIN_render(void *) {
    CALLLOG_tally("RMRAIN_render");
    // Cleared before the early returns, so a frame without rain reports 0.
    lastDrops = 0;
    if (!gRainConfig.enabled || !gRain.blocks) return;
    const int32_t menu = BEMENU_currentMenu();
    if (menu == RMRAIN_MENU_NORAIN) return;
    gRainConfig.menuShown = menu != 0 ? 1 : 0;
    // Chosen anew on each frame that gets this far, replacing the earlier count.
    gRainConfig.drops =
        ScriptControl.sceneLive || Game.state == 3 || BE_inReplayState() ? RMRAIN_MAXDROPS : RMRAIN_PLAYDROPS;

    MATRIX4 modelView;
    SGR_getModelViewMatrix(&modelView);
    // The camera is the translation of the inverse of the (rigid) view.
    const float *m = modelView.m;
    COORD4 camera = {0, 0, 0, 1};
    float *c = &camera.x;
    // Multiplies the translation by the transposed rotation and negates it, which holds only for a
    // view without scaling. With no rotation and a translation of (0, 0, -50) the camera is at z =
    // 50.
    for (int32_t j = 0; j < 3; ++j) c[j] = -(m[12] * m[j * 4] + m[13] * m[j * 4 + 1] + m[14] * m[j * 4 + 2]);
    // The cube stays round the camera: the blocks are drawn through the
    // view's turn alone.
    MATRIX4 view = modelView;
    view.m[12] = view.m[13] = view.m[14] = 0.0f;
    // The turn-only view is passed as an argument while the current matrix is the identity; the
    // saved matrix is put back afterwards for later drawing.
    SGR_setModelViewMatrix(&identitymatrix4);
    _updateRain(&view, &camera);
    SGR_setModelViewMatrix(&modelView);
}

int32_t RMRAIN_lastDropsPerBlock() { return lastDrops; }
