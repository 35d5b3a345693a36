// Marking links: a marker's target and the target's link back to him.
#pragma once
#include <cstdint>

struct PLAYER;
struct TEAM;

// The marking timer a new link starts with.
inline constexpr int32_t PLAYER_MARKINGTICKS = 120;

// The marker marks the target and his marking timer restarts (nothing when
// either is null).
void PLAYER_markplayer(PLAYER *marker, PLAYER *target);
// Every player of the side who marks somebody stops marking (nothing for
// no side).
void TEAM_clearmarkers(TEAM *team);
