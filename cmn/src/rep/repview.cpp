// What the renderer draws from the replay: the camera and the people
// between frames A and B.
#include <cmath>
#include <cstring>

#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/rep/repstate.h"

namespace {

constexpr float PI = 3.14159265358979f;

// b - a brought into -pi..pi.
float shorter(float a, float b) {
    // With a = 3.0 and b = -3.0 the plain difference is -6.0; adding 2 pi gives about 0.28, so the
    // camera turns across the seam instead of nearly a full circle back.
    float d = b - a;
    while (d > PI) d -= 2 * PI;
    while (d < -PI) d += 2 * PI;
    return d;
}

// The difference and product are 64-bit so distant positions cannot overflow, and 0x8000 rounds to
// nearest: from 0 to 3 at f = 0x8000 gives 2.
int32_t lerpPosition(int32_t a, int32_t b, int32_t f) {
    const int64_t d = int64_t{b} - a;
    return static_cast<int32_t>(a + ((d * f + 0x8000) >> 16));
}
// Unsigned arithmetic lets the subtraction and product wrap without signed overflow. Differences
// under 32768 keep the product within 32 bits; 100 to 300 at f = 0x8000 gives 200.
int32_t lerpFacing(int32_t a, int32_t b, int32_t f) {
    const uint32_t d = static_cast<uint32_t>(b) - static_cast<uint32_t>(a);
    return static_cast<int32_t>(static_cast<uint32_t>(a) + (static_cast<int32_t>(d * static_cast<uint32_t>(f)) >> 16));
}

}  // namespace

void REPLAY_cameraSnapshot(int32_t both) {
    const CAM_VIEW *view = CAM_getInfo();
    if (!view) return;
    m_replay.camera[m_replay.currentSet] = *view;
    // With equal views in both sets the blend stands still, whatever the fraction.
    if (both) m_replay.camera[m_replay.currentSet ^ 1] = *view;
}

// Only raises the flag; REPLAY_poseSnapshot reads it when it next runs.
void REPLAY_cameraCut() { m_replay.firstFrame = 1; }

void REPLAY_interpolateCamera(float position[3], float *heading, float *pitch, float *fieldOfView, float *roll,
                              int32_t fraction) {
    *fieldOfView = PI / 8;
    // Before the first snapshot only the field of view is written, so the caller must preset the
    // other outputs.
    if (!m_replay.snapshotValid) return;
    const CAM_VIEW &older = m_replay.camera[m_replay.currentSet];
    const CAM_VIEW &newer = m_replay.camera[m_replay.currentSet ^ 1];
    // While paused the older view is held.
    const float t = m_replay.paused ? 0.0f : static_cast<float>(fraction) / 65536.0f;
    for (int32_t k = 0; k < 3; ++k) position[k] = older.pos[k] + (newer.pos[k] - older.pos[k]) * t;
    *heading = older.heading + shorter(older.heading, newer.heading) * t;
    *pitch = older.pitch + shorter(older.pitch, newer.pitch) * t;
    *fieldOfView = older.fov + (newer.fov - older.fov) * t;
    *roll = older.roll + (newer.roll - older.roll) * t;
    if (*fieldOfView <= 0.0f) *fieldOfView = 0.01f;
}

void REPLAY_getRenderCoordsEx(REPLAY_RENDERCOORDS *out) {
    const REPLAY_FRAME *a, *b;
    int32_t f;
    REPLAY_getInterpolationVariables(&a, &b, &f);
    // Without both frames the output stays untouched.
    if (!a || !b) return;
    auto place = [&](int32_t index, int32_t pos[3], int32_t *facing) {
        const REPLAY_POSITION &pa = a->pos[index], &pb = b->pos[index];
        pos[0] = lerpPosition(pa.x, pb.x, f);
        pos[1] = lerpPosition(pa.y, pb.y, f);
        pos[2] = lerpPosition(pa.z, pb.z, f);
        *facing = lerpFacing(pa.facing, pb.facing, f);
    };
    // Each count is four bits wide and could read 15, hence the extra limit of 11 below. A low
    // byte of 0xBA means 10 and 11 players.
    const int32_t counts[2] = {a->counts & 15, a->counts >> 4 & 15};
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t i = 0; i < counts[side] && i < 11; ++i)
            place(11 * side + i, out->players[side][i], &out->playerFacing[side][i]);
    place(22, out->referee, &out->refereeFacing);
    for (int32_t i = 0; i < 2; ++i) place(23 + i, out->linesmen[i], &out->linesmanFacing[i]);
    for (int32_t k = 0; k < 3; ++k) out->ball[k] = lerpPosition(a->ball[k], b->ball[k], f);
    if (f) MATH_quaternionFastBlend(a->ballOrientation, b->ballOrientation, out->ballOrientation, f / 65536.0f);
    else std::memcpy(out->ballOrientation, a->ballOrientation, sizeof out->ballOrientation);
    // These are discrete states, so they come from frame A unblended.
    out->ballState[0] = a->counts >> 8 & 15;
    out->ballState[1] = a->counts >> 12 & 15;
}
