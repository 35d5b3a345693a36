/*
 * Keeps contexts and tracks in two fixed pools and turns loaded asset objects into playable
 * animations. MOX_sysInit has to set up the pools before a context or track can be created. A
 * context then loads a skeleton and a bank, and CreateAnim needs both, because each bank record is
 * checked against the skeleton's bone count before an object is bound to it. Anim owns one such
 * object together with its request. The MOX_ functions at the end are the plain-function entry to
 * these classes.
 */
#include "cmn/src/mo/mox.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "cmn/src/mo/moxcheck.h"
#include "core/mem.h"
#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/cmn/vexo/vexomem.h"

using VEXOAnim::FnAnim;
using VEXOAnim::MemoryPoolManager;

namespace MO {
System g_MotionSystem;
System *System::m_pInstance = &g_MotionSystem;

namespace {
enum { TEMP_POSE_FLOATS = 1000 };
// One buffer for all callers: a pose left here lasts only until the next user writes its own.
float gTempPose[TEMP_POSE_FLOATS];

// Loads data in place (no resolver) and finds name of type; the loader is
// kept in *loader whatever the lookup finds.
void *loadObject(VEXO::DynamicLoader *&loader, void *data, int32_t size, const char *name, const char *type) {
    if (!data || size <= 0) return nullptr;
    void *block = VEXOInternal::VEXOMalloc(sizeof(VEXO::DynamicLoader), "VEXO::DynamicLoader new");
    if (!block) return nullptr;
    // Stored through the reference before the lookup, so the owner can still release the loader
    // when the name is not found.
    loader = new (block) VEXO::DynamicLoader(data, static_cast<unsigned int>(size), nullptr);
    void *address = nullptr;
    return loader->GetAddr(name, type, address) ? address : nullptr;
}

// Whether count words at p lie inside [begin, end), on a 4-byte boundary.
bool wordsInside(const void *p, int32_t count, const uint8_t *begin, const uint8_t *end) {
    // The size is compared with the bytes left, in 64 bits, so a large count cannot wrap. A
    // negative count converts to a huge value and fails. Three words need 12 bytes before end.
    const auto *q = static_cast<const uint8_t *>(p);
    return reinterpret_cast<uintptr_t>(q) % 4 == 0 && q >= begin && q <= end &&
           4 * static_cast<uint64_t>(count) <= static_cast<uint64_t>(end - q);
}

bool tablesInside(const VEXOAnim::AnimBank &bank, const uint8_t *begin, const uint8_t *end) {
    if (bank.count == 0) return true;
    if (!wordsInside(bank.anims, bank.count, begin, end) || !wordsInside(bank.names, bank.count, begin, end))
        return false;
    for (int32_t i = 0; i < bank.count; ++i) {
        const auto *n = reinterpret_cast<const uint8_t *>(bank.names[i]);
        // The search for the terminator is bounded by the object's end, so a name that runs past
        // it is refused without being read further.
        if (n < begin || n >= end || !std::memchr(n, 0, static_cast<size_t>(end - n))) return false;
    }
    return true;
}

void deleteLoader(VEXO::DynamicLoader *&loader) {
    if (!loader) return;
    // The loader was built by placement new in a VEXOMalloc block, so it is destroyed by hand and
    // freed with the same size, not with delete.
    loader->~DynamicLoader();
    VEXOInternal::VEXOFree(loader, sizeof(VEXO::DynamicLoader));
    loader = nullptr;
}
}  // namespace

// ---- System ----

void System::InitVEXO(unsigned int poolBytes) { VEXOAnim::Initializer::InitInternal(poolBytes, true); }

// A block that could not be allocated gives its pool a size of 0, and the matching Create function
// then reports that nothing is free and returns null.
void System::Init(int32_t contexts, int32_t tracks) {
    const int32_t contextBytes = contexts * static_cast<int32_t>(sizeof(Context));
    const int32_t trackBytes = tracks * static_cast<int32_t>(sizeof(Track));
    mpContextBlock = MEM_alloc("moextra::contexts", contextBytes, 0);
    mpTrackBlock = MEM_alloc("moextra::tracks", trackBytes, 0);
    mContexts.init(mpContextBlock, mpContextBlock ? static_cast<uint32_t>(contextBytes) : 0, sizeof(Context));
    mTracks.init(mpTrackBlock, mpTrackBlock ? static_cast<uint32_t>(trackBytes) : 0, sizeof(Track));
}

// Live contexts and tracks must be deleted before this. Their destructors, which release loaders
// and animation objects, are not run here, and the memory they stand in goes away.
void System::Purge() {
    if (mpContextBlock) MEM_free(mpContextBlock);
    if (mpTrackBlock) MEM_free(mpTrackBlock);
    mpContextBlock = mpTrackBlock = nullptr;
    mContexts = QURO::MemPoolBase{};
    mTracks = QURO::MemPoolBase{};
}

Context *System::CreateContext() {
    void *block = mContexts.buffer ? mContexts.alloc() : nullptr;
    if (!block) {
        VEXO::PrintMessage(0, "MO::System: no free context\n");
        return nullptr;
    }
    return new (block) Context;
}

void System::DeleteContext(Context *ctx) {
    if (!ctx) return;
    // The destructor has to run before the slot goes back, since the pool may hand the same memory
    // out again.
    ctx->~Context();
    mContexts.free(ctx);
}

Track *System::CreateTrack() {
    void *block = mTracks.buffer ? mTracks.alloc() : nullptr;
    if (!block) {
        VEXO::PrintMessage(0, "MO::System: no free track\n");
        return nullptr;
    }
    return new (block) Track;
}

void System::DeleteTrack(Track *track) {
    if (!track) return;
    track->~Track();
    mTracks.free(track);
}

// The limit itself is refused: at 12 floats a bone, 83 bones (996 floats) get the buffer and 84
// (1,008) get null.
float *System::GetFastTempPoseBuffer(int32_t floats) { return floats < TEMP_POSE_FLOATS ? gTempPose : nullptr; }

// ---- Context ----

Context::~Context() {
    // Only the loaders are owned. The skeleton and bank lie inside the caller's data, which must
    // stay in memory as long as the context uses them.
    deleteLoader(mpBankLoader);
    deleteLoader(mpSkelLoader);
}

bool Context::LoadSkel(void *data, int32_t size, const char *name) {
    auto *skeleton = static_cast<VEXOAnim::Skeleton *>(
        loadObject(mpSkelLoader, data, size, name, VEXO::DynamicLoader::SkeletonType));
    // The skeleton must be aligned and fit the rest of its object.
    const uint8_t *end = static_cast<const uint8_t *>(data) + size;
    // Alignment and range are tested first, because Check reads the skeleton and is told how many
    // bytes remain from it to the end of the object.
    if (skeleton && (reinterpret_cast<uintptr_t>(skeleton) % alignof(VEXOAnim::Skeleton) ||
                     reinterpret_cast<const uint8_t *>(skeleton) < data ||
                     reinterpret_cast<const uint8_t *>(skeleton) > end ||
                     !skeleton->Check(static_cast<unsigned int>(end - reinterpret_cast<const uint8_t *>(skeleton))))) {
        VEXO::PrintMessage(0, "MO::Context: bad skeleton %s\n", name);
        skeleton = nullptr;
    }
    // A failed load also clears the skeleton held before, so CreateAnim returns null from then on.
    mpSkeleton = skeleton;
    return mpSkeleton != nullptr;
}

bool Context::LoadAnimBank(void *data, int32_t size, const char *name) {
    mpBank = static_cast<VEXOAnim::AnimBank *>(
        loadObject(mpBankLoader, data, size, name, VEXO::DynamicLoader::AnimBankType));
    // A bank header off its alignment or past the object was left unchecked
    // by its loader; it is no bank.
    const auto *at = reinterpret_cast<const uint8_t *>(mpBank), *begin = static_cast<const uint8_t *>(data);
    // The offset is tested before the subtraction: a negative remainder cast to size_t would look
    // like ample room. The count is read last, once the header is known to lie inside the object.
    if (mpBank && (reinterpret_cast<uintptr_t>(at) % 4 || at < begin || at - begin > size ||
                   sizeof(VEXOAnim::AnimBank) > static_cast<size_t>(size - (at - begin)) || mpBank->count < 0))
        mpBank = nullptr;
    // Nor are its tables checked when the loader leaves the bank unbuilt (a
    // symbol whose size runs past the object): the animations' and the
    // names' tables must lie inside the object, and each name end inside it.
    if (mpBank && !tablesInside(*mpBank, begin, begin + size)) {
        VEXO::PrintMessage(0, "MO::Context: bank %s has its tables outside its object\n", name);
        mpBank = nullptr;
    }
    if (!mpBank) return false;
    mDefaultBank.Init(mpBank);
    // Kept for CreateAnim, which checks each record against these bounds when it is asked for, not
    // at load time.
    mpBankBegin = static_cast<const uint8_t *>(data);
    mpBankEnd = mpBankBegin + size;
    return true;
}

FnAnim *Context::CreateAnim(int32_t index) {
    if (!mpBank || !mpSkeleton || index < 0 || index >= mpBank->count) return nullptr;
    VEXOAnim::AnimMemoryMap *record = mpBank->anims[index];
    if (!MOXCHECK_record(record, mpSkeleton->GetNumBones(), mpBankBegin, mpBankEnd)) {
        VEXO::PrintMessage(0, "MO::Context: animation %d does not fit the skeleton\n", index);
        return nullptr;
    }
    auto type = static_cast<VEXOAnim::AnimTypeId::Type>(record->type);
    FnAnim *anim = MemoryPoolManager::NewFnAnim(type);
    // The cast holds only for classes that play a record, so the type is asked first.
    if (anim && MemoryPoolManager::PlaysRecord(type)) static_cast<VEXOAnim::FnAnimMemoryMap *>(anim)->SetAnimMemoryMap(record);
    return anim;
}

void Context::DeleteAnim(FnAnim *anim) {
    if (anim) MemoryPoolManager::ReleaseFnAnim(anim);
}

// ---- Anim ----

void Anim::Bind(Context *ctx, int32_t index) {
    // An index whose object could not be made is tried again on the next call, since mpAnim is
    // still null.
    if (mpAnim && mRequest.animation == index) return;
    ReleaseAnim();
    mpAnim = ctx->CreateAnim(index);
    mRequest.animation = index;
}

void Anim::SetRequest(Context *ctx, const Request &request) {
    // Only the index is compared, not the context, so an Anim must be released before it is used
    // with another context.
    if (request.animation != mRequest.animation) {
        ReleaseAnim();
        mpAnim = ctx->CreateAnim(request.animation);
    }
    // Copied after ReleaseAnim, which resets the stored request's flags and animation.
    mRequest = request;
    Request &r = mRequest;
    // The rate is settled first because the default end divides by it.
    if (!(r.flags & REQ_RATE)) r.rate = 1.0f;
    if (!(r.flags & REQ_END)) {
        float length = 0.0f;
        GetDataLength(length);
        r.end = length / r.rate;
    }
    if (!(r.flags & REQ_START)) r.start = r.origin;
    if (!(r.flags & REQ_BLEND)) r.blend = 0.0f;
    // Marks the defaults as given, so a request that has been through here once keeps its values
    // when it is set again.
    r.flags |= REQ_START | REQ_END | REQ_RATE | REQ_BLEND;
}

void Anim::ReleaseAnim() {
    Context::DeleteAnim(mpAnim);
    mpAnim = nullptr;
    mRequest.flags = 0;
    // With -1 stored, the next request for a real index differs and makes a new object.
    mRequest.animation = -1;
}

bool Anim::GetDataLength(float &length) const { return mpAnim && mpAnim->GetLength(length); }

bool Anim::EvalSQT(Context *, float time, float *pose, const VEXOAnim::BoneMask *mask) {
    return mpAnim && mpAnim->EvalSQT(time, pose, mask);
}
}  // namespace MO

using namespace MO;

void MOX_sysInitVEXO() { System::m_pInstance->InitVEXO(76800); }
void MOX_sysPurgeVEXO() { VEXOAnim::ShutDown(); }
void MOX_sysInit(int32_t contexts, int32_t tracks) { System::m_pInstance->Init(contexts, tracks); }
void MOX_sysPurge() { System::m_pInstance->Purge(); }
Context *MOX_sysCreateContext() { return System::m_pInstance->CreateContext(); }
void MOX_sysDeleteContext(Context *ctx) { System::m_pInstance->DeleteContext(ctx); }
Track *MOX_sysCreateTrack() { return System::m_pInstance->CreateTrack(); }
void MOX_sysDeleteTrack(Track *track) { System::m_pInstance->DeleteTrack(track); }
int32_t MOX_getVEXOCacheHighWaterMark() { return VEXOAnim::GetMemoryUsage(); }
void trace(const char *, ...) {}

bool MOX_contextLoadSkel(Context *ctx, void *data, int32_t size, const char *name) {
    return ctx->LoadSkel(data, size, name);
}
bool MOX_contextLoadAnimBank(Context *ctx, void *data, int32_t size, const char *name) {
    return ctx->LoadAnimBank(data, size, name);
}
void MOX_contextGetStillPose(Context *ctx, float *pose) {
    VEXOAnim::BoneMask all(true);
    // Without a skeleton the pose is left as the caller passed it.
    if (ctx->mpSkeleton) ctx->mpSkeleton->GetStillPose(pose, &all);
}
int32_t MOX_contextGetNumBones(Context *ctx) { return ctx->NumBones(); }
int32_t MOX_contextGetPoseBufferLength(Context *ctx) { return ctx->NumBones() * 12; }
int32_t MOX_contextGetAnimIndex(Context *ctx, const char *name) {
    // CreateAnim refuses -1, so the result may be passed on unchecked.
    return ctx->mpBank ? ctx->mpBank->GetAnimIndex(name) : -1;
}
float *MOX_contextGetFastTempPoseBuffer(Context *ctx) {
    return System::GetFastTempPoseBuffer(MOX_contextGetPoseBufferLength(ctx));
}
// Writes the filled-in defaults back into the caller's request. The temporary makes an animation
// object to learn the length and releases it on return.
void MOX_contextBakeRequest(Context *ctx, Request &request) {
    Anim temporary;
    temporary.SetRequest(ctx, request);
    temporary.GetRequest(request);
}
// Makes and releases an animation object on each call. An index that cannot be played gives 0.
float MOX_getDataLengthSlow(Context *ctx, int32_t animation) {
    Anim temporary;
    temporary.Bind(ctx, animation);
    float length = 0.0f;
    if (!temporary.GetDataLength(length)) length = 0.0f;
    return length;
}
