// The allocator beside the C library's malloc/free on one mixed workload of
// sizes and lifetimes: BM_MemAlloc and BM_Malloc run the same operations, so
// their times give the ratio directly.  BM_MemAllocVsMalloc holds a steady
// number of live blocks (free one at random, allocate one) in both and
// prints the ratio itself.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/versus.h"
#include "core/mem.h"
#include "platform/memory/eemap.h"

namespace {

constexpr int kSlots = 1024;
constexpr int kOps = 1 << 15;

// Each operation replaces the block in one slot with a new one: short-lived
// blocks come from a small group of hot slots, long-lived ones from the rest.
struct Op {
    uint16_t slot;
    int32_t size;
};

const std::vector<Op> &workload() {
    static const std::vector<Op> ops = [] {
        std::vector<Op> v;
        v.reserve(kOps);
        uint32_t s = 12345;
        auto next = [&s](uint32_t n) {
            s = s * 1664525u + 1013904223u;
            return (s >> 8) % n;
        };
        for (int i = 0; i < kOps; i++) {
            uint32_t kind = next(100);
            int32_t size;
            if (kind < 70)
                size = 16 + static_cast<int32_t>(next(113));  // small records
            else if (kind < 95)
                size = 128 + static_cast<int32_t>(next(3969));  // buffers
            else
                size = 4096 + static_cast<int32_t>(next(61441));  // images
            uint16_t slot = next(4) ? static_cast<uint16_t>(next(64)) : static_cast<uint16_t>(next(kSlots));
            v.push_back({slot, size});
        }
        return v;
    }();
    return ops;
}

// Class 0 over main memory, unless the program has made it already.
void ensureRam() {
    if (!memclass[0])
        MEM_initadr(EEMAP_ptr(EEMAP_ramBase()), static_cast<int32_t>(EEMAP_ramEnd() - EEMAP_ramBase()));
}

void BM_MemAlloc(benchmark::State &state) {
    ensureRam();
    const std::vector<Op> &ops = workload();
    void *slots[kSlots] = {};
    for (auto _ : state) {
        for (const Op &op : ops) {
            MEM_free(slots[op.slot]);
            slots[op.slot] = MEM_alloc("bench", op.size, 0);
            benchmark::DoNotOptimize(slots[op.slot]);
        }
        for (void *&p : slots) {
            MEM_free(p);
            p = nullptr;
        }
    }
    state.SetItemsProcessed(state.iterations() * kOps);
}
BENCHMARK(BM_MemAlloc);

void BM_Malloc(benchmark::State &state) {
    const std::vector<Op> &ops = workload();
    void *slots[kSlots] = {};
    for (auto _ : state) {
        for (const Op &op : ops) {
            free(slots[op.slot]);
            slots[op.slot] = malloc(static_cast<size_t>(op.size));
            benchmark::DoNotOptimize(slots[op.slot]);
        }
        for (void *&p : slots) {
            free(p);
            p = nullptr;
        }
    }
    state.SetItemsProcessed(state.iterations() * kOps);
}
BENCHMARK(BM_Malloc);

// A realistic request size: mostly small records, some buffers, a few images.
int32_t realisticSize(uint32_t r) {
    const uint32_t kind = r % 100, v = r / 100;
    if (kind < 70) return 16 + static_cast<int32_t>(v % 113);
    if (kind < 95) return 128 + static_cast<int32_t>(v % 3969);
    return 4096 + static_cast<int32_t>(v % 28673);
}

void BM_MemAllocVsMalloc(benchmark::State &state) {
    ensureRam();
    const int live = static_cast<int>(state.range(0));
    constexpr int kBatch = 4096;
    std::vector<Op> ops(kBatch);
    uint32_t s = 777;
    auto next = [&s] {
        s = s * 1664525u + 1013904223u;
        return s >> 4;
    };
    for (Op &op : ops) {
        op.slot = static_cast<uint16_t>(next() % static_cast<uint32_t>(live));
        op.size = realisticSize(next());
    }
    std::vector<void *> ours(static_cast<size_t>(live)), theirs(static_cast<size_t>(live));
    for (int i = 0; i < live; i++) {
        const int32_t size = realisticSize(next());
        ours[static_cast<size_t>(i)] = MEM_alloc("bench", size, 0);
        theirs[static_cast<size_t>(i)] = malloc(static_cast<size_t>(size));
    }
    // Each side's batch is a function of its own, so that a profile can
    // count one side alone.
    BENCH_versus(
        state,
        [&]() __attribute__((noinline)) {
            for (const Op &op : ops) {
                MEM_free(ours[op.slot]);
                ours[op.slot] = MEM_alloc("bench", op.size, 0);
                benchmark::DoNotOptimize(ours[op.slot]);
            }
        },
        [&]() __attribute__((noinline)) {
            for (const Op &op : ops) {
                free(theirs[op.slot]);
                theirs[op.slot] = malloc(static_cast<size_t>(op.size));
                benchmark::DoNotOptimize(theirs[op.slot]);
            }
        });
    for (int i = 0; i < live; i++) {
        MEM_free(ours[static_cast<size_t>(i)]);
        free(theirs[static_cast<size_t>(i)]);
    }
}
BENCHMARK(BM_MemAllocVsMalloc)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime();

}  // namespace


// The save file's CRC-16 (MEM_crc16, one table step per byte) over a whole
// 433,876-byte save file, beside copying the same bytes and beside a
// slicing-by-8 CRC of the same polynomial: the price of the header load's
// re-verification of a card.
namespace {

constexpr size_t kSaveFile = 433876;

const std::vector<uint8_t> &saveImage() {
    static const std::vector<uint8_t> image = [] {
        std::vector<uint8_t> b(kSaveFile);
        uint32_t s = 99;
        for (uint8_t &c : b) {
            s = s * 1664525u + 1013904223u;
            c = static_cast<uint8_t>(s >> 24);
        }
        return b;
    }();
    return image;
}

struct Slicing8 {
    uint16_t table[8][256];
    Slicing8() {
        for (uint32_t i = 0; i < 256; i++) {
            uint32_t c = i;
            for (int b = 0; b < 8; b++) c = (c & 1) ? (c >> 1) ^ 0xA001u : c >> 1;
            table[0][i] = static_cast<uint16_t>(c);
        }
        for (int k = 1; k < 8; k++)
            for (uint32_t i = 0; i < 256; i++)
                table[k][i] = static_cast<uint16_t>((table[k - 1][i] >> 8) ^ table[0][table[k - 1][i] & 0xFF]);
    }
    uint32_t crc(const uint8_t *p, size_t n, uint32_t crc) const {
        while (n >= 8) {
            uint32_t lo = (p[0] | p[1] << 8) ^ crc;
            crc = table[7][lo & 0xFF] ^ table[6][lo >> 8] ^ table[5][p[2]] ^ table[4][p[3]] ^ table[3][p[4]] ^
                  table[2][p[5]] ^ table[1][p[6]] ^ table[0][p[7]];
            p += 8;
            n -= 8;
        }
        while (n--) crc = (crc >> 8) ^ table[0][(crc ^ *p++) & 0xFF];
        return crc;
    }
};

void BM_SaveCrcVsMemcpy(benchmark::State &state) {
    const std::vector<uint8_t> &in = saveImage();
    std::vector<uint8_t> out(in.size());
    BENCH_versus(
        state,
        [&] { benchmark::DoNotOptimize(MEM_crc16(in.data(), static_cast<int32_t>(in.size()), 64490)); },
        [&] {
            std::memcpy(out.data(), in.data(), in.size());
            benchmark::ClobberMemory();
        });
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}
BENCHMARK(BM_SaveCrcVsMemcpy)->UseManualTime();

void BM_SaveCrcVsSlicing8(benchmark::State &state) {
    static const Slicing8 peer;
    const std::vector<uint8_t> &in = saveImage();
    if (peer.crc(in.data(), in.size(), 64490) != MEM_crc16(in.data(), static_cast<int32_t>(in.size()), 64490))
        state.SkipWithError("the CRCs differ");
    BENCH_versus(
        state,
        [&] { benchmark::DoNotOptimize(MEM_crc16(in.data(), static_cast<int32_t>(in.size()), 64490)); },
        [&] { benchmark::DoNotOptimize(peer.crc(in.data(), in.size(), 64490)); });
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}
BENCHMARK(BM_SaveCrcVsSlicing8)->UseManualTime();

}  // namespace
