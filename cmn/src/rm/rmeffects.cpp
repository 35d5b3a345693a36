// Effect placements; see rmeffects.h.
#include "cmn/src/rm/rmeffects.h"

#include <cstdio>
#include <cstring>

#include "cmn/src/rm/rmeffectsmath.h"
#include "cmn/src/wv/wvworld.h"
#include "core/calllog.h"
#include "core/mem.h"
#include "core/print.h"
#include "ps2/src/fs/fs.h"

// Turns a stadium's placement text into an allocated table and hands out its records kind by kind.
// Loading reads the file and passes the text to the parser, which looks for the count line, then
// the array line, then copies each well-formed record into gpEffects. Callers set a cursor to the
// first record of a kind and step it until null comes back. The pointers they receive point into
// the table itself, so they hold only until the next parse or either of the freeing calls.
RMEFFECT *gpEffects;
int32_t gnNumEffects;

namespace {
enum { LINEBYTES = 512 };

// Copies the line starting at pos (without its line feed) into out and
// moves pos past the line feed; false at the end of the text.
bool nextLine(const char *text, int32_t size, int32_t &pos, char (&out)[LINEBYTES]) {
    if (pos >= size) return false;
    int32_t n = 0;
    while (pos < size && text[pos] != '\n') {
        // Bytes past the 511th are dropped but still stepped over, so an overlong line is cut
        // short and its rest is not taken for a line of its own.
        if (n < LINEBYTES - 1) out[n++] = text[pos];
        ++pos;
    }
    if (pos < size) ++pos;  // the line feed
    out[n] = 0;
    return true;
}

int32_t linesFrom(const char *text, int32_t size, int32_t pos) {
    int32_t lines = 0;
    for (int32_t i = pos; i < size; ++i)
        if (text[i] == '\n') ++lines;
    // A last line without a line feed counts too: "a", a line feed and "b" give 2.
    if (pos < size && text[size - 1] != '\n') ++lines;
    return lines;
}
}  // namespace

namespace {
void freeTable() {
    if (gpEffects) MEM_free(gpEffects);
    gpEffects = nullptr;
    gnNumEffects = 0;
}
}  // namespace

void RMEFFECTS_deleteEffects() {
    CALLLOG_add("RMEFFECTS_deleteEffects");
    freeTable();
}

void RMEFFECTS_doneLoading() {
    CALLLOG_add("RMEFFECTS_doneLoading");
    freeTable();
}

void RMEFFECTS_parseEffectsData(const char *text, int32_t size) {
    freeTable();
    if (!text || size <= 0) return;
    char line[LINEBYTES];
    int32_t pos = 0, declared = 0;
    for (;;) {
        if (!nextLine(text, size, pos, line)) return;
        int32_t n = 0;
        // A count of zero or less does not end the search; a later line may still supply one.
        if (std::sscanf(line, " effects => %d", &n) == 1 && n > 0) {
            declared = n;
            break;
        }
    }
    for (;;) {
        if (!nextLine(text, size, pos, line)) return;
        char first[64], second[64];
        if (std::sscanf(line, "%63s => %63s", first, second) == 2 && std::strcmp(first, "effectsArray") == 0) break;
    }
    // The declared count is the file's word: never size the table beyond the
    // lines that could hold records.
    const int32_t room = linesFrom(text, size, pos);
    const int32_t capacity = declared < room ? declared : room;
    if (capacity <= 0) return;
    gpEffects = static_cast<RMEFFECT *>(
        MEM_alloc("RMEFFECTS", static_cast<int32_t>(sizeof(RMEFFECT)) * capacity, MEMF_TOP));
    if (!gpEffects) {
        PRINT_string(PRINT_ALERT, "RMEFFECTS: no memory for %d placements\n", static_cast<int>(capacity));
        return;
    }
    while (gnNumEffects < capacity && nextLine(text, size, pos, line)) {
        RMEFFECT r{};
        int32_t sequence = 0;
        char tail = 0;
        // The 17 conversions are the sequence number, kind, tail character, name and 13 floats.
        // The widths 24 and 26 leave one byte for the terminator in each field.
        const int32_t got = std::sscanf(
            line, "%d. %24s%c => %26s {%f,%f,%f} {%f,%f,%f} {%f,%f,%f} {%f,%f,%f,%f}", &sequence, r.kind, &tail,
            r.name, &r.A[0], &r.A[1], &r.A[2], &r.B[0], &r.B[1], &r.B[2], &r.C[0], &r.C[1], &r.C[2], &r.D[0],
            &r.D[1], &r.D[2], &r.D[3]);
        // A kind longer than its field leaves its rest where the blank
        // before "=>" should be; a longer name fails the brace that follows.
        if (got != 17 || (tail != ' ' && tail != '\t')) continue;
        // Drawn after the checks, so a skipped line uses up no value of the shared sequence.
        r.random = RMEFFECTSMATH_randomize();
        gpEffects[gnNumEffects++] = r;
    }
}

void RMEFFECTS_loadEffectsData() {
    CALLLOG_add("RMEFFECTS_loadEffectsData");
    char name[40];
    std::snprintf(name, sizeof name, "data\\effcts%02i.dnt", static_cast<int>(gWVWorld.stadium.nWhichStadium));
    int32_t size = 0;
    void *image = VMFILE_loadSize(name, 0, &size);
    // A failed load still goes through the parser, with size 0, so the table of an earlier load is
    // freed and does not linger.
    RMEFFECTS_parseEffectsData(static_cast<const char *>(image), image ? size : 0);
    if (image) VMFILE_unload(image);
}

void RMEFFECTS_initCursor(const char *kind, int32_t *cursor) {
    if (!cursor) return;
    *cursor = 0;
    // Without a match the cursor stays 0, and RMEFFECTS_getNext then returns null, because record
    // 0 is of another kind or the table is empty.
    for (int32_t i = 0; i < gnNumEffects; ++i)
        if (std::strcmp(gpEffects[i].kind, kind) == 0) {
            *cursor = i;
            return;
        }
}

const RMEFFECT *RMEFFECTS_getNext(const char *kind, int32_t *cursor) {
    if (!cursor) return nullptr;
    if (*cursor < 0) *cursor = 0;
    if (*cursor >= gnNumEffects || std::strcmp(gpEffects[*cursor].kind, kind) != 0) return nullptr;
    return &gpEffects[(*cursor)++];
}

int32_t RMEFFECTS_getNumEffect(const char *kind, const int32_t *cursor) {
    if (!cursor) return 0;
    int32_t n = 0;
    for (int32_t i = *cursor < 0 ? 0 : *cursor; i < gnNumEffects && std::strcmp(gpEffects[i].kind, kind) == 0; ++i)
        ++n;
    return n;
}

int32_t isDigit(int32_t c) { return c >= '0' && c <= '9'; }
