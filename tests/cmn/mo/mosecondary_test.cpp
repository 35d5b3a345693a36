#include "cmn/src/mo/mosecondary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/mo/moworld.h"
#include "core/mem.h"
#include "tests/cmn/mo/facefixture.h"
#include "tools/lib/animwriter.h"
#include "tools/lib/elfwriter.h"
#include "tools/lib/motionwriter.h"

namespace {
class SecondaryTest : public FaceTest {
protected:
    void SetUp() override {
        FaceTest::SetUp();
        world = MOWORLD{};
        pMo = &world;
        MOSECONDARY_init();
    }
    void TearDown() override {
        MOSECONDARY_purge();
        if (block) MEM_free(block);
        FaceTest::TearDown();
    }
    // The image of the given members in a memory block, handed to the layers.
    void load(const std::vector<BIGMEMBER> &members, void (*spoil)(std::vector<uint8_t> &) = nullptr) {
        std::vector<uint8_t> bytes;
        ASSERT_EQ(MOTIONWRITER_build({}, members, bytes), 1);
        if (spoil) spoil(bytes);
        block = MEM_alloc("moimage", static_cast<int32_t>(bytes.size()), 0);
        memcpy(block, bytes.data(), bytes.size());
        MOSECONDARY_initData(block);
    }
    void loadDemo() {
        load(DEMOFACES_members());
        ASSERT_TRUE(MOSECONDARY_isActive()) << printed();
    }
    void at(int32_t ticks) { world.timer = ticks * 256; }
    MOSECONDARY_SNAPSHOT snap(MOSECONDARY_INSTANCE *in) {
        MOSECONDARY_SNAPSHOT s;
        MOSECONDARY_getSnapshot(in, &s);
        return s;
    }
    static int32_t id(const char *name, int32_t face) { return MOSECONDARY_getAnimationID(name, face); }

    MOWORLD world;
    void *block = nullptr;
};

TEST_F(SecondaryTest, InstancesAndNames) {
    loadDemo();
    std::vector<MOSECONDARY_INSTANCE *> all;
    for (int i = 0; i < MOSECONDARY_INSTANCES; i++) all.push_back(MOSECONDARY_initInstance());
    for (MOSECONDARY_INSTANCE *in : all) {
        ASSERT_NE(in, nullptr);
        EXPECT_NE(in->faceTrack, nullptr);
        EXPECT_NE(in->handTrack, nullptr);
        EXPECT_EQ(in->faceAmbient, -1);
    }
    EXPECT_EQ(MOSECONDARY_initInstance(), nullptr);
    MOSECONDARY_purgeInstance(all[7]);
    EXPECT_EQ(MOSECONDARY_initInstance(), all[7]);

    // The bank: blink_face, clap_hands, closed_hands, open_hands, shout_face.
    const std::string longName(300, 'x');
    struct Case {
        const char *name;
        int32_t face;
        int32_t index;
    } cases[] = {{"blink", 1, 0}, {"clap", 0, 1}, {"shout", 1, 4}, {"blink", 0, -1},
                 {"clap", 1, -1}, {"wink", 1, -1}, {"", 0, -1},     {longName.c_str(), 1, -1}};
    for (const Case &c : cases) EXPECT_EQ(id(c.name, c.face), c.index) << c.name << " " << c.face;
    EXPECT_EQ(MOSECONDARY_getAnimLenghtSlow(id("shout", 1)), 18.0f);
}

TEST_F(SecondaryTest, OneShotOverTheAmbientFace) {
    loadDemo();
    MOSECONDARY_INSTANCE *in = MOSECONDARY_initInstance();
    const int32_t blink = id("blink", 1), shout = id("shout", 1);
    MOSECONDARY_setFaceAmbient(in, blink, 1.0f);
    EXPECT_EQ(snap(in).face.animA, -1);  // idle: the ambient starts now
    EXPECT_EQ(in->faceAmbientPlaying, 1);
    at(4);
    MOSECONDARY_SNAPSHOT s = snap(in);
    EXPECT_EQ(s.face.animA, blink);
    EXPECT_FLOAT_EQ(s.face.timeA, 2.0f);  // half a frame a tick

    MOSECONDARY_add(in, shout, 0, -1, 0, 1, 0, 1.0f);  // the blend asked is 0
    EXPECT_EQ(in->faceAmbientPlaying, 0);
    world.timer += 640;  // 2.5 ticks into the 5-tick cross-fade
    s = snap(in);
    EXPECT_EQ(s.face.animA, blink);
    EXPECT_EQ(s.face.animB, shout);
    EXPECT_FLOAT_EQ(s.face.weightB, 0.5f);
    EXPECT_FLOAT_EQ(s.face.timeB, 1.25f);

    world.timer += 18 * 256;  // past the shout's 18 ticks
    s = snap(in);
    EXPECT_EQ(s.face.animA, shout);
    EXPECT_FLOAT_EQ(s.face.timeA, 9.0f);  // its last frame
    EXPECT_EQ(in->faceAmbientPlaying, 1);  // ended: the ambient starts again
    world.timer += 5 * 256;
    s = snap(in);
    EXPECT_EQ(s.face.animA, blink);
    EXPECT_EQ(s.face.animB, -1);
}

TEST_F(SecondaryTest, EndedHandsHoldTheirLastFrame) {
    loadDemo();
    MOSECONDARY_INSTANCE *in = MOSECONDARY_initInstance();
    const int32_t clap = id("clap", 0), closed = id("closed", 0);
    MOSECONDARY_setHandAmbient(in, id("open", 0), 1.0f);  // not playing: nothing inserted
    MOSECONDARY_add(in, clap, 0, -1, 0, 0, -1, 2.0f);
    at(30);
    MOSECONDARY_SNAPSHOT s = snap(in);
    EXPECT_EQ(s.hand.animA, clap);
    EXPECT_FLOAT_EQ(s.hand.timeA, 5.0f);
    EXPECT_EQ(in->handAmbientPlaying, 0);
    at(40);
    EXPECT_EQ(snap(in).hand.animA, clap);
    MOSECONDARY_add(in, closed, 0, -1, 0, 0, 0, 1.0f);
    at(41);
    EXPECT_EQ(snap(in).hand.animA, closed);
}

TEST_F(SecondaryTest, SameAmbientDoesNotRestart) {
    loadDemo();
    MOSECONDARY_INSTANCE *in = MOSECONDARY_initInstance();
    const int32_t blink = id("blink", 1);
    MOSECONDARY_setFaceAmbient(in, blink, 1.0f);
    at(3);
    snap(in);
    ASSERT_EQ(in->faceTimeBase, 3 * 256);
    at(9);
    MOSECONDARY_setFaceAmbient(in, blink, 1.0f);
    EXPECT_EQ(in->faceTimeBase, 3 * 256);
    MOSECONDARY_setFaceAmbient(in, blink, 2.0f);
    EXPECT_EQ(in->faceTimeBase, 9 * 256);  // playing: the new rate starts at once

    // A reset that is not forced keeps a playing ambient; a forced one ends it.
    MOSECONDARY_reset(in, 0);
    EXPECT_EQ(in->faceAmbient, blink);
    MOSECONDARY_resetAll(1);
    EXPECT_EQ(in->faceAmbient, -1);
    EXPECT_EQ(snap(in).face.animA, -1);
}

TEST_F(SecondaryTest, PoseFromSnapshots) {
    loadDemo();
    MOSECONDARY_INSTANCE *in = MOSECONDARY_initInstance();
    std::vector<float> pose(12 * MOSECONDARY_BONES, 3.0f);
    const std::vector<float> before = pose;
    MOSECONDARY_SNAPSHOT zero;
    memset(&zero, 0, sizeof zero);
    MOSECONDARY_getPose(in, &zero, pose.data());
    EXPECT_EQ(pose, before);

    // Nothing plays: both groups take the still pose, the body keeps its own.
    MOSECONDARY_SNAPSHOT idle = snap(in);
    MOSECONDARY_getPose(in, &idle, pose.data());
    for (int b = 0; b < MOSECONDARY_BONES; b++) {
        const float *p = &pose[12 * b];
        if (b < MOSECONDARY_FACEFIRST) {
            EXPECT_EQ(p[4], 3.0f) << b;
        } else {
            EXPECT_EQ(p[7], 1.0f) << b;
            EXPECT_EQ(p[0], 1.0f) << b;
        }
    }

    // The shout's frame 4 turns the mouth's corners (raw), the jaw, the
    // cheeks and the upper lip (delta-coded: within their quantisation) by
    // 0.6; face bones it does not play keep their values, the idle hands
    // take the still pose.
    MOSECONDARY_add(in, id("shout", 1), 0, -1, 0, 1, -1, 1.0f);
    at(8);
    MOSECONDARY_SNAPSHOT s = snap(in);
    std::vector<float> out = before;
    MOSECONDARY_getPose(in, &s, out.data());
    expectTurn(&out[12 * 38], 0.6f);
    expectTurn(&out[12 * 26], 0.6f, 2e-3f);
    expectTurn(&out[12 * 36], 0.6f, 1e-3f);
    expectTurn(&out[12 * 27], 0.6f, 5e-3f);
    EXPECT_EQ(out[12 * 28 + 4], 3.0f);
    expectTurn(&out[12 * 41], 0.0f);
    EXPECT_EQ(out[12 * 25 + 4], 3.0f);
}

// Without usable assets the layers hand out instances but play nothing.
TEST_F(SecondaryTest, MissingOrBrokenAssetsLeaveTheLayersInactive) {
    std::vector<BIGMEMBER> demo = DEMOFACES_members();
    std::vector<uint8_t> junk(64, 0xA5);
    std::vector<ANIMBONE> few(30);
    ELFOBJECT small;
    ANIMWRITER_addSkeleton(small, "skeleton", few);
    std::vector<uint8_t> smallSkel;
    ASSERT_EQ(ELFWRITER_build(small, smallSkel), 1);
    const std::vector<std::vector<BIGMEMBER>> images = {
        {},
        {demo[0]},
        {demo[1]},
        {{"!skel.o", junk}, demo[1]},
        {demo[0], {"!vexo", junk}},
        {{"!skel.o", smallSkel}, demo[1]},  // too few bones for the face and hands
    };
    for (size_t i = 0; i < images.size(); i++) {
        SCOPED_TRACE(i);
        MOSECONDARY_purge();
        if (block) MEM_free(block), block = nullptr;
        MOSECONDARY_init();
        load(images[i]);
        EXPECT_FALSE(MOSECONDARY_isActive());
        MOSECONDARY_INSTANCE *in = MOSECONDARY_initInstance();
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(id("blink", 1), -1);
        MOSECONDARY_setFaceAmbient(in, 0, 1.0f);
        MOSECONDARY_add(in, 0, 0, -1, 0, 1, -1, 1.0f);
        MOSECONDARY_SNAPSHOT s = snap(in);
        s = snap(in);
        EXPECT_EQ(s.face.animA, -1);
        std::vector<float> pose(12 * MOSECONDARY_BONES, 3.0f), before = pose;
        MOSECONDARY_getPose(in, &s, pose.data());
        EXPECT_EQ(pose, before);
    }
    // The skeleton's directory entry moved past the image's end: never read.
    MOSECONDARY_purge();
    MEM_free(block), block = nullptr;
    MOSECONDARY_init();
    load(demo, [](std::vector<uint8_t> &bytes) {
        const std::string image(bytes.begin(), bytes.end());
        const size_t name = image.find(std::string("!skel.o") + '\0');
        ASSERT_NE(name, std::string::npos);
        for (int k = 0; k < 4; ++k) bytes[name - 8 + k] = static_cast<uint8_t>(0x7FFFFFF0u >> (24 - 8 * k));
    });
    EXPECT_FALSE(MOSECONDARY_isActive());
    MOSECONDARY_purge();
    MOSECONDARY_init();
    MOSECONDARY_initData(nullptr);
    EXPECT_FALSE(MOSECONDARY_isActive());
}

TEST_F(SecondaryTest, IndexOutsideTheBankPlaysNothing) {
    loadDemo();
    MOSECONDARY_INSTANCE *in = MOSECONDARY_initInstance();
    MOSECONDARY_add(in, 0xFFFF, 0, -1, 0, 1, -1, 1.0f);
    MOSECONDARY_SNAPSHOT s = snap(in);
    std::vector<float> pose(12 * MOSECONDARY_BONES, 3.0f), before = pose;
    MOSECONDARY_getPose(in, &s, pose.data());
    EXPECT_TRUE(std::equal(pose.begin(), pose.begin() + 12 * MOSECONDARY_HANDFIRST, before.begin()));
}
}  // namespace

namespace {
// Every index, in and outside the bank, as ambient and one-shot on both
// groups, then purged with its objects still held.
TEST_F(SecondaryTest, EveryIndexPlaysAndPurges) {
    for (int round = 0; round < 3; round++) {
        if (round) {
            MOSECONDARY_purge();
            MEM_free(block), block = nullptr;
            MOSECONDARY_init();
        }
        std::vector<BIGMEMBER> members = DEMOFACES_members();
        // A bank with an animation on a bone the skeleton lacks.
        if (round == 0) members[1].data = DEMOFACES_bank({{"far", {60}, {0, 1}}, {"one_face", {30}, {0, 1, 2}}});
        load(members);
        MOSECONDARY_INSTANCE *in = MOSECONDARY_initInstance();
        std::vector<float> pose(12 * MOSECONDARY_BONES, 0.0f);
        for (int32_t i = -1; i < 8; i++) {
            MOSECONDARY_setFaceAmbient(in, i, 1.0f);
            MOSECONDARY_add(in, i, 0, -1, i & 1, 1, -1, 1.0f);
            MOSECONDARY_add(in, i, 0, 512, 0, 0, 2, 2.0f);
            for (int32_t t = 0; t < 4; t++) {
                world.timer += 300;
                MOSECONDARY_SNAPSHOT s = snap(in);
                MOSECONDARY_getPose(in, &s, pose.data());
            }
        }
    }
}

// The instance array is cleared whatever its memory held before.
TEST_F(SecondaryTest, InstancesStartFreeOverUsedMemory) {
    MOSECONDARY_purge();
    const int32_t bytes = MOSECONDARY_INSTANCES * static_cast<int32_t>(sizeof(MOSECONDARY_INSTANCE));
    std::vector<void *> dirty;
    for (int i = 0; i < 256; i++) {
        dirty.push_back(MEM_alloc("dirty", bytes, 0));
        memset(dirty.back(), 0x3F, static_cast<size_t>(bytes));
    }
    for (void *p : dirty) MEM_free(p);
    MOSECONDARY_init();
    loadDemo();
    for (int i = 0; i < MOSECONDARY_INSTANCES; i++) EXPECT_NE(MOSECONDARY_initInstance(), nullptr) << i;
}

TEST_F(SecondaryTest, ASkeletonOfAnotherBoneCountIsRefused) {
    // The layers' pose buffers hold the 51 bones: a larger skeleton would
    // have the blends write past them.
    load({{"!skel.o", DEMOFACES_skeleton(1)}, {"!vexo", DEMOFACES_bank(DEMOFACES_anims())}});
    EXPECT_FALSE(MOSECONDARY_isActive());
    EXPECT_EQ(id("blink", 1), -1);
}
}  // namespace
