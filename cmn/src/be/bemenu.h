// Match menus: which front-end screen or mode a menu id opens, and how a
// closed menu hands control back to play.
#pragma once
#include <cstdint>

struct BEMENU {
    int32_t current;        // menu id, 0 none
    int32_t hotkeyScreen;   // the flag the menu was opened with
    int32_t exiting;        // set while the in-match screens close
    int32_t exitState;      // applied once the menu has closed, 0 none
    int32_t padDisconnect;
    int8_t returnedFromPause;
};

extern BEMENU bemenu;

void BEMENU_gotoMenu(int32_t menu, int32_t flag);
void BEMENU_exit();
// The menu on screen, 0 when none.
int32_t BEMENU_currentMenu();
int32_t BEMENU_isHotkeyScreen();
void BEMENU_updateSynched(int32_t ticks);
// Match entry: clears the record and subscribes the menu-raising and coach
// handlers (the coach's is pmcoach_eventHandler).
void BEMENU_init();
void BEMENU_purge();
int32_t BEMENU_pauseStartCB(int32_t id, void *payload);
int32_t BEMENU_tieMenuStartCB(int32_t id, void *payload);
void BEMENU_setExitState(int32_t exit);
// PLACEHOLDER (until the full-time menus are built): the full-time flow of
// a finished match only sets the exit state it leads to.  A test may script
// the exit state of the k-th full time (k from 0, counted by the call log's
// tally since it was cleared): "BEMENU_fullTime<k>".
void BEMENU_fullTime(int32_t exit);
// A controller went missing while a menu is up.
void BEMENU_signalPadDisconnect();
int32_t BEMENU_isPadDisconnect();
// 1 while the menu is closing.
int32_t BEMENU_exitingMenu();
void BEMENU_setReturnedFromPause(int32_t value);
int32_t BEMENU_isReturnedFromPause();
