// What the load/save machines' modules share: the machines, the dialog
// request and its texts, the deferred answers and the card directory.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "cmn/src/fescrn/feio.h"

namespace loadsave {

extern FSMTABLE *gLoadSave;
extern FSMTABLE *gAutoload;
extern FSMTABLE gUpdate;  // the load/save screen's list machine
extern FSMTABLE gBoot;    // the boot screen's card check
extern int32_t gTask;
extern int32_t gMode;
extern int32_t gTickLastRet;  // the card watch's last result
extern FEIODIRECTORY gDir;    // the directory read last

enum : int32_t {
    NONE = -999,
    R_OK = 1,
    R_FAILED = -1,
    R_BADFORMAT = -2,
    R_CHANGED = -3,
    R_NOCARD = -4,
    R_FULL = -5,
    R_NOFILE = -6,
    R_DAMAGED = -7,
    R_UNFORMATTED = -8,
    R_BROKEN = -9,
    RETRIES = 3,  // jobs and checks that give a result nobody handles
};

// Builds the states of the two machines into empty tables.
void buildLoadSave(FSMTABLE *m);
void buildAutoload(FSMTABLE *m);
void buildUpdate(FSMTABLE *m);
void buildBoot(FSMTABLE *m);

// Texts (at most LOADSAVE_TEXTLEN - 1 characters, cut there): a string;
// a string used as a format with the card slot's name (and a number); two
// strings with a new line between.
const uint16_t *str(int32_t id);
void textOne(int32_t id);
void textDev(int32_t id, int32_t number = 0);
void textTwo(int32_t first, int32_t second, bool firstDev = false);
// Appends the separator, then the string used as a format as textDev.
void textMore(const char *separator, int32_t id, int32_t number = 0);
// The request (with the text composed last) and the dialog of that screen
// type; hilite 0, 1, 2 or 3 names no button or "BTN1" .. "BTN3".
void callDialog(int32_t type, int32_t b1, int32_t b2, int32_t b3, int32_t hilite);
// The composed text into the open dialog's "TEXT".
void callCurrentDialog();
void closeDialog();
void closeDialogIfUp();
void modeMessage(int32_t message, int32_t p2 = 0);

// An answer given from inside a state's entry or a job's callback is
// delivered once the machine's current operation is over.
void answerLater(FSMTABLE *m, int32_t value);
void eventLater(FSMTABLE *m, int32_t event);
// A job's result: before the answer, then (when given) runs on the main
// thread outside any callback, so it may use the card at once.
void resultLater(FSMTABLE *m, int32_t value, void (*before)(int32_t));
void flush();
// One timer step, event or answer of a machine, then whatever it left to
// deliver.
void driveTimer(FSMTABLE *m);
void driveEvent(FSMTABLE *m, int32_t event);
void driveCall(FSMTABLE *m, int32_t value);

// Reads the directory at once into gDir (zero on a failure).
int32_t readDirectory();
// Remember -9 as the card watch's last result and read the directory.
void deemBroken();

// Adds a state whose answers are (event, next state) pairs, ended by NONE.
inline void addState(FSMTABLE *m, int32_t id, FSMSTEP enter, FSMTIMEDSTEP timed, uint32_t kind,
              std::initializer_list<int32_t> pairs) {
    int32_t events[FSM_PAIRS + 1], next[FSM_PAIRS + 1];
    int32_t n = 0;
    for (auto it = pairs.begin(); it != pairs.end() && it + 1 != pairs.end() && n < FSM_PAIRS; it += 2, ++n) {
        events[n] = it[0];
        next[n] = it[1];
    }
    events[n] = next[n] = NONE;
    FSM_addState(m, id, enter, timed, kind, events, next, 0);
}

}  // namespace loadsave
