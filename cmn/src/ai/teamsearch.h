// Searches over one side's players: who is nearest a point, the ball, a
// line or a destination, leaving some out.  Every search is one pass in
// roster order; a player flagged excluded (0x2) or of the excluded role is
// never taken (role 255 or -1 excludes nobody, 0 the goalkeeper); the best
// value starts at 0x7FFF8000 and only a strictly smaller value, compared
// unsigned, replaces it, so ties keep the earlier player.  Null when nobody
// qualifies; outDist, when given, receives the best value.
#pragma once
#include <cstdint>

struct PLAYER;
struct TEAM;

enum : uint32_t { TEAMSEARCH_NONE = 0x7FFF8000u };

// Rough distance from point to the actor's position; without the injured.
PLAYER *player_closest_to(const int32_t *point, TEAM *team, int32_t role, int32_t *outDist);
PLAYER *player_closest_to_including_injured(const int32_t *point, TEAM *team, int32_t role, int32_t *outDist);
// Rough distance from point to the actor's destination.
PLAYER *destination_closest_to(const int32_t *point, TEAM *team, int32_t role, int32_t *outDist);
PLAYER *destination_closest_to_including_injured(const int32_t *point, TEAM *team, int32_t role, int32_t *outDist);
PLAYER *all_closest_to(const int32_t *point, TEAM *team, int32_t role);
// Distance to the ball; without the injured.
PLAYER *player_closest_to_ball(TEAM *team, int32_t role);
// |z - actor z|; the second search leaves the nearest out.
PLAYER *player_closest_to_z_including_injured(int32_t z, TEAM *team, int32_t role);
PLAYER *player_second_closest_to_z_including_injured(int32_t z, TEAM *team, int32_t role);
// Without the injured, the barred player and the incapacitated.
PLAYER *seeker_closest_to(const int32_t *point, TEAM *team, int32_t role);
// Distance to the ball; a player 97 or more from it must face it from his
// own goal's side (within 172 of the goal-to-ball direction).
PLAYER *defender_closest_to_ball(TEAM *team, int32_t role);
// Without the injured and the human-controlled (and the goalkeeper, in the
// first); the team form falls back to the second.
PLAYER *computer_player_closest_to(const int32_t *point, TEAM *team, int32_t role);
PLAYER *computer_all_closest_to(const int32_t *point, TEAM *team, int32_t role);
PLAYER *TEAM_computer_player_closest_to(const int32_t *point, TEAM *team, int32_t role);
// The form the match frame calls with a side index (the last argument is
// not used).
PLAYER *TEAM_computer_player_closest_to(const int32_t *point, int32_t side, int32_t role, int32_t unused);
// Without the injured and the human-controlled whose role is not humanRole
// (and, with outfieldOnly, the goalkeeper).
PLAYER *non_other_human_player_closest_to(const int32_t *point, TEAM *team, int32_t role, int32_t humanRole,
                                          int32_t outfieldOnly);
PLAYER *TEAM_non_other_human_closest_to(const int32_t *point, TEAM *team, int32_t humanRole, int32_t outfieldOnly);
