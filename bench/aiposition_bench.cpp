// The team positioning's whole tick (AIPOSITION_Update) on three states of
// the headless match (an attack in midfield: a carrier in the middle third;
// a loose ball; a breakaway), beside the same tick whose 6 x 6 marker
// assignment is a brute-force search over all 720 permutations.  The bench
// executable is linked with the assignment solver wrapped (see
// CMakeLists.txt), so that one switch picks the solver the tick calls.  Besides the ratio, "frame_share" is the tick's
// share of a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "bench/bruteassign.h"
#include "bench/versus.h"
#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/tact/assign.h"
#include "cmn/src/ai/tact/position/aidata.h"
#include "cmn/src/ai/tact/position/aiposition.h"
#include "bench/benchrunner.h"

namespace {
bool gBruteForce = false;
}  // namespace

// The linker sends every call of the solver here (--wrap).
extern "C" int32_t __real__Z25ASSIGNMENT_solveHungarianPKiiPi(const int32_t *matrix, int32_t n, int32_t *assignment);
extern "C" int32_t __wrap__Z25ASSIGNMENT_solveHungarianPKiiPi(const int32_t *matrix, int32_t n, int32_t *assignment) {
    if (gBruteForce && n > 0 && n <= 8) return static_cast<int32_t>(BENCH_bruteForceAssign(matrix, n, assignment));
    return __real__Z25ASSIGNMENT_solveHungarianPKiiPi(matrix, n, assignment);
}

namespace {

enum Scenario { MIDFIELD_ATTACK, LOOSE_BALL, BREAKAWAY };

bool matches(Scenario s) {
    if (Game.state != GAMESTATE_INPLAY) return false;
    const PLAYER *carrier = Ball.possessor;
    switch (s) {
    case MIDFIELD_ATTACK:
        return carrier && carrier->role != 0 && carrier->actor && std::abs(carrier->actor->z) < 1840 && !gBreakawayLogic;
    case LOOSE_BALL: return !carrier;
    case BREAKAWAY: return carrier && gBreakawayLogic;
    }
    return false;
}

// Plays the headless match from a fixed seed up to the first tick of play
// in the scenario's state (the match's first such tick is taken; when the
// match never shows it within its first two halves' worth of ticks, the
// last tick of play stands in and the label says so).
void reach(SIMRUNNER &runner, Scenario s, benchmark::State &state) {
    SIMCONFIG config;
    config.matchEvents = true;
    runner.start(20260101, config);
    int32_t lastPlay = -1;
    for (int32_t t = 0; t < 14400; ++t) {
        runner.tick();
        if (Game.state == GAMESTATE_INPLAY) lastPlay = t;
        if (lastPlay == t && t > 60 && matches(s)) return;
    }
    state.SetLabel("scenario not reached: a later tick of play");
}

void BM_PositioningTick(benchmark::State &state) {
    SIMRUNNER &runner = BENCH_runner();
    const Scenario s = static_cast<Scenario>(state.range(0));
    reach(runner, s, state);
    // Each solve is timed from the same saved records.
    AIDATAINPUT saved[AIDATA_RECORDS];
    std::memcpy(saved, AIDATA_gInputData, sizeof saved);
    const auto tick = [&saved](bool brute) {
        std::memcpy(AIDATA_gInputData, saved, sizeof saved);
        gBruteForce = brute;
        AIPOSITION_Update();
        gBruteForce = false;
        benchmark::DoNotOptimize(gCurrentTargetPositions);
    };
    BENCH_versus(state, [&] { tick(false); }, [&] { tick(true); });
    // Iteration times are the subject's own (manual time).
    state.counters["frame_share"] = benchmark::Counter(
        static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PositioningTick)
    ->ArgName("scenario")
    ->Arg(MIDFIELD_ATTACK)
    ->Arg(LOOSE_BALL)
    ->Arg(BREAKAWAY)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
