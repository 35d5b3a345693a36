// Soak-test metrics and developer reports.
//
// Two series of frame timings, 0 the game's frames and 1 the out-of-play
// ones: totals, bad frames (longer than the hsync threshold), the worst
// frame, a histogram of 15 buckets of 20 hsync lines and the last 10 counts.
// The report goes to a file on the development host; the end of a soak test
// leaves a marker file there.
#pragma once
#include <cstdint>

enum {
    NIGHTRUN_SERIES = 2,
    NIGHTRUN_BUCKETS = 15,
    NIGHTRUN_BUCKETLINES = 20,
    NIGHTRUN_HISTORY = 10,
    NIGHTRUN_FEATURES = 6,
};

// The memory report of a memory class into a file: does nothing here.  It
// records its call in the shared call log, so that a test can read which
// file a caller chose.
void ZOQtemp_printmem(int32_t memClass, const char *fileName);

// The soak test's text output: draws text at (x, y) in a colour.
typedef void (*NIGHTRUNTEXTFN)(int32_t x, int32_t y, uint32_t colour, const char *text);
// Stores the set-up and resets the metrics; records its call in the call log
// ("NIGHTRUN_Init(<text fn set>,hsyncs,w,h,s)").
void NIGHTRUN_Init(NIGHTRUNTEXTFN textOut, int32_t hsyncsPerFrame, int32_t width, int32_t height, int32_t seconds);
// Clears the totals, bad frames and worsts of both series (not the
// histograms) and skips the next frame; 1.
int32_t NIGHTRUN_ResetMetrics();
void NIGHTRUN_Free();
// Records one frame of the series (any series above 0 counts as 1).
void NIGHTRUN_MetricsUpdate(int32_t series, int32_t hsyncs);
int32_t NIGHTRUN_GetCurrentFrame(int32_t series);
// 1 when the newest frame was longer than the threshold.
int32_t NIGHTRUN_WasLastFrameBelow60();
// The NIGHTRUN_HISTORY newest hsync counts, newest first.
const int32_t *NIGHTRUN_GetPreviousHsyncs();
// Writes the report to "host0:" + fileName (echoed to the console when echo
// is not 0); nothing when the file cannot be made.
void NIGHTRUN_DumpMetrics(const char *fileName, const char *memoryFileName, int32_t echo);
// When 1 to 59 vertical blanks passed since the last call, shows the frame
// rate through the text output; then counts again from 0.
void NIGHTRUN_FrameRateRender();
int32_t NIGHTRUN_SetFeatureProfiles(int32_t feature);
// Makes the marker file "host:nightrun.done" and prints the end codes.
void NIGHTRUN_ExitGame();
// 1 when the game series has more frames than the test length in seconds
// times the timer rate; 0 for a test without a length.
int32_t NIGHTRUN_HasCompleted();
void NIGHTRUN_MemoryUsageRender();
void NIGHTRUN_ShowFeatureProfiles();
void NIGHTRUN_MetricsRender();

// Vertical blanks since the last NIGHTRUN_FrameRateRender (as of its call).
extern int32_t VsyncCount;
