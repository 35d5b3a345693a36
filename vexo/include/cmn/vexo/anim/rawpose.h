// The raw pose channel: an uncompressed pose animation, per frame and per
// bone the bone's channels as plain floats (quaternions, Euler angles in
// degrees, translations), played by sampling or interpolating frames.
#pragma once
#include <cstdint>

#include "vexo/include/cmn/vexo/anim/animalloc.h"
#include "vexo/include/cmn/vexo/anim/fnanim.h"

namespace VEXOAnim {
class BoneMask;

// Scratch of the interpolating decoders: a quaternion, then a translation
// in floats 4 to 6.  Pose evaluation runs on one thread.
extern float qt0[8];

// Decoders of one bone channel.  src (a, b) is advanced past what is read;
// dst is the bone's quaternion slot (pose float 12 x bone + 4).
void QuatF4(const float *&src, float *dst);
void EulF3(const float *&src, float *dst);
void TranF3(const float *&src, float *dst);
void QuatF4Interp(float f, const float *&a, const float *&b, float *dst);
void EulF3Interp(float f, const float *&a, const float *&b, float *dst);
void TranF3Interp(float f, const float *&a, const float *&b, float *dst);
// Euler angles in degrees (x, y, z) as a quaternion.
void EulerDegreesToQuat(const float *degrees, float *q);

// Type, checksum, u32 signature length N (words per copy), u32 floats per
// frame, u32 frame count, two copies of the signature (per bone a u32
// channel count c and c u32 kinds: 0 quaternion, 1 Euler, 2 translation),
// then the frames.
struct RawPoseChannel : AnimMemoryMap {
    enum Kind : uint32_t { QUATERNION = 0, EULER = 1, TRANSLATION = 2 };

    uint32_t signatureWords;
    uint32_t floatsPerFrame;
    uint32_t frameCount;

    const uint32_t *Signature(int copy) const {
        return reinterpret_cast<const uint32_t *>(this + 1) + copy * signatureWords;
    }
    const float *Frame(int k) const {
        return reinterpret_cast<const float *>(Signature(2)) + static_cast<uintptr_t>(k) * floatsPerFrame;
    }
    // Signature entries, counted over the first copy.
    int BoneCount() const;

    // Checks the kinds of both copies once the record is loaded: each kind
    // outside 0 to 2 prints "Bad signature channel type" once.  The kind
    // words stay as stored: the decoders are picked from fixed tables by
    // kind, so binding leaves the asset's bytes intact.
    static void InitAnimMemoryMap(AnimMemoryMap *record);
    // The kinds are already the stored codes; a word that names no decoder
    // prints the same message.
    void UnInit();

    void Eval(float t, float *out, bool interp, const BoneMask *mask) const;
    void EvalFrame(int frame, float *out, const BoneMask *mask) const;

    // Whether the record, inside the object [begin, end), is safe to play
    // into a pose of boneCount bones: the header, both signature copies
    // (equal) and every frame lie inside, the signature's entries fill its N
    // words exactly with known kinds, there are at most boneCount bones and
    // the floats per frame match the signature; at least one frame.
    static bool CheckRecord(const AnimMemoryMap *record, int boneCount, const void *begin, const void *end);
};
static_assert(sizeof(RawPoseChannel) == 16);

class FnRawPoseChannel : public FnAnimMemoryMap {
public:
    FnRawPoseChannel() : FnAnimMemoryMap(AnimTypeId::FnRawPoseChannel) {}
    void Eval(float prevTime, float t, float *out) override;
    bool GetLength(float &length) const override;
    bool EvalSQT(float t, float *out, const BoneMask *mask) override;

    int GetNumFrames() const { return static_cast<int>(Record()->frameCount); }
    int GetNumBones() const { return Record()->BoneCount(); }
    void SetInterp(bool on) { mInterp = on; }
    bool IsInterp() const { return mInterp; }
    const RawPoseChannel *GetRawPoseChannel() const { return Record(); }
    // As RawPoseChannel::CheckRecord, beside the other channel classes' checks.
    static bool CheckRecord(const AnimMemoryMap *record, int boneCount, const void *begin, const void *end) {
        return RawPoseChannel::CheckRecord(record, boneCount, begin, end);
    }

    VEXOANIM_CLASS_ALLOCATORS("VEXOAnim::FnRawPoseChannel")

private:
    const RawPoseChannel *Record() const {
        return static_cast<const RawPoseChannel *>(static_cast<const AnimMemoryMap *>(mpMap));
    }
    bool mInterp = true;
};
static_assert(sizeof(FnRawPoseChannel) <= 20);
}  // namespace VEXOAnim
