/*
 * Sends debugger text to one chosen stream and flushes it after each write. The public calls take
 * the lock, then use the shared stream pointers through helpers that expect it to be held. The
 * first write picks the stream from the environment if none is chosen yet.
 */
#include "platform/debugger/debugger.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

std::mutex lock;
FILE *output = nullptr;     // null until chosen
FILE *ownedfile = nullptr;  // the file opened for "file:<path>", if any

int select(const char *setting) {
    FILE *next;
    FILE *opened = nullptr;
    if (std::strcmp(setting, "stdout") == 0) {
        next = stdout;
    } else if (std::strcmp(setting, "stderr") == 0) {
        next = stderr;
    } else if (std::strncmp(setting, "file:", 5) == 0 && setting[5] != '\0') {
        opened = std::fopen(setting + 5, "w");
        if (!opened) return -2;
        next = opened;
    } else {
        return -1;
    }
    // The old file is closed only after a new choice has succeeded. The standard streams are never
    // stored in ownedfile, so they are not closed here.
    if (ownedfile) std::fclose(ownedfile);
    ownedfile = opened;
    output = next;
    return 1;
}

int selectfromenvironment() {
    const char *setting = std::getenv("QURO_DEBUG_OUTPUT");
    if (!setting || !*setting) setting = "stdout";
    int result = select(setting);
    if (result < 0) {
        output = stdout;
        std::fprintf(stderr, "QURO_DEBUG_OUTPUT: cannot use \"%s\"; debugger output goes to stdout\n", setting);
    }
    return result;
}

}  // namespace

int DEBUGGER_setoutput(const char *setting) {
    std::lock_guard<std::mutex> guard(lock);
    return setting ? select(setting) : selectfromenvironment();
}

void DEBUGGER_write(const char *text) {
    std::lock_guard<std::mutex> guard(lock);
    if (!output) selectfromenvironment();
    std::fputs(text, output);
    std::fflush(output);
}
