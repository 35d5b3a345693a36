// Crowd flags; see rmflag.h.
#include "cmn/src/rm/rmflag.h"

#include <climits>
#include <cmath>
#include <type_traits>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/script/script.h"
#include "cmn/src/rep/replay.h"
#include "cmn/src/rm/rm.h"
#include "cmn/src/rm/rmconfig.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wvworld.h"
#include "core/calllog.h"
#include "core/matrix.h"
#include "core/random.h"
#include "lib/sgr/sgr_anim.h"
#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgrd.h"

// Thins the world view's flag records, builds each remaining flag's matrix and runs one animation
// clock per pair of kind and variant. RMFLAG_initAll has to come before RMFLAG_init, since it
// marks the clocks as unset and the first flag of a pair then draws the starting phase.
// RMFLAG_render is called per flag, but the pair's shared state in gRMFlag lets the first caller
// in a tick do the work for the rest.
RMFLAGSTATE gRMFlag;
int32_t sFlagAnimDuringGameplay = 1;
int32_t lastDrawFlag;

namespace {
using FLAGRECORD = std::remove_reference_t<decltype(gWVWorld.smallFlags.aFlag[0][0])>;

// The record's kind and variant as table indices; false for a slot without
// a flag of kind 1 or 2.
bool slotOf(const void *record, int32_t &k, int32_t &v) {
    // A thinned-out record has kind 0, which gives k = -1 and false, so the render callback leaves
    // it alone.
    if (!record) return false;
    const auto *f = static_cast<const FLAGRECORD *>(record);
    k = f->nWhichFlag - 1;
    v = f->nVariant;
    return k >= 0 && k < RMFLAG_KINDS && v >= 0 && v < RMFLAG_VARIANTS;
}
}  // namespace

void rmflag_configChangeCB() {
    // A negative percentage has to become 0 before the unsigned comparison below, where it would
    // otherwise turn into a huge number and keep every flag.
    const uint32_t pct = gRMFlag.percentage < 0 ? 0u : static_cast<uint32_t>(gRMFlag.percentage);
    for (int32_t i = 0; i < RMFLAG_PERSIDE; ++i)
        for (int32_t s = 0; s < RMFLAG_SIDES; ++s) {
            // The draw is 0 to 99: a percentage of 25 keeps draws 0 to 24, 0 keeps none and 100 or
            // more keeps all.
            const bool keep = random() % 100u < pct;
            gWVWorld.smallFlags.aFlag[s][i].nWhichFlag = keep ? gRMFlag.savedKind[s][i] : 0;
        }
}

void RMFLAG_initAll() {
    CALLLOG_add("RMFLAG_initAll");
    // The kinds are saved before the first thinning, which overwrites them with 0 in the world
    // view; later thinnings can bring a flag back only from this copy.
    for (int32_t s = 0; s < RMFLAG_SIDES; ++s)
        for (int32_t i = 0; i < RMFLAG_PERSIDE; ++i)
            gRMFlag.savedKind[s][i] = gWVWorld.smallFlags.aFlag[s][i].nWhichFlag;
    RMCONFIG_registerCB(rmflag_configChangeCB);
    gRMFlag.percentage = 0;
    if (VAR_exists("RMCONFIG_DATA/SMALLFLAG_ENABLED_PERCENTAGE"))
        VAR_bindIntVariable("RMCONFIG_DATA/SMALLFLAG_ENABLED_PERCENTAGE", &gRMFlag.percentage);
    rmflag_configChangeCB();
    for (int32_t k = 0; k < RMFLAG_KINDS; ++k)
        for (int32_t v = 0; v < RMFLAG_VARIANTS; ++v) {
            // -1 in animTime means that no phase has been drawn yet. In posedTime it differs from
            // any real clock value, which is 0 or more, so the first visible flag does get posed.
            gRMFlag.posedTime[k][v] = -1.0f;
            gRMFlag.animTime[k][v] = -1.0f;
            // The three variants run at about 0.3, 0.57 and 0.83 animation units per tick, so they
            // drift apart.
            gRMFlag.speed[k][v] = 0.3f + static_cast<float>(v) * 0.26666668f;
            gRMFlag.lastGameTime[k][v] = 0;
            gRMFlag.posedTick[k][v] = INT32_MIN;
        }
}

void RMFLAG_init(void *object, void *record) {
    auto *f = static_cast<FLAGRECORD *>(record);
    if (!f || f->nWhichFlag < 1 || f->nWhichFlag > RMFLAG_KINDS) return;
    SGR_Obj *obj = static_cast<SGR_Obj *>(object);
    const int32_t k = f->nWhichFlag - 1;
    const int32_t v = static_cast<int32_t>(random() % 3u);
    f->nVariant = v;
    SGR_setObjectPose(obj, gWVWorld.smallFlags.aPose[k][v]);
    MATRIX4 m = identitymatrix4;
    // The order of these steps matters, as matrix products do not commute: the lift of 30 for kind
    // 2 goes in before the rotations, the flag's position after them.
    if (f->nWhichFlag == 2) {
        const COORD4 up = {0.0f, 30.0f, 0.0f, 1.0f};
        MATRIX4_multxlate(&m, &up, &m);
    }
    // The angles are divided by 360, so 90 is passed as 0.25.
    MATRIX4_multxrot(&m, &m, f->rotation.x / 360.0f);
    MATRIX4_multyrot(&m, &m, f->rotation.y / 360.0f);
    MATRIX4_multzrot(&m, &m, f->rotation.z / 360.0f);
    const COORD4 at = {f->position.x, f->position.y, f->position.z, 1.0f};
    MATRIX4_multxlate(&m, &at, &m);
    f->transform = m;
    SGRANIM_loadAnimation(obj, nullptr);
    if (gRMFlag.animTime[k][v] == -1.0f) {
        // A whole-tick starting phase, drawn by the first flag of its kind
        // and variant; an animation shorter than a tick starts at 0.
        const float length = SGRANIM_getAnimLength(obj);
        // The bounds keep the conversion to uint32_t in range, and a length that is not a number
        // fails them too. A length of 12.7 gives 12, hence a phase of 0 to 11.
        const uint32_t whole = length >= 1.0f && length < 4294967296.0f ? static_cast<uint32_t>(length) : 0u;
        gRMFlag.animTime[k][v] = whole ? static_cast<float>(random() % whole) : 0.0f;
    }
    if (VAR_exists("RMCONFIG_DATA/FLAG_ANIMATION_DURING_GAMEPLAY"))
        VAR_bindIntVariable("RMCONFIG_DATA/FLAG_ANIMATION_DURING_GAMEPLAY", &sFlagAnimDuringGameplay);
    gWVWorld.smallFlags.renderFlags = 1;
}

void RMFLAG_render(void *object, void *record) {
    int32_t k, v;
    if (!slotOf(record, k, v)) return;
    SGR_Obj *obj = static_cast<SGR_Obj *>(object);
    const int32_t t = REPLAY_playbackActive() ? REPLAY_getReplayGameTime() : GAMETIME_getTimer();
    int32_t &show = gWVWorld.smallFlags.renderFlags;
    lastDrawFlag = show;
    if (ScriptControl.sceneLive != 0 || sFlagAnimDuringGameplay != 0) {
        // The first flag of the pair seen this frame poses the shared buffer
        // (at the time reached in the frame before); the others find it done.
        if (gRMFlag.posedTick[k][v] != t && SGR_isObjectVisible(obj)) {
            if (gRMFlag.posedTime[k][v] != gRMFlag.animTime[k][v]) {
                SGRANIM_pose(obj, gRMFlag.animTime[k][v]);
                gRMFlag.posedTime[k][v] = gRMFlag.animTime[k][v];
            }
            gRMFlag.posedTick[k][v] = t;
        }
        show = 1;
    } else {
        show = 0;
    }
    if (show != lastDrawFlag) {
        SGRD_console("Flagging change - renderFlags = %d\n", static_cast<int>(show));
        g_bDoFullRMUpdate = 1;
    }
    // Only the first flag of the pair in a tick gets past this test. The clock moves on even when
    // the flag is out of view or flags are not being shown.
    if (t != gRMFlag.lastGameTime[k][v]) {
        float dt = static_cast<float>(t - gRMFlag.lastGameTime[k][v]) * gRMFlag.speed[k][v];
        gRMFlag.lastGameTime[k][v] = t;
        const float L = SGRANIM_getAnimLength(obj);
        if (!(L > 0.0f)) return;  // nothing to wrap around
        // With the step held to one length, a single wrap is enough: at 18 of 20, a step of 5
        // reaches 23 and becomes 3. Time running backwards gives a negative step and wraps at the
        // other end.
        if (std::fabs(dt) > L) dt = 0.0f;  // a jump: the step is dropped
        float &at = gRMFlag.animTime[k][v];
        at += dt;
        if (at > L)
            at -= L;
        else if (at < 0.0f)
            at += L;
    }
}
