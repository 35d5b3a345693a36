// Loading the sequence table from the data folder: a missing or malformed
// file is fatal; the demo's table loads over the demo's motion image with
// every animation bound and "M_STAND" recorded.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "cmn/src/anim/animate.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/mo/moworld.h"
#include "core/kova.h"
#include "ps2/src/fs/fs.h"
#include "tests/ps2/main/hostdata.h"
#include "tools/lib/animlistwriter.h"
#include "tools/lib/demoanimlist.h"
#include "tools/lib/demomotion.h"

namespace {

std::string aborts;

void abortHook(const char *format, ...) {
    va_list args;
    va_start(args, format);
    char line[512];
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    aborts += line;
}

class SequenceFile : public HostData {
protected:
    void *motion = nullptr;

    void SetUp() override {
        FS_init();
        aborts.clear();
        KOVAabortmessage = abortHook;
        Mo = MOWORLD{};
        pMo = &Mo;
        MO_init(0, 75, 0);
        std::vector<uint8_t> bytes;
        ASSERT_EQ(MOTIONWRITER_build(DEMOMOTION_anims(), {}, bytes), 1);
        motion = MEM_alloc("moimage", static_cast<int32_t>(bytes.size()), 0);
        std::memcpy(motion, bytes.data(), bytes.size());
        MO_addAnimList(motion);
        SequenceTable = ANIMSEQUENCE_TABLE{};
        Animate.standSequence = nullptr;
        removeFile(file);
    }
    void TearDown() override {
        ANIMSEQUENCE_free();
        MO_purge();
        MEM_free(motion);
        FS_purge();
        KOVAabortmessage = SYSTEM_abortmessage;
    }
    static void write(const std::vector<uint8_t> &bytes) { writeBytes(file, std::string(bytes.begin(), bytes.end())); }
    static constexpr const char *file = "data/cmn/be/animlist.bin";
};

TEST_F(SequenceFile, AMissingOrMalformedFileIsFatal) {
    ANIMSEQUENCE_init();
    EXPECT_NE(aborts.find("Could not load data\\cmn\\be\\animlist.bin"), std::string::npos) << aborts;
    EXPECT_EQ(SequenceTable.sequences, nullptr);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(ANIMLISTWRITER_build(DEMOANIMLIST_list(), bytes), 1);
    bytes.resize(bytes.size() - 1);
    write(bytes);
    aborts.clear();
    ANIMSEQUENCE_init();
    EXPECT_NE(aborts.find("Bad sequence table"), std::string::npos) << aborts;
    EXPECT_EQ(SequenceTable.sequences, nullptr);
}

TEST_F(SequenceFile, TheDemoTableBindsEveryAnimationAndTheListedNames) {
    std::vector<uint8_t> bytes;
    ASSERT_EQ(ANIMLISTWRITER_build(DEMOANIMLIST_list(), bytes), 1);
    write(bytes);
    ANIMSEQUENCE_init();
    EXPECT_EQ(aborts, "");
    ASSERT_NE(SequenceTable.sequences, nullptr);
    EXPECT_EQ(Animate.standSequence, ANIMSEQUENCE_getSequenceFromName("M_STAND"));
    EXPECT_NE(ANIMSEQUENCE_getSequenceIDFromName("M_STAND"), 0);
    for (int32_t id = 0; id < SequenceTable.count; id++) {
        const ANIMSEQUENCE *s = ANIMSEQUENCE_getSequence(id);
        // The locomotion graph's branches are found through the branch
        // table, dribble sequences and the goalkeeper's clearances by type
        // (and flags), never by name.  Stoppage reactions are found by type
        // too, but named: a match moment shows the camera script named
        // after the sequence its subject plays.
        if (s->type != 1 && s->type != 12 && s->type != 15) {
            EXPECT_STRNE(ANIMSEQUENCE_getSequenceNameFromSeqID(id), "UNKNOWN") << id;
        }
        for (int32_t i = 0; i < s->animCount; i++) EXPECT_NE(s->anims[i].anim, nullptr) << id;
        for (int32_t i = 0; i < s->tagCount; i++) EXPECT_NE(s->tags[i]->id, 0u) << id;
    }
    for (const char *n : {"M_STAND_WBALL", "G_STAND", "FK_STAND", "HIT_NET5", "COLLIDE_JOG", "ADBOARD1", "REF_FOULCALL",
                          "REF_WHISTLEHALF", "REF_ADVANTAGE", "LN_POINT_LT", "LN_SWITCH_HAND_POINT_RT",
                          "LN_FLAG_UP_FROM_LT", "SCRIPT_SEQ", "HT_AIR_FALL_FD", "HT_FALL_BK_LOW2_REACT",
                          "KI_THROW_IN", "KEEPER_SAVE_1_LEFT_SL", "TRAP_STAND", "DK1"})
        EXPECT_TRUE(ANIMSEQUENCE_sequenceExists(n)) << n;
    const ANIMSEQUENCE *kick = ANIMSEQUENCE_getSequenceFromName("DK1");
    EXPECT_EQ(kick->contactTick, 10);
    EXPECT_EQ(kick->contactHeight, 1 - 8);
    EXPECT_EQ(ANIMSEQUENCE_getSequenceFromName("DK1_M")->anims[0].flags, static_cast<uint32_t>(ANIMSEQ_MIRRORED));
}

}  // namespace
