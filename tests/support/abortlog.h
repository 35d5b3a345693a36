// Test support: an abort hook (for KOVAabortmessage) that keeps each
// message in ABORTLOG_text and returns instead of stopping the program.
#pragma once
#include <cstdarg>
#include <cstdio>
#include <string>

inline std::string ABORTLOG_text;

inline void ABORTLOG_record(const char *format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    ABORTLOG_text += text;
}
