// Stands in until the ball collision module provides it: the net depths
// computed at every weather reset.
#pragma once

void BALL_precalcCollisionValues();
