// Exit list and the fatal abort path.
#include "core/kova.h"

#include <cstdarg>
#include <cstdio>

#include "core/print.h"
#include "platform/cpu/cputrap.h"
#include "platform/kernel/kernel.h"

EXITFN exitfunctions[KOVA_EXITS];
int32_t debugexit = 0;
ABORTHOOK KOVAabortmessage = SYSTEM_abortmessage;
const char *KOVAabortfilename = nullptr;
int32_t KOVAabortlinenum = 0;

namespace {

enum { ABORT_MAXTEXT = 512 };

// Set while the abort hook handles a KOVA_failmessage.
bool mendable = false;

void formatabort(char (&text)[ABORT_MAXTEXT], const char *format, va_list args) {
    text[0] = '\0';
    if (format) std::vsnprintf(text, sizeof text, format, args);
}

// Hands the message to the abort hook as a text, never as a format.
void tohook(const char *format, va_list args) {
    char text[ABORT_MAXTEXT];
    formatabort(text, format, args);
    KOVAabortmessage("%s", text);
}

}  // namespace

void KOVA_addexit(EXITFN fn) {
    for (EXITFN slot : exitfunctions)
        if (slot == fn) return;
    for (EXITFN &slot : exitfunctions) {
        if (!slot) {
            slot = fn;
            return;
        }
    }
}

void KOVA_removeexit(EXITFN fn) {
    for (EXITFN &slot : exitfunctions) {
        if (slot == fn) {
            slot = nullptr;
            return;
        }
    }
}

void KOVA_restore() {
    for (int32_t i = KOVA_EXITS - 1; i >= 0; i--) {
        // The slot is emptied before its function runs, so that a restore
        // function that aborts (and so restores again) is not run a second time.
        EXITFN fn = exitfunctions[i];
        exitfunctions[i] = nullptr;
        if (fn) fn();
    }
}

void KOVA_exit() {
    KOVA_restore();
    CPUTRAP_break();
}

void DEBUG_break() {
    if (debugexit) CPUTRAP_break();
}

void KOVA_abortmessage(const char *format, ...) {
    va_list args;
    va_start(args, format);
    tohook(format, args);
    va_end(args);
}

void KOVA_failmessage(const char *format, ...) {
    va_list args;
    va_start(args, format);
    mendable = true;
    tohook(format, args);
    mendable = false;
    va_end(args);
}

void SYSTEM_abortmessage(const char *format, ...) {
    char text[ABORT_MAXTEXT];
    va_list args;
    va_start(args, format);
    formatabort(text, format, args);
    va_end(args);
    PRINT_string(PRINT_ALERT, "ERROR: %s", text);
    if (KOVAabortfilename) PRINT_string(PRINT_ALERT, "FILE %s LINE %d\n", KOVAabortfilename, static_cast<int>(KOVAabortlinenum));
    // An exit function that fails in its turn is a fault of the program.
    const bool quit = mendable;
    mendable = false;
    if (!quit) KOVA_exit();
    KOVA_restore();
    KERNEL_exit(1);
}
