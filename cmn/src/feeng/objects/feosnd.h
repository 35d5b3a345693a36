// The front end's sound object: one object of type 23 ("SOND") on the
// default screen takes every menu sound request of a frame, keeps the one of
// the highest priority and hands it to the audio layer at its tick, as the
// audio layer's effect number, through the play callback the audio layer
// installed (message 1703).
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/feobj.h"

// A callback of the audio layer: init (slot 0) and purge (1) get the first
// word of the message that runs them, play (2) the effect number, volume
// (4) the volume; slot 3 is kept and never called.
typedef int32_t (*FEOSNDFN)(int32_t);

enum {
    FEOSND_TYPE = 23,
    FEOSND_SLOTS = 5,
    FEOSND_SLOT_INIT = 0,
    FEOSND_SLOT_PURGE = 1,
    FEOSND_SLOT_PLAY = 2,
    FEOSND_SLOT_VOLUME = 4,
    FEOSND_SOUNDS = 10,   // sounds 0 to 9 have an effect number
    FEOSND_SILENT = 10,   // takes the queue and plays nothing
    FEOSND_NONE = 255,    // nothing queued
};

struct FEOBJ_SOUND {
    FEOBJECT h;
    FEOSNDFN callbacks[FEOSND_SLOTS];
    uint8_t queuedSound;
    uint8_t queuedPriority;
    uint8_t enabled;
};

int32_t _FEOSND_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2);

// The default screen's "SOND", or null.
FEOBJECT *FEOSND_defaultObject();
// Queues sound (0 to 10) for the requesting object (null: none) at
// priority: a lower priority than the queued one is dropped, an equal one
// replaces it.
void FEOSND_play(const FEOBJECT *requester, int32_t sound, int32_t priority);
// Plays and clears the queue of object (null: the default object).
void FEOSND_tick(FEOBJECT *object);
void FEOSND_setVolume(FEOBJECT *object, int32_t volume);
void FEOSND_disable(FEOBJECT *object);
void FEOSND_enable(FEOBJECT *object);
// Clears the default object's queue; returns -1.
int32_t FEOSND_reset();
void FEOSND_update();
// Slots 0 to 4; any other slot is ignored.
void FEOSND_setCallBack(FEOBJECT *object, int32_t slot, FEOSNDFN function);
