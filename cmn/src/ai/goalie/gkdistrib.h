// The goalkeeper's distribution: holding the ball in his hands (task 25),
// the throw, kick and drop actions, the first-time clearance of a loose
// ball, and the release of the ball at the animation's release tick (task
// 27).
//
// Release types (GOALIEDATA release type): 0-2 long throws turning left,
// right or forward, 3-5 short throws, 6-8 rolls, 9 a drop kick, 10 a punt,
// 11 a low clearance, 12 a high one.
#pragma once
#include <cstdint>

struct PLAYER;
struct GOALIETHROWINFO;

enum {
    GKRELEASE_LONGLEFT = 0, GKRELEASE_LONGRIGHT = 1, GKRELEASE_LONGFWD = 2,
    GKRELEASE_SHORTLEFT = 3, GKRELEASE_SHORTRIGHT = 4, GKRELEASE_SHORTFWD = 5,
    GKRELEASE_ROLLLEFT = 6, GKRELEASE_ROLLRIGHT = 7, GKRELEASE_ROLLFWD = 8,
    GKRELEASE_DROPKICK = 9, GKRELEASE_PUNT = 10, GKRELEASE_CLEARLOW = 11, GKRELEASE_CLEARHIGH = 12,
};
enum { EVENT_GKRELEASE = 106, EVENT_GKRELEASED = 109, SEQTYPE_CLEARANCE = 15 };

// 1 when a first-time clearance was started.
int32_t gtask_clearBall(PLAYER *goalie);
// 1 with info filled: the team-mate among his neighbours in the everyone
// diagram, nearer the halfway line, minDist to maxDist away, whose nearest
// opponent is farthest (at least minSpace).
int32_t gtask_getBestCPUPassReceiver(PLAYER *goalie, GOALIETHROWINFO *info, int32_t minDist, int32_t maxDist,
                                     int32_t minSpace);
// |z| below half length - 672: more than 14 yards off his line.
int32_t gtask_isFarOut(const PLAYER *goalie);
