// The 3D player widget: a frame for a 3D player figure.  It keeps an
// attribute block and forwards init, purge, tick, draw and two queries to
// the callbacks another module installs (message 2001); a missing callback
// makes its message do nothing.
#include <cstring>

#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/feeng/objects/feowidget.h"

namespace {

enum { CB_INIT, CB_PURGE, CB_TICK, CB_DRAW, CB_UNUSED, CB_SETATTRIBUTE, CB_STARHEAD, CB_LICENSEDKIT };

FEOBJ_PLAYER *player(FEOBJECT *o) { return reinterpret_cast<FEOBJ_PLAYER *>(o); }

int32_t call(FEOBJ_PLAYER *p, int32_t slot, void *argument, uint32_t value) {
    FEOPLAYERCB cb = p->callbacks[slot];
    return cb ? cb(argument, value) : 0;
}

}  // namespace

int32_t FEOBJ_PLAYER_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2) {
    if (!object) return 0;
    FEOBJ_PLAYER *p = player(object);
    switch (message & 0xFFFF) {
    case FEMSG_DESTROY: FEOBJ_purgeInstance(object); return 0;
    case FEMSG_INIT: call(p, CB_INIT, p->attributes, p2); return 0;
    case FEMSG_PURGE: call(p, CB_PURGE, object, 0); return 0;
    case FEMSG_DRAW:
    case 283:
        if (object->flags & FEOBJ_HIDDEN) return 0;
        FEOW_setClip(object);
        call(p, CB_DRAW, object, p2);
        FER_resetClip();
        return 0;
    case FEMSG_TICK:
        FEOW_transition();
        call(p, CB_TICK, object, p2);
        return 0;
    case 2000:
        if (const void *from = FE_PTR<const void>(p1)) std::memcpy(p->attributes, from, FEOPLAYER_ATTRBYTES);
        call(p, CB_SETATTRIBUTE, FE_PTR<void>(p1), 0);
        return 0;
    case 2001:
        if (p2 < FEOPLAYER_SLOTS && p2 != CB_UNUSED) p->callbacks[p2] = reinterpret_cast<FEOPLAYERCB>(p1);
        return 0;
    case 2002: return call(p, CB_STARHEAD, object, p2);
    case 2003: return call(p, CB_LICENSEDKIT, object, p2);
    default: return FEOBJ_defaultMessage(object, message, p1, p2);
    }
}

void FEOBJ_PLAYER_initModule() { FEOBJ_registerObj(19, FEOBJ_PLAYER_message); }
