/*
 * Keeps a doubly linked list inside one buffer supplied by the caller and allocates nothing. The
 * links form a ring through the header's sentinel, so inserting or removing at either end needs no
 * special case. Insertions go through insertLinked, which takes a slot marked free, and removals
 * go through unlink, which marks it free again. LIST_init must run first, because slot positions
 * come from the sizes it stores in the header. An element stays at its address until it is
 * removed.
 */
#include "cmn/src/util/QuroList.h"

#include <cstring>

namespace {

LISTHEADER *header(void *list) { return static_cast<LISTHEADER *>(list); }
const LISTHEADER *header(const void *list) { return static_cast<const LISTHEADER *>(list); }

uint32_t slotSize(const LISTHEADER *h) { return h->elementSize + sizeof(LISTLINK); }

// Only whole slots count: a slot whose link would run past the end of the
// buffer is never used, so no write leaves the caller's bytes.
uint32_t slotCount(const LISTHEADER *h) {
    // Without this test the unsigned subtraction would wrap to a huge count. For 100 bytes and
    // 12-byte elements the result is (100 - 16) / 20 = 4 slots, with 4 bytes unused.
    if (h->totalSize < sizeof(LISTHEADER)) return 0;
    return (h->totalSize - sizeof(LISTHEADER)) / slotSize(h);
}

uint8_t *slotElement(const LISTHEADER *h, uint32_t i) {
    return const_cast<uint8_t *>(reinterpret_cast<const uint8_t *>(h)) + sizeof(LISTHEADER) + i * slotSize(h);
}

LISTLINK *linkOf(const LISTHEADER *h, const void *element) {
    return reinterpret_cast<LISTLINK *>(const_cast<uint8_t *>(static_cast<const uint8_t *>(element)) + h->elementSize);
}

void *elementOf(const LISTHEADER *h, const LISTLINK *link) {
    // The sentinel has no element in front of it, so reaching it gives null. That ends a walk in
    // either direction and is what LIST_front and LIST_back return for an empty list.
    if (link == &h->link) return nullptr;
    return const_cast<uint8_t *>(reinterpret_cast<const uint8_t *>(link)) - h->elementSize;
}

void markFree(LISTLINK *link) {
    link->next = reinterpret_cast<LISTLINK *>(LIST_FREEMARK);
    link->prev = reinterpret_cast<LISTLINK *>(LIST_FREEMARK);
}

// Copies the data into the lowest free slot and links it after `after`.
int32_t insertLinked(LISTHEADER *h, const void *data, LISTLINK *after) {
    void *slot = LIST_findFreeSlot(h);
    // A full list is refused before any link or the count changes.
    if (!slot) return 0;
    memcpy(slot, data, h->elementSize);
    LISTLINK *link = linkOf(h, slot);
    link->prev = after;
    link->next = after->next;
    // Must come before after->next is overwritten, since it still needs the old successor. In an
    // empty list that successor is the sentinel itself.
    after->next->prev = link;
    after->next = link;
    h->count++;
    return 1;
}

// Expects the link of an element in the list, never the sentinel. The neighbours are joined first
// because markFree overwrites both link words.
void unlink(LISTHEADER *h, LISTLINK *link) {
    link->prev->next = link->next;
    link->next->prev = link->prev;
    markFree(link);
    h->count--;
}

}  // namespace

void *LIST_init(void *buffer, uint32_t totalBytes, uint32_t elementSize) {
    LISTHEADER *h = header(buffer);
    h->link.next = &h->link;
    h->link.prev = &h->link;
    h->totalSize = totalBytes;
    h->elementSize = static_cast<uint16_t>(elementSize);
    h->count = 0;
    // Needs the sizes stored above. LIST_findFreeSlot knows a free slot only by its mark, so an
    // unmarked buffer would seem full.
    LIST_clearAllSlots(buffer);
    return buffer;
}

void LIST_clear(void *list) {
    LISTHEADER *h = header(list);
    h->link.next = &h->link;
    h->link.prev = &h->link;
    h->count = 0;
    LIST_clearAllSlots(list);
}

int32_t LIST_getMaxNodes(const void *list) { return static_cast<int32_t>(slotCount(header(list))); }

int32_t LIST_getMemoryRequired(int32_t count, int32_t elementSize) {
    return (elementSize + static_cast<int32_t>(sizeof(LISTLINK))) * count + static_cast<int32_t>(sizeof(LISTHEADER));
}

int32_t LIST_getNodeCount(const void *list) { return header(list)->count; }

int32_t LIST_isEmpty(const void *list) {
    const LISTHEADER *h = header(list);
    return h->link.prev == &h->link ? 1 : 0;
}

int32_t LIST_pushFront(void *list, const void *data) { return insertLinked(header(list), data, &header(list)->link); }

int32_t LIST_pushBack(void *list, const void *data) {
    return insertLinked(header(list), data, header(list)->link.prev);
}

int32_t LIST_insertAfter(void *list, const void *data, void *element) {
    LISTHEADER *h = header(list);
    return insertLinked(h, data, linkOf(h, element));
}

int32_t LIST_insertBefore(void *list, const void *data, void *element) {
    LISTHEADER *h = header(list);
    // Before the first element this is the sentinel, so the new element becomes the front.
    return insertLinked(h, data, linkOf(h, element)->prev);
}

void LIST_popFront(void *list) {
    LISTHEADER *h = header(list);
    if (h->link.next != &h->link) unlink(h, h->link.next);
}

void LIST_popBack(void *list) {
    LISTHEADER *h = header(list);
    if (h->link.prev != &h->link) unlink(h, h->link.prev);
}

void *LIST_remove(void *list, void *element) {
    LISTHEADER *h = header(list);
    LISTLINK *link = linkOf(h, element);
    // Read before unlink wipes the link; returning it lets a caller remove elements while walking
    // the list.
    LISTLINK *following = link->next;
    unlink(h, link);
    return elementOf(h, following);
}

void *LIST_front(const void *list) { return elementOf(header(list), header(list)->link.next); }

void *LIST_back(const void *list) { return elementOf(header(list), header(list)->link.prev); }

void *LIST_next(const void *list, const void *element) {
    const LISTHEADER *h = header(list);
    return elementOf(h, linkOf(h, element)->next);
}

void *LIST_prev(const void *list, const void *element) {
    const LISTHEADER *h = header(list);
    return elementOf(h, linkOf(h, element)->prev);
}

void *LIST_getNodeByIndex(const void *list, int32_t index) {
    const LISTHEADER *h = header(list);
    const LISTLINK *link = h->link.next;
    // Index 0 or below gives the first element, index 2 takes two steps, and an index past the end
    // stops at the sentinel and gives null.
    for (int32_t i = 1; i <= index && link != &h->link; ++i) link = link->next;
    return elementOf(h, link);
}

void *LIST_findFreeSlot(const void *list) {
    const LISTHEADER *h = header(list);
    uint32_t n = slotCount(h);
    // Scans from the start of the buffer, so a freed low slot is reused first and address order
    // need not match list order.
    for (uint32_t i = 0; i < n; ++i) {
        uint8_t *element = slotElement(h, i);
        if (reinterpret_cast<uint32_t>(linkOf(h, element)->next) == LIST_FREEMARK) return element;
    }
    return nullptr;
}

void LIST_clearAllSlots(void *list) {
    LISTHEADER *h = header(list);
    uint32_t n = slotCount(h);
    for (uint32_t i = 0; i < n; ++i) markFree(linkOf(h, slotElement(h, i)));
}
