// The library cameras' views, thirds framing, view geometry, the lens
// values and the free-camera mover.
#include <cmath>
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/camera/camtools.h"
#include "cmn/src/mathematics/ftrig.h"
#include "core/lebytes.h"
#include "cmn/src/mo/mopose.h"
#include "lib/sgr/sgr.h"

namespace {

// Turns a stored camera record and a focus point into a view, and holds the lens and free-camera
// arithmetic. The three compute functions read the record at byte offsets from its tail, fill
// position, target, roll and field of view, then call CAMTOOLS_fillHeadingPitch so that the angles
// agree with the points. The thirds framing needs those angles, so it runs last. The focal
// distance feeds the aperture functions, and the free mover keeps its state in camera settings 21
// to 23.
constexpr float ANGLE_UNIT = FTRIG_PI / 32768.0f;

float readFloat(const uint8_t *p) {
    const uint32_t bits = LE_read32(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

int32_t readInt(const uint8_t *p) { return static_cast<int32_t>(LE_read32(p)); }

// The cast through int16_t keeps the sign: bytes FF FE give -2, not 65534.
float readBE16(const uint8_t *p) {
    return static_cast<float>(static_cast<int16_t>(static_cast<uint16_t>(p[0] << 8 | p[1])));
}

void readPoint(const uint8_t *p, float out[3]) {
    for (int i = 0; i < 3; ++i) out[i] = readFloat(p + 4 * i);
}

// The column (or row) weights of a coordinate among ascending breakpoints.
void cell(const uint8_t *breaks, uint32_t n, float v, uint32_t idx[2], float w[2]) {
    // n must be at least 1, since the last breakpoint is read before anything is tested.
    const float first = readFloat(breaks), last = readFloat(breaks + 4 * (n - 1));
    // Outside the breakpoints the edge value holds. Both indices are then equal and the second
    // weight is 0, so the caller skips the duplicate.
    if (n == 1 || v <= first) {
        idx[0] = idx[1] = 0;
        w[0] = 1.0f;
        w[1] = 0.0f;
        return;
    }
    if (v >= last) {
        idx[0] = idx[1] = n - 1;
        w[0] = 1.0f;
        w[1] = 0.0f;
        return;
    }
    // Here v lies strictly between the first and last breakpoints, so the search ends with v
    // between entries i - 1 and i.
    uint32_t i = 1;
    while (i < n - 1 && readFloat(breaks + 4 * i) < v) ++i;
    const float lo = readFloat(breaks + 4 * (i - 1)), hi = readFloat(breaks + 4 * i);
    idx[0] = i - 1;
    idx[1] = i;
    // Linear weights that add up to 1: between 0 and 100, a v of 25 gives 0.75 to the lower
    // breakpoint and 0.25 to the upper.
    w[0] = hi > lo ? (hi - v) / (hi - lo) : 1.0f;
    w[1] = 1.0f - w[0];
}

}  // namespace

void CAMTOOLS_fillHeadingPitch(CAM_VIEW *v) {
    const float dx = v->pos[0] - v->target[0], dy = v->pos[1] - v->target[1], dz = v->pos[2] - v->target[2];
    // Straight above or below the target no heading exists, so 0 is chosen. The pitch is then
    // three quarters of a turn when looking down and a quarter turn when looking up.
    if (dx == 0.0f && dz == 0.0f) {
        v->heading = 0.0f;
        v->pitch = v->target[1] < v->pos[1] ? 4.712389f : 1.5707964f;
        return;
    }
    v->heading = fatan2(dx, dz);
    // Positive pitch looks up. A camera 10 above and 10 away from its target gets atan2(-10, 10),
    // an eighth of a turn downwards.
    v->pitch = fatan2(-dy, fsqrt(dx * dx + dz * dz));
}

void CAMTOOLS_fillFocus(CAM_VIEW *v, float d) {
    // A view that came out of a degenerate spline is left as it is.
    if (!std::isfinite(v->pitch) || !std::isfinite(v->heading) || !std::isfinite(d)) return;
    // Inverse of CAMTOOLS_fillHeadingPitch: the target goes d ahead of the position. The heading
    // points from target to position, hence the subtractions below; heading 0, pitch 0 and d = 10
    // put the target at z - 10.
    v->target[1] = v->pos[1] + d * fsin(v->pitch);
    const float h = d * fcos(v->pitch);
    v->target[0] = v->pos[0] - h * fsin(v->heading);
    v->target[2] = v->pos[2] - h * fcos(v->heading);
}

void CAMTOOLS_computeFixedCamera(const float *focus, const uint8_t *tail, CAM_VIEW *v) {
    if (!focus || !tail || !v) return;
    float p[3], t[3];
    readPoint(tail + 8, p);
    readPoint(tail + 20, t);
    const bool absPos = LE_read32(tail) != 0, absTarget = LE_read32(tail + 4) != 0;
    for (int i = 0; i < 3; ++i) {
        // With the flag set the stored point is a world position, otherwise an offset from the
        // focus: focus x 100 and stored x 20 give 20 or 120. A target without its flag is the
        // focus itself, and the stored target is ignored.
        v->pos[i] = absPos ? p[i] : focus[i] + p[i];
        v->target[i] = absTarget ? t[i] : focus[i];
    }
    v->roll = readFloat(tail + 32);
    v->fov = readFloat(tail + 36);
    CAMTOOLS_fillHeadingPitch(v);
}

void CAMTOOLS_computeCinemaCamera(const float *focus, const uint8_t *tail, CAM_VIEW *v) {
    if (!focus || !tail || !v) return;
    float p[3];
    readPoint(tail + 20, p);
    const bool absPos = LE_read32(tail) != 0;
    for (int i = 0; i < 3; ++i) {
        v->pos[i] = absPos ? p[i] : focus[i] + p[i];
        v->target[i] = focus[i];
    }
    v->roll = readFloat(tail + 44);
    v->fov = readFloat(tail + 48);
    CAMTOOLS_fillHeadingPitch(v);
    // When this word is set, the field of view is fitted to a size at the target's distance: size
    // 100 at distance 50 gives 2 * atan2(50, 50), a right angle. At distance 0 the stored angle
    // stays. This must precede the alignment, which uses the final angle.
    if (LE_read32(tail + 12)) {
        const float dx = v->target[0] - v->pos[0], dy = v->target[1] - v->pos[1], dz = v->target[2] - v->pos[2];
        const float d = fsqrt(dx * dx + dy * dy + dz * dz);
        if (d > 0.0f) v->fov = 2.0f * fatan2(readFloat(tail + 16) * 0.5f, d);
    }
    CAMTOOLS_calculateAlignment(v, readInt(tail + 4), readInt(tail + 8));
}

// Swings the target so that the old aim point sits off centre. An offset is built in the camera's
// own axes, rotated into the world by roll, pitch and heading in that order, and scaled to the old
// distance. Heading, pitch and field of view must already be filled.
void CAMTOOLS_calculateAlignment(CAM_VIEW *v, int32_t vertical, int32_t horizontal) {
    constexpr float DEPTH = 200.0f;
    const float t = fsin(v->fov * 0.5f) / fcos(v->fov * 0.5f);
    // A third of the half extent at DEPTH: a right-angled field of view has tangent 1, giving 66.7
    // sideways and, after the 480/640 ratio, 50 vertically. Selector values not tested below mean
    // centred.
    const float third = DEPTH * t / 3.0f;
    float y = vertical == 2 ? -third * 480.0f / 640.0f : vertical == 3 ? third * 480.0f / 640.0f : 0.0f;
    float x = horizontal == 0 ? -third : horizontal == 1 ? third : 0.0f;
    float z = DEPTH;
    if (v->roll != 0.0f) {
        const float s = fsin(-v->roll), c = fcos(-v->roll);
        const float nx = x * c - y * s, ny = x * s + y * c;
        x = nx;
        y = ny;
    }
    if (v->pitch != 0.0f) {
        const float s = fsin(-v->pitch), c = fcos(-v->pitch);
        const float ny = y * c - z * s, nz = y * s + z * c;
        y = ny;
        z = nz;
    }
    // The heading runs from target to position, so the view direction is its opposite: with
    // heading 0 the depth axis turns to -z.
    const float a = FTRIG_PI - v->heading, s = fsin(a), c = fcos(a);
    const float dx = x * c - z * s, dz = x * s + z * c;
    const float ox = v->target[0] - v->pos[0], oy = v->target[1] - v->pos[1], oz = v->target[2] - v->pos[2];
    const float dist = fsqrt(ox * ox + oy * oy + oz * oz), len = fsqrt(dx * dx + y * y + dz * dz);
    if (len <= 0.0f) return;
    // Rescaling keeps the distance from position to target unchanged; only the direction moves.
    const float k = dist / len;
    v->target[0] = v->pos[0] + dx * k;
    v->target[1] = v->pos[1] + y * k;
    v->target[2] = v->pos[2] + dz * k;
}

void CAMTOOLS_computeDatadrivenCamera(const float *focus, const uint8_t *tail, CAM_VIEW *v) {
    if (!focus || !tail || !v) return;
    const uint32_t k = LE_read32(tail + 4), nx = LE_read32(tail + 16), nz = LE_read32(tail + 20);
    // After a 36-byte head come k entries of 44 bytes, skipped here, then nx x breakpoints, nz z
    // breakpoints and the grid of 16-byte records, stored row by row with nx to a row.
    const uint8_t *xs = tail + 36 + 44 * k, *zs = xs + 4 * nx, *grid = zs + 4 * nz;
    uint32_t xi[2], zi[2];
    float xw[2], zw[2];
    cell(xs, nx, focus[0], xi, xw);
    cell(zs, nz, focus[2], zi, zw);
    float sum[8] = {};
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b) {
            // Bilinear weight of one corner: x weights 0.75 and 0.25 with z weights 0.5 and 0.5
            // give 0.375, 0.375, 0.125 and 0.125.
            const float w = xw[a] * zw[b];
            if (!(w > 0.0f)) continue;
            // With nx = 5, row 1 and column 2 select record 7, at byte 112.
            const uint8_t *rec = grid + 16 * (zi[b] * nx + xi[a]);
            for (int i = 0; i < 8; ++i) sum[i] += readBE16(rec + 2 * i) * w;
        }
    *v = CAM_VIEW{};
    for (int i = 0; i < 3; ++i) {
        v->pos[i] = sum[i];
        v->target[i] = sum[3 + i];
    }
    // Grid angles count 65536 to the turn, so 16384 becomes a quarter turn.
    v->fov = sum[6] * ANGLE_UNIT;
    v->roll = sum[7] * ANGLE_UNIT;
    // Without the flag the points are relative to the focus in x and z only; heights stay as
    // stored.
    if (!LE_read32(tail)) {
        v->pos[0] += focus[0];
        v->pos[2] += focus[2];
        v->target[0] += focus[0];
        v->target[2] += focus[2];
    }
    // A high focus replaces the grid's target height: a focus at 228 gives 30.
    if (focus[1] > 128.0f) v->target[1] = (focus[1] - 128.0f) * 0.3f;
    CAMTOOLS_fillHeadingPitch(v);
}

float CAMX_getFocalDistance(const float p[3]) {
    const float *m = SGR_getModelViewMatrix();
    // Depth along the view axis rather than straight-line distance: the z row of the column-major
    // matrix applied to p, with its sign dropped.
    return ffabs(p[0] * m[2] + p[1] * m[6] + p[2] * m[10] + m[14]);
}

float CAMX_getFocalDistancePlayer(PLAYER *player) {
    constexpr int32_t BONE = 4;
    if (!player || !player->actor || !_ACTOR_getMostate__X(player->actor)) return 0.0f;
    MOMATRIX bones[MO_BONES];
    _ACTOR_getSkeleton__X(player->actor, bones);
    const float p[3] = {static_cast<float>(bones[BONE].t[0]) / 65536.0f, static_cast<float>(bones[BONE].t[1]) / 65536.0f,
                        static_cast<float>(bones[BONE].t[2]) / 65536.0f};
    return CAMX_getFocalDistance(p);
}

namespace {
constexpr float MILLIMETRES = 0.0625f * 304.8f;
}

float CAMX_getApertureNear(float distance, float depth, float f) {
    const float s = distance * MILLIMETRES, n = (distance - depth) * MILLIMETRES;
    // Works out as 2 * f * f * (s - n) / (n * (s - f)) in millimetres. Neither n nor s - f may be
    // 0. Distance 1000, depth 32 and f 100 give about 0.035.
    return (n - s) * f * f / ((n * f - s * n) * 0.5f);
}

float CAMX_getApertureFar(float distance, float depth, float f) {
    const float s = distance * MILLIMETRES, n = (distance + depth) * MILLIMETRES;
    return (n - s) * f * f / ((s * n - n * f) * 0.5f);
}

void CAMX_moveFree(int32_t dHeading, int32_t dElevation, int32_t dDistance) {
    CAM_setSetting(21, CAM_getSetting(21) + dHeading);
    int32_t elevation = CAM_getSetting(22) + dElevation;
    int32_t distance = CAM_getSetting(23) + dDistance;
    // Elevation and distance are held in range before being stored, while the heading may grow
    // freely: elevation 16000 plus 1000 stops at 16383.
    elevation = elevation < 1000 ? 1000 : (elevation > 16383 ? 16383 : elevation);
    distance = distance < 1450 ? 1450 : (distance > 16384 ? 16384 : distance);
    CAM_setSetting(22, elevation);
    CAM_setSetting(23, distance);
}
