// PLACEHOLDER: the stage machine is built later.  Until then its entry
// points only record their calls: no fixture is ever found, nothing is
// simulated or advanced.
#include "cmn/src/tm/tourn/tmcomp.h"

#include "cmn/src/arch/calllog.h"

void TMCOMP_initStatus(TMCOMPETITION *) { CALLLOG_add("TMCOMP_initStatus"); }
void TMCOMP_setScheduleFlags(TMCOMPETITION *) { CALLLOG_add("TMCOMP_setScheduleFlags"); }
void TMCOMP_initTotalTeamList(TMCOMPETITION *) { CALLLOG_add("TMCOMP_initTotalTeamList"); }

int32_t TMCOMP_update(TMCOMPETITION *, int32_t phase) {
    CALLLOG_add("TMCOMP_update(%d)", static_cast<int>(phase));
    return phase == 2 ? 2 : 1;
}

void TMCOMP_advance(TMCOMPETITION *) { CALLLOG_add("TMCOMP_advance"); }
void TMCOMP_simulateUserMatch(TMCOMPETITION *) { CALLLOG_add("TMCOMP_simulateUserMatch"); }

void TMCOMP_setRealGameScores(TMCOMPETITION *, int32_t homeGoals, int32_t awayGoals, int32_t decidedBy,
                              int32_t homePens, int32_t awayPens) {
    CALLLOG_add("TMCOMP_setRealGameScores(%d,%d,%d,%d,%d)", static_cast<int>(homeGoals), static_cast<int>(awayGoals),
                static_cast<int>(decidedBy), static_cast<int>(homePens), static_cast<int>(awayPens));
}
