// The world view: what the renderer draws of the match.
#pragma once
#include <cstdint>

int32_t WV_setState(int32_t which, int32_t value);
int32_t WV_setStadiumOptions(int32_t *model, int32_t *weather, int32_t *lighting);
