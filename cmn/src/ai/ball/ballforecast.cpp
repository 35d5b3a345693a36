// Computing the forecast ring: motion starts, the per-record physics and
// checks, the contract and the speculative forecast (see ball.h).
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/api/indicator.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ball/ballcoll.h"
#include "cmn/src/ai/ball/ballstadium.h"
#include "cmn/src/ai/ball/ballheight.h"
#include "cmn/src/ai/ball/ballnet.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/util/intmath.h"
#include "cmn/src/util/var.h"
#include "core/intmath.h"

// Fills the ring in Ball.forecast with one ball position per tick. BALL_forecastInitiateMotion
// clears the ring state and computes the first records, and BALL_advanceForecast appends more
// while there is room. For each record stepRecord moves the working position by the working
// velocity and runs the checks, motion turns the velocity into that of the next tick, and
// storeRecord keeps the result. The fields of fc starting with w carry the state from record to
// record. A contract bends the stored path so that it ends at a promised position; a speculative
// forecast runs the same steps on a copy of the ball.
int32_t gNumAnimControlFrames;

namespace {

constexpr int32_t ONE = 0x10000;
// Lies before any game tick, and being negative it also tells BALL_setupContract that no phase is
// set.
constexpr int32_t NO_PHASE = -100000;

// The first phase scales the sideways push of the spin, the second the gravity. Times are ticks of
// the game timer, not offsets in the ring.
struct LAMINAR {
    int32_t time1, duration1, time2, duration2;
    float multiplier1, multiplier2;
};
LAMINAR laminar = {NO_PHASE, 0, NO_PHASE, 0, 1.0f, 1.0f};
// While 0, the next motion start throws the phases away, so it has to be set before the kick they
// are meant for.
int32_t allowLaminar;
uint32_t lastClassifiedFlags;  // the net carry's memory across records

// The bumpy-ground keys, read at every motion start.
struct BUMPY {
    int32_t minSpeed, modX, modZ, maxUp;
} bumpy;

void loadBumpy() {
    bumpy = {VAR_getIntFixed("BUMPY_GROUND_MIN_XZ_VEL"), VAR_getIntFixed("BUMPY_GROUND_TESTS_X"),
             VAR_getIntFixed("BUMPY_GROUND_TESTS_Z"), VAR_getIntFixed("BUMPY_GROUND_MAX_VEL_UP")};
}

// The end is exclusive, so a duration of 0 matches no tick. The cast to signed keeps a negative
// start time comparable.
bool inPhase(uint32_t tick, int32_t from, int32_t duration) {
    const int32_t t = static_cast<int32_t>(tick);
    return t >= from && t < from + duration;
}

// A full list drops further offsets without a sign; the record's flag is then the sole trace of
// the event.
void append(int16_t &count, int16_t *list, int32_t offset) {
    if (count < BALLFORECAST_LIST) list[count++] = static_cast<int16_t>(offset);
}

// The shift rounds down, not toward 0: -0.5 becomes -1.
void integerParts(const int32_t *fixed, int32_t *out) {
    for (int32_t i = 0; i < 3; ++i) out[i] = fixed[i] >> 16;
}

// Leaves contractOffset and contractPos alone, since a contract is set up before the kick that is
// to fulfil it.
void clearRingState(BALLFORECAST &fc) {
    fc.forecastFlags &= ~BALLFORECAST_SPECULATIVE;
    fc.room = BALLFORECAST_RECORDS;
    fc.startTick = static_cast<uint32_t>(GAMETIME_getTimer());
    fc.nextOffset = fc.netSide = fc.netState = fc.start = fc.count = 0;
    // stepRecord adds 1 before it writes, so the first record lands in slot 0.
    fc.newest = -1;
    fc.cross120Count = fc.cross76Count = fc.bounceCount = fc.apexCount = 0;
    // Offset 0 is a valid record, so -1 has to mean that the event has not happened.
    for (int16_t *o : {&fc.vxFlipOffset, &fc.vzFlipOffset, &fc.restOffset, &fc.firstBounceOffset, &fc.firstOutOffset,
                       &fc.goalOffset, &fc.firstStadiumHitOffset, &fc.firstFrameHitOffset,
                       &fc.firstPenaltyAreaOffset, &fc.firstGoalAreaOffset, &fc.firstRollOffset})
        *o = -1;
}

// These are copies, so a check that moves wPos must call this again before outOfPlay and areas
// read them.
void setAbs(BALLFORECAST &fc) {
    fc.absX = std::abs(fc.wPos[0]);
    fc.absZ = std::abs(fc.wPos[2]);
    fc.absPrevX = std::abs(fc.wPrevPos[0]);
    fc.absPrevZ = std::abs(fc.wPrevPos[2]);
}

// A descending or ascending pass through a height, with its list and the
// first or second crossing on the way down as the ball's event.  Inlined:
// every record tests two heights, and most pass neither.
[[gnu::always_inline]] inline void heightCrossing(BALLFORECAST &fc, BALLFORECAST_RECORD &rec, int32_t offset, int32_t height, uint32_t flag,
                    int16_t &count, int16_t *list, int32_t *eventPos, int32_t &eventOffset) {
    const int32_t prev = fc.wPrevPos[1], y = fc.wPos[1];
    // The strict test on the earlier height keeps a pass from counting twice: 130 to 120 counts,
    // and 120 to 110 after it does not.
    if (!((prev < height && y >= height) || (prev > height && y <= height))) return;
    rec.flags |= flag;
    if (count >= BALLFORECAST_LIST) return;
    list[count++] = static_cast<int16_t>(offset);
    // A kick from below the height crosses it first rising and then falling, one from above falls
    // through at once; so the first fall is crossing 1 or 2.
    if ((count == 1 || count == 2) && y < prev) {
        integerParts(fc.wPos, eventPos);
        eventOffset = offset;
    }
}

void groundBounce(BALL &b, BALLFORECAST &fc, BALLFORECAST_RECORD &rec, int32_t offset) {
    if (fc.wPos[1] >= 0 || g_disableBallCollisionChecks) return;
    rec.flags |= BALLREC_BOUNCE;
    fc.wPos[1] = 0;
    if (fc.bounceCount < BALLFORECAST_LIST) {
        if (fc.bounceCount == 0) {
            fc.firstBounceOffset = static_cast<int16_t>(offset);
            // The first bounce is the landing point, unless the flag says that someone has already
            // fixed it.
            if (!(b.flags & BALLFLAG_LANDING_FIXED)) {
                b.landingPos[0] = fc.wPos[0] >> 16;
                b.landingPos[1] = 0;
                b.landingPos[2] = fc.wPos[2] >> 16;
                b.landingOffset = offset;
                DISTANGLE d;
                b.landingDist = getroughdist(b.pos, b.landingPos, &d);
                b.landingDx = d.dx;
                b.landingDz = d.dz;
            }
        }
        append(fc.bounceCount, fc.bounceList, offset);
    }
    int32_t *v = fc.wVel;
    // A hop from bumpy ground does not rebound: its falling speed stays negative and is set to 0
    // below, so the ball rolls on.
    if (!(rec.flags & BALLREC_HOP)) {
        v[0] = fixmul(v[0], b.bounceXZ);
        v[2] = fixmul(v[2], b.bounceXZ);
        // The rebound keeps r squared of the speed, where r = 1.5 v / (1.5 v + 1), so hard
        // landings keep a larger share. Landing at 4.0 gives r = 6/7 and a rebound of about 2.94.
        // oneBounce in ballflightbounce.cpp uses the same formula and has to change with it.
        const int32_t a = fixmul(std::abs(v[1]), 98304);
        const int32_t r = fixeddiv(a, a + ONE);
        v[1] = -fixmul(fixmul(v[1], r), r);
    }
    // Below 0.05 the ball stays down, which ends the series of ever smaller bounces; landing
    // speeds under about 0.38 come to this.
    if (v[1] < 3276) v[1] = 0;
}

void outOfPlay(BALL &b, BALLFORECAST &fc, BALLFORECAST_RECORD &rec, int32_t offset) {
    const bool overGoalLine = fc.absZ > (Field.halfLength + b.radius) << 16;
    if (!overGoalLine && fc.absX <= (Field.halfWidth + b.radius) << 16) return;
    if (fc.firstOutOffset == -1) fc.firstOutOffset = static_cast<int16_t>(offset);
    rec.flags |= BALLREC_OUT;
    // Reads goalOffset, so the goal checks must have run on this record first.
    if (overGoalLine && fc.goalOffset != -1) rec.flags |= BALLREC_OUT_GOAL;
}

void stadiumObjects(BALL &b, BALLFORECAST &fc, int32_t offset, const BALLFORECAST_RECORD &rec) {
    const BALLCOLLISIONFN test = BALL_getCollisionCallback();
    if (!(rec.flags & BALLREC_OUT) || !test || g_disableBallCollisionChecks) return;
    int32_t normal[3] = {};
    const int32_t f = test(fc.wPrevPos, fc.wPos, b.radius, normal);
    // The callback's answer for no contact is negative and leaves here.
    if (f < 0 || f > ONE) return;
    BALL_calcCollisionRebound(&fc, normal, 39321);
    // Puts the ball at the contact point: with f = 0.25 it has made a quarter of the step. The
    // rest of the step is lost, and the rebound speed acts from the next record.
    for (int32_t i = 0; i < 3; ++i) fc.wPos[i] = fixmul(fc.wPos[i], f) + fixmul(fc.wPrevPos[i], ONE - f);
    if (fc.firstStadiumHitOffset == -1) fc.firstStadiumHitOffset = static_cast<int16_t>(offset);
}

void areas(BALLFORECAST &fc, BALLFORECAST_RECORD &rec, int32_t offset) {
    // The absolute values fold both ends of the pitch into one test.
    if (fc.absZ > Field.boxLineZ << 16 && fc.absX < Field.boxHalfWidth << 16) {
        rec.flags |= BALLREC_PENALTY_BOX;
        if (fc.firstPenaltyAreaOffset == -1) fc.firstPenaltyAreaOffset = static_cast<int16_t>(offset);
    }
    if (fc.absZ > Field.sixYardLineZ << 16 && fc.absX < Field.goalAreaHalfWidth << 16) {
        rec.flags |= BALLREC_GOAL_BOX;
        if (fc.firstGoalAreaOffset == -1) fc.firstGoalAreaOffset = static_cast<int16_t>(offset);
    }
}

// Spreads the offset of the promised position over the ring's records: x
// and z over all but the first two, y from the last bounce on.
template <typename T>
void spreadContract(BALLFORECAST &fc, T dx, T dy, T dz) {
    // The record being computed is not yet counted, so the shares run from 0 up to (m - 1) / m and
    // that record takes the full offset. With m = 47 and an offset of 4.7, record i moves by i
    // times 0.1.
    const int32_t m = fc.count - 2;
    int32_t from = (fc.start + 2) % BALLFORECAST_RECORDS, r = m;
    for (int32_t i = 0; i < m; ++i) {
        const int32_t at = (fc.start + 2 + i) % BALLFORECAST_RECORDS;
        BALLFORECAST_RECORD &rec = fc.ring[at];
        rec.x -= static_cast<int32_t>(i * dx / m);
        rec.z -= static_cast<int32_t>(i * dz / m);
        // Restarting y at the last bounce keeps the earlier bounces on the ground; the bounce
        // record itself gets a share of 0.
        if (rec.flags & BALLREC_BOUNCE) from = at, r = m - i;
    }
    for (int32_t j = 0; j < r; ++j) fc.ring[(from + j) % BALLFORECAST_RECORDS].y -= static_cast<int32_t>(j * dy / r);
}

void applyContract(BALL &b, BALLFORECAST &fc) {
    const int32_t w = (Field.goalHalfWidth + 48) << 16, l = (Field.halfLength + b.radius) << 16;
    const int32_t z = std::abs(fc.wPos[2]), promised = std::abs(fc.contractPos[2]);
    // Inside the goal's width the correction may not carry the ball across the goal line, as that
    // would make or undo a goal.
    bool cancel = std::abs(fc.wPos[0]) < w && ((z >= l && promised <= l) || (z <= l && promised >= l));
    // More than 48 units off on one axis means the flight went another way, and bending it would
    // show as a jump.
    for (int32_t i = 0; i < 3; ++i)
        if (std::abs(fc.wPos[i] - fc.contractPos[i]) > 48 * ONE) cancel = true;
    if (!cancel) {
        int64_t d[3];
        bool narrow = true;
        for (int32_t i = 0; i < 3; ++i) {
            d[i] = static_cast<int64_t>(fc.wPos[i]) - fc.contractPos[i];
            if (d[i] < -48 * ONE || d[i] > 48 * ONE) narrow = false;
        }
        // The shares i d / m, i below m (under the ring's 480 records), of an
        // offset within 48.0: below 2^31 in magnitude, so 32-bit division
        // gives them exactly.  Only offsets whose 32-bit difference wrapped
        // take the 64-bit one.
        if (narrow) spreadContract(fc, static_cast<int32_t>(d[0]), static_cast<int32_t>(d[1]), static_cast<int32_t>(d[2]));
        else spreadContract(fc, d[0], d[1], d[2]);
        // The following records start from the promised position; the working velocity is not
        // corrected.
        std::memcpy(fc.wPos, fc.contractPos, sizeof fc.wPos);
    }
    // A contract is used up here whether or not it was applied.
    fc.contractOffset = -1;
}

// The physics of one record after its checks; true when the ball lay at
// rest.
bool motion(BALL &b, BALLFORECAST &fc, BALLFORECAST_RECORD &rec, int32_t offset) {
    int32_t *v = fc.wVel;
    // The position has already moved with the old speed, so what happens here shows from the next
    // record on. This order, drag and then gravity, is the one the relations in ballflight.cpp
    // solve.
    if (fc.wPos[1] > 0 || v[1] != 0) {
        if (rec.flags & BALLREC_HOP) {
            v[0] = fixmul(v[0], b.rolling);
            v[2] = fixmul(v[2], b.rolling);
        } else {
            v[0] -= fixmul(v[0], b.airResXZFixed);
            v[2] -= fixmul(v[2], b.airResXZFixed);
        }
        v[1] -= fixmul(v[1], b.airResYFixed);
        const uint32_t tick = fc.startTick + static_cast<uint32_t>(offset);
        if (fc.wSpin != 0) {
            const int32_t k = inPhase(tick, laminar.time1, laminar.duration1)
                                  ? static_cast<int32_t>(laminar.multiplier1 * 10000.0f)
                                  : 10000;
            // Pushes at right angles to the path, by a factor of 10000/65536, about 0.15, outside
            // the phase. The second line uses the x speed just changed, so swapping the two would
            // alter the curve.
            v[0] += fixmul(fixmul(fc.wSpin, v[2]), k);
            v[2] -= fixmul(fixmul(fc.wSpin, v[0]), k);
            // The spin keeps about 97.6 percent a tick.
            fc.wSpin = fixmul(fc.wSpin, 63963);
        }
        if (inPhase(tick, laminar.time2, laminar.duration2))
            v[1] += static_cast<int32_t>(static_cast<float>(b.gravityFixed) * laminar.multiplier2);
        else
            v[1] += b.gravityFixed;
    } else if (v[0] != 0 || v[2] != 0) {
        rec.flags |= BALLREC_ROLLING;
        if (fc.firstRollOffset == -1) fc.firstRollOffset = static_cast<int16_t>(offset);
        v[0] = fixmul(v[0], b.rolling);
        v[2] = fixmul(v[2], b.rolling);
        // Friction alone would let the ball creep on for long, so it stops below 0.1. Testing both
        // parts first keeps the squares small enough for 32 bits.
        if (std::abs(v[0]) < 6553 && std::abs(v[2]) < 6553 && v[0] * v[0] + v[2] * v[2] <= 42941808) v[0] = v[2] = 0;
        // A modulus of 0 means no bumps along that axis.
        const bool bumpX = bumpy.modX != 0 && fc.wPos[0] % bumpy.modX == 1;
        const bool bumpZ = bumpy.modZ != 0 && fc.wPos[2] % bumpy.modZ == 1;
        // The bumps depend on the position and not on chance, so computing the same roll again
        // gives the same hops. The speed compared is the sum of both parts, not the length.
        if (std::abs(v[0]) + std::abs(v[2]) > bumpy.minSpeed && (bumpX || bumpZ)) {
            const float x = static_cast<float>(v[0]) / 65536.0f, z = static_cast<float>(v[2]) / 65536.0f;
            // A third of the rolling speed goes upward: rolling at 6.0 and 8.0 gives about 3.33
            // before the cap.
            const int32_t up = static_cast<int32_t>(std::sqrt(x * x + z * z) / 3.0f * 65536.0f);
            v[1] = up < bumpy.maxUp ? up : bumpy.maxUp;
            rec.flags |= BALLREC_BUMP | BALLREC_HOP;
        }
    } else {
        fc.restOffset = static_cast<int16_t>(offset);
        // A ball lying still in a net has a rest offset but does not get the flag.
        if (fc.netState == 0) fc.forecastFlags |= BALLFORECAST_AT_REST;
        return true;
    }
    return false;
}

// v0 is taken after the checks, so this sees turns made by the net and the physics, not the
// rebounds of stepRecord. Coming to a stop counts as a flip, and a later flip replaces the earlier
// one.
void directionFlips(BALLFORECAST &fc, const int32_t *v0, int32_t offset) {
    const int32_t *v = fc.wVel;
    if ((v0[0] > 0 && v[0] <= 0) || (v0[0] < 0 && v[0] >= 0)) fc.vxFlipOffset = static_cast<int16_t>(offset);
    if ((v0[2] > 0 && v[2] <= 0) || (v0[2] < 0 && v[2] >= 0)) fc.vzFlipOffset = static_cast<int16_t>(offset);
}

// Steps 1 to 3 of a record: the next ring slot, the move and the checks.
BALLFORECAST_RECORD &stepRecord(BALL &b, BALLFORECAST &fc) {
    int32_t at = fc.newest + 1;
    if (at >= BALLFORECAST_RECORDS) at = 0;
    fc.newest = at;
    BALLFORECAST_RECORD &rec = fc.ring[at];
    rec.flags = 0;
    // The hop flag passes on while the ball is off the ground, so that motion applies rolling
    // friction and groundBounce ends the hop.
    if ((fc.wPos[1] > 0 || fc.wVel[1] != 0) && at > 0 && (fc.ring[at - 1].flags & BALLREC_HOP))
        rec.flags |= BALLREC_HOP;
    // The collision tests look along the whole step, so the old position must be saved before the
    // move.
    std::memcpy(fc.wPrevPos, fc.wPos, sizeof fc.wPos);
    for (int32_t i = 0; i < 3; ++i) fc.wPos[i] += fc.wVel[i];
    setAbs(fc);
    BALL_forecastBoundsChecks(&b, &fc, &rec);
    return rec;
}

// Has to come last for a record: spreadContract relies on the count not yet including it.
void storeRecord(BALLFORECAST &fc, BALLFORECAST_RECORD &rec) {
    rec.x = fc.wPos[0], rec.y = fc.wPos[1], rec.z = fc.wPos[2];
    fc.room -= 1;
    fc.count += 1;
    fc.nextOffset += 1;
}

// Whether a record that started still, outside the nets, and lay at rest is
// the first of a run of equal records: it did not move, and none of its
// checks could have acted on it.  Then the next record starts from the same
// position, velocity and state, and its checks and physics give the same
// flags and change nothing but the rest offset; the goal checks are not
// reached (or disabled) and the stadium test of a step of no length finds
// no contact.
bool restsInPlace(const BALL &b, const BALLFORECAST &fc, const BALLFORECAST_RECORD &rec) {
    for (int32_t i = 0; i < 3; ++i)
        if (fc.wPos[i] != fc.wPrevPos[i]) return false;
    if (fc.netState != 0) return false;
    const bool goalChecks = !g_disableBallCollisionChecks || (b.flags & BALLFLAG_IN_HANDS);
    if (goalChecks && !BALL_clearOfGoals(&fc)) return false;
    const BALLCOLLISIONFN test = BALL_getCollisionCallback();
    // Another callback might report a contact even for a step of no length, so it rules the
    // shortcut out.
    return !(rec.flags & BALLREC_OUT) || g_disableBallCollisionChecks || !test || test == BALL_collisionCallback;
}

// Up to n copies of the last record at the next offsets, stopping before
// the contract's offset (whose record changes the ring); the count made.
int32_t repeatRest(BALLFORECAST &fc, uint32_t flags, int32_t n) {
    int32_t made = 0;
    for (; made < n && fc.nextOffset != fc.contractOffset; ++made) {
        int32_t at = fc.newest + 1;
        if (at >= BALLFORECAST_RECORDS) at = 0;
        fc.newest = at;
        fc.ring[at] = {fc.wPos[0], fc.wPos[1], fc.wPos[2], flags};
        // Moves with each copy, as motion would do, so it names the latest record at rest and not
        // the first.
        fc.restOffset = static_cast<int16_t>(fc.nextOffset);
        fc.room -= 1;
        fc.count += 1;
        fc.nextOffset += 1;
    }
    return made;
}

}  // namespace

void BALL_setLaminarTime(int32_t t1, int32_t d1, int32_t t2, int32_t d2, float m1, float m2) {
    laminar = {t1, d1, t2, d2, m1, m2};
}

void BALL_allowLaminarPhysics(int32_t f) { allowLaminar = f; }

void BALL_resetLaminar() { laminar = {NO_PHASE, 0, NO_PHASE, 0, 1.0f, 1.0f}; }

void BALL_forecastInitiateMotion(BALLFORECAST *fc, int32_t vx, int32_t vy, int32_t vz, int32_t spin, int32_t n,
                                 int32_t facing) {
    BALL &b = Ball;
    b.motionCount += 1;
    if (!allowLaminar) BALL_resetLaminar();
    INDICATOR_DelIndicator(nullptr, 12);
    b.forecastClock = 0;
    b.flags &= ~BALLFLAG_GOAL_END;
    b.landingOffset = b.cross120Offset = b.cross76Offset = b.peakHeight = -1;
    std::memcpy(fc->startPos, b.fixedPos, sizeof b.fixedPos);
    std::memcpy(fc->wPos, b.fixedPos, sizeof b.fixedPos);
    const int32_t v[3] = {vx, vy, vz};
    std::memcpy(b.vel, v, sizeof v);
    std::memcpy(fc->startVel, v, sizeof v);
    std::memcpy(fc->wVel, v, sizeof v);
    b.speedXZ = roughhypot(vx, vz);
    BALL_makeKickSpin(&b, vx, vy, vz, spin, facing);
    b.spin = fc->startSpin = fc->wSpin = spin;
    clearRingState(*fc);
    loadBumpy();
    // A kick without speed computes no records; the flag set here is what BALL_speculativeForecast
    // asks for.
    if (vx == 0 && vy == 0 && vz == 0) {
        fc->forecastFlags |= BALLFORECAST_AT_REST;
        return;
    }
    fc->forecastFlags &= ~BALLFORECAST_AT_REST;
    BALL_initHeightIndices();
    BALL_advanceForecast(&b, fc, n == -1 ? 180 : n > BALLFORECAST_RECORDS ? BALLFORECAST_RECORDS : n);
}

void BALL_advanceForecast(BALL *ball, BALLFORECAST *fc, int32_t n) {
    BALL &b = *ball;
    const BALLSTADIUMRUN run;
    const int32_t k = n < fc->room ? n : fc->room;
    for (int32_t done = 0; done < k; ++done) {
        const int32_t offset = fc->nextOffset;
        // Taken before the step, because the checks and the physics may change the velocity.
        const bool still = fc->wVel[0] == 0 && fc->wVel[1] == 0 && fc->wVel[2] == 0 && fc->netState == 0;
        BALLFORECAST_RECORD &rec = stepRecord(b, *fc);
        int32_t v0[3];
        std::memcpy(v0, fc->wVel, sizeof v0);
        if (fc->netState == 2) {
            // State 2 leaves the velocity to the net, while state 1 just counts netTimer down and
            // then lets go of the net.
            BALL_processBallNetInteraction(&b, fc);
        } else if (fc->netState == 1 && --fc->netTimer <= 0) {
            fc->netState = fc->netSide = 0;
        }
        const bool rest = motion(b, *fc, rec, offset);
        directionFlips(*fc, v0, offset);
        // A vertical speed of 0 counts too, so rolling and resting records are also marked as
        // falling.
        if (fc->wVel[1] <= 0) {
            rec.flags |= BALLREC_FALLING;
            if (v0[1] > 0) {
                rec.flags |= BALLREC_APEX;
                if (fc->apexCount < BALLFORECAST_LIST) {
                    append(fc->apexCount, fc->apexList, offset);
                    if (fc->apexCount == 1) b.peakHeight = fc->wPos[1] >> 16;
                }
            }
        }
        // Must stand between motion and storeRecord: it replaces wPos, and the record then stores
        // the promised position.
        if (fc->contractOffset == offset) applyContract(b, *fc);
        storeRecord(*fc, rec);
        // The copies count toward k: with k = 180 and a rest found at done = 100, at most 79
        // follow and the loop ends.
        if (still && rest && restsInPlace(b, *fc, rec)) done += repeatRest(*fc, rec.flags, k - done - 1);
    }
}

void BALL_forecastBoundsChecks(BALL *ball, BALLFORECAST *fc, BALLFORECAST_RECORD *rec) {
    BALL &b = *ball;
    const int32_t offset = fc->nextOffset;
    BALL_updateHeightIndices(fc);
    heightCrossing(*fc, *rec, offset, 120 * ONE, BALLREC_CROSS_120, fc->cross120Count, fc->cross120List,
                   b.cross120Pos, b.cross120Offset);
    heightCrossing(*fc, *rec, offset, 76 * ONE, BALLREC_CROSS_76, fc->cross76Count, fc->cross76List, b.cross76Pos,
                   b.cross76Offset);
    groundBounce(b, *fc, *rec, offset);
    // A ball in hands is tested even while the checks are disabled. A hit voids the promised
    // position, and as it moved the ball the absolute values are taken anew.
    if ((!g_disableBallCollisionChecks || (b.flags & BALLFLAG_IN_HANDS)) && BALL_goalFrameAndNetChecks(&b, fc, rec)) {
        fc->contractOffset = -1;
        setAbs(*fc);
    }
    outOfPlay(b, *fc, *rec, offset);
    stadiumObjects(b, *fc, offset, *rec);
    areas(*fc, *rec, offset);
    // While the ball is held by a net, a record without a hit of its own inherits the contact of
    // the record before, so the part hit stays known.
    if (fc->netState != 0 && !(rec->flags & BALLREC_CONTACT_MASK)) {
        rec->flags |= lastClassifiedFlags & BALLREC_CONTACT_MASK;
        if (fc->netState == 2) rec->flags |= BALLREC_IN_NET;
    }
    lastClassifiedFlags = rec->flags;
}

void BALL_advanceForecastUsingAnimPos(BALL *ball, BALLFORECAST *fc, int32_t n) {
    BALL &b = *ball;
    if (n > fc->room) n = fc->room;
    fc->forecastFlags &= ~BALLFORECAST_AT_REST;
    if (n <= 0) return;
    int32_t v[3] = {0, 0, 0};
    if (gNumAnimControlFrames > 0) {
        if (b.flags & BALLFLAG_GOAL) {
            // Once a goal is scored the animation lets go, and the ball is pushed on at 3.0 a
            // tick, away from the centre.
            v[2] = b.animPos[2] < 0 ? -3 * ONE : 3 * ONE;
            gNumAnimControlFrames = 0;
        } else {
            // Spreads the way to animPos evenly over n records. The share is truncated, 21845 for
            // n = 3, so the ball ends a hair short.
            const int32_t share = ONE / n;
            for (int32_t i = 0; i < 3; ++i) v[i] = fixmul(b.animPos[i] - b.fixedPos[i], share);
        }
    }
    v[0] = clamp(v[0], -15 * ONE, 15 * ONE);
    v[1] = clamp(v[1], -10 * ONE, 10 * ONE);
    v[2] = clamp(v[2], -15 * ONE, 15 * ONE);
    std::memcpy(b.prevVel, b.vel, sizeof b.vel);
    std::memcpy(b.vel, v, sizeof v);
    b.speedXZ = roughhypot(v[0], v[2]);
    std::memcpy(fc->wVel, v, sizeof v);
    const int32_t length = fixedsqrt(fixmul(v[0], v[0]) + fixmul(v[1], v[1]) + fixmul(v[2], v[2]));
    if (length > 30 * ONE) {
        const int32_t scale = fixeddiv(30 * ONE, length);
        for (int32_t &w : fc->wVel) w = fixmul(w, scale);
    }
    const BALLSTADIUMRUN run;
    // Without motion there is no gravity, drag or spin: the ball keeps its speed unless a check
    // changes it.
    for (int32_t done = 0; done < n; ++done) storeRecord(*fc, stepRecord(b, *fc));
}

void BALL_setupContract(const int32_t *pos, int32_t offset) {
    // The flight relations know nothing of the laminar phases, so no promise is made; a contract
    // already set stays as it was.
    if (laminar.time1 >= 0 || laminar.time2 >= 0) return;
    BALLFORECAST &fc = Ball.forecast;
    if (offset >= 20) {
        std::memcpy(fc.contractPos, pos, sizeof fc.contractPos);
        // Record 0 holds the position after one tick, so the position after 50 ticks is in record
        // 49.
        fc.contractOffset = offset - 1;
    } else {
        fc.contractOffset = -1;
    }
}

int32_t BALL_speculativeForecast(int32_t vx, int32_t vy, int32_t vz, int32_t spin) {
    if (!(Ball.forecast.forecastFlags & BALLFORECAST_AT_REST)) return 0;
    // The computation writes the landing and crossing fields of the record
    // it runs on: it runs on a copy, and only the ring comes back.
    static BALL scratch;
    scratch = Ball;
    BALLFORECAST &fc = scratch.forecast;
    clearRingState(fc);
    loadBumpy();
    for (int32_t i = 0; i < 3; ++i) {
        // Starts from the whole units of pos, not from fixedPos. The shift is done unsigned
        // because a position may be negative.
        fc.startPos[i] = fc.wPos[i] = static_cast<int32_t>(static_cast<uint32_t>(Ball.pos[i]) << 16);
    }
    const int32_t v[3] = {vx, vy, vz};
    std::memcpy(fc.startVel, v, sizeof v);
    std::memcpy(fc.wVel, v, sizeof v);
    fc.startSpin = fc.wSpin = spin;
    // Keeps the trial run from using up the real contract, which is put back after it.
    fc.contractOffset = -1;
    BALL_advanceForecast(&scratch, &fc, BALLFORECAST_RECORDS);
    fc.contractOffset = Ball.forecast.contractOffset;
    std::memcpy(fc.contractPos, Ball.forecast.contractPos, sizeof fc.contractPos);
    // Replaces the flags, so the rest flag is gone as well and a second call returns 0 until the
    // ball is marked at rest again.
    fc.forecastFlags = BALLFORECAST_SPECULATIVE;
    Ball.forecast = fc;
    return 1;
}
