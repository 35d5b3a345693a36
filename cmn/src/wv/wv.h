// The world view: what the renderer draws of the match (the record is
// gWVWorld, wvworld.h).
#pragma once
#include <cstdint>

// which 0: the radar switch of the overlays (returns the previous value);
// which 1: people shown, 0 hiding every person (returns 0); any other which
// changes nothing and returns 0.
int32_t WV_setState(int32_t which, int32_t value);
// The people-shown switch of WV_setState(1, ...): 1 from the start.
int32_t WV_peopleShown();
int32_t WV_setStadiumOptions(int32_t *model, int32_t *weather, int32_t *lighting);
// The stadium model of the current options (standing in: always 0).
int32_t WV_getStadiumModelFromOptions();
// 1 when the lighting type is the sunset sky (4), the overcast sky (0).
int32_t WV_isSunset();
int32_t WV_isOvercast();
void WV_initOnce();
// Clears gWVWorld and sets the person and kit counts (25, 5).
void WV_init();
void WV_purge();
void WV_purgeOnce();
void WV_resetPlayers();
void WV_update();
// The pause-overlay mode: 0 drawing as usual, non-zero draws the front end
// over the scene, 2 held under a match menu.
void WV_setPauseMode(int32_t mode);
// The world view keeps nothing in a save: 0, 0, nothing.
int32_t WV_getSaveInfoSize();
int32_t WV_restoreSaveInfo();
void WV_storeSaveInfo();
