// Competition modes started from the front end.
#pragma once
#include <cstdint>

void FETM_initMode(int32_t type, int32_t count, const int16_t *teams);
void FETM_tournamentUpdate(int32_t step);
void FETM_gotoBackEnd();
void FETM_initCup();

// PLACEHOLDERS until the competition glue's campaign texts are built: the
// next scheduled competition (recorded; scripted under its name, default 0)
// and setting the territory text of a campaign competition (recorded).
int32_t FETM_getNextScheduledCompetition();
void FETM_setCampaignCompetitionText(int32_t competition);
