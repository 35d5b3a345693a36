#include "lib/sgr/sgrd.h"

#include <cstdarg>
#include <cstdio>

namespace {
SGRDTEXT kept[SGRD_KEPT];
int32_t total = 0;  // texts put since the last clear
char lines[SGRD_KEPT][SGRD_TEXTBYTES];
int32_t lineTotal = 0;  // messages since the last clear
int32_t consoleFlags = 0;
}  // namespace

void SGRD_text(float x, float y, const char *format, ...) {
    SGRDTEXT &t = kept[total % SGRD_KEPT];
    t.x = x;
    t.y = y;
    va_list args;
    va_start(args, format);
    std::vsnprintf(t.text, sizeof t.text, format, args);
    va_end(args);
    total++;
}

int32_t SGRD_textcount() { return total < SGRD_KEPT ? total : SGRD_KEPT; }

const SGRDTEXT *SGRD_gettext(int32_t index) {
    if (index < 0 || index >= SGRD_textcount()) return nullptr;
    int32_t oldest = total < SGRD_KEPT ? 0 : total - SGRD_KEPT;
    return &kept[(oldest + index) % SGRD_KEPT];
}

void SGRD_cleartexts() { total = 0; }

void SGRD_console(const char *format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(lines[lineTotal % SGRD_KEPT], SGRD_TEXTBYTES, format, args);
    va_end(args);
    lineTotal++;
}

int32_t SGRD_consolecount() { return lineTotal < SGRD_KEPT ? lineTotal : SGRD_KEPT; }

const char *SGRD_getconsole(int32_t index) {
    if (index < 0 || index >= SGRD_consolecount()) return nullptr;
    int32_t oldest = lineTotal < SGRD_KEPT ? 0 : lineTotal - SGRD_KEPT;
    return lines[(oldest + index) % SGRD_KEPT];
}

void SGRD_clearconsole() { lineTotal = 0; }
void SGRD_render() {}
int32_t SGRD_getConsoleFlags() { return consoleFlags; }
void SGRD_setConsoleFlags(int32_t flags) { consoleFlags = flags; }
