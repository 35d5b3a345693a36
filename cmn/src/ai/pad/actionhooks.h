// What the human's actions ask of modules still to come: tackle
// requests, the shot angle assistance and the assisted pass receiver.
//
// PLACEHOLDER: stands in until those modules are built.  Calls are recorded
// in the call log; answers are the neutral ones documented here.
#pragma once
#include <cstdint>

struct PLAYER;
struct TACTICOPTION;

// 1 with the option copied out, 0 none: always 0.
int32_t AICNTRL_GetBestSmartPassReceiver(PLAYER *player, TACTICOPTION *option, int32_t angle, int32_t cone,
                                         int32_t mode, int32_t distance, int32_t shortPass);
// The assisted shot angle, 1025 when the assistance played a lob or pass
// itself: the stick angle folded.
int32_t calcAngleAssistanceMirvo(PLAYER *player, int32_t angle, int32_t rating, int32_t flag, float f);
// The human's penalty aim (x across the goal, y height) in the taker's
// penalty words: kept per player until the penalty task is built.
void PENALTYKICK_setAim(PLAYER *player, int32_t x, int32_t y);
// 1 with the aim when one was set since the last clear.
int32_t PENALTYKICK_getAim(const PLAYER *player, int32_t *x, int32_t *y);
// Direction of a human's shot of power f: current unless the stick says
// otherwise (until the shot assistance is built: current, recorded).
int32_t AICNTRL_calcShotAngleAssistance(PLAYER *player, int32_t current, int32_t fallback, float f);
