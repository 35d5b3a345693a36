// The configuration table's text input: the value grammar, INI text and the
// command line.
#include <cstdio>
#include <cstring>

#include "cmn/src/mathematics/cglfunction.h"
#include "cmn/src/util/var.h"
#include "core/print.h"

namespace {

constexpr int32_t ALERT = 2;
// Both limits count the terminator, so a key holds at most 255 characters and a value 1023.
// VAR_commandLineKey writes through the same limit into its caller's buffer.
constexpr int32_t KEYBYTES = 256;
constexpr int32_t VALUEBYTES = 1024;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

void var_upperCase(char *s) {
    for (; *s; ++s) *s = upper(*s);
}

// Copies at most n characters of src into a buffer of `size` bytes; false
// when they did not fit.
bool copyText(char *dst, int32_t size, const char *src, size_t n) {
    bool fits = n < static_cast<size_t>(size);
    if (!fits) n = size - 1;
    memcpy(dst, src, n);
    dst[n] = 0;
    return fits;
}

// The type test comes first, so a missing name (type -1) or a variable of another type gives null
// and the caller falls back to a plain set.
VARFUNCTION functionNamed(const char *name) {
    return VAR_getType(name) == VARTYPE_FUNCTION ? VAR_getFunction(name) : nullptr;
}

}  // namespace

int32_t VAR_setFromString(const char *key, const char *value) {
    if (!key || !value) return 0;

    // 1. KEY:NAME calls the function variable NAME with (KEY, value).
    if (const char *colon = strchr(key, ':')) {
        char target[KEYBYTES];
        if (!copyText(target, sizeof target, key, colon - key))
            PRINT_string(ALERT, "VAR: key too long, truncated: %s\n", target);
        if (VARFUNCTION fn = functionNamed(colon + 1)) return fn(target, value);
        // Without such a function the name after the colon is dropped and the value goes to the
        // part before it. That part holds no colon, as the cut was made at the first one, so the
        // recursion ends after one level.
        return VAR_setFromString(target, value);
    }

    // 2. Leading blanks are skipped for the classification only; trailing
    // blanks are cut from the value.
    size_t len = strlen(value);
    while (len > 0 && isBlank(value[len - 1])) --len;
    char trimmed[VALUEBYTES];
    const char *text = value;
    if (len != strlen(value)) {
        if (!copyText(trimmed, sizeof trimmed, value, len))
            PRINT_string(ALERT, "VAR: value of %s too long, truncated\n", key);
        text = trimmed;
        len = strlen(trimmed);
    }
    const char *end = text + len;
    const char *start = text;
    while (start < end && isBlank(*start)) ++start;

    // 3. Sign or (lower-case) hexadecimal prefix.
    const char *p = start;
    bool hex = false;
    // The sign and the hexadecimal prefix exclude each other: "-0x10" steps over the sign, then
    // meets the x as a non-digit and is not a number. A leading '+' fails the same way.
    if (*p == '-')
        ++p;
    else if (p[0] == '0' && p[1] == 'x') {
        hex = true;
        p += 2;
    }

    // 4. Scan for the call form's parentheses, the point and non-digits.
    const char *open = nullptr;
    const char *close = nullptr;
    bool isFloat = false;
    bool numeric = true;
    for (; p < end; ++p) {
        char c = *p;
        if (c == '(') {
            open = p;
        } else if (c == ')' && open) {
            // The last '(' and the last ')' after an opening one win: "F(1)(2)" gives the name
            // F(1) and the argument 2.
            close = p;
        } else if (c == '.' && !isFloat) {
            isFloat = true;
        } else if (!(hex ? isHexDigit(c) : isDigit(c))) {
            numeric = false;
        }
    }

    // 5. NAME(ARGS) calls the function variable NAME with (key, ARGS).
    if (open && close) {
        char name[KEYBYTES];
        char args[VALUEBYTES];
        copyText(name, sizeof name, text, open - text);
        // False for a text such as "F(a)(", where the last '(' follows the last ')'; a length
        // computed from that pair would be negative.
        if (close > open)
            copyText(args, sizeof args, open + 1, close - open - 1);
        else
            args[0] = 0;
        if (VARFUNCTION fn = functionNamed(name)) return fn(key, args);
        VAR_setString(key, text);
        return 0;
    }

    // 6. Numbers; one without digits stores 0.
    if (numeric) {
        if (isFloat) {
            float f = 0.0f;
            if (sscanf(text, "%f", &f) != 1) f = 0.0f;
            VAR_setFloat(key, f);
        } else if (hex) {
            unsigned int u = 0;
            // Scanned from start, since the literal 0x in the format does not skip blanks as %d
            // and %f do. "0x1F" gives 31, and 0xFFFFFFFF becomes -1 in the signed store.
            if (sscanf(start, "0x%x", &u) != 1) u = 0;
            VAR_setInt(key, static_cast<int32_t>(u));
        } else {
            int i = 0;
            // An empty value or a lone "-" gets here too, as the scan met no wrong character;
            // "KEY=" therefore stores the integer 0, not an empty string.
            if (sscanf(text, "%d", &i) != 1) i = 0;
            VAR_setInt(key, i);
        }
        return 0;
    }

    // 7. A curve text becomes a block variable; 8. anything else a string.
    if (CGLFUNCTION_stringIsFunction(text)) {
        CGLFUNCTION_newFunction(key, text);
        return 0;
    }
    VAR_setString(key, text);
    return 0;
}

namespace {

enum IniState { LINESTART, SECTION, KEY, VALUE, COMMENT, LINEDONE };

// The position, line number and section carry over from one call of var_readINILine to the next;
// key and value hold the latest assignment and are overwritten by the next call. The text needs no
// terminator, as length bounds the reading.
struct IniReader {
    const char *text;
    int32_t length;
    int32_t pos;
    int32_t line;
    char section[KEYBYTES];
    char key[KEYBYTES];
    char value[VALUEBYTES];
    bool quiet;  // a listing only: the set tells the text's faults
};

// Appends a character to a buffer of `size` bytes; false when it is full.
bool append(char *buf, int32_t &n, int32_t size, char c) {
    if (n >= size - 1) return false;
    buf[n++] = c;
    buf[n] = 0;
    return true;
}

// Reads up to the next complete assignment (key and value filled, true) or
// the end of the text (false).
bool var_readINILine(IniReader &r) {
    IniState state = LINESTART;
    bool hadValue = false;  // the comment follows a value
    bool quoted = false;
    char pending[KEYBYTES];
    int32_t nSection = 0, nKey = 0, nValue = 0;
    r.key[0] = 0;
    r.value[0] = 0;
    pending[0] = 0;

    auto newLine = [&]() {
        if (state == SECTION && !r.quiet)
            PRINT_string(ALERT, "VAR: line %d: section name not closed, ignored\n", r.line);
        state = LINESTART;
        // Drops a half-read key, so that a line without '=' does not join its name to the
        // following line's.
        nKey = 0;
        r.key[0] = 0;
        ++r.line;
    };

    while (r.pos < r.length) {
        char c = r.text[r.pos++];
        if (c == '\r') continue;
        if (c == '\n') {
            if (state == VALUE || (state == COMMENT && hadValue)) {
                // This path skips newLine, so the line is counted here to keep the numbers in
                // later messages right.
                ++r.line;
                return true;
            }
            newLine();
            continue;
        }
        if (state == COMMENT || state == LINEDONE) continue;
        // The test comes before the states and ignores quotes: A="x//y" stores x. A single slash
        // inside a value is kept.
        if (c == '/' && r.pos < r.length && r.text[r.pos] == '/') {
            ++r.pos;
            if (state == SECTION && !r.quiet)
            PRINT_string(ALERT, "VAR: line %d: section name not closed, ignored\n", r.line);
            hadValue = state == VALUE;
            state = COMMENT;
            continue;
        }
        switch (state) {
        case LINESTART:
            if (isBlank(c) || c == '"' || c == '/' || c == ']' || c == '=') break;
            if (c == '[') {
                state = SECTION;
                nSection = 0;
                pending[0] = 0;
                break;
            }
            state = KEY;
            [[fallthrough]];
        case KEY:
            // These characters are dropped wherever they stand in a key: "MY KEY = 1" sets MYKEY
            // and "A/B=1" sets AB. Slashes in a composed key come from the prefix, the section or
            // composeKey.
            if (isBlank(c) || c == '"' || c == '/' || c == '[' || c == ']') break;
            if (c == '=') {
                state = VALUE;
                nValue = 0;
                quoted = false;
                break;
            }
            if (!append(r.key, nKey, KEYBYTES, c)) {
                if (!r.quiet) PRINT_string(ALERT, "VAR: line %d: key too long, line ignored\n", r.line);
                nKey = 0;
                r.key[0] = 0;
                state = LINEDONE;
            }
            break;
        case SECTION:
            if (isBlank(c) || c == '"' || c == '[' || c == '=') break;
            if (c == ']') {
                // The name is gathered in pending and committed here or when it overflows, so a
                // header left open keeps the previous section in force. "[]" goes back to no
                // section.
                memcpy(r.section, pending, nSection + 1);
                state = LINEDONE;
                break;
            }
            if (!append(pending, nSection, KEYBYTES, c)) {
                if (!r.quiet) PRINT_string(ALERT, "VAR: line %d: section name too long, truncated\n", r.line);
                memcpy(r.section, pending, nSection + 1);
                state = LINEDONE;
            }
            break;
        case VALUE:
            if (c == '"') {
                quoted = true;
                break;
            }
            // Blanks before the value are skipped until a quote has been seen, so A="  x" keeps
            // its two blanks here. The quotes themselves are not stored.
            if (isBlank(c) && nValue == 0 && !quoted) break;
            if (!append(r.value, nValue, VALUEBYTES, c)) {
                if (!r.quiet) PRINT_string(ALERT, "VAR: line %d: value too long, truncated\n", r.line);
                // COMMENT with hadValue set discards the rest of the line, yet still reports the
                // assignment with its first 1023 characters.
                hadValue = true;
                state = COMMENT;
            }
            break;
        default: break;
        }
    }
    // The end of the text inside a value completes it.
    return state == VALUE || (state == COMMENT && hadValue);
}

// prefix/section/key, upper-cased; false when it had to be truncated.
bool composeKey(char *out, const char *prefix, const char *section, const char *key) {
    int32_t n = 0;
    out[0] = 0;
    bool fits = true;
    auto add = [&](const char *s) {
        for (; *s && fits; ++s) fits = append(out, n, KEYBYTES, *s);
    };
    if (prefix && *prefix) {
        add(prefix);
        add("/");
    }
    if (*section) {
        add(section);
        add("/");
    }
    add(key);
    // With prefix "cfg", section "Video" and key "mode" the result is CFG/VIDEO/MODE, the
    // upper-case form in which reads must ask for it.
    var_upperCase(out);
    return fits;
}

}  // namespace

namespace {

// Walks the INI text's assignments, calling each(key, value) with the
// composed key.
template <typename Each>
int32_t var_forEachINIAssignment(const char *text, int32_t length, const char *prefix, bool quiet, Each each) {
    if (!text || length <= 0) return 0;
    IniReader r;
    r.text = text;
    r.length = length;
    r.pos = 0;
    r.line = 1;
    r.section[0] = 0;
    r.quiet = quiet;
    int32_t count = 0;
    while (var_readINILine(r)) {
        char composed[KEYBYTES];
        if (!composeKey(composed, prefix, r.section, r.key) && !quiet)
            PRINT_string(ALERT, "VAR: key too long, truncated: %s\n", composed);
        // Both arguments are buffers that the next round reuses, so a callback must copy what it
        // wants to keep.
        each(composed, r.value);
        ++count;
    }
    return count;
}

// The argument's key, upper-cased after the prefix; false when it was cut.
// *value is left at the argument's '=' or its end.
bool var_argumentKey(const char *arg, const char *prefix, char *key, const char **value) {
    int32_t n = 0;
    key[0] = 0;
    bool fits = true;
    if (prefix && *prefix) {
        for (const char *s = prefix; *s && fits; ++s) fits = append(key, n, KEYBYTES, upper(*s));
        if (fits) fits = append(key, n, KEYBYTES, '/');
    }
    // One dash is optional: "-A=1" and "A=1" set the same key, while "--A" keeps a dash in the
    // key.
    if (*arg == '-') ++arg;
    // Runs on after the key is full, because *value must still reach the '='.
    for (; *arg && *arg != '='; ++arg)
        if (fits) fits = append(key, n, KEYBYTES, upper(*arg));
    *value = arg;
    return fits;
}

}  // namespace

int32_t VAR_setFromINIFile(const char *text, int32_t length, const char *prefix) {
    return var_forEachINIAssignment(text, length, prefix, false,
                                    [](const char *key, const char *value) { VAR_setFromString(key, value); });
}

int32_t VAR_listINIKeys(const char *text, int32_t length, const char *prefix, VARKEYFN each, void *context) {
    if (!each) return 0;
    return var_forEachINIAssignment(text, length, prefix, true,
                                    [&](const char *key, const char *) { each(context, key); });
}

int32_t VAR_commandLineKey(const char *arg, const char *prefix, char *out) {
    if (!out) return 0;
    out[0] = 0;
    if (!arg) return 1;
    const char *value = nullptr;
    return var_argumentKey(arg, prefix, out, &value) ? 1 : 0;
}

int32_t VAR_setFromCommandLine(int32_t argc, const char *const *argv, const char *prefix) {
    if (argc < 1 || !argv) return 0;
    int32_t count = 0;
    // Starts at argv[0], so the caller passes the arguments without the program name, or that name
    // becomes a key as well.
    for (int32_t i = 0; i < argc; ++i) {
        const char *arg = argv[i];
        if (!arg) continue;
        char key[KEYBYTES];
        const char *value = nullptr;
        if (!var_argumentKey(arg, prefix, key, &value))
            PRINT_string(ALERT, "VAR: argument key too long, truncated: %s\n", key);
        // The first '=' splits the argument: "-A=b=c" sets A to b=c. An argument without one is a
        // switch and sets 1.
        if (*value == '=')
            VAR_setFromString(key, value + 1);
        else
            VAR_setInt(key, 1);
        ++count;
    }
    return count;
}
