// The front-end engine's frame on a heavy screen stack (5 screens, 200
// objects whose ticks route a message to a neighbour, drawn through the
// recording render placeholder), in microseconds per frame beside the
// 16.7 ms of a frame; and the id index's lookup beside std::lower_bound on
// the same ids.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "bench/benchrunner.h"
#include "bench/versus.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/feobj.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/rm/rmsimple.h"
#include "core/mem.h"

namespace {

// Builds one stack of five screens with 40 objects each and uses it for two measurements: a full
// frame of process, tick and draw, and id lookups on the top screen. The stack is made on first
// use and kept for the rest of the process, so the benchmarks share it in whichever order they
// run. Every object uses the same handler, which draws a quad or passes its tick along its single
// route to the next object of its screen.
constexpr int kScreens = 5, kPerScreen = 40;
constexpr double kFrameUs = 1e6 / 60.0;

// A draw ends here, and a tick goes out through the object's own routes; other messages take the
// engine's default handling.
int32_t benchHandler(FEOBJECT *o, int32_t message, uint32_t p1, uint32_t p2) {
    if (message == FEMSG_DRAW) {
        RMSIMPLE_drawQuadC(o->x, o->y, 0, o->width, o->height, 0xFF808080u, 0, 0);
        return 0;
    }
    if (message == FEMSG_TICK) return FEOBJ_deliverMessage(o, FEMSG_TICK, p1, p2);
    return FEOBJ_defaultMessage(o, message, p1, p2);
}

// The zeroed allocation leaves every field not set here at 0 or null. The route array has one
// entry, which routeCount must match, and the object is filled in before the screen gets it.
FEOBJECT *addObject(FESCREENREC *s, FEOBJID id, FEOBJID next) {
    auto *o = static_cast<FEOBJECT *>(std::calloc(1, sizeof(FEOBJECT)));
    o->id = id;
    o->flags = FEOBJ_HILITABLE;
    o->width = o->height = 16;
    o->handler = o->defaultHandler = benchHandler;
    o->routes = static_cast<FEROUTE *>(std::calloc(1, sizeof(FEROUTE)));
    o->routes[0] = FEROUTE{-1, -1, FEMSG_TICK, 0, 1, next, 280, 0, 1};
    o->routeCount = 1;
    FESCREEN_registerObject(s, o);
    return o;
}

// The heavy stack, built once.
std::vector<FEOBJID> &heavyStack() {
    static std::vector<FEOBJID> ids;
    if (!ids.empty()) return ids;
    BENCH_runner();  // the console memory
    FEENGINE_setIngame(1);
    FEENGINE_init();
    for (int s = 0; s < kScreens; ++s) {
        FESCREENREC *screen = FESCREEN_addScreen(0, "heavy");
        for (int i = 0; i < kPerScreen; ++i) {
            const FEOBJID id = FEOBJ_intToID(s * 100 + i);
            // Numbers step by 100 a screen, more than the 40 objects, so none repeat. The modulo
            // closes a ring within the screen: object 239 routes to 200, not to the next screen.
            addObject(screen, id, FEOBJ_intToID(s * 100 + (i + 1) % kPerScreen));
            ids.push_back(id);
        }
        // Prepares the screen's id lookup, so it comes after its last object is registered.
        FEOBJ_initFindObj(screen);
    }
    // std::lower_bound needs sorted ids, and the order in which they were made need not be the
    // order of the converted values.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// One frame in the engine's order, with the screens ticked from the top of the stack down before
// anything is drawn.
void frame() {
    FEENGINE_process();
    // The mode manager's screen tick, to every stacked screen.
    for (int i = FESCREEN_getNumScreens() - 1; i >= 0; --i) FESCREEN_messageProc(FESCREEN_getScreenPointer(i), FESMSG_TICK, 0, 1);
    FEENGINE_draw(0);
}

void BM_FrontEndFrame(benchmark::State &state) {
    // Called before the clock starts, so building the stack is not counted.
    heavyStack();
    double total = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    const double us = frames ? total * 1e6 / static_cast<double>(frames) : 0;
    state.counters["us_per_frame"] = us;
    state.counters["of_16.7ms_frame"] = us / kFrameUs;
}
BENCHMARK(BM_FrontEndFrame);

void BM_FindObjVsLowerBound(benchmark::State &state) {
    const std::vector<FEOBJID> &ids = heavyStack();
    FESCREENREC *top = FESCREEN_getScreenPointer(kScreens - 1);
    std::vector<FEOBJID> keys;
    // 7 and 40 share no factor, so the step visits all 40 ids once in a scattered order (400, 407,
    // ... 435, 402), and every lookup has a match.
    for (int i = 0; i < kPerScreen; ++i) keys.push_back(FEOBJ_intToID((kScreens - 1) * 100 + (i * 7) % kPerScreen));
    // Takes the 40 highest ids as the top screen's, which requires FEOBJ_intToID to keep the order
    // of the numbers. Both sides then search 40 ids for the same keys.
    std::vector<FEOBJID> same(ids.end() - kPerScreen, ids.end());
    BENCH_versus(
        state,
        [&] {
            for (FEOBJID k : keys) benchmark::DoNotOptimize(FEOBJ_findObj(top, k));
        },
        [&] {
            for (FEOBJID k : keys) benchmark::DoNotOptimize(std::lower_bound(same.begin(), same.end(), k));
        });
    // The measured times are for a batch of 40 lookups, so divide by this for one.
    state.counters["lookups_per_batch"] = static_cast<double>(keys.size());
}
BENCHMARK(BM_FindObjVsLowerBound)->UseManualTime();

}  // namespace
