// Memory classes and allocator, block memory functions and CRC-16.
#pragma once
#include <cstdint>

#include "core/thread.h"

// The header in front of every block; the payload starts right after it.
struct MEMBLOCK {
    uint16_t magic;
    uint16_t flags;  // class id in bits 0-5 plus the MEMF_ bits
    int32_t size;    // allocated: the size asked for; free: span to the next header
    MEMBLOCK *next;  // neighbours in address order
    MEMBLOCK *prev;
};
static_assert(sizeof(MEMBLOCK) == 16);

// A free block: the header plus its links in the class's address-sorted,
// circular free list.
struct FREEBLOCK {
    uint16_t magic;
    uint16_t flags;
    int32_t size;
    MEMBLOCK *next;
    MEMBLOCK *prev;
    FREEBLOCK *nextfree;
    FREEBLOCK *prevfree;
};
static_assert(sizeof(FREEBLOCK) == 24);

// A class record; it lives in the payload of the class's low sentinel.
struct MEMCLASS {
    char name[8];        // first 8 bytes of the name, not terminated
    MEMBLOCK *first;     // low sentinel
    MEMBLOCK *last;      // high sentinel
    FREEBLOCK freehead;  // pseudo free block: magic sentinel, size 0x7FFFFFFF
    int32_t align;       // class alignment (power of two)
    int32_t altalign;    // alternative alignment (MEMF_ALTALIGN)
    int32_t tailsize;    // bytes reserved after every payload
    uint32_t flags;      // class id | MEMF_GUARD | MEMF_CLASSMARK as asked
    int32_t hasmutex;
    MUTEX mutex;
    void *heapbase;      // C heap block the class was made over, or null
    uint32_t index;      // 1 + the slot of the class's free-block index, or 0
};
static_assert(sizeof(MEMCLASS) == 80);

enum : uint16_t {
    MEMMAGIC_ALLOC = 0x424D,
    MEMMAGIC_CHANGING = 0x424F,
    MEMMAGIC_FREE = 0x4246,
    MEMMAGIC_SENTINEL = 0x4253,
};

enum : uint32_t {
    MEMF_CLASSMASK = 0x3F,
    MEMF_TOP = 0x100,
    MEMF_LARGEST = 0x200,
    MEMF_ALTALIGN = 0x400,
    MEMF_COMMENT = 0x800,
    MEMF_CLASSMARK = 0x1000,
    MEMF_GUARD = 0x2000,
    MEMF_FREE = 0x4000,
    MEMF_SENTINEL = 0x8000,
};

// Called when an allocation finds no room: returning exactly 1 retries.
typedef int (*MEMFAILCALLBACK)(int unused, int32_t size, uint32_t flags);
extern MEMFAILCALLBACK MEM_allocfailcallback;
extern MEMCLASS *memclass[64];
extern uint32_t mb_default;
extern int32_t memorylisterror;

void *MEM_allocaligna(const char *name, int32_t size, int32_t align, int32_t offset, uint32_t flags);
void *MEM_alloc(const char *name, int32_t size, uint32_t flags);
void *MEM_allocz(const char *name, int32_t size, uint32_t flags);
void *MEM_allocalign(const char *name, int32_t size, int32_t align, int32_t offset, uint32_t flags);
void *MEM_allocsize(int32_t size);
void *MEM_allocsizez(int32_t size);
int32_t MEM_free(void *block);
void *MEM_resize(void *block, int32_t newSize);
int32_t MEM_size(const void *block);
uint32_t MEM_type(const void *block);
const char *MEM_name(const void *block);
uint32_t MEM_comment(const void *block);
int32_t MEM_setcomment(void *block, uint32_t word);
int32_t MEM_tailsize(const char *name, uint32_t flags);

int32_t MEMCLASS_create(uint32_t id, const char *name, void *base, int32_t size, int32_t align, int32_t altAlign,
                        int32_t tailSize, int32_t guardMark, int32_t classMark, int32_t withMutex);
int32_t MEMCLASS_remove(uint32_t id);
int32_t MEMCLASS_purge(uint32_t id);
int32_t MEMCLASS_getfree();
void MEMCLASS_init();
int32_t MEM_initadr(void *base, int32_t size);
int32_t MEM_initsize(int32_t size);
int32_t MEM_init();
void MEM_restore();
int32_t MEM_largestunused(uint32_t flags);
int32_t MEM_totalunused(uint32_t flags);

// Validates every class in id order; 0 at the first failure, with the reason
// (1 to 6) in memorylisterror when there is one.
int32_t MEM_validate();
// Whether classes made from now on keep a free-block index (on by default);
// without one every search walks the free list.  Placement is the same.
void MEM_setindexed(int32_t on);
typedef void (*MEMPRINTFN)(const char *lineFormat, ...);
void MEM_printclassf(uint32_t id, const char *lineFormat, MEMPRINTFN print);
void MEM_printclass(uint32_t id);
void MEM_print();
int32_t MEMSYS_validaddress(uint32_t address, int32_t size, uint32_t flags);

// Block memory functions; n <= 0 does nothing.  MEM_copy copies forwards
// (safe when dst is below src); MEM_move also handles dst inside the source.
void MEM_copy(void *dst, const void *src, int32_t n);
void MEM_move(void *dst, const void *src, int32_t n);
void blockmove(const void *src, void *dst, int32_t n);
// Fills with the 32-bit value as a repeating little-endian pattern.  The steps
// that bring dst to 2-, 4- and 8-byte alignment store the value's low byte,
// low half-word and whole word, and a trailing half-word and byte take its low
// bits too, so an unaligned fill restarts the pattern at each step.
void MEM_fill(void *dst, uint32_t value, int32_t n);
void MEM_clear(void *dst, int32_t n);
// CRC-16 with the reflected polynomial 0xA001; the seed itself when n <= 0.
uint32_t MEM_crc16(const void *data, int32_t n, uint32_t seed);
