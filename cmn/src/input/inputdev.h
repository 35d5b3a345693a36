// The input device layer: the registered devices, the eight controller
// slots they are bound to, their connection bytes, locks and button
// mappings, and the reads that fill the raw record.  Queue changes and the
// fetches hold the input mutex; the direct pad queries do not.
#pragma once
#include <cstddef>
#include <cstdint>

#include "cmn/src/input/inputrec.h"

// A device's read function: ORs the device's state into record
// (INPUTDEV_RECORDBYTES) for the registered block.
struct INPUTDEVICE;
typedef void (*INPUTDEVREADFN)(INPUTDEVICE *device, uint8_t *record);

// The registration block, copied whole.
struct INPUTDEVICE {
    uint8_t unused0[21];
    uint8_t kind;   // 29: a pad; 31 and above is no device
    uint8_t index;  // the pad's hardware index
    uint8_t unused1;
    INPUTDEVREADFN read;
    uint8_t remap;  // set while the bound pad's buttons are remapped
    uint8_t unused2;
    int16_t mapping[INPUT_BUTTONS];  // 0 as is, -1 never, m: physical button m - 1
    uint8_t unused3[2];
};
static_assert(sizeof(INPUTDEVICE) == 56);
static_assert(offsetof(INPUTDEVICE, kind) == 21);
static_assert(offsetof(INPUTDEVICE, index) == 22);
static_assert(offsetof(INPUTDEVICE, read) == 24);
static_assert(offsetof(INPUTDEVICE, remap) == 28 && offsetof(INPUTDEVICE, mapping) == 30);

// Offsets in the raw record.
enum : int32_t {
    INPUTDEV_KEYCODE = 0,     // 16-bit key code of a key device
    INPUTDEV_PRESSDEVICE = 2, // hardware index of the first press
    INPUTDEV_PRESSCODE = 3,   // INPUTPRESS_*, 0 none
    INPUTDEV_POINTER = 4,     // eight bytes of pointer-device data
    INPUTDEV_BUTTONS = 12,    // the pad data, laid out as PADRECORD
    INPUTDEV_STICK0 = 14,     // two bytes: x, y
    INPUTDEV_STICK1 = 16,     // two bytes: x, y
    INPUTDEV_PRESSURE = 18,   // twelve bytes
    INPUTDEV_FLAGS = 28,      // 32-bit word: the pad's mode flags in its high half
    INPUTDEV_CONNECTED = 32,  // byte
    INPUTDEV_RECORDBYTES = 36,
};

enum : uint32_t {
    INPUTDEVF_ANALOG = 0x10000,
    INPUTDEVF_PRESSURE = 0x20000,
};

enum : int32_t {
    INPUTDEV_MAXDEVICES = 8,
    INPUTDEV_KINDKEY = 1,
    INPUTDEV_KINDPOINTER = 2,
    INPUTDEV_KINDPAD = 29,
    INPUTDEV_KINDINVALID = 31,
};

// Clears the bindings, connection bytes and locks, creates the input mutex
// and the queues, puts the slots 0 to 7 into the free queue and every
// registered device into the unassigned queue.  A second call is ignored.
void INPUTDEV_init();
void INPUTDEV_exit();
// Registers a device (the first INPUTDEV_MAXDEVICES; later ones are
// ignored).  Registrations live for the whole program.
void INPUTDEV_registerDevice(const INPUTDEVICE *device);
// The registered block of device n (0 to 7), null when none.
INPUTDEVICE *INPUTDEV_device(int32_t n);

// Binds the device with that device index (or hardware index) to the free
// slot; the first returns 1 when bound, the second the device index (-1
// when nothing was bound).
int32_t INPUTDEV_addForIndexAndSlot(int32_t deviceIndex, int32_t slot);
int32_t INPUTDEV_addForHardwareIndexAndSlot(int32_t hardwareIndex, int32_t slot);
// Frees the assigned slot (its device returns to the unassigned queue when
// its index matches); 1 when the slot was assigned.
int32_t INPUTDEV_removeForIndexAndSlot(int32_t deviceIndex, int32_t slot);
void INPUTDEV_removeAll();

// The connection byte of device n as last read.
int32_t INPUTDEV_isDeviceActive(int32_t n);
// Non-zero when a connection byte changed since the last synchronisation.
int32_t INPUTDEV_isDeviceActiveChanged();
void INPUTDEV_isDeviceActiveChangedSync();
int32_t INPUTDEV_getPadHardwareIndex(int32_t n);
// Locks (1) or unlocks (0) device n out of every read; n outside 0..7 is
// ignored.
void INPUTDEV_lock(int32_t n, int32_t locked);
// 1 when any device reports a key, a d-pad direction, a button or a
// pointer button.
int32_t INPUTDEV_getAnybutton();

// Direct queries of one device outside the mutex; 0 for n outside 0..7 (k
// outside 0..15).
int32_t INPUTDEV_getPadButton(int32_t n);
int32_t INPUTDEV_getPadAnalogButton(int32_t n, int32_t k);
int32_t INPUTDEV_getPadDpadDirection(int32_t n);

// Button options of pad 0..7 in the options record (bits 1, 2, 4 .. 0x800
// name the buttons b0-b11); an unknown pad or bit changes nothing and reads 0.
int32_t INPUTDEV_getButtonOptions(int32_t pad, int32_t bit);
void INPUTDEV_setButtonOptions(int32_t pad, int32_t bitA, int32_t bitB, int32_t how);
void INPUTDEV_setButtonToNone(int32_t pad, int32_t bit);
void INPUTDEV_resetButtonOptions(int32_t pad);

// The fetches of the three layouts, into a cleared record, under the mutex.
void INPUTDEV_fetchMenu(INPUTRECORD *record);
void INPUTDEV_fetchSelect(INPUTRECORD *record);
void INPUTDEV_fetchGame(INPUTRECORD *record, uint16_t yaw);

// Helpers of the fetches, exposed for their tests: the stick turned into
// one d-pad direction (0 none), the game layout's button word, and a
// mapping applied to the 12 button bits (entries outside -1..12 count as 0).
uint16_t INPUTDEV_stickToDpad(uint8_t x, uint8_t y);
uint16_t INPUTDEV_gameButtons(uint16_t buttons);
uint16_t INPUTDEV_remapButtons(uint16_t buttons, const int16_t *mapping);
