// The front-end engine's message boxes.
#pragma once
#include <cstdint>

struct FESCREENREC;

// Opens a message box of layout boxName over screen with text split into
// lines; style picks the buttons, handle comes back with the answer.
void FEDIALOG_messageBoxScreen(FESCREENREC *screen, const uint16_t *text, int32_t style, uint32_t tickTime,
                               int32_t handle, const char *boxName, int32_t noDraw);
