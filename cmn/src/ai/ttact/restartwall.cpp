// The free-kick wall of the defending side (see restart.h).
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/outof/restartanim.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/ttact/restart.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/mathematics/planar.h"

namespace {

// Builds the defending side's wall at a free kick. TEAM_setupwall picks the post to cover, derives
// the wall's size from the ball's position, lays the spots out across the line from ball to post
// and sends the nearest players there. The result lives in the wall record inside Game, which
// GAME_wall and GAME_wallMiddle read, and in the players' INWALL flags. handOverPads runs last
// because it sorts controllers by those flags.
enum {
    TASK_WALL = 17,
    POST_X = 192,
    CENTRAL_X = 900,
    WALL_REACH = 3216,
    WALL_DISTANCE = 480,
    WALL_SPACING = 32,
    WALL_SHIFT = 16,
    EVENT_WALLMEMBER = 155,
    QUARTER = 256,
};
constexpr float WALL_MAXDEPTH = 2572.8f;

// Half axes squared of the ellipses around the penalty-area line inside
// which a wall of 5, 4 and 3 (or 2) stands.
struct ELLIPSE {
    float xx, zz;
};
constexpr ELLIPSE SIZE5 = {2382947.75f, 335102.06f};
constexpr ELLIPSE SIZE4 = {3479269.5f, 810864.19f};
constexpr ELLIPSE SIZE3 = {4782444.5f, 1493479.75f};

// x is measured from the pitch's long axis and z from the penalty-area line, both squared as
// integers before the conversion.
bool inside(const ELLIPSE &e, int32_t x, int32_t z) {
    const float fx = static_cast<float>(x * x);
    const float fz = static_cast<float>(z * z);
    return fx / e.xx + fz / e.zz <= 1.0f;
}

// 1 for the post at x = +192.
int32_t choosePost(const TEAM &t, const int32_t *r) {
    int32_t plus;
    // From a central position the taker's foot decides, and a missing taker or record counts as
    // right-footed; the answer flips for end 1. A right-footer facing end 1 thus gives 0, the post
    // at x = -192. From wide positions the post on the ball's side is covered.
    if (std::abs(r[0]) < CENTRAL_X) {
        const PLAYER *taker = Game.setPieceTaker;
        const bool leftFooted = taker && taker->dbPlayer && taker->dbPlayer->foot == 1;
        plus = leftFooted ? 0 : 1;
        if (t.end == 1) plus ^= 1;
    } else {
        plus = r[0] > 0 ? 1 : 0;
    }
    return plus;
}

int32_t wallSize(const TEAM &t, const int32_t *r, int32_t goalZ) {
    const int32_t depth = std::abs(r[2] - goalZ);
    if (static_cast<float>(depth) > WALL_MAXDEPTH) return 0;
    if (depth < Field.boxDepth) return 2;
    const int32_t boxLine = t.end == 0 ? goalZ + Field.boxDepth : goalZ - Field.boxDepth;
    const int32_t x = r[0], z = r[2] - boxLine;
    // The ellipses are nested, so the smallest must be tried first. A ball at x = 0 and 1000 units
    // from the box line gives about 2.98 for SIZE5, 1.23 for SIZE4 and 0.67 for SIZE3, so only the
    // last one holds it.
    if (inside(SIZE5, x, z)) return 5;
    if (inside(SIZE4, x, z)) return 4;
    if (inside(SIZE3, x, z)) return std::abs(r[2]) < Field.boxHalfWidth ? 3 : 2;
    return 1;
}

bool humanDriven(const PLAYER *p) { return p->pad != nullptr; }

// Human controllers leave the wall; then the side's n-th controller goes
// to the first wall member without one.
void handOverPads(TEAM &t) {
    if (t.humanCount < 1) return;
    // The turn advances on every call for a side with humans, so successive walls go to successive
    // controllers.
    const int32_t n = t.padTurn++;
    AIPAD *pad = AIPAD_getNthPad(n, t.index);
    const int32_t count = RESTART_playerCount(&t);
    // Searches the roster afresh for each hand-over, as the previous one may have given the
    // earlier choice a controller. With nobody free the member keeps his.
    auto firstFree = [&]() -> PLAYER * {
        for (int32_t i = 0; i < count; ++i) {
            PLAYER *p = t.roster[i];
            if (p && !(p->flags & PLAYERFLAG_INWALL) && !humanDriven(p)) return p;
        }
        return nullptr;
    };
    for (int32_t i = 0; i < count; ++i) {
        PLAYER *m = t.roster[i];
        if (!m || !(m->flags & PLAYERFLAG_INWALL) || !humanDriven(m)) continue;
        if (PLAYER *to = firstFree()) PLAYER_movepad(m, to, 0);
    }
    if (!pad) return;
    PLAYER *holder = nullptr;
    PLAYER *member = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        PLAYER *p = t.roster[i];
        if (!p) continue;
        if (!holder && p->pad == pad) holder = p;
        if (!member && (p->flags & PLAYERFLAG_INWALL) && !humanDriven(p)) member = p;
    }
    if (holder && member) PLAYER_movepad(holder, member, 0);
}

}  // namespace

GAMEWALL *GAME_wall() { return reinterpret_cast<GAMEWALL *>(Game.wall); }

// Integer halves round toward zero, so ends at -5 and -2 give -3.
void GAME_wallMiddle(int32_t *out) {
    const GAMEWALL *w = GAME_wall();
    out[0] = (w->end1[0] + w->end2[0]) / 2;
    out[1] = 0;
    out[2] = (w->end1[2] + w->end2[2]) / 2;
}

void TEAM_setupwall(TEAM *team) {
    if (!team) return;
    TEAM &t = *team;
    const int32_t count = RESTART_playerCount(&t);
    // Marks from an earlier wall must go first, since handOverPads treats each flagged player as a
    // current member.
    for (int32_t i = 0; i < count; ++i)
        if (t.roster[i]) t.roster[i]->flags &= ~PLAYERFLAG_INWALL;
    const int32_t *r = Ball.restartPos;
    const int32_t goalZ = Field.goalLineZ[t.end & 1];
    const int32_t plus = choosePost(t, r);
    if (plus) Game.flags |= GAMEFLAG_WALLTOGGLE;
    else Game.flags &= ~GAMEFLAG_WALLTOGGLE;
    GAMEWALL &w = *GAME_wall();
    // Resets the members and the count, which the placement loop below only adds to.
    w = GAMEWALL{};
    w.size = wallSize(t, r, goalZ);
    if (w.size == 0) return;
    const int32_t post[3] = {plus ? POST_X : -POST_X, 0, goalZ};
    DISTANGLE rec{};
    if (getroughdist(r, post, &rec) > WALL_REACH) return;
    const int32_t a = GetRoughDistAngle(r, post, &rec);
    int32_t ref[3] = {0, 0, 0};
    addpolarcoordxz(r, WALL_DISTANCE, a, ref);
    int32_t u[3] = {0, 0, 0};
    // One step between neighbours, 32 units at a right angle to the line from ball to post.
    polarcoordxz(WALL_SPACING, a - QUARTER, u);
    const int32_t span = w.size > 1 ? w.size - 1 : 1;
    // Half the wall's width. Doubling it again below can lose a unit: a step of 31 over three gaps
    // is 93, but the end lies 92 away.
    const int32_t h[2] = {(u[0] * span) >> 1, (u[2] * span) >> 1};
    const bool caseOne = (plus && t.end == 0) || (!plus && t.end == 1);
    int32_t spots[WALL_MAXSIZE][3];
    int32_t slots[WALL_MAXSIZE];
    // Both cases start 16 units to one side of the line to the post and extend across it, in
    // opposite directions. Slots are reversed here so that slot 0 and end1 lie at the a + QUARTER
    // end in either case.
    if (caseOne) {
        addpolarcoordxz(ref, WALL_SHIFT, a - QUARTER, ref);
        for (int32_t k = 0; k < w.size; ++k) {
            spots[k][0] = ref[0] - k * u[0];
            spots[k][2] = ref[2] - k * u[2];
            slots[k] = w.size - 1 - k;
        }
        w.end1[0] = ref[0] - 2 * h[0];
        w.end1[2] = ref[2] - 2 * h[1];
        w.end2[0] = ref[0];
        w.end2[2] = ref[2];
    } else {
        addpolarcoordxz(ref, WALL_SHIFT, a + QUARTER, ref);
        for (int32_t k = 0; k < w.size; ++k) {
            spots[k][0] = ref[0] + k * u[0];
            spots[k][2] = ref[2] + k * u[2];
            slots[k] = k;
        }
        w.end1[0] = ref[0];
        w.end1[2] = ref[2];
        w.end2[0] = ref[0] + 2 * h[0];
        w.end2[2] = ref[2] + 2 * h[1];
    }
    // k moves on only when a player was found, while tries bounds the loop when the search keeps
    // failing; the wall may then hold fewer men than its size. Spot 0, the one by the line to the
    // post, gets first choice.
    for (int32_t k = 0, tries = 0; k < w.size && tries < count; ++tries) {
        spots[k][1] = 0;
        PLAYER *p = destination_closest_to(spots[k], &t, 0, nullptr);
        if (!p) continue;
        RESTART_sendPlayerEvent(EVENT_WALLMEMBER, p);
        w.members[slots[k]] = p;
        ++w.count;
        PLAYERTASK_setTask(p, TASK_WALL, 0, 1, slots[k], 0);
        // EXCLUDED marks a man as taken for the rest of this loop and is lifted right after it,
        // whereas INWALL stays.
        p->flags |= PLAYERFLAG_EXCLUDED | PLAYERFLAG_INWALL;
        if (p->actor) _ACTOR_setPrimaryDest__X(p->actor, spots[k]);
        ++k;
    }
    for (PLAYER *m : w.members)
        if (m) m->flags &= ~PLAYERFLAG_EXCLUDED;
    handOverPads(t);
    Game.flags |= GAMEFLAG_WALL;
}
