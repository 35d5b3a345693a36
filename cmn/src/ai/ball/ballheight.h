// Forecast queries by plane and height, and the height index kept beside
// the forecast ring.
//
// The queries walk the computed records of Ball's forecast from the ball's
// present position on, without computing records, and resume after the
// crossing they last reported.  One plane query and one height query at a
// time.  Positions are three 16.16 values; times are ticks from now (1 for
// the record the ball takes next).
//
// The height index: band b (1 to 64) holds the offsets of up to 10 records
// at which the path crossed the level 4b - 2.0 either way, in the order
// found; band 0 is never filled.  It is cleared at a motion start that
// moves the ball, not when records are taken, so it also holds crossings
// already passed.
#pragma once
#include <cstdint>

struct BALLFORECAST;

enum { BALLHEIGHT_BANDS = 65, BALLHEIGHT_PERBAND = 10 };

extern int32_t NumHeightIndices[BALLHEIGHT_BANDS];
extern int32_t HeightIndices[BALLHEIGHT_BANDS][BALLHEIGHT_PERBAND];

// The sign (-1, 0, 1) of (p - origin) . normal.
int32_t BALL_classifyPoint(const int32_t *p, const int32_t *origin, const int32_t *normal);
// Starts a plane query; 0 when no record is computed.
int32_t BALL_startQuery(const int32_t *origin, const int32_t *normal);
// The next crossing of the plane: the last point before it, its time and
// flags, and outSide 1 when that point lay in front of the plane.  0 when
// none is left in the computed records or no query is running.
int32_t BALL_nextQuery(int32_t *outPos, int32_t *outTime, uint32_t *outFlags, int32_t *outSide);
// Starts a query for the 16.16 height h; 0 when no record is computed.
int32_t BALL_startQueryY(int32_t h);
// The next crossing of the height: the nearer of the two points around it.
int32_t BALL_queryY(int32_t *outPos, int32_t *outTime, uint32_t *outFlags);

void BALL_initHeightIndices();
// Enters the level crossings of the record being computed.
void BALL_updateHeightIndices(BALLFORECAST *fc);
// The first recorded crossing of the 16.16 height h after tick t: mode 1
// falling only, 2 rising only, else either.  outTick is a tick of the
// match clock, outPos whole units.  0 when none.
int32_t BALL_getHeightCrossing(int32_t h, int32_t t, int32_t mode, int32_t *outTick, int32_t *outPos,
                               uint32_t *outFlags);
