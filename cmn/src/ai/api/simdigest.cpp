// The state digest of the match simulation (see simdigest.h).
#include "cmn/src/ai/api/simdigest.h"

#include <cstring>
#include <initializer_list>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/mathematics/aimath.h"

namespace {

// Codes of the pointers that are not players, actors or pads.
enum : int32_t {
    NONE = -1,
    FOREIGN = -2,  // an address outside every record the digest knows
    CODE_BALL = 1000,
    CODE_ACTOR = 2000,  // + actor index
    CODE_PITCH = 3000,  // + 0 penalty spot of end 0, 1 of end 1, 2 the kick-off spot
    CODE_CURSOR = 4000,
    CODE_PLAYER = 5000,  // + player index
};

struct Fnv {
    uint64_t h = 0xCBF29CE484222325ull;
    void byte(uint8_t b) {
        h ^= b;
        h *= 0x100000001B3ull;
    }
    void word(uint32_t w) {
        for (int32_t i = 0; i < 4; ++i) byte(static_cast<uint8_t>(w >> (8 * i)));
    }
    void word(int32_t w) { word(static_cast<uint32_t>(w)); }
    void real(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        word(bits);
    }
    template <size_t N>
    void words(const int32_t (&w)[N]) {
        for (int32_t v : w) word(v);
    }
};

int32_t playerIndex(const PLAYER *p) {
    if (!p) return NONE;
    for (int32_t i = 0; i < MEM_PLAYERCOUNT; ++i)
        if (p == &MEM_Players[i]) return i;
    return FOREIGN;
}

[[maybe_unused]] int32_t actorIndex(const ACTOR *a) {
    if (!a) return NONE;
    for (int32_t i = 0; i < ACTOR_COUNT; ++i)
        if (a == &MEM_Actors[i]) return i;
    return FOREIGN;
}

int32_t padIndex(const AIPAD *pad) {
    if (!pad) return NONE;
    for (int32_t i = 0; i < AIPAD_COUNT; ++i)
        if (pad == AIPAD_getPad(i)) return i;
    return FOREIGN;
}

// A pointer to a position or a followed object: the ball, an actor, a pitch
// point, the cursor or a player.
int32_t targetCode(const void *p) {
    if (!p) return NONE;
    if (p == Ball.pos || p == &Ball) return CODE_BALL;
    for (int32_t i = 0; i < ACTOR_COUNT; ++i)
        if (p == MEM_Actors[i].pos || p == &MEM_Actors[i]) return CODE_ACTOR + i;
    if (p == Field.penaltySpot0) return CODE_PITCH;
    if (p == Field.penaltySpot1) return CODE_PITCH + 1;
    if (p == Field.kickOffSpot) return CODE_PITCH + 2;
    if (p == Game.cursor) return CODE_CURSOR;
    const int32_t player = playerIndex(static_cast<const PLAYER *>(p));
    return player >= 0 ? CODE_PLAYER + player : FOREIGN;
}

void addGame(Fnv &f) {
    const GAME &g = Game;
    for (int32_t w : {g.state, g.restartState, g.endingState, g.prevState, g.stateTick, g.tickParity, g.stateEnd,
                      g.stateTeam, g.possessionTeam, g.skipAllowed[0], g.skipAllowed[1], g.possessionTicks,
                      g.endingKind, g.endingWinner})
        f.word(w);
    f.word(g.flags);
    f.word(padIndex(g.swapPad));
    for (const PLAYER *p : {g.ownGoalPlayer, g.scorer, g.restartTaker, g.subPlayer, g.passTarget, g.humanReceiver,
                            g.receiver, g.currentPlayer, g.shooter, g.prevShooter, g.thrower, g.penaltyTaker})
        f.word(playerIndex(p));
    f.word(targetCode(g.lookAtTarget));
    f.word(g.aimMode);
    f.word(g.focusOn);
    f.words(g.cursor);
    f.word(targetCode(g.focusTarget));
    f.word(playerIndex(g.setPieceTaker));
    f.word(playerIndex(g.switchTarget));
    f.words(g.wall);
    f.word(g.synchValue);
    f.word(g.setPieceHold);
    f.word(g.offsideLineZ);
}

void addClock(Fnv &f) {
    const GAMETIME &t = GameTime;
    for (uint32_t w : {t.periodSecs, t.matchSecs, t.clockSecs, t.addedSecs, t.clockSixtieths}) f.word(w);
    f.word(t.ticks);
    f.word(t.eventTicks);
    f.word(t.eventAccum);
    f.word(t.frameTicks);
    f.word(t.tickAccum);
    f.word(t.stoppageSixtieths);
    f.word(t.stoppageGrace);
    f.word(t.frameSixtieths);
    f.word(t.sixtiethsAccum);
    for (int32_t w : {t.throwInCountdown, t.freeKickCountdown, t.noCollisionUntil, t.periodType, t.periodIndex})
        f.word(w);
    f.word(t.flags);
    for (const GAMEHALF &r : GameHalf)
        for (int32_t w : {r.minutes, r.type, r.secs, r.endFlag, r.kickOffTeam}) f.word(w);
    for (int32_t w : {m_currHalf, voronoi_cnt, bDistributedVoronoiBuilding, cached_GAME_SPEED}) f.word(w);
}

// The ball: its state, the possessor chain as player indices and the
// forecast ring by values.
void SIMDIGEST_addBall(Fnv &f) {
    const BALL &b = Ball;
    for (int32_t w : {b.spin, b.landingDist, b.landingDx, b.landingDz}) f.word(w);
    f.words(b.prevVel);
    f.words(b.vel);
    f.word(b.speedXZ);
    for (const PLAYER *p : {b.lastKicker, b.teamKicker[0], b.teamKicker[1], b.controller, b.possessor,
                            b.nextPossessor, b.lastPossessor, b.prevLastPossessor})
        f.word(playerIndex(p));
    for (int32_t w : {b.peakHeight, b.landingOffset, b.forecastClock, b.cross120Offset, b.cross76Offset, b.motionCount,
                      b.radius, b.heading, b.bounceXZ, b.rolling, b.maxSpeedXZ, b.maxSpeedY, b.airResXZFixed,
                      b.airResYFixed, b.gravityFixed, b.contactState, b.contactKind, b.deflectionMarker})
        f.word(w);
    for (const int32_t *v : {b.tickStartPos, b.pos, b.prevPos, b.landingPos, b.outPos, b.cross120Pos, b.cross76Pos,
                             b.restartPos, b.fixedPos, b.prevFixedPos, b.animPos})
        for (int32_t i = 0; i < 3; ++i) f.word(v[i]);
    for (float v : b.orientation) f.real(v);
    for (float v : b.spinQuat) f.real(v);
    for (float v : {b.airResXZ, b.airResY, b.gravity}) f.real(v);
    for (const auto &row : b.weatherPhysics)
        for (float v : row) f.real(v);
    for (uint32_t w : {b.curFlags, b.possessionTick, b.kickKind, b.flags}) f.word(w);
    const BALLFORECAST &fc = b.forecast;
    for (int32_t w : {fc.start, fc.newest, fc.room, fc.count, fc.nextOffset, fc.netTimer, fc.netState, fc.netSide,
                      fc.absX, fc.absZ, fc.absPrevX, fc.absPrevZ, fc.wSpin, fc.startSpin, fc.contractOffset})
        f.word(w);
    f.word(fc.startTick);
    f.word(fc.forecastFlags);
    for (const int32_t *v : {fc.startPos, fc.startVel, fc.netContact, fc.netPrevPos, fc.wVel, fc.wPos, fc.wPrevPos,
                             fc.contractPos})
        for (int32_t i = 0; i < 3; ++i) f.word(v[i]);
    for (int16_t w : {fc.vxFlipOffset, fc.vzFlipOffset, fc.restOffset, fc.firstBounceOffset, fc.firstOutOffset,
                      fc.goalOffset, fc.firstStadiumHitOffset, fc.firstFrameHitOffset, fc.firstPenaltyAreaOffset,
                      fc.firstGoalAreaOffset, fc.firstRollOffset, fc.cross120Count, fc.cross76Count, fc.bounceCount,
                      fc.apexCount})
        f.word(static_cast<int32_t>(w));
    for (const int16_t *list : {fc.cross120List, fc.cross76List, fc.bounceList, fc.apexList})
        for (int32_t i = 0; i < BALLFORECAST_LIST; ++i) f.word(static_cast<int32_t>(list[i]));
    for (const BALLFORECAST_RECORD &r : fc.ring) {
        for (int32_t w : {r.x, r.y, r.z}) f.word(w);
        f.word(r.flags);
    }
}

}  // namespace

uint64_t SIMDIGEST_compute() {
    Fnv f;
    addGame(f);
    addClock(f);
    uint32_t generator[6];
    simrand_getState(generator);
    for (uint32_t w : generator) f.word(w);
    SIMDIGEST_addBall(f);
    for (const ACTOR &a : MEM_Actors) {
        f.words(a.fixedPos);
        f.word(a.facing);
    }
    return f.h;
}
