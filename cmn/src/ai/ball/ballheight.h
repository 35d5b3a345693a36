// Forecast queries by plane and height: the height index kept beside the
// forecast ring.
//
// PLACEHOLDER: stands in for the height index until it is built; both
// calls do nothing.
#pragma once

struct BALLFORECAST;

void BALL_initHeightIndices();
void BALL_updateHeightIndices(BALLFORECAST *fc);
