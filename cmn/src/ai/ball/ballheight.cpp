// Forecast queries by plane and height, and the height index (see
// ballheight.h).
#include "cmn/src/ai/ball/ballheight.h"

#include <cstdlib>
#include <cstring>

#include "cmn/src/ai/ball/ball.h"
#include "core/intmath.h"

// Walks the ring of computed forecast records to find where the ball's path crosses a plane or a
// height, and keeps a table of level crossings that can be searched without a walk. Each kind of
// walk has one file-level state: a start call fills it from the ball's present position, and each
// later call compares records with the point before them and resumes where it stopped. The table
// is filled as records are computed, and a lookup turns its offsets back into ring slots.
int32_t NumHeightIndices[BALLHEIGHT_BANDS];
int32_t HeightIndices[BALLHEIGHT_BANDS][BALLHEIGHT_PERBAND];

namespace {

constexpr int32_t ONE = 0x10000;

struct PLANEQUERY {
    int32_t normal[3];
    int32_t origin[3];
    int32_t record;
    int32_t prevRecord;
    int32_t prevPos[3];
    int32_t prevSide;
    // Stays 1 until a start succeeds, so asking for a crossing before that returns 0.
    int32_t unsafe = 1;
} plane;

struct HEIGHTQUERY {
    int32_t y;
    int32_t record;
    int32_t prevPos[3];
    uint32_t prevFlags;
    int32_t unsafe = 1;
} height;

void positionOf(const BALLFORECAST_RECORD &r, int32_t *out) { out[0] = r.x, out[1] = r.y, out[2] = r.z; }

int32_t nextIndex(int32_t i) { return i + 1 >= BALLFORECAST_RECORDS ? 0 : i + 1; }

// The band of the highest level at or below the 16.16 height.
int64_t bandOf(int64_t h) { return (h + 2 * ONE) / (4 * ONE); }

}  // namespace

int32_t BALL_classifyPoint(const int32_t *p, const int32_t *origin, const int32_t *normal) {
    int32_t s = 0;
    for (int32_t i = 0; i < 3; ++i) s += fixmul(p[i] - origin[i], normal[i]);
    return s > 0 ? 1 : s < 0 ? -1 : 0;
}

int32_t BALL_startQuery(const int32_t *origin, const int32_t *normal) {
    const BALLFORECAST &fc = Ball.forecast;
    // Set before the count is checked, so a failed start also ends the query that was running.
    plane.unsafe = 1;
    if (fc.count == 0) return 0;
    std::memcpy(plane.normal, normal, sizeof plane.normal);
    // Only the sign of the dot product is used, so halving all three components together keeps the
    // plane while no product outgrows its distance. A normal of (3.0, 1.0, 0) becomes (1.5, 0.5,
    // 0), then (0.75, 0.25, 0).
    while (std::abs(plane.normal[0]) > ONE || std::abs(plane.normal[1]) > ONE || std::abs(plane.normal[2]) > ONE)
        for (int32_t &n : plane.normal) n >>= 1;
    std::memcpy(plane.origin, origin, sizeof plane.origin);
    plane.unsafe = 0;
    plane.record = plane.prevRecord = fc.start;
    std::memcpy(plane.prevPos, Ball.fixedPos, sizeof plane.prevPos);
    plane.prevSide = BALL_classifyPoint(Ball.fixedPos, origin, plane.normal);
    return 1;
}

int32_t BALL_nextQuery(int32_t *outPos, int32_t *outTime, uint32_t *outFlags, int32_t *outSide) {
    const BALLFORECAST &fc = Ball.forecast;
    if (plane.unsafe || fc.count == 0) return 0;
    // At most once round the ring, even when it was restarted since the
    // query began.
    for (int32_t n = 0; n < BALLFORECAST_RECORDS; ++n) {
        const BALLFORECAST_RECORD &r = fc.ring[plane.record];
        int32_t pos[3];
        positionOf(r, pos);
        const int32_t side = BALL_classifyPoint(pos, plane.origin, plane.normal);
        // A point exactly on the plane has side 0, and a step away from side 0 is not reported.
        // Sides 1, 0, -1 therefore give one crossing, at the step from 1 to 0.
        if (side != plane.prevSide && plane.prevSide != 0) {
            std::memcpy(outPos, plane.prevPos, sizeof plane.prevPos);
            *outTime = BALL_getTimeFromForecastRecord(&fc, plane.prevRecord);
            *outFlags = fc.ring[plane.prevRecord].flags;
            *outSide = plane.prevSide == 1 ? 1 : 0;
            // The record is not advanced here. The next call reads it again, finds the side
            // unchanged and steps on, so this crossing is not reported twice.
            std::memcpy(plane.prevPos, pos, sizeof pos);
            plane.prevSide = side;
            return 1;
        }
        plane.prevSide = side;
        plane.prevRecord = plane.record;
        std::memcpy(plane.prevPos, pos, sizeof pos);
        // The query stays on the newest record, so a later call can carry on from it once more are
        // computed.
        if (plane.record == fc.newest) return 0;
        plane.record = nextIndex(plane.record);
    }
    return 0;
}

int32_t BALL_startQueryY(int32_t h) {
    height.unsafe = 1;
    if (Ball.forecast.count == 0) return 0;
    height.unsafe = 0;
    height.y = h;
    height.record = Ball.forecast.start;
    height.prevFlags = 0;
    std::memcpy(height.prevPos, Ball.fixedPos, sizeof height.prevPos);
    return 1;
}

int32_t BALL_queryY(int32_t *outPos, int32_t *outTime, uint32_t *outFlags) {
    const BALLFORECAST &fc = Ball.forecast;
    if (height.unsafe) return 0;
    for (int32_t n = 0; n < BALLFORECAST_RECORDS + 2; ++n) {
        const BALLFORECAST_RECORD &r = fc.ring[height.record];
        // The differences are 64-bit because two 32-bit heights of opposite sign can differ by
        // more than 32 bits hold.
        const int64_t d1 = static_cast<int64_t>(r.y) - height.y, d0 = static_cast<int64_t>(height.prevPos[1]) - height.y;
        // Reaching the height counts as a crossing but leaving it does not, so a path that stops
        // exactly on it is reported once.
        if ((d0 > 0 && d1 <= 0) || (d0 < 0 && d1 >= 0)) {
            const int32_t t = BALL_getTimeFromForecastRecord(&fc, height.record);
            // For height 2.0 between points at 2.5 and 1.0, d0 is 0.5 and d1 is -1.0, so the
            // earlier point is given, one tick before the record. A tie goes to the record itself.
            if (std::llabs(d0) < std::llabs(d1)) {
                std::memcpy(outPos, height.prevPos, sizeof height.prevPos);
                *outFlags = height.prevFlags;
                *outTime = t - 1;
            } else {
                positionOf(r, outPos);
                *outFlags = r.flags;
                *outTime = t;
            }
            positionOf(r, height.prevPos);
            height.prevFlags = r.flags;
            // With a negative time the result is 0, yet the outputs are written and the query has
            // moved past this crossing.
            return *outTime >= 0 ? 1 : 0;
        }
        positionOf(r, height.prevPos);
        height.prevFlags = r.flags;
        if (height.record == fc.newest) return 0;
        height.record = nextIndex(height.record);
    }
    return 0;
}

// Clearing the counts is enough, since offsets beyond a band's count are not read.
void BALL_initHeightIndices() { std::memset(NumHeightIndices, 0, sizeof NumHeightIndices); }

void BALL_updateHeightIndices(BALLFORECAST *fc) {
    const int32_t y0 = fc->wPrevPos[1], y1 = fc->wPos[1];
    if (y0 == y1) return;
    const int64_t lo = y0 < y1 ? y0 : y1, hi = y0 < y1 ? y1 : y0;
    int64_t last = bandOf(hi), first = bandOf(lo);
    if (last > BALLHEIGHT_BANDS - 1) last = BALLHEIGHT_BANDS - 1;
    if (first < 0) first = 0;
    // A step from 1.0 to 7.0 has first 0 and last 2, so bands 1 and 2 (levels 2.0 and 6.0) get the
    // record's offset. A full band keeps its earliest entries and drops this one.
    for (int64_t b = first + 1; b <= last; ++b)
        if (NumHeightIndices[b] < BALLHEIGHT_PERBAND) HeightIndices[b][NumHeightIndices[b]++] = fc->nextOffset;
}

int32_t BALL_getHeightCrossing(int32_t h, int32_t t, int32_t mode, int32_t *outTick, int32_t *outPos,
                               uint32_t *outFlags) {
    // No band lies below level 2.0; a height below -2.0 has none at all.
    if (h < -2 * ONE) return 0;
    // The height is rounded down to a level: 5.0 gives band 1, so crossings of 2.0 are returned.
    // Heights from -2.0 up to just under 2.0 fall in the empty band 0.
    const int64_t band = bandOf(h);
    if (band >= BALLHEIGHT_BANDS || NumHeightIndices[band] == 0) return 0;
    const BALLFORECAST &fc = Ball.forecast;
    // Stored offsets count from the motion's start, so the match tick is brought to the same base
    // before comparing.
    const int32_t after = t - static_cast<int32_t>(fc.startTick);
    for (int32_t i = 0; i < NumHeightIndices[band]; ++i) {
        const int32_t o = HeightIndices[band][i];
        if (o <= after) continue;
        const int32_t at = BALL_getForecastRecordFromTime(&fc, o - Ball.forecastClock);
        if (at < 0) continue;  // overwritten since
        const BALLFORECAST_RECORD &r = fc.ring[at];
        const bool falling = (r.flags & BALLREC_FALLING) != 0;
        if ((mode == 1 && !falling) || (mode == 2 && falling)) continue;
        // The shift rounds down, so -0.5 becomes -1 rather than 0.
        outPos[0] = r.x >> 16, outPos[1] = r.y >> 16, outPos[2] = r.z >> 16;
        *outFlags = r.flags;
        *outTick = o + static_cast<int32_t>(fc.startTick);
        return 1;
    }
    return 0;
}
