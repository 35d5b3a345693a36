#include "core/calllog.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {
char entries[CALLLOG_CAPACITY][CALLLOG_NAMEBYTES];
uint8_t nested[CALLLOG_CAPACITY];
int32_t used;
int32_t depth;
int32_t dropped;

struct SCRIPTED {
    char name[CALLLOG_NAMEBYTES];
    int32_t value;
};
SCRIPTED results[CALLLOG_RESULTS];
int32_t resultCount;
CALLLOGECHOFN echo;
SCRIPTED tallies[CALLLOG_TALLIES];
uint32_t tallyHash[CALLLOG_TALLIES];  // of each tally's name, looked at before the name
int32_t tallyCount;
int32_t trace;

// A name's hash, a word at a time.
uint32_t hashOf(const char *text, int32_t length) {
    constexpr uint32_t BASIS = 2166136261u, PRIME = 16777619u;
    uint32_t h = BASIS ^ static_cast<uint32_t>(length);
    int32_t i = 0;
    for (; i + 4 <= length; i += 4) {
        uint32_t word;
        memcpy(&word, text + i, sizeof word);
        h = (h ^ word) * PRIME;
    }
    for (; i < length; ++i) h = (h ^ static_cast<uint8_t>(text[i])) * PRIME;
    return h;
}

// The tallies' index by name hash: open addressing over twice the table's
// size; a slot holds its tally's index + 1, 0 when free.
constexpr int32_t TALLY_SLOTS = 2 * CALLLOG_TALLIES;
static_assert((TALLY_SLOTS & (TALLY_SLOTS - 1)) == 0, "slots are a power of two");
int16_t tallySlot[TALLY_SLOTS];
int32_t tallyLength[CALLLOG_TALLIES];

// Plain names by the address of their text: a name called every tick finds
// its tally without being measured and hashed again.  Open addressing on the
// address, so that the names of one tick never push one another out; kept at
// most half full, so that every probe ends at its name or a free place.
struct PLAINNAME {
    const char *text;
    int32_t tally;
};
constexpr int32_t PLAIN_SLOTS = 256, PLAIN_SHIFT = 24;
static_assert(PLAIN_SLOTS == 1 << (32 - PLAIN_SHIFT), "the shift gives a slot");
PLAINNAME plainNames[PLAIN_SLOTS];
int32_t plainCount;
PLAINNAME spareName;  // handed out once the table is half full: never matches

PLAINNAME &plainNameOf(const char *text) {
    // Fibonacci hashing of the address: literals lie close together.
    uint32_t slot = (static_cast<uint32_t>(reinterpret_cast<uintptr_t>(text)) * 2654435769u) >> PLAIN_SHIFT;
    for (;; slot = (slot + 1) & (PLAIN_SLOTS - 1)) {
        PLAINNAME &p = plainNames[slot];
        if (p.text == text) return p;
        if (!p.text) {
            return plainCount < PLAIN_SLOTS / 2 ? p : spareName;
        }
    }
}

// Records that the plain name at text is tally i, in the place plainNameOf
// gave for it.
void knowPlainName(PLAINNAME &place, const char *text, int32_t i) {
    if (&place == &spareName) return;
    place = {text, i};
    ++plainCount;
}

// Names formatted from whole numbers alone (one or two %d) by the address
// of their format: the tallies last found for a few sets of values, so that
// a call made every tick with the values of the tick before is counted
// without being formatted, hashed and compared again.
struct FORMATNAME {
    const char *format;
    int32_t values;  // the %d conversions; 0 when the format has any other
    struct {
        int32_t a, b;
        int32_t tally;  // -1 when unused
    } recent[4];
    uint32_t next;  // the entry to fill next
};
FORMATNAME formatNames[32];

FORMATNAME &formatNameOf(const char *format) {
    return formatNames[(reinterpret_cast<uintptr_t>(format) >> 2) % (sizeof formatNames / sizeof formatNames[0])];
}

// One or two %d and no other conversion: their count, else 0.
int32_t wholeNumberConversions(const char *format) {
    int32_t n = 0;
    for (const char *f = strchr(format, '%'); f; f = strchr(f + 2, '%')) {
        if (f[1] != 'd' || ++n > 2) return 0;
    }
    return n;
}

void clearTallies() {
    tallyCount = 0;
    memset(tallySlot, 0, sizeof tallySlot);
    memset(plainNames, 0, sizeof plainNames);
    plainCount = 0;
    memset(formatNames, 0, sizeof formatNames);
}

// The per-tick names are text with %d and %s: those are formatted here as
// vsnprintf would, cut to size - 1 bytes, a run of text at a time.  Anything
// else (flags, widths, other conversions, a null string) returns false for
// vsnprintf to do.
bool quickFormat(char *out, size_t size, const char *format, va_list args, int32_t *length) {
    size_t n = 0;
    auto append = [&](const char *text, size_t count) {
        if (count > size - 1 - n) count = size - 1 - n;
        memcpy(out + n, text, count);
        n += count;
    };
    for (const char *f = format;;) {
        const char *run = f;
        while (*f && *f != '%') ++f;
        if (f != run) append(run, static_cast<size_t>(f - run));
        if (!*f) break;
        ++f;
        if (*f == '%') {
            append("%", 1);
        } else if (*f == 's') {
            const char *text = va_arg(args, const char *);
            if (!text) return false;
            append(text, strlen(text));
        } else if (*f == 'd') {
            const int value = va_arg(args, int);
            uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
            char digits[11];
            int32_t first = sizeof digits;
            do digits[--first] = static_cast<char>('0' + magnitude % 10);
            while ((magnitude /= 10) != 0);
            if (value < 0) digits[--first] = '-';
            append(digits + first, sizeof digits - static_cast<size_t>(first));
        } else {
            return false;
        }
        ++f;
    }
    out[n] = '\0';
    *length = static_cast<int32_t>(n);
    return true;
}
}  // namespace

void CALLLOG_clear() {
    used = 0;
    dropped = 0;
    resultCount = 0;
    clearTallies();
    trace = 0;
    depth = 0;
}

void CALLLOG_add(const char *format, ...) {
    // A call that is neither kept nor echoed is only counted.
    if (used >= CALLLOG_CAPACITY && !echo) {
        ++dropped;
        return;
    }
    char text[CALLLOG_NAMEBYTES];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (echo) echo(text);
    if (used >= CALLLOG_CAPACITY) {
        ++dropped;
        return;
    }
    nested[used] = depth > 0;
    memcpy(entries[used++], text, sizeof text);
}

void CALLLOG_setEcho(CALLLOGECHOFN fn) { echo = fn; }

int32_t CALLLOG_count() { return used; }

const char *CALLLOG_entry(int32_t i) { return i >= 0 && i < used ? entries[i] : ""; }

int32_t CALLLOG_dropped() { return dropped; }

int32_t CALLLOG_countOf(const char *text) {
    int32_t n = 0;
    for (int32_t i = 0; i < used; ++i) n += strcmp(entries[i], text) == 0;
    return n;
}

void CALLLOG_setResult(const char *name, int32_t value) {
    for (int32_t i = 0; i < resultCount; ++i) {
        if (strcmp(results[i].name, name) == 0) {
            results[i].value = value;
            return;
        }
    }
    if (resultCount >= CALLLOG_RESULTS) return;
    snprintf(results[resultCount].name, CALLLOG_NAMEBYTES, "%s", name);
    results[resultCount].value = value;
    ++resultCount;
}

int32_t CALLLOG_result(const char *name, int32_t fallback) {
    for (int32_t i = 0; i < resultCount; ++i)
        if (strcmp(results[i].name, name) == 0) return results[i].value;
    return fallback;
}

namespace {
// Every tally but that of a plain name known by its address: kept out of
// CALLLOG_tally so that the common call saves and restores little.  args
// are the call's values, copied before each reading.
[[gnu::noinline]] void tallyOther(const char *format, PLAINNAME &known, va_list args) {
    // A format of whole numbers met before with the same values.
    FORMATNAME *numbers = nullptr;
    int32_t a = 0, b = 0;
    if (!trace) {
        FORMATNAME &f = formatNameOf(format);
        if (f.format != format) {
            f = {};
            f.format = format;
            f.values = wholeNumberConversions(format);
            for (auto &r : f.recent) r.tally = -1;
        }
        if (f.values > 0) {
            va_list values;
            va_copy(values, args);
            a = va_arg(values, int);
            if (f.values > 1) b = va_arg(values, int);
            va_end(values);
            for (const auto &r : f.recent) {
                if (r.tally >= 0 && r.a == a && r.b == b) {
                    ++tallies[r.tally].value;
                    return;
                }
            }
            numbers = &f;
        }
    }
    // Remembers the tally found or made for the values above.
    auto remember = [&](int32_t tally) {
        if (!numbers) return;
        numbers->recent[numbers->next++ % 4] = {a, b, tally};
    };
    char buffer[CALLLOG_NAMEBYTES];
    const char *text = buffer;
    int32_t length;
    // Most names are plain text that fits: they are their own formatting.
    const size_t plain = strcspn(format, "%");
    if (format[plain] == '\0' && plain < sizeof buffer) {
        text = format;
        length = static_cast<int32_t>(plain);
    } else {
        va_list full, quick;
        va_copy(full, args);
        va_copy(quick, args);
        if (!quickFormat(buffer, sizeof buffer, format, quick, &length)) {
            vsnprintf(buffer, sizeof buffer, format, full);
            length = static_cast<int32_t>(strlen(buffer));
        }
        va_end(quick);
        va_end(full);
    }
    const uint32_t hash = hashOf(text, length);
    if (trace) CALLLOG_add("%s", text);
    uint32_t slot = hash & (TALLY_SLOTS - 1);
    for (; tallySlot[slot] != 0; slot = (slot + 1) & (TALLY_SLOTS - 1)) {
        const int32_t i = tallySlot[slot] - 1;
        if (tallyHash[i] == hash && tallyLength[i] == length && memcmp(tallies[i].name, text, length) == 0) {
            if (text == format) knowPlainName(known, format, i);
            remember(i);
            ++tallies[i].value;
            return;
        }
    }
    if (tallyCount >= CALLLOG_TALLIES) return;
    if (text == format) knowPlainName(known, format, tallyCount);
    memcpy(tallies[tallyCount].name, text, static_cast<size_t>(length));
    memset(tallies[tallyCount].name + length, 0, sizeof tallies[tallyCount].name - static_cast<size_t>(length));
    tallyHash[tallyCount] = hash;
    tallyLength[tallyCount] = length;
    tallySlot[slot] = static_cast<int16_t>(tallyCount + 1);
    remember(tallyCount);
    tallies[tallyCount++].value = 1;
}
}  // namespace

void CALLLOG_tally(const char *format, ...) {
    PLAINNAME &known = plainNameOf(format);
    if (known.text == format) [[likely]] {
        if (trace) CALLLOG_add("%s", format);
        ++tallies[known.tally].value;
        return;
    }
    va_list args;
    va_start(args, format);
    tallyOther(format, known, args);
    va_end(args);
}

int32_t CALLLOG_tallyOf(const char *text) {
    for (int32_t i = 0; i < tallyCount; ++i)
        if (strcmp(tallies[i].name, text) == 0) return tallies[i].value;
    return 0;
}

int32_t CALLLOG_tallyPrefix(const char *prefix) {
    int32_t n = 0;
    for (int32_t i = 0; i < tallyCount; ++i)
        if (strncmp(tallies[i].name, prefix, strlen(prefix)) == 0) n += tallies[i].value;
    return n;
}

void CALLLOG_setTrace(int32_t on) { trace = on; }

void CALLLOG_openScope(const char *name) {
    if (name) CALLLOG_add("%s", name);
    ++depth;
}

void CALLLOG_closeScope() {
    if (depth > 0) --depth;
}

int32_t CALLLOG_nested(int32_t i) { return i >= 0 && i < used ? nested[i] : 0; }
