// The animation system's global record.
#include "cmn/src/anim/animate.h"

ANIMATE_DEF Animate;
int32_t gAnimInitialized;
