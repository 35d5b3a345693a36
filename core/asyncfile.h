// Background file loads: a caller starts the load of a whole file (into a
// block the module allocates, or into its own buffer) or a read of a file it
// has open, gets a request id at once, and later asks for the status, sets a
// completion callback, takes the result or cancels.
//
// Each request is a chain of file-queue operations linked through their
// callbacks: open (priority 100, mode 1), size, reads of at most 32,768
// bytes, close (each later step at 99).  Callbacks run on the thread that
// completes the file operation.
//
// Request ids: bits 0-7 the record's index, the bits above a counter that
// grows by 256 for every new request (never 0), so ids below 256 are never
// valid and successive requests on one record differ.
#pragma once
#include <cstdint>

#include "core/thread.h"

struct HANDLE_def;

typedef void (*ASYNCFILECALLBACK)(uint32_t id);

enum { ASYNCFILE_MAXREQUESTS = 256 };

// Once only, for 1 to 256 records: allocates the table (block "ASYNCFILE",
// the given memory flags) and creates the mutex.  1, or 0 when nothing was
// done.
int32_t ASYNCFILE_init(int32_t records, uint32_t flags);
// Cancels every request, waits until none has an operation in progress,
// frees the table and destroys the mutex.
void ASYNCFILE_restore();

// The start functions return the request id, or 0 when no record (or no file
// operation) is free.
// The whole file into a block "ASYNCFILEBUF" allocated once its size is
// known (with the given memory flags).
uint32_t ASYNCFILE_load(const char *name, uint32_t flags);
// At most maximum bytes (no limit when maximum <= 0) into buffer.
uint32_t ASYNCFILE_loadat(const char *name, void *buffer, int32_t maximum);
// size bytes at offset of an open file; the handle stays open.
uint32_t ASYNCFILE_read(HANDLE_def *handle, int32_t offset, void *buffer, int32_t size);

// Sets the completion callback fn(id) when none is set yet; calls it at once
// when the request has already finished.  Cancelled requests never call it.
void ASYNCFILE_setcallback(uint32_t id, ASYNCFILECALLBACK fn);
// 1 finished, 0 still loading, -1 invalid id.
int32_t ASYNCFILE_getstatus(uint32_t id);
// Waits until the request has finished, hands out the destination's start
// and the bytes loaded (where pointers are given), frees the record and
// returns 1; an own block then belongs to the caller (0 when the file did not
// open or the block could not be allocated).  A cancelled request gives 0
// and 0 and returns -1, as does an invalid id.
int32_t ASYNCFILE_release(uint32_t id, void **buffer, int32_t *size);
// 1 when the request was cancelled; -1 for an invalid or already cancelled
// request and for one that has finished while a release waits for it.  A
// finished request is freed at once with its own block; a loading one winds
// down through its chain (closing its file) and is freed at the end.
int32_t ASYNCFILE_cancel(uint32_t id);
