// The sequencer against banks of patches that need no bank memory: tempo by
// multiplier, loops, the wait at the end marker, drums, the slots and
// handles, and images that end or break early.
#include "sound/cmn/sndmidi.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "sound/cmn/sndbank.h"
#include "sound/cmn/sndctrl.h"
#include "tests/sound/cmn/sndbankfix.h"
#include "tests/sound/cmn/sndfixture.h"

namespace {

using sndbanktest::Image;

// Patches 0..39, each a timbre at a fixed address (no release segment, so a
// note off ends the note at once).
std::vector<uint8_t> bankOf40() {
    SNDBANKWRITER w(5);
    for (int32_t i = 0; i < 40; i++) w.patch(sndbanktest::fixedPatch());
    return w.finish();
}

// Starts the sequencer on the running library with one bank of 40 patches, which play() uses for
// each sequence. TearDown goes the other way: the sequencer is shut down before the bank is
// removed, and the bank's image is deleted after that, as an Image overwrites its bytes when it
// goes. The critical section is entered around each tick, not held for the whole test.
class Midi : public sndtest::Running {
  protected:
    Image *bank = nullptr;
    int32_t handle = -1;
    SNDPLAYOPTS opts{};
    void SetUp() override {
        sndtest::Running::SetUp();
        ASSERT_EQ(SNDmidiinit(), 0);
        bank = new Image(bankOf40());
        ASSERT_EQ(SNDbankadd(&handle, bank->p), 8);
        SNDplaysetdef(&opts);
    }
    void TearDown() override {
        SNDmidirestore();
        SNDbankremove(-1);
        delete bank;
        sndtest::Running::TearDown();
    }
    // 100 Hz ticks of the library (the sequencer is one of its clients).
    static void ticks(int32_t n) {
        for (int32_t i = 0; i < n; i++) {
            SNDSYS_entercritical();
            SNDSYSI_100hzserver();
            SNDSYS_leavecritical();
        }
    }
    int32_t play(const std::vector<uint8_t> &seq, int32_t drums = -1) {
        // The image is kept until the fixture is destroyed, after TearDown has shut the sequencer
        // down, so a playing sequence does not lose its bytes.
        images.emplace_back(new Image(seq));
        return SNDMIDII_play(&opts, images.back()->p, images.back()->size, handle, drums);
    }
    std::vector<Image *> images;
    ~Midi() override {
        for (Image *i : images) delete i;
    }
};

// Note slots that hold a note.
int32_t notesStarted() {
    // A slot's voice is a handle, with -1 for none, not an index into sndgs.voices; callers take
    // it through SNDVOICEI_get.
    int32_t n = 0;
    for (const SNDMIDINOTE &s : sndms.note) n += s.voice >= 0;
    return n;
}

// The voice of the note slot on channel c (-1 none).
int32_t voiceOn(int32_t c) {
    for (const SNDMIDINOTE &s : sndms.note)
        if (s.voice >= 0 && s.channel == c) return s.voice;
    return -1;
}

TEST_F(Midi, TempoFollowsTheMultiplierUnderEveryHeader) {
    struct Row {
        SNDMIDIWRITER::Header header;
        uint16_t multiplier;
        int32_t notes;  // in 10 ticks of 100 Hz, after the first
    };
    // At multiplier 4096 one sequence tick passes per 100 Hz tick; 8192 doubles that and 2048
    // halves it.
    const Row rows[] = {
        {SNDMIDIWRITER::MIDX, 4096, 10},
        {SNDMIDIWRITER::MD, 4096, 10},
        {SNDMIDIWRITER::NONE, 4096, 10},
        {SNDMIDIWRITER::MIDX, 8192, 20},
        {SNDMIDIWRITER::MIDX, 2048, 5},
    };
    for (const Row &r : rows) {
        SNDMIDIWRITER w(r.header);
        w.program(0, 0, 3);
        // Notes lie one sequence tick apart. The fastest row reaches 1 + 20 = 21 of them, so 23
        // keep the sequence short of its end.
        for (int32_t i = 0; i < 23; i++) w.noteon(1, 0, 40 + i, 100);
        w.end();
        opts.tempomult = r.multiplier;
        const int32_t h = play(w.finish());
        ASSERT_GE(h, 0);
        ticks(1);
        EXPECT_EQ(notesStarted(), 1);
        ticks(10);
        EXPECT_EQ(notesStarted(), 1 + r.notes) << r.multiplier << " header " << r.header;
        // The low five bits of a handle are the slot number.
        EXPECT_EQ(sndms.seq[h & 31].ticksdone, static_cast<uint32_t>(1 + r.notes)) << r.multiplier;
        EXPECT_EQ(SNDseqstatus(h), SNDSEQ_PLAYING);
        const int32_t voice = voiceOn(0);
        EXPECT_EQ(sndgs.voices[SNDVOICEI_get(voice)].patch, 3) << "the channel's program";
        EXPECT_EQ(SNDseqstop(h), 0);
        EXPECT_EQ(SNDover(voice), 1) << "stopping stops its notes";
        EXPECT_EQ(SNDseqstatus(h), SNDSEQ_STOPPED);
        // A stopped handle still reports its status, but cannot be stopped again.
        EXPECT_EQ(SNDseqstop(h), SNDERR_BADHANDLE);
    }
}

TEST_F(Midi, LoopsRepeatTheirPartCountPlusOneTimes) {
    struct Row {
        const char *what;
        bool start;
        int32_t count;
        int32_t notes;
    };
    const Row rows[] = {
        {"count 2", true, 2, 3 + 1},
        {"count 0", true, 0, 1 + 1},
        {"count 5", true, 5, 6 + 1},
        {"a loop end without a start is passed over", false, 2, 1 + 1},
    };
    for (const Row &r : rows) {
        SNDmidistopall();
        // Slots may still hold the last row's handles, which the set below would count as notes of
        // this one.
        for (SNDMIDINOTE &n : sndms.note) n = SNDMIDINOTE{-1, 0, -1, 0, 0};
        SNDMIDIWRITER w;
        w.program(0, 0, 1);
        if (r.start) w.loopstart(0);
        w.noteon(1, 0, 60, 100).noteoff(1, 0, 60).loopend(0, r.count);
        w.noteon(1, 0, 62, 100).noteoff(1, 0, 62).end();
        const int32_t h = play(w.finish());
        // Every note on takes a voice of its own.
        std::set<int32_t> voices;
        // The slots are read after every tick, since a note off can clear one or a later note
        // reuse it. The longest row takes about 14 ticks.
        for (int32_t t = 0; t < 100; t++) {
            ticks(1);
            for (const SNDMIDINOTE &n : sndms.note)
                if (n.voice >= 0) voices.insert(n.voice);
        }
        EXPECT_EQ(static_cast<int32_t>(voices.size()), r.notes) << r.what;
        EXPECT_EQ(SNDseqstatus(h), SNDSEQ_STOPPED) << r.what << ": ended by itself";
    }
}

TEST_F(Midi, TheEndWaitsForTheLastNote) {
    SNDMIDIWRITER w;
    w.program(0, 0, 2).noteon(3, 0, 60, 100).end();
    const int32_t h = play(w.finish());
    ticks(20);
    EXPECT_EQ(SNDseqstatus(h), SNDSEQ_PLAYING) << "the note still sounds";
    SNDSYS_entercritical();
    SNDstop(voiceOn(0));
    SNDSYS_leavecritical();
    // The sequencer notices the ended note at its next tick, not at the stop, so the status still
    // reads playing in between.
    EXPECT_EQ(SNDseqstatus(h), SNDSEQ_PLAYING);
    ticks(1);
    EXPECT_EQ(SNDseqstatus(h), SNDSEQ_STOPPED) << "the first tick after the note ended";
}

TEST_F(Midi, DrumsPlayThePatchOfTheNoteAtNote60) {
    int32_t drums = -1;
    Image drumbank(bankOf40());
    ASSERT_EQ(SNDbankadd(&drums, drumbank.p), 8);
    SNDMIDIWRITER w;
    // Channel 9 is the drum channel: its note 38 picks patch 38 of the drum bank. The same note on
    // channel 1 is a pitch, played with the channel's program 5.
    w.noteon(1, 9, 38, 100).program(0, 1, 5).noteon(1, 1, 38, 100).end();
    const int32_t h = play(w.finish(), drums);
    ticks(3);
    const SNDVOICE &d = sndgs.voices[SNDVOICEI_get(voiceOn(9))];
    const SNDVOICE &m = sndgs.voices[SNDVOICEI_get(voiceOn(1))];
    EXPECT_EQ(d.bank, drums);
    EXPECT_EQ(d.patch, 38);
    EXPECT_EQ(m.bank, handle);
    EXPECT_EQ(m.patch, 5);
    // The drum note plays at note 60: its tuning is that of a plain note 60.
    SNDPLAYOPTS o = opts;
    o.note = 60;
    SNDSYS_entercritical();
    const int32_t plain = SNDBANK_play(drums, 38, &o);
    SNDSYS_leavecritical();
    EXPECT_EQ(d.detune, sndgs.voices[SNDVOICEI_get(plain)].detune);
    EXPECT_NE(m.detune, d.detune) << "note 38 is tuned down";
    SNDseqstop(h);
}

TEST_F(Midi, SixteenSlotsAndHandlesThatAdvanceBy32) {
    SNDMIDIWRITER w;
    w.noteon(50, 0, 60, 100).end();
    const std::vector<uint8_t> seq = w.finish();
    std::vector<int32_t> handles;
    for (int32_t i = 0; i < 17; i++) handles.push_back(play(seq));
    // Each play moves the counter on by 32 and adds the slot: the third gets 96 + 2 = 98. An old
    // handle thus differs from a newer one in the same slot.
    for (int32_t i = 0; i < 16; i++) EXPECT_EQ(handles[static_cast<size_t>(i)], 32 * (i + 1) + i) << i;
    EXPECT_EQ(handles[16], SNDERR_NOSLOT);
    EXPECT_EQ(SNDmidistopall(), 0);
    for (int32_t h : handles)
        if (h >= 0) { EXPECT_EQ(SNDseqstatus(h), SNDSEQ_STOPPED); }
    // One step more gives 0x80000000, negative as a 32-bit integer, so the count restarts at 0; a
    // negative handle would look like an error.
    sndms.counter = 0x7FFFFFE0;
    EXPECT_EQ(play(seq), 0) << "the counter restarts at 0 when it turns negative";
    EXPECT_EQ(play(seq), 32 + 1);
    // Low bits of 20 name a slot past the 16 there are.
    EXPECT_EQ(SNDseqstatus(12345 * 32 + 20), SNDERR_BADHANDLE);
    EXPECT_EQ(SNDseqautovol(-5, 10, 0), SNDERR_BADHANDLE);
}

TEST_F(Midi, FadesAndVolumeControllers) {
    SNDMIDIWRITER w;
    w.program(0, 0, 1).controller(0, 0, 7, 64).noteon(100, 0, 60, 127).end();
    opts.volume = 100;
    const int32_t h = play(w.finish());
    ticks(2);
    const int32_t voice = voiceOn(0);
    // Controller 7 is the channel volume, multiplied with the sequence volume and shifted down by
    // 7: 64 * 100 gives 50, and 64 * 50 gives 25 once the fade is done.
    EXPECT_EQ(SNDCTRL_getprogvol(voice), 64 * 100 >> 7);
    EXPECT_EQ(SNDseqautovol(h, 10, 50), 0);
    EXPECT_EQ(SNDseqstatus(h), SNDSEQ_FADING);
    ticks(10);
    EXPECT_EQ(SNDseqstatus(h), SNDSEQ_PLAYING);
    EXPECT_EQ(SNDCTRL_getprogvol(voice), 64 * 50 >> 7);
    EXPECT_EQ(SNDseqautovol(h, 5, -1), 0);
    ticks(6);
    EXPECT_EQ(SNDseqstatus(h), SNDSEQ_STOPPED) << "a fade below 0 stops the sequence";
    EXPECT_EQ(SNDover(voice), 1);
}

TEST_F(Midi, ImagesThatEndOrBreakEarlyStop) {
    struct Row {
        const char *what;
        std::vector<uint8_t> seq;
    };
    SNDMIDIWRITER noEnd;
    // The note is turned off here and in the next image, so that no sounding note can hold the
    // sequence open.
    noEnd.noteon(0, 0, 60, 100).noteoff(1, 0, 60);
    SNDMIDIWRITER cut;
    cut.noteon(0, 0, 60, 100).noteoff(1, 0, 60);
    std::vector<uint8_t> cutSeq = cut.finish();
    cutSeq.push_back(1);
    cutSeq.push_back(0x90);  // an event cut off by the end of the image
    SNDMIDIWRITER badStatus;
    // Here the note is left on, and the sequence must stop all the same: a bad byte does not wait
    // for it as an end marker does.
    badStatus.noteon(1, 0, 60, 100);
    std::vector<uint8_t> bad = badStatus.finish();
    bad.insert(bad.end(), {0, 0x12, 0x34, 0x56});
    const Row rows[] = {
        {"no end marker", noEnd.finish()},
        {"an event cut short", cutSeq},
        {"a byte that starts no event", bad},
        {"an empty image", {}},
        {"a header alone", {'M', 'D', 1}},
    };
    for (const Row &r : rows) {
        const int32_t h = play(r.seq);
        // The start accepts even an empty image; it is the ticks that stop the sequence.
        ASSERT_GE(h, 0) << r.what;
        ticks(10);
        EXPECT_EQ(SNDseqstatus(h), SNDSEQ_STOPPED) << r.what;
    }
}

}  // namespace
