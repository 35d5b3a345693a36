// Test support: the demo's camera library and scripts loaded for a
// headless match, and where a point falls in the picture a camera view
// describes (as the render layer projects it: the field of view spans the
// picture's width, which is 4/3 of its height).
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "cmn/src/camera/camera.h"
#include "cmn/src/camera/camtools.h"
#include "tools/lib/camwriter.h"

// One tick at 60 ticks a second on a 59.94 Hz display, in the step loop's
// unit (1/65536 of the camera's second).
inline constexpr float DEMOCAM_TICKSTEP = 1312.0f;
// The picture's width over its height; the field of view spans its width.
inline constexpr float DEMOCAM_ASPECT = 4.0f / 3.0f;

// Where a world point falls in the picture of a view: x and y from -1 to 1
// across and up the frame; false when it lies behind the camera.
inline bool DEMOCAM_project(const CAM_VIEW &v, const float p[3], float *x, float *y) {
    float f[3] = {v.target[0] - v.pos[0], v.target[1] - v.pos[1], v.target[2] - v.pos[2]};
    const float fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    if (!(fl > 0)) return false;
    for (float &c : f) c /= fl;
    // right = forward x up, up' = right x forward
    float r[3] = {-f[2], 0, f[0]};
    const float rl = std::sqrt(r[0] * r[0] + r[2] * r[2]);
    if (!(rl > 0)) return false;
    r[0] /= rl;
    r[2] /= rl;
    const float u[3] = {r[1] * f[2] - r[2] * f[1], r[2] * f[0] - r[0] * f[2], r[0] * f[1] - r[1] * f[0]};
    const float d[3] = {p[0] - v.pos[0], p[1] - v.pos[1], p[2] - v.pos[2]};
    const float depth = d[0] * f[0] + d[1] * f[1] + d[2] * f[2];
    if (depth <= 0) return false;
    const float half = std::tan(v.fov * 0.5f);
    *x = (d[0] * r[0] + d[1] * r[1] + d[2] * r[2]) / depth / half;
    *y = (d[0] * u[0] + d[1] * u[1] + d[2] * u[2]) / depth / (half / DEMOCAM_ASPECT);
    return true;
}

inline bool DEMOCAM_inPicture(const CAM_VIEW &v, const float p[3]) {
    float x, y;
    return DEMOCAM_project(v, p, &x, &y) && std::fabs(x) <= 1 && std::fabs(y) <= 1;
}

// The demo's camera library and scripts, loaded while it lives (after the
// runner has made the console's memory).
struct DEMOCAMERAS {
    explicit DEMOCAMERAS(const std::vector<CAMW_CAMERA> &cameras = CAMWRITER_demoCameras(1776, 2760)) {
        const std::vector<uint8_t> library = CAMWRITER_buildLibrary(cameras);
        const std::vector<uint8_t> scripts = CAMWRITER_buildScripts(CAMWRITER_demoScripts());
        EXPECT_EQ(CAMTOOLS_setLibraryImage(library.data(), static_cast<int32_t>(library.size())), 1);
        EXPECT_EQ(CAMTOOLS_setScriptImage(scripts.data(), static_cast<int32_t>(scripts.size())), 1);
    }
    ~DEMOCAMERAS() {
        CAMTOOLS_cleanLibrary();
        CAMTOOLS_cleanScripts();
    }
};

