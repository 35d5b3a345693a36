// The pad devices; see sysdevice.h.
#include "ps2/src/sys/sysdevice.h"

#include <cstring>

#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/input/inputdev.h"
#include "cmn/src/options/options.h"
#include "core/pad.h"
#include "platform/gs/gs.h"

namespace {

int32_t connected[SYSDEVICE_PADS];
// Counts down the reads left until analog mode is locked again. A pad found by SYSDEVICE_init
// still has 0 here, so its first analog read locks it at once.
int32_t relock[SYSDEVICE_PADS];
// Bit n is set when pad n goes from connected to gone, and stays until that pad returns or the
// mask is cleared.
int32_t goneMask;
int32_t tbdeviceInit;
int32_t bDeviceJustConnected;

// Pad button bit -> device record bit: the direction pad in bits 0 to 3,
// the buttons in bits 4 to 15.
struct BUTTONMAP {
    uint16_t pad;
    uint16_t record;
};
// The shift by 4 places the button codes above the four direction bits: START is 0x100 << 4 =
// 0x1000, bit 12.
const BUTTONMAP buttonMap[] = {
    {PADBUTTON_UP, 0x1},         {PADBUTTON_DOWN, 0x2},        {PADBUTTON_LEFT, 0x8},
    {PADBUTTON_RIGHT, 0x4},      {PADBUTTON_SELECT, 0x200 << 4}, {PADBUTTON_START, 0x100 << 4},
    {PADBUTTON_CROSS, 0x4 << 4}, {PADBUTTON_CIRCLE, 0x2 << 4},   {PADBUTTON_TRIANGLE, 0x1 << 4},
    {PADBUTTON_SQUARE, 0x8 << 4}, {PADBUTTON_L1, 0x10 << 4},     {PADBUTTON_R1, 0x20 << 4},
    {PADBUTTON_L2, 0x40 << 4},   {PADBUTTON_R2, 0x80 << 4},     {PADBUTTON_L3, 0x400 << 4},
    {PADBUTTON_R3, 0x800 << 4},
};

// Updates and waits a vertical blank until the pad is stable, for at most
// SYSDEVICE_STABLEWAIT blanks.
void waitStable(int32_t pad) {
    // A pad that is already stable costs no blank. The caller is not told whether the wait
    // succeeded or ran out.
    for (int32_t i = 0; i < SYSDEVICE_STABLEWAIT && !PAD_isstable(pad); ++i) {
        PAD_update();
        sceGsSyncV(0);
    }
}

// The record is a plain byte buffer, so words go through memcpy and need no alignment.
uint32_t readWord(const uint8_t *record, int32_t offset) {
    uint32_t v;
    std::memcpy(&v, record + offset, 4);
    return v;
}
void writeWord(uint8_t *record, int32_t offset, uint32_t v) { std::memcpy(record + offset, &v, 4); }

void setFlag(uint8_t *record, uint32_t flag, bool on) {
    const uint32_t flags = readWord(record, INPUTDEV_FLAGS);
    writeWord(record, INPUTDEV_FLAGS, on ? flags | flag : flags & ~flag);
}

// Called only when a pad was not connected before, so the flag marks the change and not every
// read. A pad that returns also loses its gone bit.
void markConnected(int32_t pad) {
    connected[pad] = 1;
    goneMask &= ~(1 << pad);
    bDeviceJustConnected = 1;
}

// The pairs are crossed: bytes 2 and 3 fill STICK0, bytes 0 and 1 fill STICK1. Without stick data
// the record keeps its old axes.
void readAnalog(int32_t pad, uint8_t *record) {
    const uint8_t *sticks = PAD_getstickinfo(pad);
    if (!sticks) return;
    SYSDEVICE_deadZone(sticks + 2, record + INPUTDEV_STICK0, 0);
    SYSDEVICE_deadZone(sticks, record + INPUTDEV_STICK1, 1);
}

void readPressure(int32_t pad, uint8_t *record, int32_t type) {
    const uint8_t *pressure = type == PADTYPE_PRESSURE ? PAD_getpressureinfo(pad) : nullptr;
    // The old pressure bytes stay in the record, so a reader has to check the flag before using
    // them.
    if (!pressure) {
        setFlag(record, INPUTDEVF_PRESSURE, false);
        return;
    }
    uint8_t *out = record + INPUTDEV_PRESSURE;
    // The first two values change places and the other ten keep their order.
    out[0] = pressure[1];
    out[1] = pressure[0];
    std::memcpy(out + 2, pressure + 2, 10);
    setFlag(record, INPUTDEVF_PRESSURE, true);
}

}  // namespace

// Pad bits without a table entry are dropped. UP with CROSS gives 0x1 | 0x40 = 0x41.
uint32_t SYSDEVICE_mapButtons(uint32_t padState) {
    uint32_t bits = 0;
    for (const BUTTONMAP &m : buttonMap)
        if (padState & m.pad) bits |= m.record;
    return bits;
}

void SYSDEVICE_deadZone(const uint8_t *axes, uint8_t *out, int32_t zeroIsCentre) {
    const auto inside = [](uint8_t v) { return v >= SYSDEVICE_DEADLOW && v <= SYSDEVICE_DEADHIGH; };
    // Both axes must lie in the zone: (100, 150) becomes (127, 127), while (100, 200) is passed on
    // unchanged, its small first axis included.
    const bool centre = (inside(axes[0]) && inside(axes[1])) || (zeroIsCentre && axes[0] == 0 && axes[1] == 0);
    out[0] = centre ? static_cast<uint8_t>(SYSDEVICE_CENTRE) : axes[0];
    out[1] = centre ? static_cast<uint8_t>(SYSDEVICE_CENTRE) : axes[1];
}

void SYSDEVICE_init() {
    if (tbdeviceInit) return;
    tbdeviceInit = 1;
    PAD_init();
    for (int32_t i = 0; i < 60; ++i) sceGsSyncV(0);
    waitStable(0);
    for (int32_t i = 0; i < 2; ++i) PAD_update();
    for (int32_t i = 0; i < 30; ++i) sceGsSyncV(0);
    for (int32_t pad = 0; pad < SYSDEVICE_PADS; ++pad) {
        INPUTDEVICE device = {};
        device.kind = INPUTDEV_KINDPAD;
        device.index = static_cast<uint8_t>(pad);
        device.read = SYSDEVICE_joypadraw;
        INPUTDEV_registerDevice(&device);
        // Pads present at the start are marked directly and not through markConnected, so they do
        // not raise the just-connected flag.
        if (PAD_active(pad)) {
            connected[pad] = 1;
            PAD_setmode(pad, 1, 3);
        }
    }
    OPTIONS_setControllerSaveBy(OPTIONS_getCurrActiveOptions(), 0);
    goneMask = 0;
}

// Only lets the next SYSDEVICE_init run in full again; the connection state is kept.
void SYSDEVICE_exit() { tbdeviceInit = 0; }

void SYSDEVICE_joypadraw(INPUTDEVICE *device, uint8_t *record) {
    const int32_t pad = device->index;
    // A record naming no pad of this console reads nothing.
    if (pad >= SYSDEVICE_PADS) return;
    const int32_t type = PAD_getpadtype(pad);
    if (type == PADTYPE_NONE || type == PADTYPE_OTHER) {
        // A pad that was never connected is not reported as gone. On this path the buttons and
        // sticks in the record are left as they were.
        if (connected[pad]) goneMask |= 1 << pad;
        connected[pad] = 0;
        record[INPUTDEV_CONNECTED] = 0;
        return;
    }
    if (type == PADTYPE_DIGITAL) {
        if (!connected[pad]) {
            markConnected(pad);
            PAD_setmode(pad, 0, 3);
        }
    } else {
        if (!connected[pad]) {
            markConnected(pad);
            relock[pad] = SYSDEVICE_RELOCKREADS;
            PAD_setmode(pad, 1, 3);
            waitStable(pad);
        } else if (--relock[pad] <= 0) {
            relock[pad] = SYSDEVICE_RELOCKREADS;
            waitStable(pad);
            PAD_setmode(pad, 1, 3);
            waitStable(pad);
            // Setting the mode forgot the buttons, and the wait ends as the pad
            // is identified, before it is read: read it once more, or the
            // buttons held would read as let go for this read.
            PAD_update();
        }
    }
    const bool analog = type == PADTYPE_ANALOG || type == PADTYPE_PRESSURE;
    if (analog) readAnalog(pad, record);
    readPressure(pad, record, type);
    // The buttons are added to those already in the record; bits set earlier are not cleared here.
    writeWord(record, INPUTDEV_BUTTONS, readWord(record, INPUTDEV_BUTTONS) | SYSDEVICE_mapButtons(PAD_state(pad)));
    record[INPUTDEV_CONNECTED] = 1;
    setFlag(record, INPUTDEVF_ANALOG, analog);
}

int32_t SYSDEVICE_isDeviceConnected(int32_t pad) { return pad >= 0 && pad < SYSDEVICE_PADS ? connected[pad] : 0; }
int32_t SYSDEVICE_areDevicesDisconnected() { return goneMask; }
void SYSDEVICE_clearDisconnectionMessage() { goneMask = 0; }
int32_t SYSDEVICE_deviceConnected() { return bDeviceJustConnected; }
void SYSDEVICE_clearConnectionMessage() { bDeviceJustConnected = 0; }
