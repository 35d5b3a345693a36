/*
 * Keeps data pointers ordered in a balanced tree whose nodes come from an array the caller
 * supplies. An insert descends with find, links a free node as a red leaf and repairs the colours;
 * a delete unlinks a node, repairs the black counts and puts the node back on the free list.
 * Searches and the stepping calls share one cursor per tree, so two interleaved traversals of one
 * tree disturb each other.
 */
#include "cmn/src/util/redblack.h"

#include "core/print.h"

// Links to itself and is black, so code may read the colour or children of a missing node without
// a null test, and a climb past the root ends here.
RBNODE gNullNode = {&gNullNode, &gNullNode, &gNullNode, RB_BLACK, nullptr};

namespace {

constexpr RBNODE *NIL = &gNullNode;
constexpr int32_t PRINT_CHANNEL = 2;

RBNODE *minimum(RBNODE *n) {
    while (n->left != NIL) n = n->left;
    return n;
}

RBNODE *maximum(RBNODE *n) {
    while (n->right != NIL) n = n->right;
    return n;
}

// With a right subtree the next value is its smallest; otherwise it is the first ancestor reached
// from a left child, or the sentinel when there is none.
RBNODE *successor(RBNODE *n) {
    if (n->right != NIL) return minimum(n->right);
    RBNODE *p = n->parent;
    while (p != NIL && n == p->right) {
        n = p;
        p = p->parent;
    }
    return p;
}

RBNODE *predecessor(RBNODE *n) {
    if (n->left != NIL) return maximum(n->left);
    RBNODE *p = n->parent;
    while (p != NIL && n == p->left) {
        n = p;
        p = p->parent;
    }
    return p;
}

void rotateLeft(RBTREE *tree, RBNODE *x) {
    RBNODE *y = x->right;
    x->right = y->left;
    // The sentinel's parent must stay untouched here: during a delete the sentinel may stand for x
    // in deleteFixup, which finds its way up through that link.
    if (y->left != NIL) y->left->parent = x;
    y->parent = x->parent;
    if (x->parent == NIL)
        tree->root = y;
    else if (x == x->parent->left)
        x->parent->left = y;
    else
        x->parent->right = y;
    y->left = x;
    x->parent = y;
}

void rotateRight(RBTREE *tree, RBNODE *x) {
    RBNODE *y = x->left;
    x->left = y->right;
    if (y->right != NIL) y->right->parent = x;
    y->parent = x->parent;
    if (x->parent == NIL)
        tree->root = y;
    else if (x == x->parent->right)
        x->parent->right = y;
    else
        x->parent->left = y;
    y->right = x;
    x->parent = y;
}

// Walks down from the root: the node found (or the last one visited) and
// the last comparison result.
RBNODE *find(const RBTREE *tree, const void *key, int32_t *lastCmp) {
    // An empty tree yields NIL with a comparison of 0, so a caller must test the node as well as
    // the result before taking it for a match.
    RBNODE *n = tree->root;
    RBNODE *last = NIL;
    int32_t cmp = 0;
    while (n != NIL) {
        last = n;
        cmp = tree->compare(key, n->data);
        if (cmp == 0) break;
        n = cmp < 0 ? n->left : n->right;
    }
    *lastCmp = cmp;
    return last;
}

// x is red, and the only rule that can be broken is a red parent above it. Such a parent is not
// the root, which is kept black, so the grandparent g is a real node.
void insertFixup(RBTREE *tree, RBNODE *x) {
    while (x != tree->root && x->parent->color == RB_RED) {
        RBNODE *p = x->parent;
        RBNODE *g = p->parent;
        if (p == g->left) {
            RBNODE *uncle = g->right;
            if (uncle->color == RB_RED) {
                // Recolouring keeps the black count of paths through g but may leave g red under a
                // red parent, so the check resumes there.
                p->color = RB_BLACK;
                uncle->color = RB_BLACK;
                g->color = RB_RED;
                x = g;
            } else {
                // An inner grandchild is first rotated to the outside, so that the rotation of the
                // grandparent below works for both shapes.
                if (x == p->right) {
                    x = p;
                    rotateLeft(tree, x);
                }
                x->parent->color = RB_BLACK;
                x->parent->parent->color = RB_RED;
                rotateRight(tree, x->parent->parent);
            }
        } else {
            RBNODE *uncle = g->left;
            if (uncle->color == RB_RED) {
                p->color = RB_BLACK;
                uncle->color = RB_BLACK;
                g->color = RB_RED;
                x = g;
            } else {
                if (x == p->left) {
                    x = p;
                    rotateRight(tree, x);
                }
                x->parent->color = RB_BLACK;
                x->parent->parent->color = RB_RED;
                rotateLeft(tree, x->parent->parent);
            }
        }
    }
    tree->root->color = RB_BLACK;
}

// Paths through x are one black node short. The loop moves the shortage up or removes it by
// rotating; a red x ends it, since painting it black restores the count.
void deleteFixup(RBTREE *tree, RBNODE *x) {
    while (x != tree->root && x->color == RB_BLACK) {
        if (x == x->parent->left) {
            RBNODE *w = x->parent->right;
            // A red sibling has black children; the rotation makes one of them the new sibling, so
            // the cases below meet a black w.
            if (w->color == RB_RED) {
                w->color = RB_BLACK;
                x->parent->color = RB_RED;
                rotateLeft(tree, x->parent);
                w = x->parent->right;
            }
            // w is a real node, because its side counts one black more than x's side. With two
            // black children it can turn red, which evens both sides and passes the shortage to
            // the parent.
            if (w->left->color == RB_BLACK && w->right->color == RB_BLACK) {
                w->color = RB_RED;
                x = x->parent;
            } else {
                if (w->right->color == RB_BLACK) {
                    w->left->color = RB_BLACK;
                    w->color = RB_RED;
                    rotateRight(tree, w);
                    w = x->parent->right;
                }
                // The sibling takes over the parent's colour, so paths keep their count above,
                // while x's side gains a black node. Setting x to the root ends the loop.
                w->color = x->parent->color;
                x->parent->color = RB_BLACK;
                w->right->color = RB_BLACK;
                rotateLeft(tree, x->parent);
                x = tree->root;
            }
        } else {
            RBNODE *w = x->parent->left;
            if (w->color == RB_RED) {
                w->color = RB_BLACK;
                x->parent->color = RB_RED;
                rotateRight(tree, x->parent);
                w = x->parent->left;
            }
            if (w->right->color == RB_BLACK && w->left->color == RB_BLACK) {
                w->color = RB_RED;
                x = x->parent;
            } else {
                if (w->left->color == RB_BLACK) {
                    w->right->color = RB_BLACK;
                    w->color = RB_RED;
                    rotateLeft(tree, w);
                    w = x->parent->left;
                }
                w->color = x->parent->color;
                x->parent->color = RB_BLACK;
                w->left->color = RB_BLACK;
                rotateRight(tree, x->parent);
                x = tree->root;
            }
        }
    }
    x->color = RB_BLACK;
}

void deleteNode(RBTREE *tree, RBNODE *z) {
    // A node with two children swaps data with its in-order successor,
    // which is unlinked instead.
    RBNODE *y = (z->left == NIL || z->right == NIL) ? z : successor(z);
    RBNODE *x = y->left != NIL ? y->left : y->right;
    x->parent = y->parent;  // written even when x is the sentinel
    if (y->parent == NIL)
        tree->root = x;
    else if (y == y->parent->left)
        y->parent->left = x;
    else
        y->parent->right = x;
    if (y != z) z->data = y->data;
    if (y->color == RB_BLACK) deleteFixup(tree, x);
    // y is about to become a free node whose left link chains the free list, so the cursor must
    // not stay on it.
    if (tree->cursor == y) tree->cursor = NIL;
    y->left = tree->freeList;
    y->right = NIL;
    y->parent = NIL;
    y->data = nullptr;
    tree->freeList = y;
    // Undoes the parent link that was borrowed for deleteFixup.
    NIL->parent = NIL;
}

void dumpNode(RBNODE *n, int32_t depth) {
    if (n == NIL) return;
    PRINT_string(PRINT_CHANNEL, "Tree: %*s %p: left=%p, right=%p, color=%s\n", depth + 1, "", static_cast<void *>(n),
                 static_cast<void *>(n->left), static_cast<void *>(n->right),
                 n->color == RB_RED ? "RED\n" : "BLACK");
    dumpNode(n->left, depth + 1);
    dumpNode(n->right, depth + 1);
}

int32_t checkLinks(RBNODE *n) {
    if (n == NIL) return 0;
    if (!n->left || !n->right) {
        PRINT_string(PRINT_CHANNEL, "Left or right is NULL\n");
        return 1;
    }
    if (n->color == RB_RED && (n->left->color == RB_RED || n->right->color == RB_RED)) {
        PRINT_string(PRINT_CHANNEL, "Children of red node not both black, node=%p\n", static_cast<void *>(n));
        return 1;
    }
    if (n->left != NIL && n->left->parent != n) {
        PRINT_string(PRINT_CHANNEL, "node->left->parent != node, node=%p\n", static_cast<void *>(n));
        return 1;
    }
    if (n->right != NIL && n->right->parent != n) {
        PRINT_string(PRINT_CHANNEL, "node->right->parent != node, node=%p\n", static_cast<void *>(n));
        return 1;
    }
    if (checkLinks(n->left)) return 1;
    return checkLinks(n->right);
}

// Black nodes on every path below n, the sentinel counting 1; -1 on a fault.
int32_t blackCount(RBNODE *n) {
    if (n == NIL) return 1;
    int32_t l = blackCount(n->left);
    if (l < 0) return -1;
    int32_t r = blackCount(n->right);
    if (r < 0) return -1;
    if (l != r) {
        PRINT_string(PRINT_CHANNEL, "Black count not equal on left & right, node=%p\n", static_cast<void *>(n));
        return -1;
    }
    // A black leaf gives 2, itself plus the sentinel; a red leaf gives 1.
    return l + (n->color == RB_BLACK ? 1 : 0);
}

// NIL clears the cursor, so after a step past either end, next and previous return null until
// another call sets it again.
void *cursorData(RBTREE *tree, RBNODE *n) {
    tree->cursor = n;
    return n == NIL ? nullptr : n->data;
}

}  // namespace

void RBTREE_createTreeAt(RBTREE *tree, RBNODE *nodes, int32_t count, RBCOMPARE compare) {
    if (!tree) return;
    tree->compare = compare;
    tree->root = NIL;
    tree->cursor = NIL;
    // The free list ends in a null pointer, not the sentinel; RBTREE_insert tests for that.
    tree->freeList = nullptr;
    // Pushed in buffer order, so the last node of the buffer is taken first.
    for (int32_t i = 0; i < count; ++i) {
        nodes[i].left = tree->freeList;
        nodes[i].right = NIL;
        nodes[i].parent = NIL;
        nodes[i].color = RB_BLACK;
        nodes[i].data = nullptr;
        tree->freeList = &nodes[i];
    }
}

// data is passed to compare as the key, so the callback must accept a stored value in either
// position.
int32_t RBTREE_insert(RBTREE *tree, void *data) {
    if (!tree) return 0;
    int32_t cmp = 0;
    RBNODE *last = find(tree, data, &cmp);
    if (last != NIL && cmp == 0) return 0;
    RBNODE *n = tree->freeList;
    if (!n) return 0;
    tree->freeList = n->left;
    n->left = NIL;
    n->right = NIL;
    n->parent = last;
    n->color = RB_RED;
    n->data = data;
    if (last == NIL)
        tree->root = n;
    else if (cmp < 0)
        last->left = n;
    else
        last->right = n;
    insertFixup(tree, n);
    return 1;
}

// Only the node is recycled; the data it pointed to is left to the caller.
void RBTREE_delete(RBTREE *tree, const void *key) {
    if (!tree) return;
    int32_t cmp = 0;
    RBNODE *n = find(tree, key, &cmp);
    if (n != NIL && cmp == 0) deleteNode(tree, n);
}

void *RBTREE_search(RBTREE *tree, const void *key, int32_t mode) {
    if (!tree || tree->root == NIL || mode < RBSEARCH_EQUAL || mode > RBSEARCH_GREATER) return nullptr;
    int32_t cmp = 0;
    RBNODE *n = find(tree, key, &cmp);
    RBNODE *hit = NIL;
    if (cmp == 0) {
        switch (mode) {
        case RBSEARCH_LESS: hit = predecessor(n); break;
        case RBSEARCH_GREATER: hit = successor(n); break;
        default: hit = n; break;
        }
    } else if (mode == RBSEARCH_NOTLESS || mode == RBSEARCH_GREATER) {
        // The last node visited is a direct neighbour of a missing key. With 10, 20, 30 stored and
        // 20 at the root, key 25 ends at 30 with a negative result: modes 1 and 4 give 30, modes 2
        // and 3 its predecessor 20.
        hit = cmp < 0 ? n : successor(n);
    } else if (mode == RBSEARCH_NOTGREATER || mode == RBSEARCH_LESS) {
        hit = cmp > 0 ? n : predecessor(n);
    }
    if (hit == NIL) return nullptr;
    return cursorData(tree, hit);
}

void *RBTREE_first(RBTREE *tree) {
    if (!tree) return nullptr;
    return cursorData(tree, tree->root == NIL ? NIL : minimum(tree->root));
}

void *RBTREE_last(RBTREE *tree) {
    if (!tree) return nullptr;
    return cursorData(tree, tree->root == NIL ? NIL : maximum(tree->root));
}

void *RBTREE_next(RBTREE *tree) {
    if (!tree || tree->cursor == NIL) return nullptr;
    return cursorData(tree, successor(tree->cursor));
}

void *RBTREE_previous(RBTREE *tree) {
    if (!tree || tree->cursor == NIL) return nullptr;
    return cursorData(tree, predecessor(tree->cursor));
}

namespace {
// The right link is read after the callback returns, so a callback must not insert into or delete
// from the tree.
void walkNode(RBNODE *n, RBWALKFN callback) {
    if (n == NIL) return;
    walkNode(n->left, callback);
    callback(n->data);
    walkNode(n->right, callback);
}
}  // namespace

void RBTREE_walk(RBTREE *tree, RBWALKFN callback) {
    if (tree && callback) walkNode(tree->root, callback);
}

void RBTREE_dump(RBTREE *tree) {
    if (tree) dumpNode(tree->root, 0);
}

int32_t RBTREE_check(RBTREE *tree) {
    if (!tree || tree->root == NIL) return 0;
    if (tree->root->parent != NIL) {
        PRINT_string(PRINT_CHANNEL, "Root parent pointer not NULL\n");
        RBTREE_dump(tree);
        return 1;
    }
    // Links are checked before the counting, which follows them without testing for null.
    if (checkLinks(tree->root)) {
        RBTREE_dump(tree);
        return 1;
    }
    if (blackCount(tree->root) < 0) {
        RBTREE_dump(tree);
        return -1;
    }
    return 0;
}
