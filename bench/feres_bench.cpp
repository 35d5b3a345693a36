// The front end's texture lookups and file cache: FETEXMGR_getDescriptor on
// 400 registered images beside std::map on the same keys, and the cache's
// worst case (a full 409,600-byte cache where every load evicts the oldest
// copies and moves the rest down) beside memmove of the cache's bytes.
// "time_ratio" is ours over the peer's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/benchrunner.h"
#include "bench/versus.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/feeng/feres.h"
#include "core/mem.h"
#include "core/shape.h"
#include "tools/lib/shapewriter.h"

namespace {

constexpr int kImages = 400;

// Packs the four decimal digits of i as characters, first digit in the top byte: 7 becomes "0007"
// and then 0x30303037. Needs i from 0 to 9999, since a longer number would be cut to its first
// four digits.
uint32_t idOf(int i) {
    char n[5];
    std::snprintf(n, sizeof n, "%04d", i);
    return static_cast<uint32_t>(n[0]) << 24 | static_cast<uint32_t>(n[1]) << 16 | static_cast<uint32_t>(n[2]) << 8 |
           static_cast<uint32_t>(n[3]);
}

std::string lower(std::string s) {
    // The cast to unsigned char matters because tolower is undefined for negative values other
    // than EOF.
    for (char &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void BM_TextureLookup(benchmark::State &state) {
    BENCH_runner();
    FEENGINE_setIngame(0);
    FERES_initFEMemory(512000);
    FETEXMGR_init(450);
    SHAPEFILEDESC f;
    for (int i = 0; i < kImages; ++i) {
        SHAPEIMAGE s;
        char name[5];
        std::snprintf(name, sizeof name, "%04d", i);
        s.name = name;
        s.type = SHAPE_TYPE32;
        s.w = s.h = 1;
        s.pixels.assign(4, 0);
        char comment[32];
        // Image 27 gets "tex07.ssh,27,400". The 400 images share 20 file names, 20 images to a
        // name, so a name alone does not identify an image.
        std::snprintf(comment, sizeof comment, "tex%02d.ssh,%d,%d", i % 20, i, kImages);
        SHAPEATTACHMENT c;
        c.type = SHAPE_COMMENT;
        // The + 1 keeps the terminating zero in the attachment.
        c.data.assign(comment, comment + std::strlen(comment) + 1);
        s.chain.push_back(c);
        f.shapes.push_back(s);
    }
    std::vector<uint8_t> bytes;
    SHAPEWRITER_build(f, bytes);
    void *file = MEM_alloc("bench art", static_cast<int32_t>(bytes.size()), 0);
    std::memcpy(file, bytes.data(), bytes.size());
    std::map<std::pair<uint32_t, std::string>, FETEXDESC *> peer;
    std::vector<std::pair<uint32_t, std::string>> keys;
    for (int i = 0; i < kImages; ++i) {
        char name[16];
        // Upper case here, while the names inside the shape comments are lower case. The map folds
        // case through lower() both when filled and at each lookup, so its timed side includes
        // that string work.
        std::snprintf(name, sizeof name, "TEX%02d.SSH", i % 20);
        FETEXDESC *d = FETEXMGR_registerTexture("art", file, idOf(i), i, 1);
        keys.emplace_back(idOf(i), name);
        peer[{idOf(i), lower(name)}] = d;
    }
    // Both sides add to this sum, and DoNotOptimize consumes it after the run, which keeps the
    // lookups from being removed as unused.
    size_t found = 0;
    BENCH_versus(
        state,
        [&] {
            for (const auto &k : keys) found += FETEXMGR_getDescriptor(k.second.c_str(), k.first) != nullptr;
        },
        [&] {
            for (const auto &k : keys) found += peer.count({k.first, lower(k.second)});
        });
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kImages);
    // The textures were registered from this file's memory, so they are purged before the block is
    // freed.
    FETEXMGR_purge();
    MEM_free(file);
    FERES_purgeFEMemory();
}
BENCHMARK(BM_TextureLookup)->UseManualTime();

// Files of 40,000 bytes, each loaded twice before the next: every new file
// outranks the oldest copy, which is evicted and the rest moved down.
std::vector<uint8_t> g_file(40000, 0x5A);
// Stands in for the disk: whatever the name, the result is a new block holding the same 40,000
// bytes, or null when the allocation fails.
void *serve(const char *name, uint32_t flags) {
    void *b = MEM_alloc(name, static_cast<int32_t>(g_file.size()), flags);
    if (b) std::memcpy(b, g_file.data(), g_file.size());
    return b;
}

void BM_CacheEviction(benchmark::State &state) {
    BENCH_runner();
    FEENGINE_setIngame(0);
    FERES_setLoadfunc(0, serve);
    FERES_initFEMemory(512000);
    std::vector<uint8_t> a(FERES_CACHEBYTES), b(FERES_CACHEBYTES);
    // Lives outside the timed lambda, so the names run on from one iteration to the next, f000000
    // to f000059 and round again. Those 60 files come to 2,400,000 bytes, nearly six times the
    // cache.
    int next = 0;
    BENCH_versus(
        state,
        [&] {
            for (int k = 0; k < 16; ++k) {
                char name[24];
                std::snprintf(name, sizeof name, "f%06d", next++ % 60);
                // Each loaded address is released at once, so the loop itself holds no file while
                // it asks for the next.
                for (int t = 0; t < 2; ++t) FERES_purgememadr(FERES_loadFileadraPath(0, name, 0x80000000u, 0, 0));
            }
        },
        [&] {
            // One move of the whole cache size for each of the 16 new names, 6,553,600 bytes in an
            // iteration.
            for (int k = 0; k < 16; ++k) std::memmove(a.data(), b.data(), a.size());
            benchmark::DoNotOptimize(a.data());
        });
    FERES_purgeFEMemory();
    FERES_setLoadfunc(0, nullptr);
}
BENCHMARK(BM_CacheEviction)->UseManualTime();

}  // namespace
