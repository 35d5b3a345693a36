// The club championship's facts files; see ftrovfacts.h.
#include "cmn/src/fescrn/ftrovfacts.h"

#include <cstdio>

#include "cmn/src/lang/language.h"
#include "core/ustr.h"

// Keeps one parsed facts file per TROVFACTS and serves its groups and items to the screens. A load
// first frees what was there, and freeing also resets the remembered lookup, so no group pointer
// survives the file it came from.
bool TROVFACTS_load(TROVFACTS &facts, const char *suffix) {
    TROVFACTS_free(facts);
    const char *ext = LANGUAGE_GetLangExtension(LANGUAGE_GetLoadedLanguageID());
    char path[80];
    if (!ext || !suffix) return false;
    const int n = std::snprintf(path, sizeof path, "%s%s%s", "data\\cmn\\fe\\", ext, suffix);
    // A result of 80 or more means the path was cut, so it is not opened.
    if (n < 0 || n >= static_cast<int>(sizeof path)) return false;
    facts.root = UNIDATA_InitDataGroups(path);
    return facts.root != nullptr;
}

void TROVFACTS_free(TROVFACTS &facts) {
    UNIDATA_CleanDataGroups(facts.root);
    facts = TROVFACTS{};
}

UNIDATAGROUP *TROVFACTS_group(TROVFACTS &facts, int32_t id) {
    if (!facts.root) return nullptr;
    // Misses are remembered as well: an id without a group returns null here without a new search.
    if (id == facts.lastId) return facts.lastGroup;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", static_cast<int>(id));
    uint16_t name[16] = {};
    for (int32_t i = 0; digits[i] && i < 15; ++i) name[i] = static_cast<uint8_t>(digits[i]);
    facts.lastId = id;
    facts.lastGroup = UNIDATA_GetDataGroup(name, facts.root);
    return facts.lastGroup;
}

int32_t TROVFACTS_item(const UNIDATAGROUP *group, const char *key, uint16_t *out, int32_t *intOut) {
    // Emptied first, so the early returns leave a valid empty text.
    out[0] = 0;
    if (!group || !key) return UNIDATA_NOTFOUND;
    uint16_t wideKey[UNIDATA_WORDMAX] = {};
    for (int32_t i = 0; key[i] && i < UNIDATA_WORDMAX - 1; ++i) wideKey[i] = static_cast<uint8_t>(key[i]);
    uint16_t text[UNIDATA_WORDMAX] = {};
    int32_t number = 0;
    float real = 0.0f;
    const int32_t type = UNIDATA_GetDataItemS(group, wideKey, &number, &real, text);
    static const uint16_t intFormat[] = {'%', 'd', 0};
    static const uint16_t floatFormat[] = {'%', 'f', 0};
    static const uint16_t textFormat[] = {'%', 's', 0};
    switch (type) {
    case UNIDATA_INT: USTR_snprintf(out, UNIDATA_WORDMAX, intFormat, static_cast<int>(number)); break;
    case UNIDATA_FLOAT: USTR_snprintf(out, UNIDATA_WORDMAX, floatFormat, static_cast<double>(real)); break;
    case UNIDATA_STRING:
    case UNIDATA_DATE: USTR_snprintf(out, UNIDATA_WORDMAX, textFormat, text); break;
    default: return type;
    }
    // Written only when the item was found, so callers set their own default beforehand.
    if (intOut) *intOut = number;
    return type;
}

bool TROVFACTS_safeFormat(const uint16_t *format, char conversion) {
    if (!format) return false;
    int32_t used = 0;
    for (const uint16_t *c = format; *c; ++c) {
        if (*c != '%') continue;
        if (c[1] == '%') {
            ++c;
            continue;
        }
        // With 'd', "%d%%" passes, while "%d %d", "%5d" and a lone % at the end fail. A text with
        // no conversion passes too.
        if (c[1] != static_cast<uint16_t>(conversion) || ++used > 1) return false;
        ++c;
    }
    return true;
}
