// Intrusive queues: order, unlinking, iteration, sorting and the lock.
#include "core/queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kernel/kernel.h"
#include "tests/support/kernelenv.h"

namespace {

// The link must stay the first member: the callbacks and helpers cast a KOVAELEMENT pointer
// straight back to Item.
struct Item {
    KOVAELEMENT link;
    uint32_t key;
    char name;
};

uint32_t bykey(KOVAELEMENT *e, void *) { return reinterpret_cast<Item *>(e)->key; }

// Follows the next pointers from the head and never looks at the tail, which is why the tests
// check the tail separately.
std::string names(KOVAQUEUE *q) {
    std::string s;
    for (KOVAELEMENT *e = q->head; e; e = e->next) s += reinterpret_cast<Item *>(e)->name;
    return s;
}

// The fixture owns the items, the queue only links them. Its destructor runs after TearDown, so
// the queue is freed before the items it may still link.
class QueueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        KERNELENV_start(100);
        QUEUE_init(&q, bykey, nullptr);
    }
    void TearDown() override { QUEUE_free(&q); }
    // The returned pointer stays valid for the whole test, even after the item has been unlinked.
    Item *item(uint32_t key, char name) {
        items.push_back(new Item{{nullptr}, key, name});
        return items.back();
    }
    ~QueueTest() override {
        for (Item *i : items) delete i;
    }
    KOVAQUEUE q;
    std::vector<Item *> items;
};

KOVAELEMENT *E(Item *i) { return &i->link; }

// Keys 5, 3, 5, 1 are named a to d. After a, b goes in front (ba), c stops ahead of its equal a
// (bca), and d takes the head (dbca).
TEST_F(QueueTest, InsertKeepsAscendingPriorityWithNewElementsAheadOfEqualOnes) {
    struct Case {
        std::vector<uint32_t> keys;
        std::string expected;
    };
    const Case cases[] = {
        {{5, 3, 5, 1}, "dbca"},
        {{1, 2, 3}, "abc"},
        {{3, 2, 1}, "cba"},
        {{7, 7, 7}, "cba"},
        {{0x80000000u, 1, 0xFFFFFFFFu}, "bac"},  // unsigned order
    };
    for (const Case &c : cases) {
        KOVAQUEUE t;
        QUEUE_init(&t, bykey, nullptr);
        char name = 'a';
        for (uint32_t k : c.keys) QUEUE_insert(&t, E(item(k, name++)));
        EXPECT_EQ(names(&t), c.expected);
        EXPECT_EQ(QUEUE_length(&t), c.keys.size());
        EXPECT_EQ(reinterpret_cast<Item *>(t.tail)->name, c.expected.back());
        while (QUEUE_pop(&t)) {
        }
        QUEUE_free(&t);
    }
}

// With no priority callback the keys play no part. The elements go in as c, a, b and still come
// out in array order, and the reported priority is the low 32 bits of the address.
TEST_F(QueueTest, TheDefaultPriorityIsTheElementsAddress) {
    KOVAQUEUE t;
    QUEUE_init(&t, nullptr, nullptr);
    Item arr[3] = {{{nullptr}, 0, 'a'}, {{nullptr}, 0, 'b'}, {{nullptr}, 0, 'c'}};
    QUEUE_insert(&t, E(&arr[2]));
    QUEUE_insert(&t, E(&arr[0]));
    QUEUE_insert(&t, E(&arr[1]));
    EXPECT_EQ(names(&t), "abc");
    EXPECT_EQ(QUEUE_getlowestpriority(&t), static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&arr[0])));
    QUEUE_free(&t);
}

// Push links at the head and bottom at the tail, while pushing null changes nothing. Taking the
// last element must clear both ends as well as the element's own next pointer.
TEST_F(QueueTest, PushBottomAndPopsKeepBothEnds) {
    QUEUE_push(&q, E(item(0, 'b')));
    QUEUE_push(&q, E(item(0, 'a')));
    QUEUE_bottom(&q, E(item(0, 'c')));
    QUEUE_push(&q, nullptr);
    EXPECT_EQ(names(&q), "abc");
    EXPECT_EQ(reinterpret_cast<Item *>(QUEUE_popbottom(&q))->name, 'c');
    EXPECT_EQ(reinterpret_cast<Item *>(q.tail)->name, 'b');
    EXPECT_EQ(reinterpret_cast<Item *>(QUEUE_pop(&q))->name, 'a');
    KOVAELEMENT *last = QUEUE_pop(&q);
    EXPECT_EQ(last->next, nullptr);
    EXPECT_EQ(q.head, nullptr);
    EXPECT_EQ(q.tail, nullptr);
    // Cleared first, so that only the pop of the empty queue can have set the bit checked below.
    q.flags &= ~QUEUE_CHANGED;
    EXPECT_EQ(QUEUE_pop(&q), nullptr);
    EXPECT_NE(q.flags & QUEUE_CHANGED, 0u);  // set by a pop of an empty queue too
    EXPECT_EQ(QUEUE_popbottom(&q), nullptr);
}

TEST_F(QueueTest, LookupsByPositionAndPriority) {
    Item *a = item(1, 'a'), *b = item(3, 'b'), *c = item(3, 'c');
    QUEUE_bottom(&q, E(a));
    QUEUE_bottom(&q, E(b));
    QUEUE_bottom(&q, E(c));
    // Indexes count from 1, with 0 also giving the head, whereas QUEUE_position counts from 0: c
    // is index 3 but position 2.
    EXPECT_EQ(QUEUE_findindex(&q, 0), E(a));
    EXPECT_EQ(QUEUE_findindex(&q, 1), E(a));
    EXPECT_EQ(QUEUE_findindex(&q, 3), E(c));
    EXPECT_EQ(QUEUE_findindex(&q, 4), nullptr);
    EXPECT_EQ(QUEUE_position(&q, E(c)), 2);
    EXPECT_EQ(QUEUE_position(&q, nullptr), -1);
    EXPECT_EQ(QUEUE_findpriority(&q, 3), E(b));
    EXPECT_EQ(QUEUE_findpriority(&q, 2), nullptr);  // the first >= 2 is 3
    EXPECT_EQ(QUEUE_getlowestpriority(&q), 1u);
    EXPECT_EQ(QUEUE_gethighestpriority(&q), 1u);  // both read the head
    auto isC = [](KOVAELEMENT *e, void *) -> int32_t { return reinterpret_cast<Item *>(e)->name == 'c'; };
    EXPECT_EQ(QUEUE_find(&q, isC, nullptr), E(c));
    EXPECT_EQ(QUEUE_find(&q, nullptr, nullptr), E(a));
    // The fetch calls unlink what they find. Taking b leaves a and c, taking c leaves a, and index
    // 1 then empties the queue.
    EXPECT_EQ(QUEUE_fetchpriority(&q, 3), E(b));
    EXPECT_EQ(QUEUE_fetch(&q, isC, nullptr), E(c));
    EXPECT_EQ(QUEUE_fetchindex(&q, 1), E(a));
    EXPECT_EQ(QUEUE_length(&q), 0u);
    // An empty queue reports the largest priority, a value that an element could also have.
    EXPECT_EQ(QUEUE_getlowestpriority(&q), 0xFFFFFFFFu);
}

// Elements y and c are both tails, so a null next pointer says nothing about which queue holds
// them. Membership has to be found by walking the queue.
TEST_F(QueueTest, FetchNextAndRemoveTouchOnlyElementsOfThisQueue) {
    KOVAQUEUE other;
    QUEUE_init(&other, bykey, nullptr);
    Item *a = item(0, 'a'), *b = item(0, 'b'), *c = item(0, 'c'), *x = item(0, 'x'), *y = item(0, 'y');
    QUEUE_bottom(&q, E(a));
    QUEUE_bottom(&q, E(b));
    QUEUE_bottom(&q, E(c));
    QUEUE_bottom(&other, E(x));
    QUEUE_bottom(&other, E(y));
    EXPECT_EQ(QUEUE_fetchnext(&q, E(a), 3), nullptr);  // off the end
    EXPECT_EQ(QUEUE_fetchnext(&q, E(x), 0), nullptr);  // not in this queue
    EXPECT_EQ(QUEUE_fetchnext(&q, E(x), 1), nullptr);
    EXPECT_EQ(QUEUE_remove(&q, E(y)), 0);
    EXPECT_EQ(names(&q), "abc");
    EXPECT_EQ(names(&other), "xy");
    // The count is steps past the given element: two from a is c, and zero is a itself. Removing
    // the tail must move q.tail back to b.
    EXPECT_EQ(QUEUE_fetchnext(&q, E(a), 2), E(c));
    EXPECT_EQ(reinterpret_cast<Item *>(q.tail)->name, 'b');
    EXPECT_EQ(QUEUE_fetchnext(&q, E(a), 0), E(a));
    EXPECT_EQ(QUEUE_remove(&q, E(b)), 1);
    EXPECT_EQ(QUEUE_length(&q), 0u);
    EXPECT_EQ(q.tail, nullptr);
    while (QUEUE_pop(&other)) {
    }
    QUEUE_free(&other);
}

// State handed to walker through the void argument. With unlinkSelf set, reaching stopAt removes
// the element instead of asking for a stop.
struct Walk {
    std::string seen;
    char stopAt;
    KOVAQUEUE *queue;
    bool unlinkSelf;
};

// Notes the element before deciding, so the one that stops the walk is in seen too. After
// unlinking it returns 1, so only the change to the queue can end the walk.
int32_t walker(KOVAELEMENT *e, void *arg) {
    auto *w = static_cast<Walk *>(arg);
    char n = reinterpret_cast<Item *>(e)->name;
    w->seen += n;
    if (n != w->stopAt) return 1;
    if (w->unlinkSelf) {
        QUEUE_remove(w->queue, e);
        return 1;
    }
    return 0;
}

// A full walk gives -1 and a stopped one the position counted from 1, so stopping at b gives 2
// whether by a zero result or by unlinking b.
TEST_F(QueueTest, IterateStopsOnAZeroResultOrAChangeAndRestoresTheChangedBit) {
    struct Case {
        char stopAt;
        bool unlinkSelf;
        int32_t result;
        std::string seen;
    };
    const Case cases[] = {
        {'-', false, -1, "abc"},
        {'b', false, 2, "ab"},
        {'a', false, 1, "a"},
        {'b', true, 2, "ab"},  // fn unlinked its own element
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stopAt);
        // Empties what the previous row left behind; the row that unlinks b still leaves a and c.
        while (QUEUE_pop(&q)) {
        }
        QUEUE_bottom(&q, E(item(0, 'a')));
        QUEUE_bottom(&q, E(item(0, 'b')));
        QUEUE_bottom(&q, E(item(0, 'c')));
        q.flags &= ~QUEUE_CHANGED;
        Walk w{"", c.stopAt, &q, c.unlinkSelf};
        EXPECT_EQ(QUEUE_iterate(&q, walker, &w), c.result);
        EXPECT_EQ(w.seen, c.seen);
        EXPECT_EQ(QUEUE_safeiterate(&q, [](KOVAELEMENT *, void *) -> int32_t { return 1; }, nullptr), -1);
        q.flags |= QUEUE_CHANGED;
        QUEUE_iterate(&q, [](KOVAELEMENT *, void *) -> int32_t { return 1; }, nullptr);
        EXPECT_NE(q.flags & QUEUE_CHANGED, 0u);  // a bit set before is set after
    }
}

// Subtraction orders correctly only while the difference fits in int32_t, which holds for the keys
// 0 to 2 used here.
int32_t bykeycmp(KOVAELEMENT *a, KOVAELEMENT *b) {
    return static_cast<int32_t>(reinterpret_cast<Item *>(a)->key) - static_cast<int32_t>(reinterpret_cast<Item *>(b)->key);
}

// Equal keys keep their order: a2 b1 c2 d0 e1 becomes d, then b and e, then a and c. The tail has
// to be rebuilt as well, and an empty queue must be accepted.
TEST_F(QueueTest, SortIsStable) {
    const uint32_t keys[] = {2, 1, 2, 0, 1};
    char name = 'a';
    for (uint32_t k : keys) QUEUE_bottom(&q, E(item(k, name++)));
    QUEUE_sort(&q, bykeycmp);
    EXPECT_EQ(names(&q), "dbeac");
    EXPECT_EQ(reinterpret_cast<Item *>(q.tail)->name, 'c');
    EXPECT_EQ(QUEUE_length(&q), 5u);
    KOVAQUEUE empty;
    QUEUE_init(&empty, nullptr, nullptr);
    QUEUE_sort(&empty, bykeycmp);
    QUEUE_free(&empty);
}

// The thread gets no argument and reads these two instead, so both must be set before
// THREAD_create, which lets the more urgent thread run at once.
KOVAQUEUE *shared;
Item *pushed;
void pusher(void *) { QUEUE_push(shared, E(pushed)); }

// The length stays 1 while pusher is blocked inside its push. Unlocking lets it finish before the
// next check, so p lands ahead of m.
TEST_F(QueueTest, APushWaitsWhileAnotherThreadHoldsTheLock) {
    shared = &q;
    pushed = item(0, 'p');
    QUEUE_lock(&q);
    QUEUE_push(&q, E(item(0, 'm')));  // the holder's own calls do not block
    THREAD t{};
    THREAD_create(&t, pusher, nullptr, 0, 97);  // more urgent: runs and blocks
    EXPECT_EQ(QUEUE_length(&q), 1u);
    QUEUE_unlock(&q);
    EXPECT_EQ(names(&q), "pm");
    DeleteThread(t.id);
}

// The peer keeps its own elements but locks through q. Freeing it must leave that lock usable,
// which the final push on q shows.
TEST_F(QueueTest, APeerSharesTheLockAndLeavesItAlive) {
    KOVAQUEUE peer;
    QUEUE_initpeer(&peer, bykey, nullptr, &q);
    EXPECT_EQ(peer.flags, 0u);
    EXPECT_EQ(peer.peerlock, &q.lock);
    shared = &peer;
    pushed = item(0, 'p');
    QUEUE_lock(&q);
    THREAD t{};
    THREAD_create(&t, pusher, nullptr, 0, 97);
    EXPECT_EQ(QUEUE_length(&peer), 0u);  // holding q's lock holds the peer's
    QUEUE_unlock(&q);
    EXPECT_EQ(QUEUE_length(&peer), 1u);
    QUEUE_free(&peer);
    QUEUE_push(&q, E(item(0, 'q')));  // q's lock still works
    EXPECT_EQ(QUEUE_length(&q), 1u);
    DeleteThread(t.id);
}

// The checking builds (the sanitizer one among them) stop at an element
// linked while it is in a queue, wherever it stands there.
#if defined(QURO_SANITIZE) || !defined(NDEBUG)
TEST_F(QueueTest, LinkingAnElementThatIsInAQueueIsCaught) {
    // Leaves b at the head and a at the tail, whose next pointer is null, so a check of that
    // pointer alone would miss it. Each EXPECT_DEATH statement runs in a child process, so the
    // queues here stay as they are for the steps after it.
    Item *a = item(0, 'a'), *b = item(0, 'b');
    QUEUE_push(&q, E(a));
    QUEUE_push(&q, E(b));
    KOVAQUEUE other;
    QUEUE_init(&other, bykey, nullptr);
    EXPECT_DEATH(QUEUE_push(&q, E(b)), "already in queue");      // its head
    EXPECT_DEATH(QUEUE_bottom(&other, E(b)), "already in queue"); // another's head
    EXPECT_DEATH(QUEUE_insert(&other, E(a)), "already in queue"); // another's tail
    EXPECT_DEATH(QUEUE_push(&q, E(a)), "already in queue");      // its own tail

    // Once unlinked, or once its queue is freed, an element may go anywhere.
    ASSERT_EQ(QUEUE_remove(&q, E(a)), 1);
    QUEUE_bottom(&other, E(a));
    // Freed while a is still linked, which ends its membership; a can then join q behind b.
    QUEUE_free(&other);
    a->link.next = nullptr;
    QUEUE_bottom(&q, E(a));
    EXPECT_EQ(names(&q), "ba");
}
#endif

}  // namespace
