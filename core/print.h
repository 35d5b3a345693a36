// Debug print channels routed to output devices.
#pragma once
#include <cstdarg>
#include <cstdint>

#include "core/kova.h"

typedef void (*PRINTHOOK)(int32_t channel, const char *text);

struct PRINTCHANNEL {
    const char *name;
    uint32_t flags;  // bit 0 enabled, bit 1 library channel
};

struct PRINTDEVICE {
    const char *name;
    PRINTHOOK hook;
    uint32_t flags;  // bit 0 enabled
};

enum { PRINT_CHANNELS = 64, PRINT_DEVICES = 8, PRINT_MAXTEXT = 8192 };
enum { PRINT_ENABLED = 1, PRINT_LIBRARY = 2 };
enum { PRINT_ALERT = 2, PRINT_DEBUGGER = 2 };  // the default channel and device

extern int32_t PRINTinitialized;
// The channel and device tables.
extern PRINTCHANNEL printchannels[PRINT_CHANNELS];
extern PRINTDEVICE printdevices[PRINT_DEVICES];

// Every function below sets the print system up first when PRINTinitialized
// is 0.  Channel and device numbers outside the tables are ignored.

// Once only: disables every channel and device, clears devices 4 to 7 and the
// names and library bits of channels 14 to 63, then enables channel 2 and
// device 2.
void PRINT_init();
// Makes the next print call set the system up again.
void PRINT_restore();
// When the channel is enabled, formats the text (at most PRINT_MAXTEXT bytes
// with the terminator) and hands it to every enabled device with a hook, in
// device order.  A disabled channel formats nothing.
void PRINT_string(int32_t channel, const char *format, ...) __attribute__((format(printf, 2, 3)));
void PRINT_vstring(int32_t channel, const char *format, va_list args) __attribute__((format(printf, 2, 0)));
// The channel-less form: prints on channel 2 ("alert").
void PRINT_alert(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Channel 0 switches all channels, channel 1 every library channel, any other
// number that channel only; a non-zero state enables.
void PRINT_setchannelstate(int32_t channel, int32_t state);
int32_t PRINT_getchannelstate(int32_t channel);
void PRINT_setchannelname(int32_t channel, const char *name);
// Sets the enabled bit to bit 0 of state, for a device with a hook only.
void PRINT_setdevicestate(int32_t device, int32_t state);
int32_t PRINT_getdevicestate(int32_t device);
// Stores the name and hook; returns the device entry (null for a bad number).
PRINTDEVICE *PRINT_setdevicename(int32_t device, const char *name, PRINTHOOK hook);
// Hands text straight to the device's hook, whatever the enabled bits say.
void PRINT_todevice(int32_t device, int32_t channel, const char *text);
// The debugger device's hook: writes the text unchanged to the host console.
void PRINT_debuggerfunc(int32_t channel, const char *text);
