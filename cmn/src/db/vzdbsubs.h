// Substitution requests of the match teams.
#pragma once
#include <cstdint>

// Validates a substitution between two players of the team's line-up and
// queues it; 0 when the request is refused.
int32_t VZDB_subRequest(uint32_t teamId, uint16_t playerA, uint16_t playerB, uint32_t statFlags);
