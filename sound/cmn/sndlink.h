// Intrusive doubly linked lists of the sound library (stream requests): a
// record kept in a list starts with an SNDLINKNODE.
#pragma once
#include <cstdint>

struct SNDLINKNODE {
    SNDLINKNODE *next;
    SNDLINKNODE *prev;
};

struct SNDLINKLIST {
    SNDLINKNODE *head;
    SNDLINKNODE *tail;
    uint32_t count;
};

// An empty list.
void SNDLINKI_init(SNDLINKLIST *list);
// Inserts node at the head / at the tail.
void SNDLINKI_push(SNDLINKLIST *list, SNDLINKNODE *node);
void SNDLINKI_pushtail(SNDLINKLIST *list, SNDLINKNODE *node);
// Removes and returns the head; null when the list is empty.
SNDLINKNODE *SNDLINKI_pop(SNDLINKLIST *list);
// Unlinks a node that is in the list.
void SNDLINKI_remove(SNDLINKLIST *list, SNDLINKNODE *node);
