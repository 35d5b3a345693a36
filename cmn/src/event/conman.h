// Match context manager: follows the match through its numbered events.
#pragma once
#include <cstdint>

void CONMAN_registerEvents();
int32_t CONMAN_eventHandler(int32_t id, void *payload);
int32_t CONMAN_ballContactHandler(int32_t id, void *payload);
