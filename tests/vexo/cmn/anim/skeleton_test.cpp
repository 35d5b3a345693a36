/*
 * Builds skeletons as ELF images, loads them through the dynamic loader and checks the loaded
 * record: its validation, poses turned into matrices, bone lengths, mirroring and bone masks. The
 * fixture owns the aligned image and its loader, and load() returns a reference into that image,
 * which the next load() makes stale. Tests may write straight into the record, as when inverse
 * binds are filled from the rest pose. The last test covers the mask type alone, without a
 * skeleton.
 */
#include "vexo/include/cmn/vexo/anim/skeleton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "tests/vexo/cmn/support/objects.h"
#include "tests/vexo/cmn/support/vexoenv.h"
#include "tools/lib/animwriter.h"

namespace {
using namespace VEXOAnim;
using VEXO::Transform;
using namespace objects;

// Bones: 0 root; 1 and 2 children of 0, each other's mirror; 3 child of 1.
std::vector<ANIMBONE> fourBones() {
    std::vector<ANIMBONE> bones(4);
    const char *names[] = {"root", "left", "right", "hand"};
    for (int i = 0; i < 4; ++i) bones[i].name = names[i];
    // A parent comes before its children, as Check demands. The hand leaves its mirror unset,
    // which makes it its own mirror: the mask test turns {1, 3} into {2, 3}.
    bones[1].parent = bones[2].parent = 0;
    bones[3].parent = 1;
    bones[1].mirror = 2;
    bones[2].mirror = 1;
    bones[1].translation[0] = 1;
    bones[2].translation[0] = -1;
    bones[3].translation[1] = 2;
    const float turn[4] = {0, 0, 0.38268343f, 0.92387953f};  // 45 degrees about z
    memcpy(bones[1].rotation, turn, sizeof turn);
    bones[0].translation[2] = 3;
    return bones;
}

struct SkeletonTest : VexoTest {
    void TearDown() override {
        // The loader goes while the environment of the base class is still up.
        loader.reset();
        VexoTest::TearDown();
    }
    Skeleton &load(const std::vector<ANIMBONE> &bones) {
        ELFOBJECT o;
        ANIMWRITER_addSkeleton(o, "skel", bones);
        Bytes image = build(o);
        // The old loader must go before the memory it was given is replaced.
        loader.reset();
        size = image.size();
        // A byte vector promises no 16-byte alignment, which the record has to have, so the image
        // is copied into a block that does.
        memory.reset(new (std::align_val_t(16)) uint8_t[size]);
        memcpy(memory.get(), image.data(), size);
        loader = std::make_unique<VEXO::DynamicLoader>(memory.get(), static_cast<unsigned int>(size), nullptr);
        void *at = nullptr;
        EXPECT_TRUE(loader->GetAddr("skel", "Skeleton", at));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(at) % 16, 0u);
        return *static_cast<Skeleton *>(at);
    }
    struct AlignedDelete {
        // Memory from the aligned new has to go back through the aligned delete; the default
        // deleter would not match.
        void operator()(uint8_t *p) const { ::operator delete[](p, std::align_val_t(16)); }
    };
    std::unique_ptr<uint8_t[], AlignedDelete> memory;
    size_t size = 0;
    std::unique_ptr<VEXO::DynamicLoader> loader;
};

void expectIdentity(const Transform &t, float tolerance) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(t[i], i % 5 == 0 ? 1.0f : 0.0f, tolerance) << i;
}

TEST_F(SkeletonTest, LoadedRecordAndBoneSymbolsAreChecked) {
    Skeleton &s = load(fourBones());
    EXPECT_EQ(s.GetNumBones(), 4);
    // The argument is the room in bytes: a 16-byte head and 112 for each bone, 464 here; 352 holds
    // only three bones.
    EXPECT_TRUE(s.Check(16 + 4 * 112));
    EXPECT_FALSE(s.Check(16 + 3 * 112));  // the bones do not fit
    void *hand = nullptr;
    EXPECT_TRUE(loader->GetAddr("hand", "Bone", hand));
    EXPECT_EQ(*static_cast<int32_t *>(hand), 3);

    // Each case spoils one field of a freshly loaded record. The 1 MB of room given to Check rules
    // out the size as the cause, since even 257 bones need only 28800 bytes.
    struct Case {
        const char *what;
        void (*spoil)(Skeleton &s);
    } cases[] = {
        {"too many bones", [](Skeleton &s) { s.mCount = 257; }},
        {"negative count", [](Skeleton &s) { s.mCount = -1; }},
        {"parent after its bone", [](Skeleton &s) { s.Bone(1).parent = 3; }},
        {"parent is the bone", [](Skeleton &s) { s.Bone(2).parent = 2; }},
        {"parent below -1", [](Skeleton &s) { s.Bone(2).parent = -2; }},
        {"mirror past the end", [](Skeleton &s) { s.Bone(3).mirror = 4; }},
        {"negative mirror", [](Skeleton &s) { s.Bone(0).mirror = -1; }},
        // A stored word where the run-time compensation array goes would be
        // read as floats by the still pose.
        {"compensation stored", [](Skeleton &s) { s.mpCompensation = reinterpret_cast<float *>(&s); }},
    };
    for (const Case &c : cases) {
        Skeleton &fresh = load(fourBones());
        c.spoil(fresh);
        EXPECT_FALSE(fresh.Check(1 << 20)) << c.what;
    }
}

TEST_F(SkeletonTest, OneBoneGlobalIsLocalAndSkinIsInverseBindTimesIt) {
    std::vector<ANIMBONE> bones(1);
    bones[0].inverseBind[12] = 5;  // a translation
    Skeleton &s = load(bones);
    // One entry is twelve floats: scale and length compensation, rotation as x, y, z, w (90
    // degrees about z here), then translation and a last float.
    float pose[12] = {2, 2, 2, 1, 0, 0, 0.70710678f, 0.70710678f, 1, 2, 3, 1};
    Transform local, global, skin;
    s.PoseSQTToLocal(pose, &local, nullptr);
    s.PoseSQTToGlobal(pose, &global, nullptr);
    s.PoseSQTToSkin(pose, &skin, nullptr);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(global[i], local[i]);
    Transform expected;
    // The translation in the inverse bind makes the order of the factors matter; with an identity
    // there, either order would pass.
    VEXO::MultMatrix(s.Bone(0).inverseBind, global, expected);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(skin[i], expected[i]);
}

TEST_F(SkeletonTest, RestPoseGivesIdentitySkinsWithInverseRestBinds) {
    Skeleton &s = load(fourBones());
    float pose[4 * 12];
    s.GetStillPose(pose, nullptr);
    Transform global[4];
    s.PoseSQTToGlobal(pose, global, nullptr);
    // Written into the loaded record after the globals are known and before the skins use them; a
    // matrix times its inverse is the identity.
    for (int i = 0; i < 4; ++i) Transform::Invert(global[i], s.Bone(i).inverseBind);
    Transform skin[4];
    s.PoseSQTToSkin(pose, skin, nullptr);
    for (int i = 0; i < 4; ++i) expectIdentity(skin[i], 1e-5f);
    // The hand's global by its own chain equals the one of the whole pass.
    Transform hand;
    s.PoseBoneSQTToGlobal(3, pose, hand);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(hand[i], global[3][i], 1e-6) << i;
    // The hand lies 2 up from the left bone, turned 45 degrees: (1 - sqrt 2, sqrt 2, 3).
    EXPECT_NEAR(global[3][12], 1 - std::sqrt(2.0f), 1e-5);
    EXPECT_NEAR(global[3][13], std::sqrt(2.0f), 1e-5);
    EXPECT_NEAR(global[3][14], 3, 1e-6);
    // A masked pass touches only its bones.
    Transform masked[4];
    for (Transform &t : masked) t.BuildZero();
    BoneMask mask;
    mask.SetBone(2, true);
    s.PoseSQTToSkin(pose, masked, &mask);
    expectIdentity(masked[2], 1e-5f);
    float translations[4 * 3];
    s.GetStillTrans(translations);
    EXPECT_EQ(translations[3 * 3 + 1], 2.0f);
}

TEST_F(SkeletonTest, BoneLengthsScaleDirectChildrenOnly) {
    Skeleton &s = load(fourBones());
    // The nines show that the first call writes all four entries rather than multiplying them.
    // Children get 1/2 to offset the parent's 2, and the hand, a grandchild, gets 1.
    float compensation[4] = {9, 9, 9, 9};
    EXPECT_TRUE(s.ScaleBoneLength(0, 2, compensation));
    const float expected[4] = {1, 0.5f, 0.5f, 1};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(compensation[i], expected[i]) << i;
    // Repeated scaling multiplies up: 2 x 2 = 4 for the bone, 0.5 x 0.5 = 0.25 for its children.
    s.ScaleBoneLength(0, 2, compensation);  // the same array is kept
    EXPECT_EQ(compensation[1], 0.25f);
    float lengths[4];
    s.GetBoneLengthScale(lengths);
    EXPECT_EQ(lengths[0], 4.0f);
    float pose[4 * 12];
    s.GetStillPose(pose, nullptr);
    EXPECT_EQ(pose[12 + 3], 0.25f);
    float one[12];
    s.GetStillPose(1, one);
    EXPECT_EQ(one[3], 1.0f);
    // The compensation multiplies the x column of the local matrix.
    Transform local[4];
    s.PoseSQTToLocal(pose, local, nullptr);
    Transform plain;
    plain.BuildSQT(1, 1, 1, pose[16], pose[17], pose[18], pose[19], 1, 0, 0);
    EXPECT_FLOAT_EQ(local[1][4], plain[4] * 0.25f);
    EXPECT_FLOAT_EQ(local[1][5], plain[5]);
    const float restore[4] = {1, 1, 1, 1};
    s.RestoreBoneLengthScale(restore);
    EXPECT_EQ(s.mpCompensation, nullptr);
    EXPECT_EQ(s.Bone(0).scale[0], 1.0f);
}

TEST_F(SkeletonTest, MirroredPoses) {
    Skeleton &s = load(fourBones());
    float pose[4 * 12];
    for (int i = 0; i < 4 * 12; ++i) pose[i] = static_cast<float>(i + 1);
    float start[4 * 12];
    memcpy(start, pose, sizeof pose);
    // Runs in place: both entries of a pair such as 1 and 2 must be read before either is
    // overwritten, or the second pass could not restore the start.
    s.MirrorPose(pose, pose, true, nullptr);
    s.MirrorPose(pose, pose, true, nullptr);
    for (int i = 0; i < 4 * 12; ++i) EXPECT_EQ(pose[i], start[i]) << i;

    float out[4 * 12] = {};
    s.MirrorPose(start, out, true, nullptr);
    // Left's entry, reflected, lands on right; scale and float 3 and 11 stay.
    const float *left = start + 12;
    const float *right = out + 24;
    EXPECT_EQ(right[0], left[0]);
    EXPECT_EQ(right[3], 0.0f);
    EXPECT_EQ(right[4], -left[4]);
    EXPECT_EQ(right[5], -left[5]);
    EXPECT_EQ(right[6], left[6]);
    EXPECT_EQ(right[10], -left[10]);
    EXPECT_EQ(right[11], 0.0f);

    // The root's rotation starts as (5, 6, 7, 8): the reflection makes it (-5, -6, 7, 8) and the
    // half turn (7, 8, 5, 6). Without the reflection, as under the empty mask below, it is (7, 8,
    // -5, -6).
    s.MirrorPose(start, out, false, nullptr);  // the root turns half about y
    const float *root = start;
    EXPECT_EQ(out[4], root[6]);
    EXPECT_EQ(out[5], root[7]);
    EXPECT_EQ(out[6], root[4]);   // -(-x)
    EXPECT_EQ(out[7], root[5]);   // -(-y)
    EXPECT_EQ(out[8], -root[8]);
    EXPECT_EQ(out[10], root[10]);  // reflected, then negated
    BoneMask none;
    float again[4 * 12];
    memcpy(again, start, sizeof start);
    s.MirrorPose(start, again, false, &none);  // no bone mirrored, yet the root turns
    EXPECT_EQ(again[4], start[6]);
    EXPECT_EQ(again[7], -start[5]);
    EXPECT_EQ(again[10], -start[10]);
    EXPECT_EQ(again[12 + 4], start[12 + 4]);
}

TEST_F(SkeletonTest, MasksFromTheHierarchy) {
    Skeleton &s = load(fourBones());
    BoneMask m;
    s.BuildBoneMask(1, true, m, 1);
    BoneMask expected;
    expected.SetBone(1, true);
    expected.SetBone(3, true);
    EXPECT_TRUE(m == expected);
    s.BuildBoneMask(3, false, m, -1);  // the bone and its ancestors
    expected.SetBone(0, true);
    EXPECT_TRUE(m == expected);
    // The result replaces what the mask held: bone 0 was set by the call before and is gone here,
    // as the walk up from 3 ends after bone 1.
    s.BuildBoneMask(3, false, m, 1);  // stops below the limit
    EXPECT_EQ(m.Word(0), 0b1010u);
    BoneMask one;
    one.SetBone(1, true);
    one.SetBone(3, true);
    // Input and output are the same mask: {1, 3} mirrors to {2, 3}, and the symmetric mask then
    // adds the mirrors back to give {1, 2, 3}.
    s.BuildMirrorBoneMask(one, one);
    EXPECT_EQ(one.Word(0), 0b1100u);
    s.BuildSymmetricBoneMask(one, one);
    EXPECT_EQ(one.Word(0), 0b1110u);
}

TEST(BoneMask, BitsAndOperators) {
    BoneMask m;
    // Bone b is bit b % 32 of word b / 32: 255 is the top bit of word 7, 33 is bit 1 of word 1.
    m.SetBone(255, true);
    EXPECT_EQ(m.Word(7), 0x80000000u);
    m.SetBone(33, true);
    EXPECT_EQ(m.Word(1), 2u);
    m.SetBone(33, false);
    EXPECT_EQ(m.Word(1), 0u);
    BoneMask all(true), none(false);
    EXPECT_TRUE((all & m) == m);
    EXPECT_TRUE((none | m) == m);
    EXPECT_TRUE((all ^ all) == none);
    BoneMask copy(m);
    copy ^= m;
    EXPECT_TRUE(copy == none);
    EXPECT_FALSE(m == none);
    m.SetAll(true);
    EXPECT_TRUE(m == all);
}
}  // namespace
