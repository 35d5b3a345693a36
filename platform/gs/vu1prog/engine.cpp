// The vertex pipeline of the microprograms: batch reading, transforms, the
// viewport transform, guard-band clipping and the GIF packets on PATH1.
#include <cmath>
#include <cstring>

#include "platform/gs/gsregs.h"
#include "platform/gs/vu1prog/vu1progint.h"

namespace {
constexpr uint32_t MASK = VU1_DATAQWORDS - 1;
// GIF register descriptors of the vertex packets.
constexpr uint64_t REG_RGBAQ = 1, REG_ST = 2, REG_UV = 3, REG_XYZ2 = 5;

float bitsf(uint32_t u) {
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

bool isStream(const char *name) {
    // Told apart by the first letter first: most of a layout's names are
    // no stream's, and every batch asks after all of them.
    switch (name[0]) {
        case 'C': return std::strcmp(name, "Coordinates") == 0 || std::strcmp(name, "Colours") == 0;
        case 'S': return std::strcmp(name, "STQ") == 0 || std::strcmp(name, "STQ1") == 0;
        case 'U': return std::strcmp(name, "UV") == 0;
        case 'N': return std::strcmp(name, "Normals") == 0;
        case 'I': return std::strcmp(name, "Indices") == 0;
        case 'O': return std::strcmp(name, "OutputIndices") == 0;
        default: return false;
    }
}

// Vertex packets in the input buffer the batch does not occupy, sent in
// pieces that fit it.  Each vertex is projected straight into its place in
// the packet: the viewport transform (data memory quadwords 0 and 1, which
// the packets never overwrite) is loaded once per pass.
class Emitter {
public:
    Emitter(const VPBATCH &b, uint64_t prim, bool pre) : mB(b), mPrim(prim), mPre(pre) {
        const VU1PROGINFO &i = *b.info;
        mBase = b.top == i.base + i.offset ? i.base : i.base + i.offset;
        mCap = i.offset;
        const bool tme = (prim >> 4 & 1) != 0, fst = (prim >> 8 & 1) != 0;
        mTex = tme ? (fst ? 2 : 1) : 0;
        mRegs = mTex ? 3 : 2;
        mOffset = VP_row(b, 0);
        mScale = VP_row(b, 1);
    }
    ~Emitter() { flush(); }
    // Projects v into the packet: x, y and z by the viewport transform, the
    // texture coordinates (s, t, q divided by w, or texels in fixed point),
    // the colour clamped to bytes.
    inline __attribute__((always_inline)) void add(const VPVERTEX &v) {
        if (1 + (mCount + 1) * mRegs > mCap) flush();
        uint32_t q = mBase + 1 + mCount * mRegs;
        const float inv = 1.0f / v.pos[3];
        // x, y and z side by side: offset + scale x (p x 1/w).
        const __m128 p = _mm_mul_ps(_mm_loadu_ps(v.pos), _mm_set1_ps(inv));
        const __m128 s = _mm_add_ps(mOffset, _mm_mul_ps(mScale, p));
        // x, y and the texel coordinates in fixed point 12.4 as the GS takes
        // them: truncated, NaN and below 0 to 0, clamped to 16 bits (MAXPS
        // gives its second operand, 0, for NaN).
        const __m128 f = _mm_mul_ps(_mm_movelh_ps(s, _mm_loadu_ps(v.tex)), _mm_set1_ps(16.0f));
        const __m128i fx = _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(f, _mm_setzero_ps()), _mm_set1_ps(65535.0f)));
        if (mTex == 1) {
            const float tq = v.tex[2] * inv;
            put(q++, _mm_castps_si128(_mm_setr_ps(v.tex[0] * tq, v.tex[1] * tq, tq, 0.0f)));
        } else if (mTex == 2) {
            // u and v (lanes 2 and 3) to lanes 0 and 1, 14 bits each.
            put(q++, _mm_and_si128(_mm_srli_si128(fx, 8), _mm_setr_epi32(0x3FFF, 0x3FFF, 0, 0)));
        }
        // Each channel 0-255: NaN and below 0 to 0, 255 and above to 255,
        // truncated between.
        const __m128 c = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(v.col), _mm_setzero_ps()), _mm_set1_ps(255.0f));
        put(q++, _mm_cvttps_epi32(c));
        const float sz = _mm_cvtss_f32(_mm_movehl_ps(s, s));
        // z as a 32-bit unsigned integer: truncated, NaN and below 0 to 0,
        // the largest float below 2^32 and above to 0xFFFFFF00; the upper half
        // through a signed conversion of z - 2^31 (exact there).
        const uint32_t z = !(sz > 0.0f)                ? 0u
                           : sz >= 4294967040.0f       ? 0xFFFFFF00u
                           : sz < 2147483648.0f        ? static_cast<uint32_t>(static_cast<int32_t>(sz))
                                                       : static_cast<uint32_t>(static_cast<int32_t>(sz - 2147483648.0f)) +
                                                   0x80000000u;
        const __m128i xy = _mm_unpacklo_epi64(fx, _mm_setzero_si128());
        put(q, _mm_or_si128(xy, _mm_setr_epi32(0, 0, static_cast<int32_t>(z), v.kick ? 0 : 1 << 15)));
        ++mCount;
    }
    void flush() {
        if (!mCount) return;
        uint64_t regs = 0, shift = 0;
        if (mTex) regs |= (mTex == 1 ? REG_ST : REG_UV), shift = 4;
        regs |= REG_RGBAQ << shift | REG_XYZ2 << (shift + 4);
        const uint64_t tag = mCount | 1ull << 15 | (mPre ? 1ull << 46 | (mPrim & 0x7FF) << 47 : 0) |
                             static_cast<uint64_t>(mRegs) << 60;
        put(mBase, _mm_setr_epi32(static_cast<int32_t>(tag), static_cast<int32_t>(tag >> 32),
                                  static_cast<int32_t>(regs), 0));
        VU1_xgkick(mBase & MASK);
        mCount = 0;
        mPre = false;
    }

private:
    void put(uint32_t q, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i *>(mB.quad(q)), v); }
    const VPBATCH &mB;
    uint64_t mPrim;
    bool mPre;
    uint32_t mBase = 0, mCap = 0, mRegs = 2, mCount = 0;
    int32_t mTex = 0;
    __m128 mOffset, mScale;
};

// Lanes whose float is NaN or infinite (the exponent all ones).
int32_t notFinite(const float *p) {
    const __m128i e = _mm_set1_epi32(0x7F800000);
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(w, e), e)));
}
// Position, colour and s, t, q all finite.
inline __attribute__((always_inline)) bool finiteVertex(const VPVERTEX &v) {
    return (notFinite(v.pos) | notFinite(v.col) | (notFinite(v.tex) & 7)) == 0;
}

// Signed distances to the guard-band planes (inside >= 0); the last keeps
// w away from 0.
constexpr int32_t PLANES = 7;
constexpr float WMIN = 1e-6f;
float distance(const float *p, int32_t plane) {
    switch (plane) {
    case 0: return p[3] - p[0];
    case 1: return p[3] + p[0];
    case 2: return p[3] - p[1];
    case 3: return p[3] + p[1];
    case 4: return p[3] - p[2];
    case 5: return p[3] + p[2];
    default: return p[3] - WMIN;
    }
}
bool inside(const VPVERTEX &v) {
    for (int32_t k = 0; k < PLANES; ++k)
        if (!(distance(v.pos, k) >= 0.0f)) return false;
    return true;
}

// The point where the edge from a (inside) to b (outside) meets the plane:
// always interpolated from the inside end, so an edge two triangles share
// is cut at the same point for both.
VPVERTEX cut(const VPVERTEX &a, const VPVERTEX &b, int32_t plane) {
    const float da = distance(a.pos, plane), db = distance(b.pos, plane);
    const float t = da / (da - db);
    VPVERTEX r = a;
    for (int32_t c = 0; c < 4; ++c) r.pos[c] = a.pos[c] + t * (b.pos[c] - a.pos[c]);
    for (int32_t c = 0; c < 4; ++c) r.col[c] = a.col[c] + t * (b.col[c] - a.col[c]);
    for (int32_t c = 0; c < 3; ++c) r.tex[c] = a.tex[c] + t * (b.tex[c] - a.tex[c]);
    return r;
}

// Sutherland-Hodgman against every plane; closed polygons (n >= 3) or one
// segment (n == 2).  Returns the vertices left.
constexpr int32_t MAXPOLY = 16;
int32_t clipPolygon(VPVERTEX *poly, int32_t n) {
    VPVERTEX tmp[MAXPOLY];
    for (int32_t plane = 0; plane < PLANES && n > 0; ++plane) {
        int32_t m = 0;
        const int32_t edges = n == 2 ? 1 : n;
        if (n == 2) {
            const bool ia = distance(poly[0].pos, plane) >= 0.0f, ib = distance(poly[1].pos, plane) >= 0.0f;
            if (!ia && !ib) return 0;
            tmp[0] = ia ? poly[0] : cut(poly[1], poly[0], plane);
            tmp[1] = ib ? poly[1] : cut(poly[0], poly[1], plane);
            m = 2;
        } else {
            for (int32_t i = 0; i < edges; ++i) {
                const VPVERTEX &a = poly[i], &b = poly[(i + 1) % n];
                const bool ia = distance(a.pos, plane) >= 0.0f, ib = distance(b.pos, plane) >= 0.0f;
                if (ia) tmp[m++] = a;
                if (ia != ib && m < MAXPOLY) tmp[m++] = ia ? cut(a, b, plane) : cut(b, a, plane);
            }
            if (m < 3) return 0;
        }
        n = m;
        std::memcpy(poly, tmp, sizeof(VPVERTEX) * static_cast<size_t>(n));
    }
    return n;
}
}  // namespace

float VPBATCH::f(uint32_t address, int32_t c) const { return bitsf(quad(address)[c]); }

uint32_t VPBATCH::at(const char *name) const {
    const VU1PROGPARAM *p = VU1PROG_param(info, name);
    if (!p) return top;
    return p->absolute ? p->address : top + p->address;
}

namespace {
// The most vertices a program's batch holds: the room the per-vertex
// streams of its layout leave before the output buffer.
uint32_t streamBound(const VU1PROGINFO *info) {
    uint32_t bound = VP_MAXVERTICES;
    for (const VU1PROGPARAM *p = info->params; p->name; ++p) {
        if (p->absolute || !isStream(p->name)) continue;
        const uint32_t room = p->address < info->offset ? info->offset - p->address : 0;
        if (room < bound) bound = room;
    }
    return bound;
}

// streamBound of each program of the table, found on its first batch (the
// table is constant).  Made on first use: the game heap starts where the
// program's statics end.
struct KnownBound {
    const VU1PROGINFO *info;
    uint32_t bound;
};
KnownBound *knownBounds = nullptr;
constexpr uint32_t KNOWN_BOUNDS = 32;

uint32_t batchBound(const VU1PROGINFO *info) {
    if (info != VU1PROG_info(info->id)) return streamBound(info);  // not the table's: not kept
    if (!knownBounds) knownBounds = new KnownBound[KNOWN_BOUNDS]();
    KnownBound &k = knownBounds[info->id % KNOWN_BOUNDS];
    if (k.info != info) k = {info, streamBound(info)};
    return k.bound;
}
}  // namespace

void VP_setcount(VPBATCH &b, uint32_t n) {
    const uint32_t bound = batchBound(b.info);
    if (n > bound) {
        VU1PROGINT_fault(b.info->name, "vertex count", n, bound);
        n = bound;
    }
    b.count = n;
    for (uint32_t i = 0; i < n; ++i) {
        VPVERTEX &v = b.v[i];
        std::memset(&v, 0, sizeof v);
        v.kick = true;
        v.col[0] = v.col[1] = v.col[2] = 128.0f;
        v.col[3] = 128.0f;
        v.tex[2] = 1.0f;
    }
}

void VP_begin(VPBATCH &b, VU1 &vu, uint32_t id) {
    b.vu = &vu;
    b.info = VU1PROG_info(id);
    b.top = vu.top;
    VP_setcount(b, b.quad(b.at("Parameters"))[0]);
}

void VP_matrix(const VPBATCH &b, uint32_t address, float m[16]) {
    for (uint32_t r = 0; r < 4; ++r)
        for (int32_t c = 0; c < 4; ++c) m[r * 4 + c] = b.f(address + r, c);
}

void VP_mul4(const float p[4], const float m[16], float out[4]) {
    _mm_storeu_ps(out, VP_rows4(p[0], p[1], p[2], p[3], _mm_loadu_ps(m), _mm_loadu_ps(m + 4), _mm_loadu_ps(m + 8),
                                _mm_loadu_ps(m + 12)));
}
void VP_mul3(const float n[3], const float m[16], float out[3]) {
    VP_store3(out, VP_rows3(n[0], n[1], n[2], _mm_loadu_ps(m), _mm_loadu_ps(m + 4), _mm_loadu_ps(m + 8)));
}
void VP_matmul(const float a[16], const float b[16], float out[16]) {
    for (int32_t i = 0; i < 4; ++i) VP_mul4(a + 4 * i, b, out + 4 * i);
}
void VP_normalise(float n[3]) {
    const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (!(len > 0.0f)) return;
    const float inv = 1.0f / len;
    for (int32_t c = 0; c < 3; ++c) n[c] *= inv;
}

namespace {
// The quadword of a Coordinates stream as a position (see VP_coordinate).
template <uint8_t FORMAT>
inline __m128 coordinateAs(const uint32_t *w) {
    const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i *>(w));
    const __m128i one = _mm_set1_epi32(0x3F800000);
    if constexpr (FORMAT == VU1PROG_V4_16) {
        // 1 + k / 65536 for x, y and z, and w 1: k in the mantissa's top bits.
        const __m128i k = _mm_and_si128(q, _mm_setr_epi32(0xFFFF, 0xFFFF, 0xFFFF, 0));
        return _mm_castsi128_ps(_mm_or_si128(_mm_slli_epi32(k, 7), one));
    } else if constexpr (FORMAT == VU1PROG_V3_32M) {
        const __m128i keep = _mm_setr_epi32(-1, -1, -1, 0);
        return _mm_castsi128_ps(_mm_or_si128(_mm_and_si128(q, keep), _mm_andnot_si128(keep, one)));
    } else {
        return _mm_castsi128_ps(q);
    }
}

const uint32_t *coordinateQuad(const VPBATCH &b, const VU1PROGPARAM *p, uint32_t i) {
    return p->absolute ? b.quad(p->address + i) : b.quad(b.top + p->address + i);
}

template <uint8_t FORMAT>
void positionsAs(VPBATCH &b, const VU1PROGPARAM *p, const float m[16]) {
    const __m128 r0 = _mm_loadu_ps(m), r1 = _mm_loadu_ps(m + 4), r2 = _mm_loadu_ps(m + 8), r3 = _mm_loadu_ps(m + 12);
    for (uint32_t i = 0; i < b.count; ++i) {
        float c[4];
        _mm_storeu_ps(c, coordinateAs<FORMAT>(coordinateQuad(b, p, i)));
        _mm_storeu_ps(b.v[i].pos, VP_rows4(c[0], c[1], c[2], c[3], r0, r1, r2, r3));
    }
}
}  // namespace

void VP_coordinate(const VPBATCH &b, const VU1PROGPARAM *p, uint32_t i, float out[4]) {
    VP_coordinatequad(p->format, coordinateQuad(b, p, i), out);
}

void VP_coordinatequad(uint8_t format, const uint32_t *w, float out[4]) {
    switch (format) {
    case VU1PROG_V4_16: _mm_storeu_ps(out, coordinateAs<VU1PROG_V4_16>(w)); break;
    case VU1PROG_V3_32M: _mm_storeu_ps(out, coordinateAs<VU1PROG_V3_32M>(w)); break;
    default: _mm_storeu_ps(out, coordinateAs<VU1PROG_V4_32>(w)); break;
    }
}

void VP_positions(VPBATCH &b, const char *coords, const float m[16]) {
    const VU1PROGPARAM *p = VU1PROG_param(b.info, coords);
    switch (p->format) {
    case VU1PROG_V4_16: positionsAs<VU1PROG_V4_16>(b, p, m); break;
    case VU1PROG_V3_32M: positionsAs<VU1PROG_V3_32M>(b, p, m); break;
    default: positionsAs<VU1PROG_V4_32>(b, p, m); break;
    }
}

void VP_colours(VPBATCH &b, const char *colours) {
    const uint32_t a = b.at(colours);
    const __m128i bytes = _mm_set1_epi32(0xFF);
    for (uint32_t i = 0; i < b.count; ++i) {
        const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b.quad(a + i)));
        _mm_storeu_ps(b.v[i].col, _mm_cvtepi32_ps(_mm_and_si128(q, bytes)));
    }
}

void VP_texcoords(VPBATCH &b, const char *stream) {
    const VU1PROGPARAM *p = VU1PROG_param(b.info, stream);
    const uint32_t a = b.at(stream);
    for (uint32_t i = 0; i < b.count; ++i) {
        const uint32_t *w = b.quad(a + i);
        float *t = b.v[i].tex;
        if (p->format == VU1PROG_V4_16) {
            t[0] = static_cast<float>(static_cast<int16_t>(w[0] & 0xFFFF)) * (1.0f / 4096.0f);
            t[1] = static_cast<float>(static_cast<int16_t>(w[1] & 0xFFFF)) * (1.0f / 4096.0f);
            t[2] = 1.0f;
        } else {
            t[0] = bitsf(w[0]), t[1] = bitsf(w[1]);
            t[2] = p->format == VU1PROG_V4_32 && std::strcmp(stream, "UV") != 0 ? bitsf(w[2]) : 1.0f;
        }
    }
}

void VP_splits(VPBATCH &b, const char *split) {
    // SplitReg1, 2 and 3 follow one another: twelve bytes in all.
    const uint32_t first = b.at(split);
    for (uint32_t j = 0; j < 12; ++j) {
        const uint32_t start = b.quad(first + j / 4)[j % 4] & 0xFF;
        if (start == 0 || start >= b.count) continue;
        b.v[start].kick = false;
        if (start + 1 < b.count) b.v[start + 1].kick = false;
    }
}

void VP_kick(const VPBATCH &, uint32_t address) { VU1_xgkick(address & MASK); }

bool VP_unseen(uint64_t prim) { return GS_unseen(prim) != 0; }

uint64_t VP_prim(const VPBATCH &b, uint32_t state) {
    const uint32_t *w = b.quad(state + 1);
    return (w[0] | static_cast<uint64_t>(w[1]) << 32) & 0x7FF;
}

void VP_irradrows(const VPBATCH &b, uint32_t rows, VPIRRAD &out) {
    for (uint32_t k = 0; k < 10; ++k) out.r[k] = VP_row(b, rows + k);
}

void VP_irradiance(const VPIRRAD &rows, const float n[3], float out[4]) {
    const float x = n[0], y = n[1], z = n[2];
    const float m[10] = {1.0f, x * x, y * y, z * z, x * y, x * z, y * z, x, y, z};
    // The four channels side by side, each summed in the same order.
    __m128 e = _mm_setzero_ps();
    for (uint32_t k = 0; k < 10; ++k) e = _mm_add_ps(e, _mm_mul_ps(rows.r[k], _mm_set1_ps(m[k])));
    _mm_storeu_ps(out, e);
}

namespace {
// Vertices of the primitive the GS completes at vertex i, or 0.
int32_t primitiveAt(const VPBATCH &b, uint32_t type, uint32_t i, uint32_t idx[3]) {
    if (!b.v[i].kick) return 0;
    switch (type) {
    case 0: idx[0] = i; return 1;
    case 1: case 6:
        if (i % 2 != 1) return 0;
        idx[0] = i - 1, idx[1] = i;
        return 2;
    case 2:
        if (i < 1) return 0;
        idx[0] = i - 1, idx[1] = i;
        return 2;
    case 3:
        if (i % 3 != 2) return 0;
        idx[0] = i - 2, idx[1] = i - 1, idx[2] = i;
        return 3;
    case 4:
        if (i < 2) return 0;
        idx[0] = i - 2, idx[1] = i - 1, idx[2] = i;
        return 3;
    case 5:
        if (i < 2) return 0;
        idx[0] = 0, idx[1] = i - 1, idx[2] = i;
        return 3;
    default: return 0;
    }
}
}  // namespace

void VP_draw(VPBATCH &b, uint64_t prim, bool clip) {
    const uint32_t type = prim & 7;
    bool whole = true;
    for (uint32_t i = 0; i < b.count && whole; ++i) {
        const VPVERTEX &v = b.v[i];
        if (v.bad || !finiteVertex(v) || !(v.pos[3] > WMIN) || (clip && !inside(v))) whole = false;
    }
    if (whole) {
        Emitter e(b, prim, false);
        for (uint32_t i = 0; i < b.count; ++i) e.add(b.v[i]);
        return;
    }
    // Separate primitives: triangles as a list, lines as segments.
    const uint32_t listType = type >= 3 && type <= 5 ? 3 : type == 2 ? 1 : type;
    Emitter e(b, (prim & ~7ull) | listType, true);
    for (uint32_t i = 0; i < b.count; ++i) {
        uint32_t idx[3];
        const int32_t n = primitiveAt(b, type, i, idx);
        if (!n) continue;
        VPVERTEX poly[MAXPOLY];
        bool drawable = true, in = true;
        for (int32_t k = 0; k < n; ++k) {
            poly[k] = b.v[idx[k]];
            poly[k].kick = true;
            const VPVERTEX &v = poly[k];
            if (v.bad || !finiteVertex(v))
                drawable = false;
            else if (!inside(v))
                in = false;
        }
        if (!drawable) continue;
        int32_t m = n;
        if (!in) {
            // Points and sprites are not cut; without clipping nothing with a
            // vertex behind the eye is drawn.
            if (!clip || n == 1 || type == 6) {
                bool front = true;
                for (int32_t k = 0; k < n; ++k) front = front && poly[k].pos[3] > WMIN;
                if (clip || !front) continue;
            } else {
                m = clipPolygon(poly, n);
            }
        }
        if (m == 0) continue;
        if (m <= 2) {
            for (int32_t k = 0; k < m; ++k) e.add(poly[k]);
            continue;
        }
        for (int32_t k = 1; k + 1 < m; ++k) {
            e.add(poly[0]);
            e.add(poly[k]);
            e.add(poly[k + 1]);
        }
    }
}
