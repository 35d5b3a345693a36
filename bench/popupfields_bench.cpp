// Pop-up field texts: one frame of a statistics pop-up, 30 data fields
// turned into 16-bit texts through the pop-up display's field binding,
// beside formatting the same 30 numbers into 8-bit texts with snprintf.
// "time_ratio" is ours over the peer's; a frame should stay well under
// 50 microseconds.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/versus.h"
#include "cmn/src/be/bepopup.h"

namespace {

const int32_t FIELDS[30] = {1,  9,  44, 45, 32, 40, 41, 42, 43, 48, 49, 50, 51, 58, 59,
                            60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 55, 56, 57};

void BM_PopupFields(benchmark::State &state) {
    CHOREO_POPUP &c = bepopup.content;
    c.type = 27;
    c.matchTime = 67 * 60 + 12;
    for (int32_t side = 0; side < 2; ++side) {
        CHOREO_POPUPBLOCK &b = c.block[side];
        b.side = side;
        b.goals = static_cast<uint16_t>(2 - side);
        b.shots = static_cast<uint16_t>(11 + side);
        b.shotsOnTarget = static_cast<uint16_t>(5 + side);
        b.corners = static_cast<uint16_t>(4 + side);
        b.possession = side ? 47 : 53;
    }
    volatile uint32_t sink = 0;
    BENCH_versus(
        state,
        [&] {
            for (int32_t id : FIELDS) {
                const uint16_t *t = BEPOPUP_IOCallback(nullptr, id);
                sink = sink + (t ? t[0] : 0);
            }
        },
        [&] {
            char text[64];
            for (int32_t id : FIELDS) {
                std::snprintf(text, sizeof text, "%d%%", id * 3 + c.block[id & 1].shots);
                sink = sink + static_cast<uint8_t>(text[0]);
            }
        });
}
BENCHMARK(BM_PopupFields)->UseManualTime();

}  // namespace
