/*
 * Collects frame lengths, measured in hsyncs, and reports them as comma-separated text in a file
 * on the host. NIGHTRUN_Init stores the limits and has to come first; after that
 * NIGHTRUN_MetricsUpdate takes one length per frame, and the dump turns the totals into an
 * average, the worst frame and a histogram for each series. The frame rate display works apart
 * from this, from the vblank counter. Both keep their state in the one record nr.
 */
#include "cmn/src/dbg/nightrun.h"

#include <cstdio>
#include <cstring>

#include "core/calllog.h"
#include "core/print.h"
#include "core/thread.h"
#include "platform/gs/gs.h"
#include "platform/host/host.h"

namespace {

// Totals only; the average is worked out when the report is made. worstFrame counts from 0 within
// its own series.
struct Series {
    int32_t frames;
    int32_t totalHsyncs;
    int32_t badFrames;
    int32_t worstHsyncs;
    int32_t worstFrame;
};

struct State {
    NIGHTRUNTEXTFN textOut = nullptr;
    int32_t hsyncsPerFrame = 0;
    int32_t width = 0, height = 0;
    int32_t seconds = 0;
    Series series[NIGHTRUN_SERIES] = {};
    int32_t histogram[NIGHTRUN_SERIES][NIGHTRUN_BUCKETS] = {};
    int32_t history[NIGHTRUN_HISTORY] = {};
    int32_t firstFrame = 1;
    int32_t features[NIGHTRUN_FEATURES] = {};
    uint32_t vblankBase = 0;
};
State nr;

// Appends a series' block and its histogram to the report.
int32_t seriesText(char *out, size_t size, const char *title, int32_t s) {
    const Series &d = nr.series[s];
    // A series without frames reports an average of 0 instead of dividing by 0.
    const int32_t average = d.frames ? d.totalHsyncs / d.frames : 0;
    int32_t n = std::snprintf(out, size, "%sTotal Frames %s,%d\nAve,%d\nWorst,%d\nWorst Frame,%d\nBad Frames,%d\n\n",
                              s ? "\n\n" : "", title, d.frames, average, d.worstHsyncs, d.worstFrame, d.badFrames);
    n += std::snprintf(out + n, size - static_cast<size_t>(n), "HISTOGRAM\n");
    // The last bucket is left out of the loop because it has no upper bound and is printed with a
    // plus sign instead.
    for (int32_t i = 0; i < NIGHTRUN_BUCKETS - 1; i++)
        n += std::snprintf(out + n, size - static_cast<size_t>(n), "%d-%d,%d\n", NIGHTRUN_BUCKETLINES * i,
                           NIGHTRUN_BUCKETLINES * i + NIGHTRUN_BUCKETLINES - 1, nr.histogram[s][i]);
    n += std::snprintf(out + n, size - static_cast<size_t>(n), "%d+,%d\n",
                       NIGHTRUN_BUCKETLINES * (NIGHTRUN_BUCKETS - 1), nr.histogram[s][NIGHTRUN_BUCKETS - 1]);
    return n;
}

}  // namespace

int32_t VsyncCount = 0;

void ZOQtemp_printmem(int32_t memClass, const char *fileName) {
    CALLLOG_add("ZOQtemp_printmem(%d,%s)", static_cast<int>(memClass), fileName ? fileName : "");
}

void NIGHTRUN_Init(NIGHTRUNTEXTFN textOut, int32_t hsyncsPerFrame, int32_t width, int32_t height, int32_t seconds) {
    CALLLOG_add("NIGHTRUN_Init(%d,%d,%d,%d,%d)", textOut != nullptr, static_cast<int>(hsyncsPerFrame),
                static_cast<int>(width), static_cast<int>(height), static_cast<int>(seconds));
    nr.textOut = textOut;
    nr.hsyncsPerFrame = hsyncsPerFrame;
    nr.width = width;
    nr.height = height;
    nr.seconds = seconds;
    nr.vblankBase = GS_getVBlankCount();
    NIGHTRUN_ResetMetrics();
}

int32_t NIGHTRUN_ResetMetrics() {
    for (Series &s : nr.series) s = Series{};
    nr.firstFrame = 1;
    return 1;
}

void NIGHTRUN_Free() {}

void NIGHTRUN_MetricsUpdate(int32_t series, int32_t hsyncs) {
    // history[0] becomes the newest frame and the oldest falls off the end. The ranges overlap,
    // hence memmove.
    std::memmove(&nr.history[1], &nr.history[0], sizeof nr.history - sizeof nr.history[0]);
    nr.history[0] = hsyncs;
    // The first frame after a reset enters the history but no total.
    if (nr.firstFrame) {
        nr.firstFrame = 0;
        return;
    }
    const int32_t s = series > 0 ? 1 : 0;
    Series &d = nr.series[s];
    d.totalHsyncs += hsyncs;
    d.frames++;
    if (hsyncs > nr.hsyncsPerFrame) d.badFrames++;
    // Only a longer frame replaces the worst, so a tie keeps the earlier one. frames was already
    // raised, so the first counted frame has number 0.
    if (hsyncs > d.worstHsyncs) {
        d.worstHsyncs = hsyncs;
        d.worstFrame = d.frames - 1;
    }
    // Negative lengths fall into the first bucket and very long ones into the last, which keeps
    // the index inside the histogram.
    int32_t bucket = hsyncs < 0 ? 0 : hsyncs / NIGHTRUN_BUCKETLINES;
    if (bucket > NIGHTRUN_BUCKETS - 1) bucket = NIGHTRUN_BUCKETS - 1;
    nr.histogram[s][bucket]++;
}

int32_t NIGHTRUN_GetCurrentFrame(int32_t series) { return nr.series[series > 0 ? 1 : 0].frames; }

// Looks at the newest history entry, whichever series it belonged to; a frame of exactly
// hsyncsPerFrame gives 0.
int32_t NIGHTRUN_WasLastFrameBelow60() { return nr.history[0] > nr.hsyncsPerFrame ? 1 : 0; }

// The live array, newest first: the next update shifts its contents.
const int32_t *NIGHTRUN_GetPreviousHsyncs() { return nr.history; }

void NIGHTRUN_DumpMetrics(const char *fileName, const char *memoryFileName, int32_t echo) {
    if (memoryFileName) ZOQtemp_printmem(0, memoryFileName);
    char name[256];
    std::snprintf(name, sizeof name, "host0:%s", fileName ? fileName : "");
    const int32_t fd = sceOpen(name, HOST_CREAT | HOST_TRUNC | HOST_RDWR);
    if (fd < 0) return;
    static const char *const titles[NIGHTRUN_SERIES] = {"Game", "OOPs"};
    for (int32_t s = 0; s < NIGHTRUN_SERIES; s++) {
        char text[1024];
        const int32_t n = seriesText(text, sizeof text, titles[s], s);
        sceWrite(fd, text, n);
        if (echo) PRINT_string(PRINT_ALERT, "%s", text);
    }
    sceClose(fd);
}

void NIGHTRUN_FrameRateRender() {
    VsyncCount = static_cast<int32_t>(GS_getVBlankCount() - nr.vblankBase);
    // Integer division: 2 vblanks since the last call show 30, and 7 show 8. The lower bound keeps
    // out a division by 0.
    if (VsyncCount >= 1 && VsyncCount <= 59 && nr.textOut) {
        char text[32];
        std::snprintf(text, sizeof text, "FPS   :%d", 60 / VsyncCount);
        nr.textOut(32, nr.height - 91, 0xFF00FFFFu, text);
    }
    VsyncCount = 0;
    nr.vblankBase = GS_getVBlankCount();
}

int32_t NIGHTRUN_SetFeatureProfiles(int32_t feature) {
    for (int32_t &flag : nr.features) flag = feature;
    return 1;
}

void NIGHTRUN_ExitGame() {
    // The file stays empty: it is created, or emptied if it was there, and closed at once.
    const int32_t fd = sceOpen("host:nightrun.done", HOST_CREAT | HOST_TRUNC | HOST_RDWR);
    if (fd >= 0) sceClose(fd);
    PRINT_string(PRINT_ALERT, "7%c\n", 26);
    PRINT_string(PRINT_ALERT, "6%c\n", 27);
}

int32_t NIGHTRUN_HasCompleted() {
    // 0 seconds means no time limit. Only frames of series 0 count towards the end.
    if (nr.seconds == 0) return 0;
    return nr.series[0].frames > nr.seconds * TIMERhz ? 1 : 0;
}

void NIGHTRUN_MemoryUsageRender() {}
void NIGHTRUN_ShowFeatureProfiles() {}
void NIGHTRUN_MetricsRender() {}
