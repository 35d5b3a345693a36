// The input system's device table: the records through which devices are
// registered and the record each device's read function fills.
#pragma once
#include <cstddef>
#include <cstdint>

// A device's read function: fills record (INPUTDEV_RECORDBYTES) for the
// registered device.
struct INPUTDEVICE;
typedef void (*INPUTDEVREADFN)(INPUTDEVICE *device, uint8_t *record);

// The registration record.
struct INPUTDEVICE {
    uint8_t unused0[21];
    uint8_t kind;   // 29: a pad
    uint8_t index;  // the pad's hardware index
    uint8_t unused1;
    INPUTDEVREADFN read;
    uint8_t unused2[28];
};
static_assert(sizeof(INPUTDEVICE) == 56);
static_assert(offsetof(INPUTDEVICE, kind) == 21);
static_assert(offsetof(INPUTDEVICE, index) == 22);
static_assert(offsetof(INPUTDEVICE, read) == 24);

// Offsets in a device record.
enum : int32_t {
    INPUTDEV_BUTTONS = 12,    // 32-bit word: bits 0-3 direction pad, 4-15 buttons
    INPUTDEV_STICK0 = 14,     // two bytes: x, y
    INPUTDEV_STICK1 = 16,     // two bytes: x, y
    INPUTDEV_PRESSURE = 18,   // twelve bytes
    INPUTDEV_FLAGS = 28,      // 32-bit word
    INPUTDEV_CONNECTED = 32,  // byte
    INPUTDEV_RECORDBYTES = 36,
};

enum : uint32_t {
    INPUTDEVF_ANALOG = 0x10000,
    INPUTDEVF_PRESSURE = 0x20000,
};

enum : int32_t { INPUTDEV_MAXDEVICES = 8, INPUTDEV_KINDPAD = 29 };

// 1 when controller n (0 to 7) is connected: scripted ("INPUTDEV_active<n>"),
// 0 by default.
int32_t INPUTDEV_isDeviceActive(int32_t n);
// 1 when any button of any controller is down: scripted
// ("INPUTDEV_getAnybutton"), 0 by default.
int32_t INPUTDEV_getAnybutton();
// Registers a device (at most INPUTDEV_MAXDEVICES; the record is copied).
void INPUTDEV_registerDevice(const INPUTDEVICE *device);
// The registered device n (0 to 7), null when none.
INPUTDEVICE *INPUTDEV_device(int32_t n);
