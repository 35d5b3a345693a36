// The context manager's touch queues, state changes and event handlers; the
// points and match questions are in conmanpoints.cpp.
#include "cmn/src/event/conman.h"

#include <cstdlib>
#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ptact/breakaway.h"
#include "cmn/src/ai/tact/tact.h"
#include "cmn/src/event/conmanpriv.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/rep/replay.h"

CONMAN ConMan;
CONMANQUEUE CONMAN_replay[2];

namespace {

// The ball's possessor at the latest in-play update and at the one before; CONMAN_updateMatch
// compares them to see whether possession lasted.
PLAYER *hasBall;
PLAYER *hadBall;

// Entry kind - 1 belongs to a touch kind from 1 to 29. The score doubles as a lifetime:
// CONMAN_aboveReplayThreshold lets a touch live for three ticks per point, so kind 1 with its 30
// stops counting at 90 ticks.
const int32_t touchScores[CONMAN_TOUCHKINDS] = {30, 80, 60, 80, 80, 50, 50, 20, 20, 20, 20, 60, 90,  90, 80,
                                                60, 90, 60, 120, 120, 120, 120, 120, 100, 70, 70, 70, 70, 100};

int32_t isKickTouch(int32_t kind) {
    return kind == 8 || kind == 9 || kind == 10 || kind == 11 || kind == 12 || kind == 14 || kind == 18;
}

// The words of an event record: a player, then numbers.
struct EVENTRECORD {
    PLAYER *player;
    int32_t word[7];
};

// Copies no more than the record holds and leaves what a short payload lacks at 0, so the handler
// can read any word whatever the event's size.
EVENTRECORD readRecord(const void *payload, int32_t bytes) {
    EVENTRECORD r{};
    if (payload) std::memcpy(&r, payload, bytes < static_cast<int32_t>(sizeof r) ? bytes : sizeof r);
    return r;
}

// Doubles as the guard for array indexes: null players and teams other than 0 and 1 give -1, which
// callers test before they index by team.
int32_t teamOf(const PLAYER *player) {
    return player && (player->team == 0 || player->team == 1) ? player->team : -1;
}

CONMANTOUCH *newestOfTeam(const PLAYER *player) {
    const int32_t team = teamOf(player);
    return team < 0 ? nullptr : CONMAN_getLatestTouch(team);
}

// The goal line at the receiver's end of the pitch: +half length for z 0 or
// more, else -half length.
int32_t nearGoalLine(int32_t z) { return z >= 0 ? Field.length / 2 : -(Field.length / 2); }

// With a length of 1200, a kick from z 100 received at z 300 passes: 300 is farther out than 100,
// the distance of 200 exceeds 1200 / 12 = 100, and the goal line at 600 is 300 away, less than
// 400.
int32_t isThruPass(const PLAYER *receiver, const CONMANTOUCH *t) {
    if (t->kind != 10) return 0;
    const int32_t rz = receiver->pos[2], kz = t->playerPos[2];
    return std::abs(rz) > std::abs(kz) && std::abs(rz - kz) > Field.length / 12 &&
           std::abs(nearGoalLine(rz) - rz) < Field.length / 3;
}

int32_t isBreakawayLob(const PLAYER *receiver, const CONMANTOUCH *t) {
    DISTANGLE record{};
    return t->kind == 9 && TACTIC_onBreakAway(receiver, &record);
}

int32_t isCrossLob(const PLAYER *receiver, const CONMANTOUCH *t) {
    if (t->kind != 9) return 0;
    const int32_t rz = receiver->pos[2];
    return std::abs(t->playerPos[0] - receiver->pos[0]) > Field.width / 5 &&
           std::abs(nearGoalLine(rz) - rz) < Field.length / 3;
}

int32_t isWallPass(const CONMANTOUCH *t) { return isKickTouch(t->kind) && t->older && t->older->kind == 11; }

// Classifies a reception by the newest touch of the receiver's team. The first match wins, so the
// order matters: a through pass that also completes a wall pass counts as kind 2. The reception
// then becomes the newest touch and, not being a kick, keeps a repeated event from adding another.
void ballReceived(PLAYER *receiver) {
    const CONMANTOUCH *t = newestOfTeam(receiver);
    if (!t || !isKickTouch(t->kind)) return;
    if (isThruPass(receiver, t)) CONMAN_addTouch(receiver, 2);
    else if (isBreakawayLob(receiver, t)) CONMAN_addTouch(receiver, 4);
    else if (isCrossLob(receiver, t)) CONMAN_addTouch(receiver, 5);
    else if (isWallPass(t)) CONMAN_addTouch(receiver, 3);
    else if (t->kind != 11) CONMAN_addTouch(receiver, 1);
}

void ballKicked(PLAYER *kicker, int32_t kind) {
    if (conman_inPlay() || Game.state == GAMESTATE_PENALTY) {
        const CONMANTOUCH *t = newestOfTeam(kicker);
        // A second kick event from the same player, with no touch of his team in between, is taken
        // as the same kick and changes nothing, not even lastKicker.
        if (t && isKickTouch(t->kind) && t->player == kicker) return;
        const int32_t touch = kind == 2 ? 10 : kind == 1 ? 9 : kind == 8 ? 12 : kind == 16 ? 14 : 8;
        CONMAN_addTouch(kicker, touch);
    }
    ConMan.lastKicker = kicker;
    ConMan.lastKickKind = kind;
    ConMan.contactKind = 0;
    if (ConMan.ballAction != 3) CONMAN_wallIsFinished();
}

int32_t subKindTouch(int32_t sub) {
    switch (sub) {
    case 0: case 1: case 3: return 25;
    case 5: case 12: return 26;
    case 2: case 4: case 8: return 27;
    default: return 0;
    }
}

}  // namespace

int32_t conman_inPlay() { return Game.state == GAMESTATE_INPLAY; }

// Far: the third at the far end from the player's team's end; else his own.
int32_t conman_inEndThird(const PLAYER *player, int32_t far) {
    const int32_t team = teamOf(player);
    if (team < 0) return 0;
    // The exclusive or swaps ends 0 and 1. End 0 lies at negative z: with a length of 1200 its
    // third is z below -200, the other runs from z 200 up, and the middle belongs to neither.
    const int32_t end = Team[team].end ^ (far ? 1 : 0);
    const int32_t z = player->pos[2], sixth = Field.length / 6;
    return end == 0 ? z < -sixth : z >= sixth;
}

void CONMAN_clearTouchQueue() { std::memset(CONMAN_replay, 0, sizeof CONMAN_replay); }

int32_t CONMAN_getTouchScore(int32_t kind) {
    return kind >= 1 && kind <= CONMAN_TOUCHKINDS ? touchScores[kind - 1] : 0;
}

CONMANTOUCH *CONMAN_getLatestTouch(int32_t team) {
    if (team < 0 || team > 1 || CONMAN_replay[team].count == 0) return nullptr;
    return &CONMAN_replay[team].touches[CONMAN_replay[team].newest];
}

static CONMANTOUCH *oldestTouch(int32_t team) {
    if (team < 0 || team > 1 || CONMAN_replay[team].count == 0) return nullptr;
    return &CONMAN_replay[team].touches[CONMAN_replay[team].oldest];
}

CONMANTOUCH *CONMAN_getLastTouch(int32_t team, int32_t kind) {
    for (CONMANTOUCH *t = CONMAN_getLatestTouch(team); t; t = t->older)
        if (t->kind == kind) return t;
    return nullptr;
}

CONMANTOUCH *CONMAN_getFirstTouch(int32_t team, int32_t kind) {
    for (CONMANTOUCH *t = oldestTouch(team); t; t = t->newer)
        if (t->kind == kind) return t;
    return nullptr;
}

// Scores differ by kind, so age alone does not decide: a kind 19 touch (120) 300 ticks old still
// counts, while a newer kind 8 touch (20) at 100 ticks does not. The walk from the oldest
// therefore tests one touch after another.
CONMANTOUCH *CONMAN_getEarliestTouch(int32_t team) {
    for (CONMANTOUCH *t = oldestTouch(team); t; t = t->newer)
        if (CONMAN_aboveReplayThreshold(t)) return t;
    return nullptr;
}

int32_t CONMAN_aboveReplayThreshold(const CONMANTOUCH *touch) {
    // Age is measured against the newest replay frame, not the game clock; when that tick is
    // negative, no touch qualifies.
    const int32_t newest = REPLAY_newestFrameTick();
    if (!touch || newest < 0) return 0;
    // The elapsed ticks are unsigned; the product is made in single
    // precision and saturates instead of wrapping when it leaves int32.
    const uint32_t elapsed = static_cast<uint32_t>(newest) - static_cast<uint32_t>(touch->tick);
    const float scaled = static_cast<float>(elapsed) * 0.33333334f * 65536.0f;
    const int64_t truncated = scaled >= 2147483648.0f ? INT32_MAX : static_cast<int64_t>(scaled);
    return truncated < static_cast<int64_t>(touch->score) * 65536;
}

// Testing the newest is enough: an older touch of the same kind has the same score and no smaller
// age.
int32_t CONMAN_touchExists(int32_t team, int32_t kind) {
    return CONMAN_aboveReplayThreshold(CONMAN_getLastTouch(team, kind));
}

// Returns 1 when kindB never came or has aged out, even if kindA never came either. Otherwise
// kindA must be strictly later; the same tick gives 0.
int32_t CONMAN_touchOccurredAfterOther(int32_t team, int32_t kindA, int32_t kindB) {
    const CONMANTOUCH *b = CONMAN_getLastTouch(team, kindB);
    if (!b || !CONMAN_aboveReplayThreshold(b)) return 1;
    const CONMANTOUCH *a = CONMAN_getLastTouch(team, kindA);
    return a && a->tick > b->tick;
}

// Appends to the ring of the player's team and links the new touch to the previous one. Players
// without a team 0 or 1 are ignored, which lets the event handlers pass on a null player.
void CONMAN_addTouch(PLAYER *player, int32_t kind) {
    const int32_t team = teamOf(player);
    if (team < 0) return;
    CONMANQUEUE &q = CONMAN_replay[team];
    CONMANTOUCH *previous = q.count ? &q.touches[q.newest] : nullptr;
    if (q.count == 0) {
        q.oldest = q.newest = 0;
        q.count = 1;
    } else if (q.count < CONMAN_TOUCHES) {
        // While the ring fills, it starts at 0 and newest is count - 1, so no wrap is needed.
        ++q.newest;
        ++q.count;
    } else {
        q.oldest = (q.oldest + 1) % CONMAN_TOUCHES;
        q.newest = (q.newest + 1) % CONMAN_TOUCHES;
        // The slot after the dropped touch becomes the oldest. Its link must go, as it points at
        // the entry about to be overwritten, and a walk back would run in a circle.
        q.touches[q.oldest].older = nullptr;
    }
    CONMANTOUCH &t = q.touches[q.newest];
    t.kind = kind;
    t.tick = GameTime.ticks;
    t.score = CONMAN_getTouchScore(kind);
    t.player = player;
    t.nearest = player->team == 0 || player->team == 1
                    ? player_closest_to_including_injured(player->pos, &Team[1 - player->team], 255, nullptr)
                    : nullptr;
    // Copies, because the players and the ball move on: isThruPass needs the place of the kick,
    // not where the kicker is now.
    std::memcpy(t.playerPos, player->pos, sizeof t.playerPos);
    std::memcpy(t.ballPos, Ball.pos, sizeof t.ballPos);
    t.newer = nullptr;
    t.older = previous;
    if (previous) previous->newer = &t;
}

void CONMAN_initHalf() {
    ConMan.ballAction = ConMan.prevBallAction = 0;
    ConMan.contactKind = 0;
    ConMan.lastKicker = nullptr;
    ConMan.lastKickKind = 0;
    ConMan.looseTime = ConMan.possessionTime = 0;
    ConMan.possessionOwner = nullptr;
    ConMan.shot = 0;
    ConMan.wallActive = ConMan.wallCount = 0;
    CONMAN_clearTouchQueue();
}

void CONMAN_initMatch() {
    ConMan = CONMAN{};
    hasBall = hadBall = nullptr;
    CONMAN_clearTouchQueue();
}

void CONMAN_updateMatch() {
    if (!conman_inPlay()) return;
    hadBall = hasBall;
    hasBall = Ball.possessor;
    if (Ball.possessor) {
        ConMan.looseTime = 0;
        // The update that first sees a new holder starts the clock at 0 and names no owner; from
        // the second on the time adds up and the owner is set.
        if (hasBall != hadBall) {
            ConMan.possessionTime = 0;
            ConMan.possessionOwner = nullptr;
        } else {
            ConMan.possessionTime += GAMETIME_getFrameTime();
            ConMan.possessionOwner = Ball.possessor;
        }
        return;
    }
    ConMan.possessionTime = 0;
    ConMan.possessionOwner = nullptr;
    // Loose time needs the ball below 8 in pos[1]; one update at or above that starts it again
    // from 0.
    ConMan.looseTime = Ball.pos[1] < 8 ? ConMan.looseTime + GAMETIME_getFrameTime() : 0;
}

void CONMAN_updateBallAction(int32_t action) {
    ConMan.prevBallAction = ConMan.ballAction;
    ConMan.ballAction = action;
}

void CONMAN_updateBallCollision(int32_t kind) { ConMan.contactKind = kind; }

// A loss reported for someone other than the holder is ignored: if B's gain arrives before A's
// loss, B keeps the ball.
void CONMAN_updateBallPossession(PLAYER *player, int32_t gained) {
    if (!player) return;
    if (gained && player != ConMan.possessor) {
        ConMan.prevPossessor = ConMan.possessor;
        ConMan.changePlayer = player;
        ConMan.shot = 0;
        ConMan.possessor = player;
        ConMan.contactKind = 0;
        // Action 10 turns into 11 when someone takes the ball, in play or not; other actions go
        // back to 0 in play and stay as they are otherwise.
        if (ConMan.ballAction == 10) CONMAN_updateBallAction(11);
        else if (conman_inPlay()) CONMAN_updateBallAction(0);
    } else if (player == ConMan.possessor) {
        ConMan.changePlayer = player;
        ConMan.prevPossessor = ConMan.possessor;
        ConMan.contactKind = 0;
        ConMan.possessor = nullptr;
    }
}

void CONMAN_shot() { ConMan.shot = 1; }

void CONMAN_setPlayerInWall(const PLAYER *player) {
    const int32_t team = teamOf(player);
    if (team < 0 || player->slot < 0 || player->slot >= CONMAN_SLOTS) return;
    // The first player of a wall wipes the marks of the last one. CONMAN_wallIsFinished leaves
    // them, and CONMAN_isPlayerInWall therefore asks wallActive before the mark.
    if (!ConMan.wallActive) {
        for (auto &side : ConMan.perf)
            for (CONMANPERF &p : side) p.inWall = 0;
        ConMan.wallActive = 1;
    }
    ++ConMan.wallCount;
    ConMan.perf[team][player->slot].inWall = 1;
}

void CONMAN_wallIsFinished() { ConMan.wallActive = ConMan.wallCount = 0; }

int32_t CONMAN_isPlayerInWall(const PLAYER *player) {
    const int32_t team = teamOf(player);
    if (team < 0 || player->slot < 0 || player->slot >= CONMAN_SLOTS) return 0;
    return ConMan.wallActive && ConMan.perf[team][player->slot].inWall;
}

// Events 70, 72, 80, 112, 117, 118 and 130 add their touch whether or not the ball is in play; the
// others that add one look at the game state first. CONMAN_addTouch turns away null players, so p
// can be passed on untested; event 90 tests it because it reads p->pos.
int32_t CONMAN_eventHandler(int32_t id, void *payload) {
    const EVENTRECORD r = readRecord(payload, EVENTMGR_payloadSize(id));
    PLAYER *p = r.player;
    const int32_t play = conman_inPlay();
    switch (id) {
    case 50: CONMAN_updateBallPossession(p, 1); break;
    case 51: CONMAN_updateBallPossession(p, 0); break;
    case 70: if (Game.scorer) CONMAN_addTouch(Game.scorer, 24); break;
    case 72: CONMAN_addTouch(p, 20); break;
    case 80:
        for (PLAYER *kicker : Ball.teamKicker)
            if (kicker) CONMAN_addTouch(kicker, 29);
        break;
    case 90:
        if (play && p) CONMAN_addTouch(p, FIELD_inpenaltyarea(p->pos) ? 6 : 7);
        // Outside the test above: a shot is noted even when it earns no touch.
        CONMAN_shot();
        break;
    case 91: if (play) CONMAN_addTouch(p, 15); break;
    case 98:
        if (play) CONMAN_addTouch(p, 13);
        CONMAN_updateBallAction(1);
        break;
    case 99: case 100: case 101: if (play) CONMAN_addTouch(p, 12); break;
    case 104: if (play && p) ballReceived(p); break;
    case 106: ballKicked(p, r.word[0]); break;
    case 107: if (play && subKindTouch(r.word[2])) CONMAN_addTouch(p, subKindTouch(r.word[2])); break;
    case 109: CONMAN_updateBallAction(9); break;
    case 110: CONMAN_initHalf(); break;
    case 112: CONMAN_addTouch(p, 23); break;
    case 114: CONMAN_updateBallAction(5); break;
    case 117: CONMAN_addTouch(p, 22); break;
    case 118: CONMAN_addTouch(p, 21); break;
    case 120: CONMAN_updateBallAction(8); break;
    case 124: if (GameTime.flags & GAMETIME_MATCHOVER) CONMAN_endgamePerformanceBonuses(); break;
    case 129: if (play) CONMAN_addTouch(p, 11); break;
    case 130:
        CONMAN_addTouch(Fault.fouler, 19);
        CONMAN_wallIsFinished();
        break;
    case 153: CONMAN_updateBallCollision(3); break;
    case 154: if (conman_inEndThird(p, 0)) CONMAN_updateBallCollision(4); break;
    case 155: CONMAN_setPlayerInWall(p); break;
    default: break;
    }
    return 0;
}

int32_t CONMAN_ballCollisionEventHandler(int32_t id, void *) {
    if (id == 84 && !ConMan.possessor) CONMAN_updateBallCollision(1);
    else if (id == 85) CONMAN_updateBallCollision(2);
    if (!conman_inPlay()) return 0;
    // Credit goes to the last kicker, else the holder, else the holder before; if all are null, no
    // touch is added.
    PLAYER *who = ConMan.lastKicker ? ConMan.lastKicker : ConMan.possessor ? ConMan.possessor : ConMan.prevPossessor;
    CONMAN_addTouch(who, 28);
    return 0;
}

// A new case in CONMAN_eventHandler needs its id registered here as well.
void CONMAN_registerEvents() {
    static const int16_t first[] = {50, 51, 90, 120, 114, 109, 110, 98, 124, 106};
    static const int16_t second[] = {97, 154, 153, 155, 130, 107, 104, 100, 101,
                                     99, 91,  118, 117, 112, 92,  93,  94,  129};
    for (int16_t id : first) EVENTMGR_registerEvent(id, 32, CONMAN_eventHandler);
    EVENTMGR_registerEvent(84, 4, CONMAN_ballCollisionEventHandler);
    EVENTMGR_registerEvent(85, 4, CONMAN_ballCollisionEventHandler);
    for (int16_t id : second) EVENTMGR_registerEvent(id, 32, CONMAN_eventHandler);
    EVENTMGR_registerEvent(80, 0, CONMAN_eventHandler);
    EVENTMGR_registerEvent(70, 0, CONMAN_eventHandler);
    EVENTMGR_registerEvent(72, 28, CONMAN_eventHandler);
}
