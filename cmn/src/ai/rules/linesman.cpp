// The linesmen's signals, destinations and per-tick control (see
// linesman.h).
#include "cmn/src/ai/rules/linesman.h"

#include <cstdlib>
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/ai/ttact/ttact.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/options/options.h"
#include "core/calllog.h"
#include "core/intmath.h"

// Turns rule events into what the two touchline officials show and where they run.
// LINESMAN_ProcessEvent only writes each record's signal; LINESMAN_control reads it per tick,
// starts the animation once, works out a destination and steps the actor. LINESMAN_init has to
// bind the actors first, since the movement functions skip a record whose actor is null.
// Destinations come from the ball, the game state and the restart spot, so these must be current
// before a tick or LINESMAN_blipToDest.
LINESMAN LinesMan[2];

namespace {

enum { EV_INPLAY = 0, EV_FOUL = 4, EV_OFFSIDE = 8, EV_PLACED = 19, EV_OFFSIDEPOSITIONS = 73 };
enum { EV_THROWIN = 81, EV_CORNER = 82, EV_GOALKICK = 83 };
enum {
    SPEED_NORMAL = 0x40000,
    SPEED_MAX = 0x58000,
    ACCEL = 0x18000,
    LINE_GAP = 48,
    FREEKICK_Z = 192,
    RESTART_STEP = 192,
    RESTART_NEAR = 672,
    RESTART_FAR = 480,
    LOOK_TICKS = 120,
    FLAG_LINESMAN = 0x400,
};
// Serves as both destination and position of a hidden linesman, so that he has nowhere to walk.
const int32_t OFF_PITCH[3] = {10000, 0, 10000};

// 1 when both lie above 0 or both below: 0 is on neither side.
bool sameSide(int32_t a, int32_t b) { return (a > 0 && b > 0) || (a < 0 && b < 0); }

// The side defending end i, 2 when none.
int32_t teamForSide(int32_t i) {
    // Searched on each call, so the answer follows Team[].end. Test for the 2 before using the
    // result as an index, as inPlayPosition does.
    for (int32_t s = 0; s < 2; ++s)
        if (Team[s].end == i) return s;
    return 2;
}

// Falls back to the last possessor while the ball is loose; null when there is neither, which the
// callers test.
const PLAYER *ballHolder() { return Ball.possessor ? Ball.possessor : Ball.lastPossessor; }

// One yard outside the touchline: with halfWidth 1600, linesman 0 stands at -1648 and linesman 1
// at 1648.
int32_t lineX(int32_t i) { return i ? Field.halfWidth + LINE_GAP : -(Field.halfWidth + LINE_GAP); }

bool setPieceState() {
    return Game.state == GAMESTATE_THROWIN || Game.state == GAMESTATE_CORNER || Game.state == GAMESTATE_FREEKICK;
}

void at(int32_t i, int32_t z, int32_t *out) {
    out[0] = lineX(i);
    out[1] = 0;
    out[2] = z;
}

void inPlayPosition(int32_t i, int32_t *out) {
    const int32_t t = teamForSide(i);
    int32_t z;
    if (Game.state == GAMESTATE_FREEKICK) {
        z = i ? -(Field.halfWidth + FREEKICK_Z) : Field.halfWidth + FREEKICK_Z;
    } else if (t != 2 && Team[t].lastMan) {
        // Should the call leave z unset, the 0 makes sameSide fail and he waits at the halfway
        // line.
        z = 0;
        TEAM_getOffsideZ(t, &z);
    } else {
        z = i ? -Field.boxLineZ : Field.boxLineZ;
    }
    // Only the sign of z counts here. With z = -1800, a ball at -900 draws him level with it,
    // while a ball at 300 sends him to the halfway line at 0.
    at(i, sameSide(Ball.pos[2], z) ? Ball.pos[2] : 0, out);
}

void outOfPlayPosition(int32_t i, int32_t *out) { at(i, i ? -Field.boxLineZ : Field.boxLineZ, out); }

void restartPosition(int32_t i, int32_t *out) {
    if (Game.state == GAMESTATE_FREEKICK) {
        inPlayPosition(i, out);
        return;
    }
    // The restart spot, not the ball's present place, decides, so it must be set before he is sent
    // here.
    const int32_t r = Ball.restartPos[2];
    const bool throwIn = Game.state == GAMESTATE_THROWIN;
    int32_t z;
    if (i == 1) {
        // At negative z he stands 192 units beyond a throw-in, away from the halfway line, but 192
        // units nearer to that line for other restarts: r = -1000 gives -1192 or -808.
        if (r < 0) z = throwIn ? r - RESTART_STEP : r + RESTART_STEP;
        else z = std::abs(r) < RESTART_NEAR ? r - RESTART_STEP : RESTART_FAR;
    } else {
        // The mirror image of the branch above. From r = 0 down he trails the spot by 192 units
        // and then holds: -600 gives -408, -672 gives -480 and -2000 still -480, so there is no
        // jump between the cases.
        if (r > 0) z = throwIn ? r + RESTART_STEP : r - RESTART_STEP;
        else z = std::abs(r) < RESTART_NEAR ? r + RESTART_STEP : -RESTART_FAR;
    }
    at(i, z, out);
}

int32_t angleTo(const ACTOR *a, const int32_t *p) { return intatan(p[0] - a->pos[0], p[2] - a->pos[2]); }

// While play is stopped he faces across the pitch and looks in turn at the
// ball and at his goalkeeper.
void lookAround(int32_t i, ACTOR *a) {
    LINESMAN &l = LinesMan[i];
    _ACTOR_setFaceAngle__X(a, i ? -255 : 256);
    const PLAYER *keeper = TEAM_findgoalie(i);
    _ACTOR_pointHeadAtCoord__X(a, (l.lookToggle & 1) || !keeper ? Ball.pos : keeper->pos);
    // After a switch at tick 1000 the next comes at tick 1121 at the earliest. A reset leaves
    // lookTimer at 0, so the first switch comes as soon as the timer is above 0.
    if (l.lookTimer < GAMETIME_getTimer()) {
        ++l.lookToggle;
        l.lookTimer = GAMETIME_getTimer() + LOOK_TICKS;
    }
}

// Besides filling out, this sets speed and facing on the actor. Later calls replace earlier ones,
// so the order of the tests is their priority.
void followPlay(int32_t i, ACTOR *a, int32_t *out) {
    const PLAYER *h = ballHolder();
    inPlayPosition(i, out);
    _ACTOR_setFaceAngle__X(a, angleTo(a, Ball.pos));
    _ACTOR_pointHeadAtCoord__X(a, Ball.pos);
    // The actor gets the new destination only when setDestination ends, so this distance cannot
    // take it into account.
    const int32_t d = std::abs(_ACTOR_getDestDistZ__X(a));
    // Up to 288 units (six yards) the speed already requested stands; from 289 it is SPEED_NORMAL,
    // and from 769 he sprints and faces where he runs instead of the ball.
    if (d >= 289) _ACTOR_setReqSpeed__X(a, SPEED_NORMAL, 0);
    if (d >= 769) {
        _ACTOR_setReqSpeed__X(a, SPEED_MAX, 0);
        _ACTOR_setFaceAngle__X(a, _ACTOR_getDestDistAngle__X(a));
    }
    // At these middle speeds, with the ball more than 20 yards (960 units) up or down the line, he
    // turns along the touchline.
    if (a->speed >= 0x4001 && a->speed <= 0x3FFFF && std::abs(Ball.pos[2] - a->pos[2]) >= 961)
        _ACTOR_setFaceAngle__X(a, Ball.pos[2] < a->pos[2] ? 0 : 512);
    if (h && (h->team == 0 || h->team == 1) && Team[h->team].end != teamForSide(i) && d >= 385) {
        _ACTOR_setReqSpeed__X(a, SPEED_MAX, 0);
        _ACTOR_setFaceAngle__X(a, _ACTOR_getDestDistAngle__X(a));
    }
}

void setDestination(int32_t i) {
    ACTOR *a = LinesMan[i].actor;
    if (!a) return;
    // One call hides both linesmen and clears both records, whichever i was passed.
    if (RULES_playMode() == PLAYMODE_PRACTICE) {
        LINESMAN_HideLinesMan();
        return;
    }
    _ACTOR_setReqSpeed__X(a, _ACTOR_getMaxNormSpeed__X(a), 0);
    _ACTOR_setFaceAngle__X(a, angleTo(a, Ball.pos));
    int32_t dest[3];
    // Starts from the destination he already has, so a signal without a case keeps him on his way.
    std::memcpy(dest, _ACTOR_getDest__X(a), sizeof dest);
    switch (LinesMan[i].signal) {
    case LINESIGNAL_PLACING:
        if (setPieceState()) {
            restartPosition(i, dest);
        } else {
            outOfPlayPosition(i, dest);
            _ACTOR_setReqSpeed__X(a, SPEED_NORMAL, 0);
        }
        lookAround(i, a);
        break;
    // Reached only through LINESMAN_blipToDest: LINESMAN_control turns this signal into
    // LINESIGNAL_FOLLOW before it next comes here.
    case LINESIGNAL_OFFSIDEPOSITIONS:
        _ACTOR_setReqSpeed__X(a, SPEED_NORMAL, 0);
        if (setPieceState()) restartPosition(i, dest);
        else inPlayPosition(i, dest);
        lookAround(i, a);
        break;
    case LINESIGNAL_FOLLOW: followPlay(i, a, dest); break;
    case LINESIGNAL_GOALKICK:
        _ACTOR_setReqSpeed__X(a, SPEED_MAX, 0);
        inPlayPosition(i, dest);
        _ACTOR_pointHeadAtCoord__X(a, Ball.pos);
        followPlay(i, a, dest);
        break;
    case LINESIGNAL_THROWIN:
    case LINESIGNAL_CORNER:
        _ACTOR_setReqSpeed__X(a, SPEED_NORMAL, 0);
        restartPosition(i, dest);
        break;
    case LINESIGNAL_OFFSIDE:
    case LINESIGNAL_FOUL: at(i, Ball.restartPos[2], dest); break;
    default: break;
    }
    _ACTOR_setFlags__X(a, FLAG_LINESMAN);
    _ACTOR_setPrimaryDest__X(a, dest);
}

void play(ACTOR *a, const char *name, int32_t facing) {
    // A negative id plays nothing, yet showSignal still marks the signal as shown and does not try
    // again.
    const int32_t id = ANIMSEQUENCE_getSequenceIDFromName(name);
    if (id >= 0) _ACTOR_playSeqStartFacing__X(a, id, facing, nullptr, nullptr, 0, 1, 0, nullptr, 0, -1);
}

// Starts the signal's animation once: true when the signal is shown.
void showSignal(int32_t i, ACTOR *a) {
    LINESMAN &l = LinesMan[i];
    if (l.signalShown) return;
    const int32_t facing = i ? 768 : 256;
    if (l.signal == LINESIGNAL_THROWIN) {
        const PLAYER *last = Ball.lastPossessor;
        const bool endOne = last && (last->team == 0 || last->team == 1) && Team[last->team].end == 1;
        // The linesmen face each other across the pitch, so one direction along it is left for one
        // and right for the other. Without a last possessor linesman 0 points right and linesman 1
        // left.
        const bool left = i ? !endOne : endOne;
        play(a, left ? "LN_POINT_LT" : "LN_SWITCH_HAND_POINT_RT", facing);
    } else {
        play(a, "LN_FLAG_UP_FROM_LT", facing);
    }
    l.signalShown = 1;
}

// The defending side's last man on an offside: signal 1 for the linesman
// on his end; none (no holder, no last man) leaves both following play.
int32_t offsideSignal(int32_t i, int32_t flag) {
    const PLAYER *h = ballHolder();
    if (!h || (h->team != 0 && h->team != 1)) return LINESIGNAL_FOLLOW;
    // 1 - team names the opponents only for 0 and 1, hence the test before it.
    const PLAYER *d = Team[1 - h->team].lastMan;
    if (!d || (d->team != 0 && d->team != 1)) return LINESIGNAL_FOLLOW;
    return Team[d->team].end == i ? LINESIGNAL_FOLLOW : flag;
}

}  // namespace

void LINESMAN_registerEvents() {
    static const int16_t ids[] = {EV_THROWIN, EV_GOALKICK, EV_CORNER, EV_INPLAY, EV_OFFSIDE, EV_FOUL, EV_PLACED,
                                  EV_OFFSIDEPOSITIONS};
    for (int16_t id : ids) EVENTMGR_registerEvent(id, 0, LINESMAN_ProcessEvent);
}

int32_t LINESMAN_ProcessEvent(int32_t id, void *) {
    for (int32_t i = 0; i < 2; ++i) {
        LINESMAN &l = LinesMan[i];
        const int32_t x = l.actor ? l.actor->pos[0] : lineX(i);
        switch (id) {
        case EV_PLACED:
            l.signal = LINESIGNAL_PLACING;
            l.signalShown = 0;
            break;
        case EV_FOUL:
            l.signal = LINESIGNAL_FOUL;
            l.signalShown = 0;
            break;
        case EV_THROWIN:
        case EV_CORNER:
        case EV_GOALKICK: {
            const int32_t signal = id == EV_THROWIN ? LINESIGNAL_THROWIN
                                   : id == EV_CORNER ? LINESIGNAL_CORNER
                                                     : LINESIGNAL_GOALKICK;
            // Only the linesman on the ball's side signals: at x = -1500 linesman 0 does and
            // linesman 1 follows play; at x = 0 both follow. signalShown is left alone; an
            // in-play, foul or placed event or a reset clears it.
            l.signal = sameSide(Ball.pos[0], x) ? signal : LINESIGNAL_FOLLOW;
            break;
        }
        case EV_OFFSIDE: l.signal = offsideSignal(i, LINESIGNAL_OFFSIDE); break;
        case EV_OFFSIDEPOSITIONS: l.signal = offsideSignal(i, LINESIGNAL_OFFSIDEPOSITIONS); break;
        default:
            l.signal = LINESIGNAL_FOLLOW;
            l.signalShown = 0;
            break;
        }
    }
    return 0;
}

void LINESMAN_init() {
    CALLLOG_add("LINESMAN_init");
    for (int32_t i = 0; i < 2; ++i) {
        // This wipes the actor pointer too, so the binding has to come after it.
        LinesMan[i] = LINESMAN{};
        LinesMan[i].actor = &MEM_Actors[ACTOR_REFEREE + 1 + i];
    }
}

void LINESMAN_purge() {
    CALLLOG_add("LINESMAN_purge");
    for (LINESMAN &l : LinesMan) l.actor = nullptr;
}

void LINESMAN_reset() {
    for (LINESMAN &l : LinesMan) {
        l.signal = l.signalShown = l.lookTimer = l.lookToggle = 0;
        ACTOR *a = l.actor;
        if (!a) continue;
        _ACTOR_setNormMaxSpeed__X(a, SPEED_NORMAL);
        _ACTOR_setMaxSpeed__X(a, SPEED_MAX);
        _ACTOR_setAccel__X(a, ACCEL);
        _ACTOR_setupRunFatigue__X(a, 0);
        // Passes his own position, so he is reset where he stands; LINESMAN_initmatch passes
        // OFF_PITCH instead.
        _ACTOR_initRecord__X(a, 0, a->pos, &l, 0);
        _ACTOR_resetParent__X(a, &l);
    }
}

void LINESMAN_initmatch() {
    CALLLOG_add("LINESMAN_initmatch");
    for (int32_t i = 0; i < 2; ++i) {
        ACTOR *a = LinesMan[i].actor;
        if (!a) continue;
        _ACTOR_setPrimaryDest__X(a, OFF_PITCH);
        _ACTOR_initRecord__X(a, 1, OFF_PITCH, nullptr, ACTOR_REFEREE + 1 + i);
    }
    // Comes last because it reads a->pos, and because it hands over the record where null was
    // passed above.
    LINESMAN_reset();
}

void LINESMAN_HideLinesMan() {
    LINESMAN_reset();
    for (LINESMAN &l : LinesMan) {
        if (!l.actor) continue;
        _ACTOR_setPrimaryDest__X(l.actor, OFF_PITCH);
        _ACTOR_hardBlip__X(l.actor, OFF_PITCH, nullptr);
    }
}

void LINESMAN_blipToDest() {
    for (int32_t i = 0; i < 2; ++i) {
        ACTOR *a = LinesMan[i].actor;
        if (!a) continue;
        setDestination(i);
        int32_t dest[3];
        std::memcpy(dest, _ACTOR_getDest__X(a), sizeof dest);
        _ACTOR_hardBlip__X(a, dest, nullptr);
    }
}

void LINESMAN_control() {
    CALLLOG_tally("LINESMAN_control");
    if (Game.flags & GAMEFLAG_SCRIPT) return;
    for (int32_t i = 0; i < 2; ++i) {
        LINESMAN &l = LinesMan[i];
        ACTOR *a = l.actor;
        if (!a) continue;
        bool follow = true;
        switch (l.signal) {
        case LINESIGNAL_THROWIN:
        case LINESIGNAL_OFFSIDE:
        case LINESIGNAL_GOALKICK:
        case LINESIGNAL_CORNER: showSignal(i, a); break;
        case LINESIGNAL_OFFSIDEPOSITIONS:
            // The flag goes up once and he follows play again at once.
            showSignal(i, a);
            l.signal = LINESIGNAL_FOLLOW;
            follow = false;
            break;
        // A foul lands here: he shows no animation and only moves level with the restart spot.
        default: break;
        }
        if (follow) setDestination(i);
        _ACTOR_setAvoidCollisions__X(a, 1);
        _ACTOR_toggleFlags__X(a, 0);
        if (a->mostate) _ACTOR_update__X(a, GAMETIME_getFrameTime());
    }
}

// An index other than 0 or 1, or an unbound actor, gives null, so callers must allow for it.
MOPOSE_BUFFER *LINESMAN_getMoPoseBuffer(int32_t i) {
    return i == 0 || i == 1 ? (LinesMan[i].actor ? _ACTOR_getMoPoseBuffer__X(LinesMan[i].actor) : nullptr) : nullptr;
}

MOSTATE *LINESMAN_getMoState(int32_t i) {
    return i == 0 || i == 1 ? (LinesMan[i].actor ? _ACTOR_getMostate__X(LinesMan[i].actor) : nullptr) : nullptr;
}
