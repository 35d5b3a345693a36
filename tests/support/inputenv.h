// Scripted input devices for the input system's tests and its callers':
// eight pads registered as devices 0 to 7 (hardware index = device index),
// each reading the state a test scripts: the console's 16-bit button word,
// sticks, pressures, mode flags, connection, and a press code a device may
// report itself (as a key device would).
#pragma once
#include <cstdint>
#include <cstring>

#include "cmn/src/input/inputdev.h"
#include "cmn/src/input/inputsel.h"
#include "cmn/src/input/inputselstate.h"
#include "cmn/src/input/inputsys.h"
#include "tests/support/kernelenv.h"

struct INPUTENVPAD {
    uint16_t state;  // console button word (PADSTATE_* below)
    uint8_t sticks[4];
    uint8_t pressure[12];
    uint16_t modeFlags;
    uint8_t connected;
    uint8_t pressCode;  // reported by the device itself, 0 none
};

// The console's pad state bits.
enum : uint16_t {
    PADSTATE_L2 = 0x0001, PADSTATE_R2 = 0x0002, PADSTATE_L1 = 0x0004, PADSTATE_R1 = 0x0008,
    PADSTATE_TRIANGLE = 0x0010, PADSTATE_CIRCLE = 0x0020, PADSTATE_CROSS = 0x0040, PADSTATE_SQUARE = 0x0080,
    PADSTATE_SELECT = 0x0100, PADSTATE_L3 = 0x0200, PADSTATE_R3 = 0x0400, PADSTATE_START = 0x0800,
    PADSTATE_UP = 0x1000, PADSTATE_RIGHT = 0x2000, PADSTATE_DOWN = 0x4000, PADSTATE_LEFT = 0x8000,
};

inline INPUTENVPAD gInputEnvPads[INPUTDEV_MAXDEVICES];

// The record bits of a console state word: b0-b11 from triangle, circle,
// cross, square, L1, R1, L2, R2, start, select, L3, R3; d-pad in bits 0-3.
inline uint16_t INPUTENV_recordBits(uint16_t state) {
    static const uint16_t buttons[12] = {PADSTATE_TRIANGLE, PADSTATE_CIRCLE, PADSTATE_CROSS, PADSTATE_SQUARE,
                                         PADSTATE_L1,       PADSTATE_R1,     PADSTATE_L2,    PADSTATE_R2,
                                         PADSTATE_START,    PADSTATE_SELECT, PADSTATE_L3,    PADSTATE_R3};
    uint16_t bits = 0;
    for (int i = 0; i < 12; ++i)
        if (state & buttons[i]) bits |= static_cast<uint16_t>(1u << (4 + i));
    if (state & PADSTATE_UP) bits |= 0x1;
    if (state & PADSTATE_DOWN) bits |= 0x2;
    if (state & PADSTATE_RIGHT) bits |= 0x4;
    if (state & PADSTATE_LEFT) bits |= 0x8;
    return bits;
}

inline void INPUTENV_read(INPUTDEVICE *device, uint8_t *raw) {
    const INPUTENVPAD &pad = gInputEnvPads[device->index & 7];
    raw[INPUTDEV_CONNECTED] = pad.connected;
    if (!pad.connected) return;
    uint16_t buttons, flags;
    std::memcpy(&buttons, raw + INPUTDEV_BUTTONS, 2);
    buttons |= INPUTENV_recordBits(pad.state);
    std::memcpy(raw + INPUTDEV_BUTTONS, &buttons, 2);
    std::memcpy(raw + INPUTDEV_STICK0, pad.sticks, 4);
    std::memcpy(raw + INPUTDEV_PRESSURE, pad.pressure, 12);
    std::memcpy(&flags, raw + INPUTDEV_FLAGS + 2, 2);
    flags |= pad.modeFlags;
    std::memcpy(raw + INPUTDEV_FLAGS + 2, &flags, 2);
    if (pad.pressCode && !raw[INPUTDEV_PRESSCODE]) {
        raw[INPUTDEV_PRESSDEVICE] = device->index;
        raw[INPUTDEV_PRESSCODE] = pad.pressCode;
    }
}

// Starts the input system with the eight scripted pads, all disconnected
// and unbound, no press kept, every lock off, mode 0 and the connection
// set synchronised.  Devices registered earlier (by the platform) are
// turned into scripted ones.
inline void INPUTENV_start() {
    KERNELENV_start();
    INPUTSYS_message(0, nullptr, 0);
    for (int32_t n = 0; n < INPUTDEV_MAXDEVICES; ++n) {
        if (!INPUTDEV_device(n)) {
            INPUTDEVICE device = {};
            device.kind = INPUTDEV_KINDPAD;
            device.index = static_cast<uint8_t>(n);
            INPUTDEV_registerDevice(&device);
        }
        INPUTDEVICE *d = INPUTDEV_device(n);
        d->kind = INPUTDEV_KINDPAD;
        d->index = static_cast<uint8_t>(n);
        d->read = INPUTENV_read;
        d->remap = 0;
        std::memset(d->mapping, 0, sizeof d->mapping);
        INPUTSYS_message(31, nullptr, n);
        gInputEnvPads[n] = INPUTENVPAD{};
    }
    INPUTSEL_removeAllPad();
    std::memset(inputSel.padIds, 0, sizeof inputSel.padIds);
    INPUTSYS_clearInput();
    INPUTSYS_message(6, nullptr, INPUTMODE_MENU);
    INPUTSYS_message(2, nullptr, 0);
    INPUTSYS_message(3, nullptr, 0);
    INPUTDEV_isDeviceActiveChangedSync();
    INPUTSYS_clearInput();
}

// One fetch and fetch-out in the given input mode.
inline void INPUTENV_fetch(int32_t mode) {
    INPUTSYS_message(6, nullptr, mode);
    INPUTSYS_message(2, nullptr, 0);
    INPUTSYS_message(3, nullptr, 0);
}

// Binds the controller with that hardware index to side as the match sees
// it: its slot and its pad-id table entry.
inline void INPUTENV_bind(int32_t hardwareIndex, int32_t side) {
    INPUTSEL_selectController(side, hardwareIndex);
    INPUTSEL_setSlotPtr(InputSel_ctrSlotToPadID[hardwareIndex], hardwareIndex);
}

// Binds pad id padId to the controller with that hardware index (its slot
// of the same index, side home).
inline void INPUTENV_bindPadId(int32_t padId, int32_t hardwareIndex) {
    INPUTSEL_selectController(0, hardwareIndex);
    INPUTSEL_setSlotPtr(padId, hardwareIndex);
}
