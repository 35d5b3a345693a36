// Chunked streams: a queue of files or memory images made of chunks is read
// in the background through the file queue into one ring buffer, and each
// chunk is handed, in place, to one of several consumers (taps) chosen by
// filters on the chunk's id.  Consumers release chunks; released space is
// read into again.  Reads are queued at the normal priority, or at the
// greedy one when the buffered data fall below a level.
//
// Chunk: little-endian u32 id, u32 size including the 8-byte header, data.
// A size above 0xFFFFFF (or below 8, or too large for the buffer) is not a
// chunk: it ends the request as an end chunk {end id, 8}.  Inside the buffer
// the size's top byte names the tap a chunk waits for (0 once taken).
//
// A stream lives in one block given by the caller: the control block, the
// request, filter and tap records, then the ring buffer from the first
// 64-byte boundary at least 64 bytes after the taps to the block's end.  A
// tap record's address is the handle naming the stream and the tap.
#pragma once
#include <cstdint>

#include "core/filesys.h"
#include "core/lebytes.h"
#include "core/thread.h"

enum : uint32_t {
    STREAM_WRAPID = 0xFFFFFFFFu,   // data continue at the wrap start (size 8)
    STREAM_FREEID = 0xFFFFFFFEu,   // released or discarded chunk
    STREAM_MAXSIZE = 0xFFFFFFu,    // largest chunk size
};

enum : int32_t {
    STREAM_IDLE = 0,
    STREAM_READING = 1,
    STREAM_STALLED = 2,
};

enum : int32_t {
    STREAMREQ_FREE = 0,
    STREAMREQ_QUEUED = 1,
    STREAMREQ_READING = 2,
    STREAMREQ_DONE = 3,
    STREAMREQ_CANCELLED = 4,
};

// How a request's reading ended: at its end chunk, where its file or image
// ran out (or not yet), at a header that is not a chunk, where its file ends
// before a byte of it could be read, or with no file to read.
enum : int16_t {
    STREAMEND_CHUNK = 0,
    STREAMEND_BADHEADER = 1,
    STREAMEND_PASTEND = 2,
    STREAMEND_NOFILE = 3,
};

enum : int32_t {
    STREAM_NORMALPRIORITY = 150,
    STREAM_GREEDYPRIORITY = 50,
    STREAM_MINBUFFER = 6144,
    STREAM_DISCARD = -1,  // filter taps -1 and -2 both discard
    STREAM_DROP = -2,
};

struct STREAMHEADERtag;

struct REQUESTSTRUCTtag {
    uint32_t id;      // bits 0-7 the record's index, above a counter (never 0)
    int32_t state;    // STREAMREQ_
    REQUESTSTRUCTtag *prev;
    REQUESTSTRUCTtag *next;
    int16_t kind;     // 0 file, 1 memory
    int16_t ending;   // STREAMEND_: how its reading ended
    char name[FILESYS_NAMEMAX];
    const uint8_t *mem;  // memory: the image
    int32_t offset;      // file: where reading starts; memory: the image's size
    uint32_t endid;      // the id of the chunk that ends the request
    uint8_t *datastart;  // buffer position where its data begin
};
static_assert(sizeof(REQUESTSTRUCTtag) == 292);

struct FILTERSTRUCTtag {
    uint32_t mask;
    uint32_t value;
    int32_t tap;  // 1..taps, or -1/-2 to discard
};
static_assert(sizeof(FILTERSTRUCTtag) == 12);

struct TAPSTRUCTtag {
    STREAMHEADERtag *stream;
    int32_t tapnum;   // 1-based
    int32_t waiting;  // bytes of chunks waiting for this tap
    uint8_t *next;    // the next chunk for this tap
};
static_assert(sizeof(TAPSTRUCTtag) == 16);

struct STREAMHEADERtag {
    char tag[4];  // "STRM" while the stream exists
    MUTEX mutex;
    REQUESTSTRUCTtag *requests;
    int32_t nrequests;
    FILTERSTRUCTtag *filters;
    int32_t nfilters;
    TAPSTRUCTtag *taps;
    int32_t ntaps;
    uint8_t *bufstart;
    uint8_t *wrapstart;  // where data continue after a wrap marker
    uint8_t *bufend;
    volatile int32_t state;  // STREAM_IDLE / READING / STALLED
    int32_t normalpriority;
    int32_t greedypriority;
    int32_t greedylevel;
    int32_t greedystate;
    int32_t usage;      // bytes of chunks handed to taps and not released
    uint8_t *release;   // oldest byte still in use
    uint8_t *parse;     // end of the chunks parsed so far
    uint8_t *write;     // end of the data read in
    REQUESTSTRUCTtag *first;
    REQUESTSTRUCTtag *current;
    REQUESTSTRUCTtag *last;
    REQUESTSTRUCTtag *freelist;
    char name[FILESYS_NAMEMAX];  // the file now open
    HANDLE_def *handle;
    int32_t filepos;   // file (or image) position of the next read
    uint32_t fileop;   // the file operation in progress, 0 none
    int32_t opbytes;   // bytes that operation asked for
    int32_t readsize;  // bytes of one read
    int32_t spare;
};
static_assert(sizeof(STREAMHEADERtag) == 384);

typedef TAPSTRUCTtag *STREAMHANDLE;

int32_t STREAM_overhead(int32_t requests, int32_t filters, int32_t taps);
// 0 for requests outside 2..256, filters outside 1..16, taps outside
// 1..filters, or fewer than 6,144 bytes left for the buffer; else the
// handle of tap 1.
STREAMHANDLE STREAM_create(int32_t requests, int32_t filters, int32_t taps, void *block, int32_t blocksize);
STREAMHANDLE STREAM_taphandle(STREAMHANDLE handle, int32_t n);
int32_t STREAM_tapnum(STREAMHANDLE handle);

// Filters are tried in order, the first with (id & mask) == value decides;
// the last slot stays a catch-all (mask and value 0).  Only while idle.
// 1 when set.
int32_t STREAM_setfilter(STREAMHANDLE handle, int32_t slot, uint32_t mask, uint32_t value, int32_t tap);
int32_t STREAM_setpriority(STREAMHANDLE handle, int32_t normal, int32_t greedy);
int32_t STREAM_setgreedylevel(STREAMHANDLE handle, int32_t level);
int32_t STREAM_setgreedystate(STREAMHANDLE handle, int32_t state);

// Queue a request; reading starts when the stream is idle.  The request id,
// or 0 when no record is free.  queuemem with size 0 measures the image by
// walking its chunks up to and including the end chunk, never past the end
// of mapped memory.
uint32_t STREAM_queuefile(STREAMHANDLE handle, const char *name, int32_t offset, uint32_t endid);
uint32_t STREAM_queuemem(STREAMHANDLE handle, const void *memory, int32_t size, uint32_t endid);

// The next chunk for this tap (its header, tap byte cleared) or 0.
void *STREAM_get(STREAMHANDLE handle);
// Gives a taken chunk's space back; anything else is ignored.
int32_t STREAM_release(STREAMHANDLE handle, void *chunk);

int32_t STREAM_gettable(STREAMHANDLE handle);
int32_t STREAM_state(STREAMHANDLE handle);
int32_t STREAM_isendofstream(STREAMHANDLE handle);
int32_t STREAM_buffersize(STREAMHANDLE handle);
int32_t STREAM_bufferusage(STREAMHANDLE handle);
uint32_t STREAM_taprequestid(STREAMHANDLE handle);
int32_t STREAM_requeststate(STREAMHANDLE handle, uint32_t id);
// How a request still held ended (STREAMEND_), its file name copied into
// name (empty for memory; bytes at least 1), or -1 for no such request.
int32_t STREAM_requestending(STREAMHANDLE handle, uint32_t id, char *name, int32_t bytes);

int32_t STREAM_cancelrequest(STREAMHANDLE handle, uint32_t id);
int32_t STREAM_kill(STREAMHANDLE handle);
// Kills, waits for the read in progress, then closes the open file.
int32_t STREAM_destroy(STREAMHANDLE handle);

// Shared by the stream's own sources (requests and handles / reading).
// Call with the stream's mutex held.
// Starts the next request (next set) or makes room and reads again, and
// goes on until a file operation is queued, the stream stalls or goes idle.
void iSTREAM_drive(STREAMHEADERtag *s, int32_t priority, bool next);
// Moves the release pointer over released chunks and wrap markers, and
// frees the requests none of whose chunks are in use any more.
void iSTREAM_settle(STREAMHEADERtag *s);
// Walks from a chunk to the next one in stream order (through wrap markers).
uint8_t *iSTREAM_advance(STREAMHEADERtag *s, uint8_t *chunk);
// The next chunk after (or at, when include) pos that waits for tap t.
uint8_t *iSTREAM_findtap(STREAMHEADERtag *s, uint8_t *pos, int32_t t, bool include);
// Usage bookkeeping with the greedy rules.
void iSTREAM_incusage(STREAMHEADERtag *s, int32_t bytes);
void iSTREAM_decusage(STREAMHEADERtag *s, int32_t bytes);
void iSTREAM_greedyon(STREAMHEADERtag *s);
// Pads the chunk before the parse pointer so that it lands 64-aligned.
void iSTREAM_alignparse(STREAMHEADERtag *s);
void iSTREAM_freerequest(STREAMHEADERtag *s, REQUESTSTRUCTtag *r);
// The size of the chunk at p as the ring holds it (without the tap byte).
inline int32_t iSTREAM_chunksize(const uint8_t *p) {
    return static_cast<int32_t>(LE_read32(p + 4) & STREAM_MAXSIZE);
}
// Whether a request has begun reading.
inline bool iSTREAM_started(const REQUESTSTRUCTtag *r) { return r->state >= STREAMREQ_READING; }
