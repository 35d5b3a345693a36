// Chain order and the pull step shared by all filter nodes.
#include "sound/mix/sfilter.h"

void SFILTER_add(SFILTERNODE **head, SFILTERNODE *node) {
    if (!head || !node) return;
    SFILTERNODE *before = nullptr, *at = *head;
    // Stops at the first priority not below the new one, so equals go in front: adding 5 to 3, 5,
    // 8 gives 3, new 5, old 5, 8.
    while (at && at->priority < node->priority) {
        before = at;
        at = at->next;
    }
    node->prev = before;
    node->next = at;
    if (at) at->prev = node;
    if (before) before->next = node;
    else *head = node;
}

void SFILTER_remove(SFILTERNODE **head, SFILTERNODE *node) {
    if (!head || !node) return;
    SFILTERNODE *at = *head;
    while (at && at != node) at = at->next;
    // A node not found in this chain keeps its links.
    if (!at) return;
    if (node->prev) node->prev->next = node->next;
    else *head = node->next;
    if (node->next) node->next->prev = node->prev;
    node->next = node->prev = nullptr;
}

int32_t SFILTER_pull(SFILTERNODE *node, int32_t frames, float *in, float *buf) {
    // At the chain's end frames comes back unchanged and neither buffer is touched.
    if (!node->next) return frames;
    return node->next->process(node->next, frames, in, buf, node->port);
}
