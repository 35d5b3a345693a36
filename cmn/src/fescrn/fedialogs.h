// The front end's stock dialogs: small screens stacked over the current one
// (registered with the dialog flag) that ask a question, report an error or
// let the user pick from a short list.  At set-up a dialog writes its text
// and button texts into its layout and names the button to highlight first
// (applied at the next tick); a triggered button sends its mode message
// (BTN1 10016, BTN2 10017, BTN3 10018, BTN7 10019, BTN4 10020, BTN5 10021,
// BTN6 10022); forward and back send 10014 and 10015 where a dialog takes
// them.  The flow that opened the dialog decides what the answer means.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/fescreen.h"

enum { FEDIALOGS_TEXTLEN = 1024 };

// The icon of the button-clash dialog (set by the controller page).
extern int32_t gCrashButtonID;
// Shared with the pause menu: 1 while the restart or quit-match dialog ticks.
extern int32_t g_bShowSelectButton;
// The leagues the league-and-team pick offers, ended by 0.
extern const uint32_t gLeagueIDs[];

void FESCREEN_DIALOGS_init();

// Common handling of every dialog: the first highlight at the tick after
// set-up, and a triggered button's sound and mode message.
int32_t _dialogDefaultMessageProc(FESCREENREC *screen, int32_t message, uint32_t p1);

// Text setters: a string id of 0 hides its button; each names the first
// button (0: none).
void _setText(FESCREENREC *screen, const uint16_t *text, int32_t button1, int32_t button2, int32_t button3,
              FEOBJID first);
void _setText2(FESCREENREC *screen, const uint16_t *text, int32_t button1, int32_t button2, int32_t button3,
               int32_t button7, int32_t button4, int32_t button5, int32_t button6, FEOBJID first);
void _setTextMessage2(FESCREENREC *screen, const uint16_t *text, int32_t button1, int32_t button2, int32_t button3,
                      int32_t button7, int32_t button4, int32_t button5, int32_t button6, FEOBJID first);
// lines: 16 lines, a null line hides its object.
void _setTextSeason(FESCREENREC *screen, const uint16_t *title, int32_t button1, const uint16_t *const *lines,
                    FEOBJID first);

// Help button n (1 confirm, 2 back, 3, 4) of the screen, or null; with the
// installed language 11 or 12 help 1 is "BUTB", 2 "BUTC", 3 "BUTA", else 1
// "BUTC", 2 "BUTA", 3 "BUTB"; help 4 is "BUTX".
FEOBJECT *_getHelpButton(FESCREENREC *screen, int32_t n);
void _hideHelpButton(FESCREENREC *screen, int32_t n);

// The shared text buffer and the pending first highlight (for tests).
const uint16_t *FEDIALOGS_text();
FEOBJID FEDIALOGS_pendingHilite();
