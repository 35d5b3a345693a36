// A max-heap of ids ordered by their values, slots counted from 1; an id
// freed by a removal is parked in the freed slot and handed out again.
#include "cmn/src/ai/tact/assign.h"

namespace {

void swapSlots(HEAP *h, int32_t a, int32_t b) {
    const int16_t id = h->slots[a];
    h->slots[a] = h->slots[b];
    h->slots[b] = id;
}

int32_t valueAt(const HEAP *h, int32_t slot) { return h->values[h->slots[slot]]; }

}  // namespace

int32_t HEAP_init(HEAP *heap, int32_t capacity, int16_t *slots, int32_t *values) {
    heap->next = 1;
    heap->handedOut = 0;
    heap->capacity = static_cast<int16_t>(capacity);
    heap->slots = slots;
    heap->values = values;
    return 1;
}

int32_t HEAP_insert(HEAP *heap, int32_t value) {
    if (heap->next > heap->capacity) return -1;
    int32_t slot = heap->next;
    if (heap->handedOut < slot) heap->slots[slot] = heap->handedOut++;
    const int16_t id = heap->slots[slot];
    heap->values[id] = value;
    ++heap->next;
    while (slot > 1 && valueAt(heap, slot) > valueAt(heap, slot / 2)) {
        swapSlots(heap, slot, slot / 2);
        slot /= 2;
    }
    return id;
}

void HEAP_deleteRoot(HEAP *heap) {
    if (heap->next <= 1) return;
    const int32_t last = --heap->next;
    swapSlots(heap, 1, last);  // the root's id is parked in the freed slot
    int32_t slot = 1;
    for (;;) {
        int32_t child = 2 * slot;
        if (child >= last) break;
        if (child + 1 < last && valueAt(heap, child + 1) > valueAt(heap, child)) ++child;
        if (valueAt(heap, slot) >= valueAt(heap, child)) break;
        swapSlots(heap, slot, child);
        slot = child;
    }
}
