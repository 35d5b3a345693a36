// Exit list and the fatal abort path.
#pragma once
#include <cstdint>

typedef void (*EXITFN)();
typedef void (*ABORTHOOK)(const char *format, ...);

enum { KOVA_EXITS = 64 };

// The exit list: each slot holds a module's restore function or null.
extern EXITFN exitfunctions[KOVA_EXITS];

extern int32_t debugexit;            // when non-zero DEBUG_break traps
extern ABORTHOOK KOVAabortmessage;   // the abort hook; SYSTEM_abortmessage by default
extern const char *KOVAabortfilename;  // optional source location of an abort
extern int32_t KOVAabortlinenum;

// Stores fn in the first empty slot unless it is already listed; ignored when
// all slots are used.
void KOVA_addexit(EXITFN fn);
// Clears the first slot holding fn.
void KOVA_removeexit(EXITFN fn);
// Runs and clears the slots from the last to the first, so the module set up
// last is undone first.
void KOVA_restore();
// KOVA_restore, then the break trap.
[[noreturn]] void KOVA_exit();

// Traps when debugexit is non-zero, else returns.
void DEBUG_break();

// The fatal path: formats the message (at most 511 characters) and hands it to
// KOVAabortmessage with the format "%s".
void KOVA_abortmessage(const char *format, ...) __attribute__((format(printf, 1, 2)));
// The end of a run that the user can mend (a missing or bad data file, a
// setting out of range): the message goes to the abort hook as with
// KOVA_abortmessage, but the default hook then ends the program with status 1
// after the exit list instead of stopping at the break trap, which stays for
// the program's own faults.  Returns when the hook does.
void KOVA_failmessage(const char *format, ...) __attribute__((format(printf, 1, 2)));
// The default abort hook: prints "ERROR: <message>" (and the source location
// when one is set) on the alert channel, then KOVA_exit, or for a
// KOVA_failmessage the exit list and the end with status 1.
[[noreturn]] void SYSTEM_abortmessage(const char *format, ...) __attribute__((format(printf, 1, 2)));
