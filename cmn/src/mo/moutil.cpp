// Small motion utilities.
#include "cmn/src/mo/moutil.h"

#include "cmn/src/util/intmath.h"

int32_t MOFLAG_mirror(int32_t flags) {
    // Flags 0x0A (bits 1 and 3) become 0x44 (bits 2 and 6), and mirroring 0x44 gives 0x0A again.
    return (flags & 0x601) | (flags & 0x2) << 1 | (flags & 0x4) >> 1 | (flags & 0x38) << 3 | (flags & 0x1C0) >> 3;
}

int32_t MOUTIL_strnicmp(const char *a, const char *b, int32_t n) { return strnicmp(a, b, n); }

// No terminator is written when src has n or more characters.
void MOUTIL_strncpy(char *dst, const char *src, int32_t n) {
    int32_t i = 0;
    for (; i < n && src[i]; i++) dst[i] = src[i];
    for (; i < n; i++) dst[i] = 0;
}

void MOUTIL_strncat(char *dst, const char *src, int32_t n) {
    int32_t len = 0;
    while (dst[len]) len++;
    while (*src && len + 1 < n) dst[len++] = *src++;
    if (len < n) dst[len] = 0;
}
