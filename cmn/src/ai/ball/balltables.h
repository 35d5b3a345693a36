// The ball tables.
//
// PLACEHOLDER: stands in for the ball tables until they are built; the
// call is recorded in the call log.
#pragma once

void BALL_calculateTables();
