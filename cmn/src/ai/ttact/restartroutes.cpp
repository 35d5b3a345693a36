// The attacking free kick's route table (see restart.h).
#include <cstdlib>
#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ttact/restart.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/mathematics/planar.h"
#include "core/intmath.h"

// Fills the shared DummyRoutes table with candidate points for an attacking free kick.
// setFreeKickRoutes writes three fixed points, then three that depend on how close to the goal
// line the ball lies, and blanks entry 6. The first six go through setRoute, which pushes a point
// outward when it is too near the ball, so Ball and Field must be current before the call.
FKROUTE DummyRoutes[FKROUTE_COUNT];

namespace {

enum { TEN_YARDS = 480, ROUTE_STEP = 48, FAN_REACH = 624, ANGLE_HALF = 512 };

void setRoute(int32_t index, int32_t x, int32_t z, int8_t kind) {
    FKROUTE &r = DummyRoutes[index];
    r = FKROUTE{};
    r.x = x;
    r.z = z;
    r.kind = kind;
    _ensure10YardsAway(&r);
}

// Brings an angle into -512..511, with 1024 to the full circle: 700 becomes -324.
int32_t foldAngle(int32_t a) {
    a &= 1023;
    return a >= ANGLE_HALF ? a - 1024 : a;
}

}  // namespace

void _ensure10YardsAway(FKROUTE *route) {
    if (!route) return;
    // Scales the point away from the pitch centre, not from the ball, so it may pass closer to the
    // ball before it clears 480 units. Truncation stalls small values, since 19 * 1.05 gives 19
    // again, and the test below ends the loop then.
    while (inthypot(route->x - Ball.pos[0], route->z - Ball.pos[2]) < TEN_YARDS + 1) {
        if (route->x == 0 && route->z == 0) return;
        const int32_t x = static_cast<int32_t>(static_cast<float>(route->x) * 1.05f);
        const int32_t z = static_cast<int32_t>(static_cast<float>(route->z) * 1.05f);
        if (x == route->x && z == route->z) return;  // too near the centre spot to move on
        route->x = x;
        route->z = z;
    }
}

void setFreeKickRoutes(int32_t side, int32_t end) {
    (void)side;
    const int32_t bx = Ball.pos[0], bz = Ball.pos[2];
    // Puts routes 0 to 2 on the flank away from the ball: at x = -700, sx is 1 and route 0 gets x
    // = 480.
    const int32_t sx = bx < 0 ? 1 : -1;
    const int32_t sz = Field.goalLineZ[end & 1] <= 0 ? 1 : -1;
    const int32_t h = Field.halfLength;
    setRoute(0, 480 * sx, 2240 * sz, FKROUTE_KINDC);
    setRoute(1, 640 * sx, 2112 * sz, FKROUTE_KINDC);
    setRoute(2, 800 * sx, 2240 * sz, FKROUTE_KINDC);
    if (std::abs(bz) > h - Field.boxDepth) {
        const int32_t s = h - Field.spotDist;
        const int32_t p = Field.penaltySpot0[0];
        // Each draw is 0 to 2, so the offsets are 96, 144 or 192 units.
        const int32_t r3 = static_cast<int32_t>(simrand() % 3);
        setRoute(3, -p * sx, (s - (r3 + 2) * ROUTE_STEP) * sz, 0);
        const int32_t r4 = static_cast<int32_t>(simrand() % 3);
        setRoute(4, (-p - (r4 + 2) * ROUTE_STEP) * sx, s * sz, 0);
        const int32_t r5 = static_cast<int32_t>(simrand() % 3);
        setRoute(5, ((r5 + 2) * ROUTE_STEP - p) * sx, s * sz, 0);
    } else {
        const int32_t goal[3] = {0, 0, Field.goalLineZ[(end & 1) ^ 1]};
        DISTANGLE rec{};
        const int32_t a = GetRoughDistAngle(Ball.pos, goal, &rec);
        static const int32_t degrees[3] = {-16, 16, -21};
        for (int32_t i = 0; i < 3; ++i) {
            int32_t at[3] = {0, 0, 0};
            // The integer division turns -16, 16 and -21 degrees into -45, 46 and -59 angle units.
            addpolarcoordxz(Ball.pos, FAN_REACH, foldAngle(a + (degrees[i] * 1024 + 180) / 360), at);
            setRoute(3 + i, at[0], at[2], 0);
        }
    }
    DummyRoutes[6] = FKROUTE{};
}
