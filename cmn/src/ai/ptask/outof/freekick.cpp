// The free-kick, corner and goal-kick taker's task: the per-tick preamble,
// the stages, the set-up, the go-ahead and the clean-up (see freekick.h).
// The aims are in freekickaim.cpp, the kicks in freekickshot.cpp.
#include "cmn/src/ai/ptask/outof/freekick.h"

#include <cstdlib>
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/api/indicator.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/lineup.h"
#include "cmn/src/ai/pad/aictl.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/outof/freekickparts.h"
#include "cmn/src/ai/ptask/player/playermove.h"
#include "cmn/src/ai/ptask/player/playerswitch.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/anim/animate.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/ctl/accumeter.h"
#include "cmn/src/ctl/balltarget.h"
#include "cmn/src/ctl/target.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"

// Drives the set-piece taker as a step machine over one shared kick record and the run signal.
// Each tick a preamble may end the task or hand out controllers, then the current step runs. Step
// 0 places taker and ball, 4 waits for the restart, 6 or 7 aims, 10 picks the animation and 11
// starts it. Steps 14, 16 and 18 lead to the shot, cross or ground pass in 15, 17 and 19, and 22
// finishes. The record is wiped at set-up, so what later steps read must be written after that.
FREEKICKDATA g_FreeKickData;
int32_t gFreeKickIsBeingTakenStartRunningNow = 0;

namespace {

enum {
    TASK_FREEKICK = 14,
    TAKER_DISTANCE = 224,
    CORNER_DISTANCE = 96,
    FREEZE_TAKING = 10,
    FREEZE_AFTER = 30,
    COMPUTER_WAIT = 90,
    RUN_UP_WAIT = 30,
    PROMPT_TICKS = 480,
    WALL_TICK_DEFAULT = 60,
    CAMERA_SETTING = 27,
    CAMERA_SHOT = 1000,
    SHOTTYPE_WALL = 4,
    SHOTTYPE_PLAIN = 2,
    IND_AIM = 22, IND_AIM_SHOWN = 21, IND_GOAL = 25, IND_GOAL_SHOWN = 24, IND_RUNUP = 23, IND_RUNUP_GOAL = 26,
    EVENT_TAKEN = 24,
    EVENT_BACKINPLAY = 64,
    EVENT_KICK = 106,
    EVENT_READY = 115,
    EVENT_RUNUP = 116,
    EVENT_FREEKICKTAKEN = 117,
    EVENT_CORNERTAKEN = 118,
    EVENT_GOALKICKTAKEN = 120,
    EVENT_PROMPT = 121,
    RESTART_CORNER = 75,
    RESTART_GOALKICK = 99,
    RESTART_FREEKICK = 50,
};

// The task's own words.
struct FREEKICKTASK {
    int32_t indicatorStart;  // tick the aim indicators were added
};
// The task's words are laid over the player's task area, so any field added to the struct must
// still fit there.
static_assert(sizeof(FREEKICKTASK) <= PLAYER_TASKAREA);
FREEKICKTASK &state(PLAYER *p) { return *reinterpret_cast<FREEKICKTASK *>(p->taskLocal); }

bool humanTeam(const PLAYER *p) { return p->side && p->side->humanCount > 0; }

// The side's next controller in its set-piece turn goes to the player.
void nextPad(PLAYER *p) { AIPAD_moveNthPadToPlayer(p->side->padTurn++, p); }

// The attacked goal line in range of the restart position.
bool inRange(int32_t end, int32_t yards) {
    // With end 0, a half length of 2640 and 30 yards, the limit is 1440 units. A restart at z 1500
    // is 1140 from the line and in range, while z 1200 is exactly 1440 away and is not. The
    // halfway line itself belongs to neither side.
    const int32_t z = Ball.restartPos[2];
    const bool opponentsHalf = end == 0 ? z > 0 : z < 0;
    return opponentsHalf && Field.halfLength - std::abs(z) < 48 * yards;
}

void addIndicators(int32_t a, int32_t b, int32_t life) {
    const float x = static_cast<float>(Ball.pos[0]), y = static_cast<float>(Ball.pos[1]),
                z = static_cast<float>(Ball.pos[2]);
    INDICATOR_AddIndicator(nullptr, a, life, x, y, z, 0.0f);
    INDICATOR_AddIndicator(nullptr, b, life, x, y, z, 0.0f);
}

// Sends the event with the record as its payload, padded to the longest
// payload an event may carry.
void sendRecord(int32_t id) {
    // The copy relies on the record being no longer than EVENTMGR_MAXPAYLOAD. The rest of the
    // payload stays zero.
    uint8_t payload[EVENTMGR_MAXPAYLOAD]{};
    std::memcpy(payload, &g_FreeKickData.event, sizeof g_FreeKickData.event);
    EVENTMGR_sendEvent(id, payload);
}

// Preamble steps 1 to 4; false when the task ended.
bool preamble(PLAYER *p) {
    if (humanTeam(p) && !p->pad) AIPAD_moveNthPadToPlayer(0, p);
    // Outside a free kick, substitutions still pending on either side end the task before it has
    // begun. The taker is recorded first, so Game still names him afterwards.
    if (Game.state != GAMESTATE_FREEKICK && p->taskStep == 0 &&
        LINEUP_getNumberOfUnresolvedSubs(0) + LINEUP_getNumberOfUnresolvedSubs(1) > 0) {
        Game.setPieceTaker = p;
        PLAYERTASK_end_task(p);
        return false;
    }
    // The task lives on only in the restart's own state or once play is on; any other state, or
    // the substitution flag, ends it.
    const bool running = Game.state == GAMESTATE_INPLAY || Game.state == Game.restartState;
    if (!running || (Game.flags & GAMEFLAG_SUBS)) {
        PLAYERTASK_end_task(p);
        return false;
    }
    PLAYER *holder = Ball.possessor;
    // The holder may belong to either side, and the controller comes from his own side's turn.
    if (holder && holder->side && !holder->pad && humanTeam(holder)) nextPad(holder);
    return true;
}

void indicators(PLAYER *p) {
    if (!InRangeForOffensiveFKShot(p->side->end)) return;
    const int32_t fade = VAR_getInt("INDICATOR_FREEKICK_FADEIN");
    // The start tick is kept in the player's task area and not in the kick record, because begin
    // wipes the record later in this same tick.
    if (p->taskStep == 0) {
        addIndicators(IND_AIM, IND_GOAL, fade);
        state(p).indicatorStart = GAMETIME_getTimer();
    } else if (GAMETIME_getTimer() - state(p).indicatorStart >= fade && p->taskStep < 11) {
        INDICATOR_DelIndicator(nullptr, IND_AIM);
        INDICATOR_DelIndicator(nullptr, IND_GOAL);
        addIndicators(IND_AIM_SHOWN, IND_GOAL_SHOWN, 1);
    }
}

void setStep(PLAYER *p, int32_t step) {
    p->taskStep = step;
    // Waits are measured from entry into a step, so the timer must restart together with the
    // change.
    p->taskTimer = 0;
}

void begin(PLAYER *p) {
    // This comes first because it clears the record and sets the goal middle that
    // FREEKICK_setInitialState aims at.
    FREEKICK_init(p);
    const bool wallKick = Game.state == GAMESTATE_FREEKICK && (Game.flags & GAMEFLAG_WALL);
    const bool penalty = Game.state == GAMESTATE_PENALTY || Game.state == GAMESTATE_SHOOTOUT;
    AICTL_setShotType(p->team, wallKick || penalty ? SHOTTYPE_WALL : SHOTTYPE_PLAIN);
    FREEKICK_setInitialState(p);
    setStep(p, 4);
}

void humanAims(PLAYER *p) {
    // Steps 6 and 7 hand over to each other when the side gains or loses its human players, so the
    // aim carries on in the right mode even if that happens midway.
    if (!humanTeam(p)) {
        ACCUMETER_setVisibleStatus(p->team, 0);
        setStep(p, 7);
        return;
    }
    ACCUMETER_makeItSlightlyFaster(p->team);
    CAM_setSetting(CAMERA_SETTING, g_FreeKickData.notAShot ? 0 : CAMERA_SHOT);
    if (FREEKICK_getUserTarget(p)) setStep(p, 10);
    // The prompt repeats every 480 ticks for as long as the human keeps aiming.
    if (++g_FreeKickData.promptTimer >= PROMPT_TICKS) {
        EVENTMGR_sendEvent(EVENT_PROMPT, nullptr);
        g_FreeKickData.promptTimer = 0;
    }
}

void computerAims(PLAYER *p) {
    if (humanTeam(p)) {
        if (InRangeForOffensiveFK(p->side->end)) ACCUMETER_setVisibleStatus(p->team, 1);
        setStep(p, 6);
        return;
    }
    // The 90 ticks count from entry into step 7, so a side that has just lost its human waits the
    // full time again.
    if (p->taskTimer < COMPUTER_WAIT) return;
    _FREEKICK_getCPUTarget(p);
    setStep(p, 10);
}

void runUp(PLAYER *p) {
    FREEKICKDATA &fk = g_FreeKickData;
    // Only a shot keeps its curl. It is cleared before the animation is chosen, so the choice is
    // made with the final value.
    if (fk.kickType != FKTYPE_SHOT) g_BallKickTarget.curl = 0.0f;
    fk.targetVisible = 0;
    fk.kickSequence = _FREEKICK_findGoodAnimation(p);
    // The taker was placed for a provisional animation during set-up and must be moved to suit the
    // run of the one now chosen.
    _FREEKICK_blipPlayerToStartingPosition(p, fk.kickSequence);
    EVENTMGR_sendEvent(EVENT_RUNUP, nullptr);
    if (InRangeForOffensiveFKShot(p->side->end))
        addIndicators(IND_RUNUP, IND_RUNUP_GOAL, VAR_getInt("INDICATOR_FREEKICK_FADEIN"));
    // Ends the hold that FREEKICK_init put on the game time, which has covered all of the aiming.
    GameTime.flags &= ~GAMETIME_HELD;
    setStep(p, 11);
}

void finish(PLAYER *p) {
    // A crossing tick of zero or less means none was recorded, and 60 takes its place for kicks in
    // range.
    if (InRangeForOffensiveFK(p->side->end) && g_FreeKickData.wallCrossingTick <= 0)
        g_FreeKickData.wallCrossingTick = WALL_TICK_DEFAULT;
    // Replaces the 10 that PLAYERTASK_free_kick wrote earlier in this tick, so the longer
    // countdown outlasts the task.
    GameTime.freeKickCountdown = FREEZE_AFTER;
    PLAYERTASK_end_task(p);
    ACCUMETER_end(p->team);
    FREEKICK_cleanup(p);
}

}  // namespace

int32_t InRangeForOffensiveFK(int32_t end) { return inRange(end, VAR_getInt("FK_MAX_RANGE")) ? 1 : 0; }

int32_t InRangeForOffensiveFKShot(int32_t end) {
    // A corner is taken close to the goal line and would pass the distance test, so it is refused
    // by state.
    if (Game.state == GAMESTATE_CORNER) return 0;
    return inRange(end, VAR_getInt("FK_MAX_SHOT_RANGE")) ? 1 : 0;
}

void FREEKICK_initMatch() {
    g_FreeKickData = FREEKICKDATA{};
    gFreeKickIsBeingTakenStartRunningNow = 0;
}

void PLAYERTASK_free_kick(PLAYER *p) {
    if (!p || !p->side || !p->actor) return;
    if (!preamble(p)) return;
    indicators(p);
    // Written again on every tick of the task, so the countdown cannot run out while the kick is
    // in progress.
    GameTime.freeKickCountdown = FREEZE_TAKING;
    switch (p->taskStep) {
    case 0: begin(p); break;
    case 4:
        if (!FREEKICK_waitForRestart(p)) break;
        g_FreeKickData.targetVisible = 1;
        // The controller decides the first mode; humanAims and computerAims correct it if it does
        // not match the side.
        setStep(p, p->pad ? 6 : 7);
        break;
    case 6: humanAims(p); break;
    case 7: computerAims(p); break;
    case 10: runUp(p); break;
    case 11:
        if (p->taskTimer >= RUN_UP_WAIT) FREEKICK_setupKickAnimation(p);
        break;
    case 14: p->taskStep = 15; break;
    case 16:
    case 18:
        // Both passes fix their direction from the taker's facing one tick before they are carried
        // out. The shot's step 14 moves on without it.
        g_FreeKickData.kickDirection = p->actor->facing;
        p->taskStep = p->taskStep + 1;
        break;
    case 15:
        // The execute functions return 0 until the ball is away, so these steps repeat each tick
        // until then.
        if (FREEKICK_executeShotOnGoal(p)) p->taskStep = 22;
        break;
    case 17:
        if (FREEKICK_executeCross(p)) p->taskStep = 22;
        break;
    case 19:
        if (FREEKICK_executeGroundPass(p)) p->taskStep = 22;
        break;
    case 22: finish(p); break;
    default: break;
    }
}

void FREEKICK_init(PLAYER *p) {
    FREEKICKDATA &fk = g_FreeKickData;
    fk = FREEKICKDATA{};
    gFreeKickIsBeingTakenStartRunningNow = 0;
    TEAM &t = *p->side;
    fk.notAShot = InRangeForOffensiveFKShot(t.end) ? 0 : 1;
    // A taker without a database entry is treated like one whose foot byte is zero: direction step
    // 3 and foot flag 1.
    const bool footByte = p->dbPlayer && p->dbPlayer->foot != 0;
    fk.directionStep = footByte ? 1 : 3;
    fk.footFlag = footByte ? 0 : 1;
    Game.setPieceTaker = p;
    if (t.humanCount > 0) {
        const bool fouledPad = Game.state == GAMESTATE_FREEKICK && Fault.fouled && Fault.fouled->team == p->team &&
                               Fault.fouledPad && Fault.fouledPad->player;
        const bool practice = OPTIONS_getDerivedPlayMode(OPTIONS_getCurrActiveOptions()) == PLAYMODE_PRACTICE;
        // In a free kick the controller of the fouled player goes to the taker, and nothing moves
        // if he already holds it. In practice mode, under the other task or without such a
        // controller, the side's next one in turn is used.
        if (fouledPad && p->task == TASK_FREEKICK && !practice) {
            if (Fault.fouledPad->player != p) PLAYER_movepad(Fault.fouledPad->player, p, 0);
        } else {
            nextPad(p);
        }
    }
    p->flags |= PLAYERFLAG_WAITRESTART;
    // The side with end flag 1 attacks the negative goal line, the other the positive one.
    fk.goalMiddle[2] = t.end == 1 ? -Field.halfLength : Field.halfLength;
    int32_t spot[3] = {0, 0, 0};
    const int32_t *r = Ball.restartPos;
    if (Game.state != GAMESTATE_CORNER) {
        DISTANGLE rec{};
        // The angle runs from the goal to the ball, so going 224 further along it puts the taker
        // behind the ball. A full turn is 1024, so the offset of 43 or -42 moves him about 15
        // degrees to the side his foot flag calls for.
        const int32_t a = GetRoughDistAngle(fk.goalMiddle, r, &rec) + (fk.footFlag ? 43 : -42);
        addpolarcoordxz(r, TAKER_DISTANCE, a, spot);
    } else {
        // The angles lie about 128, an eighth of a turn, to either side of a quarter turn: 256 for
        // a corner at positive x, -256 for the other. The foot flag picks the side.
        const int32_t a = r[0] > 0 ? (fk.footFlag ? 384 : 128) : (fk.footFlag ? -127 : -383);
        addpolarcoordxz(r, CORNER_DISTANCE, a, spot);
    }
    spot[1] = 0;
    BALL_setPossessor(p, 0);
    PLAYER_setPrimaryDest(p, spot);
    _ACTOR_hardBlip__X(p->actor, spot, r);
    // The player's own position is copied after the actor has been moved, so that the two agree at
    // once.
    std::memcpy(p->pos, p->actor->pos, sizeof p->pos);
    BALL_resetPosition(r, 0, 0);
    Game.lookAtTarget = p->actor->pos;
    GameTime.flags |= GAMETIME_HELD;
}

void FREEKICK_setInitialState(PLAYER *p) {
    FREEKICKDATA &fk = g_FreeKickData;
    ACCUMETER_setupForMeteredKick(p);
    const int32_t end = p->side->end;
    if (InRangeForOffensiveFKShot(end)) {
        // In shot range the aim starts at the middle of the goal, at half its height.
        fk.aim[0] = 0;
        fk.aim[1] = Field.goalHeight / 2;
        fk.aim[2] = fk.goalMiddle[2];
    } else if (InRangeForOffensiveFK(end)) {
        // Corners come here too, since the shot range refuses them.
        std::memcpy(fk.aim, end == 0 ? Field.penaltySpot1 : Field.penaltySpot0, sizeof fk.aim);
    } else {
        // The order matters: FREEKICK_longAim projects along the facing that this call sets.
        // Direction step 2 then replaces the foot's choice, as it is the step without an angle
        // offset.
        FREEKICK_faceBall(p);
        FREEKICK_longAim(p);
        ACCUMETER_setVisibleStatus(p->team, 0);
        fk.directionStep = 2;
    }
    BALLTARGET_reset(p);
    const char *name = Game.state == GAMESTATE_CORNER ? "FK_SHORTSHOT_A1" : "AIRBALL_ISF_LONG";
    _FREEKICK_blipPlayerToStartingPosition(p, FREEKICK_sequence(name));
}

int32_t FREEKICK_waitForRestart(PLAYER *p) {
    p->flags &= ~PLAYERFLAG_WAITRESTART;
    // Returns 0 tick after tick while positions are held. The wait flag has been dropped by then,
    // and the ready event is sent only on the tick that returns 1.
    if (Game.flags & GAMEFLAG_HOLDPOSITIONS) return 0;
    if (Ball.possessor != p) BALL_setPossessor(p, 0);
    if (Game.state == GAMESTATE_FREEKICK) {
        g_FreeKickData.event.taker = p;
        sendRecord(EVENT_READY);
    }
    DISTANGLE rec{};
    TARGET_setup(p, GetRoughDistAngle(p->actor->pos, Ball.pos, &rec), 1);
    Game.setPieceHold = 1;
    return 1;
}

void FREEKICK_setupKickAnimation(PLAYER *p) {
    FREEKICKDATA &fk = g_FreeKickData;
    const ANIMSEQUENCE *seq = fk.kickSequence;
    // An absolute tick: a timer of 5000 and a contact time of 20 give 5020. Without a sequence the
    // contact falls on the current tick.
    p->taskParam1 = GAMETIME_getTimer() + (seq ? ANIMATE_getBallContactTime(seq->id) : 0);
    if (seq)
        _ACTOR_playSeqMatchFacing__X(p->actor, seq->id, nullptr, nullptr, 0, 1, fk.footFlag, p, 0, -1);
    switch (fk.kickType) {
    case FKTYPE_SHOT: setStep(p, 14); break;
    case FKTYPE_LOFTED: setStep(p, 16); break;
    case FKTYPE_GROUND: setStep(p, 18); break;
    default: break;
    }
}

void FREEKICK_cleanup(PLAYER *p) {
    FREEKICKDATA &fk = g_FreeKickData;
    int32_t event = EVENT_FREEKICKTAKEN, value = RESTART_FREEKICK;
    if (Game.state == GAMESTATE_CORNER) event = EVENT_CORNERTAKEN, value = RESTART_CORNER;
    if (Game.state == GAMESTATE_GOALKICK) event = EVENT_GOALKICKTAKEN, value = RESTART_GOALKICK;
    // The record goes out twice. This first event still carries the earlier kick code, and the
    // code for the type of kick is filled in only before EVENT_KICK.
    fk.event = FREEKICKEVENT{p, 0, fk.event.kickCode, value};
    sendRecord(event);
    EVENTMGR_sendEvent(EVENT_TAKEN, nullptr);
    EVENTMGR_sendEvent(EVENT_BACKINPLAY, nullptr);
    fk.event.kickCode = fk.kickType == FKTYPE_SHOT     ? 4
                        : fk.kickType == FKTYPE_LOFTED ? 1
                        : fk.kickType == FKTYPE_GROUND ? 2
                                                       : -1;
    sendRecord(EVENT_KICK);
    // Lowered once the kick is over, so that runners of the next free kick wait for a fresh
    // signal.
    gFreeKickIsBeingTakenStartRunningNow = 0;
}
