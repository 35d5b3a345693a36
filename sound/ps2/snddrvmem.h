// Sound RAM and the transfers into it: a table of allocated blocks in
// 64-byte units above the bottom 20,544 bytes (and below the effect work
// area at the top), and a queue of transfer requests.  Each chunk of at
// most 4,096 bytes goes by SIF DMA into the I/O processor's transfer
// buffer, then SIF command 0 asks the driver to copy it into sound RAM; the
// driver's type-2 packet reports it done and the next chunk starts from the
// completion itself, so transfers run back to back without polling.
//
// Kind 0x100 means I/O-processor memory (its heap, and a plain SIF DMA into
// it); any other kind means sound RAM.  Addresses are 32-bit offsets in
// their memory, never host pointers.
#pragma once
#include <cstdint>

struct SNDIPATCHHEADER;

enum {
    SNDDRV_MEMBLOCKS = 16,       // allocation table entries
    SNDDRV_MEMLOW = 0x141,       // 64-byte units kept free at the bottom
    SNDDRV_MEMHIGH = 0x8000,     // the end of the 2 MB
    SNDDRV_XFERSLOTS = 28,
    SNDDRV_XFERCHUNK = 4096,
    SNDDRV_SPLITFREE = 5,        // free slots a split waits for before each chunk
    SNDDRV_DOWNLOADPRIORITY = 10,
    SNDDRV_KINDIOP = 0x100,
};

struct SNDDRVMEMBLOCK {
    uint16_t start;   // 64-byte units
    uint16_t length;
};

struct SNDDRVXFER {
    uint32_t id;      // 0 free
    uint32_t source;  // main-memory address
    uint32_t dest;    // sound-RAM address
    uint16_t bytes;
    uint8_t priority;
    uint8_t pad;      // of bytes, the zeros that round the caller's data up to 64
};
static_assert(sizeof(SNDDRVXFER) == 16);

struct SNDDRVMEM {
    SNDDRVMEMBLOCK table[SNDDRV_MEMBLOCKS];
    uint16_t count;
    uint16_t lowlimit;
    uint16_t highlimit;
    uint16_t fxlimit;    // start of the effect work area
    uint32_t counter;    // last request id, never 0
    int8_t pending;
    int8_t inflight;
    int8_t current;      // slot of the chunk in flight
    uint32_t lastdma;    // SIF DMA id of the last transfer into the I/O processor
    SNDDRVXFER slot[SNDDRV_XFERSLOTS];
};

extern SNDDRVMEM snddrvmem;

// Empties the table and the queue; limits back to their defaults.
void SNDDRVI_memreset();
// The effect work area's start in 64-byte units (0x8000 without one).
void SNDDRV_setfxlimit(uint16_t units);

// An address (sound RAM, or the I/O-processor heap for kind 0x100, which
// takes bytes + 64), or 0.
uint32_t SNDPLATFORM_memalloc(int32_t kind, int32_t bytes);
// 0, or -8 when no block starts at address.
int32_t SNDPLATFORM_memfree(int32_t kind, uint32_t address);
// Queues bytes from source at priority 10: the id of the last chunk, or 0.
uint32_t SNDPLATFORM_download(int32_t kind, const void *source, uint32_t dest, int32_t bytes);
// 1 when the request is no longer queued (or nothing is pending), else 0.
int32_t SNDPLATFORM_downloadcomplete(uint32_t id);
// Waits (letting completions arrive) until the request is done: 1, or 0
// when the driver stopped answering and the queue was given up.
int32_t SNDDRVI_waitdownload(uint32_t id);
// Fixes a timbre's placed address word after its data went to `address`:
// the first timbre resolved against *base (0 to start) sets it to its data
// offset, and every timbre's word becomes address + (offset - *base).
int32_t SNDPLATFORM_asyncresolvetimbre(const SNDIPATCHHEADER *patch, uint32_t address, uint32_t *base);

// Clips a gap [*start, *start + *size) (64-byte units) to the limits.
void SNDDRV_memconstrain(int32_t *start, int32_t *size);
uint32_t SNDDRV_dmqueue(int32_t kind, const void *source, uint32_t dest, int32_t bytes, int32_t priority);
uint32_t SNDDRV_dmqueuesplit(int32_t kind, const void *source, uint32_t dest, int32_t bytes, int32_t priority);
void SNDDRV_dmservice(int32_t ininterrupt);
void SNDDRV_dmtransfer(int32_t ininterrupt);
int32_t SNDDRV_dmiscomplete(uint32_t id);
// From the driver's type-2 packet: the request is in sound RAM.
void SNDDRVI_dmcompleterequest(uint32_t id);
// SIF DMA of bytes from main memory to the I/O processor: the DMA id, 0 when
// refused.
// SIF DMA of bytes from source to dest in the I/O processor's memory, then
// pad zeros (at most 64) behind them.
uint32_t SNDDRVI_dmeetoiopxfer(const void *source, uint32_t dest, int32_t bytes, int32_t ininterrupt, int32_t pad = 0);
// Drops every queued request (a driver that stopped answering).
void SNDDRVI_dmflush();
