// The launch of a requested kick at the kick animation's contact tag: the
// ball leaves toward the request's direction or target, the receiver is
// prepared, the kick is announced (events 106, 90, 91) and the kicker's
// dribble ends.
#pragma once
#include <cstdint>

struct PLAYER;

enum { EVENT_KICK = 106, EVENT_SHOT = 90, EVENT_FIRSTTIMEKICK = 91 };

// The payload of the kick events, shared by sender and listeners.
struct KICKEVENT {
    PLAYER *kicker;
    int32_t unused1;
    int32_t kind;
    int32_t quality;  // 30, 60 or 90
    int32_t unused4[3];
    int32_t shotModifier;
};
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(KICKEVENT) == 32);
#endif

// Launches the dribbler's pending kick body from the dribble sequence
// playing (its "KICKSPEC" contact point); the player ends in task 54 (after
// a shield) or task 8.
void DRIBBLE_launchKick(PLAYER *player);
// The contact point of the kick sequence playing, from its origin and
// "KICKSPEC" tag (the player's position when there is none).
void DRIBBLE_kickContactPoint(PLAYER *player, int32_t *out);
