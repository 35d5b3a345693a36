// Front-end utilities; see fesub.h.
#include "cmn/src/feeng/engine/fesub.h"

#include <cstring>

#include "cmn/src/ai/api/aicmd.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/lang/vzstr.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"
#include "core/calllog.h"
#include "core/mem.h"
#include "platform/kernel/kernel.h"
#include "ps2/src/sys/sysguid.h"

namespace {

enum { LANGUAGE_HEBREW = 10, AICMD_SEED = 12, AICMD_EXECUTE = 31 };

int32_t digitOf(uint32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int32_t>(c - '0');
    if (c >= 'a' && c <= 'z') return static_cast<int32_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'Z') return static_cast<int32_t>(c - 'A' + 10);
    // Larger than any base used here, so the single test "digit below base" also rejects
    // characters that are no digits.
    return 99;
}

// Packs four characters from position from, upper-cased, with the first in the top byte. Places
// past the end of the text become zero: "ab" from 0 gives 0x41420000.
template <typename C> FEOBJID packIds(const C *text, int32_t from) {
    FEOBJID id = 0;
    bool ended = false;
    // Starts at 0 even when from is 4, so that an early terminator is noticed and nothing behind
    // it is read. For "abc" the second id is therefore 0.
    for (int32_t i = 0; i < from + 4; ++i) {
        if (!ended && !text[i]) ended = true;
        if (i < from) continue;
        const uint32_t c = ended ? 0u : static_cast<uint32_t>(FESUB_toupper(static_cast<int32_t>(text[i]))) & 0xFF;
        id = id << 8 | c;
    }
    return id;
}

template <typename C> size_t length(const C *text) {
    size_t n = 0;
    while (text[n]) ++n;
    return n;
}

// A backslash followed by n, as two characters, also ends a line. The second character is read
// only when the first is a backslash, so the test does not look past the terminator.
bool isBreak(const uint16_t *p) { return *p == ' ' || *p == '\t' || *p == 0 || *p == '\r' || *p == '\n' || (p[0] == '\\' && p[1] == 'n'); }

// work needs room for n + 1 characters. FESUB_splitText allocates one buffer for the full text,
// which is enough for any part of it.
float textWidth(const uint16_t *text, size_t n, uint16_t *work) {
    std::memcpy(work, text, n * 2);
    work[n] = 0;
    float w = 0;
    FER_getTextRect(work, nullptr, nullptr, &w, nullptr);
    return w;
}

// The caller owns the copy and frees it with MEM_free. With n of 0 the text is not read, so a null
// text gives an empty line.
uint16_t *copyLine(const uint16_t *text, size_t n, bool reverse) {
    auto *line = static_cast<uint16_t *>(MEM_alloc("split text", static_cast<int32_t>((n + 1) * 2), 0));
    if (!line) return nullptr;
    for (size_t i = 0; i < n; ++i) line[i] = reverse ? text[n - 1 - i] : text[i];
    line[n] = 0;
    return line;
}

}  // namespace

// max does not count the terminator, so dst needs room for max + 1 characters. A null source gives
// an empty string.
void FESUB_ansii2unicode(const char *src, uint16_t *dst, int32_t max) {
    if (!dst) return;
    int32_t i = 0;
    // Without the unsigned cast a character such as 0xE9 could be widened to 0xFFE9 where char is
    // signed.
    for (; src && i < max && src[i]; ++i) dst[i] = static_cast<unsigned char>(src[i]);
    dst[i] = 0;
}

void FESUB_unicode2ansii(const uint16_t *src, char *dst, int32_t max) {
    if (!dst) return;
    int32_t i = 0;
    // Only the low byte survives: 0x0141 becomes 0x41, the letter A.
    for (; src && i < max && src[i]; ++i) dst[i] = static_cast<char>(src[i] & 0xFF);
    dst[i] = 0;
}

uint16_t *FESUB_bufferedA2U(const char *text) { return FESUB_A2U(text); }
char *FESUB_bufferedU2A(const uint16_t *text) { return VZSTR_U2A(text); }

int32_t FESUB_toupper(int32_t c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

void FESUB_strtoupper(char *dst, const char *src) {
    // Each character is read before its place is written, so dst and src may be the same buffer.
    for (; *src; ++src, ++dst) *dst = static_cast<char>(FESUB_toupper(static_cast<unsigned char>(*src)));
    *dst = 0;
}

void FESUB_VZCHAR_strtoupper(uint16_t *dst, const uint16_t *src) {
    for (; *src; ++src, ++dst) *dst = static_cast<uint16_t>(FESUB_toupper(*src));
    *dst = 0;
}

FEOBJID FESUB_strToID(const char *text) { return FEOBJ_strToID(text); }

FEOBJID FESUB_VZCHAR_strToID(const uint16_t *text) {
    char narrow[5] = {};
    for (int32_t i = 0; text && i < 4 && text[i]; ++i) narrow[i] = static_cast<char>(text[i] & 0xFF);
    return FEOBJ_strToID(narrow);
}

void FESUB_strToIDs(const char *text, FEOBJID *id1, FEOBJID *id2) {
    *id1 = packIds(text, 0);
    *id2 = packIds(text, 4);
}

void FESUB_VZCHAR_strToIDs(const uint16_t *text, FEOBJID *id1, FEOBJID *id2) {
    *id1 = packIds(text, 0);
    *id2 = packIds(text, 4);
}

void FESUB_idToStr(FEOBJID id, char *buffer) {
    // Takes the top byte first, so 0x41424344 gives "ABCD"; buffer needs five bytes.
    for (int32_t i = 0; i < 4; ++i) buffer[i] = static_cast<char>(id >> (24 - 8 * i));
    buffer[4] = 0;
}

int32_t FESUB_atol(const char *text) {
    bool negative = false;
    if (*text == '-') {
        negative = true;
        ++text;
    }
    uint32_t base = 10;
    // A prefix needs a second character, so a plain "0" stays decimal. Setting bit 0x20 makes 0X
    // and 0x equal.
    if (text[0] == '0' && text[1]) {
        switch (text[1] | 0x20) {
        case 'b': base = 2; break;
        case 'o': base = 8; break;
        case 'x': base = 16; break;
        default: break;
        }
        if (base != 10) text += 2;
    }
    uint32_t value = 0, weight = 1;
    // Runs from the last character to the first while the weight grows. A character that is no
    // digit of the base adds nothing but still takes up a place, so "1,5" gives 105.
    for (size_t i = length(text); i-- > 0; weight *= base) {
        const int32_t d = digitOf(static_cast<unsigned char>(text[i]));
        if (static_cast<uint32_t>(d) < base) value += static_cast<uint32_t>(d) * weight;
    }
    return static_cast<int32_t>(negative ? 0u - value : value);
}

int32_t FESUB_atoi(const char *text) { return FESUB_atol(text); }

int32_t FESUB_VZCHAR_atol(const uint16_t *text) {
    bool negative = false;
    if (*text == '-') {
        negative = true;
        text++;
    }
    uint32_t base = 10;
    if (text[0] == '0') {
        switch (text[1] | 0x20) {
        case 'b': base = 2; break;
        case 'o': base = 8; break;
        case 'x': base = 16; break;
        default: break;
        }
        if (base != 10) text += 2;
    }
    uint32_t value = 0;
    // Unlike FESUB_atol this reads forwards and stops at the first character that is no digit:
    // "12ab" gives 12. "0x1F" gives 1 * 16 + 15 = 31.
    for (; static_cast<uint32_t>(digitOf(*text)) < base; text++)
        value = value * base + static_cast<uint32_t>(digitOf(*text));
    return static_cast<int32_t>(negative ? 0u - value : value);
}

// Gathers the digits without the point, converts them as one whole number and divides by ten for
// each decimal place. "12.50" becomes 1250 / 100 = 12.5.
float FESUB_ator(const char *text) {
    char digits[64];
    size_t n = 0;
    float divisor = 1.0f;
    bool significant = false, afterPoint = false;
    for (; *text && n + 1 < sizeof digits; ++text) {
        if (*text == '.') {
            afterPoint = true;
            continue;
        }
        if (afterPoint) divisor *= 10.0f;
        // Leading zeros are dropped only after the divisor has been updated, so "0.05" still
        // becomes 5 / 100.
        if (!significant && *text == '0') continue;
        significant = true;
        digits[n++] = *text;
    }
    digits[n] = 0;
    const float value = static_cast<float>(FESUB_atol(digits));
    return divisor == 1.0f ? value : value / divisor;
}

int32_t FESUB_pow(int32_t base, int32_t exponent) {
    // Unsigned, so an overflow wraps instead of being undefined. An exponent of zero or less gives
    // 1.
    uint32_t r = 1;
    for (int32_t i = 0; i < exponent; ++i) r *= static_cast<uint32_t>(base);
    return static_cast<int32_t>(r);
}

float FESUB_powf(float base, float exponent) {
    if (base == 0.0f) return 0.0f;
    if (exponent == 0.0f) return 1.0f;
    float r = base;
    for (float e = 1.0f; e < exponent; e += 1.0f) r *= base;
    return r;
}

void FESUB_cutPathname(const char *path, char *out, int32_t size) {
    const char *cut = path;
    // Either slash counts as a separator. A path ending in one gives an empty file name.
    for (const char *p = path; *p; ++p)
        if (*p == '\\' || *p == '/') cut = p + 1;
    std::strncpy(out, cut, static_cast<size_t>(size - 1));
    out[size - 1] = 0;
}

void FESUB_splitPathname(const char *path, char *directory, char *file, int32_t size) {
    FESUB_cutPathname(path, file, size);
    // The directory is what precedes the file name and keeps its separator: "menu/logo.dat" splits
    // into "menu/" and "logo.dat".
    size_t dirLen = std::strlen(path) - std::strlen(file);
    if (dirLen >= static_cast<size_t>(size)) dirLen = static_cast<size_t>(size - 1);
    std::memcpy(directory, path, dirLen);
    directory[dirLen] = 0;
}

// Fills each line with as many words as fit below width. Each line is its own allocation, to be
// released with FESUB_splitTextPurge, and count gives the entries filled.
void FESUB_splitText(const uint16_t *text, int32_t *count, uint16_t **lines, int32_t maxLines, float width) {
    *count = 0;
    if (maxLines <= 0) return;
    const bool reverse = OPTIONS_getLocalDefaultLanguage() == LANGUAGE_HEBREW;
    if (!text || !*text) {
        // Null or empty text still yields one empty line.
        if ((lines[0] = copyLine(text, 0, false))) *count = 1;
        return;
    }
    auto *work = static_cast<uint16_t *>(MEM_alloc("_FESUB_splitText", static_cast<int32_t>((length(text) + 1) * 2), 0));
    if (!work) return;
    size_t pos = 0;
    while (text[pos] && *count < maxLines) {
        while (text[pos] == ' ') ++pos;
        if (!text[pos]) break;
        const size_t start = pos;
        size_t accepted = start, next = start;
        int32_t words = 0;
        // Adds one word per pass. accepted marks the end of the last word that fitted, and next is
        // where reading resumes. At 10 units per character and a width of 50, "one two" measures
        // 70, so the line closes after "one".
        for (;;) {
            size_t p = next;
            while (text[p] == ' ') ++p;
            while (!isBreak(text + p)) ++p;
            size_t consumed = 0;
            bool endOfLine = true;
            if (text[p] == 0) consumed = 0;
            else if (text[p] == '\\') consumed = 2;
            else if (text[p] == '\r') consumed = text[p + 1] == '\n' ? 2 : 1;
            else if (text[p] == '\n') consumed = 1;
            else endOfLine = false, consumed = text[p] == '\t' ? 1 : 0;
            // Measured again from the start of the line each time, so the spaces between words are
            // included.
            const float w = textWidth(text + start, p - start, work);
            // The first word is taken even when it is too wide; otherwise pos would not advance
            // and the outer loop would not end.
            if (w < width || words == 0) {
                accepted = p;
                next = p + consumed;
                ++words;
                if (endOfLine || text[p] == 0 || (words == 1 && w >= width)) break;
                continue;
            }
            // The word that did not fit is left for the next line, whose leading spaces the outer
            // loop skips.
            next = accepted;
            break;
        }
        // If the allocation fails the line is left out and the count stays, so the filled entries
        // have no gaps.
        if ((lines[*count] = copyLine(text + start, accepted - start, reverse))) ++*count;
        pos = next;
    }
    MEM_free(work);
}

// Frees the lines only; the array that holds them stays with the caller.
void FESUB_splitTextPurge(int32_t count, uint16_t **lines) {
    for (int32_t i = 0; i < count; ++i) {
        MEM_free(lines[i]);
        lines[i] = nullptr;
    }
}

int32_t FESUB_checkPointAndRectColision(const float *r, const float *p) {
    // The rectangle is left, top, right, bottom, and points on an edge count as inside.
    return p[0] >= r[0] && p[0] <= r[2] && p[1] >= r[1] && p[1] <= r[3];
}

int32_t FESUB_checkColision(const float *tl, const float *br, const float *p) {
    return p[0] >= tl[0] && p[0] <= br[0] && p[1] >= tl[1] && p[1] <= br[1];
}

int32_t FESUB_checkRectAndRectColision(const float *a, const float *b) {
    // Two spans overlap when each starts no later than the other ends, so rectangles that merely
    // touch also count.
    return a[0] <= b[2] && b[0] <= a[2] && a[1] <= b[3] && b[1] <= a[3];
}

int32_t FESUB_getIntersectionRectAndRect(const float *a, const float *b, float *out) {
    if (!FESUB_checkRectAndRectColision(a, b)) {
        // out is filled even without an overlap, with a copy of a, so the result must be checked
        // to tell the cases apart.
        std::memcpy(out, a, 4 * sizeof(float));
        return 0;
    }
    // Takes the larger near edges and the smaller far edges: {0, 0, 10, 10} and {5, 5, 20, 20}
    // give {5, 5, 10, 10}.
    out[0] = a[0] > b[0] ? a[0] : b[0];
    out[1] = a[1] > b[1] ? a[1] : b[1];
    out[2] = a[2] < b[2] ? a[2] : b[2];
    out[3] = a[3] < b[3] ? a[3] : b[3];
    return 1;
}

float FESUB_bezier(const float *p, float t) {
    // The end points are returned exactly, free of rounding. Halfway, the four values weigh 1/8,
    // 3/8, 3/8 and 1/8.
    if (t == 0.0f) return p[0];
    if (t == 1.0f) return p[3];
    const float u = 1.0f - t;
    return u * u * u * p[0] + 3.0f * t * u * u * p[1] + 3.0f * t * t * u * p[2] + t * t * t * p[3];
}

void FEANIM_init(FEANIM *a) {
    a->currentFrame = static_cast<int16_t>(a->firstFrame);
    a->listIndex = 0;
    a->timeLeft = 0;
    a->stopped = 0;
    // Reports the first frame as new before any tick has run.
    a->frameChanged = 1;
}

void FEANIM_purge(FEANIM *a) {
    MEM_free(a->frames);
    MEM_free(a->delays);
    a->frames = nullptr;
    a->delays = nullptr;
}

int32_t FEANIM_getFrameNo(const FEANIM *a) { return a->currentFrame; }
int32_t FEANIM_isFrameUpdated(const FEANIM *a) { return static_cast<int32_t>(a->frameChanged); }

void FEANIM_tick(FEANIM *a, int32_t ticks) {
    if (a->stopped) return;
    a->frameChanged = 0;
    a->timeLeft -= ticks;
    // A step happens only below zero, so a delay of 3 with one tick per call steps on the fourth
    // call. One call makes at most one step, however many ticks it brings.
    if (a->timeLeft >= 0) return;
    int32_t k = a->listIndex++;
    a->timeLeft = a->delays ? a->delays[k] : a->defaultDelay;
    bool changed = false;
    // Without a frame list the frame number simply counts up until it reaches frameCount.
    if (!a->frames) {
        if (a->currentFrame < a->frameCount) {
            ++a->currentFrame;
            changed = true;
        }
    } else if (k < a->frameCount) {
        int16_t f = a->frames[k];
        // A negative entry is a delay for the entry after it. With {4, -30, 7}, reaching -30 shows
        // frame 7 at once and holds it for 30 ticks.
        if (f < 0) {
            a->timeLeft = -f;
            k = a->listIndex++;
            f = k < a->frameCount ? a->frames[k] : a->currentFrame;
        }
        a->currentFrame = f;
        changed = true;
    }
    if (changed) {
        a->frameChanged = 1;
    } else if (!a->loop) {
        a->stopped = 1;
    } else {
        a->currentFrame = a->frames ? a->frames[0] : static_cast<int16_t>(a->firstFrame);
        a->timeLeft = a->delays ? a->delays[0] : a->defaultDelay;
        // Entry 0 has just been shown, so the next step continues with entry 1.
        a->listIndex = 1;
        a->frameChanged = 1;
    }
}

void initGuid() {
    CALLLOG_add("initGuid");
    sysGUIDinit();
}

void GenGuid(FEGUID *g) {
    g->word[0] = sysGUID0();
    g->word[1] = sysGUID1();
}

int32_t CompareGuid(const FEGUID *a, const FEGUID *b) { return a->word[0] == b->word[0] && a->word[1] == b->word[1]; }

void FERAND_init() {
    CALLLOG_add("FERAND_init");
    // The processor's cycle counter: the virtual clock, so an unpaced run
    // repeats itself.
    uint32_t seed = (CpuGetCycleCount() & 0x0A2A2A2Au) * 11u;
    // A RANDOM_SEED variable replaces the clock value, which fixes the seed for a run.
    if (VAR_exists("RANDOM_SEED")) seed = static_cast<uint32_t>(VAR_getInt("RANDOM_SEED"));
    AICMD_send(AICMD_SEED, &seed, 4);
    AICMD_send(AICMD_EXECUTE, nullptr, 0);
}

namespace {
int32_t cheatLanguageSwitch;
int32_t cheatLanguage;
}  // namespace

void CHEAT_Init() {
    cheatLanguageSwitch = 0;
    cheatLanguage = LANGUAGE_GetLoadedLanguageID();
}

// The language cheat is off in this build: button-ups change nothing.
void CHEAT_ButtonUp(FESCREENREC *, uint32_t) {}

int32_t FETRANS_getScreenTransitionStatus() { return 0; }
void FETRANS_trigger() {}
void FETRANS_tick() {}
void FETRANS_setValues() {}
void FETRANS_insertDescriptor() {}
void FETRANS_removeDescriptor() {}
void FETRANS_createDescriptor() {}
void FETRANS_startScreenTransition() {}
void FETRANS_updateScreenTransition() {}
void FETRANS_purgeScreenTransition() {}
int32_t FEC_setup() { return 1; }
int32_t FEC_init() { return 1; }
int32_t FEC_update() { return 1; }
int32_t FEC_purge() { return 1; }
int32_t FEC_purgeAll() { return 1; }
