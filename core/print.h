// Exit list, debug print channels and devices, aborts, processor
// information and the Shell sort used by the computer players.
#pragma once
#include <cstdarg>
#include <cstdint>

typedef void (*EXITFN)();
typedef void (*PRINTHOOK)(int32_t channel, const char *text);
typedef void (*ABORTHOOK)(const char *format, ...);

struct PRINTCHANNEL {
    const char *name;
    uint32_t flags;  // bit 0 enabled, bit 1 library channel
};

struct PRINTDEVICE {
    const char *name;
    PRINTHOOK hook;
    uint32_t flags;  // bit 0 enabled
};

struct CPUINFO {
    uint32_t hz;
    uint32_t reserved;
    char name[10];
};

enum { PRINT_CHANNELS = 64, PRINT_DEVICES = 8, PRINT_MAXTEXT = 8192 };

extern int32_t PRINTinitialized;
extern int32_t debugexit;
extern ABORTHOOK KOVAabortmessage;
extern const char *KOVAabortfilename;
extern int32_t KOVAabortlinenum;
extern const uint32_t CPUhz;

void KOVA_addexit(EXITFN fn);
void KOVA_removeexit(EXITFN fn);
void KOVA_restore();
[[noreturn]] void KOVA_exit();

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
void DEBUG_break();

void KOVA_abortmessage(const char *format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void SYSTEM_abortmessage(const char *format, ...);

uint32_t CPU_detect();
const CPUINFO *CPU_getinfo();

void SORT_shell(int32_t n, int32_t *keys, int32_t *values);
