// Unlockable items.
#pragma once
#include <cstdint>

void UNLOCK_initUnlockables();
