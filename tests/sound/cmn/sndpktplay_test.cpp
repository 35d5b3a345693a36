/*
 * Drives the packet player from both ends: the tests submit packets as a client would, then take
 * the mixer's part by fetching data for each channel and reporting the frames used up. The fixture
 * creates a player over its own memory before each test, and tests that fetch or free frames first
 * start a stereo sound on it. Releases and played frames are queued and reach the two callbacks on
 * a flush, or earlier when the queue fills. The callbacks record them in lists that the tests
 * compare.
 */
#include <gtest/gtest.h>

#include <vector>

#include "sound/cmn/sndpktplay.h"
#include "sound/cmn/sndvoice.h"
#include "tests/sound/cmn/sndfixture.h"

namespace {

std::vector<uintptr_t> releases;
std::vector<int32_t> played;
// The callbacks are plain functions without access to the fixture, so they record into lists at
// file scope, which SetUp must clear before each test.
void onrelease(const void *data, uint32_t) { releases.push_back(reinterpret_cast<uintptr_t>(data)); }
void onframes(int32_t, int32_t frames, uint32_t) { played.push_back(frames); }

class SndPkt : public sndtest::Running {
  protected:
    // Exactly the header and 8 slots. As a member it outlives the player, which TearDown destroys.
    alignas(16) uint8_t area[SNDPKT_HEADERBYTES + 8 * SNDPKT_SLOTBYTES];
    int32_t p = -1;
    // Separate buffers, so an address alone tells which packet and channel came back.
    int16_t a0[64] = {}, a1[64] = {}, b0[64] = {}, b1[64] = {};
    void SetUp() override {
        Running::SetUp();
        releases.clear();
        played.clear();
        p = SNDPKTPLAY_create(onrelease, onframes, 7, area, sizeof(area));
        ASSERT_GE(p, 0);
    }
    void TearDown() override {
        SNDPKTPLAY_destroy(p);
        Running::TearDown();
    }
    int32_t startstereo(uint16_t voiceclass) {
        const SNDSAMPLEFORMAT f = {48000, 2, 8};
        SNDSAMPLEATTR a;
        SND_attrsetdef(&a);
        a.voiceclass = voiceclass;
        SNDPLAYOPTS o;
        SNDplaysetdef(&o);
        return SNDPKTPLAY_start(p, &f, &a, &o);
    }
    SNDPACKET packet(const int16_t *c0, const int16_t *c1, uint32_t frames) {
        SNDPACKET k = {};
        k.frames = frames;
        k.data[0] = c0;
        k.data[1] = c1;
        return k;
    }
};

}  // namespace

TEST_F(SndPkt, ARingOfEightSlotsTakesSeven) {
    EXPECT_EQ(SNDPKTPLAY_overhead(8), static_cast<int32_t>(sizeof(area)));
    EXPECT_EQ(SNDPKTPLAY_submitspace(p), 7);
    for (int32_t i = 0; i < 7; i++) {
        const SNDPACKET k = packet(a0, a1, 10);
        EXPECT_EQ(SNDPKTPLAY_submit(p, &k), i);
    }
    const SNDPACKET k = packet(a0, a1, 10);
    // One of the 8 slots stays empty. The refused packet adds nothing: 7 x 10 = 70 frames are
    // outstanding, not 80.
    EXPECT_EQ(SNDPKTPLAY_submit(p, &k), SNDERR_NOROOM);
    EXPECT_EQ(SNDPKTPLAY_submitspace(p), 0);
    EXPECT_EQ(SNDPKTPLAY_framesoutstanding(p), 70);
    EXPECT_EQ(SNDPKTPLAY_purge(p), SNDERR_NOTOFFERED);
}

TEST_F(SndPkt, OnlyAMixerClassPlaysPackets) {
    // A hardware class cannot play packets: the start fails instead of
    // starting a sound that never sounds.
    EXPECT_LT(startstereo(SNDCLASS_HARDWARE), 0);
    const int32_t h = startstereo(SNDCLASS_MIXER | SNDCLASS_PLAIN);
    ASSERT_GE(h, 0);
    const int32_t head = SNDVOICEI_get(h);
    // Mixer voices are numbered after the hardware and IOP voices, so the index shows the kind of
    // voice.
    ASSERT_GE(head, sndgs.opts.set.hwvoices + sndgs.opts.set.iopvoices);
    EXPECT_EQ(SNDPKTPLAYI_voicetopackethandle(head), p);
}

TEST_F(SndPkt, PacketsAreTakenByTheHighChannelAndReleasedWhenTheNextArrives) {
    ASSERT_GE(startstereo(SNDCLASS_MIXER | SNDCLASS_PLAIN), 0);
    const int32_t high = SNDPKTPLAYI_player(p)->highchannel;
    const int32_t low = 1 - high;
    const SNDPACKET a = packet(a0, a1, 64), b = packet(b0, b1, 32);
    SNDPACKET bb = b;
    // The top bit is a flag beside the count, which stays 32; the fetch reports it as cont = -1.
    bb.frames |= 0x80000000u;  // continues a
    ASSERT_EQ(SNDPKTPLAY_submit(p, &a), 0);
    ASSERT_EQ(SNDPKTPLAY_submit(p, &bb), 1);
    int32_t frames = 0, cont = 0;
    const void *want[2] = {a0, a1};
    EXPECT_EQ(SNDPKTPLAYI_get(p, low, &frames, &cont), want[low]);
    EXPECT_EQ(SNDPKTPLAY_hardwareframesoutstanding(p), 0);  // not taken until the high channel reads it
    EXPECT_EQ(SNDPKTPLAYI_get(p, high, &frames, &cont), want[high]);
    EXPECT_EQ(frames, 64);
    EXPECT_EQ(cont, 0);
    EXPECT_EQ(SNDPKTPLAY_hardwareframesoutstanding(p), 64);
    SNDPKTPLAYI_freeframes(p, high, 64);
    SNDPKTPLAYI_freeframes(p, low, 64);  // only the high channel counts
    SNDPKTPLAYI_flushcallbackdata();
    // All 64 frames of a have played, but its buffer is held until the high channel takes the next
    // packet.
    EXPECT_TRUE(releases.empty());
    EXPECT_EQ(played, std::vector<int32_t>{64});
    SNDPKTPLAYI_get(p, low, &frames, &cont);
    SNDPKTPLAYI_get(p, high, &frames, &cont);
    EXPECT_EQ(cont, -1);
    SNDPKTPLAYI_flushcallbackdata();
    EXPECT_EQ(releases, std::vector<uintptr_t>{reinterpret_cast<uintptr_t>(a0)});
    // Nothing more: the last packet is released once it has drained.
    EXPECT_EQ(SNDPKTPLAYI_get(p, low, &frames, &cont), nullptr);
    // b is released by these empty fetches alone; its 32 frames are not reported as freed.
    EXPECT_EQ(SNDPKTPLAYI_get(p, high, &frames, &cont), nullptr);
    EXPECT_EQ(SNDPKTPLAYI_get(p, high, &frames, &cont), nullptr);
    SNDPKTPLAYI_flushcallbackdata();
    EXPECT_EQ(releases, (std::vector<uintptr_t>{reinterpret_cast<uintptr_t>(a0), reinterpret_cast<uintptr_t>(b0)}));
}

TEST_F(SndPkt, AFullNotificationQueueIsDeliveredEarlyAndNothingIsLost) {
    ASSERT_GE(startstereo(SNDCLASS_MIXER | SNDCLASS_PLAIN), 0);
    const int32_t high = SNDPKTPLAYI_player(p)->highchannel;
    for (int32_t i = 0; i < 250; i++) SNDPKTPLAYI_freeframes(p, high, 1);
    // Before the flush at most 250 - 192 = 58 notifications may still be waiting.
    EXPECT_GE(played.size(), 192u);  // delivered while the queue filled
    SNDPKTPLAYI_flushcallbackdata();
    EXPECT_EQ(played.size(), 250u);
}
