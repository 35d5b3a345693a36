// The crowd sounds of a match: the loop on the crowd server (loading from
// the audio archives, start, intensity, volume, pause fades), the crowd
// events (one-shots, sequences) and the rain.
#include "cmn/src/audio/audcrd.h"

#include <gtest/gtest.h>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/audio/audsys.h"
#include "cmn/src/audio/scrowd.h"
#include "cmn/src/util/QuroList.h"
#include "core/random.h"
#include "core/thread.h"
#include "sound/cmn/sndmidi.h"
#include "tests/support/kernelenv.h"
#include "sound/cmn/sndsys.h"
#include "tests/cmn/audio/audfixture.h"
#include "tests/sound/cmn/sndbankfix.h"
#include "tests/sound/cmn/sndfixture.h"
#include "tools/lib/bigwriter.h"
#include "tools/lib/crdwriter.h"

namespace {

// Uses EXPECT rather than ASSERT because ASSERT needs a void function; a failed build is recorded,
// but the image is still returned and the test runs on.
std::vector<uint8_t> archive(const std::vector<BIGMEMBER> &members) {
    std::vector<uint8_t> image;
    BIGWRITEROPTIONS o;
    o.align = 64;
    EXPECT_EQ(BIGWRITER_build(members, o, image), 1);
    return image;
}

// A valid description that the tests alter. Its two tracks name patches 0 and 1, the two patches
// that load() puts in crowd.bnk. Both curves are flat over their 512 entries, so a change of
// intensity moves the index without changing volume or pitch.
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
        // The base fixture has set these already; they are set again after AUDSYS_init so that the
        // volumes under test start from 100 whatever the init left there.
        for (int32_t g = 0; g < AUDSYS_GROUPS; ++g) gAudSys.relVol[g] = 100;
    }
    void TearDown() override {
        // The order runs back from the set-up: the crowd goes before the files it was loaded from,
        // and the files before the system. Some tests purge by themselves, so these calls can come
        // a second time.
        AUDCRD_purge();
        AUDSYS_purgeFiles();
        AUDSYS_purge();
        audtest::Audio::TearDown();
    }
    // extra: more members of the temporary archive (the events' files).
    void load(const std::vector<uint8_t> &crd, std::vector<BIGMEMBER> extra = {},
              std::vector<BIGMEMBER> residentExtra = {}) {
        SNDBANKWRITER bank;
        bank.patch(sndbanktest::fixedPatch());
        bank.patch(sndbanktest::fixedPatch());
        std::vector<BIGMEMBER> res = {BIGMEMBER{"crowd.crd", crd}};
        res.insert(res.end(), residentExtra.begin(), residentExtra.end());
        resident = archive(res);
        std::vector<BIGMEMBER> tmp = {BIGMEMBER{"crowd.bnk", bank.finish()}};
        tmp.insert(tmp.end(), extra.begin(), extra.end());
        temporary = archive(tmp);
        audtest::writeFile("data/audio/sndmisc/audres.big", resident);
        audtest::writeFile("data/audio/sndmisc/audtmp.big", temporary);
        // A failed ASSERT returns from load() only, not from the calling test. AUDCRD_init has to
        // come after this line because the loop's description and its bank lie in the two archives
        // loaded here.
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
    // A volume of zero would let the next comparison hold without proving anything.
    ASSERT_GT(AUDCRD_loopVolume(), 0);
    EXPECT_EQ(cs.volume >> 16, AUDCRD_loopVolume());
    EXPECT_GE(cs.voices[0], 0);
    EXPECT_GE(cs.voices[1], 0);
    // The expected index is percent * 511 / 100, cut to a whole number, with percent first held to
    // 0..100: 50 gives 25550 / 100 = 255, 150 counts as 100 and gives 511, and -5 gives 0.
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
    // The manual clock is not stepped here, so the fade has to advance with each update call; ten
    // calls must be enough to get from 100 to 0.
    for (int32_t i = 0; i < 10; i++) AUDCRD_update();
    EXPECT_EQ(AUDCRD_getLoopRelVol(), 0);
    EXPECT_EQ(cs.volume, 0);
    AUDCRD_setCrowdVol(70);  // while paused: only what the resume restores
    EXPECT_EQ(AUDCRD_getLoopRelVol(), 0);
    AUDCRD_resume();
    // The intensity set before the pause is back as soon as resume returns, before an update runs:
    // 60 * 511 / 100 = 306. Only the volume needs updates to climb back, and it stops at the 70
    // set during the pause, not at the 100 from the start.
    EXPECT_EQ(cs.controlTarget.load(), 60 * 511 / 100);
    for (int32_t i = 0; i < 210; i++) AUDCRD_update();
    EXPECT_EQ(AUDCRD_getLoopRelVol(), 70);
    EXPECT_EQ(cs.volume >> 16, AUDCRD_loopVolume());
}

TEST_F(Crowd, DamagedOrMissingDataLeavesTheLoopOff) {
    // Two kinds of damage: one byte missing at the end, and a wrong first byte. In both the
    // archives themselves still load, so the crowd data alone must be refused.
    std::vector<uint8_t> cut = CRDWRITER_build(crowd());
    cut.resize(cut.size() - 1);
    std::vector<uint8_t> magic = CRDWRITER_build(crowd());
    magic[0] = 'X';
    for (const auto &crd : {cut, magic}) {
        load(crd);
        EXPECT_EQ(AUDCRD_isActive(), 0);
        AUDCRD_startCrowd(100);
        EXPECT_EQ(cs.state, SNDCROWD_IDLE);
        // The next round loads and initialises again, so this round's crowd has to be gone first.
        AUDCRD_purge();
    }
    // The last case has no archives loaded at all, and the init must cope with finding nothing.
    AUDSYS_purgeFiles();
    AUDCRD_init(nullptr);
    EXPECT_EQ(AUDCRD_isActive(), 0);
}

TEST(CrowdWriter, RefusesWhatTheFormatCannotHold) {
    // Each entry breaks one rule of an otherwise valid description, so a throw can be traced to
    // that rule. The lambdas capture nothing, which is what lets them convert to plain function
    // pointers.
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
    // Three ids with one, no and two variants. The empty id takes no room in the catalogue, so its
    // first variant equals that of the id after it.
    const CRDSEQUENCES s = CRDWRITER_sequences({{{1, 2}}, {}, {{3}, {4, 5, 6}}});
    // N = 3, first variants 0, 1, 1, 3 at 6; offsets at 8 + 2N (unaligned).
    EXPECT_EQ(s.index.size(), 14u + 12u);
    EXPECT_EQ(s.index[0], 3);
    EXPECT_EQ(s.index[6 + 2 * 3], 3);
    // The third variant's offset: the sequences before it take 2 + 1 = 3 bytes. The size above is
    // 8 + 2 * 3 = 14 bytes, then three offsets of four bytes.
    EXPECT_EQ(s.index[14 + 8], 3);
    EXPECT_EQ(s.catalogue, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
}

// The crowd events' data: a bank of 34 patches; sequences for ids 4
// (two variants), 9 and 10 (one each); 12 has none.
std::vector<BIGMEMBER> eventFiles(int32_t ids = 16) {
    SNDBANKWRITER bank;
    for (int32_t i = 0; i < 34; ++i) bank.patch(sndbanktest::fixedPatch());
    auto seq = [](int32_t note) {
        SNDMIDIWRITER m(SNDMIDIWRITER::MIDX);
        m.program(0, 0, 1).noteon(0, 0, note, 100).noteoff(600, 0, note).end();
        return m.finish();
    };
    // The writes below are not checked against the size, so ids must be at least 11 to make room
    // for id 10.
    std::vector<std::vector<std::vector<uint8_t>>> variants(static_cast<size_t>(ids));
    variants[4] = {seq(60), seq(62)};
    variants[9] = {seq(64)};
    variants[10] = {seq(65)};
    const CRDSEQUENCES s = CRDWRITER_sequences(variants);
    return {BIGMEMBER{"cmidi.bnk", bank.finish()}, BIGMEMBER{"crowd.inf", s.index}, BIGMEMBER{"crowd.cat", s.catalogue}};
}

// Counts of the listed one-shots, split by whether a fade tick is set. A sound whose fade has
// begun has its tick back at 0 and so counts as untimed. The default comparison lets a test check
// both counts at once.
struct Tracked {
    int32_t untimed = 0, timed = 0;
    bool operator==(const Tracked &) const = default;
};
Tracked tracked() {
    Tracked t;
    void *list = AUDCRD_oneShotList();
    for (auto *e = static_cast<AUDCRDEVENT *>(LIST_front(list)); e;
         e = static_cast<AUDCRDEVENT *>(LIST_next(list, e)))
        (e->fadeTick ? t.timed : t.untimed)++;
    return t;
}
uint32_t activeSequences() { return QUEUE_length(&gAudCrd.activeQueue); }

class CrowdEvents : public Crowd {
  protected:
    void SetUp() override {
        Crowd::SetUp();
        // These globals choose which sounds an event gets, and the tests below change some of
        // them, so each test starts them from zero.
        AiAudio.passChain = 0;
        AiAudio.goalReplayFlag = 0;
        GameTime.periodType = 0;
        load(CRDWRITER_build(crowd()), eventFiles());
        ASSERT_EQ(gAudCrd.eventsReady, 1);
        ASSERT_GE(gAudCrd.eventBank, 0);
        AUDCRD_startCrowd(100);
    }
    // Stops what earlier events left playing, so that the next counts belong to one event alone.
    // The game state, such as passChain, stays as it was.
    void clearAll() {
        AUDCRD_stop();
        CALLLOG_clear();
    }
};

TEST_F(CrowdEvents, EachIdStartsItsSoundsOrASequence) {
    // The counts in sounds are untimed first, then timed. Id 2, for example, gives one untimed and
    // two timed sounds, and the first timed one fades 5 s after the start, which is 500 ticks at
    // the fixture's 100 ticks a second.
    struct Row {
        int32_t id;
        Tracked sounds;
        uint32_t sequences;
        int32_t firstFadeSecs;  // of the first timed sound, -1 none
    } rows[] = {
        {0, {0, 1}, 0, 12},  {1, {0, 1}, 0, 20},  {2, {1, 2}, 0, 5},   {3, {0, 2}, 0, 12},  {4, {}, 1, -1},
        {6, {0, 1}, 0, 2},   {7, {1, 1}, 0, 5},   {9, {}, 1, -1},      {10, {}, 1, -1},     {12, {}, 0, -1},
        {13, {0, 1}, 0, 6},  {16, {1, 0}, 0, -1}, {20, {2, 1}, 0, 5},  {21, {2, 0}, 0, -1}, {26, {0, 1}, 0, 2},
        {27, {}, 1, -1},     {30, {1, 1}, 0, 5},  {31, {1, 1}, 0, 5},
        // Ids the index does not hold, and ids past the volume table.
        {15, {}, 0, -1},     {32, {}, 0, -1},     {0xFFFF, {}, 0, -1},
    };
    for (const Row &r : rows) {
        clearAll();
        // Taken before the event plays. The clock moves only when a test steps it, so the fade
        // tick can be compared exactly.
        const uint32_t now = static_cast<uint32_t>(TIMER_gettick());
        AUDCRD_playCrowdEvent(r.id, 0);
        EXPECT_EQ(tracked(), r.sounds) << r.id;
        EXPECT_EQ(activeSequences(), r.sequences) << r.id;
        if (r.firstFadeSecs >= 0) {
            void *list = AUDCRD_oneShotList();
            // An untimed sound may stand in front of the timed one, as with id 7, so the search
            // passes over entries without a fade tick.
            auto *e = static_cast<AUDCRDEVENT *>(LIST_front(list));
            while (e && !e->fadeTick) e = static_cast<AUDCRDEVENT *>(LIST_next(list, e));
            ASSERT_NE(e, nullptr) << r.id;
            EXPECT_EQ(e->fadeTick, now + static_cast<uint32_t>(r.firstFadeSecs * TIMERhz)) << r.id;
        }
    }
    // Id 27 plays a variant of id 10 at the volume of its own key.
    clearAll();
    AiAUDIOTN_tuningSfxTbl.crowdEventVolume[27] = 33;
    AUDCRD_playCrowdEvent(27, 0);
    ASSERT_EQ(activeSequences(), 1u);
    EXPECT_EQ(reinterpret_cast<AUDCRDEVENT *>(QUEUE_findindex(&gAudCrd.activeQueue, 0))->tuning, 33u);
    // A goal in a shoot-out fades from 5 s.
    clearAll();
    // Id 0 faded from 12 s in the table above; only the period type differs here.
    GameTime.periodType = PERIOD_SHOOTOUT;
    const uint32_t now = static_cast<uint32_t>(TIMER_gettick());
    AUDCRD_playCrowdEvent(0, 0);
    EXPECT_EQ(static_cast<AUDCRDEVENT *>(LIST_front(AUDCRD_oneShotList()))->fadeTick,
              now + static_cast<uint32_t>(5 * TIMERhz));
}

TEST_F(CrowdEvents, SequenceRecordsRunOutAndComeBack) {
    // No ticks are stepped between the calls, so no record comes back by a sequence ending; five
    // of the twenty requests find the pool empty.
    for (int32_t i = 0; i < 20; ++i) AUDCRD_playCrowdEvent(9, 0);
    EXPECT_EQ(activeSequences(), 15u);  // the pool of 15; the rest dropped
    EXPECT_EQ(QUEUE_length(&gAudCrd.freeQueue), 0u);
    AUDCRD_stop();
    EXPECT_EQ(activeSequences(), 0u);
    EXPECT_EQ(QUEUE_length(&gAudCrd.freeQueue), 15u);
}

TEST_F(CrowdEvents, PassingRunVolumeAndCornerBuildUp) {
    // The sound needs a run of at least four passes: 3 gives nothing, and 4 and 7 both give a
    // single sound.
    struct Row {
        int32_t passes;
        int32_t tracked;
    } rows[] = {{0, 0}, {3, 0}, {4, 1}, {7, 1}};
    for (const Row &r : rows) {
        clearAll();
        AiAudio.passChain = static_cast<uint16_t>(r.passes);
        AUDCRD_playCrowdEvent(11, 0);
        EXPECT_EQ(tracked().untimed, r.tracked) << r.passes;
    }
    // A post event without a build-up does nothing; a second build-up
    // replaces the pending one, which plays on untimed.
    clearAll();
    AUDCRD_playCrowdEvent(19, 0);
    EXPECT_EQ(tracked(), Tracked{});
    // The low bit of random() skips about half of the build-ups.
    for (int32_t i = 0; i < 32 && !AUDCRD_pendingCorner(); ++i) AUDCRD_playCrowdEvent(18, 0);
    AUDCRDEVENT *first = AUDCRD_pendingCorner();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(tracked(), (Tracked{1, 0}));
    // A skipped build-up leaves the pending one in place, so the loop repeats until the pointer
    // changes. If the bits are even, 32 skips in a row have a chance of 1 in 2^32.
    for (int32_t i = 0; i < 32 && AUDCRD_pendingCorner() == first; ++i) AUDCRD_playCrowdEvent(18, 0);
    AUDCRDEVENT *pending = AUDCRD_pendingCorner();
    ASSERT_NE(pending, first);
    const int32_t built = tracked().untimed;
    EXPECT_EQ(built, 2);  // the first plays on, untimed
    EXPECT_EQ(first->stopTick, 0u);
    AUDCRD_playCrowdEvent(19, 0);
    EXPECT_EQ(AUDCRD_pendingCorner(), nullptr);
    // The post event lets go of the pending build-up and also sets it to stop one second, or 100
    // ticks, from now.
    EXPECT_EQ(pending->stopTick, static_cast<uint32_t>(TIMER_gettick() + TIMERhz));
    EXPECT_EQ(tracked().untimed, built);  // the post sound itself is not listed
}

TEST_F(CrowdEvents, FullListStartsNoTimedSoundAndPauseKeepsUntimedOnes) {
    // These calls bring the list to the edge of its limit: 26 untimed and one timed make 27, and
    // the sequence is not listed. The untimed half of id 7 makes 28, and from there on a timed
    // sound is refused.
    for (int32_t i = 0; i < 26; ++i) AUDCRD_playCrowdEvent(22, 0);  // untimed
    AUDCRD_playCrowdEvent(6, 0);                                     // timed
    AUDCRD_playCrowdEvent(9, 0);                                     // a sequence
    EXPECT_EQ(tracked(), (Tracked{26, 1}));
    AUDCRD_playCrowdEvent(7, 0);  // one untimed fits; the timed one is not started
    EXPECT_EQ(tracked(), (Tracked{27, 1}));
    AUDCRD_playCrowdEvent(6, 0);
    EXPECT_EQ(tracked(), (Tracked{27, 1}));
    AUDCRD_pause();
    EXPECT_EQ(tracked(), (Tracked{27, 0}));
    AUDCRD_playCrowdEvent(22, 0);  // ignored while paused
    EXPECT_EQ(tracked(), (Tracked{27, 0}));
    // Timed sounds fade when their tick comes and are stopped 4 s later.
    AUDCRD_resume();
    // Empties the list of the 27 untimed sounds, so that its front is the timed sound started
    // next.
    AUDCRD_stop();
    AUDCRD_playCrowdEvent(6, 0);
    // Id 6 fades after 2 s, so this step lands exactly on its fade tick. The update then clears
    // that tick and sets the stop tick in its place.
    KERNELENV_stepTicks(2 * TIMERhz);
    AUDCRD_update();
    void *list = AUDCRD_oneShotList();
    auto *e = static_cast<AUDCRDEVENT *>(LIST_front(list));
    if (e) {  // the fixture's sound may already have ended
        EXPECT_EQ(e->fadeTick, 0u);
        EXPECT_NE(e->stopTick, 0u);
        KERNELENV_stepTicks(4 * TIMERhz);
        AUDCRD_update();
    }
    EXPECT_EQ(LIST_getNodeCount(list), 0);
}

TEST_F(Crowd, DamagedEventIndexPlaysNothing) {
    // N larger than the file holds; catalogue offsets past its end.
    std::vector<BIGMEMBER> files = eventFiles();
    // Raises the id count from 16 to 255. The offsets would then begin at 8 + 2 * 255 = 518, while
    // the index for 16 ids and four variants has only 40 + 16 = 56 bytes.
    files[1].data[0] = 0xFF;
    load(CRDWRITER_build(crowd()), files);
    AUDCRD_startCrowd(100);
    // The damage does not show at load time: the events count as ready, and the bad index has to
    // be caught when an event plays.
    ASSERT_EQ(gAudCrd.eventsReady, 1);
    AUDCRD_playCrowdEvent(4, 0);
    EXPECT_EQ(QUEUE_length(&gAudCrd.activeQueue), 0u);
    AUDCRD_purge();
    files = eventFiles();
    // The index is whole this time, but with an empty catalogue even offset 0 lies past the end.
    files[2].data.clear();
    load(CRDWRITER_build(crowd()), files);
    AUDCRD_startCrowd(100);
    AUDCRD_playCrowdEvent(4, 0);
    EXPECT_EQ(QUEUE_length(&gAudCrd.activeQueue), 0u);
}

TEST_F(Crowd, RainFollowsItsCurvesAtTheIntensity) {
    CRDDESC rain = crowd();
    rain.tracks[0].volume.assign(512, 0);
    // A rising curve on the first track only; its top is 511 / 5 = 102, which fits the signed
    // byte. The second track keeps its flat 127.
    for (int32_t i = 0; i < 512; ++i) rain.tracks[0].volume[static_cast<size_t>(i)] = static_cast<int8_t>(i / 5);
    SNDBANKWRITER bank;
    bank.patch(sndbanktest::fixedPatch());
    bank.patch(sndbanktest::fixedPatch());
    load(CRDWRITER_build(crowd()), {BIGMEMBER{"rain.bnk", bank.finish()}},
         {BIGMEMBER{"rain.crd", CRDWRITER_build(rain)}});
    AUDCRD_startRain(100);  // no rain loaded: nothing
    EXPECT_EQ(gAudCrd.rainVoices[0], -1);
    AUDCRD_initRainLoop(nullptr);
    ASSERT_NE(gAudCrd.rainData, nullptr);
    AUDCRD_startRain(100);
    EXPECT_GE(gAudCrd.rainVoices[0], 0);
    EXPECT_GE(gAudCrd.rainVoices[1], 0);
    // The rain has two tracks, so the third voice slot stays unused at -1.
    EXPECT_EQ(gAudCrd.rainVoices[2], -1);
    struct Row {
        int32_t percent, index;
    } rows[] = {{50, 255}, {100, 511}, {250, 511}, {-20, 0}};
    for (const Row &r : rows) {
        AUDCRD_setRainIntensity(r.percent, 10);
        EXPECT_EQ(gAudCrd.rainIntensity, r.index) << r.percent;
    }
    // Unlike the crowd loop, which fades over several updates, the rain gives up its voices within
    // the pause call and gets new ones within the resume call.
    AUDCRD_pause();
    EXPECT_EQ(gAudCrd.rainVoices[0], -1);
    AUDCRD_resume();
    EXPECT_GE(gAudCrd.rainVoices[0], 0);
}

}  // namespace
