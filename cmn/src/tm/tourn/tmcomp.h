// The competition stage machine: fixture searches in date order, simulation
// up to the user's next match, results, decided ties, stage advances and the
// user teams' status.
#pragma once
#include <cstdint>

#include "cmn/src/tm/tourn/tourn.h"

void TMCOMP_initStatus(TMCOMPETITION *comp);
void TMCOMP_setScheduleFlags(TMCOMPETITION *comp);
void TMCOMP_initTotalTeamList(TMCOMPETITION *comp);
void TMCOMP_clearAdvanceFlags(TMCOMPETITION *comp);

// Phase 0: the next user fixture becomes current (1 when there is none).
// Phase 1: simulates up to the user's match day (1 when no fixture is left).
// Phase 2: simulates up to the next user fixture; 2.  Else 0.
int32_t TMCOMP_update(TMCOMPETITION *comp, int32_t phase);
// Replays fixtures from the stored results (phase 2 only): 1 at a user
// fixture, 2 when no fixture is left, 0 when the results ran out
// (*exhausted set); other phases 1.
int32_t TMCOMP_restoreUpdate(TMCOMPETITION *comp, int32_t phase, int32_t *exhausted);
// Advances every competition whose current stage is complete; 1 when the
// mode is all finished or nothing advanced, 0 when a stage advanced.
int32_t TMCOMP_advance(TMCOMPETITION *comp);
// Replays the current (user) fixture from the next stored result, counts it
// and moves the bonus tournaments on; 1, or 0 when no result is left.
int32_t TMCOMP_restoreUserMatch(TMCOMPETITION *comp);
void TMCOMP_simulateUserMatch(TMCOMPETITION *comp);
void TMCOMP_setRealGameScores(TMCOMPETITION *comp, int32_t homeGoals, int32_t awayGoals, int32_t decidedBy,
                              int32_t homePens, int32_t awayPens);

// Searches.  The next unplayed fixture of the active groups (smallest date
// code, first found on ties; it becomes the current fixture and group), the
// same among user fixtures, null when none.
SCHEDULE *TMCOMP_findNextMatch(TMCOMPETITION *comp);
SCHEDULE *TMCOMP_findNextUserMatch(TMCOMPETITION *comp);
// Whether f is the fixture the search would take next; nothing changes.
int32_t TMCOMP_isNextMatch(const TMCOMPETITION *comp, const SCHEDULE *f);
TMGROUP *TMCOMP_findGroup(TMCOMPETITION *comp, int32_t id);
SCHEDULE *TMCOMP_getMatchNumber(TMCOMPETITION *comp, int32_t n);
void TMCOMP_initSequentialMatchSearch(TMCOMPETITION *comp);
SCHEDULE *TMCOMP_nextSequentialMatch(TMCOMPETITION *comp);

// The slot (0 or 1) of a knock-out tie's winner.
int32_t _getPlayoffWinningIndex(const TMCOMPETITION *comp, const TMGROUP *group);
// A second leg decided on aggregate: out gets the first leg's goals of the
// second-leg home then away side; 1, else 0.
int32_t TMCOMP_getAggregateInfo(TMCOMPETITION *comp, int32_t groupId, int32_t leg, uint8_t *out);
// Updates the user teams' status after competition c moved; see the code.
int32_t TMCOMP_userTeamsStatusUpdate(TMCOMPETITION *comp, int32_t c);
void _seedNextLadderGame(TMCOMPETITION *comp);

// User teams.
void TMCOMP_setNumUserTeams(TMCOMPETITION *comp, int32_t n);
void TMCOMP_setUserTeamID(TMCOMPETITION *comp, uint32_t id, int32_t index);
int32_t TMCOMP_isUserTeam(const TMCOMPETITION *comp, uint32_t id);
void TMCOMP_removeUserTeam(TMCOMPETITION *comp, uint32_t id);
void TMCOMP_setFENumUserTeams(TMCOMPETITION *comp, int32_t n);
void TMCOMP_setFEUserTeamID(TMCOMPETITION *comp, uint32_t id, int32_t index);
int32_t TMCOMP_isFEUserTeam(const TMCOMPETITION *comp, uint32_t id);

// Queries.
int32_t TMCOMP_getCompStageType(TMCOMPETITION *comp, int32_t competition, int32_t stage);
int32_t TMCOMP_getStartRoundType(TMCOMPETITION *comp, int32_t competition);
int32_t TMCOMP_anyUsersInCompStage(TMCOMPETITION *comp, int32_t competition, int32_t stage);
uint32_t TMCOMP_getRandomSeed(TMCOMPETITION *comp, int32_t i);
void TMCOMP_setRandomSeed(TMCOMPETITION *comp, int32_t i, uint32_t value);
// Each group's id, competition, stage and type to the debug writer.
void TMCOMP_debugPrint(TMCOMPETITION *comp);
