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
// PLACEHOLDERS until the options screen's language list is built: the
// languages offered are those of 0 to 12 whose string file the data set
// holds (the demo's languages), in number order.  Init starts at the text
// language of the active options; next and previous step through the list
// (wrapping), set the active options' text language and return it.
void FOPTION_initLanguage();
int32_t FOPTION_nextLanguage();
int32_t FOPTION_prevLanguage();
