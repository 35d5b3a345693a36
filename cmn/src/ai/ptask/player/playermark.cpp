#include "cmn/src/ai/ptask/player/playermark.h"

#include "cmn/src/ai/actors.h"

void PLAYER_markplayer(PLAYER *marker, PLAYER *target) {
    if (!marker || !target) return;
    marker->marking = target;
    marker->markingTimer = PLAYER_MARKINGTICKS;
    target->markedBy = marker;
}

void TEAM_clearmarkers(int32_t team) {
    if (team != 0 && team != 1) return;
    for (PLAYER *p : Team[team].roster) {
        if (!p || !p->marking) continue;
        p->marking->markedBy = nullptr;
        p->marking = nullptr;
    }
}
