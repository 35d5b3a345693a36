// Debug print channels routed to output devices.
#include "core/print.h"

#include <cstdio>

#include "platform/debugger/debugger.h"

// Filters formatted text by channel and passes it to the hooks of the enabled devices. Two global
// tables hold the names, hooks and enabled bits, and the other functions read or change them after
// making sure that PRINT_init has run. PRINT_string and PRINT_alert both end in PRINT_vstring,
// while PRINT_todevice calls one hook directly.
int32_t PRINTinitialized = 0;

// Channels 0 to 13 are the library's own; the rest are named by their users.
PRINTCHANNEL printchannels[PRINT_CHANNELS] = {
    {"all", PRINT_LIBRARY},    {"kova", PRINT_LIBRARY},       {"alert", PRINT_LIBRARY},    {"general", PRINT_LIBRARY},
    {"memory", PRINT_LIBRARY}, {"connection", PRINT_LIBRARY}, {"graphics", PRINT_LIBRARY}, {"file", PRINT_LIBRARY},
    {"input", PRINT_LIBRARY},  {"system", PRINT_LIBRARY},     {"3d", PRINT_LIBRARY},       {"font", PRINT_LIBRARY},
    {"codec", PRINT_LIBRARY},  {"math", PRINT_LIBRARY},
};

PRINTDEVICE printdevices[PRINT_DEVICES] = {
    {"", nullptr, 0},
    {"", nullptr, 0},
    {"debugger", PRINT_debuggerfunc, 0},
};

namespace {

// These must match the initialised tables: setup clears entries from these numbers upwards, so a
// library channel added to the table without raising the count would lose its name and library
// bit.
enum { LIBRARY_CHANNELS = 14, FIRST_FREE_DEVICE = 4 };

void setup() {
    if (!PRINTinitialized) PRINT_init();
}

bool validchannel(int32_t channel) { return channel >= 0 && channel < PRINT_CHANNELS; }
bool validdevice(int32_t device) { return device >= 0 && device < PRINT_DEVICES; }

void setenabled(uint32_t &flags, bool on) {
    if (on)
        flags |= PRINT_ENABLED;
    else
        flags &= ~uint32_t(PRINT_ENABLED);
}

}  // namespace

// Library bits of the first 14 channels and hooks of the first four devices come from the
// initialisers and are not rebuilt here. After PRINT_restore, changes made to those names and
// hooks therefore survive, but enabled bits return to the defaults.
void PRINT_init() {
    if (PRINTinitialized) return;
    PRINTinitialized = 1;
    for (PRINTDEVICE &device : printdevices) device.flags &= ~uint32_t(PRINT_ENABLED);
    for (PRINTCHANNEL &channel : printchannels) channel.flags &= ~uint32_t(PRINT_ENABLED);
    for (int32_t i = FIRST_FREE_DEVICE; i < PRINT_DEVICES; i++) {
        printdevices[i].name = nullptr;
        printdevices[i].hook = nullptr;
    }
    for (int32_t i = LIBRARY_CHANNELS; i < PRINT_CHANNELS; i++) {
        printchannels[i].name = nullptr;
        printchannels[i].flags &= ~uint32_t(PRINT_LIBRARY);
    }
    printchannels[PRINT_ALERT].flags |= PRINT_ENABLED;
    printdevices[PRINT_DEBUGGER].flags |= PRINT_ENABLED;
}

void PRINT_restore() { PRINTinitialized = 0; }

void PRINT_vstring(int32_t channel, const char *format, va_list args) {
    setup();
    if (!validchannel(channel) || !(printchannels[channel].flags & PRINT_ENABLED)) return;
    // Formatted on the stack, so that other threads may print when the device
    // hooks allow it.
    char text[PRINT_MAXTEXT];
    // Longer text is cut to 8191 characters and a terminator. The buffer ends with this call, so a
    // hook that keeps the text has to copy it.
    std::vsnprintf(text, sizeof text, format, args);
    for (const PRINTDEVICE &device : printdevices)
        if ((device.flags & PRINT_ENABLED) && device.hook) device.hook(channel, text);
}

void PRINT_string(int32_t channel, const char *format, ...) {
    va_list args;
    va_start(args, format);
    PRINT_vstring(channel, format, args);
    va_end(args);
}

void PRINT_alert(const char *format, ...) {
    va_list args;
    va_start(args, format);
    PRINT_vstring(PRINT_ALERT, format, args);
    va_end(args);
}

// Numbers 0 and 1 act as group switches, so those two channels cannot be switched alone.
void PRINT_setchannelstate(int32_t channel, int32_t state) {
    setup();
    bool on = state != 0;
    if (channel == 0) {
        for (PRINTCHANNEL &c : printchannels) setenabled(c.flags, on);
    } else if (channel == 1) {
        for (PRINTCHANNEL &c : printchannels)
            if (c.flags & PRINT_LIBRARY) setenabled(c.flags, on);
    } else if (validchannel(channel)) {
        setenabled(printchannels[channel].flags, on);
    }
}

int32_t PRINT_getchannelstate(int32_t channel) {
    setup();
    return validchannel(channel) ? int32_t(printchannels[channel].flags & PRINT_ENABLED) : 0;
}

void PRINT_setchannelname(int32_t channel, const char *name) {
    setup();
    // Only the pointer is kept, so the string must outlive its use in the table.
    if (validchannel(channel)) printchannels[channel].name = name;
}

void PRINT_setdevicestate(int32_t device, int32_t state) {
    setup();
    // Only bit 0 counts here: a state of 2 disables a device, although it would enable a channel.
    if (validdevice(device) && printdevices[device].hook) setenabled(printdevices[device].flags, state & 1);
}

int32_t PRINT_getdevicestate(int32_t device) {
    setup();
    return validdevice(device) ? int32_t(printdevices[device].flags & PRINT_ENABLED) : 0;
}

PRINTDEVICE *PRINT_setdevicename(int32_t device, const char *name, PRINTHOOK hook) {
    setup();
    if (!validdevice(device)) return nullptr;
    printdevices[device].name = name;
    // A null hook leaves the enabled bit alone; printing skips the device until a hook is set.
    printdevices[device].hook = hook;
    return &printdevices[device];
}

void PRINT_todevice(int32_t device, int32_t channel, const char *text) {
    setup();
    // The text goes through whole, without the length limit of formatted printing, and the channel
    // number is not checked.
    if (validdevice(device) && printdevices[device].hook) printdevices[device].hook(channel, text);
}

void PRINT_debuggerfunc(int32_t, const char *text) { DEBUGGER_write(text); }
