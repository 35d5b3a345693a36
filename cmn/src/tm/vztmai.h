// The bridge between the running competition and one match: the set-up of
// the next fixture's match (both teams into FEteaminfo and vzTmCommon, the
// internal match fields of the active options), and after the match the
// hand-back of its result (player season statistics, the score with its
// extra-time or shoot-out outcome) and the history of friendlies.
#pragma once
#include <cstdint>

#include "cmn/src/tm/tourn/tminfo.h"

enum { VZTMAI_FRIENDLIES = 64, VZTMAI_FRIENDLIESKEPT = 63 };

// Sets up the competition's current (or next) fixture; in front-end
// database mode only (refused with a message in match mode).  With no
// fixture left (the competition over, or none in its script) nothing is set
// up and a message says so.
void VZTMAI_interfaceTmAi();
// After the match (quit: the user quit it): the time-of-day option back,
// a quit match's forfeit score, then the friendly's history or every
// listed player's season statistics.  In front-end database mode only: a
// hand-back in match mode is refused with a message (the reduced tables
// would lose the writes).
void VZTMAI_interfaceAiTm(int32_t quit);
// Writes a quit match's forfeit score into the match statistics.
void VZTMAI_setQuitResults();
// Hands the score, the extra-time or shoot-out outcome and the shoot-out
// score to the competition.
void VZTMAI_addAiResultsInSaveFile();

void VZTMAI_clearFriendlyData();
void VZTMAI_saveFriendlyData(uint32_t home, uint32_t away, uint8_t homeGoals, uint8_t awayGoals);
// The earlier friendlies between the set-up fixture's two teams, from its
// home team's view (outcome 0 win, 1 loss, 2 draw; its goals; the other's):
// the count, at most VZTMAI_FRIENDLIESKEPT entries written to each array.
int32_t VZTMAI_previousFriendlyResults(uint8_t *outcomes, uint8_t *goalsFor, uint8_t *goalsAgainst);

// The fixture and group being played (from set-up until the results are
// stored), and the competition slot of the match.
const TMMATCHINFO *VZTMAI_lastMatchInfo();
const TMGROUPINFO *VZTMAI_lastGroupInfo();
int32_t VZTMAI_getCompetitionIndex();
// 1 when the side's team (0 home, 1 away) is user-created or user-edited.
int32_t VZTMAI_isCustomTeam(int32_t side);
uint32_t VZTMAI_getHomeTeamID();
uint32_t VZTMAI_getAwayTeamID();
int32_t VZTMAI_getWorldTourStage();

// Offered, not called by this game.
void VZTMAI_setIngameFeedbackRoundType();
int32_t VZTMAI_getHomeAwayTeamID();
int32_t VZTMAI_getTieMode();
int32_t VZTMAI_getTMstadiumID();
int32_t VZTMAI_getTMstadiumCountry();
int32_t VZTMAI_recoverFatigue(int32_t value, int32_t days);
int32_t VZTMAI_setSimFatigue(int32_t value);
// A computer side's fatigue after n matches: 100 - 5n + twice the fitness of
// the side's loaded player index, at most 100.
void VZTMAI_setCPUFatigue(int32_t *out, int32_t side, int32_t index, int32_t n);
