/*
 * Moves one shared camera record, gCamera, by the pads and derives its matrices from it.
 * DBGCAM_init has to run first, since it supplies the field of view, the planes and the orbit
 * radius. Each update sums the pads, turns the angles, recomputes the direction, places the camera
 * by orbit or free flight, and only then builds the view and its inverse. The getters hand out
 * what the record holds, so the model view is that of the last update.
 */
#include "cmn/src/dbg/dbgcam.h"

#include <cmath>
#include <cstring>

#include "cmn/src/be/betime.h"
#include "core/pad.h"
#include "lib/sgr/sgrd.h"

DBGCAMERA gCamera;

namespace {

constexpr float DEGREES = 3.14159265358979f / 180.0f;

float clamp(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }

// The unit view direction: yaw 0 and pitch 0 give (0, 0, 1), yaw 90 gives (1, 0, 0) and pitch 90
// gives (0, 1, 0). It has to run after the angles change and before the position is computed from
// it.
void dbgcam_direction() {
    const float p = gCamera.pitch * DEGREES, y = gCamera.yaw * DEGREES;
    gCamera.direction[0] = std::sin(y) * std::cos(p);
    gCamera.direction[1] = std::sin(p);
    gCamera.direction[2] = std::cos(y) * std::cos(p);
}

struct PadSum {
    float sticks[4] = {};  // right x, right y, left x, left y
    float l1 = 0, r1 = 0;
    float fovChange = 0;
    bool resetFov = false;
};

// Adds up all active pads, so two sticks pushed the same way move the camera faster. Held buttons
// scale with dt: triangle widens the field of view by 20 degrees a second.
PadSum dbgcam_readPads(float dt) {
    PadSum sum;
    for (int32_t pad = 0; pad < PAD_COUNT; pad++) {
        if (!PAD_active(pad)) continue;
        if (const uint8_t *s = PAD_getstickinfo(pad))
            for (int32_t i = 0; i < 4; i++) sum.sticks[i] += static_cast<float>(s[i]) / 255.0f - 0.5f;
        if (const uint8_t *p = PAD_getpressureinfo(pad)) {
            sum.l1 += static_cast<float>(p[8]) / 256.0f;
            sum.r1 += static_cast<float>(p[9]) / 256.0f;
        }
        if (PAD_getbuttonpressure(pad, PADBUTTON_TRIANGLE) >= DBGCAM_PRESSED) sum.fovChange += 20.0f * dt;
        if (PAD_getbuttonpressure(pad, PADBUTTON_SQUARE) >= DBGCAM_PRESSED) sum.fovChange -= 20.0f * dt;
        if (PAD_getbuttonpressure(pad, PADBUTTON_CROSS) >= DBGCAM_PRESSED) sum.resetFov = true;
    }
    // The dead zone works on the sum. With one pad, bytes 88 to 167 count as centred, because 40 /
    // 255 is about 0.157; beyond it the value is kept whole, not rescaled from 0.
    for (float &a : sum.sticks)
        if (a >= -DBGCAM_DEADZONE && a <= DBGCAM_DEADZONE) a = 0.0f;
    return sum;
}

}  // namespace

void DBGCAM_init() {
    // Zeroing leaves the roll and orbit at 0, so the camera starts in free flight.
    std::memset(static_cast<void *>(&gCamera), 0, sizeof gCamera);
    gCamera.pitch = 15.56f;
    gCamera.yaw = -165.9f;
    gCamera.fov = 60.0f;
    gCamera.nearPlane = 20.0f;
    gCamera.farPlane = 17500.0f;
    gCamera.x = 0.75f;
    gCamera.y = 2.01f;
    gCamera.z = 0.16f;
    gCamera.view = matrix4();
    gCamera.inverse = matrix4();
    gCamera.distance = 100.0f;
}

void DBGCAM_update() {
    // 16.16 ticks at 60 to the second: 65536 is one tick and gives dt = 1/60.
    const float dt = static_cast<float>(BETIME_getLocalElapsedTicksFixed()) / 65536.0f / 60.0f;
    const PadSum pads = dbgcam_readPads(dt);
    const float rx = pads.sticks[0], ry = pads.sticks[1], lx = pads.sticks[2], ly = pads.sticks[3];

    if (pads.resetFov) gCamera.fov = 60.0f;
    gCamera.fov = clamp(gCamera.fov + pads.fovChange, 2.0f, 170.0f);
    gCamera.pitch = clamp(gCamera.pitch + ry * -120.0f * dt, -90.0f, 90.0f);
    gCamera.yaw += rx * 120.0f * dt;
    if (gCamera.yaw > 180.0f) gCamera.yaw -= 360.0f;
    if (gCamera.yaw < -180.0f) gCamera.yaw += 360.0f;
    dbgcam_direction();
    const float *d = gCamera.direction;

    if (gCamera.orbit) {
        gCamera.distance += ly * DBGCAM_SPEED * dt * 0.5f;
        gCamera.focus[1] += (pads.r1 - pads.l1) * DBGCAM_SPEED * dt / 10.0f;
        // The camera stands back from the focus against the view direction, so it keeps facing the
        // focus whatever the angles.
        gCamera.x = gCamera.focus[0] + d[0] * -gCamera.distance;
        gCamera.y = gCamera.focus[1] + d[1] * -gCamera.distance;
        gCamera.z = gCamera.focus[2] + d[2] * -gCamera.distance;
    } else {
        // Forward along the view, sideways level with the ground.
        const float yaw = gCamera.yaw * DEGREES;
        const float side[3] = {std::cos(yaw), 0.0f, -std::sin(yaw)};
        // The stick's length multiplies the direction a second time, so speed grows with its
        // square: full forward on one pad is 0.5 * 0.5 * 1200 = 300 units a second.
        const float magnitude = std::sqrt(lx * lx + ly * ly) * DBGCAM_SPEED;
        float v[3];
        for (int32_t i = 0; i < 3; i++) v[i] = (d[i] * -ly + side[i] * lx) * magnitude;
        v[1] += (pads.r1 - pads.l1) * DBGCAM_SPEED;
        gCamera.x += v[0] * dt;
        gCamera.y += v[1] * dt;
        gCamera.z += v[2] * dt;
    }

    DBGCAM_buildModelView(&gCamera.view, gCamera.pitch, gCamera.yaw, gCamera.roll, gCamera.x, gCamera.y, gCamera.z);
    gCamera.inverse = gCamera.view;
    gCamera.inverse.Inverse();
    SGRD_text(200.0f, 30.0f, "p:%.2f y:%.2f r:%.2f f:%.0f", static_cast<double>(gCamera.pitch),
              static_cast<double>(gCamera.yaw), static_cast<double>(gCamera.roll), static_cast<double>(gCamera.fov));
    SGRD_text(200.0f, 40.0f, "x:%.2f y:%.2f z:%.2f", static_cast<double>(gCamera.x), static_cast<double>(gCamera.y),
              static_cast<double>(gCamera.z));
}

void DBGCAM_setValues(float pitch, float yaw, float roll, float x, float y, float z, float focusX, float focusY,
                      float focusZ) {
    gCamera.pitch = pitch;
    gCamera.yaw = yaw;
    gCamera.roll = roll;
    gCamera.x = x;
    gCamera.y = y;
    gCamera.z = z;
    gCamera.focus[0] = focusX;
    gCamera.focus[1] = focusY;
    gCamera.focus[2] = focusZ;
    // The update also applies the pads, and in orbit mode it replaces the position given here with
    // one reckoned from the focus and distance.
    DBGCAM_update();
}

void DBGCAM_setFocusPosition(const float *point) {
    if (!point) {
        gCamera.orbit = 0;
        return;
    }
    gCamera.orbit = 1;
    std::memcpy(gCamera.focus, point, sizeof gCamera.focus);
}

void DBGCAM_getPositionDirection(float *pitch, float *yaw, float *roll, float *x, float *y, float *z) {
    if (pitch) *pitch = -gCamera.pitch * DEGREES;
    if (yaw) *yaw = -gCamera.yaw * DEGREES;
    if (roll) *roll = -gCamera.roll * DEGREES;
    if (x) *x = gCamera.x;
    if (y) *y = gCamera.y;
    if (z) *z = gCamera.z;
}

void DBGCAM_getProjection(float *fov, float *nearPlane, float *farPlane) {
    if (fov) *fov = gCamera.fov * DEGREES;
    if (nearPlane) *nearPlane = gCamera.nearPlane;
    if (farPlane) *farPlane = gCamera.farPlane;
}

void DBGCAM_getModelView(matrix4 *out) {
    if (out) *out = gCamera.view;
}

void DBGCAM_buildModelView(matrix4 *out, float pitch, float yaw, float roll, float x, float y, float z) {
    if (!out) return;
    matrix4 m;
    m.Rotate(roll, 0.0f, 0.0f, 1.0f);
    m.Rotate(pitch, 1.0f, 0.0f, 0.0f);
    m.Rotate(yaw, 0.0f, 1.0f, 0.0f);
    m.Translate(-x, -y, -z);
    *out = m;
}
