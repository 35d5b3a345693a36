// The computer's aggressive tackle (see aggressive.h).
#include "cmn/src/ai/ptact/aggressive.h"

#include <cstdlib>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ptact/breakaway.h"
#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ai/ptask/defend/tackle.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/ai/tact/tact.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/mathematics/planar.h"

// Decides whether a computer side commits a defender to a sliding tackle on the ball's possessor.
// TACTIC_considerAggressiveTackle passes the match-state gates and the random draw first, then the
// positional ones, and returns 0 at the first that fails. On success it writes the tackle into the
// chosen defender and stores the tick here, which blocks another for 90 ticks.
int32_t gCPUprevAggressiveTackleTime;

namespace {

constexpr int32_t SLIDING_TACKLE_TASK = 34;

int32_t rough(const int32_t *a, const int32_t *b) { return roughhypot(b[0] - a[0], b[2] - a[2]); }

// The outfield player of the side nearest the point, if nearer than 2000.
PLAYER *nearestOutfield(const TEAM &side, const int32_t *point) {
    // Slot 0 is skipped, and on equal distances the lower slot stays chosen.
    PLAYER *best = nullptr;
    int32_t bestDist = 2000;
    for (uint32_t i = 1; i < side.playerCount && i < TEAM_PLAYERS; ++i) {
        PLAYER *p = side.roster[i];
        if (!p) continue;
        const int32_t d = rough(PLAYER_position(p), point);
        if (d < bestDist) bestDist = d, best = p;
    }
    return best;
}

// Whether the side's discipline allows a tackle at this point of the match.
bool disciplined(const STATSSIDE &s, float f) {
    // Bookings count in both numbers. At 0.5 of the match one foul still passes but one booking
    // does not; from 0.7 one booking and one foul pass, while three in total never do.
    const uint32_t b = s.bookings, n = s.bookings + s.fouls;
    if (f < 0.45f && n != 0) return false;
    if (f < 0.7f && !(n < 2 && b == 0)) return false;
    return n < 3 && b < 2;
}

// The third of the pitch a side attacks into.
bool inAttackingThird(const PLAYER *p) {
    // Measured from the centre, so a sixth of the length is where the last third begins: with a
    // length of 6000, from 1000 to 3000.
    const int32_t z = PLAYER_position(p)[2], third = Field.length / 6;
    return p->side && p->side->end == 0 ? z > third : z < -third;
}

}  // namespace

// Adds to both counters without clearing them, so the caller must zero them. Only z matters, and
// the player himself counts as an attacker if he is nearer the line than the point.
void TACTIC_getNumDefAttRough(const PLAYER *player, const int32_t *point, int32_t *defenders, int32_t *attackers) {
    const TEAM &own = Team[player->team & 1], &other = Team[(player->team & 1) ^ 1];
    const int32_t g = own.end == 0 ? Field.halfLength : -Field.halfLength;
    const int32_t dz = std::abs(point[2] - g);
    const auto nearer = [g, dz](const TEAM &t) {
        int32_t n = 0;
        for (uint32_t i = 1; i < t.playerCount && i < TEAM_PLAYERS; ++i)
            if (t.roster[i] && std::abs(PLAYER_position(t.roster[i])[2] - g) < dz) ++n;
        return n;
    };
    *defenders += nearer(other);
    if (own.playerCount >= 2) *attackers += nearer(own);
}

int32_t TACTIC_considerAggressiveTackle() {
    const int32_t r = AIMATH_randNumInRange(0, 100);
    const int32_t now = GAMETIME_getTimer();
    PLAYER *P = Ball.possessor;
    // No tackle on a goalkeeper or on a ball at height 17 or more.
    if (now - gCPUprevAggressiveTackleTime < 90 || !P || P->role == 0 || Ball.pos[1] >= 17) return 0;
    const int32_t side = P->team & 1, other = side ^ 1;
    const TEAM &D = Team[other];
    const int32_t d = AIstats.goals[other] - AIstats.goals[side];
    if (D.humanCount != 0 || std::abs(d) >= 3) return 0;
    const float f = GAME_matchFraction();
    if (D.playerCount < 10 || f < 0.3f) return 0;
    if (!disciplined(AIstats.team[other], f)) return 0;
    // A draw below 80 never tackles (nor does a break-away, taken only on a
    // draw of 30 or less): the searches below change nothing and are passed by.
    if (r < 80) return 0;
    DISTANGLE record{};
    if (TACTIC_onBreakAway(P, &record)) return 0;
    int32_t cD = 0, cA = 0;
    TACTIC_getNumDefAttRough(P, Ball.pos, &cD, &cA);
    const int32_t *touch = DRIBBLE_getNextTouchCoord(P);
    // Picked by the carrier's next touch, not by where he stands now.
    PLAYER *T = nearestOutfield(D, touch);
    if (!T || STATS_isPlayerYellowCarded(T)) return 0;
    const int32_t *tp = PLAYER_position(T), *pp = PLAYER_position(P);
    // Against a carrier wide of 1056 the defender must be at least 20 farther from the halfway
    // line: for a carrier at z 1500, at 1520 or beyond.
    if (std::abs(tp[2]) < std::abs(pp[2]) + 20 && std::abs(pp[0]) > 1056) return 0;
    // Also refused when opponents outnumber the carrier's team-mates ahead of the ball, or when
    // the carrier is in the penalty box at the defenders' end.
    if (cD > cA || inAttackingThird(T) || FIELD_inSpecifiedPenaltyBox(D.end, pp)) return 0;
    const int32_t toBall = rough(tp, Ball.pos);
    if (toBall < 101 || toBall > 149) return 0;
    // The target and kind are stored before the task is set, so they are in place when it starts.
    T->tacklee = P, T->tackleKind = TACKLEKIND_SLIDE;
    gCPUprevAggressiveTackleTime = now;
    PLAYERTASK_setTask(T, SLIDING_TACKLE_TASK, 1, 0, 0, 0);
    return 1;
}
