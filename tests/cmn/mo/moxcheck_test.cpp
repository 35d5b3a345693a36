// The bridge's record checks against a bank's object: a delta-values record
// whose store lies outside the object is refused before anything reads it.
#include "cmn/src/mo/moxcheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "tests/cmn/mo/facefixture.h"
#include "tools/lib/animchannels.h"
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
