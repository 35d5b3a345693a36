// Batch point pipe and clipping.
#include "core/pipe.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

// Runs batches of points through two stages: the first transforms, translates and projects input
// records into output records, and the second reads those output records back to compute clip
// codes and make copies. The settings are globals replaced through the setters. rmpipe turns a
// mode word into one loop per stage and reuses both loops until the requested mode differs from
// lastctrl, which clearing a setting resets. The projection functions derive the scales, offsets
// and clip bounds that the loops read, so rsetprojxy or rsetproj has to run before a projecting
// batch.
const MATRIX3 *rmxform;
const COORD3 *rmxlate;
int32_t rminputsize;
int32_t rmoutputsize;
const int32_t *rmindex;
COORD3 *rmpreproj;
uint8_t *rmclipbuf;
const int32_t *rmclonemap;
void *rmclonedest;
uint8_t *rmcloneclipbuf;
int32_t rmxformchanged;
int32_t rmxlatechanged;
int32_t lastctrl = -1;
int32_t rmconsistent;

float projxangs, projxangc, projyangs, projyangc;
float projznear, projzfar, projzratio;
float projdxval, projdyval, projxoffset, projyoffset;
int32_t projvalschanged;

float CLIPminx, CLIPminy, CLIPmaxx, CLIPmaxy;
float rhwnear, rhwfar, zprojnear, zprojratio;
int32_t xscreenminint, yscreenminint, xscreenmaxint, yscreenmaxint;
int32_t intrhwnear, intrhwfar, foneint;
uint8_t rclipand, rclipor;

namespace {

constexpr float TWOPI = 6.28318530717958647692f;
constexpr int32_t DEFAULT_INPUTSIZE = 12;
constexpr int32_t DEFAULT_OUTPUTSIZE = 32;

inline int32_t floatbits(float f) { return std::bit_cast<int32_t>(f); }

// A batch's view of the settings, with the default strides filled in.
// Records shorter than the values they hold keep only what fits.
struct BATCH {
    const uint8_t *in;
    uint8_t *out;
    int32_t instride;
    int32_t outstride;
    // With an output stride of 8 both sizes are 8: a record then receives x and y only, and a
    // write never reaches the neighbouring record.
    size_t pointbytes;   // of the three floats of a point
    size_t screenbytes;  // of the four floats of a projected point
};

typedef void (*POINTSTAGE)(int32_t n, const BATCH &b);
typedef void (*CLIPSTAGE)(int32_t n, const BATCH &b);

// One loop per combination of the low five mode bits, so that the per-point
// loop tests no mode bits.
template <uint32_t MODE>
void pointstage(int32_t n, const BATCH &b) {
    constexpr bool INDEXED = MODE & RMP_INDEX;
    constexpr bool XFORM = MODE & RMP_XFORM;
    constexpr bool XLATE = MODE & RMP_XLATE;
    constexpr bool PROJ = MODE & RMP_PROJ;
    constexpr bool PREPROJ = PROJ && (MODE & RMP_OUTPUTPREPROJ);
    // A point at depth +0.0 has no reciprocal: a pure projection puts it
    // nearer than one that went through the transform or the translation.
    constexpr float ZEROQ = (XFORM || XLATE) ? 10000.0f : 100000.0f;

    // The matrix, translation and projection values are copied once, so output written over them
    // cannot change them in the middle of a batch.
    MATRIX3 m{};
    if constexpr (XFORM) m = *rmxform;
    COORD3 t{};
    if constexpr (XLATE) t = *rmxlate;
    const float dx = projdxval, dy = projdyval, xoff = projxoffset, yoff = projyoffset;
    const float znear = projznear, zratio = projzratio;

    for (int32_t i = 0; i < n; ++i) {
        int32_t k = i;
        // The same k selects the input record, the output record and the pre-projection slot, so
        // records not listed keep their contents. If in and out are the same memory, an index
        // listed twice is transformed twice.
        if constexpr (INDEXED) k = rmindex[i];
        COORD3 p;
        std::memcpy(&p, b.in + k * b.instride, sizeof p);
        if constexpr (XFORM) {
            // All three sums need the untransformed p, so they are built in r before p is
            // overwritten.
            COORD3 r = {p.x * m[0] + p.y * m[3] + p.z * m[6], p.x * m[1] + p.y * m[4] + p.z * m[7],
                        p.x * m[2] + p.y * m[5] + p.z * m[8]};
            p = r;
        }
        if constexpr (XLATE) p = {p.x + t.x, p.y + t.y, p.z + t.z};
        uint8_t *dst = b.out + k * b.outstride;
        if constexpr (!PROJ) {
            std::memcpy(dst, &p, b.pointbytes);
        } else {
            if constexpr (PREPROJ) rmpreproj[k] = p;
            float q = floatbits(p.z) == 0 ? ZEROQ : 1.0f / p.z;
            // Depth becomes 0 at the near plane and 1 at the far one: with planes at 1 and 11, z =
            // 6 gives 5 * 0.1 = 0.5. The y term is subtracted because screen y grows downwards.
            float r[4] = {p.x * dx * q + xoff, yoff - p.y * dy * q, (p.z - znear) * zratio, q};
            std::memcpy(dst, r, b.screenbytes);
        }
    }
}

template <uint32_t... MODES>
constexpr POINTSTAGE pointstagefor(uint32_t mode, std::integer_sequence<uint32_t, MODES...>) {
    // Modes without a transform, translation or projection get a null entry, which makes rmpipe
    // skip the point stage and leave the output records as they were.
    constexpr POINTSTAGE table[] = {
        ((MODES & (RMP_XFORM | RMP_XLATE | RMP_PROJ)) ? &pointstage<MODES> : nullptr)...};
    return table[mode];
}

// Works on the output records, so it must follow the point stage. If no point stage was chosen, it
// clips or copies whatever the caller already has in out.
template <bool SETCLIP, bool CLONE, bool INDEXED>
void clipstage(int32_t n, const BATCH &b) {
    // These are the neutral values for AND and OR. After the batch, a non-zero rclipand means that
    // all points share an outside bit, and a zero rclipor means that no point has one.
    uint8_t all = 0xFF, any = 0;
    uint8_t *clonedst = static_cast<uint8_t *>(rmclonedest);
    uint8_t *cloneclip = rmcloneclipbuf;
    for (int32_t i = 0; i < n; ++i) {
        int32_t k = i;
        if constexpr (INDEXED) k = rmindex[i];
        const uint8_t *rec = b.out + k * b.outstride;
        uint8_t code = 0;
        if constexpr (SETCLIP) {
            // Values past the record's end read as 0.
            float p[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            std::memcpy(p, rec, b.screenbytes);
            CLIP_setflags4(p, &code);
            rmclipbuf[k] = code;
            all &= code;
            any |= code;
        }
        if constexpr (CLONE) {
            // A map of {2, 0, 1} writes record 0 twice, skips record 1 and writes record 2 once,
            // packed one output stride apart. The destination must have room for the sum of the
            // counts.
            for (int32_t r = 0; r < rmclonemap[i]; ++r) {
                std::memcpy(clonedst, rec, b.screenbytes);
                clonedst += b.outstride;
                if constexpr (SETCLIP) *cloneclip++ = code;
            }
        }
    }
    if constexpr (SETCLIP) {
        rclipand = all;
        rclipor = any;
    }
}

CLIPSTAGE clipstagefor(uint32_t mode) {
    bool setclip = mode & RMP_SETCLIP, clone = mode & RMP_CLONE, indexed = mode & RMP_INDEX;
    if (clone) return setclip ? &clipstage<true, true, false> : &clipstage<false, true, false>;
    if (setclip) return indexed ? &clipstage<true, false, true> : &clipstage<true, false, false>;
    return nullptr;
}

POINTSTAGE chosenpoint;
CLIPSTAGE chosenclip;

// Drops the stages whose settings are missing and picks the loops.
void choosestages(uint32_t mode) {
    if (!rmxlate) mode &= ~RMP_XLATE;
    if (!rmxform) mode &= ~RMP_XFORM;
    if (!rmclipbuf) mode &= ~RMP_SETCLIP;
    // This test comes after the clip bit is settled, because the clone clip buffer is needed only
    // when codes are computed. Indexed batches are not cloned, which is why clipstagefor has no
    // loop for that pair.
    if (!rmclonemap || !rmclonedest || ((mode & RMP_SETCLIP) && !rmcloneclipbuf) || (mode & RMP_INDEX))
        mode &= ~RMP_CLONE;
    if (!rmindex) mode &= ~RMP_INDEX;
    // Without an array to receive them the pre-projection points are not
    // stored (they would be written through a null pointer).
    if (!rmpreproj) mode &= ~RMP_OUTPUTPREPROJ;
    chosenpoint = pointstagefor(mode & 0x1F, std::make_integer_sequence<uint32_t, 32>{});
    chosenclip = clipstagefor(mode);
    rmconsistent = (mode & RMP_CONSISTENT) ? 1 : 0;
    // Stores the reduced mode, not the requested one. A request that lost a stage therefore
    // differs from lastctrl next time and is examined again, so a setting installed in the
    // meantime takes effect.
    lastctrl = static_cast<int32_t>(mode);
}

template <typename T>
T install(T &setting, T value) {
    T old = setting;
    setting = value;
    if (!value) lastctrl = -1;
    return old;
}

}  // namespace

const MATRIX3 *rmpipexform(const MATRIX3 *m) {
    if (m) rmxformchanged = 1;
    return install(rmxform, m);
}

const COORD3 *rmpipexlate(const COORD3 *t) {
    if (t) rmxlatechanged = 1;
    return install(rmxlate, t);
}

uint8_t *rmpipeclipbuf(uint8_t *b) { return install(rmclipbuf, b); }
int32_t rmpipeinputsize(int32_t n) { return install(rminputsize, n); }
int32_t rmpipeoutputsize(int32_t n) { return install(rmoutputsize, n); }
const int32_t *rmpipeclonemap(const int32_t *p) { return install(rmclonemap, p); }
void *rmpipeclonedest(void *p) { return install(rmclonedest, p); }
uint8_t *rmpipecloneclipbuf(uint8_t *p) { return install(rmcloneclipbuf, p); }
const int32_t *rmpipeindex(const int32_t *p) { return install(rmindex, p); }
COORD3 *rmpipepreproj(COORD3 *p) { return install(rmpreproj, p); }

int32_t rmpipe(uint32_t mode, int32_t n, const void *in, void *out) {
    if (static_cast<int32_t>(mode) != lastctrl) choosestages(mode);
    if (n < 1 || !in || !out) return 0;
    int32_t outstride = rmoutputsize ? rmoutputsize : DEFAULT_OUTPUTSIZE;
    // The stride may be negative, for records laid out backwards, so the room in a record is its
    // absolute value. Widening to 64 bits first keeps the negation from overflowing.
    size_t held = static_cast<size_t>(outstride < 0 ? -static_cast<int64_t>(outstride) : outstride);
    BATCH b = {static_cast<const uint8_t *>(in), static_cast<uint8_t *>(out),
               rminputsize ? rminputsize : DEFAULT_INPUTSIZE, outstride,
               held < sizeof(COORD3) ? held : sizeof(COORD3), held < 16 ? held : 16};
    if (chosenpoint) chosenpoint(n, b);
    if (chosenclip) chosenclip(n, b);
    return lastctrl;
}

// Takes the reciprocals of the near and far depths, which must be non-zero and different because
// both are divided by. The integer images are refreshed here, so writing the float bounds directly
// would not affect the clip tests.
void CLIP_setclipparameters(float minx, float miny, float width, float height, float rhwNear,
                            float rhwFar) {
    CLIPminx = minx;
    CLIPminy = miny;
    CLIPmaxx = minx + width;
    CLIPmaxy = miny + height;
    rhwnear = rhwNear;
    rhwfar = rhwFar;
    zprojnear = 1.0f / rhwnear;
    zprojratio = 1.0f / (1.0f / rhwfar - zprojnear);
    xscreenminint = floatbits(CLIPminx);
    yscreenminint = floatbits(CLIPminy);
    xscreenmaxint = floatbits(CLIPmaxx);
    yscreenmaxint = floatbits(CLIPmaxy);
    intrhwnear = floatbits(rhwnear);
    intrhwfar = floatbits(rhwfar);
    foneint = floatbits(1.0f);
}

namespace {

// Side bits of a screen point, comparing bit patterns as signed integers.
inline uint8_t sidecode(const float *p) {
    uint8_t code = 0;
    // A negative coordinate has its sign bit set and so compares below any non-negative bound: x =
    // -5 is left of a rectangle starting at 0. This holds only while the bounds are non-negative.
    // A point exactly on a bound counts as inside.
    int32_t x = floatbits(p[0]), y = floatbits(p[1]);
    if (x < xscreenminint)
        code = RMCLIP_LEFT;
    else if (x > xscreenmaxint)
        code = RMCLIP_RIGHT;
    if (y < yscreenminint)
        code |= RMCLIP_TOP;
    else if (y > yscreenmaxint)
        code |= RMCLIP_BOTTOM;
    return code;
}

}  // namespace

// The sign of q is tested first, since the side bits mean the opposite behind the viewer: a code
// of 0x10 (left) becomes 0x2D, which is near, top, bottom and right. In front, a q above the near
// reciprocal means a depth closer than the near plane. A depth of exactly 1.0 already counts as
// far.
void CLIP_setflags4(const float *p, uint8_t *code) {
    uint8_t c = sidecode(p);
    int32_t q = floatbits(p[3]);
    if (q < 0) {
        // Behind the viewer the projection mirrors the point: near, and the
        // four side bits inverted.
        c ^= 0x3D;
    } else if (q > intrhwnear) {
        c |= RMCLIP_NEAR;
    } else if (floatbits(p[2]) >= foneint) {
        c |= RMCLIP_FAR;
    }
    *code = c;
}

// Without q, a negative depth is the only sign of a point before the near plane. Its x and y are
// not examined, so the code carries no side bits.
void CLIP_setflags3(const float *p, uint8_t *code) {
    int32_t z = floatbits(p[2]);
    if (z < 0) {
        *code = RMCLIP_NEAR;
        return;
    }
    uint8_t c = sidecode(p);
    if (z >= foneint) c |= RMCLIP_FAR;
    *code = c;
}

void CLIP_setflags2(const float *p, uint8_t *code) { *code = sidecode(p); }

int32_t rsetprojxy(int32_t x, int32_t y, int32_t width, int32_t height, float znear, float zfar,
                   float halfAngleX, float halfAngleY) {
    // The clip test compares q, which is 1/z, so the planes are passed as reciprocals. Neither
    // plane may be at depth 0.
    CLIP_setclipparameters(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                           static_cast<float>(height), 1.0f / znear, 1.0f / zfar);
    // For x = 0 and a width of 640 the middle is 319.5. At a half angle of 0.125 turns projdxval
    // is also 319.5, so the view's edges land on 0 and 639, the first and last pixels.
    projxoffset = static_cast<float>(x + (width >> 1)) - 0.5f;
    projyoffset = static_cast<float>(y + (height >> 1)) - 0.5f;
    projxangs = std::sin(halfAngleX * TWOPI);
    projxangc = std::cos(halfAngleX * TWOPI);
    projyangs = std::sin(halfAngleY * TWOPI);
    projyangc = std::cos(halfAngleY * TWOPI);
    projznear = znear;
    projzfar = zfar;
    projzratio = 1.0f / (zfar - znear);
    projvalschanged = 1;
    // A point at the edge of the half angle lands half a screen, less half a
    // pixel, from the middle.
    projdxval = projxangc * static_cast<float>(width - 1) / (2.0f * projxangs);
    projdyval = projyangc * static_cast<float>(height - 1) / (2.0f * projyangs);
    return 1;
}

int32_t rsetproj(int32_t x, int32_t y, int32_t width, int32_t height, float znear, float zfar,
                 float halfAngleX) {
    float a = halfAngleX * TWOPI;
    // Solves tan(ay) = height / width * tan(a): 640 by 480 with 0.125 turns gives a tangent of
    // 0.75, about 0.102 turns. Using atan2 avoids dividing by the cosine.
    float ay = std::atan2(static_cast<float>(height) * std::sin(a), static_cast<float>(width) * std::cos(a)) /
               TWOPI;
    return rsetprojxy(x, y, width, height, znear, zfar, halfAngleX, ay);
}

int32_t rprojectone(const COORD3 *point, float *sx, float *sy, float *sz, float *q, uint8_t *clipbuf) {
    uint32_t mode = RMP_PROJ;
    uint8_t *previous = rmclipbuf;
    if (clipbuf) {
        rmpipeclipbuf(clipbuf);
        mode |= RMP_SETCLIP;
    }
    // The pipe writes at most 16 bytes per record, so r is large enough whatever the output
    // stride. Values that a shorter stride cuts off, or all four when point is null, come back as
    // 0.
    float r[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int32_t used = rmpipe(mode, 1, point, r);
    if (sx) *sx = r[0];
    if (sy) *sy = r[1];
    if (sz) *sz = r[2];
    if (q) *q = r[3];
    // Putting back a null buffer also resets lastctrl, so a later batch with the same mode does
    // not run the clip loop without a buffer.
    rmpipeclipbuf(previous);
    return used;
}

// Undoes the projection for q = 1. Scaling the result by a depth gives the point at that depth
// which projects to the same place.
void rreverseproject(COORD3 *out, float sx, float sy) {
    *out = {(sx - projxoffset) / projdxval, (projyoffset - sy) / projdyval, 1.0f};
}
