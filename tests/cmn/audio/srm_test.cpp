#include "cmn/src/audio/srm.h"

#include <cstring>

#include "sound/cmn/sndctrl.h"
#include "tests/cmn/audio/audfixture.h"

// The asynchronous file layer's start (its header and the stream layer's
// each define their own request record, so it is declared here alone).
int32_t ASYNCFILE_init(int32_t records, uint32_t flags);

namespace {

using audtest::Audio;
using audtest::entriesOf;
using Log = std::vector<std::string>;

class Srm : public Audio {
protected:
    void SetUp() override {
        Audio::SetUp();
        static bool asyncStarted = false;
        if (!asyncStarted) {
            asyncStarted = true;
            ASSERT_EQ(ASYNCFILE_init(8, 0), 1);
        }
        ASSERT_EQ(SRM_init(), 1);
        SNDplaysetdef(&opts);
    }
    void TearDown() override {
        SRM_purge();
        Audio::TearDown();
    }
    // One frame: the clock moves a tick (the file system's threads run
    // meanwhile), the channels play 10 ms.
    static void frame() {
        TIMER_waitticks(1);
        SNDPENDING_advance(10);
        SRM_update();
    }
    SNDPLAYOPTS opts{};
};

Log queued() {
    Log out;
    for (const std::string &e : entriesOf({"SNDSTRM_queuefile("})) {
        const size_t a = e.find(',', e.find(',') + 1) + 1;
        out.push_back(e.substr(a, e.find(',', a) - a));
    }
    return out;
}

TEST_F(Srm, StreamsAreAdmittedByPriorityFirstComeFirstServedAndWaitForTheirChannel) {
    ASSERT_EQ(SRM_init(), 0) << "already running";
    SRMSTRM *s = SRM_createAudioStream(&opts, 1, 0x8000);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->memorySize, SNDSTRM_overhead(2, 0x8000 / 1741 + 6) + 0x8000);
    for (const char *n : {"a5", "b1", "c5"}) SNDPENDING_setDuration(n, 0, 30);
    SRMPACKET *a = SRM_queueAudioFile(s, "a5", 0, 5, 1000, 0);
    SRMPACKET *b = SRM_queueAudioFile(s, "b1", 0, 1, 1000, 0);
    SRMPACKET *c = SRM_queueAudioFile(s, "c5", 0, 5, 1000, 0);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(SRM_checkAudioRequest(s), 3);
    // A channel of one request: the others wait behind the one playing.
    frame();
    EXPECT_EQ(SRM_requestStatus(b), SRM_RUNNING);
    EXPECT_EQ(SRM_requestStatus(a), SRM_PENDING);
    EXPECT_EQ(s->running, 1);
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_EQ(queued(), (Log{"b1", "a5", "c5"}));
    for (SRMPACKET *p : {a, b, c}) EXPECT_EQ(SRM_requestStatus(p), SRM_DONE) << "kept in the free pool";
    EXPECT_EQ(SRM_checkAudioRequest(s), 0);
    SRM_destroyAudioStream(s);
}

TEST_F(Srm, PoolDeadlinesEmptyNamesAndKills) {
    SRMSTRM *s = SRM_createAudioStream(&opts, 1, 0x4000);
    ASSERT_NE(s, nullptr);
    SNDPENDING_setDuration("long", 0, 100000);
    SRMPACKET *playing = SRM_queueAudioFile(s, "long", 0, 1, 1000, 0);
    frame();
    ASSERT_EQ(SRM_requestStatus(playing), SRM_RUNNING);
    // Twenty packets: the 21st outstanding request gets none.
    std::vector<SRMPACKET *> sent;
    for (int i = 0; i < SRM_PACKETS - 1; ++i) sent.push_back(SRM_queueAudioFile(s, "wait", 0, 2, 5, 0));
    for (SRMPACKET *p : sent) ASSERT_NE(p, nullptr);
    EXPECT_EQ(SRM_queueAudioFile(s, "one too many", 0, 2, 5, 0), nullptr);
    // Killing a waiting one frees its packet at once.
    EXPECT_EQ(SRM_killRequest(sent[0]), 1);
    EXPECT_EQ(SRM_requestStatus(sent[0]), SRM_KILLED);
    EXPECT_EQ(SRM_killRequest(sent[0]), 0) << "no longer queued";
    // The others wait for the busy channel until their deadline passes.
    for (int i = 0; i < 5; ++i) frame();
    for (size_t i = 1; i < sent.size(); ++i) EXPECT_EQ(SRM_requestStatus(sent[i]), SRM_EXPIRED) << i;
    EXPECT_EQ(s->pending, 0);
    // Killing a running stream purges its channel.
    CALLLOG_clear();
    EXPECT_EQ(SRM_killRequest(playing), 1);
    EXPECT_EQ(SRM_requestStatus(playing), SRM_KILLED);
    EXPECT_EQ(entriesOf({"SNDSTRM_purge"}), (Log{"SNDSTRM_purge(" + std::to_string(s->channel) + ")"}));
    EXPECT_EQ(s->running, 0);
    // A load with an empty name fails.
    static uint8_t buffer[64];
    SRMPACKET *empty = SRM_asyncLoadAt("", buffer, 100, 0);
    frame();
    EXPECT_EQ(SRM_requestStatus(empty), SRM_FAILED);
    SRM_destroyAudioStream(s);
    // Before init (or after purge) nothing is accepted.
    SRM_purge();
    EXPECT_EQ(SRM_asyncLoadAt("x", buffer, 100, 0), nullptr);
}

TEST_F(Srm, LoadsRunOneAtATimeAndAdmissionFollowsTheOverlapFlags) {
    audtest::writeFile("one.bin", {1, 2, 3});
    audtest::writeFile("two.bin", {4, 5});
    static uint8_t first[8], second[8];
    SRMPACKET *one = SRM_asyncLoadAt("one.bin", first, 1000, 0);
    SRMPACKET *two = SRM_asyncLoadAt("two.bin", second, 1000, 0);
    frame();
    EXPECT_EQ(SRM_requestStatus(one), SRM_RUNNING);
    EXPECT_EQ(SRM_requestStatus(two), SRM_PENDING) << "admitted, but waits behind the first load";
    EXPECT_EQ(two->phase, 0);
    for (int i = 0; i < 200 && SRM_requestStatus(two) != SRM_DONE; ++i) frame();
    EXPECT_EQ(SRM_requestStatus(one), SRM_DONE);
    EXPECT_EQ(SRM_requestStatus(two), SRM_DONE);
    EXPECT_EQ(first[2], 3);
    EXPECT_EQ(second[1], 5);

    // A bank load waits for the streams only when loads may not overlap them.
    SRMSTRM *s = SRM_createAudioStream(&opts, 2, 0x4000);
    SNDPENDING_setDuration("bed", 0, 100);
    SRMPACKET *bed = SRM_queueAudioFile(s, "bed", 0, 1, 1000, 0);
    frame();
    ASSERT_EQ(SRM_requestStatus(bed), SRM_RUNNING);
    gSRM.loadsOverlapStreams = 0;
    static uint8_t work[4096];
    int32_t handle = -1;
    SRMPACKET *bank = SRM_asyncBankLoad("bank.bnk", &handle, work, sizeof work, 1000, 0);
    frame();
    EXPECT_EQ(SRM_requestStatus(bank), SRM_PENDING);
    EXPECT_EQ(QUEUE_length(&gSRM.load), 0u);
    // And a stream waits for a running load only when neither flag is set.
    gSRM.streamsOverlapLoads = 0;
    SRMPACKET *file = SRM_asyncLoadAt("one.bin", first, 1000, 0);
    SRMPACKET *late = SRM_queueAudioFile(s, "late", 0, 1, 1000, 0);
    frame();
    EXPECT_EQ(SRM_requestStatus(late), SRM_PENDING);
    for (int i = 0; i < 200 && SRM_requestStatus(file) != SRM_DONE; ++i) frame();
    frame();
    EXPECT_NE(SRM_requestStatus(late), SRM_PENDING) << "the load queue has emptied";
    SRM_stop();
    EXPECT_EQ(SRM_requestStatus(bank), SRM_KILLED);
    EXPECT_EQ(s->pending + s->running, 0);
    SRM_destroyAudioStream(s);
}

}  // namespace
