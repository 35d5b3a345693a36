// Intrusive singly linked queues with their own (or a peer's) recursive lock.
#include "core/queue.h"

#if defined(QURO_SANITIZE) || !defined(NDEBUG)
// Keeps caller-owned elements in singly linked lists, with head and tail pointers, a count and a
// change flag. Nearly all public calls take the queue's lock, find an element or a position, and
// leave the pointer work to linkafter and unlink, which keep the count, the tail and the flag in
// step. A peer queue borrows another queue's mutex, so both are guarded together. QUEUE_iterate
// uses the flag to notice changes made during its walk.
#define QUEUE_CHECKED 1
#include <cstdio>
#include <cstdlib>
#include <map>
#endif

namespace {

// Without a priority function, elements are ordered by the low 32 bits of their address.
uint32_t default_qfunc(KOVAELEMENT *element, void *) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(element));
}

MUTEX *lockof(KOVAQUEUE *queue) { return (queue->flags & QUEUE_OWNSLOCK) ? &queue->lock : queue->peerlock; }

#ifdef QUEUE_CHECKED
// Checking builds know which queue every linked element is in, so that
// linking an element that is already in one (even at its tail, where its
// next is null) stops the program instead of corrupting both queues.  The
// kernel runs one thread at a time and nothing here calls it, so the table
// needs no lock of its own.
std::map<KOVAELEMENT *, KOVAQUEUE *> &linked() {
    // A static inside the function is built on first use, so the table exists even for queues set
    // up by other static initialisers.
    static std::map<KOVAELEMENT *, KOVAQUEUE *> table;
    return table;
}

void checklink(KOVAQUEUE *queue, KOVAELEMENT *e) {
    auto at = linked().find(e);
    if (e->next == nullptr && at == linked().end()) {
        linked()[e] = queue;
        return;
    }
    std::fprintf(stderr, "QUEUE: element %p is already in queue %p\n", static_cast<void *>(e),
                 static_cast<void *>(at == linked().end() ? nullptr : at->second));
    std::abort();
}

void checkunlink(KOVAELEMENT *e) { linked().erase(e); }

// Forgets the elements of a queue that is freed or made anew.
void forget(KOVAQUEUE *queue) {
    // Compares queue pointers only and never reads the queue, so it can run on memory that has not
    // been initialised yet.
    for (auto it = linked().begin(); it != linked().end();) it = it->second == queue ? linked().erase(it) : ++it;
}
#else
void checklink(KOVAQUEUE *, KOVAELEMENT *) {}
void checkunlink(KOVAELEMENT *) {}
void forget(KOVAQUEUE *) {}
#endif

// Holds the lock for a scope, including early returns. The mutex is looked up again on release, so
// the ownership flag must not change in between.
struct Locked {
    explicit Locked(KOVAQUEUE *q) : queue(q) { MUTEX_lock(lockof(queue)); }
    ~Locked() { MUTEX_unlock(lockof(queue)); }
    Locked(const Locked &) = delete;
    Locked &operator=(const Locked &) = delete;
    KOVAQUEUE *queue;
};

void setup(KOVAQUEUE *queue, QUEUEPRIORITYFN priority, void *user) {
    queue->count = 0;
    queue->head = nullptr;
    queue->tail = nullptr;
    queue->priority = priority ? priority : default_qfunc;
    queue->user = user;
}

// Links e after prev (at the head when prev is null).
void linkafter(KOVAQUEUE *queue, KOVAELEMENT *prev, KOVAELEMENT *e) {
    // Has to run before e->next is written, because a non-null next is one of its signs that the
    // element is still linked.
    checklink(queue, e);
    if (prev) {
        e->next = prev->next;
        prev->next = e;
    } else {
        e->next = queue->head;
        queue->head = e;
    }
    // Also covers the empty queue: tail and prev are both null there, so e becomes head and tail
    // at once.
    if (queue->tail == prev) queue->tail = e;
    queue->count++;
    queue->flags |= QUEUE_CHANGED;
}

// Unlinks e; 1 when it was in the queue.
int32_t unlink(KOVAQUEUE *queue, KOVAELEMENT *e) {
    if (!e || !queue->head) return 0;
    if (queue->head == e) {
        queue->head = e->next;
        if (queue->tail == e) queue->tail = nullptr;
    } else {
        KOVAELEMENT *prev = queue->head;
        while (prev->next && prev->next != e) prev = prev->next;
        if (prev->next != e) return 0;
        prev->next = e->next;
        if (queue->tail == e) queue->tail = prev;
    }
    // The cleared link lets the element pass checklink when it is queued again.
    e->next = nullptr;
    checkunlink(e);
    queue->count--;
    queue->flags |= QUEUE_CHANGED;
    return 1;
}

// Counts from 1, unlike QUEUE_position: the element at position 2 is index 3. An n of 1 or less
// gives the head, and one past the end gives null.
KOVAELEMENT *findindex(KOVAQUEUE *queue, int32_t n) {
    KOVAELEMENT *e = queue->head;
    for (int32_t i = 1; e && i < n; i++) e = e->next;
    return e;
}

// A null match function accepts the head.
KOVAELEMENT *find(KOVAQUEUE *queue, QUEUEMATCHFN match, void *arg) {
    KOVAELEMENT *e = queue->head;
    if (match)
        while (e && !match(e, arg)) e = e->next;
    return e;
}

// Relies on ascending priorities, as QUEUE_insert keeps them. With 10, 20 and 30 queued, a search
// for 25 stops at 30 and returns null.
KOVAELEMENT *findpriority(KOVAQUEUE *queue, uint32_t p) {
    KOVAELEMENT *e = queue->head;
    while (e && queue->priority(e, queue->user) < p) e = e->next;
    return e && queue->priority(e, queue->user) == p ? e : nullptr;
}

KOVAELEMENT *fetched(KOVAQUEUE *queue, KOVAELEMENT *e) { return unlink(queue, e) ? e : nullptr; }

}  // namespace

void QUEUE_init(KOVAQUEUE *queue, QUEUEPRIORITYFN priority, void *user) {
    forget(queue);
    setup(queue, priority, user);
    queue->lock = MUTEX{};
    MUTEX_create(&queue->lock);
    queue->flags = QUEUE_OWNSLOCK;
}

void QUEUE_initpeer(KOVAQUEUE *queue, QUEUEPRIORITYFN priority, void *user, KOVAQUEUE *peer) {
    forget(queue);
    setup(queue, priority, user);
    queue->lock = MUTEX{};
    // Stores the mutex that is really used, so a peer of a peer points straight at the owner's
    // lock. The owning queue must stay in place and alive as long as its peers.
    queue->peerlock = lockof(peer);
    queue->flags = 0;
}

// Elements are not touched and remain the caller's. Queues that borrowed this lock must be
// finished with it first.
void QUEUE_free(KOVAQUEUE *queue) {
    forget(queue);
    if (queue->flags & QUEUE_OWNSLOCK) MUTEX_destroy(&queue->lock);
}

void QUEUE_push(KOVAQUEUE *queue, KOVAELEMENT *element) {
    if (!element) return;
    Locked l(queue);
    linkafter(queue, nullptr, element);
}

void QUEUE_bottom(KOVAQUEUE *queue, KOVAELEMENT *element) {
    if (!element) return;
    Locked l(queue);
    linkafter(queue, queue->tail, element);
}

KOVAELEMENT *QUEUE_pop(KOVAQUEUE *queue) {
    Locked l(queue);
    // Set even if the queue is empty, so any pop ends an iteration in progress, whereas
    // QUEUE_popbottom does so only when it removes something.
    queue->flags |= QUEUE_CHANGED;
    return fetched(queue, queue->head);
}

KOVAELEMENT *QUEUE_popbottom(KOVAQUEUE *queue) {
    Locked l(queue);
    return fetched(queue, queue->tail);
}

void QUEUE_insert(KOVAQUEUE *queue, KOVAELEMENT *element) {
    if (!element) return;
    Locked l(queue);
    uint32_t p = queue->priority(element, queue->user);
    KOVAELEMENT *prev = nullptr;
    // The strict comparison stops at the first equal priority, so a new element goes ahead of its
    // equals: a 20 added to 10, 20, 20 lands right after the 10.
    for (KOVAELEMENT *e = queue->head; e && queue->priority(e, queue->user) < p; e = e->next) prev = e;
    linkafter(queue, prev, element);
}

int32_t QUEUE_remove(KOVAQUEUE *queue, KOVAELEMENT *element) {
    Locked l(queue);
    return unlink(queue, element);
}

uint32_t QUEUE_length(KOVAQUEUE *queue) { return queue->count; }

int32_t QUEUE_position(KOVAQUEUE *queue, KOVAELEMENT *element) {
    if (!element) return -1;
    Locked l(queue);
    int32_t n = 0;
    for (KOVAELEMENT *e = queue->head; e; e = e->next, n++)
        if (e == element) return n;
    return -1;
}

uint32_t QUEUE_getlowestpriority(KOVAQUEUE *queue) {
    Locked l(queue);
    // Looks at the head alone, which is the lowest only if the queue is kept in priority order. An
    // empty queue gives the largest value.
    return queue->head ? queue->priority(queue->head, queue->user) : 0xFFFFFFFFu;
}

uint32_t QUEUE_gethighestpriority(KOVAQUEUE *queue) { return QUEUE_getlowestpriority(queue); }

KOVAELEMENT *QUEUE_find(KOVAQUEUE *queue, QUEUEMATCHFN match, void *arg) {
    Locked l(queue);
    return find(queue, match, arg);
}

KOVAELEMENT *QUEUE_findindex(KOVAQUEUE *queue, int32_t n) {
    Locked l(queue);
    return findindex(queue, n);
}

KOVAELEMENT *QUEUE_findpriority(KOVAQUEUE *queue, uint32_t priority) {
    Locked l(queue);
    return findpriority(queue, priority);
}

KOVAELEMENT *QUEUE_fetch(KOVAQUEUE *queue, QUEUEMATCHFN match, void *arg) {
    Locked l(queue);
    return fetched(queue, find(queue, match, arg));
}

KOVAELEMENT *QUEUE_fetchindex(KOVAQUEUE *queue, int32_t n) {
    Locked l(queue);
    return fetched(queue, findindex(queue, n));
}

KOVAELEMENT *QUEUE_fetchnext(KOVAQUEUE *queue, KOVAELEMENT *element, int32_t n) {
    if (!element) return nullptr;
    Locked l(queue);
    KOVAELEMENT *e = element;
    // An n of 0 takes the element itself; running off the end gives null.
    for (int32_t i = 0; e && i < n; i++) e = e->next;
    // unlink finds nothing when the element is not in this queue.
    return fetched(queue, e);
}

KOVAELEMENT *QUEUE_fetchpriority(KOVAQUEUE *queue, uint32_t priority) {
    Locked l(queue);
    return fetched(queue, findpriority(queue, priority));
}

// Returns -1 after a complete walk, also for an empty queue, and otherwise the number of elements
// visited: if fn returns 0 on the second of three, the result is 2. The lock is not held while fn
// runs.
int32_t QUEUE_iterate(KOVAQUEUE *queue, QUEUEMATCHFN fn, void *arg) {
    uint32_t was;
    KOVAELEMENT *e;
    {
        Locked l(queue);
        was = queue->flags & QUEUE_CHANGED;
        queue->flags &= ~QUEUE_CHANGED;
        e = queue->head;
    }
    // The walk stops before an element once the queue has changed: fn
    // returned 0, unlinked its element, or another thread added or removed one.
    int32_t visited = 0;
    while (e && !(queue->flags & QUEUE_CHANGED)) {
        if (fn(e, arg) == 0) queue->flags |= QUEUE_CHANGED;
        // Read after fn returns, so fn may unlink the element but must leave its memory valid.
        e = e->next;
        visited++;
    }
    int32_t result = (queue->flags & QUEUE_CHANGED) ? visited : -1;
    Locked l(queue);
    // Puts back a change that was pending before this walk, so that an outer iteration still sees
    // it.
    if (was) queue->flags |= QUEUE_CHANGED;
    return result;
}

int32_t QUEUE_safeiterate(KOVAQUEUE *queue, QUEUEMATCHFN fn, void *arg) {
    // The lock is recursive, so QUEUE_iterate can take it again while it stays held across all
    // calls of fn.
    Locked l(queue);
    return QUEUE_iterate(queue, fn, arg);
}

// Lets a caller make several calls as one step. Queues sharing the mutex are held as well.
void QUEUE_lock(KOVAQUEUE *queue) { MUTEX_lock(lockof(queue)); }

void QUEUE_unlock(KOVAQUEUE *queue) { MUTEX_unlock(lockof(queue)); }

void QUEUE_sort(KOVAQUEUE *queue, QUEUECOMPAREFN cmp) {
    Locked l(queue);
    // Selection sort: each pass moves the smallest of the first n elements to the tail, behind
    // those already sorted. 3, 1, 2 becomes 3, 2, 1, then 3, 1, 2, then 1, 2, 3. Only a strictly
    // smaller element replaces the candidate, so equal ones keep their order.
    for (uint32_t n = queue->count; n > 0; n--) {
        KOVAELEMENT *candidate = queue->head;
        KOVAELEMENT *x = candidate->next;
        for (uint32_t i = 1; i < n; i++, x = x->next)
            if (cmp(x, candidate) < 0) candidate = x;
        if (!unlink(queue, candidate)) return;
        linkafter(queue, queue->tail, candidate);
    }
}
