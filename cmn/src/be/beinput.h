// Match input: controller sides, skips and the hot-key owner.
#pragma once
#include <cstdint>

void BEINPUT_updateSynched();
// Hands the hot keys to the menu system while a match menu is up.
void BEINPUT_setHotKeyControlMachine();
// Match entry: subscribes the skip-permission handler to event 186.
void BEINPUT_init();
void BEINPUT_purge();
void BEINPUT_resetAttractMode();
int32_t BEINPUT_buttonSkipCallback(int32_t id, void *payload);
// Set when a pad went missing while the pause menu was closing: the menu is
// raised again at the next controller check.
extern int32_t bReturnToPauseMenu;
