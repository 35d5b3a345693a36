// The sound library's intrusive lists.
#include "sound/cmn/sndlink.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// node comes first so that a pointer to it is also a pointer to its Item, which the casts in
// order() rely on.
struct Item {
    SNDLINKNODE node;
    char name;
};

// The list front to back, checked against its back links and its count.
std::string order(const SNDLINKLIST &list) {
    std::string forward, backward;
    for (SNDLINKNODE *n = list.head; n; n = n->next) forward += reinterpret_cast<Item *>(n)->name;
    // Walking from the tail and inserting at the front spells the same string, so a broken prev
    // link shows as a mismatch.
    for (SNDLINKNODE *n = list.tail; n; n = n->prev) backward.insert(backward.begin(), reinterpret_cast<Item *>(n)->name);
    EXPECT_EQ(forward, backward);
    EXPECT_EQ(forward.size(), list.count);
    return forward;
}

TEST(SndLink, PushPopAndRemoveKeepBothDirections) {
    Item a{{}, 'a'}, b{{}, 'b'}, c{{}, 'c'}, d{{}, 'd'};
    SNDLINKLIST list;
    SNDLINKI_init(&list);
    EXPECT_EQ(SNDLINKI_pop(&list), nullptr);
    EXPECT_EQ(list.count, 0u);

    // Pushing at the tail of an empty list must set the head too; a then goes in front of b.
    SNDLINKI_pushtail(&list, &b.node);
    SNDLINKI_push(&list, &a.node);
    SNDLINKI_pushtail(&list, &c.node);
    SNDLINKI_pushtail(&list, &d.node);
    EXPECT_EQ(order(list), "abcd");
    SNDLINKI_remove(&list, &c.node);  // from the middle
    EXPECT_EQ(order(list), "abd");
    SNDLINKI_remove(&list, &d.node);  // the tail
    EXPECT_EQ(order(list), "ab");
    EXPECT_EQ(SNDLINKI_pop(&list), &a.node);
    EXPECT_EQ(order(list), "b");

    // With the last node gone both ends must be null, or the pop below would find a removed node.
    SNDLINKI_remove(&list, &b.node);  // the only node
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.tail, nullptr);
    EXPECT_EQ(list.count, 0u);
    EXPECT_EQ(SNDLINKI_pop(&list), nullptr);
    EXPECT_EQ(list.count, 0u);
}

}  // namespace
