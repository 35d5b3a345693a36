// The free-block index: a treap keyed by address whose priorities are a hash
// of the address (so its shape depends on the addresses alone), with the
// largest span of each subtree kept in its root, parent links so that a
// change walks up from the node it touches, and a table from address to node
// so that a change finds its node without a search.
#include "core/memindex.h"

#include <cstddef>
#include <vector>

namespace {

constexpr int32_t NIL = -1;

struct Node {
    uint32_t key;
    int32_t span;
    int32_t max;  // largest span in the subtree
    uint32_t prio;
    int32_t left, right, parent;
};

uint32_t mix(uint32_t key) {
    uint32_t h = key * 0x9E3779B1u;
    h ^= h >> 15;
    h *= 0x85EBCA77u;
    h ^= h >> 13;
    return h;
}

// Address -> node, open addressing with linear probing (address 0 is never
// a block).
class NodeTable {
public:
    int32_t find(uint32_t key) const {
        if (keys.empty()) return NIL;
        for (uint32_t i = slot(key);; i = (i + 1) & mask()) {
            if (keys[i] == key) return nodes[i];
            if (keys[i] == 0) return NIL;
        }
    }
    void put(uint32_t key, int32_t node) {
        if (2 * (count + 1) > keys.size()) grow();
        uint32_t i = slot(key);
        while (keys[i] != 0 && keys[i] != key) i = (i + 1) & mask();
        if (keys[i] == 0) count++;
        keys[i] = key;
        nodes[i] = node;
    }
    void remove(uint32_t key) {
        if (keys.empty()) return;
        uint32_t i = slot(key);
        while (keys[i] != key) {
            if (keys[i] == 0) return;
            i = (i + 1) & mask();
        }
        // Shift later entries of the probe run back over the hole.
        for (uint32_t j = (i + 1) & mask(); keys[j] != 0; j = (j + 1) & mask()) {
            const uint32_t home = slot(keys[j]);
            if (((j - home) & mask()) >= ((j - i) & mask())) {
                keys[i] = keys[j];
                nodes[i] = nodes[j];
                i = j;
            }
        }
        keys[i] = 0;
        count--;
    }
    void clear() {
        keys.assign(keys.size(), 0);
        count = 0;
    }

private:
    uint32_t mask() const { return static_cast<uint32_t>(keys.size()) - 1; }
    uint32_t slot(uint32_t key) const { return mix(key) & mask(); }
    void grow() {
        std::vector<uint32_t> oldKeys;
        std::vector<int32_t> oldNodes;
        oldKeys.swap(keys);
        oldNodes.swap(nodes);
        const size_t size = oldKeys.empty() ? 64 : 2 * oldKeys.size();
        keys.assign(size, 0);
        nodes.assign(size, NIL);
        count = 0;
        for (size_t i = 0; i < oldKeys.size(); i++)
            if (oldKeys[i]) put(oldKeys[i], oldNodes[i]);
    }
    std::vector<uint32_t> keys;
    std::vector<int32_t> nodes;
    size_t count = 0;
};

}  // namespace

struct MEMINDEX {
    std::vector<Node> nodes;
    std::vector<int32_t> spare;  // unused node slots
    NodeTable table;
    int32_t root = NIL;

    Node &at(int32_t t) { return nodes[static_cast<size_t>(t)]; }
    const Node &at(int32_t t) const { return nodes[static_cast<size_t>(t)]; }
    int32_t maxOf(int32_t t) const { return t == NIL ? 0 : at(t).max; }

    // Recomputes t's largest span; true when it changed.
    bool pull(int32_t t) {
        Node &n = at(t);
        int32_t m = n.span;
        const int32_t l = maxOf(n.left), r = maxOf(n.right);
        if (l > m) m = l;
        if (r > m) m = r;
        const bool changed = m != n.max;
        n.max = m;
        return changed;
    }
    // After a change below or at t: the largest spans up to the root.
    void fixUp(int32_t t) {
        while (t != NIL && pull(t)) t = at(t).parent;
    }
    void replaceChild(int32_t parent, int32_t from, int32_t to) {
        if (parent == NIL)
            root = to;
        else if (at(parent).left == from)
            at(parent).left = to;
        else
            at(parent).right = to;
        if (to != NIL) at(to).parent = parent;
    }
    // Lifts x over its parent.
    void rotateUp(int32_t x) {
        const int32_t p = at(x).parent;
        const int32_t g = at(p).parent;
        if (at(p).left == x) {
            const int32_t b = at(x).right;
            at(p).left = b;
            if (b != NIL) at(b).parent = p;
            at(x).right = p;
        } else {
            const int32_t b = at(x).left;
            at(p).right = b;
            if (b != NIL) at(b).parent = p;
            at(x).left = p;
        }
        at(p).parent = x;
        replaceChild(g, p, x);
        pull(p);
        pull(x);
    }
};

MEMINDEX *MEMINDEX_new() { return new MEMINDEX; }

void MEMINDEX_free(MEMINDEX *index) { delete index; }

void MEMINDEX_clear(MEMINDEX *index) {
    index->nodes.clear();
    index->spare.clear();
    index->table.clear();
    index->root = NIL;
}

uint32_t MEMINDEX_insert(MEMINDEX *index, uint32_t address, int32_t span) {
    int32_t x;
    if (!index->spare.empty()) {
        x = index->spare.back();
        index->spare.pop_back();
    } else {
        x = static_cast<int32_t>(index->nodes.size());
        index->nodes.emplace_back();
    }
    index->at(x) = Node{address, span, span, mix(address), NIL, NIL, NIL};
    index->table.put(address, x);
    if (index->root == NIL) {
        index->root = x;
        return 0;
    }
    // The last node the descent passes on its left is the one below.
    uint32_t below = 0;
    int32_t t = index->root;
    for (;;) {
        Node &n = index->at(t);
        if (n.key < address) below = n.key;
        int32_t &child = address < n.key ? n.left : n.right;
        if (child == NIL) {
            child = x;
            index->at(x).parent = t;
            break;
        }
        t = child;
    }
    index->fixUp(t);
    while (index->at(x).parent != NIL && index->at(x).prio > index->at(index->at(x).parent).prio) index->rotateUp(x);
    return below;
}

void MEMINDEX_erase(MEMINDEX *index, uint32_t address) {
    const int32_t x = index->table.find(address);
    if (x == NIL) return;
    index->table.remove(address);
    // Rotate x down to a leaf, lifting the more urgent child each time.
    for (;;) {
        const Node &n = index->at(x);
        if (n.left == NIL && n.right == NIL) break;
        int32_t c;
        if (n.left == NIL)
            c = n.right;
        else if (n.right == NIL)
            c = n.left;
        else
            c = index->at(n.left).prio > index->at(n.right).prio ? n.left : n.right;
        index->rotateUp(c);
    }
    const int32_t p = index->at(x).parent;
    index->replaceChild(p, x, NIL);
    index->fixUp(p);
    index->spare.push_back(x);
}

void MEMINDEX_move(MEMINDEX *index, uint32_t from, uint32_t to, int32_t span) {
    const int32_t x = index->table.find(from);
    if (x == NIL) {
        MEMINDEX_insert(index, to, span);
        return;
    }
    if (to != from) {
        // The order is kept, so the node stays where it is, with its
        // priority.
        index->table.remove(from);
        index->table.put(to, x);
        index->at(x).key = to;
    }
    index->at(x).span = span;
    if (!index->pull(x)) return;
    index->fixUp(index->at(x).parent);
}

namespace {

// The first block in address order (or, from the top, the last) whose span
// is at least need.
uint32_t fit(const MEMINDEX *index, int64_t need, bool fromTop) {
    int32_t t = index->root;
    if (t == NIL || index->maxOf(t) < need) return 0;
    for (;;) {
        const Node &n = index->at(t);
        const int32_t nearer = fromTop ? n.right : n.left;
        if (index->maxOf(nearer) >= need)
            t = nearer;
        else if (n.span >= need)
            return n.key;
        else
            t = fromTop ? n.left : n.right;
    }
}

}  // namespace

uint32_t MEMINDEX_firstfit(const MEMINDEX *index, int64_t need) { return fit(index, need, false); }
uint32_t MEMINDEX_lastfit(const MEMINDEX *index, int64_t need) { return fit(index, need, true); }

int32_t MEMINDEX_largest(const MEMINDEX *index) { return index->maxOf(index->root); }
