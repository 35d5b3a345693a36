// Match pop-ups: the one information panel over the match at a time.  It
// takes the configured content (chorepop.h) and its type's layout
// (bepopio.h) when the show event (159) arrives, fades in and out over 9
// local ticks, tells the pop-up render module where and how opaque to draw
// and turns each layout text field into a 16-bit text.  Only presents: it
// reads the match statistics, line-ups and database and writes none.
#pragma once
#include <cstdint>

#include "cmn/src/be/bepopio.h"
#include "cmn/src/chore/chorepop.h"
#include "cmn/src/db/vzdbmanage.h"

enum {
    BEPOPUP_NONE = 0,
    BEPOPUP_SHOWN = 1,
    BEPOPUP_FADEIN = 2,
    BEPOPUP_FADEOUT = 3,
    BEPOPUP_FADETICKS = 9,
    BEPOPUP_FIELDWIDTH = 180,  // the line-up pitch
    BEPOPUP_FIELDHEIGHT = 250,
    BEPOPUP_TEXTCHARS = 640,  // the result buffer, terminator included
};

struct BEPOPUP_FIELDPOS {
    int32_t x, y, valid;
};

struct BEPOPUP_STATE {
    int32_t serial;  // modulo 256, one step per pop-up taken
    int32_t state;   // BEPOPUP_NONE .. BEPOPUP_FADEOUT
    int32_t unused;
    int32_t fadeLength;
    int32_t fadeStart;  // local tick
    float alpha;
    CHOREO_POPUP content;
    BEPOPIO_POPUP *layout;
    VZDBMANAGE lineUp;
    BEPOPUP_FIELDPOS field[16];
    // The first subject side's season line after this match.
    int32_t played, wins, losses, draws, goalsFor, goalsAgainst, points;
    int32_t savedClock;  // the score-and-clock overlay while a shoot-out score is up
};

extern BEPOPUP_STATE bepopup;

// Match entry: clears the state, loads the layouts and subscribes to 159/160.
void BEPOPUP_init();
// Each synchronised update: advances the fade.
void BEPOPUP_update();
void BEPOPUP_purge();
void BEPOPUP_reset();
int32_t BEPOPUP_active();
int32_t bepopup_popupCallback(int32_t id, void *payload);
// The whole pop-up's integer screen offset and opacity (object not used).
void BEPOPUP_getLocations(const BEPOPIO_POPUP *layout, const BEPOPIO_OBJECT *object, int32_t *x, int32_t *y,
                          float *alpha);
// The text of a field for the current content, null for none; valid until
// the next call.  Line-up fields move the object.
const uint16_t *BEPOPUP_IOCallback(BEPOPIO_OBJECT *object, int32_t fieldId);
int32_t BEPOPUP_retrievePlayerFieldPosition(int32_t x0, int32_t y0, int32_t slot, int32_t *x, int32_t *y);
// The string id of the ordinal format of n ("%dst", "%dnd", ...).
int32_t bepopup_ordinalStringId(int32_t n);
