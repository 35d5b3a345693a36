// Intrusive doubly linked lists.
#include "sound/cmn/sndlink.h"

// The links live inside the callers' own nodes, so nothing is allocated here and a node can be in
// one list at a time. A null prev or next marks an end of the list, and there the head or tail is
// changed instead of a neighbour.
void SNDLINKI_init(SNDLINKLIST *list) {
    list->head = nullptr;
    list->tail = nullptr;
    list->count = 0;
}

void SNDLINKI_push(SNDLINKLIST *list, SNDLINKNODE *node) {
    node->prev = nullptr;
    node->next = list->head;
    if (list->head)
        list->head->prev = node;
    else
        list->tail = node;
    list->head = node;
    list->count++;
}

void SNDLINKI_pushtail(SNDLINKLIST *list, SNDLINKNODE *node) {
    node->next = nullptr;
    node->prev = list->tail;
    if (list->tail)
        list->tail->next = node;
    else
        list->head = node;
    list->tail = node;
    list->count++;
}

SNDLINKNODE *SNDLINKI_pop(SNDLINKLIST *list) {
    SNDLINKNODE *node = list->head;
    if (node) SNDLINKI_remove(list, node);
    return node;
}

void SNDLINKI_remove(SNDLINKLIST *list, SNDLINKNODE *node) {
    if (node->prev)
        node->prev->next = node->next;
    else
        list->head = node->next;
    if (node->next)
        node->next->prev = node->prev;
    else
        list->tail = node->prev;
    // Cleared last, since the unlinking above reads both links.
    node->next = nullptr;
    node->prev = nullptr;
    list->count--;
}
