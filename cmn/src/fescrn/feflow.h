// Flags of the in-match front-end screens read by other match code: each is
// 1 while its screen is shown (set and cleared by the pause menu's
// wrappers of those screens).
#pragma once
#include <cstdint>

// The controls (side-selection) screen; the platform input code skips its
// check for disconnected controllers while it is set.
extern int32_t gInSideSelect;
// The options screen; the choreography holds back its pause-menu events.
extern int32_t gInOptions;
// A team-management screen; it holds back the same events.
extern int32_t gInTeamManagement;
