// Walking the forecast ring: the ball's tick, the events of the records it
// takes, and the queries ahead (see ball.h).
#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ball/ballflight.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/collid/aicollpb.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/be/beevents.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/planar.h"

namespace {

// Moves the ball along its precomputed flight and answers questions about where it will be. In
// each frame BALL_move has the forecast extended or replaced and then takes one ring record per
// tick, from which position, velocity, events and the upcoming landing and peak are derived.
// Queries read the same ring without taking anything, counting the next record as 1 tick ahead,
// and may extend it on request. Event offsets count from the start of the forecast, and
// forecastClock is what turns them into a distance ahead, so clock, start and count must advance
// together.
constexpr int32_t ONE = 0x10000;

struct SPEEDEVENT {
    int32_t speed;
};

void integerParts(const BALLFORECAST_RECORD &r, int32_t *out) {
    out[0] = r.x >> 16, out[1] = r.y >> 16, out[2] = r.z >> 16;
}

// The ring index d records after the one taken next, -1 past the ring.
inline int32_t recordIndex(const BALLFORECAST &fc, int32_t d) {
    if (d > fc.nextOffset) return -1;
    int32_t i = fc.start + d;
    if (i >= BALLFORECAST_RECORDS) i -= BALLFORECAST_RECORDS;
    return i >= BALLFORECAST_RECORDS || i < 0 ? -1 : i;
}

// The ring record of an event offset, null when it is not in the ring.
const BALLFORECAST_RECORD *recordAt(const BALL &b, int32_t offset) {
    // The record at fc.start has the offset forecastClock, so the difference is the number of
    // records to step past it.
    const int32_t i = recordIndex(b.forecast, offset - b.forecastClock);
    return i < 0 ? nullptr : &b.forecast.ring[i];
}

// The ring index of the record t ticks ahead, 1 <= t <= the ring's count:
// the start lies in the ring, so one wrap at most.
inline int32_t aheadIndex(const BALLFORECAST &fc, int32_t t) {
    const int32_t i = fc.start + t - 1;
    return i >= BALLFORECAST_RECORDS ? i - BALLFORECAST_RECORDS : i;
}

// Drops the first entry of a list; false when the list is empty after it.
bool popFront(int16_t &count, int16_t *list) {
    if (count <= 0) return false;
    // When the last entry goes, the list still holds its old value, and the false result tells
    // callers not to read it. A list of 12, 40, 61 becomes 40, 61 and gives true.
    if (--count == 0) return false;
    std::memmove(list, list + 1, sizeof(int16_t) * count);
    return true;
}

void outOfPlay(BALL &b, const BALLFORECAST &fc) {
    // The out flag is cleared by the first record that is back inside, whatever the game state.
    if (!(b.curFlags & (BALLREC_OUT | BALLREC_CONTACT_OUTSIDE))) {
        b.flags &= ~BALLFLAG_OUT;
        return;
    }
    if (Game.state != GAMESTATE_INPLAY && Game.state != GAMESTATE_FREEKICK && GameTime.periodType != PERIOD_SHOOTOUT)
        return;
    Team[0].passReceiver = Team[1].passReceiver = nullptr;
    b.flags = (b.flags | BALLFLAG_OUT) & ~BALLFLAG_IN_HANDS;
    std::memcpy(b.outPos, b.pos, sizeof b.pos);
    // Pushes the stored point one whole unit further from the middle: z = 500 becomes 501 and z =
    // -500 becomes -501. A z of 0 goes to -1.
    b.outPos[2] += b.outPos[2] >= 1 ? 1 : -1;
    // Set before the event is sent, so that its receivers can tell a goal from a ball that merely
    // went out.
    if (fc.goalOffset != -1) b.flags |= BALLFLAG_GOAL;
    EVENTMGR_sendEvent(80, &b);
}

void contact(BALL &b, const int32_t *startVel, SPEEDEVENT &speed) {
    const uint32_t kinds = b.curFlags & BALLREC_CONTACT_MASK;
    if (!kinds) {
        b.contactState = b.contactKind = 0;
        return;
    }
    // The kind is the position of the lowest contact bit, counted from 1 at 0x10000: a record with
    // 0x40000 gives 3. The early return above ensures that there is a bit to find.
    int32_t kind = 1;
    while (!(kinds & (0x10000u << (kind - 1)))) ++kind;
    b.contactKind = kind;
    // Only the first record of a contact sends the events. The state set at the end stays nonzero
    // until a record without contact clears it, so a ball resting against a net does not repeat
    // them.
    if (b.contactState == 0) {
        NETCONTACTEVENT hit{};
        // This is the velocity from before the update, because b.vel already includes the effect
        // of the contact.
        std::memcpy(hit.vel, startVel, sizeof hit.vel);
        std::memcpy(hit.pos, b.fixedPos, sizeof hit.pos);
        hit.kind = kind;
        EVENTMGR_SEND(88, &hit);
        EVENTMGR_SEND(89, &speed);
    }
    b.controller = nullptr;
    BALL_clearPossessorAccidental(b.possessor, 0);
    b.contactState = (b.curFlags & BALLREC_IN_NET) ? 2 : 1;
}

void frameHit(BALL &b, SPEEDEVENT &speed) {
    if (!(b.curFlags & (BALLREC_POST | BALLREC_CROSSBAR))) return;
    if (b.curFlags & BALLREC_POST) EVENTMGR_SEND(84, &speed);
    if (b.curFlags & BALLREC_CROSSBAR) EVENTMGR_SEND(85, &speed);
    BALL_orchestrate(b.lastPossessor, 0, 0, 0, 0, 0);
    if (Game.state != GAMESTATE_INPLAY) return;
    // The level follows the speed after the hit, while the events above carry the speed from
    // before the update. A speed of 20.0 gives level 4.
    const int32_t level = b.speedXZ > 25 * ONE ? 5 : b.speedXZ > 15 * ONE ? 4 : b.speedXZ > 5 * ONE ? 3 : 2;
    AIPAD_vibrateAll(level, b.heading, 15);
}

void bounce(BALL &b, BALLFORECAST &fc) {
    EVENTMGR_sendEvent(87, nullptr);
    // The front entries belong to the arc that has just ended, so they are dropped and the next
    // ones become the peak and the landing. When a list runs out, the earlier value stays.
    if (popFront(fc.apexCount, fc.apexList))
        if (const BALLFORECAST_RECORD *r = recordAt(b, fc.apexList[0])) b.peakHeight = r->y >> 16;
    // The entry is removed even when the landing point is fixed, which keeps the list in step with
    // the flight.
    if (popFront(fc.bounceCount, fc.bounceList))
        if (const BALLFORECAST_RECORD *r = recordAt(b, fc.bounceList[0]); r && !(b.flags & BALLFLAG_LANDING_FIXED)) {
            b.landingPos[0] = r->x >> 16;
            b.landingPos[1] = 0;
            b.landingPos[2] = r->z >> 16;
        }
}

void passedCross76(BALL &b, BALLFORECAST &fc) {
    // Skips every crossing that the clock has passed, since one update can cover several ticks. An
    // offset of -1 means none is known and ends the loop at once.
    while (fc.cross76Count > 0 && b.cross76Offset >= 0 && b.cross76Offset < b.forecastClock) {
        if (!popFront(fc.cross76Count, fc.cross76List)) break;
        b.cross76Offset = fc.cross76List[0];
        if (const BALLFORECAST_RECORD *r = recordAt(b, b.cross76Offset)) integerParts(*r, b.cross76Pos);
    }
}

void nextRecord(BALLFORECAST &fc) {
    if (++fc.start >= BALLFORECAST_RECORDS) fc.start = 0;
    // The record just taken was not counted as waiting, so the ring is put back to its empty
    // state; otherwise one record changes from waiting to free.
    if (fc.count == 0) {
        fc.start = 0, fc.newest = -1, fc.room = BALLFORECAST_RECORDS;
    } else {
        fc.room += 1;
        fc.count -= 1;
    }
}

// Whether the public queries are limited to the last computed record.
bool atRest(const BALL &b) {
    // Either the record in which the ball comes to rest is still within reach, or the ball already
    // lies motionless on the ground.
    if (b.forecast.restOffset != -1 && recordAt(b, b.forecast.restOffset)) return true;
    return b.vel[0] == 0 && b.vel[1] == 0 && b.vel[2] == 0 && b.pos[1] == 0;
}

// The last tick ahead that the forecast of a ball at rest answers.
int32_t restLast() {
    const BALLFORECAST &fc = Ball.forecast;
    // Computed ticks less those elapsed since the forecast began, less one: 100 computed and 30
    // elapsed give 69. The result can be negative once the forecast is used up.
    return fc.nextOffset - (GAMETIME_getTimer() - static_cast<int32_t>(fc.startTick)) - 1;
}

int32_t limited(int32_t t) {
    // Clamping keeps a query about a resting ball from extending the forecast with more records of
    // the same spot. The result may be negative, which callers must handle.
    if (!atRest(Ball)) return t;
    const int32_t last = restLast();
    return t < last ? t : last;
}

// The record t ticks ahead, null when not answered (extending as allowed).
const BALLFORECAST_RECORD *ahead(int32_t t, int32_t extend, int32_t *vel) {
    BALLFORECAST &fc = Ball.forecast;
    // Expects t of 1 or more. Only the missing records are requested, and the count is checked
    // again because the extension may add fewer.
    if (t > fc.count) {
        if (t > BALLFORECAST_RECORDS || !extend) return nullptr;
        BALL_advanceForecast(&Ball, &fc, t - fc.count);
        if (t > fc.count) return nullptr;
    }
    const BALLFORECAST_RECORD &r = fc.ring[aheadIndex(fc, t)];
    if (vel) {
        // Records hold no velocity, so it is the difference from the record before. The first
        // record has the present position as its predecessor.
        const int32_t *before = Ball.fixedPos;
        int32_t prev[3];
        if (t > 1) {
            const BALLFORECAST_RECORD &p = fc.ring[aheadIndex(fc, t - 1)];
            prev[0] = p.x, prev[1] = p.y, prev[2] = p.z;
            before = prev;
        }
        vel[0] = r.x - before[0], vel[1] = r.y - before[1], vel[2] = r.z - before[2];
    }
    return &r;
}

void presentPosition(int32_t *out) {
    for (int32_t i = 0; i < 3; ++i) out[i] = Ball.fixedPos[i] >> 16;
}

}  // namespace

void BALL_updateFromForecast(BALL *ball, int32_t ticks) {
    BALL &b = *ball;
    BALLFORECAST &fc = b.forecast;
    // Taken before the loop changes speedXZ, so impact events report how fast the ball arrived.
    SPEEDEVENT speed = {b.speedXZ};
    int32_t startVel[3];
    std::memcpy(startVel, b.vel, sizeof startVel);
    for (int32_t n = 0; n < ticks; ++n) {
        // The old position must be saved before the record is copied in, because the velocity
        // below is the difference of the two.
        std::memcpy(b.prevFixedPos, b.fixedPos, sizeof b.fixedPos);
        for (int32_t i = 0; i < 3; ++i) b.prevPos[i] = b.prevFixedPos[i] >> 16;
        const BALLFORECAST_RECORD &taken = fc.ring[fc.start];
        b.fixedPos[0] = taken.x, b.fixedPos[1] = taken.y, b.fixedPos[2] = taken.z;
        integerParts(taken, b.pos);
        std::memcpy(b.prevVel, b.vel, sizeof b.vel);
        for (int32_t i = 0; i < 3; ++i) b.vel[i] = b.fixedPos[i] - b.prevFixedPos[i];
        b.speedXZ = roughhypot(b.vel[0], b.vel[2]);
        // Records that are out, on the frame or in contact skip the collision check.
        if (!(taken.flags & (BALLREC_OUT | BALLREC_POST | BALLREC_CROSSBAR | BALLREC_CONTACT_MASK)))
            AICOLLPB_checkForCollision();
        // Looked up through fc.start again after the collision check, so that a start it may have
        // moved is followed.
        b.curFlags = fc.ring[fc.start].flags;
        outOfPlay(b, fc);
        contact(b, startVel, speed);
        frameHit(b, speed);
        if (b.curFlags & BALLREC_BOUNCE) bounce(b, fc);
        if (b.curFlags & BALLREC_ROLLING) b.peakHeight = 0;
        passedCross76(b, fc);
        nextRecord(fc);
    }
    b.forecastClock += ticks;
    // Once the landing is behind the clock, the present position stands in for it. An unknown
    // offset of -1 is also below the clock and has the same effect.
    if (b.landingOffset < b.forecastClock) std::memcpy(b.landingPos, b.pos, sizeof b.pos);
    BALL_updateRotation(&b, ticks);
}

void BALL_updateWithoutForecast(BALL *ball, int32_t ticks) {
    if (ball->landingOffset < ticks) std::memcpy(ball->landingPos, ball->pos, sizeof ball->pos);
    // The position stays as it is on this path; only the clock is set, to the ticks of this frame.
    ball->forecastClock = ticks;
    BALL_updateRotation(ball, ticks);
}

void BALL_move() {
    BALL &b = Ball;
    const int32_t ticks = GAMETIME_getFrameTime();
    std::memcpy(b.tickStartPos, b.fixedPos, sizeof b.fixedPos);
    // A ball in contact does not follow the animation even when the flag is set, and takes one of
    // the other branches.
    if ((b.flags & BALLFLAG_FOLLOW_ANIM) && b.contactState == 0) {
        BALL_forecastInitiateMotion(&b.forecast, 0, 0, 0, 0, 0, -1025);
        BALL_advanceForecastUsingAnimPos(&b, &b.forecast, ticks);
        gNumAnimControlFrames += 1;
        BALL_updateFromForecast(&b, ticks);
        // The flag lasts for one move, so whoever wants the ball to keep following must set it
        // again for the next frame.
        b.flags &= ~BALLFLAG_FOLLOW_ANIM;
    } else if (b.forecast.forecastFlags & BALLFORECAST_SPECULATIVE) {
        gNumAnimControlFrames = 0;
        BALL_updateWithoutForecast(&b, ticks);
    } else {
        gNumAnimControlFrames = 0;
        // Requests eight times the records this frame takes, so the forecast runs ahead of the
        // ball: a frame of 2 ticks requests 16 and takes 2.
        BALL_advanceForecast(&b, &b.forecast, 8 * ticks);
        BALL_updateFromForecast(&b, ticks);
    }
}

int32_t BALL_extendForecast(int32_t n) {
    BALLFORECAST &fc = Ball.forecast;
    // The frame counter is needed besides the flag, since BALL_move has already cleared the flag
    // by the time later code in the frame asks.
    if ((Ball.flags & BALLFLAG_FOLLOW_ANIM) || gNumAnimControlFrames > 0 || (fc.forecastFlags & BALLFORECAST_SPECULATIVE))
        return 0;
    const int32_t before = fc.nextOffset;
    BALL_advanceForecast(&Ball, &fc, n);
    return fc.nextOffset - before;
}

int32_t BALL_getForecastTime(int32_t kind) {
    int32_t *offset = kind == 0 ? &Ball.cross120Offset : kind == 1 ? &Ball.cross76Offset
                                                       : kind == 2 ? &Ball.landingOffset : nullptr;
    if (!offset) return -1;
    // Extends by 15 records at a time until the event turns up. An extension that adds nothing
    // ends the search, and the result is then -1.
    while (*offset == -1 && BALL_extendForecast(15) > 0) {
    }
    return *offset;
}

const int32_t *BALL_getForecastPosition(int32_t kind) {
    if (kind < 0 || kind > 2) return nullptr;
    // Called for its side effect: the search may extend the forecast far enough to fill in the
    // position. The pointer leads into Ball, so its contents change with later updates.
    BALL_getForecastTime(kind);
    return kind == 0 ? Ball.cross120Pos : kind == 1 ? Ball.cross76Pos : Ball.landingPos;
}

int32_t BALL_getForecastRecordFromTime(const BALLFORECAST *fc, int32_t d) { return recordIndex(*fc, d); }

int32_t BALL_getTimeFromForecastRecord(const BALLFORECAST *fc, int32_t i) {
    // The remainder can be negative when the slot lies before start, that is, after the wrap, and
    // one ring length brings it back. The slot at start gives 1, the same counting as in ahead().
    int32_t t = (i - fc->start) % BALLFORECAST_RECORDS;
    if (t < 0) t += BALLFORECAST_RECORDS;
    t += 1;
    return t > fc->count + 1 ? -1 : t;
}

namespace {
int32_t indexInfo(int32_t o, int32_t *outPos, int32_t *outDelta, uint32_t *outFlags, bool fixed) {
    if (o == -1) return 0;
    *outDelta = o - Ball.forecastClock;
    // An offset already passed gives 0, but its negative distance has been written by then;
    // position and flags are left alone.
    if (*outDelta < 0 || o < 0) return 0;
    // Offsets map straight to slots by remainder. Nothing here tests whether the record has been
    // computed, so the caller must know that it has.
    const BALLFORECAST_RECORD &r = Ball.forecast.ring[o % BALLFORECAST_RECORDS];
    if (fixed) outPos[0] = r.x, outPos[1] = r.y, outPos[2] = r.z;
    else integerParts(r, outPos);
    *outFlags = r.flags;
    return 1;
}
}  // namespace

int32_t BALL_getIndexInfo(int32_t o, int32_t *outPos, int32_t *outDelta, uint32_t *outFlags) {
    return indexInfo(o, outPos, outDelta, outFlags, false);
}

int32_t BALL_getIndexInfoFixed(int32_t o, int32_t *outPos, int32_t *outDelta, uint32_t *outFlags) {
    return indexInfo(o, outPos, outDelta, outFlags, true);
}

int32_t BALL_forecastVelocityAndPosition_(int32_t t, int32_t extend, int32_t *outVel, int32_t *outPos,
                                          uint32_t *outFlags) {
    // Every failure still fills outPos with the present position, so only the result, 0 against 2,
    // tells a forecast from a fallback.
    if (t < 0) {
        if (outPos) presentPosition(outPos);
        return 0;
    }
    if (t == 0) {
        if (outPos) presentPosition(outPos);
        if (outFlags) *outFlags = Ball.curFlags;
        if (outVel) std::memcpy(outVel, Ball.vel, sizeof Ball.vel);
        return 2;
    }
    int32_t vel[3];
    // The velocity is requested only when wanted, as it needs the preceding record too.
    const BALLFORECAST_RECORD *r = ahead(t, extend, outVel ? vel : nullptr);
    if (!r) {
        if (outPos) presentPosition(outPos);
        return 0;
    }
    if (outPos) integerParts(*r, outPos);
    if (outFlags) *outFlags = r->flags;
    if (outVel) std::memcpy(outVel, vel, sizeof vel);
    return 2;
}

int32_t BALL_forecastPosition_(int32_t t, int32_t extend, int32_t *outPos) {
    return BALL_forecastVelocityAndPosition_(t, extend, nullptr, outPos, nullptr);
}

int32_t BALL_forecastVelocity_(int32_t t, int32_t extend, int32_t *outVel) {
    if (t < 0) return 0;
    return BALL_forecastVelocityAndPosition_(t, extend, outVel, nullptr, nullptr);
}

int32_t BALL_forecastBounceHeight_(int32_t t, int32_t extend, int32_t *outHeight) {
    if (t < 0) return 0;
    if (t == 0) return 2;
    int32_t vel[3];
    // The height is the peak the ball would reach from this record's height with the vertical
    // speed of the step leading to it.
    const BALLFORECAST_RECORD *r = ahead(t, extend, vel);
    if (!r) return 0;
    *outHeight = peakHeightFrom_h0_peakTime(r->y, peakTimeFrom_v0(vel[1]));
    return 2;
}

int32_t BALL_forecastPosition(int32_t t, int32_t extend, int32_t *outPos) {
    return BALL_forecastPosition_(limited(t), extend, outPos);
}

int32_t BALL_forecastPositionFlags(int32_t t, int32_t extend, int32_t *outPos, uint32_t *outFlags) {
    const int32_t at = limited(t);
    // A negative tick arises for a resting ball whose computed ticks are used up. The position
    // falls back to the present one and the flags are not written.
    if (at < 0) presentPosition(outPos);
    return at < 0 ? 0 : BALL_forecastVelocityAndPosition_(at, extend, nullptr, outPos, outFlags);
}

int32_t BALL_forecastFirstFlagged(int32_t limit, uint32_t flags, int32_t *outPos) {
    const BALLFORECAST &fc = Ball.forecast;
    bool known = false, rest = false;
    int32_t last = 0;
    for (int32_t t = 1; t <= limit; ++t) {
        // What limited() reads changes only when a query extends the forecast.
        if (!known) {
            rest = atRest(Ball);
            last = restLast();
            known = true;
        }
        // The same clamp as limited(), from the kept values. For a resting ball, ticks past the
        // last one read the last record again.
        const int32_t at = rest && last < t ? last : t;
        if (at < 0) return -1;
        // Decided before the query, because a tick beyond count makes the query extend the
        // forecast, after which rest and last must be read anew.
        known = at <= fc.count;
        int32_t pos[3];
        uint32_t got = 0;
        if (!BALL_forecastVelocityAndPosition_(at, 1, nullptr, pos, &got)) return -1;
        if (!(got & flags)) continue;
        if (outPos) std::memcpy(outPos, pos, sizeof pos);
        // The result is the tick asked for, not the clamped one.
        return t;
    }
    return -1;
}

int32_t BALL_forecastVelocity(int32_t t, int32_t extend, int32_t *outVel) {
    return BALL_forecastVelocity_(limited(t), extend, outVel);
}

int32_t BALL_forecastBounceHeight(int32_t t, int32_t extend, int32_t *outHeight) {
    return BALL_forecastBounceHeight_(limited(t), extend, outHeight);
}

int32_t BALL_forecastPositionAtHeight(int32_t h, int32_t *outPos) {
    // A height above both the present position and the coming peak cannot be reached on this arc,
    // so no records are searched.
    if (h > Ball.pos[1] && h > Ball.peakHeight) return 0;
    std::memcpy(outPos, Ball.pos, sizeof Ball.pos);
    for (int32_t t = 1; t < BALLFORECAST_RECORDS; ++t) {
        int32_t at[3];
        if (BALL_forecastPosition_(t, 1, at) != 2) return 0;
        // Only a downward crossing counts: for h = 76, heights of 80 and then 74 end the search at
        // the second, while a rise through 76 is passed over. outPos doubles as the previous
        // position, so it is overwritten even when the result is 0.
        const bool down = outPos[1] > h && at[1] <= h;
        std::memcpy(outPos, at, sizeof at);
        if (down) return t;
    }
    return 0;
}
