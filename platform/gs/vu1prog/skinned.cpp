// The skinned programs: each vertex blends up to four palette matrices of
// the static area (PalletMatrices at 34) by a row of the weights table
// (at 4, one quadword of four weights per row; the coordinate's w component
// names the row).  With an index stream (Indices, OutputIndices) the four
// entries are its quadword indices into the palette area (-1 unused); the
// irradiance programs have none and blend the batch's first four entries.
// The blended position is in model space; MVPMatrix, MyMatrix or
// ModelMatrix x ViewProjMatrix take it to clip space.
#include "platform/gs/vu1prog/vu1progint.h"

namespace {
// What every vertex of a batch's blend reads, looked up once per batch;
// without an index stream, the rows of the four entries every vertex names.
struct BLENDPLAN {
    const VU1PROGPARAM *coords;
    uint32_t weights, palette;
    bool indexed;
    uint32_t indices;
    uint32_t coordinates;  // the Coordinates stream's first quadword
    uint32_t rows;         // where the weight rows are read from (see weightRow)
    __m128 fixed[4][4];
};

BLENDPLAN planBlend(const VPBATCH &b, const char *indices) {
    const VU1PROGPARAM *coords = VU1PROG_param(b.info, "Coordinates");
    BLENDPLAN plan{coords,
                   b.at("weights"),
                   b.at("PalletMatrices"),
                   indices != nullptr,
                   indices ? b.at(indices) : 0u,
                   coords->absolute ? coords->address : b.top + coords->address,
                   b.top + coords->address,
                   {}};
    if (!plan.indexed)
        for (uint32_t k = 0; k < 4; ++k)
            for (uint32_t r = 0; r < 4; ++r) plan.fixed[k][r] = VP_row(b, plan.palette + k * 4 + r);
    return plan;
}

// The weight row of vertex i: the w component of its coordinate, read from
// the stream's place after TOP.
uint32_t weightRow(const VPBATCH &b, const BLENDPLAN &plan, uint32_t i) { return b.quad(plan.rows + i)[3] & 0xFFFF; }

// Marks bad (and reports) every vertex whose weight row or a palette entry
// lies outside the static area, in vertex order; done whether or not the
// vertices are then worked out, so that a batch reports what it reports.
void checkBlends(VPBATCH &b, const BLENDPLAN &plan, uint32_t stride) {
    const uint32_t weights = plan.weights, palette = plan.palette, base = b.info->base, count = b.count;
    const char *const name = b.info->name;
    const auto outside = [&](int32_t index) {
        return index < 0 || palette + static_cast<uint32_t>(index) + stride > base;
    };
    // Without an index stream every vertex names the same four entries: the
    // first of them outside the area, if any, is found once.
    int32_t fixedBad = -1;
    if (!plan.indexed)
        for (int32_t k = 0; k < 4 && fixedBad < 0; ++k)
            if (outside(k * 4)) fixedBad = k * 4;
    VPVERTEX *const v = b.v;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t row = weightRow(b, plan, i);
        if (row >= palette - weights) {
            VU1PROGINT_fault(name, "weight row", row, palette - weights - 1);
            v[i].bad = true;
            continue;
        }
        if (!plan.indexed) {
            if (fixedBad >= 0) {
                VU1PROGINT_fault(name, "palette index", static_cast<uint32_t>(fixedBad), base - palette - stride);
                v[i].bad = true;
            }
            continue;
        }
        const uint32_t *ix = b.quad(plan.indices + i);
        for (int32_t k = 0; k < 4; ++k) {
            const int32_t index = static_cast<int16_t>(ix[k] & 0xFFFF);
            if (index == -1) continue;
            if (outside(index)) {
                VU1PROGINT_fault(name, "palette index", static_cast<uint32_t>(index), base - palette - stride);
                v[i].bad = true;
                break;
            }
        }
    }
}

// Blends vertex i, which checkBlends passed: each channel of the sums in
// the scalar order (p = u M, pos += w p), four channels at a time.  NORMAL
// blends the normal too (the palette's first three rows), LIGHT the
// lighting rows (4-6) at the normal.
template <bool INDEXED, bool NORMAL, bool LIGHT>
void blend(const VPBATCH &b, const BLENDPLAN &plan, uint32_t i, const float *normal, float pos[4], float n[3],
           float light[3]) {
    float u[4];
    VP_coordinatequad(plan.coords->format, b.quad(plan.coordinates + i), u);
    const uint32_t row = weightRow(b, plan, i);
    const uint32_t *ix = INDEXED ? b.quad(plan.indices + i) : nullptr;
    // The entries with weight, in order (an entry without weight, 0 or -0,
    // is not read; NaN is a weight).
    const __m128 weights = VP_row(b, plan.weights + row);
    alignas(16) float ws[4];
    _mm_store_ps(ws, weights);
    uint32_t live = static_cast<uint32_t>(_mm_movemask_ps(_mm_cmpneq_ps(weights, _mm_setzero_ps())));
    __m128 sp = _mm_setzero_ps(), sn = _mm_setzero_ps(), sl = _mm_setzero_ps();
    for (; live; live &= live - 1) {
        const int32_t k = __builtin_ctz(live);
        int32_t index = k * 4;
        if constexpr (INDEXED) {
            index = static_cast<int16_t>(ix[k] & 0xFFFF);
            if (index == -1) continue;
        }
        const float w = ws[k];
        const uint32_t e = plan.palette + static_cast<uint32_t>(index);
        __m128 r0, r1, r2, r3;
        if constexpr (INDEXED) {
            r0 = VP_row(b, e), r1 = VP_row(b, e + 1), r2 = VP_row(b, e + 2), r3 = VP_row(b, e + 3);
        } else {
            r0 = plan.fixed[k][0], r1 = plan.fixed[k][1], r2 = plan.fixed[k][2], r3 = plan.fixed[k][3];
        }
        const __m128 ww = _mm_set1_ps(w);
        sp = _mm_add_ps(sp, _mm_mul_ps(ww, VP_rows4(u[0], u[1], u[2], u[3], r0, r1, r2, r3)));
        if constexpr (NORMAL) sn = _mm_add_ps(sn, _mm_mul_ps(ww, VP_rows3(normal[0], normal[1], normal[2], r0, r1, r2)));
        if constexpr (LIGHT) {
            const __m128 d = VP_rows3(normal[0], normal[1], normal[2], VP_row(b, e + 4), VP_row(b, e + 5),
                                      VP_row(b, e + 6));
            sl = _mm_add_ps(sl, _mm_mul_ps(ww, d));
        }
    }
    _mm_storeu_ps(pos, sp);
    VP_store3(n, sn);
    VP_store3(light, sl);
}

void toClip(VPBATCH &b, uint32_t i, const float pos[4], const float mvp[16]) { VP_mul4(pos, mvp, b.v[i].pos); }

// Gouraud_Skin and ArbitraryShadow_Skin.
void unlitSkin(VU1 &vu, uint32_t id, bool shadow) {
    VPBATCH &b = VP_batch();
    VP_begin(b, vu, id);
    const uint32_t state = b.at("State");
    VP_kick(b, state);
    const BLENDPLAN plan = planBlend(b, "OutputIndices");
    checkBlends(b, plan, 4);
    const uint64_t prim = VP_prim(b, state);
    if (VP_unseen(prim)) return;
    float mvp[16];
    VP_matrix(b, b.at("MVPMatrix"), mvp);
    if (!shadow) VP_colours(b, "Colours");
    VP_splits(b, "SplitReg1");
    const uint32_t colour = shadow ? b.at("ShadowColour") : 0;
    for (uint32_t i = 0; i < b.count; ++i) {
        if (b.v[i].bad) continue;
        float pos[4], n[3], l[3];
        blend<true, false, false>(b, plan, i, nullptr, pos, n, l);
        toClip(b, i, pos, mvp);
        if (shadow)
            for (int32_t c = 0; c < 4; ++c) b.v[i].col[c] = b.f(colour, c);
    }
    VP_draw(b, prim, false);
}

// LitGouraud_Skin: the palette's lighting rows give the light cosines;
// colour = emissive + diffuse x sum max(0, d_l) colour_l + ambient material
// x the ambient light, alpha the diffuse alpha.
void litGouraudSkin(VU1 &vu, uint32_t id) {
    VPBATCH &b = VP_batch();
    VP_begin(b, vu, id);
    const uint32_t state = b.at("State"), lights = b.at("LightSources"), normals = b.at("Normals");
    const uint32_t *diffuse = b.quad(b.at("MatDiffuseColour")), *ambient = b.quad(b.at("MatAmbientColour")),
                   *emissive = b.quad(b.at("MatEmissiveColour"));
    VP_kick(b, state);
    const BLENDPLAN plan = planBlend(b, "Indices");
    checkBlends(b, plan, 7);
    const uint64_t prim = VP_prim(b, state);
    if (VP_unseen(prim)) return;
    float mvp[16];
    VP_matrix(b, b.at("MyMatrix"), mvp);
    VP_splits(b, "SplitReg1");
    for (uint32_t i = 0; i < b.count; ++i) {
        if (b.v[i].bad) continue;
        const float normal[3] = {b.f(normals + i, 0), b.f(normals + i, 1), b.f(normals + i, 2)};
        float pos[4], n[3], d[3];
        blend<true, true, true>(b, plan, i, normal, pos, n, d);
        toClip(b, i, pos, mvp);
        for (int32_t c = 0; c < 3; ++c) {
            float f = 0.0f;
            for (uint32_t l = 0; l < 3; ++l)
                if (d[l] > 0.0f) f = f + d[l] * b.f(lights + 3 + l, c);
            b.v[i].col[c] = static_cast<float>(emissive[c] & 0xFF) + static_cast<float>(diffuse[c] & 0xFF) * f +
                            static_cast<float>(ambient[c] & 0xFF) * b.f(lights + 6, c);
        }
        b.v[i].col[3] = static_cast<float>(diffuse[3] & 0xFF);
    }
    VP_draw(b, prim, false);
}

// The irradiance programs.  Their per-object constants (ViewProjMatrix,
// ViewMatrix, ModelMatrix, State, IrradBlock) sit in the static area where
// LitTexture2Irrad_Skin's layout has them; A (and LitTextureIrrad_Skin)
// kick the texture registers at 264, B draws with the texture the GS holds.
// LitTexture2Irrad_Skin draws a second pass with BlendState, Texture1 and
// the STQ1 coordinates.
void irradSkin(VU1 &vu, uint32_t id, bool texture, bool second) {
    VPBATCH &b = VP_batch();
    VP_begin(b, vu, id);
    static const VU1PROGINFO *const two = VU1PROG_find("LitTexture2Irrad_Skin");  // the table is constant
    auto fixed = [&](const char *name) { return VU1PROG_param(two, name)->address; };
    const uint32_t state = fixed("State"), rows = fixed("IrradBlock"), normals = b.at("Normals");
    const uint32_t diffuse = b.at("MatDiffuseColour"), emissive = b.at("MatEmissiveColour");
    VP_kick(b, state);
    if (texture) VP_kick(b, fixed("Texture"));
    const BLENDPLAN plan = planBlend(b, nullptr);
    checkBlends(b, plan, 4);
    bool worked = false;
    auto work = [&] {
        float vp[16], view[16], model[16], mvp[16], mv[16];
        VP_matrix(b, fixed("ViewProjMatrix"), vp);
        VP_matrix(b, fixed("ViewMatrix"), view);
        VP_matrix(b, fixed("ModelMatrix"), model);
        VP_matmul(model, vp, mvp);
        VP_matmul(model, view, mv);
        VP_texcoords(b, "UV");
        VP_splits(b, "SplitReg1");
        VPIRRAD irrad;
        VPMATERIAL material;
        VP_irradrows(b, rows, irrad);
        VP_material(b, diffuse, emissive, material);
        for (uint32_t i = 0; i < b.count; ++i) {
            if (b.v[i].bad) continue;
            const float normal[3] = {b.f(normals + i, 0), b.f(normals + i, 1), b.f(normals + i, 2)};
            float pos[4], n[3], l[3], nv[3], e[4];
            blend<false, true, false>(b, plan, i, normal, pos, n, l);
            toClip(b, i, pos, mvp);
            VP_mul3(n, mv, nv);
            VP_normalise(nv);
            VP_irradiance(irrad, nv, e);
            VP_irradcolour(material, e, b.v[i].col);
        }
        worked = true;
    };
    const uint64_t prim = VP_prim(b, state);
    if (!VP_unseen(prim)) {
        work();
        VP_draw(b, prim, false);
    }
    if (!second) return;
    const uint32_t blendState = fixed("BlendState");
    VP_kick(b, blendState);
    VP_kick(b, fixed("Texture1"));
    const uint64_t blendPrim = VP_prim(b, blendState);
    if (VP_unseen(blendPrim)) return;
    if (!worked) work();
    VP_texcoords(b, "STQ1");
    VP_draw(b, blendPrim, false);
}
}  // namespace

void VP_skinned(VU1 &vu, uint32_t id) {
    switch (id) {
    case 8: unlitSkin(vu, id, false); break;
    case 17: unlitSkin(vu, id, true); break;
    case 20: litGouraudSkin(vu, id); break;
    case 13: irradSkin(vu, id, true, true); break;
    case 15: irradSkin(vu, id, false, false); break;
    default: irradSkin(vu, id, true, false); break;  // 5, 14
    }
}
