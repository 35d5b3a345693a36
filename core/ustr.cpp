/*
 * Measures, searches, compares, copies and formats 16-bit strings that end in a 0 character.
 * USTR_vsprintf parses each directive into a CONVDIRECTIVE; numbers are then built backwards in a
 * NUMFIELD, and finishNumber adds sign, prefix and padding and copies them out. USTR_vsnprintf has
 * a parser of its own: it rewrites a number or character directive, formats it alone through
 * USTR_sprintf, and passes the result to BOUNDEDOUT, which counts all characters but stores only
 * those that fit. Directive syntax therefore lives in two places, and a change to one parser has
 * to be matched in the other.
 */
#include "core/ustr.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int32_t USTR_length(const uint16_t *s) {
    int32_t n = 0;
    while (s[n]) n++;
    return n;
}

int32_t USTR_findchar(const uint16_t *s, uint16_t c) {
    for (int32_t i = 0; s[i]; i++)
        if (s[i] == c) return i;
    return USTR_NOTFOUND;
}

int32_t USTR_find(const uint16_t *s, const uint16_t *sub) {
    int32_t n = USTR_length(sub);
    // The comparison cannot run past the end of s: the terminator of s differs from the nonzero
    // character of sub at that place, which ends it. An empty sub gives n = 0 and so matches at
    // once.
    for (int32_t i = 0; s[i]; i++)
        if (USTR_ncompare(s + i, sub, n) == 0) return i;
    return USTR_NOTFOUND;
}

int32_t USTR_ncompare(const uint16_t *a, const uint16_t *b, int32_t n) {
    for (int32_t i = 0; i < n; i++) {
        // Both codes are widened to 32 bits before subtracting, so the difference cannot overflow
        // and the order is by unsigned character code.
        int32_t d = static_cast<int32_t>(a[i]) - static_cast<int32_t>(b[i]);
        // With d at 0, a zero in a means b ended here too, so the strings are equal and nothing
        // beyond the terminators is read.
        if (d != 0 || a[i] == 0) return d;
    }
    return 0;
}

int32_t USTR_compare(const uint16_t *a, const uint16_t *b) { return USTR_ncompare(a, b, 0x7FFFFFFF); }

void USTR_ncopy(uint16_t *dst, const uint16_t *src, int32_t n) {
    int32_t i = 0;
    // The count is tested before src is read, so src needs no terminator within its first n
    // characters. For n < 1 only the terminator is written.
    for (; i < n && src[i]; i++) dst[i] = src[i];
    dst[i] = 0;
}

void USTR_copy(uint16_t *dst, const uint16_t *src) { USTR_ncopy(dst, src, 0x7FFFFFFF); }

void USTR_copycstr(uint16_t *dst, const char *cstr) {
    // Reading through unsigned char keeps byte 0xE9 as 0x00E9. The C and S conversions sign-extend
    // instead and make it 0xFFE9.
    const unsigned char *s = reinterpret_cast<const unsigned char *>(cstr);
    while ((*dst++ = *s++) != 0) {
    }
}

void USTR_format2(uint16_t *dst, const uint16_t *format, const uint16_t *a, const uint16_t *b) {
    while (*format) {
        // Looking at format[1] is within bounds because format[0] is not the terminator; a '%' at
        // the very end sees the 0 and is copied as text.
        if (format[0] == '%' && (format[1] == '1' || format[1] == '2')) {
            const uint16_t *insert = format[1] == '1' ? a : b;
            // Inserted text goes straight to dst and is not scanned again, so a "%2" inside a
            // stays as it is. With a = "x" and b = "yz", the format "%2-%1" gives "yz-x".
            for (; insert && *insert; insert++) *dst++ = *insert;
            format += 2;
        } else {
            *dst++ = *format++;
        }
    }
    *dst = 0;
}

void USTR_format1(uint16_t *dst, const uint16_t *format, const uint16_t *a) {
    static const uint16_t empty[1] = {0};
    USTR_format2(dst, format, a, empty);
}

namespace {

// A number is built from the right in this field; pushes into a full field
// are dropped, so nothing is ever written outside it.
enum { NUMFIELD_SIZE = 127 };

struct NUMFIELD {
    uint16_t chars[NUMFIELD_SIZE];
    // Index of the leftmost character in use; the text occupies start to NUMFIELD_SIZE - 1 without
    // a terminator, so its length has to come from length().
    int32_t start = NUMFIELD_SIZE;
    void push(uint16_t c) {
        if (start > 0) chars[--start] = c;
    }
    int32_t length() const { return NUMFIELD_SIZE - start; }
};

struct CONVDIRECTIVE {
    bool left = false, sign = false, space = false, alt = false, zero = false;
    int32_t width = 0;
    // Only outputFixed uses the precision; the integer conversions ignore it, so "%.5d" adds no
    // zeros.
    int32_t precision = 6;
};

void pushDigits(NUMFIELD &f, uint32_t value, uint32_t base, bool upper) {
    const char *digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    // Pushing goes leftwards, so the lowest digit comes first. The test at the end of the loop
    // makes the value 0 yield one "0".
    do {
        f.push(static_cast<uint16_t>(digits[value % base]));
        value /= base;
    } while (value);
}

// Zero padding, sign, prefix, padding and the copy out, once the digits are
// in the field.  signum is -1, 0 or 1 for the decimal signed conversions and
// unused for the others.
uint16_t *finishNumber(uint16_t *out, NUMFIELD &f, const CONVDIRECTIVE &sp, bool isSigned, int32_t signum,
                       uint32_t base) {
    // Zeros fill the width before sign and prefix are pushed, so those come on top of it: "%05d"
    // of -42 gives "-00042", six characters.
    if (sp.zero && !sp.left)
        while (f.length() < sp.width) f.push('0');
    if (isSigned) {
        if (signum < 0)
            f.push('-');
        else if (sp.sign)
            f.push(signum > 0 ? '+' : ' ');
        if (signum >= 0 && sp.space && !sp.sign) f.push(' ');
    }
    if (sp.alt) {
        if (base == 8) {
            f.push('0');
        } else if (base == 16) {
            // Pushed in reverse to read "0x". The prefix is lower case for X as well, and a value
            // of 0 also gets it.
            f.push('x');
            f.push('0');
        }
    }
    // After zero padding the field is already at least width long, so this loop then adds nothing.
    // It ends only because width is at most the field size: a full field drops pushes and its
    // length stops growing.
    if (!sp.left)
        while (f.length() < sp.width) f.push(sp.zero ? '0' : ' ');
    int32_t n = f.length();
    std::memcpy(out, f.chars + f.start, static_cast<size_t>(n) * sizeof(uint16_t));
    out += n;
    // Left-justified padding is written directly to the output, after the number, and is made of
    // spaces even when the '0' flag is set.
    if (sp.left)
        for (; n < sp.width; n++) *out++ = ' ';
    return out;
}

uint16_t *outputSigned(uint16_t *out, const CONVDIRECTIVE &sp, int32_t value) {
    NUMFIELD f;
    // Negating in unsigned arithmetic gives the lowest value, -2147483648, its magnitude
    // 2147483648, which a signed negation could not represent.
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    pushDigits(f, magnitude, 10, false);
    return finishNumber(out, f, sp, true, value < 0 ? -1 : value > 0 ? 1 : 0, 10);
}

uint16_t *outputUnsigned(uint16_t *out, const CONVDIRECTIVE &sp, uint32_t value, uint32_t base, bool upper) {
    NUMFIELD f;
    pushDigits(f, value, base, upper);
    return finishNumber(out, f, sp, false, 0, base);
}

// Fixed point through fcvt_r of the magnitude: the integer digits (none when
// the conversion gives none), a point and exactly precision decimals.
uint16_t *outputFixed(uint16_t *out, const CONVDIRECTIVE &sp, double value) {
    int32_t precision = sp.precision < 0 ? 0 : sp.precision > NUMFIELD_SIZE ? NUMFIELD_SIZE : sp.precision;
    // Room for the 309 integer digits of the largest double and the decimals.
    char digits[320 + NUMFIELD_SIZE];
    int decpt = 0, negative = 0;
    if (fcvt_r(std::fabs(value), precision, &decpt, &negative, digits, sizeof digits) != 0) {
        digits[0] = 0;
        decpt = 0;
    }
    int32_t ndigits = static_cast<int32_t>(std::strlen(digits));
    // Positions outside the digit string read as '0'. That supplies the zeros after the point for
    // small values: digits "50000" with decpt -1 and precision 6 give ".050000". It also turns a
    // failed conversion into zeros.
    auto digitAt = [&](int32_t i) -> uint16_t { return i >= 0 && i < ndigits ? digits[i] : '0'; };
    NUMFIELD f;
    // Digits before decpt belong to the integer part and those from decpt on to the decimals. For
    // 12.5 with precision 2, "1250" and decpt 2 push "50", the point, then "12".
    for (int32_t k = precision - 1; k >= 0; k--) f.push(digitAt(decpt + k));
    f.push('.');
    for (int32_t i = decpt - 1; i >= 0 && f.start > 0; i--) f.push(digitAt(i));
    return finishNumber(out, f, sp, true, value < 0 ? -1 : value > 0 ? 1 : 0, 10);
}

// The value truncated toward zero, held to the 32-bit range (NaN gives 0).
int32_t truncateToInt(double value) {
    if (!(value == value)) return 0;
    // The limits are tested before the cast because converting a double outside the range of int
    // is undefined behaviour.
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int32_t>(value);
}

int32_t readDecimal(const uint16_t *&p) {
    int32_t n = 0;
    while (*p >= '0' && *p <= '9') {
        // Growth stops once n passes 127, so n stays at 1279 or below however many digits follow.
        // The remaining digits are still skipped, or they would be printed as text.
        if (n <= NUMFIELD_SIZE) n = n * 10 + (*p - '0');
        p++;
    }
    return n;
}

}  // namespace

uint16_t *USTR_vsprintf(uint16_t *dst, const uint16_t *format, va_list args) {
    static const char nullText[] = "(null)";
    uint16_t *out = dst;
    const uint16_t *p = format;
    while (*p) {
        if (*p != '%') {
            *out++ = *p++;
            continue;
        }
        p++;
        CONVDIRECTIVE sp;
        // Flags may come in any order and repeat. Leading zeros are taken here, which is why a
        // literal width starts with 1-9.
        for (;; p++) {
            if (*p == '-')
                sp.left = true;
            else if (*p == '+')
                sp.sign = true;
            else if (*p == ' ')
                sp.space = true;
            else if (*p == '#')
                sp.alt = true;
            else if (*p == '0')
                sp.zero = true;
            else
                break;
        }
        if (*p == '*') {
            sp.width = va_arg(args, int);
            p++;
        } else if (*p >= '1' && *p <= '9') {
            sp.width = readDecimal(p);
        }
        // finishNumber relies on this cut to end its padding loops. A negative width from '*'
        // passes through and pads nothing, since no length is below it.
        if (sp.width > NUMFIELD_SIZE) sp.width = NUMFIELD_SIZE;
        if (*p == '.') {
            p++;
            if (*p == '*') {
                sp.precision = va_arg(args, int);
                p++;
            } else if (*p >= '1' && *p <= '9') {
                sp.precision = readDecimal(p);
            }
        }
        uint16_t conv = *p;
        if (conv == 0) break;  // the format ends inside a conversion
        p++;
        switch (conv) {
        case 'c': *out++ = static_cast<uint16_t>(va_arg(args, int)); break;
        case 'C': *out++ = static_cast<uint16_t>(static_cast<int8_t>(va_arg(args, int))); break;
        case 'd':
        case 'i': out = outputSigned(out, sp, va_arg(args, int)); break;
        case 'u': out = outputUnsigned(out, sp, va_arg(args, unsigned), 10, false); break;
        case 'o': out = outputUnsigned(out, sp, va_arg(args, unsigned), 8, false); break;
        case 'x': out = outputUnsigned(out, sp, va_arg(args, unsigned), 16, false); break;
        case 'X': out = outputUnsigned(out, sp, va_arg(args, unsigned), 16, true); break;
        case 'p':
        case 'P':
            // Replaces any width given in the format, so 0x1234 prints as "00001234". Only the low
            // 32 bits of the pointer are shown.
            sp.width = 8;
            sp.zero = true;
            out = outputUnsigned(out, sp, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(va_arg(args, void *))),
                                 16, conv == 'P');
            break;
        case 'f': out = outputFixed(out, sp, va_arg(args, double)); break;
        case 'e':
        case 'E':
        case 'g':
        case 'G': out = outputSigned(out, sp, truncateToInt(va_arg(args, double))); break;
        case 's': {
            const uint16_t *s = va_arg(args, const uint16_t *);
            // Strings are copied whole: width, precision and flags have no effect on s and S.
            if (s) {
                while (*s) *out++ = *s++;
            } else {
                for (const char *t = nullText; *t; t++) *out++ = static_cast<uint16_t>(*t);
            }
            break;
        }
        case 'S': {
            const char *s = va_arg(args, const char *);
            for (const char *t = s ? s : nullText; *t; t++)
                *out++ = static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(*t)));
            break;
        }
        case 'n': {
            int *count = va_arg(args, int *);
            if (count) *count = static_cast<int>(out - dst);
            break;
        }
        default: *out++ = conv; break;
        }
    }
    *out++ = 0;
    return out;
}

uint16_t *USTR_sprintf(uint16_t *dst, const uint16_t *format, ...) {
    va_list args;
    va_start(args, format);
    uint16_t *end = USTR_vsprintf(dst, format, args);
    va_end(args);
    return end;
}

namespace {

// Appends to a bounded destination, counting what would have been written.
struct BOUNDEDOUT {
    uint16_t *dst;
    int32_t capacity;
    int32_t length = 0;
    void put(uint16_t c) {
        // The last slot is kept for the terminator while length goes on counting. With capacity 5,
        // "abcdefgh" stores "abcd" and leaves length at 8.
        if (length < capacity - 1) dst[length] = c;
        ++length;
    }
    void puts(const uint16_t *s) {
        while (*s) put(*s++);
    }
    // Writes to the directive at d, not to dst, and moves d past the digits. The longest int,
    // "-2147483648", takes 11 characters.
    void putDecimal(uint16_t *&d, int32_t v) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d", static_cast<int>(v));
        for (const char *c = digits; *c; ++c) *d++ = static_cast<uint16_t>(*c);
    }
};

}  // namespace

int32_t USTR_vsnprintf(uint16_t *dst, int32_t capacity, const uint16_t *format, va_list args) {
    static const char nullText[] = "(null)";
    BOUNDEDOUT out{dst, capacity};
    const uint16_t *p = format;
    while (*p) {
        if (*p != '%') {
            out.put(*p++);
            continue;
        }
        // One directive is rebuilt with its '*' arguments written out and
        // formatted on its own into a buffer that any number fits.
        uint16_t directive[48];
        uint16_t *d = directive;
        *d++ = '%';
        p++;
        while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0') {
            // Keeps at most seven flags and skips the rest, so a long run of them cannot overfill
            // directive.
            if (d < directive + 8) *d++ = *p;
            p++;
        }
        if (*p == '*') {
            out.putDecimal(d, va_arg(args, int));
            p++;
        } else if (*p >= '1' && *p <= '9') {
            int32_t width = 0;
            while (*p >= '0' && *p <= '9') {
                if (width < NUMFIELD_SIZE) width = width * 10 + (*p - '0');
                p++;
            }
            out.putDecimal(d, width > NUMFIELD_SIZE ? NUMFIELD_SIZE : width);
        }
        if (*p == '.') {
            p++;
            int32_t precision = -1;
            if (*p == '*') {
                precision = va_arg(args, int);
                p++;
            } else if (*p >= '1' && *p <= '9') {
                precision = 0;
                while (*p >= '0' && *p <= '9') {
                    // Stops at six digits, before the int could overflow; the value is then
                    // written as at most 1000, and outputFixed lowers it to 127.
                    if (precision < 100000) precision = precision * 10 + (*p - '0');
                    p++;
                }
            }
            if (precision >= 0) {
                *d++ = '.';
                out.putDecimal(d, precision > 1000 ? 1000 : precision);
            }
        }
        const uint16_t conv = *p;
        if (conv == 0) break;  // the format ends inside a conversion
        p++;
        *d++ = conv;
        *d = 0;
        // Only characters and numbers are formatted here, and a number has at most 127 characters.
        // Strings have no length limit, so s and S bypass this buffer.
        uint16_t field[NUMFIELD_SIZE + 1100];
        switch (conv) {
        case 'c':
        case 'C':
        case 'd':
        case 'i':
        case 'u':
        case 'o':
        case 'x':
        case 'X': USTR_sprintf(field, directive, va_arg(args, int)); out.puts(field); break;
        case 'p':
        case 'P': USTR_sprintf(field, directive, va_arg(args, void *)); out.puts(field); break;
        case 'f':
        case 'e':
        case 'E':
        case 'g':
        case 'G': USTR_sprintf(field, directive, va_arg(args, double)); out.puts(field); break;
        case 's': {
            const uint16_t *s = va_arg(args, const uint16_t *);
            if (s)
                out.puts(s);
            else
                for (const char *t = nullText; *t; t++) out.put(static_cast<uint16_t>(*t));
            break;
        }
        case 'S': {
            const char *s = va_arg(args, const char *);
            for (const char *t = s ? s : nullText; *t; t++)
                out.put(static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(*t))));
            break;
        }
        case 'n': {
            int *count = va_arg(args, int *);
            // Stores how many characters dst holds so far, which after a cut is less than the
            // length returned at the end.
            if (count) *count = static_cast<int>(out.length < capacity - 1 ? out.length : capacity - 1);
            break;
        }
        default: out.put(conv); break;
        }
    }
    // The terminator follows the text if it fits, else takes the last slot: length 3 in capacity
    // 10 ends at dst[3], length 12 at dst[9].
    if (capacity > 0) dst[out.length < capacity - 1 ? out.length : capacity - 1] = 0;
    return out.length;
}

int32_t USTR_snprintf(uint16_t *dst, int32_t capacity, const uint16_t *format, ...) {
    va_list args;
    va_start(args, format);
    const int32_t length = USTR_vsnprintf(dst, capacity, format, args);
    va_end(args);
    return length;
}
