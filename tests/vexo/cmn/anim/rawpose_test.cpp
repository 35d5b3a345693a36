/*
 * Checks raw pose playback, raw event playback and the event blender on records that the tool
 * library builds in memory. A pose record holds a signature, stored twice, that lists the channels
 * of each bone, followed by the packed floats of its frames; evaluation, masks, binding and the
 * record check depend on walking that list correctly. Event playback keeps a cursor and the last
 * time in the caller's hands between calls, so those tests first replay earlier calls to reach a
 * given state. Helper animations and handlers log what reaches them, and the log is compared as
 * text.
 */
#include "vexo/include/cmn/vexo/anim/rawpose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "tests/vexo/cmn/anim/animenv.h"
#include "tools/lib/animchannels.h"
#include "vexo/include/cmn/vexo/anim/animsystem.h"
#include "vexo/include/cmn/vexo/anim/eventblender.h"
#include "vexo/include/cmn/vexo/anim/rawchannels.h"
#include "vexo/include/cmn/vexo/anim/skeleton.h"
#include "vexo/include/cmn/vexo/vu0math.h"

namespace {
using namespace VEXOAnim;
typedef std::vector<uint8_t> Bytes;

// Points into the vector's own storage, so the vector must not be resized or destroyed while the
// result is in use.
AnimMemoryMap *map(Bytes &b) { return reinterpret_cast<AnimMemoryMap *>(b.data()); }

typedef AnimTest RawTest;

COORD4 quat(const float *p) { return COORD4{p[0], p[1], p[2], p[3]}; }
// Compares bits and not values, so 0 and -0 count as different.
bool same(const COORD4 &a, const float *p) { return memcmp(&a, p, 16) == 0; }

// Bone 0: a quaternion and a translation; bone 1: Euler angles; bone 2: a
// translation.  Frame k puts 10k in the translations' x.
Bytes poseRecord() {
    // A frame is 13 packed floats: bone 0's quaternion at 0 and translation at 4, bone 1's angles
    // at 7, bone 2's translation at 10. Kind 0 is a quaternion, 1 Euler angles in degrees and 2 a
    // translation. Frame 1, for instance, has x = 10 and angles 20, -20, 5.
    std::vector<std::vector<float>> frames;
    for (int k = 0; k < 3; ++k) {
        float a = 0.3f * static_cast<float>(k), e = 20.0f * static_cast<float>(k);
        float x = 10.0f * static_cast<float>(k);
        frames.push_back({std::sin(a), 0, 0, std::cos(a), x, 1, 2, e, -e, 5, x, -x, 7});
    }
    return ANIMCHANNELS_rawPose(4, {{0, 2}, {1}, {2}}, frames);
}

const float *frameOf(const Bytes &record, int k) {
    return reinterpret_cast<const RawPoseChannel *>(record.data())->Frame(k);
}

TEST_F(RawTest, RawPoseSamplesOrInterpolatesFramesAndHoldsTheEnds) {
    Bytes record = poseRecord();
    auto *anim = make<FnRawPoseChannel>(AnimTypeId::FnRawPoseChannel, map(record));
    EXPECT_EQ(anim->GetNumFrames(), 3);
    EXPECT_EQ(anim->GetNumBones(), 3);
    EXPECT_EQ(anim->GetTargetCheckSum(), 4);
    float length = 0;
    EXPECT_TRUE(anim->GetLength(length));
    // The length is the number of frames, although the last frame sits at time 2.
    EXPECT_EQ(length, 3.0f);
    // Times from -1 down hold frame 0, but -0.5 still lies in the first segment with a negative
    // fraction, so x is 0 - 0.5 * 10 = -5. At 1.5 it is 10 + 0.5 * 10 = 15, and from 2 on the last
    // frame is held.
    struct Case {
        float t;
        float x;  // bone 2's translation x
        int frame0, frame1;
        float f;  // the fraction toward frame1, or 0 for a sampled frame0
    } cases[] = {{-5, 0, 0, 0, 0},   {-1, 0, 0, 0, 0},     {-0.5f, -5, 0, 1, -0.5f}, {0, 0, 0, 0, 0},
                 {0.25f, 2.5f, 0, 1, 0.25f}, {1.5f, 15, 1, 2, 0.5f}, {2, 20, 2, 2, 0}, {9, 20, 2, 2, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.t);
        float out[36];
        for (float &v : out) v = 99;
        EXPECT_TRUE(anim->EvalSQT(c.t, out, nullptr));
        EXPECT_FLOAT_EQ(out[24 + 8], c.x);
        EXPECT_FLOAT_EQ(out[8], c.x);  // bone 0's translation follows the same frames
        const float *a = frameOf(record, c.frame0), *b = frameOf(record, c.frame1);
        COORD4 q = quat(a), e, eb;
        // The angles of both frames are turned into quaternions first and those are interpolated.
        // Interpolating the angles themselves would give other results.
        EulerDegreesToQuat(a + 7, &e.x);
        EulerDegreesToQuat(b + 7, &eb.x);
        // A time that falls on a frame must give the stored quaternion unchanged, so the expected
        // value doesn't go through the slerp.
        if (c.f != 0) {
            VEXO::VU0_fastqslerp(quat(a), quat(b), q, c.f);
            VEXO::VU0_fastqslerp(e, eb, e, c.f);
        }
        EXPECT_TRUE(same(q, out + 4));
        EXPECT_TRUE(same(e, out + 16));
        for (int bone = 0; bone < 3; ++bone) {  // scales and the fourth floats are never written
            for (int i : {0, 1, 2, 3, 11}) EXPECT_EQ(out[12 * bone + i], 99.0f);
        }
        EXPECT_EQ(out[12 + 8], 99.0f);  // bone 1 has no translation channel
    }
    anim->SetInterp(false);
    EXPECT_FALSE(anim->IsInterp());
    float out[36] = {};
    anim->Eval(0, 1.5f, out);
    // Without interpolation 1.5 plays frame 1 as it is, so x is 10 and not 15.
    EXPECT_EQ(out[24 + 8], 10.0f);
    MemoryPoolManager::ReleaseFnAnim(anim);
}

TEST_F(RawTest, RawPoseMaskSkipsTheFloatsOfClearBonesInBothFrames) {
    Bytes record = poseRecord();
    auto *anim = make<FnRawPoseChannel>(AnimTypeId::FnRawPoseChannel, map(record));
    // 0.75 goes through the interpolation of two frames and 1.0 through the sampling of one; the
    // mask has to work in both.
    for (float t : {0.75f, 1.0f}) {
        float full[36];
        for (float &v : full) v = -1;
        anim->EvalSQT(t, full, nullptr);
        for (int bit : {-1, 0, 1, 2}) {  // -1: no bits set, nothing written
            SCOPED_TRACE(testing::Message() << t << " bone " << bit);
            BoneMask mask(false);
            float want[36], out[36];
            for (int i = 0; i < 36; ++i) want[i] = out[i] = -1;
            if (bit >= 0) {
                mask.SetBone(bit, true);
                // Takes the one bone's 12 floats from the unmasked result. Since the frame floats
                // are packed, bone 2 comes out right only if the 10 floats of bones 0 and 1 are
                // stepped over even though they are masked out.
                memcpy(want + 12 * bit, full + 12 * bit, 48);
            }
            EXPECT_TRUE(anim->EvalSQT(t, out, &mask));
            EXPECT_EQ(memcmp(out, want, sizeof out), 0);
        }
    }
}

TEST_F(RawTest, EulerAnglesTurnAboutZThenYThenX) {
    // The quaternion of a turn about one axis, from the sine and cosine of half the angle;
    // 0.017453294 converts degrees to radians.
    auto axis = [](int i, float degrees) {
        float h = degrees * 0.017453294f * 0.5f;
        COORD4 q{0, 0, 0, cosf(h)};
        (&q.x)[i] = sinf(h);
        return q;
    };
    // The Hamilton product, written out here so that the expected value doesn't depend on the code
    // being tested. It doesn't commute, so the order of the factors matters.
    auto mul = [](const COORD4 &a, const COORD4 &b) {
        return COORD4{a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                      a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    };
    // The first three rows test one axis at a time and can't show a wrong order; the mixed rows
    // can. The last has y at 90, where the x and z turns act about the same line.
    const float angles[][3] = {{30, 0, 0}, {0, -45, 0}, {0, 0, 90}, {17, 71, -123}, {180, 90, 45}};
    for (const auto &d : angles) {
        COORD4 want = mul(mul(axis(2, d[2]), axis(1, d[1])), axis(0, d[0])), got;
        EulerDegreesToQuat(d, &got.x);
        EXPECT_NEAR(got.x, want.x, 1e-6f);
        EXPECT_NEAR(got.y, want.y, 1e-6f);
        EXPECT_NEAR(got.z, want.z, 1e-6f);
        EXPECT_NEAR(got.w, want.w, 1e-6f);
    }
}

TEST_F(RawTest, BindingChecksTheKindsAndLeavesTheRecordAsStored) {
    // The second bone of bad lists kind 7, which doesn't exist, after a valid translation.
    Bytes good = poseRecord(), bad = ANIMCHANNELS_rawPose(0, {{0}, {2, 7}}, {{0, 0, 0, 1, 1, 2, 3, 4, 5, 6}});
    // The compound stores the address of bad's bytes as a 32-bit word, so bad must not be resized
    // while compound is in use.
    Bytes compound = ANIMCHANNELS_compound(0, 0, 1, {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(bad.data()))});
    // Taken before binding, so that the comparisons at the end show any write into the records.
    const Bytes goodCopy = good, badCopy = bad;
    MemoryPoolManager::InitAnimMemoryMap(map(good));
    EXPECT_EQ(printed(), "");
    MemoryPoolManager::InitAnimMemoryMap(map(compound));  // reaches the pose record inside
    EXPECT_EQ(printed(), "Bad signature channel type\n");
    // Printed text piles up until it is cleared; without this the check after the next call would
    // still see the old message.
    clearPrinted();
    reinterpret_cast<RawPoseChannel *>(good.data())->UnInit();
    EXPECT_EQ(printed(), "");
    reinterpret_cast<RawPoseChannel *>(bad.data())->UnInit();
    EXPECT_EQ(printed(), "Bad signature channel type\n");
    EXPECT_EQ(good, goodCopy);
    EXPECT_EQ(bad, badCopy);
    // A bad kind in the second copy only is reported too, and play stops at it.
    Bytes halfBad = ANIMCHANNELS_rawPose(0, {{2}, {2}}, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}});
    // Skips the 16 byte header and the first copy's four words, then three words into the second
    // copy. The signature is a channel count followed by the kinds, bone by bone, so {{2}, {2}} is
    // stored as 1, 2, 1, 2.
    halfBad[16 + 4 * 4 + 4 * 3] = 9;  // the second copy's second kind
    clearPrinted();
    MemoryPoolManager::InitAnimMemoryMap(map(halfBad));
    EXPECT_EQ(printed(), "Bad signature channel type\n");
    float out[24] = {};
    reinterpret_cast<RawPoseChannel *>(halfBad.data())->Eval(0.5f, out, true, nullptr);
    // Bone 0 is still blended, (1 + 7) / 2 = 4, before the bad kind is met; bone 1 keeps its 0.
    EXPECT_FLOAT_EQ(out[8], 4);
    EXPECT_EQ(out[12 + 8], 0.0f);
}

TEST_F(RawTest, RawPoseRecordCheck) {
    struct Case {
        const char *what;
        Bytes record;
        int bones;
        size_t cut;  // bytes dropped from the end
        bool ok;
    };
    // Overwrites one 32-bit word at a byte offset and works on its own copy, so good stays usable
    // for the next case.
    auto patched = [](Bytes b, size_t at, uint32_t word) {
        memcpy(b.data() + at, &word, 4);
        return b;
    };
    Bytes good = poseRecord();
    // The signature of good takes 7 words: 2, 0, 2, then 1, 1, then 1, 2. Word 5 is therefore bone
    // 2's channel count and word 12 the same count in the second copy; both are patched so that
    // the copies still agree. In the overflow case 0x40000000 * 0x40000000 is 0 in 32 bits and
    // would look small enough.
    std::vector<Case> cases = {
        {"good", good, 3, 0, true},
        {"more bones than the skeleton", good, 2, 0, false},
        {"last frame cut short", good, 3, 4, false},
        {"floats per frame differ", patched(good, 8, 12), 3, 0, false},
        {"more frames", patched(good, 12, 4), 3, 0, false},
        {"frames overflow", patched(patched(good, 8, 0x40000000), 12, 0x40000000), 3, 0, false},
        {"no frame", patched(good, 12, 0), 3, 0, false},
        {"signature past the end", patched(good, 4, 0x20000000), 3, 0, false},
        {"copies differ", patched(good, 16 + 4 * 7 + 4 * 6, 0), 3, 0, false},
        {"channel count past the signature", patched(patched(good, 16 + 4 * 5, 2), 16 + 4 * 12, 2), 3, 0, false},
        {"unknown kind", ANIMCHANNELS_rawPose(0, {{3}}, {{1, 2, 3}}), 3, 0, false},
        {"bone without channels", ANIMCHANNELS_rawPose(0, {{}, {2}}, {{1, 2, 3}}), 2, 0, true},
    };
    for (Case &c : cases) {
        // Copied into 32-bit words so that the record starts on a word boundary.
        std::vector<uint32_t> words(c.record.size() / 4);
        memcpy(words.data(), c.record.data(), 4 * words.size());
        auto *begin = reinterpret_cast<const uint8_t *>(words.data());
        // The end pointer is moved back by cut bytes while the memory stays whole, so the result
        // depends only on the bounds passed in.
        EXPECT_EQ(RawPoseChannel::CheckRecord(reinterpret_cast<const AnimMemoryMap *>(begin), c.bones, begin,
                                              begin + 4 * words.size() - c.cut),
                  c.ok)
            << c.what;
    }
}

// Records the payload's first byte of every event it is given.
struct Recorder : EventHandler {
    void Handle(const RawEvent &event, void *u, float time) override {
        // Appending keeps the order of the calls, while user and at hold those of the last call
        // only.
        fired += static_cast<char>(event.payload[0]);
        user = u;
        at = time;
    }
    std::string fired;
    void *user = nullptr;
    float at = 0;
};

// The id goes into the first payload byte, which is the byte Recorder reads back.
ANIMEVENT event(uint32_t kind, float time, char id) {
    ANIMEVENT e;
    e.kind = kind;
    e.time = time;
    e.payload[0] = static_cast<uint8_t>(id);
    return e;
}

// A at 1, B and C at 2, D at 5; X at 3 of a kind nobody handles.
Bytes eventRecord() { return ANIMCHANNELS_events(6, {event(0, 5, 'D'), event(0, 1, 'A'), event(0, 2, 'B'), event(0, 2, 'C'), event(1, 3, 'X')}); }

// A call fires the events after p up to and including t. When t is below p, play has wrapped: 4 to
// 1 fires D at 5 and then A at 1. Because the state is carried over, 2 to 4 doesn't repeat B and C
// once 0 to 2 has fired them. The events are listed with D first but fire by time, and B and C
// keep their given order.
TEST_F(RawTest, EventsPassedOverFireOnceInListOrder) {
    struct Call {
        float p, t;
    };
    struct Case {
        std::vector<Call> before;
        Call call;
        const char *fired;
    } cases[] = {
        {{}, {0, 2}, "ABC"},                  // two events at one time
        {{{0, 2}}, {2, 4}, ""},               // already fired
        {{{0, 2}}, {2, 2}, "BC"},             // p = t repeats the events at t
        {{{0, 2}, {2, 2}}, {2, 2}, "BC"},     // on every such call
        {{{0, 3}}, {3, 6}, "D"},
        {{{0, 4}}, {4, 1}, "DA"},             // wrapped: the rest, then the start
        {{{0, 3}}, {3, 2}, "DABC"},
        {{{0, 6}}, {1.5f, 2.5f}, "BC"},       // jumped back
        {{{0, 6}}, {6, 9}, ""},               // past the end
        {{{0, 6}, {6, 9}}, {0, 1}, "A"},      // from the start again
        {{}, {-1, 0.5f}, ""},
    };
    Bytes record = eventRecord();
    const auto &r = *reinterpret_cast<const RawEventChannel *>(record.data());
    for (const Case &c : cases) {
        Recorder rec;
        // The table is indexed by event kind. Kind 1 has a null handler, so X is passed over
        // silently.
        EventHandler *table[2] = {&rec, nullptr};
        int cursor = 0;
        float last = 0;
        for (const Call &b : c.before) r.Eval(b.p, b.t, cursor, last, table, nullptr);
        // Drops what the preparing calls fired, so that only the call under test is compared.
        rec.fired.clear();
        r.Eval(c.call.p, c.call.t, cursor, last, table, nullptr);
        EXPECT_EQ(rec.fired, c.fired) << c.call.p << " -> " << c.call.t;
        EXPECT_EQ(last, c.call.t);
        // The cursor has to remain a valid index into the five events, even after play has passed
        // the last one.
        EXPECT_GE(cursor, 0);
        EXPECT_LT(cursor, 5);
    }
    // Forward play in steps fires every event exactly once.
    Recorder rec;
    EventHandler *table[2] = {&rec, nullptr};
    auto *anim = make<FnRawEventChannel>(AnimTypeId::FnRawEventChannel, map(record));
    // The length of the table has to be set before events can fire; the loop further down shows
    // what happens without it.
    anim->SetHandlerCount(2);
    int user;
    // Each call starts where the previous one ended, so no event falls in a gap or is met twice.
    for (float t = 0.5f; t < 8; t += 0.5f) EXPECT_TRUE(anim->EvalEvent(t - 0.5f, t, table, &user));
    EXPECT_EQ(rec.fired, "ABCD");
    EXPECT_EQ(rec.user, &user);
    EXPECT_EQ(rec.at, 5.0f);  // handlers get the current time
    // A kind read from the record that would index past the table (the
    // table's length unset, or shorter than the kinds): nothing is fired
    // and nothing read past the table.
    for (unsigned int kinds : {0u, 1u}) {
        // The table has one entry but the record also holds kind 1. The evaluation then fires
        // nothing, not even the events of kind 0, and still returns true.
        EventHandler *one[1] = {&rec};
        auto *shortTable = make<FnRawEventChannel>(AnimTypeId::FnRawEventChannel, map(record));
        if (kinds) shortTable->SetHandlerCount(kinds);
        rec.fired.clear();
        EXPECT_TRUE(shortTable->EvalEvent(0, 8, one, &user));
        EXPECT_EQ(rec.fired, "") << kinds;
    }
    EXPECT_TRUE(r.Check(2, record.data(), record.data() + record.size()));
    EXPECT_FALSE(r.Check(1, record.data(), record.data() + record.size()));  // kind 1 is past the table
    EXPECT_FALSE(r.Check(2, record.data(), record.data() + record.size() - 1));
}

TEST_F(RawTest, AnEmptyEventListFiresNothingAndKeepsItsCursor) {
    Bytes record = ANIMCHANNELS_events(0, {});
    const auto &r = *reinterpret_cast<const RawEventChannel *>(record.data());
    Recorder rec;
    EventHandler *table[1] = {&rec};
    int cursor = 0;
    float last = 0;
    // Covers a step forward, a repeated time and a step back. Passing last as the start makes each
    // call continue from the previous one.
    for (float t : {1.0f, 2.0f, 2.0f, 0.5f}) r.Eval(last, t, cursor, last, table, nullptr);
    EXPECT_EQ(cursor, 0);
    EXPECT_EQ(rec.fired, "");
    // With no events there is no kind to look up, so even a table of length 0 is accepted.
    EXPECT_TRUE(r.Check(0, record.data(), record.data() + record.size()));
}

// Remembers the times it is asked for.
struct Probe : FnAnim {
    explicit Probe(char n) : FnAnim(AnimTypeId::FnGraft), name(n) {}
    // Writes the name and the two times cut to whole numbers, so 7.5 appears as 7. The log has to
    // be set before the first call.
    void Eval(float p, float t, float *) override { log->append(1, name) += "(" + std::to_string(int(p)) + "," + std::to_string(int(t)) + ")"; }
    char name;
    std::string *log = nullptr;
};

TEST_F(RawTest, EventBlenderSwitchesStreamsByItsTrigger) {
    std::string log;
    Probe a('0'), b('1');
    // Both probes write to one string, which shows the order of the calls as well as their times.
    a.log = b.log = &log;
    auto *blend = make<FnEventBlender>(AnimTypeId::FnEventBlender);
    // The offsets are 1 and 3 and the switch starts at 10. During the blend trigger 0 plays only
    // the first stream, 12 - 1 = 11, trigger 1 only the second, 12 - 3 = 9, and 2 or 7 both, the
    // first one leading. Before the start and from its end on, the trigger makes no difference.
    // With no duration, 10 itself still plays the first.
    struct Case {
        float duration;
        int trigger;
        float t;
        const char *calls;
    } cases[] = {
        {0, 2, 10, "0(9,9)"},          {0, 2, 10.5f, "1(7,7)"},     {4, 0, 12, "0(11,11)"},
        {4, 1, 12, "1(9,9)"},          {4, 2, 12, "0(11,11)1(9,9)"}, {4, 7, 12, "0(11,11)1(9,9)"},
        {4, 2, 14, "1(11,11)"},        {4, 1, 9, "0(8,8)"},
    };
    for (const Case &c : cases) {
        blend->Set(&a, 1, &b, 3, 10, c.duration, c.trigger);
        log.clear();
        blend->Eval(c.t, c.t, nullptr);
        EXPECT_EQ(log, c.calls) << c.duration << " " << c.trigger << " " << c.t;
    }
    EXPECT_EQ(blend->GetAnim(1), &b);
    EXPECT_EQ(blend->GetTimeOffset(0), 1.0f);
    // An event animation takes the output as its handler table.
    Bytes record = eventRecord();
    auto *events = make<FnRawEventChannel>(AnimTypeId::FnRawEventChannel, map(record));
    events->SetHandlerCount(2);
    Recorder rec;
    EventHandler *table[2] = {&rec, nullptr};
    // Start and duration are 0, so time 2 is past the switch and the event animation is the one
    // played.
    blend->Set(&a, 0, events, 0, 0, 0, 0);
    // The blender hands the pointer on as it is, and the event animation uses it as handlers and
    // not as floats. The start time 0 reaches it too, so the events from 0 to 2 fire.
    blend->Eval(0, 2, reinterpret_cast<float *>(table));
    EXPECT_EQ(rec.fired, "ABC");
}
}  // namespace
