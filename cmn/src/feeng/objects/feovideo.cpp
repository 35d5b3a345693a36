// The video widget: plays one of the front end's movies full screen when a
// screen asks for it (message 1900); the movie runs to its end inside that
// message.  The configuration variable "VIDEO" at 0 plays nothing.
#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/feeng/objects/feowidget.h"
#include "cmn/src/rm/rmvideo.h"
#include "cmn/src/util/var.h"

namespace {

FEOBJ_VIDEO *video(FEOBJECT *o) { return reinterpret_cast<FEOBJ_VIDEO *>(o); }

void stopSelf(FEOBJECT *o) {
    if (o->handler) o->handler(o, 1901, 0, 0);
}

}  // namespace

int32_t FEOBJ_VIDEO_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2) {
    if (!object) return 0;
    FEOBJ_VIDEO *v = video(object);
    switch (message & 0xFFFF) {
    case FEMSG_DESTROY:
        VIDEO_purge();
        FEOBJ_purgeInstance(object);
        return 0;
    case FEMSG_INIT:
        v->rect[0] = FEOW_round(object->x);
        v->rect[1] = FEOW_round(object->y);
        v->rect[2] = FEOW_round(object->width);
        v->rect[3] = FEOW_round(object->height);
        v->status = 1;
        VIDEO_init();
        return 0;
    case FEMSG_PURGE: VIDEO_purge(); return 0;
    case FEMSG_DRAW:
        if (!(object->flags & FEOBJ_DISABLED)) VIDEO_update();
        return 0;
    case FEMSG_TICK: FEOW_transition(); return 0;
    case FEMSG_DISABLE:
        object->flags |= FEOBJ_DISABLED;
        stopSelf(object);
        return 0;
    case FEMSG_ENABLE: object->flags &= ~FEOBJ_DISABLED; return 0;
    case 1900: {
        stopSelf(object);
        v->movie = static_cast<int32_t>(p2);
        if (VAR_getInt("VIDEO") != 0) {
            VIDEOPARAMS params{{v->rect[0], v->rect[1], v->rect[2], v->rect[3]}, v->movie};
            VIDEO_play(&params);
        }
        return 0;
    }
    case 1901: VIDEO_stop(); return 0;
    case 1902: return v->status;
    default: return FEOBJ_defaultMessage(object, message, p1, p2);
    }
}

void FEOBJ_VIDEO_initModule() { FEOBJ_registerObj(18, FEOBJ_VIDEO_message); }
