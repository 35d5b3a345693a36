// The options screen (type 12): the game options on pages of rows (match,
// game, visual, controller, audio), edited in a local copy of the active
// options record and copied back on leaving or saving; saving to the card
// runs through the load/save machine.  Also the language list of the
// current build that the options hub steps through.  Main thread only.
#pragma once
#include <cstdint>

struct FESCREENREC;
struct GAMEOPTIONS;

void FESCREEN_FOPTION_init();
// The screen procedure; the pause menu's options screen runs it as its own.
int32_t FESCREEN_FOPTION_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);

// Points the screen at the active record; takes the saved image from it.
void FOPTION_initOptionsPointer();
void FOPTION_copyOptionsToSavedDataImage();
// The local record differs from the saved image (bytes 12-71 and 118-125),
// a save is forced, the default language is not the installed one, or a
// controller mapping changed.
int32_t FOPTION_isChanged();
void FOPTION_forceSaveActivate();
// The end of the settings save (callback of the load/save machine's
// post-save state: result the save's, -999 when the user declined): on 1
// the saved image is renewed.
void FOPTION_cbPostSaveSetting(int32_t *result, int32_t event);
// 1 while the controller page is shown.
int32_t FOPTION_isController();
// The camera option; in a match a change is previewed at the next tick.
void FOPTION_setCamera(GAMEOPTIONS *record, int32_t value);
int32_t FOPTION_getCamera(const GAMEOPTIONS *record);

// The language list: the languages of the build row of the active
// options' locale.  Init sets the text language to the default language
// when the list holds it, else to the first; next and previous step
// through the list (wrapping; a language not in the list goes to the first
// or the last), set the active options' text language and return it.
void FOPTION_selectLanguageList();
// The list of that build row (the row stays in use).
struct CDBUILD;
void FOPTION_selectLanguageRow(const CDBUILD *row);
void FOPTION_initLanguage();
int32_t FOPTION_nextLanguage();
int32_t FOPTION_prevLanguage();
// The list built (for tests): the count, the ids and their name strings.
int32_t FOPTION_languageCount();
int32_t FOPTION_languageAt(int32_t index);
int32_t FOPTION_languageNameId(int32_t index);

// The records (for tests and the in-match wrapper).
GAMEOPTIONS *FOPTION_localOptions();
GAMEOPTIONS *FOPTION_savedOptions();
