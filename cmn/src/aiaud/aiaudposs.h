// Possession commentary: while one player keeps the ball, what he is doing
// with it (a quiet spell of slow build-up, a side keeping the ball in one
// third, a team's own line in midfield, a carrier past a defender or the
// keeper and through on goal, a winger in a crossing position, a keeper
// bringing the ball out, a slowed carrier, a long forward run), else his
// name.  Its marks (commentedPossessor, passChainTimes slots 0 to 3) tell
// the save, goal and woodwork commentary how the attack was built.
//
// The ball actions and performance points of these rules follow from the
// match facts alone: a points walk over the same rules, blind to what the
// commentary says, makes them before anything is spoken.
#pragma once
#include <cstdint>

struct PLAYER;

enum { AIAUDIO_TEAMSPEECH = 21 };

// The team lines: the team database id of each row and its phrase per
// score situation (0 no goal yet, 1 level, 2 one ahead, 3 one behind, 4 two
// or more ahead, 5 two or more behind); the last row has no phrases.
struct AIAUDIOTEAMSPEECH {
    uint16_t teamId;
    uint16_t phrase[6];
};
extern const AIAUDIOTEAMSPEECH AiAUDIO_teamSpeech[AIAUDIO_TEAMSPEECH];

// Match start: the module's statics (the tracked players among them).
void AiAUDIOGEN_initPossession();
// Every tick while the same carrier has held the ball 61 ticks or more.
void AiAUDIOGEN_updatePossession(const PLAYER *player);
// 0 nothing; 1 past a defender with another ahead; 2 past a defender with
// only the keeper ahead; 3 past a defender with nobody ahead; 4 past the
// keeper with a defender ahead; 5 past the keeper with nobody ahead.
int32_t AiAUDIOGEN_hasBeatenDefender(const PLAYER *player);
