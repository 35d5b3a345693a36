// The library's message output: every diagnostic goes through PrintMessage,
// printed when its level is at most the verbosity (10 unless set), through a
// replaceable handler or else to standard output.
#pragma once
#include <cstdarg>

namespace VEXO {
typedef int (*PrintHandler)(const char *format, va_list arguments);

// Prints when level <= verbosity; returns the output's result, else 0.
int PrintMessage(int level, const char *format, ...) __attribute__((format(printf, 2, 3)));
// The same output without the level test.
int Print(const char *format, ...) __attribute__((format(printf, 1, 2)));
int PrintVaList(const char *format, va_list arguments);
// Null restores standard output.
void SetPrintHandler(PrintHandler handler);
void SetPrintVerboseness(int level);
}  // namespace VEXO
