// The GS front thread: the GIF's consumption of packets (register writes,
// vertex kicks, primitive set-up, uploads and batch submission to the
// bands) runs on a host thread of its own, fed in order by a queue of
// copied packet data, while the thread that runs the emulated program goes
// on with its own work.  Purely a host-side service: nothing here reads or
// moves the virtual clock or the stand-in kernel's threads, and the queue's
// order is the packets' order, so local memory, the registers and every
// picture come out the same bytes as when everything runs in place.
//
// Ownership: the GS's state (general registers, the GIF paths' parser
// state, transfers, the CLUT, the rasteriser's queue, local memory, the
// kick record, the error state) belongs to the front thread while anything
// queued is not yet done, and to the calling side once GSFRONT_sync has
// returned.  Every reader or writer of that state on the calling side
// (the public functions of gsregs.h, gsmem.h, gsxfer.h and the display)
// syncs first; the units of the GS call the same functions on the front
// thread, where syncing does nothing.
#pragma once
#include <cstdint>

// Packets go to the front thread (1, the default) or are consumed in
// place on the calling thread (0), as before the front existed.  The host
// environment variable "QURO_GS_FRONT" set to "0" starts the stand-in with
// it off.  Switching syncs first.
void GSFRONT_setthreaded(int32_t on);
int32_t GSFRONT_threaded();

// Whether GIF data should be queued now: the front is on, this is not the
// front thread itself, and the process has its front thread (a forked child
// does not).
int32_t GSFRONT_queueing();

// Queues qwc quadwords of data for path, copied; returns the copy in the
// queue, not yet handed over, for the caller to scan (GSFRONT_post hands it
// over).  At most GSFRONT_MOSTQ quadwords at a time.
constexpr uint32_t GSFRONT_MOSTQ = 2048;
const uint8_t *GSFRONT_copy(int32_t path, const void *data, uint32_t qwc);
void GSFRONT_post();

// Returns when everything queued has been consumed (at once on the front
// thread, or when nothing is queued): the GS's state is the caller's.  When
// the front thread makes no progress for a while the caller consumes what
// is left itself.
void GSFRONT_sync();

// Marks the calling thread as one of the GS's own (a band worker drawing
// for the front thread): syncing there does nothing, and it queues nothing.
void GSFRONT_onthread();

// The front thread consumes a path's data with this function (set once by
// the GIF).
void GSFRONT_setconsumer(uint32_t (*consume)(int32_t path, const void *data, uint32_t qwc));

// Test scripting: while paused (1) the front thread begins no entry, so
// everything queued is consumed by the calling side when it syncs.
void GSFRONT_setpaused(int32_t on);

// Host statistics: entries queued and syncs that had to wait.
uint64_t GSFRONT_posted();
uint64_t GSFRONT_waits();
