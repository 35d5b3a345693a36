/*
 * Reads text settings by looking at a variable's type before its value: VARTEXT_get hands out the
 * text or refuses with a message, and VARTEXT_getCode builds on it to accept only short codes in
 * lower case.
 */
#include "cmn/src/util/vartext.h"

#include <cstdio>

#include "cmn/src/util/var.h"
#include "core/print.h"

const char *VARTEXT_get(const char *key, int32_t form, char *number) {
    const int32_t type = VAR_getType(key);
    if (type < 0) return nullptr;
    if (type == VARTYPE_STRING) return VAR_getString(key);
    if (type == VARTYPE_INT && form == VARTEXT_LIST && number) {
        std::snprintf(number, VARTEXT_NUMBERBYTES, "%d", static_cast<int>(VAR_getInt(key)));
        return number;
    }
    PRINT_string(PRINT_ALERT, "VAR: %s holds no text (type %d), ignored\n", key, static_cast<int>(type));
    return nullptr;
}

int32_t VARTEXT_getCode(const char *key, char *out) {
    if (!out) return 0;
    out[0] = 0;
    const char *text = VARTEXT_get(key, VARTEXT_TEXT, nullptr);
    if (!text) return 0;
    int32_t n = 0;
    for (; text[n]; ++n) {
        const char c = text[n];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        // The length test refuses a 16th character, which leaves room for the terminator. One bad
        // character empties the whole result.
        if (n >= VARTEXT_CODEBYTES - 1 || !(letter || (c >= '0' && c <= '9') || c == '_')) {
            out[0] = 0;
            PRINT_string(PRINT_ALERT, "VAR: %s holds no short code of letters, digits and '_', ignored\n", key);
            return 0;
        }
        out[n] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    out[n] = 0;
    // An empty text gives 0 without a message.
    return n > 0 ? 1 : 0;
}
