// The animation sequence table and the streamed motion banks.
//
// PLACEHOLDER: stands in for the sequence table and the motion banks until
// they are built: the calls are recorded in the call log.
#pragma once

void ANIMSEQUENCE_free();
void ANIMATE_purge();
