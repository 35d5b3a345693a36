// Doubly linked list of fixed-size elements copied into slots of one buffer.
//
// The buffer starts with a 16-byte header whose first two words are the
// sentinel link; each slot holds the element's bytes followed by its link
// (next, previous).  Links point at links; an element's address is its link's
// address minus the element size.  Free slots carry LIST_FREEMARK in both
// link words.
#pragma once
#include <cstdint>

static_assert(sizeof(void *) == 4, "list links are 32-bit addresses");

struct LISTLINK {
    LISTLINK *next;
    LISTLINK *prev;
};

struct LISTHEADER {
    LISTLINK link;       // sentinel: points at itself when the list is empty
    uint32_t totalSize;  // bytes of the whole buffer, header included
    uint16_t elementSize;
    uint16_t count;
};
static_assert(sizeof(LISTLINK) == 8);
static_assert(sizeof(LISTHEADER) == 16);

constexpr uint32_t LIST_FREEMARK = 0xABADCAFEu;

void *LIST_init(void *buffer, uint32_t totalBytes, uint32_t elementSize);
void LIST_clear(void *list);
int32_t LIST_getMaxNodes(const void *list);
int32_t LIST_getMemoryRequired(int32_t count, int32_t elementSize);
int32_t LIST_getNodeCount(const void *list);
int32_t LIST_isEmpty(const void *list);

int32_t LIST_pushFront(void *list, const void *data);
int32_t LIST_pushBack(void *list, const void *data);
int32_t LIST_insertAfter(void *list, const void *data, void *element);
int32_t LIST_insertBefore(void *list, const void *data, void *element);
void LIST_popFront(void *list);
void LIST_popBack(void *list);
void *LIST_remove(void *list, void *element);

void *LIST_front(const void *list);
void *LIST_back(const void *list);
void *LIST_next(const void *list, const void *element);
void *LIST_prev(const void *list, const void *element);
void *LIST_getNodeByIndex(const void *list, int32_t index);

// The free-slot scan (the element address of the lowest free slot, 0 when
// none) and the marking of every slot as free.
void *LIST_findFreeSlot(const void *list);
void LIST_clearAllSlots(void *list);
