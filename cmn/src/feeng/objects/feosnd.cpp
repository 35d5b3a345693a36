// The front end's sound object; see feosnd.h.
#include "cmn/src/feeng/objects/feosnd.h"

#include <cstring>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "core/calllog.h"

namespace {

// The audio layer's effect number of sounds 0 to 9.
const uint8_t effectOf[FEOSND_SOUNDS] = {0, 1, 2, 18, 7, 3, 10, 4, 5, 6};

// FEOSND_play swaps the first for the second while in game.
enum { SOUND_FORWARD = 4, SOUND_FORWARD_INGAME = 5 };

// Null stands for the default sound object. Type and handler are both checked, so the result is
// either a real sound record or null, and the public functions do nothing on null.
FEOBJ_SOUND *asSound(FEOBJECT *object) {
    if (!object) object = FEOSND_defaultObject();
    if (!object || object->type != FEOSND_TYPE || object->handler != _FEOSND_message) return nullptr;
    return reinterpret_cast<FEOBJ_SOUND *>(object);
}

// Priority 0 lets the next request in unless its priority is negative.
void clearQueue(FEOBJ_SOUND *s) {
    s->queuedSound = FEOSND_NONE;
    s->queuedPriority = 0;
}

// A callback that was never set counts as one that returns 0. The slot is not checked here, so
// callers have to pass a valid one.
int32_t callSlot(FEOBJ_SOUND *s, int32_t slot, uint32_t word) {
    return s->callbacks[slot] ? s->callbacks[slot](static_cast<int32_t>(word)) : 0;
}

}  // namespace

FEOBJECT *FEOSND_defaultObject() { return FEOBJ_findObj(FESCREEN_getDefaultScreen(), FE_ID("SOND")); }

// Only queues the sound; FEOSND_tick plays it. There is a single place in the queue, so at most
// one sound is played per tick, however many are requested.
void FEOSND_play(const FEOBJECT *requester, int32_t sound, int32_t priority) {
    CALLLOG_add("FEOSND_play(%d,%d,%d)", requester ? static_cast<int>(requester->id) : 0, static_cast<int>(sound),
                static_cast<int>(priority));
    FEOBJ_SOUND *s = asSound(nullptr);
    if (!s || !s->enabled || sound < 0 || sound > FEOSND_SILENT) return;
    if (requester) {
        if (requester->flags & FEOBJ_DISABLED) return;
        // The mask is a signed byte: its top bit also masks the sounds above 7.
        if ((static_cast<int8_t>(requester->soundMask) >> sound) & 1) return;
    }
    // An equal priority replaces the queued sound, so the latest request wins. With priority 3
    // queued, a request of 2 is dropped and another of 3 takes over.
    if (priority < s->queuedPriority) return;
    // Comes after the mask test, so bit 4 of the mask governs the sound even when 5 is played in
    // its place.
    if (sound == SOUND_FORWARD && FEENGINE_isIngame()) sound = SOUND_FORWARD_INGAME;
    s->queuedPriority = static_cast<uint8_t>(priority);
    s->queuedSound = static_cast<uint8_t>(sound);
}

void FEOSND_tick(FEOBJECT *object) {
    FEOBJ_SOUND *s = asSound(object);
    if (!s) return;
    // The callback gets the audio layer's number: sound 3 is passed on as 18. A queued value
    // outside the table plays nothing but is cleared all the same.
    if (s->queuedSound < FEOSND_SOUNDS) callSlot(s, FEOSND_SLOT_PLAY, effectOf[s->queuedSound]);
    clearQueue(s);
}

void FEOSND_setVolume(FEOBJECT *object, int32_t volume) {
    if (FEOBJ_SOUND *s = asSound(object)) callSlot(s, FEOSND_SLOT_VOLUME, static_cast<uint32_t>(volume));
}

void FEOSND_disable(FEOBJECT *object) {
    // Stops new requests only; a sound already queued is still played by the next tick.
    if (FEOBJ_SOUND *s = asSound(object)) s->enabled = 0;
}

void FEOSND_enable(FEOBJECT *object) {
    if (FEOBJ_SOUND *s = asSound(object)) s->enabled = 1;
}

int32_t FEOSND_reset() {
    if (FEOBJ_SOUND *s = asSound(nullptr)) clearQueue(s);
    return -1;
}

void FEOSND_update() {}

void FEOSND_setCallBack(FEOBJECT *object, int32_t slot, FEOSNDFN function) {
    if (slot < 0 || slot >= FEOSND_SLOTS) return;
    if (FEOBJ_SOUND *s = asSound(object)) s->callbacks[slot] = function;
}

int32_t _FEOSND_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2) {
    const int32_t m = message & 0xFFFF;
    // Creation comes before the object is checked, since there is none yet. The record starts
    // enabled with an empty queue, and its address is returned, or 0 if no memory could be
    // reserved.
    if (m == FEMSG_CREATE) {
        auto *s = static_cast<FEOBJ_SOUND *>(FERES_reservememadr("sound_obj", sizeof(FEOBJ_SOUND), 0));
        if (!s) return 0;
        s->h.size = sizeof(FEOBJ_SOUND);
        s->h.type = FEOSND_TYPE;
        s->h.flags = 0;
        s->h.sound = -1;
        s->h.handler = s->h.defaultHandler = _FEOSND_message;
        clearQueue(s);
        s->enabled = 1;
        if (auto *screen = FE_PTR<FESCREENREC>(p1)) FESCREEN_messageProc(screen, FESMSG_REGISTER, FE_WORD(s), 0);
        return static_cast<int32_t>(FE_WORD(s));
    }
    // Unlike asSound, this does not replace null by the default object: a message without a sound
    // object is ignored.
    FEOBJ_SOUND *s = object && object->handler == _FEOSND_message ? reinterpret_cast<FEOBJ_SOUND *>(object) : nullptr;
    if (!s) return 0;
    switch (m) {
    case FEMSG_DESTROY:
        // The callback must run while the record that holds its pointer still exists.
        callSlot(s, FEOSND_SLOT_PURGE, p1);
        FEOBJ_purgeInstance(object);
        return 0;
    case FEMSG_INIT: callSlot(s, FEOSND_SLOT_INIT, p1); return 0;
    case FEMSG_PURGE: callSlot(s, FEOSND_SLOT_PURGE, p1); return 0;
    case 261: return p1 && std::strcmp(FE_PTR<const char>(p1), "POSITION") == 0;
    case FEMSG_DRAW:
    case 283:
    case 1701: return 0;
    case FEMSG_TICK: FEOSND_tick(object); return 0;
    case FEMSG_DISABLE: s->enabled = 0; return 0;
    case FEMSG_ENABLE: s->enabled = 1; return 0;
    // The sound object is itself the requester, so its own FEOBJ_DISABLED flag and mask apply. The
    // sound is queued on the default sound object, even if the message went to another one.
    case 1700: FEOSND_play(object, static_cast<int32_t>(p1), static_cast<int32_t>(p2)); return 0;
    case 1702: FEOSND_setVolume(object, static_cast<int32_t>(p2)); return 0;
    // Here p1 carries the function's address and p2 the slot; a slot out of range is ignored.
    case 1703:
        FEOSND_setCallBack(object, static_cast<int32_t>(p2),
                           reinterpret_cast<FEOSNDFN>(static_cast<uintptr_t>(p1)));
        return 0;
    default: return FEOBJ_defaultMessage(object, m, p1, p2);
    }
}

void FEOBJ_SOUND_initModule() { FEOBJ_registerObj(FEOSND_TYPE, _FEOSND_message); }
