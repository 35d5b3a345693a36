// The penalty shoot-out: the kick order, the start of the shoot-out period,
// the booking of each kick with sudden death and early decision, and the
// end of a kick by a goal or a miss.
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/goalie/goalie.h"
#include "cmn/src/ai/rules/referee.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/ai/rules/rulessend.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/options/options.h"

// Runs the shoot-out on AIstats.shootOut, which holds the side kicking, the kicks left, the goals
// and a row of five results per side. RULES_processShootOut builds both shooter lists, resets that
// record and places the ball for side 1. Each kick then ends in RULES_processShootOutGoal or
// RULES_processShootOutMiss, and both book it through RULES_updateShootOut, which either names a
// winner or hands over to the other side. After that call kicking() means the next side if the
// shoot-out goes on, so the order of statements around it matters.
int32_t RULES_shooterList[2][TEAM_PLAYERS];
// Number of valid entries at the front of each list; the rest hold -1.
int32_t RULES_shooterCount[2];

namespace {

enum { EV_PERIODSTARTS = 1, EV_GOALCELEBRATED = 2, EV_SHOOTOUTMISS = 39, EV_SCORED = 58, EV_MISSED = 59 };
enum { EV_LINEGOALKICK = 83, EV_GOAL = 147, EV_KEEPERBEATEN = 149 };
// SO_SIDE is bit 0, so masking the flags with it gives the side number directly. The next two say
// what the coming kick can settle: a goal wins it, or a miss loses it.
enum : uint32_t { SO_SIDE = 0x1, SO_GOALDECIDES = 0x2, SO_MISSLOSES = 0x4, SO_DECIDED = 0x20 };
enum { KICK_NONE = 0, KICK_MISSED = 1, KICK_SCORED = 2, KICK_TAKING = 3, KICKS = 5 };

struct GOALRECORD {
    PLAYER *keeper;
    PLAYER *scorer;
    int32_t unused[6];
};

STATSSHOOTOUT &record() { return AIstats.shootOut; }
int32_t kicking() { return static_cast<int32_t>(record().flags & SO_SIDE); }
// Kick numbers start at 0 and reuse the five result places: kick number 6 goes to place 1.
uint32_t slot() { return record().kickNumber % KICKS; }

PLAYER *playerAt(int32_t side, int32_t index) {
    if ((side != 0 && side != 1) || index < 0 || index >= TEAM_PLAYERS) return nullptr;
    return Team[side].roster[index];
}

const char *nameOf(const PLAYER *p) {
    return p && p->dbPlayer ? reinterpret_cast<const char *>(p->dbPlayer->displayName) : nullptr;
}

bool leagueFinal() {
    const GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    return OPTIONS_getInternalZUZGame(o) != 0 && OPTIONS_getInternalBestOf3FinalGame(o) != 0;
}

void setShooterSide(int32_t side) {
    if (side) Game.flags |= GAMEFLAG_SHOOTOUTSIDE1;
    else Game.flags &= ~GAMEFLAG_SHOOTOUTSIDE1;
}

void clearResults() {
    for (auto &side : record().results)
        for (uint32_t &r : side) r = KICK_NONE;
}

void decide(int32_t winner) {
    STATSSHOOTOUT &so = record();
    so.flags |= SO_DECIDED;
    // In a league final the match score is replaced by 1-0 for the winner; otherwise the winner
    // gains one goal, so 2-2 becomes 3-2.
    if (leagueFinal()) {
        AIstats.goals[winner] = 1;
        AIstats.goals[1 - winner] = 0;
    } else {
        ++AIstats.goals[winner];
    }
    so.flags &= ~(SO_GOALDECIDES | SO_MISSLOSES);
}

// The next kick: side o after side s kicked.
void nextKick(int32_t s, int32_t o) {
    STATSSHOOTOUT &so = record();
    // Sudden death: once both sides have used their kicks, each gets one more, and this repeats
    // after every level pair.
    if (so.kicksLeft[s] == 0 && so.kicksLeft[o] == 0) so.kicksLeft[s] = so.kicksLeft[o] = 1;
    so.flags = (so.flags & ~SO_SIDE) | static_cast<uint32_t>(o);
    // The kick number rises when the turn returns to the side that began, so both sides kick under
    // the same number. At 5, 10 and so on the result rows are emptied for a new set.
    if (static_cast<uint32_t>(o) == so.firstSide) {
        ++so.kickNumber;
        if (so.kickNumber % KICKS == 0) clearResults();
    }
    // Needs the kick number already raised. A missing shooter is stored as -1 cast to unsigned;
    // casting back restores -1, which playerAt turns into null.
    so.current[o] = static_cast<uint32_t>(RULES_nextShooter(o, static_cast<int32_t>(so.kickNumber)));
    so.results[o][slot()] = KICK_TAKING;
    so.flags &= ~(SO_GOALDECIDES | SO_MISSLOSES);
    // Example with s on 3 and no kicks left, o on 3 with one left: 3 + 0 < 3 + 1, so a goal
    // decides. If s has 4 instead, 3 + 1 - 1 < 4 holds and a miss loses.
    if (so.goals[s] + so.kicksLeft[s] < so.goals[o] + 1) so.flags |= SO_GOALDECIDES;
    if (so.goals[o] + so.kicksLeft[o] - 1 < so.goals[s]) so.flags |= SO_MISSLOSES;
}

void restartNextKick() {
    Game.restartState = GAMESTATE_SHOOTOUT;
    RULES_findBallRestartPosition(GAMESTATE_SHOOTOUT);
    GAME_set_state(GAMESTATE_STOPPED, Game.stateTeam);
}

void decided(int32_t winner) {
    Referee.pendingKind = RULESPENDING_DECIDED;
    GameTime.flags |= GAMETIME_PERIODOVER;
    GAME_set_state(GAMESTATE_STOPPED, Game.stateTeam);
    RULES_endGameWinner(winner);
}

}  // namespace

void RULES_initShooterList(int32_t side) {
    if (side != 0 && side != 1) return;
    const TEAM &t = Team[side];
    int32_t *list = RULES_shooterList[side];
    bool listed[TEAM_PLAYERS] = {};
    int32_t n = 0;
    // Skips nulls, players of another team and slots already listed, so a taker named on the sheet
    // is not added again from the roster.
    const auto add = [&](const PLAYER *p) {
        if (!p || p->team != side || p->slot < 0 || p->slot >= TEAM_PLAYERS || listed[p->slot]) return;
        listed[p->slot] = true;
        list[n++] = p->slot;
    };
    // The designated takers still on the pitch, in their order.
    for (int32_t k = 0; k < KICKS; ++k) {
        const uint16_t id = t.sheet.roles[DBROLE_SHOOTOUT + k];
        if (id) add(PLAYER_findPlayerFromDBID(side, id));
    }
    const PLAYER *keeper = TEAM_findgoalie(side);
    const uint32_t count = t.playerCount < TEAM_PLAYERS ? t.playerCount : uint32_t{TEAM_PLAYERS};
    for (uint32_t i = 0; i < count; ++i)
        if (t.roster[i] != keeper) add(t.roster[i]);
    // The goalkeeper kicks last, unless the sheet already placed him among the designated takers.
    add(keeper);
    RULES_shooterCount[side] = n;
    for (int32_t i = n; i < TEAM_PLAYERS; ++i) list[i] = -1;
}

int32_t RULES_nextShooter(int32_t side, int32_t kick) {
    if (side != 0 && side != 1) return -1;
    const int32_t n = RULES_shooterCount[side];
    if (n <= 0 || kick < 0) return -1;
    // The order starts again once everyone has kicked: with 11 shooters, kick 11 goes to entry 0.
    return RULES_shooterList[side][kick % n];
}

void RULES_processShootOut() {
    Game.stateTeam = 1;
    STATSSHOOTOUT &so = record();
    // Everything from the last shoot-out is wiped here, so the kicks, first side and flags must be
    // set after this line.
    so = STATSSHOOTOUT{};
    RULES_initShooterList(0);
    RULES_initShooterList(1);
    so.kicksLeft[0] = so.kicksLeft[1] = KICKS;
    so.firstSide = 1;
    so.flags = SO_SIDE;
    so.current[1] = static_cast<uint32_t>(RULES_nextShooter(1, 0));
    Game.stateEnd = Team[1].end;
    Game.restartState = GAMESTATE_SHOOTOUT;
    so.results[1][slot()] = KICK_TAKING;
    Game.prevShooter = nullptr;
    Game.shooter = playerAt(1, static_cast<int32_t>(so.current[1]));
    // The shoot-out spot is chosen by Game.stateEnd, so that must be set first; the ball is then
    // placed from Ball.restartPos, which this call fills.
    RULES_findBallRestartPosition(GAMESTATE_SHOOTOUT);
    BALL_resetPosition(Ball.restartPos, 0, 0);
    Game.lookAtTarget = Ball.pos;
    if (Team[0].goalie)
        if (PLAYER *keeper = TEAM_findgoalie(0)) PLAYER_reset(keeper, nullptr, GAMESTATE_SHOOTOUT, 0);
    Referee.pendingKind = RULESPENDING_RESTART;
    RULES_send(EV_PERIODSTARTS);
    GAME_set_state(GAMESTATE_PERIODSTART, Game.stateTeam);
}

// Books one kick and returns the winning side, or 2 while the shoot-out is open. After a decision,
// further calls change nothing and return the stored winner.
int32_t RULES_updateShootOut(int32_t scored) {
    STATSSHOOTOUT &so = record();
    if (so.flags & SO_DECIDED) return Game.endingWinner;
    const int32_t s = kicking(), o = 1 - s;
    --so.kicksLeft[s];
    STATS_addScoring(s, static_cast<int32_t>(so.current[s]), scored ? 0 : 1, 1, static_cast<int32_t>(so.kickNumber), 1);
    if (scored) ++so.goals[s];
    // The result and name must be written before nextKick, which may move on to another slot.
    so.results[s][slot()] = scored ? KICK_SCORED : KICK_MISSED;
    so.kicker[s][slot()] = nameOf(playerAt(s, static_cast<int32_t>(so.current[s])));
    int32_t winner = 2;
    // A side wins when the other cannot catch up even by scoring all its remaining kicks: with 3
    // goals against 1 and one kick left, 1 + 1 < 3 ends it.
    if (so.goals[o] + so.kicksLeft[o] < so.goals[s]) winner = s;
    else if (so.goals[s] + so.kicksLeft[s] < so.goals[o]) winner = o;
    if (winner != 2) decide(winner);
    else nextKick(s, o);
    Game.prevShooter = Game.shooter;
    Game.shooter = playerAt(kicking(), static_cast<int32_t>(so.current[kicking()]));
    return winner;
}

void RULES_processShootOutGoal(int32_t side) {
    SAVELOGGER_Goal();
    setShooterSide(side);
    const int32_t r = RULES_updateShootOut(1);
    Game.stateTeam = kicking();
    const GOALRECORD p{TEAM_findgoalie(1 - (side & 1)), Game.scorer, {}};
    if (r == 2) {
        Referee.pendingKind = RULESPENDING_RESTARTNEXT;
        if (RULES_playMode() != PLAYMODE_PRACTICE)
            RULES_sendRecord(EV_KEEPERBEATEN, GOALRECORD{TEAM_findgoalie(kicking()), Game.scorer, {}});
        Game.restartState = GAMESTATE_SHOOTOUT;
        RULES_sendRecord(EV_GOAL, p);
        RULES_send(EV_SCORED);
        restartNextKick();
        RULES_doTask(RULESTASK_GOAL);
    } else {
        Referee.pendingKind = RULESPENDING_DECIDED;
        GameTime.flags |= GAMETIME_PERIODOVER;
        RULES_sendRecord(EV_GOAL, p);
        RULES_send(EV_GOALCELEBRATED);
        GAME_set_state(GAMESTATE_STOPPED, Game.stateTeam);
        RULES_endGameWinner(r);
    }
}

void RULES_processShootOutMiss(int32_t id) {
    // Has to come before RULES_updateShootOut, which can change what kicking() returns.
    setShooterSide(1 - kicking());
    const int32_t r = RULES_updateShootOut(0);
    Game.stateTeam = kicking();
    // The range matches the ids that rulesout.cpp sends for a goal kick, a corner and a throw-in.
    if (id >= 66 && id <= 68) RULES_send(EV_LINEGOALKICK);
    RULES_send(EV_SHOOTOUTMISS);
    if (r == 2) {
        Referee.pendingKind = RULESPENDING_RESTART;
        restartNextKick();
        REFEREE_setdestination(GAMESTATE_SHOOTOUT);
        RULES_doTask(RULESTASK_DELAYOOP);
        RULES_send(EV_MISSED);
    } else {
        decided(r);
    }
}
