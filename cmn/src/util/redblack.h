// Red-black tree of user data values in caller-supplied nodes.
//
// Every missing child and parent of every tree is the one shared black
// sentinel gNullNode.  Deletion writes the sentinel's parent, so trees must
// not be changed from two threads.
#pragma once
#include <cstdint>

static_assert(sizeof(void *) == 4, "tree nodes hold 32-bit addresses");

struct RBNODE {
    RBNODE *left;
    RBNODE *right;
    RBNODE *parent;
    int32_t color;  // 1 red, 0 black
    void *data;
};
static_assert(sizeof(RBNODE) == 20);

// Negative when the key orders before the node's data, positive after, 0 equal.
typedef int32_t (*RBCOMPARE)(const void *key, const void *data);
typedef void (*RBWALKFN)(void *data);

struct RBTREE {
    RBCOMPARE compare;
    RBNODE *root;
    RBNODE *freeList;  // chained through the nodes' left links
    RBNODE *cursor;
};
static_assert(sizeof(RBTREE) == 16);

enum { RB_BLACK = 0, RB_RED = 1 };

// Search modes of RBTREE_search.
enum {
    RBSEARCH_EQUAL = 0,
    RBSEARCH_NOTLESS = 1,
    RBSEARCH_NOTGREATER = 2,
    RBSEARCH_LESS = 3,
    RBSEARCH_GREATER = 4,
};

extern RBNODE gNullNode;

void RBTREE_createTreeAt(RBTREE *tree, RBNODE *nodes, int32_t count, RBCOMPARE compare);
// 1 when inserted; 0 when an equal value is stored or no free node is left.
int32_t RBTREE_insert(RBTREE *tree, void *data);
void RBTREE_delete(RBTREE *tree, const void *key);
void *RBTREE_search(RBTREE *tree, const void *key, int32_t mode);
void *RBTREE_first(RBTREE *tree);
void *RBTREE_last(RBTREE *tree);
void *RBTREE_next(RBTREE *tree);
void *RBTREE_previous(RBTREE *tree);
void RBTREE_walk(RBTREE *tree, RBWALKFN callback);
// 0 for a null, empty or valid tree; 1 for a link or colour fault; -1 for
// unequal black counts.  A fault prints its message and dumps the tree.
int32_t RBTREE_check(RBTREE *tree);
void RBTREE_dump(RBTREE *tree);
