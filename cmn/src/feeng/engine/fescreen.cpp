// Screens and the screen stack; see fescreen.h.
#include "cmn/src/feeng/engine/fescreen.h"

#include "cmn/src/feeng/engine/fenav.h"

#include <cstring>
#include <initializer_list>
#include <strings.h>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/felay.h"
#include "cmn/src/feeng/engine/fedialog.h"
#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/fescrn/aflag.h"
#include "cmn/src/fescrn/ltplist.h"
#include "cmn/src/fescrn/scrmode.h"
#include "cmn/src/feeng/engine/fetm.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "cmn/src/options/options.h"
#include "core/mem.h"
#include "core/print.h"

namespace {

// One row of the type table, indexed directly by the type number. In a zeroed row the procedure is
// null, and FESCREEN_addScreen then uses FESCREEN_defMessageProc, so a type nobody registered
// gives a plain non-dialog screen.
struct SCREENTYPE {
    uint8_t dialog;
    FESCREENPROC procedure;
};

// One row of the name registry. Registering appends a row and unregistering drops the last one, so
// the two should be nested like a stack. A lookup returns the first match, so an earlier row hides
// a later one of the same name.
struct SCREENNAME {
    char name[FESCREEN_REGNAMELEN + 1];
    FESCREENPROC procedure;
    int32_t number;
};

// Must be at least the number of names in historyNames, since a name's position there is its index
// into scr.history. The list now fills slots 0 to 30.
enum { HISTORY_NAMES = 95 };

// The screens whose hilite is remembered; "tmform" to "tmtrsell" are the
// custom entries (7 to 15).
const char *const historyNames[] = {
    "matchsel", "options", "cmpteam", "fcontr",  "fload",   "foptns",   "fteam",    "tmform",
    "tmkick",   "tmmain",  "tmstart", "tmstrat", "custmain", "editteam", "tmtrbuy", "tmtrsell",
    "tourmain", "tourgrp", "tourknoc", "tourfix", "tourstand", "seasmain", "seasfix", "seasstand",
    "mainmenu", "hub",     "hubcent",  "bootup",  "tournsel",  "tfinal",   "tload",    ""};
// These are positions in historyNames, so adding or removing a name ahead of "tmtrsell" means
// adjusting these bounds too.
enum { CUSTOM_FIRST = 7, CUSTOM_LAST = 15 };

// The state shared by the functions below. stack[0] is the bottom screen and stack[count - 1] the
// top one. Records are reused in place, so a kept FESCREENREC pointer no longer means the same
// screen once that screen is removed. Records above the top are kept zeroed.
struct {
    FESCREENREC stack[FESCREEN_STACK];
    int16_t count;
    FESCREENREC defaultScreen;
    SCREENTYPE types[FESCREEN_TYPES];
    int32_t typeCount;
    SCREENNAME names[FESCREEN_NAMEREGS];
    int32_t nameCount;
    // Points into some screen's object list and owns nothing, so it has to be cleared before or
    // when that object goes away.
    FEOBJECT *hilited;
    int32_t locked;
    FEOBJID history[HISTORY_NAMES];
    int32_t historyIndex;
    // Zero until the first FESCREEN_setLastObjectHilite call after a screen is opened. That call
    // only sets it to 1, so the automatic first hilite is not stored as a choice.
    int32_t firstHilite;
    int32_t dragging;
    int32_t background;
    int32_t device;
} scr;

// strncpy leaves no terminator when the source fills the buffer, hence the final zero. With a
// 9-byte buffer "tourstand" is kept as "tourstan". A null source gives an empty name.
void copyName(char *dst, size_t size, const char *src) {
    std::strncpy(dst, src ? src : "", size - 1);
    dst[size - 1] = 0;
}

int32_t historyIndexOf(const char *name) {
    // The empty string ends the search, so it has to stay the last entry of historyNames.
    for (int32_t i = 0; historyNames[i][0]; ++i)
        if (!std::strcmp(historyNames[i], name)) return i;
    return -1;
}

// Every object of a screen gets the message, in list order.
void sendToAll(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    for (FEOBJECT *o = screen ? screen->objects : nullptr; o;) {
        // The link is read before the send, so the walk does not depend on the object still
        // existing after its handler has run.
        FEOBJECT *next = o->next;
        FEOBJ_sendMessage(o, message, p1, p2);
        o = next;
    }
}

void uninitObjects(FESCREENREC *screen) {
    for (FEOBJECT *o = screen->objects; o;) {
        FEOBJECT *next = o->next;
        // Read ahead of the destroy message, like the next link, so that neither relies on what
        // the handler leaves behind.
        const bool owned = screen->ownsObjects != 0;
        FEOBJ_sendMessage(o, FEMSG_DESTROY, 0, 0);
        if (owned) {
            // The routes go first because the only pointer to them used here lies in the object
            // itself. Objects of a screen that does not own them get the destroy message but are
            // not freed here.
            MEM_free(o->routes);
            MEM_free(o);
            FEOBJ_noteFreed();
        }
        o = next;
    }
    screen->objects = nullptr;
    screen->count = 0;
}

// Compares addresses only and does not read through object.
bool onScreen(const FESCREENREC *screen, const FEOBJECT *object) {
    for (const FEOBJECT *o = screen->objects; o; o = o->next)
        if (o == object) return true;
    return false;
}

// The directions a hilited slider or list keeps for itself: those it can
// still move in, as its direction test (1036) answers.
uint32_t withheld(FEOBJECT *o) {
    enum { TYPE_LIST = 4, TYPE_SLIDER = 9, MSG_CANMOVE = 1036 };
    // Other types keep nothing, so all their directions go to screen navigation.
    if (o->type != TYPE_LIST && o->type != TYPE_SLIDER) return 0;
    uint32_t keep = 0;
    // Asks once per direction and collects the yes answers in a mask. A slider that can move left
    // and right but not up or down returns FEBTN_LEFT | FEBTN_RIGHT, which leaves up and down for
    // navigation.
    for (uint32_t d : {FEBTN_UP, FEBTN_DOWN, FEBTN_LEFT, FEBTN_RIGHT})
        if (FEOBJ_sendMessage(o, MSG_CANMOVE, 0, d)) keep |= d;
    return keep;
}

// The league logo of a competition mode: its flag number, -1 for none.
int32_t leagueLogo(int32_t gameMode) {
    static const int16_t table[][2] = {{3, 13},  {4, 19},  {5, 16}, {6, 31},   {7, 50},  {8, 53},
                                       {9, 4},   {10, 189}, {11, 56}, {12, 28}, {13, 80}, {14, 41},
                                       {15, 10}, {16, 25}, {17, 308}, {18, 39}, {19, 83}};
    // Stays -1 for a mode outside 3 to 19, and the caller then keeps its general season picture.
    // Mode 13 gives 80.
    int32_t number = -1;
    for (const auto &row : table)
        if (row[0] == gameMode) number = row[1];
    return number;
}

// The title logo of the game mode, in the front end on screens that have
// the picture object.
void screenLogo(FESCREENREC *screen, FEOBJID id, bool modeLogo) {
    if (FEENGINE_isIngame() || !screen || !FEOBJ_findObj(screen, id)) return;
    const char *file = "modeico";
    FEOBJID shape = FE_ID("LG00");
    switch (OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions())) {
    case 2: shape = FE_ID("FRND"); break;
    case 37: shape = FE_ID("CLUB"); break;
    case 10: {
        shape = FE_ID("SEAS");
        // The mode logo skips the lookup by using -1 directly. Otherwise file and shape change
        // together: tournament mode 13 selects "leagues1" with the shape id made from 80.
        const int32_t league = modeLogo ? -1 : leagueLogo(TOURN_getGameMode());
        if (league >= 0) file = "leagues1", shape = AFLAG_makeShapeID(league);
        break;
    }
    case 38: {
        shape = FE_ID("CLUB");
        uint16_t teams[TOURN_USERTEAMS] = {};
        // A team's own shape is used only if there is exactly one user team and its number is not
        // zero; with none or several the CLUB shape stays.
        if (!modeLogo && TOURN_getUserTeams(teams) == 1 && teams[0]) file = "trov1", shape = AFLAG_makeShapeID(teams[0]);
        break;
    }
    case 7: case 13: case 14: case 39: case 40: case 41: case 42: case 43: shape = FE_ID("TOUR"); break;
    default: break;
    }
    AFLAG_loadFile(id, screen, "flags\\", file, 0);
    AFLAG_changeShape(screen, id, shape);
}

}  // namespace

void FESCREEN_initScreenLogo(FESCREENREC *screen, FEOBJID id) { screenLogo(screen, id, false); }
void FESCREEN_initScreenModeLogo(FESCREENREC *screen, FEOBJID id) { screenLogo(screen, id, true); }

// Clears the stack, the type table and the name registry, so types and names have to be registered
// after this call. The default screen is then built by hand instead of through FESCREEN_addScreen:
// it takes no stack slot and FESCREEN_removeScreen cannot pop it.
int32_t FESCREEN_init() {
    scr.typeCount = 0;
    scr.count = 0;
    scr.nameCount = 0;
    scr.hilited = nullptr;
    scr.locked = 0;
    scr.dragging = 0;
    CHEAT_Init();
    scr.background = 1;
    std::memset(scr.stack, 0, sizeof scr.stack);
    std::memset(scr.types, 0, sizeof scr.types);
    FESCREEN_initLastScreenHilite();
    FESCREEN_initNavigationTable();
    FERES_loadPath(FEENGINE_isIngame() ? FETM_getProgressivePauseName() : "global");
    FESCREENREC &d = scr.defaultScreen;
    std::memset(&d, 0, sizeof d);
    copyName(d.name, sizeof d.name, "default");
    d.procedure = FESCREEN_defMessageProc;
    static const FEOBJID groups[4] = {FE_ID("GRP1"), FE_ID("GRP2"), FE_ID("GRP3"), FE_ID("GRP4")};
    enum { TYPE_GROUP = 20, TYPE_SOUND = 23 };
    for (FEOBJID g : groups)
        if (FEOBJECT *o = FESCREEN_createDefaultScreenObject(&d, TYPE_GROUP)) o->id = g;
    if (FEOBJECT *o = FESCREEN_createDefaultScreenObject(&d, TYPE_SOUND)) o->id = FE_ID("SOND");
    // Runs after the objects have been created and given their ids. FESCREEN_gotoScreen later
    // looks up the SOND object on this screen.
    FEOBJ_initFindObj(&d);
    FESCREEN_initScreenObjects(&d, 0);
    FERES_registerScreen("dummy");
    FETEXMGR_update();
    return 1;
}

// Empties the stack from the bottom up, then takes down the default screen. Unlike
// FESCREEN_removeScreen this path sends neither the purge message to the objects nor
// FESMSG_REMOVED to the screen.
void FESCREEN_purge() {
    for (int32_t i = 0; i < scr.count; ++i) {
        FESCREENREC *s = &scr.stack[i];
        FEOBJ_purgeFindObj(s);
        FESCREEN_messageProc(s, FESMSG_REMOVING, 0, 0);
        FESCREEN_messageProc(s, FESMSG_UNINIT, 0, 0);
        FERES_purgeScreen();
        std::memset(s, 0, sizeof *s);
    }
    scr.count = 0;
    scr.hilited = nullptr;
    FESCREENREC &d = scr.defaultScreen;
    FEOBJ_purgeFindObj(&d);
    sendToAll(&d, FEMSG_DESTROY, 0, 0);
    d.objects = nullptr;
    d.count = 0;
    FERES_purgeScreen();
    FESCREEN_purgeNavigationTable();
}

FESCREENREC *FESCREEN_addScreen(int32_t type, const char *name) {
    if (scr.count >= FESCREEN_STACK) {
        PRINT_string(PRINT_ALERT, "FESCREEN: stack full, screen %s refused\n", name ? name : "");
        return nullptr;
    }
    if (type < 0 || type >= FESCREEN_TYPES) {
        PRINT_string(PRINT_ALERT, "FESCREEN: bad screen type %d\n", static_cast<int>(type));
        return nullptr;
    }
    // The slot is taken only after both checks, so a refused call leaves the stack as it was.
    FESCREENREC *s = &scr.stack[scr.count++];
    std::memset(s, 0, sizeof *s);
    s->dialog = scr.types[type].dialog;
    copyName(s->name, sizeof s->name, name);
    s->procedure = scr.types[type].procedure ? scr.types[type].procedure : FESCREEN_defMessageProc;
    s->transitionTime = 0.225f;
    s->transitionDelay = 0.2f;
    s->transitionType = 12;
    return s;
}

int32_t FESCREEN_removeScreen() {
    if (scr.count <= 0) return 0;
    // The count drops only at the very end, so while the messages below run this record is still
    // the top of the stack.
    FESCREENREC *s = &scr.stack[scr.count - 1];
    FEOBJ_purgeFindObj(s);
    FESCREEN_messageProc(s, FESMSG_REMOVING, 0, 0);
    FESCREEN_purgeScreenObjects(s, 0);
    // Has to be tested before FESMSG_UNINIT, because the default handling of that message empties
    // the list and may free the objects.
    const bool hilitedHere = scr.hilited && onScreen(s, scr.hilited);
    FESCREEN_messageProc(s, FESMSG_UNINIT, 0, 0);
    // Cleared directly, without FEMSG_UNHILITE, since the object may already be gone.
    if (hilitedHere) scr.hilited = nullptr;
    // The record still holds its name and procedure at this point; it is wiped right after, so a
    // handler must not keep the pointer.
    FESCREEN_messageProc(s, FESMSG_REMOVED, 0, 0);
    std::memset(s, 0, sizeof *s);
    return --scr.count;
}

FESCREENREC *FESCREEN_gotoScreen(const char *name, int32_t type) {
    FEOBJECT *sound = FEOBJ_findObj(&scr.defaultScreen, FE_ID("SOND"));
    if (!name) {
        FESCREEN_removeScreen();
        // FESCREEN_removeScreen does not release the screen's resources, so both places here that
        // pop a screen follow it with this call.
        FERES_purgeScreen();
        if (scr.count <= 0) return nullptr;
        FESCREENREC *top = &scr.stack[scr.count - 1];
        FESCREEN_getNavigationTable(top);
        FEOBJECT *remembered = top->hilite ? FEOBJ_findObj(top, top->hilite) : nullptr;
        // Going back returns to the object hilited last on that screen. If none was recorded, or
        // it is missing or disabled now, the initial one is used.
        FEOBJECT *target = remembered && !FEOBJ_isDisabled(remembered) ? remembered : FEOBJ_findObj(top, top->initialHilite);
        FEOBJ_sendMessage(target, FEMSG_HILITE, 0, 0);
        FEOBJ_enableSfx(sound);
        return top;
    }
    if (type < 0 || type >= FESCREEN_TYPES) {
        PRINT_string(PRINT_ALERT, "FESCREEN: bad screen type %d\n", static_cast<int>(type));
        return nullptr;
    }
    const bool dialog = scr.types[type].dialog != 0;
    // Only a dialog needs this early test, as it is added on top of what is there. It is refused
    // before sound, input or resources are touched, so the current screen carries on undisturbed.
    if (dialog && scr.count >= FESCREEN_STACK) {
        PRINT_string(PRINT_ALERT, "FESCREEN: stack full, screen %s refused\n", name);
        return nullptr;
    }
    // Stays off while the screen is built and its first object hilited; the matching enable stands
    // just before the return.
    FEOBJ_disableSfx(sound);
    // A lock left from the previous screen would make FESCREEN_changeHilitedObject ignore the new
    // screen's first hilite.
    scr.locked = 0;
    FEENGINE_notifyScreenChangedToInput();
    if (!dialog) {
        FEENGINE_setSoundStatus(3);
        // A full screen replaces everything above "backgnd", or the whole stack if that screen is
        // not there. With backgnd, mainmenu and a dialog stacked, two passes leave backgnd alone.
        while (scr.count > 0 && std::strcmp(scr.stack[scr.count - 1].name, "backgnd") != 0) {
            FESCREEN_removeScreen();
            FERES_purgeScreen();
        }
        LTPLIST_purge();
        LTPLIST_init();
    }
    FERES_registerScreen(name);
    FERES_loadScreen(name, FEMODE_getActiveScreenPath());
    scr.firstHilite = 0;
    FESCREENREC *s = FESCREEN_addScreen(type, name);
    if (!s) return nullptr;
    FELAY_loadLayout(name, FEMODE_getActiveScreenPath(), s);
    // Comes after the layout load, which is given the screen to fill, and before the objects are
    // initialised and looked up by id.
    FEOBJ_initFindObj(s);
    if (!dialog) {
        fetm_compPopupStatus = 0;
        FESCREEN_initScreenObjects(&scr.defaultScreen, 0);
    }
    FESCREEN_initScreenObjects(s, dialog ? 1 : 0);
    FETEXMGR_update();
    // Looked up before FESMSG_MODESPECIFICS is sent, so a handler that changes initialHilite there
    // does not affect the hilite sent below.
    FEOBJECT *first = FEOBJ_findObj(s, s->initialHilite);
    FESCREEN_messageProc(s, FESMSG_MODESPECIFICS, 0, 0);
    FEOBJ_sendMessage(first, FEMSG_HILITE, 0, 0);
    FEOBJ_enableSfx(sound);
    return s;
}

// A null screen means the active one. The procedure sees only the low 16 bits of the message, and
// its own result is dropped: the answer is 1 even when nothing received the message.
int32_t FESCREEN_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    if (!screen) screen = FESCREEN_getActiveScreen();
    if (screen && screen->procedure) screen->procedure(screen, message & 0xFFFF, p1, p2);
    return 1;
}

// The fallback for screens without a procedure of their own. Object pointers arrive packed in
// 32-bit words and are unpacked with FE_PTR.
int32_t FESCREEN_defMessageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    if (!screen) return 1;
    switch (message & 0xFFFF) {
    case FESMSG_INIT:
        // Sent through the screen's own procedure instead of calling setScreenModeSpecifics
        // directly, so a custom procedure can handle this step itself.
        if (screen->procedure) screen->procedure(screen, FESMSG_MODESPECIFICS, 0, 0);
        break;
    case FESMSG_UNINIT: uninitObjects(screen); break;
    case FESMSG_MODESPECIFICS: setScreenModeSpecifics(screen); break;
    case FESMSG_INITOBJECTS: FESCREEN_initScreenObjects(screen, 0); break;
    case FESMSG_REGISTER: FESCREEN_registerObject(screen, FE_PTR<FEOBJECT>(p1)); break;
    case FESMSG_DRAW:
        // Every stacked screen from the bottom up; the default screen is not drawn.
        FER_resetClip();
        // The screen argument plays no part in the loop, so one draw message covers the whole
        // stack; sending it once per screen would draw everything several times.
        for (int32_t i = 0; i < scr.count; ++i) sendToAll(&scr.stack[i], FEMSG_DRAW, 0, 0);
        break;
    case FESMSG_TICK: FESCREEN_tickObjects(screen, p1, p2); break;
    case FESMSG_BUTTONDOWN: FESCREEN_sendButtonDownMessage(screen, p2); break;
    case FESMSG_BUTTONUP: FESCREEN_sendButtonUpMessage(screen, p2); break;
    case FESMSG_INITIALHILITE: screen->initialHilite = p2; break;
    case FESMSG_HILITEMOVED: FESCREEN_changeHilitedObject(screen, FE_PTR<FEOBJECT>(p1)); break;
    case FESMSG_NODRAW: FESCREEN_setNoDraw(screen, static_cast<int32_t>(p2)); break;
    case FESMSG_SOUND: FEOSND_play(nullptr, static_cast<int32_t>(p2), 0); break;
    default: break;
    }
    return 1;
}

int32_t FESCREEN_sendMessage(FESCREENREC *screen, FEOBJID id, int32_t message, uint32_t p1, uint32_t p2) {
    FEOBJECT *o = FEOBJ_findObj(screen, id);
    // A 0 can mean that the id was not found or that the object's handler answered 0.
    return o ? FEOBJ_sendMessage(o, message, p1, p2) : 0;
}

FESCREENREC *FESCREEN_getActiveScreen() {
    if (scr.count <= 0) return nullptr;
    FESCREENREC *top = &scr.stack[scr.count - 1];
    // A top screen without objects counts as no active screen. This is so before its layout has
    // filled it and, during removal, once its objects are gone.
    return top->objects ? top : nullptr;
}

int32_t FESCREEN_getNumScreens() { return scr.count; }

FESCREENREC *FESCREEN_getScreenPointer(int32_t i) {
    // The limit is the size of the stack, not the current count, so a record above the top is
    // returned too.
    if (i < 0 || i >= FESCREEN_STACK) {
        PRINT_string(PRINT_ALERT, "FESCREEN: no stack record %d\n", static_cast<int>(i));
        return nullptr;
    }
    return &scr.stack[i];
}

FESCREENREC *FESCREEN_getMainScreen() {
    // Searching from the top down finds the full screen directly beneath any open dialogs.
    for (int32_t i = scr.count - 1; i >= 0; --i)
        if (!scr.stack[i].dialog) return &scr.stack[i];
    return nullptr;
}

int32_t FESCREEN_hasPopupScreen() {
    for (int32_t i = 0; i < scr.count; ++i)
        if (scr.stack[i].dialog) return 1;
    return 0;
}

FESCREENREC *FESCREEN_findScreen(const char *name) {
    if (!name) return nullptr;
    // Searches from the bottom up and ignores case, unlike the exact comparisons in the name
    // registry and the hilite history.
    for (int32_t i = 0; i < scr.count; ++i)
        if (!strcasecmp(scr.stack[i].name, name)) return &scr.stack[i];
    return nullptr;
}

const char *FESCREEN_getScreenName() {
    const FESCREENREC *s = FESCREEN_getActiveScreen();
    return s ? s->name : "none";
}

FESCREENREC *FESCREEN_getDefaultScreen() { return &scr.defaultScreen; }

int32_t FESCREEN_registerScreenMsgProc(int32_t type, int32_t dialog, FESCREENPROC procedure) {
    if (type < 0 || type >= FESCREEN_TYPES) {
        PRINT_string(PRINT_ALERT, "FESCREEN: screen type %d refused\n", static_cast<int>(type));
        return 0;
    }
    // Registering a type again replaces its row; typeCount counts the calls, not the distinct
    // types.
    scr.types[type] = SCREENTYPE{static_cast<uint8_t>(dialog ? 1 : 0), procedure};
    ++scr.typeCount;
    return 1;
}

FESCREENPROC FESCREEN_getScreenMessageProc(int32_t type) {
    return type >= 0 && type < FESCREEN_TYPES ? scr.types[type].procedure : nullptr;
}

int32_t FESCREEN_isScreenDialog(int32_t type) {
    return type >= 0 && type < FESCREEN_TYPES ? scr.types[type].dialog : 0;
}

int32_t FESCREEN_registerScreen(const char *name, FESCREENPROC procedure, int32_t number) {
    if (scr.nameCount >= FESCREEN_NAMEREGS) {
        PRINT_string(PRINT_ALERT, "FESCREEN: screen name %s refused: registry full\n", name ? name : "");
        return 0;
    }
    SCREENNAME &row = scr.names[scr.nameCount++];
    copyName(row.name, sizeof row.name, name);
    row.procedure = procedure;
    row.number = number;
    return 1;
}

void FESCREEN_unregisterScreen() {
    if (scr.nameCount > 0) --scr.nameCount;
}

FESCREENPROC FESCREEN_findMessageProc(const char *name) {
    if (!name) return nullptr;
    for (int32_t i = 0; i < scr.nameCount; ++i)
        if (!std::strcmp(scr.names[i].name, name)) return scr.names[i].procedure;
    return nullptr;
}

FEOBJECT *FESCREEN_getHilitedObject() { return scr.hilited; }
FEOBJECT *FESCREEN_getMouseObj() { return nullptr; }

void FESCREEN_changeHilitedObject(FESCREENREC *screen, FEOBJECT *object) {
    // While locked the request is dropped whole: no message is sent and the screen's remembered
    // hilite stays.
    if (scr.locked) return;
    // Hiliting the current object again sends it no unhilite message.
    if (scr.hilited && scr.hilited != object) FEOBJ_sendMessage(scr.hilited, FEMSG_UNHILITE, 0, 0);
    scr.hilited = object;
    // This is the id that FESCREEN_gotoScreen reads when it returns to the screen after a dialog
    // is closed.
    if (screen) screen->hilite = object ? object->id : 0;
    FEENGINE_resetAutoRepeat();
}

// Forgets the hilited object without telling it, and works even under the lock. The screen record
// keeps its remembered id.
void FESCREEN_unhilite() {
    scr.hilited = nullptr;
    FEENGINE_resetAutoRepeat();
}

int32_t FESCREEN_lockHilite() {
    scr.locked = 1;
    return 1;
}
void FESCREEN_unlockHilite() { scr.locked = 0; }
int32_t FESCREEN_isHiliteLocked() { return scr.locked; }

void FESCREEN_initLastScreenHilite() {
    std::memset(scr.history, 0, sizeof scr.history);
    scr.firstHilite = 0;
    scr.historyIndex = 0;
}

void FESCREEN_setLastObjectHilite(FEOBJECT *object) {
    if (!scr.firstHilite) {
        scr.firstHilite = 1;
        return;
    }
    const FESCREENREC *active = FESCREEN_getActiveScreen();
    // Hilites inside a dialog are not stored, so a pop-up cannot overwrite the entry of the screen
    // beneath it.
    if (object && active && !active->dialog) scr.history[scr.historyIndex] = object->id;
}

void FESCREEN_setLastScreenHilite(FEOBJID id) { scr.history[scr.historyIndex] = id; }
int32_t FESCREEN_getLastScreenCurrScrNo() { return 0; }

FEOBJID FESCREEN_getObjectHistory(const char *name) {
    const int32_t i = name ? historyIndexOf(name) : -1;
    return i >= 0 ? scr.history[i] : 0;
}

void FESCREEN_clearObjectHistory(const char *name) {
    const int32_t i = name ? historyIndexOf(name) : -1;
    if (i >= 0) scr.history[i] = 0;
}

void FESCREEN_clearCustomObjectHistory() {
    for (int32_t i = CUSTOM_FIRST; i <= CUSTOM_LAST; ++i) scr.history[i] = 0;
}

// Clears the whole array, so menu and custom entries are forgotten as well.
void FESCREEN_clearTournamentObjectHistory() { std::memset(scr.history, 0, sizeof scr.history); }

void FESCREEN_sendButtonDownMessage(FESCREENREC *, uint32_t buttons) {
    FEOBJECT *o = scr.hilited;
    if (o && (o->flags & FEOBJ_DEACTIVATED)) return;
    scr.dragging = 1;
    // One FEBTN_NODOWN bit is enough to hold back the whole word, including other buttons pressed
    // with it. The dragging mark is set by then.
    if (!o || (buttons & FEBTN_NODOWN)) return;
    FEOBJ_sendMessage(o, FEMSG_BUTTONDOWN, 0, buttons);
}

void FESCREEN_sendButtonUpMessage(FESCREENREC *screen, uint32_t buttons) {
    FEOBJECT *o = scr.hilited;
    // A deactivated object leaves only the buttons in this mask. If none remain, navigation and
    // the object are both skipped, but the dragging mark is still cleared.
    if (o && (o->flags & FEOBJ_DEACTIVATED)) buttons &= 0x3CA00000u;
    if (o && buttons) {
        // Only the navigation word loses the directions the object wants for itself; the object is
        // later sent the full word.
        const uint32_t navigation = buttons & ~withheld(o);
        if (screen && !screen->dialog) FESCREEN_defaultNavigation(screen, navigation);
        // If navigation moved the hilite, the press has been used up and goes neither to the old
        // object nor to the new one.
        if (scr.hilited == o) {
            uint32_t word = buttons;
            // The first parameter is the address of a local variable, so a handler may use it only
            // during the call.
            FEOBJ_sendMessage(o, FEMSG_BUTTONUP, FE_WORD(&word), word);
        }
    }
    CHEAT_ButtonUp(screen, buttons);
    scr.dragging = 0;
}

void FESCREEN_sendMouseCoordMessage(FESCREENREC *, uint32_t x, uint32_t y) {
    FEOBJ_sendMessage(scr.hilited, FEMSG_MOUSE, x, y);
}

int32_t FESCREEN_registerObject(FESCREENREC *screen, FEOBJECT *object) {
    if (!screen || !object) return 0;
    // The object's old links are overwritten, so it must not still be in another list. It is added
    // at the end, which makes registration order the order in which messages, drawing included,
    // reach the objects.
    object->screen = screen;
    object->next = nullptr;
    object->prev = nullptr;
    if (!screen->objects) {
        screen->objects = object;
    } else {
        FEOBJECT *last = screen->objects;
        while (last->next) last = last->next;
        last->next = object;
        object->prev = last;
    }
    ++screen->count;
    return 1;
}

int32_t FESCREEN_initScreenObjects(FESCREENREC *screen, int32_t dialog) {
    if (!screen) return 0;
    sendToAll(screen, FEMSG_INIT, 0, static_cast<uint32_t>(dialog));
    // Follows the init messages, so the objects are initialised before navigation is set up.
    // Dialogs skip it, and FESCREEN_sendButtonUpMessage does no default navigation for them.
    if (!dialog) FESCREEN_getNavigationTable(screen);
    return screen->count;
}

void FESCREEN_purgeScreenObjects(FESCREENREC *screen, int32_t dialog) {
    sendToAll(screen, FEMSG_PURGE, 0, static_cast<uint32_t>(dialog));
}

void FESCREEN_tickObjects(FESCREENREC *screen, uint32_t position, uint32_t ticks) {
    sendToAll(screen, FEMSG_TICK, position, ticks);
}

void FESCREEN_setNoDraw(FESCREENREC *screen, int32_t on) {
    sendToAll(screen, FEMSG_NODRAW, 0, static_cast<uint32_t>(on));
}

void FESCREEN_resetInputMode(FESCREENREC *screen) {
    for (FEOBJECT *o = screen ? screen->objects : nullptr; o; o = o->next) {
        // Only visible, enabled objects in state 1 are reset. The state is already 0 when the
        // object gets the message, and scr.hilited is left alone.
        if ((o->flags & (FEOBJ_HIDDEN | FEOBJ_DISABLED)) || o->state != 1) continue;
        o->state = 0;
        FEOBJ_deliverMessage(o, FEMSG_UNHILITE, 0, 0);
    }
}

// Walks the list itself, so it needs no FEOBJ_initFindObj beforehand; the first match wins.
FEOBJECT *FESCREEN_findPaneByID(FESCREENREC *screen, FEOBJID id) {
    for (FEOBJECT *o = screen ? screen->objects : nullptr; o; o = o->next)
        if (o->id == id) return o;
    return nullptr;
}

FEOBJECT *FESCREEN_createDefaultScreenObject(FESCREENREC *screen, uint8_t type) {
    FEOBJHANDLER create = FEOBJ_findObjCreator(type);
    // The creator receives the screen's address in a 32-bit word and returns the new object's
    // address the same way. A type without a creator gives null.
    return create ? FE_PTR<FEOBJECT>(static_cast<uint32_t>(create(nullptr, FEMSG_CREATE, FE_WORD(screen), 0)))
                  : nullptr;
}

void FESCREEN_showHideBGScreen(int32_t on) { scr.background = on; }
void FESCREEN_setCurrentDevice(int32_t device) { scr.device = device; }
