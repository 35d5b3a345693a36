// Conversions between 8-bit text, 16-bit text and Shift-JIS, a few 16-bit
// string operations, the rotating scratch buffers for converted literals
// and the keyboard code table.  Main thread only: the buffers are shared.
#pragma once
#include <cstdint>

enum { FESTR_BUFFERS = 8, FESTR_BUFFERCHARS = 256, VZSTR_U2ABYTES = 512, VZSTR_KEYCODES = 256 };

// The rotating buffers and the next one to hand out (0 to 7).
extern uint16_t festr_buffer[FESTR_BUFFERS][FESTR_BUFFERCHARS];
extern int32_t strBufferCount;
// Keyboard code -> character, rebuilt from the keyboard map file.
extern uint16_t scTOUincode[VZSTR_KEYCODES];
// The keyboard map file of each language.
extern const char *const ucoderefs[14];

// Each byte (unsigned) becomes one character, at most max of them, then a 0:
// out needs max + 1 characters.  A null or empty text, or max below 1, gives
// an empty result.
void VZSTR_ansii2unicode(const char *text, uint16_t *out, int32_t max);
// The low byte of each character, at most max of them, then a NUL.
void VZSTR_unicode2ansii(const uint16_t *text, char *out, int32_t max);
// The full-width Shift-JIS code of a printable character (32 to 126), else 0.
uint16_t VZSTR_ascii2sjis(int32_t c);
// The Shift-JIS code of each character's low byte (at most max), stored
// with its bytes swapped so the lead byte comes first in memory, then a 0.
void VZSTR_unicode2sjis(const uint16_t *text, uint16_t *out, int32_t max);

// An 8-bit text (up to 255 characters; more are cut) converted into the next
// rotating buffer; valid until eight further buffers are handed out.
uint16_t *FESUB_A2U(const char *text);
// The next rotating buffer, emptied.
uint16_t *FESUB_getNextFreeBuffer();
// A 16-bit text as 8-bit text (at most 511 characters) in a buffer of its
// own, valid until the next call.
char *VZSTR_U2A(const uint16_t *text);

// In place: high byte 0 becomes 0x0F, and back.
void VZSTR_encodeUString(uint16_t *text);
void VZSTR_unEncodeUString(uint16_t *text);
// The same on the first n characters (at most 255) through a rotating
// buffer; characters after them are left alone.
void VZSTR_encodeUStringN(uint16_t *text, int32_t n);
void VZSTR_unEncodeUStringN(uint16_t *text, int32_t n);

// The table's character for codes 32 to 255, else 0.
uint16_t VZSTR_scodeTOUnicode(int32_t code);
// Rebuilds the keyboard code table from the language's keyboard map file:
// lines of a decimal code, two tabs and the character it produces, up to
// "END" (or the end of the file); unlisted codes give '?'.
void VZSTR_initVKeyConversionTables(int32_t language);

uint16_t *VZSTR_strcat(uint16_t *dest, const uint16_t *src);
// 0 and nothing done when the two lengths together reach n or more.
uint16_t *VZSTR_strncat(uint16_t *dest, const uint16_t *src, int32_t n);
// Copies at most n characters and fills the rest of the n with 0 (no
// terminator when src has n or more; nothing for n below 1).
uint16_t *VZSTR_strncpy(uint16_t *dest, const uint16_t *src, int32_t n);
// The last c before the terminator, or 0.
uint16_t *VZSTR_strrchr(const uint16_t *text, uint16_t c);
uint16_t *VZSTR_strrev(uint16_t *text);
