// PLACEHOLDERS for the front-end engine's modules that are not built yet,
// each standing where its module will live: screen navigation (moves
// nothing), the layout builder (gives an empty screen) and the dialogs'
// message box.  Calls that matter to a run record themselves in the call
// log.
#pragma once
#include <cstdint>

struct FESCREENREC;

// Navigation.
void FENAV_init();
void FENAV_purge();
void FENAV_buildTable(FESCREENREC *screen);
void FENAV_clearTable();
// Moves the hilite by the remaining directions of buttons: nothing yet.
void FENAV_navigate(FESCREENREC *screen, uint32_t buttons);

// Layout builder: fills the screen from the layout of that name; returns 1
// when a layout was read (0 here: the screen stays empty).
int32_t FELAY_loadLayout(const char *name, const char *path, FESCREENREC *screen);

// Dialogs.
void FEDIALOG_initMessageBox();
