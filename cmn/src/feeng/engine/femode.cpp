// Game modes; see femode.h.
#include "cmn/src/feeng/engine/femode.h"

#include <strings.h>

#include <cstring>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/feobj.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/fescrn/femodes.h"
#include "core/print.h"

namespace {

// Runs game modes as a stack: messages mostly record requests in this shared state, and the tick
// message carries them out. A tick first pops, then enters the pending mode as a copy of its
// registry record, then shows the requested screen or passes the tick to the mode's flow and the
// screens. Each stacked mode keeps its own stack of table row indexes, and a screen change is due
// whenever its requested row differs from the top entry. FEMODE_init must run before modes are
// registered, because it clears the registry count.
struct {
    int32_t registered;
    FEMODEREC *registry[FEMODE_REGISTRY];
    FEMODEREC stack[FEMODE_STACK];
    int32_t depth;
    int32_t current = -1;
    int32_t pendingMode = -1;
    int32_t pendingMessage;
    int32_t popFlag;
    int32_t refresh;
    int32_t loadingFromSave;
} mm;

void copyName(char *dst, size_t size, const char *src) {
    // strncpy leaves no NUL when the source fills the count, so the last byte is set by hand: with
    // size 4, "abcdef" becomes "abc". A null source gives "".
    std::strncpy(dst, src ? src : "", size - 1);
    dst[size - 1] = 0;
}

FEMODEREC *current() { return mm.current >= 0 && mm.current < mm.depth ? &mm.stack[mm.current] : nullptr; }

void toFlow(FEMODEREC *mode, int32_t id, int32_t message, uint32_t p1, uint32_t p2) {
    if (mode && mode->flow) mode->flow(mode, id, message, p1, p2);
}

// The registry index of a name; an unknown name selects the first mode.
int32_t lookup(uint32_t p1) {
    const char *name = FE_PTR<const char>(p1);
    // The -1 leaves no mode pending, since enterPending ignores negative indexes. A null name
    // skips the search and gets index 0, like an unknown one.
    if (mm.registered <= 0) return -1;
    for (int32_t i = 0; name && i < mm.registered; ++i)
        if (strcasecmp(mm.registry[i]->name, name) == 0) return i;
    return 0;
}

int32_t topEntry(const FEMODEREC *mode) {
    // Empty slots hold -1 too, so -1 means no screen is up.
    return mode->top >= 0 && mode->top < FEMODE_SCREENS ? mode->screens[mode->top] : -1;
}

const FEMODESCREEN *row(const FEMODEREC *mode, int32_t index) {
    return mode && mode->table && index >= 0 && index < FEMODE_TABLEROWS ? &mode->table[index] : nullptr;
}

void requestType(int32_t type) {
    FEMODEREC *mode = current();
    if (!mode || !mode->table) return;
    // The table ends at a row with type 0 and an empty layout name, or after FEMODE_TABLEROWS
    // rows. The first row of the type wins; an unknown type leaves the earlier request in place.
    for (int32_t i = 0; i < FEMODE_TABLEROWS && (mode->table[i].type != 0 || mode->table[i].layout[0]); ++i) {
        if (mode->table[i].type != type) continue;
        mode->requested = i;
        return;
    }
}

void removeTop() {
    FEMODEREC *mode = current();
    if (!mode || mode->count <= 0) return;
    const int32_t removed = topEntry(mode);
    mode->screens[mode->top] = -1;
    --mode->count;
    if (mode->top > 0) --mode->top;
    // Without this the next tick would see the removed row as a new request and show it again. A
    // request for some other row is kept.
    if (mode->requested == removed) mode->requested = topEntry(mode);
    FESCREEN_gotoScreen(nullptr, 0);
}

void pops() {
    while (mm.popFlag) {
        // Cleared before the flow runs, so a pop requested by the leaving mode's handler is seen
        // by the loop and done in this same tick.
        mm.popFlag = 0;
        FEMODEREC *mode = current();
        if (!mode) return;
        toFlow(mode, 0, FEMODE_LEAVE, 0, 0);
        char name[FEMODE_NAMELEN];
        // The record is zeroed next, but the uncovered mode is still told who left. The name is in
        // a local buffer, valid during that call.
        copyName(name, sizeof name, mode->name);
        std::memset(mode, 0, sizeof *mode);
        --mm.depth;
        mm.current = mm.depth - 1;
        FEMODEREC *uncovered = current();
        // After a switch the mode beneath is not resumed, as the new mode is about to cover it
        // again.
        if (!uncovered || mm.pendingMessage != FEMODE_POP) continue;
        uncovered->requested = topEntry(uncovered);
        // Blanking the entry while requested keeps its row makes the two differ, which is the
        // condition tick tests before calling show.
        if (uncovered->top >= 0 && uncovered->top < FEMODE_SCREENS) uncovered->screens[uncovered->top] = -1;
        toFlow(uncovered, 0, FEMODE_RESUME, FE_WORD(name), 0);
    }
}

void enterPending() {
    if (mm.pendingMode < 0) return;
    const int32_t index = mm.pendingMode;
    // Cleared before the flow gets its enter message, so a mode change requested by that handler
    // survives until the next tick.
    mm.pendingMode = -1;
    mm.pendingMessage = 0;
    if (index >= mm.registered) return;
    if (mm.depth >= FEMODE_STACK) {
        PRINT_string(PRINT_ALERT, "FEMODE: mode stack full, %s not entered\n", mm.registry[index]->name);
        return;
    }
    FEMODEREC *mode = &mm.stack[mm.depth];
    *mode = *mm.registry[index];
    // The running copy starts with an empty screen stack, whatever the registry record holds.
    for (int32_t &e : mode->screens) e = -1;
    mode->count = 0;
    mode->top = 0;
    mm.current = mm.depth++;
    const int32_t loaded = mm.loadingFromSave;
    mm.loadingFromSave = 0;
    toFlow(mode, 0, loaded ? FEMODE_ENTERLOADED : FEMODE_ENTER, 0, 0);
}

// Shows the requested row: a full screen replaces the top entry, a dialog
// is pushed over it.
void show(FEMODEREC *mode) {
    const FEMODESCREEN *r = row(mode, mode->requested);
    if (!r) return;
    if (FESCREEN_isScreenDialog(r->type)) {
        if (mode->count >= FEMODE_SCREENS) {
            PRINT_string(PRINT_ALERT, "FEMODE: screen stack of %s full, %s not shown\n", mode->name, r->layout);
            // Dropping the request stops tick from retrying, and printing the alert, every time.
            mode->requested = topEntry(mode);
            return;
        }
        // The first screen uses slot 0, so top moves only when something is already up: a dialog
        // over one screen takes count from 1 to 2 and top from 0 to 1.
        if (mode->count > 0) ++mode->top;
        ++mode->count;
    } else if (mode->count == 0) {
        mode->count = 1;
    }
    mode->screens[mode->top] = mode->requested;
    FESCREEN_gotoScreen(r->layout, r->type);
}

void tickScreens() {
    uint32_t position[2] = {};
    FEENGINE_getMouseCoord(position);
    const uint32_t ticks = FEENGINE_getDeltaTicks();
    // Goes from the highest screen index down; screens flagged FESCREEN_NOINPUT get the default
    // handling instead of their own procedure.
    for (int32_t i = FESCREEN_getNumScreens() - 1; i >= 0; --i) {
        FESCREENREC *s = FESCREEN_getScreenPointer(i);
        if (s->flags & FESCREEN_NOINPUT)
            FESCREEN_defMessageProc(s, FESMSG_TICK, FE_WORD(position), ticks);
        else
            FESCREEN_messageProc(s, FESMSG_TICK, FE_WORD(position), ticks);
    }
    FESCREENREC *d = FESCREEN_getDefaultScreen();
    FESCREEN_messageProc(d, FESMSG_TICK, FE_WORD(position), ticks);
}

void tick() {
    if (mm.depth <= 0) mm.current = -1;
    // Pops come before entering, so a switch sends the old mode its leave message first and frees
    // its stack slot, even when the stack was full.
    pops();
    enterPending();
    FEMODEREC *mode = current();
    if (!mode) return;
    if (mode->requested >= 0 && (mode->requested != topEntry(mode) || mm.refresh)) {
        mm.refresh = 0;
        show(mode);
        // A tick that shows a screen sends no tick message to the flow or the screens.
        return;
    }
    mm.refresh = 0;
    toFlow(mode, 0, FEMODE_TICK, 0, 0);
    tickScreens();
}

}  // namespace

void FEMODE_init() {
    // Restores the member defaults, so current and pendingMode return to -1. The mode registered
    // first gets index 0, the one lookup falls back to, so the order below matters.
    mm = {};
    FEMODE_friendlyRegister();
    FEMODE_introRegister();
    FEMODE_topMenuRegister();
    FEMODE_pauseMenuRegister();
    FEMODE_zoqRegister();
    FEMODE_multiPlayerRegister();
    FEMODE_seasonRegister();
    FEMODE_teamManagementRegister();
    FEMODE_tournamentRegister();
}

void FEMODE_purge() {}

int32_t FEMODE_registerMode(const FEMODESCREEN *table, const char *name, FEMODEFLOW flow) {
    if (mm.registered >= FEMODE_REGISTRY) {
        PRINT_string(PRINT_ALERT, "FEMODE: registry full, mode %s refused\n", name ? name : "");
        return 0;
    }
    auto *mode = static_cast<FEMODEREC *>(FERES_reservememadr("femode", sizeof(FEMODEREC), FERES_getPermMemClass()));
    if (!mode) {
        PRINT_string(PRINT_ALERT, "FEMODE: no memory for mode %s\n", name ? name : "");
        return 0;
    }
    mode->requested = -1;
    mode->count = 0;
    mode->top = 0;
    for (int32_t &e : mode->screens) e = -1;
    // The pointer is kept, not the rows, so the table must outlive the registration.
    mode->table = table;
    copyName(mode->name, sizeof mode->name, name);
    mode->flow = flow;
    mm.registry[mm.registered++] = mode;
    return 1;
}

int32_t FEMODE_sendMessage(int32_t id, int32_t message, uint32_t p1, uint32_t p2) {
    // The message code is the low 16 bits; 0x10005 is handled as 5.
    const int32_t m = message & 0xFFFF;
    switch (m) {
    case FEMODE_ENTER:
    case FEMODE_LEAVE:
    case FEMODE_ENTERLOADED: toFlow(current(), id, m, p1, p2); break;
    case FEMODE_TICK: tick(); break;
    case FEMODE_LOADSWITCH:
        mm.loadingFromSave = 1;
        [[fallthrough]];
    case FEMODE_SWITCH:
        // A second request before the next tick overwrites this one.
        mm.pendingMode = lookup(p1);
        mm.pendingMessage = m;
        mm.popFlag = 1;
        break;
    case FEMODE_SCREEN: requestType(static_cast<int32_t>(p2)); break;
    case FEMODE_REMOVETOP:
    case FEMODE_REMOVEDIALOG: removeTop(); break;
    case FEMODE_CLEARSCREENS:
        for (FEMODEREC *mode = current(); mode && mode->count > 0;) removeTop();
        break;
    case FEMODE_PUSH:
        // With no mode running, the switch's pop finds nothing to leave and the named mode is
        // simply entered.
        if (!current()) return FEMODE_sendMessage(id, FEMODE_SWITCH, p1, p2);
        if (mm.depth >= FEMODE_STACK) {
            PRINT_string(PRINT_ALERT, "FEMODE: mode stack full, push of %s refused\n",
                         p1 ? FE_PTR<const char>(p1) : "");
            break;
        }
        // popFlag is not set here, so the current mode stays on the stack beneath the new one.
        mm.pendingMode = lookup(p1);
        mm.pendingMessage = m;
        break;
    case FEMODE_POP:
        mm.popFlag = 1;
        mm.pendingMessage = m;
        break;
    case FEMODE_REFRESH: mm.refresh = 1; break;
    default:
        if (m >= FEMODE_FLOWFIRST && m <= FEMODE_FLOWLAST) toFlow(current(), id, m, p1, p2);
        break;
    }
    return 0;
}

int32_t FEMODE_getActiveScreenID() {
    const FEMODEREC *mode = current();
    // Reads the top entry, not the requested row, so a new screen is reported once tick has shown
    // it.
    const FEMODESCREEN *r = mode ? row(mode, topEntry(mode)) : nullptr;
    return r ? r->type : 0;
}

const char *FEMODE_getActiveScreenName() {
    const FEMODEREC *mode = current();
    const FEMODESCREEN *r = mode ? row(mode, topEntry(mode)) : nullptr;
    return r ? r->layout : nullptr;
}

const char *FEMODE_getActiveScreenPath() {
    const FEMODEREC *mode = current();
    const FEMODESCREEN *r = mode ? row(mode, topEntry(mode)) : nullptr;
    return r ? r->directory : "";
}

int32_t FEMODE_isBusy() {
    const FEMODEREC *mode = current();
    // Covers screen requests; a queued mode change alone does not count as busy.
    return mode && mode->requested != topEntry(mode) ? 1 : 0;
}

int32_t FEMODE_getActiveMode() { return 0; }

// Points into the mode stack, so the record is zeroed when that mode is popped and the slot may be
// reused.
FEMODEREC *FEMODE_getCurrentMode() { return current(); }
int32_t FEMODE_getDepth() { return mm.depth; }

// Gives the registry record, not the running copy, and null for an unknown name where lookup would
// choose the first mode.
const FEMODEREC *FEMODE_findRegistered(const char *name) {
    for (int32_t i = 0; name && i < mm.registered; ++i)
        if (strcasecmp(mm.registry[i]->name, name) == 0) return mm.registry[i];
    return nullptr;
}

// Leaves pendingMessage as it was, and that value decides in pops whether the uncovered mode is
// resumed.
void FEMODE_setPopFlag() { mm.popFlag = 1; }
