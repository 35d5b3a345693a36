// Refpack decode and encode throughput beside zlib (level 6) and LZ4 on the
// same inputs, with memcpy of the same size as the upper limit.  Each run is
// labelled with its input; "ratio" is the unpacked size over the packed size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/mem.h"
#include "core/refpack.h"
#include "platform/memory/eemap.h"

#ifdef QURO_BENCH_ZLIB
#include <zlib.h>
#endif
#ifdef QURO_BENCH_LZ4
#include <lz4.h>
#endif

namespace {

using Bytes = std::vector<uint8_t>;
constexpr size_t SIZE = 256 * 1024;

// The coder takes its working tables from memory class 0.
void ensureclass0() {
    if (!memclass[0])
        MEM_initadr(EEMAP_ptr(EEMAP_ramBase()), static_cast<int32_t>(EEMAP_ramEnd() - EEMAP_ramBase()));
}

Bytes maketext(std::mt19937 &rng) {
    static const char *const words[] = {
        "the",    "ball",   "keeper", "passes", "to",      "a",       "striker", "who",    "shoots", "and",
        "scores", "corner", "free",   "kick",   "referee", "whistle", "half",    "time",   "crowd",  "cheers",
        "goal",   "line",   "cross",  "header", "over",    "bar",     "wide",    "saved",  "by",     "defender"};
    std::string t;
    while (t.size() < SIZE) {
        t += words[rng() % 30];
        t += (rng() % 9 == 0) ? ".\n" : " ";
    }
    return Bytes(t.begin(), t.begin() + SIZE);
}

// 32-byte records of slowly changing fields, like a table of players.
Bytes makerecords(std::mt19937 &rng) {
    Bytes b(SIZE);
    int32_t x = 0, y = 0;
    for (size_t at = 0, id = 0; at + 32 <= SIZE; at += 32, id++) {
        x += int32_t(rng() % 64) - 32;
        y += int32_t(rng() % 64) - 32;
        const int32_t fields[8] = {int32_t(id), x, y, int32_t(rng() % 100), 0, int32_t(id / 11), 1, -1};
        std::memcpy(&b[at], fields, 32);
    }
    return b;
}

Bytes makerandom(std::mt19937 &rng) {
    Bytes b(SIZE);
    for (auto &v : b) v = uint8_t(rng());
    return b;
}

struct INPUT {
    const char *name;
    Bytes data;
    Bytes refpacked;
};

const INPUT &input(int64_t kind) {
    static std::vector<INPUT> inputs = [] {
        ensureclass0();
        std::mt19937 rng(1234);
        std::vector<INPUT> v;
        v.push_back({"text", maketext(rng), {}});
        v.push_back({"records", makerecords(rng), {}});
        v.push_back({"random", makerandom(rng), {}});
        for (INPUT &in : v) {
            const int32_t n = static_cast<int32_t>(in.data.size());
            in.refpacked.resize(REF_encode(in.data.data(), n, nullptr));
            REF_encode(in.data.data(), n, in.refpacked.data());
        }
        return v;
    }();
    return inputs[kind];
}

void finish(benchmark::State &state, const INPUT &in, size_t packed) {
    state.SetLabel(in.name);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.data.size()));
    state.counters["ratio"] = double(in.data.size()) / double(packed);
}

void BM_memcpy(benchmark::State &state) {
    const INPUT &in = input(state.range(0));
    Bytes out(in.data.size());
    for (auto _ : state) {
        std::memcpy(out.data(), in.data.data(), in.data.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    finish(state, in, in.data.size());
}
BENCHMARK(BM_memcpy)->DenseRange(0, 2);

void BM_refpack_decode(benchmark::State &state) {
    const INPUT &in = input(state.range(0));
    Bytes out(in.data.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(unpackz(in.refpacked.data(), out.data()));
        benchmark::ClobberMemory();
    }
    if (out != in.data) state.SkipWithError("refpack round trip differs");
    finish(state, in, in.refpacked.size());
}
BENCHMARK(BM_refpack_decode)->DenseRange(0, 2);

void BM_refpack_encode(benchmark::State &state) {
    const INPUT &in = input(state.range(0));
    Bytes out(in.refpacked.size());
    int32_t n = 0;
    for (auto _ : state) {
        n = REF_encode(in.data.data(), static_cast<int32_t>(in.data.size()), out.data());
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    if (out != in.refpacked) state.SkipWithError("refpack output differs between runs");
    finish(state, in, size_t(n));
}
BENCHMARK(BM_refpack_encode)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

#ifdef QURO_BENCH_ZLIB
Bytes deflated(const INPUT &in) {
    uLongf n = compressBound(in.data.size());
    Bytes out(n);
    compress2(out.data(), &n, in.data.data(), in.data.size(), 6);
    out.resize(n);
    return out;
}

void BM_zlib_inflate(benchmark::State &state) {
    const INPUT &in = input(state.range(0));
    const Bytes packed = deflated(in);
    Bytes out(in.data.size());
    for (auto _ : state) {
        uLongf n = out.size();
        benchmark::DoNotOptimize(uncompress(out.data(), &n, packed.data(), packed.size()));
        benchmark::ClobberMemory();
    }
    if (out != in.data) state.SkipWithError("zlib round trip differs");
    finish(state, in, packed.size());
}
BENCHMARK(BM_zlib_inflate)->DenseRange(0, 2);

void BM_zlib_deflate(benchmark::State &state) {
    const INPUT &in = input(state.range(0));
    Bytes out(compressBound(in.data.size()));
    uLongf n = 0;
    for (auto _ : state) {
        n = out.size();
        benchmark::DoNotOptimize(compress2(out.data(), &n, in.data.data(), in.data.size(), 6));
        benchmark::ClobberMemory();
    }
    finish(state, in, n);
}
BENCHMARK(BM_zlib_deflate)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
#endif

#ifdef QURO_BENCH_LZ4
Bytes lz4packed(const INPUT &in) {
    Bytes out(LZ4_compressBound(int(in.data.size())));
    out.resize(LZ4_compress_default(reinterpret_cast<const char *>(in.data.data()),
                                    reinterpret_cast<char *>(out.data()), int(in.data.size()), int(out.size())));
    return out;
}

void BM_lz4_decompress(benchmark::State &state) {
    const INPUT &in = input(state.range(0));
    const Bytes packed = lz4packed(in);
    Bytes out(in.data.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(LZ4_decompress_safe(reinterpret_cast<const char *>(packed.data()),
                                                     reinterpret_cast<char *>(out.data()), int(packed.size()),
                                                     int(out.size())));
        benchmark::ClobberMemory();
    }
    if (out != in.data) state.SkipWithError("LZ4 round trip differs");
    finish(state, in, packed.size());
}
BENCHMARK(BM_lz4_decompress)->DenseRange(0, 2);

void BM_lz4_compress(benchmark::State &state) {
    const INPUT &in = input(state.range(0));
    Bytes out(LZ4_compressBound(int(in.data.size())));
    int n = 0;
    for (auto _ : state) {
        n = LZ4_compress_default(reinterpret_cast<const char *>(in.data.data()), reinterpret_cast<char *>(out.data()),
                                 int(in.data.size()), int(out.size()));
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    finish(state, in, size_t(n));
}
BENCHMARK(BM_lz4_compress)->DenseRange(0, 2);
#endif

}  // namespace

