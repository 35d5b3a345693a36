// The check of start-up settings against the keys the program reads.
#include "cmn/src/arch/varknown.h"

#include <algorithm>
#include <cstring>

#include "cmn/src/arch/varknowntab.h"
#include "cmn/src/util/var.h"
#include "core/print.h"

namespace {

constexpr int32_t KEYBYTES = 256;
constexpr int32_t MAXREPORTED = 64;

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether the upper-cased key matches the pattern, whose '*' matches any run
// of characters.
bool matches(const char *pattern, const char *key) {
    const char *star = nullptr;
    const char *resume = nullptr;
    while (*key) {
        if (*pattern == '*') {
            star = pattern++;
            resume = key;
        } else if (*pattern == *key) {
            ++pattern;
            ++key;
        } else if (star) {
            pattern = star + 1;
            key = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == 0;
}

// The unknown keys, each once, in the order they were first given.
struct Unknown {
    char keys[MAXREPORTED][KEYBYTES];
    int32_t count;
    int32_t dropped;

    void consider(const char *key) {
        if (!*key || VARKNOWN_isKnown(key)) return;
        for (int32_t i = 0; i < count; ++i)
            if (std::strcmp(keys[i], key) == 0) return;
        if (count == MAXREPORTED) {
            ++dropped;
            return;
        }
        const size_t n = std::min(std::strlen(key), static_cast<size_t>(KEYBYTES - 1));
        std::memcpy(keys[count], key, n);
        keys[count][n] = 0;
        ++count;
    }
};

Unknown unknown;  // 16 KB: kept off the start-up thread's stack

void considerINIKey(void *context, const char *key) { static_cast<Unknown *>(context)->consider(key); }

// The start-up switches: a '-' or '/' and one letter ("-h", "/i").
bool isSwitch(const char *arg) { return (arg[0] == '-' || arg[0] == '/') && arg[1] && !arg[2]; }

}  // namespace

int32_t VARKNOWN_count() { return VARKNOWN_TABLESIZE; }

const char *VARKNOWN_entry(int32_t index) {
    return index >= 0 && index < VARKNOWN_TABLESIZE ? VARKNOWN_table[index] : nullptr;
}

int32_t VARKNOWN_isKnown(const char *key) {
    if (!key) return 0;
    char up[KEYBYTES];
    int32_t n = 0;
    for (; key[n] && n < KEYBYTES - 1; ++n) up[n] = upper(key[n]);
    up[n] = 0;
    // The exact names by halving; then the few patterns one by one.
    int32_t lo = 0, hi = VARKNOWN_TABLESIZE;
    while (lo < hi) {
        const int32_t mid = (lo + hi) / 2;
        const int32_t c = std::strcmp(VARKNOWN_table[mid], up);
        if (c == 0) return 1;
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    for (int32_t i = 0; i < VARKNOWN_TABLESIZE; ++i)
        if (std::strchr(VARKNOWN_table[i], '*') && matches(VARKNOWN_table[i], up)) return 1;
    return 0;
}

int32_t VARKNOWN_reportUnknown(const char *iniText, int32_t iniLength, int32_t argc, const char *const *argv) {
    unknown.count = 0;
    unknown.dropped = 0;
    if (iniText && iniLength > 0) VAR_listINIKeys(iniText, iniLength, nullptr, considerINIKey, &unknown);
    for (int32_t i = 1; argv && i < argc; ++i) {
        const char *arg = argv[i];
        if (!arg || isSwitch(arg)) continue;
        char key[KEYBYTES];
        VAR_commandLineKey(arg, nullptr, key);
        unknown.consider(key);
    }
    for (int32_t i = 0; i < unknown.count; ++i) PRINT_string(PRINT_ALERT, "unknown setting %s\n", unknown.keys[i]);
    if (unknown.dropped)
        PRINT_string(PRINT_ALERT, "unknown setting: %d more not listed\n", static_cast<int>(unknown.dropped));
    return unknown.count + unknown.dropped;
}
