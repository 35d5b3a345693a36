// Competition modes started from the front end.
#pragma once
#include <cstdint>

void FETM_initMode(int32_t type, int32_t count, const int16_t *teams);
void FETM_tournamentUpdate(int32_t step);
void FETM_gotoBackEnd();
void FETM_initCup();
