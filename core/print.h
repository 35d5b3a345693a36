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

extern int32_t PRINTinitialized;

void PRINT_init();
void PRINT_restore();
void PRINT_string(int32_t channel, const char *format, ...) __attribute__((format(printf, 2, 3)));
// The channel-less form prints on channel 2 ("alert").
void PRINT_alert(const char *format, ...) __attribute__((format(printf, 1, 2)));
void PRINT_vstring(int32_t channel, const char *format, va_list args);
void PRINT_setchannelstate(int32_t channel, int32_t state);
int32_t PRINT_getchannelstate(int32_t channel);
void PRINT_setchannelname(int32_t channel, const char *name);
void PRINT_setdevicestate(int32_t device, int32_t state);
int32_t PRINT_getdevicestate(int32_t device);
PRINTDEVICE *PRINT_setdevicename(int32_t device, const char *name, PRINTHOOK hook);
void PRINT_todevice(int32_t device, int32_t channel, const char *text);
void PRINT_debuggerfunc(int32_t channel, const char *text);
