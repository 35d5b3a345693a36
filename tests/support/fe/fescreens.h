// Front-end fixtures: objects and screens built in code, whose handlers
// record every message they get as (object, message, p1, p2).
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/feobj.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "core/mem.h"

struct FETESTMSG {
    FEOBJID object;  // 0: a screen procedure
    int32_t message;
    uint32_t p1, p2;
    bool operator==(const FETESTMSG &) const = default;
};

inline std::vector<FETESTMSG> gFeTestMsgs;
// Directions (button-word bits) that a recording list or slider can still
// move in: its answer to the direction test 1036.
inline uint32_t gFeTestCanMove;

inline int32_t FETEST_objectHandler(FEOBJECT *o, int32_t message, uint32_t p1, uint32_t p2);

// A recording object of that id and type, appended to the screen (the id
// index is rebuilt); it frees itself on destroy (257), so the screens that
// hold these do not own their objects.
inline FEOBJECT *FETEST_addObject(FESCREENREC *screen, FEOBJID id, uint32_t flags = FEOBJ_HILITABLE,
                                  uint8_t type = 2) {
    auto *o = static_cast<FEOBJECT *>(std::calloc(1, sizeof(FEOBJECT)));
    o->size = sizeof(FEOBJECT);
    o->id = id;
    o->type = type;
    o->flags = flags;
    o->sound = -1;
    o->handler = o->defaultHandler = FETEST_objectHandler;
    FESCREEN_registerObject(screen, o);
    FEOBJ_initFindObj(screen);
    return o;
}

inline int32_t FETEST_objectHandler(FEOBJECT *o, int32_t message, uint32_t p1, uint32_t p2) {
    if (!o && message == FEMSG_CREATE) {
        FEOBJECT *made = FETEST_addObject(FE_PTR<FESCREENREC>(p1), 0);
        return static_cast<int32_t>(FE_WORD(made));
    }
    gFeTestMsgs.push_back(FETESTMSG{o ? o->id : 0, message, p1, p2});
    if (message == 1036) return (gFeTestCanMove & p2) ? 1 : 0;
    if (message == FEMSG_DESTROY && o) {  // the fixture's objects free themselves
        MEM_free(o->routes);
        std::free(o);
        return 0;
    }
    return FEOBJ_defaultMessage(o, message, p1, p2);
}

// A screen procedure that records and passes on to the default one.
inline int32_t FETEST_screenProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    gFeTestMsgs.push_back(FETESTMSG{0, message, p1, p2});
    return FESCREEN_defMessageProc(screen, message, p1, p2);
}

// Starts the engine with a recording type for the sound object (23); the
// default screen holds the group widgets "GRP1" to "GRP4" and "SOND".
inline void FETEST_start() {
    FEENGINE_init();
    // The recording type is registered first, so it is the one found.
    FEOBJ_purgeModule();
    FEOBJ_initModule(32);
    FEOBJ_registerObj(23, FETEST_objectHandler);
    FEOBJ_initObjects();
    FESCREEN_purge();
    FESCREEN_init();
    gFeTestMsgs.clear();
    gFeTestCanMove = 0;
}

// Pushes a screen of that type and name holding one recording object
// (so that it is the active screen).
inline FESCREENREC *FETEST_pushScreen(const char *name, int32_t type = 0, FEOBJID id = FE_ID("OBJ1")) {
    FESCREENREC *s = FESCREEN_addScreen(type, name);
    if (!s) return nullptr;
    s->procedure = FETEST_screenProc;
    FETEST_addObject(s, id);
    return s;
}

// Removes every stacked screen.
inline void FETEST_clearScreens() {
    while (FESCREEN_getNumScreens() > 0) FESCREEN_removeScreen();
}

// The recorded messages of that number, in order.
inline std::vector<FETESTMSG> FETEST_messages(int32_t message) {
    std::vector<FETESTMSG> out;
    for (const FETESTMSG &m : gFeTestMsgs)
        if (m.message == message) out.push_back(m);
    return out;
}
