// The list widget's draw: a list of 12 formatted columns with 20 visible
// rows, drawn through the recording render placeholder, in microseconds per
// draw beside the 16.7 ms of a frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "bench/benchrunner.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/feeng/objects/feolist.h"
#include "cmn/src/rm/rmfont.h"

namespace {

// 1e6 / 60 is about 16,667 microseconds, the divisor that turns a draw time into a share of one
// frame.
constexpr double kFrameUs = 1e6 / 60.0;

// Built on the first call and kept for the life of the process, so later calls return the same
// filled list and skip the setup.
FEOBJ_LIST *benchList() {
    static FEOBJ_LIST *list = nullptr;
    if (list) return list;
    BENCH_runner();
    FEENGINE_setIngame(0);
    FERES_init(220160, "data\\cmn\\fe\\", "data\\feart\\", "user\\");
    FERES_initFEMemory(512000);
    RMFONT_loadFont(nullptr, 0);
    // Zeroed storage with no constructor run: every field not set below stays zero.
    list = static_cast<FEOBJ_LIST *>(std::calloc(1, sizeof(FEOBJ_LIST)));
    list->h.type = FEOBJTYPE_LISTWIDGET;
    list->h.size = sizeof(FEOBJ_LIST);
    list->h.width = 640;
    list->h.height = 400;
    list->h.clip[2] = 640;
    list->h.clip[3] = 480;
    list->h.flags = FEOBJ_HILITABLE | FEOBJ_HILITED | 0x20;
    list->itemLength = 127;
    list->gridColumns = 1;
    list->gridRows = 40;
    list->cellWidth = 640;
    list->cellHeight = 20;
    list->visibleColumns = 1;
    // 20 rows of 20 units fill the height of 400, so half of the 40 grid rows show at once.
    list->visibleRows = 20;
    list->repeatRate = -1;
    list->hiliteMode = FEOHILITE_RECT;
    list->hiliteSize[0] = 640;
    list->hiliteSize[1] = 20;
    const std::string format = "w30 ar{%s}w120 al{%s}w40 ac{%s}w40 ac{%s}w40 ac{%s}w40 ac{%s}"
                               "w40 ac{%s}w40 ac{%s}w40 ac{%s}w40 ac{%s}w40 ac{%s}w40 ar{%s}";
    // The terminator is not copied. The zeroed allocation leaves a zero after the last character.
    for (size_t i = 0; i < format.size(); ++i) list->format[i] = static_cast<uint8_t>(format[i]);
    FEOBJ_LIST_message(&list->h, 259, 0, 0);
    for (int i = 0; i < 40; ++i) {
        // Twelve fields split by semicolons, one for each {%s} in the format. For i = 0 the text
        // is "1;{c3}Team 0;38;20;10;8;61;35;+26;70;W;100".
        const std::string item = std::to_string(i + 1) + ";{c3}Team " + std::to_string(i) + ";38;20;10;8;61;35;+26;70;W;" +
                                 std::to_string(100 - i);
        std::u16string text(item.begin(), item.end());
        FEOBJ_LIST_addItem(list, reinterpret_cast<const uint16_t *>(text.c_str()));
    }
    return list;
}

void BM_ListDraw(benchmark::State &state) {
    // Fetched before the loop, so building the list is never part of a measured draw.
    FEOBJ_LIST *list = benchList();
    double total = 0;
    int64_t draws = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        FEOBJ_LIST_draw(list, 0);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++draws;
    }
    // Total seconds over draws, in microseconds; the test avoids dividing by zero when nothing was
    // drawn. 500 us would give an of_16.7ms_frame of 0.03.
    const double us = draws ? total * 1e6 / static_cast<double>(draws) : 0;
    state.counters["us_per_draw"] = us;
    state.counters["of_16.7ms_frame"] = us / kFrameUs;
}
BENCHMARK(BM_ListDraw);

}  // namespace
