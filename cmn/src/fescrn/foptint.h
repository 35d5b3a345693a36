// Inside the options screen: the row records, the screen state and the
// helpers its pages share (foption.cpp the screen, foptrows.cpp the rows
// of the normal pages, foptcntrl.cpp the controller page).
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/feobj.h"
#include "cmn/src/options/options.h"

struct FESCREENREC;
struct OPTIONROW;

typedef void (*OPTIONHANDLER)(FESCREENREC *screen, OPTIONROW *row, int32_t direction);
typedef void (*OPTIONSETUP)(FESCREENREC *screen, OPTIONROW *row);
typedef void (*OPTIONSETTER)(GAMEOPTIONS *record, int32_t value);
typedef int32_t (*OPTIONGETTER)(const GAMEOPTIONS *record);

// One row of a page: label, value texts, the option it edits (setter and
// getter of the options record, or a byte variable) and its locks.
struct OPTIONROW {
    int8_t row;
    OPTIONHANDLER handler;  // null: an empty row
    OPTIONSETUP setup;      // null: the generic set-up
    OPTIONSETUP leave;
    uint16_t label;
    uint8_t count;
    uint8_t spare;
    const uint16_t *values;
    OPTIONSETTER setter;
    OPTIONGETTER getter;
    int8_t *variable;
    uint8_t lockMatch, lockMode4, spareFlag, lockAlways, lockCompetition, spareFlag2;
    uint8_t state;   // bit 0: disabled
    uint8_t slider;
};

enum : int32_t {
    FOPT_PAGES = 5,
    FOPT_ROWS = 10,
    FOPT_CNTRLROWS = 12,
    FOPT_CNTRLPAGE = 3,
    FOPT_AUDIOPAGE = 4,
    FOPT_NOPAGE = 255,
    FOPT_FUNCTIONS = 6,
    FOPT_CHOICES = 8,
    FOPT_SLOTS = 8,
    FOPT_DISABLED = 1,
    // object messages
    FOPT_DISABLE = 270,
    FOPT_ENABLE = 271,
    FOPT_SHOW = 272,
    FOPT_HIDE = 273,
    FOPT_HILITE = 268,
    FOPT_UNHILITE = 269,
    FOPT_SETTEXT = 601,
    FOPT_SETPICTURE = 700,
    FOPT_LISTADD = 1003,
    FOPT_LISTCLEAR = 1005,
    FOPT_LISTSELECT = 1011,
    FOPT_LISTCURRENT = 1012,
    FOPT_SLIDERSET = 1300,
    FOPT_SLIDERGET = 1301,
    FOPT_SLIDERRANGE = 1303,
};

struct FOPTIONSTATE {
    int8_t currentType;  // the page shown
    uint8_t prevType;
    uint8_t previousTab;
    uint8_t optionUpdate;
    uint8_t bIsOpsSaved;
    uint8_t bIsCntrlOpsChanged;
    uint8_t iForceSaveActive;
    uint8_t bCameraUpdated;
    uint8_t bFirstTime;
    int32_t iNewCamera;
};

extern FOPTIONSTATE fopt;
extern GAMEOPTIONS sFEOps_local, sFEOps_saved;
extern GAMEOPTIONS *sFEOpsPtr;
extern OPTIONROW sControl[FOPT_PAGES][FOPT_ROWS];
extern OPTIONROW sCntrlControl[FOPT_CNTRLROWS];

// The objects of row r of the shown kind of page (0 where it has none).
struct OPTIONOBJECTS {
    FEOBJID label, list, decrease, increase, slider;
};
OPTIONOBJECTS foption_objects(int32_t row, bool controller);
// The row of an arrow and its direction (0 decrease, 1 increase); -1 when
// the id is no arrow of that kind of page.
int32_t foption_arrowRow(FEOBJID id, bool controller, int32_t *direction);

// Object messages to objects the screen holds (others are skipped).
int32_t foption_send(FESCREENREC *screen, FEOBJID id, int32_t message, uint32_t p1 = 0, uint32_t p2 = 0);
int32_t foption_clamp(int32_t value, int32_t count);

// The rows of the page shown, and the row record of row r on it.
OPTIONROW *foption_row(int32_t row);
int32_t foption_rowCount();
// Whether a row is locked in the current situation.
bool foption_isLocked(const OPTIONROW *row);
void foption_disableRow(FESCREENREC *screen, OPTIONROW *row);
void foption_enableRow(FESCREENREC *screen, OPTIONROW *row);
// The row's value: its getter on the local record, or its variable.
int32_t foption_value(const OPTIONROW *row);
void foption_setValue(OPTIONROW *row, int32_t value);
void foption_genericSetup(FESCREENREC *screen, OPTIONROW *row);
void foption_genericHandler(FESCREENREC *screen, OPTIONROW *row, int32_t direction);
// Builds the page shown.
void FOPTION_initType(FESCREENREC *screen);
// Copies between the records (whole 956 bytes).
void foption_localToActive();
void foption_activeToLocal();

// The controller page.
extern int32_t cntrlSelectSelection;
extern int32_t gCntrlAllDefaults;
void INIT_cntrlSelect(FESCREENREC *screen, OPTIONROW *row);
void HANDLER_cntrlSelect(FESCREENREC *screen, OPTIONROW *row, int32_t direction);
void INIT_cntrlButton(FESCREENREC *screen, OPTIONROW *row);
void HANDLER_cntrlButton(FESCREENREC *screen, OPTIONROW *row, int32_t direction);
void INIT_cntrlOptionType(FESCREENREC *screen, OPTIONROW *row);
void PURGE_cntrlOptionType(FESCREENREC *screen, OPTIONROW *row);
// -1 without a conflict, else the choice index of the doubled button.
int32_t FOPTION_isButtonConflict();
// 1 when the page may be left; with ask set a conflict opens the clash
// dialog.
int32_t FOPTION_canMoveFromCurrentController(FESCREENREC *screen, int32_t ask);
void FOPTION_getLocalCntrlMappings();
void FOPTION_setLocalCntrlMappings();
void FOPTION_fillInCntrlMappings(FESCREENREC *screen);
void foption_cntrlTick(FESCREENREC *screen);
void foption_cntrlReset(FESCREENREC *screen);
void foption_cntrlDialogAnswered();
// A new screen reads the mapping afresh.
void foption_cntrlForget();
// The mapping chosen for function f (0 default, -1 none) and the choice
// tables (for tests).
int32_t FOPTION_cntrlMapping(int32_t function);
void FOPTION_setCntrlMapping(int32_t function, int32_t mask);
int32_t FOPTION_defaultMask(int32_t function);
extern const uint16_t buttonMasks[FOPT_CHOICES];
extern const char *const buttonShapeIDs[FOPT_CHOICES];
