// Exit list and the fatal abort path.
#pragma once
#include <cstdint>

typedef void (*EXITFN)();
typedef void (*ABORTHOOK)(const char *format, ...);

extern int32_t debugexit;
extern ABORTHOOK KOVAabortmessage;
extern const char *KOVAabortfilename;
extern int32_t KOVAabortlinenum;

void KOVA_addexit(EXITFN fn);
void KOVA_removeexit(EXITFN fn);
void KOVA_restore();
[[noreturn]] void KOVA_exit();

void DEBUG_break();

void KOVA_abortmessage(const char *format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void SYSTEM_abortmessage(const char *format, ...);
