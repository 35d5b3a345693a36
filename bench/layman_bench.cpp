// Screen loading from layouts: a 200-object layout with two group includes
// and a 100-image art file (count pass, read pass, build, texture
// registration) beside copying the same bytes in memory; and the layout's
// tag stream alone (the counting pass) in MB/s beside a memchr scan of the
// same bytes.  "time_ratio" is ours over the peer's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/benchrunner.h"
#include "bench/versus.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/felay.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/feeng/engine/layman.h"
#include "cmn/src/feeng/feres.h"
#include "core/mem.h"
#include "core/shape.h"
#include "tools/lib/blywriter.h"
#include "tools/lib/shapewriter.h"

namespace {

// Keeps a small file system in memory, keyed by full path, so that the screen loader is measured
// without disk access. setUp fills the map with three layouts and one art file, installs serve and
// exists as the resource system's hooks and only then starts that system; tearDown takes it all
// down again. Between the two, one benchmark loads and purges a whole screen per run, while the
// other loads a layout once and times only the counting over it.
std::map<std::string, std::vector<uint8_t>> g_files;

// Hands out a fresh copy in a MEM_alloc block, so the stored bytes stay intact for the next load.
// An unknown path or a failed allocation gives null.
void *serve(const char *name, uint32_t flags) {
    auto it = g_files.find(name);
    if (it == g_files.end()) return nullptr;
    void *b = MEM_alloc(name, static_cast<int32_t>(it->second.size()), flags);
    if (b) std::memcpy(b, it->second.data(), it->second.size());
    return b;
}
int32_t exists(const char *name) { return g_files.count(name) ? 1 : 0; }

// Two digits keep the name short and make it wrap at 100: object 130 with prefix "i" gets i30,
// which is one of the art file's image names i00 to i99. The ids of the 180 main objects therefore
// repeat from m00 after m99.
uint32_t idOf(const char *prefix, int i) {
    char n[8];
    std::snprintf(n, sizeof n, "%s%02d", prefix, i % 100);
    return BLY_id(n);
}

// Objects of a few kinds with the properties screens give them.
void objects(std::vector<BLYRECORD> &r, const char *prefix, int count) {
    // Each pass adds ten records, the object first and its nine properties after it, so 180
    // objects make 1,800 records.
    for (int i = 0; i < count; ++i) {
        const uint8_t type = static_cast<uint8_t>(i % 3 == 0 ? 0 : i % 3 == 1 ? 1 : 2);
        r.push_back(BLY_object(type));
        r.push_back(BLY_prop(18, {idOf(prefix, i)}));
        for (uint8_t tag : {34, 35, 33, 15}) r.push_back(BLY_prop(tag, {static_cast<uint32_t>(10 + i)}));
        r.push_back(BLY_text(9, "bench.ssh"));
        r.push_back(BLY_prop(23, {idOf("i", i)}));
        r.push_back(BLY_prop(27, {static_cast<uint32_t>(1000 + i)}));
        r.push_back(BLY_prop(208, {265, 0, 0, 0, 10006, 1, 0}));
    }
}

std::vector<uint8_t> layout(const char *artDir, std::vector<BLYRECORD> r) {
    BLYFILE f;
    f.artDir = artDir;
    f.records = std::move(r);
    std::vector<uint8_t> out;
    BLYWRITER_build(f, out);
    return out;
}

void setUp() {
    // The benchmark library may enter a benchmark function several times, so every set-up starts
    // from an empty map.
    g_files.clear();
    std::vector<BLYRECORD> main;
    objects(main, "m", 180);
    // The ids GRPA and GRPB match the names of the two files stored under common below. Their 10
    // objects each bring the 180 here to 200.
    for (const char *g : {"GRPA", "GRPB"})
        for (const BLYRECORD &x : {BLY_object('g'), BLY_prop(18, {BLY_id(g)}), BLY_prop(35, {0})}) main.push_back(x);
    std::vector<BLYRECORD> ga, gb;
    objects(ga, "a", 10);
    objects(gb, "b", 10);
    g_files["data\\feart\\bench.bly"] = layout("benchart", main);
    g_files["data\\feart\\common\\GRPA.bly"] = layout("COMMON", ga);
    g_files["data\\feart\\common\\GRPB.bly"] = layout("COMMON", gb);
    SHAPEFILEDESC art;
    for (int i = 0; i < 100; ++i) {
        SHAPEIMAGE s;
        char name[8];
        std::snprintf(name, sizeof name, "i%02d", i);
        s.name = name;
        s.type = SHAPE_TYPE32;
        s.w = s.h = 2;
        // Four 32-bit pixels of 2 x 2 take 16 bytes.
        s.pixels.assign(16, 0);
        s.reserved = 16 | 16u << 16;
        // Packs a cell of a 16-unit grid, x in the low half and y in the high half, 16 cells to a
        // row: image 37 gets x = 5 * 16 = 80 and y = 2 * 16 = 32.
        s.flags = static_cast<uint32_t>((i % 16) * 16) | static_cast<uint32_t>((i / 16) * 16) << 16;
        const std::string comment = "bench.ssh," + std::to_string(i) + ",100";
        SHAPEATTACHMENT c;
        c.type = SHAPE_COMMENT;
        c.data.assign(comment.begin(), comment.end());
        // The text is stored with its terminating zero, which the iterators above leave out.
        c.data.push_back(0);
        s.chain.push_back(c);
        art.shapes.push_back(s);
    }
    SHAPEIMAGE page;
    page.name = "XX00";
    page.type = SHAPE_TYPE4;
    page.w = page.h = 256;
    // At 4 bits a pixel a row of 256 takes 128 bytes.
    page.pixels.assign(256 * 128, 0);
    art.shapes.push_back(page);
    SHAPEWRITER_build(art, g_files["data\\feart\\benchart\\benchart.abg"]);
    FERES_setLoadfunc(0, serve);
    FERES_setLoadfunc(1, serve);
    FERES_setExistfunc(exists);
    FEENGINE_setIngame(0);
    FERES_init(220160, "data\\cmn\\fe\\", "data\\feart\\", "user\\");
    FERES_initFEMemory(512000);
    FETEXMGR_init(450);
}

// Goes backwards through setUp: textures, then the resource system, then the hooks, so that none
// still points at serve or exists afterwards.
void tearDown() {
    FETEXMGR_purge();
    FERES_exit();
    FERES_setLoadfunc(0, nullptr);
    FERES_setLoadfunc(1, nullptr);
    FERES_setExistfunc(nullptr);
}

void BM_ScreenLoad(benchmark::State &state) {
    BENCH_runner();
    setUp();
    size_t bytes = 0;
    for (const auto &f : g_files) bytes += f.second.size();
    std::vector<uint8_t> copy(bytes);
    int32_t built = 0;
    BENCH_versus(
        state,
        [&] {
            // Loading and purging are both inside the timed run, so that each run has to load the
            // screen anew. The object count is read before the uninit message, while the screen is
            // still up.
            FESCREENREC screen{};
            FERES_registerScreen("bench");
            FERES_loadScreen("bench", "");
            FELAY_loadLayout("bench", "", &screen);
            built += screen.count;
            FESCREEN_defMessageProc(&screen, FESMSG_UNINIT, 0, 0);
            FERES_purgeScreen();
            FERES_purgePath(1);
            FETEXMGR_purgeTextureGroup(1);
        },
        [&] {
            // Lays the files end to end in the buffer, which was sized to their sum.
            size_t at = 0;
            for (const auto &f : g_files) {
                std::memcpy(copy.data() + at, f.second.data(), f.second.size());
                at += f.second.size();
            }
            benchmark::DoNotOptimize(copy.data());
        });
    benchmark::DoNotOptimize(built);
    state.counters["objects"] = static_cast<double>(built) / static_cast<double>(state.iterations());
    tearDown();
}
BENCHMARK(BM_ScreenLoad)->UseManualTime();

void BM_TagStream(benchmark::State &state) {
    BENCH_runner();
    setUp();
    // The path must match a key from setUp exactly, since operator[] would add an empty file for
    // any other. The reference stays valid because tearDown leaves the map alone.
    const std::vector<uint8_t> &bytes = g_files["data\\feart\\common\\GRPA.bly"];
    FERES_registerScreen("GRPA");
    // Loaded once outside the timed part, so the figure covers the walk over the tags and not the
    // loading.
    FERES_loadScreen("GRPA", "common");
    int32_t counted = 0;
    size_t found = 0;
    BENCH_versus(
        state, [&] { counted += LAYMANcountBlyObjects("GRPA", "common"); },
        [&] {
            // A byte the layout does not hold: the scan runs to the end.
            found += std::memchr(bytes.data(), 0xFD, bytes.size()) != nullptr;
            benchmark::DoNotOptimize(found);
        });
    benchmark::DoNotOptimize(counted);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
    FERES_purgeScreen();
    tearDown();
}
BENCHMARK(BM_TagStream)->UseManualTime();

}  // namespace
