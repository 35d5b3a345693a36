// The rules of play: handlers of the ball-out, foul and restart events, the
// per-tick control and the match clock.
#pragma once
#include <cstdint>

int32_t RULES_evaluateRule(int32_t id, void *payload);
int32_t RULES_processEvent(int32_t id, void *payload);
void RULES_registerEvents();

// PLACEHOLDER (until the rules and the match clock are built): the per-tick
// control runs a temporary clock (see rules.cpp); a cancelled match is
// recorded; no advantage is ever played (scripted "RULES_advantage").
void RULES_control();
void RULES_cancelMatch();
int32_t RULES_isPlayingAdvantage();
// Temporary clock only: periods ended since the program started (or a test
// reset it).
extern int32_t RULES_periodEnds;
