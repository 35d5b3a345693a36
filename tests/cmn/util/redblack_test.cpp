/*
 * Drives the red-black tree with small integers cast to data pointers, so no payload has to be
 * allocated. The tree takes its nodes from a caller's array and keeps a cursor, which a search or
 * a first/last call sets and next/previous move. One test runs random operations beside a std::set
 * and compares the two after every step. The last one damages colours and links by hand to see
 * what RBTREE_check returns and prints, undoing each damage before the next.
 */
#include "cmn/src/util/redblack.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/print.h"

namespace {

// The searched key comes first and the stored value second. Comparing instead of subtracting keeps
// the sign right for operands of any size.
int32_t compareInts(const void *key, const void *data) {
    auto k = reinterpret_cast<intptr_t>(key), d = reinterpret_cast<intptr_t>(data);
    return k < d ? -1 : (k > d ? 1 : 0);
}

// The value 0 would become a null pointer, which is also how the tree says "none", so the tests
// store only non-zero values.
void *V(intptr_t v) { return reinterpret_cast<void *>(v); }
intptr_t I(void *p) { return reinterpret_cast<intptr_t>(p); }

// The walk callback gets only the data pointer, so the results collect here; clear it before each
// walk.
std::vector<intptr_t> walked;
void record(void *data) { walked.push_back(I(data)); }

std::string printed;
void capture(int32_t, const char *text) { printed += text; }

class Tree : public ::testing::Test {
protected:
    RBTREE tree{};
    RBNODE nodes[64];
    void SetUp() override { RBTREE_createTreeAt(&tree, nodes, 64, compareInts); }
    void fill(std::initializer_list<intptr_t> values) {
        // A failed ASSERT returns from fill only; the calling test still goes on.
        for (intptr_t v : values) ASSERT_EQ(RBTREE_insert(&tree, V(v)), 1);
    }
};

TEST_F(Tree, SearchModes) {
    fill({10, 20, 30});
    struct Case {
        intptr_t key;
        int32_t mode;
        intptr_t found;  // 0: none
    } cases[] = {
        {15, RBSEARCH_EQUAL, 0},   {20, RBSEARCH_EQUAL, 20},   {15, RBSEARCH_NOTLESS, 20},  {20, RBSEARCH_NOTLESS, 20},
        {35, RBSEARCH_NOTLESS, 0}, {5, RBSEARCH_NOTLESS, 10},  {15, RBSEARCH_NOTGREATER, 10},
        {5, RBSEARCH_NOTGREATER, 0}, {35, RBSEARCH_NOTGREATER, 30}, {20, RBSEARCH_LESS, 10}, {10, RBSEARCH_LESS, 0},
        {25, RBSEARCH_LESS, 20},   {20, RBSEARCH_GREATER, 30}, {30, RBSEARCH_GREATER, 0},   {25, RBSEARCH_GREATER, 30},
        {20, 5, 0},                {20, -1, 0},
    };
    // With 10, 20 and 30 stored, key 15 gives 20 for NOTLESS and 10 for NOTGREATER, while LESS and
    // GREATER skip an equal value. Modes 5 and -1 find nothing even though 20 is there.
    for (const Case &c : cases) EXPECT_EQ(I(RBTREE_search(&tree, V(c.key), c.mode)), c.found) << c.key << " mode " << c.mode;
    // The search leaves its node as the cursor.
    EXPECT_EQ(I(RBTREE_search(&tree, V(15), RBSEARCH_NOTLESS)), 20);
    EXPECT_EQ(I(RBTREE_next(&tree)), 30);
    EXPECT_EQ(RBTREE_next(&tree), nullptr);
}

TEST_F(Tree, CursorWalksBothWays) {
    EXPECT_EQ(RBTREE_first(&tree), nullptr);
    EXPECT_EQ(RBTREE_search(&tree, V(1), RBSEARCH_NOTLESS), nullptr);
    fill({5, 3, 8});
    EXPECT_EQ(RBTREE_insert(&tree, V(5)), 0);  // an equal value is not stored twice
    EXPECT_EQ(I(RBTREE_first(&tree)), 3);
    EXPECT_EQ(I(RBTREE_next(&tree)), 5);
    EXPECT_EQ(I(RBTREE_next(&tree)), 8);
    EXPECT_EQ(RBTREE_next(&tree), nullptr);
    EXPECT_EQ(I(RBTREE_last(&tree)), 8);
    EXPECT_EQ(I(RBTREE_previous(&tree)), 5);
    EXPECT_EQ(I(RBTREE_previous(&tree)), 3);
    EXPECT_EQ(RBTREE_previous(&tree), nullptr);
    walked.clear();
    RBTREE_walk(&tree, record);
    EXPECT_EQ(walked, (std::vector<intptr_t>{3, 5, 8}));
}

TEST(TreeNull, NullTreeDoesNothing) {
    EXPECT_EQ(RBTREE_insert(nullptr, V(1)), 0);
    RBTREE_delete(nullptr, V(1));
    EXPECT_EQ(RBTREE_search(nullptr, V(1), 0), nullptr);
    EXPECT_EQ(RBTREE_first(nullptr), nullptr);
    EXPECT_EQ(RBTREE_next(nullptr), nullptr);
    EXPECT_EQ(RBTREE_check(nullptr), 0);
}

TEST(TreeFull, FullTreeInsertsNothing) {
    RBTREE tree;
    RBNODE nodes[2];
    RBTREE_createTreeAt(&tree, nodes, 2, compareInts);
    EXPECT_EQ(RBTREE_insert(&tree, V(1)), 1);
    EXPECT_EQ(RBTREE_insert(&tree, V(2)), 1);
    EXPECT_EQ(RBTREE_insert(&tree, V(3)), 0);
    EXPECT_EQ(RBTREE_search(&tree, V(3), RBSEARCH_EQUAL), nullptr);
    RBTREE_delete(&tree, V(1));
    EXPECT_EQ(RBTREE_insert(&tree, V(3)), 1);  // the freed node is taken again
}

// A seeded run of inserts and deletes against std::set: contents, order and
// the red-black invariants after every step.
TEST_F(Tree, RandomInsertDeleteKeepsInvariants) {
    std::set<intptr_t> model;
    std::mt19937 rng(99);
    for (int step = 0; step < 5000; ++step) {
        // Values run from 1 to 120 but there are only 64 nodes, and two steps in three insert, so
        // the run can also reach a full tree.
        intptr_t v = 1 + rng() % 120;
        if (rng() % 3) {
            // Insert returns 0 both for a duplicate and for a full tree, so the model has to
            // predict both cases.
            bool room = model.size() < 64;
            bool added = !model.count(v) && room;
            ASSERT_EQ(RBTREE_insert(&tree, V(v)), added ? 1 : 0);
            if (added) model.insert(v);
        } else {
            // The value may be absent; the delete must then change nothing, as with the set's
            // erase.
            RBTREE_delete(&tree, V(v));
            model.erase(v);
        }
        ASSERT_EQ(RBTREE_check(&tree), 0) << "step " << step;
        // The sentinel is a global that stands in for missing nodes, so a rebalance that left it
        // red would upset later steps and other trees.
        ASSERT_EQ(gNullNode.color, RB_BLACK);
        walked.clear();
        RBTREE_walk(&tree, record);
        ASSERT_EQ(walked, std::vector<intptr_t>(model.begin(), model.end())) << "step " << step;
        // lower_bound is the first element not less than v, which is exactly what NOTLESS asks
        // for.
        auto lb = model.lower_bound(v);
        ASSERT_EQ(I(RBTREE_search(&tree, V(v), RBSEARCH_NOTLESS)), lb == model.end() ? 0 : *lb);
    }
}

class TreeCheck : public Tree {
protected:
    void SetUp() override {
        Tree::SetUp();
        fill({20, 10, 30, 5});  // 20 black; 10 and 30 black; 5 red
        printed.clear();
        PRINT_setdevicename(5, "test", capture);
        PRINT_setdevicestate(5, 1);
        // Device 2's state is saved here and put back in TearDown, so later tests print as before.
        debuggerOn = PRINT_getdevicestate(2);
        PRINT_setdevicestate(2, 0);  // the dumps go to the capture only
    }
    void TearDown() override {
        PRINT_setdevicestate(5, 0);
        PRINT_setdevicestate(2, debuggerOn);
    }
    int32_t debuggerOn = 0;
    RBNODE *nodeOf(intptr_t v) {
        for (RBNODE &n : nodes)
            if (I(n.data) == v) return &n;
        return nullptr;
    }
};

TEST_F(TreeCheck, ReportsEachKindOfFault) {
    ASSERT_EQ(RBTREE_check(&tree), 0);
    EXPECT_EQ(printed, "");

    // This also leaves the left side one black node short, yet the expected result is 1, not the
    // -1 that unequal counts alone give below.
    nodeOf(10)->color = RB_RED;  // red 10 with red child 5
    EXPECT_EQ(RBTREE_check(&tree), 1);
    EXPECT_NE(printed.find("Children of red node not both black"), std::string::npos);
    EXPECT_NE(printed.find("Tree: "), std::string::npos);  // the dump follows
    nodeOf(10)->color = RB_BLACK;

    printed.clear();
    nodeOf(5)->color = RB_BLACK;  // one more black node on the paths through 5
    EXPECT_EQ(RBTREE_check(&tree), -1);
    EXPECT_NE(printed.find("Black count not equal on left & right"), std::string::npos);
    nodeOf(5)->color = RB_RED;

    printed.clear();
    // Only the upward link is wrong: 10 still points down to 5, so a search would not notice.
    nodeOf(5)->parent = nodeOf(30);
    EXPECT_EQ(RBTREE_check(&tree), 1);
    EXPECT_NE(printed.find("node->left->parent != node"), std::string::npos);
    nodeOf(5)->parent = nodeOf(10);

    printed.clear();
    tree.root->parent = nodeOf(5);
    EXPECT_EQ(RBTREE_check(&tree), 1);
    EXPECT_NE(printed.find("Root parent pointer not NULL"), std::string::npos);
    // The root's parent is the sentinel, not a null pointer, so that is what must be restored.
    tree.root->parent = &gNullNode;
    EXPECT_EQ(RBTREE_check(&tree), 0);
}

}  // namespace
