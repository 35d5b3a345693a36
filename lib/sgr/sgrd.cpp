// The debug console and debug boxes; see sgrd.h.
#include "lib/sgr/sgrd.h"

#include <cstdio>
#include <cstring>

#include "core/font.h"
#include "core/print.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgrstate.h"

// Collects debug messages, placed texts and wire boxes, and draws them when SGRD_render runs.
// Messages are formatted into a shared buffer and cut into lines by cConsole::Output, with the
// newest at index 0. Texts and boxes are queued for one drawing and the queues are emptied
// afterwards; the texts are first copied aside so that the readers can still return them. Messages
// may come from inside a frame or start one themselves, so SGRD_console guards against entering
// itself that way twice.
cConsole gConsole;

namespace {
char _szMsg[SGRD_MSGBYTES];
struct Box {
    float min[3], max[3];
};
Box _boundingBox[SGRD_BOXES];
int32_t nNumBoundingBoxes;
// The placed texts of the last drawing, for the readers.
SGRDTEXT shown[SGRD_TEXTS];
int32_t numShown;
int32_t drawnLines;
float drawnLastY;
// The damage lines already printed, by a hash of their text: a reader that
// meets the same damaged file again says so on the console only.
enum { DAMAGELINES = 128 };
uint32_t damageSaid[DAMAGELINES];
int32_t numDamageSaid;

// FNV-1a over the bytes up to the terminator; the table keeps these 4-byte values instead of the
// texts.
uint32_t lineHash(const char *text) {
    uint32_t h = 2166136261u;
    for (const char *p = text; *p; ++p) h = (h ^ static_cast<uint8_t>(*p)) * 16777619u;
    return h;
}

// True when the line is new (and is remembered), or when the table is
// full (a line is then printed again rather than lost).
bool firstSaying(const char *text) {
    const uint32_t h = lineHash(text);
    for (int32_t i = 0; i < numDamageSaid; ++i)
        if (damageSaid[i] == h) return false;
    if (numDamageSaid < DAMAGELINES) damageSaid[numDamageSaid++] = h;
    return true;
}

void insertLine(const char *line, int32_t length) {
    cConsole &c = gConsole;
    // The rows overlap as they shift down one, hence memmove; the oldest falls off the end once
    // all 16 are in use. length is at most 80, which leaves room for the terminator in the 81-byte
    // row.
    std::memmove(c.lines[1], c.lines[0], (SGRD_LINES - 1) * sizeof c.lines[0]);
    std::memcpy(c.lines[0], line, static_cast<size_t>(length));
    c.lines[0][length] = 0;
    if (c.numLines < SGRD_LINES) ++c.numLines;
}

int32_t addBox(float x0, float y0, float z0, float x1, float y1, float z1) {
    if (nNumBoundingBoxes >= SGRD_BOXES) {
        SGRD_console("warning: SGRD_boundingBox: no room for more than %d boxes a frame\n", SGRD_BOXES);
        return -1;
    }
    _boundingBox[nNumBoundingBoxes++] = {{x0, y0, z0}, {x1, y1, z1}};
    return 0;
}

void drawBoxes() {
    static const MATRIX4 identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    SGRIM_setMatrix(&identity);
    SGRIM_setTextureFromShape(nullptr);
    SGRIM_begin(SGRIM_LINES);
    SGRIM_colour(0xFF0000FFu);
    // The 12 edges: corner bits 0, 1, 2 pick x, y, z of the maximum.
    static const uint8_t edges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                         {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (int32_t i = nNumBoundingBoxes - 1; i >= 0; --i) {
        const Box &b = _boundingBox[i];
        // Each edge sends two vertices, so a box takes 24. Corner 5 has bits 0 and 2 set and is
        // (max x, min y, max z); the two corners of an edge differ in exactly one bit.
        for (const auto &e : edges)
            for (uint8_t corner : e) {
                const COORD4 p = {corner & 1 ? b.max[0] : b.min[0], corner & 2 ? b.max[1] : b.min[1],
                                  corner & 4 ? b.max[2] : b.min[2], 1.0f};
                SGRIM_vertex(&p);
            }
    }
    SGRIM_end();
    nNumBoundingBoxes = 0;
}
}  // namespace

void cConsole::Output(const char *text) {
    char line[SGRD_TEXTBYTES];
    int32_t length = 0;
    for (const char *p = text; *p; ++p) {
        // A break finishes a line even when nothing has been gathered, so "\r\n" after a word adds
        // that word and then an empty line.
        if (*p == '\n' || *p == '\r') {
            insertLine(line, length);
            length = 0;
            continue;
        }
        line[length++] = *p;
        // The cut comes as soon as the 80th character is stored, so line never overflows; 100
        // characters and a line feed become lines of 80 and 20.
        if (length == SGRD_TEXTCHARS) {
            insertLine(line, length);
            length = 0;
        }
    }
}

void cConsole::Input(int32_t character) {
    const int32_t n = static_cast<int32_t>(std::strlen(input));
    // 8 is backspace; 10, 13 and 27 return early and leave browsing as it was, while an accepted
    // edit or a backspace ends it.
    if (character == 8) {
        if (n > 0) input[n - 1] = 0;
    } else if (character == 10 || character == 13 || character == 27) {
        return;
    } else if (n < SGRD_TEXTCHARS) {
        input[n] = static_cast<char>(character == 9 ? ' ' : character);
        input[n + 1] = 0;
    } else {
        return;
    }
    browsing = 0;
}

void cConsole::ClearInput() {
    input[0] = 0;
    historyPos = 0;
}

void cConsole::NextCommand() {
    if (!browsing) return;
    // Stepping forward past the newest entry, or from a position outside the history, leaves an
    // empty input line.
    if (historyPos <= 0 || historyPos > numHistory) {
        input[0] = 0;
        historyPos = 0;
        return;
    }
    // historyPos counts from 1 for history[0], so it is lowered before it is used as an index:
    // from 2 the input becomes history[1] and the position 1.
    --historyPos;
    std::snprintf(input, sizeof input, "%s", history[historyPos]);
}

void SGRD_console(const char *format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(_szMsg, sizeof _szMsg, format, args);
    va_end(args);
    // The text is copied into the console's rows here, so a message printed during the frame below
    // may reuse _szMsg.
    gConsole.Output(_szMsg);
    // A warning printed by the frame itself must not start another one.
    static bool showing = false;
    // Both flag bits, a render context and no open view pair are needed before a frame may be
    // started from here.
    if ((gConsole.flags & 3) == 3 && !gbInsideBeginEndViewPair && gpRenderContext && !showing) {
        showing = true;
        SGR_beginFrame(1);
        SGR_endFrame();
        showing = false;
    }
}

void SGRD_damaged(const char *format, ...) {
    // Damage lines are short; a longer one is cut like a console line.
    static char line[4 * SGRD_TEXTBYTES];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // Passed through "%s" here and below, so that a percent sign in the finished text is not read
    // as a format. The line has its own buffer because SGRD_console formats into _szMsg.
    if (firstSaying(line)) PRINT_string(PRINT_ALERT, "%s", line);
    SGRD_console("%s", line);
}

int _vexoPrintHandler(const char *format, va_list arguments) {
    const int n = std::vsnprintf(_szMsg, sizeof _szMsg, format, arguments);
    gConsole.Output(_szMsg);
    // This is the full length of the formatted message, even when the buffer held only part of it.
    return n;
}

void SGRD_text(float x, float y, const char *format, ...) {
    if (gConsole.numTexts >= SGRD_TEXTS) return;
    SGRDTEXT &t = gConsole.texts[gConsole.numTexts++];
    va_list args;
    va_start(args, format);
    std::vsnprintf(t.text, SGRD_TEXTBYTES, format, args);
    va_end(args);
    t.x = x;
    t.y = y;
}

int32_t SGRD_boundingBoxR(const COORD4 *middle, float radius) {
    if (!middle) return -1;
    return addBox(middle->x - radius, middle->y - radius, middle->z - radius, middle->x + radius,
                  middle->y + radius, middle->z + radius);
}

int32_t SGRD_boundingBoxE(const COORD4 *minimum, const COORD4 *maximum) {
    if (!minimum || !maximum) return -1;
    return addBox(minimum->x, minimum->y, minimum->z, maximum->x, maximum->y, maximum->z);
}

void SGRD_render() {
    if (nNumBoundingBoxes > 0) drawBoxes();
    drawnLines = 0;
    if (gConsole.flags & 1) {
        // The newest line gets the largest y: with a height of 448 it is at 413, the next at 401,
        // and the sixteenth at 233.
        float y = SGR_getWindowHeight() - 35.0f;
        for (int32_t i = 0; i < gConsole.numLines; ++i, y -= 12.0f) {
            if (FONTstand) FONT_drawtexta(FONTstand, gConsole.lines[i], 30.0f, y);
            ++drawnLines;
            drawnLastY = y;
            // Tested after drawing, so the first line below 10 is still shown and counted.
            if (y < 10.0f) break;
        }
    }
    for (int32_t i = 0; i < gConsole.numTexts; ++i)
        if (FONTstand) FONT_drawtexta(FONTstand, gConsole.texts[i].text, gConsole.texts[i].x, gConsole.texts[i].y);
    // Saved before the queue is emptied, since SGRD_gettext falls back to this copy until a new
    // text is placed.
    std::memcpy(shown, gConsole.texts, sizeof shown);
    numShown = gConsole.numTexts;
    gConsole.numTexts = 0;
}

int32_t SGRD_getConsoleFlags() { return gConsole.flags; }
void SGRD_setConsoleFlags(int32_t flags) { gConsole.flags = flags; }
int32_t SGRD_getPerf() { return 0; }

int32_t SGRD_textcount() { return gConsole.numTexts > 0 ? gConsole.numTexts : numShown; }

const SGRDTEXT *SGRD_gettext(int32_t index) {
    // The count and the array are chosen by the same test, so an index is checked against the
    // array it is read from. Placing the first text of a new frame switches both.
    if (index < 0 || index >= SGRD_textcount()) return nullptr;
    return gConsole.numTexts > 0 ? &gConsole.texts[index] : &shown[index];
}

void SGRD_cleartexts() {
    gConsole.numTexts = 0;
    numShown = 0;
}

int32_t SGRD_consolecount() { return gConsole.numLines; }

const char *SGRD_getconsole(int32_t index) {
    if (index < 0 || index >= gConsole.numLines) return nullptr;
    // Turns the newest-first storage round: with 16 lines, index 0 reads lines[15] and index 15
    // reads lines[0].
    return gConsole.lines[gConsole.numLines - 1 - index];
}

void SGRD_clearconsole() {
    gConsole.numLines = 0;
    numDamageSaid = 0;
}
int32_t SGRD_boxcount() { return nNumBoundingBoxes; }

int32_t SGRD_drawnlines(float *lastY) {
    // Only meaningful with a count above 0; a drawing without lines leaves the y of an earlier
    // one.
    if (lastY) *lastY = drawnLastY;
    return drawnLines;
}
