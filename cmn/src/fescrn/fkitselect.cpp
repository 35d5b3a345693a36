// The kit selection screen's kept state; see fkitselect.h.
#include "cmn/src/fescrn/fkitselect.h"

namespace {
int32_t curHomeKit = 0;
int32_t curAwayKit = 1;
int32_t menuLevel = 0;
}  // namespace

void KITSELECT_resetMenuLevel() {
    curHomeKit = 0;
    curAwayKit = 1;
    menuLevel = 0;
}

int32_t KITSELECT_currentKit(int32_t side) { return side == 0 ? curHomeKit : curAwayKit; }
int32_t KITSELECT_menuLevel() { return menuLevel; }
