// What the microprograms share: reading a batch, the vertex pipeline
// (transform, viewport, guard-band clipping) and the GIF packets.
#pragma once
#include <emmintrin.h>

#include <cstdint>

#include "platform/gs/vu1/vu1.h"
#include "platform/gs/vu1prog/vu1prog.h"

VU1PROGRAMFN VU1PROGINT_function(uint32_t id);
void VU1PROGINT_fault(const char *program, const char *what, uint32_t value, uint32_t bound);

// Vertices one batch can hold (the largest input buffer's quadwords).
constexpr uint32_t VP_MAXVERTICES = 1024;

struct VPVERTEX {
    float pos[4];  // clip space (x, y, z, w)
    float col[4];  // RGBA, 0-255 (0x80 alpha opaque)
    float tex[3];  // s, t, q; texels with FST
    bool kick;     // the GS draws a primitive at this vertex
    bool bad;      // not to be drawn (no position, a palette or weight row out of range)
};

struct VPBATCH {
    VU1 *vu;
    const VU1PROGINFO *info;
    uint32_t top;
    uint32_t count;  // vertices, bounded by the input buffer
    VPVERTEX v[VP_MAXVERTICES];

    // Data-memory address of a parameter of the layout (relative ones from
    // TOP); the program's table always has the names its code asks for.
    uint32_t at(const char *name) const;
    uint32_t *quad(uint32_t address) const { return vu->data[address & (VU1_DATAQWORDS - 1)]; }
    float f(uint32_t address, int32_t c) const;
};

// Starts a batch: the vertex count of Parameters word 0 (countName's word 0
// for programs without Parameters), cut where any per-vertex stream of the
// layout would leave the input buffer (reported).  Every vertex kicks.
void VP_begin(VPBATCH &b, VU1 &vu, uint32_t id);
// Sets the batch's count to n, cut like VP_begin's.
void VP_setcount(VPBATCH &b, uint32_t n);

void VP_matrix(const VPBATCH &b, uint32_t address, float m[16]);
// A quadword of data memory as four floats.
inline __m128 VP_row(const VPBATCH &b, uint32_t address) {
    return _mm_loadu_ps(reinterpret_cast<const float *>(b.quad(address)));
}
// a r0 + b r1 + c r2 (+ d r3), each lane summed left to right as the scalar
// sums are: the same bits as VP_mul3 and VP_mul4 column by column.
inline __m128 VP_rows3(float a, float b, float c, __m128 r0, __m128 r1, __m128 r2) {
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(a), r0), _mm_mul_ps(_mm_set1_ps(b), r1)),
                      _mm_mul_ps(_mm_set1_ps(c), r2));
}
inline __m128 VP_rows4(float a, float b, float c, float d, __m128 r0, __m128 r1, __m128 r2, __m128 r3) {
    return _mm_add_ps(VP_rows3(a, b, c, r0, r1, r2), _mm_mul_ps(_mm_set1_ps(d), r3));
}
inline void VP_store3(float out[3], __m128 v) {
    float t[4];
    _mm_storeu_ps(t, v);
    out[0] = t[0], out[1] = t[1], out[2] = t[2];
}
// p' = p M (row vectors), the sums in a fixed order.
void VP_mul4(const float p[4], const float m[16], float out[4]);
void VP_mul3(const float n[3], const float m[16], float out[3]);
void VP_matmul(const float a[16], const float b[16], float out[16]);  // a then b
void VP_normalise(float n[3]);

// Position of vertex i from a Coordinates stream: V4-32 as stored, V3-32m
// with w 1, V4-16 a stored k as 1 + k / 65536 (w 1).
void VP_coordinate(const VPBATCH &b, const VU1PROGPARAM *p, uint32_t i, float out[4]);
// The same from the stream's quadword w in the given format.
void VP_coordinatequad(uint8_t format, const uint32_t *w, float out[4]);
// Positions through one matrix.
void VP_positions(VPBATCH &b, const char *coords, const float m[16]);
void VP_colours(VPBATCH &b, const char *colours);
// Texture coordinates: V4-32 (s, t, q), V2-32m (s, t; q 1), V4-16 signed
// (s, t in 4.12 fixed point; q 1).
void VP_texcoords(VPBATCH &b, const char *stream);
// The strip control bytes: SplitReg1, 2 and 3 are one V4-8 quadword each
// (at consecutive addresses), twelve bytes; a byte b other than 0 says
// vertex b starts a new strip, so it and the next one do not kick.
void VP_splits(VPBATCH &b, const char *split);

// Kicks the GIF packet at address (the render state, texture registers).
void VP_kick(const VPBATCH &b, uint32_t address);
// Whether the vertices of a pass drawn with prim, its render state kicked,
// would reach nothing that is read (GS_unseen): the pass may then leave out
// working them out and drawing them.  What it reports as faults it still
// reports.
bool VP_unseen(uint64_t prim);
// The render state's PRIM (qword 1 of the image).
uint64_t VP_prim(const VPBATCH &b, uint32_t state);
// Draws the batch's vertices as the PRIM says: in order (the GS forms the
// primitives) when every vertex can be drawn, else as separate primitives,
// clipped against the guard band (clip) or left out.
void VP_draw(VPBATCH &b, uint64_t prim, bool clip);

// The irradiance polynomial (ten rows of RGBA, read once per batch) at
// unit normal n.
struct VPIRRAD {
    __m128 r[10];
};
void VP_irradrows(const VPBATCH &b, uint32_t rows, VPIRRAD &out);
void VP_irradiance(const VPIRRAD &rows, const float n[3], float out[4]);

// The program families (one source each): draw the batch at vu.top.
void VP_unlit(VU1 &vu, uint32_t id);
void VP_special(VU1 &vu, uint32_t id);  // lines, rain, shadows, the cross-fade
void VP_lit(VU1 &vu, uint32_t id);
void VP_skinned(VU1 &vu, uint32_t id);
// The one batch being drawn (programs run one at a time).
VPBATCH &VP_batch();

// Lighting shared by the lit programs (lit.cpp).  LightSources: quadwords
// 0-2 the x, y and z components of three light directions (towards the
// light; column 3 unused), 3-5 their colours and 6 the ambient colour
// (floats, 1 = full).  factor = ambient + sum max(0, d_l) colour_l for the
// cosines d.
void VP_lightfactor(const VPBATCH &b, uint32_t lights, const float d[3], float out[3]);
void VP_cosines(const VPBATCH &b, uint32_t lights, const float n[3], float d[3]);
// Material colour of an irradiance program: emissive + diffuse x E per
// channel, alpha the diffuse alpha (the irradiance carries the ambient).
struct VPMATERIAL {
    __m128 diffuse, emissive;
    float alpha;
};
void VP_material(const VPBATCH &b, uint32_t diffuse, uint32_t emissive, VPMATERIAL &out);
void VP_irradcolour(const VPMATERIAL &m, const float e[4], float out[4]);
