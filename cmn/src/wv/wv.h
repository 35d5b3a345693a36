// The world view: what the renderer draws of the match.
#pragma once
#include <cstdint>

int32_t WV_setState(int32_t which, int32_t value);
int32_t WV_setStadiumOptions(int32_t *model, int32_t *weather, int32_t *lighting);
// The stadium model of the current options (standing in: always 0).
int32_t WV_getStadiumModelFromOptions();
// 1 when the sky is the sunset sky, the overcast sky (scripted under the
// names; 0 by default).
int32_t WV_isSunset();
int32_t WV_isOvercast();
void WV_initOnce();
void WV_init();
void WV_purge();
void WV_purgeOnce();
void WV_resetPlayers();
void WV_update();
// 0 drawing as usual, 2 held under a match menu.
void WV_setPauseMode(int32_t mode);
