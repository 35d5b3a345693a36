// The display's frame files, written as PNG on two host worker threads
// while the program goes on (the files are the same as written at once; the
// order they are finished in is not).  A failed write prints one message
// ("GS display: cannot write ...: no more frames written") and every later
// file is dropped.  Used by display.cpp only.
#pragma once
#include <string>

#include "platform/gs/display/display.h"

// Queues a file (at most a few wait; the caller waits for room).
void GSFRAMEFILES_write(std::string path, GSFRAME frame);
// 1 once a write failed.
int32_t GSFRAMEFILES_failed();
// Waits until every queued file is written.
void GSFRAMEFILES_drain();
// Drains, then forgets a failure (the display's reset).
void GSFRAMEFILES_reset();
