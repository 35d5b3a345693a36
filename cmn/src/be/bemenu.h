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
// The full-time flow of a finished match, called every synched update
// while the match is over and its clock frozen.  A presented match with its
// pause menu enabled leaves the end to its presentation: the end-of-match
// sequence raises the pause menu (event 164), which opens the post-match
// screen (101) whose choices set the exit state.  A match nobody presents,
// or one whose pause menu is disabled, has no screen to choose on: it ends
// with `exit` at once.  An exit state already given (a choice made, the
// demo's restart) stands.
void BEMENU_fullTime(int32_t exit);
// A controller went missing while a menu is up.
void BEMENU_signalPadDisconnect();
int32_t BEMENU_isPadDisconnect();
// 1 while the menu is closing.
int32_t BEMENU_exitingMenu();
void BEMENU_setReturnedFromPause(int32_t value);
int32_t BEMENU_isReturnedFromPause();
