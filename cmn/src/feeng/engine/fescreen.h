// Screens and the screen stack: the screen record, a stack of five over an
// always-present default screen, the screen-type table and the name
// registry of procedures, the hilited object and its lock, the remembered
// hilites, button delivery and drawing.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/feobj.h"

typedef int32_t (*FESCREENPROC)(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);

struct FEOBJIDX {
    FEOBJID id;
    FEOBJECT *object;
};

enum {
    FESCREEN_STACK = 5,
    FESCREEN_TYPES = 130,
    FESCREEN_NAMEREGS = 128,
    FESCREEN_NAMELEN = 8,
    FESCREEN_REGNAMELEN = 11,
    FESCREEN_HISTNAMELEN = 31,
    FESCREEN_NOINPUT = 0x1,  // screen flag: no input, tick by the default procedure
};

// Console slots of a screen.
enum { FECONSOLE_BACK = 0, FECONSOLE_FORWARD = 2, FECONSOLE_THIRD = 3, FECONSOLE_SLOTS = 4 };

struct FESCREENREC {
    FEOBJECT *objects;
    uint16_t count;
    char name[FESCREEN_NAMELEN + 1];
    uint8_t dialog;
    uint32_t ownsObjects;
    FEOBJID initialHilite;
    FEOBJID hilite;
    float transitionTime, transitionDelay;
    uint32_t transitionType;
    uint32_t flags;
    FEOBJIDX *index;
    int32_t indexCount;
    FESCREENPROC procedure;
    FEOBJID console[FECONSOLE_SLOTS];
};
typedef FESCREENREC FESCREEN;

// Screen messages the engine sends.
enum : int32_t {
    FESMSG_INIT = 0,
    FESMSG_UNINIT = 1,
    FESMSG_MODESPECIFICS = 2,
    FESMSG_INITOBJECTS = 3,
    FESMSG_REMOVING = 4,
    FESMSG_REGISTER = 5,
    FESMSG_DRAW = 8,
    FESMSG_TICK = 9,
    FESMSG_BUTTONDOWN = 13,
    FESMSG_BUTTONUP = 14,
    FESMSG_FORWARD = 15,
    FESMSG_BACK = 16,
    FESMSG_CONSOLEACT = 18,
    FESMSG_INITIALHILITE = 28,
    FESMSG_HILITEMOVED = 29,
    FESMSG_CONSOLE = 31,
    FESMSG_NODRAW = 35,
    FESMSG_SOUND = 36,
    FESMSG_SPECIAL = 39,
    FESMSG_REMOVED = 42,
};

int32_t FESCREEN_init();
void FESCREEN_purge();

// With a name shows that layout as a screen of type (null when the stack is
// full or the type is out of range, with a printed error); with a null name
// removes the top screen and returns the new top (or null).
FESCREENREC *FESCREEN_gotoScreen(const char *name, int32_t type);
int32_t FESCREEN_removeScreen();
// The next stack record, cleared and set up for type; null (with a printed
// error) when the stack is full.  Names are cut to 8 characters.
FESCREENREC *FESCREEN_addScreen(int32_t type, const char *name);

int32_t FESCREEN_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
int32_t FESCREEN_defMessageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
int32_t FESCREEN_sendMessage(FESCREENREC *screen, FEOBJID id, int32_t message, uint32_t p1, uint32_t p2);

FESCREENREC *FESCREEN_getActiveScreen();
int32_t FESCREEN_getNumScreens();
// Stack record i; null outside 0 to 4.
FESCREENREC *FESCREEN_getScreenPointer(int32_t i);
FESCREENREC *FESCREEN_getMainScreen();
int32_t FESCREEN_hasPopupScreen();
FESCREENREC *FESCREEN_findScreen(const char *name);
const char *FESCREEN_getScreenName();
FESCREENREC *FESCREEN_getDefaultScreen();

// Type table: refused (0, with a printed error) for a type outside 0..129.
int32_t FESCREEN_registerScreenMsgProc(int32_t type, int32_t dialog, FESCREENPROC procedure);
FESCREENPROC FESCREEN_getScreenMessageProc(int32_t type);
int32_t FESCREEN_isScreenDialog(int32_t type);
// Name registry: refused past 128 rows; names cut to 11 characters.
int32_t FESCREEN_registerScreen(const char *name, FESCREENPROC procedure, int32_t number);
void FESCREEN_unregisterScreen();
FESCREENPROC FESCREEN_findMessageProc(const char *name);

FEOBJECT *FESCREEN_getHilitedObject();
FEOBJECT *FESCREEN_getMouseObj();
void FESCREEN_changeHilitedObject(FESCREENREC *screen, FEOBJECT *object);
void FESCREEN_unhilite();
int32_t FESCREEN_lockHilite();
void FESCREEN_unlockHilite();
int32_t FESCREEN_isHiliteLocked();

void FESCREEN_initLastScreenHilite();
void FESCREEN_setLastObjectHilite(FEOBJECT *object);
void FESCREEN_setLastScreenHilite(FEOBJID id);
int32_t FESCREEN_getLastScreenCurrScrNo();
// The remembered id of a history name (0 when absent or unknown).
FEOBJID FESCREEN_getObjectHistory(const char *name);
void FESCREEN_clearObjectHistory(const char *name);
void FESCREEN_clearCustomObjectHistory();
void FESCREEN_clearTournamentObjectHistory();

void FESCREEN_sendButtonDownMessage(FESCREENREC *screen, uint32_t buttons);
void FESCREEN_sendButtonUpMessage(FESCREENREC *screen, uint32_t buttons);
void FESCREEN_sendMouseCoordMessage(FESCREENREC *screen, uint32_t x, uint32_t y);

int32_t FESCREEN_registerObject(FESCREENREC *screen, FEOBJECT *object);
int32_t FESCREEN_initScreenObjects(FESCREENREC *screen, int32_t dialog);
void FESCREEN_purgeScreenObjects(FESCREENREC *screen, int32_t dialog);
void FESCREEN_tickObjects(FESCREENREC *screen, uint32_t position, uint32_t ticks);
void FESCREEN_setNoDraw(FESCREENREC *screen, int32_t on);
void FESCREEN_resetInputMode(FESCREENREC *screen);
FEOBJECT *FESCREEN_findPaneByID(FESCREENREC *screen, FEOBJID id);
FEOBJECT *FESCREEN_createDefaultScreenObject(FESCREENREC *screen, uint8_t type);

// The game mode's title logo on the screen's picture object of that id (in
// the front end only): the plain logo shows the league or club where the
// mode has one, the mode logo always the mode's icon.
void FESCREEN_initScreenLogo(FESCREENREC *screen, FEOBJID id);
void FESCREEN_initScreenModeLogo(FESCREENREC *screen, FEOBJID id);

void FESCREEN_showHideBGScreen(int32_t on);
void FESCREEN_setCurrentDevice(int32_t device);
