// The running competition as the front-end screens ask it.
// PLACEHOLDER until the competitions are built: scripted answers.
#pragma once
#include <cstdint>

// The competition mode id: scripted ("TOURN_getGameMode"), 0 by default.
int32_t TOURN_getGameMode();
// Copies the user sides' team ids into out and returns their count:
// scripted ("TOURN_getUserTeams", the count, default 0; each side's id is
// the result "TOURN_userTeam").
int32_t TOURN_getUserTeams(uint16_t *out);
