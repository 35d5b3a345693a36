/*
 * Checks a doubly linked list that lives wholly in a buffer given by the caller: a 16-byte header,
 * then slots that each hold an element followed by a two-word link. A test passes the buffer to
 * LIST_init and works through the pointer it returns. Element pointers lead straight into the
 * slots, and two helpers walk them forwards and backwards into vectors for comparing. Fixed cases
 * cover the full and empty limits, a part slot, reuse and indexing; the last test runs random
 * operations beside std::list.
 */
#include "cmn/src/util/QuroList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <random>
#include <vector>

namespace {

struct Elem {
    uint32_t value;
    uint32_t pad[3];
};
// The literal 16s and byte offsets in the tests below count on this size.
static_assert(sizeof(Elem) == 16);

Elem make(uint32_t v) { return Elem{v, {v, v, v}}; }

uint32_t valueAt(void *e) { return static_cast<Elem *>(e)->value; }

std::vector<uint32_t> contents(void *list) {
    std::vector<uint32_t> out;
    for (void *e = LIST_front(list); e; e = LIST_next(list, e)) out.push_back(valueAt(e));
    return out;
}

// Walks the prev links but inserts each value at the front, so a sound list gives the same vector
// as contents().
std::vector<uint32_t> contentsBackwards(void *list) {
    std::vector<uint32_t> out;
    for (void *e = LIST_back(list); e; e = LIST_prev(list, e)) out.insert(out.begin(), valueAt(e));
    return out;
}

TEST(List, HoldsExactlyTheCountItWasSizedFor) {
    alignas(4) uint8_t buf[88];
    // 88 is the 16-byte header plus three slots of 16 + 8 bytes.
    ASSERT_EQ(LIST_getMemoryRequired(3, 16), 88);
    void *list = LIST_init(buf, LIST_getMemoryRequired(3, 16), sizeof(Elem));
    EXPECT_EQ(list, buf);
    EXPECT_EQ(LIST_getMaxNodes(list), 3);
    EXPECT_EQ(LIST_isEmpty(list), 1);
    EXPECT_EQ(LIST_front(list), nullptr);
    EXPECT_EQ(LIST_back(list), nullptr);
    LIST_popFront(list);  // an empty list is left alone
    LIST_popBack(list);
    EXPECT_EQ(LIST_getNodeCount(list), 0);
    for (uint32_t v = 1; v <= 3; ++v) {
        Elem e = make(v);
        // The list keeps its own copy: e is gone after each turn, yet the values are read back
        // below.
        EXPECT_EQ(LIST_pushBack(list, &e), 1);
    }
    Elem extra = make(4);
    // With no slot free, each way of inserting returns 0 and must leave the order and the count as
    // they were.
    EXPECT_EQ(LIST_pushBack(list, &extra), 0);
    EXPECT_EQ(LIST_pushFront(list, &extra), 0);
    EXPECT_EQ(LIST_insertAfter(list, &extra, LIST_front(list)), 0);
    EXPECT_EQ(contents(list), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(LIST_getNodeCount(list), 3);
    EXPECT_EQ(LIST_isEmpty(list), 0);
}

TEST(List, ATrailingPartSlotIsNeverUsed) {
    // The buffer ends 7 bytes into a fourth slot's link: that slot must stay
    // unused so nothing is written past the buffer.
    alignas(4) uint8_t buf[128];
    memset(buf, 0xEE, sizeof buf);
    // 105 bytes: 88 for three slots, then 17 of the 24 that a fourth would need.
    const uint32_t total = LIST_getMemoryRequired(3, 16) + 16 + 1;
    void *list = LIST_init(buf, total, sizeof(Elem));
    EXPECT_EQ(LIST_getMaxNodes(list), 3);
    Elem e = make(9);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(LIST_pushBack(list, &e), 1);
    EXPECT_EQ(LIST_pushBack(list, &e), 0);
    // Starts at byte 88, so it also catches LIST_init putting a free marker into the part slot.
    for (uint32_t i = LIST_getMemoryRequired(3, 16); i < sizeof buf; ++i) ASSERT_EQ(buf[i], 0xEE) << "byte " << i;
}

TEST(List, FreedSlotIsReusedLowestFirstButLinkedAtTheEnd) {
    alignas(4) uint8_t buf[256];
    void *list = LIST_init(buf, LIST_getMemoryRequired(4, 16), sizeof(Elem));
    Elem a = make(1), b = make(2), c = make(3), d = make(4);
    LIST_pushBack(list, &a);
    LIST_pushBack(list, &b);
    LIST_pushBack(list, &c);
    void *slotB = LIST_next(list, LIST_front(list));
    EXPECT_EQ(valueAt(LIST_remove(list, slotB)), 3u);  // the element that followed
    // The removed slot's link carries the free marker in both words.
    auto *link = reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(slotB) + sizeof(Elem));
    EXPECT_EQ(link[0], LIST_FREEMARK);
    EXPECT_EQ(link[1], LIST_FREEMARK);
    // Two slots are free now, the second and the fourth. The new element goes into the second,
    // between 1 and 3 in memory, yet comes last in list order.
    LIST_pushBack(list, &d);
    EXPECT_EQ(LIST_back(list), slotB);
    EXPECT_EQ(contents(list), (std::vector<uint32_t>{1, 3, 4}));
    EXPECT_EQ(LIST_remove(list, LIST_back(list)), nullptr);  // the last one has no follower
}

TEST(List, NodeByIndex) {
    alignas(4) uint8_t buf[256];
    // The whole buffer is passed, room for ten slots, so index 3 lies inside the memory but past
    // the three elements in use.
    void *list = LIST_init(buf, sizeof buf, sizeof(Elem));
    for (uint32_t v = 10; v < 13; ++v) {
        Elem e = make(v);
        LIST_pushBack(list, &e);
    }
    struct Case {
        int32_t index;
        uint32_t value;  // 0: none
    } cases[] = {{0, 10}, {-5, 10}, {1, 11}, {2, 12}, {3, 0}, {100, 0}};
    for (const Case &c : cases) {
        // A negative index gives the first element; one at or past the count gives null.
        void *e = LIST_getNodeByIndex(list, c.index);
        if (c.value == 0)
            EXPECT_EQ(e, nullptr) << c.index;
        else
            EXPECT_EQ(e ? valueAt(e) : 0, c.value) << c.index;
    }
}

// A seeded run of every operation against std::list: order both ways, the
// count, and the free markers of every unused slot.
TEST(List, RandomOperationsMatchAModel) {
    constexpr int32_t SLOTS = 12;
    alignas(4) uint8_t buf[512];
    void *list = LIST_init(buf, LIST_getMemoryRequired(SLOTS, sizeof(Elem)), sizeof(Elem));
    std::list<uint32_t> model;
    std::mt19937 rng(1234);
    // Values start at 1 so that 0 can mean "no element" in the removal check. next moves on only
    // when an insert succeeds, so no two elements share a value.
    uint32_t next = 1;
    for (int step = 0; step < 4000; ++step) {
        int op = rng() % 7;
        Elem e = make(next);
        bool full = static_cast<int32_t>(model.size()) == SLOTS;
        size_t pos = model.empty() ? 0 : rng() % model.size();
        void *at = model.empty() ? nullptr : LIST_getNodeByIndex(list, static_cast<int32_t>(pos));
        // at and it name the same position in the list and in the model, and both are taken before
        // the operation. When the model is empty, it is end(), and the cases that would use it
        // leave early because at is null.
        auto it = std::next(model.begin(), static_cast<long>(pos));
        switch (op) {
        case 0:
            ASSERT_EQ(LIST_pushFront(list, &e), full ? 0 : 1);
            if (!full) model.push_front(next++);
            break;
        case 1:
            ASSERT_EQ(LIST_pushBack(list, &e), full ? 0 : 1);
            if (!full) model.push_back(next++);
            break;
        case 2:
            if (!at) break;
            ASSERT_EQ(LIST_insertAfter(list, &e, at), full ? 0 : 1);
            // std::list inserts before the given position, so inserting after it needs the next
            // iterator, while case 3 can pass it unchanged.
            if (!full) model.insert(std::next(it), next++);
            break;
        case 3:
            if (!at) break;
            ASSERT_EQ(LIST_insertBefore(list, &e, at), full ? 0 : 1);
            if (!full) model.insert(it, next++);
            break;
        case 4:
            // The pop is called on an empty list too, where it must do nothing; pop_front on an
            // empty std::list is undefined, hence the test on the model.
            LIST_popFront(list);
            if (!model.empty()) model.pop_front();
            break;
        case 5:
            LIST_popBack(list);
            if (!model.empty()) model.pop_back();
            break;
        case 6: {
            if (!at) break;
            void *after = LIST_remove(list, at);
            // erase returns the position after the erased one, which is what LIST_remove must
            // return, with null in place of end().
            auto following = model.erase(it);
            ASSERT_EQ(after ? valueAt(after) : 0u, following == model.end() ? 0u : *following);
            break;
        }
        }
        std::vector<uint32_t> expect(model.begin(), model.end());
        ASSERT_EQ(contents(list), expect) << "step " << step;
        // A broken prev link would not show in the forward walk.
        ASSERT_EQ(contentsBackwards(list), expect) << "step " << step;
        ASSERT_EQ(LIST_getNodeCount(list), static_cast<int32_t>(model.size()));
        int32_t freeSlots = 0;
        for (int32_t i = 0; i < SLOTS; ++i) {
            // Goes through the slots by address, 24 bytes apart after the header, not through the
            // links. This finds a slot that left the list without its marker, or one in use that
            // still carries it.
            auto *link = reinterpret_cast<uint32_t *>(buf + 16 + i * (sizeof(Elem) + 8) + sizeof(Elem));
            if (link[0] == LIST_FREEMARK) {
                ++freeSlots;
                ASSERT_EQ(link[1], LIST_FREEMARK);
            }
        }
        ASSERT_EQ(freeSlots, SLOTS - static_cast<int32_t>(model.size()));
    }
    LIST_clear(list);
    EXPECT_EQ(LIST_isEmpty(list), 1);
    EXPECT_EQ(LIST_getNodeCount(list), 0);
    // After a clear the lowest slot is the first one handed out, right behind the header.
    EXPECT_EQ(LIST_findFreeSlot(list), buf + 16);
}

}  // namespace
