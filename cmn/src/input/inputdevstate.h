// The device layer's state, shared by its modules (inputdev, inputfetch).
#pragma once
#include <cstdint>

#include "cmn/src/input/inputdev.h"
#include "core/queue.h"
#include "core/thread.h"

struct INPUTDEVREC {
    KOVAELEMENT link;  // in the assigned or the unassigned queue
    uint8_t index;     // order of registration
    uint8_t latch;     // PADDIR_LEFT / PADDIR_RIGHT held in select mode
    uint8_t unused[2];
    INPUTDEVICE block;
};

struct INPUTDEVSLOT {
    KOVAELEMENT link;  // in the assigned or the free slot queue
    uint8_t index;
    uint8_t unused[3];
    INPUTDEVREC *device;  // null while free
};

struct INPUTDEVSTATE {
    int32_t initialised;
    MUTEX mutex;
    KOVAQUEUE assigned;
    KOVAQUEUE unassigned;
    INPUTDEVREC devices[INPUTDEV_MAXDEVICES];
    int32_t deviceCount;
    INPUTDEVREC *keyDevice;
    INPUTDEVREC *pointerDevice;
    uint8_t lastConnected[INPUTDEV_MAXDEVICES];
    uint8_t connected[INPUTDEV_MAXDEVICES];
    KOVAQUEUE assignedSlots;
    KOVAQUEUE freeSlots;
    INPUTDEVSLOT slots[INPUT_SLOTS];
};

extern INPUTDEVSTATE gInputDev;
extern uint8_t controllerLocks[INPUTDEV_MAXDEVICES];
extern uint8_t inGame;  // 1 while reading for the match

// Reads one device into raw: nothing for a locked device; remaps while
// inGame; keeps the connection byte; marks the first press.
void inputdev_read(INPUTDEVREC *device, uint8_t *raw);
// The device's mapping table copied from the options at binding to slot.
void inputdev_copyMapping(INPUTDEVREC *device, int32_t slot);
