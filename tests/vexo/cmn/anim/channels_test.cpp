/*
 * Builds small channel records in memory, binds pool animations to them and compares what they
 * evaluate with values worked out by hand. Raw tracks and state keys are read straight from a
 * record, while the cycle, graft and mirror animations wrap others, for which local probe objects
 * stand in. The compound tests join both sides: a compound makes a sub-channel for each address in
 * its record when first evaluated, and gives them back to the pool on rebinding or release.
 * Records are plain byte vectors that the animations only point to, so a vector must outlive the
 * evaluations that read it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "tests/vexo/cmn/anim/animenv.h"
#include "tools/lib/animchannels.h"
#include "vexo/include/cmn/vexo/anim/animsystem.h"
#include "vexo/include/cmn/vexo/anim/compound.h"
#include "vexo/include/cmn/vexo/anim/procedural.h"
#include "vexo/include/cmn/vexo/anim/rawchannels.h"
#include "vexo/include/cmn/vexo/anim/rawstate.h"
#include "vexo/include/cmn/vexo/anim/skeleton.h"

namespace {
using namespace VEXOAnim;
typedef std::vector<uint8_t> Bytes;

// The animation keeps this pointer, so the vector must not be resized or destroyed while the
// animation still evaluates.
AnimMemoryMap *map(Bytes &b) { return reinterpret_cast<AnimMemoryMap *>(b.data()); }
// Records store addresses in 32 bits. The cast drops the upper half of a wider pointer, so the
// bytes have to lie in the low 4 GiB for the address to lead back to them.
uint32_t address(Bytes &b) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(b.data())); }

typedef AnimTest ChannelTest;

// Three tracks (odd, so the index table is padded) over three frames.
Bytes linearRecord(float base = 0) {
    // The second argument gives the output index of each track: track 0 goes to out[3], track 1 to
    // out[0] and track 2 to out[5]. Each inner list is one frame, and base shifts track 0 alone.
    return ANIMCHANNELS_rawLinear(9, {3, 0, 5}, {{base + 1, 10, 100}, {base + 2, 20, 200}, {base + 4, 40, 400}});
}

TEST_F(ChannelTest, RawLinearInterpolatesWithinTheFramesAndHoldsTheEnds) {
    Bytes record = linearRecord();
    auto *anim = make<FnRawLinearChannel>(AnimTypeId::FnRawLinearChannel, map(record));
    struct Case {
        float time;
        float track0;
    } cases[] = {{-5, 1}, {-1, 1}, {-0.5f, 0.5f}, {0, 1}, {0.25f, 1.25f}, {1.5f, 3}, {2, 4}, {9, 4}};
    // The frame is the time cut toward zero, and the remainder blends to the next frame: 1.5 gives
    // 2 + (4 - 2) * 0.5 = 3. At -0.5 the frame is 0 and the remainder negative, so the line runs
    // on backwards to 1 - 0.5 = 0.5. From -1 down the first frame holds, and from 2 up the last.
    for (const Case &c : cases) {
        float out[6] = {};
        anim->Eval(123, c.time, out);  // only the second time counts
        EXPECT_FLOAT_EQ(out[3], c.track0) << c.time;
        // No track maps to output 1, so it must stay as the caller left it.
        EXPECT_EQ(out[1], 0.0f);
    }
    float out[6] = {};
    anim->Eval(0, 1.5f, out);
    EXPECT_FLOAT_EQ(out[0], 30);
    EXPECT_FLOAT_EQ(out[5], 300);
    anim->SetInterpolation(false);
    anim->Eval(0, 1.5f, out);
    // Without interpolation time 1.5 gives frame 1 as it is.
    EXPECT_EQ(out[3], 2.0f);
    float length = 0;
    EXPECT_TRUE(anim->GetLength(length));
    // The length is the number of frames, although the last frame sits at time 2.
    EXPECT_EQ(length, 3.0f);
    const auto &r = *reinterpret_cast<const RawLinearChannel *>(record.data());
    // Check takes the number of output floats, so a highest index of 5 needs 6.
    EXPECT_TRUE(r.Check(6));
    EXPECT_FALSE(r.Check(5));  // index 5 would be past the output
    EXPECT_EQ(anim->GetTargetCheckSum(), 9);
}

// Remembers the times it is asked for.
struct Probe : FnAnim {
    Probe() : FnAnim(AnimTypeId::FnGraft) {}
    void Eval(float p, float t, float *out) override {
        prev = p;
        time = t;
        out[0] = value;
    }
    bool EvalSQT(float t, float *, const BoneMask *) override {
        time = t;
        // No pose is written. Tests set the answer to see whether a wrapper passes it on.
        return answer;
    }
    float prev = 0, time = 0, value = 0;
    bool answer = true;
};

TEST_F(ChannelTest, CycleWrapsByWholePeriodsTowardTheWindow) {
    auto *cycle = make<FnCycle>(AnimTypeId::FnCycle);
    Probe probe;
    cycle->mStart = 0, cycle->mEnd = 10, cycle->mPeriod = 10, cycle->mpAnim = &probe;
    struct Case {
        float in, out;
    } cases[] = {{13, 3}, {-3, 7}, {5, 5}, {0, 0}, {10, 10}, {20, 0}, {-25, 5}};
    // A time outside the window moves by whole periods, so -25 becomes -25 + 30 = 5. Both ends
    // count as inside, which leaves 10 alone, yet 20 lands on 0 and not on 10.
    for (const Case &c : cases) EXPECT_FLOAT_EQ(cycle->Wrap(c.in), c.out) << c.in;
    float out[1];
    // The previous and the current time are wrapped separately, so the child can get a previous
    // time of 7 that is later than the current 3.
    cycle->Eval(-3, 13, out);
    EXPECT_FLOAT_EQ(probe.prev, 7);
    EXPECT_FLOAT_EQ(probe.time, 3);
    probe.answer = false;
    EXPECT_FALSE(cycle->EvalSQT(14, nullptr, nullptr));
    EXPECT_FLOAT_EQ(probe.time, 4);
}

TEST_F(ChannelTest, GraftLetsLaterAnimationsOverwrite) {
    Probe a, b;
    a.value = 1, b.value = 2;
    FnAnim *list[] = {&a, &b};
    auto *graft = make<FnGraft>(AnimTypeId::FnGraft);
    graft->mpAnims = list, graft->mCount = 2;
    float out[1] = {};
    // Both animations write out[0], and b stands later in the list, so its 2 replaces the 1 from
    // a. The time seen by a shows that it was still evaluated.
    graft->Eval(0, 1, out);
    EXPECT_EQ(out[0], 2.0f);
    EXPECT_EQ(a.time, 1.0f);
}

// Three bones: a root and two that mirror each other.
struct alignas(16) ThreeBones {
    Skeleton skeleton{};
    // Nothing hands the skeleton a pointer to its bones, so they have to follow it directly in
    // memory; a member placed between would break that.
    SkeletonBone bones[3]{};
    ThreeBones() {
        skeleton.mCount = 3;
        // A parent of -1 marks the root, which is its own mirror, while bones 1 and 2 name each
        // other.
        int parents[] = {-1, 0, 0}, mirrors[] = {0, 2, 1};
        for (int i = 0; i < 3; ++i) bones[i].parent = parents[i], bones[i].mirror = mirrors[i];
    }
};

// Writes a pose whose every float is distinct.
struct PoseSource : FnAnim {
    PoseSource() : FnAnim(AnimTypeId::FnGraft) {}
    // Both entry points give the same pose, so the mirror can be held to one expected result
    // whichever way it asks. The 36 floats are three bones of 12.
    void Eval(float, float, float *out) override { EvalSQT(0, out, nullptr); }
    bool EvalSQT(float, float *pose, const BoneMask *) override {
        for (int i = 0; i < 36; ++i) pose[i] = static_cast<float>(i + 1);
        return true;
    }
};

TEST_F(ChannelTest, PoseMirrorEqualsTheSkeletonsMirroredSourceWhenOn) {
    ThreeBones three;
    PoseSource source;
    float scratch[36], source36[36];
    source.EvalSQT(0, source36, nullptr);
    auto *mirror = make<FnPoseMirror>(AnimTypeId::FnPoseMirror);
    // The scratch array must hold a whole pose, here 36 floats, and is supplied by the caller.
    mirror->mpAnim = &source, mirror->mpSkeleton = &three.skeleton, mirror->mpScratch = scratch;
    for (bool keepRoot : {false, true}) {
        mirror->mKeepRoot = keepRoot;
        float mirrored[36] = {};
        // The expected pose comes from the skeleton's own mirroring, so this test covers the
        // wrapper and not the mirroring arithmetic.
        three.skeleton.MirrorPose(source36, mirrored, keepRoot, nullptr);
        float out[36] = {}, sqt[36] = {};
        mirror->Eval(0, 1, out);
        EXPECT_TRUE(mirror->EvalSQT(1, sqt, nullptr));
        EXPECT_EQ(memcmp(out, mirrored, sizeof out), 0);
        EXPECT_EQ(memcmp(sqt, mirrored, sizeof sqt), 0);
    }
    mirror->mMirror = false;
    float out[36] = {};
    mirror->Eval(0, 1, out);
    EXPECT_EQ(memcmp(out, source36, sizeof out), 0);
}

// A compound over two raw channels that overlap on output 3. Its record holds the addresses of
// attributes and of both channels' bytes, so the object must stay where it was built; a copy's
// record would still point into the first one.
struct Compound {
    Bytes first = linearRecord(), second = ANIMCHANNELS_rawLinear(2, {3, 4}, std::vector<std::vector<float>>(61, {7, 8}));
    uint32_t attributes[3] = {1, 1u | 1u << 16, 30};  // frame rate 30
    Bytes record;
    Compound() {
        for (int k = 0; k < 61; ++k) {
            float v = static_cast<float>(k);
            // The frames start 12 bytes in, each takes two floats or 8 bytes, and the second float
            // is 4 further on. Frame 15 is thus written at 12 + 120 + 4 = 136.
            memcpy(second.data() + 12 + 8 * k + 4, &v, 4);  // track 1 (output 4) holds the frame number
        }
        record = ANIMCHANNELS_compound(5, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(attributes)), 60,
                                       {address(first), address(second)});
    }
};

TEST_F(ChannelTest, CompoundPlaysItsChannelsInSecondsLastFirst) {
    Compound c;
    auto *anim = make<FnCompoundChannel>(AnimTypeId::FnCompoundChannel, map(c.record));
    EXPECT_EQ(anim->GetTargetCheckSum(), 5);
    float length = 0;
    EXPECT_TRUE(anim->GetLength(length));
    EXPECT_EQ(length, 60.0f);
    anim->UseFPS(true);
    EXPECT_EQ(anim->GetFPS(), 30);
    EXPECT_TRUE(anim->GetLength(length));
    // With the frame rate in use, 60 frames at 30 per second last 2 seconds, and evaluation times
    // are in seconds too.
    EXPECT_FLOAT_EQ(length, 2);
    float out[6] = {};
    anim->Eval(0, 0.5f, out);
    EXPECT_FLOAT_EQ(out[4], 15);  // frame 15
    // Time 0.5 is frame 15. The second channel writes its 7 first, then the first channel, long
    // past its three frames, writes its held last value 4 over it.
    EXPECT_EQ(out[3], 4.0f);      // both write output 3: the first channel wins
    int used = GetMemoryUsage();
    size_t blocks = vexoenv::live().size();
    anim->Eval(0, 0.25f, out);
    EXPECT_EQ(GetMemoryUsage(), used);  // nothing allocated after the first evaluation
    EXPECT_EQ(vexoenv::live().size(), blocks);
    EXPECT_FALSE(anim->EvalSQT(0, out, nullptr));  // the raw tracks give no pose
    EXPECT_EQ(anim->GetPhaseChan(), nullptr);

    // Rebinding releases the sub-channels to their lists, so making them
    // again takes no more of the pool.
    anim->SetAnimMemoryMap(map(c.record));
    anim->Eval(0, 0.5f, out);
    EXPECT_EQ(GetMemoryUsage(), used);
    MemoryPoolManager::ReleaseFnAnim(anim);
    // The released compound and its two channels are back on their lists, so this one is built
    // wholly from them and usage stands still.
    auto *again = make<FnCompoundChannel>(AnimTypeId::FnCompoundChannel, map(c.record));
    again->Eval(0, 0.5f, out);
    EXPECT_EQ(GetMemoryUsage(), used);
}

// A scene frees its files before its objects: the compound's release must
// not read its record again.
TEST_F(ChannelTest, ACompoundReleasesTheChannelsItMadeAfterItsRecordIsGone) {
    Compound c;
    float out[6] = {};
    auto *anim = make<FnCompoundChannel>(AnimTypeId::FnCompoundChannel, map(c.record));
    // This first round carves the memory, so the figures taken after the release already include
    // what the second round needs.
    anim->Eval(0, 0.5f, out);  // the pool's lists now hold what a compound takes
    MemoryPoolManager::ReleaseFnAnim(anim);
    const int used = GetMemoryUsage();
    const size_t blocks = vexoenv::live().size();
    anim = make<FnCompoundChannel>(AnimTypeId::FnCompoundChannel, map(c.record));
    anim->Eval(0, 0.5f, out);  // makes its two channels
    std::fill(c.record.begin(), c.record.end(), uint8_t{0xFF});  // the memory reused
    MemoryPoolManager::ReleaseFnAnim(anim);
    EXPECT_EQ(GetMemoryUsage(), used);
    EXPECT_EQ(vexoenv::live().size(), blocks);
}

TEST_F(ChannelTest, CompoundOfNoChannelsOrUnknownTypesGivesNothing) {
    Bytes unknown = {30, 0, 0, 0};
    // The empty compound lists no channels; the odd one lists a single record that starts with 30,
    // the unknown type. Both have to answer like an animation that has nothing to play.
    Bytes empty = ANIMCHANNELS_compound(0, 0, 10, {}), odd = ANIMCHANNELS_compound(0, 0, 10, {address(unknown)});
    for (Bytes *record : {&empty, &odd}) {
        auto *anim = make<FnCompoundChannel>(AnimTypeId::FnCompoundChannel, map(*record));
        float out[4] = {}, time = 0;
        anim->Eval(0, 1, out);
        EXPECT_FALSE(anim->EvalSQT(0, out, nullptr));
        EXPECT_FALSE(anim->EvalVel2D(0, out));
        EXPECT_FALSE(anim->EvalEvent(0, 1, nullptr, nullptr));
        EXPECT_FALSE(anim->EvalWeights(0, out));
        EXPECT_FALSE(anim->EvalState(0, nullptr));
        // This test accepts whatever it is shown, so a false from FindTime means that no state was
        // offered.
        struct Any : StateTest {
            bool Accept(const State *) const override { return true; }
        } any;
        EXPECT_FALSE(anim->FindTime(any, 0, time));
        EXPECT_EQ(anim->GetPhaseChan(), nullptr);
        EXPECT_EQ(anim->GetAttributes(), nullptr);
        anim->UseFPS(true);  // no frame rate attribute: stays 0
        EXPECT_EQ(anim->GetFPS(), 0);
        MemoryPoolManager::ReleaseFnAnim(anim);
    }
}

// Fields: 1 bit -> byte 0; 2 bits -> byte 1 (size 1); 4 bits -> u16 at 2;
// 1 bit in size code 2 (decoded, not written) -> 6; u8 -> 8; repeat -> 9;
// u16 -> u32 at 12; u32 -> 16.
std::vector<STATEFIELD> stateFields() {
    // Each triple is the code for the stored width, the size code of the destination and its byte
    // offset. {4, 3, 12} reads a u16 and writes it as four bytes at 12.
    return {{0, 0, 0}, {1, 0, 1}, {2, 1, 2}, {0, 2, 6}, {3, 0, 8}, {6, 0, 9}, {4, 3, 12}, {5, 3, 16}};
}

// Keys at times 0, 4 and 6 in a channel of length 12. Each key lists one value per field, even for
// the repeat field, whose 0 never shows because decoding copies the field before it.
struct StateFixture {
    Bytes record = ANIMCHANNELS_rawState(
        3, 12, stateFields(),
        {{0, {1, 2, 9, 1, 0x81, 0, 0x1234, 0xDEADBEEF}},
         {4, {0, 3, 15, 0, 0x22, 0, 0xFFFF, 7}},
         {6, {1, 1, 4, 1, 0x33, 0, 2, 8}}},
        12);
};

TEST_F(ChannelTest, StateKeysDecodeIntoTheFieldsWhicheverWayTheSearchRuns) {
    StateFixture f;
    auto *anim = make<FnRawStateChan>(AnimTypeId::FnRawStateChan, map(f.record));
    struct Case {
        float time;
        uint8_t byte8;
    } cases[] = {{5, 0x22}, {2, 0x81}, {8, 0x33}, {-1, 0x81}, {4, 0x22}, {6, 0x33}, {3.9f, 0x81}};
    // A key holds from its own time until the next: 3.9 still gives the key at 0, and 4 gives the
    // next. Times before the first key get the first. The order of the cases jumps both ways on
    // one animation, so a search that starts from the last key found is tried in both directions.
    for (const Case &c : cases) {
        alignas(4) uint8_t state[24];
        // The 0xEE filling makes a byte that was not written recognizable.
        memset(state, 0xEE, sizeof state);
        EXPECT_TRUE(anim->EvalState(c.time, reinterpret_cast<State *>(state))) << c.time;
        EXPECT_EQ(state[8], c.byte8) << c.time;
        EXPECT_EQ(state[9], c.byte8) << c.time;  // repeats the previous field
        EXPECT_EQ(state[6], 0xEE) << c.time;     // three bytes: nothing written
    }
    alignas(4) uint8_t state[24] = {};
    anim->EvalState(0, reinterpret_cast<State *>(state));
    uint16_t half;
    uint32_t word12, word16;
    memcpy(&half, state + 2, 2), memcpy(&word12, state + 12, 4), memcpy(&word16, state + 16, 4);
    EXPECT_EQ(state[0], 1);
    EXPECT_EQ(state[1], 2);
    EXPECT_EQ(half, 9);
    EXPECT_EQ(word12, 0x1234u);
    EXPECT_EQ(word16, 0xDEADBEEFu);
    float length = 0;
    EXPECT_TRUE(anim->GetLength(length));
    EXPECT_EQ(length, 12.0f);
}

TEST_F(ChannelTest, StateFindTimeAsksTheTestAfterTheStart) {
    StateFixture f;
    auto *anim = make<FnRawStateChan>(AnimTypeId::FnRawStateChan, map(f.record));
    struct Byte8Is : StateTest {
        explicit Byte8Is(uint8_t v) : want(v) {}
        bool Accept(const State *s) const override { return reinterpret_cast<const uint8_t *>(s)[8] == want; }
        uint8_t want;
    };
    struct Case {
        uint8_t want;
        float start;
        bool found;
        float time;
    } cases[] = {{0x33, -1, true, 6}, {0x81, -1, true, 0}, {0x81, 0, false, 0}, {0x22, 3, true, 4}, {0x99, -1, false, 0}};
    // Only keys strictly after the start are tried, so 0x81 at time 0 is found from -1 but not
    // from 0.
    for (const Case &c : cases) {
        float time = -7;
        EXPECT_EQ(anim->FindTime(Byte8Is(c.want), c.start, time), c.found) << int(c.want);
        if (c.found) { EXPECT_EQ(time, c.time); }
    }
}

TEST_F(ChannelTest, StateFieldsBeyondTheStateAreRefused) {
    // The stored value is one byte, but size code 3 writes four, at 190 to 193, so the state must
    // have at least 194 bytes.
    Bytes far = ANIMCHANNELS_rawState(0, 1, {{3, 3, 190}}, {{0, {5}}}, 8);  // four bytes at 190
    auto *anim = make<FnRawStateChan>(AnimTypeId::FnRawStateChan, map(far));
    struct Any : StateTest {
        bool Accept(const State *) const override { return true; }
    } any;
    float time = 0;
    EXPECT_FALSE(anim->FindTime(any, -1, time));  // past the 192-byte temporary
    alignas(4) uint8_t state[200] = {};
    EXPECT_FALSE(anim->EvalState(0, reinterpret_cast<State *>(state)));
    // The channel refuses the field until it is told that the state is larger; 200 bytes cover the
    // 194 needed.
    anim->SetStateSize(sizeof state);
    EXPECT_TRUE(anim->EvalState(0, reinterpret_cast<State *>(state)));
    EXPECT_EQ(state[190], 5);
    const auto &r = *reinterpret_cast<const RawStateChannel *>(far.data());
    EXPECT_TRUE(r.Check(194));
    EXPECT_FALSE(r.Check(193));
}
}  // namespace
