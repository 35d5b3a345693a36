#include "cmn/src/feeng/unidataparser.h"

#include <cstdlib>

#include "cmn/src/lang/language.h"
#include "cmn/src/lang/vzstr.h"
#include "cmn/src/options/options.h"
#include "core/mem.h"
#include "core/print.h"
#include "core/ustr.h"

namespace {

// Every parsed record comes from the top of the default memory class.
constexpr uint32_t kMemFlags = 256;

UNIDATALOADFN loadFile = nullptr;
UNIDATAUNLOADFN unloadFile = nullptr;

// A run of units [p, end): the file's text (not ended by a 0) or a group's
// data (up to its terminator).  Nothing here reads at or past end.
struct Span {
    const uint16_t *p;
    const uint16_t *end;
};

bool isWhite(uint16_t u) { return u == 0x0009 || u == 0x000D || u == 0xFEFF || u == 0x2424 || u == 0x0000; }
bool endsWord(uint16_t u) { return isWhite(u) || u == 0x000A; }

// The line feed ending the line at p, or end for the last line without one.
const uint16_t *lineEnd(const uint16_t *p, const uint16_t *end) {
    while (p < end && *p != 0x000A) p++;
    return p;
}

const uint16_t *_GotoNextLine(const uint16_t *p, const uint16_t *end) {
    p = lineEnd(p, end);
    return p < end ? p + 1 : end;
}

const uint16_t *_SkipWhiteSpace(const uint16_t *p, const uint16_t *end) {
    while (p < end && isWhite(*p)) p++;
    return p;
}

// The units of the word at p (quotes not counted) and where it ends.
int32_t _GetWordSize(const uint16_t *p, const uint16_t *end, const uint16_t **after) {
    int32_t n = 0;
    for (; p < end && !endsWord(*p); p++)
        if (*p != '"') n++;
    if (after) *after = p;
    return n;
}

// Copies the word at p without its quotes, at most max units, then a 0;
// returns the position after the whole word.
const uint16_t *_CpyUniStr(uint16_t *out, int32_t max, const uint16_t *p, const uint16_t *end) {
    int32_t n = 0;
    for (; p < end && !endsWord(*p); p++)
        if (*p != '"' && n < max) out[n++] = *p;
    out[n] = 0;
    return p;
}

// White space, then the word: cut to UNIDATA_WORDMAX - 1 units.
const uint16_t *_ReadUnicodeWord(uint16_t *out, const uint16_t *p, const uint16_t *end) {
    return _CpyUniStr(out, UNIDATA_WORDMAX - 1, _SkipWhiteSpace(p, end), end);
}

// The item lines following a group line: they begin with a tab.  Returns
// their number; *last is the end of the last one (its line feed or the end
// of the text), *next the line after them.
int32_t _GetGroupSize(const uint16_t *first, const uint16_t *end, const uint16_t **last, const uint16_t **next) {
    int32_t items = 0;
    const uint16_t *p = first;
    *last = first;
    while (p < end && *p == 0x0009) {
        items++;
        *last = lineEnd(p, end);
        p = _GotoNextLine(p, end);
    }
    *next = p;
    return items;
}

void freeGroups(UNIDATAGROUP *groups, int32_t count) {
    for (int32_t i = 0; i < count; i++) {
        MEM_free(groups[i].data);
        MEM_free(groups[i].name);
    }
    MEM_free(groups);
}

// One walk over the text: counts the groups, and with groups given fills
// them too.  Returns the number of groups, -1 when memory runs out (the
// groups filled so far are then freed by the caller, up to *filled).
int32_t walkGroups(Span text, UNIDATAGROUP *groups, int32_t *filled) {
    int32_t count = 0;
    const uint16_t *p = text.p;
    while (p < text.end) {
        if (isWhite(*p)) {
            p = _GotoNextLine(p, text.end);
            continue;
        }
        const uint16_t *nameEnd = lineEnd(p, text.end);
        const uint16_t *itemsStart = _GotoNextLine(p, text.end);
        const uint16_t *last = nullptr;
        const uint16_t *next = nullptr;
        const int32_t items = _GetGroupSize(itemsStart, text.end, &last, &next);
        if (groups) {
            UNIDATAGROUP &g = groups[count];
            const int32_t nameSize = _GetWordSize(p, nameEnd, nullptr);
            const int32_t dataLength = static_cast<int32_t>(last - itemsStart) + 1;
            g.name = static_cast<uint16_t *>(MEM_alloc("DataGroupID", (nameSize + 1) * 2, kMemFlags));
            g.data = g.name ? static_cast<uint16_t *>(MEM_alloc("GroupData", dataLength * 2, kMemFlags)) : nullptr;
            if (!g.data) {
                MEM_free(g.name);
                return -1;
            }
            _CpyUniStr(g.name, nameSize, p, nameEnd);
            MEM_copy(g.data, itemsStart, (dataLength - 1) * 2);
            g.data[dataLength - 1] = 0;
            g.numItems = items;
            g.dataLength = dataLength;
            *filled = count + 1;
        }
        count++;
        p = next;
    }
    return count;
}

int32_t _NumGroups(Span text) { return walkGroups(text, nullptr, nullptr); }

// The group's data without its terminator.
Span groupData(const UNIDATAGROUP *group) {
    const int32_t n = group->dataLength > 0 ? group->dataLength - 1 : 0;
    return {group->data, group->data + n};
}

// Reads the key and the value of the item line at p.
void readItem(const uint16_t *p, const uint16_t *end, uint16_t *key, uint16_t *value) {
    const uint16_t *stop = lineEnd(p, end);
    p = _ReadUnicodeWord(key, p, stop);
    _ReadUnicodeWord(value, p, stop);
}

// Classifies the value and stores it; returns its type.
int32_t _ItemDataType(const uint16_t *value, int32_t *intOut, float *floatOut, uint16_t *textOut) {
    int32_t type = UNIDATA_FLOAT;
    for (const uint16_t *u = value; *u; u++) {
        if (*u >= '0' && *u <= '9') {
            type = UNIDATA_INT;
            continue;
        }
        if (*u == '.') type = UNIDATA_FLOAT;
        else if (*u == '/' && u != value) type = UNIDATA_DATE;
        else type = UNIDATA_STRING;
        break;
    }
    if (textOut) {
        static const uint16_t dash[] = {'-', 0};
        if (USTR_compare(value, dash) == 0) USTR_ncopy(textOut, LANGUAGE_getString(UNIDATA_DASHSTRING), UNIDATA_WORDMAX - 1);
        else USTR_copy(textOut, value);
    }
    if (type == UNIDATA_FLOAT && floatOut) *floatOut = static_cast<float>(std::atof(VZSTR_U2A(value)));
    // Only digits here: strtol saturates where atoi would overflow.
    if (type == UNIDATA_INT && intOut) *intOut = static_cast<int32_t>(std::strtol(VZSTR_U2A(value), nullptr, 10));
    return type;
}

// The order of the date parts in the active text language: 0 day, 1 month,
// 2 year.
const int32_t *dateOrder() {
    static const int32_t mdy[3] = {1, 0, 2};
    static const int32_t dmy[3] = {0, 1, 2};
    static const int32_t ymd[3] = {2, 1, 0};
    const int32_t language = OPTIONS_getTextLanguage(OPTIONS_getCurrActiveOptions());
    if (language >= 2 && language <= 10) return dmy;
    if (language == 11 || language == 12) return ymd;
    return mdy;
}

}  // namespace

void UNIDATA_setFileLoader(UNIDATALOADFN load, UNIDATAUNLOADFN unload) {
    loadFile = load;
    unloadFile = unload;
}

UNIDATAROOT *UNIDATA_InitDataGroups(const char *fileName) {
    if (!fileName || !loadFile) return nullptr;
    int32_t size = 0;
    void *image = loadFile(fileName, kMemFlags, &size);
    if (!image) return nullptr;
    // A mark of another encoding (big-endian units, or 8-bit text) says the
    // file cannot be read as these units: refused as a whole.
    const uint8_t *bytes = static_cast<const uint8_t *>(image);
    if ((size >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) ||
        (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)) {
        PRINT_alert("UNIDATA: %s is not in 16-bit little-endian text\n", fileName);
        if (unloadFile) unloadFile(image);
        return nullptr;
    }
    // An odd last byte is no whole unit and is left out.
    Span text{static_cast<const uint16_t *>(image), static_cast<const uint16_t *>(image) + (size > 0 ? size / 2 : 0)};
    if (text.p < text.end && *text.p == 0xFEFF) text.p++;

    UNIDATAROOT *root = nullptr;
    const int32_t count = _NumGroups(text);
    UNIDATAGROUP *groups = nullptr;
    int32_t filled = 0;
    bool ok = true;
    if (count > 0) {
        groups = static_cast<UNIDATAGROUP *>(MEM_alloc("DataGroup", count * static_cast<int32_t>(sizeof(UNIDATAGROUP)), kMemFlags));
        ok = groups && walkGroups(text, groups, &filled) == count;
    }
    if (ok) {
        root = static_cast<UNIDATAROOT *>(MEM_alloc("unidatagroup", sizeof(UNIDATAROOT), kMemFlags));
        if (root) {
            root->numGroups = count;
            root->groups = groups;
        }
    }
    if (!root && groups) freeGroups(groups, filled);
    if (unloadFile) unloadFile(image);
    return root;
}

void UNIDATA_CleanDataGroups(UNIDATAROOT *root) {
    if (!root) return;
    freeGroups(root->groups, root->numGroups);
    MEM_free(root);
}

UNIDATAGROUP *UNIDATA_GetDataGroup(const uint16_t *name, UNIDATAROOT *root) {
    if (!root) return nullptr;
    for (int32_t i = 0; i < root->numGroups; i++)
        if (USTR_compare(root->groups[i].name, name) == 0) return &root->groups[i];
    return nullptr;
}

UNIDATAGROUP *UNIDATA_GetDataGroupI(int32_t index, UNIDATAROOT *root) {
    if (!root || index < 0 || index >= root->numGroups) return nullptr;
    return &root->groups[index];
}

int32_t UNIDATA_GetDataItemS(const UNIDATAGROUP *group, const uint16_t *key, int32_t *intOut, float *floatOut,
                             uint16_t *textOut) {
    if (!group) return UNIDATA_NOTFOUND;
    const Span data = groupData(group);
    uint16_t itemKey[UNIDATA_WORDMAX];
    uint16_t value[UNIDATA_WORDMAX];
    const uint16_t *p = data.p;
    for (int32_t i = 0; i < group->numItems && p < data.end; i++) {
        readItem(p, data.end, itemKey, value);
        if (USTR_compare(itemKey, key) == 0) return _ItemDataType(value, intOut, floatOut, textOut);
        p = _GotoNextLine(p, data.end);
    }
    return UNIDATA_NOTFOUND;
}

int32_t UNIDATA_GetDataItemI(const UNIDATAGROUP *group, int32_t index, int32_t *intOut, float *floatOut,
                             uint16_t *textOut) {
    if (!group || index < 0 || index >= group->numItems) return UNIDATA_BADINDEX;
    const Span data = groupData(group);
    const uint16_t *p = data.p;
    for (int32_t i = 0; i < index; i++) p = _GotoNextLine(p, data.end);
    uint16_t key[UNIDATA_WORDMAX];
    uint16_t value[UNIDATA_WORDMAX];
    readItem(p, data.end, key, value);
    return _ItemDataType(value, intOut, floatOut, textOut);
}

int32_t UNIDATA_GetIntDataItem(const UNIDATAGROUP *group, int32_t index, int32_t *intOut) {
    int32_t v = 0;
    if (UNIDATA_GetDataItemI(group, index, &v, nullptr, nullptr) != UNIDATA_INT) return UNIDATA_WRONGTYPE;
    *intOut = v;
    return UNIDATA_INT;
}

int32_t UNIDATA_GetFloatDataItem(const UNIDATAGROUP *group, int32_t index, float *floatOut) {
    float v = 0;
    if (UNIDATA_GetDataItemI(group, index, nullptr, &v, nullptr) != UNIDATA_FLOAT) return UNIDATA_WRONGTYPE;
    *floatOut = v;
    return UNIDATA_FLOAT;
}

int32_t UNIDATA_GetStringDataItem(const UNIDATAGROUP *group, int32_t index, uint16_t *textOut) {
    uint16_t text[UNIDATA_WORDMAX];
    if (UNIDATA_GetDataItemI(group, index, nullptr, nullptr, text) != UNIDATA_STRING) return UNIDATA_WRONGTYPE;
    USTR_copy(textOut, text);
    return UNIDATA_STRING;
}

int32_t UNIDATA_SeparateDate(const uint16_t *text, int32_t *dayOut, int32_t *monthOut, int32_t *yearOut) {
    // Parts in text order: the first two up to 7 characters, the last the
    // rest of the text.
    uint16_t part[3][UNIDATA_WORDMAX] = {};
    const uint16_t *p = text;
    for (int32_t k = 0; k < 3; k++) {
        const int32_t max = k < 2 ? 7 : UNIDATA_WORDMAX - 1;
        int32_t n = 0;
        for (; *p && (k == 2 || *p != '/'); p++)
            if (n < max) part[k][n++] = *p;
        part[k][n] = 0;
        if (*p == '/') p++;
    }
    const int32_t *order = dateOrder();
    int32_t values[3] = {};  // day, month, year
    for (int32_t k = 0; k < 3; k++) values[order[k]] = std::atoi(VZSTR_U2A(part[k]));
    *dayOut = values[0];
    *monthOut = values[1];
    *yearOut = values[2];
    return values[2];
}

void _FormatDate(uint16_t *out, const uint16_t *day, const uint16_t *month, const uint16_t *year) {
    static const uint16_t format[] = {'%', 's', '/', '%', 's', '/', '%', 's', 0};
    const uint16_t *fields[3] = {day, month, year};
    const int32_t *order = dateOrder();
    USTR_sprintf(out, format, fields[order[0]], fields[order[1]], fields[order[2]]);
}
