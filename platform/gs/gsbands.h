// Host worker threads for the rasteriser: a batch of bands is shared out
// among them and the calling thread, and the call returns when every band
// is done.  Which thread draws which band is left to timing, so each
// band's work must touch memory no other band of the call touches; then
// the result is the same however the bands fall.  Purely a host-side
// service: nothing here reads or moves the virtual clock or the stand-in
// kernel's threads.
#pragma once
#include <cstdint>

// Runs work(arg, k) once for every k in [0, count) and returns when all
// have returned.  A single band, a host without spare cores (or one whose
// load leaves none idle, as GSBANDS_threads last found), or a call from a
// forked child (whose workers stayed in the parent) runs them in order on
// the calling thread.
void GSBANDS_run(int32_t count, void (*work)(void *arg, int32_t band), void *arg);
// The threads GSBANDS_run shares bands among, the caller's included: 1 when
// it runs them in order on the calling thread.  Every few hundred queries it
// looks at the host's load again: a busy host gets fewer of the workers.
int32_t GSBANDS_threads();
