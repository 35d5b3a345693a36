// What the dribbling task asks of the tackle and shield tasks.
//
// PLACEHOLDER: stands in until those tasks are built; the calls are
// recorded in the call log.
#pragma once
#include <cstdint>

struct PLAYER;

// The announced tackle took the ball (recorded).
void CHASETACKLE_setSuccessful(PLAYER *tackler);
