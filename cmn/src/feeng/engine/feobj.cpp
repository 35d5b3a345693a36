// Front-end objects and message routing; see feobj.h.
#include "cmn/src/feeng/engine/feobj.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/calllog.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "core/mem.h"
#include "core/print.h"

namespace {

// Pairs a layout type number with the handler that receives the messages of objects of that type.
struct FEOBJTYPE {
    uint8_t type;
    FEOBJHANDLER handler;
};

// Slots below registryCount are filled in the order of registration; FEOBJ_purgeModule resets all
// three variables together.
FEOBJTYPE *registry;
int32_t registryCapacity;
int32_t registryCount;

void playSound(FEOBJECT *object, int32_t sound, int32_t priority) {
    if (sound >= 0) FEOSND_play(object, sound, priority);
}

void setFlag(FEOBJECT *object, uint32_t bit, bool on) {
    if (on)
        object->flags |= bit;
    else
        object->flags &= ~bit;
}

void sendHelp(FEOBJECT *object, uint32_t text) {
    FESCREEN_sendMessage(object->screen, FE_ID("HELP"), FEMSG_SETTEXTID, 0, text);
}

// Gives text 0 when the object has no help or its cursor lies outside the list; FEOBJ_unhilite
// sends the same 0.
uint32_t helpUnderCursor(const FEOBJECT *object) {
    if (object->helpCount <= 0 || object->helpCursor < 0 || object->helpCursor >= object->helpCount) return 0;
    return object->help[object->helpCursor];
}

// Messages 290 and 291: the help cursor steps back or forward, wrapping.
void stepHelp(FEOBJECT *object, int32_t step) {
    if (!object->screen || !FEOBJ_findObj(object->screen, FE_ID("HELP")) || object->helpCount <= 0) return;
    // With three texts, a step of -1 from cursor 0 gives -1 and wraps to 2, and a step of 1 from 2
    // gives 3 and wraps to 0.
    int32_t cursor = object->helpCursor + step;
    if (cursor < 0) cursor = object->helpCount - 1;
    if (cursor >= object->helpCount) cursor = 0;
    object->helpCursor = static_cast<int8_t>(cursor);
    sendHelp(object, helpUnderCursor(object));
}

// Delivers the high and the low half of a button word as separate messages.
void deliverSplit(FEOBJECT *object, int32_t message, uint32_t buttons) {
    // Routing rows compare the whole word for equality, so a word with bits in both halves would
    // miss rows written for one half. 0x00040001 goes out as 0x00040000 and then as 0x00000001.
    if (buttons & 0xFFFF0000u) FEOBJ_deliverMessage(object, message, 0, buttons & 0xFFFF0000u);
    if (buttons & 0xFFFFu) FEOBJ_deliverMessage(object, message, 0, buttons & 0xFFFFu);
}

// An exact comparison, not a bit test: a confirm bit held together with any other button does not
// count.
bool confirming(uint32_t buttons) { return buttons == 0x40000u || buttons == 0x40000000u; }

}  // namespace

FEOBJID FEOBJ_strToID(const char *text) {
    if (!text || !text[0] || (text[0] == '0' && !text[1])) return 0;
    FEOBJID id = 0;
    bool ended = false;
    for (int32_t i = 0; i < 4; ++i) {
        // Once the terminator is met, no further character is read and the rest is filled with
        // spaces: "AB" becomes 0x41422020.
        if (!ended && !text[i]) ended = true;
        // The cast to an unsigned byte keeps characters from 0x80 up from spreading sign bits over
        // the characters already packed.
        const uint32_t c = ended ? 0x20u : static_cast<uint8_t>(text[i]);
        id = id << 8 | c;
    }
    return id;
}

// Pads with zeros to four digits, so 7 becomes the id of "0007" and 0 that of "0000", which is not
// the id 0. Numbers of more than four digits keep only their first four characters.
FEOBJID FEOBJ_intToID(int32_t n) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", static_cast<int>(n));
    return FEOBJ_strToID(text);
}

int32_t FEOBJ_initModule(int32_t count) {
    // Starting again drops every type registered so far, so the types have to be registered anew
    // after this call.
    FEOBJ_purgeModule();
    if (count <= 0) {
        PRINT_string(PRINT_ALERT, "FEOBJ: bad registry size %d\n", static_cast<int>(count));
        return 0;
    }
    registry = static_cast<FEOBJTYPE *>(MEM_alloc("FEOBJ", count * static_cast<int32_t>(sizeof(FEOBJTYPE)), 0));
    if (!registry) {
        PRINT_string(PRINT_ALERT, "Not enough memory\n");
        return 0;
    }
    std::memset(registry, 0, static_cast<size_t>(count) * sizeof(FEOBJTYPE));
    registryCapacity = count;
    return 1;
}

// Every widget type module, in this order (a type registered twice keeps
// its first handler).
void FEOBJ_initObjects() {
    FEOBJ_BUTTON_initModule();
    FEOBJ_FIELD_initModule();
    FEOBJ_LIST_initModule();
    FEOBJ_RECT_initModule();
    FEOBJ_TEXT_initModule();
    FEOBJ_SOUND_initModule();
    FEOBJ_GROUP_initModule();
    FEOBJ_PICTURE_initModule();
    FEOBJ_BAR_initModule();
    FEOBJ_ANIMB_initModule();
    FEOBJ_ANIMP_initModule();
    FEOBJ_SLIDE_initModule();
    FEOBJ_SBAR_initModule();
    FEOBJ_PLAYER_initModule();
    FEOTREE_initModule();
    FEOBJ_VIDEO_initModule();
    FEOBJ_FADETEXT_initModule();
    FEOBJ_CHECK_initModule();
    FEOBJ_EDIT_initModule();
    FEOBJ_TITLE_initModule();
    FEOBJ_ARC_initModule();
    FEOBJ_LINE_initModule();
    FEOBJ_FIESTA_initModule();
}

void FEOBJ_purgeModule() {
    MEM_free(registry);
    registry = nullptr;
    registryCapacity = registryCount = 0;
}

// A type that is already present is accepted and uses up a slot, but FEOBJ_findObjCreator stops at
// the earlier entry.
int32_t FEOBJ_registerObj(uint8_t type, FEOBJHANDLER handler) {
    if (!registry || registryCount >= registryCapacity) {
        PRINT_string(PRINT_ALERT, "FEOBJ: type %d refused: registry %s\n", static_cast<int>(type),
                     registry ? "full" : "not started");
        return 0;
    }
    registry[registryCount++] = FEOBJTYPE{type, handler};
    return 1;
}

FEOBJHANDLER FEOBJ_findObjCreator(uint8_t type) {
    for (int32_t i = 0; i < registryCount; ++i)
        if (registry[i].type == type) return registry[i].handler;
    return nullptr;
}

// Routes by message range: up to 45 to the default screen's procedure, 256 to 3003 to the object
// with that id on the default screen, 10000 and up to the mode manager. Numbers between these
// ranges are logged and dropped. The receiver's result is discarded, so a query such as 281 must
// go through FEOBJ_sendMessage.
int32_t FEMESSAGE_sendMessage(int32_t id, int32_t message, const void *p1, int32_t p2) {
    const uint32_t m = static_cast<uint32_t>(message) & 0xFFFF;
    // For a mode switch or push p1 is printed as text, so it must point to a terminated name; a
    // null p1 falls through to the plain log line.
    if ((m == 10009 || m == 10010) && p1)
        CALLLOG_add("FEMESSAGE_sendMessage(%d,%d,%s,%d)", static_cast<int>(id), static_cast<int>(m),
                    static_cast<const char *>(p1), static_cast<int>(p2));
    else if (m == 10006)  // a screen by its type: the type is the second parameter
        CALLLOG_add("FEMESSAGE_sendMessage(%d,%d,%d)", static_cast<int>(id), static_cast<int>(m),
                    static_cast<int>(p2));
    else if (m != 10004)  // the mode tick runs every frame
        CALLLOG_add("FEMESSAGE_sendMessage(%d,%d)", static_cast<int>(id), static_cast<int>(m));
    const uint32_t w1 = FE_WORD(p1), w2 = static_cast<uint32_t>(p2);
    FESCREENREC *defaultScreen = FESCREEN_getDefaultScreen();
    if (m >= 256 && m <= 3003)
        FEOBJ_sendMessage(FEOBJ_findObj(defaultScreen, static_cast<FEOBJID>(id)), static_cast<int32_t>(m), w1, w2);
    else if (m <= 45)
        FESCREEN_messageProc(defaultScreen, static_cast<int32_t>(m), w1, w2);
    else if (m >= 10000)
        FEMODE_sendMessage(id, static_cast<int32_t>(m), w1, w2);
    return 0;
}

// Accepts a null object, so the result of FEOBJ_findObj can be passed straight in.
int32_t FEOBJ_sendMessage(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2) {
    if (!object || !object->handler) return 0;
    return object->handler(object, message & 0xFFFF, p1, p2);
}

namespace {
uint32_t freedObjects;  // objects freed so far, by their screens' release
}

// Users take a reading before a delivery and compare it afterwards; only a change matters, not the
// value.
void FEOBJ_noteFreed() { ++freedObjects; }

// Runs every matching row in table order, not just the first. The incoming p1 plays no part in the
// matching and is not passed on.
int32_t FEOBJ_deliverMessage(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2) {
    (void)p1;
    if (!object) return 0;
    // The cursor lives in the object, so a nested delivery to the same object restarts it and
    // normally leaves it at the end. The outer loop then stops without running its remaining rows.
    object->routeCursor = 0;
    // A delivery may release the object's screen (a dialog closing on its
    // button): then the object is gone and its routes end there.
    const uint32_t freed = freedObjects;
    while (freed == freedObjects && object->routeCursor < object->routeCount) {
        const FEROUTE &row = object->routes[object->routeCursor++];
        // The state is read for every row: a delivery may have changed it.
        if (row.message != static_cast<uint16_t>(message) || row.p2 != p2) continue;
        if (row.stateFilter != -1 && row.stateFilter != object->state) continue;
        if (row.target == 0) {
            playSound(object, row.sound, 1);
            // The screen's procedure receives the object itself as p1; the row's outP1 is not used
            // for target 0.
            FESCREEN_messageProc(object->screen, row.outMessage, FE_WORD(object), row.outP2);
            continue;
        }
        // The object's own screen is searched first, so an id there hides the same id on the
        // default screen.
        FEOBJECT *target = FEOBJ_findObj(object->screen, row.target);
        if (!target) target = FEOBJ_findObj(FESCREEN_getDefaultScreen(), row.target);
        playSound(object, row.sound, 1);  // also when the target is missing
        if (!target) continue;
        if (message == FEMSG_BUTTONUP && row.outMessage == FEMSG_HILITE) {
            // The hilite carries the button word instead of the row's outP2, so that a disabled or
            // hidden target can pass it on. Down (0x08000000) from A to a disabled B is delivered
            // again through B's button-up rows and can reach C.
            if (!FESCREEN_isHiliteLocked()) FEOBJ_sendMessage(target, FEMSG_HILITE, 0, p2);
        } else {
            FEOBJ_sendMessage(target, row.outMessage, row.outP1, row.outP2);
        }
    }
    return 0;
}

// Handles the messages common to all object types. Only 281 and 284 return something other than 0;
// unknown numbers are ignored.
int32_t FEOBJ_defaultMessage(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2) {
    if (!object) return 0;
    switch (message & 0xFFFF) {
    case 264: FEOBJ_buttonDown(object, p2); break;
    case 265: FEOBJ_buttonUp(object, p2); break;
    case 268:
        // Recorded before FEOBJ_hilite decides, so the object is noted even if the hilite is
        // locked or passed on.
        FESCREEN_setLastObjectHilite(object);
        FEOBJ_hilite(object, p2);
        break;
    case 269: FEOBJ_unhilite(object); break;
    case 270: FEOBJ_disable(object); break;
    case 271: FEOBJ_enable(object); break;
    case 272: FEOBJ_show(object); break;
    case 273: FEOBJ_hide(object); break;
    case 274: setFlag(object, FEOBJ_NODRAW, p2 != 0); break;
    case 276:
        // p1 points to three floats, x, y and z; a null pointer leaves the position alone. Message
        // 277 writes them back in the same layout.
        if (const float *v = FE_PTR<const float>(p1)) object->x = v[0], object->y = v[1], object->z = v[2];
        break;
    case 277:
        if (float *v = FE_PTR<float>(p1)) v[0] = object->x, v[1] = object->y, v[2] = object->z;
        break;
    case 279:
        // The state flips before the delivery, so the rows' state filters see the new state.
        FEOBJ_switchInputMode(object);
        FEOBJ_deliverMessage(object, 279, p1, p2);
        break;
    // Keeps the low byte as a signed value: 0xFFFFFFFF stores -1.
    case 280: object->state = static_cast<int8_t>(p2); break;
    case 281: return object->state;
    case 282:
        // p1 and p2 each point to two floats. A null pointer keeps that half of the clip as it
        // was, yet the clip flag is set in either case.
        if (const float *a = FE_PTR<const float>(p1)) object->clip[0] = a[0], object->clip[1] = a[1];
        if (const float *b = FE_PTR<const float>(p2)) object->clip[2] = b[0], object->clip[3] = b[1];
        object->flags |= FEOBJ_HASCLIP;
        break;
    case 284: return 1;
    case 285:
        object->flags2 = p2 ? object->flags2 | 0x100u : object->flags2 & ~0x100u;
        break;
    case 286:
        object->flags2 = p2 ? object->flags2 | 0x200u : object->flags2 & ~0x200u;
        break;
    case 287: object->sound = static_cast<int8_t>(p2); break;
    case 288: object->flags |= FEOBJ_SFX; break;
    case 289: object->flags &= ~FEOBJ_SFX; break;
    case 290: stepHelp(object, -1); break;
    case 291: stepHelp(object, 1); break;
    case 292: FEOBJ_activate(object); break;
    case 293: FEOBJ_deactivate(object); break;
    // A zero word leaves the object without a handler; FEOBJ_sendMessage then drops all messages
    // to it, including the 295 that would restore the default.
    case 294: object->handler = reinterpret_cast<FEOBJHANDLER>(static_cast<uintptr_t>(p1)); break;
    case 295: object->handler = object->defaultHandler; break;
    case 296: break;  // screen transitions do not run
    case 297: FEOBJ_deliverMessage(object, 297, p1, p2); break;
    // Changes the bare flag: unlike 268 and 269 it runs no routes, sends no help text and ignores
    // the hilite lock. Message 299 does the same for the pressed flag.
    case 298: setFlag(object, FEOBJ_HILITED, p2 != 0); break;
    case 299: setFlag(object, FEOBJ_PRESSED, p2 != 0); break;
    // p2 is a percentage: 50 gives an alpha of 0.5.
    case 300: object->alpha = static_cast<float>(p2) / 100.0f; break;
    case 1700:
    case 1701:
    case 1702:
    case 1703: {
        FEOBJECT *sound = FEOBJ_findObj(FESCREEN_getDefaultScreen(), FE_ID("SOND"));
        // When the sound object itself ends up here, the message stops; forwarding it would send
        // it back to the same object without end.
        if (sound != object) FEOBJ_sendMessage(sound, message, p1, p2);
        break;
    }
    default: break;
    }
    return 0;
}

// Builds the index that FEOBJ_findObj searches. It is a snapshot, so it must be built again after
// objects are added or removed or an id changes. An empty screen gets no index, and lookups on it
// give null.
void FEOBJ_initFindObj(FESCREENREC *screen) {
    if (!screen) return;
    FEOBJ_purgeFindObj(screen);
    if (!screen->count || !screen->objects) return;
    auto *index = static_cast<FEOBJIDX *>(MEM_alloc("inif", screen->count * static_cast<int32_t>(sizeof(FEOBJIDX)), 0));
    if (!index) {
        PRINT_string(PRINT_ALERT, "Not enough memory\n");
        return;
    }
    int32_t n = 0;
    // The block holds screen->count entries, so the walk stops there even if the list is longer; a
    // shorter list is covered by n.
    for (FEOBJECT *o = screen->objects; o && n < screen->count; o = o->next) index[n++] = FEOBJIDX{o->id, o};
    // Three-way compare of the ids as signed values: ASCII ids sort by their
    // characters, and ids with bytes of 0x80 and above cannot overflow it.
    std::stable_sort(index, index + n, [](const FEOBJIDX &a, const FEOBJIDX &b) {
        return static_cast<int32_t>(a.id) < static_cast<int32_t>(b.id);
    });
    screen->index = index;
    screen->indexCount = n;
}

void FEOBJ_purgeFindObj(FESCREENREC *screen) {
    if (!screen) return;
    MEM_free(screen->index);
    screen->index = nullptr;
    screen->indexCount = 0;
}

// The comparison must stay signed like the sort, or ids from 0x80000000 up, which sort first,
// would be missed. Among equal ids the search returns whichever it meets: with three equal
// entries, the middle one.
FEOBJECT *FEOBJ_findObj(const FESCREENREC *screen, FEOBJID id) {
    if (!screen || !screen->index) return nullptr;
    const int32_t key = static_cast<int32_t>(id);
    int32_t lo = 0, hi = screen->indexCount - 1;
    while (lo <= hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        const int32_t v = static_cast<int32_t>(screen->index[mid].id);
        if (v == key) return screen->index[mid].object;
        if (v < key)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return nullptr;
}

// Walks the list rather than the index, so it also works before the index is built, and returns
// the first hilited object in list order.
FEOBJECT *FEOBJ_findHilitedObj(const FESCREENREC *screen) {
    if (!screen) return nullptr;
    for (FEOBJECT *o = screen->objects; o; o = o->next)
        if (o->flags & FEOBJ_HILITED) return o;
    return nullptr;
}

// Like the queries below, answers 0 for a null object.
int32_t FEOBJ_isHilited(const FEOBJECT *o) { return o && (o->flags & FEOBJ_HILITED) ? 1 : 0; }
int32_t FEOBJ_isPressed(const FEOBJECT *o) { return o && (o->flags & FEOBJ_PRESSED) ? 1 : 0; }
int32_t FEOBJ_isDisabled(const FEOBJECT *o) { return o && (o->flags & FEOBJ_DISABLED) ? 1 : 0; }
int32_t FEOBJ_isHidden(const FEOBJECT *o) { return o && (o->flags & FEOBJ_HIDDEN) ? 1 : 0; }
int32_t FEOBJ_isHilitable(const FEOBJECT *o) { return o && (o->flags & FEOBJ_HILITABLE) ? 1 : 0; }
int32_t FEOBJ_isAutoRepeat(const FEOBJECT *o) { return o && (o->flags & FEOBJ_AUTOREPEAT) ? 1 : 0; }
int32_t FEOBJ_isAutoRepeatMouse(const FEOBJECT *o) { return o && (o->flags & FEOBJ_AUTOREPEATMOUSE) ? 1 : 0; }

void FEOBJ_setAutoRepeatMouse(FEOBJECT *o, int32_t on) {
    if (o) setFlag(o, FEOBJ_AUTOREPEATMOUSE, on != 0);
}
void FEOBJ_enableSfx(FEOBJECT *o) {
    if (o) o->flags |= FEOBJ_SFX;
}
void FEOBJ_disableSfx(FEOBJECT *o) {
    if (o) o->flags &= ~FEOBJ_SFX;
}
void FEOBJ_activate(FEOBJECT *o) {
    if (o) o->flags &= ~FEOBJ_DEACTIVATED;
}
// The state is reset as well, and FEOBJ_activate does not bring it back.
void FEOBJ_deactivate(FEOBJECT *o) {
    if (!o) return;
    o->flags |= FEOBJ_DEACTIVATED;
    o->state = 0;
}
void FEOBJ_setNoDraw(FEOBJECT *o, int32_t on) {
    if (o) setFlag(o, FEOBJ_NODRAW, on != 0);
}
// Touches only the flag: no routes run and the states stay, unlike FEOBJ_hide on each object.
// FEOBJ_showAll is its counterpart.
void FEOBJ_hideAll(FESCREENREC *screen) {
    for (FEOBJECT *o = screen ? screen->objects : nullptr; o; o = o->next) o->flags |= FEOBJ_HIDDEN;
}
void FEOBJ_showAll(FESCREENREC *screen) {
    for (FEOBJECT *o = screen ? screen->objects : nullptr; o; o = o->next) o->flags &= ~FEOBJ_HIDDEN;
}

void FEOBJ_show(FEOBJECT *o) {
    if (!o) return;
    o->flags &= ~FEOBJ_HIDDEN;
    FEOBJ_deliverMessage(o, FEMSG_SHOW, 0, 0);
}

void FEOBJ_hide(FEOBJECT *o) {
    if (!o) return;
    // The state is cleared only on the change from shown to hidden, but the hide routes run on
    // every call.
    if (!(o->flags & FEOBJ_HIDDEN)) {
        o->flags |= FEOBJ_HIDDEN;
        o->state = 0;
    }
    FEOBJ_deliverMessage(o, FEMSG_HIDE, 0, 0);
}

void FEOBJ_disable(FEOBJECT *o) {
    if (!o) return;
    // Cleared before the delivery, so the disable routes start out matched against state 0.
    // FEOBJ_enable does not restore the old state.
    o->state = 0;
    o->flags |= FEOBJ_DISABLED;
    FEOBJ_deliverMessage(o, FEMSG_DISABLE, 0, 0);
}

void FEOBJ_enable(FEOBJECT *o) {
    if (!o) return;
    o->flags &= ~FEOBJ_DISABLED;
    FEOBJ_deliverMessage(o, FEMSG_ENABLE, 0, 0);
}

void FEOBJ_hilite(FEOBJECT *o, uint32_t p2) {
    if (!o || FESCREEN_isHiliteLocked()) return;
    if (o->flags & (FEOBJ_DISABLED | FEOBJ_HIDDEN)) {
        // Passed on by its routes in the direction that led to it.
        o->state = 0;
        // The mask leaves only direction bits, so a confirm press is not replayed on an object
        // that cannot take the hilite. Without a direction only rows with p2 of 0 can match.
        FEOBJ_deliverMessage(o, FEMSG_BUTTONUP, 0, p2 & FEBTN_DIRECTIONS);
        return;
    }
    // The flag is set before the group, the screen and the routes are told, so they already see
    // this object as hilited. The flag of the previously hilited object is not cleared in this
    // function.
    o->flags |= FEOBJ_HILITED;
    FEOGROUP_updateHilite(o);
    FESCREEN_messageProc(o->screen, FESMSG_HILITEMOVED, FE_WORD(o), 0);
    sendHelp(o, helpUnderCursor(o));
    FEOBJ_deliverMessage(o, FEMSG_HILITE, 0, 0);
}

void FEOBJ_unhilite(FEOBJECT *o) {
    if (!o || FESCREEN_isHiliteLocked()) return;
    // The pressed flag goes too, so an object that loses the hilite while a button is held does
    // not stay pressed.
    o->flags &= ~(FEOBJ_HILITED | FEOBJ_PRESSED);
    sendHelp(o, 0);
    FESCREEN_unhilite();
    FEOBJ_deliverMessage(o, FEMSG_UNHILITE, 0, 0);
}

// Asks whether the object can take the hilite, not whether it has it now.
static bool takesButtons(const FEOBJECT *o) {
    return o && !(o->flags & (FEOBJ_DISABLED | FEOBJ_HIDDEN)) && (o->flags & FEOBJ_HILITABLE);
}

void FEOBJ_buttonDown(FEOBJECT *o, uint32_t buttons) {
    if (!takesButtons(o)) return;
    if (confirming(buttons)) o->flags |= FEOBJ_PRESSED;
    deliverSplit(o, FEMSG_BUTTONDOWN, buttons);
}

void FEOBJ_buttonUp(FEOBJECT *o, uint32_t buttons) {
    if (!takesButtons(o)) return;
    // Cleared before the delivery, because the object may no longer exist afterwards.
    o->flags &= ~FEOBJ_PRESSED;
    const uint32_t freed = freedObjects;
    deliverSplit(o, FEMSG_BUTTONUP, buttons);
    if (freed != freedObjects) return;  // the press closed the object's screen
    // Comes after the routes and at priority 0, where route sounds use 1. It needs the sound flag,
    // a sound number of 0 or more and a word that is exactly one confirm bit.
    if ((o->flags & FEOBJ_SFX) && confirming(buttons) && o->sound >= 0) playSound(o, o->sound, 0);
}

void FEOBJ_switchInputMode(FEOBJECT *o) {
    if (!o || (o->flags & (FEOBJ_HIDDEN | FEOBJ_DISABLED | FEOBJ_DEACTIVATED))) return;
    // States 0 and -1 become 1, and any other value becomes 0, so 2 also goes to 0.
    o->state = o->state == 0 || o->state == -1 ? 1 : 0;
}

void FEOBJ_purgeInstance(FEOBJECT *o) {
    // Objects of a screen that owns them are left alone, since their memory belongs to that
    // screen.
    if (!o || (o->screen && o->screen->ownsObjects)) return;
    // The rows go first because the pointer to them lies in the object's own block. The object is
    // not unlinked from its neighbours or the id index here, so that has to be done before the
    // call.
    MEM_free(o->routes);
    o->routes = nullptr;
    MEM_free(o);
}
