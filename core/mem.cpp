// Memory classes: the program-wide allocator over up to 64 regions, with
// class creation, validation and the heap print.
//
// Every block of a class carries a MEMBLOCK header; the blocks tile the region
// in address order from the low sentinel (whose payload holds the class
// record) to the high sentinel, and the free blocks form a circular list
// sorted by address whose head is a pseudo block inside the class record.
//
// In a sanitizer build the headers, the free blocks and the slack behind each
// payload are poisoned, so that a program overrunning a block inside a class
// is caught.  The allocator's own functions therefore run uninstrumented, and
// unpoison what they hand to instrumented code (memset, memmove, MEM_crc16).
#include "core/mem.h"
#include "core/memown.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/kova.h"
#include "core/memindex.h"
#include "core/print.h"
#include "platform/kernel/klock.h"
#include "platform/memory/eemap.h"

#ifdef QURO_SANITIZE
#include <sanitizer/asan_interface.h>
#define MEM_RAW __attribute__((no_sanitize("address")))
#else
#define MEM_RAW
#endif

MEMFAILCALLBACK MEM_allocfailcallback;
MEMCLASS *memclass[64];
uint32_t mb_default;
int32_t memorylisterror;

namespace {

const char kStdLineFormat[] = "%-34.34s %08lx %11lu %11lu %04x %04x %3s %s";
const char kHeading[] = "Name                                Address        Size      Actual Type  CRC Sentinel\n";
const char kDashes[] =
    "--------------------------------------------------------------------------------------\n";
static_assert(sizeof(kDashes) == 86 + 2);

constexpr int32_t kHeadSize = 0x7FFFFFFF;
constexpr int32_t kSplitRemainder = 784;  // least free block a resize gives back

inline uint32_t A(const void *p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }
template <class T = MEMBLOCK>
inline T *At(uint32_t a) {
    return reinterpret_cast<T *>(static_cast<uintptr_t>(a));
}
inline MEMBLOCK *header(const void *payload) { return At(A(payload) - 16); }
inline uint32_t roundUp(uint32_t v, uint32_t align) { return (v + align - 1) & ~(align - 1); }

void poison(uint32_t from, uint32_t to) {
#ifdef QURO_SANITIZE
    if (to > from) ASAN_POISON_MEMORY_REGION(At<void>(from), to - from);
#else
    (void)from;
    (void)to;
#endif
}
void unpoison(uint32_t from, uint32_t to) {
#ifdef QURO_SANITIZE
    if (to > from) ASAN_UNPOISON_MEMORY_REGION(At<void>(from), to - from);
#else
    (void)from;
    (void)to;
#endif
}

MEMCLASS *classOf(uint32_t flags) { return memclass[flags & MEMF_CLASSMASK]; }

// The free-block indexes, one slot per class id; a class record names its
// slot, and the slot names the record it belongs to.  A short free list is
// walked: the index is made from the list once it holds kIndexOn blocks and
// set aside when it falls below kIndexOff.  A stale index (its class failed
// validation) is not used until a validation passes again.
constexpr uint32_t kIndexOn = 64;
constexpr uint32_t kIndexOff = 16;

struct IndexSlot {
    const MEMCLASS *owner = nullptr;
    MEMINDEX *index = nullptr;
    MEMINDEX *live = nullptr;  // the index when it is active and not stale
    uint32_t count = 0;        // blocks in the free list
    bool active = false;       // the index mirrors the free list
    bool stale = false;
    void settle() { live = active && !stale ? index : nullptr; }
};
IndexSlot g_indexes[64];
bool g_indexed = true;

IndexSlot *slotOf(const MEMCLASS *c) {
    const uint32_t slot = c->index - 1;
    return slot < 64 && g_indexes[slot].owner == c ? &g_indexes[slot] : nullptr;
}

MEMINDEX *indexOf(const IndexSlot *slot) { return slot ? slot->live : nullptr; }
MEMINDEX *indexOf(const MEMCLASS *c) { return indexOf(slotOf(c)); }

// A class, its index slot (null when it has none) and the index in use,
// looked up once for every operation on the class.  An index the operation
// sets aside as the list grows short stays in use to the operation's end: it
// mirrors the list until then, and is made afresh before it is used again.
struct Heap {
    MEMCLASS *c;
    IndexSlot *slot;
    MEMINDEX *ix;
    explicit Heap(MEMCLASS *cls) : c(cls), slot(slotOf(cls)), ix(indexOf(slot)) {}
    MEMINDEX *index() const { return ix; }
};

void releaseSlot(IndexSlot &slot) {
    MEMINDEX_free(slot.index);
    slot = IndexSlot{};
}

// Gives class c (a fresh record for id) an index, or none when indexing is off.
void attachIndex(MEMCLASS *c, uint32_t id) {
    IndexSlot &slot = g_indexes[id];
    if (!g_indexed) {
        releaseSlot(slot);
        return;
    }
    if (!slot.index) slot.index = MEMINDEX_new();
    slot.owner = c;
    slot.count = 0;
    slot.active = slot.stale = false;
    slot.settle();
    c->index = id + 1;
}

// The index made from the free list when the list is long enough.
MEM_RAW void buildIndex(MEMCLASS *c, IndexSlot &slot) {
    MEMINDEX_clear(slot.index);
    slot.active = slot.count >= kIndexOn;
    slot.settle();
    if (!slot.active) return;
    for (FREEBLOCK *f = c->freehead.nextfree; f != &c->freehead; f = f->nextfree)
        MEMINDEX_insert(slot.index, A(f), f->size);
}

// After a validation passed: the count and the index made again from the
// list the validator accepted.
MEM_RAW void rebuildIndex(MEMCLASS *c) {
    IndexSlot *slot = slotOf(c);
    if (!slot) return;
    slot->count = 0;
    for (FREEBLOCK *f = c->freehead.nextfree; f != &c->freehead; f = f->nextfree) slot->count++;
    slot->stale = false;
    buildIndex(c, *slot);
}

// Before a search: the index once the list has grown long.
MEM_RAW void wakeIndex(Heap &hp) {
    IndexSlot *slot = hp.slot;
    if (!hp.ix && slot && !slot->active && !slot->stale && slot->count >= kIndexOn) {
        buildIndex(hp.c, *slot);
        hp.ix = indexOf(slot);
    }
}

// The free list gained or lost a block.  A list that short had its index
// set aside already, so only a loss can set it aside.
MEM_RAW void countGained(const Heap &hp) {
    if (IndexSlot *slot = hp.slot) slot->count++;
}
MEM_RAW void countLost(const Heap &hp) {
    IndexSlot *slot = hp.slot;
    if (slot && --slot->count < kIndexOff) {
        slot->active = false;
        slot->settle();
    }
}

// The class mutex as MUTEX_lock / MUTEX_unlock take it, inline: every
// allocation and release takes it.
void lockClass(MEMCLASS *c) {
    if (c->hasmutex) kstate::lockSema(c->mutex.sema, &c->mutex.owner, &c->mutex.count);
}
void unlockClass(MEMCLASS *c) {
    if (c->hasmutex) kstate::unlockSema(c->mutex.sema, &c->mutex.owner, &c->mutex.count);
}
// The class mutex over an allocation or a release, which make no kernel
// call while they hold it (see kstate::QuietSection).
struct ClassSection : kstate::QuietSection {
    explicit ClassSection(MEMCLASS *c)
        : QuietSection(c->hasmutex != 0, c->mutex.sema, &c->mutex.owner, &c->mutex.count) {}
};

// One past the last byte of the class region.
MEM_RAW uint32_t regionEnd(const MEMCLASS *c) { return A(c->last) + static_cast<uint32_t>(c->tailsize) + 48; }

MEM_RAW void ixErase(const Heap &hp, uint32_t at) {
    if (MEMINDEX *ix = hp.index()) MEMINDEX_erase(ix, at);
}

MEM_RAW void unlinkFree(const Heap &hp, FREEBLOCK *f) {
    countLost(hp);
    f->prevfree->nextfree = f->nextfree;
    f->nextfree->prevfree = f->prevfree;
    f->magic = MEMMAGIC_CHANGING;
    f->flags &= static_cast<uint16_t>(~MEMF_FREE);
}

// Puts a block that is already linked in address order into the free list
// between the free blocks below and above when the caller knows them, after
// below when it knows that one, else searching from whichever end of the
// list is nearer by address.
MEM_RAW void insertFree(const Heap &hp, FREEBLOCK *f, FREEBLOCK *below = nullptr, FREEBLOCK *above = nullptr) {
    FREEBLOCK *head = &hp.c->freehead;
    FREEBLOCK *first = head->nextfree;
    FREEBLOCK *last = head->prevfree;
    uint32_t a = A(f);
    if (below && above) {
        // Both known: no link is read, so the writes need not wait for one.
    } else if (below) {
        above = below->nextfree;
    } else if (first != head && a > A(first) + (A(last) - A(first)) / 2) {
        below = last;
        while (below != head && A(below) > a) below = below->prevfree;
        above = below->nextfree;
    } else {
        above = first;
        while (above != head && A(above) < a) above = above->nextfree;
        below = above->prevfree;
    }
    // The block's own fields first: the neighbours' lines may be cold, and
    // nothing below reads them.
    f->size = static_cast<int32_t>(A(f->next) - a);
    f->magic = MEMMAGIC_FREE;
    f->flags |= MEMF_FREE;
    f->prevfree = below;
    f->nextfree = above;
    below->nextfree = f;
    above->prevfree = f;
    countGained(hp);
}

// Puts f into the free list and the class's index: in place of the indexed
// free block kept (whose free neighbour below is below), or as a new one,
// the index then naming the block below.  Without an index the list is
// searched as always.
MEM_RAW void addFree(const Heap &hp, FREEBLOCK *f, FREEBLOCK *below, uint32_t kept) {
    MEMINDEX *ix = hp.index();
    if (!ix) return insertFree(hp, f);
    if (kept) {
        insertFree(hp, f, below);
        MEMINDEX_move(ix, kept, A(f), f->size);
        return;
    }
    uint32_t up = 0;
    const uint32_t b = MEMINDEX_insert(ix, A(f), static_cast<int32_t>(A(f->next) - A(f)), &up);
    FREEBLOCK *head = &hp.c->freehead;
    insertFree(hp, f, b ? At<FREEBLOCK>(b) : head, up ? At<FREEBLOCK>(up) : head);
}

// The free block f, still linked, has grown to its next header.
MEM_RAW void keepFree(const Heap &hp, FREEBLOCK *f) {
    f->size = static_cast<int32_t>(A(f->next) - A(f));
    if (MEMINDEX *ix = hp.index()) MEMINDEX_move(ix, A(f), A(f), f->size);
}

// The free block to allocate from, or null: the first block in the walk's
// direction whose span is at least need, or with MEMF_LARGEST the first of
// the largest blocks when its span - 16 is at least need.
MEM_RAW inline __attribute__((always_inline)) FREEBLOCK *chooseFree(Heap &hp, uint32_t flags, int64_t need) {
    FREEBLOCK *head = &hp.c->freehead;
    const bool fromTop = (flags & MEMF_TOP) != 0;
    wakeIndex(hp);
    if (const MEMINDEX *ix = hp.index()) {
        if (flags & MEMF_LARGEST) {
            const int32_t largest = MEMINDEX_largest(ix);
            if (static_cast<int64_t>(largest) - 16 < need) return nullptr;
            need = largest;
        }
        const uint32_t a = fromTop ? MEMINDEX_lastfit(ix, need) : MEMINDEX_firstfit(ix, need);
        return a ? At<FREEBLOCK>(a) : nullptr;
    }
    FREEBLOCK *f = fromTop ? head->prevfree : head->nextfree;
    if (!(flags & MEMF_LARGEST)) {
        // The head's size stops the walk.
        while (f->size < need) f = fromTop ? f->prevfree : f->nextfree;
        return f == head ? nullptr : f;
    }
    FREEBLOCK *best = nullptr;
    int64_t bestRoom = need - 1;
    for (; f != head; f = fromTop ? f->prevfree : f->nextfree) {
        if (static_cast<int64_t>(f->size) - 16 > bestRoom) {
            bestRoom = static_cast<int64_t>(f->size) - 16;
            best = f;
        }
    }
    return best;
}

// Carves the block for payload P out of the free block f; returns its header.
// Inlined into the allocation, as is the choice of the block: both run on
// every allocation.
MEM_RAW inline __attribute__((always_inline)) MEMBLOCK *place(const Heap &hp, FREEBLOCK *f, uint32_t flags,
                                                              int32_t size, uint32_t payload, uint32_t m,
                                                              uint32_t offset, int64_t need) {
    const uint32_t F = A(f);
    MEMCLASS *c = hp.c;
    const uint32_t align = static_cast<uint32_t>(c->align);
    // Where a block from the bottom leaves the rest free; the header written
    // there lies on a line of its own for all but small requests, and the
    // line is asked for before f's own arrives.
    const uint32_t Pbottom = ((F + 16 + m + offset) & ~m) - offset;
    const uint32_t rest = (Pbottom + payload + align - 1) & ~(align - 1);
    if (!(flags & MEMF_TOP)) __builtin_prefetch(At<void>(rest), 1);
    const int32_t span = f->size;
    MEMBLOCK *prev = f->prev;
    MEMBLOCK *next = f->next;
    FREEBLOCK *below = f->prevfree;
    unlinkFree(hp, f);

    uint32_t P;
    if (flags & MEMF_TOP)
        P = ((F + static_cast<uint32_t>(span) - payload + offset) & ~m) - offset;
    else
        P = Pbottom;
    MEMBLOCK *h = At(P - 16);

    // The chosen block holds need bytes (need <= span <= INT32_MAX), so the
    // room left over is a 32-bit count.
    if (static_cast<uint32_t>(span) - static_cast<uint32_t>(need) <= align - 1 + 48) {
        // The whole block is used; bytes in front of h join the block before.
        h->prev = prev;
        h->next = next;
        prev->next = h;
        next->prev = h;
        ixErase(hp, F);
    } else if (flags & MEMF_TOP) {
        // f stays as the free block in front of h.
        h->prev = reinterpret_cast<MEMBLOCK *>(f);
        h->next = next;
        f->next = h;
        next->prev = h;
        f->flags = 0;
        addFree(hp, f, below, F);
    } else {
        MEMBLOCK *r = At(rest);
        h->prev = prev;
        h->next = r;
        prev->next = h;
        r->prev = h;
        r->next = next;
        next->prev = r;
        r->flags = 0;
        addFree(hp, reinterpret_cast<FREEBLOCK *>(r), below, F);
    }
    h->magic = MEMMAGIC_ALLOC;
    h->flags = static_cast<uint16_t>(flags);
    h->size = size;
    unpoison(P, P + static_cast<uint32_t>(size) + static_cast<uint32_t>(c->tailsize));
    return h;
}

// Releases the allocated block h; returns the free block that now holds it.
MEM_RAW FREEBLOCK *release(const Heap &hp, MEMBLOCK *h) {
    MEMCLASS *c = hp.c;
    const uint32_t oldHeader = A(h);
    const uint32_t oldEnd = A(h->next);
    h->magic = MEMMAGIC_CHANGING;
    MEMBLOCK *b = h;
    // A free neighbour that is merged in gives the new block its place in
    // the free list (the block below it) and its index entry.  The free
    // block below stays linked while it keeps its header (held): unlinking
    // and linking it again at the same place would write the same links.
    FREEBLOCK *below = nullptr, *held = nullptr;
    uint32_t kept = 0, dropped = 0;
    if (b->prev->magic == MEMMAGIC_FREE) {
        MEMBLOCK *p = b->prev;
        held = reinterpret_cast<FREEBLOCK *>(p);
        below = held->prevfree;
        kept = A(p);
        p->next = b->next;
        b->next->prev = p;
        b = p;
    }
    if (b->next->magic == MEMMAGIC_FREE) {
        MEMBLOCK *n = b->next;
        if (kept) {
            dropped = A(n);
        } else {
            below = reinterpret_cast<FREEBLOCK *>(n)->prevfree;
            kept = A(n);
        }
        unlinkFree(hp, reinterpret_cast<FREEBLOCK *>(n));
        b->next = n->next;
        n->next->prev = b;
    }
    MEMBLOCK *p = b->prev;
    if (p->magic == MEMMAGIC_ALLOC) {
        // Give the alignment slack in front of the block back to the free
        // block, moving its header down to where a default-aligned block
        // after p would start.  The header never moves up: with a request
        // alignment below the class alignment that place can lie beyond this
        // block's own header, even over the next block.
        int32_t used = p->size + c->tailsize;
        if (used < 8) used = 8;
        uint32_t target = A(p) + roundUp(16 + static_cast<uint32_t>(used), static_cast<uint32_t>(c->align));
        if (target < A(b)) {
            if (held) {
                unlinkFree(hp, held);
                held = nullptr;
            }
            const uint16_t flags = b->flags;
            MEMBLOCK *next = b->next;
            MEMBLOCK *t = At(target);
            t->magic = MEMMAGIC_CHANGING;
            t->flags = flags;
            t->next = next;
            t->prev = p;
            p->next = t;
            next->prev = t;
            b = t;
        }
    }
    if (dropped) ixErase(hp, dropped);
    if (held)
        keepFree(hp, held);
    else
        addFree(hp, reinterpret_cast<FREEBLOCK *>(b), below, kept);
    poison(A(b) < oldHeader ? A(b) : oldHeader, oldEnd);
    return reinterpret_cast<FREEBLOCK *>(b);
}

// Link checks of the validator.  Beyond the console's address areas, a link
// must be readable on this host before it is followed: inside the class
// region or in mapped console memory.
struct Checker {
    uint32_t lo, hi;
    MEM_RAW bool readable(const void *p, uint32_t n) const {
        uint32_t a = A(p);
        if (a >= lo && a <= hi && n <= hi - a) return true;
        return EEMAP_isMapped(a, n) != 0;
    }
    MEM_RAW bool checkFree(const FREEBLOCK *link) const {
        if (!MEMSYS_validaddress(A(link), 24, 0) || !readable(link, 24) ||
            (link->magic != MEMMAGIC_FREE && link->magic != MEMMAGIC_SENTINEL)) {
            memorylisterror = 1;
            return false;
        }
        return true;
    }
    MEM_RAW bool checkSentinel(const MEMBLOCK *b) const {
        switch (b->magic) {
            case MEMMAGIC_SENTINEL:
                if (b->flags & MEMF_SENTINEL) return true;
                memorylisterror = 2;
                return false;
            case MEMMAGIC_FREE: {
                if (!(b->flags & MEMF_FREE)) return false;
                const FREEBLOCK *f = reinterpret_cast<const FREEBLOCK *>(b);
                return checkFree(f->nextfree) && checkFree(f->prevfree);
            }
            case MEMMAGIC_ALLOC: {
                if (!(b->flags & MEMF_GUARD)) return true;
                const uint8_t *g = At<const uint8_t>(A(b) + 16 + static_cast<uint32_t>(b->size));
                if (readable(g, 4) && g[0] == 'B' && g[1] == 'E' && g[2] == 'N' && g[3] == 'D') return true;
                memorylisterror = 3;
                return false;
            }
            default:
                memorylisterror = 4;
                return false;
        }
    }
    MEM_RAW bool checkNextPrev(const MEMBLOCK *b) const {
        switch (b->magic) {
            case MEMMAGIC_SENTINEL:
                if (b->flags & MEMF_SENTINEL) return true;
                memorylisterror = 2;
                return false;
            case MEMMAGIC_FREE: {
                if (!(b->flags & MEMF_FREE)) return false;
                const FREEBLOCK *f = reinterpret_cast<const FREEBLOCK *>(b);
                if (f->nextfree->prevfree == f && f->prevfree->nextfree == f) return true;
                memorylisterror = 5;
                return false;
            }
            case MEMMAGIC_ALLOC:
                if (b->next && b->prev && readable(b->next, 16) && readable(b->prev, 16) && b->next->prev == b &&
                    b->prev->next == b)
                    return true;
                memorylisterror = 5;
                return false;
            default:
                memorylisterror = 4;
                return false;
        }
    }
    // Follows one direction of the free list over free blocks; null when the
    // walk leaves readable memory or runs longer than the class has blocks.
    MEM_RAW const FREEBLOCK *walkFree(const FREEBLOCK *f, bool forward, uint32_t limit) const {
        for (uint32_t steps = 0;; steps++) {
            if (!readable(f, 24)) return nullptr;
            if (f->magic != MEMMAGIC_FREE || !(f->flags & MEMF_FREE)) return f;
            if (steps > limit) return nullptr;
            f = forward ? f->nextfree : f->prevfree;
        }
    }
};

MEM_RAW int32_t validateClass(MEMCLASS *c) {
    Checker ck{A(c->first), regionEnd(c)};
    uint32_t blocks = 0;
    for (const MEMBLOCK *b = c->first; b; b = b->next) {
        if (!ck.checkSentinel(b) || !ck.checkNextPrev(b)) return 0;
        // A next link that goes backwards or out of reach would send the walk
        // round for ever or into unmapped memory.
        if (b->next && (A(b->next) <= A(b) || !ck.readable(b->next, 16))) {
            memorylisterror = 5;
            return 0;
        }
        blocks++;
    }
    const FREEBLOCK *head = &c->freehead;
    const FREEBLOCK *end = ck.walkFree(head->nextfree, true, blocks);
    if (end && end->magic == MEMMAGIC_SENTINEL) {
        const FREEBLOCK *back = ck.walkFree(end->prevfree, false, blocks);
        if (back == head) return 1;
    }
    memorylisterror = 6;
    return 0;
}

void printLine(const char *format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    PRINT_string(PRINT_ALERT, "%s", line);
}

// The CRC of bytes that may be poisoned (the inside of a free block).
uint32_t crcHidden(uint32_t from, int32_t n, uint32_t seed) {
    if (n <= 0) return seed & 0xFFFFu;
    uint32_t to = from + static_cast<uint32_t>(n);
    unpoison(from, to);
    uint32_t crc = MEM_crc16(At<void>(from), n, seed);
    poison(from, to);
    return crc;
}

}  // namespace

// ---- allocation and release ----------------------------------------------

namespace {

// One attempt under the class lock: the block, or null with the fail
// callback's answer in *retry.
MEM_RAW inline __attribute__((always_inline)) void *allocOnce(MEMCLASS *c, int32_t size, int32_t align,
                                                              int32_t offset, uint32_t flags, int32_t *retry) {
    ClassSection lock(c);
    uint32_t m;
    if (align)
        m = static_cast<uint32_t>(align) - 1;
    else if (flags & MEMF_ALTALIGN)
        m = static_cast<uint32_t>(c->altalign) - 1;
    else
        m = static_cast<uint32_t>(c->align) - 1;
    // Both sizes are at most INT32_MAX, so their sum fits 32 bits unsigned.
    uint32_t payload = static_cast<uint32_t>(size) + static_cast<uint32_t>(c->tailsize);
    if (payload < 8) payload = 8;
    // A request no block could hold (the sizes would not fit 32 bits) is
    // simply a request without room.
    Heap hp(c);
    FREEBLOCK *f = nullptr;
    int64_t need = 0;
    constexpr uint32_t kRoom = static_cast<uint32_t>(kHeadSize) - 16;
    if (payload <= kRoom && m <= kRoom - payload) {
        need = payload + m + 16;
        f = chooseFree(hp, flags, need);
    }
    if (f) return place(hp, f, flags, size, payload, m, static_cast<uint32_t>(offset), need) + 1;
    // The callback runs with the class locked, and may make kernel calls.
    lock.hold();
    *retry = MEM_allocfailcallback ? MEM_allocfailcallback(0, size, flags) : 0;
    return nullptr;
}

// Every allocation entry point is this, inlined.
MEM_RAW inline __attribute__((always_inline)) void *allocate(int32_t size, int32_t align, int32_t offset,
                                                             uint32_t flags) {
    if (size < 0) return nullptr;
    if (flags == 0) flags = mb_default;
    MEMCLASS *c = classOf(flags);
    if (!c) return nullptr;
    for (;;) {
        int32_t retry = 0;
        if (void *block = allocOnce(c, size, align, offset, flags, &retry)) return block;
        if (retry != 1) return nullptr;
    }
}

}  // namespace

__attribute__((flatten)) MEM_RAW void *MEM_allocaligna(const char *, int32_t size, int32_t align, int32_t offset,
                                                       uint32_t flags) {
    return allocate(size, align, offset, flags);
}

__attribute__((flatten)) MEM_RAW void *MEM_alloc(const char *, int32_t size, uint32_t flags) {
    return allocate(size, 0, 0, flags);
}

// The z forms name the form of the call; they do not clear the block.
void *MEM_allocz(const char *name, int32_t size, uint32_t flags) { return MEM_allocaligna(name, size, 0, 0, flags); }

void *MEM_allocalign(const char *name, int32_t size, int32_t align, int32_t offset, uint32_t flags) {
    return MEM_allocaligna(name, size, align, offset, flags);
}

void *MEM_allocsize(int32_t size) { return MEM_allocaligna(nullptr, size, 0, 0, 0); }
void *MEM_allocsizez(int32_t size) { return MEM_allocaligna(nullptr, size, 0, 0, 0); }

__attribute__((flatten)) MEM_RAW int32_t MEM_free(void *block) {
    if (!block) return 1;
    MEMBLOCK *h = header(block);
    MEMCLASS *c = classOf(h->flags);
    if (!c) return 1;
    // The neighbours' headers decide the merge: their lines are asked for
    // now, to arrive while the lock is taken.  So are the lines the release
    // writes besides the header's: the free links after it, which cross into
    // the payload's first line, and the line below it, where the header
    // moves when the block before leaves slack.
    __builtin_prefetch(h->prev);
    __builtin_prefetch(h->next);
    __builtin_prefetch(reinterpret_cast<FREEBLOCK *>(h) + 1, 1);
    __builtin_prefetch(At<void>(A(h) - 64), 1);
    ClassSection lock(c);
    release(Heap(c), h);
    return 1;
}

MEM_RAW void *MEM_resize(void *block, int32_t newSize) {
    if (!block || newSize < -1) return block;
    MEMBLOCK *h = header(block);
    MEMCLASS *c = classOf(h->flags);
    if (!c) return block;
    lockClass(c);
    const Heap hp(c);
    const uint32_t P = A(block);
    const int32_t tail = c->tailsize;
    const int32_t oldSize = h->size;
    FREEBLOCK *below = nullptr;
    uint32_t absorbed = 0;
    if (h->next->magic == MEMMAGIC_FREE) {
        MEMBLOCK *n = h->next;
        below = reinterpret_cast<FREEBLOCK *>(n)->prevfree;
        absorbed = A(n);
        unlinkFree(hp, reinterpret_cast<FREEBLOCK *>(n));
        h->next = n->next;
        n->next->prev = h;
    }
    int64_t r = newSize == -1 ? 0x40000000 : (newSize < 8 ? 8 : newSize);
    int32_t stored = newSize == -1 ? static_cast<int32_t>(r) : newSize;
    const uint32_t end = A(h->next);
    const int64_t available = static_cast<int64_t>(end) - A(h) - 16;
    if (available < r + tail) {
        // A cut: the caller learns the size it got from MEM_size.
        r = available - tail;
        stored = static_cast<int32_t>(r);
    }
    if (tail > 0) {
        int32_t hi = oldSize > stored ? oldSize : stored;
        unpoison(P, P + static_cast<uint32_t>(hi + tail));
        memmove(At<void>(P + static_cast<uint32_t>(stored)), At<void>(P + static_cast<uint32_t>(oldSize)),
                static_cast<size_t>(tail));
    }
    h->size = stored;
    const uint32_t align = static_cast<uint32_t>(c->align);
    const uint32_t R = roundUp(P + static_cast<uint32_t>(r + tail), align);
    if (static_cast<int64_t>(end) - R >= kSplitRemainder) {
        MEMBLOCK *f = At(R);
        f->prev = h;
        f->next = h->next;
        h->next->prev = f;
        h->next = f;
        f->flags = 0;
        addFree(hp, reinterpret_cast<FREEBLOCK *>(f), below, absorbed);
    } else if (absorbed) {
        ixErase(hp, absorbed);
    }
    const uint32_t used = P + static_cast<uint32_t>(stored + tail);
    unpoison(P, used);
    poison(used, end);
    unlockClass(c);
    return block;
}

MEM_RAW int32_t MEM_size(const void *block) { return header(block)->size; }
MEM_RAW int32_t MEM_ownsize(const void *p) {
    // Every payload follows its word-aligned header: a pointer off a word
    // (into an archive's member, say) starts no block.
    if (A(p) & 3u) return 0;
    const MEMBLOCK *h = header(p);
    if (h->magic != MEMMAGIC_ALLOC || !h->next || h->next->prev != h) return 0;
    return h->size;
}
MEM_RAW uint32_t MEM_type(const void *block) { return header(block)->flags; }
const char *MEM_name(const void *) { return nullptr; }

MEM_RAW uint32_t MEM_comment(const void *block) {
    const MEMBLOCK *h = header(block);
    if (!(h->flags & MEMF_COMMENT)) return 0;
    const uint8_t *w = static_cast<const uint8_t *>(block) + h->size + 4;
    return static_cast<uint32_t>(w[0]) | static_cast<uint32_t>(w[1]) << 8 | static_cast<uint32_t>(w[2]) << 16 |
           static_cast<uint32_t>(w[3]) << 24;
}

MEM_RAW int32_t MEM_setcomment(void *block, uint32_t word) {
    MEMBLOCK *h = header(block);
    if (!(h->flags & MEMF_COMMENT)) return 0;
    uint8_t *w = static_cast<uint8_t *>(block) + h->size + 4;
    for (int i = 0; i < 4; i++) w[i] = static_cast<uint8_t>(word >> (8 * i));
    return 1;
}

int32_t MEM_tailsize(const char *, uint32_t flags) {
    if (flags == 0) flags = mb_default;
    MEMCLASS *c = classOf(flags);
    return c ? c->tailsize : 0;
}

// ---- classes -------------------------------------------------------------

MEM_RAW int32_t MEMCLASS_create(uint32_t id, const char *name, void *base, int32_t size, int32_t align,
                                int32_t altAlign, int32_t tailSize, int32_t guardMark, int32_t classMark,
                                int32_t withMutex) {
    id &= MEMF_CLASSMASK;
    const auto pow2 = [](int32_t v) { return v > 0 && (v & (v - 1)) == 0; };
    const uint32_t b = A(base);
    if (size <= 0 || tailSize < 0 || !pow2(align) || !pow2(altAlign)) return 0;
    const int64_t firstPayload =
        (static_cast<int64_t>(b) + tailSize + 144 + altAlign - 1) & ~static_cast<int64_t>(altAlign - 1);
    const int64_t high = static_cast<int64_t>(b) + size - (static_cast<int64_t>(tailSize) + 48);
    // A region too small for one free block between the sentinels.
    if (high < firstPayload - 16 + 24) return 0;

    const uint32_t classFlags = id | (guardMark ? uint32_t{MEMF_GUARD} : 0u) | (classMark ? uint32_t{MEMF_CLASSMARK} : 0u);
    unpoison(b, b + static_cast<uint32_t>(size));
    MEMBLOCK *low = At(b);
    FREEBLOCK *f = At<FREEBLOCK>(static_cast<uint32_t>(firstPayload) - 16);
    MEMBLOCK *hi = At(static_cast<uint32_t>(high));
    MEMCLASS *c = reinterpret_cast<MEMCLASS *>(low + 1);

    memset(c, 0, sizeof *c);
    for (size_t i = 0; name && i < sizeof c->name && name[i]; i++) c->name[i] = name[i];
    c->first = low;
    c->last = hi;
    c->freehead.magic = MEMMAGIC_SENTINEL;
    c->freehead.size = kHeadSize;
    c->freehead.nextfree = c->freehead.prevfree = &c->freehead;
    c->align = align;
    c->altalign = altAlign;
    c->tailsize = tailSize;
    c->flags = classFlags;

    low->magic = MEMMAGIC_SENTINEL;
    low->flags = static_cast<uint16_t>(classFlags | MEMF_SENTINEL);
    low->size = 80;
    low->prev = nullptr;
    low->next = reinterpret_cast<MEMBLOCK *>(f);
    hi->magic = MEMMAGIC_SENTINEL;
    hi->flags = static_cast<uint16_t>(classFlags | MEMF_SENTINEL | MEMF_TOP);
    hi->size = 0;
    hi->next = nullptr;
    hi->prev = reinterpret_cast<MEMBLOCK *>(f);
    f->prev = low;
    f->next = hi;
    f->flags = static_cast<uint16_t>(classFlags);
    attachIndex(c, id);
    addFree(Heap(c), f, nullptr, 0);

    memclass[id] = c;
    if (withMutex) {
        MUTEX_create(&c->mutex);
        c->hasmutex = 1;
    }
    poison(b, b + 16);
    poison(A(c + 1), b + static_cast<uint32_t>(size));
    return f->size;
}

MEM_RAW int32_t MEMCLASS_remove(uint32_t id) {
    id &= MEMF_CLASSMASK;
    MEMCLASS *c = memclass[id];
    if (!c) return 0;
    if (c->hasmutex) MUTEX_destroy(&c->mutex);
    if (IndexSlot *slot = slotOf(c)) releaseSlot(*slot);
    const uint32_t from = A(c->first);
    const uint32_t to = regionEnd(c);
    memset(c, 0, sizeof *c);
    memclass[id] = nullptr;
    // The region goes back to its owner as plain memory.
    unpoison(from, to);
    return 1;
}

MEM_RAW int32_t MEMCLASS_purge(uint32_t id) {
    MEMCLASS *c = memclass[id & MEMF_CLASSMASK];
    if (!c) return 0;
    for (MEMBLOCK *b = c->first; b;) {
        if (b->flags & (MEMF_FREE | MEMF_SENTINEL)) {
            b = b->next;
            continue;
        }
        lockClass(c);
        FREEBLOCK *f = release(Heap(c), b);
        unlockClass(c);
        b = f->next;
    }
    return 1;
}

int32_t MEMCLASS_getfree() {
    if (!memclass[2]) return 2;
    for (int32_t id = 3; id < 64; id++)
        if (!memclass[id]) return id;
    return 64;
}

void MEMCLASS_init() { memset(memclass, 0, sizeof memclass); }

int32_t MEM_initadr(void *base, int32_t size) { return MEMCLASS_create(0, "RAM", base, size, 64, 128, 0, 0, 0, 1); }

int32_t MEM_initsize(int32_t size) {
    KOVA_addexit(MEM_restore);
    if (size <= 0) return 0;
    void *base = malloc(static_cast<size_t>(size));
    if (!base) return 0;
    int32_t span = MEM_initadr(base, size);
    if (!span) {
        free(base);
        return 0;
    }
    memclass[0]->heapbase = base;
    return span;
}

int32_t MEM_init() { return MEM_initsize(0x6000000); }

void MEM_restore() {
    for (int i = 0; i < 64; i++)
        for (int j = i + 1; j < 64; j++)
            if (memclass[j] && memclass[j] == memclass[i]) memclass[j] = nullptr;
    for (int id = 63; id >= 0; id--) {
        MEMCLASS *c = memclass[id];
        if (!c) continue;
        void *base = c->heapbase;
        MEMCLASS_remove(static_cast<uint32_t>(id));
        free(base);
        memclass[id] = nullptr;
    }
}

MEM_RAW int32_t MEM_largestunused(uint32_t flags) {
    if (flags == 0) flags = mb_default;
    MEMCLASS *c = classOf(flags);
    if (!c) return 0;
    if (const MEMINDEX *ix = indexOf(c)) return MEMINDEX_largest(ix);
    int32_t best = 0;
    for (FREEBLOCK *f = c->freehead.nextfree; f != &c->freehead; f = f->nextfree)
        if (f->size > best) best = f->size;
    return best;
}

MEM_RAW int32_t MEM_totalunused(uint32_t flags) {
    if (flags == 0) flags = mb_default;
    MEMCLASS *c = classOf(flags);
    if (!c) return 0;
    int32_t total = 0;
    for (FREEBLOCK *f = c->freehead.nextfree; f != &c->freehead; f = f->nextfree) total += f->size - 16;
    return total;
}

// ---- checking and printing -----------------------------------------------

int32_t MEM_validate() {
    for (int id = 0; id < 64; id++) {
        MEMCLASS *c = memclass[id];
        if (!c) continue;
        lockClass(c);
        int32_t ok = validateClass(c);
        // The index follows the list the validator accepted; a damaged
        // class searches by walking its list, as it would without one.
        if (ok)
            rebuildIndex(c);
        else if (IndexSlot *slot = slotOf(c)) {
            slot->stale = true;
            slot->settle();
        }
        unlockClass(c);
        if (!ok) return 0;
    }
    return 1;
}

MEM_RAW void MEM_printclassf(uint32_t id, const char *lineFormat, MEMPRINTFN print) {
    print(kHeading);
    print(kDashes);
    MEMCLASS *c = memclass[id & MEMF_CLASSMASK];
    if (!c) {
        print("Not initialized\n");
        return;
    }
    // Every link and size is bounded by the class region before it is
    // followed, so that a damaged heap can be printed.
    Checker ck{A(c->first), regionEnd(c)};
    long total = 0;
    for (const MEMBLOCK *b = c->first; b;) {
        const uint32_t h = A(b);
        const uint32_t next = A(b->next);
        const bool nextOk = !b->next || (next > h && next >= ck.lo && next <= ck.hi && ck.hi - next >= 16);
        // The high sentinel's span runs to its null next link.
        const unsigned long payload = h + 16;
        const unsigned long span = next - h;
        // Bytes after the header that the block's contents may reach.
        const bool linked = b->next && nextOk;
        const uint32_t room = (linked ? next : ck.hi) - h - 16;
        const char *state = ck.checkSentinel(b) ? "ok" : "BAD";
        bool sizeOk = true;
        if (b->magic == MEMMAGIC_FREE) {
            uint32_t crc = 0xFBEA;
            if (linked) {
                crc = crcHidden(h + 24, static_cast<int32_t>(span) - 24, 0xFBEA);
                total += static_cast<long>(span);
            }
            print(lineFormat, "   SPACE ", payload, span, span, static_cast<unsigned>(b->flags), crc, state, "");
        } else {
            const int64_t size = b->size;
            uint32_t crc = 0;
            uint32_t comment = 0;
            if (b->magic != MEMMAGIC_SENTINEL) {
                sizeOk = size + (c->tailsize > 0 ? c->tailsize : 0) <= room;
                if (sizeOk && size > 0) crc = MEM_crc16(b + 1, b->size, 0);
                if (b->magic == MEMMAGIC_ALLOC && size >= 0 && size + 8 <= room) comment = MEM_comment(b + 1);
            }
            const char *text = comment ? At<const char>(comment) : "";
            print(lineFormat, "", payload, static_cast<unsigned long>(static_cast<uint32_t>(b->size)), span,
                  static_cast<unsigned>(b->flags), crc, state, text);
        }
        print("\n");
        if (!sizeOk) print("   size %ld runs past the block\n", static_cast<long>(b->size));
        if (!nextOk) {
            print("   next link %08lx cannot be followed\n", static_cast<unsigned long>(next));
            break;
        }
        b = b->next;
    }
    print("\nTOTAL FREE MEMORY: %ld ($%08lx)\n", total, static_cast<unsigned long>(total));
    print(kDashes);
}

void MEM_printclass(uint32_t id) { MEM_printclassf(id, kStdLineFormat, printLine); }

void MEM_print() { MEM_printclass(mb_default); }

void MEM_setindexed(int32_t on) { g_indexed = on != 0; }

int32_t MEMSYS_validaddress(uint32_t address, int32_t, uint32_t) {
    return (address >= 0x00100000u && address < 0x08000000u) || (address >= 0x10000000u && address <= 0x14000000u) ||
           (address >= 0x20100000u && address < 0x28000000u) || (address >= 0x30100000u && address < 0x38000000u) ||
           (address >= 0x70000000u && address < 0x70004000u);
}
