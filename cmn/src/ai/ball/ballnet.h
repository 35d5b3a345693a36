// The ball held by a net.
//
// Once the forecast's path meets a net part (net state 2), every record it
// computes moves the ball by the net's physics in place of the frame and
// net tests: a side, back or inner-roof part catches the ball like a bag,
// damping it and pulling it toward its anchor on the ground; the roof seen
// from outside is a stretched string that throws a sagging ball back,
// lets a fast one bounce off and holds a still one.  The ball is released
// once it is no longer beyond the part's plane (net state 1 for 60
// records).  Net parts: 1 roof from inside, 2 and 3 sides from inside, 4
// back from inside, 5 roof from outside, 6 and 7 sides from outside, 8 back
// from outside.
#pragma once

struct BALL;
struct BALLFORECAST;

// The net's step for one computed record.
void BALL_processBallNetInteraction(BALL *ball, BALLFORECAST *fc);
// Keeps a ball held from inside from leaving through a neighbouring part.
void BALL_makeSureWeDoNotMoveIntoOtherNetSegment(BALLFORECAST *fc);
