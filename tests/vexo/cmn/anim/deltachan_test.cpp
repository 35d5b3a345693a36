/*
 * Compares the delta channel decoders with a plain reference that starts over for each time asked.
 * A fixture holds start values and rows of coded steps, and encode turns them into a store and a
 * channel record that points to it. The tests move one animation back and forth in time, so state
 * kept between calls must give the same bits as a fresh decode. They also cover the packing of
 * 4-bit rows and the reuse of the decode buffer when another store is bound.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "tests/vexo/cmn/support/vexoenv.h"
#include "tools/lib/animchannels.h"
#include "vexo/include/cmn/vexo/anim/animsystem.h"
#include "vexo/include/cmn/vexo/anim/deltachan.h"
#include "vexo/include/cmn/vexo/vu0math.h"

namespace {
using namespace VEXOAnim;
typedef std::vector<uint8_t> Bytes;

uint32_t address(const void *p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

// A store with a channel over it, and a decoder that sums every value from
// its start value.
struct Fixture {
    // Types 10 and 11 have one sample per unit of time, while 12 and 13 take sample times from
    // keys. Types 11 and 13 group the values in fours.
    uint16_t type = 10;
    uint8_t width = 8;
    std::vector<DELTAVALUE> values;
    std::vector<std::vector<uint16_t>> rows;  // samples - 1 rows
    std::vector<uint16_t> indices, keys;
    Bytes store, record;

    int stride() const { return type == 11 || type == 13 ? 4 : 1; }
    int samples() const { return static_cast<int>(rows.size()) + 1; }
    // Has to run again after a change to the values, rows, indices or keys, and after copying a
    // fixture, since a copied record still points to the store and keys of the source.
    void encode() {
        store = ANIMCHANNELS_deltaStore(width, values, rows);
        uint16_t n = static_cast<uint16_t>(samples());
        record = type < 12 ? ANIMCHANNELS_deltaChannel(type, 4, address(store.data()), n, indices)
                           : ANIMCHANNELS_keyChannel(type, 4, address(store.data()), address(keys.data()), n, indices);
    }
    AnimMemoryMap *map() { return reinterpret_cast<AnimMemoryMap *>(record.data()); }

    // Row r leads from sample r to sample r + 1. Its codes are masked to the stored width, so bits
    // that the store cannot hold do not count here either.
    float delta(int r, int v) const {
        unsigned int mask = width == 4 ? 0xF : width == 8 ? 0xFF : 0xFFFF;
        return static_cast<float>(rows[r][v] & mask) * values[v].scale + values[v].offset;
    }
    float value(int k, int v) const {
        float x = values[v].start;
        // With any other width the rows are ignored and the value stays at its start. The steps
        // are added one at a time from the first, because the results are compared bit for bit and
        // another order of additions could round differently.
        if (width == 4 || width == 8 || width == 16)
            for (int r = 0; r < k; ++r) x = x + delta(r, v);
        return x;
    }
    void reference(float t, float *out) const {
        int n = samples(), k, V = static_cast<int>(values.size());
        float f = 0;
        bool blend;
        if (type < 12) {
            // Times at or below -2 are treated as 0. At 2.25 the sample is 2 with a blend of 0.25;
            // at -0.5 it is sample 0 with a blend of -0.5, which steps backwards from the start.
            if (!(t > -2)) t = 0;
            float whole = truncf(t);
            k = whole < 0 ? 0 : whole > n - 1 ? n - 1 : static_cast<int>(whole);
            blend = t != whole && whole + 1 < n && whole > -1;  // (-2, -1]: frame 0
            f = t - whole;
        } else {
            k = 0;
            // Sample 0 is at time 0 and sample k at keys[k - 1]. With keys 2 and 5, time 3.5
            // passes the first key only, so k is 1 and the blend is (3.5 - 2) / (5 - 2) = 0.5.
            // Negative times and the last sample do not blend.
            if (!(t < keys[0]))
                while (k < n - 1 && truncf(t) >= keys[k]) ++k;
            float t0 = k ? keys[k - 1] : 0;
            blend = t != t0 && k != n - 1 && !(k == 0 && t < 0);
            if (blend) f = (t - t0) / (keys[k] - t0);
        }
        // This type blends whole groups of four with a slerp between two full samples, where the
        // other types add a fraction of the next step to each value.
        if (type == 13 && blend) {
            for (int q = 0; q < V / 4; ++q) {
                COORD4 a{value(k, 4 * q), value(k, 4 * q + 1), value(k, 4 * q + 2), value(k, 4 * q + 3)};
                COORD4 b{value(k + 1, 4 * q), value(k + 1, 4 * q + 1), value(k + 1, 4 * q + 2), value(k + 1, 4 * q + 3)};
                COORD4 r;
                VEXO::VU0_fastqslerp(a, b, r, f);
                memcpy(out + indices[q], &r, 16);
            }
            return;
        }
        for (int v = 0; v < V; ++v) {
            float a = value(k, v);
            // There is one output index per group, and the members of a group follow each other
            // from there.
            out[indices[v / stride()] + v % stride()] = blend && (width == 4 || width == 8 || width == 16) && k + 1 < n
                                                            ? a + delta(k, v) * f
                                                            : a;
        }
    }
};

Fixture randomFixture(std::mt19937 &rng, uint16_t type) {
    Fixture f;
    f.type = type;
    // Width 5 is there to cover the case in which the start values simply hold.
    const uint8_t widths[] = {4, 8, 16, 5};
    f.width = widths[rng() % 4];
    int groups = 1 + static_cast<int>(rng() % 5), V = groups * f.stride(), samples = 2 + static_cast<int>(rng() % 20);
    for (int v = 0; v < V; ++v)
        f.values.push_back({static_cast<float>(rng() % 100) / 50.0f - 1, static_cast<float>(rng() % 100) / 997.0f,
                            static_cast<float>(rng() % 100) / 10.0f});
    for (int r = 0; r + 1 < samples; ++r) {
        std::vector<uint16_t> row;
        for (int v = 0; v < V; ++v) row.push_back(static_cast<uint16_t>(rng() & (f.width == 4 ? 0xF : f.width == 8 ? 0xFF : 0xFFFF)));
        f.rows.push_back(row);
    }
    // Single values go to every third output, which leaves gaps that must stay untouched; groups
    // of four are packed. The highest output used is 4 * 4 + 3 = 19, within the 32 floats of the
    // tests.
    for (int g = 0; g < groups; ++g) f.indices.push_back(static_cast<uint16_t>(f.stride() == 4 ? 4 * g : 3 * g));
    uint16_t time = 0;
    // Each key is 1 to 3 later than the one before, so two samples never share a time and the
    // blend never divides by zero.
    for (int k = 1; k < samples; ++k) f.keys.push_back(time = static_cast<uint16_t>(time + 1 + rng() % 3));
    f.keys.push_back(0xFFFF);  // never read
    // Encoding comes last because the record takes the addresses of the store and the keys.
    // Returning the fixture by move keeps the vectors' memory, so they remain valid.
    f.encode();
    return f;
}

struct DeltaChanTest : VexoTest {
    void SetUp() override {
        VexoTest::SetUp();
        Initializer::InitInternal(65536, true);
    }
    void TearDown() override {
        ShutDown();
        VexoTest::TearDown();
    }
    FnDeltaValues *make(Fixture &f) {
        auto *anim = static_cast<FnDeltaValues *>(MemoryPoolManager::NewFnAnim(static_cast<AnimTypeId::Type>(f.type)));
        EXPECT_NE(anim, nullptr);
        anim->SetAnimMemoryMap(f.map());
        return anim;
    }
};

TEST_F(DeltaChanTest, RandomWalksMatchAFromScratchDecode) {
    std::mt19937 rng(64);
    for (int round = 0; round < 40; ++round) {
        for (uint16_t type : {10, 11, 12, 13}) {
            Fixture f = randomFixture(rng, type);
            FnDeltaValues *anim = make(f);
            float t = 0;
            int usage = -1;
            size_t blocks = 0;
            for (int step = 0; step < 150; ++step) {
                // The walk mixes steps forward and back, half frames, repeats of the same time and
                // jumps from -4 to 65.9, which reach past both ends.
                switch (rng() % 6) {
                    case 0: t += 1; break;
                    case 1: t += static_cast<float>(rng() % 100) / 100.0f; break;
                    case 2: t -= 1; break;
                    case 3: t = static_cast<float>(rng() % 700) / 10.0f - 4; break;
                    case 4: t = std::floor(t) + 0.5f; break;
                    default: break;
                }
                alignas(16) float got[32], want[32];
                // Both arrays start with the same marks, so the comparison also catches a write to
                // an output that no index names.
                for (int i = 0; i < 32; ++i) got[i] = want[i] = -1.0f - static_cast<float>(i);
                EXPECT_TRUE(anim->EvalSQT(t, got, nullptr));
                f.reference(t, want);
                ASSERT_EQ(memcmp(got, want, sizeof got), 0) << "type " << type << " width " << int(f.width)
                                                            << " time " << t << " step " << step;
                // The first evaluation may allocate the decode buffer; the ones after it must not
                // allocate.
                if (step == 0) usage = GetMemoryUsage(), blocks = vexoenv::live().size();
            }
            EXPECT_EQ(GetMemoryUsage(), usage);
            EXPECT_EQ(vexoenv::live().size(), blocks);
            float length = 0;
            EXPECT_TRUE(anim->GetLength(length));
            // The length is one more than the time of the last sample: the sample count, or the
            // last key in use plus 1.
            EXPECT_EQ(length, type < 12 ? f.samples() : f.keys[f.samples() - 2] + 1);
            EXPECT_TRUE(anim->Check(32));
            // The last group needs its index plus the stride in floats, and this is one fewer.
            EXPECT_FALSE(anim->Check(f.indices.back() + f.stride() - 1));
            MemoryPoolManager::ReleaseFnAnim(anim);
        }
    }
}

TEST_F(DeltaChanTest, FourBitRowsOfAnOddCountEndOnALowHalf) {
    Fixture f;
    f.width = 4;
    f.values.assign(5, {0, 1, 0});
    f.rows = {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}};
    f.indices = {0, 1, 2, 3, 4};
    f.encode();
    const auto *store = reinterpret_cast<const DeltaCompressedData *>(f.store.data());
    // Five 4-bit codes are 20 bits, rounded up to 3 whole bytes.
    EXPECT_EQ(store->RowBytes(), 3);
    // The rows follow a 4-byte header and 12 bytes for each of the five values.
    const uint8_t *rows = f.store.data() + 4 + 12 * 5;
    EXPECT_EQ(rows[2], 0x05);  // value 4 low, high half unused
    EXPECT_EQ(rows[3], 0x76);  // the next row starts on the next byte
    EXPECT_EQ(store->Code(1, 4), 10u);
    // With scale 1 and start and offset 0, value 4 adds 5 from the first row and 10 from the
    // second.
    EXPECT_EQ(store->DecompressValue(4, 0, 2, 0), 15.0f);
}

TEST_F(DeltaChanTest, RebindingKeepsTheBufferOnlyForASmallerStore) {
    std::mt19937 rng(3);
    Fixture big = randomFixture(rng, 10), same = big, small = big;
    small.values.resize(big.values.size() > 1 ? big.values.size() - 1 : 1);
    for (auto &row : small.rows) row.resize(small.values.size());
    small.indices.resize(small.values.size());
    // The copies still carry records that point to the store of big, so both are encoded again
    // before they are bound.
    same.encode(), small.encode();
    FnDeltaValues *anim = make(big);
    float out[32] = {};
    anim->EvalSQT(0, out, nullptr);
    size_t blocks = vexoenv::live().size();
    int usage = GetMemoryUsage();
    anim->SetAnimMemoryMap(small.map());
    EXPECT_EQ(GetMemoryUsage(), usage);  // kept
    anim->SetAnimMemoryMap(same.map());  // not smaller than the small store: a new block, from the free list
    EXPECT_EQ(vexoenv::live().size(), blocks);
    // The buffer last held values of another store, so this result is right only if decoding
    // starts afresh from the one now bound.
    anim->EvalSQT(1.5f, out, nullptr);
    float want[32] = {};
    same.reference(1.5f, want);
    EXPECT_EQ(memcmp(out, want, sizeof out), 0);
    MemoryPoolManager::ReleaseFnAnim(anim);
}
}  // namespace
