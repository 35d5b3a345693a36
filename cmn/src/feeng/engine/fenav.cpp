// Screen navigation (see fenav.h).
#include "cmn/src/feeng/engine/fenav.h"

#include <cstring>

#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/feres.h"

namespace {

// One table serves all screens and keeps raw object pointers from its last build, so it must be
// rebuilt whenever the shown screen or its object list changes. It stays null until
// FESCREEN_initNavigationTable gets its memory.
FENAVTABLE *table;

bool navigable(uint8_t type) { return type == 2 || type == 4 || type == 8 || type == 9 || type == 14; }

int32_t roundHalfAway(float v) { return static_cast<int32_t>(v < 0 ? v - 0.5f : v + 0.5f); }

// The hilited object itself is never its own target (a midpoint beyond the
// 16-bit range of an entry could otherwise make it one).
bool candidate(const FENAVENTRY &e, uint32_t group, const FEOBJECT *current) {
    return e.object && e.object != current && !(e.object->flags & (FEOBJ_DISABLED | FEOBJ_HIDDEN)) && e.status != 0 && e.group == group;
}

// The index must come from an entry that passed candidate, which guarantees a non-null object. The
// handler's result is not looked at, so 1 means the message was sent.
int32_t moveTo(FESCREENREC *screen, int32_t index) {
    FENAVENTRY &e = table->entries[index];
    FEOBJ_sendMessage(e.object, FEMSG_HILITE, FE_WORD(screen), 0);
    table->lastIndex = static_cast<uint16_t>(index);
    FESCREEN_setLastScreenHilite(e.id);
    return 1;
}

}  // namespace

void FESCREEN_initNavigationTable() {
    // The block is reserved once; calling this again only empties the table.
    if (!table) table = static_cast<FENAVTABLE *>(FERES_reservememadr("NAVTAB", sizeof(FENAVTABLE), 0));
    if (table) {
        table->count = 0;
        table->lastIndex = 0xFFFF;
        table->lastDirection = 0;
    }
}

void FESCREEN_purgeNavigationTable() {
    if (table) FERES_purgememadr(table);
    table = nullptr;
}

FENAVTABLE *FESCREEN_getNavigationTable(FESCREENREC *screen) {
    if (!table) return nullptr;
    int32_t n = 0;
    uint16_t position = 0;
    // The position advances for skipped objects too: if only the second object of the list is
    // navigable, it becomes entry 0 with position 1.
    for (FEOBJECT *o = screen ? screen->objects : nullptr; o; o = o->next, ++position) {
        if (!o->navigation || !navigable(o->type)) continue;
        if (n >= FENAV_ENTRIES) break;  // the count is a byte: stop before it wraps
        // The confirm bit joins the word once: a screen shown again keeps
        // its objects' words as they were.
        o->navigation |= 0x40000;
        FENAVENTRY &e = table->entries[n++];
        // Each rebuild sets the status back to 1, so a status of 0 set through
        // FESCREEN_setNavTableObjStatus has to be set again afterwards.
        e.status = 1;
        e.type = o->type;
        e.midX = static_cast<int16_t>(static_cast<int32_t>(o->x) + static_cast<int32_t>(o->width) / 2);
        e.midY = static_cast<int16_t>(static_cast<int32_t>(o->y) + static_cast<int32_t>(o->height) / 2);
        e.mark = 0;
        e.position = position;
        e.id = o->id;
        // Navigation word and group are copies. Later changes to the object do not reach them
        // until the next build, while flags are read live through the object pointer.
        e.navigation = o->navigation;
        e.group = o->group;
        e.object = o;
    }
    table->count = static_cast<uint8_t>(n);
    table->lastIndex = 0xFFFF;
    table->lastDirection = 0;
    return table;
}

FENAVENTRY *FESCREEN_setNavTableObjStatus(FEOBJID id, uint8_t status) {
    for (int32_t i = 0; table && i < table->count; ++i)
        if (table->entries[i].id == id) {
            table->entries[i].status = status;
            return &table->entries[i];
        }
    return nullptr;
}

void FESCREEN_clearLastNavDirection() {
    if (table) table->lastDirection = 0;
}

int32_t FESCREEN_defaultNavigation(FESCREENREC *screen, uint32_t buttons) {
    const uint32_t d = buttons & FEBTN_DIRECTIONS;
    FEOBJECT *current = FESCREEN_getHilitedObject();
    if (!d || !table || !current) return 0;
    const int32_t cx = roundHalfAway(current->x) + roundHalfAway(current->width) / 2;
    const int32_t cy = roundHalfAway(current->y) + roundHalfAway(current->height) / 2;
    for (int32_t i = 0; i < table->count; ++i) table->entries[i].mark = 0;

    // The order is the priority when several directions are held: with right and up together,
    // right wins if the object allows it, otherwise up is tried. Y grows downwards, so up is -1.
    static const struct {
        uint32_t bit;
        int32_t dx, dy;
    } directions[] = {{FEBTN_RIGHT, 1, 0}, {FEBTN_LEFT, -1, 0}, {FEBTN_UP, 0, -1}, {FEBTN_DOWN, 0, 1}};
    uint32_t chosen = 0;
    int32_t dx = 0, dy = 0;
    for (const auto &dir : directions)
        if ((d & dir.bit) && (current->navigation & dir.bit)) {
            chosen = dir.bit;
            dx = dir.dx;
            dy = dir.dy;
            break;
        }
    if (!chosen) return 0;

    const uint32_t group = current->group;
    int32_t best = -1, bestP = FENAV_FAR;
    for (int32_t i = 0; i < table->count; ++i) {
        const FENAVENTRY &e = table->entries[i];
        if (!candidate(e, group, current)) continue;
        // Only the distance along the direction counts. Going right from (100,100), an entry at
        // (150,400) gives 50 and beats one at (160,100), which gives 60.
        const int32_t p = dx * (e.midX - cx) + dy * (e.midY - cy);
        // Entries level with or behind the object give 0 or less and drop out; on a tie the
        // earlier entry stays.
        if (p > 0 && p < bestP) {
            best = i;
            bestP = p;
        }
    }
    if (best >= 0) return moveTo(screen, best);
    if (chosen == FEBTN_RIGHT || chosen == FEBTN_LEFT) return 0;
    if ((current->navigation & (FEBTN_UP | FEBTN_DOWN)) != (FEBTN_UP | FEBTN_DOWN)) return 0;

    int32_t wrap = -1;
    if (chosen == FEBTN_UP) {
        // Up wraps to the lowest entry below: with midpoints 100, 200 and 300, up from 100 lands
        // on 300. Scanning backwards makes the last entry win a tie, where the downward wrap takes
        // the first.
        for (int32_t i = table->count - 1; i >= 0; --i) {
            const FENAVENTRY &e = table->entries[i];
            if (!(e.navigation & FEBTN_DOWN) || !candidate(e, group, current) || e.midY <= cy) continue;
            if (wrap < 0 || e.midY > table->entries[wrap].midY) wrap = i;
        }
    } else {
        for (int32_t i = 0; i < table->count; ++i) {
            const FENAVENTRY &e = table->entries[i];
            if (!(e.navigation & FEBTN_UP) || !candidate(e, group, current) || e.midY >= cy) continue;
            if (wrap < 0 || e.midY < table->entries[wrap].midY) wrap = i;
        }
    }
    return wrap >= 0 ? moveTo(screen, wrap) : 0;
}
