// Stands in for the replay recorder until match presentation is built:
// records its calls.
#include "cmn/src/rep/replay.h"

#include "cmn/src/arch/calllog.h"

int32_t gReplay_updatePose;

void REPLAY_recordFrame() { CALLLOG_add("REPLAY_recordFrame"); }
void REPLAY_freeHighlights() { CALLLOG_add("REPLAY_freeHighlights"); }
