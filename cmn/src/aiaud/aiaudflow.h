// Match-flow commentary: the delayed goal call that sums up the score, the
// time checks near the end of each period, added time, the remark after the
// goal replay, substitutions, the running shoot-out score, league form and
// the weather remark; and the per-tick kick callback of the kick commentary.
//
// Period moments are compared on a 45-minute scale, s = C x 2700 / P (C the
// period clock, P the period length, in seconds), and on a 15-minute scale
// in extra time; a period length of 0 gives no phrase.
#pragma once
#include <cstdint>

struct PLAYER;

// Phrase tables (0 cells are never read, except in the shoot-out table,
// whose 0 cells are phrase 0).
extern const uint16_t AiAUDIOGEN_goalScoreTbl[5][6];
extern const uint16_t AiAUDIOGEN_goalScoreBTbl[4][4];
extern const uint16_t AiAUDIOGEN_shootOutScoreTbl[5][6];
extern const uint16_t AiAUDIO_colourTeamPointsTbl[16];

// Match start: the module's own state (the last shoot-out round called).
void AiAUDIOGEN_initFlow();
// At match start from the director: the filler remark's window, marked as
// already spoken.
void AiAUDIOGEN_initFiller();
// At each period start: the generators' timing fields; a pending goal call
// is dropped.
void AiAUDIOGEN_initHalf();
// Every simulation tick: the goal call, the time check, the filler and the
// kick callback, in that order.
void AiAUDIOGEN_updateMatch();
void AiAUDIOGEN_updateKickTimer();
void AiAUDIOGEN_getHighLowScore(int32_t *high, int32_t *low);
// A goal counted: the goal call is armed 4, 5 or 6 seconds later (not in a
// shoot-out outside extra time).
void AiAUDIOGEN_setGoalScored();
void AiAUDIOGEN_callGoalScored();
// The phrase for a side's points from its last five matches, as a candidate
// for the list.
void AiAUDIO_playPointsFromLastFive(int32_t side, int32_t list);
void AiAUDIOGEN_timeSpeech();
void AiAUDIOGEN_callInjuryTime();
int32_t AiAUDIOGEN_callAutoReplay();
// A player going off; the batch is announced by AiAUDIOGEN_subsDone.
void AiAUDIOGEN_playerSubbed(const PLAYER *player);
int32_t AiAUDIOGEN_subsDone();
void AiAUDIOGEN_shootOut(const PLAYER *kicker);
int32_t AiAUDIOGEN_callWeatherWorse();
// The filler remark: as set up at match start it never speaks, and no
// phrase is defined for it.
void AiAUDIOGEN_callFillerSpeech();
