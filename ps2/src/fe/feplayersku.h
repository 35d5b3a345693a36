// The platform side of the front end's 3D player figure.  On this platform
// the part has nothing to do: each hook only records its call in the call
// log, and no star head is available.
#pragma once
#include <cstdint>

struct FEOBJECT;

void FEPLAYERSKU_init(FEOBJECT *object);
void FEPLAYERSKU_draw(FEOBJECT *object);
void FEPLAYERSKU_purge(FEOBJECT *object);
int32_t FEPLAYERSKU_isStarHeadAvailable(uint32_t head);
