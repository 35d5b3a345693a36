// Team control per tick: the side's full refresh, its players' timers and
// task re-evaluation, and the run of every player's control (see ttact.h).
#include <algorithm>
#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/goalie/goalie.h"
#include "cmn/src/ai/ptask/player/playercontrol.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/ttact/ttact.h"
#include "cmn/src/mathematics/planar.h"
#include "core/calllog.h"

namespace {

// Keeps each side's shared facts up to date and drives its players. TEAM_control refreshes the
// facts on the side's turn, fills missing end men, advances timers, lets flagged players choose
// tasks and renews the offside warning. TEAM_runPlayerTasks then runs each player's own control on
// the results. The TEAM records carry everything between the two passes.
enum { HIGH_BALL = 121, CHASER_SWITCH = 129 };

TEAM *sideRecord(int32_t side) { return side == 0 || side == 1 ? &Team[side] : nullptr; }

// With always set both men are searched again; otherwise only an empty field is filled, which
// keeps the ticks between full refreshes cheap.
void fillEndMen(TEAM &t, bool always) {
    if (always || !t.lastMan)
        t.lastMan = player_closest_to_z_including_injured(TEAM_goalLineZ(t.end), &t, 255);
    if (always || !t.mostAdvanced)
        t.mostAdvanced = player_closest_to_z_including_injured(TEAM_goalLineZ(t.end ^ 1), &t, 255);
}

int32_t apart(const PLAYER *a, const PLAYER *b) {
    const int32_t *pa = PLAYER_position(a), *pb = PLAYER_position(b);
    return roughhypot(pb[0] - pa[0], pb[2] - pa[2]);
}

// The order matters: DetermineBallPlayer reads the chaser and defender chosen here, and
// TEAM_attack reads the end men, the chaser and the ball player. A defender from an earlier
// refresh stays if no new one is found.
void refresh(TEAM &t) {
    fillEndMen(t, true);
    int32_t point[3];
    TEAM_getBallPoint(point);
    t.seeker = seeker_closest_to(point, &t, 255);
    if (!t.seeker) t.seeker = player_closest_to_including_injured(point, &t, 255, nullptr);
    PLAYER *candidate = seeker_closest_to(point, &t, 0);
    if (!candidate) candidate = t.seeker;
    // Keeps the present chaser while the candidate is close to him, so the role does not flicker
    // between neighbours: at 100 units apart he stays, at 129 he is replaced.
    if (!t.chaser) t.chaser = candidate;
    else if (candidate && candidate != t.chaser && apart(candidate, t.chaser) >= CHASER_SWITCH) t.chaser = candidate;
    PLAYER *defender = defender_closest_to_ball(&t, 0);
    if (!defender) defender = player_closest_to_including_injured(point, &t, 0, nullptr);
    if (defender) t.defender = defender;
    t.ballPlayer = DetermineBallPlayer(&t);
    if (TEAM_attack(&t)) t.flags |= TEAMFLAG_ATTACKING;
    else t.flags &= ~TEAMFLAG_ATTACKING;
}

}  // namespace

void TEAM_getBallPoint(int32_t *out) {
    if (std::max(Ball.pos[1], Ball.peakHeight) >= HIGH_BALL) {
        const int32_t t = BALL_getForecastTime(0);
        // With a forecast time of 40 the forecast point holds up to clock 19; from 20 on the
        // landing point is used. A time of zero or less also falls through to it.
        if (t > 0 && Ball.forecastClock < t / 2) {
            std::memcpy(out, BALL_getForecastPosition(0), 3 * sizeof(int32_t));
            return;
        }
    }
    std::memcpy(out, Ball.landingPos, 3 * sizeof(int32_t));
}

// May return null when the side has no defender or chaser yet; team itself must not be null.
PLAYER *DetermineBallPlayer(TEAM *team) {
    if (Ball.possessor) return Ball.possessor->side == team ? Ball.possessor : team->defender;
    return team->chaser;
}

void TEAM_control(int32_t side) {
    // The two sides' names as literals: the tally knows them by address.
    if (side == 0) CALLLOG_tally("TEAM_control(0)");
    else if (side == 1) CALLLOG_tally("TEAM_control(1)");
    else CALLLOG_tally("TEAM_control(%d)", static_cast<int>(side));
    const CALLLOGSCOPE scope(nullptr);
    TEAM *t = sideRecord(side);
    if (!t || static_cast<int32_t>(t->playerCount) <= 0) return;
    if (Game.tickParity == side) refresh(*t);
    fillEndMen(*t, false);
    const int32_t ticks = GAMETIME_getFrameTime();
    // Bounded by the roster's size as well as by the count, so a larger count cannot run past the
    // array.
    for (uint32_t i = 0; i < t->playerCount && i < TEAM_PLAYERS; ++i) {
        PLAYER *p = t->roster[i];
        if (!p) continue;
        // Once somebody has the ball, the others' kick requests lapse; while it is loose they are
        // kept.
        if (Ball.possessor && Ball.possessor != p) p->kickRequest[0] = 0;
        p->taskTimer += ticks;
        // Stops at zero: 3 left with 5 ticks elapsed gives 0.
        p->incapacitated = std::max(p->incapacitated - ticks, 0);
        if (!(p->flags & PLAYERFLAG_REEVALUATE)) continue;
        // Goalkeepers choose no task here; one holding the ball becomes the ball player at once,
        // without waiting for the side's next refresh.
        if (p->role != 0) PLAYER_gettask(p);
        else if (Ball.possessor == p) t->ballPlayer = p;
    }
    // The check below only sets the flag, so it is cleared first and the warning lasts no longer
    // than its cause.
    t->flags &= ~TEAMFLAG_OFFSIDEWARNING;
    TEAM_checkOffsideWarning(t);
}

void TEAM_runPlayerTasks(int32_t side) {
    if (side == 0) CALLLOG_tally("TEAM_runPlayerTasks(0)");
    else if (side == 1) CALLLOG_tally("TEAM_runPlayerTasks(1)");
    else CALLLOG_tally("TEAM_runPlayerTasks(%d)", static_cast<int>(side));
    const CALLLOGSCOPE scope(nullptr);
    TEAM *t = sideRecord(side);
    if (!t) return;
    for (uint32_t i = 0; i < t->playerCount && i < TEAM_PLAYERS; ++i) {
        PLAYER *p = t->roster[i];
        if (!p) continue;
        if (p->role == 0) GOALIE_control(p);
        else PLAYER_control(p);
    }
}
