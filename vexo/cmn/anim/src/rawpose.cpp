// The raw pose channel: its decoders, the signature walk and the player.
#include "vexo/include/cmn/vexo/anim/rawpose.h"

#include <cmath>
#include <cstring>

#include "vexo/include/cmn/vexo/anim/deltasampling.h"
#include "vexo/include/cmn/vexo/anim/skeleton.h"
#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/cmn/vexo/vu0math.h"

namespace VEXOAnim {
// Decodes frames of packed floats into poses of twelve floats per bone, led by a signature that
// gives each bone a channel count and then that many kinds. A single walk over the signature picks
// a decoder for each channel, either for one frame or for a mix of two neighbours. Decoders
// advance the source pointers they are given, so channels outside the mask must advance them
// equally. The interpolating decoders share this scratch array, so two of them must not run at
// once. A separate check tests a record's layout against its memory range.
float qt0[8];

namespace {
constexpr float DEGREES = 0.017453294f;
const char BADKIND[] = "Bad signature channel type\n";

typedef void (*Plain)(const float *&, float *);
typedef void (*Interp)(float, const float *&, const float *&, float *);
// Both tables are indexed by the kind word, so their order must follow the kind values; walk stops
// at larger kinds before a lookup.
const Plain PLAIN[3] = {QuatF4, EulF3, TranF3};
const Interp INTERP[3] = {QuatF4Interp, EulF3Interp, TranF3Interp};

// These counts must equal what the decoders add to their source pointers, or the channels after a
// skipped one would read the wrong floats.
int floatsOf(uint32_t kind) { return kind == RawPoseChannel::QUATERNION ? 4 : 3; }

// Walks a signature copy bone by bone: channel(kind, bone) for each channel
// of a bone in the mask, skip(floats) for each of a bone outside it.  Stays
// within the copy's words and stops at a kind that names no decoder.
template <typename Channel, typename Skip>
void walk(const RawPoseChannel &r, int copy, const BoneMask *mask, Channel channel, Skip skip) {
    const uint32_t *sig = r.Signature(copy);
    uint32_t n = r.signatureWords;
    // The bone number advances once for each count word, even a zero. The words 2, k, k, 0, 1, k
    // give two channels to bone 0, none to bone 1 and one to bone 2.
    for (uint32_t i = 0, bone = 0; i < n; ++bone) {
        uint32_t c = sig[i++];
        bool on = !mask || mask->IsSet(static_cast<int>(bone));
        for (uint32_t k = 0; k < c && i < n; ++k) {
            uint32_t kind = sig[i++];
            if (kind > RawPoseChannel::TRANSLATION) return;
            if (on)
                channel(kind, static_cast<int>(bone));
            else
                skip(floatsOf(kind));
        }
    }
}

// One message for each kind word of the first copy that is bad in either.
void reportBadKinds(const RawPoseChannel &r) {
    const uint32_t *first = r.Signature(0), *second = r.Signature(1);
    uint32_t n = r.signatureWords;
    // The counts of the first copy steer through both copies. Bad kinds are only printed and the
    // walk goes on.
    for (uint32_t i = 0; i < n;) {
        uint32_t c = first[i++];
        for (uint32_t k = 0; k < c && i < n; ++k, ++i)
            if (first[i] > RawPoseChannel::TRANSLATION || second[i] > RawPoseChannel::TRANSLATION)
                VEXO::Print("%s", BADKIND);
    }
}

COORD4 load4(const float *p) { return COORD4{p[0], p[1], p[2], p[3]}; }
void store4(float *p, const COORD4 &q) {
    p[0] = q.x;
    p[1] = q.y;
    p[2] = q.z;
    p[3] = q.w;
}
// dst[0..3] = fast slerp from qt0 to dst[0..3] by f.
void slerpFromScratch(float f, float *dst) {
    COORD4 out;
    VEXO::VU0_fastqslerp(load4(qt0), load4(dst), out, f);
    store4(dst, out);
}
}  // namespace

void EulerDegreesToQuat(const float *d, float *q) {
    // A quaternion takes half angles: 90 degrees in d[0] alone gives hx of 45 degrees and about
    // (0.707, 0, 0, 0.707).
    float hx = d[0] * DEGREES * 0.5f, hy = d[1] * DEGREES * 0.5f, hz = d[2] * DEGREES * 0.5f;
    float cx = cosf(hx), sx = sinf(hx), cy = cosf(hy), sy = sinf(hy), cz = cosf(hz), sz = sinf(hz);
    q[0] = cy * sx * cz - sy * cx * sz;
    q[1] = cy * sx * sz + sy * cx * cz;
    q[2] = cy * cx * sz - sy * sx * cz;
    q[3] = cy * cx * cz + sy * sx * sz;
}

void QuatF4(const float *&src, float *dst) {
    memcpy(dst, src, 16);
    src += 4;
}

void EulF3(const float *&src, float *dst) {
    EulerDegreesToQuat(src, dst);
    src += 3;
}

void TranF3(const float *&src, float *dst) {
    // The callers pass dst at a bone's float 4, so dst + 4 is its translation at float 8.
    memcpy(dst + 4, src, 12);
    src += 3;
}

void QuatF4Interp(float f, const float *&a, const float *&b, float *dst) {
    // The first frame goes to the scratch and the second to dst, the two places slerpFromScratch
    // reads.
    memcpy(qt0, a, 16);
    memcpy(dst, b, 16);
    slerpFromScratch(f, dst);
    a += 4;
    b += 4;
}

void EulF3Interp(float f, const float *&a, const float *&b, float *dst) {
    EulerDegreesToQuat(a, qt0);
    EulerDegreesToQuat(b, dst);
    slerpFromScratch(f, dst);
    a += 3;
    b += 3;
}

void TranF3Interp(float f, const float *&a, const float *&b, float *dst) {
    // Translations use the upper half of the scratch, apart from the quaternion in the lower half.
    memcpy(qt0 + 4, a, 12);
    memcpy(dst + 4, b, 12);
    for (int i = 0; i < 3; ++i) dst[4 + i] = qt0[4 + i] + f * (dst[4 + i] - qt0[4 + i]);
    a += 3;
    b += 3;
}

int RawPoseChannel::BoneCount() const {
    const uint32_t *sig = Signature(0);
    int bones = 0;
    // Each step jumps over one count word and its kinds. The 64-bit index keeps a huge count from
    // wrapping around and looping.
    for (uint64_t i = 0; i < signatureWords; i += 1 + uint64_t{sig[i]}) ++bones;
    return bones;
}

void RawPoseChannel::InitAnimMemoryMap(AnimMemoryMap *record) { reportBadKinds(*static_cast<RawPoseChannel *>(record)); }

void RawPoseChannel::UnInit() { reportBadKinds(*this); }

void RawPoseChannel::EvalFrame(int frame, float *out, const BoneMask *mask) const {
    // The lambdas capture src by reference, so it moves through the frame in step with the
    // signature.
    const float *src = Frame(frame);
    walk(
        *this, 0, mask, [&](uint32_t kind, int bone) { PLAIN[kind](src, out + 12 * bone + 4); },
        [&](int floats) { src += floats; });
}

void RawPoseChannel::Eval(float t, float *out, bool interp, const BoneMask *mask) const {
    if (frameCount == 0) return;
    int i = DeltaSampling::Frame(t), last = static_cast<int>(frameCount - 1);
    if (i < 0) return EvalFrame(0, out, mask);
    // Holding the last frame here guarantees that frame i + 1 exists for the interpolation below.
    if (i >= last) return EvalFrame(last, out, mask);
    float f = t - static_cast<float>(i);
    // An exact frame needs no second source and takes the plain decoders. With i = 2 and t = 2.25,
    // f is 0.25 and frames 2 and 3 are mixed.
    if (f == 0 || !interp) return EvalFrame(i, out, mask);
    const float *a = Frame(i), *b = Frame(i + 1);
    walk(
        *this, 1, mask, [&](uint32_t kind, int bone) { INTERP[kind](f, a, b, out + 12 * bone + 4); },
        [&](int floats) {
            a += floats;
            b += floats;
        });
}

bool RawPoseChannel::CheckRecord(const AnimMemoryMap *record, int boneCount, const void *begin, const void *end) {
    auto *r = static_cast<const RawPoseChannel *>(record);
    // Each size is confirmed before the fields behind it are read: first the header, then the two
    // signature copies of 4 * n bytes each, then the frames.
    if (!r || reinterpret_cast<uintptr_t>(r) % 4 || !DeltaSampling::Inside(r, sizeof *r, begin, end)) return false;
    uint64_t n = r->signatureWords;
    if (!DeltaSampling::Inside(r, sizeof *r + 8 * n, begin, end) || r->frameCount == 0) return false;
    auto frames = reinterpret_cast<uintptr_t>(r) + sizeof *r + 8 * n;
    uint64_t frameBytes = 4 * uint64_t{r->floatsPerFrame}, room = reinterpret_cast<uintptr_t>(end) - frames;
    // Dividing the room avoids a product that could overflow: with 44 bytes a frame and 100 bytes
    // of room, at most 2 frames pass. Frames of no size skip the division.
    if (frameBytes && r->frameCount > room / frameBytes) return false;
    const uint32_t *sig = r->Signature(0);
    // Single frames are decoded by the first copy and interpolated ones by the second, so a
    // difference would make the two disagree.
    if (memcmp(sig, r->Signature(1), 4 * n) != 0) return false;
    uint64_t floats = 0;
    int bones = 0;
    for (uint64_t i = 0; i < n; ++bones) {
        uint64_t c = sig[i++];
        // Comparing with the words that remain keeps the kind loop inside the signature.
        if (c > n - i) return false;
        for (; c > 0; --c, ++i) {
            if (sig[i] > TRANSLATION) return false;
            floats += floatsOf(sig[i]);
        }
    }
    // The kinds must use up exactly one frame's floats, or decoding would run into the next frame
    // or past the last.
    return bones <= boneCount && floats == r->floatsPerFrame;
}

void FnRawPoseChannel::Eval(float, float t, float *out) { Record()->Eval(t, out, mInterp, nullptr); }

bool FnRawPoseChannel::EvalSQT(float t, float *out, const BoneMask *mask) {
    // The result is true even for a record with no frames, which leaves out unchanged.
    Record()->Eval(t, out, mInterp, mask);
    return true;
}

bool FnRawPoseChannel::GetLength(float &length) const {
    length = static_cast<float>(Record()->frameCount);
    return true;
}
}  // namespace VEXOAnim
