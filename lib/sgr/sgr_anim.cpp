// Render-layer animation; see sgr_anim.h.
#include "lib/sgr/sgr_anim.h"

#include <cstring>

#include "core/mem.h"
#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgrd.h"
#include "platform/memory/eemap.h"
#include "vexo/include/cmn/vexo/anim/animsystem.h"
#include "vexo/include/cmn/vexo/anim/fnanim.h"
#include "vexo/include/cmn/vexo/anim/skeleton.h"
#include "vexo/include/cmn/vexo/dynamicloader.h"
#include "vexo/include/cmn/vexo/transform.h"

namespace {
// Poses skinned objects through two shared scratchpad buffers. Loading a file leaves its skeleton
// and animation bank on the loader, SGRANIM_loadAnimation then attaches one playable record from a
// bank to that loader, and SGRANIM_pose evaluates it into SQT poses and converts those to skin
// matrices. Because the buffers are shared, each posing overwrites the one before; an object with
// a pose array of its own gets a copy. sgranim_init must run before posing, since it sets the
// buffer addresses.
VEXO::Transform *animationBuffer;  // 128 skin matrices at the scratchpad's start
float *poseScratch;                // SQT poses, the next 8,192 bytes
int32_t gbSGRAnimInited;

VEXOAnim::Skeleton *skeletonOf(SGR_Obj *obj) { return obj ? obj->skeleton : nullptr; }
}  // namespace

void sgranim_init() {
    uint8_t *scratchpad = static_cast<uint8_t *>(EEMAP_scratchpad());
    animationBuffer = reinterpret_cast<VEXO::Transform *>(scratchpad);
    // The scratch begins right behind the matrices, 128 x 64 = 8,192 bytes in.
    poseScratch = reinterpret_cast<float *>(scratchpad + SGRANIM_BUFFER_BYTES);
    VEXO::DynamicLoader::RegisterVar("VEXOAnimationBuffer", animationBuffer, SGRANIM_BUFFER_BYTES);
    // Identity matrices give a skinned draw that comes before the first pose defined values
    // instead of leftover scratchpad contents.
    for (int32_t i = 0; i < SGRANIM_MAX_BONES; ++i) animationBuffer[i].BuildIdentity();
    gbSGRAnimInited = 1;
}

// Nothing is freed, because the buffers are fixed scratchpad memory; clearing the flag makes
// SGRANIM_pose do nothing until the next init.
void sgranim_purge() {
    if (!gbSGRAnimInited) return;
    animationBuffer = nullptr;
    poseScratch = nullptr;
    gbSGRAnimInited = 0;
}

// For example 50 bones give 3,200 bytes, 200 give 8,192 and a negative count gives 0. Callers
// divide the result by 64 to get the capped bone count back.
int32_t sgranim_poseBytes(int32_t bones) {
    if (bones > SGRANIM_MAX_BONES) {
        SGRD_console("warning: %d bones exceed the animation buffer, posing %d\n", static_cast<int>(bones),
                     static_cast<int>(SGRANIM_MAX_BONES));
        bones = SGRANIM_MAX_BONES;
    }
    return bones > 0 ? bones * 64 : 0;
}

// Both fields are cleared first, so a missing or rejected symbol leaves null, which the posing and
// loading code tests for.
void sgranim_extract(SGR_Loader *loader) {
    loader->skeleton = nullptr;
    loader->animBank = nullptr;
    VEXO::DynamicLoader *l = loader->loader;
    int iterator = 0;
    VEXO::DynamicLoader::Symbol symbol;
    if (l->GetNextSymbol(VEXO::DynamicLoader::SkeletonType, iterator, symbol) && symbol.address) {
        auto *s = static_cast<VEXOAnim::Skeleton *>(symbol.address);
        const unsigned int bytes = l->BytesFrom(s);
        // The order matters: alignment and room for the header are tested before Check reads the
        // skeleton's own fields.
        if (reinterpret_cast<uintptr_t>(s) % 16 || bytes < sizeof(VEXOAnim::Skeleton) || !s->Check(bytes))
            SGRD_console("warning: skeleton '%s' does not lie inside its file, ignored\n", symbol.name);
        else if (s->GetNumBones() > SGRANIM_MAX_BONES)
            SGRD_console("warning: skeleton '%s' has %d bones, more than the %d the animation buffer holds, ignored\n",
                         symbol.name, s->GetNumBones(), static_cast<int>(SGRANIM_MAX_BONES));
        else
            loader->skeleton = s;
    }
    // The search restarts from the beginning for the second symbol type.
    iterator = 0;
    if (l->GetNextSymbol(VEXO::DynamicLoader::AnimBankType, iterator, symbol) && symbol.address) {
        auto *bank = static_cast<VEXOAnim::AnimBank *>(symbol.address);
        // Only the bank's header is tested here; SGRANIM_loadAnimation tests the chosen record
        // when it is asked for.
        if (l->BytesFrom(bank) < sizeof(VEXOAnim::AnimBank))
            SGRD_console("warning: animation bank '%s' does not lie inside its file, ignored\n", symbol.name);
        else
            loader->animBank = bank;
    }
}

void sgranim_dropAnimation(SGR_Loader *loader) {
    if (!loader || !loader->anim) return;
    VEXOAnim::MemoryPoolManager::ReleaseFnAnim(loader->anim);
    // Clearing the pointer keeps a second call from returning the same animation to the pool
    // twice.
    loader->anim = nullptr;
}

// Searches the models in order and stops at the first bank that has the name; a null name takes
// record 0 of the first bank that is not empty. Returns 1 once the animation is attached, else 0.
int32_t SGRANIM_loadAnimation(SGR_Obj *obj, const char *name) {
    if (!obj) return 0;
    SGR_Loader *loader = nullptr;
    int32_t index = -1;
    for (int32_t i = 0; i < obj->modelCount && !loader; ++i) {
        SGR_Loader *l = obj->models[i]->loader;
        if (!l || !l->animBank || l->animBank->count <= 0) continue;
        const int32_t at = name ? l->animBank->GetAnimIndex(name) : 0;
        // An index outside the bank, such as a negative one, passes the search on to the next
        // model.
        if (at >= 0 && at < l->animBank->count) {
            loader = l;
            index = at;
        }
    }
    if (!loader) return 0;
    VEXOAnim::AnimMemoryMap *data = loader->animBank->anims[index];
    if (!data || loader->loader->BytesFrom(data) < sizeof(VEXOAnim::AnimMemoryMap)) return 0;
    const auto type = static_cast<VEXOAnim::AnimTypeId::Type>(data->type);
    // Only classes that play a record take its data.
    if (data->type >= VEXOAnim::AnimTypeId::Count || !VEXOAnim::MemoryPoolManager::PlaysRecord(type)) {
        SGRD_console("warning: animation of type %d cannot be played on an object\n", static_cast<int>(data->type));
        return 0;
    }
    // The old animation goes back to the pool before a new one is requested, so its place can be
    // used again. If the request then fails, the loader is left without an animation, while the
    // earlier failures leave the old one attached.
    sgranim_dropAnimation(loader);
    VEXOAnim::FnAnim *anim = VEXOAnim::MemoryPoolManager::NewFnAnim(type);
    if (!anim) {
        SGRD_console("warning: no animation object of type %d free\n", static_cast<int>(data->type));
        return 0;
    }
    static_cast<VEXOAnim::FnAnimMemoryMap *>(anim)->SetAnimMemoryMap(data);
    loader->anim = anim;
    return 1;
}

// Asks the first model's loader alone; 0 also stands for no models, no animation or a failed
// length query.
float SGRANIM_getAnimLength(SGR_Obj *obj) {
    if (!obj || obj->modelCount == 0) return 0.0f;
    SGR_Loader *l = obj->models[0]->loader;
    float length = 0.0f;
    if (!l || !l->anim || !l->anim->GetLength(length)) return 0.0f;
    return length;
}

// Poses the first model whose loader has an animation and then returns, so one call fills the
// shared matrices once.
void SGRANIM_pose(SGR_Obj *obj, float time) {
    if (!obj || !gbSGRAnimInited) return;
    for (int32_t i = 0; i < obj->modelCount; ++i) {
        SGR_Model *m = obj->models[i];
        if (!m->loader || !m->loader->anim) continue;
        VEXOAnim::Skeleton *s = m->skeleton;
        if (!s) return;
        // The skeleton's count may have been changed: never more than the
        // scratchpad's buffers hold.
        const int32_t bytes = sgranim_poseBytes(s->GetNumBones());
        // The lowered count applies only to the three calls below; a skeleton set to 200 bones is
        // posed with 128 and then gets its 200 back.
        const int32_t kept = s->mCount;
        s->mCount = bytes / 64;
        // The still pose goes in first, so bones the animation does not write keep their rest
        // values.
        s->GetStillPose(poseScratch, nullptr);
        m->loader->anim->EvalSQT(time, poseScratch, nullptr);
        s->PoseSQTToSkin(poseScratch, animationBuffer, nullptr);
        s->mCount = kept;
        if (obj->pose) std::memcpy(obj->pose, animationBuffer, static_cast<size_t>(bytes));
        return;
    }
}

// The conversions below work on the caller's buffers with the skeleton's full count, without the
// cap of SGRANIM_pose, so the buffers must have room for every bone. Without a skeleton or a
// buffer they do nothing.
void SGRANIM_getStillPose(SGR_Obj *obj, float *sqtPose) {
    if (VEXOAnim::Skeleton *s = skeletonOf(obj); s && sqtPose) s->GetStillPose(sqtPose, nullptr);
}

void SGRANIM_poseSQTToSkin(SGR_Obj *obj, float *sqtPose, VEXO::Transform *skin) {
    if (VEXOAnim::Skeleton *s = skeletonOf(obj); s && sqtPose && skin) s->PoseSQTToSkin(sqtPose, skin, nullptr);
}

void SGRANIM_poseSQTToGlobal(SGR_Obj *obj, float *sqtPose, VEXO::Transform *global) {
    if (VEXOAnim::Skeleton *s = skeletonOf(obj); s && sqtPose && global) s->PoseSQTToGlobal(sqtPose, global, nullptr);
}

void SGRANIM_poseGlobalToSkin(SGR_Obj *obj, VEXO::Transform *global, VEXO::Transform *skin) {
    if (VEXOAnim::Skeleton *s = skeletonOf(obj); s && global && skin) s->PoseGlobalToSkin(global, skin, nullptr);
}

int32_t SGRANIM_getNumBones(SGR_Obj *obj) {
    VEXOAnim::Skeleton *s = skeletonOf(obj);
    return s ? s->GetNumBones() : 0;
}

void SGRANIM_setNumBones(SGR_Obj *obj, int32_t n) {
    VEXOAnim::Skeleton *s = skeletonOf(obj);
    if (!s) return;
    // The count is written into the skeleton itself, so whatever shares that skeleton sees it too.
    // A request for 300 stores 128, a negative one 0.
    s->mCount = sgranim_poseBytes(n) / 64;
}

void *SGRANIM_getPoseBufferScratchPad() { return poseScratch; }
void *SGRANIM_getAnimationBuffer() { return animationBuffer; }

// Writes one 64-byte matrix per bone to global, which the caller must size for the whole skeleton.
void SGRDEBUG_getDefaultPose(SGR_Model *model, MATRIX4 *global) {
    VEXOAnim::Skeleton *s = model ? model->skeleton : nullptr;
    if (!s || !global) return;
    const int32_t bones = s->GetNumBones();
    // An SQT pose takes 48 bytes per bone; a skeleton without bones still requests 16 bytes rather
    // than none.
    auto *pose = static_cast<float *>(MEM_alloc("POSEBUFFERTEMP", bones * 48 > 0 ? bones * 48 : 16, 256));
    if (!pose) return;
    s->GetStillPose(pose, nullptr);
    s->PoseSQTToGlobal(pose, reinterpret_cast<VEXO::Transform *>(global), nullptr);
    MEM_free(pose);
}
