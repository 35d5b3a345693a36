// The lit programs without skinning: LitGouraud (directional lights of the
// render layer's LightSources) and the irradiance programs (the polynomial
// of IrradBlock at the view-space normal), with LitTextureIrradEnvmap's
// environment pass.
#include "platform/gs/vu1prog/vu1progint.h"

// Light l sits in column l of the first three quadwords, so d[l] is n dotted with that column.
// Negative cosines are passed on as they are; VP_lightfactor drops them.
void VP_cosines(const VPBATCH &b, uint32_t lights, const float n[3], float d[3]) {
    for (int32_t l = 0; l < 3; ++l)
        d[l] = n[0] * b.f(lights, l) + n[1] * b.f(lights + 1, l) + n[2] * b.f(lights + 2, l);
}

// Starts from the ambient light in quadword 6 and adds quadwords 3 to 5, one colour per light, for
// positive cosines only. With ambient 0.2, a first cosine of 0.5 on colour 0.8 and the others at
// or below 0, the factor is 0.6. It may exceed 1; the Emitter clamps the final colour.
void VP_lightfactor(const VPBATCH &b, uint32_t lights, const float d[3], float out[3]) {
    for (int32_t c = 0; c < 3; ++c) {
        float f = b.f(lights + 6, c);
        for (uint32_t l = 0; l < 3; ++l)
            if (d[l] > 0.0f) f = f + d[l] * b.f(lights + 3 + l, c);
        out[c] = f;
    }
}

// The colours are integers in the low byte of each word and stay on the 0-255 scale as floats.
void VP_material(const VPBATCH &b, uint32_t diffuse, uint32_t emissive, VPMATERIAL &out) {
    const uint32_t *dq = b.quad(diffuse), *eq = b.quad(emissive);
    const __m128i bytes = _mm_set1_epi32(0xFF);
    out.diffuse = _mm_cvtepi32_ps(_mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(dq)), bytes));
    out.emissive = _mm_cvtepi32_ps(_mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(eq)), bytes));
    out.alpha = static_cast<float>(dq[3] & 0xFF);
}

// Lane 3 of the sum is discarded, so light never changes alpha. Emissive 10, diffuse 128 and
// irradiance 0.5 give 74.
void VP_irradcolour(const VPMATERIAL &m, const float e[4], float out[4]) {
    float t[4];
    _mm_storeu_ps(t, _mm_add_ps(m.emissive, _mm_mul_ps(m.diffuse, _mm_loadu_ps(e))));
    out[0] = t[0], out[1] = t[1], out[2] = t[2];
    out[3] = m.alpha;
}

namespace {
// Vertex colour x the light factor, alpha kept.
void litGouraud(VU1 &vu, uint32_t id) {
    VPBATCH &b = VP_batch();
    VP_begin(b, vu, id);
    const uint32_t state = b.at("State"), lights = b.at("LightSources"), normals = b.at("Normals");
    // Kicked before the unseen test, so the GS gets these registers even when the batch draws
    // nothing.
    VP_kick(b, state);
    const uint64_t prim = VP_prim(b, state);
    if (VP_unseen(prim)) return;
    float m[16], world[16];
    VP_matrix(b, b.at("MyMatrix"), m);
    VP_matrix(b, b.at("WorldMatrix"), world);
    VP_positions(b, "Coordinates", m);
    VP_colours(b, "Colours");
    // Has to come after VP_begin, which sets kick on every vertex again.
    VP_splits(b, "SplitReg1");
    for (uint32_t i = 0; i < b.count; ++i) {
        const float n[3] = {b.f(normals + i, 0), b.f(normals + i, 1), b.f(normals + i, 2)};
        float w[3], d[3], f[3];
        VP_mul3(n, world, w);
        // Scale in the matrix would otherwise change the cosines. A zero normal stays zero and
        // gets ambient light only.
        VP_normalise(w);
        VP_cosines(b, lights, w, d);
        VP_lightfactor(b, lights, d, f);
        for (int32_t c = 0; c < 3; ++c) b.v[i].col[c] = b.v[i].col[c] * f[c];
    }
    VP_draw(b, prim, false);
}

// Irradiance at the normal through ModelMatrix and ViewMatrix; with the
// environment pass (LitTextureIrradEnvmap) the same vertices are drawn again
// with EnvState and Texture1, mapped by the view-space normal
// (s = 0.5 + 0.5 x, t = 0.5 - 0.5 y) in EnvmapColour (floats, 0-255).
void irradiance(VU1 &vu, uint32_t id, bool envmap) {
    VPBATCH &b = VP_batch();
    VP_begin(b, vu, id);
    const uint32_t state = b.at("State"), normals = b.at("Normals"), rows = b.at("IrradBlock");
    const uint32_t diffuse = b.at("MatDiffuseColour"), emissive = b.at("MatEmissiveColour");
    VP_kick(b, state);
    VP_kick(b, b.at("Texture"));
    // Filled by work and read again by the environment pass; until work has run it holds an
    // earlier batch's normals.
    static float views[VP_MAXVERTICES][3];
    bool worked = false;
    // Runs at most once per batch, for whichever pass is seen first.
    auto work = [&] {
        float mvp[16], model[16], view[16], mv[16];
        VP_matrix(b, b.at("ModelViewProjMatrix"), mvp);
        VP_matrix(b, b.at("ModelMatrix"), model);
        VP_matrix(b, b.at("ViewMatrix"), view);
        // Vectors are rows multiplied from the left, so model comes before view.
        VP_matmul(model, view, mv);
        VP_positions(b, "Coordinates", mvp);
        VP_texcoords(b, "UV");
        VP_splits(b, "SplitReg1");
        VPIRRAD irrad;
        VPMATERIAL material;
        VP_irradrows(b, rows, irrad);
        VP_material(b, diffuse, emissive, material);
        for (uint32_t i = 0; i < b.count; ++i) {
            const float n[3] = {b.f(normals + i, 0), b.f(normals + i, 1), b.f(normals + i, 2)};
            VP_mul3(n, mv, views[i]);
            VP_normalise(views[i]);
            float e[4];
            VP_irradiance(irrad, views[i], e);
            VP_irradcolour(material, e, b.v[i].col);
        }
        worked = true;
    };
    const uint64_t prim = VP_prim(b, state);
    if (!VP_unseen(prim)) {
        work();
        VP_draw(b, prim, false);
    }
    if (!envmap) return;
    const uint32_t env = b.at("EnvState"), colour = b.at("EnvmapColour");
    VP_kick(b, env);
    VP_kick(b, b.at("Texture1"));
    const uint64_t envPrim = VP_prim(b, env);
    if (VP_unseen(envPrim)) return;
    // The first pass may have been unseen, leaving positions, splits and normals still to be made.
    if (!worked) work();
    // Only texture coordinates and colour are replaced; positions and kick flags carry over. A
    // normal of (0, 0, 1) maps to the centre, (0.5, 0.5).
    for (uint32_t i = 0; i < b.count; ++i) {
        b.v[i].tex[0] = 0.5f + 0.5f * views[i][0];
        b.v[i].tex[1] = 0.5f - 0.5f * views[i][1];
        b.v[i].tex[2] = 1.0f;
        for (int32_t c = 0; c < 4; ++c) b.v[i].col[c] = b.f(colour, c);
    }
    VP_draw(b, envPrim, false);
}
}  // namespace

void VP_lit(VU1 &vu, uint32_t id) {
    if (id == 21) litGouraud(vu, id);
    else irradiance(vu, id, id == 25);
}
