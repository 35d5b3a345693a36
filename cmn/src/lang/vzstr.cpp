/*
 * Converts text between 8-bit, 16-bit and Shift-JIS forms, maps keyboard codes to characters and
 * supplies small 16-bit string helpers. Temporary 16-bit text comes from a ring of shared buffers
 * that FESUB_A2U and FESUB_getNextFreeBuffer advance together, and the two counted encoding calls
 * draw their scratch copy from it too. The keyboard table has to be filled by
 * VZSTR_initVKeyConversionTables before VZSTR_scodeTOUnicode gives useful answers. None of the
 * shared buffers is locked.
 */
#include "cmn/src/lang/vzstr.h"

#include <cstring>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/feres.h"
#include "core/mem.h"
#include "core/ustr.h"

// A handed-out buffer stays intact until the ring comes round: the FESTR_BUFFERS-th request after
// it overwrites it. Callers that keep a text longer must copy it.
uint16_t festr_buffer[FESTR_BUFFERS][FESTR_BUFFERCHARS];
int32_t strBufferCount;
uint16_t scTOUincode[VZSTR_KEYCODES];

const char *const ucoderefs[14] = {
    "engkdb.txt", "engkdb.txt", "engkdb.txt", "engkdb.txt", "engkdb.txt", "engkdb.txt", "engkdb.txt",
    "engkdb.txt", "engkdb.txt", "engkdb.txt", "engkdb.txt", "engkdb.txt", "engkdb.txt", "engkdb.txt",
};

namespace {

// Kept apart from the rotating buffers so that it never overwrites a live
// FESUB_A2U result.
char u2aBuffer[VZSTR_U2ABYTES];

struct SJISRANGE {
    uint16_t code;   // Shift-JIS code of the first character
    uint8_t first;   // the first 8-bit character
    uint8_t count;
};

const SJISRANGE ascii_table[3] = {{0x824F, '0', 10}, {0x8260, 'A', 26}, {0x8281, 'a', 26}};

const SJISRANGE ascii_special[33] = {
    {0x8140, ' ', 1},  {0x8149, '!', 1}, {0x8168, '"', 1}, {0x8194, '#', 1}, {0x8190, '$', 1},  {0x8193, '%', 1},
    {0x8195, '&', 1},  {0x8166, '\'', 1}, {0x8169, '(', 1}, {0x816A, ')', 1}, {0x8196, '*', 1}, {0x817B, '+', 1},
    {0x8143, ',', 1},  {0x817C, '-', 1}, {0x8144, '.', 1}, {0x815E, '/', 1}, {0x8146, ':', 1},  {0x8147, ';', 1},
    {0x8171, '<', 1},  {0x8181, '=', 1}, {0x8172, '>', 1}, {0x8148, '?', 1}, {0x8197, '@', 1},  {0x816D, '[', 1},
    {0x818F, '\\', 1}, {0x816E, ']', 1}, {0x814F, '^', 1}, {0x8151, '_', 1}, {0x8165, '`', 1},  {0x816F, '{', 1},
    {0x8162, '|', 1},  {0x8170, '}', 1}, {0x8150, '~', 1},
};

// The offset within a row carries over to the code: 'C' is two past 'A', so it gives 0x8260 + 2 =
// 0x8262. Zero means no row covers the character.
uint16_t sjisFrom(const SJISRANGE *rows, int32_t n, int32_t c) {
    for (int32_t i = 0; i < n; i++)
        if (c >= rows[i].first && c < rows[i].first + rows[i].count)
            return static_cast<uint16_t>(rows[i].code + (c - rows[i].first));
    return 0;
}

bool isDigit(uint16_t c) { return c >= '0' && c <= '9'; }

// Copies the first n characters of from (stopping at its end) over to,
// without a terminator, so that what follows them in to is kept.
void copyBack(uint16_t *to, const uint16_t *from, int32_t n) {
    for (int32_t i = 0; i < n && from[i]; i++) to[i] = from[i];
}

// The upper limit leaves the last element of a ring buffer free for the terminator; a negative
// count becomes 0.
int32_t clampN(int32_t n) { return n < 0 ? 0 : n > FESTR_BUFFERCHARS - 1 ? FESTR_BUFFERCHARS - 1 : n; }

}  // namespace

// max does not count the terminator, so out needs room for max + 1 characters. Null text gives an
// empty string.
void VZSTR_ansii2unicode(const char *text, uint16_t *out, int32_t max) {
    int32_t i = 0;
    if (text)
        for (; i < max && text[i]; i++) out[i] = static_cast<unsigned char>(text[i]);
    out[i] = 0;
}

void VZSTR_unicode2ansii(const uint16_t *text, char *out, int32_t max) {
    int32_t i = 0;
    // The high byte is dropped, so a character marked by VZSTR_encodeUString comes back plain:
    // 0x0F41 gives 'A'.
    if (text)
        for (; i < max && text[i]; i++) out[i] = static_cast<char>(text[i] & 0xFF);
    out[i] = 0;
}

uint16_t VZSTR_ascii2sjis(int32_t c) {
    if (c < 32 || c > 126) return 0;
    uint16_t code = sjisFrom(ascii_table, 3, c);
    return code ? code : sjisFrom(ascii_special, 33, c);
}

void VZSTR_unicode2sjis(const uint16_t *text, uint16_t *out, int32_t max) {
    int32_t i = 0;
    for (; i < max && text[i]; i++) {
        uint16_t code = VZSTR_ascii2sjis(text[i] & 0xFF);
        // The bytes are swapped so that a little-endian machine stores the lead byte first: 'A' is
        // 0x8260, becomes 0x6082 and lies in memory as 82 60.
        out[i] = static_cast<uint16_t>(code >> 8 | code << 8);
    }
    out[i] = 0;
}

uint16_t *FESUB_getNextFreeBuffer() {
    uint16_t *buffer = festr_buffer[strBufferCount];
    strBufferCount = (strBufferCount + 1) % FESTR_BUFFERS;
    // Clearing the whole buffer means a copy of up to FESTR_BUFFERCHARS - 1 characters ends in a
    // zero, whatever an earlier user left there.
    std::memset(buffer, 0, sizeof festr_buffer[0]);
    return buffer;
}

uint16_t *FESUB_A2U(const char *text) {
    uint16_t *buffer = festr_buffer[strBufferCount];
    strBufferCount = (strBufferCount + 1) % FESTR_BUFFERS;
    VZSTR_ansii2unicode(text, buffer, FESTR_BUFFERCHARS - 1);
    return buffer;
}

char *VZSTR_U2A(const uint16_t *text) {
    VZSTR_unicode2ansii(text, u2aBuffer, VZSTR_U2ABYTES - 1);
    return u2aBuffer;
}

// Marks 8-bit characters with the high byte 0x0F, so 0x0041 becomes 0x0F41. Characters that
// already have a high byte are skipped, which makes a second pass change nothing.
void VZSTR_encodeUString(uint16_t *text) {
    for (; *text; text++)
        if ((*text & 0xFF00) == 0) *text = static_cast<uint16_t>(*text | 0x0F00);
}

void VZSTR_unEncodeUString(uint16_t *text) {
    for (; *text; text++)
        if ((*text & 0xFF00) == 0x0F00) *text = static_cast<uint16_t>(*text & 0x00FF);
}

// The work is done on a copy cut at n characters because VZSTR_encodeUString runs to a terminator;
// applied to text directly, it would go on past n. Uses up one ring buffer.
void VZSTR_encodeUStringN(uint16_t *text, int32_t n) {
    n = clampN(n);
    uint16_t *copy = FESUB_getNextFreeBuffer();
    USTR_ncopy(copy, text, n);
    VZSTR_encodeUString(copy);
    copyBack(text, copy, n);
}

void VZSTR_unEncodeUStringN(uint16_t *text, int32_t n) {
    n = clampN(n);
    uint16_t *copy = FESUB_getNextFreeBuffer();
    USTR_ncopy(copy, text, n);
    VZSTR_unEncodeUString(copy);
    copyBack(text, copy, n);
}

// Codes below 32 give 0 even if the file mapped them.
uint16_t VZSTR_scodeTOUnicode(int32_t code) { return code >= 32 && code <= 255 ? scTOUincode[code] : 0; }

void VZSTR_initVKeyConversionTables(int32_t language) {
    if (language < 0 || language >= 14) return;
    const uint16_t *text = static_cast<const uint16_t *>(FERES_loadFileadraPath(0, ucoderefs[language], 0, 0, 1));
    // Filled before the null test, so a missing file, like a code the file does not list, gives
    // '?' and not the mapping of an earlier language.
    for (uint16_t &entry : scTOUincode) entry = '?';
    if (!text) return;
    // The scan stops at "END" or, for a file without it, at the file's end.
    int32_t n = MEM_size(text) / 2;
    for (int32_t i = 0; i < n;) {
        if (i + 3 <= n && text[i] == 'E' && text[i + 1] == 'N' && text[i + 2] == 'D') break;
        if (!isDigit(text[i])) {
            i++;
            continue;
        }
        int32_t j = i;
        while (j < n && isDigit(text[j])) j++;
        // An entry is a digit run, two tabs and one character: "65", two tabs and 'A' store 'A' at
        // index 65. The test on j + 2 keeps the read of that character inside the file.
        if (j + 2 < n && text[j] == '\t' && text[j + 1] == '\t') {
            // Runs of more than ten digits are far above the table anyway.
            int32_t code = VZSTR_KEYCODES;
            if (j - i <= 10) {
                // Room for ten digits and the terminator.
                uint16_t digits[11];
                USTR_ncopy(digits, text + i, j - i);
                code = FESUB_VZCHAR_atol(digits);
            }
            if (code >= 0 && code < VZSTR_KEYCODES) scTOUincode[code] = text[j + 2];
            // Stops on the mapped character and not after it, so a mapped digit is scanned again
            // as a run of its own; it is dropped unless two tabs follow it.
            j += 2;
        }
        i = j;
    }
    FERES_purgememadr(const_cast<uint16_t *>(text));
}

uint16_t *VZSTR_strcat(uint16_t *dest, const uint16_t *src) {
    USTR_copy(dest + USTR_length(dest), src);
    return dest;
}

uint16_t *VZSTR_strncat(uint16_t *dest, const uint16_t *src, int32_t n) {
    // n is the full size of dest including the terminator: lengths 3 and 4 fit n = 8 but not n =
    // 7. When they do not fit, dest is left untouched and null is returned.
    if (USTR_length(dest) + USTR_length(src) >= n) return nullptr;
    return VZSTR_strcat(dest, src);
}

uint16_t *VZSTR_strncpy(uint16_t *dest, const uint16_t *src, int32_t n) {
    int32_t i = 0;
    for (; i < n && src[i]; i++) dest[i] = src[i];
    // The rest of dest up to n is zeroed. A src of n or more characters fills dest completely and
    // leaves it without a terminator.
    for (; i < n; i++) dest[i] = 0;
    return dest;
}

// The terminator is not searched, so looking for 0 gives null, as does a character that does not
// occur.
uint16_t *VZSTR_strrchr(const uint16_t *text, uint16_t c) {
    const uint16_t *last = nullptr;
    for (; *text; text++)
        if (*text == c) last = text;
    return const_cast<uint16_t *>(last);
}

uint16_t *VZSTR_strrev(uint16_t *text) {
    int32_t n = USTR_length(text);
    // With empty text j starts at -1 and the loop does not run; with an odd length the middle
    // character stays where it is.
    for (int32_t i = 0, j = n - 1; i < j; i++, j--) {
        uint16_t t = text[i];
        text[i] = text[j];
        text[j] = t;
    }
    return text;
}
