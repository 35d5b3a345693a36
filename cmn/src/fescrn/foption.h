// The options screen's language list.
#pragma once
#include <cstdint>

void FOPTION_selectLanguageList();
// PLACEHOLDERS until the options screen is built: whether its options
// changed (scripted, 0 by default) and the mark that has them saved.
int32_t FOPTION_isChanged();
void FOPTION_forceSaveActivate();
// The end of the options' settings save (callback of the load/save machine's
// post-save state: result the save's, -999 when the user declined).
void FOPTION_cbPostSaveSetting(int32_t *result, int32_t event);
// Whether the options screen shows its controller page (scripted, 0).
int32_t FOPTION_isController();
