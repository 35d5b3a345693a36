// The front end's save-game layer and its load/save state machines.
#pragma once
#include <cstdint>

void FEIO_init();
void FEIO_enter();
void FEIO_leave();
void FEIO_purge();
// Scripted ("FEIO_useHDD"), 0 by default.
int32_t FEIO_useHDD();
// Scripted ("FEIO_checkDevice"), 0 by default.
int32_t FEIO_checkDevice(int32_t slot, void *callback);
int32_t FEIO_loadSettings(int32_t slot, void *callback);
int32_t FEIO_loadTM(int32_t slot, void *callback);
void loadsaveInit();
void LOADSAVEFSM_enter();
void LOADSAVEFSM_leave();
// The per-frame step of the memory-card jobs: nothing yet.
void FEIO_tick();

// PLACEHOLDERS of the card directory read, the database snapshot and the
// load/save state machines, each answering "nothing happened".
// The card directory as the flows read it: the card's result and whether
// the save holds a settings section.
struct FEIODIRECTORY {
    int32_t result;
    int32_t hasSettings;
};
// Reads the directory of device at once (callback 0): no card, no settings
// section (the CALLLOG result "FEIO_getDirectory" 1 scripts one).
int32_t FEIO_getDirectory(int32_t device, FEIODIRECTORY *directory, void *callback);
void FEIO_saveSettingsVZDB();
void FEIO_restoreSettingsVZDB();
// The task of the current card conversation (scripted, 0 by default), the
// machine's state (scripted, 0 idle), an event sent to it, an answer of a
// load/save dialog passed on (task 1) or to the boot machine (task 4), and
// the settings save of the options screen.
int32_t LOADSAVEFSM_getTask();
int32_t LOADSAVEFSM_getState();
void LOADSAVEFSM_sendEvent(int32_t event);
void LOADSAVEFSM_passAnswer(int32_t task, int32_t message);
void LOADSAVEFSM_saveSettings();
// The request of the load/save dialogs: text, three button string ids (0
// hides a button) and the first highlighted button.
struct LOADSAVEDIALOG {
    const uint16_t *text;
    int32_t buttons[3];
    uint32_t first;
};
// Nothing asked yet: no text, no buttons.
void LOADSAVEFSM_getDialogText(LOADSAVEDIALOG *request);
