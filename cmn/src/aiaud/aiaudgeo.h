// Small helpers the open-play generators share: the match clock, the
// pitch halves and thirds of a player's side, the penalty areas, the
// ball's forecast and the players' motion.  Read-only views of the match
// records; nothing here draws a chance or speaks.
#pragma once
#include <cstdint>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/aiaud/aiaudio.h"

namespace aiaudgeo {

inline uint32_t now() { return static_cast<uint32_t>(GAMETIME_getTimer()); }
// A mark of 0 was never set (or was cleared).
inline bool within(uint32_t tick, uint32_t ticks) { return tick != 0 && now() - tick < ticks; }
inline int32_t abs32(int32_t v) { return v < 0 ? -v : v; }

inline int32_t endOf(const PLAYER *p) { return p->side ? p->side->end : Team[p->team & 1].end; }
inline int32_t sideOf(const PLAYER *p) { return p->team & 1; }
inline TEAM *opponents(const PLAYER *p) { return &Team[1 - sideOf(p)]; }
inline const int32_t *pos(const PLAYER *p) { return PLAYER_position(p); }
inline bool keeper(const PLAYER *p) { return p && p->role == 0; }

// The half his side attacks: z >= 0 for end 0, z < 0 for end 1.
inline bool attackingHalfZ(const PLAYER *p, int32_t z) { return endOf(p) == 0 ? z >= 0 : z < 0; }
inline bool attackingHalf(const PLAYER *p) { return attackingHalfZ(p, pos(p)[2]); }
inline int32_t third(const PLAYER *p) { return AiAUDIO_playerThird(p); }
inline bool attackingThird(const PLAYER *p) { return third(p) == AIAUDIO_ATTACKTHIRD; }
inline bool defensiveThird(const PLAYER *p) { return third(p) == AIAUDIO_OWNTHIRD; }
inline bool middleThird(const PLAYER *p) { return third(p) == AIAUDIO_MIDTHIRD; }
inline bool inArea(const int32_t *at) { return FIELD_inpenaltyarea(at) != 0; }
inline bool inArea(const PLAYER *p) { return inArea(pos(p)); }

// The forecast tick holds a record (-1: no such event).
inline bool forecastIn(int32_t offset) {
    return offset != -1 && BALL_getForecastRecordFromTime(&Ball.forecast, offset - Ball.forecastClock) >= 0;
}
inline bool forecastOut() { return forecastIn(Ball.forecast.firstOutOffset); }
inline bool forecastGoal() { return forecastIn(Ball.forecast.goalOffset); }
// x and z of the forecast at the first bounce; false when there is none.
inline bool landing(int32_t *x, int32_t *z) {
    const int32_t o = Ball.forecast.firstBounceOffset;
    if (o == -1) return false;
    const int32_t i = BALL_getForecastRecordFromTime(&Ball.forecast, o - Ball.forecastClock);
    if (i < 0 || i >= BALLFORECAST_RECORDS) return false;
    *x = Ball.forecast.ring[i].x / 65536;
    *z = Ball.forecast.ring[i].z / 65536;
    return true;
}
// The larger of the ball's height and its peak since the last bounce.
inline int32_t ballHeight() { return Ball.pos[1] > Ball.peakHeight ? Ball.pos[1] : Ball.peakHeight; }

// A player's motion: the actor's speed (16.16) and last displacement.
inline int32_t speedOf(const PLAYER *p) { return p && p->actor ? p->actor->speed : 0; }
inline int32_t velX(const PLAYER *p) { return p && p->actor ? p->actor->velX : 0; }
inline int32_t velZ(const PLAYER *p) { return p && p->actor ? p->actor->velZ : 0; }

}  // namespace aiaudgeo
