// The replay recorder and player.
#pragma once
#include <cstdint>

// 1 when more synched updates follow in the same render frame.
extern int32_t gReplay_updatePose;

void REPLAY_recordFrame();
void REPLAY_freeHighlights();
