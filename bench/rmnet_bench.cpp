// The goal net's cloth: one live step of the 149-point net and the worst
// replay catch-up frame (a reset, the push and ten one-second steps), each
// beside one frame of 1/60 s ("frame_share": the part of a frame it takes).
#include <benchmark/benchmark.h>

#include "cmn/src/rm/rmnetmodel.h"
#include "cmn/src/rm/rmspringnet.h"
#include "core/mem.h"
#include "platform/memory/eemap.h"

namespace {

const float kConstants[2] = {200.0f, 100.0f};
const float kFactors[2] = {-2.0f, 0.8f};

SpringNetwork *makeNet() {
    if (!memclass[0])
        MEM_initadr(EEMAP_ptr(EEMAP_ramBase()), static_cast<int32_t>(EEMAP_ramEnd() - EEMAP_ramBase()));
    const RMNETMODEL &m = RMNETMODEL_get();
    return SpringNetworkNew(m.points, m.inverseMasses, RMNET_POINTS, m.springs, RMNET_SPRINGS, kConstants, kFactors,
                            2, 3.0f, 1.0f);
}

void frameShare(benchmark::State &state) {
    state.counters["frame_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate |
                                                                               benchmark::Counter::kInvert);
}

void BM_NetLiveStep(benchmark::State &state) {
    SpringNetwork *net = makeNet();
    SpringNetworkImpulse(net, 0, 100, -64, 0, -20, -50);
    int32_t i = 0;
    for (auto _ : state) {
        // A fresh push every five seconds keeps the solver busy.
        if (++i % 300 == 0) SpringNetworkImpulse(net, 0, 100, -64, 0, -20, -50);
        SpringNetworkUpdate(net, 1.0f / 60.0f);
    }
    frameShare(state);
    SpringNetworkDelete(net);
}
BENCHMARK(BM_NetLiveStep);

void BM_NetReplayCatchUp(benchmark::State &state) {
    SpringNetwork *net = makeNet();
    const RMNETMODEL &m = RMNETMODEL_get();
    for (auto _ : state) {
        SpringNetworkReset(net, m.points);
        SpringNetworkImpulse(net, 0, 100, -64, 0, -20, -50);
        for (int32_t k = 0; k < 10; ++k) SpringNetworkUpdate(net, 1.0f);
    }
    frameShare(state);
    SpringNetworkDelete(net);
}
BENCHMARK(BM_NetReplayCatchUp);

}  // namespace
