// Pass and interception commentary: when the ball reaches a new carrier,
// the last recorded kick is the pass; a team-mate's reception gets the pass
// lines (back passes, the keeper's distribution, balls into the box, long
// balls, switches of play, passing moves), an opponent's the interception
// lines.
//
// The performance points and ball actions these rules give follow from the
// match facts alone: they are worked out before anything is spoken, with
// no regard to what the commentary said or is saying, so a match plays the
// same with the sound on or off.
#pragma once
#include <cstdint>

struct PLAYER;

// Match start: the points walk's own pass count.
void AiAUDIOGEN_initPass();
// Non-zero when a pass or interception comment was made; then the kick is
// consumed (kicker becomes prevKicker).
int32_t AiAUDIOGEN_playerPass(const PLAYER *receiver);
int32_t AiAUDIOGEN_passOwnTeam(const PLAYER *passer, const PLAYER *receiver);
int32_t AiAUDIOGEN_passOppTeam(const PLAYER *passer, const PLAYER *interceptor);
// 2 minus the pressure of opponents on the pass; it can end below 0 (the
// walk stops only at exactly 0).  dist may be null.
int32_t PASS_getRoughChance(const PLAYER *passer, const PLAYER *receiver, const int32_t *dist);
// 1 when the interception cut out a pass toward an attacking team-mate of
// the passer.  The angle differences are not wrapped.
int32_t AiAUDIOGEN_ballIntercepted(const PLAYER *interceptor, const PLAYER *passer, int32_t dx, int32_t dz);
