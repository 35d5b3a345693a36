// PLACEHOLDER: the platform side of the front end's 3D player figure.  Each
// call is recorded in the call log; nothing is drawn until the 3D player is
// built, and no star head is available.
#pragma once
#include <cstdint>

struct FEOBJECT;

void FEPLAYERSKU_init(FEOBJECT *object);
void FEPLAYERSKU_draw(FEOBJECT *object);
void FEPLAYERSKU_purge(FEOBJECT *object);
int32_t FEPLAYERSKU_isStarHeadAvailable(uint32_t head);
