// Event-module players: the play control of bank sounds, the stream
// channel pool and its priorities, a looping stream queued by the pump, and
// a bank sound begun by an event heard from the driver stand-in.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "core/filesys.h"
#include "core/synctask.h"
#include "platform/audio/audio.h"
#include "platform/host/host.h"
#include "platform/kernel/kernel.h"
#include "platform/snddrv/snddrv.h"
#include "sound/cmn/sndctrl.h"
#include "sound/cmn/sndstrm.h"
#include "tests/sound/cmn/aemsfixture.h"
#include "tools/lib/sndstreamwriter.h"

namespace {

using aemstest::Aems;

constexpr int32_t PLAYER = 8;  // the fixture player's index in its module

struct Block {
    int32_t event;
    int32_t value;
};

int32_t voicesInUse() {
    int32_t n = 0;
    for (int32_t v = 0; v < sndgs.totalvoices; v++) n += sndgs.voices[v].state == SNDVOICE_PLAYING;
    return n;
}

class Players : public Aems {
  protected:
    void SetUp() override {
        Aems::SetUp();
        ASSERT_EQ(addSystem(aemstest::fixtureSystem()), 0);
    }
    AEMSCOMPDYNAMICPLAYER *player(int32_t id) {
        return reinterpret_cast<AEMSCOMPDYNAMICPLAYER *>(state(0, 0, PLAYER, id));
    }
};

TEST_F(Players, SoundsOfNoKindOrOfKindsWithoutHooksNeverPlay) {
    for (uint16_t sound : {uint16_t{0x0000}, uint16_t{0x3FFF}, uint16_t{0x8000}, uint16_t{0xBFFF}}) {
        VIVABANKWRITER w = aemstest::fixtureBank9();
        w.modules[0].components[PLAYER].blobs.clear();
        w.modules[0].components[PLAYER].sounds({sound});
        ASSERT_EQ(addBank(w), 0);
        const Block b{aemstest::EV_PLAY, 1};
        const int32_t id = SNDAEMS_beginevent(&b);
        ASSERT_GE(id, 0);
        EXPECT_EQ(player(id)->c.out, 0) << sound;
        EXPECT_EQ(voicesInUse(), 0) << sound;
        EXPECT_EQ(SNDAEMS_removemodulebank(0), 0);
    }
}

TEST_F(Players, ThePlayControlStartsStopsAndKeeps) {
    ASSERT_EQ(addBank(aemstest::fixtureBank9()), 0);
    const Block start{aemstest::EV_PLAY, 1};
    const int32_t id = SNDAEMS_beginevent(&start);
    ASSERT_GE(id, 0);
    AEMSCOMPDYNAMICPLAYER *p = player(id);
    EXPECT_EQ(p->c.out, 1);
    EXPECT_GE(p->request, 0);
    EXPECT_EQ(voicesInUse(), 1);
    // The sound starts with the player's inputs and follows their changes.
    const int32_t v = SNDVOICEI_get(p->request);
    ASSERT_GE(v, 0);
    EXPECT_EQ(SNDCTRL_getprogvol(p->request), 127);
    EXPECT_EQ(sndgs.voices[v].pitchmult, 4096);
    p->c.in[AEMSP_VOLUME] = 16384;
    p->c.in[AEMSP_PITCH] = 8192;
    p->c.in[AEMSP_AZIMUTH] = 16384;
    SNDAEMSI_updatemodules(1);
    EXPECT_EQ(SNDCTRL_getprogvol(p->request), 16384 * 127 / 32767);
    EXPECT_EQ(sndgs.voices[v].pitchmult, 8192);
    EXPECT_EQ(p->azimuth, 16384);
    EXPECT_EQ(p->out1, AEMS_NOESTIMATE);  // no component reads output 1: it keeps its start
    // Each row: the control the event sets, then the control cell, playing
    // and voices after the evaluation.
    const struct {
        int32_t control, cell, playing, voices;
    } rows[] = {{2, 2, 1, 1},   // keep: plays on
                {0, 0, 0, 0},   // stop
                {2, 0, 0, 0},   // keep without a playing sound: back to 0
                {1, 1, 1, 1},
                {0, 0, 0, 0}};
    for (const auto &r : rows) {
        const Block b{aemstest::EV_PLAY, r.control};
        EXPECT_EQ(SNDAEMS_updateevent(id, &b), 0);
        EXPECT_EQ(p->c.in[AEMSP_PLAY], r.cell) << r.control;
        EXPECT_EQ(p->c.out, r.playing) << r.control;
        EXPECT_EQ(voicesInUse(), r.voices) << r.control;
    }
}

TEST_F(Players, StreamChannelsGoToStrictlyHigherPriorities) {
    AEMSCOMPDYNAMICPLAYER dummy{};
    EXPECT_EQ(SNDAEMSI_streamgethandle(&dummy, 10), SNDERR_NOTINIT);
    uint8_t *buffer = sndbanktest::mainmem(1 << 18);
    ASSERT_GT(SNDAEMS_streaminit(buffer, 1 << 18, 2), 0);
    const struct {
        int32_t held[2];
        int32_t request;
        int32_t taken;  // the holder whose channel the request gets, 2 none
    } rows[] = {{{20, 40}, 30, 0}, {{20, 40}, 20, 2}, {{40, 20}, 41, 1}, {{100, 120}, 127, 2}, {{99, 100}, 127, 0}};
    for (const auto &r : rows) {
        AEMSCOMPDYNAMICPLAYER holders[2]{}, asker{};
        int32_t channels[2];
        for (int32_t i = 0; i < 2; i++) {
            holders[i].channel = channels[i] = SNDAEMSI_streamgethandle(&holders[i], r.held[i]);
            holders[i].c.out = 1;
            ASSERT_GE(channels[i], 0);
        }
        const int32_t got = SNDAEMSI_streamgethandle(&asker, r.request);
        if (r.taken == 2) {
            EXPECT_EQ(got, SNDERR_FAIL) << r.request;
            EXPECT_EQ(holders[0].c.out + holders[1].c.out, 2);
        } else {
            EXPECT_EQ(got, channels[r.taken]) << r.request;
            EXPECT_EQ(holders[r.taken].channel, -1);
            EXPECT_EQ(holders[r.taken].c.out, 0);
            EXPECT_EQ(holders[1 - r.taken].channel, channels[1 - r.taken]);
        }
        for (int32_t i = 0; i < 2; i++) SNDAEMSI_streamdying(&sndaems.pool->status[i]);
    }
}

// Files for the stream player, below a host folder of the process's own.
std::string root() {
    static std::string r;
    if (r.empty()) {
        char t[] = "/tmp/sndaemsXXXXXX";
        if (!mkdtemp(t)) std::abort();
        r = t;
        std::atexit([] { (void)!std::system(("rm -rf '" + r + "'").c_str()); });
    }
    return r;
}

class StreamPlayers : public Players {
  protected:
    void SetUp() override {
        Players::SetUp();
        static std::vector<uint8_t> fsblock;
        static bool started = false;
        if (!started) {
            started = true;
            HOST_setroot(root().c_str());
            SYNCTASK_init();
            fsblock.assign(static_cast<size_t>(FILESYS_overhead(20, 16, 30)), 0);
            ASSERT_GT(FILESYS_initadr(20, 16, 30, fsblock.data()), 0);
            ASSERT_EQ(FILESYS_setcurrentpath("host0:"), 1);
        }
    }
    static void frames(int32_t n) {
        for (int32_t i = 0; i < n; i++) {
            SYNCTASK_run(0);
            SNDSYS_service();
            VCLOCK_step(SNDDRV_FRAME_CYCLES);
        }
    }
};

TEST_F(StreamPlayers, ALoopingStreamQueuesItsLoopEachTimeThePreviousSectionStarts) {
    // An intro and a loop section of 0.1 s each, one after the other.
    SNDSTREAMFORMAT f;
    f.channels = 1;
    SNDSTREAMWRITER intro, loop;
    intro.sound(f, {SNDSW_sine(4800, 500, 48000, 8000)}, 1200);
    loop.sound(f, {SNDSW_sine(4800, 1000, 48000, 8000)}, 1200);
    std::vector<uint8_t> file(1000, 0);  // the bank's sounds start 1,000 bytes in
    file.insert(file.end(), intro.bytes().begin(), intro.bytes().end());
    const uint32_t loopat = static_cast<uint32_t>(intro.bytes().size());
    file.insert(file.end(), loop.bytes().begin(), loop.bytes().end());
    FILE *out = std::fopen((root() + "/loop.str").c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);

    VIVABANKWRITER w = aemstest::fixtureBank9();
    w.modules[0].mode = 0;  // the timer evaluates it
    w.modules[0].components[PLAYER].blobs.clear();
    w.modules[0].components[PLAYER].sounds({0xC000});
    w.stream({0, 10, 1, 0, loopat});
    ASSERT_EQ(SNDAEMS_addmodulebank(hold(w.finish()), "loop.str", 1000, nullptr), 0);
    uint8_t *buffer = sndbanktest::mainmem(1 << 18);
    ASSERT_GT(SNDAEMS_streaminit(buffer, 1 << 18, 2), 0);

    const Block start{aemstest::EV_PLAY, 1};
    const int32_t id = SNDAEMS_beginevent(&start);
    ASSERT_GE(id, 0);
    frames(1);
    AEMSCOMPDYNAMICPLAYER *p = player(id);
    ASSERT_GE(p->channel, 0);
    ASSERT_NE(p->loop, nullptr);
    EXPECT_EQ(p->loop->state, 2);  // the start of a looping sound requested
    EXPECT_EQ(p->c.out, 1);
    EXPECT_EQ(p->out1, AEMS_NOESTIMATE);
    frames(1);
    // Both sections queued, nothing heard yet: still no estimate.
    EXPECT_EQ(p->loop->state, 3);
    EXPECT_GE(p->prevrequest, 0);
    EXPECT_GT(p->request, p->prevrequest);
    EXPECT_EQ(p->out1, AEMS_NOESTIMATE);
    // Each new request is one more loop section queued behind the one that
    // just started.
    std::vector<int32_t> requests{p->request};
    for (int32_t i = 0; i < 100; i++) {
        frames(1);
        if (p->request >= 0 && p->request != requests.back()) requests.push_back(p->request);
        EXPECT_EQ(p->c.out, 1);
    }
    // 100 frames are a little over a second: the intro and about ten loops.
    EXPECT_GE(requests.size(), 8u);
    EXPECT_LE(requests.size(), 12u);
    const int32_t channel = p->channel;
    const Block stop{aemstest::EV_PLAY, 0};
    EXPECT_EQ(SNDAEMS_updateevent(id, &stop), 0);
    frames(2);
    EXPECT_EQ(p->channel, -1);
    EXPECT_EQ(p->c.out, 0);
    SNDSTRMSTATUS s;
    ASSERT_EQ(SNDSTRM_status(channel, &s), 0);
    frames(30);
    SNDSTRMSTATUS later;
    ASSERT_EQ(SNDSTRM_status(channel, &later), 0);
    EXPECT_EQ(later.requests, 0);
    EXPECT_EQ(sndaems.pool->status[0].owner, nullptr);
}

// Named after the process: runs of the same case side by side write files of their own.
std::string wavPath() { return testing::TempDir() + "sndaemsplay_test_" + std::to_string(getpid()) + ".wav"; }
AUDIOSINK *openWav(int32_t rate, int32_t channels) { return AUDIO_openwav(wavPath().c_str(), rate, channels); }

std::vector<int16_t> readWav() {
    std::vector<int16_t> s;
    FILE *f = std::fopen(wavPath().c_str(), "rb");
    if (!f) return s;
    uint8_t h[44];
    if (std::fread(h, 1, 44, f) == 44 && (h[22] | h[23] << 8) == 2) {
        const uint32_t bytes = h[40] | h[41] << 8 | h[42] << 16 | static_cast<uint32_t>(h[43]) << 24;
        s.resize(bytes / 2);
        if (std::fread(s.data(), 2, s.size(), f) != s.size()) s.clear();
    }
    std::fclose(f);
    return s;
}

class HeardPlayers : public Players {
  protected:
    void SetUp() override {
        SNDDRV_setsinkopener(openWav);
        Players::SetUp();
    }
    void TearDown() override {
        Players::TearDown();
        SNDDRV_setsinkopener(nullptr);
        std::remove(wavPath().c_str());
    }
};

TEST_F(HeardPlayers, ABankSoundBegunByAnEventIsHeardUntilItStops) {
    ASSERT_EQ(addBank(aemstest::fixtureBank9()), 0);
    const Block start{aemstest::EV_PLAY, 1};
    const int32_t id = SNDAEMS_beginevent(&start);
    ASSERT_GE(id, 0);
    VCLOCK_step(40 * SNDDRV_FRAME_CYCLES);
    const Block stop{aemstest::EV_PLAY, 0};
    EXPECT_EQ(SNDAEMS_updateevent(id, &stop), 0);
    VCLOCK_step(20 * SNDDRV_FRAME_CYCLES);
    SNDAEMS_removesystem();
    SNDSYS_restore();
    const std::vector<int16_t> s = readWav();
    ASSERT_GE(s.size(), 2u * 512 * 50);
    // While it plays: a 1 kHz tone; the last frames after the stop: quiet.
    int32_t crossings = 0, first = -1, last = -1;
    int64_t level = 0;
    for (size_t i = 2 * 512 * 5; i < 2 * 512 * 38; i += 2) {
        level += std::abs(s[i]);
        if (s[i - 2] < 0 && s[i] >= 0) {
            crossings++;
            last = static_cast<int32_t>(i / 2);
            if (first < 0) first = last;
        }
    }
    ASSERT_GT(crossings, 100);
    EXPECT_NEAR((crossings - 1) * 48000.0 / (last - first), 1000.0, 15.0);
    int64_t tail = 0;
    for (size_t i = s.size() - 2 * 512 * 5; i < s.size(); i++) tail += std::abs(s[i]);
    EXPECT_GT(level, 1000 * 512 * 33);
    EXPECT_EQ(tail, 0);
}

}  // namespace
