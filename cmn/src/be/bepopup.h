// Match pop-ups: the fading information panels over the match.
#pragma once
#include <cstdint>

void BEPOPUP_update();

// Match entry: subscribes the pop-up handler to events 159 and 160.
void BEPOPUP_init();
void BEPOPUP_purge();
int32_t bepopup_popupCallback(int32_t id, void *payload);
// The number of the pop-up on screen, -1 when none (the pop-up stand-in
// keeps the type it was last asked to run).
extern int32_t bepopup;
