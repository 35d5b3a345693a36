// Screen navigation: the table of the objects of a screen that can take the
// hilite, and the move of the hilite by a pad direction to the nearest
// object of the same navigation group along that direction (with a
// wrap-around between the bottom and the top of a column).
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/feobj.h"

enum {
    FENAV_ENTRIES = 255,  // the count is a byte
    FENAV_FAR = 99999,    // a projection this large is never reached
};

struct FENAVENTRY {
    uint8_t status;  // 0 takes the object out of navigation
    uint8_t type;
    int16_t midX, midY;
    uint8_t mark;
    uint16_t position;  // in the screen's object list
    FEOBJID id;
    uint32_t navigation;
    uint32_t group;
    FEOBJECT *object;
};

struct FENAVTABLE {
    uint8_t count;
    uint16_t lastIndex;      // 0xFFFF after a build
    uint16_t lastDirection;  // 0 after a build
    FENAVENTRY entries[256];
};

void FESCREEN_initNavigationTable();
void FESCREEN_purgeNavigationTable();
// Rebuilds the table for screen and returns it (null before init).
FENAVTABLE *FESCREEN_getNavigationTable(FESCREENREC *screen);
// The first entry of that id gets the status; null when none has the id.
FENAVENTRY *FESCREEN_setNavTableObjStatus(FEOBJID id, uint8_t status);
void FESCREEN_clearLastNavDirection();
// Moves the hilite by the directions of buttons: 1 when it moved.
int32_t FESCREEN_defaultNavigation(FESCREENREC *screen, uint32_t buttons);
