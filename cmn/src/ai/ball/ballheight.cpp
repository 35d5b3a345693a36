// Stands in for the height index until it is built (see ballheight.h).
#include "cmn/src/ai/ball/ballheight.h"

void BALL_initHeightIndices() {}
void BALL_updateHeightIndices(BALLFORECAST *) {}
