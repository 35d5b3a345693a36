// The option search of the computer ball carrier: the per-decision distance
// tables and caches, the phase plans of the normal and the one-timer search,
// the scaling of option values by ratings, the comparison with the round's
// best, and the call of a winger on a run when a pass to him is considered.
#include <algorithm>
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ptact/aggressive.h"
#include "cmn/src/ai/ptact/breakaway.h"
#include "cmn/src/ai/ptact/option.h"
#include "cmn/src/ai/ptact/shot.h"
#include "cmn/src/ai/ptact/tactic.h"
#include "cmn/src/ai/ptask/attack/kickreq.h"
#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ctl/assist.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/ai/tact/formzone.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/util/var.h"
#include "core/intmath.h"

// Finds and ranks what a computer ball carrier can do. Each search first refreshes the distance
// tables, goalkeeper and breakaway state through TACTIC_initFindOption, then runs the generators
// of the one phase that gTacticArea selects. The generators append to a stretch of gOptionList,
// and run() keeps them inside it. TACTIC_chooseBest then scales the values and carries the winner
// over in gBestOption, so the phases of a round compete with each other. The file-level state is
// shared and has to be current before a generator or distance helper reads it.
TACTICOPTION gOptionList[TACTIC_OPTIONS];
// Filled by roster index, though nearestOpponentDist reads by slot, so the two must agree for
// opponents. The rival tables hold the same projected positions, while mateDist holds present ones
// and futureMateDist projected ones.
DISTANGLE mateDist[11], futureMateDist[11], rivalDist[11], futureRivalDist[11];
DISTANGLE gMyDist2Net;
PLAYER *gGoalie;
int32_t gNumDefender;
int32_t gIsBreakAway;
// Game timer value of the last table refresh; -1 after a reset, before the first one.
int32_t gUpdatedFrame = -1;
int32_t gTacticArea;
TACTICOPTION gBestOption;
int32_t gDoBadDribble;
int32_t gTuningPass;
int32_t gTrapAngle;

namespace {

// Distance record from `from` to `to` with the direction reduced to -511..512.
void record(const int32_t *from, const int32_t *to, DISTANGLE *out) {
    get_distance_angle(from, to, out);
    out->angle = TACTIC_fold(out->angle);
}

// Where a player will be: moved 20 x s along his facing.
void projected(const PLAYER *p, int32_t s, int32_t *out) {
    const int32_t *at = PLAYER_position(p);
    out[0] = at[0];
    out[1] = at[1];
    out[2] = at[2];
    addpolarcoordxz(at, 20 * s, p->actor ? p->actor->facing : 0, out);
}

// Runs one generator into the free part of the list; false once the list is
// full (the phase generates nothing more).  A generator writes up to one
// option a player: with less room left it writes into a scratch list and
// only what fits is kept.
template <typename F>
bool run(TACTICOPTION *list, int32_t &count, F generate) {
    TACTICOPTION *first = list + count;
    // A list that does not point into gOptionList has no room, so nothing is generated for it.
    const int32_t room = TACTIC_optionRoom(first);
    if (room <= 0) return false;
    TACTICOPTION scratch[TEAM_PLAYERS];
    const bool tight = room < TEAM_PLAYERS;
    int32_t n = generate(tight ? scratch : first);
    // What does not fit is dropped in the generator's order, not by value: with room for 4 and 7
    // results the first 4 stay. A negative result counts as none.
    n = n < 0 ? 0 : n > room ? room : n;
    if (tight) std::copy(scratch, scratch + n, first);
    count += n;
    return count < TACTIC_optionRoom(list);
}

// Reads the projected distances, so the tables must have been refreshed. With no usable opponent
// it returns INT32_MAX, which makes tests such as "nearer than 400" fail and "at least 400" hold.
int32_t nearestOpponentDist(const PLAYER *player) {
    const PLAYER *n = SPATIAL_nearestOpponent(player);
    return n && n->slot >= 0 && n->slot < TEAM_PLAYERS ? rivalDist[n->slot].dist : INT32_MAX;
}

bool goalkeeper(const PLAYER *p) { return p->role == 0; }

// Indexed by a rating from 0 to 6 with 4 as neutral: a value of 1000 becomes 720 at rating 2 and
// 1440 at 6.
constexpr float RATING_FACTOR[7] = {0.5f, 0.6f, 0.72f, 0.85f, 1.0f, 1.2f, 1.44f};

}  // namespace

// Brings any angle into -511..512, so differences can be compared by size: 700 becomes -324, -1
// stays -1, and both 512 and -512 become 512.
int32_t TACTIC_fold(int32_t angle) {
    const int32_t a = angle & 1023;
    return a > 512 ? a - 1024 : a;
}

// A missing player or missing ratings count as 0, the lowest rating, and not as neutral.
int32_t TACTIC_rating(const PLAYER *player, int32_t which) {
    return player && player->ratings ? player->ratings[which] : 0;
}

// One past the end is accepted and gives 0, which is how a full list shows itself.
int32_t TACTIC_optionRoom(const TACTICOPTION *first) {
    if (first < gOptionList || first > gOptionList + TACTIC_OPTIONS) return 0;
    return static_cast<int32_t>(gOptionList + TACTIC_OPTIONS - first);
}

// Clears the state carried between decisions. The tuning pointers become null, so they have to be
// bound again before a search or pass reads gTOV.
void TACTIC_reset() {
    std::memset(mateDist, 0, sizeof mateDist);
    std::memset(futureMateDist, 0, sizeof futureMateDist);
    std::memset(rivalDist, 0, sizeof rivalDist);
    std::memset(futureRivalDist, 0, sizeof futureRivalDist);
    gMyDist2Net = DISTANGLE{};
    gGoalie = nullptr;
    gNumDefender = 0;
    gIsBreakAway = 0;
    gUpdatedFrame = -1;
    gCPUprevAggressiveTackleTime = 0;
    gTrapAngle = 0;
    gTuningPass = 0;
    gDoBadDribble = 0;
    gTOV = nullptr;
    gASP = nullptr;
    std::memset(gTeamTOV, 0, sizeof gTeamTOV);
    std::memset(gTeamASP, 0, sizeof gTeamASP);
    std::memset(gPlayerASP, 0, sizeof gPlayerASP);
    gCurrAttackDirection[0] = gCurrAttackDirection[1] = 0;
    gTacticArea = 0;
    gBestOption = TACTICOPTION{};
    gRoundHasBest = 0;
    gShotQuality = 0;
    // Counted up instead of cleared, so the number changes with each reset.
    ++gTacticBindings;
}

// End 0 attacks goalLineZ[1], and end 1 attacks goalLineZ[0].
int32_t TACTIC_attackedGoalZ(const PLAYER *player) { return Field.goalLineZ[1 - (player->side->end & 1)]; }

// End 1 owns the side with z at or above 0. The halfway line itself therefore belongs to end 1: a
// player of end 0 at z = 0 is not in his own half.
int32_t TACTIC_inOwnHalf(const PLAYER *player) {
    return (PLAYER_position(player)[2] >= 0) == (player->side->end == 1);
}

int32_t TACTIC_inAttackingThird(const PLAYER *player) {
    const int32_t z = PLAYER_position(player)[2];
    return player->side->end == 0 ? z > Field.thirdLineZ[1] : z < Field.thirdLineZ[0];
}

int32_t TACTIC_inDefensiveThird(const PLAYER *player) {
    const int32_t z = PLAYER_position(player)[2];
    return player->side->end == 0 ? z < Field.thirdLineZ[0] : z > Field.thirdLineZ[1];
}

// The higher of where the ball is now and its peak, so a ball still low but due to rise already
// counts as high.
int32_t TACTIC_ballHeight() { return Ball.pos[1] > Ball.peakHeight ? Ball.pos[1] : Ball.peakHeight; }

// A dribbler is measured from his next touch, where he can actually play the ball, and anyone else
// from where he stands.
void TACTIC_referencePoint(const PLAYER *player, int32_t *out) {
    if (player->task == TASK_DRIBBLE) {
        std::memcpy(out, DRIBBLE_getNextTouchCoord(const_cast<PLAYER *>(player)), 3 * sizeof(int32_t));
        return;
    }
    const int32_t *at = PLAYER_position(player);
    out[0] = at[0];
    out[1] = at[1];
    out[2] = at[2];
}

void TACTIC_initFindOption(PLAYER *player) {
    int32_t r[3];
    TACTIC_referencePoint(player, r);
    // The speed is 16.16 fixed point, reduced to whole units; without an actor it is 0 and the
    // projection leaves everyone in place.
    const int32_t s = player->actor ? player->actor->speed >> 16 : 0;
    const TEAM *them = player->side->opponent;
    for (uint32_t i = 0; i < them->playerCount && i < TEAM_PLAYERS; ++i) {
        int32_t at[3];
        projected(them->roster[i], s, at);
        record(r, at, &futureRivalDist[i]);
        rivalDist[i] = futureRivalDist[i];
    }
    const TEAM *us = player->side;
    for (uint32_t i = 0; i < us->playerCount && i < TEAM_PLAYERS; ++i) {
        int32_t at[3];
        record(r, PLAYER_position(us->roster[i]), &mateDist[i]);
        projected(us->roster[i], s, at);
        record(r, at, &futureMateDist[i]);
    }
    gGoalie = nullptr;
    gNumDefender = 0;
    // Measured from the same reference point as the tables, and filled in before the breakaway
    // tests that read the distance and the defender count.
    gGoalie = TACTIC_getNumDefenderToNetExact(player, r, &gMyDist2Net, &gNumDefender);
    gIsBreakAway = gNumDefender == 0 ? 1 : 0;
    // Close to goal, defenders in the count do not yet rule out a breakaway: a second test decides
    // and may also replace the goalkeeper and the count.
    if (gNumDefender != 0 && gMyDist2Net.dist < 1200)
        gIsBreakAway = TACTIC_breakAwayPosAndNumDefender(player->side, r, &gGoalie, &gNumDefender);
    gUpdatedFrame = GAMETIME_getTimer();
}

int32_t TACTIC_findOptions(PLAYER *player, TACTICOPTION *list) {
    static TACTICSWITCH lob{"CPULOBPASS", 0, 0}, through{"CPUTHROUGHPASSES", 0, 0}, clearance{"CPUCLEARANCE", 0, 0},
        shots{"CPUSHOTS", 0, 0}, cross{"CPUCROSS", 0, 0}, wall{"CPUWALLPASS", 0, 0}, keepAway{"CPUKEEPAWAY", 0, 0},
        dribble{"CPUDRIBBLE", 0, 0};
    TACTIC_initFindOption(player);
    const bool bad = gDoBadDribble != 0;
    int32_t count = 0;
    // One phase runs per call, so the caller has to change gTacticArea to cover the others. In
    // phase 0 each link of the chain is true if its generator is switched off, skipped or left
    // room; the first one that fills the list ends the chain. A bad dribble skips lob, through
    // pass and clearance.
    switch (gTacticArea) {
    case 0:
        (TACTIC_switch(&lob) == 0 || bad || run(list, count, [&](TACTICOPTION *f) { return TACTIC_doLobPass(player, f); })) &&
            (TACTIC_switch(&through) == 0 || bad ||
             run(list, count, [&](TACTICOPTION *f) { return TACTIC_checkThroughPass(player, f, 0); })) &&
            (TACTIC_switch(&clearance) == 0 || bad ||
             run(list, count, [&](TACTICOPTION *f) { return TACTIC_checkClearanceNew(player, f); })) &&
            (TACTIC_switch(&shots) == 0 ||
             run(list, count, [&](TACTICOPTION *f) { return TACTIC_checkForShot(player, f, 0); })) &&
            (TACTIC_switch(&cross) == 0 ||
             run(list, count, [&](TACTICOPTION *f) { return TACTIC_checkWingPlay(player, f); })) &&
            (TACTIC_switch(&wall) == 0 ||
             run(list, count, [&](TACTICOPTION *f) { return TACTIC_checkWallPass(player, f); }));
        break;
    case 1:
        if (TACTIC_switch(&keepAway))
            run(list, count, [&](TACTICOPTION *f) {
                return TACTIC_doGroundPassNewDribble(player, f, gTOV->v[TOV_MIN_PASS_DIST],
                                                     gTOV->v[TOV_MAX_PASS_DIST], 1);
            });
        break;
    case 2:
        // Sprint and deke are tried only while the list has room, and neither is tried after a bad
        // dribble.
        if (TACTIC_switch(&dribble) &&
            run(list, count, [&](TACTICOPTION *f) { return TACTIC_doDribbleSearchNew(player, f, 0); }) &&
            !bad && run(list, count, [&](TACTICOPTION *f) { return TACTIC_doSprintDribble(player, f, 0); }))
            run(list, count, [&](TACTICOPTION *f) { return TACTIC_doDeke(player, f); });
        break;
    default:
        break;
    }
    return count;
}

int32_t TACTIC_findOptionsOneTimer(PLAYER *player, TACTICOPTION *list) {
    static TACTICSWITCH keepAway{"CPUKEEPAWAY", 0, 0}, dribble{"CPUDRIBBLE", 0, 0}, clearance{"CPUCLEARANCE", 0, 0};
    TACTIC_initFindOption(player);
    // The nearest opponent's distance, found only by the phases that read it
    // (a walk of the opponents' diagram) and before their first search.
    int32_t nearest = 0;
    bool known = false;
    // Must not be called before TACTIC_initFindOption, since it reads the rival table; the first
    // result is kept for the rest of the call.
    const auto n = [&] {
        if (!known) nearest = nearestOpponentDist(player), known = true;
        return nearest;
    };
    const int32_t h = TACTIC_ballHeight();
    int32_t count = 0;
    switch (gTacticArea) {
    case 0:
        if (VAR_getInt("CPUTHROUGHPASSES") && TACTIC_inAttackingThird(player))
            run(list, count, [&](TACTICOPTION *f) { return TACTIC_checkThroughPass(player, f, 1); });
        break;
    case 1:
        if (!TACTIC_switch(&keepAway)) break;
        // A low ball in his own half with nobody within 400 is no reason to pass first time, so no
        // pass is searched.
        if (h < 97 && TACTIC_inOwnHalf(player) && n() >= 400) break;
        run(list, count, [&](TACTICOPTION *f) { return TACTIC_doGroundPassNewDribble(player, f, 200, 1000, 1); });
        if (count > 0) {
            // The last option added: worth less on a low ball, and far less
            // straight back to the player who just played it.
            TACTICOPTION &last = list[count - 1];
            // On a ball below 96 a value of 800 becomes 200. The deduction after it puts a pass
            // straight back behind practically any other option.
            if (h < 96) last.value /= 4;
            if (last.receiver && last.receiver == Ball.lastPossessor) last.value -= 100000;
        }
        break;
    case 2: {
        bool room = true;
        if (TACTIC_switch(&dribble)) {
            int32_t k = 0;
            // Under pressure the sprint dribble goes first; the ordinary search runs if that was
            // not tried or found nothing. Both start at the head of the list, so only one of them
            // leaves options there.
            if (n() < 400) run(list, k, [&](TACTICOPTION *f) { return TACTIC_doSprintDribble(player, f, 1); });
            if (k == 0) run(list, k, [&](TACTICOPTION *f) { return TACTIC_doDribbleSearchNew(player, f, 1); });
            // Only the first option is marked down, for an opponent within 200 or a ball at 97 or
            // higher.
            if (k > 0 && (n() < 200 || h >= 97)) list[0].value /= 4;
            count = k;
            room = count < TACTIC_optionRoom(list);
        }
        // An outfield player clears only in his defensive third with an opponent within 400; a
        // goalkeeper may clear anywhere and without pressure.
        if (room && TACTIC_switch(&clearance) && ((n() < 400 && TACTIC_inDefensiveThird(player)) || goalkeeper(player)))
            room = run(list, count, [&](TACTICOPTION *f) { return TACTIC_checkClearance(player, f); });
        // With a goalkeeper in the way, a first-time shot needs an opponent within 600 and the
        // opponents' first roster entry within 800; without one neither distance matters.
        if (room && VAR_getInt("CPUSHOTS") && (!gGoalie || (n() < 600 && rivalDist[0].dist < 800)))
            run(list, count, [&](TACTICOPTION *f) { return TACTIC_checkForShot(player, f, 1); });
        break;
    }
    default:
        break;
    }
    return count;
}

void TACTIC_updateOptionByAttribute(PLAYER *player, TACTICOPTION *option) {
    const char *limitKey = nullptr;
    // Types without a case keep rating 4, whose factor of 1 leaves the value as it was.
    int32_t r = 4;
    switch (option->type) {
    case OPTION_DRIBBLE:
        limitKey = "TEAM_ATTACKSTYLE_GOOD_DRIBBLE_LIMIT";
        r = TACTIC_rating(player, RATING_BALLCONTROL);
        break;
    case OPTION_SHOT:
        limitKey = "TEAM_ATTACKSTYLE_GOOD_SHOT_LIMIT";
        r = TACTIC_rating(player, RATING_SHOOTING);
        break;
    case OPTION_GROUNDPASS:
        limitKey = "TEAM_ATTACKSTYLE_GOOD_PASS_LIMIT";
        r = TACTIC_rating(player, RATING_PASSING) + TACTIC_rating(option->receiver, RATING_BALLCONTROL);
        break;
    case OPTION_THROUGHPASS: {
        // A lofted through pass is judged by the receiver's heading, one along the ground by his
        // ball control. With passing 5, heading 4 and awareness 3 the mean is 4 and the value does
        // not change.
        const int32_t x = TACTIC_rating(option->receiver, option->extra[1] ? RATING_HEADING : RATING_BALLCONTROL);
        r = (TACTIC_rating(player, RATING_PASSING) + x + TACTIC_rating(player, RATING_AWARENESS)) / 3;
        break;
    }
    default:
        break;
    }
    // The limit is checked against the unscaled value: a weaker option is neither raised nor
    // lowered by ratings.
    if (limitKey && option->value < VAR_getInt(limitKey)) return;
    r = r < 0 ? 0 : r > 6 ? 6 : r;
    option->value = static_cast<int32_t>(static_cast<float>(option->value) * RATING_FACTOR[r]);
}

// Sends a wide receiver on a run to the attacked goal line when a pass to him is being weighed,
// even if that pass is not chosen in the end.
void TACTIC_callTeammateToRun(PLAYER *player, PLAYER *receiver, int32_t) {
    if (!receiver || TACTIC_inOwnHalf(receiver)) return;
    const int32_t role = receiver->role;
    if (VZDB_pos2line(role) == 1) return;
    // The range check comes first because role indexes pos2column. Only columns 0 and 4 go on.
    if (role < 0 || role >= 36 || (pos2column[role] != 0 && pos2column[role] != 4)) return;
    // Several options may name the same receiver; the mark set at the end keeps him from being
    // called again while his run stands.
    if (receiver->runRequest[RUNREQ_CALLED] != 0) return;
    const int32_t facing = player->actor ? player->actor->facing : 0;
    const int32_t toReceiver = PLAYER_getAngleToCoord(player, PLAYER_position(receiver));
    const int32_t off = TACTIC_fold(facing - toReceiver);
    // The carrier must be facing within about 60 degrees of him.
    if (off > 171 || off < -171) return;
    int32_t vertex[3] = {0, 0, 0};
    const int32_t x = PLAYER_position(receiver)[0];
    if ((x < 0 ? -x : x) > Field.halfWidth / 2) SPATIAL_getDeepestVertexCoord(vertex, receiver);
    else SPATIAL_getClosestToNetVertexCoord(vertex, receiver);
    // Only the x of the chosen vertex is used; the depth is always the end of the pitch he
    // attacks.
    const int32_t target[3] = {vertex[0], 0, TACTIC_attackedGoalZ(receiver) < 0 ? -Field.halfLength : Field.halfLength};
    receiver->runRequest[RUNREQ_SPRINT] = 1;
    if (receiver->actor) _ACTOR_setPrimaryDest__X(receiver->actor, target);
    PLAYERTASK_setTask(receiver, TACTIC_TASK_ATTACKRUN, 0, 0, 0, 0);
    receiver->runRequest[RUNREQ_DEST + 0] = target[0];
    receiver->runRequest[RUNREQ_DEST + 1] = target[1];
    receiver->runRequest[RUNREQ_DEST + 2] = target[2];
    receiver->runRequest[RUNREQ_PHASE] = 2;
    receiver->runRequest[RUNREQ_CALLED] = 1;
}

void TACTIC_callTeammateToGetPass(PLAYER *) {}

// Compares the list with the best of the round so far, which stays in place when nothing here
// beats it.
void TACTIC_chooseBest(PLAYER *player, TACTICOPTION *list, int32_t count, int32_t touches) {
    static TACTICSWITCH ratings{"PLAYER_ATTR_CPU_EFFECT_ON", 0, 0};
    for (int32_t i = 0; i < count; ++i) {
        TACTICOPTION &o = list[i];
        // Scales the values inside the list, so passing the same list twice would apply the
        // ratings twice.
        if (TACTIC_switch(&ratings)) TACTIC_updateOptionByAttribute(player, &o);
        if (o.type == OPTION_GROUNDPASS || o.type == OPTION_THROUGHPASS)
            TACTIC_callTeammateToRun(player, o.receiver, o.value);
        // Strictly greater, so on a tie the earlier option stays. With a best of 500, an option of
        // 600 from a player rated 2 drops to 432 and loses.
        if (o.value > gBestOption.value) {
            gBestOption = o;
            gBestOption.player = player;
            // No touch yet means the ball is to be played first time.
            gBestOption.oneTimer = touches == 0 ? 1 : 0;
            gRoundHasBest = 1;
        }
    }
}
