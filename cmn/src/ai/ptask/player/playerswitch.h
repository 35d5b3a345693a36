// Human switching and controller hand-over: which team-mate takes a human's
// controller, the team-mate the stick points at, and the hand-over itself.
// A controller always stays on its side and is never swapped.
#pragma once
#include <cstdint>

struct PLAYER;
struct TEAM;

enum { PASSPROFILE_COUNT = 6 };
// Per receiver-search profile: preferred distance forward and backward,
// minimum and maximum distance, angle limit (1024 a turn), error shift.
struct PASSPROFILE {
    int32_t preferredForward, preferredBackward, minimum, maximum, angleLimit, shift;
};
extern const PASSPROFILE PassProfiles[PASSPROFILE_COUNT];
extern const float FactorForDistanceVsPosition;

// 0 refused, 1 switched, 2 nobody better.
int32_t PLAYER_switchToBest(PLAYER *player, int32_t movePad);
// The team-mate in the stick's direction seen from `from` (a position),
// scored by the profile; null when none.
PLAYER *PLAYER_findReceiverForHuman(const int32_t *from, PLAYER *player, int32_t angle, TEAM *team, int32_t profile,
                                    int32_t preferred);
// Moves the controller of `from` to `to` with the stick offset; a running
// start in play.
void PLAYER_movepad(PLAYER *from, PLAYER *to, int32_t clearBoth);
// The controlled team-mate furthest from the player (not exclude) gives him
// his controller; 1 when one moved.
int32_t TEAM_moveFurthestPadToPlayer(PLAYER *player, PLAYER *exclude);
// A player without a controller takes the furthest one of his side.
void TEAM_multiplayerAutoSwap(PLAYER *player);
