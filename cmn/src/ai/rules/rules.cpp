// The rules state, the two event handlers and the per-tick control.
#include "cmn/src/ai/rules/rules.h"

#include <initializer_list>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ptask/defend/tackle.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/rules/referee.h"
#include "cmn/src/ai/rules/rulessend.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"
#include "core/calllog.h"

// Decides what ball, foul and clock events mean for the match and leads play from a stoppage to
// its restart. RULES_evaluateRule judges the ball and fouls, RULES_processEvent handles periods
// and continuation, and both work on the shared Referee, Game and GameTime records. A stoppage
// leaves its next step in Referee.pendingKind, which event 61 carries out through
// continueStoppage. RULES_control runs the clock and the current task each tick, then the referee.
// REFEREE_inithalf calls RULES_init to clear leftovers at the start of a period.
REFEREE Referee;
OFFSIDEENTRY g_offsideplayers[RULES_OFFSIDEENTRIES];
float g_strictCardAngle, g_easyCardAngle, g_strictFoulAngle, g_easyFoulAngle;

namespace {

enum {
    EV_INPLAY = 0,
    EV_PERIODSTARTS = 1,
    EV_PRACTICEOUT = 15,
    EV_SCRIPTSTART = 60,
    EV_CONTINUE = 61,
    EV_PERIODSTART = 62,
    EV_TIMEUP = 63,
    EV_BACKINPLAY = 64,
    EV_SHOOTOUTKICK = 65,
    EV_GOALKICK = 66,
    EV_CORNER = 67,
    EV_THROWIN = 68,
    EV_GOAL = 70,
    EV_RELEASED = 71,
    EV_TAKEN = 72,
    EV_TACKLE = 74,
    EV_CALLFOUL = 75,
    EV_BALLOUT = 80,
};
enum { TASK_FOULING = 7 };

int32_t playMode() { return OPTIONS_getDerivedPlayMode(OPTIONS_getCurrActiveOptions()); }

const RULEEVENT &ruleEvent(const void *payload) {
    static const RULEEVENT none{};
    // An event without a payload reads a shared default record instead of following a null
    // pointer.
    return payload ? *static_cast<const RULEEVENT *>(payload) : none;
}

// Offside calls are off in practice, else as the offside setting says.
bool offsidesOff() { return playMode() == PLAYMODE_PRACTICE || RULES_offsidesOff(); }

void shootOutRule(int32_t id) {
    // Ids 66 to 69, 78 and 79 all count as a missed kick.
    if ((id >= EV_GOALKICK && id <= 69) || id == 78 || id == 79) {
        Referee.pendingKind = RULESPENDING_RESTART;
        RULES_processShootOutMiss(id);
    } else if (id == EV_GOAL) {
        Referee.pendingKind = RULESPENDING_RESTART;
        // The scoring side comes from the Referee record, as the payload is not passed in here.
        RULES_processShootOutGoal(Referee.goalTeam);
    } else if (id == EV_BALLOUT && !RULES_inFoulState() &&
               (Game.state == GAMESTATE_INPLAY || Game.state == GAMESTATE_SHOOTOUTTAKEN)) {
        RULES_processBallOut();
    }
}

void backInPlay(int32_t state) {
    GameTime.flags &= ~(GAMETIME_BALLOUT | GAMETIME_HELD);
    Game.flags &= ~GAMEFLAG_RESTART;
    Ball.flags &= ~BALLFLAG_OUT;
    Game.lookAtTarget = Ball.pos;
    GAME_set_state(state, Game.stateTeam);
    // Sent last, so that listeners such as the linesmen find the new state and the cleared flags.
    RULES_send(EV_INPLAY);
}

// Any value but 1 becomes 1, so the result is 0 or 1 whatever was there.
void toggleKickOffTeam() { Referee.nextKickOffTeam = Referee.nextKickOffTeam == 1 ? 0 : 1; }

void continueStoppage() {
    // Most steps also choose the one after: RULESPENDING_ENDPRACTICE leads to
    // RULESPENDING_NEXTPRACTICE, and that to RULESPENDING_ENDPERIOD, one event 61 at a time.
    switch (Referee.pendingKind) {
    case RULESPENDING_RESTART:
    case RULESPENDING_RESTARTNEXT:
        if (Referee.ejectPending) {
            RULES_doTask(RULESTASK_EJECT);
            Referee.ejectPending = 0;
        }
        // Read again on purpose: pendingKind was a restart kind on entry, so it can be
        // RULESPENDING_ENDPERIOD only if the eject task changed it. The restart is then left out,
        // except in a shoot-out.
        if (GameTime.periodType == PERIOD_SHOOTOUT || Referee.pendingKind != RULESPENDING_ENDPERIOD)
            RULES_doTask(RULESTASK_RESTART);
        break;
    case RULESPENDING_SUBS:
        // Set before the task starts, so that the next event 61 leads on to the restart.
        Referee.pendingKind = RULESPENDING_RESTARTNEXT;
        RULES_doTask(RULESTASK_SUBS);
        break;
    case RULESPENDING_ENDPERIOD:
        Referee.pendingKind = RULESPENDING_RESTART;
        RULES_doTask(RULESTASK_EXITHALF);
        break;
    case RULESPENDING_DECIDED:
        if (GameTime.periodType == PERIOD_SHOOTOUT) {
            Referee.pendingKind = RULESPENDING_ENDPERIOD;
            // Sends event 61 again with no time added; pendingKind is set first so that this event
            // finds the end of the period as its step.
            REFEREE_continueOOP(0);
        } else {
            Referee.decided = 1;
            // Goals of 2 and 1 make side 0 the winner; a level score goes to side 1.
            RULES_endGameWinner(AIstats.goals[1] >= AIstats.goals[0] ? 1 : 0);
            Referee.pendingKind = RULESPENDING_ENDPERIOD;
        }
        break;
    case RULESPENDING_NEXTPRACTICE:
        RULES_doTask(RULESTASK_NEXTPRACTICE);
        Referee.pendingKind = RULESPENDING_ENDPERIOD;
        break;
    case RULESPENDING_ENDPRACTICE:
        Referee.pendingKind = RULESPENDING_NEXTPRACTICE;
        RULES_doTask(RULESTASK_ENDPRACTICE);
        break;
    default: break;
    }
    // Runs for every kind, even one without a case. The total is zeroed afterwards so that no
    // stoppage is counted twice.
    RULES_updateclock(static_cast<int32_t>(Referee.addedSixtieths));
    Referee.addedSixtieths = 0;
}

}  // namespace

void RULES_registerEvents() {
    EVENTMGR_registerEvent(EV_BALLOUT, 0, RULES_evaluateRule);
    // The size has to match the struct the handler casts the payload to. The int32_t{} wrappers
    // give the list a single element type, without which it cannot be deduced.
    for (int32_t id : {int32_t{EV_CORNER}, int32_t{EV_THROWIN}, int32_t{69}, int32_t{EV_GOALKICK}, int32_t{EV_GOAL},
                       int32_t{EV_TAKEN}, int32_t{EV_RELEASED}})
        EVENTMGR_registerEvent(id, sizeof(RULEEVENT), RULES_evaluateRule);
    for (int32_t id : {78, 79}) EVENTMGR_registerEvent(id, 0, RULES_evaluateRule);
    for (int32_t id : {int32_t{EV_TACKLE}, int32_t{EV_CALLFOUL}}) EVENTMGR_registerEvent(id, sizeof(FOULREPORT), RULES_evaluateRule);
    for (int32_t id : {int32_t{EV_PERIODSTART}, int32_t{EV_TIMEUP}, int32_t{EV_SCRIPTSTART}, int32_t{EV_CONTINUE},
                       int32_t{EV_BACKINPLAY}, int32_t{EV_SHOOTOUTKICK}})
        EVENTMGR_registerEvent(id, 0, RULES_processEvent);
    EVENTMGR_registerEvent(EV_PRACTICEOUT, sizeof(RULEEVENT), RULES_processEvent);
}

int32_t RULES_evaluateRule(int32_t id, void *payload) {
    // Events that arrive while a foul is being called are dropped, in a shoot-out too.
    if (Referee.inCallFoul == 1) return 0;
    if (Referee.mode == REFMODE_SHOOTOUT) {
        shootOutRule(id);
        return 0;
    }
    // Bound for every id, but read only in cases registered with a RULEEVENT; the tackle and foul
    // cases cast the payload to FOULREPORT themselves.
    const RULEEVENT &e = ruleEvent(payload);
    switch (id) {
    case EV_GOALKICK:
        Game.stateTeam = e.side;
        RULES_processMiss();
        break;
    case EV_CORNER:
        Game.stateTeam = e.side;
        RULES_processCornerKick();
        break;
    case EV_THROWIN:
        Game.stateTeam = e.side;
        RULES_processThrowIn();
        break;
    case EV_GOAL:
        if (VAR_getInt("PRACTICE_MODE") == 1) {
            // In this mode a goal leads to a corner instead: for side 0 if it has a human player,
            // else for side 1.
            Game.stateTeam = Team[0].humanCount != 0 ? 0 : 1;
            RULES_processCornerKick();
        } else {
            RULES_processGoal(e.goalTeam);
        }
        break;
    case EV_RELEASED: RULES_setOffside(e.player, e.value); break;
    case EV_TAKEN:
        // In other states, such as a throw-in or corner, the touch is not judged for offside.
        if (!offsidesOff() && (Game.state == GAMESTATE_INPLAY || Game.state == GAMESTATE_FREEKICK))
            RULES_callOffSide(e.player);
        break;
    case EV_TACKLE:
        if (payload) RULES_processFoul(static_cast<const FOULREPORT *>(payload));
        break;
    case EV_CALLFOUL:
        RULES_callFoul(static_cast<const FOULREPORT *>(payload));
        Referee.advantagePending = 0;
        break;
    case EV_BALLOUT:
        // A ball that runs out while a foul is being dealt with does not change the restart.
        if (!RULES_inFoulState() && (Game.state == GAMESTATE_INPLAY || Game.state == GAMESTATE_SHOOTOUTTAKEN))
            RULES_processBallOut();
        break;
    default: break;
    }
    return 0;
}

int32_t RULES_processEvent(int32_t id, void *payload) {
    switch (id) {
    case EV_PERIODSTART:
        // A shoot-out has its own start, so the kick-off restart set below does not apply to it.
        if (Referee.mode == REFMODE_SHOOTOUT) {
            RULES_processShootOut();
            break;
        }
        Referee.pendingKind = RULESPENDING_RESTART;
        GameTime.flags |= GAMETIME_BALLOUT | GAMETIME_HELD;
        Game.restartState = GAMESTATE_KICKOFF;
        GAME_set_state(GAMESTATE_PERIODSTART, Game.stateTeam);
        RULES_send(EV_PERIODSTARTS);
        break;
    case EV_TIMEUP:
        if (OPTIONS_getClock(OPTIONS_getCurrActiveOptions()) == 1) {
            toggleKickOffTeam();
            Referee.pendingKind = RULESPENDING_ENDPERIOD;
            RULES_processEndHalf();
        } else if (RULES_giveLastChance() != 1) {
            // Reached only when no last chance is given; otherwise pendingKind and the kick-off
            // side stay as they are and the period goes on.
            Referee.pendingKind = RULESPENDING_ENDPERIOD;
            toggleKickOffTeam();
            RULES_processEndHalf();
        }
        break;
    case EV_BACKINPLAY: backInPlay(GAMESTATE_INPLAY); break;
    case EV_SHOOTOUTKICK:
        // RULES_control counts this timer up, so it is zeroed before the wait task begins.
        Referee.taskTimer = 0;
        backInPlay(GAMESTATE_SHOOTOUTTAKEN);
        RULES_doTask(RULESTASK_SHOOTOUTWAIT);
        break;
    case EV_CONTINUE: continueStoppage(); break;
    case EV_PRACTICEOUT:
        Game.stateTeam = ruleEvent(payload).side;
        Referee.pendingKind = RULESPENDING_NEXTPRACTICE;
        RULES_doTask(RULESTASK_ENDPRACTICE);
        break;
    default: break;
    }
    return 0;
}

void RULES_init() {
    // Strictness 2 makes the strict and easy angles equal; otherwise the strict ones are larger,
    // 256 against 43 and 242 against 128.
    if (VAR_getInt("REFEREE_STRICTNESS") == 2) {
        g_strictCardAngle = g_easyCardAngle = g_strictFoulAngle = g_easyFoulAngle = 512.0f;
    } else {
        g_strictCardAngle = 256.0f;
        g_easyCardAngle = 43.0f;
        g_strictFoulAngle = 242.0f;
        g_easyFoulAngle = 128.0f;
    }
    for (OFFSIDEENTRY &e : g_offsideplayers) e.player = nullptr;
    RULES_resetFaults();
    // RULES_resetFaults leaves this flag alone, so an ejection still pending is dropped here.
    Referee.ejectPending = 0;
}

void RULES_control() {
    CALLLOG_tally("RULES_control");
    if (Game.flags & GAMEFLAG_SCRIPT) {
        // Under a script the task and its timer stand still, and the clock runs in normal mode
        // only.
        if (Referee.mode == REFMODE_NORMAL) RULES_updateclock(GameTime.frameSixtieths);
    } else {
        RULES_updateclock(GameTime.frameSixtieths);
        // Advanced before the handler runs, so the task sees this tick's time included.
        Referee.taskTimer += static_cast<uint32_t>(GameTime.frameTicks);
        if (Referee.taskHandler) Referee.taskHandler();
    }
    // Runs last and in both cases, so the referee acts on the state the task has left.
    REFEREE_control();
}

void RULES_resetFaults() {
    Referee.advantagePending = 0;
    Fault.fouler = nullptr;
    Fault.fouled = nullptr;
}

int32_t RULES_inFoulState() { return Referee.taskId == RULESTASK_FOUL ? 1 : 0; }

int32_t RULES_possibleFoul(int32_t side) {
    // Tested before the range check, so during a foul even an invalid side gives 1.
    if (RULES_inFoulState()) return 1;
    if (side != 0 && side != 1) return 0;
    const TEAM &t = Team[side];
    // Stops at the smaller of the two counts; null roster entries are skipped.
    for (uint32_t i = 0; i < t.playerCount && i < TEAM_PLAYERS; ++i) {
        const PLAYER *p = t.roster[i];
        if (!p) continue;
        if (TACKLE_isSlideTackling(p) || TACKLE_isConservativeTackling(p) || TACKLE_isFouling(p) ||
            p->task == TASK_FOULING)
            return 1;
    }
    return 0;
}

int32_t RULES_isPlayingAdvantage() { return CALLLOG_result("RULES_advantage", Referee.advantagePending); }
