// Players in teams: the players of a team or group in the "sort player"
// list, the teams a player is on, reading a player as one of a team, and
// the repair of squads after a player is deleted.
#pragma once
#include <cstdint>

#include "cmn/src/db/vzdbplayer.h"

// Fill (list) or extend (add) the "sort player" list with the statistics
// keys (team id, player id) of a team's or a group's players, each player
// once; the list's count.
int32_t VZDB_listPlayersOfTeam(uint32_t teamId);
int32_t VZDB_addPlayersFromTeam(uint32_t teamId);
int32_t VZDB_listPlayersOfGroup(uint32_t groupId);
int32_t VZDB_addPlayersFromGroup(uint32_t groupId);
// Fills the "sort team" list with the teams whose squad holds the player,
// then the team each of his transfers moved him to (0: none); the count.
int32_t VZDB_listTeamsPlayerIsOn(uint32_t playerId);
// Reads the player; 1 only when the team exists and lists him.
int32_t VZDB_readPlayerFromTeam(VZDBPLAYER *out, uint32_t playerId, uint32_t teamId);
// With fix: deletes his transfers, closes his slot in custom squads and
// tops every team he was on up to 16 players with random draws; 1.
int32_t VZDB_resolveDeletedPlayer(uint32_t playerId, int32_t fix);
// Looks the display name up in the "sort player" list (every player's
// index, ordered by second name) when the speech id is 0; 1 if found.
int32_t VZDB_resolvePlayerSpeechID(VZDBPLAYER *player);
