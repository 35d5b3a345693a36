// The front end's load/save state machines: every conversation with the
// memory card (check the card, explain a problem in a dialog, format or
// create the save file when the user agrees, save and load settings,
// team-management data and games, delete a game) runs through the load/save
// machine; the autoload machine loads what the card holds when the main
// menu asks.  The card jobs themselves are feeng/engine/feio.  Main thread
// only.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/feio.h"
#include "cmn/src/feeng/engine/fsm.h"

// States of the load/save machine (the index of each state is its id).
enum : int32_t {
    LS_IDLE = 0,
    LS_CHECKDEVICE,
    LS_CHECKDEVICEWITHPOPUP,
    LS_CHECKFORLOADING,
    LS_NODEVICE,
    LS_NOFILE,
    LS_NOFILEBRINGUPDIALOG,
    LS_NOFILEDONE,
    LS_NOFILERESULT,
    LS_NOSPACE,
    LS_FILECORRUPT,
    LS_FILECORRUPTDONE,
    LS_FILECORRUPTRESULT,
    LS_PREUNFORMATTED,
    LS_UNFORMATTED,
    LS_OTHERMARKET,
    LS_FORMATBRINGUPDIALOG,
    LS_FORMATDONE,
    LS_FORMATRESULT,
    LS_BROKENCARD,
    LS_SECTORSIZE,
    LS_WRONGDEVICE,
    LS_INTERRUPTION,
    LS_CHECKOK,
    LS_NOSETTINGS,
    LS_LOADSETTINGS,
    LS_LOADSETTINGSDONE,
    LS_LOADSETTINGSPOST,
    LS_SAVESETTINGS,
    LS_SAVESETTINGSDONE,
    LS_SAVESETTINGSPOST,
    LS_SAVEGAME,
    LS_SAVEGAMEDONE,
    LS_SAVEGAMEPOST,
    LS_LOADGAME,
    LS_LOADGAMEFAILPOST,
    LS_LOADGAMEDONE,
    LS_LOADGAMEFAILED,
    LS_LOADGAMEACCESSING,
    LS_LOADGAMEPOST,
    LS_DELETEGAME,
    LS_DELETEGAMEDONE,
    LS_DELETEGAMEPOST,
    LS_STATES,
};

// States of the autoload machine.
enum : int32_t {
    AL_IDLE = 0,
    AL_CHECK1,
    AL_CHECK2,
    AL_ACCESS,
    AL_LOAD,
    AL_SUCCESS,
    AL_FAIL,
    AL_FAILTM,
    AL_STATES,
};

// Where the mode flows send the answer of the open load/save dialog.
enum : int32_t {
    LSTASK_NONE = 0,    // a progress message: nowhere
    LSTASK_MACHINE = 1, // the load/save machine
    LSTASK_DELETEQUESTION = 3,  // all game slots used: delete one first?
    LSTASK_BOOT = 4,    // the boot-up card check
};

// What the current card conversation is for.
enum : int32_t {
    LSMODE_NONE = 0,
    LSMODE_SAVEGAME = 1,
    LSMODE_LOADGAME = 2,
    LSMODE_DELETEGAME = 3,
    LSMODE_SAVESETTINGS = 5,
    LSMODE_SAVETM = 6,
    LSMODE_LOADSETTINGS = 8,
    LSMODE_LOADTM = 9,
};

enum : int32_t { LOADSAVE_TEXTLEN = 1024 };

// Front-end start-up: builds the load/save screen's list machine and the
// boot screen's card check, each in its idle state.
void loadsaveInit();
// Front-end entry: both machines taken from the heap and built, each in its
// idle state; leaving frees them.
void LOADSAVEFSM_enter();
void LOADSAVEFSM_leave();
// Once a tick outside a match: the load/save machine's timer and the card
// watch.  Answers the machines' states give at once and the results of the
// jobs they started are delivered here (and by loadsaveTick, and at the end
// of each call below that drives a machine), never from inside a job's
// callback.
void LOADSAVEFSM_tick();
// Once a tick on the main menu: the autoload machine's timer.
void LOADSAVEFSM_tickAutoload();
// The card watch of a machine (the load/save machine, or the boot machine):
// while the current state is watched the card is checked continuously, and
// a pulled or changed card sends event 22.  One remembered watch value is
// shared by every machine watched.
void loadsaveTick(FSMTABLE *machine);
// 0 the load/save machine, 1 the autoload machine, 2 the list machine of the
// load/save screen; null otherwise (and before entry).
FSMTABLE *LOADSAVEFSM_getStateMachine(int32_t n);

// The request of the load/save dialogs: text, three button string ids (0
// hides a button) and the first highlighted button (0: none).
struct LOADSAVEDIALOG {
    const uint16_t *text;
    int32_t buttons[3];
    uint32_t first;
};
void LOADSAVEFSM_getDialogText(LOADSAVEDIALOG *request);
// For tests: told of each dialog shown (its screen type), and of each new
// text put into the open dialog (type 0).
typedef void (*LOADSAVEOBSERVER)(int32_t type, const LOADSAVEDIALOG *request);
void LOADSAVEFSM_observeDialogs(LOADSAVEOBSERVER observer);

void LOADSAVEFSM_setTask(int32_t task);
int32_t LOADSAVEFSM_getTask();
// The load/save machine's current state (0 also before entry).
int32_t LOADSAVEFSM_getState();
// An event to the load/save machine.
void LOADSAVEFSM_sendEvent(int32_t event);
// The answer of a load/save dialog, by the task the dialog was opened for:
// 1 to the load/save machine; 3 the delete question (button 1 answers 0,
// load/save mode 3 and the load/save screen; button 2 event 0); 4 to the
// boot machine.
void LOADSAVEFSM_passAnswer(int32_t task, int32_t message);
// The options screen's settings save: load/save mode 5, the options'
// post-save callback for the end, and the question.
void LOADSAVEFSM_saveSettings();
// A game was loaded or saved since the last competition start: no more.
void clearInLoadedGameFlag();

// What the current card conversation is for (LSMODE_*).
void FESVLD_setLoadSaveMode(int32_t mode);
int32_t FESVLD_getLoadSaveMode();
