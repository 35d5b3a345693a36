// Stands in until the player control module provides it (see the header).
#include "cmn/src/ai/ptask/playerctl_seam_i.h"

#include "cmn/src/arch/calllog.h"

void PLAYER_commonControlBegin(PLAYER *) { CALLLOG_tally("PLAYER_commonControlBegin"); }
void PLAYER_commonControlMiddle(PLAYER *) { CALLLOG_tally("PLAYER_commonControlMiddle"); }
void PLAYER_commonControlMiddle2(PLAYER *) { CALLLOG_tally("PLAYER_commonControlMiddle2"); }
void PLAYER_commonControlEnd(PLAYER *) { CALLLOG_tally("PLAYER_commonControlEnd"); }
