// The render layer's debug console: text at a screen position.
//
// PLACEHOLDER: stands in for the debug console until rendering is built.
// Nothing is drawn; the texts of the frame and the console's last lines are
// kept for tests.
#pragma once
#include <cstdint>

enum { SGRD_TEXTBYTES = 256, SGRD_KEPT = 16 };

// Formats the text printf-style (cut to SGRD_TEXTBYTES - 1 characters) and
// puts it at (x, y) in screen units.
void SGRD_text(float x, float y, const char *format, ...) __attribute__((format(printf, 3, 4)));

struct SGRDTEXT {
    float x, y;
    char text[SGRD_TEXTBYTES];
};
// The texts put since the last clear, at most the SGRD_KEPT newest, oldest
// first.
int32_t SGRD_textcount();
const SGRDTEXT *SGRD_gettext(int32_t index);
void SGRD_cleartexts();

// The console: formats the message printf-style and keeps it as the newest
// of the last SGRD_KEPT messages (each cut to SGRD_TEXTBYTES - 1
// characters).  Warnings of the render layer begin "warning: ".
void SGRD_console(const char *format, ...) __attribute__((format(printf, 1, 2)));
// The messages kept since the last clear, oldest first.
int32_t SGRD_consolecount();
const char *SGRD_getconsole(int32_t index);
void SGRD_clearconsole();
// Draws the console; called at the end of every frame.  Nothing is drawn.
void SGRD_render();
int32_t SGRD_getConsoleFlags();
void SGRD_setConsoleFlags(int32_t flags);
