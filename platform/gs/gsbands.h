// Host worker threads for the rasteriser: a batch of bands is shared out
// among them, and the calling thread goes on with its own work until it
// waits for them (taking the bands none has begun).  Which thread draws
// which band is left to timing, so each band's work must touch memory no
// other band of the call touches; then the result is the same however the
// bands fall.  Purely a host-side
// service: nothing here reads or moves the virtual clock or the stand-in
// kernel's threads.
#pragma once
#include <cstdint>

// Starts work(arg, k) for every k in [0, count) on the workers and returns
// at once.  A single band, a host without spare cores (or one whose load
// leaves none idle, as GSBANDS_threads last found), or a call from a
// forked child (whose workers stayed in the parent) runs them in order on
// the calling thread before it returns.  At most one call is out:
// GSBANDS_start waits for the last one first.  What work reads and writes
// belongs to the call until GSBANDS_wait returns; a process forking waits
// for it too.
void GSBANDS_start(int32_t count, void (*work)(void *arg, int32_t band), void *arg);
// Returns when every band of the call GSBANDS_start left out is done,
// taking those no worker has begun on the calling thread.
void GSBANDS_wait();
// 1 while a call GSBANDS_start left out has bands not done.
int32_t GSBANDS_busy();
// The threads GSBANDS_start shares bands among, the caller's included: 1
// when it runs them in order on the calling thread.  Every few hundred
// queries it looks at the host's load again: a busy host gets fewer of the
// workers.
int32_t GSBANDS_threads();
// Test scripting: n workers take part whatever the host's load (at most
// those the host's cores allow; 0 runs every call on the calling thread),
// or, for n < 0, as the load decides again.
void GSBANDS_setworkers(int32_t n);
