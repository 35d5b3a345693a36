// 16-bit strings: arrays of 16-bit character codes ended by a 0 character.
// Positions and lengths count characters.  Characters are uint16_t, never
// wchar_t (32 bits on this host).
#pragma once
#include <cstdarg>
#include <cstdint>

enum : int32_t { USTR_NOTFOUND = 65535 };

// The number of characters before the terminator.
int32_t USTR_length(const uint16_t *s);
// Position of the first c, or USTR_NOTFOUND (also for an empty s).
int32_t USTR_findchar(const uint16_t *s, uint16_t c);
// First position at which sub occurs in s, or USTR_NOTFOUND; an empty sub is
// found at 0 unless s is empty.
int32_t USTR_find(const uint16_t *s, const uint16_t *sub);
// 0 for n < 1; else a[i] - b[i] at the first difference, at the end of a, or
// after n characters.
int32_t USTR_ncompare(const uint16_t *a, const uint16_t *b, int32_t n);
int32_t USTR_compare(const uint16_t *a, const uint16_t *b);
// Copies at most n characters, stopping at src's end, and always terminates:
// dst needs room for n + 1 characters.
void USTR_ncopy(uint16_t *dst, const uint16_t *src, int32_t n);
void USTR_copy(uint16_t *dst, const uint16_t *src);
// Widens a byte string, byte values 0-255 kept, with the terminator.
void USTR_copycstr(uint16_t *dst, const char *cstr);
// Copies format, replacing each "%1" by a and each "%2" by b (a null string
// inserts nothing); any other '%' is copied as it is.
void USTR_format2(uint16_t *dst, const uint16_t *format, const uint16_t *a, const uint16_t *b);
void USTR_format1(uint16_t *dst, const uint16_t *format, const uint16_t *a);

// printf-style formatting with a 16-bit format string.  Conversions: c
// (low 16 bits), C (low byte sign-extended), d i u o x X, p P (8 hex
// digits), f (fixed point, precision default 6), e E g G (the value
// truncated to an integer), s (16-bit string), S (byte string, bytes
// sign-extended), n (stores the count so far); any other character prints
// itself.  A precision is only read after '.' as '*' or a number starting
// with 1-9, so in "%.0f" the '0' is the conversion.  A number is built in a
// 127-character field: a wider width is cut to 127, and the leftmost
// characters of a number too long for the field (a %f of 1e300) are dropped.  Returns the address just past the terminator.
uint16_t *USTR_sprintf(uint16_t *dst, const uint16_t *format, ...);
uint16_t *USTR_vsprintf(uint16_t *dst, const uint16_t *format, va_list args);
// As USTR_sprintf, bounded: writes at most capacity - 1 characters and the
// terminator into dst (nothing for capacity < 1) and returns the length the
// whole text would have had, so a result >= capacity means it was cut.
int32_t USTR_snprintf(uint16_t *dst, int32_t capacity, const uint16_t *format, ...);
int32_t USTR_vsnprintf(uint16_t *dst, int32_t capacity, const uint16_t *format, va_list args);
