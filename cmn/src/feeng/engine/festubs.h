// PLACEHOLDERS for the front-end engine's modules that are not built yet,
// each standing where its module will live: the dialogs' message box.
#pragma once
#include <cstdint>

struct FESCREENREC;

// Dialogs.
void FEDIALOG_initMessageBox();
