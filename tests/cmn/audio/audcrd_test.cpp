// The crowd loop of a match on the crowd server: loading from the audio
// archives, start, intensity, volume and the pause fades.
#include "cmn/src/audio/audcrd.h"

#include <gtest/gtest.h>

#include "cmn/src/audio/audsys.h"
#include "cmn/src/audio/scrowd.h"
#include "sound/cmn/sndsys.h"
#include "tests/cmn/audio/audfixture.h"
#include "tests/sound/cmn/sndbankfix.h"
#include "tests/sound/cmn/sndfixture.h"
#include "tools/lib/bigwriter.h"
#include "tools/lib/crdwriter.h"

namespace {

std::vector<uint8_t> archive(const std::vector<BIGMEMBER> &members) {
    std::vector<uint8_t> image;
    BIGWRITEROPTIONS o;
    o.align = 64;
    EXPECT_EQ(BIGWRITER_build(members, o, image), 1);
    return image;
}

CRDDESC crowd() {
    CRDDESC d;
    d.controlShare = 100;
    d.low = 10;
    d.high = 20;
    CRDTRACKDESC t;
    t.patch = 0;
    t.volume.assign(512, 127);
    t.pitch.assign(512, 0);
    d.tracks = {t, t};
    d.tracks[1].patch = 1;
    return d;
}

class Crowd : public audtest::Audio {
  protected:
    std::vector<uint8_t> resident, temporary;
    void SetUp() override {
        audtest::Audio::SetUp();
        AUDSYS_init();
        ASSERT_EQ(SNDSYS_inited(), 1);
        gAudSys.active = 1;
        for (int32_t g = 0; g < AUDSYS_GROUPS; ++g) gAudSys.relVol[g] = 100;
    }
    void TearDown() override {
        AUDCRD_purge();
        AUDSYS_purgeFiles();
        AUDSYS_purge();
        audtest::Audio::TearDown();
    }
    void load(const std::vector<uint8_t> &crd) {
        SNDBANKWRITER bank;
        bank.patch(sndbanktest::fixedPatch());
        bank.patch(sndbanktest::fixedPatch());
        resident = archive({BIGMEMBER{"crowd.crd", crd}});
        temporary = archive({BIGMEMBER{"crowd.bnk", bank.finish()}});
        audtest::writeFile("data/audio/sndmisc/audres.big", resident);
        audtest::writeFile("data/audio/sndmisc/audtmp.big", temporary);
        ASSERT_EQ(AUDSYS_loadFiles(nullptr), 1);
        AUDCRD_init(nullptr);
    }
};

TEST_F(Crowd, LoopStartsAndFollowsTheIntensity) {
    load(CRDWRITER_build(crowd()));
    ASSERT_EQ(AUDCRD_isActive(), 1);
    EXPECT_EQ(cs.state, SNDCROWD_INITED);
    AUDCRD_setCrowdIntensity(50);  // ignored before the start
    EXPECT_EQ(cs.controlTarget.load(), 0);
    AUDCRD_startCrowd(80);
    EXPECT_EQ(cs.state, SNDCROWD_RUNNING);
    ASSERT_GT(AUDCRD_loopVolume(), 0);
    EXPECT_EQ(cs.volume >> 16, AUDCRD_loopVolume());
    EXPECT_GE(cs.voices[0], 0);
    EXPECT_GE(cs.voices[1], 0);
    struct Row {
        int32_t percent, control;
    } rows[] = {{50, 255}, {100, 511}, {0, 0}, {150, 511}, {-5, 0}};
    for (const Row &r : rows) {
        AUDCRD_setCrowdIntensity(r.percent);
        EXPECT_EQ(cs.controlTarget.load(), r.control) << r.percent;
    }
    const int32_t before = AUDCRD_loopVolume();
    AUDCRD_setCrowdVol(40);
    EXPECT_LT(AUDCRD_loopVolume(), before);
    EXPECT_EQ(cs.volume >> 16, AUDCRD_loopVolume());
}

TEST_F(Crowd, PauseFadesTheLoopOutAndResumeBringsItBack) {
    load(CRDWRITER_build(crowd()));
    AUDCRD_startCrowd(100);
    AUDCRD_setCrowdIntensity(60);
    AUDCRD_pause();
    for (int32_t i = 0; i < 10; i++) AUDCRD_update();
    EXPECT_EQ(AUDCRD_getLoopRelVol(), 0);
    EXPECT_EQ(cs.volume, 0);
    AUDCRD_setCrowdVol(70);  // while paused: only what the resume restores
    EXPECT_EQ(AUDCRD_getLoopRelVol(), 0);
    AUDCRD_resume();
    EXPECT_EQ(cs.controlTarget.load(), 60 * 511 / 100);
    for (int32_t i = 0; i < 210; i++) AUDCRD_update();
    EXPECT_EQ(AUDCRD_getLoopRelVol(), 70);
    EXPECT_EQ(cs.volume >> 16, AUDCRD_loopVolume());
}

TEST_F(Crowd, DamagedOrMissingDataLeavesTheLoopOff) {
    std::vector<uint8_t> cut = CRDWRITER_build(crowd());
    cut.resize(cut.size() - 1);
    std::vector<uint8_t> magic = CRDWRITER_build(crowd());
    magic[0] = 'X';
    for (const auto &crd : {cut, magic}) {
        load(crd);
        EXPECT_EQ(AUDCRD_isActive(), 0);
        AUDCRD_startCrowd(100);
        EXPECT_EQ(cs.state, SNDCROWD_IDLE);
        AUDCRD_purge();
    }
    AUDSYS_purgeFiles();
    AUDCRD_init(nullptr);
    EXPECT_EQ(AUDCRD_isActive(), 0);
}

TEST(CrowdWriter, RefusesWhatTheFormatCannotHold) {
    struct Case {
        const char *what;
        void (*spoil)(CRDDESC &);
    } cases[] = {
        {"nine tracks", [](CRDDESC &d) { d.tracks.resize(9); }},
        {"short curve", [](CRDDESC &d) { d.tracks[0].volume.resize(100); }},
        {"high level 512", [](CRDDESC &d) { d.high = 512; }},
        {"negative low level", [](CRDDESC &d) { d.low = -1; }},
        {"ceiling 600", [](CRDDESC &d) { d.events[3] = {1, -1, 10, 600, 1, 1}; }},
    };
    for (const Case &c : cases) {
        CRDDESC d = crowd();
        c.spoil(d);
        EXPECT_THROW(CRDWRITER_build(d), std::invalid_argument) << c.what;
    }
    const CRDSEQUENCES s = CRDWRITER_sequences({{{1, 2}}, {}, {{3}, {4, 5, 6}}});
    // N = 3, first variants 0, 1, 1, 3 at 6; offsets at 8 + 2N (unaligned).
    EXPECT_EQ(s.index.size(), 14u + 12u);
    EXPECT_EQ(s.index[0], 3);
    EXPECT_EQ(s.index[6 + 2 * 3], 3);
    EXPECT_EQ(s.index[14 + 8], 3);
    EXPECT_EQ(s.catalogue, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
