// The options screen; see foption.h.
#include <initializer_list>
#include "cmn/src/fescrn/foption.h"

#include <cstring>

#include "core/calllog.h"
#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fenav.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/feopt.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/fescrn/aflag.h"
#include "cmn/src/fescrn/feio.h"
#include "cmn/src/fescrn/foptint.h"
#include "cmn/src/fescrn/scrmode.h"
#include "cmn/src/fescrn/scrtab.h"
#include "cmn/src/fescrn/tmform.h"
#include "cmn/src/input/inputdev.h"
#include "cmn/src/lang/cdbuilds.h"
#include "cmn/src/lang/dblang.h"
#include "cmn/src/lang/language.h"

namespace {

enum : int32_t {
    OPTIONS_SCREEN = 12,
    RESET_DIALOG = 125,
    // The number 12 occurs twice without a link between the two: OPTIONS_SCREEN is a screen type
    // used at registration, MSG_DIALOGANSWER a message handled in the screen procedure.
    MSG_DIALOGANSWER = 12,
    MSG_SLIDERDRAGGED = 22,
    MSG_SLIDERQUERY1 = 1304,
    MSG_SLIDERQUERY2 = 1305,
    // compared byte ranges of the options record
    RANGE1_FIRST = 12,
    // Both ends are inclusive, so the first range is 71 - 12 + 1 = 60 bytes and the second 125 -
    // 118 + 1 = 8.
    RANGE1_LAST = 71,
    RANGE2_FIRST = 118,
    RANGE2_LAST = 125,
};
// rangesDiffer compares raw bytes at these offsets. If one of these fields moves in GAMEOPTIONS
// the build stops here; otherwise changes would be looked for in the wrong bytes.
static_assert(offsetof(GAMEOPTIONS, TextLanguage) == RANGE1_FIRST);
static_assert(offsetof(GAMEOPTIONS, AudioMode) == RANGE1_LAST);
static_assert(offsetof(GAMEOPTIONS, PassingModel) == RANGE2_FIRST);
static_assert(offsetof(GAMEOPTIONS, StarAbilities) == RANGE2_LAST);

// The pages of a match, in circle order.
const int32_t matchPages[] = {0, 1, 2, 4};

const FEOBJID frontTabs[] = {FE_ID("TB01"), FE_ID("TB02"), FE_ID("TB03"), FE_ID("TB04"), FE_ID("TB05")};
const int32_t frontTitles[] = {8499, 8501, 8936, 8503, 8505};
const FEOBJID frontIcons[] = {FE_ID("CIR1"), FE_ID("CIR2"), FE_ID("CIR3"), 0};
// In a match the tab index is not the page number: index 2 is the object TB04 with title 8936 for
// page 2, and index 3 is TB05 for page 4. The order has to agree with matchPages, which turns the
// index into a page.
const FEOBJID matchTabs[] = {FE_ID("TB01"), FE_ID("TB02"), FE_ID("TB04"), FE_ID("TB05")};
const int32_t matchTitles[] = {8499, 8501, 8936, 8505};
const FEOBJID matchIcons[] = {FE_ID("T001"), FE_ID("T002"), FE_ID("T003"), FE_ID("T004"), 0};

// The language list of the current build.
struct LANGUAGEDEF {
    int8_t count;
    // Points into the CDBUILD row and is not a copy, so the row has to outlive its use here. It is
    // null, with count 0, until FOPTION_selectLanguageRow has run.
    const int32_t *ids;
    uint16_t names[CDBUILD_LANGUAGES];
} languageDef;
// The name string of each language id (0 to 13).
const uint16_t languageIDToTextID[LANGUAGE_COUNT] = {9470, 9471, 9472, 9473, 9474, 9475, 9476,
                                                      9477, 9478, 9479, 9480, 9481, 9482, 9483};

bool ingame() { return FEENGINE_isIngame() != 0; }
bool controllerPage() { return fopt.currentType == FOPT_CNTRLPAGE; }

// A difference outside the two ranges does not count: an option stored there would not enable the
// reset button or cause a save by itself.
bool rangesDiffer(const GAMEOPTIONS &a, const GAMEOPTIONS &b) {
    const uint8_t *x = reinterpret_cast<const uint8_t *>(&a), *y = reinterpret_cast<const uint8_t *>(&b);
    return std::memcmp(x + RANGE1_FIRST, y + RANGE1_FIRST, RANGE1_LAST - RANGE1_FIRST + 1) != 0 ||
           std::memcmp(x + RANGE2_FIRST, y + RANGE2_FIRST, RANGE2_LAST - RANGE2_FIRST + 1) != 0;
}

bool languageChanged() { return OPTIONS_getLocalInstalledLanguage() != OPTIONS_getLocalDefaultLanguage(); }

// The defaults are made by resetting a copy, so asking leaves the local record untouched. A forced
// save or a changed language counts as a difference too.
bool differsFromDefaults() {
    GAMEOPTIONS defaults = sFEOps_local;
    OPTIONS_ResetToDefaults(&defaults, OPTIONSGROUP_CONTROLLER);
    return rangesDiffer(sFEOps_local, defaults) || fopt.iForceSaveActive || languageChanged();
}

// The controller page goes by gCntrlAllDefaults, the other pages by comparing records. After a
// change this is reached through fopt.optionUpdate at the next tick; setUp calls it directly.
void setResetButton(FESCREENREC *screen) {
    if (controllerPage()) {
        foption_send(screen, FE_ID("RSET"), gCntrlAllDefaults ? FOPT_DISABLE : FOPT_ENABLE);
        return;
    }
    foption_send(screen, FE_ID("RSET"), differsFromDefaults() ? FOPT_ENABLE : FOPT_DISABLE);
}

// Outside a match tab and page numbers are equal. In a match page 4 gives tab 3, and a page
// without a tab gives 0.
int32_t tabOfPage(int32_t page) {
    if (!ingame()) return page;
    for (int32_t i = 0; i < 4; ++i)
        if (matchPages[i] == page) return i;
    return 0;
}

// Adding 3 modulo 4 is one step back: from page 0 the position becomes 3, which is page 4, and a
// step forward from there gives (3 + 1) % 4 = 0, page 0 again. A page outside the circle counts as
// position 0.
int32_t circleStep(int32_t page, int32_t direction) {
    int32_t at = 0;
    for (int32_t i = 0; i < 4; ++i)
        if (matchPages[i] == page) at = i;
    return matchPages[(at + (direction == 1 ? 1 : 3)) % 4];
}

// The mappings are stored and the rows purged while currentType still names the controller page.
// Whether the page may be left is not checked here; arrowPressed and tabCallback ask that first.
void leaveControllerPage(FESCREENREC *screen, int32_t page) {
    FOPTION_setLocalCntrlMappings();
    PURGE_cntrlOptionType(screen, &sCntrlControl[0]);
    fopt.prevType = FOPT_CNTRLPAGE;
    fopt.currentType = static_cast<int8_t>(page);
}

void showPage(FESCREENREC *screen) {
    FOPTION_initType(screen);
    // The strip follows without cycling the page again.
    fopt.previousTab = static_cast<uint8_t>(tabOfPage(fopt.currentType));
    // previousTab already holds this tab, so if the strip reports the move, tabCallback returns at
    // its first test.
    tabSetVisible(screen, fopt.previousTab);
    fopt.optionUpdate = 1;
}

// The copy has to come first, because the audio and SKU updates read the active record.
void copyBack() {
    foption_localToActive();
    GAMEOPTIONS *active = OPTIONS_getCurrActiveOptions();
    if (ingame()) FEOPT_updateAudioSettings(active);
    SKU_updateOptions(active);
}

// The edits reach the active record even when nothing needs saving. The saved image is not renewed
// here but in FOPTION_cbPostSaveSetting, once the save has ended with 1.
void save(FESCREENREC *screen) {
    if (controllerPage()) {
        if (!FOPTION_canMoveFromCurrentController(screen, 1)) return;
        FOPTION_setLocalCntrlMappings();
    }
    copyBack();
    if (FOPTION_isChanged()) LOADSAVEFSM_saveSettings();
}

// Outside a match the screen stays open while the load/save machine is busy. Leaving keeps the
// edits in the active record but does not start a save to the card.
void leave(FESCREENREC *screen) {
    if (!ingame() && LOADSAVEFSM_getState() != LS_IDLE) return;
    if (controllerPage()) {
        if (!FOPTION_canMoveFromCurrentController(screen, 1)) return;
        FOPTION_setLocalCntrlMappings();
    }
    copyBack();
    FEMESSAGE_sendMessage(0, FEMODE_BACK, nullptr, 0);
}

void resetAnswered(FESCREENREC *screen) {
    if (controllerPage()) {
        foption_cntrlReset(screen);
    } else {
        // Only the local record is reset; the active one gets the values later through copyBack.
        OPTIONS_ResetToDefaults(&sFEOps_local, 0);
        FEOPT_updateAudioSettings(&sFEOps_local);
        OPTIONS_flushAudioMode(&sFEOps_local);
        SKU_updateOptions(&sFEOps_local);
        const int32_t installed = OPTIONS_getLocalInstalledLanguage();
        // The record gets the installed language back after the reset, and the same id goes to
        // LANGUAGE and DBLANG below, so the record and the loaded texts agree.
        OPTIONS_setTextLanguage(&sFEOps_local, installed);
        FEDB_setSelectedLeague(1, 0xFFFF);
        LANGUAGE_SetLanguage(installed);
        DBLANG_SetDBLanguage(installed);
        if (!ingame()) setTerritoryTextByGameMode(OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions()));
        // The page is rebuilt last, since its rows fetch their strings through LANGUAGE_getString
        // and show the values of the record just reset.
        FOPTION_initType(screen);
    }
}

// The arrow of a row pressed.
void arrowPressed(FESCREENREC *screen, int32_t row, int32_t direction) {
    const int32_t before = fopt.currentType;
    // Rows 0 and 1 of the controller page pick the page and the controller slot, so both would
    // leave the mapping now being edited. The other rows stay within it and need no check.
    if (controllerPage() && row <= 1 && !FOPTION_canMoveFromCurrentController(screen, 1)) {
        // The lists go back to what they showed.
        foption_send(screen, FE_ID("TYP1"), FOPT_LISTSELECT, 0, 0);
        foption_send(screen, FE_ID("TYP2"), FOPT_LISTSELECT, 0, static_cast<uint32_t>(cntrlSelectSelection));
        return;
    }
    OPTIONROW *r = foption_row(row);
    if (!r) return;
    if (row == 0) {
        if (ingame()) {
            fopt.prevType = static_cast<uint8_t>(fopt.currentType);
            // In a match the page comes from the circle and not from the line of the list, because
            // the list also holds page 3, which a match does not offer.
            fopt.currentType = static_cast<int8_t>(circleStep(fopt.currentType, direction));
        } else if (controllerPage()) {
            leaveControllerPage(screen, direction == 1 ? 4 : 2);
        } else if (r->handler) {
            // handlerPage writes the line of the list straight into fopt.currentType through the
            // row's variable. The clamp keeps the result usable as an index of the page tables.
            r->handler(screen, r, direction);
            fopt.currentType = static_cast<int8_t>(foption_clamp(fopt.currentType, FOPT_PAGES));
        }
    } else if (r->handler && !(r->state & FOPT_DISABLED)) {
        r->handler(screen, r, direction);
    }
    // The page is rebuilt only when its number changed; a changed option needs just the button
    // refresh below.
    if (fopt.currentType != before) showPage(screen);
    fopt.optionUpdate = 1;
}

void activated(FESCREENREC *screen, uint32_t p1) {
    if (!p1) return;
    const FEOBJID id = FE_PTR<const FEOBJECT>(p1)->id;
    int32_t direction = 0;
    // The same arrow object serves different rows: AR01 increases row 1 on a normal page but row 2
    // on the controller page, so the lookup must know which kind is shown.
    const int32_t row = foption_arrowRow(id, controllerPage(), &direction);
    if (row >= 0) arrowPressed(screen, row, direction);
    else if (id == FE_ID("RSET")) FEMESSAGE_sendMessage(0, FEMODE_SCREEN, nullptr, RESET_DIALOG);
    else if (id == FE_ID("SAVE")) save(screen);
}

void FOPTION_cycleTypes(FESCREENREC *screen, int32_t tab) {
    if (FEOBJECT *hilited = FESCREEN_getHilitedObject()) FEOBJ_sendMessage(hilited, FOPT_UNHILITE, 0, 0);
    if (ingame()) {
        // The tab index is turned into a page here: tab 3 is page 4. An index outside 0 to 3 falls
        // back to page 0.
        fopt.currentType = static_cast<int8_t>(matchPages[tab >= 0 && tab < 4 ? tab : 0]);
    } else if (controllerPage()) {
        leaveControllerPage(screen, 4);
    } else {
        fopt.prevType = static_cast<uint8_t>(fopt.currentType);
        fopt.currentType = static_cast<int8_t>(foption_clamp(tab, FOPT_PAGES));
    }
    FOPTION_initType(screen);
    FEOBJID first = FE_ID("SEL1");
    // This test has to follow FOPTION_initType, which sets or clears the disabled state of the
    // rows. The highlight starts on the slot list only if that row can be used.
    if (controllerPage() && !(sCntrlControl[1].state & FOPT_DISABLED)) first = FE_ID("TYP2");
    if (FEOBJECT *o = FEOBJ_findObj(screen, first)) {
        FESCREEN_changeHilitedObject(screen, o);
        FEOBJ_sendMessage(o, FOPT_HILITE, 0, 0);
    }
    fopt.optionUpdate = 1;
}

void tabCallback(FESCREENREC *screen, int32_t tab) {
    if (tab == fopt.previousTab) return;
    if (controllerPage() && !FOPTION_canMoveFromCurrentController(screen, 1)) {
        // The controller page exists only outside a match, where its page number is also its tab
        // index. previousTab is set before the strip moves back, so that a report of that move is
        // ignored.
        fopt.previousTab = FOPT_CNTRLPAGE;
        tabSetVisible(screen, FOPT_CNTRLPAGE);
        return;
    }
    FOPTION_cycleTypes(screen, tab);
    fopt.previousTab = static_cast<uint8_t>(tab);
}

void sliderDragged(FESCREENREC *screen, uint32_t p1) {
    // Slider objects are named by row and shared by the pages: THU3 is a volume here but the
    // powerup speed on page 1. Without the page test a drag there would change the volume.
    if (fopt.currentType != FOPT_AUDIOPAGE || !p1) return;
    const FEOBJECT *slider = FE_PTR<const FEOBJECT>(p1);
    // The volumes run from 0 to 10, one value for each line of the rows' lists; a position of 12
    // would become 10.
    const int32_t value = foption_clamp(foption_send(screen, slider->id, FOPT_SLIDERGET), 11);
    if (slider->id == FE_ID("THU2")) OPTIONS_setCommentaryVolume(&sFEOps_local, value);
    else if (slider->id == FE_ID("THU3")) OPTIONS_setGameSFXVolume(&sFEOps_local, value);
    else if (slider->id == FE_ID("THU4")) OPTIONS_setMenuSFXVolume(&sFEOps_local, value);
    else if (slider->id == FE_ID("THU5")) OPTIONS_setMusicVolume(&sFEOps_local, value);
    else return;
    // The sound follows the local record at once, before anything is copied back or saved.
    FEOPT_updateAudioSettings(&sFEOps_local);
}

void setUp(FESCREENREC *screen) {
    const int32_t installed = OPTIONS_getLocalInstalledLanguage();
    foption_send(screen, installed == 11 ? FE_ID("BTN1") : FE_ID("BTN2"), FOPT_HIDE);
    fopt.currentType = 0;
    fopt.prevType = FOPT_NOPAGE;
    fopt.previousTab = 0;
    foption_cntrlForget();
    INPUTDEV_isDeviceActiveChangedSync();
    FOPTION_selectLanguageList();
    FOPTION_initOptionsPointer();
    // The saved image is taken only at the first opening outside a match. Taking it at each
    // opening would hide edits that were copied back on leaving but never saved.
    if (!ingame() && fopt.bFirstTime) {
        FOPTION_copyOptionsToSavedDataImage();
        fopt.bFirstTime = 0;
    }
    // The rows show the local record, so it has to be filled before FOPTION_initType builds the
    // first page.
    foption_activeToLocal();
    FESCREEN_getNavigationTable(screen);
    FOPTION_initType(screen);
    setResetButton(screen);
    fopt.optionUpdate = 0;
    foption_send(screen, FE_ID("MOSL"), FOPT_HIDE);
    OPTIONS_setControllerSaveBy(OPTIONS_getCurrActiveOptions(), 0);
    TMFORMA_disableBackButtonForJapan(screen);
    if (ingame()) {
        tabInit(screen, 4, 4, matchTabs, matchTitles, matchIcons, tabCallback);
        for (FEOBJID id : matchTabs) FESCREEN_setNavTableObjStatus(id, 0);
    } else {
        tabInit(screen, 5, 5, frontTabs, frontTitles, frontIcons, tabCallback);
        for (FEOBJID id : frontTabs) FESCREEN_setNavTableObjStatus(id, 0);
    }
    tabSetVisible(screen, 0);
    AFLAG_init();
    foption_send(screen, FE_ID("LG00"), FOPT_SHOW);
    FESVLD_setLoadSaveMode(LSMODE_SAVESETTINGS);
    const bool asian = ingame() && (installed == 11 || installed == 12);
    foption_send(screen, FE_ID("BTPT"), FOPT_SETPICTURE, 0, FESUB_strToID(asian ? "BTPX" : "BTPT"));
    foption_send(screen, FE_ID("T001"), FOPT_SETPICTURE, 0, FESUB_strToID(asian ? "BTPT" : "BTPC"));
}

void tick(FESCREENREC *screen, uint32_t p1, uint32_t p2) {
    AFLAG_tick(screen);
    FESCREEN_defMessageProc(screen, FESMSG_TICK, p1, p2);
    // Changes only raise the flag, so several of them between two ticks cost one comparison of the
    // records.
    if (fopt.optionUpdate) {
        setResetButton(screen);
        fopt.optionUpdate = 0;
    }
    FESCREEN_clearLastNavDirection();
    // If the camera changed more than once since the last tick, only the last value is applied.
    if (fopt.bCameraUpdated) {
        fopt.bCameraUpdated = 0;
        CAM_setScheme(foption_clamp(fopt.iNewCamera, OPTIONS_CAMERAS));
        CAM_update(0);
    }
    if (controllerPage()) foption_cntrlTick(screen);
    LOADSAVEFSM_tick();
}

// Steps in the active record directly, not in the local copy. Without a list the language is
// returned unchanged, and without a record the result is 0.
int32_t stepLanguage(int32_t step) {
    GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    if (!o) return 0;
    const int32_t n = languageDef.count;
    if (n <= 0 || !languageDef.ids) return o->TextLanguage;
    int32_t at = -1;
    for (int32_t i = 0; i < n; ++i)
        if (languageDef.ids[i] == o->TextLanguage) at = i;
    // Adding n keeps the remainder from going negative: with 5 languages, one step back from
    // position 0 gives (0 - 1 + 5) % 5 = 4.
    if (at < 0) at = step > 0 ? 0 : n - 1;
    else at = (at + step + n) % n;
    o->TextLanguage = static_cast<int8_t>(languageDef.ids[at]);
    return o->TextLanguage;
}

}  // namespace

// Copies the whole record, including the bytes that rangesDiffer leaves out. Without an active
// record nothing is copied.
void foption_localToActive() {
    if (GAMEOPTIONS *active = OPTIONS_getCurrActiveOptions()) std::memcpy(active, &sFEOps_local, sizeof(GAMEOPTIONS));
}
void foption_activeToLocal() {
    if (GAMEOPTIONS *active = OPTIONS_getCurrActiveOptions()) std::memcpy(&sFEOps_local, active, sizeof(GAMEOPTIONS));
}

void FESCREEN_FOPTION_init() { FESCREEN_registerScreenMsgProc(OPTIONS_SCREEN, 0, FESCREEN_FOPTION_messageProc); }

// Messages go on to tabMessageProc after the switch, so the tab strip sees those handled here too.
// The slider queries return early because they have already been passed to it.
int32_t FESCREEN_FOPTION_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS:
        FESCREEN_defMessageProc(screen, message, p1, p2);
        setUp(screen);
        break;
    case FESMSG_TICK: tick(screen, p1, p2); break;
    case FESMSG_CONSOLEACT: activated(screen, p1); break;
    case FESMSG_BACK: leave(screen); break;
    case FESMSG_CONSOLE:
        if (p1 && FE_PTR<const FEOBJECT>(p1)->id == FE_ID("IBAC")) leave(screen);
        else FESCREEN_defMessageProc(screen, message, p1, p2);
        break;
    case MSG_DIALOGANSWER:
        if (controllerPage()) foption_cntrlDialogAnswered();
        // Only the answer 1 resets. The button is disabled at once in either case, and the next
        // tick works out its real state, which enables it again if a refused reset left
        // differences.
        if (p2 == 1) resetAnswered(screen);
        fopt.optionUpdate = 1;
        foption_send(screen, FE_ID("RSET"), FOPT_DISABLE);
        break;
    case MSG_SLIDERDRAGGED: sliderDragged(screen, p1); break;
    case MSG_SLIDERQUERY1:
    case MSG_SLIDERQUERY2: tabMessageProc(screen, message, p1, p2); return 1;
    case FESMSG_REMOVING:
        tabUninit();
        if (!ingame()) purgeTerritoryText();
        AFLAG_purge(screen);
        FESCREEN_defMessageProc(screen, message, p1, p2);
        break;
    default: FESCREEN_defMessageProc(screen, message, p1, p2); break;
    }
    tabMessageProc(screen, message, p1, p2);
    return 1;
}

void FOPTION_initOptionsPointer() {
    CALLLOG_add("FOPTION_initOptionsPointer");
    sFEOpsPtr = OPTIONS_getCurrActiveOptions();
}

void FOPTION_copyOptionsToSavedDataImage() {
    CALLLOG_add("FOPTION_copyOptionsToSavedDataImage");
    if (const GAMEOPTIONS *active = OPTIONS_getCurrActiveOptions())
        std::memcpy(&sFEOps_saved, active, sizeof(GAMEOPTIONS));
}

// This is more than a question: each call also rewrites fopt.bIsOpsSaved to the opposite of the
// result.
int32_t FOPTION_isChanged() {
    const bool changed = rangesDiffer(sFEOps_local, sFEOps_saved) || fopt.iForceSaveActive || languageChanged() ||
                         fopt.bIsCntrlOpsChanged;
    fopt.bIsOpsSaved = changed ? 0 : 1;
    return changed ? 1 : 0;
}

// The flag stays up until a save ends with 1. Until then it also keeps the reset button enabled on
// pages other than the controller page.
void FOPTION_forceSaveActivate() {
    CALLLOG_add("FOPTION_forceSaveActivate");
    fopt.iForceSaveActive = 1;
}

void FOPTION_cbPostSaveSetting(int32_t *result, int32_t) {
    CALLLOG_add("FOPTION_cbPostSaveSetting(%d)", result ? static_cast<int>(*result) : -999);
    // After a failed or declined save the image and the flags stay as they are, so
    // FOPTION_isChanged goes on reporting the change.
    if (!result || *result != 1) return;
    FOPTION_copyOptionsToSavedDataImage();
    fopt.iForceSaveActive = 0;
    fopt.bIsCntrlOpsChanged = 0;
    fopt.bIsOpsSaved = 1;
}

int32_t FOPTION_isController() { return controllerPage() ? 1 : 0; }

// The record is written at once, while the camera itself waits for tick, which clamps the value
// before using it.
void FOPTION_setCamera(GAMEOPTIONS *record, int32_t value) {
    OPTIONS_setCamera(record, value);
    if (ingame()) {
        fopt.bCameraUpdated = 1;
        fopt.iNewCamera = value;
    }
}
int32_t FOPTION_getCamera(const GAMEOPTIONS *record) { return OPTIONS_getCamera(record); }

void FOPTION_selectLanguageList() {
    const GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    const CDBUILD *row = CDBUILD_row(o ? OPTIONS_getInternalLocaleID(o) : -1);
    // Without an active record the locale asked for is -1; if no row is found, row 0 supplies the
    // list.
    FOPTION_selectLanguageRow(row ? row : CDBUILD_row(0));
}

void FOPTION_selectLanguageRow(const CDBUILD *row) {
    languageDef.ids = row->languages;
    languageDef.count = static_cast<int8_t>(CDBUILD_languageCount(row));
    for (int32_t i = 0; i < languageDef.count; ++i) {
        const int32_t id = row->languages[i];
        // The id is an index into the name table, so id 3 gives string 9473. An id outside 0 to 13
        // gets string 0 and keeps its place in the list.
        languageDef.names[i] = id >= 0 && id < LANGUAGE_COUNT ? languageIDToTextID[id] : 0;
    }
}

void FOPTION_initLanguage() {
    GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    if (!o || languageDef.count <= 0 || !languageDef.ids) return;
    const int32_t wanted = OPTIONS_getLocalDefaultLanguage();
    int32_t chosen = languageDef.ids[0];
    for (int32_t i = 0; i < languageDef.count; ++i)
        if (languageDef.ids[i] == wanted) chosen = wanted;
    o->TextLanguage = static_cast<int8_t>(chosen);
}

int32_t FOPTION_nextLanguage() { return stepLanguage(1); }
int32_t FOPTION_prevLanguage() { return stepLanguage(-1); }
int32_t FOPTION_languageCount() { return languageDef.count; }
int32_t FOPTION_languageAt(int32_t index) {
    return index >= 0 && index < languageDef.count && languageDef.ids ? languageDef.ids[index] : -1;
}
int32_t FOPTION_languageNameId(int32_t index) {
    return index >= 0 && index < languageDef.count ? languageDef.names[index] : 0;
}

// Both calls hand out the live records and not copies, so writing through them changes what the
// screen shows or compares.
GAMEOPTIONS *FOPTION_localOptions() { return &sFEOps_local; }
GAMEOPTIONS *FOPTION_savedOptions() { return &sFEOps_saved; }
