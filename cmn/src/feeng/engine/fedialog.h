// Dialogs and message boxes: one message box at a time, a small screen of
// up to six text lines and a set of buttons picked by a style number, shown
// over the screen that opened it.  The pressed button's result code goes to
// that screen (screen message 12, p1 the dialog handle, p2 the code), to an
// installed callback, or, for BTN1 and BTN3, to the active mode (10016,
// 10017).  Boxes show through FEENGINE_gotoScreen, so only inside a match;
// in the front end the box state is stored and nothing is shown.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/fescreen.h"

enum {
    FEDIALOG_LINES = 6,
    FEDIALOG_LINELEN = 100,  // characters of a line, without the terminator
    FEDIALOG_TIMED = 2,      // the result of the timed style
    FEDIALOG_TICKNONE = 6,   // a tick callback's "nothing to report"
};

// Result callback: gets the code of the pressed button.
typedef int32_t (*FEDIALOGFN)(int32_t code);
// Tick callback: (box screen, message); a result other than 6 is reported.
typedef int32_t (*FEDIALOGTICKFN)(FESCREENREC *screen, int32_t message);

void FEDIALOG_messageBoxScreen(FESCREENREC *screen, const uint16_t *text, int32_t style, uint32_t tickTime,
                               int32_t handle, const char *boxName, int32_t noDraw);
// lines: six lines (a null pointer or a null line gives an empty line).
void FEDIALOG_messageBoxScreenSetLines(FESCREENREC *screen, const uint16_t *const *lines, int32_t style,
                                       uint32_t tickTime, int32_t handle, const char *boxName, int32_t noDraw);
void FEDIALOG_messageBoxScreenSetPointers(FESCREENREC *screen, const uint16_t *line0, const uint16_t *line1,
                                          const uint16_t *line2, int32_t style, uint32_t tickTime, int32_t handle,
                                          const char *boxName, int32_t noDraw);
// The lines stay as set before; the box shows shapeId on "BUT1" (style 21).
void FEDIALOG_messageBoxScreenShape(FESCREENREC *screen, const uint16_t *text, int32_t style, uint32_t tickTime,
                                    int32_t handle, const char *boxName, int32_t noDraw, uint32_t shapeId);
void FEDIALOG_seasonPopUp(FESCREENREC *screen, const uint16_t *s1, const uint16_t *s2, const uint16_t *s3,
                          const uint16_t *s4, int32_t handle, const char *boxName);

void FEDIALOG_initQuitWin95MessageBoxScreen(FESCREENREC *screen, int32_t handle, const char *boxName);
void FEDIALOG_initAreYouSureWantToQuitMessageBox(FESCREENREC *screen, int32_t handle);
void FEDIALOG_initAreYouSureMessageBox(FESCREENREC *screen, int32_t handle);
void FEDIALOG_initUnsavedChangesMessageBox(FESCREENREC *screen, int32_t handle);

// Lines given ahead of a set-up (each cut to 100 characters); indexes
// outside 0 to 5 are ignored.
void FEDIALOG_setLines(const uint16_t *const *lines, int32_t count);
void FEDIALOG_setLine(const uint16_t *text, int32_t index);
void FEDIALOG_setCallback(FEDIALOGFN function);
void FEDIALOG_setTickCallback(FEDIALOGTICKFN function);
int32_t FEDIALOG_getDialogHandle();
void FEDIALOG_removeMessageBox();
void FEDIALOG_switchButtons(FESCREENREC *screen);
// Splits text into the box's lines with the font and width of the stay.
void FEDIALOG_splitLines(const uint16_t *text);
void FEDIALOG_initMessageBox();
void FEDIALOG_purgeMessageBox();

// Line k of the box (empty outside 0 to 5), the style and the box name.
const uint16_t *FEDIALOG_getLine(int32_t index);
int32_t FEDIALOG_getStyle();
const char *FEDIALOG_getBoxName();

int32_t FESCREEN_MESSAGEBOX_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
