// The camera pipe's position generators: library cameras and their blends,
// timed transitions, the free camera, the camera-script player and the
// replay angles around the goal of interest.
#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/be/besim.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/camera/cammoment.h"
#include "cmn/src/camera/campipe.h"
#include "cmn/src/camera/camscript.h"
#include "cmn/src/camera/camtools.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/chore/choredirect.h"
#include "cmn/src/mathematics/ftrig.h"
#include "cmn/src/rep/repcomp.h"
#include "cmn/src/rep/replay.h"
#include "core/intmath.h"
#include "lib/sgr/sgrdof.h"

namespace {

// Places the camera for the point in camData.postTargetPoint. Most generators look up one or two
// library cameras at that point and weigh them against each other; the replay angles compute a
// position around the goal directly, and the others run a script, a free camera or a slow pan.
// CAMPIPE_initPositionGen has to run at the switch, since it sets the clocks, factors, sides and
// zone that CAMPIPE_runPositionGen then advances once per run. Library views also carry a pitch K
// value, which goes to camData.workPitchK beside the view.
constexpr float FIXED_TO_FLOAT = 1.52587890625e-5f;
constexpr float ORBIT_STEP = 182.044f;  // one degree, 65536 to the turn
constexpr float ANGLE_UNIT = FTRIG_PI / 32768.0f;

struct LIBVIEW {
    CAM_VIEW view;
    int32_t pitchK;
};

// The view is copied out of the lookup's storage, so two results can be held side by side for a
// blend.
LIBVIEW library(int32_t nameParam, const float q[3]) {
    const int32_t index = CAMTOOLS_getLibraryIndex(CAM_paramName(nameParam));
    return {*CAMTOOLS_getLibraryPosition(index, q), CAMTOOLS_getLibraryPitchLoD(index)};
}

// Reflects the view across the halfway line. Paired with a lookup at a point whose z was negated,
// it lets one library camera serve both ends: a camera found at z = -1200 is shown at 1200.
void mirror(CAM_VIEW &v) {
    v.pos[2] = -v.pos[2];
    v.target[2] = -v.target[2];
    v.roll = -v.roll;
}

// w on a, 1 - w on b.
LIBVIEW blend(const LIBVIEW &a, const LIBVIEW &b, float w) {
    LIBVIEW r = a;
    for (int i = 0; i < 3; ++i) {
        r.view.pos[i] = w * a.view.pos[i] + (1.0f - w) * b.view.pos[i];
        r.view.target[i] = w * a.view.target[i] + (1.0f - w) * b.view.target[i];
    }
    r.view.fov = w * a.view.fov + (1.0f - w) * b.view.fov;
    r.view.roll = w * a.view.roll + (1.0f - w) * b.view.roll;
    CAMTOOLS_fillHeadingPitch(&r.view);
    r.pitchK = static_cast<int32_t>(w * static_cast<float>(a.pitchK) + (1.0f - w) * static_cast<float>(b.pitchK));
    return r;
}

// w = 1 shows a alone, w = 0 b alone.
LIBVIEW pick(int32_t pa, const float qa[3], int32_t pb, const float qb[3], float w, bool mirrorB) {
    // A camera with no weight is not looked up, and at either end the other one is returned
    // exactly, without passing through the blend.
    LIBVIEW a{}, b{};
    if (w > 0.0f) a = library(pa, qa);
    if (w < 1.0f) {
        b = library(pb, qb);
        if (mirrorB) mirror(b.view);
    }
    if (w >= 1.0f) return a;
    if (w <= 0.0f) return b;
    return blend(a, b, w);
}

void show(CAM_VIEW *view, const LIBVIEW &v) {
    *view = v.view;
    camData.workPitchK = v.pitchK;
}

// The side in possession: the possessor's, else the last kicker's; -1
// without one.  During a replay the holder recorded in the frame shown (a
// frame keeps no last kicker).
int32_t sideInPossession() {
    if (REPLAY_playbackActive()) {
        const REPLAY_FRAME *a = nullptr, *b = nullptr;
        int32_t fraction = 0;
        REPLAY_getInterpolationVariables(&a, &b, &fraction);
        if (!a || !(a->holder & 0x40)) return -1;
        return a->holder & 0x200 ? 0 : 1;
    }
    if (Ball.possessor) return Ball.possessor->team;
    if (Ball.lastKicker) return Ball.lastKicker->team;
    return -1;
}

void updateAttackingEnd() {
    const int32_t side = sideInPossession();
    // With no side in possession the last attacking end stays, so a loose ball does not swing the
    // camera.
    if (side == 0 || side == 1) camData.attackingEnd = Team[side].end;
}

void swing(float &factor, float goal, int32_t setting) {
    // On the run after a switch there is no earlier picture to swing from, so the factor goes
    // straight to its goal.
    if (camData.switched[CAMSTAGE_POSITION]) {
        factor = goal;
        return;
    }
    const float step = static_cast<float>(camData.settings[setting]) / 1000.0f;
    factor += factor < goal ? step : (factor > goal ? -step : 0.0f);
    // Stops at the goal instead of stepping past it. The test works for goals of 0 and 1, the two
    // that the callers pass.
    if ((goal >= 1.0f && factor > goal) || (goal <= 0.0f && factor < goal)) factor = goal;
    factor = factor < 0.0f ? 0.0f : (factor > 1.0f ? 1.0f : factor);
}

float transitionWeight() {
    // Waits for setting 2, then eases from 0 to 1 over setting 3, both in tenths of a second. With
    // 10 and 50, t = 2.25 gives s = 0.25 and a weight of 0.156. A length of 0 jumps to 1 after the
    // wait.
    const float t = camData.clock - camData.transitionStart;
    const float d = static_cast<float>(camData.settings[2]) / 10.0f, T = static_cast<float>(camData.settings[3]) / 10.0f;
    float s = 0.0f;
    if (t >= d) s = T > 0.0f ? ((t - d) / T < 1.0f ? (t - d) / T : 1.0f) : 1.0f;
    return s * s * (3.0f - 2.0f * s);
}

// p2 weighted by w.
void timed(CAM_VIEW *view, const float q[3], int32_t p1, int32_t p2, float w) {
    // The weight belongs to p2, so a transition starts on p1 and ends on p2.
    show(view, pick(p2, q, p1, q, w, false));
}

void setView(CAM_VIEW *v, float px, float py, float pz, float tx, float ty, float tz, float fov) {
    v->pos[0] = px;
    v->pos[1] = py;
    v->pos[2] = pz;
    v->target[0] = tx;
    v->target[1] = ty;
    v->target[2] = tz;
    v->fov = fov;
    CAMTOOLS_fillHeadingPitch(v);
}

// A fixed angle a (65536 to the turn) with sine along dz and cosine along
// dx.
int32_t angleOf(int32_t dz, int32_t dx) { return fixedatan(dz, dx); }

// r sin a and r cos a as rounded 16.16 products, in world units.
float fixedSin(float r, int32_t a) {
    // The product has 32 fraction bits and needs 64 bits: 272 units times a sine of 1.0 is far
    // beyond 32. Adding 0x8000 rounds to nearest before the shift.
    const int64_t v = static_cast<int64_t>(r * 65536.0f) * fixedsin(a);
    return static_cast<float>((v + 0x8000) >> 16) * FIXED_TO_FLOAT;
}
float fixedCos(float r, int32_t a) {
    const int64_t v = static_cast<int64_t>(r * 65536.0f) * fixedcos(a);
    return static_cast<float>((v + 0x8000) >> 16) * FIXED_TO_FLOAT;
}

void freeCamera(CAM_VIEW *view, const float p[3]) {
    const float q[3] = {p[0], p[1] < 40.0f ? 40.0f : p[1], p[2]};
    // Settings 21 and 22 are angles with 65536 to the turn, so 8192 is 45 degrees. Both are turned
    // round by half a turn because the probe looks from the target back to the camera.
    const float theta = static_cast<float>(camData.settings[21]) * ANGLE_UNIT + FTRIG_PI;
    const float phi = FTRIG_PI - static_cast<float>(camData.settings[22]) * ANGLE_UNIT;
    CAM_VIEW probe{};
    std::memcpy(probe.pos, q, sizeof q);
    probe.heading = theta;
    probe.pitch = phi;
    // The probe's focus, 800 units out from the target, becomes the camera's position.
    CAMTOOLS_fillFocus(&probe, 800.0f);
    const float w = static_cast<float>(Field.halfWidth) + 32.0f, l = static_cast<float>(Field.halfLength) + 32.0f;
    float *pos = view->pos;
    std::memcpy(pos, probe.target, sizeof probe.target);
    pos[0] = pos[0] > w ? w : (pos[0] < -w ? -w : pos[0]);
    pos[2] = pos[2] > l ? l : (pos[2] < -l ? -l : pos[2]);
    std::memcpy(view->target, q, sizeof q);
    // Undoes the half turn, so the view looks at the target. The angles follow the settings, not
    // the position after its clamp to the pitch.
    view->heading = theta - FTRIG_PI;
    view->pitch = phi - FTRIG_PI;
    view->fov = static_cast<float>(camData.settings[23]) * ANGLE_UNIT;
}

void slowPan(CAM_VIEW *view) {
    // One sweep there and back takes about 6000 runs, as the phase moves by a fixed amount per run
    // and not by the clock.
    camData.panPhase += 0.0010472f;
    if (camData.panPhase >= FTRIG_TWOPI) camData.panPhase -= FTRIG_TWOPI;
    const float s = (fsin(camData.panPhase) + 1.0f) * 0.5f;
    setView(view, -1600, 500, 2000, 2100 - 3100 * s, 400, -1100 - 1200 * s, 0.7f);
    view->roll = 0.0f;
}

// The cinematic replay angles around the goal the director looks at.
void replayAngle(int32_t id, CAM_VIEW *v, const float p[3]) {
    // e is the sign of the goal's end. Multiplying z offsets by it lets each angle be written once
    // for both goals.
    const float e = AUTOREPLAY_getEndOfInterest() ? 1.0f : -1.0f;
    const float hl = static_cast<float>(Field.halfLength), hw = static_cast<float>(Field.halfWidth);
    const float side = camData.sideFlag == 1 ? 1.0f : -1.0f;
    const float goalie = AUTOREPLAY_isGoalieFocus() ? -1.0f : 1.0f;
    // A distance beyond the goal line: with hl = 1800 and e = -1, g(240) is -2040.
    auto g = [&](float d) { return e * (hl + d); };
    const float px = p[0], py = p[1], pz = p[2];
    switch (id) {
    case 16: setView(v, 0, 288, g(720), px, py, pz, 0.279253f); break;
    // The camera stands on the other side of the centre line from the point, so it looks across
    // the goal.
    case 17: setView(v, px > 0 ? -528.0f : 528.0f, 240, g(384), px, py, pz, 0.296706f); break;
    case 18: setView(v, 0, 128, e * (hl - 1120), 0, 80, e * hl, 0.523599f); break;
    case 19: setView(v, px > 0 ? -112.0f : 112.0f, 32, g(104), px, py * 1.01f, pz, 0.523599f); break;
    // Looks straight down from 1440 units onto a fixed spot 576 inside the goal line; the target
    // point plays no part.
    case 20: setView(v, 0, 1440, e * (hl - 576), 0, 0, e * (hl - 576), 0.698132f); break;
    case 21: {
        // From P, 96 units further from the goal point along the line
        // that joins them (float radians throughout).
        const float gz = g(240), dx = 0.0f - px, dz = gz - pz;
        const float a = fatan2(dz, dx);
        setView(v, px - 96.0f * fcos(a), py, pz - 96.0f * fsin(a), 0, py, gz, 0.401426f);
        break;
    }
    case 22: setView(v, px + 272 * side, 64, pz, px, py + 48, pz, 0.401426f); break;
    case 23: setView(v, px, 32, pz - 272 * goalie * e, px, py + 48, pz, 0.401426f); break;
    case 24: setView(v, px + 208 * side, 32, pz + 208 * e, px, py + 48, pz, 0.401426f); break;
    case 25: {
        float x = px, z = pz;
        const float gz = g(240);
        // The angle runs from the point to a spot 240 behind the goal's centre, and the camera
        // moves 272 units the opposite way. A point at x = 0 in front of the positive goal has a
        // quarter turn, so only z changes.
        const int32_t a = angleOf(static_cast<int32_t>((gz - z) * 65536.0f), static_cast<int32_t>((0 - x) * 65536.0f));
        z -= fixedSin(272, a);
        x -= fixedCos(272, a);
        setView(v, x, py + 48, z, 0, py + 48, gz, 0.401426f);
        break;
    }
    case 26: setView(v, side * (hw + 224), 320, 320 * e, px, py, pz, 0.261799f); break;
    case 27: setView(v, side * (hw + 224), 800, 320 * e, px, py, pz, 0.10472f); break;
    case 28: {
        const float s = goalie * e, z0 = s * (hl + 240);
        // Whole units are enough here, as only the ratio of the two differences matters. With the
        // goalie in focus z0 lies at the other end, so the camera stands on that side of the
        // point.
        const int32_t a = angleOf(static_cast<int32_t>(z0 - pz), static_cast<int32_t>(0 - px));
        setView(v, px + fixedCos(96, a), 32, pz + fixedSin(112, a), px, py, pz, 0.244346f);
        break;
    }
    case 29: {
        // Circles the point at 496 units, one degree per run. The angle is read before it
        // advances, so the first picture uses the starting angle from the switch.
        const int32_t a = static_cast<int32_t>(camData.orbitAngle);
        setView(v, px + fixedCos(496, a), 128, pz + fixedSin(496, a), px, py + 48, pz, 0.366519f);
        camData.orbitAngle += ORBIT_STEP;
        if (camData.orbitAngle >= 65536.0f) camData.orbitAngle -= 65536.0f;
        break;
    }
    default: break;
    }
}

// The demo camera's zones: x from, x to, z from, z to (world units), and
// their library cameras.
const float demoLimits[][4] = {{-1000, 1000, 1500, 5000}, {-1000, 1000, -5000, -1500}, {1000, 5000, -2000, 2000}};
// The order has to match the rows of demoLimits, since one zone number indexes both, and
// DEMO_ZONES has to count them.
const char *const demoCameras[] = {"Demo Pos Goal", "Demo Neg Goal", "Demo Near Sideline"};
constexpr int32_t DEMO_ZONES = 3;
constexpr float DEMO_MARGIN = 400.0f;

// The borders themselves are outside. A positive margin widens the zone on all four sides.
bool insideZone(int32_t zone, const float p[3], float margin) {
    const float *l = demoLimits[zone];
    return p[0] > l[0] - margin && p[0] < l[1] + margin && p[2] > l[2] - margin && p[2] < l[3] + margin;
}

// Changes zone only by leaving the current one by more than the margin, and
// holds a new zone for setting 15 seconds.
void demoCamera(CAM_VIEW *view, const float p[3], int32_t p1) {
    // During the hold the zone is not tested at all. After it, the first zone is entered above z =
    // 1500 but left only at 1100 or below, so play near a border does not flip the cameras.
    if (camData.demoHold > 0.0f) {
        camData.demoHold -= camData.step;
    } else if (camData.demoZone < 0 || !insideZone(camData.demoZone, p, DEMO_MARGIN)) {
        int32_t zone = -1;
        for (int32_t z = 0; z < DEMO_ZONES && zone < 0; ++z)
            if (insideZone(z, p, 0.0f)) zone = z;
        if (zone != camData.demoZone) {
            const int32_t(&pp)[2] = camData.stageParam[CAMSTAGE_POSTPOSITION];
            // Selects the current post-position again in mode 0, which raises its flag and makes
            // the change of zone a cut instead of a glide.
            CAMPIPE_switchPostPosition(0, camData.stageId[CAMSTAGE_POSTPOSITION], pp[0], pp[1]);
            camData.demoZone = zone;
            camData.demoHold = static_cast<float>(camData.settings[15]);
        }
    }
    const int32_t zone = camData.demoZone;
    // Outside the zones the library camera named by the switch's own p1 is used.
    show(view, library(zone >= 0 ? CAM_nameParam(demoCameras[zone]) : p1, p));
}

}  // namespace

void CAMPIPE_initPositionGen(int32_t id, int32_t p1, int32_t p2) {
    // Only the match moment keeps the depth of field its close-up set.
    if (id != 13) SGRDOF_setParam(0, 0.0f);
    switch (id) {
    case 11:
        camData.demoZone = -1;
        camData.demoHold = 0.0f;
        break;
    case 3:
    case 4:
        // Starts the factor at the end now being attacked, so the new camera does not open with a
        // swing.
        updateAttackingEnd();
        camData.directionFactor = camData.attackingEnd == 1 ? 1.0f : 0.0f;
        break;
    case 7:
    case 8: camData.transitionStart = camData.clock; break;
    case 9: {
        const float f = static_cast<float>(camData.settings[27]) / 1000.0f;
        camData.aimFactor = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
        break;
    }
    case 10: camData.frozen = camData.mirrorDecided = 0; break;
    case 12: {
        std::memset(camData.scriptOrigin, 0, sizeof camData.scriptOrigin);
        CAMTOOLS_loadScript(CAM_paramName(p1), camData.scriptOrigin, p2, 0, camData.clock, 0.0f, 0.0f, 1.0f);
        break;
    }
    case 22:
    case 24:
    case 26:
    case 27: {
        int32_t focus[3];
        AUTOREPLAY_getCamFocus(focus);
        // The side is settled once at the switch, so the camera keeps to it when the focus crosses
        // the centre line.
        camData.sideFlag = -focus[0] > 0;
        break;
    }
    case 29: {
        int32_t focus[3];
        AUTOREPLAY_getCamFocus(focus);
        // The orbit begins at the angle from which the last finished view saw the focus.
        const int32_t dz = static_cast<int32_t>(camData.pipeView.pos[2] * 65536.0f) - focus[2];
        const int32_t dx = static_cast<int32_t>(camData.pipeView.pos[0] * 65536.0f) - focus[0];
        // The cast wraps a negative angle into 0 to 65535, the range the orbit keeps: -16384
        // becomes 49152.
        camData.orbitAngle = static_cast<float>(static_cast<uint16_t>(angleOf(dz, dx)));
        break;
    }
    // The sine starts at its peak, so the pan opens on the target (-1000, 400, -2300), where it
    // moves slowest.
    case 30: camData.panPhase = FTRIG_HALFPI; break;
    case 13: CAMPIPE_startMoment(); break;
    default: break;
    }
}

void CAMPIPE_runPositionGen(int32_t id, CAM_VIEW *view, int32_t p1, int32_t p2) {
    besim_aiHz = GAME_getUpdateFrequency() << 16;
    // The pace is put back to 1 before the generator is called, so a generator that changes it has
    // to do so again on each run.
    BESIM_setPace(1.0f);
    const float *p = camData.postTargetPoint;
    const float mirrored[3] = {p[0], p[1], -p[2]};
    switch (id) {
    case 0:
        *view = CAM_VIEW{};
        view->fov = FTRIG_PI / 8.0f;
        break;
    case 1:
        setView(view, p[0], static_cast<float>(Field.halfWidth) * 2.0f / 3.0f, p[2], p[0], p[1], p[2], FTRIG_PI / 8.0f);
        view->roll = 0.0f;
        break;
    case 2: show(view, library(p1, p)); break;
    case 3:
    case 4:
        updateAttackingEnd();
        // Ids 3 and 4 swing alike: 3 goes between two library cameras, 4 between one camera and
        // its own mirror image.
        swing(camData.directionFactor, camData.attackingEnd == 1 ? 1.0f : 0.0f, 24);
        show(view, id == 3 ? pick(p1, p, p2, p, camData.directionFactor, false)
                           : pick(p1, p, p1, mirrored, camData.directionFactor, true));
        break;
    case 5:
    case 6:
        swing(camData.halfFactor, p[2] >= 0.0f ? 1.0f : 0.0f, 25);
        show(view, id == 5 ? pick(p1, p, p2, p, camData.halfFactor, false)
                           : pick(p1, p, p1, mirrored, camData.halfFactor, true));
        break;
    case 7:
        // In the negative half, z = 0 included, both cameras are looked up at the mirrored point
        // and the blended result is turned back, which is why heading and pitch are filled again.
        if (p[2] <= 0.0f) {
            timed(view, mirrored, p1, p2, transitionWeight());
            view->pos[2] = -view->pos[2];
            view->target[2] = -view->target[2];
            CAMTOOLS_fillHeadingPitch(view);
        } else {
            timed(view, p, p1, p2, transitionWeight());
        }
        break;
    case 8: timed(view, p, p1, p2, transitionWeight()); break;
    case 9: {
        const float goal = static_cast<float>(camData.settings[27]) / 1000.0f;
        float &f = camData.aimFactor;
        const int32_t x = Ball.pos[0];
        // Away from the sidelines the factor moves at most 0.01 per run and lands exactly on
        // setting 27 in thousandths: 600 is reached from 0 in about 60 runs. Within 224 units of a
        // sideline it drops to 0 at once, which shows p1 alone.
        if (x < Field.halfWidth - 224 && x > -(Field.halfWidth - 224)) {
            f += goal > f + 0.01f ? 0.01f : (goal < f - 0.01f ? -0.01f : goal - f);
            f = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
        } else {
            f = 0.0f;
        }
        timed(view, p, p1, p2, f);
        break;
    }
    case 10: {
        if (camData.frozen) {
            *view = camData.frozenView;
            break;
        }
        if (!camData.mirrorDecided) {
            // A highlight plays with the side it was recorded from.
            camData.mirror = CHOREO_isHighlightMode() ? REPLAY_getHighlightCameraMirror() != 0 : Ball.pos[2] >= 0;
            // Decided once per switch, so a ball that crosses the halfway line does not flip the
            // camera.
            camData.mirrorDecided = 1;
        }
        LIBVIEW v = library(p1, camData.mirror ? p : mirrored);
        if (!camData.mirror) mirror(v.view);
        show(view, v);
        float pitch = view->pitch;
        while (pitch < 0.0f) pitch += FTRIG_TWOPI;
        while (pitch >= FTRIG_TWOPI) pitch -= FTRIG_TWOPI;
        // Once the wrapped pitch is within 0.15 of three quarters of a turn, the view is almost
        // vertical and its heading would spin, so it is frozen until the next switch. A pitch of
        // -1.5 wraps to 4.783 and freezes.
        if (pitch > 4.56239f && pitch < 4.86239f) {
            camData.frozen = 1;
            camData.frozenView = *view;
        }
        break;
    }
    case 12: {
        int32_t amount = 0;
        *view = *CAMTOOLS_getScriptPosition(nullptr, &amount, nullptr, camData.clock);
        CAMTOOLS_applyDrunkenFactor(view, camData.switched[CAMSTAGE_POSTPOSITION], amount);
        break;
    }
    case 14: freeCamera(view, p); break;
    case 11: demoCamera(view, p, p1); break;
    case 15: CAMSCRIPT_scripting(view); break;
    case 13: CAMPIPE_runMoment(view); break;
    // Writes nothing, so the position view of the previous run stays in place.
    case 31: break;
    default:
        if (id >= 16 && id <= 29) replayAngle(id, view, p);
        else slowPan(view);
        break;
    }
}

const char *CAMPIPE_demoCameraName(int32_t zone) { return zone >= 0 && zone < DEMO_ZONES ? demoCameras[zone] : nullptr; }
