// The motion-system bridge: faces and hands are played by the animation
// library.  A context holds one skeleton and one animation bank loaded as
// asset objects; a track plays a two-slot ring of requests on its own time
// axis, cross-fading from the older to the newer, and reports what it plays
// as a frame snapshot that can be stored and turned back into a pose.
#pragma once
#include <cstdint>

#include "cmn/src/util/mempool.h"
#include "vexo/include/cmn/vexo/anim/animsystem.h"
#include "vexo/include/cmn/vexo/anim/skeleton.h"

// What a track plays at one time (stored by the replay).
struct MOX_FRAME_SNAPSHOT {
    float timeA;
    float timeB;
    float weightB;
    int32_t animA;  // -1 none
    int32_t animB;  // -1 none
};
static_assert(sizeof(MOX_FRAME_SNAPSHOT) == 20);

namespace MO {
enum : uint32_t {
    REQ_START = 1,  // start bound given
    REQ_END = 2,    // end bound given
    REQ_RATE = 4,   // rate given
    REQ_LOOP = 8,
    REQ_BLEND = 16,  // blend duration given
};
// Evaluation flags: nothing plays; the request has not begun; it has ended;
// two requests play.
enum : uint32_t { EVAL_NONE = 1, EVAL_NOTBEGUN = 2, EVAL_ENDED = 4, EVAL_BOTH = 8 };

struct Request {
    uint32_t flags;
    int32_t animation;
    float origin;  // track time at which data time 0 plays
    float start;
    float end;
    float rate;   // data frames per track time unit
    float blend;  // cross-fade from the previous request, in track time

    // The data time at track time t; flags receive EVAL_NOTBEGUN or
    // EVAL_ENDED.
    float GetDataTime(float t, uint32_t &flags) const;
    float GetBlend(float t) const;
};
static_assert(sizeof(Request) == 28);

class Context;

// A request and the animation object made for its animation.
class Anim {
public:
    Anim() = default;
    ~Anim() { ReleaseAnim(); }
    Anim(const Anim &) = delete;
    Anim &operator=(const Anim &) = delete;

    // Makes the object anew when the animation differs; fills the defaults.
    void SetRequest(Context *ctx, const Request &request);
    void GetRequest(Request &out) const { out = mRequest; }
    // Binds the slot to animation index alone (no request defaults).
    void Bind(Context *ctx, int32_t index);
    void ReleaseAnim();
    bool GetDataLength(float &length) const;
    bool EvalSQT(Context *ctx, float time, float *pose, const VEXOAnim::BoneMask *mask);

    Request mRequest{0, -1, 0, 0, 0, 0, 0};
    VEXOAnim::FnAnim *mpAnim = nullptr;
};
static_assert(sizeof(Anim) == 32);

struct Algorithm {
    int32_t animation;
    float time;
    float weight;
};

class Context {
public:
    Context() = default;
    ~Context();
    Context(const Context &) = delete;
    Context &operator=(const Context &) = delete;

    bool LoadSkel(void *data, int32_t size, const char *name);
    bool LoadAnimBank(void *data, int32_t size, const char *name);
    // Null for an index outside the bank or a record that does not fit the
    // skeleton or its object.
    VEXOAnim::FnAnim *CreateAnim(int32_t index);
    static void DeleteAnim(VEXOAnim::FnAnim *anim);
    int32_t NumBones() const { return mpSkeleton ? mpSkeleton->GetNumBones() : 0; }

    VEXO::DynamicLoader *mpSkelLoader = nullptr;
    VEXO::DynamicLoader *mpBankLoader = nullptr;
    VEXOAnim::Skeleton *mpSkeleton = nullptr;
    VEXOAnim::AnimBank *mpBank = nullptr;
    VEXOAnim::FnDefaultAnimBank mDefaultBank;
    // The bank's object, which its records must lie inside.
    const uint8_t *mpBankBegin = nullptr;
    const uint8_t *mpBankEnd = nullptr;
};

class Track {
public:
    Track();
    ~Track() { ReleaseAnims(); }
    Track(const Track &) = delete;
    Track &operator=(const Track &) = delete;

    void ReleaseAnims();
    void SetBoneMask(Context *ctx, const int32_t *bones);
    void Insert(Context *ctx, Request &request);
    // Up to two entries; returns the evaluation flags.
    uint32_t EvalAlgorithm(float time, Algorithm out[2], int32_t &count, int32_t slots[2]) const;
    uint32_t EvalSnapshot(MOX_FRAME_SNAPSHOT *snapshot, float time) const;
    bool EvalSQT(Context *ctx, const MOX_FRAME_SNAPSHOT *snapshot, float *poseA, float *poseB);

    void *mLink = nullptr;  // the pool's link while free
    int32_t mCurrent = -1;
    int32_t mCount = 0;
    Request mSlots[2]{};
    Anim mEval[2];
    VEXOAnim::BoneMask mMask{true};
    VEXOAnim::BoneMask mScratch{false};
};
static_assert(sizeof(Track) == 196);

class System {
public:
    void InitVEXO(unsigned int poolBytes);
    void Init(int32_t contexts, int32_t tracks);
    void Purge();
    Context *CreateContext();
    void DeleteContext(Context *ctx);
    Track *CreateTrack();
    void DeleteTrack(Track *track);
    // A shared buffer of 1,000 floats when fewer are asked, else null.
    static float *GetFastTempPoseBuffer(int32_t floats);

    static System *m_pInstance;

    QURO::MemPoolBase mContexts{};
    QURO::MemPoolBase mTracks{};
    void *mpContextBlock = nullptr;
    void *mpTrackBlock = nullptr;
};
extern System g_MotionSystem;

// Mixes b into a by w over the bones of mask: quaternions by the fast
// slerp, translations linearly; floats 0-3 and 11 of out are not written.
void __Blend(int32_t bones, const float *a, const float *b, float *out, const VEXOAnim::BoneMask *mask, float w);
}  // namespace MO

void MOX_sysInitVEXO();
void MOX_sysPurgeVEXO();
void MOX_sysInit(int32_t contexts, int32_t tracks);
void MOX_sysPurge();
MO::Context *MOX_sysCreateContext();
void MOX_sysDeleteContext(MO::Context *ctx);
MO::Track *MOX_sysCreateTrack();
void MOX_sysDeleteTrack(MO::Track *track);
int32_t MOX_getVEXOCacheHighWaterMark();
void trace(const char *format, ...);

bool MOX_contextLoadSkel(MO::Context *ctx, void *data, int32_t size, const char *name);
bool MOX_contextLoadAnimBank(MO::Context *ctx, void *data, int32_t size, const char *name);
void MOX_contextGetStillPose(MO::Context *ctx, float *pose);
int32_t MOX_contextGetNumBones(MO::Context *ctx);
int32_t MOX_contextGetPoseBufferLength(MO::Context *ctx);
int32_t MOX_contextGetAnimIndex(MO::Context *ctx, const char *name);
float *MOX_contextGetFastTempPoseBuffer(MO::Context *ctx);
void MOX_contextBakeRequest(MO::Context *ctx, MO::Request &request);
float MOX_getDataLengthSlow(MO::Context *ctx, int32_t animation);

void MOX_trackSetBoneMask(MO::Context *ctx, MO::Track *track, const int32_t *bones);
void MOX_trackInsert(MO::Track *track, MO::Context *ctx, MO::Request &request);
void MOX_trackReset(MO::Track *track);
uint32_t MOX_evalSnapshot(MO::Track *track, MO::Context *ctx, MOX_FRAME_SNAPSHOT *snapshot, float time);
bool MOX_trackEvalSQT(MO::Track *track, MO::Context *ctx, const MOX_FRAME_SNAPSHOT *snapshot, float *poseA,
                      float *poseB);
