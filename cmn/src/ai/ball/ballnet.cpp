// Stands in for the net interaction until it is built (see ballnet.h).
#include "cmn/src/ai/ball/ballnet.h"

#include "cmn/src/ai/ball/ball.h"

void BALL_processBallNetInteraction(BALL *, BALLFORECAST *fc) { fc->netState = 0; }
