// Voices: allocation and stealing, handles, key groups, and the pitch and
// volume arithmetic.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "sound/cmn/sndctrl.h"
#include "sound/ps2/sndplatform.h"
#include "tests/sound/cmn/sndfixture.h"
#include "tools/lib/sndpatchwriter.h"

namespace {

// Works on the global voice array sndgs.voices and checks the fields the sound code leaves in it.
// The fixture starts the sound system through its base class and then asks the platform for the
// mixer's range, so voices run from lo up to but not including hi. The allocation test overwrites
// that range with layout(), the handle test narrows it to one voice, and the key group test plays
// a patch built in memory. The two SndPitch tests start nothing: they run the calculators on
// voices of their own and share only sndgs.mastervol.
class SndVoice : public sndtest::Running {
  protected:
    int32_t lo = 0, hi = 0;  // the mixer voices
    void SetUp() override {
        sndtest::Running::SetUp();
        SNDPLATFORM_getvoicerange(SNDCLASS_MIXER, &lo, &hi);
    }
};

// A lower stamp means released or allocated earlier; both the choice among free voices and the
// choice of a voice to steal turn on it.
struct State {
    int8_t state;     // SNDVOICE_FREE, _PLAYING, _ENDED
    uint8_t priority;
    uint32_t stamp;
};

// Lays out the mixer voices: each a sound of its own (or free).
void layout(int32_t lo, const std::vector<State> &states) {
    // Entry i lands on voice lo + i, so a list must not be longer than the mixer's range.
    for (size_t i = 0; i < states.size(); i++) {
        const int32_t v = lo + static_cast<int32_t>(i);
        SNDVOICE &r = sndgs.voices[v];
        // Clears the whole record first, so nothing a former row left behind reaches this one.
        r = SNDVOICE{};
        r.state = states[i].state;
        r.priority = states[i].priority;
        r.timestamp = states[i].stamp;
        // The low byte of a handle is the voice number (voice 5 gets 0x7005), which is what lets
        // the test read it back with handle & 0xFF.
        r.handle = 0x7000 | v;
        r.headvoice = -1;
        r.channelcount = 1;
        r.channelvoice[0] = static_cast<int16_t>(v);
        // An ended voice stays unfree only while it holds a key group for others, so it needs a
        // group number and the holder flag to be a state the allocator can meet.
        if (states[i].state == SNDVOICE_ENDED) {
            r.keygroup = 9;
            r.groupholder = 1;
        }
    }
}

TEST_F(SndVoice, AllocationTakesFreeVoicesFirstThenTheLowestOldest) {
    const int8_t F = SNDVOICE_FREE, P = SNDVOICE_PLAYING, E = SNDVOICE_ENDED;
    const struct {
        const char *what;
        std::vector<State> voices;  // the 8 mixer voices
        int32_t count, priority;
        std::vector<int32_t> taken;  // offsets from the first mixer voice; none: -9
    } cases[] = {
        {"the free voice released longest ago",
         {{P, 0, 1}, {F, 0, 30}, {F, 0, 20}, {P, 0, 2}, {F, 0, 25}, {P, 0, 3}, {P, 0, 4}, {P, 0, 5}}, 1, 0, {2}},
        {"a free voice before any playing one",
         {{P, 0, 1}, {P, 0, 2}, {P, 0, 3}, {P, 0, 4}, {P, 0, 5}, {P, 0, 6}, {F, 0, 90}, {P, 0, 7}}, 1, 100, {6}},
        {"all at priority 0: the one allocated earliest",
         {{P, 0, 8}, {P, 0, 7}, {P, 0, 3}, {P, 0, 9}, {P, 0, 4}, {P, 0, 6}, {P, 0, 5}, {P, 0, 10}}, 1, 0, {2}},
        {"the lowest priority before the oldest",
         {{P, 5, 1}, {P, 5, 2}, {P, 2, 9}, {P, 3, 3}, {P, 5, 4}, {P, 5, 5}, {P, 5, 6}, {P, 5, 7}}, 1, 0, {2}},
        {"priority 101 is never taken",
         {{P, 101, 1}, {P, 101, 2}, {P, 101, 3}, {P, 101, 4}, {P, 101, 5}, {P, 101, 6}, {P, 101, 7}, {P, 101, 8}}, 1,
         127, {}},
        {"priority 100 still is",
         {{P, 101, 1}, {P, 101, 2}, {P, 100, 3}, {P, 101, 4}, {P, 101, 5}, {P, 101, 6}, {P, 101, 7}, {P, 101, 8}}, 1,
         0, {2}},
        {"an ended group holder may be taken",
         {{P, 50, 1}, {P, 50, 2}, {P, 50, 3}, {E, 0, 4}, {P, 50, 5}, {P, 50, 6}, {P, 50, 7}, {P, 50, 8}}, 1, 0, {3}},
        {"a stereo sound: two voices, the lower one heads",
         {{P, 0, 1}, {P, 0, 2}, {F, 0, 3}, {P, 0, 4}, {P, 0, 5}, {F, 0, 1}, {P, 0, 7}, {P, 0, 8}}, 2, 0, {2, 5}},
        {"a stereo sound partly by stealing (nothing reserved twice)",
         {{P, 9, 1}, {P, 9, 2}, {P, 9, 3}, {P, 9, 4}, {P, 1, 5}, {P, 9, 6}, {F, 0, 1}, {P, 9, 8}}, 2, 0, {4, 6}},
        {"a stereo sound with one voice to spare",
         {{P, 101, 1}, {P, 101, 2}, {P, 101, 3}, {F, 0, 4}, {P, 101, 5}, {P, 101, 6}, {P, 101, 7}, {P, 101, 8}}, 2, 0,
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        layout(lo, c.voices);
        // A copy from before the call, so that a refusal can be compared byte for byte.
        std::vector<SNDVOICE> before(sndgs.voices + lo, sndgs.voices + hi);
        int32_t handle = -1;
        const int32_t head = SNDVOICEI_alloc(c.count, c.priority, &handle, lo, hi);
        if (c.taken.empty()) {
            // A refused request must change nothing, even when half of it could be met: in the
            // last row the free voice at offset 3 must not stay claimed once no second one is
            // found.
            EXPECT_EQ(head, SNDERR_NOSLOT);
            for (int32_t v = lo; v < hi; v++) EXPECT_EQ(std::memcmp(&before[v - lo], &sndgs.voices[v], sizeof(SNDVOICE)), 0);
            continue;
        }
        // The lower voice number heads the sound, not the one that was easier to get: with {4, 6}
        // voice 6 was free and voice 4 is stolen, yet 4 is the head.
        const int32_t first = lo + c.taken[0];
        ASSERT_EQ(head, first);
        EXPECT_EQ(handle & 0xFF, first);
        EXPECT_EQ(SNDVOICEI_get(handle), first);
        const SNDVOICE &h = sndgs.voices[first];
        EXPECT_EQ(h.state, SNDVOICE_PLAYING);
        EXPECT_EQ(h.priority, c.priority);
        EXPECT_EQ(h.keygroup, 0);
        EXPECT_EQ(h.headvoice, -1);
        EXPECT_EQ(h.channelvoice[0], first);
        for (size_t k = 1; k < c.taken.size(); k++) {
            // The second channel has no handle of its own (-1) and points back through headvoice;
            // callers reach it only through the head's channelvoice list.
            const int32_t v = lo + c.taken[k];
            EXPECT_EQ(h.channelvoice[k], v);
            EXPECT_EQ(sndgs.voices[v].handle, -1);
            EXPECT_EQ(sndgs.voices[v].headvoice, first);
            EXPECT_EQ(sndgs.voices[v].state, SNDVOICE_PLAYING);
            EXPECT_EQ(SNDVOICEI_isreserved(v, c.count), 1);
        }
        EXPECT_EQ(SNDVOICEI_isreserved(first, c.count), 1);
        // A voice outside the sound must not count as reserved. The voice at lo serves for this,
        // as no row takes it; lo + 7 stands in should a row ever have lo as its head.
        EXPECT_EQ(SNDVOICEI_isreserved(first == lo ? lo + 7 : lo, c.count), 0);
    }
    // Frees all eight voices again, so the made-up playing and ended records do not outlive the
    // test.
    layout(lo, std::vector<State>(8, {SNDVOICE_FREE, 0, 0}));
}

TEST_F(SndVoice, AReusedVoiceMakesTheOlderHandleStale) {
    int32_t first = 0, second = 0;
    // The range lo to lo + 1 holds a single voice, so the second allocation has no choice but to
    // steal it from the first.
    ASSERT_EQ(SNDVOICEI_alloc(1, 0, &first, lo, lo + 1), lo);
    ASSERT_EQ(SNDVOICEI_alloc(1, 0, &second, lo, lo + 1), lo);
    // The bits above the low byte count the uses of a voice. One reuse adds 256 and leaves the
    // voice number alone, so 0x0103 would become 0x0203.
    EXPECT_EQ(second - first, 256);
    EXPECT_EQ(SNDVOICEI_get(first), SNDERR_BADHANDLE);
    EXPECT_EQ(SNDVOICEI_get(second), lo);
    EXPECT_EQ(SNDstop(first), SNDERR_BADHANDLE);
    EXPECT_EQ(SNDvol(first, 3), SNDERR_BADHANDLE);
    // In turn: a negative handle, one whose low byte names voice 200, and a use count that has not
    // been given out yet.
    for (const int32_t bad : {-1, 0x100 | 200, second + 256}) EXPECT_EQ(SNDVOICEI_get(bad), SNDERR_BADHANDLE) << bad;
    SNDVOICEI_free(lo);
    // Freeing the voice is enough to make its newest handle stale; SNDover then answers 1 instead
    // of returning the error.
    EXPECT_EQ(SNDVOICEI_get(second), SNDERR_BADHANDLE);
    EXPECT_EQ(SNDover(second), 1);
}

TEST_F(SndVoice, KeyGroupsTieATimbresSoundsTogether) {
    // Two overlapping timbres (on the mixer) and a third for high notes.
    SNDPATCHWRITER w;
    // Tag 4 ends the first two timbres at note 70 and tag 3 starts the third at 71, so note 60
    // sounds two voices and note 80 one. Tag 7 is the root note that the detune is counted from.
    w.tag(140, 0x24).tag(4, 70).tag(7, 60).nexttimbre();
    w.tag(140, 0x24).tag(4, 70).tag(7, 48).nexttimbre();
    w.tag(140, 0x24).tag(3, 71).tag(7, 72);
    const std::vector<uint8_t> p = w.finish();
    SNDPLAYOPTS o;
    SNDplaysetdef(&o);
    SNDSYS_entercritical();

    o.note = 80;  // one timbre: no key group
    int32_t h = SNDBANKI_playpatch(nullptr, static_cast<uint32_t>(p.size()), p.data(), 3, 7, &o);
    ASSERT_GE(h, 0);
    int32_t v = SNDVOICEI_get(h);
    EXPECT_EQ(sndgs.voices[v].keygroup, 0);
    // Note 80 lies 8 semitones above the third timbre's root 72, at 100 cents each.
    EXPECT_EQ(sndgs.voices[v].detune, 800);
    EXPECT_EQ(sndgs.voices[v].bank, 3);
    EXPECT_EQ(sndgs.voices[v].patch, 7);
    // Ends this sound before the next is played, so that the search for `other` below can meet
    // only the two new voices.
    SNDstop(h);

    o.note = 60;  // two timbres: one group, the last holds it
    h = SNDBANKI_playpatch(nullptr, static_cast<uint32_t>(p.size()), p.data(), 3, 7, &o);
    ASSERT_GE(h, 0);
    const int32_t holder = SNDVOICEI_get(h);
    int32_t other = -1;
    for (int32_t i = lo; i < hi; i++)
        if (i != holder && sndgs.voices[i].state == SNDVOICE_PLAYING) other = i;
    ASSERT_GE(other, 0);
    // 60 - 48 is 12 semitones, or 1200 cents. The first timbre, with root 60, would give 0, so
    // this tells which of the two holds the group.
    EXPECT_EQ(sndgs.voices[holder].detune, 1200);  // the second timbre, root 48
    EXPECT_NE(sndgs.voices[holder].keygroup, 0);
    EXPECT_EQ(sndgs.voices[holder].keygroup, sndgs.voices[other].keygroup);
    EXPECT_EQ(sndgs.voices[holder].groupholder, 1);
    EXPECT_EQ(sndgs.voices[other].groupholder, 0);
    std::vector<int32_t> walked;
    // The walk starts from -1 and leaves the next voice of the group in `it` until the call
    // returns 0. It goes by rising voice number, hence the min and max in the expected list.
    for (int32_t it = -1; iSNDpatchkey(holder, &it);) walked.push_back(it);
    EXPECT_EQ(walked, (std::vector<int32_t>{std::min(holder, other), std::max(holder, other)}));
    EXPECT_EQ(SNDvol(h, 50), holder);
    // progvol keeps the volume in its upper 16 bits, so 50 is stored as 3276800. The call on the
    // holder's handle must reach the other voice too.
    EXPECT_EQ(sndgs.voices[other].progvol, 50 << 16);

    // The holder ends first: its handle lives on for the group (state 2);
    // the other's end then releases both.
    SNDVOICEI_free(holder);
    EXPECT_EQ(sndgs.voices[holder].state, SNDVOICE_ENDED);
    EXPECT_EQ(SNDover(h), 0);
    EXPECT_EQ(SNDVOICEI_get(h), holder);
    walked.clear();
    for (int32_t it = -1; iSNDpatchkey(holder, &it);) walked.push_back(it);
    // The ended holder still answers to its handle but drops out of the walk, which gives only
    // voices that still sound.
    EXPECT_EQ(walked, (std::vector<int32_t>{other}));
    SNDVOICEI_free(other);
    EXPECT_EQ(sndgs.voices[holder].state, SNDVOICE_FREE);
    EXPECT_EQ(sndgs.voices[other].state, SNDVOICE_FREE);
    EXPECT_EQ(SNDover(h), 1);

    // Stopping the group's handle stops every sound of it.
    h = SNDBANKI_playpatch(nullptr, static_cast<uint32_t>(p.size()), p.data(), 3, 7, &o);
    ASSERT_GE(h, 0);
    EXPECT_GE(SNDstop(h), 0);
    for (int32_t i = lo; i < hi; i++) EXPECT_EQ(sndgs.voices[i].state, SNDVOICE_FREE) << i;
    // Key group 0 means no group, as the single timbre above showed, so a free key must be some
    // other number.
    EXPECT_NE(SNDBANKI_findfreekey(), 0);
    SNDSYS_leavecritical();
}

// The rule the cents table follows: the exact value of the next step,
// rounded down, at most 255.
int32_t centsRule(int32_t i) {
    // For i = 0 this is floor(256.69) - 256 = 0. For i = 255 it is 512 - 256 = 256, one more than
    // a byte holds, hence the cap at 255.
    const int32_t v = static_cast<int32_t>(std::floor(256.0 * std::exp2((i + 1) / 256.0))) - 256;
    return v > 255 ? 255 : v;
}

TEST(SndPitch, TheCentsTableAndLinearPitch) {
    // Written-out values for both ends of the table, so that the check does not rest on
    // centsRule() alone.
    const int32_t head[] = {0, 1, 2, 2, 3, 4, 4, 5, 6, 7, 7, 8}, tail[] = {250, 251, 253, 254, 255};
    for (int32_t i = 0; i < 12; i++) EXPECT_EQ(sndcents[i], head[i]) << i;
    for (int32_t i = 0; i < 5; i++) EXPECT_EQ(sndcents[251 + i], tail[i]) << i;
    for (int32_t i = 0; i < 256; i++) {
        EXPECT_EQ(sndcents[i], centsRule(i)) << i;
        if (i) { EXPECT_GE(sndcents[i], sndcents[i - 1]) << i; }
    }
    EXPECT_EQ(iSNDdetunetolinear(0), 4096);
    EXPECT_EQ(iSNDdetunetolinear(1200), 8192);
    EXPECT_EQ(iSNDdetunetolinear(-1200), 2048);
    // 4096 is unity pitch and an octave has 256 table steps. 100 cents fall on step 100 * 256 /
    // 1200 = 21, whose entry 15 gives 271 * 4096 >> 8 = 4336, against an exact 4339.6.
    EXPECT_EQ(iSNDdetunetolinear(100), (sndcents[21] + 256) * 4096 >> 8);
    int32_t last = 0;
    // From four octaves down (256) to three up (32768), inside the 16-bit range. The one percent
    // leaves room for the table's steps and the rounding.
    for (int32_t c = -4800; c <= 3600; c += 7) {
        const int32_t p = iSNDdetunetolinear(c);
        EXPECT_NEAR(p / (4096.0 * std::exp2(c / 1200.0)), 1.0, 0.01) << c;
        EXPECT_GE(p, last) << c;
        last = p;
    }
    // Far beyond the range a voice can play, the result saturates.
    EXPECT_EQ(iSNDdetunetolinear(40000), 0xFFFF);
    // The low end stops at 1 and not at 0, and neither extreme may overflow on the way.
    EXPECT_EQ(iSNDdetunetolinear(INT32_MIN), 1);
    EXPECT_EQ(iSNDdetunetolinear(INT32_MAX), 0xFFFF);
}

TEST(SndPitch, VoicePitchAndVolumeFollowTheirSources) {
    // 64 is the centre of the pitch LFO's scale. 128 lies 64 above it, which at a depth of 1200 is
    // a full 1200 cents and doubles 4096 to 8192.
    const uint8_t lfo[2] = {64, 128};
    std::array<uint8_t, 128> bend{};
    // The bend of 0 is looked up first and becomes 127, so the voice goes up by (127 - 64) * 1200
    // / 64 = 1181 cents instead of down by 1200.
    for (int32_t i = 0; i < 128; i++) bend[static_cast<size_t>(i)] = 127;  // everything bends fully up
    const struct {
        const char *what;
        int16_t detune, bendrange;
        int8_t bend;
        const uint8_t *bendcurve, *pitchlfo;
        uint8_t lfoindex;
        uint16_t mult;
        int32_t pitch;
    } cases[] = {
        {"an octave up", 1200, 0, 64, nullptr, nullptr, 0, 4096, 8192},
        {"and a multiplier of a half", 1200, 0, 64, nullptr, nullptr, 0, 2048, 4096},
        {"a full bend down of 12 semitones", 0, 1200, 0, nullptr, nullptr, 0, 4096, 2048},
        {"a bend through its curve", 0, 1200, 0, bend.data(), nullptr, 0, 4096, iSNDdetunetolinear(1181)},
        {"an LFO step of 64 is depth cents", 0, 0, 64, nullptr, lfo, 1, 4096, 8192},
        {"an LFO step at 64 changes nothing", 0, 0, 64, nullptr, lfo, 0, 4096, 4096},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SNDVOICE v{};
        v.detune = c.detune;
        v.bendrange = c.bendrange;
        v.pitchbend = c.bend;
        v.bendcurve = c.bendcurve;
        v.pitchlfo = c.pitchlfo;
        v.pitchlfoindex = c.lfoindex;
        // Set for all rows, but it has an effect only where pitchlfo is not null.
        v.pitchlfodepth = 1200;
        v.pitchmult = c.mult;
        iSNDcalcpitch(&v);
        EXPECT_EQ(v.pitch, c.pitch);
    }

    sndgs.mastervol = 127;
    // Unlike the pitch LFO this one is a plain level from 0 to 127, so 64 brings full volume down
    // to 64.
    const int8_t vlfo[1] = {64};
    std::array<uint8_t, 128> curve{};
    // A falling curve turns the full level 127 into 0, which shows that the volume goes through
    // it.
    for (int32_t i = 0; i < 128; i++) curve[static_cast<size_t>(i)] = static_cast<uint8_t>(127 - i);
    const struct {
        int8_t voice, prog, env, master;
        const int8_t *lfo;
        const uint8_t *curve;
        int32_t out;
    } vols[] = {
        {127, 127, 127, 127, nullptr, nullptr, 127},
        {64, 127, 127, 127, nullptr, nullptr, 64},
        {127, 64, 64, 127, nullptr, nullptr, 127 * 64 * 64 / 16129},
        {127, 127, 127, 0, nullptr, nullptr, 0},
        {127, 127, 127, 127, vlfo, nullptr, 64},
        {127, 127, 127, 127, nullptr, curve.data(), 0},
    };
    for (const auto &c : vols) {
        SNDVOICE v{};
        v.voicevol = c.voice;
        // Program volume and envelope carry 16 fraction bits, while the voice volume is a plain
        // number. With 127, 64 and 64 the product over 127 * 127 is 32.25, cut to 32.
        v.progvol = c.prog << 16;
        v.envlevel = c.env << 16;
        v.vollfo = c.lfo;
        v.volcurve = c.curve;
        sndgs.mastervol = c.master;
        iSNDcalcvol(&v);
        EXPECT_EQ(v.outvol, c.out) << int(c.voice) << " " << int(c.prog) << " " << int(c.env) << " " << int(c.master);
    }
    sndgs.mastervol = 127;
}

}  // namespace
