// The front end's load/save state machines; the card jobs are feeng/engine/feio.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/feio.h"

void loadsaveInit();
void LOADSAVEFSM_enter();
void LOADSAVEFSM_leave();
// PLACEHOLDERS of the load/save state machines, each answering "nothing
// happened".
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
