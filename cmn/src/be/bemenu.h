// Match menus: the pause, replay and end-of-match menus over the match.
#pragma once
#include <cstdint>

void BEMENU_gotoMenu(int32_t menu, int32_t parameter);
void BEMENU_exit();
// The menu on screen, 0 when none.
int32_t BEMENU_currentMenu();
void BEMENU_updateSynched(int32_t ticks);
// Match entry: subscribes the menu-raising and coach handlers.
void BEMENU_init();
void BEMENU_purge();
int32_t BEMENU_pauseStartCB(int32_t id, void *payload);
int32_t BEMENU_tieMenuStartCB(int32_t id, void *payload);
int32_t pmcoach_eventHandler(int32_t id, void *payload);
// A controller went missing while a menu is up: recorded.
void BEMENU_signalPadDisconnect();
// 1 while the menu is closing: scripted ("BEMENU_exitingMenu"), 0 by default.
int32_t BEMENU_exitingMenu();
