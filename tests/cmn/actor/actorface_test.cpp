// Face and hand animations that a sequence starts on its actor.
#include <cstring>

#include "cmn/src/mo/mosecondary.h"
#include "tests/cmn/actor/actorfixture.h"
#include "tests/cmn/mo/facefixture.h"

namespace {

class Faces : public FaceTest {
protected:
    ACTORWORLD world;
    void *block = nullptr;
    ACTOR *actor = nullptr;

    void SetUp() override {
        FaceTest::SetUp();
        pMo = &Mo;
        Mo = MOWORLD{};
        MOSECONDARY_init();
        std::vector<uint8_t> bytes;
        ASSERT_EQ(MOTIONWRITER_build({}, DEMOFACES_members(), bytes), 1);
        block = MEM_alloc("faces", static_cast<int32_t>(bytes.size()), 0);
        std::memcpy(block, bytes.data(), bytes.size());
        MOSECONDARY_initData(block);
        ASSERT_TRUE(MOSECONDARY_isActive());
        // "blink" is in the bank, "nosuch" is not.
        ANIMLISTSEQ stand = ACTORFIXTURE_seq("M_STAND", 0, {ACTORFIXTURE_entry("STAND", 0, 32)}, 0);
        stand.secondaries = {{"blink", 4, 3, 0, 8, 1.0f}, {"nosuch", 4, 5, 0, 8, 1.0f}};
        ANIMLIST list;
        list.typeCount = 1;
        list.seqs = {stand};
        ASSERT_TRUE(world.start({ACTORFIXTURE_anim("STAND", 32, 0, 0)}, list));
        actor = ACTOR_new();
        _ACTOR_initRecord__X(actor, 1, std::vector<int32_t>{0, 0, 0}.data(), nullptr, 30);
    }
    void TearDown() override {
        ACTOR_free(actor);
        world.stop();
        MOSECONDARY_purge();
        MEM_free(block);
        FaceTest::TearDown();
    }
};

TEST_F(Faces, ASequenceStartsItsFaceAnimationsAndSkipsAMissingOne) {
    ASSERT_NE(actor->moSecondaryState, nullptr);
    EXPECT_EQ(actor->sequence->secondaries[1].index, ANIMSEQ_NONE);
    int32_t started = -1;
    for (int32_t t = 1; t <= 6; t++) {
        ACTOR_advanceTimer(0x10000);
        _ACTOR_update__X(actor, 1);
        if (t == 3) started = MO_getTimer();
    }
    // The face layer took its last animation when "blink" started; the
    // missing one after it added nothing.
    EXPECT_EQ(actor->moSecondaryState->faceTimeBase, started);
    EXPECT_NE(started, 0);
}

}  // namespace
