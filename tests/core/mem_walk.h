// Test helpers that look inside a memory class: its blocks as a compact text
// ("S0 A240+50 F320:65168 S65488": sentinel, allocated block with its stored
// size, free block with its span, at offsets from the class base) and a check
// of the structure the allocator keeps.
//
// Headers and free blocks are poisoned in a sanitizer build, so the raw reads
// and writes below run uninstrumented; they only copy plain values.
#pragma once
#include <cstdint>
#include <string>

#include "core/mem.h"

#ifdef QURO_SANITIZE
#define MEMTEST_RAW __attribute__((no_sanitize("address")))
#else
#define MEMTEST_RAW
#endif

struct MemTestBlock {
    uint32_t at;  // header address
    uint16_t magic, flags;
    int32_t size;
    uint32_t next, prev, nextfree, prevfree;
};

enum { MEMTEST_MAXBLOCKS = 4096 };

// Copies the class's blocks in address order; the count, or -1 when the walk
// does not end within MEMTEST_MAXBLOCKS.
MEMTEST_RAW inline int memtest_blocks(const MEMCLASS *c, MemTestBlock *out) {
    int n = 0;
    for (const MEMBLOCK *b = c->first; b; b = b->next) {
        if (n == MEMTEST_MAXBLOCKS) return -1;
        const FREEBLOCK *f = reinterpret_cast<const FREEBLOCK *>(b);
        MemTestBlock &o = out[n++];
        o.at = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(b));
        o.magic = b->magic;
        o.flags = b->flags;
        o.size = b->size;
        o.next = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(b->next));
        o.prev = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(b->prev));
        o.nextfree = b->magic == MEMMAGIC_FREE ? static_cast<uint32_t>(reinterpret_cast<uintptr_t>(f->nextfree)) : 0;
        o.prevfree = b->magic == MEMMAGIC_FREE ? static_cast<uint32_t>(reinterpret_cast<uintptr_t>(f->prevfree)) : 0;
    }
    return n;
}

// Copies the free list's addresses from the head onwards (forward or
// backward) until it returns to the head; the count, or -1 when it does not.
MEMTEST_RAW inline int memtest_freelist(const MEMCLASS *c, uint32_t *out, bool forward) {
    const FREEBLOCK *head = &c->freehead;
    int n = 0;
    for (const FREEBLOCK *f = forward ? head->nextfree : head->prevfree; f != head;
         f = forward ? f->nextfree : f->prevfree) {
        if (n == MEMTEST_MAXBLOCKS) return -1;
        out[n++] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(f));
    }
    return n;
}

// Raw access to allocator memory.
MEMTEST_RAW inline void memtest_write(void *dst, const void *src, int n) {
    volatile uint8_t *d = static_cast<volatile uint8_t *>(dst);
    const volatile uint8_t *s = static_cast<const volatile uint8_t *>(src);
    for (int i = 0; i < n; i++) d[i] = s[i];
}
MEMTEST_RAW inline uint32_t memtest_read32(const void *p) {
    const volatile uint8_t *s = static_cast<const volatile uint8_t *>(p);
    return s[0] | s[1] << 8 | s[2] << 16 | static_cast<uint32_t>(s[3]) << 24;
}
inline void memtest_write32(void *dst, uint32_t v) { memtest_write(dst, &v, 4); }
inline void memtest_write16(void *dst, uint16_t v) { memtest_write(dst, &v, 2); }

// The layout text of class id (empty when there is no such class).
inline std::string memtest_layout(uint32_t id) {
    const MEMCLASS *c = memclass[id & 63];
    if (!c) return "";
    static MemTestBlock blocks[MEMTEST_MAXBLOCKS];
    int n = memtest_blocks(c, blocks);
    if (n < 0) return "endless";
    const uint32_t base = blocks[0].at;
    std::string s;
    for (int i = 0; i < n; i++) {
        const MemTestBlock &b = blocks[i];
        if (i) s += ' ';
        uint32_t off = b.at - base;
        switch (b.magic) {
            case MEMMAGIC_SENTINEL: s += "S" + std::to_string(off); break;
            case MEMMAGIC_ALLOC: s += "A" + std::to_string(off) + "+" + std::to_string(b.size); break;
            case MEMMAGIC_FREE: s += "F" + std::to_string(off) + ":" + std::to_string(b.size); break;
            default: s += "?" + std::to_string(off); break;
        }
    }
    return s;
}

// What is wrong with class id's structure, or "" when every invariant holds:
// the blocks tile the region from the low to the high sentinel with
// consistent links, free spans reach the next header, no two free blocks
// touch, and the free list holds exactly the free blocks in address order in
// both directions.
inline std::string memtest_problems(uint32_t id) {
    const MEMCLASS *c = memclass[id & 63];
    if (!c) return "no class";
    static MemTestBlock blocks[MEMTEST_MAXBLOCKS];
    static uint32_t fwd[MEMTEST_MAXBLOCKS], back[MEMTEST_MAXBLOCKS];
    int n = memtest_blocks(c, blocks);
    if (n < 2) return "block walk does not end";
    const uint32_t first = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(c->first));
    const uint32_t last = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(c->last));
    if (blocks[0].at != first || blocks[0].magic != MEMMAGIC_SENTINEL || blocks[0].prev != 0) return "low sentinel";
    if (blocks[n - 1].at != last || blocks[n - 1].magic != MEMMAGIC_SENTINEL) return "high sentinel";
    std::string freeBlocks;
    for (int i = 0; i < n; i++) {
        const MemTestBlock &b = blocks[i];
        const std::string at = " at " + std::to_string(b.at - first);
        if (i > 0 && b.prev != blocks[i - 1].at) return "prev link" + at;
        if (i + 1 < n && b.next <= b.at) return "next goes backwards" + at;
        if (b.magic == MEMMAGIC_FREE) {
            if (!(b.flags & MEMF_FREE)) return "free flag" + at;
            if (static_cast<uint32_t>(b.size) != b.next - b.at) return "free span" + at;
            if (b.size < 24) return "free block too small" + at;
            if (i > 0 && blocks[i - 1].magic == MEMMAGIC_FREE) return "free neighbours" + at;
            freeBlocks += std::to_string(b.at) + ",";
        } else if (b.magic == MEMMAGIC_ALLOC) {
            uint32_t used = static_cast<uint32_t>(b.size + c->tailsize);
            if (used < 8) used = 8;
            if (b.at + 16 + used > b.next) return "payload overruns next header" + at;
            if ((b.flags & 63) != (c->flags & 63)) return "class id" + at;
        } else if (b.magic != MEMMAGIC_SENTINEL || (i != 0 && i != n - 1)) {
            return "bad magic" + at;
        }
    }
    int nf = memtest_freelist(c, fwd, true);
    int nb = memtest_freelist(c, back, false);
    if (nf < 0 || nb < 0 || nf != nb) return "free list does not close";
    std::string listed;
    for (int i = 0; i < nf; i++) {
        if (back[nf - 1 - i] != fwd[i]) return "free list directions differ";
        listed += std::to_string(fwd[i]) + ",";
    }
    if (listed != freeBlocks) return "free list is not the free blocks in address order";
    return "";
}
