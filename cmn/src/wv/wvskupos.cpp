// Pose conversion; see wvskupos.h.
#include "cmn/src/wv/wvskupos.h"

#include "core/calllog.h"

int32_t WVSKU_convertMoPoseToRenderPose(const int32_t *mo, float *out) {
    if (!mo || !out) return WVSKU_RENDERBONES;
    constexpr float kUnit = 1.0f / 65536.0f;
    for (int32_t b = 0; b < WVSKU_MOBONES; ++b, mo += 8, out += WVSKU_FLOATSPERBONE) {
        out[0] = out[1] = out[2] = out[3] = 1.0f;
        out[4] = -static_cast<float>(mo[4]) * kUnit;
        out[5] = -static_cast<float>(mo[5]) * kUnit;
        out[6] = -static_cast<float>(mo[6]) * kUnit;
        out[7] = static_cast<float>(mo[7]) * kUnit;
        out[8] = static_cast<float>(mo[0]) * kUnit;
        out[9] = static_cast<float>(mo[1]) * kUnit;
        out[10] = static_cast<float>(mo[2]) * kUnit;
        out[11] = 1.0f;
    }
    return WVSKU_RENDERBONES;
}

int32_t WVSKU_fixMoFloatPose(float *pose) {
    if (!pose) return WVSKU_RENDERBONES;
    // The live pose carries rotations and translations only: its scale and
    // w words are made 1, as the converted replay pose has them.
    for (int32_t b = 0; b < WVSKU_MOBONES; ++b, pose += WVSKU_FLOATSPERBONE) {
        pose[0] = pose[1] = pose[2] = pose[3] = 1.0f;
        for (int32_t i = 4; i < 7; ++i) pose[i] = -pose[i];
        pose[11] = 1.0f;
    }
    return WVSKU_RENDERBONES;
}

void WVSKU_initMoPose() { CALLLOG_add("WVSKU_initMoPose"); }
