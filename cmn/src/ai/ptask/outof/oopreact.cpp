// Task 43, the out-of-play reaction.
#include "cmn/src/ai/ptask/outof/oopreact.h"

#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/aimath.h"

// Makes a player react once the ball is dead: it picks a reaction, waits for a delay and a
// suitable animation, plays a sequence and ends after a set time. Players with a part in the
// moment get a reaction chosen at the start; the rest get one from their speed when the delay is
// over. The working record lies over the player's taskLocal, which is why its size is checked
// here. Steps run on into one another within a single call, and a return to play sends the player
// back to positioning.
static_assert(sizeof(OOPREACT) <= PLAYER_TASKAREA);

namespace {

enum { TASK_DEFAULTTASK = 0, SEQTYPE_LOCOMOTION = 1, REACTION_BLEND = 8 };
// The delay is a remainder plus the minimum: 0 gives 7 ticks and 44 gives 51.
enum { DELAY_MIN = 7, DELAY_SPREAD = 45 };
// The flag groups a search may give up, in order.
constexpr uint32_t REMOVE_FLAGS[] = {0xC00, 0xE800, 0x40000, 0xF, 0xF0, 0};

enum : uint32_t {
    MASK_DISAPPOINTED = 0x3000,
    MASK_CELEBRATE = 0x600,
    MASK_FOUL = 0x2000F,
    MASK_WON = 0xA00,
    MASK_LOST = 0x1800,
    MASK_STANDING = 0x100,
    MASK_SPRINT = 0x110,
    MASK_RUN = 0x120,
    MASK_JOG = 0x140,
};

void react(OOPREACT *r, uint32_t mask) {
    r->type = OOP_REACTIONTYPE;
    r->mask = mask;
}

// The state the moment is judged by.
int32_t momentKind() {
    int32_t k = Game.state;
    if (Game.state == GAMESTATE_STOPPED) k = Game.restartState;
    else if (Game.restartState == GAMESTATE_SHOOTOUT && Game.state != GAMESTATE_PERIODSTART) k = GAMESTATE_SHOOTOUT;
    if (GameTime.flags & GAMETIME_MATCHOVER) k = Referee.pendingKind;
    return k;
}

bool isManOfTheMatch(const PLAYER *p) {
    // Starting at -1 means that values left unset fail the range check and nobody matches.
    int32_t team = -1, slot = -1;
    CONMAN_getManOfTheMatch(&team, &slot);
    if (team < 0 || team > 1 || slot < 0 || slot >= TEAM_PLAYERS) return false;
    return p->team == team && p->slot == slot;
}

// Folds the angle to -511..512 and names its sector: 700 becomes -324 and gives 0x1, while 900
// becomes -124, within 128 of straight ahead, and gives no bit.
uint32_t directionBits(const PLAYER *p, const int32_t *focus) {
    const int32_t a = ((PLAYER_getAngleToCoord(p, focus) + 511) & 1023) - 511;
    if (a < -384) return 0x4;
    if (a <= -129) return 0x1;
    if (a <= 128) return 0;
    if (a <= 384) return 0x2;
    return 0x8;
}

void next(PLAYER *p) {
    ++p->taskStep;
    p->taskTimer = 0;
}

bool inPlay() { return Game.state == GAMESTATE_INPLAY; }

void backToPositioning(PLAYER *p) { PLAYERTASK_setTask(p, TASK_POSITION, 1, 0, 0, 0); }

}  // namespace

OOPREACT *oop_record(PLAYER *player) { return reinterpret_cast<OOPREACT *>(player->taskLocal); }

void PLAYERTASK_oopReact(PLAYER *player) {
    OOPREACT *r = oop_record(player);
    ACTOR *actor = player->actor;
    if (player->taskStep == 0) {
        // A refusal means another task has just been set, so the record must not be touched after
        // it.
        if (!oop_handleGoop(player)) return;
        std::memset(r, 0, sizeof *r);
        r->type = OOP_NOREACTION;
        r->delay = static_cast<int32_t>(simrand() % DELAY_SPREAD) + DELAY_MIN;
        r->duration = OOP_DURATION;
        // Comes after the random delay is drawn because some focus reactions replace it with 0.
        oop_chooseFocusPlayerReaction(player, r);
        if (actor) _ACTOR_clearSecondaryDest__X(actor);
        next(player);
    }
    if (player->taskStep == 1) {
        if (inPlay()) {
            backToPositioning(player);
            return;
        }
        // The reaction waits for ordinary movement so as not to cut into another animation. The
        // delay runs on meanwhile, and a player without an actor waits for the delay alone.
        if (actor && (_ACTOR_isAnimCritical__X(actor) || !actor->sequence ||
                      actor->sequence->type != SEQTYPE_LOCOMOTION))
            return;
        if (player->taskTimer < r->delay) return;
        next(player);
    }
    if (player->taskStep == 2) {
        if (r->type != OOP_NOREACTION) EVENTMGR_sendEvent(EVENT_FOCUSREACTION, nullptr);
        else oop_chooseGenericPlayerReaction(player, r);
        oop_chooseReactionSequence(player, r);
        if (r->sequence && actor)
            _ACTOR_playSeqMatchFacing__X(actor, r->sequence->id, nullptr, nullptr, 0, 1, 0, nullptr, 0, REACTION_BLEND);
        next(player);
    }
    if (player->taskStep == 3) {
        if (inPlay()) backToPositioning(player);
        else if (player->taskTimer >= r->duration) PLAYERTASK_end_task(player);
    }
}

// Lets go of a ball the player controls but does not touch, then decides whether he reacts. In a
// shoot-out only the previous shooter does. A player with role 0 goes to goalkeeper positioning
// unless play is stopped, offside or a goal has been given. Returning 0 means the task was
// replaced.
int32_t oop_handleGoop(PLAYER *player) {
    if (Ball.controller == player && !(player->actor && _ACTOR_isInContactWithBall__X(player->actor)))
        Ball.controller = nullptr;
    if (Game.restartState == GAMESTATE_SHOOTOUT) {
        if (player == Game.prevShooter) return 1;
        PLAYERTASK_setTask(player, TASK_DEFAULTTASK, 1, 0, 0, 0);
        return 0;
    }
    if (player->role != 0) return 1;
    const int32_t s = Game.state;
    if (s == GAMESTATE_STOPPED || s == GAMESTATE_OFFSIDE || s == GAMESTATE_GOAL) return 1;
    PLAYERTASK_setTask(player, TASK_GOALIEPOSITION, 0, 0, 0, 0);
    return 0;
}

void oop_chooseFocusPlayerReaction(PLAYER *player, OOPREACT *r) {
    switch (momentKind()) {
    case GAMESTATE_GOALKICK:
        if (player == Ball.lastKicker) react(r, MASK_DISAPPOINTED);
        break;
    case GAMESTATE_SHOOTOUT:
        react(r, player == Game.scorer ? MASK_CELEBRATE : MASK_DISAPPOINTED);
        r->delay = 0;
        break;
    case GAMESTATE_FOUL:
        if (player != Fault.fouler) break;
        react(r, MASK_FOUL);
        // Gives the search a point to turn the reaction toward; without a referee actor the focus
        // stays at the zeros set at the start.
        if (Referee.actor) std::memcpy(r->focus, Referee.actor->pos, sizeof r->focus);
        break;
    case GAMESTATE_GOAL:
        if (player != Game.scorer) break;
        // An own goal brings disappointment at once, while a true scorer celebrates after the
        // random delay.
        if (player == Game.ownGoalPlayer) {
            react(r, MASK_DISAPPOINTED);
            r->delay = 0;
        } else {
            react(r, MASK_CELEBRATE);
        }
        break;
    case GAMESTATE_DECIDED:
    case GAMESTATE_WON:
        if (isManOfTheMatch(player)) react(r, player->team == Game.endingWinner ? MASK_WON : MASK_LOST);
        break;
    default: break;
    }
}

void oop_chooseGenericPlayerReaction(PLAYER *player, OOPREACT *r) {
    const ACTOR *actor = player->actor;
    int32_t s = actor ? actor->speed : 0;
    if (actor) {
        int32_t d = (_ACTOR_getMoveAngle__X(actor) - actor->facing) & 1023;
        if (d > 512) d = 1024 - d;
        // Movement more than a quarter turn (256) from the facing counts as standing, since the
        // moving reactions suit forward motion: a difference of 900 folds to 124 and keeps the
        // speed, 300 drops it.
        if (d >= 257) s = 0;
    }
    r->type = OOP_REACTIONTYPE;
    // Speeds are 16.16 fixed point, so six units a tick is a run. At one unit or less the type
    // returns to no reaction and no sequence is sought.
    if (s > 7 * 65536) r->mask = MASK_SPRINT;
    else if (s > 5 * 65536) r->mask = MASK_RUN;
    else if (s > 65536) r->mask = MASK_JOG;
    else {
        r->mask = MASK_STANDING;
        r->type = OOP_NOREACTION;
    }
}

void oop_chooseReactionSequence(PLAYER *player, OOPREACT *r) {
    if (r->sequence || r->type == OOP_NOREACTION) return;
    if ((r->mask & OOP_DIRECTIONBITS) == OOP_DIRECTIONBITS)
        r->mask = (r->mask & ~OOP_DIRECTIONBITS) | directionBits(player, r->focus);
    int32_t group = 0;
    // Each failed search gives up the next group sharing a bit with the mask, so the loop must
    // end. From 0xA00 the group 0xC00 leaves 0x200; if that fails too, no later group matches and
    // the sequence stays null.
    for (;;) {
        r->sequence = ANIMSEQUENCE_getRandomAnimation(r->type, r->mask, 1);
        if (r->sequence) return;
        while (REMOVE_FLAGS[group] && !(REMOVE_FLAGS[group] & r->mask)) ++group;
        if (!REMOVE_FLAGS[group]) return;
        r->mask &= ~REMOVE_FLAGS[group];
    }
}
