// Pause-screen helpers; see pmutil.h.
#include "cmn/src/pauseMenus/pmutil.h"

#include "cmn/src/input/inputsys.h"
#include "cmn/src/options/options.h"

enum { MSG_PICTURE = 700 };

int32_t PMUTIL_send(FESCREENREC *screen, FEOBJID id, int32_t message, uint32_t p1, uint32_t p2) {
    // The lookup comes first so that screens can address objects their layout may not have.
    if (!screen || !FEOBJ_findObj(screen, id)) return 0;
    return FESCREEN_sendMessage(screen, id, message, p1, p2);
}

int32_t PMUTIL_send(FESCREENREC *screen, const char *id, int32_t message, uint32_t p1, uint32_t p2) {
    return PMUTIL_send(screen, FEOBJ_strToID(id), message, p1, p2);
}

void PMUTIL_picture(FESCREENREC *screen, const char *id, const char *picture) {
    PMUTIL_send(screen, id, MSG_PICTURE, 0, FEOBJ_strToID(picture));
}

int32_t PMUTIL_swapsButtons() {
    const int32_t language = OPTIONS_getLocalInstalledLanguage();
    return language == 11 || language == 12;
}

// Compares the answers to two input-system queries; equal means the same pad.
int32_t PMUTIL_fromMenuOwner() { return INPUTSYS_message(10, nullptr, 0) == INPUTSYS_message(14, nullptr, 0); }

void PMUTIL_fill(uint16_t *out, int32_t capacity, const uint16_t *format, const uint16_t *const *args,
                 int32_t count) {
    if (!out || capacity < 1) return;
    int32_t n = 0, next = 0;
    auto put = [&](uint16_t c) {
        // Characters past the capacity are dropped, which always leaves a place for the terminator
        // written at the end.
        if (n < capacity - 1) out[n++] = c;
    };
    auto putText = [&](int32_t index) {
        if (index < 0 || index >= count || !args || !args[index]) return;
        for (const uint16_t *t = args[index]; *t; ++t) put(*t);
    };
    for (const uint16_t *f = format; f && *f; ++f) {
        if (*f != '%') {
            put(*f);
            continue;
        }
        const uint16_t c = f[1];
        // A lone "%" at the end of the format is kept as a percent sign.
        if (c == 0) {
            put('%');
            break;
        }
        ++f;
        if (c == '%') put('%');
        else if (c == '1' || c == '2') putText(c - '1');
        else {
            // Skip flags, width, precision and length up to the conversion
            // letter.
            auto letter = [](uint16_t ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); };
            // Length letters do not end a conversion: in "%ld" the "l" is skipped and the "d" ends
            // it.
            auto length = [](uint16_t ch) { return ch == 'h' || ch == 'l' || ch == 'L' || ch == 'q' || ch == 'j' ||
                                                   ch == 'z' || ch == 't'; };
            while (*f && (!letter(*f) || length(*f))) ++f;
            // Only unnumbered conversions advance next, so "%1 %s" with the arguments A and B
            // gives "A A".
            putText(next++);
            // The format ended inside a conversion, as in "%5". Without this the loop's own step
            // would move past the terminator.
            if (!*f) break;
        }
    }
    out[n] = 0;
}

const uint16_t *PMUTIL_number(uint16_t *out, int32_t n) {
    char digits[12];
    int32_t len = 0;
    // Negated as unsigned, so the lowest value, -2147483648, does not overflow.
    uint32_t v = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    do {
        // Digits come out lowest first: -305 is stored as "503", then copied backwards after the
        // sign. Sign, ten digits and terminator make the 12 characters out needs.
        digits[len++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v);
    int32_t k = 0;
    if (n < 0) out[k++] = '-';
    while (len) out[k++] = static_cast<uint16_t>(digits[--len]);
    out[k] = 0;
    return out;
}
