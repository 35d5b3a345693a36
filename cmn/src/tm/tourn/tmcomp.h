// The competition stage machine: fixture searches, simulation up to the
// user's next match, results and stage advances.
#pragma once
#include <cstdint>

#include "cmn/src/tm/tourn/tourn.h"

void TMCOMP_initStatus(TMCOMPETITION *comp);
void TMCOMP_setScheduleFlags(TMCOMPETITION *comp);
void TMCOMP_initTotalTeamList(TMCOMPETITION *comp);
// 1 when no fixture was found, 2 after phase 2, else 0.
int32_t TMCOMP_update(TMCOMPETITION *comp, int32_t phase);
void TMCOMP_advance(TMCOMPETITION *comp);
void TMCOMP_simulateUserMatch(TMCOMPETITION *comp);
void TMCOMP_setRealGameScores(TMCOMPETITION *comp, int32_t homeGoals, int32_t awayGoals, int32_t decidedBy,
                              int32_t homePens, int32_t awayPens);
