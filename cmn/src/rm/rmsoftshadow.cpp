// Soft shadows and the ball shadow; see rmsoftshadow.h.
#include "cmn/src/rm/rmsoftshadow.h"

#include <cmath>

#include "cmn/src/rm/rmlightman.h"
#include "cmn/src/rm/rmplayer.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wv.h"
#include "cmn/src/wv/wvworld.h"
#include "lib/sgr/sgr_da.h"
#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgr_tex.h"

// Builds a frame's ground shadows as quads in gRMDA and draws them together. RMSOFTSHADOW_init
// prepares the draw array, its fixed texture coordinates and the tuning values;
// RMSOFTSHADOW_render then walks the people and the ball, and the two draw functions compute
// corners and alpha and pass them to appendQuad. The ready flag ties these together: without it
// nothing is appended or drawn. RMBALLSHADOW_render separately updates the ball's matrices and its
// light blend, which the soft-shadow render reads.
RMDA gRMDA;
const SGR_Texture *gShadowTexture;
float gVerticalSizeMultiplier[4];
float gHorizontalSizeMultiplier[4];
float gShadowAdjustment[4];
float gMinDistanceAlpha, gMaxDistanceAlpha;

namespace {
constexpr uint32_t SOFT = 0x736F6674u;  // "soft"
// Set once the draw array exists; purge tears the array down only when this is true.
bool ready;

float clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }

// White with the alpha in the top byte: 42 gives 0x2AFFFFFF. The negated test also turns a NaN
// into 0, which the cast could not handle.
uint32_t alphaColour(float alpha) {
    if (!(alpha > 0.0f)) alpha = 0.0f;
    if (alpha > 255.0f) alpha = 255.0f;
    return static_cast<uint32_t>(alpha) << 24 | 0x00FFFFFFu;
}

// Corners 1 to 4 as (x, z): triangles (1, 2, 3) and (2, 3, 4).
void appendQuad(const float (&corner)[4][2], uint32_t colour) {
    RMDA &da = gRMDA;
    // A quad needs two free triangles and is dropped whole otherwise, so half a quad never
    // appears. The count therefore stays even, and each quad starts at a vertex index that is a
    // multiple of six.
    if (!ready || da.capacity - da.count < 2) return;
    // This order has to match the uv table in RMSOFTSHADOW_init, which is filled once by vertex
    // slot and not per quad.
    static const int32_t order[6] = {0, 1, 2, 1, 2, 3};
    const int32_t v = da.count * 3;
    for (int32_t k = 0; k < 6; ++k) {
        da.coords[v + k] = COORD4{corner[order[k]][0], 0.0f, corner[order[k]][1], 1.0f};
        da.colours[v + k] = colour;
    }
    da.count += 2;
}

// The ground point of P seen from the light at S; false when P lies level
// with the light (no ground point).
bool project(const COORD3 &S, const COORD3 &P, float &x, float &z) {
    const float below = P.y - S.y;
    if (below == 0.0f) return false;
    // k stretches the ray from the light until y reaches 0. With the light at 100 and P at 20,
    // below is -80 and k is 1.25; a P already on the ground gives k = 1 and stays where it is.
    const float k = -S.y / below;
    x = S.x + (P.x - S.x) * k;
    z = S.z + (P.z - S.z) * k;
    return std::isfinite(x) && std::isfinite(z);
}
}  // namespace

void RMSOFTSHADOW_ChooseSettingsBasedOnTimeOfDay() {
    const int32_t L = gWVWorld.nLightingType;
    const bool enabled = VAR_getInt("RMCONFIG_DATA/PLAYERSHADOW_ENABLED") != 0;
    for (int32_t i = 0; i < 4; ++i) {
        gShadowAdjustment[i] = 1.0f;
        gHorizontalSizeMultiplier[i] = 0.5f;
        float vertical;
        // The disabled setting wins over the lighting type, and night matters only for types other
        // than 0, 2 and 4.
        if (!enabled) {
            vertical = 0.8f;
        } else if (L == 4) {
            vertical = 0.59f;
            gHorizontalSizeMultiplier[i] = 0.1f;
        } else if (L == 0 || L == 2) {
            vertical = 0.8f;
        } else if (gWVWorld.bNight == 1) {
            vertical = i == 0 ? 1.5f : 3.0f;
        } else {
            vertical = 1.0f;
        }
        gVerticalSizeMultiplier[i] = vertical;
    }
    // The first value is the alpha for a shadow of no length, the second for one at least twice as
    // long as the object is high; drawSoftShadow blends between them.
    if (L == 4) {
        gMinDistanceAlpha = 72.0f;
        gMaxDistanceAlpha = 50.0f;
    } else if (L == 3) {
        gMinDistanceAlpha = 32.0f;
        gMaxDistanceAlpha = 10.0f;
    } else if (L == 0) {
        gMinDistanceAlpha = 34.0f;
        gMaxDistanceAlpha = 10.0f;
    } else {
        gMinDistanceAlpha = 16.0f;
        gMaxDistanceAlpha = 10.0f;
    }
    // Comes after the loop, which set every entry to 1; only the first light gets a different
    // strength.
    gShadowAdjustment[0] = !enabled ? 2.0f : (L == 0 || L == 2 ? 1.45f : 1.0f);
}

void RMSOFTSHADOW_init(void *object) {
    // Releases the array of an earlier init, so a repeated init does not leak it.
    RMSOFTSHADOW_purge(nullptr);
    SGR_TexObj *set = SGR_getTexObj(static_cast<SGR_Obj *>(object), nullptr);
    gShadowTexture = set ? SGRTEX_getTexture(set, SOFT) : nullptr;
    if (gShadowTexture && RMDA_init(&gRMDA, gShadowTexture, RMSOFTSHADOW_TRIANGLES, 0, nullptr)) {
        SGRDA_enableAlphaTest(gRMDA.drawArray, 0);
        // The quads share the plane y = 0; without depth writes, overlapping ones do not hide each
        // other.
        SGRDA_enableZWrite(gRMDA.drawArray, 0);
        // Every quad shows the whole texture: corners (0, 0), (1, 0), (0, 1), (1, 1).
        static const float uv[6][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 0}, {0, 1}, {1, 1}};
        for (int32_t v = 0; v < RMSOFTSHADOW_TRIANGLES * 3; ++v)
            gRMDA.uvs[v] = COORD4{uv[v % 6][0], uv[v % 6][1], 1.0f, 1.0f};
        ready = true;
    }
    // Runs even without a texture, so the tuning values are set either way.
    RMSOFTSHADOW_ChooseSettingsBasedOnTimeOfDay();
}

void RMSOFTSHADOW_purge(void *) {
    if (ready) RMDA_purge(&gRMDA);
    gRMDA = RMDA{};
    gShadowTexture = nullptr;
    ready = false;
}

void RMSOFTSHADOW_drawSoftShadow(const COORD3 *feet, const COORD3 *head, int32_t light, float blend, float random) {
    if (light < 0 || light > 3) return;
    // Soft lights 0 to 3 are entries 4 to 7 of shadowLights.
    const COORD3 &S = gWVWorld.shadowLights[4 + light];
    float fx, fz, hx, hz;
    if (!project(S, *feet, fx, fz) || !project(S, *head, hx, hz)) return;
    const float d = std::sqrt((hx - fx) * (hx - fx) + (hz - fz) * (hz - fz));
    // Feet and head on one ray from the light: no direction to lay it along.
    if (!(d > 0.0f) || !std::isfinite(d)) return;
    const float dx = (hx - fx) / d, dz = (hz - fz) / d;
    // The vertical multiplier acts on z alone: at 0.8 a shadow of length 100 along z ends at 80,
    // while one along x keeps its length.
    const float ex = fx + dx * d, ez = fz + dz * d * gVerticalSizeMultiplier[light];
    const float m = 0.1f * d;
    // w is half the width. For d = 100 and a multiplier of 0.5, the length with both margins is
    // 120 and w is about 20.3.
    const float w = (d + 2.0f * m) * gHorizontalSizeMultiplier[light] * 0.5f * 48.0f / 71.0f;
    const float sx = dz * w, sz = -dx * w;
    // The feet pair comes first and the head pair second, so the texture's v runs from 0 at the
    // feet to 1 at the head.
    const float corner[4][2] = {{fx - sx - dx * m, fz - sz - dz * m},
                                {fx + sx - dx * m, fz + sz - dz * m},
                                {ex - sx + dx * m, ez - sz + dz * m},
                                {ex + sx + dx * m, ez + sz + dz * m}};
    const float height = std::fabs(feet->y - head->y);
    // Uses the length before the z stretch. With height 100 and d = 50, t is 0.25, so alphas of 34
    // and 10 blend to 28. An object without height takes the long-shadow alpha.
    const float t = height > 0.0f ? clamp01(d / (2.0f * height)) : 1.0f;
    const float base = gMinDistanceAlpha * (1.0f - t) + gMaxDistanceAlpha * t;
    float n = std::fabs(std::trunc((S.x - feet->x) + (S.z - feet->z))) / 60000.0f;
    if (n > 1.0f) n = 1.0f;
    // A blend of 1 halves the base, and a random value of 1 takes off a quarter of the result. The
    // distance term n removes at most 0.3.
    const float alpha = (base * (1.0f - 0.5f * blend) - 0.3f * n) * (1.0f - 0.25f * random) * gShadowAdjustment[light];
    appendQuad(corner, alphaColour(alpha));
}

void RMSOFTSHADOW_drawFootShadow(const COORD3 *foot, float blend) {
    // t is 0 up to y = 7.4 and 1 from 56.5. Halfway, the alpha is 21 and the blob is 27.2 units
    // wide: it grows as it fades.
    const float t = clamp01((foot->y - 7.4f) / 49.1f);
    const float alpha = 42.0f * (1.0f - t) * (1.0f - 0.5f * blend);
    const float s = (48.0f * t + 6.4f * (1.0f - t)) * 0.5f;
    const float corner[4][2] = {{foot->x - s, foot->z - s},
                                {foot->x + s, foot->z - s},
                                {foot->x - s, foot->z + s},
                                {foot->x + s, foot->z + s}};
    appendQuad(corner, alphaColour(alpha));
}

void RMSOFTSHADOW_render(void *) {
    const int32_t lights = gWVWorld.nNumSoftShadows < 4 ? gWVWorld.nNumSoftShadows : 4;
    if (!ready || (lights <= 0 && !gWVWorld.bFootShadows)) return;
    RMDA_lock(&gRMDA);
    for (int32_t p = 0; p < WV_PLAYERS; ++p) {
        WVPLAYER &person = gWVWorld.player[p];
        if (!person.bVisible || !person.bOnField) continue;
        if (lights > 0) {
            // A height of 0 counts as 178, which comes to about 93.4 world units.
            const float height = static_cast<float>(person.nHeight ? person.nHeight : 178) / 30.48f * 16.0f;
            const COORD3 head = {person.position.x, person.position.y + height, person.position.z};
            for (int32_t i = 0; i < lights; ++i)
                RMSOFTSHADOW_drawSoftShadow(&person.position, &head, i, person.fLightInterpolateValue,
                                            person.fRandom);
        }
        // Foot blobs are left out for bodies at detail level 2 and above, while the stretched
        // shadows are kept.
        if (gWVWorld.bFootShadows && RMPLAYER_GetBodyLOD(p) < 2)
            for (const COORD3 &foot : person.footPosition)
                RMSOFTSHADOW_drawFootShadow(&foot, person.fLightInterpolateValue);
    }
    const auto &ball = gWVWorld.ball;
    if (lights > 0) {
        // A ball has no head, so a point 16 units above it gives the shadow its direction. The
        // ball is appended last, and a full array drops its quads.
        const COORD3 top = {ball.position.x, ball.position.y + 16.0f, ball.position.z};
        for (int32_t i = 0; i < lights; ++i)
            RMSOFTSHADOW_drawSoftShadow(&ball.position, &top, i, ball.fLightInterpolateValue, 0.0f);
    }
    if (gWVWorld.bFootShadows) RMSOFTSHADOW_drawFootShadow(&ball.position, ball.fLightInterpolateValue);
    RMDA_renderIn3D(&gRMDA);
}

void RMBALLSHADOW_render(void *) {
    auto &ball = gWVWorld.ball;
    for (int32_t i = 0; i < 4; ++i)
        if (ball.bDrawShadow[i]) WV_getShadowMatrix(i, &ball.position, &ball.shadowTransform[i]);
    // RMSOFTSHADOW_render uses this value for the ball, so if it runs earlier in a frame it still
    // sees the previous one.
    ball.fLightInterpolateValue = RMLIGHTMAN_interpLightShadowFromLightmap(&ball.position);
}
