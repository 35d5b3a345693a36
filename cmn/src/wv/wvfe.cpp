// The front-end 3D player; see wvfe.h.
#include "cmn/src/wv/wvfe.h"

#include <cstring>
#include <initializer_list>

#include "cmn/src/mo/moanim.h"
#include "cmn/src/mo/moanimpose.h"
#include "cmn/src/mo/mopose.h"
#include "cmn/src/mo/mostate.h"
#include "cmn/src/mo/moworld.h"
#include "cmn/src/wv/wv.h"
#include "cmn/src/wv/wvworld.h"
#include "core/file.h"
#include "core/mem.h"
#include "core/print.h"
#include "core/random.h"

// Runs one animated person and an eased camera, both kept in wvfe, for a gWVWorld that
// R3DFEPLAYER_init clears and takes over. wvfe_updateField only records a wanted animation and
// camera; R3DFEPLAYER_tick then blends towards them and copies the camera out, while the renderer
// pulls the pose through playerPose.
WVFESTATE wvfe;

const char *const wvfe_anims[WVFE_ANIMS] = {"AAAAAA", "QSEDIZ", "QSEDZZ2", "TRIDLZ4", "TRIDLB17", "TRIDLA2", "QSEDIB4"};

namespace {
// The values run x, y, z, pitch, yaw, roll, field of view, the order R3DFEPLAYER_tick unpacks them
// in.
constexpr WVFECAMERA kFull = {{-3.5f, 45.5f, 365.0f, 0.02f, -3.07f, 0.0f, 0.264f}};
constexpr WVFECAMERA kClose = {{2.5f, 88.5f, 96.0f, -0.03f, -3.07f, 0.0f, 0.289f}};
constexpr WVFECAMERA kLow = {{2.5f, 20.0f, 193.0f, 0.02f, -3.07f, 0.0f, 0.264f}};
constexpr float kEase = 0.05f;
}  // namespace

// Indexed in step with wvfe_anims, since one preset number picks both: preset 3 plays "TRIDLZ4"
// with kClose.
const WVFECAMERA wvfe_cameraSettings[WVFE_ANIMS] = {kFull, kFull, kFull, kClose, kFull, kLow, kFull};

namespace {

// Ignores the person index and refills the one shared buffer on every call; the result is null
// when that buffer could not be allocated.
const void *playerPose(int32_t) {
    if (wvfe.state && wvfe.pose) MOSTATE_getPose(wvfe.state, wvfe.pose);
    return wvfe.pose;
}

void changeAnimation(int32_t index, int32_t blend) {
    // Both are set before the lookup can fail, so a missing animation is not retried on every
    // tick.
    wvfe.requested = wvfe.current = index;
    MOANIM *row = MO_locateAnim(wvfe_anims[index]);
    if (!row || !wvfe.state) return;
    MOREQ req;
    std::memset(&req, 0, sizeof req);
    req.row = row;
    req.flags = MOANIM_getFlags(row);
    MOSTATE_xfade(&wvfe.state, &req, blend);
}

}  // namespace

void R3DFEPLAYER_init() {
    std::memset(&gWVWorld, 0, sizeof gWVWorld);
    gWVWorld.nNumPlayers = 1;
    gWVWorld.nNumKits = 1;
    gWVWorld.bFrontEndPlayer = 1;
    std::memset(&wvfe, 0, sizeof wvfe);
    wvfe.motionFile = FILE_load("data\\cmn\\be\\mofe.viv", 0);
    if (!wvfe.motionFile) PRINT_string(PRINT_ALERT, "Cannot find %s\n", "data\\cmn\\be\\mofe.viv");
    MO_init(25, 5, 0);
    if (wvfe.motionFile) MO_addAnimList(wvfe.motionFile);
    // Must precede changeAnimation, which copies the row's flags into its request.
    for (int32_t i : {0, 1})
        if (MOANIM *row = MO_locateAnim(wvfe_anims[i])) MOANIM_setFlags(row, MOANIM_getFlags(row) | 4u);
    wvfe.pose = static_cast<MOPOSE_BUFFER *>(MEM_alloc("FE player pose", sizeof(MOPOSE_BUFFER), 0));
    if (wvfe.pose) MO_resetPose(wvfe.pose);
    wvfe.state = MOSTATE_new();
    changeAnimation(WVFE_IDLE, 0);
    WV_setUserGetPose(playerPose);
    wvfe.camera = wvfe.target = wvfe_cameraSettings[0];
}

void R3DFEPLAYER_tick() {
    MO_advanceTimer(256);
    if (wvfe.state) MOSTATE_advanceAnim(&wvfe.state);
    if (wvfe.current != wvfe.requested) {
        changeAnimation(wvfe.requested, 5120);
    } else if (wvfe.current != WVFE_IDLE && wvfe.state) {
        const int32_t left = MOSTATE_getTimeLeft(wvfe.state);
        // Time counts 256 units a tick, so the return to idle starts with under 20 ticks left and
        // blends over exactly what remains: 5119 / 256 gives 19 and starts it, 5120 gives 20 and
        // waits.
        if (left / 256 < 20) changeAnimation(WVFE_IDLE, left);
    }
    // Each tick closes 5% of the remaining gap: a height of 45.5 heading for 88.5 moves to 47.65
    // first, then by ever smaller steps.
    for (int32_t i = 0; i < WVFE_CAMERAVALUES; ++i)
        wvfe.camera.v[i] = wvfe.camera.v[i] + (wvfe.target.v[i] - wvfe.camera.v[i]) * kEase;
    auto &cam = gWVWorld.camera;
    cam.position.x = wvfe.camera.v[0];
    cam.position.y = wvfe.camera.v[1];
    cam.position.z = wvfe.camera.v[2];
    cam.fYaw = wvfe.camera.v[4];
    cam.fPitch = wvfe.camera.v[3];
    cam.fRoll = wvfe.camera.v[5];
    cam.fFov = wvfe.camera.v[6];
}

void R3DFEPLAYER_purge() {
    // The pose source goes first, because playerPose hands out the buffer freed below.
    WV_setUserGetPose(nullptr);
    if (wvfe.motionFile) MO_removeAnimList(wvfe.motionFile);
    MO_purge();
    if (wvfe.motionFile) MEM_free(wvfe.motionFile);
    if (wvfe.pose) MEM_free(wvfe.pose);
    std::memset(&wvfe, 0, sizeof wvfe);
}

void R3DFEPLAYER_draw() {}
void R3DFEPLAYER_setAttributes() {}
int32_t R3DFEPLAYER_isStarHeadAvailable() { return 0; }

void wvfe_updateField(int32_t *last, int32_t value, uint32_t flags, const int32_t *presets, int32_t count) {
    if (!last) return;
    if (value != *last) {
        gWVWorld.nUpdateFlags |= flags;
        if (count > 0 && presets) {
            // The unsigned casts keep the index within 0 to count - 1 even if random() is
            // negative.
            const int32_t preset = presets[static_cast<uint32_t>(random()) % static_cast<uint32_t>(count)];
            if (preset >= 0 && preset < WVFE_ANIMS) {
                wvfe.target = wvfe_cameraSettings[preset];
                wvfe.requested = preset;
            }
        }
    }
    *last = value;
}

void R3DFEOBJ3D_init() {}
void R3DFEOBJ3D_tick() {}
void R3DFEOBJ3D_draw() {}
void R3DFEOBJ3D_purge() {}
