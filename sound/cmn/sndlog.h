// The shared call log of the program's stand-ins, when the program links it:
// the sound library's own stand-ins record their calls there.  The
// references are weak, so the library links without it and its stand-ins
// then record nothing.
#pragma once
#include <cstdint>

void CALLLOG_add(const char *format, ...) __attribute__((weak, format(printf, 1, 2)));
void CALLLOG_tally(const char *format, ...) __attribute__((weak, format(printf, 1, 2)));
