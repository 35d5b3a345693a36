// The fixtures screen (type 14): the running competition's fixtures in a
// scrolling list, one row per fixture (date, home team, score, away team)
// coloured by state, with a cup icon per cup fixture and an arrow at the
// current one.  Two tabs show the user teams' fixtures and all fixtures;
// the simulate button settles a user match that must be forfeited.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/tm/tourn/tminfo.h"

struct FEOBJ_LIST;

enum {
    FEFIXTUR_ENTRIES = 1024,  // fixtures the screen's list record holds
    FEFIXTUR_MARKS = 11,      // cup icons and arrows, one per visible row
    FEFIXTUR_ROWCHARS = 192,  // a formatted row
    FEFIXTUR_UNKNOWNTEAM = 8954,
    FEFIXTUR_NAMEWIDTH = 125,  // widest long name shown, at font 1
};

struct FEFIXTURSTATE {
    uint8_t simulateAllowed;
    uint8_t listKind;  // 2 the user teams' fixtures, 0 all
    int32_t visibleRows;
};
extern FEFIXTURSTATE fefixtur;
extern int32_t totalNumOfEntrys;
extern int32_t topLine;

void FEFIXTUR_init();
int32_t FEFIXTUR_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
void FEFIXTUR_remoteScrollList(FESCREENREC *screen, int32_t direction);
int32_t FEFIXTUR_topListLine(FESCREENREC *screen);

// The list record the screen last read (capacity FEFIXTUR_ENTRIES).
const TMFIXTURESINFO *FEFIXTUR_record();
// The first visible entry for count fixtures, rows shown and the current
// match number.
int32_t FEFIXTUR_firstLine(int32_t count, int32_t rows, int32_t current);
// The shape of the cup icon of a competition index, 0 for none.
FEOBJID FEFIXTUR_cupShape(int32_t competition);
// Formats row of the record into out (FEFIXTUR_ROWCHARS characters) with
// the list's colours; the row callback hands it on to the list.
void FEFIXTUR_formatRow(const FEOBJ_LIST *list, int32_t row, uint16_t *out);
void _setItemCB(FEOBJ_LIST *list, int32_t row);
