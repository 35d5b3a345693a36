// The ball out of play: touchline and goal-line decisions, the goal and who
// scored it, and the stoppages they start.
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/goalie/goalie.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/ai/rules/rulessend.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/util/var.h"

namespace {

// Decides what follows when the ball leaves the pitch, and carries out the stoppage.
// RULES_processBallOut picks the player the decision goes against, compares how far the ball is
// past each line, and sends a rule event that names the restart or the goal. The other
// RULES_process functions put a decision into effect: they set the restart, stop play and start a
// rules task, mostly through stopFor. RULES_processGoal depends on Game.scorer, Game.ownGoalPlayer
// and Referee.goalTeam, which the ball-out decision fills in before it sends the goal event.
enum {
    EV_PRACTICEOUT = 15,
    EV_GOALGIVEN = 30,
    EV_NEARMISS = 52,
    EV_CORNERDEFENDED = 53,
    EV_CORNEROTHER = 54,
    EV_CLEARMISS = 55,
    EV_THROWINGIVEN = 56,
    EV_GOALGIVEN2 = 57,
    EV_GOALKICK = 66,
    EV_CORNER = 67,
    EV_THROWIN = 68,
    EV_GOAL = 70,
    EV_LINETHROWIN = 81,
    EV_LINECORNER = 82,
    EV_LINEGOALKICK = 83,
    EV_GOLDENGOAL = 123,
    EV_SCORED = 147,
    EV_THROWNINTOGOAL = 148,
};
enum { KIND_THROWIN = 1, KIND_CORNER = 2, KIND_GOALKICK = 3, KIND_GOAL = 6 };
enum { DEFENDING_WINDOW = 120, ANY_ROLE = 255 };

struct GOALRECORD {
    PLAYER *keeper;
    PLAYER *scorer;
    int32_t unused[6];
};

bool practice() { return VAR_getInt("PRACTICE_MODE") == 1; }

// A null player counts as side 0, so a decision with no known player favours side 1.
int32_t sideOf(const PLAYER *p) { return p ? p->team & 1 : 0; }

// The player the decision is made against.
PLAYER *decidedAgainst() {
    // The current holder comes first, then the last one, then the last kicker; the result is null
    // when none is known. In practice the first roster player of the side without the human
    // replaces him, so the restart goes to the human's side.
    PLAYER *l = Ball.possessor ? Ball.possessor : Ball.lastPossessor ? Ball.lastPossessor : Ball.lastKicker;
    if (practice()) {
        if (Team[0].humanCount != 0) l = Team[1].roster[0];
        else if (Team[1].humanCount != 0) l = Team[0].roster[0];
    }
    return l;
}

void sendRule(int32_t id, int32_t kind, int32_t side) {
    RULEEVENT e{};
    e.kind = kind;
    e.side = side;
    RULES_sendRecord(id, e);
}

// Scorer and own-goal player of a goal scored in the goal attacked by g.
void attributeGoal(int32_t g) {
    Game.scorer = Game.ownGoalPlayer = nullptr;
    PLAYER *k = Ball.lastKicker, *p = Ball.possessor, *q = Ball.prevLastPossessor;
    const bool marked = Ball.deflectionMarker == 1;
    if (k && k->team == g) Game.scorer = k;
    // The holder overrides the kicker when both belong to the scoring side.
    if (p && p->team == g) Game.scorer = p;
    // A marked deflection off an outfield opponent credits the scoring side's own last kicker,
    // unless the previous possessor was an opponent too, who then gets the own goal.
    if (k && k->team != g && k->role != 0 && marked) {
        Game.scorer = Ball.teamKicker[g & 1];
        if (q && q->team != g) Game.scorer = Game.ownGoalPlayer = q;
    }
    // An opponent in possession makes it an own goal, except a goalkeeper (role 0) with the
    // deflection marked. Scorer and own-goal player are then the same pointer, which is how
    // RULES_processGoal recognises an own goal.
    if (p && p->team != g && !(p->role == 0 && marked)) Game.scorer = Game.ownGoalPlayer = p;
    if (!Game.scorer) {
        PLAYER *own = nullptr;
        if (k && k->team != g) own = k;
        if (p && p->team != g) own = p;
        // With nobody to name, the defending player nearest to where the ball went out takes the
        // own goal.
        if (!own) own = player_closest_to(Ball.outPos, &Team[1 - (g & 1)], ANY_ROLE, nullptr);
        Game.scorer = Game.ownGoalPlayer = own;
    }
    Game.skipAllowed[0] = Game.skipAllowed[1] = 1;
    if (Team[0].humanCount != 0 || Team[1].humanCount != 0) {
        const int32_t t = Game.ownGoalPlayer ? 1 - sideOf(Game.ownGoalPlayer) : sideOf(Game.scorer);
        Game.skipAllowed[t] = 1;
        // The conceding side may skip unless the scoring side has a human. If a human side 0
        // scores, the flags become 1 for side 0 and 0 for side 1; if a side 1 without humans
        // scores, both stay 1.
        Game.skipAllowed[1 - t] = Team[t].humanCount != 0 ? 0 : 1;
    }
}

// A throw-in cannot score: the ball that went straight into the thrower's
// own goal gives the opponents a corner, into theirs a goal kick.
void thrownIntoGoal(const PLAYER *thrower) {
    const int32_t against = 1 - sideOf(thrower);
    sendRule(EV_THROWNINTOGOAL, 0, against);
    if (Game.state != GAMESTATE_INPLAY) return;
    if (TEAM_getgoalteamID(Ball.pos[2]) != sideOf(thrower)) sendRule(EV_CORNER, KIND_CORNER, against);
    else sendRule(EV_GOALKICK, KIND_GOALKICK, against);
}

// Game.stateTeam is passed on as it stands, so the side must be set before this is called. The
// pending kind is stored before the delay task starts, because RULES_doTask runs its handler
// immediately.
void stopFor(int32_t restart) {
    Game.restartState = restart;
    GameTime.flags |= GAMETIME_BALLOUT;
    GAME_set_state(GAMESTATE_STOPPED, Game.stateTeam);
    Referee.pendingKind = RULESPENDING_RESTARTNEXT;
    RULES_doTask(RULESTASK_DELAYOOP);
}

}  // namespace

void RULES_processBallOut() {
    PLAYER *l = decidedAgainst();
    // Despite its name, this is the side that benefits: the opponents of l, who get the throw-in,
    // corner or goal kick.
    const int32_t against = 1 - sideOf(l);
    if (Referee.mode == REFMODE_PRACTICE && !(Ball.flags & BALLFLAG_GOAL)) {
        sendRule(EV_PRACTICEOUT, 0, Game.stateTeam);
        return;
    }
    // Both values are the distance past a line once the whole ball is over it, negative while it
    // is not. With -200 for the goal line and 5 for the touchline the ball went out at the side;
    // equal values are treated as the goal line.
    const int32_t overLine = (Ball.outPos[2] < 0 ? -Ball.outPos[2] : Ball.outPos[2]) - (Field.halfLength + Ball.radius);
    const int32_t overTouch = (Ball.outPos[0] < 0 ? -Ball.outPos[0] : Ball.outPos[0]) - (Field.halfWidth + Ball.radius);
    if (overLine < overTouch) {
        if (Game.state == GAMESTATE_INPLAY) sendRule(EV_THROWIN, KIND_THROWIN, against);
        return;
    }
    bool thrown = Game.thrower && Game.prevState == GAMESTATE_THROWIN && l == Game.thrower;
    if (Ball.flags & BALLFLAG_GOAL) {
        if (thrown) {
            thrownIntoGoal(l);
            return;
        }
        const PLAYER *taker = Game.setPieceTaker;
        const int32_t goalTeam = TEAM_getgoalteamID(Ball.pos[2]);
        // A free kick that its taker sends into his own goal, with no later possessor, does not
        // score: the side attacking that goal gets a corner.
        if (Game.prevState == GAMESTATE_FREEKICK && taker && goalTeam != taker->team && Ball.lastPossessor &&
            Ball.lastPossessor->team == taker->team && Ball.lastPossessor->slot == taker->slot) {
            thrown = true;
            sendRule(EV_CORNER, KIND_CORNER, goalTeam);
        }
        if (thrown || practice()) return;
        // In a shoot-out the goal belongs to the side kicking now, not to
        // the side that won the last kick.
        const int32_t kicking = static_cast<int32_t>(AIstats.shootOut.flags & 1);
        Referee.goalTeam = GameTime.periodType == PERIOD_SHOOTOUT ? kicking : goalTeam;
        attributeGoal(Referee.goalTeam);
        RULEEVENT e{};
        e.kind = KIND_GOAL;
        e.goalTeam = Referee.goalTeam;
        RULES_sendRecord(EV_GOAL, e);
        return;
    }
    if (Game.state != GAMESTATE_INPLAY) return;
    SAVELOGGER_Stoppage();
    const int32_t end = l && l->side ? l->side->end : Team[sideOf(l)].end;
    // A ball that leaves at l's own end is a corner, at the other end a goal kick. With end 1 and
    // z = 900 the test gives 1 == 1, a corner.
    if (end == (Ball.pos[2] >= 0 ? 1 : 0)) sendRule(EV_CORNER, KIND_CORNER, against);
    else sendRule(EV_GOALKICK, KIND_GOALKICK, against);
}

void RULES_processGoal(int32_t) {
    SAVELOGGER_Goal();
    GameTime.flags |= GAMETIME_BALLOUT;
    PLAYER *scorer = Game.scorer, *own = Game.ownGoalPlayer;
    // With nobody to credit the goal still counts for the attacking side.
    const int32_t credited = scorer ? (own == scorer ? 1 - sideOf(scorer) : sideOf(scorer)) : Referee.goalTeam & 1;
    // The side that conceded becomes the state team: the own-goal player's side, or the opponents
    // of the scorer. The keeper lookup below relies on it.
    Game.stateTeam = own ? sideOf(own) : scorer ? 1 - sideOf(scorer) : 1 - credited;
    uint32_t t = GameTime.matchSecs;
    // Time beyond the period's length is cut off. With matchSecs 5450, clockSecs 2750 and
    // periodSecs 2700 the goal is booked at 5400.
    if (GameTime.clockSecs > GameTime.periodSecs) t = GameTime.matchSecs - GameTime.clockSecs + GameTime.periodSecs;
    const int32_t penalty = Game.prevState == GAMESTATE_PENALTY && scorer && scorer == Game.penaltyTaker ? 1 : 0;
    STATS_addScoring(credited, scorer ? scorer->slot : -1, own ? 1 : 0, penalty, static_cast<int32_t>(t), 0);
    GOALRECORD record{};
    record.keeper = TEAM_findgoalie(Game.stateTeam);
    record.scorer = scorer;
    // A goal in extra time ends the match, so no restart is prepared and the period is flagged as
    // over.
    if (GameTime.periodType == PERIOD_EXTRA) {
        Referee.pendingKind = RULESPENDING_DECIDED;
        GameTime.flags |= GAMETIME_PERIODOVER;
        RULES_send(EV_GOALGIVEN);
        RULES_send(EV_GOALGIVEN2);
        RULES_sendRecord(EV_SCORED, record);
        RULES_send(EV_GOLDENGOAL);
    } else {
        Referee.pendingKind = RULESPENDING_RESTART;
        Game.restartState = Referee.mode == REFMODE_SHOOTOUT ? GAMESTATE_SHOOTOUT : GAMESTATE_KICKOFF;
        RULES_send(EV_GOALGIVEN);
        RULES_send(EV_GOALGIVEN2);
        RULES_sendRecord(EV_SCORED, record);
        RULES_findBallRestartPosition(GAMESTATE_KICKOFF);
    }
    RULES_bookFoulPlayedOn();
    GAME_set_state(GAMESTATE_STOPPED, Game.stateTeam);
    // This comes after the stop because the goal task's first step runs inside the call and moves
    // the state on to GAMESTATE_GOAL.
    RULES_doTask(RULESTASK_GOAL);
}

void RULES_processMiss() {
    stopFor(GAMESTATE_GOALKICK);
    const int32_t x = Ball.outPos[0] < 0 ? -Ball.outPos[0] : Ball.outPos[0];
    // Both limits must hold: 64 wide of the post is still near, 65 is not, and a ball more than 48
    // above the bar is a clear miss however central it is.
    const bool near = x <= Field.goalHalfWidth + 64 && Ball.outPos[1] <= Field.goalHeight + 48;
    RULES_send(near ? EV_NEARMISS : EV_CLEARMISS);
    RULES_send(EV_LINEGOALKICK);
}

void RULES_processCornerKick() {
    // The state has to be read before stopFor changes it to stopped.
    RULES_send(Game.state == GAMESTATE_PENALTY ? EV_LINEGOALKICK : EV_LINECORNER);
    const int32_t side = Game.stateTeam & 1;
    ++AIstats.team[side].corners;
    stopFor(GAMESTATE_CORNER);
    const CONMANTOUCH *touch = CONMAN_getLatestTouch(1 - side);
    // The other side's latest touch counts as defending only if it is recent: 119 ticks ago
    // passes, 120 does not.
    const bool defended = touch && (touch->kind == 25 || touch->kind == 26) &&
                          GAMETIME_getTimer() - touch->tick < DEFENDING_WINDOW;
    RULES_send(defended ? EV_CORNERDEFENDED : EV_CORNEROTHER);
}

void RULES_processThrowIn() {
    RULES_send(EV_LINETHROWIN);
    stopFor(GAMESTATE_THROWIN);
    RULES_send(EV_THROWINGIVEN);
}
