// Goal frame and net collisions of the forecast: the step, the responses,
// the rebounds and the goal marking (see ballcoll.h).
#include "cmn/src/ai/ball/ballcoll.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ball/ballgoal.h"
#include "cmn/src/ai/ball/ballnet.h"
#include "cmn/src/ai/ball/ballsweep.h"
#include "cmn/src/ai/rules/field.h"
#include "core/intmath.h"

// Tests one forecast step, the straight segment from wPrevPos to wPos, against the goal frame and
// nets and answers the hit it settles on. BALL_goalFrameAndNetChecks passes a best fraction and a
// kind through the frame, inside and outside tests; BALL_doBallNetCollision turns the kind into
// record flags, a rebound or a net hold. Once a net holds the ball, netState 2 makes later steps
// skip the tests. The absolute x and z values must match the positions beforehand, since the cheap
// rejections read them.
int32_t g_disableBallCollisionChecks;

namespace {

constexpr int32_t ONE = 0x10000;
// The share of speed kept, not removed: damp multiplies by it, so 10.0 becomes about 1.5.
constexpr int32_t NET_DAMPING = 9830;  // 0.15

BALLCOLLISIONFN stadiumTest;

// 0 counts as negative, so the result is never 0 and placeAt moves by a full unit even from 0.
int32_t sign(int32_t v) { return v > 0 ? 1 : -1; }
// Shifts as unsigned because left-shifting a negative signed value was undefined before C++20;
// fixed(-3) gives -196608.
int32_t fixed(int32_t whole) { return static_cast<int32_t>(static_cast<uint32_t>(whole) << 16); }

// With both ends of a straight step beyond a limit the whole step is, so rejecting on this loses
// no crossing; an end exactly at the limit does not reject.
bool bothBelow(int32_t a, int32_t b, int32_t limit) { return a < limit && b < limit; }
bool bothAbove(int32_t a, int32_t b, int32_t limit) { return a > limit && b > limit; }

// A net kind with its record flag: the part's bit and BALLREC_IN_NET.
void holdByNet(BALLFORECAST &fc, BALLFORECAST_RECORD &rec, int32_t part) {
    std::memcpy(fc.netPrevPos, fc.wPrevPos, sizeof fc.netPrevPos);
    // part runs from 1 to 8 to stay inside BALLREC_CONTACT_MASK: part 3 sets 0x40000, part 8 sets
    // 0x800000. Parts 5 to 7 together are BALLREC_CONTACT_OUTSIDE.
    rec.flags |= (0x10000u << (part - 1)) | BALLREC_IN_NET;
    fc.netSide = part;
    fc.netState = 2;
}

void landingAtContact(BALL &b, const BALLFORECAST &fc) {
    // landingPos is in whole units and netContact in 16.16, so the fraction goes, rounding down:
    // -1.5 becomes -2. The anchor must be set before this call.
    for (int32_t i = 0; i < 3; ++i) b.landingPos[i] = fc.netContact[i] >> 16;
}

// The side parts: the inner one when x and z have the same sign.
int32_t sidePart(const BALLFORECAST &fc, int32_t same, int32_t other) {
    // Reads wPos while it is still the step's end, so it must run before placeAt. Positive x with
    // negative z picks other.
    return (fc.wPos[0] > 0) == (fc.wPos[2] > 0) ? same : other;
}

// The anchor on a side net: level with where the ball is heading, within the
// net's depth.
void sideAnchor(BALLFORECAST &fc, const int32_t *c, const GOALGEOMETRY &g) {
    std::memcpy(fc.netContact, c, sizeof fc.netContact);
    // 491520 is 7.5 in 16.16: the anchor leads the contact by 7.5 times the z velocity, then is
    // held 2.0 inside either limit, on the contact's side of the pitch.
    const int32_t z = c[2] + fixmul(491520, fc.wVel[2]);
    if (std::abs(z) > net_insidebottomdepth) fc.netContact[2] = sign(c[2]) * (net_insidebottomdepth - 2 * ONE);
    else if (std::abs(z) < g.L) fc.netContact[2] = sign(c[2]) * (g.L + 2 * ONE);
    else fc.netContact[2] = z;
    fc.netContact[1] = 0;
}

// The axis numbered reversed also changes sign: 2.0 there becomes about -0.3, while the other two
// keep their direction.
void damp(BALLFORECAST &fc, int32_t reversed) {
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t v = fixmul(fc.wVel[i], NET_DAMPING);
        fc.wVel[i] = i == reversed ? -v : v;
    }
}

// wPos = c, then one axis moved 1.0 toward 0 (inward) or away from it.
void placeAt(BALLFORECAST &fc, const int32_t *c, int32_t axis, bool inward) {
    std::memcpy(fc.wPos, c, sizeof fc.wPos);
    const int32_t s = sign(fc.wPos[axis]);
    // From x = -300.0, inward gives -299.0 and outward -301.0.
    fc.wPos[axis] += inward ? -s * ONE : s * ONE;
}

void frameHit(BALLFORECAST &fc, BALLFORECAST_RECORD &rec, uint32_t flag) {
    // -1 means none yet, so the offset keeps the first frame hit; later hits only flag their
    // record.
    if (fc.firstFrameHitOffset == -1) fc.firstFrameHitOffset = static_cast<int16_t>(fc.nextOffset);
    rec.flags |= flag;
}

// The goal frame: posts (kind 1) and crossbar (kind 2), behind the cheap
// rejections of 10 whole units around the frame.
void frameTests(BALLFORECAST &fc, int32_t &best, int32_t &kind) {
    const FIELD &f = Field;
    const int32_t r = Ball.radius, y = fc.wPos[1], prevY = fc.wPrevPos[1];
    if (bothBelow(fc.absZ, fc.absPrevZ, fixed(f.halfLength - (f.postSize + r) - 10))) return;
    if (bothAbove(fc.absZ, fc.absPrevZ, fixed(f.halfLength + r + 10))) return;
    if (bothAbove(fc.absX, fc.absPrevX, fixed(f.goalHalfWidth + f.postSize + r + 10))) return;
    const GOALGEOMETRY g = BALL_goalGeometry();
    // True when the whole step stays well inside the goal mouth, where no post can be met; the
    // crossbar still can.
    const bool besidePosts = bothBelow(fc.absX, fc.absPrevX, fixed(f.goalHalfWidth - r - 10));
    if (!besidePosts && !bothAbove(y, prevY, g.Hb - g.r) && BALL_checkPostCollision(fc.wPrevPos, fc.wPos, best))
        kind = 1;
    if (bothBelow(y, prevY, fixed(f.goalHeight - r - 10))) return;
    if (bothAbove(y, prevY, fixed(f.goalHeight + f.barSize + r + 10))) return;
    // Takes best as the post test left it, and a hit here replaces kind 1.
    if (BALL_checkCrossbarCollision(fc.wPrevPos, fc.wPos, best)) kind = 2;
}

// The nets from outside: sides (kind 9), roof (8), back (10).
void outsideTests(BALLFORECAST &fc, int32_t &best, int32_t &kind) {
    const GOALGEOMETRY g = BALL_goalGeometry();
    if (bothBelow(fc.absZ, fc.absPrevZ, g.L) || bothAbove(fc.absZ, fc.absPrevZ, net_outsidebottomdepth)) return;
    if (bothAbove(fc.absX, fc.absPrevX, g.Wo) || bothAbove(fc.wPos[1], fc.wPrevPos[1], g.Hb)) return;
    // Looks at the step's end only: past g.L and no farther out than g.Wo. A later test that
    // reports a hit overrides this kind.
    if (fc.absZ >= g.L && fc.absX <= g.Wo && BALL_checkOutsideSideNetCollision(fc.wPrevPos, fc.wPos, best, 1))
        kind = 9;
    if (BALL_checkOutsideTopNetCollision(fc.wPrevPos, fc.wPos, best, 1)) kind = 8;
    if (fc.absZ <= net_outsidebottomdepth && BALL_checkBackNetCollision(fc.wPrevPos, fc.wPos, best, 1)) kind = 10;
}

}  // namespace

void BALL_enableCollisionChecks() { g_disableBallCollisionChecks = 0; }
void BALL_disableCollisionChecks() { g_disableBallCollisionChecks = 1; }
void BALL_setCollisionCallback(BALLCOLLISIONFN test) { stadiumTest = test; }
BALLCOLLISIONFN BALL_getCollisionCallback() { return stadiumTest; }

int32_t BALL_clearOfGoals(const BALLFORECAST *fc) {
    // The frame's tests need the ball's z, before or after the step, within
    // 10 units of the posts' reach of the line, the nets from inside need it
    // past the line (or the back wall's top), the nets from outside past the
    // line.
    const int32_t line = fixed(Field.halfLength);
    const int32_t near = std::min({fixed(Field.halfLength - (Field.postSize + Ball.radius) - 10), line, net_insidetopdepth});
    return bothBelow(fc->absZ, fc->absPrevZ, near) ? 1 : 0;
}

int32_t BALL_goalFrameAndNetChecks(BALL *ball, BALLFORECAST *fc, BALLFORECAST_RECORD *rec) {
    // A held ball is only kept within its net segment; the 0 tells the caller that no new hit took
    // place.
    if (fc->netState == 2) {
        BALL_makeSureWeDoNotMoveIntoOtherNetSegment(fc);
        return 0;
    }
    if (BALL_clearOfGoals(fc)) return 0;
    // Just above 1.0, so that a hit at the end point counts.
    int32_t best = ONE + 1, kind = 0;
    frameTests(*fc, best, kind);
    const GOALGEOMETRY g = BALL_goalGeometry();
    // The step's start decides whether the ball counts as inside: under the roof, not beyond the
    // bottom depth, and up to 32 units wider than the inner side net.
    if (fc->absPrevX <= g.Wi + 32 * ONE && fc->absPrevZ <= net_insidebottomdepth && fc->wPrevPos[1] <= g.Hi)
        BALL_checkNetInsideCollisions(fc, rec, best, kind);
    outsideTests(*fc, best, kind);
    if (kind == 0) return 0;
    int32_t c[3];
    // The contact lies the fraction best along the step: with best 0x8000, a step from 100.0 to
    // 110.0 touches at 105.0.
    for (int32_t i = 0; i < 3; ++i) c[i] = fc->wPrevPos[i] + fixmul(best, fc->wPos[i] - fc->wPrevPos[i]);
    BALL_doBallNetCollision(ball, fc, rec, kind, c);
    fc->contractOffset = -1;
    // The response may have moved wPos, so its absolute copies are renewed; absPrevX and absPrevZ
    // still describe the step's start.
    fc->absX = std::abs(fc->wPos[0]);
    fc->absZ = std::abs(fc->wPos[2]);
    return 1;
}

void BALL_checkNetInsideCollisions(BALLFORECAST *fc, BALLFORECAST_RECORD *rec, int32_t &best, int32_t &kind) {
    const GOALGEOMETRY g = BALL_goalGeometry();
    if (fc->absZ >= net_insidetopdepth) {
        // Before a goal the back net is met only by a ball that was in front
        // of the goal line a step before.
        const bool open = fc->goalOffset != -1 || Game.state == GAMESTATE_GOAL || fc->absPrevZ < g.L + g.r;
        if (open && BALL_checkBackNetCollision(fc->wPrevPos, fc->wPos, best, 1)) kind = 7;
    }
    if (fc->absZ < g.L) return;
    if (fc->absX >= g.Wi && BALL_checkInsideSideNetCollision(fc->wPrevPos, fc->wPos, best, 1)) kind = 6;
    if (fc->wPos[1] >= g.Hi && BALL_checkInsideTopNetCollision(fc->wPrevPos, fc->wPos, best, 1)) kind = 5;
    if (fc->absZ > g.L + g.r && fc->absPrevZ <= g.L + g.r) {
        // Works on a copy because crossing the line is no contact: best must stay as the net tests
        // left it.
        int32_t lineBest = best;
        if (BALL_checkGoalLineCollision(fc->wPrevPos, fc->wPos, lineBest)) BALL_markForecastGoal(fc, rec);
    }
}

void BALL_markForecastGoal(BALLFORECAST *fc, BALLFORECAST_RECORD *rec) {
    if (fc->goalOffset != -1) return;
    if (fc->firstStadiumHitOffset != -1 && fc->firstStadiumHitOffset <= fc->nextOffset) return;
    // A ball first out at offset 40 can still score at 49, but not from 50 on.
    if (fc->firstOutOffset != -1 && fc->firstOutOffset + 10 <= fc->nextOffset) return;
    rec->flags |= BALLREC_OUT | BALLREC_GOAL;
    fc->goalOffset = static_cast<int16_t>(fc->nextOffset);
    // z above 0 is end 1. Without a last kicker, or when the goal is at that team's own end value,
    // the flag is left as it was.
    if (const PLAYER *k = Ball.lastKicker; k && Team[k->team & 1].end != (fc->wPos[2] > 0 ? 1 : 0))
        Ball.flags |= BALLFLAG_GOAL_END;
}

void BALL_doBallNetCollision(BALL *ball, BALLFORECAST *fc, BALLFORECAST_RECORD *rec, int32_t kind,
                             const int32_t *c) {
    BALL &b = *ball;
    const GOALGEOMETRY g = BALL_goalGeometry();
    int32_t *v = fc->wVel;
    switch (kind) {
    case 1:
        frameHit(*fc, *rec, BALLREC_POST);
        BALL_calcCollisionReboundXZ(fc, c, c[0] - sign(fc->wPos[0]) * g.Wp, c[2] - sign(fc->wPos[2]) * g.Zp);
        // Comes after the rebound, which takes the incoming direction from wPrevPos and the step's
        // end still in wPos.
        std::memcpy(fc->wPos, c, sizeof fc->wPos);
        break;
    case 2:
        frameHit(*fc, *rec, BALLREC_CROSSBAR);
        BALL_calcCollisionReboundYZ(fc, c, c[1] - (g.Hb - g.r), c[2] - sign(fc->wPos[2]) * g.Zp);
        std::memcpy(fc->wPos, c, sizeof fc->wPos);
        break;
    case 5:
        v[1] = 0;
        BALL_markForecastGoal(fc, rec);
        holdByNet(*fc, *rec, 1);
        std::memcpy(fc->netContact, c, sizeof fc->netContact);
        fc->netContact[1] = 0;
        landingAtContact(b, *fc);
        BALL_makeSureWeDoNotMoveIntoOtherNetSegment(fc);
        v[2] >>= 1;
        v[0] >>= 1;
        std::memcpy(fc->wPos, c, sizeof fc->wPos);
        fc->wPos[1] -= ONE;
        break;
    case 6:
        // Marks a goal only when both ends of the step lie short of the roof's depth; the roof and
        // back net cases mark without this condition.
        if (fc->absZ < net_insidetopdepth && fc->absPrevZ < net_insidetopdepth) BALL_markForecastGoal(fc, rec);
        holdByNet(*fc, *rec, sidePart(*fc, 3, 2));
        sideAnchor(*fc, c, g);
        landingAtContact(b, *fc);
        BALL_makeSureWeDoNotMoveIntoOtherNetSegment(fc);
        damp(*fc, 0);
        placeAt(*fc, c, 0, true);
        break;
    case 7: {
        BALL_markForecastGoal(fc, rec);
        holdByNet(*fc, *rec, 4);
        std::memcpy(fc->netContact, c, sizeof fc->netContact);
        // The anchor leads the contact by five times the x velocity, pulled back to 16.0 inside
        // the side net if it would pass it.
        const int32_t x = c[0] + fixmul(5 * ONE, v[0]);
        if (std::abs(x) > g.Wi) fc->netContact[0] = v[0] > 0 ? g.Wi - 16 * ONE : -(g.Wi - 16 * ONE);
        else fc->netContact[0] = x;
        fc->netContact[1] = 0;
        landingAtContact(b, *fc);
        BALL_makeSureWeDoNotMoveIntoOtherNetSegment(fc);
        damp(*fc, 2);
        placeAt(*fc, c, 2, true);
        break;
    }
    case 8:
        // Unlike the other net hits this leaves wVel and wPos alone, and only sets the hold with
        // an anchor 6.0 below the contact.
        holdByNet(*fc, *rec, 5);
        std::memcpy(fc->netContact, c, sizeof fc->netContact);
        fc->netContact[1] -= 6 * ONE;
        landingAtContact(b, *fc);
        break;
    case 9:
        holdByNet(*fc, *rec, sidePart(*fc, 7, 6));
        sideAnchor(*fc, c, g);
        landingAtContact(b, *fc);
        damp(*fc, 0);
        placeAt(*fc, c, 0, false);
        break;
    case 10:
        holdByNet(*fc, *rec, 8);
        fc->netContact[0] = c[0];
        fc->netContact[1] = 0;
        fc->netContact[2] = sign(c[2]) * net_outsidebottomdepth;
        landingAtContact(b, *fc);
        damp(*fc, 2);
        placeAt(*fc, c, 2, false);
        break;
    default:
        break;
    }
}

// n is a unit normal and restitution the share of speed kept, both 16.16. With v (3, -4, 0), n (0,
// 1, 0) and 0.5, s is 5, u is (-0.6, 0.8, 0), k is 1.6, and v becomes (1.5, 2, 0).
void BALL_calcCollisionRebound(BALLFORECAST *fc, const int32_t *n, int32_t restitution) {
    int32_t *v = fc->wVel;
    const int32_t s = fixedsqrt(fixmul(v[0], v[0]) + fixmul(v[1], v[1]) + fixmul(v[2], v[2]));
    int32_t u[3] = {0, 0, 0};
    // A ball at rest keeps u at 0, which avoids dividing by 0 and leaves v at 0.
    if (s != 0)
        for (int32_t i = 0; i < 3; ++i) u[i] = fixeddiv(-v[i], s);
    const int32_t k = 2 * (fixmul(u[0], n[0]) + fixmul(u[1], n[1]) + fixmul(u[2], n[2]));
    const int32_t speed = fixmul(restitution, s);
    // u mirrored about n, at the kept speed.
    for (int32_t i = 0; i < 3; ++i) v[i] = fixmul(fixmul(k, n[i]) - u[i], speed);
}

namespace {

// The rebound in the plane of axes a (the sine's) and b: the motion's
// direction back mirrored about the normal, at half the speed.
void planeRebound(BALLFORECAST &fc, int32_t a, int32_t b, int32_t na, int32_t nb) {
    int32_t *v = fc.wVel;
    const int32_t alpha = fixedatan(na, nb);
    const int32_t beta = fixedatan(fc.wPrevPos[a] - fc.wPos[a], fc.wPrevPos[b] - fc.wPos[b]);
    // Mirrors the way back about the normal: a normal at 90 degrees and a way back at 60 give 120.
    const int32_t gamma = 2 * alpha - beta;
    const int32_t s = fixmul(fixedsqrt(fixmul(v[a], v[a]) + fixmul(v[b], v[b])), ONE / 2);
    int32_t sn, cs;
    fixedsincos(gamma, &sn, &cs);
    v[a] = fixmul(s, sn);
    v[b] = fixmul(s, cs);
}

}  // namespace

void BALL_calcCollisionReboundXZ(BALLFORECAST *fc, const int32_t *, int32_t nx, int32_t nz) {
    fc->wVel[1] = fixmul(fc->wVel[1], ONE / 2);
    planeRebound(*fc, 0, 2, nx, nz);
}

void BALL_calcCollisionReboundYZ(BALLFORECAST *fc, const int32_t *, int32_t ny, int32_t nz) {
    // 49152 is 0.75: speed along the bar keeps three quarters, while planeRebound halves the speed
    // across it.
    fc->wVel[0] = fixmul(fc->wVel[0], 49152);
    planeRebound(*fc, 1, 2, ny, nz);
}
