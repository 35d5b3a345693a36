// The match simulation's players, teams, ball, pitch, foul record and match
// statistics: plain records a test or the simulation fills in, with the few
// queries the match shell and the context manager make of them.
#pragma once
#include <cstdint>

#include "cmn/src/ai/rules/field.h"

struct VZDBPLAYER;

enum { TEAM_ROSTER = 16 };

struct PLAYER {
    int32_t team;  // team index, 0 or 1
    int32_t slot;  // roster slot, 0 to 15
    int32_t role;  // 0 goalkeeper
    int32_t pos[3];  // the actor's position x, y, z
    const VZDBPLAYER *dbPlayer;  // standing in: the database record, may be null
};

struct TEAM {
    int32_t goals;
    int32_t shootoutGoals;
    int32_t end;  // 0 defends the goal at -z, 1 the goal at +z
    PLAYER *roster[TEAM_ROSTER];
};

struct BALL {
    int32_t pos[3];
    int32_t height2;  // second height value (the forecast's)
    int32_t speed;    // 16.16
    PLAYER *possessor;
    PLAYER *lastKicker[2];  // per team
};

struct FAULT {
    PLAYER *fouler;
    int32_t penalty;  // 1 when the foul gives a penalty
    int32_t card;     // 0 none, 1 yellow, 2 red
};

struct AISTATS {
    int32_t goals[2][TEAM_ROSTER];  // goals of each player in the match
};

extern TEAM Teams[2];
extern BALL Ball;
extern FAULT Fault;
extern AISTATS AIstats;

// The player in a team's roster slot, null when none.
PLAYER *TEAM_findPlayerGivenRoster(int32_t team, int32_t slot);
// The nearest player of the other team (by the actors' x and z), null when none.
PLAYER *player_closest_to(const PLAYER *player);
