// The goalkeeper's positioning geometry (see gkgeom.h).
#include "cmn/src/ai/goalie/gkgeom.h"

#include <algorithm>
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/goalie/goalie.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/util/var.h"
#include "core/intmath.h"

namespace {

// Turns the ball's state into a mark (who, where, when) and the mark into a point to stand on and
// a code that says how urgent the move is. The mark is made first, then handed to
// gtask_positionVsMark, which turns it into goalkeeper space, picks a rule by how far up the pitch
// the ball is and turns the result back into world units. Most rules end in gtask_playMyLine; the
// charge rules also ask the outfield Voronoi diagram how much of the goal line an attacker's cell
// reaches. The shared inputs are Ball, Field, the diagram and the configuration keys, and nothing
// is kept here between calls.
constexpr int32_t ONE = 65536;
constexpr int32_t VORONOI_OUTFIELD = 4;

int32_t distXZ(const int32_t *a, const int32_t *b) { return inthypot(b[0] - a[0], b[2] - a[2]); }

// Goalkeeper space differs from world space at most by the signs of x and z, so this same call
// also converts back. Callers rely on that, and on in and out being allowed to be the same array.
void toSpace(const PLAYER *goalie, const int32_t *in, int32_t *out) { GOALIEMATH_coordToGoaliespace(goalie, in, out); }

bool teamMate(const PLAYER *goalie, const PLAYER *p) { return p && p->team == goalie->team; }

void keepInPitch(int32_t *p) {
    p[0] = std::clamp(p[0], -Field.halfWidth, Field.halfWidth);
    p[2] = std::clamp(p[2], -Field.halfLength, Field.halfLength);
}

// The ticks the ball is predicted ahead for the goalkeeper: the horizon,
// shortened in proportion as the ball comes within range of him, less the
// mark's own time; below 1 the prediction is the mark's point.
int32_t predictionTicks(const PLAYER *goalie, const GOALIEMARK *mark) {
    // With a range of 320 and the ball 160 away, the horizon is halved before mark->when is taken
    // off. The result can be zero or negative, so callers test for at least 1 before they use it.
    int32_t horizon = VAR_getIntFixed("MAX_BALL_PREDICT_TIME");
    const int32_t range = GOALIEKEY_feet("BALL_PREDICT_RANGE");
    const int32_t d = distXZ(PLAYER_position(goalie), Ball.pos);
    if (range > 0 && d < range) horizon = static_cast<int32_t>(static_cast<int64_t>(horizon) * d / range);
    return horizon - mark->when;
}

// The mark's point moved on by anticipation percent of the ball's way in
// dt ticks (anticipation and dt at least 1).
void addPrediction(int32_t anticipation, int32_t dt, int32_t *out) {
    // Height is left alone; x and z move. Velocity is 16.16, so the shift by 16 gives whole units:
    // a speed of 2 units a tick over 10 ticks is 20 units, and at 50 percent anticipation 10 are
    // added.
    for (int32_t k : {0, 2}) {
        const int64_t v = std::min(Ball.vel[k], 8 * ONE);
        out[k] += static_cast<int32_t>(anticipation * static_cast<int32_t>((v * dt) >> 16) / 100);
    }
}

// The predicted ball point in goalkeeper space, for the anticipation and
// the ticks of predictionTicks.
void predicted(const PLAYER *goalie, const GOALIEMARK *mark, int32_t anticipation, int32_t dt, int32_t *out) {
    // The mark is in world units and so is Ball.vel, so the prediction has to be added before the
    // point is turned into goalkeeper space.
    for (int32_t k = 0; k < 3; ++k) out[k] = mark->where[k];
    if (anticipation >= 1 && dt >= 1) addPrediction(anticipation, dt, out);
    toSpace(goalie, out, out);
}

// The same with the anticipation read from the key (a string literal).
void predicted(const PLAYER *goalie, const GOALIEMARK *mark, const char *key, int32_t *out) {
    gtask_predictBallPosition(goalie, mark, VAR_getIntFixed(key), out);
    toSpace(goalie, out, out);
}

const VORONOISITE *siteOf(const PLAYER *player) {
    const VORONOI &v = *SPATIAL_diagram(VORONOI_OUTFIELD);
    // Passing these tests means the site belongs to this player and has a first edge, so callers
    // can start walking its edges at once. An unclosed diagram or a stale index gives null, which
    // they treat as a player without a cell.
    if (!player || v.state != VORONOI_CLOSED || !v.sites) return nullptr;
    const int32_t s = SPATIAL_siteIndex(player, VORONOI_OUTFIELD);
    if (s < 0 || s >= v.siteCount || v.sites[s].owner != player || v.sites[s].firstEdge == VORONOI_NONE) return nullptr;
    return &v.sites[s];
}

}  // namespace

int32_t GOALIEKEY_feet(const char *key) { return VAR_getIntFixed(key) * 16; }
// Adding 180, half the divisor, rounds to the nearest step for keys that aren't negative: 90
// degrees gives 256, and 60 gives 171 rather than 170.
int32_t GOALIEKEY_angle(const char *key) { return (VAR_getIntFixed(key) * 1024 + 180) / 360; }

void gtask_markWhoWhereWhen(const PLAYER *, GOALIEMARK *mark) {
    // A player on the ball outranks any predicted receiver. With neither, the mark is the ball
    // itself with no owner, which gtask_positionVsMark handles like a team-mate's ball when it is
    // near his goal.
    if (Ball.possessor) {
        *mark = GOALIEMARK{Ball.possessor, {Ball.pos[0], Ball.pos[1], Ball.pos[2]}, 0};
    } else if (GOALIEDATA_IsPredictedBallReceiveValid()) {
        // The receive time is on the game timer's clock, so the current timer is taken off to
        // leave the ticks still to go.
        const int32_t *p = GOALIEDATA_GetPredictedBallReceiveLocation();
        *mark = GOALIEMARK{GOALIEDATA_GetPredictedBallReceivePlayer(), {p[0], p[1], p[2]},
                           GOALIEDATA_GetPredictedBallReceiveTime() - GAMETIME_getTimer()};
    } else {
        *mark = GOALIEMARK{nullptr, {Ball.pos[0], Ball.pos[1], Ball.pos[2]}, 0};
    }
}

void gtask_predictBallPosition(const PLAYER *goalie, const GOALIEMARK *mark, int32_t anticipation, int32_t *out) {
    for (int32_t k = 0; k < 3; ++k) out[k] = mark->where[k];
    if (anticipation < 1) return;
    const int32_t dt = predictionTicks(goalie, mark);
    if (dt >= 1) addPrediction(anticipation, dt, out);
}

void gtask_playMyLine(const PLAYER *goalie, const GOALIEMARK *mark, int32_t lineDistance, int32_t *out) {
    int32_t p[3], q[3];
    // Both points look the same ticks ahead: they are counted once.
    const int32_t toTarget = VAR_getIntFixed("TARGET_ANTICIPATION"), toAnchor = VAR_getIntFixed("ANCHOR_ANTICIPATION");
    // With both anticipations below 1 neither point would be moved, so the tick count isn't worked
    // out and 0 stands in for it.
    const int32_t dt = toTarget >= 1 || toAnchor >= 1 ? predictionTicks(goalie, mark) : 0;
    predicted(goalie, mark, toTarget, dt, p);
    predicted(goalie, mark, toAnchor, dt, q);
    // p is the point the line runs towards, while q serves just to choose the anchor. The angle is
    // 256 with the ball straight in front of goal and falls towards 0 as it nears the goal line
    // out wide.
    const int32_t a = intatan(Field.halfLength - q[2], std::abs(q[0]));
    int32_t w = GOALIEKEY_feet("ANCHOR_WIDTH") / 2;
    const int32_t m = GOALIEKEY_angle("ANCHOR_MAX_BALL_ANGLE");
    // a never exceeds a quarter turn, so 256 - m is not 0 here.
    if (a > m) w = (256 - a) * w / (256 - m);
    // The offset takes the sign of the ball's x, which puts the anchor on the ball's side of the
    // goal.
    if (q[0] < 0) w = -w;
    const int32_t anchor[3] = {w, 0, Field.halfLength};
    GOALIEMATH_pointOnLine(anchor, p, lineDistance * 16, 0, out);
}

int32_t gtask_isInDeadZone(const int32_t *m) {
    const int32_t x = std::abs(m[0]);
    if (x <= GOALIEKEY_feet("DEADZONE_X") || m[2] >= Field.halfLength) return 0;
    // The limit is the angle of a line that rises DEADZONE_Z from the goal line over half the
    // pitch width. The early return above has already dealt with a mark on or behind the goal
    // line, so the second argument here is positive.
    return intatan(x, Field.halfLength - m[2]) > 256 - intatan(GOALIEKEY_feet("DEADZONE_Z"), Field.halfWidth);
}

int32_t gtask_positionVsMark(PLAYER *goalie, const GOALIEMARK *mark, int32_t *destination) {
    int32_t m[3], k[3], d[3] = {0, 0, 0};
    toSpace(goalie, mark->where, m);
    toSpace(goalie, PLAYER_position(goalie), k);
    // z runs from the centre spot, so a sixth of the length either way bounds the middle third.
    // Below -third the ball is in the third farthest from his goal.
    const int32_t third = Field.length / 6, L = Field.halfLength;
    const bool mate = teamMate(goalie, mark->who);
    int32_t code = GKCODE_PLACE;
    bool charge = false;
    // A human's request goes before every positional rule, unless a team-mate has or is getting
    // the ball. The predicted point is already in world units, so it is written out directly and
    // skips the conversion at the end.
    if (GOALIE_getChargePad(goalie) && !mate) {
        gtask_predictBallPosition(goalie, mark, VAR_getIntFixed("TARGET_ANTICIPATION"), d);
        keepInPitch(d);
        d[1] = 0;
        for (int32_t i = 0; i < 3; ++i) destination[i] = d[i];
        return GKCODE_HUMANCHARGE;
    }
    if (m[2] < -third) {
        gtask_playMyLine(goalie, mark, VAR_getIntFixed("FARTHIRD_LINEDISTANCE"), d);
    } else if (m[2] <= third) {
        gtask_playMyLine(goalie, mark, VAR_getIntFixed("MIDDLETHIRD_LINEDISTANCE"), d);
    } else if (gtask_isInDeadZone(m)) {
        // Near a tight angle he leaves the line rule and takes a fixed spot 16 units outside the
        // post on the ball's side, 32 in front of the goal line.
        d[0] = m[0] > 0 ? Field.goalHalfWidth + 16 : -(Field.goalHalfWidth + 16);
        d[2] = L - 32;
    } else if (mate || !mark->who) {
        gtask_playMyLine(goalie, mark, VAR_getIntFixed("NEARTHIRD_LINEDISTANCE"), d);
    } else {
        const int32_t maxW = GOALIEKEY_feet("CHARGE_MAX_BOX_WIDTH"), maxL = GOALIEKEY_feet("CHARGE_MAX_BOX_LENGTH");
        const bool inMax = GOALIEMATH_isInBox(1, m, maxW, maxL) != 0;
        const int64_t range = GOALIEKEY_feet("CHARGE_ALWAYS_RANGE");
        // Three ways lead to a charge: the mark is inside the inner box, he is inside the outer
        // box with the mark in range, or the mark is inside the outer box and its player passes
        // the threat test. The costlier cell walk comes last and runs when the first two fail.
        // mark->who is not null in this branch.
        charge = GOALIEMATH_isInBox(1, m, GOALIEKEY_feet("CHARGE_ALWAYS_BOX_WIDTH"),
                                    GOALIEKEY_feet("CHARGE_ALWAYS_BOX_LENGTH")) ||
                 (GOALIEMATH_isInBox(1, k, maxW, maxL) && GOALIEMATH_GetSqDist(k, m) <= range * range) ||
                 (inMax && gtask_isChargeableAttacker(mark->who));
        if (charge) {
            predicted(goalie, mark, "TARGET_ANTICIPATION", d);
            code = GKCODE_CHARGE;
        } else {
            gtask_playMyLine(goalie, mark, VAR_getIntFixed("NEARTHIRD_LINEDISTANCE"), d);
        }
    }
    if (!charge) {
        // The order ranks the codes: a point more than 480 units nearer his goal line than he is
        // wins, then hurry, which is given however close he already is. Move needs at least 48
        // units, since 48 squared is 2304.
        const bool held = Ball.possessor && Ball.possessor->team == goalie->team;
        if (d[2] - k[2] > 480) code = GKCODE_FAROUT;
        else if (!held && m[2] >= -third) code = GKCODE_HURRY;
        else if (GOALIEMATH_GetSqDist(k, d) > 2303) code = GKCODE_MOVE;
    }
    toSpace(goalie, d, destination);
    return code;
}

int32_t gtask_ownsNetWidth(const PLAYER *player, int32_t width) {
    const VORONOISITE *site = siteOf(player);
    if (!site) return 0;
    const VORONOI &v = *SPATIAL_diagram(VORONOI_OUTFIELD);
    // A player at end 1 defends the line at +halfLength, so the one he attacks is at -halfLength.
    const int32_t lineZ = player->side && player->side->end == 1 ? -Field.halfLength : Field.halfLength;
    uint8_t e = site->firstEdge;
    // The count bounds the walk even if the edge chain never gets back to its start.
    for (int32_t n = 0; n < v.edgeCount; ++n) {
        const VORONOIEDGE &edge = v.edges[e];
        const VORONOIVERTEX &a = v.vertices[edge.start], &b = v.vertices[edge.end];
        // Both ends on the line mean this edge is the cell's share of it. For a width of 128, an
        // edge from -20 to 100 is cut to -20 to 64 and gives 84; one wholly outside the band gives
        // 0.
        if (a.zi == lineZ && b.zi == lineZ) {
            const int32_t lo = std::max<int32_t>(std::min(a.xi, b.xi), -width / 2);
            const int32_t hi = std::min<int32_t>(std::max(a.xi, b.xi), width / 2);
            return hi > lo ? hi - lo : 0;
        }
        e = edge.next;
        if (e == site->firstEdge || e == VORONOI_NONE) break;
    }
    return 0;
}

int32_t gtask_isChargeableAttacker(const PLAYER *attacker) {
    const int32_t width = GOALIEKEY_feet("THREAT_WIDTH");
    // An attacker without a usable cell has a width of 0 and so fails here for any primary width
    // of 0 or more.
    if (gtask_ownsNetWidth(attacker, width) <= GOALIEKEY_feet("PRIMARY_THREAT_WIDTH")) return 0;
    const int32_t secondary = GOALIEKEY_feet("SECONDARY_THREAT_WIDTH");
    // A secondary width of 0 or less switches the team-mate test off.
    if (secondary <= 0) return 1;
    const VORONOISITE *site = siteOf(attacker);
    if (!site) return 1;
    const VORONOI &v = *SPATIAL_diagram(VORONOI_OUTFIELD);
    uint8_t e = site->firstEdge;
    for (int32_t n = 0; n < v.edgeCount; ++n) {
        const VORONOIEDGE &edge = v.edges[e];
        // The face across an edge's twin is the neighbouring cell, and its index is used as the
        // site index. A neighbour from the attacker's team with enough of the goal line stops the
        // charge, because he could shoot if the goalkeeper left to meet the attacker.
        if (edge.twin != VORONOI_NONE) {
            const uint8_t face = v.edges[edge.twin].face;
            const PLAYER *p = face < v.siteCount ? v.sites[face].owner : nullptr;
            if (p && p != attacker && p->team == attacker->team && gtask_ownsNetWidth(p, width) > secondary) return 0;
        }
        e = edge.next;
        if (e == site->firstEdge || e == VORONOI_NONE) break;
    }
    return 1;
}

int64_t GOALIEMATH_GetSqDist(const int32_t *a, const int32_t *b) {
    // The sums are 64-bit, and comparing squares spares callers a root: a limit of 160 is tested
    // as 25600.
    const int64_t dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
    return dx * dx + dy * dy + dz * dz;
}

void GOALIEMATH_pointOnLine(const int32_t *a, const int32_t *b, int32_t d, int32_t mode, int32_t *out) {
    const int32_t dx = b[0] - a[0], dz = b[2] - a[2], len = inthypot(dx, dz), y = a[1];
    if (len < 1) {
        out[0] = a[0], out[1] = y, out[2] = a[2];
        return;
    }
    // From (0, 0) to (30, 40) the length is 50, so d = 10 gives (6, 8) in mode 0, (24, 32) in mode
    // 1 and (3, 4) in mode 2. d isn't clamped, so the point can fall outside the segment.
    int64_t num = d, den = len;
    if (mode == 1) num = len - d;
    else if (mode == 2) den = 100;
    // Products of 15-bit offsets and a 16-bit share fit 32 bits, and their
    // quotient is the same taken there.
    const auto fits = [](int64_t v, int32_t bits) { return v > -(int64_t{1} << bits) && v < (int64_t{1} << bits); };
    if (fits(dx, 15) && fits(dz, 15) && fits(num, 16)) {
        const int32_t n = static_cast<int32_t>(num), q = static_cast<int32_t>(den);
        out[0] = a[0] + dx * n / q;
        out[2] = a[2] + dz * n / q;
    } else {
        out[0] = a[0] + static_cast<int32_t>(dx * num / den);
        out[2] = a[2] + static_cast<int32_t>(dz * num / den);
    }
    out[1] = y;
}

int32_t GOALIEMATH_intersectLines(const int32_t *a1, const int32_t *a2, const int32_t *b1, const int32_t *b2,
                                  int32_t *out) {
    const auto slope = [](const int32_t *p, const int32_t *q) {
        const float dx = static_cast<float>(q[0] - p[0]);
        // A line of constant x gets a very steep slope in place of a division by zero. Two such
        // lines compare equal below and count as parallel.
        return dx == 0.0f ? 1e8f : static_cast<float>(q[2] - p[2]) / dx;
    };
    const float ma = slope(a1, a2), mb = slope(b1, b2);
    if (ma == mb) return 0;
    // Sets the two line equations equal and solves for x. The lines are endless, so the cut may
    // lie outside both pairs of points; the casts then drop the fraction.
    const float x = (ma * static_cast<float>(a1[0]) - mb * static_cast<float>(b1[0]) + static_cast<float>(b1[2]) -
                     static_cast<float>(a1[2])) /
                    (ma - mb);
    const float z = ma * (x - static_cast<float>(a1[0])) + static_cast<float>(a1[2]);
    out[0] = static_cast<int32_t>(x);
    out[1] = 0;
    out[2] = static_cast<int32_t>(z);
    return 1;
}

void GOALIEMATH_getFacingVector(const PLAYER *player, int32_t *out) {
    const int32_t facing = player && player->actor ? player->actor->facing : 0;
    intsincos(facing, &out[0], &out[2]);
    out[1] = 0;
}

int32_t GOALIEMATH_OpponentCloseOrInFront(const PLAYER *goalie) {
    const TEAM *opp = goalie && goalie->side ? goalie->side->opponent : nullptr;
    if (!opp) return 0;
    int32_t k[3];
    toSpace(goalie, PLAYER_position(goalie), k);
    int32_t result = 0;
    for (uint32_t i = 0; i < opp->playerCount && i < TEAM_PLAYERS; ++i) {
        const PLAYER *o = opp->roster[i];
        if (!o || !o->actor) continue;
        int32_t p[3];
        toSpace(goalie, PLAYER_position(o), p);
        const int32_t ahead = k[2] - p[2];
        // An opponent in front settles the answer at once. One who is merely near is noted and the
        // loop goes on, since a later player may still be in front.
        if (std::abs(p[0] - k[0]) < 160 && ahead > 0 && ahead < 320) return 1;
        if (GOALIEMATH_GetSqDist(PLAYER_position(goalie), PLAYER_position(o)) < 25600) result = 2;
    }
    return result;
}
