// Fog; see sgr_fog.h.
#include "lib/sgr/sgr_fog.h"

#include "core/shape.h"
#include "lib/sgr/sgrstate.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/ps2/vexo/rendercontext.h"

namespace {
int32_t fogIsOn = 1;
int32_t sbHWSupported = 1;
SGR_FogParams sStoredParams;

float clamp128(float v) { return v < 0.0f ? 0.0f : v > 128.0f ? 128.0f : v; }
}  // namespace

int32_t sgrfog_paletteIndex(int32_t i) { return (i & 0xE7) | ((i & 0x08) << 1) | ((i & 0x10) >> 1); }

void sgrfog_buildTable(const SGR_FogParams &params, uint8_t table[256][4]) {
    const float n = params.nearFog * 128.0f, f = params.farFog * 128.0f;
    const float range = clamp128(f - n);
    float a = clamp128((1.0f - params.density) * 128.0f);
    const float divisor = range > a ? range : a;
    // With nothing to spread the ramp over (density 1, far not beyond near)
    // the ramp jumps to full fog at its first entry.
    const float step = divisor > 0.0f ? (128.0f - a) / divisor : 128.0f;
    const float start = 128.0f - f;
    for (int32_t i = 0; i < 256; ++i) {
        uint8_t *e = table[sgrfog_paletteIndex(i)];
        e[0] = static_cast<uint8_t>(params.red);
        e[1] = static_cast<uint8_t>(params.green);
        e[2] = static_cast<uint8_t>(params.blue);
        e[3] = static_cast<uint8_t>(static_cast<int32_t>(a));
        if (static_cast<float>(i) >= start) a += step;
        if (a > 128.0f) a = 128.0f;
    }
    table[sgrfog_paletteIndex(0)][3] = 128;
}

void SGRFOG_setParam(const SGR_FogParams *params, int32_t on) {
    if (sbHWSupported && on && params) {
        VEXO::TAR *tar = gpRenderContext ? gpRenderContext->Extension().GetFogTAR() : nullptr;
        const SHAPE *image = tar ? tar->GetShape() : nullptr;
        SHAPE *palette = image ? SHAPE_clut(image) : nullptr;
        // Only a palette of 256 entries of four bytes takes the table.
        if (palette && palette->w * palette->h >= 256 && SHAPE_depth(palette) == 32) {
            sgrfog_buildTable(*params, reinterpret_cast<uint8_t(*)[4]>(SHAPE_pixels(palette)));
            // The palette is sent again the next time the texture is placed.
            tar->Extension().EnableUpload();
        }
        sStoredParams = *params;
    }
    fogIsOn = on;
}

int32_t SGRFOG_isFogOn() { return fogIsOn; }

void SGRFOG_render() {
    if (fogIsOn && gpRenderContext) gpRenderContext->Extension().DoFog(VEXO::FOG_PALETTE);
}

void SGRFOG_SetFog(int32_t) {}

const SGR_FogParams *SGRFOG_getStoredParams() { return &sStoredParams; }

void sgrfog_init() {
    if (gpRenderContext) gpRenderContext->Extension().SetClutFog();
}

void sgrfog_setHWSupported(int32_t on) { sbHWSupported = on; }
