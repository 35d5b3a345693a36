// Test support: a stand-in VU1 program for the SingleDrawGouraud layout,
// for tests that draw built-in primitives to pixels.
#pragma once
#include <cstdint>
#include <cstring>

#include "platform/gs/vu1/vu1.h"

// A stand-in program for the SingleDrawGouraud layout: the render state at
// 5, then one GIF packet of RGBAQ and XYZ2 per vertex (coordinates at 13
// through the matrix at 1, in pixels; colours at 137).
inline void gouraudProgram(VU1 &vu, int32_t how) {
    if (how != VU1_CONTINUE) return;
    const uint32_t top = vu.top, n = VU1_quad(top)[0];
    VU1_xgkick(top + 5);
    float m[16];
    for (int i = 0; i < 4; ++i) std::memcpy(m + 4 * i, VU1_quad(top + 1 + i), 16);
    const uint32_t out = top + 261;
    uint32_t *tag = VU1_quad(out);
    const uint64_t low = n | 1ull << 15 | 2ull << 60;
    std::memcpy(tag, &low, 8);
    tag[2] = 0x51;  // RGBAQ, XYZ2
    tag[3] = 0;
    for (uint32_t i = 0; i < n; ++i) {
        std::memcpy(VU1_quad(out + 1 + 2 * i), VU1_quad(top + 137 + i), 16);
        float v[4], p[4];
        std::memcpy(v, VU1_quad(top + 13 + i), 16);
        for (int j = 0; j < 4; ++j) p[j] = v[0] * m[j] + v[1] * m[4 + j] + v[2] * m[8 + j] + v[3] * m[12 + j];
        uint32_t *xyz = VU1_quad(out + 2 + 2 * i);
        xyz[0] = static_cast<uint32_t>(static_cast<int32_t>(p[0] * 16)) & 0xFFFF;
        xyz[1] = static_cast<uint32_t>(static_cast<int32_t>(p[1] * 16)) & 0xFFFF;
        xyz[2] = static_cast<uint32_t>(p[2]);
        xyz[3] = 0;
    }
    VU1_xgkick(out);
}
