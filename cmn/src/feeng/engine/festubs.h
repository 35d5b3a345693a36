// PLACEHOLDERS for the front-end engine's modules that are not built yet,
// each standing where its module will live: screen navigation (moves
// nothing) and the dialogs' message box.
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

// Dialogs.
void FEDIALOG_initMessageBox();
