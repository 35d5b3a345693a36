// Refpack decode and encode throughput beside zlib (level 6) and LZ4 on the
// same inputs, with memcpy of the same size as the upper limit.  Each run is
// labelled with its input; "ratio" is the unpacked size over the packed size.
// The inputs are real kinds of data: the project's own sources and program,
// float arrays and an image made here, fixed-size records and noise.  The
// Vs benchmarks time the decoders side by side and print the time ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "bench/versus.h"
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
// The full size of an input. The generated ones fill it exactly; sources and program may be
// shorter.
constexpr size_t SIZE = 256 * 1024;
// Must equal the number of entries that input() pushes, since the benchmarks use 0 to KINDS - 1 as
// unchecked indexes.
constexpr int KINDS = 6;

// The coder takes its working tables from memory class 0.
void ensureclass0() {
    // Only a class that is not set up yet is initialised, so this can be called by several
    // benchmarks in one run without resetting the heap.
    if (!memclass[0])
        MEM_initadr(EEMAP_ptr(EEMAP_ramBase()), static_cast<int32_t>(EEMAP_ramEnd() - EEMAP_ramBase()));
}

// A file that cannot be opened yields an empty vector, not an error.
Bytes readfile(const std::filesystem::path &path) {
    std::ifstream f(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The project's own sources, in name order, up to SIZE bytes.
Bytes makesources() {
    std::vector<std::filesystem::path> files;
    for (const char *dir : {"core", "platform/kernel", "cmn", "tools/lib"}) {
        const std::filesystem::path root = std::filesystem::path(QURO_SOURCE_DIR) / dir;
        if (!std::filesystem::exists(root)) continue;
        for (const auto &e : std::filesystem::recursive_directory_iterator(root))
            if (e.is_regular_file() && (e.path().extension() == ".cpp" || e.path().extension() == ".h"))
                files.push_back(e.path());
    }
    // Directory iteration has no fixed order; sorting makes the same tree give the same bytes each
    // time.
    std::sort(files.begin(), files.end());
    Bytes b;
    for (const auto &path : files) {
        const Bytes f = readfile(path);
        b.insert(b.end(), f.begin(), f.end());
        if (b.size() >= SIZE) break;
    }
    // The last file read usually overshoots and is cut here. The min keeps a small tree from being
    // padded with zeros, which would flatter the ratios.
    b.resize(std::min(b.size(), SIZE));
    return b;
}

// This benchmark's own program image.
Bytes makeprogram() {
    // On Linux this path leads to the running executable; where it does not exist the input is
    // empty.
    Bytes b = readfile("/proc/self/exe");
    b.resize(std::min(b.size(), SIZE));
    return b;
}

// Float arrays as animation data holds them: smooth channels sampled per
// frame, with a little jitter.
Bytes makefloats(std::mt19937 &rng) {
    Bytes b(SIZE);
    std::uniform_real_distribution<float> jitter(-0.001f, 0.001f);
    const size_t n = SIZE / 4;
    for (size_t i = 0; i < n; i++) {
        // Twelve channels are interleaved: float 25 is channel 1 of frame 2. Neighbouring samples
        // of one channel therefore lie 48 bytes apart.
        const size_t channel = i % 12, frame = i / 12;
        // Higher channels swing both faster and wider; channel 11 has twelve times the frequency
        // and amplitude of channel 0.
        const float v = std::sin(0.05f * float(frame) * float(channel + 1)) * float(channel + 1) + jitter(rng);
        std::memcpy(&b[i * 4], &v, 4);
    }
    return b;
}

// A 256 x 256 RGBA image: gradients, flat shapes and some noise.
Bytes makeimage(std::mt19937 &rng) {
    Bytes b(SIZE);
    for (uint32_t y = 0; y < 256; y++)
        for (uint32_t x = 0; x < 256; x++) {
            uint8_t *p = &b[(y * 256 + x) * 4];
            // x and y are unsigned, so x - 80 wraps for x below 80, but the square is still right
            // modulo 2^32: x = 70 gives 100.
            const bool disc = (x - 80) * (x - 80) + (y - 90) * (y - 90) < 40 * 40;
            const bool box = x > 150 && x < 230 && y > 140 && y < 220;
            p[0] = disc ? 220 : box ? 30 : uint8_t(x);
            p[1] = disc ? 40 : box ? 200 : uint8_t(y);
            // This is the only channel with noise, 0 to 3 added to a diagonal gradient; the cast
            // wraps sums above 255.
            p[2] = uint8_t((x + y) / 2 + (rng() % 4));
            p[3] = 255;
        }
    return b;
}

// 32-byte records of slowly changing fields, like a table of players.
Bytes makerecords(std::mt19937 &rng) {
    Bytes b(SIZE);
    int32_t x = 0, y = 0;
    // 32 divides SIZE, so the loop fills 8192 whole records and leaves no tail.
    for (size_t at = 0, id = 0; at + 32 <= SIZE; at += 32, id++) {
        // Each step is between -32 and 31, so x and y drift and their high bytes seldom change.
        x += int32_t(rng() % 64) - 32;
        y += int32_t(rng() % 64) - 32;
        // The mix covers a counter, two drifting values, a noisy one, one that changes every
        // eleven records (id 0 to 10 give 0, id 11 gives 1) and three constants.
        const int32_t fields[8] = {int32_t(id), x, y, int32_t(rng() % 100), 0, int32_t(id / 11), 1, -1};
        std::memcpy(&b[at], fields, 32);
    }
    return b;
}

// Keeps the low byte of each draw. Such data hardly compresses, so a packed form can be larger
// than the input and its ratio fall below 1.
Bytes makerandom(std::mt19937 &rng) {
    Bytes b(SIZE);
    for (auto &v : b) v = uint8_t(rng());
    return b;
}

// One input with its refpack form, which input() fills in after the raw data is made.
struct INPUT {
    const char *name;
    Bytes data;
    Bytes refpacked;
};

// Builds all inputs on the first call and returns them by reference from then on. Benchmarks call
// it before their timed loop, so neither the making nor the first packing is measured.
const INPUT &input(int64_t kind) {
    static std::vector<INPUT> inputs = [] {
        ensureclass0();
        // One generator with a fixed seed serves all the makers in turn. Changing their order, or
        // the number of draws in one, changes the data of those after it.
        std::mt19937 rng(1234);
        std::vector<INPUT> v;
        v.push_back({"sources", makesources(), {}});
        v.push_back({"program", makeprogram(), {}});
        v.push_back({"floats", makefloats(rng), {}});
        v.push_back({"image", makeimage(rng), {}});
        v.push_back({"records", makerecords(rng), {}});
        v.push_back({"random", makerandom(rng), {}});
        for (INPUT &in : v) {
            const int32_t n = static_cast<int32_t>(in.data.size());
            // The first call has no destination and serves to get the packed size; the second
            // writes into a buffer of exactly that size.
            in.refpacked.resize(REF_encode(in.data.data(), n, nullptr));
            REF_encode(in.data.data(), n, in.refpacked.data());
        }
        return v;
    }();
    return inputs[kind];
}

// Counts unpacked bytes for packing and unpacking alike, so the throughputs of all coders compare
// directly. 262,144 bytes packed into 65,536 give a ratio of 4.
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
    // Nothing is packed here, so the input's own size goes in and the ratio is 1.
    finish(state, in, in.data.size());
}
BENCHMARK(BM_memcpy)->DenseRange(0, KINDS - 1);

// out must already have the unpacked size, because its size is passed as the room available. The
// two barriers keep the compiler from dropping a decode whose result is not read.
void refdecode(const INPUT &in, Bytes &out) {
    benchmark::DoNotOptimize(REF_unpack(in.refpacked.data(), static_cast<int32_t>(in.refpacked.size()), out.data(),
                                        static_cast<int32_t>(out.size())));
    benchmark::ClobberMemory();
}

// The refpack decoder timed beside another decoder on the same input.
void versusdecoder(benchmark::State &state, Bytes (*packer)(const INPUT &), void (*decoder)(const Bytes &, Bytes &)) {
    // The packer runs once, before timing; only the two decoders are measured. Each writes its own
    // buffer, so that both results can be checked afterwards.
    const INPUT &in = input(state.range(0));
    const Bytes packed = packer(in);
    Bytes ours(in.data.size()), theirs(in.data.size());
    BENCH_versus(state, [&] { refdecode(in, ours); }, [&] { decoder(packed, theirs); });
    // The check comes after the timing and sees the output of the last decode on each side.
    if (ours != in.data || theirs != in.data) state.SkipWithError("round trip differs");
    state.SetLabel(in.name);
}

void BM_refpack_decode(benchmark::State &state) {
    const INPUT &in = input(state.range(0));
    Bytes out(in.data.size());
    for (auto _ : state) refdecode(in, out);
    if (out != in.data) state.SkipWithError("refpack round trip differs");
    finish(state, in, in.refpacked.size());
}
BENCHMARK(BM_refpack_decode)->DenseRange(0, KINDS - 1);

void BM_refpack_encode(benchmark::State &state) {
    const INPUT &in = input(state.range(0));
    // Sized to what input() packed, which is enough only because the same input packs to the same
    // length each time.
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
BENCHMARK(BM_refpack_encode)->DenseRange(0, KINDS - 1)->Unit(benchmark::kMillisecond);

#ifdef QURO_BENCH_ZLIB
// compressBound gives the worst case for the buffer. n goes in as the room available and comes
// back as the length used, hence the resize.
Bytes deflated(const INPUT &in) {
    uLongf n = compressBound(in.data.size());
    Bytes out(n);
    compress2(out.data(), &n, in.data.data(), in.data.size(), 6);
    out.resize(n);
    return out;
}

// uncompress overwrites n with the bytes it wrote, so n is set afresh from out on each call.
void inflate(const Bytes &packed, Bytes &out) {
    uLongf n = out.size();
    benchmark::DoNotOptimize(uncompress(out.data(), &n, packed.data(), packed.size()));
    benchmark::ClobberMemory();
}

void BM_zlib_inflate(benchmark::State &state) {
    const INPUT &in = input(state.range(0));
    const Bytes packed = deflated(in);
    Bytes out(in.data.size());
    for (auto _ : state) inflate(packed, out);
    if (out != in.data) state.SkipWithError("zlib round trip differs");
    finish(state, in, packed.size());
}
BENCHMARK(BM_zlib_inflate)->DenseRange(0, KINDS - 1);

// Both functions work on the same format: what deflated() packs, inflate() unpacks.
void BM_RefpackDecodeVsZlib(benchmark::State &state) { versusdecoder(state, deflated, inflate); }
BENCHMARK(BM_RefpackDecodeVsZlib)->DenseRange(0, KINDS - 1)->UseManualTime();

void BM_zlib_deflate(benchmark::State &state) {
    const INPUT &in = input(state.range(0));
    Bytes out(compressBound(in.data.size()));
    uLongf n = 0;
    for (auto _ : state) {
        // Reset in each pass, because compress2 replaced it with the packed length and would take
        // that as the room for the next one.
        n = out.size();
        benchmark::DoNotOptimize(compress2(out.data(), &n, in.data.data(), in.data.size(), 6));
        benchmark::ClobberMemory();
    }
    finish(state, in, n);
}
BENCHMARK(BM_zlib_deflate)->DenseRange(0, KINDS - 1)->Unit(benchmark::kMillisecond);

// A saved game's slot of the save file (78,248 bytes: an options record, a
// competition block of mostly empty tables with a run of results, and a
// database-change record of a few blocks and zeros), packed and unpacked by
// refpack beside zlib at levels 1 and 6 on the same buffer.
const Bytes &saveslot() {
    static const Bytes slot = [] {
        Bytes b(78248, 0);
        std::mt19937 rng(77);
        for (size_t i = 0; i < 956; i++) b[i] = static_cast<uint8_t>(rng() % 5);
        // 380 byte pairs from offset 2956 to 3715, with small values: 0 to 3, then 0 to 2.
        for (size_t i = 956 + 2000; i < 956 + 2000 + 760; i += 2) {
            b[i] = static_cast<uint8_t>(rng() % 4);
            b[i + 1] = static_cast<uint8_t>(rng() % 3);
        }
        // 960 records of 28 bytes, of which the first six hold values from 0 to 15 and the other
        // 22 stay zero.
        for (size_t i = 956 + 6000; i < 956 + 6000 + 26880; i += 28)
            for (size_t k = 0; k < 6; k++) b[i + k] = static_cast<uint8_t>(rng() % 16);
        // 3000 bytes of full noise, the part that compresses worst; from offset 41,564 to the end
        // the slot is zero.
        for (size_t i = 38564; i < 38564 + 3000; i++) b[i] = static_cast<uint8_t>(rng());
        return b;
    }();
    return slot;
}

void BM_SlotEncodeVsDeflate(benchmark::State &state) {
    // Needed here because this benchmark does not go through input(), which otherwise sets up the
    // coder's memory.
    ensureclass0();
    const Bytes &in = saveslot();
    const int level = static_cast<int>(state.range(0));
    // REF_encode is not told how much room it has, so its buffer is made twice the input's size
    // beforehand.
    Bytes ours(in.size() * 2), theirs(compressBound(in.size()));
    int32_t n = 0;
    uLongf z = 0;
    BENCH_versus(
        state,
        [&] {
            n = REF_encode(in.data(), static_cast<int32_t>(in.size()), ours.data());
            benchmark::ClobberMemory();
        },
        [&] {
            // Must be the full room again before each call, as compress2 leaves the packed length
            // in it.
            z = theirs.size();
            compress2(theirs.data(), &z, in.data(), in.size(), level);
            benchmark::ClobberMemory();
        });
    // n and z keep the lengths from the last run on each side.
    state.counters["ratio"] = double(in.size()) / double(n);
    state.counters["peer_ratio"] = double(in.size()) / double(z);
}
BENCHMARK(BM_SlotEncodeVsDeflate)->Arg(1)->Arg(6)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SlotDecodeVsInflate(benchmark::State &state) {
    ensureclass0();
    const Bytes &in = saveslot();
    Bytes packed(in.size() * 2);
    // Packs into the oversized buffer, then cuts it to the returned length, so that REF_unpack is
    // given the true packed size.
    packed.resize(static_cast<size_t>(REF_encode(in.data(), static_cast<int32_t>(in.size()), packed.data())));
    uLongf z = compressBound(in.size());
    Bytes deflatedSlot(z);
    compress2(deflatedSlot.data(), &z, in.data(), in.size(), static_cast<int>(state.range(0)));
    deflatedSlot.resize(z);
    Bytes ours(in.size()), theirs(in.size());
    BENCH_versus(
        state,
        [&] {
            benchmark::DoNotOptimize(REF_unpack(packed.data(), static_cast<int32_t>(packed.size()), ours.data(),
                                                static_cast<int32_t>(ours.size())));
            benchmark::ClobberMemory();
        },
        [&] { inflate(deflatedSlot, theirs); });
    if (ours != in || theirs != in) state.SkipWithError("round trip differs");
}
BENCHMARK(BM_SlotDecodeVsInflate)->Arg(1)->Arg(6)->UseManualTime();
#endif

#ifdef QURO_BENCH_LZ4
// The worst-case size is reserved first and then cut to the length LZ4 returns.
Bytes lz4packed(const INPUT &in) {
    Bytes out(LZ4_compressBound(int(in.data.size())));
    out.resize(LZ4_compress_default(reinterpret_cast<const char *>(in.data.data()),
                                    reinterpret_cast<char *>(out.data()), int(in.data.size()), int(out.size())));
    return out;
}

// LZ4_decompress_safe writes no more than out.size() bytes, so out must have the unpacked size
// beforehand.
void lz4decode(const Bytes &packed, Bytes &out) {
    benchmark::DoNotOptimize(LZ4_decompress_safe(reinterpret_cast<const char *>(packed.data()),
                                                 reinterpret_cast<char *>(out.data()), int(packed.size()),
                                                 int(out.size())));
    benchmark::ClobberMemory();
}

void BM_lz4_decompress(benchmark::State &state) {
    const INPUT &in = input(state.range(0));
    const Bytes packed = lz4packed(in);
    Bytes out(in.data.size());
    for (auto _ : state) lz4decode(packed, out);
    if (out != in.data) state.SkipWithError("LZ4 round trip differs");
    finish(state, in, packed.size());
}
BENCHMARK(BM_lz4_decompress)->DenseRange(0, KINDS - 1);

// lz4packed() and lz4decode() form a pair, as deflated() and inflate() do for zlib.
void BM_RefpackDecodeVsLz4(benchmark::State &state) { versusdecoder(state, lz4packed, lz4decode); }
BENCHMARK(BM_RefpackDecodeVsLz4)->DenseRange(0, KINDS - 1)->UseManualTime();

void BM_lz4_compress(benchmark::State &state) {
    const INPUT &in = input(state.range(0));
    // At the bound LZ4 cannot run out of room, so even the random input packs.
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
BENCHMARK(BM_lz4_compress)->DenseRange(0, KINDS - 1);
#endif

}  // namespace

