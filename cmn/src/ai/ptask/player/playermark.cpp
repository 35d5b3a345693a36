/*
 * Links marker and target with a pointer on each player, so clearing one side's roster also wipes
 * the back links on the opponents it marked.
 */
#include "cmn/src/ai/ptask/player/playermark.h"

#include "cmn/src/ai/actors.h"

void PLAYER_markplayer(PLAYER *marker, PLAYER *target) {
    if (!marker || !target) return;
    marker->marking = target;
    marker->markingTimer = PLAYER_MARKINGTICKS;
    target->markedBy = marker;
}

void TEAM_clearmarkers(TEAM *team) {
    if (!team) return;
    for (PLAYER *p : team->roster) {
        if (!p || !p->marking) continue;
        p->marking->markedBy = nullptr;
        p->marking = nullptr;
    }
}
