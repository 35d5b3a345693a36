// Match input: controller sides, skips and the hot-key owner.
#pragma once

void BEINPUT_updateSynched();
// Hands the hot keys to the menu system while a match menu is up.
void BEINPUT_setHotKeyControlMachine();
