#include "vexo/include/cmn/vexo/print.h"

#include <cstdio>

namespace {
VEXO::PrintHandler handler;
int verbosity = 10;
}  // namespace

namespace VEXO {
int PrintVaList(const char *format, va_list arguments) {
    if (handler) return handler(format, arguments);
    return vfprintf(stdout, format, arguments);
}

int Print(const char *format, ...) {
    va_list arguments;
    va_start(arguments, format);
    int result = PrintVaList(format, arguments);
    va_end(arguments);
    return result;
}

int PrintMessage(int level, const char *format, ...) {
    if (level > verbosity) return 0;
    va_list arguments;
    va_start(arguments, format);
    int result = PrintVaList(format, arguments);
    va_end(arguments);
    return result;
}

void SetPrintHandler(PrintHandler newHandler) { handler = newHandler; }
void SetPrintVerboseness(int level) { verbosity = level; }
}  // namespace VEXO
