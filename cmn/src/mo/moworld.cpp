// The motion world's life cycle, switches and timer.
#include "cmn/src/mo/moworld.h"

#include "cmn/src/mo/mosecondary.h"
#include "core/mem.h"
#include "core/print.h"

MOWORLD Mo;
// The functions below reach the world through this pointer, so MO_use redirects them all at once.
MOWORLD *pMo = &Mo;

namespace {

// Allocates the tables only while the world has no pool. A second call keeps the first call's
// sizes, ignores the new ones and merely resets the world.
void create(int32_t states, uint32_t memoryFlags, int32_t names, int32_t rows) {
    pMo->rover = 0;
    if (!pMo->pool) {
        pMo->stateCount = pMo->freeCount = states;
        pMo->pool = static_cast<MOSTATE *>(
            MEM_alloc("MO:STATES", states * static_cast<int32_t>(sizeof(MOSTATE)), memoryFlags));
        pMo->hash = HASH_createTable(names, memoryFlags);
        pMo->rowCount = rows;
        pMo->anims = static_cast<MOANIM *>(
            MEM_alloc("MO:ANIMS", rows * static_cast<int32_t>(sizeof(MOANIM)), memoryFlags));
        if (!pMo->pool || !pMo->hash || !pMo->anims) {
            PRINT_string(PRINT_ALERT, "MO: out of memory for the motion world\n");
            // Drops whatever part was allocated and leaves the pool null, so a later call tries
            // the whole allocation again.
            MO_purge();
            return;
        }
        MEM_clear(pMo->anims, rows * static_cast<int32_t>(sizeof(MOANIM)));
        for (int32_t i = 0; i < rows; i++) pMo->anims[i].slot = MOANIM_FREE;
    }
    MO_reset();
}

}  // namespace

// Returns the world used before, so that a caller can put it back. The rows count as changed
// because the new world has its own table.
MOWORLD *MO_use(MOWORLD *world) {
    MO_rowsChanged();
    MOWORLD *old = pMo;
    pMo = world;
    return old;
}

void MO_init(int32_t, int32_t states, uint32_t memoryFlags) { create(states, memoryFlags, 1000, 800); }

void MO_initFE(int32_t states, uint32_t memoryFlags) { create(states, memoryFlags, 20, 100); }

void MO_reset() {
    MO_rowsChanged();
    MOWORLD *w = pMo;
    if (w->pool) {
        MEM_clear(w->pool, w->stateCount * static_cast<int32_t>(sizeof(MOSTATE)));
        // Links each state to its neighbour in the pool; the loop stops one short, so the last
        // state keeps its cleared link and ends the free list.
        for (int32_t i = 0; i + 1 < w->stateCount; i++) w->pool[i].next = &w->pool[i + 1];
    }
    w->freeList = w->stateCount > 0 ? w->pool : nullptr;
    w->freeCount = w->stateCount;
    w->timer = 0;
    w->tween = 1;
    w->blend = 1;
    w->quality = 0;
    w->ballQuality = 1;
    MO_updatePurgePendingCount();
    MOSECONDARY_resetAll(1);
}

void MO_purge() {
    MO_rowsChanged();
    MOWORLD *w = pMo;
    // With the counts at zero, loops over the pool do nothing until the world is made again.
    w->stateCount = w->freeCount = 0;
    MEM_free(w->pool);
    MEM_free(w->anims);
    if (w->hash) HASH_purgeTable(w->hash);
    w->pool = nullptr;
    w->freeList = nullptr;
    w->anims = nullptr;
    w->hash = nullptr;
    w->rowCount = 0;
}

void MO_setQuality(int32_t q) { pMo->quality = q; }
void MO_setTween(int32_t on) { pMo->tween = on; }
void MO_setBlend(int32_t on) { pMo->blend = on; }
void MO_setBallQuality() { pMo->ballQuality = 1; }
int32_t MO_getBallQuality() { return pMo->ballQuality; }
void MO_setTimer(int32_t t) { pMo->timer = t; }
void MO_advanceTimer(int32_t dt) { pMo->timer += dt; }
int32_t MO_getTimer() { return pMo->timer; }
int32_t MO_purgePendingCount() { return pMo->purgePending; }

// Counts states, not rows: two states in use on the same pending row add 2.
int32_t MO_updatePurgePendingCount() {
    int32_t n = 0;
    for (int32_t i = 0; i < pMo->stateCount; i++) {
        const MOSTATE &s = pMo->pool[i];
        if ((s.flags & MOSTATE_INUSE) && s.row && (s.row->flags & MOANIM_PURGEPENDING)) n++;
    }
    return pMo->purgePending = n;
}

MOCONTXT *MO_getReplayCache(int32_t actorIndex, int32_t k) {
    // Actor 30 is limited to 22, so k = 1 gives state 45. k itself is not limited, hence the range
    // test on i.
    const int32_t a = actorIndex < 0 ? 0 : actorIndex > 22 ? 22 : actorIndex;
    const int32_t i = 2 * a + k;
    if (i < 0 || i >= pMo->stateCount) return nullptr;
    MOSTATE *s = &pMo->pool[i];
    MOCONTXT_clear(&s->cache);
    s->key = -1;
    s->valid = 0;
    return &s->cache;
}
