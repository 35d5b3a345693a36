// The context manager's performance points, best players and match
// questions.
#include <cstdlib>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/event/conmanpriv.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"

namespace {

// In this mode the last-quarter and overtime questions answer 0, so goals and saves earn no late
// bonus.
enum { PLAYMODE_NOCONTEXT = 6 };

int32_t playMode() { return OPTIONS_getDerivedPlayMode(OPTIONS_getCurrActiveOptions()); }

// Returns null for a missing player, a team other than 0 or 1, or a slot outside 0 to 15.
// CONMAN_setPlayerPerformance then drops the points, so callers may pass a null goalkeeper or
// shooter.
CONMANPERF *perfOf(const PLAYER *player) {
    if (!player || player->team < 0 || player->team > 1 || player->slot < 0 || player->slot >= CONMAN_SLOTS)
        return nullptr;
    return &ConMan.perf[player->team][player->slot];
}

// Keeper points go to the defence total, the other player's points to the attack total.
void award(const PLAYER *goalkeeper, int32_t keeper, const PLAYER *other, int32_t points) {
    CONMAN_setPlayerPerformance(keeper, 1, goalkeeper);
    CONMAN_setPlayerPerformance(points, 0, other);
}

// 1 in overtime, or in the last quarter when team is level or exactly one goal ahead. An invalid
// team number leaves only the overtime test, so goals is never indexed with -1.
int32_t closeLate(int32_t team, int32_t opponent) {
    if (team < 0 || team > 1 || opponent < 0 || opponent > 1) return CONMAN_isGameInOT();
    // The unsigned cast rules out a team that is behind: 2-1 gives 1 and passes, 1-2 wraps to
    // 4294967295 and fails.
    const uint32_t lead = static_cast<uint32_t>(AIstats.goals[team] - AIstats.goals[opponent]);
    return (lead < 2 && CONMAN_isGametimeInLastQuarter()) || CONMAN_isGameInOT();
}

// Works out the team from the opposing player when the first one is missing; -1 when both are.
int32_t teamOr(const PLAYER *player, const PLAYER *other) {
    if (player) return player->team;
    return other ? 1 - other->team : -1;
}

int32_t holdsPlayer(int32_t team, int32_t slot) { return FEteaminfo[team].playerId[slot] != 0; }

template <typename Value>
void best(int32_t *team, int32_t *slot, Value value) {
    // Starting at 0 means a negative total is never picked. If nobody qualifies, team and slot
    // stay untouched, so the caller must set them beforehand. Ties go to the later player: totals
    // 4, 9, 9 pick the third.
    int32_t top = 0;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t s = 0; s < CONMAN_SLOTS; ++s) {
            if (!holdsPlayer(t, s)) continue;
            int32_t v;
            if (!value(t, s, &v) || v < top) continue;
            top = v;
            *team = t;
            *slot = s;
        }
}

}  // namespace

void CONMAN_setPlayerPerformance(int32_t points, int32_t defence, const PLAYER *player) {
    CONMANPERF *p = perfOf(player);
    if (!p) return;
    (defence ? p->defence : p->attack) += points;
}

// The tests run from the most specific to the most general and the first match sets the points, so
// their order matters.
void CONMAN_goalPerformancePoints(const PLAYER *goalkeeper, const PLAYER *scorer, int32_t distance) {
    if (!scorer) return;
    // The goalkeeper is the one beaten, so a scorer from the same team has put the ball into his
    // own goal. He loses 30 and the keeper is not charged.
    if (goalkeeper && goalkeeper->team == scorer->team) {
        CONMAN_setPlayerPerformance(-30, 0, scorer);
        return;
    }
    const int32_t action = ConMan.ballAction, speed = Ball.speedXZ;
    if (action == 1 || action == 2 || action == 3) award(goalkeeper, -7, scorer, 16);
    else if (ConMan.contactKind == 1 || ConMan.contactKind == 2) award(goalkeeper, -5, scorer, 16);
    else if (Ball.pos[1] >= Field.goalHeight * 2 / 3 && std::abs(Ball.pos[0]) >= Field.goalHalfWidth / 2 &&
             speed > 0xC0000)
        award(goalkeeper, -5, scorer, 16);
    else if (speed <= 0x7FFFF && Ball.pos[1] < 48 && Ball.peakHeight < 48) award(goalkeeper, -9, scorer, 12);
    else if (speed <= 0x1AFFFF) {
        // At speed 0x100000 from the far third, distance 900 gives -9 and 12, distance 1200 gives
        // -7 and 14, and distance 1700 gives -9 and 16.
        if (distance < 1680 && conman_inEndThird(scorer, 1)) {
            if (distance < 960 && speed <= 0x13FFFF) award(goalkeeper, -9, scorer, 12);
            else award(goalkeeper, -7, scorer, 14);
        } else {
            award(goalkeeper, -9, scorer, 16);
        }
    } else {
        award(goalkeeper, -7, scorer, 16);
    }
    // The 5 extra points need a goal count of exactly 2 at this moment, so higher counts do not
    // earn them again.
    const int32_t team = scorer->team;
    if (team >= 0 && team <= 1 && scorer->slot >= 0 && scorer->slot < TEAM_ROSTER &&
        AIstats.team[team].players[scorer->slot].goals == 2)
        CONMAN_setPlayerPerformance(5, 0, scorer);
    if (closeLate(team, teamOr(goalkeeper, scorer))) CONMAN_setPlayerPerformance(10, 0, scorer);
}

void CONMAN_savePerformancePoints(int32_t kind, const PLAYER *goalkeeper, const PLAYER *shooter, int32_t detail) {
    // Stays 1 only for the kinds that can also earn the late bonus below.
    int32_t save = 1;
    switch (kind) {
    case 0: case 1: case 3: case 4: case 6: case 7: award(goalkeeper, 4, shooter, 3); break;
    case 2:
        if (detail == 0) award(goalkeeper, 2, shooter, 0), save = 0;
        else if (detail == 2) award(goalkeeper, 4, shooter, 3);
        else award(goalkeeper, 3, shooter, 2);
        // Added on top of the award above: the keeper totals 5 for detail 0, 7 for detail 2 and 6
        // otherwise.
        CONMAN_setPlayerPerformance(3, 1, goalkeeper);
        break;
    case 5: award(goalkeeper, 3, shooter, 2), save = 0; break;
    case 8: CONMAN_setPlayerPerformance(3, 1, goalkeeper), save = 0; break;
    default: save = 0; break;
    }
    // The keeper's team comes first, so the bonus needs his side to be level or one ahead, or
    // overtime.
    if (save && playMode() != PLAYMODE_NOCONTEXT && closeLate(teamOr(goalkeeper, shooter), teamOr(shooter, goalkeeper)))
        CONMAN_setPlayerPerformance(7, 1, goalkeeper);
}

// Adds to the running totals, so a second call would count the bonuses twice. It must run before
// the best players are picked if they are to include them.
void CONMAN_endgamePerformanceBonuses() {
    const int32_t minutes = OPTIONS_getDerivedHalfMinutesValue(OPTIONS_getCurrActiveOptions());
    // Longer halves make a clean sheet worth more: 6 minutes give 4, 10 give 8, 20 give 15.
    const int32_t cleanSheet = minutes < 7 ? 4 : minutes < 11 ? 8 : minutes < 21 ? 15 : 30;
    // A goalless draw without a shoot-out earns no clean sheet points.
    const int32_t decided = AIstats.goals[0] != AIstats.goals[1] || GameTime.periodType == PERIOD_SHOOTOUT;
    const int32_t winner = CONMAN_getGameWinningTeam();
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t s = 0; s < CONMAN_SLOTS; ++s) {
            if (!holdsPlayer(t, s)) continue;
            if (FEteaminfo[t].role[s] == FETEAMINFO_KEEPER && AIstats.goals[1 - t] == 0 && decided)
                ConMan.perf[t][s].defence += cleanSheet;
            // A draw returns 2 as the winner, which matches neither team.
            if (t == winner) ConMan.perf[t][s].attack += 5;
        }
}

void CONMAN_getTopAttacker(int32_t *team, int32_t *slot) {
    best(team, slot, [](int32_t t, int32_t s, int32_t *v) { return *v = ConMan.perf[t][s].attack, 1; });
}

void CONMAN_getTopDefender(int32_t *team, int32_t *slot) {
    best(team, slot, [](int32_t t, int32_t s, int32_t *v) {
        *v = ConMan.perf[t][s].defence;
        // Returning 0 makes best() skip goalkeepers.
        return FEteaminfo[t].role[s] != FETEAMINFO_KEEPER ? 1 : 0;
    });
}

void CONMAN_getManOfTheMatch(int32_t *team, int32_t *slot) {
    best(team, slot, [](int32_t t, int32_t s, int32_t *v) {
        return *v = ConMan.perf[t][s].attack + ConMan.perf[t][s].defence, 1;
    });
}

// The minute the match clock shows (stoppage time included).
static int32_t displayMinute() {
    int32_t secs = 0, over = 0;
    GAMETIME_getDisplaySecs(&secs, &over);
    // 2700 seconds plus 130 over give 2830 / 60, minute 47.
    return (secs + over) / 60;
}

// Rates a goal from 1 to 3, or 0 for an invalid team. goalsAdded lets a caller ask about a score
// that is not yet counted. With 1 + 1 against 2 the margin is 0: minute 80 gives 3, minute 60
// gives 2.
int32_t CONMAN_determineGoalContext(int32_t team, int32_t goalsAdded) {
    if (team < 0 || team > 1) return 0;
    const int32_t s = AIstats.goals[team] + goalsAdded, o = AIstats.goals[1 - team];
    const int32_t margin = std::abs(o - s), minute = displayMinute();
    if (Game.ownGoalPlayer) return 1;
    if (s + o == 1) return 3;
    if (margin < 2 && minute >= 75) return 3;
    return margin < 3 ? 2 : 1;
}

int32_t CONMAN_determinePenaltyContext() {
    if (!Fault.penalty) return 0;
    if (Fault.card == 0 || Fault.card == 2) return 2;
    return Fault.card == 1 ? 1 : 0;
}

// In a shoot-out only the shoot-out goals are compared. Level scores return 2, which is not a team
// index.
int32_t CONMAN_getGameWinningTeam() {
    const int32_t shootout = GameTime.periodType == PERIOD_SHOOTOUT;
    const int32_t a = shootout ? AIstats.shootOut.goals[0] : AIstats.goals[0];
    const int32_t b = shootout ? AIstats.shootOut.goals[1] : AIstats.goals[1];
    return a > b ? 0 : b > a ? 1 : 2;
}

int32_t CONMAN_isGametimeInLastQuarter() {
    if (playMode() == PLAYMODE_NOCONTEXT) return 0;
    // The second half of period 1: with periodSecs 2700 it starts at clockSecs 1350.
    return GameTime.periodIndex == 1 && static_cast<int32_t>(GameTime.clockSecs) >= static_cast<int32_t>(GameTime.periodSecs) / 2;
}

int32_t CONMAN_isGameInOT() {
    if (playMode() == PLAYMODE_NOCONTEXT) return 0;
    if (GameTime.periodIndex == 2 || GameTime.periodIndex == 3) return 1;
    // Periods 4 and 5 count only when this option is on.
    return OPTIONS_getInternalZUZGame(OPTIONS_getCurrActiveOptions()) != 0 &&
           (GameTime.periodIndex == 4 || GameTime.periodIndex == 5);
}

int32_t CONMAN_saveFromACross(const PLAYER *crosser, const int32_t *crossPos, const PLAYER *goalkeeper) {
    if (!crosser || !goalkeeper || !crossPos || ConMan.shot) return 0;
    const int32_t prev = ConMan.prevBallAction;
    if (prev != 0 && prev != 1 && prev != 6) return 0;
    // The cross must come from a wide position in the far third: x of -1100 passes, 1056 does not.
    if (!conman_inEndThird(crosser, 1) || std::abs(crossPos[0]) <= 1056) return 0;
    return FIELD_inpenaltyarea(goalkeeper->pos) && std::abs(goalkeeper->pos[0]) < 480;
}
