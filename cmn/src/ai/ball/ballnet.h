// The ball held by a net.
//
// PLACEHOLDER: stands in for the net interaction until it is built: the
// net lets the ball go at once.
#pragma once

struct BALL;
struct BALLFORECAST;

void BALL_processBallNetInteraction(BALL *ball, BALLFORECAST *fc);
