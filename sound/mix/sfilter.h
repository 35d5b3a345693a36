// Filter nodes: every filter state of the sound library begins with an
// SFILTERNODE.  A voice's chain is a list of nodes ordered by ascending
// priority from the output end (the head) to the source.  A chain is pulled
// from its head: a node with a next node first asks it for input with the
// two buffers swapped (so the upstream writes straight into this node's
// input), passes on at once a result below 1, and otherwise renders its
// frames from in to out.  Results: frames written to out, 0 for nothing this
// time, negative once the source has ended.
#pragma once
#include <cstdint>

struct SFILTERNODE;
typedef int32_t (*SFILTERPROCESSFN)(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t port);
typedef void (*SFILTERRESTOREFN)(SFILTERNODE *node);

struct SFILTERNODE {
    SFILTERPROCESSFN process;
    SFILTERRESTOREFN restore;  // releases what the node owns, or null
    SFILTERNODE *next;         // chain: towards the source; graph: input 1
    SFILTERNODE *input2;
    SFILTERNODE *prev;         // chain: towards the output; graph: output 1
    SFILTERNODE *output2;
    uint16_t priority;
    uint8_t port;     // handed upstream when this node pulls
    uint8_t cleanedup;
};
static_assert(sizeof(void *) != 4 || sizeof(SFILTERNODE) == 28);

// Inserts node before the first node whose priority is at least its own.
void SFILTER_add(SFILTERNODE **head, SFILTERNODE *node);
// Unlinks node when it is in the chain.
void SFILTER_remove(SFILTERNODE **head, SFILTERNODE *node);
// Asks node's upstream for frames into buf; an upstream-less node counts its
// pull as frames delivered.
int32_t SFILTER_pull(SFILTERNODE *node, int32_t frames, float *in, float *buf);
