// The render layer's debug console and debug boxes.
//
// The console keeps the last 16 message lines (line 0 the newest) and up to
// 32 texts placed at screen positions for one frame; up to 64 wire boxes are
// drawn in the 3D scene for one frame.  Everything is drawn by SGRD_render at
// the end of every render-layer frame.  Warnings of the render layer begin
// "warning: "; the graphics library's messages are routed here too.
#pragma once
#include <cstdarg>
#include <cstdint>

#include "core/vector.h"

enum {
    SGRD_TEXTCHARS = 80,                  // characters of a placed text or a line
    SGRD_TEXTBYTES = SGRD_TEXTCHARS + 1,  // with the terminator
    SGRD_TEXTS = 32,
    SGRD_LINES = 16,
    SGRD_BOXES = 64,
    SGRD_MSGBYTES = 10240,
};

struct SGRDTEXT {
    char text[84];  // SGRD_TEXTBYTES and padding
    float x, y;
};
static_assert(sizeof(SGRDTEXT) == 92);

// The console proper: one static instance.
class cConsole {
public:
    // Cuts text into lines at every line feed or carriage return and after
    // every 80 characters; each finished line becomes line 0.  Characters
    // after the last break are dropped.
    void Output(const char *text);
    // Backspace removes, tab is a space, line feed, carriage return and
    // escape are ignored; others are appended while fewer than 80.
    void Input(int32_t character);
    void ClearInput();
    void NextCommand();
    void PrevCommand() {}

    SGRDTEXT texts[SGRD_TEXTS];
    int32_t numTexts;
    char lines[SGRD_LINES][SGRD_TEXTBYTES];
    int32_t numLines;
    char history[SGRD_LINES][SGRD_TEXTBYTES];
    int32_t numHistory;
    char input[SGRD_TEXTBYTES];
    int32_t historyPos;
    int32_t browsing;
    int32_t flags;  // bit 0 shows the lines, bit 1 shows every message at once
};
extern cConsole gConsole;

// Formats the message (cut to the 10,240-byte buffer) and adds it as lines;
// with flag bits 0 and 1 both set, outside a frame, a whole frame is run so
// that it shows at once.
void SGRD_console(const char *format, ...) __attribute__((format(printf, 1, 2)));
// A data file that cannot be read as it should: the line goes to the console
// as SGRD_console's do and, the first time that line is said, to the alert
// print channel, so that a run without a screen tells it too.
void SGRD_damaged(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Formats a text (cut to 80 characters) placed at (x, y) for the next
// drawing; ignored when 32 are placed.
void SGRD_text(float x, float y, const char *format, ...) __attribute__((format(printf, 3, 4)));
// Wire boxes for the next drawing: reaching radius from the middle in x, y
// and z, or between two corners.  A 65th box of a frame is refused with a
// warning: 0 taken, -1 refused.
int32_t SGRD_boundingBoxR(const COORD4 *middle, float radius);
int32_t SGRD_boundingBoxE(const COORD4 *minimum, const COORD4 *maximum);
// Draws the boxes (then none are queued), the lines while flag bit 0 is set
// and the placed texts (then none are placed).
void SGRD_render();
// The memory report of the render layer's pools on the console: texture
// pages, loaders, the fixed pools with their sizes, the device's buffers and
// the totals.  verbose above 0 adds a line per page and per loader, each
// followed by a short pause.
void SGRD_printMetrics(int32_t verbose);
int32_t SGRD_getConsoleFlags();
void SGRD_setConsoleFlags(int32_t flags);
int32_t SGRD_getPerf();
// The graphics library's print handler: the message goes to the console
// without the immediate frame.
int _vexoPrintHandler(const char *format, va_list arguments);

// Readers for tests and tools.  The placed texts: those of the frame being
// made, or when none is placed yet, the ones the last drawing showed, oldest
// first.
int32_t SGRD_textcount();
const SGRDTEXT *SGRD_gettext(int32_t index);
void SGRD_cleartexts();
// The message lines, oldest first (index count - 1 is line 0).
int32_t SGRD_consolecount();
const char *SGRD_getconsole(int32_t index);
// Also forgets the damage lines already printed.
void SGRD_clearconsole();
// Boxes queued for the next drawing.
int32_t SGRD_boxcount();
// The message lines the last drawing showed and the y of the last one.
int32_t SGRD_drawnlines(float *lastY);
