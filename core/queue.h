// Intrusive singly linked queues: a record is an element by having a
// KOVAELEMENT as its first word.  Every operation but QUEUE_length holds the
// queue's recursive lock; a queue made with QUEUE_initpeer shares its peer's.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/thread.h"

struct KOVAELEMENT {
    KOVAELEMENT *next;  // null at the tail and while in no queue
};

typedef uint32_t (*QUEUEPRIORITYFN)(KOVAELEMENT *element, void *user);
typedef int32_t (*QUEUEMATCHFN)(KOVAELEMENT *element, void *arg);
typedef int32_t (*QUEUECOMPAREFN)(KOVAELEMENT *a, KOVAELEMENT *b);

enum {
    QUEUE_CHANGED = 0x1,   // an element was added or removed
    QUEUE_OWNSLOCK = 0x2,  // the lock is the queue's own
};

struct KOVAQUEUE {
    uint32_t count;
    uint32_t flags;
    KOVAELEMENT *head;
    KOVAELEMENT *tail;
    QUEUEPRIORITYFN priority;
    void *user;
    // The queue's own lock; a queue that shares a peer's (no QUEUE_OWNSLOCK)
    // keeps the address of that lock in its place.
    union {
        MUTEX lock;
        MUTEX *peerlock;
    };
};
static_assert(sizeof(KOVAQUEUE) == 36);
static_assert(offsetof(KOVAQUEUE, head) == 8 && offsetof(KOVAQUEUE, priority) == 16);
static_assert(offsetof(KOVAQUEUE, user) == 20 && offsetof(KOVAQUEUE, lock) == 24);

void QUEUE_init(KOVAQUEUE *queue, QUEUEPRIORITYFN priority, void *user);
void QUEUE_initpeer(KOVAQUEUE *queue, QUEUEPRIORITYFN priority, void *user, KOVAQUEUE *peer);
void QUEUE_free(KOVAQUEUE *queue);
void QUEUE_push(KOVAQUEUE *queue, KOVAELEMENT *element);
void QUEUE_bottom(KOVAQUEUE *queue, KOVAELEMENT *element);
KOVAELEMENT *QUEUE_pop(KOVAQUEUE *queue);
KOVAELEMENT *QUEUE_popbottom(KOVAQUEUE *queue);
void QUEUE_insert(KOVAQUEUE *queue, KOVAELEMENT *element);
int32_t QUEUE_remove(KOVAQUEUE *queue, KOVAELEMENT *element);
uint32_t QUEUE_length(KOVAQUEUE *queue);
int32_t QUEUE_position(KOVAQUEUE *queue, KOVAELEMENT *element);
uint32_t QUEUE_getlowestpriority(KOVAQUEUE *queue);
uint32_t QUEUE_gethighestpriority(KOVAQUEUE *queue);
KOVAELEMENT *QUEUE_find(KOVAQUEUE *queue, QUEUEMATCHFN match, void *arg);
KOVAELEMENT *QUEUE_findindex(KOVAQUEUE *queue, int32_t n);
KOVAELEMENT *QUEUE_findpriority(KOVAQUEUE *queue, uint32_t priority);
KOVAELEMENT *QUEUE_fetch(KOVAQUEUE *queue, QUEUEMATCHFN match, void *arg);
KOVAELEMENT *QUEUE_fetchindex(KOVAQUEUE *queue, int32_t n);
KOVAELEMENT *QUEUE_fetchnext(KOVAQUEUE *queue, KOVAELEMENT *element, int32_t n);
KOVAELEMENT *QUEUE_fetchpriority(KOVAQUEUE *queue, uint32_t priority);
// Calls fn from the head on without the lock; a return of 0 or a change of
// the queue stops the walk.  Returns the number of elements visited when
// stopped, or -1 when the walk ran past the tail.
int32_t QUEUE_iterate(KOVAQUEUE *queue, QUEUEMATCHFN fn, void *arg);
int32_t QUEUE_safeiterate(KOVAQUEUE *queue, QUEUEMATCHFN fn, void *arg);
void QUEUE_lock(KOVAQUEUE *queue);
void QUEUE_unlock(KOVAQUEUE *queue);
// Stable sort into ascending order of cmp.
void QUEUE_sort(KOVAQUEUE *queue, QUEUECOMPAREFN cmp);
