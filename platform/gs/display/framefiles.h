// The display's frame files, written as PNG on host worker threads while the
// program goes on: the game thread hands over a copy of the memory a picture
// reads, and a worker converts it, encodes it and writes the file (the files
// are the same as written at once; the order they are finished in is not).
// A picture equal to the one queued before it is encoded once and both
// files get its bytes.  A failed write prints one message ("GS display:
// cannot write ...: no more frames written") and every later file is
// dropped.  Used by display.cpp only.
#pragma once
#include <memory>
#include <string>

#include "platform/gs/display/readout.h"

// Queues a file (at most a few wait; the caller waits for room).
void GSFRAMEFILES_write(std::string path, std::shared_ptr<const GSHELD> picture);
// 1 once a write failed.
int32_t GSFRAMEFILES_failed();
// Waits until every queued file is written.
void GSFRAMEFILES_drain();
// Drains, then forgets a failure and the last picture (the display's reset).
void GSFRAMEFILES_reset();
