// Goal commentary: when a goal counts it sets the goal records later speech
// relies on, hands the goal to the crowd, scores the players and fills the
// candidate lists for the speech after the goal replay.  Only the shout of
// the moment is spoken here; replayPhrase opens the replay speech and
// goalPhraseA / goalPhraseB are the goal call's score and stakes lines.
//
// The performance points of a goal follow from the match facts alone: they
// are given before any chance is drawn and whether or not anything speaks.
#pragma once
#include <cstdint>

struct PLAYER;

// Match start: the quick-goal mark of the previous match is dropped.
void AiAUDIOGEN_initGoal();
// keeper: the conceding side's goalkeeper; scorer: the player who put the
// ball in (for an own goal, a player of the keeper's side).
void AiAUDIOGEN_goalScored(const PLAYER *keeper, const PLAYER *scorer);
// A goal in a shoot-out or from a penalty in normal time.
void AiAUDIOGEN_shootoutGoal(const PLAYER *scorer, const PLAYER *keeper);
// The phrase (262..285) that opens the replay speech of a critical goal.
int32_t AiAUDIO_getCriticalGoalColourReplaySpeech(const PLAYER *keeper, const PLAYER *scorer);
// 1 after a second quick goal by the same side was commented.
int32_t AiAUDIOGEN_anotherGoalLastTime();
