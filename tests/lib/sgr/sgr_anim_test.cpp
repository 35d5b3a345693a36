// Render-layer animation: poses written into objects and copied back for
// drawing, animations taken from and returned to the pool, bone counts.
#include "lib/sgr/sgr_anim.h"

#include "tests/lib/sgr/sgrfixture.h"
#include "vexo/include/cmn/vexo/anim/animsystem.h"
#include "vexo/include/cmn/vexo/anim/skeleton.h"
#include "vexo/include/cmn/vexo/transform.h"

namespace {

class SgrAnim : public SgrFixture {
protected:
    void SetUp() override {
        SgrFixture::SetUp();
        VEXOAnim::Initializer::InitInternal(65536, true);
    }
    void TearDown() override {
        SgrFixture::TearDown();  // the loaders give their animations back first
        VEXOAnim::ShutDown();
    }
};

// Three bones in a chain, placed by translations, with inverse binds that
// move them back part of the way.
std::vector<ANIMBONE> chain() {
    std::vector<ANIMBONE> bones(3);
    const float t[3][3] = {{1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
    const float back[3][3] = {{-1, 0, 0}, {0, -1, 0}, {0, 0, 0}};
    for (int32_t i = 0; i < 3; ++i) {
        bones[i].name = "b" + std::to_string(i);
        bones[i].parent = i - 1;
        for (int32_t k = 0; k < 3; ++k) bones[i].translation[k] = t[i][k];
        for (int32_t k = 0; k < 3; ++k) bones[i].inverseBind[12 + k] = back[i][k];
    }
    return bones;
}

ANIMRECORD clip(const std::string &name, uint16_t length) {
    ANIMRECORD r;
    r.name = name;
    r.body = {0, 0, static_cast<uint8_t>(length), 0};  // a compound of no channels
    return r;
}

TEST_F(SgrAnim, PoseWritesTheSkinMatricesOfEveryBone) {
    MODELASSET plain{{{}}}, skinned{{{}}, chain(), {clip("idle", 10), clip("wave", 20)}};
    plain.models[0].name = "pla";
    skinned.models[0].name = "ski";
    const File p = file(plain), s = file(skinned);
    SGR_Obj *obj = SGR_createObject("man");
    SGR_createModel(obj, 0, 0, p.data, p.size, nullptr, "pla", 0);
    SGR_Model *m = SGR_createModel(obj, 1, 0, s.data, s.size, nullptr, "ski", 0);
    ASSERT_NE(m->skeleton, nullptr);
    EXPECT_EQ(obj->skeleton, m->skeleton);
    EXPECT_EQ(SGRANIM_getNumBones(obj), 3);
    EXPECT_EQ(SGR_getBoneIndex(obj, "b2"), 2);  // bones stay findable by name
    EXPECT_EQ(SGR_getBoneIndex(obj, "b9"), -1);

    // Without a name the second model's bank (the first has none) is used.
    EXPECT_EQ(SGRANIM_loadAnimation(obj, "none"), 0);
    ASSERT_EQ(SGRANIM_loadAnimation(obj, nullptr), 1);
    VEXOAnim::FnAnim *first = m->loader->anim;
    ASSERT_NE(first, nullptr);
    const uint16_t type = first->GetType();
    void *freeAfterFirst = VEXOAnim::MemoryPoolManager::gFreeList[type];
    ASSERT_EQ(SGRANIM_loadAnimation(obj, "wave"), 1);
    // The first animation went back to the pool before the second was taken.
    EXPECT_EQ(m->loader->anim, first);
    EXPECT_EQ(VEXOAnim::MemoryPoolManager::gFreeList[type], freeAfterFirst);
    EXPECT_EQ(SGRANIM_getAnimLength(obj), 0.0f);  // only the first model's file counts

    // Globals: (1,0,0), (1,2,0), (1,2,3); skin = inverse bind then global.
    // In console memory: drawing copies it by DMA.
    auto *pose = static_cast<uint8_t *>(MEM_allocalign("pose", 4 * 64, 16, 0, 0));
    std::memset(pose, 0xAB, 4 * 64);
    SGR_setObjectPose(obj, pose);
    SGRANIM_pose(obj, 0.0f);
    const float expected[3][3] = {{0, 0, 0}, {1, 1, 0}, {1, 2, 3}};
    for (int32_t b = 0; b < 3; ++b) {
        float mat[16];
        std::memcpy(mat, pose + 64 * b, 64);
        for (int32_t i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(mat[i], i % 5 == 0 ? 1.0f : 0.0f) << b << " " << i;
        for (int32_t k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(mat[12 + k], expected[b][k]) << b << " " << k;
        EXPECT_FLOAT_EQ(mat[15], 1.0f);
    }
    EXPECT_EQ(pose[3 * 64], 0xAB);  // nothing past the bones

    // Drawing copies the object's pose into the animation buffer.
    const COORD3 origin = {0, 0, 0};
    SGR_setObjectBSphere(obj, &origin, -1.0f);
    std::memset(SGRANIM_getAnimationBuffer(), 0, 3 * 64);
    ASSERT_EQ(SGR_calcObjectLOD(obj), 1);
    SGR_optimiseObject(obj);
    SGR_beginFrame(0);
    SGR_renderObject(obj, 0);
    SGR_endFrame();
    EXPECT_EQ(std::memcmp(SGRANIM_getAnimationBuffer(), pose, 3 * 64), 0);

    // Bone counts beyond the buffer's 128 matrices are cut with a warning.
    SGRD_clearconsole();
    SGRANIM_setNumBones(obj, 200);
    EXPECT_EQ(SGRANIM_getNumBones(obj), 128);
    EXPECT_TRUE(warned("bones exceed the animation buffer"));
    SGRANIM_setNumBones(obj, 2);
    std::memset(pose, 0xAB, 4 * 64);
    SGRANIM_pose(obj, 0.0f);
    EXPECT_EQ(pose[2 * 64], 0xAB);
    SGRANIM_setNumBones(obj, 3);
    MEM_free(pose);
}

TEST_F(SgrAnim, TheAnimationBufferIsPublishedAndStartsAsIdentities) {
    bool found = false;
    void *buffer = VEXO::DynamicLoader::GetRegisteredVar("VEXOAnimationBuffer", found);
    ASSERT_TRUE(found);
    EXPECT_EQ(buffer, SGRANIM_getAnimationBuffer());
    EXPECT_EQ(static_cast<uint8_t *>(SGRANIM_getPoseBufferScratchPad()) - static_cast<uint8_t *>(buffer), 8192);
    const float *m = static_cast<const float *>(buffer);
    for (int32_t i = 0; i < 128 * 16; ++i) ASSERT_EQ(m[i], (i % 16) % 5 == 0 ? 1.0f : 0.0f) << i;
}

}  // namespace
