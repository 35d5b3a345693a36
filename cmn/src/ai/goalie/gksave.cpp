// Save play: the lead-in (19), the run to a free save (20), the save at its
// contact tick (21, 22), getting up (28) and the save sequences' callbacks.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/goalie/gkgeom.h"
#include "cmn/src/ai/goalie/gktask.h"
#include "cmn/src/ai/goalie/goalie.h"
#include "cmn/src/ai/goalie/goalieball.h"
#include "cmn/src/ai/ptask/player/playermove.h"
#include "cmn/src/ai/ptask/player/playerswitch.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/util/var.h"
#include "core/intmath.h"

namespace {

// Carries a goalkeeper's save from the end of its lead-in to the moment he is back in positioning.
// goalie_cbStartSaving hands over to the save sequence, gtask_doSave waits each tick for the
// stored contact frame and then settles the ball, and goalie_cbResumePlay chooses the next task
// when that sequence ends. A free save first goes through GOALIETASK_freeMove, which times the run
// to its starting place. The steps share the flags in the goalkeeper's data record, and they
// compare the stored trajectory ID with Ball.motionCount so that a plan made for an earlier ball
// motion is dropped.
constexpr int32_t ONE = 65536;
enum { EVENT_SAVECONTACT = 153, EVENT_SAVE = 18, EVENT_SAVEAUDIO = 107, EVENT_SAVEDONE = 108 };

bool playing() { return Game.state == GAMESTATE_SHOOTOUTTAKEN || Game.state == GAMESTATE_INPLAY; }

// Squares both sides, so the ball must be less than 80 units away; at exactly 80 it is not near.
// Without a save location the answer is false.
bool nearSaveLocation(const PLAYER *goalie) {
    const int32_t *at = GOALIEDATA_GetSaveLocation(goalie);
    return at && GOALIEMATH_GetSqDist(at, Ball.pos) < 80 * 80;
}

PLAYER *goalieOf(void *data) { return static_cast<PLAYER *>(data); }

// The payload of the save events: the goalkeeper and the save's words.
struct SAVEEVENT {
    PLAYER *goalie;
    int32_t words[EVENTMGR_MAXPAYLOAD / 4 - 1];
};

// EVENT_SAVE goes out first and without a payload. The other two share one payload, whose unset
// words stay zero through the braces.
void sendSaveEvents(PLAYER *goalie) {
    EVENTMGR_sendEvent(EVENT_SAVE, nullptr);
    SAVEEVENT e{};
    e.goalie = goalie;
    const int32_t difficulty = GOALIEDATA_GetShotDifficulty();
    e.words[3] = GOALIEDATA_GetAudio(goalie);
    // Three bands: 63 gives 0, 64 to 191 give 1, and 192 upwards gives 2.
    e.words[4] = difficulty < 64 ? 0 : difficulty < 192 ? 1 : 2;
    e.words[5] = (GOALIEDATA_GetSaveDir(goalie) & GOALIEDIR_LEFT) ? 1 : 0;
    EVENTMGR_SEND(EVENT_SAVEAUDIO, &e);
    EVENTMGR_SEND(EVENT_SAVEDONE, &e);
}

// inHands also becomes the holding flag, and that decides what gtask_doSave does next: a catch (1)
// blocks its timed get-up, while a save without hands (0) leaves it open.
void takeBall(PLAYER *goalie, int32_t inHands) {
    BALL_setPossessor(goalie, inHands);
    BALL_resetPosition(GOALIEDATA_GetSaveLocation(goalie), 0, 0);
    Ball.controller = goalie;
    GOALIEDATA_SetHoldingBall(goalie, inHands);
}

void contact(PLAYER *goalie) {
    const int32_t type = GOALIEDATA_GetSaveType(goalie);
    // Must be worked out before the switch below, because those cases make the goalkeeper the
    // possessor and the team test for the save count would then compare him with himself.
    PLAYER *shooter = Ball.possessor ? Ball.possessor : Ball.lastPossessor ? Ball.lastPossessor : Ball.lastKicker;
    if (type != GOALIESAVE_MISS) {
        SAVEEVENT e{};
        e.goalie = goalie;
        EVENTMGR_SEND(EVENT_SAVECONTACT, &e);
    }
    switch (type) {
    case GOALIESAVE_CATCH: takeBall(goalie, 1); break;
    case GOALIESAVE_FREENOHANDS: takeBall(goalie, 0); break;
    case GOALIESAVE_DEFLECT:
    case GOALIESAVE_FREEDIVE:
        BALL_setPossessor(goalie, 1);
        Ball.controller = goalie;
        BALL_clearPossessorAccidental(goalie, 0);
        gtask_deflectBall(goalie);
        break;
    default: break;
    }
    // A save stops the other side's ball: one the keeper or a team-mate
    // played last (a back pass he gathers, his own ball) is none, and it is
    // never credited to the side that shot.
    if ((type == GOALIESAVE_DEFLECT || type == GOALIESAVE_FREENOHANDS) && GOALIEBALL_goal() < 0 &&
        GameTime.periodType != 3 && shooter && shooter->team != goalie->team)
        ++AIstats.team[goalie->team].saves;
    if (type != GOALIESAVE_MISS) sendSaveEvents(goalie);
}

// Picks the turn from his facing to where the ball will be in 50 ticks. At 1,024 to a turn the
// bands are centred on multiples of 128 (45 degrees): a turn of 64 needs no suffix, 100 gives
// _45R, -200 gives _90L, and from 449 on the side no longer matters.
const char *turnSuffix(const PLAYER *goalie) {
    int32_t ahead[3] = {Ball.pos[0], Ball.pos[1], Ball.pos[2]};
    BALL_forecastPosition(50, 1, ahead);
    const int32_t turn = ACTOR_fold(GOALIEMATH_getAngle(PLAYER_position(goalie), ahead) - goalie->actor->facing);
    const int32_t t = std::abs(turn);
    const bool right = turn > 0;
    if (t < 65) return "";
    if (t < 193) return right ? "_45R" : "_45L";
    if (t < 321) return right ? "_90R" : "_90L";
    if (t < 449) return right ? "_135R" : "_135L";
    return "_180";
}

// The 1.5 rate lasts because GOALIE_control leaves the rate alone during task 28;
// GOALIETASK_recover puts it back to 1. The position time is zeroed so the get-up is not triggered
// again by the same value.
void getUp(PLAYER *goalie) {
    char name[64];
    int32_t stand = 0;
    gtask_getUpName(goalie, name, sizeof name, &stand);
    _ACTOR_setGlobalRateScale__X(goalie->actor, stand && GOALIESTYLE_Flamboyant(goalie) ? 1.5f : 1.0f);
    gtask_playMatch(goalie, name, nullptr, 10);
    GOALIEDATA_SetPositionTime(goalie, 0);
    PLAYERTASK_setTask(goalie, 28, 1, 0, 0, 0);
}

// A null name gives -1, which the two play helpers below treat as nothing to play.
int32_t seqId(const char *name) { return name ? ANIMSEQUENCE_getSequenceIDFromName(name) : -1; }

}  // namespace

int32_t gtask_sequenceType(const PLAYER *goalie) {
    const ACTOR *a = goalie ? goalie->actor : nullptr;
    return a && a->sequence ? a->sequence->type : 0;
}

// With a negative id or no actor it returns at once and the current sequence runs on. The
// goalkeeper is passed as the callback's data, which is where goalie_cbStartSaving and
// goalie_cbResumePlay get him from.
void gtask_playMatch(PLAYER *goalie, const char *name,
                     int32_t (*callback)(int32_t, int32_t, void **, void *, int32_t *, int32_t *, int32_t *),
                     int32_t blend, int32_t mirror) {
    const int32_t id = seqId(name);
    if (id < 0 || !goalie->actor) return;
    _ACTOR_playSeqMatchFacing__X(goalie->actor, id, callback, nullptr, 0, 0, mirror, goalie, 0, blend);
}

void gtask_playStart(PLAYER *goalie, const char *name, int32_t facing,
                     int32_t (*callback)(int32_t, int32_t, void **, void *, int32_t *, int32_t *, int32_t *),
                     int32_t blend) {
    const int32_t id = seqId(name);
    if (id < 0 || !goalie->actor) return;
    _ACTOR_playSeqStartFacing__X(goalie->actor, id, facing, callback, nullptr, 0, 0, 0, goalie, 0, blend);
}

// Drops the plan but leaves the trajectory ID, contact frame and position time as they were, so
// callers that must not get up later have to zero the position time themselves.
void gtask_clearSaveFlags(const PLAYER *goalie) {
    GOALIEDATA_SetSaveSelected(goalie, 0);
    GOALIEDATA_SetIsSaving(goalie, 0);
    GOALIEDATA_SetWalkMode(goalie, 0);
    GOALIEDATA_SetMoveMode(goalie, 0);
}

// Joins GETUP, the next position and a suffix for the situation. Only the suffix that turns him
// towards the ball sets *stand, and getUp needs that for the faster rate.
void gtask_getUpName(const PLAYER *goalie, char *out, int32_t size, int32_t *stand) {
    const char *next = GOALIEDATA_GetNextPosition(goalie);
    const int32_t state = Game.state;
    char suffix[24] = "";
    *stand = 0;
    if (GameTime.periodType == 3 && state != GAMESTATE_GOAL) {
        std::snprintf(suffix, sizeof suffix, "CELEB%s", std::abs(ACTOR_fold(goalie->actor->facing)) >= 257 ? "_180" : "");
    } else if (playing()) {
        // A negative result means no goal is coming, so both bounds are needed. This is tested
        // before the crossing, so a ball that meets both conditions gives UPSET.
        if (!Ball.possessor && GOALIEBALL_goal() >= 0 && GOALIEBALL_goal() <= 90) {
            std::strcpy(suffix, "UPSET");
        } else if (!Ball.possessor && GOALIEBALL_crossing(nullptr) >= 0 && GOALIEBALL_crossing(nullptr) <= 90) {
            std::strcpy(suffix, "STAND_RELAX");
        } else {
            std::snprintf(suffix, sizeof suffix, "STAND%s", turnSuffix(goalie));
            *stand = 1;
        }
    } else {
        std::strcpy(suffix, state == GAMESTATE_GOAL ? "UPSET" : "STAND_RELAX");
    }
    std::snprintf(out, static_cast<size_t>(size), "GETUP_%s_%s", next ? next : "", suffix);
}

// Runs when the lead-in ends and returns the sequence to play next. If the ball has started
// another motion since the save was chosen, the flags are cleared and he stands instead;
// goalie_cbResumePlay follows in either case.
int32_t goalie_cbStartSaving(int32_t, int32_t, void **outNextCallback, void *data, int32_t *, int32_t *startTick,
                             int32_t *mirrored) {
    PLAYER *goalie = goalieOf(data);
    *outNextCallback = reinterpret_cast<void *>(&goalie_cbResumePlay);
    *startTick = 0;
    *mirrored = 0;
    if (Ball.motionCount != GOALIEDATA_GetBallTrajectoryID(goalie)) {
        gtask_clearSaveFlags(goalie);
        return ACTOR_standSequenceId();
    }
    // GOALIETASK_saveMove holds him in task 19 until this flag is zero, then moves him to task 21,
    // where the contact is handled.
    GOALIEDATA_SetMoveMode(goalie, 0);
    return seqId(GOALIEDATA_GetSaveSequence(goalie));
}

// Runs when the save sequence ends and, by clearing the next callback, ends the chain. If he does
// not have the ball he just stands, and no task is set here.
int32_t goalie_cbResumePlay(int32_t, int32_t, void **outNextCallback, void *data, int32_t *inoutFacing,
                            int32_t *startTick, int32_t *mirrored) {
    PLAYER *goalie = goalieOf(data);
    *outNextCallback = nullptr;
    *startTick = 0;
    *mirrored = 0;
    if (!BALL_isPossessor(goalie)) return ACTOR_standSequenceId();
    TEAM_moveFurthestPadToPlayer(goalie, nullptr);
    const PLAYER *last = Ball.lastPossessor;
    // A back pass needs all of these: a team-mate had the ball last, picking up is switched off,
    // and the side's backPass is set. Otherwise he goes on to task 25.
    if (last && last != goalie && last->team == goalie->team && VAR_getInt("ALLOW_BACKPASS_PICKUP") == 0 &&
        goalie->side && goalie->side->backPass) {
        PLAYERTASK_setTask(goalie, 32, 0, 1, 0, 0);
        return ACTOR_standSequenceId();
    }
    PLAYERTASK_setTask(goalie, 25, 0, 1, 0, 0);
    Ball.controller = goalie;
    // The goal lines lie at plus and minus half length, so the origin is the centre of the pitch
    // and he ends up facing upfield.
    static const int32_t middle[3] = {0, 0, 0};
    *inoutFacing = GOALIEMATH_getAngle(PLAYER_position(goalie), middle);
    return seqId("M_STAND_WBALL");
}

// The direction comes from the sequence's contact tag, not from the ball's path. Without a
// sequence or tag the ball's motion is left as it is.
void gtask_deflectBall(PLAYER *goalie) {
    const ANIMSEQUENCE *seq = ANIMSEQUENCE_getSequenceFromName(GOALIEDATA_GetSaveSequence(goalie));
    const ANIMSEQUENCE_TAG *tag = seq ? ANIMSEQUENCE_getTagFromSequence(seq, TAG_CONTACT, 1) : nullptr;
    if (!tag) return;
    int32_t speed = 30 * ONE;
    if (GOALIEDATA_GetSaveType(goalie) != GOALIESAVE_FREEDIVE) {
        // Doubles are needed because the squares of 16.16 speeds overflow 32 bits. An incoming
        // speed of 40 is halved to 20, and a style limit of 15 would then cut it to 15.
        const double vx = Ball.vel[0], vy = Ball.vel[1], vz = Ball.vel[2];
        speed = static_cast<int32_t>(std::sqrt(vx * vx + vy * vy + vz * vz)) / 2;
        const int32_t most = GOALIESTYLE_GetDeflectionSpeed(goalie);
        if (speed > most) speed = most;
    }
    const BALLCONE cone{tag->h[0], tag->h[1], tag->h[2]};
    BALL_initiateMotionCone(goalie, &cone, speed, 0, 1, 0, 1);
}

// Runs every tick of tasks 21 and 22. The order of the checks matters: a due get-up comes before
// everything else, then a finished save, a changed ball, a pending run, and last the contact tick.
void gtask_doSave(PLAYER *goalie) {
    ACTOR *actor = goalie->actor;
    if (!actor) return;
    if (!Ball.possessor) _ACTOR_facePos__X(actor, Ball.pos);
    GOALIEMARK mark{nullptr, {Ball.pos[0], Ball.pos[1], Ball.pos[2]}, 0};
    int32_t dest[3];
    gtask_positionVsMark(goalie, &mark, dest);
    PLAYER_setPrimaryDest(goalie, dest);
    // Zero means no get-up is planned; otherwise it is compared with the ticks spent in this task.
    const int32_t getUpAt = GOALIEDATA_GetPositionTime(goalie);
    if (!GOALIEDATA_GetHoldingBall(goalie) && getUpAt && goalie->taskTimer >= getUpAt) {
        getUp(goalie);
        return;
    }
    if (!GOALIEDATA_GetIsSaving(goalie)) {
        if (gtask_sequenceType(goalie) == 1) PLAYERTASK_setTask(goalie, 18, 1, 0, 0, 0);
        return;
    }
    // A new ball motion cancels the save only while the ball is away from the save location; a
    // ball touched on the way but still within 80 units can be saved.
    if (Ball.motionCount != GOALIEDATA_GetBallTrajectoryID(goalie) && !nearSaveLocation(goalie)) {
        gtask_clearSaveFlags(goalie);
        if (goalie->task == 22) gtask_playMatch(goalie, "M_STAND", nullptr, 10);
        return;
    }
    if (GOALIEDATA_GetWalkMode(goalie)) {
        GOALIEDATA_SetPositionTime(goalie, 0);
        PLAYERTASK_setTask(goalie, 20, 1, 0, 0, 0);
        return;
    }
    const int32_t now = GAMETIME_getTimer(), at = GOALIEDATA_GetContactFrame(goalie);
    // A deflection is handled one tick early: with a contact frame of 500 it acts at 499, the
    // other types at 500. Both flags are then cleared even if the ball was not near, so contact
    // runs at most once per save.
    const bool deflect = GOALIEDATA_GetSaveType(goalie) == GOALIESAVE_DEFLECT;
    if (at != (deflect ? now + 1 : now)) return;
    if (nearSaveLocation(goalie)) contact(goalie);
    GOALIEDATA_SetSaveSelected(goalie, 0);
    GOALIEDATA_SetIsSaving(goalie, 0);
}

void GOALIETASK_save(PLAYER *goalie) { gtask_doSave(goalie); }

void GOALIETASK_freeSave(PLAYER *goalie) {
    GOALIEDATA_SetDelayedFreeSave(goalie, 0);
    gtask_doSave(goalie);
}

void GOALIETASK_saveMove(PLAYER *goalie) {
    if (!playing()) PLAYERTASK_setTask(goalie, 18, 0, 0, 0, 0);
    if (Ball.motionCount == GOALIEDATA_GetBallTrajectoryID(goalie)) {
        if (!GOALIEDATA_GetMoveMode(goalie)) PLAYERTASK_setTask(goalie, 21, 1, 0, 0, 0);
        return;
    }
    gtask_clearSaveFlags(goalie);
    PLAYERTASK_setTask(goalie, 18, 1, 0, 0, 0);
}

void GOALIETASK_freeMove(PLAYER *goalie) {
    ACTOR *actor = goalie->actor;
    if (!actor) return;
    int32_t start[3];
    GOALIEDATA_GetFreeSaveDest(goalie, start);
    const int32_t *gp = PLAYER_position(goalie);
    // The jog is chosen once, from the angle between the ball and the run's target, as he starts
    // out facing the ball. A gap of 100 jogs forwards, 200 to the right, -200 to the left, and 500
    // backwards.
    if (goalie->taskStep == 0) {
        goalie->taskStep = 1;
        const int32_t toBall = GOALIEMATH_getAngle(gp, Ball.pos), toStart = GOALIEMATH_getAngle(gp, start);
        const int32_t gap = ACTOR_fold(toStart - toBall);
        const char *jog = std::abs(gap) <= 128 ? "G_JOG"
                          : std::abs(gap) <= 384 ? (gap > 0 ? "G_JOGRIGHT" : "G_JOGLEFT")
                                                 : "G_JOGBACK";
        _ACTOR_facePos__X(actor, Ball.pos);
        gtask_playMatch(goalie, jog, nullptr, 5);
    }
    GOALIEDATA_SetDelayedFreeSave(goalie, 0);
    if (!playing()) PLAYERTASK_setTask(goalie, 18, 0, 0, 0, 0);
    if (!GOALIEDATA_GetWalkMode(goalie) || Ball.motionCount != GOALIEDATA_GetBallTrajectoryID(goalie) ||
        Ball.possessor) {
        GOALIEDATA_SetIsSaving(goalie, 0);
        GOALIEDATA_SetWalkMode(goalie, 0);
        GOALIEDATA_SetSaveSelected(goalie, 0);
        PLAYERTASK_setTask(goalie, 18, 0, 0, 0, 0);
        return;
    }
    goalie->collisionExempt = Ball.motionCount;
    const int32_t frames = GOALIEDATA_GetFreeSaveFrames(goalie);
    // The slide must begin this many frames before contact: contact at 500 with 20 frames starts
    // at 480. Earlier he keeps running, later he gives up.
    const int32_t startAt = GOALIEDATA_GetContactFrame(goalie) - frames, now = GAMETIME_getTimer();
    if (now < startAt) {
        PLAYER_setPrimaryDest(goalie, start);
        // Beyond 400 units he faces where he runs; closer in he turns to the ball, ready for the
        // save.
        const bool close = GOALIEMATH_GetSqDist(gp, start) < 400 * 400;
        _ACTOR_facePos__X(actor, close ? Ball.pos : start);
        return;
    }
    if (now > startAt) {
        GOALIEDATA_SetWalkMode(goalie, 0);
        GOALIEDATA_SetIsSaving(goalie, 0);
        PLAYERTASK_setTask(goalie, 18, 0, 0, 0, 0);
        return;
    }
    // Walk mode must be off, or gtask_doSave would send him back to task 20. The saving flag stays
    // set on purpose, since task 22 needs it to reach the contact check.
    GOALIEDATA_SetWalkMode(goalie, 0);
    GOALIEDATA_SetSaveSelected(goalie, 0);
    // What is left of the run is spread over the slide, at under 8 units a frame in whole
    // division: over 20 frames 159 units pass (7), 160 do not (8).
    const int32_t dx = start[0] - gp[0], dz = start[2] - gp[2];
    // Every authored free save runs at least one frame; a record without
    // any cannot slide and gives up like one too far away.
    if (frames > 0 && inthypot(dx, dz) / frames < 8) {
        gtask_playStart(goalie, GOALIEDATA_GetSaveSequence(goalie), GOALIEDATA_GetFreeSaveAngle(goalie),
                        goalie_cbResumePlay, frames);
        _ACTOR_smoothBlip__X(actor, dx, dz, frames);
        PLAYERTASK_setTask(goalie, 22, 1, 0, 0, 0);
        return;
    }
    GOALIEDATA_SetIsSaving(goalie, 0);
    PLAYERTASK_setTask(goalie, 18, 0, 0, 0, 0);
}

// Waits until the get-up sequence has given way to one of type 1 before returning to positioning.
void GOALIETASK_recover(PLAYER *goalie) {
    if (gtask_sequenceType(goalie) != 1) return;
    if (goalie->actor) _ACTOR_setGlobalRateScale__X(goalie->actor, 1.0f);
    PLAYERTASK_setTask(goalie, 18, 1, 0, 0, 0);
}
