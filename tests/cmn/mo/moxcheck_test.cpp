// The bridge's record checks against a bank's object: a delta-values record
// whose store lies outside the object is refused before anything reads it,
// and the quaternion delta records pass their own class's check, alone and
// inside a bank's compound records.
#include "cmn/src/mo/moxcheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "tests/cmn/mo/facefixture.h"
#include "tests/vexo/cmn/anim/deltawalk.h"
#include "tools/lib/animchannels.h"
#include "tools/lib/deltaqfastwriter.h"
#include "tools/lib/deltaqwriter.h"
#include "tools/lib/deltasingleqwriter.h"
#include "vexo/include/cmn/vexo/anim/animsystem.h"
#include "vexo/include/cmn/vexo/anim/deltafloat.h"

namespace {

// The animation library runs, so a record that passed would be bound.
using RecordCheck = FaceTest;

TEST_F(RecordCheck, ADeltaValuesStoreOutsideTheObjectIsRefused) {
    alignas(16) uint8_t object[64] = {};
    const uint16_t type = VEXOAnim::AnimTypeId::FnDeltaLerpChan;
    std::memcpy(object, &type, 2);
    const auto *record = reinterpret_cast<const VEXOAnim::AnimMemoryMap *>(object);
    const uint8_t *begin = object, *end = object + sizeof object;
    // The store's address: a wild one (reading it would fault), another
    // block, misaligned inside the object, and inside with value headers
    // that run past its end.
    alignas(16) static uint8_t elsewhere[16];
    const uintptr_t stores[] = {0xC, reinterpret_cast<uintptr_t>(elsewhere), reinterpret_cast<uintptr_t>(object + 18),
                                reinterpret_cast<uintptr_t>(object + 32)};
    object[32] = 9;  // nine values need 108 bytes of headers
    for (uintptr_t store : stores) {
        const uint32_t word = static_cast<uint32_t>(store);
        std::memcpy(object + 4, &word, 4);
        EXPECT_FALSE(MOXCHECK_record(record, 26, begin, end)) << store - reinterpret_cast<uintptr_t>(object);
    }
}

TEST_F(RecordCheck, DeltaValuesRowsAndKeyTimesMustLieInsideTheObject) {
    // One value of 8-bit deltas: its store at 32 takes 16 bytes of headers,
    // then one byte per row.
    alignas(16) uint8_t object[64] = {};
    const uint8_t *begin = object, *end = object + sizeof object;
    const auto *record = reinterpret_cast<const VEXOAnim::AnimMemoryMap *>(object);
    const auto put16 = [&](int at, uint16_t v) { std::memcpy(object + at, &v, 2); };
    const auto put32 = [&](int at, const void *p) {
        const uint32_t v = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
        std::memcpy(object + at, &v, 4);
    };
    object[32] = 1, object[34] = 8;
    put16(0, VEXOAnim::AnimTypeId::FnDeltaLerpChan);
    put32(4, object + 32);
    put16(8, 2);  // two frames: one row
    EXPECT_TRUE(MOXCHECK_record(record, 26, begin, end));
    put16(8, 20);  // nineteen rows run past the end
    EXPECT_FALSE(MOXCHECK_record(record, 26, begin, end));
    // A key channel: two keys, their times where the record says.
    put16(0, VEXOAnim::AnimTypeId::FnKeyLerpChan);
    put16(12, 2);
    put32(8, object + 56);
    EXPECT_TRUE(MOXCHECK_record(record, 26, begin, end));
    alignas(4) static uint8_t elsewhere[8];
    put32(8, elsewhere);
    EXPECT_FALSE(MOXCHECK_record(record, 26, begin, end));
    put32(8, object + 57);  // misaligned
    EXPECT_FALSE(MOXCHECK_record(record, 26, begin, end));
}

TEST_F(RecordCheck, ADeltaFloatRecordWhosePartsLeaveTheObjectIsRefused) {
    // One track of two samples: header, quantisation and two full samples
    // fill 36 bytes; the track's index lies at 40.
    alignas(16) uint8_t object[64] = {};
    auto *r = reinterpret_cast<VEXOAnim::DeltaFloatRecord *>(object);
    const uint8_t *begin = object, *end = object + sizeof object;
    const auto address = [](const void *p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); };
    const auto reset = [&] {
        *r = VEXOAnim::DeltaFloatRecord{};
        r->type = VEXOAnim::AnimTypeId::FnDeltaF1;
        r->samples = 2, r->tracks = 1;
        r->indices = address(object + 40);
    };
    const auto *record = reinterpret_cast<const VEXOAnim::AnimMemoryMap *>(object);
    reset();
    EXPECT_TRUE(MOXCHECK_record(record, 26, begin, end));
    alignas(4) static uint8_t elsewhere[8];
    const struct {
        const char *what;
        void (*spoil)(VEXOAnim::DeltaFloatRecord *, uint32_t);
    } cases[] = {
        {"indices elsewhere", [](VEXOAnim::DeltaFloatRecord *d, uint32_t other) { d->indices = other; }},
        {"indices misaligned", [](VEXOAnim::DeltaFloatRecord *d, uint32_t) { d->indices += 1; }},
        {"key times elsewhere", [](VEXOAnim::DeltaFloatRecord *d, uint32_t other) { d->keyTimes = other; }},
        {"samples past the end", [](VEXOAnim::DeltaFloatRecord *d, uint32_t) { d->samples = 30; }},
        {"constants past the end", [](VEXOAnim::DeltaFloatRecord *d, uint32_t) { d->constants = 8; }},
    };
    for (const auto &c : cases) {
        reset();
        c.spoil(r, address(elsewhere));
        EXPECT_FALSE(MOXCHECK_record(record, 26, begin, end)) << c.what;
    }
}

// Records of types 17 to 19 on their own: a sound one passes, one that
// names a bone past the skeleton or more samples than it holds is refused,
// and a fast record of more animated bones than its buffers take (128) is
// refused on a skeleton that has them all.
TEST_F(RecordCheck, QuaternionDeltaRecordsPassTheirClassCheck) {
    using deltawalk::Placed;
    std::mt19937 rng(17);
    const DELTAQSOURCE q = deltawalk::randomSource(rng, 3, 1, 2, 9, false);  // bones 1, 3, 5
    DELTASINGLEQSOURCE single;
    single.groupShift = 2;
    single.bones = {{1, 0, 0.5f, 0}, {5, 2, 0, -0.5f}};
    for (int j = 0; j < 9; ++j) single.angles.push_back({0.1f * static_cast<float>(j), -0.1f * static_cast<float>(j)});
    const struct {
        const char *what;
        DELTAQIMAGE (*encode)(const DELTAQSOURCE &);
    } kinds[] = {{"17", DELTAQWRITER_encode}, {"18", DELTAQFASTWRITER_encode}, {"19", nullptr}};
    for (const auto &kind : kinds) {
        const struct {
            const char *what;
            int32_t bones;
            uint16_t samples;
            bool good;
        } cases[] = {{"sound", 26, 9, true}, {"bone past the skeleton", 5, 9, false}, {"samples past the record", 26, 200, false}};
        for (const auto &c : cases) {
            Placed placed(kind.encode ? kind.encode(q) : DELTASINGLEQWRITER_encode(single));
            std::memcpy(placed.bytes() + 4, &c.samples, 2);
            EXPECT_EQ(MOXCHECK_record(placed.map(), c.bones, placed.bytes(), placed.end()), c.good)
                << "type " << kind.what << ": " << c.what;
        }
    }
    for (int nb : {127, 128}) {
        Placed placed(DELTAQFASTWRITER_encode(deltawalk::randomSource(rng, nb, 0, 1, 3, false)));
        EXPECT_EQ(MOXCHECK_record(placed.map(), 256, placed.bytes(), placed.end()), nb == 127) << nb;
    }
}

// Inside the demo bank's compound records: every animation is made, and at
// each frame its delta-coded bones turn by the frame's angle within their
// kind's quantisation; the same channels naming a bone past the skeleton
// keep the animation from being made, with the bridge's message.
TEST_F(RecordCheck, TheDemoBanksQuaternionChannelsPassAndTurnTheirBones) {
    MOX_sysInit(2, 3);
    MO::Context *ctx = MOX_sysCreateContext();
    ASSERT_NE(ctx, nullptr);
    std::vector<uint8_t> skel = DEMOFACES_skeleton(), bank = DEMOFACES_bank(DEMOFACES_anims());
    ASSERT_TRUE(MOX_contextLoadSkel(ctx, skel.data(), static_cast<int32_t>(skel.size()), "skeleton"));
    ASSERT_TRUE(MOX_contextLoadAnimBank(ctx, bank.data(), static_cast<int32_t>(bank.size()), "bank"));
    int kinds[3] = {};
    for (const FACEANIM &a : DEMOFACES_anims()) {
        const int32_t index = MOX_contextGetAnimIndex(ctx, a.name.c_str());
        VEXOAnim::FnAnim *anim = ctx->CreateAnim(index);
        ASSERT_NE(anim, nullptr) << a.name;
        const struct {
            const std::vector<int32_t> &bones;
            float tolerance;
        } quats[] = {{a.deltaQBones, 3e-3f}, {a.fastQBones, 5e-3f}, {a.singleQBones, 1.5e-2f}};
        for (size_t f = 0; f < a.angles.size(); ++f) {
            std::vector<float> pose(12 * 51, 7.0f);
            anim->EvalSQT(static_cast<float>(f), pose.data(), nullptr);
            for (int k = 0; k < 3; ++k) {
                kinds[k] += !quats[k].bones.empty();
                for (int32_t b : quats[k].bones) {
                    SCOPED_TRACE(testing::Message() << a.name << " frame " << f << " bone " << b);
                    expectTurn(&pose[12 * b], a.angles[f], quats[k].tolerance);
                }
            }
        }
        ctx->DeleteAnim(anim);
    }
    for (int k = 0; k < 3; ++k) EXPECT_GT(kinds[k], 0) << "no demo animation of kind " << k;

    std::vector<FACEANIM> far(3, FACEANIM{"far", {}, {0, 0.5f, 1}});
    far[0].deltaQBones = far[1].fastQBones = far[2].singleQBones = {30, 60};
    for (const FACEANIM &a : far) {
        std::vector<uint8_t> farSkel = DEMOFACES_skeleton(), farBank = DEMOFACES_bank({a});  // linked in place
        MO::Context *other = MOX_sysCreateContext();
        ASSERT_TRUE(MOX_contextLoadSkel(other, farSkel.data(), static_cast<int32_t>(farSkel.size()), "skeleton"));
        ASSERT_TRUE(MOX_contextLoadAnimBank(other, farBank.data(), static_cast<int32_t>(farBank.size()), "bank"));
        vexoenv::printed().clear();
        EXPECT_EQ(other->CreateAnim(0), nullptr);
        EXPECT_NE(vexoenv::printed().find("animation 0 does not fit the skeleton"), std::string::npos);
        MOX_sysDeleteContext(other);
    }
    MOX_sysDeleteContext(ctx);
    MOX_sysPurge();
}

// Records that write no pose stand inside a compound channel and are read
// in place too: accepted whole, refused when they run past the object's end
// or when a state key is too short for the values its fields read.
TEST_F(RecordCheck, NestedEventPhaseAndStateRecordsMustLieInsideTheObject) {
    ANIMPHASE phase;
    phase.frames = 9;
    phase.steps = {4, 4};
    phase.samples = std::vector<uint8_t>(9, 0x80);
    const std::vector<STATEFIELD> fields = {{4, 1, 0}, {3, 0, 2}};
    const std::vector<uint8_t> state = ANIMCHANNELS_rawState(0, 10, fields, {{0, {1, 2}}, {5, {3, 4}}}, 8);
    std::vector<uint8_t> shortKeys = state;
    shortKeys[9] = 6;  // a key of 6 bytes: the time and 2 of the 3 value bytes
    ANIMEVENT a, b;
    b.kind = 7;
    b.time = 3;
    struct Row {
        const char *what;
        std::vector<uint8_t> child;
        bool whole;  // accepted when it lies whole inside the object
    } rows[] = {
        {"events", ANIMCHANNELS_events(0, {a, b}), true},
        {"phase", ANIMCHANNELS_phase(0, phase), true},
        {"state", state, true},
        {"state keys too short for their values", shortKeys, false},
    };
    for (const Row &r : rows) {
        for (size_t cut : {size_t{0}, size_t{1}}) {
            alignas(16) static uint8_t object[256];
            std::memset(object, 0, sizeof object);
            const size_t childAt = 32;
            const std::vector<uint8_t> compound =
                ANIMCHANNELS_compound(0, 0, 10, {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(object + childAt))});
            ASSERT_LE(compound.size(), childAt);
            ASSERT_LE(childAt + r.child.size(), sizeof object);
            std::memcpy(object, compound.data(), compound.size());
            std::memcpy(object + childAt, r.child.data(), r.child.size());
            const uint8_t *end = object + childAt + r.child.size() - cut;
            EXPECT_EQ(MOXCHECK_record(reinterpret_cast<const VEXOAnim::AnimMemoryMap *>(object), 26, object, end),
                      r.whole && cut == 0)
                << r.what << (cut ? ", one byte short" : "");
        }
    }
}

}  // namespace
