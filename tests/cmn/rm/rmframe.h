// Pictures of pitch-level render modules for golden frames: a camera high
// above the centre spot looking straight down (x right, z down the
// screen), and a frame drawn a few times, read back and written as PNG
// under $QURO_FRAMES.
#pragma once
#include <cstdlib>
#include <string>

#include "core/matrix.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgr_im.h"
#include "lib/sgr/sgrstate.h"
#include "platform/gs/display/display.h"

namespace rmframe {

// The view of a camera height units above the pitch.
inline void lookDown(float height) {
    const MATRIX4 view = {{1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, -height, 1}};
    SGR_setModelViewMatrix(&view);
}

// An untextured pitch of one colour under everything.
inline void pitch(uint32_t colour) {
    SGRIM_setBlendFunc(0);
    SGRIM_enableZTest(0);
    SGRIM_setTextureFromShape(nullptr);
    SGRIM_colour(colour);
    SGRIM_begin(SGRIM_TRIANGLES);
    const float c[6][2] = {{-4000, -4000}, {4000, -4000}, {-4000, 4000}, {4000, -4000}, {-4000, 4000}, {4000, 4000}};
    for (const auto &v : c) {
        const COORD4 p = {v[0], 0.0f, v[1], 1.0f};
        SGRIM_vertex(&p);
    }
    SGRIM_end();
}

template <typename Draw>
GSFRAME show(Draw draw, const char *name) {
    for (int32_t i = 0; i < 4; ++i) {
        SGR_beginFrame(1);
        draw();
        SGR_endFrame();
    }
    GSFRAME frame;
    GSDISPLAY_readout(&frame);
    if (const char *dir = std::getenv("QURO_FRAMES")) GSPNG_write((std::string(dir) + "/" + name).c_str(), frame);
    return frame;
}

inline uint32_t pixel(const GSFRAME &f, int32_t x, int32_t y) {
    const uint8_t *p = &f.rgb[3 * (static_cast<size_t>(y) * f.width + x)];
    return static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
}

}  // namespace rmframe
