// Stands in for the match menus until they are built: records its calls;
// the current menu is scripted by tests.
#include "cmn/src/be/bemenu.h"

#include "cmn/src/arch/calllog.h"

void BEMENU_gotoMenu(int32_t menu, int32_t parameter) { CALLLOG_add("BEMENU_gotoMenu(%d,%d)", menu, parameter); }
void BEMENU_exit() { CALLLOG_add("BEMENU_exit"); }
int32_t BEMENU_currentMenu() { return CALLLOG_result("BEMENU_currentMenu", 0); }
void BEMENU_updateSynched(int32_t ticks) { CALLLOG_add("BEMENU_updateSynched(%d)", ticks); }
