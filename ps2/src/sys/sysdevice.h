// The platform's controller devices: the eight pads (2 ports x 4 multitap
// slots) registered as input devices, each read into its device record
// (connection, analog mode, stick dead zone, pressure, button layout).
#pragma once
#include <cstdint>

struct INPUTDEVICE;

enum : int32_t {
    SYSDEVICE_PADS = 8,
    SYSDEVICE_RELOCKREADS = 240,  // reads between re-locks of analog mode
    SYSDEVICE_STABLEWAIT = 600,   // vertical blanks a stable-wait gives up after
    SYSDEVICE_DEADLOW = 96,       // stick axes in DEADLOW..DEADHIGH read centred
    SYSDEVICE_DEADHIGH = 158,
    SYSDEVICE_CENTRE = 127,
};

// Once (until SYSDEVICE_exit): starts the pads, waits for pad 0, registers
// the eight devices and locks the active pads in analog mode.
void SYSDEVICE_init();
void SYSDEVICE_exit();
// The read function of the pad devices.
void SYSDEVICE_joypadraw(INPUTDEVICE *device, uint8_t *record);
// The device record's button bits for a pad button word.
uint32_t SYSDEVICE_mapButtons(uint32_t padState);
// A stick's two axes as the record holds them: centred inside the dead
// zone, and also at (0, 0) when zeroIsCentre.
void SYSDEVICE_deadZone(const uint8_t *axes, uint8_t *out, int32_t zeroIsCentre);

int32_t SYSDEVICE_isDeviceConnected(int32_t pad);
// Bit n: pad n was connected and has gone.
int32_t SYSDEVICE_areDevicesDisconnected();
void SYSDEVICE_clearDisconnectionMessage();
// Set when any pad connected.
int32_t SYSDEVICE_deviceConnected();
void SYSDEVICE_clearConnectionMessage();
