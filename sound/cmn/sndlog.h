// The shared call log of the program's stand-ins, when the program links it:
// the sound library's own stand-ins record their calls there and read
// scripted results from it.  The references are weak, so the library links
// without it and its stand-ins then record nothing.
#pragma once
#include <cstdint>

void CALLLOG_add(const char *format, ...) __attribute__((weak, format(printf, 1, 2)));
void CALLLOG_tally(const char *format, ...) __attribute__((weak, format(printf, 1, 2)));
int32_t CALLLOG_result(const char *name, int32_t fallback) __attribute__((weak));

// The scripted result for name, else fallback.
inline int32_t SNDLOG_result(const char *name, int32_t fallback) {
    return CALLLOG_result ? CALLLOG_result(name, fallback) : fallback;
}
