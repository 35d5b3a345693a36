// Simulated results of the fixtures the user does not play, the results
// of the matches the user played, the last result and the forfeit record.
// Every draw comes from TOURN_random: a simulated fixture takes 4 for its
// result (none when a team forfeits) and 256 for its players' statistics.
#pragma once
#include <cstdint>

#include "cmn/src/tm/tourn/tourn.h"

enum {
    SIM_DRAWCHANCE = 25,
    SIM_LOSECHANCE = 35,
    SIM_DRAWCHANCE_NEARRANK = 25,
    SIM_LOSECHANCE_NEARRANK = 70,
    SIM_DRAWCHANCE_USERRANK = 25,
    SIM_LOSECHANCE_USERRANK = 60,
    SIM_NEAR_RANK_RANGE = 3,
    SIM_STATDRAWS = 256,
};

// Forfeit status.
enum { SIMF_NONE = 0, SIMF_HOME = 1, SIMF_AWAY = 2, SIMF_BOTH = 3 };

struct SIMRESULT {
    int32_t homeGoals, awayGoals;
    int32_t decidedBy;  // 0 normal time, 1 extra time, 2 penalties
    int32_t homePens, awayPens;
    int32_t winner;     // 1 when the away side won in extra time or on penalties
    int32_t forfeit;    // SIMF_*
};

extern const uint8_t ot_sim_scores[32][2];

// A score-table draw: high >= low; with draw set both the lower number,
// an equal pair without it a one-goal win.
void _generateScores(int32_t *high, int32_t *low, int32_t draw);
// The drawn result of a fixture; aggregate (the first leg's goals of the
// second-leg home and away sides) when it is a second leg, else null.
void _getSimResults(const SCHEDULE *fixture, const uint8_t *aggregate, SIMRESULT *out);

// Decides and records one fixture; restoring replays the next stored score.
// 1; 0 (nothing changed) when restoring and no stored result is left.
int32_t SIMULATE_match(TMCOMPETITION *comp, SCHEDULE *fixture, int32_t restoring);
// Advances the competition generator by the draws a simulation of the
// fixture makes (its result unless a team forfeits, then its players'
// statistics), as a replay of a stored result does.
void SIMULATE_skipDraws(const SCHEDULE *fixture);
// Records a match the user played.
void SIMULATE_setRealGameResults(SCHEDULE *fixture, int32_t homeGoals, int32_t awayGoals, int32_t decidedBy,
                                 int32_t homePens, int32_t awayPens);
void SIMULATE_getLastSimResults(uint16_t *home, uint16_t *away, uint8_t *homeGoals, uint8_t *awayGoals);
void SIMULATE_getLastSimOTResults(uint8_t *decidedBy, uint16_t *matchNumber, uint8_t *homePens, uint8_t *awayPens);
// The date code of the last simulated fixture.
uint16_t SIMULATE_getLastSimDate();
int32_t SIMULATE_getForefitStatus(uint16_t *home, uint16_t *away);
void SIMULATE_clearForefitStatus();
void SIMULATE_setNextMatchGroupID(uint8_t id);
