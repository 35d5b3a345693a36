// The rows of the options screen's pages: the tables, the set-up functions
// that fill and show a row, the handlers that change its option, and the
// building of a page.
#include <initializer_list>
#include <cstring>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/feopt.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/fescrn/foption.h"
#include "cmn/src/fescrn/foptint.h"
#include "cmn/src/lang/language.h"

namespace {

// In these tables the position of a string is the value handed to the row's setter when that line
// is chosen. Reordering or inserting entries therefore changes the meaning of stored values.
const uint16_t pageTexts[] = {8499, 8501, 8936, 8503, 8505};
// Eleven lines give the values 0 to 10. sliderDragged clamps to the same count, so the two have to
// change together.
const uint16_t percentTexts[] = {5739, 5908, 5909, 5910, 5911, 5912, 5913, 5914, 5915, 5916, 5917};
const uint16_t onOffTexts[] = {5739, 5741};
const uint16_t difficultyTexts[] = {5770, 8971, 5772, 5774};
const uint16_t halfTexts[] = {5804, 5808, 5812, 5814, 5801, 5806, 5810};
const uint16_t cameraTexts[] = {8651, 8653, 5907, 8652, 7639, 5745, 7638, 7623, 5762, 5765};
const uint16_t speedTexts[] = {6625, 5782, 5776, 5780};
const uint16_t mixTexts[] = {6592, 6593, 8176};
const uint16_t audioModeTexts[] = {8931, 8930, 8844, 8967};
const uint16_t cntrlPageText[] = {8503};
const uint16_t cntrlSlotTexts[] = {7023, 7024, 7025, 7026, 7027, 7028, 7029, 7030, 7031, 7032};

enum : uint16_t { SPEED_NORMAL = 5782, SPEED_NORMAL_LANG3 = 7707 };

// Takes the array by reference, so a plain pointer does not compile. The count is cut to eight
// bits, which limits a table to 255 strings.
template <size_t N>
constexpr uint8_t countOf(const uint16_t (&)[N]) {
    return static_cast<uint8_t>(N);
}

// Declared ahead because the page tables name these functions before their bodies appear.
void setupGameSpeed(FESCREENREC *screen, OPTIONROW *row);
void setupOnOff(FESCREENREC *screen, OPTIONROW *row);
void setupIndicator(FESCREENREC *screen, OPTIONROW *row);
void setupBookings(FESCREENREC *screen, OPTIONROW *row);
void setupTimeDisplay(FESCREENREC *screen, OPTIONROW *row);
void setupSoundMix(FESCREENREC *screen, OPTIONROW *row);
void setupCommentary(FESCREENREC *screen, OPTIONROW *row);
void setupVibration(FESCREENREC *screen, OPTIONROW *row);
void handlerVolume(FESCREENREC *screen, OPTIONROW *row, int32_t direction);
void handlerSoundMix(FESCREENREC *screen, OPTIONROW *row, int32_t direction);
void handlerVibration(FESCREENREC *screen, OPTIONROW *row, int32_t direction);
void handlerPage(FESCREENREC *screen, OPTIONROW *row, int32_t direction);

// A placeholder in the row's setter column that stores nothing. Vibration is written by
// handlerVibration, which also passes the selected controller slot, an argument this signature has
// no room for.
void setVibration(GAMEOPTIONS *, int32_t) {}
int32_t getAudioMode(const GAMEOPTIONS *o) { return OPTIONS_getAudioMode(o); }

// The fixed description of a row, from which make builds the working row. An entry left as {} has
// no handler, and that is what marks the row as empty.
struct ROWSPEC {
    OPTIONHANDLER handler;
    OPTIONSETUP setup;
    uint16_t label;
    uint8_t count;
    const uint16_t *values;
    OPTIONSETTER setter;
    OPTIONGETTER getter;
    // These are the last four numbers of each table entry. The half length row ends in 1, 1, 0, 0:
    // locked in a match and in mode 4, not always locked, and without a slider.
    uint8_t lockMatch, lockMode4, lockAlways, slider;
};

OPTIONROW make(int8_t n, const ROWSPEC &s) {
    // The empty initializer matters: state, variable, leave and lockCompetition are not part of a
    // spec and start as zero.
    OPTIONROW r{};
    r.row = n;
    r.handler = s.handler;
    r.setup = s.setup;
    r.label = s.label;
    r.count = s.count;
    r.values = s.values;
    r.setter = s.setter;
    r.getter = s.getter;
    r.lockMatch = s.lockMatch;
    r.lockMode4 = s.lockMode4;
    r.lockAlways = s.lockAlways;
    r.slider = s.slider;
    return r;
}

// The row has neither setter nor getter, so foption_value and foption_setValue use its variable.
// Choosing a line thus changes fopt.currentType itself, which arrowPressed notices by comparing it
// with the page before.
OPTIONROW pageRow() {
    OPTIONROW r{};
    r.row = 0;
    r.handler = handlerPage;
    r.count = countOf(pageTexts);
    r.values = pageTexts;
    r.variable = &fopt.currentType;
    return r;
}

// Handles the rows whose change needs nothing more than storing the line of the list or the
// position of the slider.
const OPTIONHANDLER G = foption_genericHandler;

// Rows 1 to 6 of each normal page (rows 7 to 9 and page 3 are empty).
const ROWSPEC pageSpecs[FOPT_PAGES][6] = {
    {{G, nullptr, 5404, countOf(difficultyTexts), difficultyTexts, OPTIONS_setDifficultyLevel,
      OPTIONS_getDifficultyLevel, 0, 0, 0, 0},
     {G, nullptr, 5415, countOf(halfTexts), halfTexts, OPTIONS_setHalfLength, OPTIONS_getHalfLength, 1, 1, 0, 0},
     {G, nullptr, 5452, countOf(cameraTexts), cameraTexts, FOPTION_setCamera, FOPTION_getCamera, 1, 0, 0, 0},
     {G, setupGameSpeed, 5413, countOf(speedTexts), speedTexts, OPTIONS_setGameSpeed, OPTIONS_getGameSpeed, 0, 0,
      0, 0},
     {G, setupOnOff, 5417, 2, onOffTexts, OPTIONS_setInjuries, OPTIONS_getInjuries, 0, 1, 0, 0},
     {G, setupIndicator, 5433, 2, onOffTexts, OPTIONS_setRadar, OPTIONS_getRadar, 0, 0, 0, 0}},
    {{G, nullptr, 7277, 2, onOffTexts, OPTIONS_setUseCoach, OPTIONS_getUseCoach, 0, 0, 0, 0},
     {G, setupOnOff, 7581, 2, onOffTexts, OPTIONS_setRunIndicators, OPTIONS_getRunIndicators, 0, 0, 0, 0},
     {G, nullptr, 7580, countOf(percentTexts), percentTexts, OPTIONS_setPowerupSpeed, OPTIONS_getPowerupSpeed, 0,
      0, 0, 1},
     {G, setupBookings, 5397, 2, onOffTexts, OPTIONS_setBookings, OPTIONS_getBookings, 0, 1, 0, 0},
     {G, setupTimeDisplay, 7040, 2, onOffTexts, OPTIONS_setTimeDisplay, OPTIONS_getTimeDisplay, 0, 1, 0, 0},
     {G, setupIndicator, 6098, 2, onOffTexts, OPTIONS_setVisualIndicators, OPTIONS_getVisualIndicators, 0, 1, 0,
      0}},
    {{G, setupOnOff, 6597, 2, onOffTexts, OPTIONS_setWidescreen, OPTIONS_getWidescreen, 0, 1, 0, 0},
     {handlerVibration, setupVibration, 5448, 2, onOffTexts, setVibration, OPTIONS_getVibration, 0, 0, 0, 0},
     {},
     {},
     {},
     {}},
    {},
    {{handlerSoundMix, setupSoundMix, 6591, countOf(mixTexts), mixTexts, OPTIONS_setSFXMix, OPTIONS_getSFXMix, 0,
      1, 0, 0},
     {handlerVolume, setupCommentary, 5400, countOf(percentTexts), percentTexts, OPTIONS_setCommentaryVolume,
      OPTIONS_getCommentaryVolume, 0, 1, 1, 1},
     {handlerVolume, setupCommentary, 5411, countOf(percentTexts), percentTexts, OPTIONS_setGameSFXVolume,
      OPTIONS_getGameSFXVolume, 0, 0, 1, 1},
     {handlerVolume, nullptr, 5421, countOf(percentTexts), percentTexts, OPTIONS_setMenuSFXVolume,
      OPTIONS_getMenuSFXVolume, 0, 0, 0, 1},
     {handlerVolume, nullptr, 5424, countOf(percentTexts), percentTexts, OPTIONS_setMusicVolume,
      OPTIONS_getMusicVolume, 0, 0, 0, 1},
     {handlerVolume, setupOnOff, 8938, countOf(audioModeTexts), audioModeTexts, OPTIONS_setAudioMode, getAudioMode,
      1, 0, 0, 0}},
};

}  // namespace

// The state and records from here to sCntrlControl are shared with foption.cpp, so they stand
// outside the unnamed namespaces.
FOPTIONSTATE fopt = {0, FOPT_NOPAGE, 0, 0, 0, 0, 0, 0, 1, 0};
// The first record holds the edits of the open screen, the second the options as last saved, which
// FOPTION_isChanged compares with it.
GAMEOPTIONS sFEOps_local, sFEOps_saved;
GAMEOPTIONS *sFEOpsPtr;
OPTIONROW sControl[FOPT_PAGES][FOPT_ROWS];
OPTIONROW sCntrlControl[FOPT_CNTRLROWS];

namespace {

// The tables, filled before the first screen.
struct TABLES {
    // Runs during static initialisation. Objects of one source file are initialised in the order
    // they are defined, so the tables object has to stay below pageSpecs, sControl and
    // sCntrlControl.
    TABLES() {
        for (int32_t p = 0; p < FOPT_PAGES; ++p) {
            // Empty rows need their number too: foption_genericSetup uses it to find the objects
            // it has to hide.
            for (int32_t r = 0; r < FOPT_ROWS; ++r) sControl[p][r].row = static_cast<int8_t>(r);
            // The rows of the controller page live in sCntrlControl, so here they get a number and
            // nothing else.
            if (p == FOPT_CNTRLPAGE) continue;
            sControl[p][0] = pageRow();
            for (int32_t r = 1; r <= 6; ++r)
                if (pageSpecs[p][r - 1].handler) sControl[p][r] = make(static_cast<int8_t>(r), pageSpecs[p][r - 1]);
        }
        for (int32_t r = 0; r < FOPT_CNTRLROWS; ++r) sCntrlControl[r].row = static_cast<int8_t>(r);
        OPTIONROW &page = sCntrlControl[0];
        page = pageRow();
        // On this page the list has a single line, so its position cannot name another page. That
        // is why arrowPressed moves to page 2 or 4 itself.
        page.count = 1;
        page.values = cntrlPageText;
        page.setup = INIT_cntrlOptionType;
        page.leave = PURGE_cntrlOptionType;
        page.lockMatch = 1;
        OPTIONROW &select = sCntrlControl[1];
        select.handler = HANDLER_cntrlSelect;
        select.setup = INIT_cntrlSelect;
        select.count = countOf(cntrlSlotTexts);
        select.values = cntrlSlotTexts;
        const uint16_t labels[FOPT_FUNCTIONS] = {7014, 7015, 7016, 8834, 8833, 3155};
        for (int32_t f = 0; f < FOPT_FUNCTIONS; ++f) {
            // Function f sits in row 2 + f, below the page and slot rows, so label 7014 belongs to
            // row 2. Only single fields are set, which keeps the row number given above.
            OPTIONROW &b = sCntrlControl[2 + f];
            b.handler = HANDLER_cntrlButton;
            b.setup = INIT_cntrlButton;
            b.label = labels[f];
            b.count = FOPT_CHOICES;
        }
    }
} tables;

// Builds a four-character object name. A two-letter stem takes two digits, so AR and 5 give AR05;
// a three-letter stem takes one, so SEL and 7 give SEL7. The number must therefore stay within 0
// to 99 or 0 to 9.
FEOBJID numbered(const char *stem, int32_t n) {
    char id[5] = {stem[0], stem[1], static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10), 0};
    if (stem[2]) {
        id[2] = stem[2];
        id[3] = static_cast<char>('0' + n);
    }
    return FE_ID(id);
}

// Arrow pairs (decrease, increase) of the normal rows 0 to 9 and the
// controller rows 0 to 11.
const int32_t normalArrows[FOPT_ROWS][2] = {{20, 19}, {2, 1},   {4, 3},   {6, 5},   {8, 7},
                                            {10, 9},  {12, 11}, {14, 13}, {16, 15}, {22, 21}};
// Rows 2 to 10 use the arrows of the normal rows 1 to 9, shifted by one because row 1 is the slot
// list. The pair of zeros says that row 11 has no arrows.
const int32_t cntrlArrows[FOPT_CNTRLROWS][2] = {{20, 19}, {18, 17}, {2, 1},   {4, 3},   {6, 5},   {8, 7},
                                                {10, 9},  {12, 11}, {14, 13}, {16, 15}, {22, 21}, {0, 0}};

// The mode is read from the active record, not from the local copy being edited.
bool inMode4() { return OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions()) == 4; }
// The ranges leave gaps: 15 to 17, 36 and 37 are not counted, while 38 is.
bool competitionMode(int32_t m) { return (m >= 7 && m <= 14) || (m >= 18 && m <= 35) || m == 38; }

void setupGameSpeed(FESCREENREC *screen, OPTIONROW *row) {
    static uint16_t texts[countOf(speedTexts)];
    // The copy is filled anew each time, so after a change away from language 3 the list gets
    // string 5782 again.
    std::memcpy(texts, speedTexts, sizeof texts);
    if (OPTIONS_getTextLanguage(OPTIONS_getCurrActiveOptions()) == 3)
        for (uint16_t &t : texts)
            if (t == SPEED_NORMAL) t = SPEED_NORMAL_LANG3;
    const uint16_t *before = row->values;
    // The row borrows the changed texts only while the list is filled. The count stays the same,
    // so the positions keep their values.
    row->values = texts;
    foption_genericSetup(screen, row);
    row->values = before;
}

// The record is used only by a setter; a row kept in a variable is cleared there whichever record
// is given.
void forceOff(OPTIONROW *row, GAMEOPTIONS *record) {
    if (row->setter) row->setter(record, 0);
    else if (row->variable) *row->variable = 0;
}

void setupOnOff(FESCREENREC *screen, OPTIONROW *row) {
    // The option is turned off in the record before the generic set-up reads it, so the list shows
    // 0. The row is disabled afterwards because the set-up shows the list again. Rows without
    // lockMode4 just get the generic set-up.
    if (inMode4() && row->lockMode4) forceOff(row, &sFEOps_local);
    foption_genericSetup(screen, row);
    if (inMode4() && row->lockMode4) foption_disableRow(screen, row);
}

void setupIndicator(FESCREENREC *screen, OPTIONROW *row) {
    setupOnOff(screen, row);
    // An indicator row cannot be changed while the option for all indicators is 0, but its stored
    // value is kept.
    if (OPTIONS_getAllIndicators(&sFEOps_local) == 0) foption_disableRow(screen, row);
}

void setupBookings(FESCREENREC *screen, OPTIONROW *row) {
    if (inMode4() && row->lockMode4) {
        forceOff(row, &sFEOps_local);
        // The active record is switched off as well, so in mode 4 this holds without waiting for
        // copyBack.
        forceOff(row, OPTIONS_getCurrActiveOptions());
    }
    foption_genericSetup(screen, row);
    if (inMode4() && row->lockMode4) foption_disableRow(screen, row);
}

void setupTimeDisplay(FESCREENREC *screen, OPTIONROW *row) {
    setupBookings(screen, row);
    if (OPTIONS_getAllIndicators(&sFEOps_local) == 0) foption_disableRow(screen, row);
}

void setupSoundMix(FESCREENREC *screen, OPTIONROW *row) {
    foption_genericSetup(screen, row);
    // The generic set-up has already selected the stored line, so both calls read it back and
    // leave the mix as it was. What they add is the state of rows 2 and 3, which depends on the
    // mix.
    handlerSoundMix(screen, row, 0);
    handlerSoundMix(screen, row, 1);
}

void setupCommentary(FESCREENREC *screen, OPTIONROW *row) {
    foption_genericSetup(screen, row);
    // Serves rows 2 and 3 of the audio page, which can be changed only with mix 2. They are set up
    // after the mix row and refill their lists, so the test is made again here.
    if (OPTIONS_getSFXMix(&sFEOps_local) < 2) foption_disableRow(screen, row);
}

void setupVibration(FESCREENREC *screen, OPTIONROW *row) { foption_genericSetup(screen, row); }

void handlerVolume(FESCREENREC *screen, OPTIONROW *row, int32_t direction) {
    foption_genericHandler(screen, row, direction);
    // The local record is applied at once, so the change is heard while the player is still
    // choosing.
    FEOPT_updateAudioSettings(&sFEOps_local);
}

// Puts a volume row's list and slider at the local record's value.
void showValue(FESCREENREC *screen, OPTIONROW *row) {
    const OPTIONOBJECTS o = foption_objects(row->row, false);
    const int32_t value = foption_clamp(foption_value(row), row->count);
    foption_send(screen, o.list, FOPT_LISTSELECT, 0, static_cast<uint32_t>(value));
    if (row->slider) foption_send(screen, o.slider, FOPT_SLIDERSET, 0, static_cast<uint32_t>(value));
}

void handlerSoundMix(FESCREENREC *screen, OPTIONROW *row, int32_t direction) {
    OPTIONROW *page = sControl[fopt.currentType >= 0 && fopt.currentType < FOPT_PAGES ? fopt.currentType : 0];
    for (int32_t r : {2, 3}) {
        // The tables start these two rows with lockAlways set. FOPTION_initType sets up row 1
        // before it tests the locks of rows 2 and 3, so clearing it here leaves the decision to
        // the mix.
        page[r].lockAlways = 0;
        page[r].state = 0;
    }
    const OPTIONOBJECTS o = foption_objects(row->row, false);
    int32_t line = foption_send(screen, o.list, FOPT_LISTCURRENT);
    // A line past the three mixes wraps: to 0 when increasing, otherwise to 2.
    if (line >= 3) line = direction == 1 ? 0 : 2;
    line = foption_clamp(line, row->count);
    foption_send(screen, o.list, FOPT_LISTSELECT, 0, static_cast<uint32_t>(line));
    // The mix has to be stored before the loop below, which reads it back from the local record to
    // decide on the two rows.
    foption_setValue(row, line);
    FEOPT_updateAudioSettings(&sFEOps_local);
    for (int32_t r : {2, 3}) {
        // An empty row has no objects to enable or fill.
        if (!page[r].handler) continue;
        if (OPTIONS_getSFXMix(&sFEOps_local) == 2) foption_enableRow(screen, &page[r]);
        else foption_disableRow(screen, &page[r]);
        // The list and slider are set again from the record, so a disabled row still shows its
        // stored volume.
        showValue(screen, &page[r]);
    }
}

void handlerVibration(FESCREENREC *screen, OPTIONROW *row, int32_t) {
    const int32_t line = foption_clamp(foption_send(screen, foption_objects(row->row, false).list, FOPT_LISTCURRENT),
                                       row->count);
    // Writes through the selected slot and bypasses the row's setter, which stores nothing.
    OPTIONS_setVibration(&sFEOps_local, cntrlSelectSelection, line);
}

void handlerPage(FESCREENREC *screen, OPTIONROW *row, int32_t direction) {
    // The old page has to be noted first, because the generic handler overwrites fopt.currentType.
    fopt.prevType = static_cast<uint8_t>(fopt.currentType);
    foption_genericHandler(screen, row, direction);
}

void sliderHandler(FESCREENREC *screen, OPTIONROW *row, int32_t direction) {
    const OPTIONOBJECTS o = foption_objects(row->row, false);
    // The step starts from the slider's position and not from the list. Any direction other than 1
    // counts as down.
    int32_t pos = foption_send(screen, o.slider, FOPT_SLIDERGET) + (direction == 1 ? 1 : -1);
    const int32_t clamped = foption_clamp(pos, row->count);
    // The sound is played only when the step ran past an end: with 11 values, going up from 10
    // gives 11, which is clamped back to 10.
    if (clamped != pos) FEOSND_play(nullptr, 9, 2);
    pos = clamped;
    foption_send(screen, o.slider, FOPT_SLIDERSET, 0, static_cast<uint32_t>(pos));
    foption_setValue(row, pos);
    // The list is set from the slider, so both show the stored value.
    foption_send(screen, o.list, FOPT_LISTSELECT, 0, static_cast<uint32_t>(pos));
}

}  // namespace

// Parts a row does not have stay 0, and foption_send ignores the id 0, so callers can send to each
// part without asking. Controller row 5, for example, gives OP04, SEL4 and the arrows AR08 and
// AR07, but no slider.
OPTIONOBJECTS foption_objects(int32_t row, bool controller) {
    OPTIONOBJECTS o{};
    const int32_t(*arrows)[2] = controller ? cntrlArrows : normalArrows;
    const int32_t rows = controller ? FOPT_CNTRLROWS : FOPT_ROWS;
    if (row < 0 || row >= rows) return o;
    if (arrows[row][0]) {
        o.decrease = numbered("AR", arrows[row][0]);
        o.increase = numbered("AR", arrows[row][1]);
    }
    if (row == 0) {
        o.list = FE_ID("TYP1");
        return o;
    }
    if (controller && row == 1) {
        o.list = FE_ID("TYP2");
        return o;
    }
    const int32_t n = controller ? row - 1 : row;
    // Controller row 11 would be number 10, which has no objects; its arrows are missing as well.
    if (n < 1 || n > 9) return o;
    o.label = numbered("OP", n);
    o.list = numbered("SEL", n);
    if (!controller && n <= 6) o.slider = numbered("THU", n);
    return o;
}

int32_t foption_arrowRow(FEOBJID id, bool controller, int32_t *direction) {
    const int32_t rows = controller ? FOPT_CNTRLROWS : FOPT_ROWS;
    for (int32_t r = 0; r < rows; ++r) {
        const OPTIONOBJECTS o = foption_objects(r, controller);
        // Skipping rows without arrows keeps an id of 0 from matching the empty pair.
        if (!o.decrease) continue;
        if (id == o.decrease || id == o.increase) {
            // 1 means increase and 0 decrease, the values the handlers expect. When no arrow
            // matches, the caller's variable is left alone.
            if (direction) *direction = id == o.increase ? 1 : 0;
            return r;
        }
    }
    return -1;
}

// A missing object is skipped, so one page builder can serve layouts with different objects. A
// query to such an object gives 0, which reads as line or position 0.
int32_t foption_send(FESCREENREC *screen, FEOBJID id, int32_t message, uint32_t p1, uint32_t p2) {
    if (!screen || !id || !FEOBJ_findObj(screen, id)) return 0;
    return FESCREEN_sendMessage(screen, id, message, p1, p2);
}

// The result is a valid index for count entries: 12 of 11 gives 10 and -1 gives 0. With an empty
// list it is 0 as well, which then is not an index.
int32_t foption_clamp(int32_t value, int32_t count) {
    if (count <= 0 || value < 0) return 0;
    return value >= count ? count - 1 : value;
}

OPTIONROW *foption_row(int32_t row) {
    if (fopt.currentType == FOPT_CNTRLPAGE)
        return row >= 0 && row < FOPT_CNTRLROWS ? &sCntrlControl[row] : nullptr;
    const int32_t page = fopt.currentType >= 0 && fopt.currentType < FOPT_PAGES ? fopt.currentType : 0;
    return row >= 0 && row < FOPT_ROWS ? &sControl[page][row] : nullptr;
}

int32_t foption_rowCount() { return fopt.currentType == FOPT_CNTRLPAGE ? FOPT_CNTRLROWS : FOPT_ROWS; }

// One matching reason is enough. The mode comes from the active record, so editing the local copy
// does not change the locks.
bool foption_isLocked(const OPTIONROW *row) {
    const int32_t mode = OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions());
    return (row->lockMatch && FEENGINE_isIngame()) || (row->lockMode4 && mode == 4) || row->lockAlways ||
           (row->lockCompetition && competitionMode(mode));
}

void foption_disableRow(FESCREENREC *screen, OPTIONROW *row) {
    // The bit is what makes arrowPressed ignore the row; the messages below only change its look.
    // The stored option is not touched.
    row->state |= FOPT_DISABLED;
    const OPTIONOBJECTS o = foption_objects(row->row, fopt.currentType == FOPT_CNTRLPAGE);
    foption_send(screen, o.list, FOPT_DISABLE);
    foption_send(screen, o.decrease, FOPT_HIDE);
    foption_send(screen, o.increase, FOPT_HIDE);
    if (row->slider) foption_send(screen, o.slider, FOPT_DISABLE);
}

void foption_enableRow(FESCREENREC *screen, OPTIONROW *row) {
    row->state &= static_cast<uint8_t>(~FOPT_DISABLED);
    const OPTIONOBJECTS o = foption_objects(row->row, fopt.currentType == FOPT_CNTRLPAGE);
    foption_send(screen, o.list, FOPT_ENABLE);
    foption_send(screen, o.decrease, FOPT_SHOW);
    foption_send(screen, o.increase, FOPT_SHOW);
    if (row->slider) {
        // FOPTION_initType hides the sliders before building a page, so enabling alone would leave
        // this one invisible.
        foption_send(screen, o.slider, FOPT_SHOW);
        foption_send(screen, o.slider, FOPT_ENABLE);
    }
}

// The getter comes before the variable. A row with neither, such as a controller button row, gives
// 0.
int32_t foption_value(const OPTIONROW *row) {
    if (row->getter) return row->getter(&sFEOps_local);
    return row->variable ? *row->variable : 0;
}

void foption_setValue(OPTIONROW *row, int32_t value) {
    if (row->setter) row->setter(&sFEOps_local, value);
    else if (row->variable) *row->variable = static_cast<int8_t>(value);
}

void foption_genericSetup(FESCREENREC *screen, OPTIONROW *row) {
    const OPTIONOBJECTS o = foption_objects(row->row, fopt.currentType == FOPT_CNTRLPAGE);
    // FOPTION_initType has just shown the list and arrows of an unlocked row, so an empty one has
    // to hide them again here.
    if (!row->handler) {
        for (FEOBJID id : {o.list, o.label, o.decrease, o.increase, o.slider}) foption_send(screen, id, FOPT_HIDE);
        return;
    }
    // Without clearing, each visit to the page would add the same lines once more.
    foption_send(screen, o.list, FOPT_LISTCLEAR);
    // A row with a count but no strings gets that many blank lines. The blank text is static, so
    // its address stays valid after the call.
    static const uint16_t empty[1] = {0};
    for (int32_t i = 0; i < row->count; ++i)
        foption_send(screen, o.list, FOPT_LISTADD, FE_WORD(row->values ? LANGUAGE_getString(row->values[i]) : empty));
    // A value read from a card may lie outside the list.
    const int32_t value = foption_clamp(foption_value(row), row->count);
    if (row->slider) {
        // The range is the last position and not the count: 11 lines give 10. It is sent before
        // the position, which has to lie inside it.
        foption_send(screen, o.slider, FOPT_SLIDERRANGE, 0, static_cast<uint32_t>(row->count - 1));
        foption_send(screen, o.slider, FOPT_SLIDERSET, 0, static_cast<uint32_t>(value));
    }
    foption_send(screen, o.list, FOPT_LISTSELECT, 0, static_cast<uint32_t>(value));
    foption_send(screen, o.list, FOPT_SHOW);
    // A locked row is shown but not enabled, so its value can be read and not changed.
    if (!(row->state & FOPT_DISABLED)) foption_send(screen, o.list, FOPT_ENABLE);
    if (row->label) {
        foption_send(screen, o.label, FOPT_SHOW);
        foption_send(screen, o.label, FOPT_SETTEXT, FE_WORD(LANGUAGE_getString(row->label)));
    }
}

// Without a slider the list has already moved when this runs, so the new line is just read and
// stored, and the direction plays no part.
void foption_genericHandler(FESCREENREC *screen, OPTIONROW *row, int32_t direction) {
    if (row->slider) return sliderHandler(screen, row, direction);
    const OPTIONOBJECTS o = foption_objects(row->row, fopt.currentType == FOPT_CNTRLPAGE);
    foption_setValue(row, foption_clamp(foption_send(screen, o.list, FOPT_LISTCURRENT), row->count));
}

// Builds the page that fopt.currentType names, so callers set that first. Leftovers of the other
// kind of page are hidden, then each row gets its lock state, and last its own set-up, which may
// disable it further.
void FOPTION_initType(FESCREENREC *screen) {
    const bool controller = fopt.currentType == FOPT_CNTRLPAGE;
    // The other kind of page's objects, the panels and the sliders.
    if (controller) {
        // These labels, lists and arrows belong to the normal rows 7 to 9.
        for (int32_t n = 7; n <= 9; ++n)
            for (const char *stem : {"OP", "SEL"}) foption_send(screen, numbered(stem, n), FOPT_HIDE);
        for (int32_t a : {13, 14, 15, 16, 21, 22}) foption_send(screen, numbered("AR", a), FOPT_HIDE);
    } else {
        foption_send(screen, FE_ID("TYP2"), FOPT_HIDE);
        for (int32_t a : {17, 18}) foption_send(screen, numbered("AR", a), FOPT_HIDE);
        for (int32_t n = 1; n <= 8; ++n) foption_send(screen, numbered("BUT", n), FOPT_HIDE);
    }
    for (int32_t n = 1; n <= 9; ++n) foption_send(screen, numbered("SEC", n), FOPT_HIDE);
    // Sliders are hidden for either kind of page, so one left by the previous page cannot stay on
    // a row that has none.
    for (int32_t n = 1; n <= 6; ++n) foption_send(screen, numbered("THU", n), FOPT_HIDE);
    for (int32_t r = 0; r < foption_rowCount(); ++r) {
        OPTIONROW *row = foption_row(r);
        const OPTIONOBJECTS o = foption_objects(r, controller);
        // The lock state is worked out row by row, just before each set-up. This order matters on
        // the audio page, where the set-up of row 1 changes the locks of rows 2 and 3.
        if (foption_isLocked(row)) {
            row->state |= FOPT_DISABLED;
            foption_send(screen, o.list, FOPT_DISABLE);
            // The list comes back, still disabled, when foption_genericSetup shows it, while the
            // arrows stay hidden.
            for (FEOBJID id : {o.list, o.decrease, o.increase}) foption_send(screen, id, FOPT_HIDE);
        } else {
            row->state &= static_cast<uint8_t>(~FOPT_DISABLED);
            foption_send(screen, o.list, FOPT_ENABLE);
            for (FEOBJID id : {o.list, o.decrease, o.increase}) foption_send(screen, id, FOPT_SHOW);
            if (row->slider) foption_send(screen, o.slider, FOPT_SHOW);
        }
        // This has to follow the messages above, since a set-up may hide or disable what they have
        // just shown.
        if (row->setup) row->setup(screen, row);
        else foption_genericSetup(screen, row);
    }
    if (fopt.currentType != FOPT_AUDIOPAGE) foption_send(screen, FE_ID("MOSL"), FOPT_HIDE);
}
