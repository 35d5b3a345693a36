// Tagged patches: the tag reader, timbre parsing into the header, the sample
// header, and patches that break their extent.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "sound/cmn/sndctrl.h"
#include "sound/cmn/sndpatch.h"
#include "tests/sound/cmn/sndfixture.h"
#include "sound/cmn/sndbank.h"
#include "tools/lib/sndbankwriter.h"
#include "tools/lib/sndpatchwriter.h"

namespace {

class SndPatch : public sndtest::Running {};

using Bytes = std::vector<uint8_t>;

// The 4 leading bytes, then the given tag stream.
Bytes patchOf(const Bytes &tags) {
    // The tag stream starts at offset 4, so byte n of a stream sits at patch offset n + 4. The
    // pointer checks below count on this.
    Bytes b(4, 0);
    b.insert(b.end(), tags.begin(), tags.end());
    return b;
}

// Parses every timbre of the patch: the result of each call, and the header
// of each call that succeeded.
std::vector<int32_t> parseAll(const Bytes &b, std::vector<SNDIPATCHHEADER> *headers) {
    std::vector<int32_t> results;
    const uint8_t *p = b.data() + 4;
    // SNDI_parsetimbre moves p past the timbre it read and returns 1 when another follows, 0 after
    // the last one and a negative value on failure. The limit of 16 calls ends the loop even if
    // the parser keeps returning 1.
    for (int32_t r = 1; r > 0 && results.size() < 16;) {
        SNDIPATCHHEADER h;
        r = SNDI_parsetimbre(&p, b.data(), b.data() + b.size(), &h);
        results.push_back(r);
        // A failed call adds a result but no header, so the two lists differ in length exactly
        // when a call failed.
        if (r >= 0) headers->push_back(h);
    }
    return results;
}

TEST_F(SndPatch, TagStreamsFillTheTimbreHeader) {
    // A length byte of 0xFF announces a 4-byte big-endian length: 0, 0, 1, 0 is 256. The data then
    // starts 6 bytes into the stream, at offset 10 of the patch.
    Bytes escaped = {SNDTAG_USERDATA, 0xFF, 0, 0, 1, 0};
    escaped.insert(escaped.end(), 256, 0x11);
    escaped.push_back(0xFF);
    Bytes fiveUser;
    for (uint8_t i = 0; i < 5; i++) fiveUser.insert(fiveUser.end(), {SNDTAG_USERDATA, 1, static_cast<uint8_t>(i)});
    fiveUser.push_back(0xFF);
    const struct {
        const char *what;
        Bytes patch;
        std::vector<int32_t> results;
        // The check gets the patch as well because header pointers such as userdata and tags point
        // into the patch's own bytes. It must be the vector that was parsed, since a copy has
        // other addresses.
        std::function<void(const std::vector<SNDIPATCHHEADER> &, const Bytes &)> check;
    } cases[] = {
        {"defaults", patchOf({0xFF}), {0},
         [](const std::vector<SNDIPATCHHEADER> &h, const Bytes &) {
             const SNDIPATCHHEADER &t = h[0];
             EXPECT_EQ(t.lowvelocity, 0);
             EXPECT_EQ(t.highvelocity, 127);
             EXPECT_EQ(t.highnote, 127);
             EXPECT_EQ(t.rootnote, 60);
             EXPECT_EQ(t.releasesegment, -1);
             EXPECT_EQ(t.envsegments, 1);
             EXPECT_EQ(t.pan, 64);
             EXPECT_EQ(t.volume, 127);
             EXPECT_EQ(t.mixerword, -1);
             EXPECT_EQ(t.initenvlevel, 127);
             EXPECT_EQ(t.unusedbyte, 1);
             EXPECT_EQ(t.channelcount, 1);
             EXPECT_EQ(t.samplerate, 22050);
             EXPECT_EQ(t.loopstart, -1);
             EXPECT_EQ(t.loopend, -1);
             EXPECT_EQ(t.voiceclass, SNDCLASS_HARDWARE);
             EXPECT_EQ(t.sampleformat, 5);
             // Without an envelope tag the header points at a shared built-in segment. Its
             // 0x7FFFFFFF ticks last about 248 days at 100 ticks a second, so in practice the
             // level just holds.
             EXPECT_EQ(t.envelope, SNDI_builtinenvelope);
             EXPECT_EQ(SNDI_builtinenvelope[0], 0x7FFFFFFF);
             EXPECT_EQ(SNDI_builtinenvelope[1], 127);
             EXPECT_EQ(t.volcurve, nullptr);
             EXPECT_EQ(t.addressword, nullptr);
         }},
        {"padding is skipped", patchOf({252, 252, 7, 1, 62, 255}), {0},
         [](const std::vector<SNDIPATCHHEADER> &h, const Bytes &) { EXPECT_EQ(h[0].rootnote, 62); }},
        {"the escape carries 256 data bytes", patchOf(escaped), {0},
         [](const std::vector<SNDIPATCHHEADER> &h, const Bytes &b) {
             EXPECT_EQ(h[0].userdatacount, 1);
             EXPECT_EQ(h[0].userdatalength[0], 256u);
             EXPECT_EQ(h[0].userdata[0], b.data() + 10);
         }},
        {"values are big-endian and sign-extended",
         patchOf({16, 2, 0xFF, 0x38, 17, 4, 0xFF, 0xFF, 0xFF, 0x38, 26, 3, 0xFF, 0xFF, 0x38, 6, 1, 0xC8, 0xFF}), {0},
         [](const std::vector<SNDIPATCHHEADER> &h, const Bytes &) {
             // 0xFF38 is 65336 unsigned and -200 once sign-extended. The 4-byte and 3-byte forms
             // must give the same number.
             EXPECT_EQ(h[0].detune, -200);
             EXPECT_EQ(h[0].detunerange, -200);
             EXPECT_EQ(h[0].mixerword, -200);
             EXPECT_EQ(h[0].priority, 200);  // stored unsigned
         }},
        {"a later tag replaces an earlier one", patchOf({7, 1, 40, 7, 1, 41, 0xFD, 99, 1, 5, 0xFF}), {0},
         [](const std::vector<SNDIPATCHHEADER> &h, const Bytes &) { EXPECT_EQ(h[0].rootnote, 41); }},
        {"two timbres parse twice", patchOf({7, 1, 50, 0xFE, 7, 1, 70, 0xFF}), {1, 0},
         [](const std::vector<SNDIPATCHHEADER> &h, const Bytes &b) {
             EXPECT_EQ(h[0].rootnote, 50);
             EXPECT_EQ(h[1].rootnote, 70);
             // The first timbre takes offsets 4 to 6 and its 0xFE offset 7, so the second one's
             // tags begin at 8.
             EXPECT_EQ(h[1].tags, b.data() + 8);
         }},
        {"a fifth user-data tag is not kept", patchOf(fiveUser), {0},
         [](const std::vector<SNDIPATCHHEADER> &h, const Bytes &b) {
             EXPECT_EQ(h[0].userdatacount, 4);
             // The fourth tag starts at 4 + 3 x 3 = 13 and its data follows the tag and length
             // bytes, at 15. The first four stay in place and the fifth is dropped without failing
             // the parse.
             EXPECT_EQ(h[0].userdata[3], b.data() + 4 + 3 * 3 + 2);
         }},
        {"format flags rebuild the default class", patchOf({SNDTAG_FORMATFLAGS, 1, 0x82, 0xFF}), {0},
         [](const std::vector<SNDIPATCHHEADER> &h, const Bytes &) {
             // No class tag is present, so the flags replace the hardware default.
             EXPECT_EQ(h[0].voiceclass, SNDCLASS_MIXER | SNDCLASS_PLAIN);
         }},
        {"but not a class of its own", patchOf({SNDTAG_CLASS, 2, 1, 0x20, SNDTAG_FORMATFLAGS, 1, 0x82, 0xFF}), {0},
         [](const std::vector<SNDIPATCHHEADER> &h, const Bytes &) {
             // The flags come after the class tag and still do not change it: an explicit class
             // does not depend on the order of the two tags here.
             EXPECT_EQ(h[0].voiceclass, SNDCLASS_IOP | SNDCLASS_PLAIN);
         }},
        {"a stereo timbre on stereo output ignores its azimuth offsets", SNDPW_stereopatch(), {0},
         [](const std::vector<SNDIPATCHHEADER> &h, const Bytes &) {
             EXPECT_EQ(h[0].channelcount, 2);
             EXPECT_EQ(h[0].chanazimuth[0], 49152);
             EXPECT_EQ(h[0].chanazimuth[1], 16384);
             EXPECT_EQ(h[0].dataoffset[1], 0x10000u);
         }},
        {"tables resolve against their tags' data", SNDPW_envlfopatch(), {0},
         [](const std::vector<SNDIPATCHHEADER> &h, const Bytes &) {
             const SNDIPATCHHEADER &t = h[0];
             const auto *env = static_cast<const SNDENVSEG *>(t.envelope);
             // A failed ASSERT leaves only this lambda, which is enough to keep the null pointer
             // from being read; the remaining cases still run.
             ASSERT_NE(env, nullptr);
             EXPECT_EQ(t.envsegments, 4);
             // Segments count from 0, so the last of the four is the release. Segment 2 has -1
             // ticks, which holds its level until the note-off moves the voice on to segment 3.
             EXPECT_EQ(t.releasesegment, 3);
             EXPECT_EQ(env[0].ticks, 10);
             EXPECT_EQ(env[2].ticks, -1);
             EXPECT_EQ(env[3].level, 0);
             ASSERT_NE(t.vollfo, nullptr);
             EXPECT_EQ(t.vollfolength, 4);
             EXPECT_EQ(t.vollfo[1], 100);
             ASSERT_NE(t.pitchlfo, nullptr);
             EXPECT_EQ(t.pitchlfo[3], 48);
             EXPECT_EQ(t.pitchlfodepth, 50);
             ASSERT_NE(t.volcurve, nullptr);
             EXPECT_EQ(t.volcurve[127], 127);
             EXPECT_EQ(t.volcurve[64], 32);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SNDIPATCHHEADER> h;
        EXPECT_EQ(parseAll(c.patch, &h), c.results);
        // The checks index h[0] and h[1] directly, so a missing header has to end the test first.
        ASSERT_EQ(h.size(), c.results.size());
        c.check(h, c.patch);
    }
}

TEST_F(SndPatch, TheReaderStaysOnTheEndAndKeepsTheValueOfLongData) {
    Bytes b = {40, 0xFF, 0, 0, 1, 0};
    b.insert(b.end(), 256, 0);
    b.push_back(0xFF);
    // The value starts at 1234 as a marker. 256 bytes are too many for a value, so the reader must
    // report the tag, length and data pointer and leave the marker alone.
    SNDTAGINFO t{b.data(), b.data() + b.size(), 0, 1234, nullptr, 0};
    ASSERT_EQ(SNDI_gettag(&t), 1);
    EXPECT_EQ(t.tag, 40);
    EXPECT_EQ(t.length, 256u);
    EXPECT_EQ(t.value, 1234);
    EXPECT_EQ(t.data, b.data() + 6);
    // At 0xFF the reader returns 0 and does not step over it, so calling again gives 0 again
    // instead of reading past the buffer.
    EXPECT_EQ(SNDI_gettag(&t), 0);
    EXPECT_EQ(SNDI_gettag(&t), 0);
    EXPECT_EQ(t.pos, b.data() + b.size() - 1);
    const uint8_t be[] = {0xFF, 0x38, 0x80, 0, 0, 0};
    EXPECT_EQ(SNDI_getb(be, 2), -200);
    // The sign comes from the top bit of the bytes asked for: 0x80 0 0 is -8388608 as 3 bytes, and
    // with one more 0 it is the smallest 32-bit value.
    EXPECT_EQ(SNDI_getb(be + 2, 3), -8388608);
    EXPECT_EQ(SNDI_getb(be + 2, 4), INT32_MIN);
    EXPECT_EQ(SNDI_getb(be, 0), 0);
}

// A patch whose envelope (one segment) lies `distance` bytes from the tag's
// data, the table at offset `at`.
Bytes envelopeAt(int32_t at, int32_t distance, int32_t extra = 0) {
    // The tag's data starts at offset 6, after 4 leading bytes, tag and length, so at must equal 6
    // + distance: 16 with 10, or 13 with 7. Only the last of the four big-endian bytes is filled,
    // which limits distance to 0 to 255.
    Bytes b = patchOf({SNDTAG_ENVELOPE, 4, 0, 0, 0, static_cast<uint8_t>(distance), 0xFF});
    // The stream's 0xFF sits at offset 10, so at must be 11 or more to keep the table clear of it.
    // One segment is two 4-byte words; an extra of -1 cuts off the last byte.
    b.resize(static_cast<size_t>(at + 8 + extra), 0);
    b[static_cast<size_t>(at)] = 5;  // 5 ticks, level 0
    return b;
}

TEST_F(SndPatch, PatchesThatBreakTheirExtentAreRejectedAndDoNotPlay) {
    // Announces 256 bytes of data where only 4 are left.
    Bytes longer = {SNDTAG_USERDATA, 0xFF, 0, 0, 1, 0, 1, 2, 3, 0xFF};
    SNDPATCHWRITER shortLfo;
    shortLfo.table(SNDTAG_VOLLFO, {1, 2}).tag(SNDTAG_VOLLFOLEN, 3);
    SNDPATCHWRITER shortCurve;
    shortCurve.table(SNDTAG_VOLCURVE, Bytes(100, 1));
    SNDPATCHWRITER pastRelease;
    // Two segments are numbered 0 and 1, so a release segment of 2 is one past the end.
    pastRelease.envelope({{5, 127}, {5, 0}}, 2);
    SNDPATCHWRITER farAway;
    farAway.tag(SNDTAG_PITCHLFO, 100000, 4).tag(SNDTAG_PITCHLFOLEN, 2);
    SNDPATCHWRITER before;
    // Distances are signed, so this one points before the patch's first byte.
    before.tag(SNDTAG_BENDCURVE, -20, 4);
    SNDPATCHWRITER secondBad;
    // Tag 130 is the channel count, and 7 is refused as in the case of seven channels. The sample
    // header does not read the second timbre, so this counts as BADTABLES although no table is
    // involved.
    secondBad.tag(7, 62).nexttimbre().tag(130, 7);
    // The sample header reads the first timbre's tags only: it rejects a
    // broken tag stream, not tables it does not read.
    enum Kind { GOOD, BADTAGS, BADTABLES };
    const struct {
        const char *what;
        Bytes patch;
        Kind kind;
    } cases[] = {
        {"an aligned envelope inside the image", envelopeAt(16, 10), GOOD},
        {"a tag running past the data", patchOf({16, 10, 1, 2}), BADTAGS},
        {"no end", patchOf({7, 1, 62}), BADTAGS},
        {"only the leading bytes", Bytes(4, 0), BADTAGS},
        {"an escape longer than the data", patchOf(longer), BADTAGS},
        {"a cut escape", patchOf({SNDTAG_USERDATA, 0xFF, 0}), BADTAGS},
        {"a cut length", patchOf({7}), BADTAGS},
        {"no channels", patchOf({130, 0, 0xFF}), BADTAGS},
        {"seven channels", patchOf({130, 1, 7, 0xFF}), BADTAGS},
        {"a short address word", patchOf({138, 2, 0, 0, 0xFF}), BADTAGS},
        {"an envelope past the image", envelopeAt(16, 10, -1), BADTABLES},
        {"an unaligned envelope", envelopeAt(13, 7), BADTABLES},
        {"a release segment past the envelope", pastRelease.finish(), BADTABLES},
        {"an LFO longer than its table", shortLfo.finish(), BADTABLES},
        {"a curve shorter than 128", shortCurve.finish(), BADTABLES},
        {"a table far away", farAway.finish(), BADTABLES},
        {"a table before the image", before.finish(), BADTABLES},
        {"a bad second timbre", secondBad.finish(), BADTABLES},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const uint8_t *lo = c.patch.data(), *hi = lo + c.patch.size();
        const bool good = c.kind == GOOD;
        EXPECT_EQ(SNDI_checkpatch(lo, lo, hi) > 0, good);
        SNDPLAYOPTS o;
        SNDplaysetdef(&o);
        // The start and the stop run inside one critical section, so a timer frame arriving
        // between them runs no ticks. The checks in between are EXPECT because a failing ASSERT
        // would return with the section still held.
        SNDSYS_entercritical();
        const int32_t h = SNDBANKI_playpatch(nullptr, static_cast<uint32_t>(c.patch.size()), lo, 0, 0, &o);
        if (good) {
            EXPECT_GE(h, 0);
            // Stopped here so that the sound does not play on into the next case.
            SNDstop(h);
        } else {
            EXPECT_EQ(h, SNDERR_BADHANDLE);
        }
        SNDSYS_leavecritical();
        SNDSAMPLEFORMAT f;
        SNDSAMPLEATTR a;
        SNDSAMPLEDESC d;
        const int32_t r = SNDI_patchtohdr(nullptr, lo, static_cast<uint32_t>(c.patch.size()), &f, &a, &d);
        EXPECT_EQ(r < 0, c.kind == BADTAGS) << r;
    }
}

TEST_F(SndPatch, TheSampleHeaderTakesItsTagsAndPlacesTheChannels) {
    SNDPATCHWRITER w;
    // 44100 is 0xAC44, whose top bit is set: sign-extended from two bytes it would be -21436, so
    // the rate has to come back as unsigned.
    w.tag(130, 2).tag(132, 44100, 2).tag(133, 1000).tag(6, 9).tag(19, 33).tag(10, 2).tag(128, 7);
    w.tag(160, 10).tag(136, 0x100).tag(137, 0x300).tag(140, 0x28).addressword(0x9000);
    w.data(SNDTAG_BLOCK0, {1, 2, 3}).data(SNDTAG_USERDATA, {4, 5});
    const Bytes b = w.finish();
    SNDSAMPLEFORMAT f;
    SNDSAMPLEATTR a;
    SNDSAMPLEDESC d;
    ASSERT_EQ(SNDI_patchtohdr(nullptr, b.data(), static_cast<uint32_t>(b.size()), &f, &a, &d), 0);
    EXPECT_EQ(f.samplerate, 44100);
    EXPECT_EQ(f.channelcount, 2);
    EXPECT_EQ(f.sampleformat, 10);
    EXPECT_EQ(a.priority, 9);
    EXPECT_EQ(a.fxsend, 33);
    EXPECT_EQ(a.bendrange, 2);
    EXPECT_EQ(a.attrbyte, 7);
    EXPECT_EQ(a.volume, 127);
    EXPECT_EQ(a.pan, 64);
    EXPECT_EQ(a.voiceclass, 0x28);
    EXPECT_EQ(a.chanazimuth[0], 49152);
    EXPECT_EQ(a.chanazimuth[1], 16384);
    EXPECT_EQ(d.samplelength, 1000u);
    // Placed: channel 0 at the address word, channel 1 as far on as before.
    EXPECT_EQ(d.dataoffset[0], 0x9000u);
    // The channels were 0x300 - 0x100 = 0x200 apart, and that distance is kept from 0x9000.
    EXPECT_EQ(d.dataoffset[1], 0x9200u);
    ASSERT_NE(a.chandata[0], nullptr);
    EXPECT_EQ(a.chandatalength[0], 3u);
    EXPECT_EQ(static_cast<const uint8_t *>(a.chandata[0])[2], 3);
    EXPECT_NE(a.chandata[0], b.data() + 4);  // a copy in the pool
    EXPECT_EQ(a.userdatalength[0], 2u);
    // The copy belongs to the caller, who has to free it.
    SNDMEMI_free(a.chandata[0]);

    // Nothing to read still leaves the records at their defaults, with no
    // copies for the caller to free.
    std::memset(&a, 0x5A, sizeof(a));
    // The 0x5A fill makes the pointers non-null beforehand, so the nulls and the volume of 127
    // must have been written by the failing call itself.
    EXPECT_EQ(SNDI_patchtohdr(nullptr, nullptr, 0, &f, &a, &d), SNDERR_FAIL);
    for (const void *copy : a.chandata) EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(a.volume, 127);

    // A mixer sound's offsets count from the base.
    SNDPATCHWRITER m;
    m.tag(136, 0x40).tag(140, 0x24);
    const Bytes mb = m.finish();
    ASSERT_EQ(SNDI_patchtohdr(mb.data(), mb.data(), static_cast<uint32_t>(mb.size()), &f, &a, &d), 0);
    // The offset field has 32 bits, so the base address is cut to its low 32 bits before 0x40 is
    // added.
    EXPECT_EQ(d.dataoffset[0], static_cast<uint32_t>(reinterpret_cast<uintptr_t>(mb.data())) + 0x40);
}


// A bank writer's sound with a release gets an envelope held at full level
// until the note-off and fading over the release; without one, no release.
TEST_F(SndPatch, BankSoundsWithAReleaseFadeOnTheNoteOff) {
    const std::vector<SNDBW_SOUND> sounds = {{"held", std::vector<int16_t>(280, 1000), 60, false, 40},
                                             {"plain", std::vector<int16_t>(280, 1000), 60}};
    const Bytes bank = SNDBW_bankmap(sounds, {0, 1});
    for (int32_t i = 0; i < 2; i++) {
        SCOPED_TRACE(i);
        const size_t entry = SNDBANK_HEADBYTES + 4 * static_cast<size_t>(i);
        // Each entry is a 4-byte little-endian offset. The top byte is cast before its shift
        // because a byte of 0x80 or more, shifted by 24 as an int, would run into the sign bit.
        const uint32_t rel = bank[entry] | bank[entry + 1] << 8 | bank[entry + 2] << 16 |
                             static_cast<uint32_t>(bank[entry + 3]) << 24;
        // The offset counts from its own entry, not from the start of the bank. The last 4 steps
        // over the leading bytes, as the parser expects to start on a tag.
        const uint8_t *p = bank.data() + entry + rel + 4;
        SNDIPATCHHEADER h;
        // The extent is the whole bank, not one patch, so tables may lie anywhere inside the bank.
        ASSERT_EQ(SNDI_parsetimbre(&p, bank.data(), bank.data() + bank.size(), &h), 0);
        if (i == 1) {
            EXPECT_LT(h.releasesegment, 0);  // a note-off stops it
            continue;
        }
        ASSERT_NE(h.envelope, nullptr);
        EXPECT_EQ(h.envsegments, 2);
        EXPECT_EQ(h.releasesegment, 1);
        // Read as plain words, two to a segment: ticks, then level. The 40 is the release given to
        // the sound above, 0.4 seconds at 100 ticks a second.
        const auto *seg = static_cast<const int32_t *>(h.envelope);
        EXPECT_EQ(seg[0], -1);  // held
        EXPECT_EQ(seg[1], 127);
        EXPECT_EQ(seg[2], 40);  // then faded to silence
        EXPECT_EQ(seg[3], 0);
    }
}

}  // namespace
