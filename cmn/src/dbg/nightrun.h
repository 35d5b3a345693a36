// Soak-test and developer reports.
//
// Only the memory report's hook and the soak test's set-up exist so far; on
// this platform the report writes nothing.
#pragma once
#include <cstdint>

// The memory report of a memory class into a file: does nothing here.  It
// records its call in the shared call log, so that a test can read which
// file a caller chose.
void ZOQtemp_printmem(int32_t memClass, const char *fileName);

// The soak test's text output: draws text at (x, y) in a colour.
typedef void (*NIGHTRUNTEXTFN)(int32_t x, int32_t y, uint32_t colour, const char *text);
// Stores the soak test's set-up: stands in until the soak test is built and
// only records its arguments ("NIGHTRUN_Init(<text fn set>,hsyncs,w,h,s)").
void NIGHTRUN_Init(NIGHTRUNTEXTFN textOut, int32_t hsyncsPerFrame, int32_t width, int32_t height, int32_t seconds);
