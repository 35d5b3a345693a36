// What the three delta-coded rotation channels share: the time a sample is
// taken at, and the record's extent that the checks hold inside its object.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "tests/vexo/cmn/anim/deltawalk.h"
#include "tools/lib/deltaqfastwriter.h"
#include "tools/lib/deltaqwriter.h"
#include "tools/lib/deltasingleqwriter.h"
#include "vexo/include/cmn/vexo/anim/deltaq.h"
#include "vexo/include/cmn/vexo/anim/deltaqfast.h"
#include "vexo/include/cmn/vexo/anim/deltasingleq.h"

namespace {
using namespace VEXOAnim;
using deltawalk::Placed;

DELTASINGLEQSOURCE singleSource(std::mt19937 &rng, int nb, int k, int n, bool keyed) {
    std::uniform_real_distribution<float> any(-3, 3);
    DELTASINGLEQSOURCE s;
    s.groupShift = static_cast<uint8_t>(k);
    for (int i = 0; i < nb; ++i)
        s.bones.push_back(DELTASINGLEQBONE{static_cast<uint8_t>(2 * i + 1), static_cast<uint16_t>(i % 3), any(rng), any(rng)});
    for (int j = 0; j < n; ++j) {
        std::vector<float> angles;
        for (int i = 0; i < nb; ++i) angles.push_back(0.1f * static_cast<float>(j + i));
        s.angles.push_back(angles);
    }
    for (int j = 1; keyed && j < n; ++j) s.keyTimes.push_back(static_cast<uint16_t>(2 * j));
    return s;
}

// Record type (17 to 19), bones, constants, group shift, samples and keys.
DELTAQIMAGE encode(AnimTypeId::Type type, int nb, int nc, int k, int n, bool keyed) {
    std::mt19937 rng(static_cast<unsigned>(type * 100 + n));
    if (type == AnimTypeId::FnDeltaSingleQ) return DELTASINGLEQWRITER_encode(singleSource(rng, nb, k, n, keyed));
    DELTAQSOURCE s = deltawalk::randomSource(rng, nb, nc, k, n, keyed);
    return type == AnimTypeId::FnDeltaQ ? DELTAQWRITER_encode(s) : DELTAQFASTWRITER_encode(s);
}

bool check(const AnimMemoryMap *r, const void *begin, const void *end) {
    switch (r->type) {
    case AnimTypeId::FnDeltaQ: return FnDeltaQ::CheckRecord(r, 64, begin, end);
    case AnimTypeId::FnDeltaQFast: return FnDeltaQFast::CheckRecord(r, 64, begin, end);
    default: return FnDeltaSingleQ::CheckRecord(r, 64, begin, end);
    }
}

const AnimTypeId::Type TYPES[] = {AnimTypeId::FnDeltaQ, AnimTypeId::FnDeltaQFast, AnimTypeId::FnDeltaSingleQ};

using DeltaRecordTest = deltawalk::ChannelTest;

// A NaN time is sample 0 with no weight toward sample 1, as is minus
// infinity, whatever the channel held before; the pose never sees a NaN.
TEST_F(DeltaRecordTest, ANaNTimeIsSampleZeroAlone) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (AnimTypeId::Type type : TYPES)
        for (bool keyed : {false, true}) {
            Placed placed(encode(type, 4, 1, 2, 9, keyed));
            FnAnim *played = MemoryPoolManager::NewFnAnim(type), *fresh = MemoryPoolManager::NewFnAnim(type);
            static_cast<FnAnimMemoryMap *>(played)->SetAnimMemoryMap(placed.map());
            static_cast<FnAnimMemoryMap *>(fresh)->SetAnimMemoryMap(placed.map());
            std::vector<float> zero(12 * 64, 7.0f);
            fresh->EvalSQT(0, zero.data(), nullptr);
            for (float t : {nan, -inf}) {
                std::vector<float> before(12 * 64, 7.0f), got(12 * 64, 7.0f);
                played->EvalSQT(5.5f, before.data(), nullptr);
                played->EvalSQT(t, got.data(), nullptr);
                EXPECT_EQ(memcmp(got.data(), zero.data(), 4 * got.size()), 0) << type << " keyed " << keyed << " t " << t;
            }
            MemoryPoolManager::ReleaseFnAnim(played);
            MemoryPoolManager::ReleaseFnAnim(fresh);
        }
}

// The record copied to the very end of its object, its bone list and key
// table before it: the check passes it there and refuses it one byte short,
// with a last group of fewer samples and with whole groups only.
TEST_F(DeltaRecordTest, TheCheckHoldsTheWholeRecordInsideItsObject) {
    struct Shape {
        int nb, nc, k, n;
        bool keyed;
    } shapes[] = {{3, 2, 2, 10, false}, {5, 1, 1, 9, true}, {2, 3, 2, 8, false}, {4, 0, 0, 6, true}};
    for (AnimTypeId::Type type : TYPES)
        for (const Shape &s : shapes) {
            DELTAQIMAGE image = encode(type, s.nb, s.nc, s.k, s.n, s.keyed);
            const size_t lists = image.bytes.size() - image.bonesAt;  // a whole number of words
            std::vector<uint32_t> words((lists + image.recordBytes + 3) / 4);
            auto *object = reinterpret_cast<uint8_t *>(words.data()), *record = object + lists;
            memcpy(object, image.bytes.data() + image.bonesAt, lists);
            memcpy(record, image.bytes.data(), image.recordBytes);
            const auto base = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(object));
            const uint32_t keys = image.keysAt ? base + image.keysAt - image.bonesAt : 0;
            memcpy(record + 8, &keys, 4);
            memcpy(record + 12, &base, 4);
            const auto *map = reinterpret_cast<const AnimMemoryMap *>(record);
            const uint8_t *end = record + image.recordBytes;
            SCOPED_TRACE(testing::Message() << "type " << type << " nb " << s.nb << " k " << s.k << " n " << s.n);
            EXPECT_TRUE(check(map, object, end));
            EXPECT_FALSE(check(map, object, end - 1));
        }
}
}  // namespace
