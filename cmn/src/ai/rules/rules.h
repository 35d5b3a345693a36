// The rules of play: handlers of the ball-out, foul and restart events.
#pragma once
#include <cstdint>

int32_t RULES_evaluateRule(int32_t id, void *payload);
int32_t RULES_processEvent(int32_t id, void *payload);
void RULES_registerEvents();
