// Recording objects with the widget fields the screen helpers read.
#pragma once
#include <cstdlib>

#include "cmn/src/fescrn/fewidgetview.h"
#include "tests/support/fe/fescreens.h"

// An object record of VIEW's size and that type on the screen, recording
// its messages as the fixture's objects do.
template <typename VIEW> VIEW *FESCRNTEST_addView(FESCREENREC *screen, FEOBJID id, uint8_t type) {
    auto *v = static_cast<VIEW *>(std::calloc(1, sizeof(VIEW)));
    FEOBJECT *o = &v->h;
    o->size = sizeof(VIEW);
    o->id = id;
    o->type = type;
    o->flags = FEOBJ_HILITABLE;
    o->sound = -1;
    o->handler = o->defaultHandler = FETEST_objectHandler;
    FESCREEN_registerObject(screen, o);
    FEOBJ_initFindObj(screen);
    return v;
}
