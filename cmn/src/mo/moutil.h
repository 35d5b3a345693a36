// Small motion utilities: the left/right exchange of AI flags and string
// helpers.
#pragma once
#include <cstdint>

// Keeps bits 0, 9 and 10, exchanges bit 1 with bit 2 and bits 3-5 with bits
// 6-8, and clears every other bit.
int32_t MOFLAG_mirror(int32_t flags);
int32_t MOUTIL_strnicmp(const char *a, const char *b, int32_t n);
// Copies at most n characters and fills the rest of the n with zeros.
void MOUTIL_strncpy(char *dst, const char *src, int32_t n);
// Appends while the total length stays below n characters; always
// terminates.
void MOUTIL_strncat(char *dst, const char *src, int32_t n);
