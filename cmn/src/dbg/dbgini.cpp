/*
 * Turns key = value text into typed variables and back, with a DBGINIROW table as the link between
 * names and memory. Reading loads the whole file, then takes line after line, looks the key up and
 * converts the value by the row's type before the row's callback runs. Writing walks the same
 * table in order and formats a row as one line. A table must end with a DBGINI_END row, since the
 * walks have no other bound.
 */
#include "cmn/src/dbg/dbgini.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/file.h"
#include "core/filesys.h"
#include "core/mem.h"
#include "core/print.h"

namespace {

constexpr int32_t SYNC = 100;  // the synchronous priority of the file system's queue

bool blank(char c) { return c == ' ' || c == '\t'; }

// Characters past DBGINI_TEXTBYTES - 1 are dropped, which keeps one place free for the zero the
// caller adds.
void append(char *out, int32_t &n, char c) {
    if (n < DBGINI_TEXTBYTES - 1) out[n++] = c;
}

// The first row with a matching name wins, so a later duplicate is not reached. Rows without a
// name are passed over.
const DBGINIROW *dbgini_find(const DBGINIROW *table, const char *key) {
    for (const DBGINIROW *row = table; row && row->type != DBGINI_END; row++)
        if (row->name && strcasecmp(row->name, key) == 0) return row;
    return nullptr;
}

// The callback runs even when the variable is null or the text held no number, so it must not take
// either for granted.
void dbgini_assign(const DBGINIROW *row, const char *value) {
    void *v = row->variable;
    if (v) {
        switch (row->type) {
        // atoi gives 0 for text that does not begin with a number, whereas the sscanf cases leave
        // the variable as it was.
        case DBGINI_INT: *static_cast<int32_t *>(v) = std::atoi(value); break;
        case DBGINI_TEXT: std::memcpy(v, value, std::strlen(value) + 1); break;
        case DBGINI_INT8: *static_cast<int8_t *>(v) = static_cast<int8_t>(std::atoi(value)); break;
        case DBGINI_INT16: *static_cast<int16_t *>(v) = static_cast<int16_t>(std::atoi(value)); break;
        case DBGINI_FLOAT: std::sscanf(value, "%f", static_cast<float *>(v)); break;
        case DBGINI_FIXED: {
            float f;
            // 16.16: "1.5" is stored as 1.5 * 65536 = 98304.
            if (std::sscanf(value, "%f", &f) == 1) *static_cast<int32_t *>(v) = static_cast<int32_t>(f * 65536.0f);
            break;
        }
        case DBGINI_HEX: {
            unsigned x;
            // The 0x is required: "0x1F" stores 31, while "1F" matches nothing and changes
            // nothing.
            if (std::sscanf(value, "0x%x", &x) == 1) *static_cast<uint32_t *>(v) = x;
            break;
        }
        default: break;
        }
    }
    if (row->callback) row->callback(v);
}

int32_t dbgini_write(HANDLE_def *h, int32_t &offset, const char *text) {
    const int32_t n = static_cast<int32_t>(std::strlen(text));
    // The offset moves only after a full write, so after a failed one the next text starts at the
    // same place.
    if (FILESYS_writesync(h, offset, text, n, SYNC - 1) != n) return 0;
    offset += n;
    return 1;
}

}  // namespace

int32_t DBGINI_readLine(const char *text, int32_t length, int32_t *pos, char *key, char *value) {
    while (*pos < length) {
        int32_t k = 0, v = 0;
        bool inValue = false, quoted = false, stop = false;
        int32_t i = *pos;
        for (; i < length && text[i] != '\n'; i++) {
            const char c = text[i];
            if (stop || c == '\r') continue;
            if (c == '/' && i + 1 < length && text[i + 1] == '/') {
                stop = true;  // a comment: the rest of the line is dropped
                continue;
            }
            if (c == '"') {
                quoted = true;
                continue;
            }
            if (!inValue) {
                if (c == '=') {
                    inValue = true;
                    // A quote in the key must not keep the blanks in front of the value.
                    quoted = false;
                } else if (!blank(c)) {
                    append(key, k, c);
                }
                continue;
            }
            // Leading blanks go unless a quote came first: a value of "  a b" in quotes keeps its
            // two blanks. Blanks after the first character stay, trailing ones included.
            if (blank(c) && v == 0 && !quoted) continue;
            append(value, v, c);
        }
        *pos = i < length ? i + 1 : length;
        if (!inValue) continue;  // no '=': the line is discarded
        key[k] = 0;
        value[v] = 0;
        return 1;
    }
    return 0;
}

void DBGINI_parseFile(const char *text, int32_t length, const DBGINIROW *table) {
    if (!text || length <= 0) return;
    char key[DBGINI_TEXTBYTES], value[DBGINI_TEXTBYTES];
    int32_t pos = 0;
    while (DBGINI_readLine(text, length, &pos, key, value)) {
        if (const DBGINIROW *row = dbgini_find(table, key)) dbgini_assign(row, value);
    }
}

int32_t DBGINI_readFile(const char *fileName, const DBGINIROW *table) {
    int32_t size = 0;
    char *text = static_cast<char *>(FILE_loadsizez(fileName, &size, 256));
    if (!text) return -1;
    DBGINI_parseFile(text, size, table);
    // The assigned values are copies, so no variable points into this buffer.
    MEM_free(text);
    return 0;
}

int32_t DBGINI_writeFile(const char *fileName, const DBGINIROW *table) {
    HANDLE_def *h = nullptr;
    if (!FILESYS_opensync(fileName, 6, SYNC, &h) || !h) return 0;
    int32_t offset = 0;
    dbgini_write(h, offset, "// Warning this file was generated automatically\n// Any manual changes may be lost.\n\n");
    for (const DBGINIROW *row = table; row && row->type != DBGINI_END; row++) {
        char line[DBGINI_TEXTBYTES * 2];
        const void *v = row->variable;
        const char *name = row->name ? row->name : "";
        switch (row->type) {
        case DBGINI_INT: std::snprintf(line, sizeof line, "%s = %d\n", name, *static_cast<const int32_t *>(v)); break;
        case DBGINI_INT16: std::snprintf(line, sizeof line, "%s = %d\n", name, *static_cast<const int16_t *>(v)); break;
        case DBGINI_TEXT: std::snprintf(line, sizeof line, "%s = %s\n", name, static_cast<const char *>(v)); break;
        case DBGINI_INT8: std::snprintf(line, sizeof line, "%s = %c\n", name, *static_cast<const char *>(v)); break;
        case DBGINI_FLOAT:
            std::snprintf(line, sizeof line, "%s = %f\n", name, static_cast<double>(*static_cast<const float *>(v)));
            break;
        // 98304 is written as 1.500000, which reads back as the same number.
        case DBGINI_FIXED:
            std::snprintf(line, sizeof line, "%s = %f\n", name,
                          static_cast<double>(static_cast<float>(*static_cast<const int32_t *>(v)) / 65536.0f));
            break;
        case DBGINI_HEX: std::snprintf(line, sizeof line, "%s = 0x%x\n", name, *static_cast<const unsigned *>(v)); break;
        default:
            PRINT_string(PRINT_ALERT, "Unknown INI var type (%d) for variable (%s).  Ignored.\n",
                         static_cast<int>(row->type), name);
            // The line buffer was not filled for this row, so the write below must be skipped.
            continue;
        }
        dbgini_write(h, offset, line);
    }
    FILESYS_closesync(h, SYNC - 1);
    return 1;
}
