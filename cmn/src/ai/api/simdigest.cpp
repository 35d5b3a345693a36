// The state digest of the match simulation (see simdigest.h).
#include "cmn/src/ai/api/simdigest.h"

#include <cstring>
#include <initializer_list>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptask/attack/recvplan.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/lineup.h"
#include "cmn/src/ai/attrib/attrib.h"
#include "cmn/src/ai/contextmgr.h"
#include "cmn/src/ai/goalie/goaliedata.h"
#include "cmn/src/ai/ball/ballflight.h"
#include "cmn/src/ai/pad/aictl.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptact/shot.h"
#include "cmn/src/ai/ptact/tactic.h"
#include "cmn/src/ai/ptask/defend/chasetackle.h"
#include "cmn/src/ai/ptask/defend/slidecontact.h"
#include "cmn/src/ai/ptask/outof/freekick.h"
#include "cmn/src/ai/ptask/outof/oopreact.h"
#include "cmn/src/ai/ptask/outof/penalty.h"
#include "cmn/src/ai/ptask/outof/wall.h"
#include "cmn/src/ai/ptask/kickhooks.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/ptask/shield/jostle.h"
#include "cmn/src/ai/ptask/shield/shield.h"
#include "cmn/src/ai/ptask/shield/shieldutil.h"
#include "cmn/src/ai/rules/linesman.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/ai/spatial/airun.h"
#include "cmn/src/ai/tact/manager.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/ai/tact/formzone.h"
#include "cmn/src/ai/ttact/restart.h"
#include "cmn/src/ai/tact/position/aidata.h"
#include "cmn/src/ai/tact/position/aiposition.h"
#include "cmn/src/ai/tact/tactinfo.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/ctl/accumeter.h"
#include "cmn/src/ctl/balltarget.h"
#include "cmn/src/ctl/ctl.h"
#include "cmn/src/ctl/target.h"
#include "cmn/src/mathematics/aimath.h"

namespace {

// Codes of the pointers that are not players, actors or pads.
enum : int32_t {
    NONE = -1,
    // One code serves for every unknown address, so two different foreign pointers fold alike. The
    // pointer's numeric value stays out of the hash, since it may differ between runs that hold
    // the same match state.
    FOREIGN = -2,  // an address outside every record the digest knows
    // The bases lie 1000 apart so that a base plus an index cannot meet the next base; this holds
    // while the actor and player counts stay below 1000.
    CODE_BALL = 1000,
    CODE_ACTOR = 2000,  // + actor index
    CODE_PITCH = 3000,  // + 0 penalty spot of end 0, 1 of end 1, 2 the kick-off spot
    CODE_CURSOR = 4000,
    CODE_PLAYER = 5000,  // + player index
};

// A running 64-bit FNV-1a hash whose whole state is h, so a fold can be stopped, carried as a
// plain integer and resumed. The result depends on the order and the width of what is folded:
// moving a field or folding it as a byte instead of a word changes the digest of an unchanged
// state.
struct Fnv {
    uint64_t h = 0xCBF29CE484222325ull;
    // h = (h ^ b) * (2^40 + 0x1B3) modulo 2^64, the product taken by words:
    // the low word's chain, which every byte waits on, is then one 32-bit
    // multiply instead of the whole 64-bit product.
    void byte(uint8_t b) {
        const uint32_t x = static_cast<uint32_t>(h) ^ b;
        const uint64_t low = static_cast<uint64_t>(x) * 0x1B3u;
        // The x << 8 is the 2^40 term seen from the high word, as x * 2^40 equals (x * 2^8) *
        // 2^32. The old high word's own 2^40 term starts at bit 72 and vanishes modulo 2^64, so it
        // is left out.
        const uint32_t high = static_cast<uint32_t>(h >> 32) * 0x1B3u + static_cast<uint32_t>(low >> 32) + (x << 8);
        h = static_cast<uint64_t>(high) << 32 | static_cast<uint32_t>(low);
    }
    // Folds the low byte first by shifting, so the result does not depend on the machine's byte
    // order: 0x01020304 goes in as 04, 03, 02, 01.
    void word(uint32_t w) {
        for (int32_t i = 0; i < 4; ++i) byte(static_cast<uint8_t>(w >> (8 * i)));
    }
    void word(int32_t w) { word(static_cast<uint32_t>(w)); }
    // Folds the bit pattern, with no rounding or tolerance: floats that differ in the last bit
    // give different digests, and so do 0.0 and -0.0 although they compare equal.
    void real(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        word(bits);
    }
    // The length comes from the array's declared type and is not folded. A bare pointer does not
    // fit this overload, which is why lists of pointers elsewhere loop with an explicit count.
    template <size_t N>
    void words(const int32_t (&w)[N]) {
        for (int32_t v : w) word(v);
    }
};

// Compares addresses only and never reads through the pointer, so a stale or unrelated one is
// harmless here and comes out as FOREIGN.
int32_t playerIndex(const PLAYER *p) {
    if (!p) return NONE;
    for (int32_t i = 0; i < MEM_PLAYERCOUNT; ++i)
        if (p == &MEM_Players[i]) return i;
    return FOREIGN;
}

// The players' actors are numbered by player index, the others by their
// place in MEM_Actors.
const ACTOR *actorAt(int32_t i) { return i < MEM_PLAYERCOUNT ? MEM_Players[i].actor : &MEM_Actors[i]; }

// Folds each actor in digest order; a missing one is folded as NONE.
template <typename FOLD>
void eachActor(Fnv &f, FOLD fold) {
    for (int32_t i = 0; i < ACTOR_COUNT; ++i) {
        // A missing actor still takes one word, so its absence is recorded rather than silently
        // shifting the next actor into its place.
        if (const ACTOR *a = actorAt(i)) fold(a);
        else f.word(NONE);
    }
}

int32_t actorIndex(const ACTOR *a) {
    if (!a) return NONE;
    // An actor is recognised either as the one digest order gives for i or by its own place in
    // MEM_Actors. The lowest i that matches either way wins, so an actor assigned to player 3 but
    // stored at place 5 is numbered 3.
    for (int32_t i = 0; i < ACTOR_COUNT; ++i)
        if (a == actorAt(i) || a == &MEM_Actors[i]) return i;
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
    // Tests run from the ball to the players and the first match decides. The casts serve address
    // comparison only; nothing is read through p, so it may point to a record of another type.
    // Actor index 4 gives 2004, the second penalty spot 3001 and player 7 gives 5007.
    if (!p) return NONE;
    if (p == Ball.pos || p == &Ball) return CODE_BALL;
    if (const int32_t a = actorIndex(static_cast<const ACTOR *>(p)); a >= 0) return CODE_ACTOR + a;
    if (p == Field.penaltySpot0) return CODE_PITCH;
    if (p == Field.penaltySpot1) return CODE_PITCH + 1;
    if (p == Field.kickOffSpot) return CODE_PITCH + 2;
    if (p == Game.cursor) return CODE_CURSOR;
    const int32_t player = playerIndex(static_cast<const PLAYER *>(p));
    return player >= 0 ? CODE_PLAYER + player : FOREIGN;
}

void addGame(Fnv &f) {
    // Fields are folded by name here and in most of the other groups, not as the record's raw
    // bytes, so padding and member layout do not enter the digest. A new field has to be added by
    // hand to be covered.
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
    // A pad held here is outside what targetCode knows and folds as FOREIGN;
    // SIMDIGEST_addSetPieces folds the same pointer again as a pad index.
    f.word(targetCode(g.focusTarget));
    f.word(playerIndex(g.setPieceTaker));
    f.word(playerIndex(g.switchTarget));
    f.word(g.synchValue);
    f.word(g.setPieceHold);
    f.word(g.offsideLineZ);
}

void addClock(Fnv &f) {
    const GAMETIME &t = GameTime;
    for (uint32_t w : {t.periodSecs, t.matchSecs, t.clockSecs, t.addedSecs, t.clockSixtieths}) f.word(w);
    f.word(t.ticks);
    f.word(t.eventTicks);
    // This and the other two accumulators carry the fraction of a tick left over from earlier
    // frames. Two states with equal whole counters can still part on the next frame: with 0x8000
    // carried, another 0x8000 completes a tick, while with 0 carried it does not.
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
    // The Voronoi counter belongs to the state because GAME_buildVoronoiDiagrams picks its next
    // build from it. It is raised before the remainder by 3 is taken, so a stored 2 leads to the
    // home build and a stored 3 to the away build.
    for (int32_t w : {m_currHalf, voronoi_cnt, bDistributedVoronoiBuilding, cached_GAME_SPEED}) f.word(w);
}

// The converted ratings of both sides, row by row.
void SIMDIGEST_addAttributes(Fnv &f) {
    // Each rating goes in as a single byte, without widening to a word; the array's extents fix
    // how many there are.
    for (const auto &side : g_AIAttributes)
        for (const auto &row : side)
            for (uint8_t b : row) f.byte(b);
}

// The flight constants of the current weather and the last bounce
// decomposition: the kick solvers answer from them.
void SIMDIGEST_addBallFlight(Fnv &f) {
    const BALLFLIGHTCONSTANTS &c = BallFlight;
    for (int32_t w : {c.C_e_10, c.C_one, c.C0_10, c.C1_0, c.C2_0, c.C3_0, c.C4_15, c.C4_6, c.C4_0, c.C5_0, c.C6_12,
                      c.C6_8, c.C7_8, c.C8_14, c.C9_14, c.C10_0, c.C10_6, c.C11_15, c.C12_9, c.C13_0, c.C14_2, c.C15_0})
        f.word(w);
    for (int32_t w : {bounce_ta, bounce_tbu, bounce_tbd}) f.word(w);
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
    // The list holds bare pointers, so the array lengths are lost and the inner 3 has to match
    // them. Only three-component vectors may be added here.
    for (const int32_t *v : {b.tickStartPos, b.pos, b.prevPos, b.landingPos, b.outPos, b.cross120Pos, b.cross76Pos,
                             b.restartPos, b.fixedPos, b.prevFixedPos, b.animPos})
        for (int32_t i = 0; i < 3; ++i) f.word(v[i]);
    for (float v : b.orientation) f.real(v);
    for (float v : b.spinQuat) f.real(v);
    for (float v : {b.airResXZ, b.airResY, b.gravity}) f.real(v);
    for (const auto &row : b.weatherPhysics)
        for (float v : row) f.real(v);
    for (uint32_t w : {b.curFlags, b.possessionTick, b.kickKind, b.flags}) f.word(w);
    // The hand hold's cache, its sequence by id.
    const BALLHOLDCACHE &h = BallHold;
    // Sequences are folded by id because their addresses say nothing comparable between runs; NONE
    // stands for no sequence.
    f.word(h.sequence ? h.sequence->id : static_cast<int32_t>(NONE));
    for (int32_t w : {h.tagTick, h.t, h.counter}) f.word(w);
    for (float v : h.hold) f.real(v);
    f.words(h.offset);
    const BALLFORECAST &fc = b.forecast;
    for (int32_t w : {fc.start, fc.newest, fc.room, fc.count, fc.nextOffset, fc.netTimer, fc.netState, fc.netSide,
                      fc.absX, fc.absZ, fc.absPrevX, fc.absPrevZ, fc.wSpin, fc.startSpin, fc.contractOffset})
        f.word(w);
    f.word(fc.startTick);
    f.word(fc.forecastFlags);
    for (const int32_t *v : {fc.startPos, fc.startVel, fc.netContact, fc.netPrevPos, fc.wVel, fc.wPos, fc.wPrevPos,
                             fc.contractPos})
        for (int32_t i = 0; i < 3; ++i) f.word(v[i]);
    // The offsets are 16 bits wide and widen with their sign, so -1 goes in as 0xFFFFFFFF and
    // stays distinct from 65535.
    for (int16_t w : {fc.vxFlipOffset, fc.vzFlipOffset, fc.restOffset, fc.firstBounceOffset, fc.firstOutOffset,
                      fc.goalOffset, fc.firstStadiumHitOffset, fc.firstFrameHitOffset, fc.firstPenaltyAreaOffset,
                      fc.firstGoalAreaOffset, fc.firstRollOffset, fc.cross120Count, fc.cross76Count, fc.bounceCount,
                      fc.apexCount})
        f.word(static_cast<int32_t>(w));
    // Each list is folded to its full length whatever its count says, so entries left behind past
    // the count also affect the digest.
    for (const int16_t *list : {fc.cross120List, fc.cross76List, fc.bounceList, fc.apexList})
        for (int32_t i = 0; i < BALLFORECAST_LIST; ++i) f.word(static_cast<int32_t>(list[i]));
    // Likewise every record of the ring is folded, by its place in the array and not from the
    // oldest to the newest. The start, newest and count words above tell which of them are
    // current.
    for (const BALLFORECAST_RECORD &r : fc.ring) {
        for (int32_t w : {r.x, r.y, r.z}) f.word(w);
        f.word(r.flags);
    }
}

// A cell's ring as the queries walk it, from the site's first edge along
// next: each edge's two ends, its line and the site across it.  Edge and
// vertex slots are not folded, only what they hold.
void addRing(Fnv &f, const VORONOI &v, const VORONOISITE &s) {
    uint8_t e = s.firstEdge;
    // A first edge outside the edge array means the site has no ring to walk: one NONE stands for
    // the whole cell. The same range test guards each later index before it is used.
    if (e >= v.edgeCapacity) return f.word(NONE);
    const auto point = [&f, &v](uint8_t i) {
        if (i >= v.vertexCapacity) return f.word(NONE);
        f.word(v.vertices[i].x);
        f.word(v.vertices[i].z);
    };
    // The capacity bounds the walk, since a closed ring cannot hold more edges than there are
    // slots. Without the bound, a next chain that loops without coming back to the first edge
    // would never end.
    for (int32_t n = 0; n < v.edgeCapacity; ++n) {
        const VORONOIEDGE &edge = v.edges[e];
        point(edge.start);
        point(edge.end);
        for (int32_t w : {edge.a, edge.b, edge.c}) f.word(w);
        // The twin edge's face is the neighbouring site's index. Folding that instead of the
        // twin's slot keeps the digest free of the edge layout; NONE marks an edge with nothing
        // across it.
        f.word(edge.twin < v.edgeCapacity ? int32_t{v.edges[edge.twin].face} : int32_t{NONE});
        e = edge.next;
        // A closed ring ends with its edge count, 4 for a four-sided cell, which marks where this
        // cell's values stop and the next site's begin.
        if (e == s.firstEdge) return f.word(n + 1);
        if (e >= v.edgeCapacity) break;
    }
    f.word(FOREIGN);  // a ring that leaves the edges or never closes
}

// Every diagram as the match reads it (an owed closing paid first): its state, sites in use, first far
// site and box, then each site in use (the inserted ones and the far sites
// in the last three slots) with its kind, place, owner and cell; then each
// player's site indices.  Where the builder keeps vertices and edges (their
// slots, the free list, the counts in use) says nothing of the regions and
// is left out, so a build that lays them out otherwise gives the same digest.
// An invalid diagram answers nothing and takes no sites: its state alone.
void addVoronoi(Fnv &f) {
    // gVoronoi is read directly below, not through SPATIAL_diagram, so what is owed has to be
    // settled before the loop. Computing the digest is therefore not a pure read: it can complete
    // diagrams that were still waiting.
    SPATIAL_closeOwed();
    for (const VORONOI &v : gVoronoi) {
        f.byte(v.state);
        // The state byte goes in before this test, so a skipped diagram still leaves its mark.
        if (v.state == VORONOI_INVALID || !v.vertices || !v.edges || !v.sites) continue;
        f.byte(v.siteCount);
        f.byte(v.firstFarSite);
        for (int32_t w : {v.maxX, v.minX, v.maxZ, v.minZ}) f.word(w);
        for (int32_t i = 0; i < v.siteCapacity; ++i) {
            // With a capacity of 30 and 22 sites in use, slots 0 to 21 and 27 to 29 are folded,
            // and 22 to 26, which hold no current site, are passed over.
            if (i >= v.siteCount && i < v.siteCapacity - 3) continue;
            const VORONOISITE &s = v.sites[i];
            f.byte(s.kind);
            for (int32_t w : {int32_t{s.x}, int32_t{s.z}, playerIndex(s.owner)}) f.word(w);
            addRing(f, v, s);
        }
    }
    for (const PLAYER &p : MEM_Players) f.words(p.voronoi);
}

}  // namespace

// Chains every group into one hash in a fixed order. Groups that take f by reference fold into it
// directly; those that take f.h resume from the number and store their result back, so the whole
// equals one uninterrupted fold. Adding, dropping or reordering a call changes the digest of an
// unchanged state, so digests compare only between runs that use the same sequence.
uint64_t SIMDIGEST_compute() {
    Fnv f;
    addGame(f);
    addClock(f);
    // The random generator's state is part of the match: two states equal in every record but not
    // here would draw different numbers from the next call on.
    uint32_t generator[6];
    simrand_getState(generator);
    for (uint32_t w : generator) f.word(w);
    SIMDIGEST_addBall(f);
    SIMDIGEST_addBallFlight(f);
    addVoronoi(f);
    SIMDIGEST_addActors(f.h);
    SIMDIGEST_addLocomotion(f.h);
    // The controllers' two frame buffers and which one is current: the
    // input the next tick reads.
    for (int32_t i = 0; i < AIPAD_COUNT; ++i) {
        const AIPAD *pad = AIPAD_getPad(i);
        for (const AIPADFRAME &frame : pad->frames)
            for (int16_t w : frame.words) {
                // A pad word goes in as two bytes, low one first, and not as a widened 32-bit
                // word. A value of -2, for instance, is folded as FE and then FF.
                f.byte(static_cast<uint8_t>(w));
                f.byte(static_cast<uint8_t>(static_cast<uint16_t>(w) >> 8));
            }
        f.word(pad->current);
    }
    SIMDIGEST_addTeams(f.h);
    SIMDIGEST_addStats(f.h);
    SIMDIGEST_addFormations(f.h);
    SIMDIGEST_addSubdivisions(f.h);
    SIMDIGEST_addAttributes(f);
    SIMDIGEST_addReferee(f.h);
    SIMDIGEST_addRunRequests(f.h);
    SIMDIGEST_addGoalies(f.h);
    SIMDIGEST_addTactics(f.h);
    SIMDIGEST_addMovement(f.h);
    SIMDIGEST_addLinesmen(f.h);
    SIMDIGEST_addRuns(f.h);
    SIMDIGEST_addManager(f.h);
    SIMDIGEST_addPads(f.h);
    SIMDIGEST_addDribbling(f.h);
    SIMDIGEST_addTackles(f.h);
    SIMDIGEST_addTacticalInfo(f.h);
    SIMDIGEST_addPositioningInputs(f.h);
    SIMDIGEST_addPositioning(f.h);
    SIMDIGEST_addSetPieces(f.h);
    SIMDIGEST_addTackleContact(f.h);
    SIMDIGEST_addStandingTackles(f.h);
    SIMDIGEST_addRestarts(f.h);
    SIMDIGEST_addReceiving(f.h);
    SIMDIGEST_addCrossesAndHeaders(f.h);
    SIMDIGEST_addWallAndPenalty(f.h);
    SIMDIGEST_addRecvBall(f.h);
    SIMDIGEST_addChaseTackles(f.h);
    SIMDIGEST_addShieldTasks(f.h);
    SIMDIGEST_addFreeKick(f.h);
    return f.h;
}

// Follows the pattern of all the groups that take a hash: start an Fnv from the caller's value,
// fold, and write the state back at the end. Without the final store the group would leave no
// trace. The caller chooses the starting value, so a group can also be digested alone.
void SIMDIGEST_addRestarts(uint64_t &hash) {
    Fnv f{hash};
    const GAMEWALL &w = *GAME_wall();
    f.word(w.size);
    f.word(w.count);
    // Every member slot is folded, also those past the count; an empty one gives NONE.
    for (const PLAYER *p : w.members) f.word(playerIndex(p));
    f.words(w.end1);
    f.words(w.end2);
    for (const FKROUTE &r : DummyRoutes)
        for (int32_t v : {r.x, r.z, static_cast<int32_t>(r.kind)}) f.word(v);
    f.word(gFreeKickIsBeingTakenStartRunningNow);
    hash = f.h;
}

void SIMDIGEST_addFreeKick(uint64_t &hash) {
    Fnv f{hash};
    const FREEKICKDATA &k = g_FreeKickData;
    f.words(k.aim);
    f.word(k.kickDirection);
    f.words(k.goalMiddle);
    f.word(k.kickType);
    // The braces turn the id into an int32_t so that both arms of the choice suit the signed
    // overload of word.
    f.word(k.kickSequence ? int32_t{k.kickSequence->id} : NONE);
    f.word(playerIndex(k.event.taker));
    for (int32_t w : {k.event.spare, k.event.kickCode, k.event.restartValue, k.directionStep, k.lastStepTick})
        f.word(w);
    f.words(k.wallCrossing);
    for (int32_t w : {k.wallCrossingTick, k.footFlag, k.steppedFlag, k.notAShot}) f.word(w);
    for (float v : {k.start1, k.start2}) f.real(v);
    for (int32_t w : {k.spin, k.speed, k.duration1}) f.word(w);
    f.real(k.multiplier1);
    f.word(k.duration2);
    f.real(k.multiplier2);
    for (int32_t w : {k.stepAnimation, k.promptTimer, k.targetVisible, k.probableOutcome}) f.word(w);
    hash = f.h;
}

void SIMDIGEST_addActors(uint64_t &hash) {
    Fnv f{hash};
    // The fold runs in digest order, players' actors first by player index, so an actor's share of
    // the hash follows the player who owns it and not its storage place. For the player indices
    // only the actor pointer is consulted, which may be null.
    eachActor(f, [&f](const ACTOR *a) {
        f.words(a->fixedPos);
        f.word(a->facing);
        f.word(a->sequence ? int32_t{a->sequence->id} : NONE);
        f.word(a->seqTime);
        f.word(a->moveDir);
    });
    hash = f.h;
}

// Covers how an actor is moving, apart from where it stands, which SIMDIGEST_addActors folds. The
// two walk the actors separately, so all positions precede all movement values in the hash.
void SIMDIGEST_addLocomotion(uint64_t &hash) {
    Fnv f{hash};
    eachActor(f, [&f](const ACTOR *a) {
        f.word(a->moveSeq ? int32_t{a->moveSeq->id} : NONE);
        for (int32_t w : {a->moveTargetAngle, a->moveWanted, a->moveState, a->moveTurnOffset, a->moveTaskState,
                          a->smoothBlipX, a->smoothBlipZ, a->smoothBlipTicks, a->pathWarp.active, a->prescription})
            f.word(w);
        f.real(a->pathWarp.t);
        f.words(a->pathWarp.origin);
    });
    hash = f.h;
}

void SIMDIGEST_addTeams(uint64_t &hash) {
    Fnv f{hash};
    for (const TEAM &t : Team) {
        for (int32_t w : {t.index, t.dbTeamId, t.end, t.difficulty, t.backPass, t.humanCount, t.injuryCount, t.padTurn})
            f.word(w);
        f.word(t.playerCount);
        f.word(t.flags);
        // The whole roster array is folded, not just the first playerCount entries, so a player
        // left in a later slot counts too. The order matters as well: GAME_goalie, for one,
        // returns the first goalkeeper it meets in it.
        for (const PLAYER *p : t.roster) f.word(playerIndex(p));
        for (const PLAYER *p : {t.ballPlayer, t.lastMan, t.mostAdvanced, t.seeker, t.chaser, t.defender,
                                t.passReceiver, t.goalie})
            f.word(playerIndex(p));
    }
    // Runs over every player record, whether or not a roster lists it. The task and step folded
    // here also matter to later groups, which fold a player's task data only for certain tasks.
    for (const PLAYER &p : MEM_Players) {
        for (int32_t w : {p.task, p.prevTask, p.taskKind, p.taskStep, p.taskTimer, p.taskParam1, p.taskParam2,
                          p.incapacitated, p.role})
            f.word(w);
        f.word(p.flags);
        f.real(p.energy);
    }
    hash = f.h;
}

// The same words are folded again by SIMDIGEST_addReceiving, and one of them by
// SIMDIGEST_addMovement. The repetition adds no information but is part of the digest's value, so
// removing it would change every result.
void SIMDIGEST_addRunRequests(uint64_t &hash) {
    Fnv f{hash};
    for (const PLAYER &p : MEM_Players) f.words(p.runRequest);
    hash = f.h;
}

void SIMDIGEST_addStats(uint64_t &hash) {
    Fnv f{hash};
    const AISTATS &s = AIstats;
    for (int32_t w : {s.goals[0], s.goals[1], s.goalCount, s.bookingCount, s.shotCount, s.tackleCount, s.kickCount})
        f.word(w);
    // Taking a reference to an array of exactly three makes the compiler refuse a position of
    // another length.
    const auto place = [&f](const int32_t(&at)[3]) { f.words(at); };
    // A count may pass the list's capacity, so both limits are tested here and in the lists below.
    // The full count has been folded above, so events beyond the capacity still show there.
    for (int32_t i = 0; i < s.goalCount && i < STATS_GOALS; ++i) {
        const STATSGOAL &g = s.goalList[i];
        // Three fields share one word: flags in the low byte, the index in the next and the time
        // from bit 16. Flags 1, index 5 and time 30 give 0x001E0501. The bookings and tackles
        // below are packed the same way.
        f.word(static_cast<uint32_t>(g.flags | g.statsIndex << 8 | g.time << 16));
        f.word(static_cast<uint32_t>(g.scoreHome | g.scoreAway << 8));
        place(g.position);
    }
    for (int32_t i = 0; i < s.bookingCount && i < STATS_BOOKINGS; ++i) {
        const STATSBOOKING &b = s.bookingList[i];
        f.word(static_cast<uint32_t>(b.flags | b.statsIndex << 8 | b.time << 16));
        place(b.position);
    }
    for (int32_t i = 0; i < s.shotCount && i < STATS_SHOTS; ++i) {
        f.word(static_cast<uint32_t>(s.shotList[i].kind));
        place(s.shotList[i].position);
    }
    for (int32_t i = 0; i < s.tackleCount && i < STATS_TACKLES; ++i) {
        const STATSTACKLE &t = s.tackleList[i];
        f.word(static_cast<uint32_t>(t.kind | t.statsIndex << 8 | t.time << 16));
        place(t.position);
    }
    for (const STATSSIDE &t : s.team) {
        for (uint32_t w : {t.shots, t.saves, t.shotsOnTarget, t.corners, t.bookings, t.fouls, t.offsides,
                           t.possessionOwnThird, t.possessionMiddleThird, t.possessionAttackingThird})
            f.word(w);
        for (uint32_t w : {t.passes, t.passesCompleted, t.clearances, t.tackles, t.touches, t.flags}) f.word(w);
        // Every player entry of the side is folded, used or not, so the number of words per side
        // is fixed.
        for (const STATSPLAYER &p : t.players) {
            for (uint32_t w : {p.statsIndex, p.possessionOwnThird, p.possessionMiddleThird, p.possessionAttackingThird,
                               p.flags, static_cast<uint32_t>(p.build)})
                f.word(w);
            for (uint32_t w : {p.shots, p.shotsOnTarget, p.offsides, p.foulsCommitted, p.foulsSuffered, p.goals,
                               p.ownGoals, p.passes, p.passesCompleted, p.clearances, p.tackles, p.touches})
                f.word(w);
        }
    }
    const STATSSHOOTOUT &o = s.shootOut;
    for (const auto &side : o.results)
        for (uint32_t w : side) f.word(w);
    for (uint32_t w : {o.goals[0], o.goals[1], o.kicksLeft[0], o.kicksLeft[1], o.current[0], o.current[1],
                       o.kickNumber, o.firstSide, o.flags})
        f.word(w);
    for (int32_t i = 0; i < s.kickCount && i < STATS_KICKS; ++i) {
        f.word(playerIndex(s.kickList[i].kicker));
        f.word(s.kickList[i].kind);
        place(s.kickList[i].position);
    }
    // The substitutions left come from the line-ups and not from AIstats, but are folded with the
    // statistics.
    for (const LINEUP &l : Lineup) f.word(l.subsLeft);
    hash = f.h;
}

void SIMDIGEST_addFormations(uint64_t &hash) {
    Fnv f{hash};
    for (const auto &team : CZones)
        for (const FORMZONE &row : team)
            for (const auto &pair : row.pair) {
                // The two halves of a pair are folded as single bytes; the cast keeps the low
                // eight bits, so a signed -1 goes in as FF.
                f.byte(static_cast<uint8_t>(pair[0]));
                f.byte(static_cast<uint8_t>(pair[1]));
            }
    for (int32_t w : m_zonesMirrored) f.word(w);
    for (const auto &team : g_formationPositions)
        for (const auto &row : team) f.words(row);
    for (const PLAYER &p : MEM_Players) f.word(p.formationSlot);
    hash = f.h;
}

// Unlike addVoronoi, this folds the slots themselves: vertex and edge numbers, their links and
// their order in the arrays. A build that gives the same triangles in another layout therefore
// changes the digest here.
void SIMDIGEST_addSubdivisions(uint64_t &hash) {
    Fnv f{hash};
    for (const DCEL *d : {&gPassTri, &gDrawTri, &gSideTackleTri}) {
        for (uint8_t b : {d->vertexCount, d->edgeCount, d->siteCount, d->state}) f.byte(b);
        // The counts and the state are already in, so a subdivision without arrays is still told
        // apart from another by them.
        if (!d->vertices || !d->edges || !d->sites) continue;
        // Each loop stops at the smaller of count and capacity, so a count beyond the array cannot
        // lead the read past its end.
        for (int32_t i = 0; i < d->vertexCount && i < d->vertexCapacity; ++i) {
            const DCELVERTEX &v = d->vertices[i];
            for (int32_t w : {int32_t{v.xi}, int32_t{v.zi}, int32_t{v.edge}}) f.word(w);
        }
        for (int32_t i = 0; i < d->edgeCount && i < d->edgeCapacity; ++i) {
            const DCELEDGE &e = d->edges[i];
            for (uint8_t b : {e.start, e.end, e.face, e.next, e.prev, e.twin}) f.byte(b);
        }
        for (int32_t i = 0; i < d->siteCount && i < d->siteCapacity; ++i) f.byte(d->sites[i].firstEdge);
    }
    hash = f.h;
}

void SIMDIGEST_addReferee(uint64_t &hash) {
    Fnv f{hash};
    const REFEREE &r = Referee;
    for (int32_t w : {r.mode, r.taskId, r.taskStep, r.pendingKind, r.ejectPending, r.inCallFoul, r.goalTeam,
                      r.decided, r.nextKickOffTeam, r.advantagePending, r.foulEvent})
        f.word(w);
    f.word(r.taskTimer);
    f.word(r.addedSixtieths);
    // A function's address can change with the build or the load address, so only the handler's
    // presence is folded; the task id and step above tell which task runs.
    f.word(r.taskHandler ? 1 : 0);
    const FAULT &t = Fault;
    for (int32_t w : {t.code, t.card, t.secondYellow, t.penalty, t.tick}) f.word(w);
    f.words(t.pos);
    f.word(playerIndex(t.fouler));
    f.word(playerIndex(t.fouled));
    f.word(padIndex(t.fouledPad));
    hash = f.h;
}

void SIMDIGEST_addGoalies(uint64_t &hash) {
    Fnv f{hash};
    // Names are folded by their characters and not their address, closed by a zero byte so that
    // adjacent names cannot blur: "ab" then "c" differs from "a" then "bc". A null name gives the
    // word NONE and an empty one a single zero byte, so these two differ as well.
    const auto text = [&f](const char *name) {
        if (!name) return f.word(NONE);
        for (const char *c = name; *c; ++c) f.byte(static_cast<uint8_t>(*c));
        f.byte(0);
    };
    // Hides the namespace's padIndex inside this function and gives the same codes: the pad's
    // number, NONE for null and FOREIGN for an address that is no pad.
    const auto padIndex = [](const AIPAD *pad) {
        if (!pad) return int32_t{NONE};
        for (int32_t i = 0; i < AIPAD_COUNT; ++i)
            if (AIPAD_getPad(i) == pad) return i;
        return int32_t{FOREIGN};
    };
    for (const GOALIEDATA &d : GoalieData) {
        for (int32_t w : {d.saveSelected, d.saving, d.moveMode, d.walkMode, d.freeSaveFrames, d.contactFrame, d.moveDir,
                          d.moveDirCount, d.saveType, d.releaseType, d.ballTrajectoryId, d.fakeFacing, d.holdingBall,
                          d.saveDir, d.audio, d.positionTime, d.allowNextGoal, d.delayedFreeSave, d.penaltySaveDir,
                          d.opponentShotInProgress, d.untouchableTrajectory, d.freeSaveAngle,
                          d.delayedFreeSaveTrajectory})
            f.word(w);
        f.words(d.saveLocation);
        f.words(d.freeSaveDest);
        text(d.saveSequence);
        text(d.moveSequence);
        text(d.nextPosition);
        f.word(padIndex(d.chargePad));
        const GOALIETHROWINFO &t = d.throwInfo;
        for (int32_t w : {t.roll, t.word1, t.kickFlags, t.word4, t.x, t.z, t.word7, t.distance, t.word9}) f.word(w);
        f.word(playerIndex(t.receiver));
    }
    const SHAREDGOALIEDATA &s = SharedGoalieData;
    for (int32_t w : {s.valid, s.receiveTick, s.shotDifficulty}) f.word(w);
    f.words(s.receivePoint);
    f.word(playerIndex(s.receiver));
    hash = f.h;
}

void SIMDIGEST_addTactics(uint64_t &hash) {
    Fnv f{hash};
    const TACTICOPTION &b = gBestOption;
    f.word(gTacticArea);
    f.word(b.type);
    // A lob's word 1 is its receiver.
    f.word(b.type == OPTION_LOBPASS ? playerIndex(b.lobReceiver) : b.target[0]);
    f.word(b.target[1]);
    f.word(b.target[2]);
    f.word(playerIndex(b.receiver));
    // A wall pass keeps its blocker in the ticks word and its passer in
    // extra[0]: folded as players, not as addresses.
    const auto held = [](int32_t word) {
        // The word goes through an unsigned type first, so a set top bit is not spread into the
        // upper half of a wider pointer. playerIndex only compares the result, so a word that is
        // no player's address yields FOREIGN, and 0 yields NONE.
        return playerIndex(reinterpret_cast<const PLAYER *>(static_cast<uintptr_t>(static_cast<uint32_t>(word))));
    };
    const bool wall = b.type == OPTION_WALLPASS;
    f.word(wall ? held(b.ticks) : b.ticks);
    f.word(wall ? held(b.extra[0]) : b.extra[0]);
    f.word(b.extra[1]);
    f.word(b.extra[2]);
    f.word(b.value);
    f.word(playerIndex(b.player));
    f.word(b.oneTimer);
    for (int32_t w : {gRoundHasBest, gDoBadDribble, gTuningPass, Dribble.direction, gShotQuality}) f.word(w);
    hash = f.h;
}

void SIMDIGEST_addMovement(uint64_t &hash) {
    Fnv f{hash};
    for (const PLAYER &p : MEM_Players) {
        // Only the destination and speed values need an actor. A player without one gives a single
        // NONE for them, and his stick and request words follow in either case.
        if (const ACTOR *a = p.actor) {
            f.words(a->primaryDest);
            f.words(a->secondaryDest);
            // The actor's dest points at one of its own two destination arrays. The choice is
            // folded as 1 for the secondary, 0 for the primary and NONE for anything else, since
            // the address itself would not compare between runs.
            f.word(a->dest == a->secondaryDest ? 1 : a->dest == a->primaryDest ? 0 : NONE);
            for (int32_t w : {a->secondarySet, a->destDist, a->reqSpeed, a->maxSpeed, a->maxNormSpeed, a->accel,
                              int32_t{a->runFatigueTilt}})
                f.word(w);
        } else {
            f.word(NONE);
        }
        f.words(p.stick);
        for (int32_t w : {p.controlHold, p.kickRequest[0], p.offside, p.runRequest[RUNREQ_CALLED], p.subCalled}) f.word(w);
    }
    hash = f.h;
}

void SIMDIGEST_addLinesmen(uint64_t &hash) {
    Fnv f{hash};
    for (const LINESMAN &l : LinesMan)
        for (int32_t w : {l.signal, l.signalShown, l.lookTimer, l.lookToggle}) f.word(w);
    hash = f.h;
}

void SIMDIGEST_addRuns(uint64_t &hash) {
    Fnv f{hash};
    f.word(gNumRuns);
    f.word(gNumRunSpace);
    // Only the runs in use are folded, unlike the whole-array folds elsewhere: gNumRuns went in
    // first, so the length is known from the hash's own input. It must not exceed the array, as
    // nothing else bounds the loop.
    for (int32_t i = 0; i < gNumRuns; ++i) {
        const RUN &r = gRuns[i];
        f.words(r.passerPos);
        f.words(r.runnerPos);
        f.word(r.numConditions);
        // The pointer into the shared condition pool becomes an element offset: a run whose
        // conditions begin at the fourth entry folds 3. The pool itself follows after the runs, so
        // offset and content together fix what each run refers to.
        f.word(r.conditions ? static_cast<int32_t>(r.conditions - gRunSpace) : NONE);
        f.word(r.numLocations);
        // All location rows go in, also those past numLocations.
        for (const auto &location : r.locations) f.words(location);
        f.word(r.absolute);
    }
    for (int32_t i = 0; i < gNumRunSpace; ++i)
        f.words({gRunSpace[i].x, gRunSpace[i].z, gRunSpace[i].parameter, gRunSpace[i].kind});
    hash = f.h;
}

void SIMDIGEST_addManager(uint64_t &hash) {
    Fnv f{hash};
    f.words(gCurrAttackBias);
    f.words(gTeamAttribute);
    f.words(gCpuSubStatus);
    // The whole character array is folded and not only the text up to its terminator, so bytes
    // left behind a shorter name count too.
    for (const auto &name : gDefaultFormationName)
        for (char c : name) f.byte(static_cast<uint8_t>(c));
    // Also folded by SIMDIGEST_addMovement, earlier in the sequence.
    for (const PLAYER &p : MEM_Players) f.word(p.subCalled);
    hash = f.h;
}

// Covers what is derived from the controllers and how their buttons are bound; the raw input
// frames are folded by SIMDIGEST_compute itself.
void SIMDIGEST_addPads(uint64_t &hash) {
    Fnv f{hash};
    for (int32_t i = 0; i < AIPAD_COUNT; ++i) {
        const AIPAD *pad = AIPAD_getPad(i);
        for (int32_t w : {pad->modeIndex, pad->magnitude, pad->angle, pad->uncompensatedAngle, pad->lockEnd,
                          pad->lockedAngle, pad->lastStickAngle, pad->prevStickAngle, pad->changeTick})
            f.word(w);
        f.real(pad->digitalAngle);
        f.word(playerIndex(pad->player));
        const CTL_CONTROLLER &c = gController[i];
        f.word(c.enabled);
        f.word(c.count);
        for (int32_t b = 0; b < c.count && b < CTL_MAXBUTTONS; ++b) {
            const CTL_BUTTON &k = c.buttons[b];
            // A button's handler is reduced to an index and its context to a player index, so
            // neither address enters the hash. A context that is no player folds as FOREIGN.
            for (int32_t w : {k.id, k.skipOnce, CTLHNDLR_index(k.handler), playerIndex(k.context), k.held,
                              static_cast<int32_t>(k.lastState), k.param1, k.param2, k.powerSum, k.secondSum})
                f.word(w);
            // Only whether an action is set is recorded; a change from one action to another does
            // not show in this word.
            f.word(k.action1 ? 1 : 0);
        }
    }
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t w : {AICTL_getShotPower(side), AICTL_getShotType(side)}) f.word(w);
    hash = f.h;
}

void SIMDIGEST_addTackles(uint64_t &hash) {
    Fnv f{hash};
    for (const PLAYER &p : MEM_Players) {
        // The opponent pointer is reduced to an index like the others. No test of the current task
        // is made, so values remaining from an earlier tackle are folded as well.
        f.word(playerIndex(p.tacklee));
        for (int32_t w : {p.tackleKind, p.tackleRow, p.fromBehind, p.tackleSuccess, p.recoveryPoint[0],
                          p.recoveryPoint[1], p.recoveryPoint[2], p.recoveryTick, p.recoveryBallMotion, p.contactTick,
                          p.tackleState, p.injuryState, p.ballMotionMark, p.kickLockoutTick, p.neutralStickCount})
            f.word(w);
    }
    hash = f.h;
}

void SIMDIGEST_addTacticalInfo(uint64_t &hash) {
    Fnv f{hash};
    f.word(GameTactic);
    // Each array decays to a pointer to its rows, which loses the number of teams but keeps the
    // row length: hence the explicit loop to 2, while words still finds each row's size itself.
    for (const auto *foci : {g_tacticalFocus, g_rawTacticalFocus, g_oldTacticalFocus})
        for (int32_t t = 0; t < 2; ++t) f.words(foci[t]);
    f.real(g_oldCertainty);
    f.word(playerIndex(g_tacticalFocusPlayer));
    f.word(g_lastTacticalEvaluationTeam);
    f.word(g_lastTacticalEvaluationTime);
    f.word(playerIndex(g_lastTacticalEvaluationPlayer));
    for (const PLAYER &p : MEM_Players) {
        // The marking links are folded from both ends, so a marker and a marked player who
        // disagree about each other show up as a different state.
        f.word(playerIndex(p.marking));
        f.word(playerIndex(p.markedBy));
        f.word(p.markingTimer);
    }
    hash = f.h;
}

void SIMDIGEST_addPositioning(uint64_t &hash) {
    Fnv f{hash};
    // Indexed by team and place rather than by player record, so all of one side's targets precede
    // the other's.
    for (int32_t team = 0; team < 2; team++)
        for (int32_t i = 0; i < TEAM_PLAYERS; i++) {
            f.words(gCurrentTargetPositions[team][i]);
            f.words(gCurrentFacingPositions[team][i]);
            for (int32_t w : {gCurrentSpeed[team][i], gCurrentChangeToTackle[team][i], gCurrentSpecialTurn[team][i]})
                f.word(w);
        }
    f.words(gPlaceToMarkTheBall);
    f.words(gThreatToTheBall);
    f.word(gBreakawayLogic);
    hash = f.h;
}

void SIMDIGEST_addPositioningInputs(uint64_t &hash) {
    Fnv f{hash};
    for (const AIDATAINPUT &r : AIDATA_gInputData) {
        for (int32_t w : {r.team, r.index, r.teamHuman, r.dekedTicks, r.facing, r.humanPlayer, r.isKeeper,
                          r.inPositionTask, r.hasBall, r.isReceiver, r.wasReceiver, r.becameReceiver, r.breakaway})
            f.word(w);
        f.words(r.position);
        f.word(playerIndex(r.player));
        f.words(r.latestFormation);
        f.words(r.formationPoint);
        // The ring is folded in storage order with its index after it. The same points rotated,
        // with the index moved to match, therefore give a different digest.
        for (const auto &entry : r.formationRing) f.words(entry);
        f.word(r.ringIndex);
        f.real(r.reactionFactor);
        for (int32_t w : {r.baseLag, r.isAttacker, r.moveFast, r.isCandidate, r.markTarget, r.previousMarkTarget})
            f.word(w);
        f.words(r.markPlace);
        f.words(r.previousMarkPlace);
        f.words(r.episodeStart);
        // The reaction and episode values are floats and enter by their exact bits, so a
        // difference too small to move a player this tick is still seen.
        f.real(r.episodeTime);
        f.word(r.closeDownSteps);
        f.words(r.markPlaceDelta);
    }
    const AIDATAGLOBAL &g = AIDATA_gGlobalInputData;
    for (int32_t w : {g.attackingTeam, g.defendingEnd, g.carrierExists, g.carrierTeam, g.carrierIndex, g.lineZ,
                      g.possessionTicks})
        f.word(w);
    f.words(g.ballPosition);
    for (const AIDATATEAM &t : AIDATA_gTeamInputData) {
        f.word(t.team);
        f.word(t.human);
    }
    hash = f.h;
}

void SIMDIGEST_addSetPieces(uint64_t &hash) {
    Fnv f{hash};
    for (const ACCUMETER &m : aAccumeters) {
        for (float v : {m.speed, m.value, m.startTick}) f.real(v);
        for (int32_t w : {m.lastTick, m.repeat, m.wedgeCount, m.pressCount, m.running, m.visible, m.type, m.direction})
            f.word(w);
        // All wedges are folded, not only the first wedgeCount of them.
        for (const ACCUMETERWEDGE &w : m.wedges) {
            f.word(w.kind);
            for (float v : {w.size, w.start, w.upper, w.lower}) f.real(v);
        }
        for (float v : m.recorded) f.real(v);
        f.real(m.reverseLimit);
    }
    f.word(playerIndex(Arrow.player));
    for (int32_t w : {Arrow.direction, Arrow.curl, Arrow.elevation, Arrow.power}) f.word(w);
    const BALLKICKTARGET &b = g_BallKickTarget;
    for (float v : {b.curl, b.height, b.cursorDx, b.cursorDy}) f.real(v);
    f.word(b.cursorUntouched);
    f.word(b.curlUntouched);
    // The pointer is generic, so it is only compared with the pads' addresses: anything else that
    // is followed gives FOREIGN here, and its real code is the one addGame folded.
    f.word(padIndex(static_cast<const AIPAD *>(Game.focusTarget)));
    f.word(CONTEXTMGR_isBreakawayHappening());
    // A player skipped below folds nothing, not even a marker. That stays unambiguous in
    // SIMDIGEST_compute because SIMDIGEST_addTeams has already folded every player's task and
    // step, which settle who contributes here.
    for (PLAYER &p : MEM_Players) {
        // The record is built by the task's first step: before it the
        // task-local area still holds the previous task's words.
        if (p.task != TASK_OOPREACT || p.taskStep < 1) continue;
        const OOPREACT *r = oop_record(&p);
        for (int32_t w : {r->delay, r->duration, r->type}) f.word(w);
        f.word(r->mask);
        f.word(r->sequence ? static_cast<int32_t>(r->sequence->id) : NONE);
        f.words(r->focus);
    }
    hash = f.h;
}

// Takes the contact record as raw 32-bit words, with the count derived from its size. New members
// are covered without an edit here, but a pointer among them would enter as an address, and the
// digest could then differ between equal runs.
void SIMDIGEST_addTackleContact(uint64_t &hash) {
    Fnv f{hash};
    const int32_t *w = TACKLE_contactWords();
    for (int32_t i = 0; i < static_cast<int32_t>(sizeof(TACKLECONTACT) / 4); ++i) f.word(w[i]);
    hash = f.h;
}

void SIMDIGEST_addReceiving(uint64_t &hash) {
    Fnv f{hash};
    for (PLAYER &p : MEM_Players) {
        // The run requests come before the task test, so every player contributes them, receiving
        // or not.
        for (int32_t w : p.runRequest) f.word(w);
        // The receiving state is read only while one of these three tasks runs, the ones whose
        // players are taken to hold it; for other tasks PLANB_state is not asked.
        if (p.task != TASK_PLANB && p.task != TASK_RECEIVEGROUND && p.task != TASK_RECEIVERUNNING) continue;
        const RECEIVESTATE *r = PLANB_state(&p);
        for (int32_t w : {r->flightAtStart, r->trapMirror, r->trapStartTick, r->readyTick, r->turnToBall, r->spot[0],
                          r->spot[1], r->spot[2], r->spotFacing})
            f.word(w);
        f.word(r->trapSequence ? r->trapSequence->id : static_cast<int32_t>(NONE));
    }
    hash = f.h;
}

void SIMDIGEST_addWallAndPenalty(uint64_t &hash) {
    Fnv f{hash};
    // The kick direction, sequence, crossing and foot flag taken from this record are folded once
    // more by SIMDIGEST_addFreeKick; only the wall time, the pulse and the penalty choices are new
    // to this group.
    const FREEKICKDATA &fk = g_FreeKickData;
    f.word(exitWallTime);
    f.word(fk.kickDirection);
    f.word(fk.kickSequence ? static_cast<int32_t>(fk.kickSequence->id) : NONE);
    f.words(fk.wallCrossing);
    for (int32_t w : {fk.wallCrossingTick, fk.footFlag, gPenaltyPulse}) f.word(w);
    for (const PLAYER &p : MEM_Players) {
        // The choice is fetched only for players in a penalty or shoot-out task; for the rest
        // there is nothing to fold.
        if (p.task != PENALTY_TASK && p.task != PENALTY_SHOOTOUTTASK) continue;
        const PENALTYCHOICE *c = PENALTYKICK_choice(&p);
        f.word(c->quadrant);
        f.word(c->power);
    }
    hash = f.h;
}

void SIMDIGEST_addRecvBall(uint64_t &hash) {
    Fnv f{hash};
    f.word(playerIndex(info.receiver));
    f.words(info.point);
    hash = f.h;
}

void SIMDIGEST_addChaseTackles(uint64_t &hash) {
    Fnv f{hash};
    for (PLAYER &p : MEM_Players) {
        // The task number decides which record type is asked for, so each accessor is called only
        // for a player whose current task matches it. Reading one task's record as the other's
        // would fold unrelated words.
        if (p.task == TASK_CHASETACKLE) {
            const CHASETACKLETASK *t = CHASETACKLE_task(&p);
            f.word(t->sequence ? static_cast<int32_t>(t->sequence->id) : static_cast<int32_t>(NONE));
            for (int32_t w : {t->contactTick, t->mirrored, t->success, t->ballMotion, t->reactionSeq, t->stickAngle,
                              t->human})
                f.word(w);
            f.words(t->point);
        } else if (p.task == TASK_AUTOTACKLE) {
            const AUTOTACKLETASK *t = AUTOTACKLE_task(&p);
            f.word(t->ballMotion);
            f.word(t->collectSeq ? static_cast<int32_t>(t->collectSeq->id) : static_cast<int32_t>(NONE));
        }
    }
    hash = f.h;
}

void SIMDIGEST_addShieldTasks(uint64_t &hash) {
    Fnv f{hash};
    for (PLAYER &p : MEM_Players) {
        if (p.task == TASK_JOSTLE) {
            const JOSTLETASK &t = *JOSTLE_task(&p);
            for (float v : {t.approachStep, t.resistance, t.push, t.strength}) f.real(v);
            for (int32_t w : {t.side, t.breakOffEnd, t.tagWait}) f.word(w);
        } else if (p.task == TASK_SHIELDTACKLE) {
            // The jostle and shield-tackle records are told apart by task in the same way, and a
            // player in neither adds nothing.
            const SHIELDTASK &t = *SHIELD_task(&p);
            f.word(playerIndex(t.shielder));
            f.words(t.stand);
            for (int32_t w : {t.started, t.approachEnd, t.distance, t.facingOffset, t.winTick, t.breakAngle}) f.word(w);
        }
    }
    // SIMDIGEST_compute resumes from this value, so the store must come after the last player.
    hash = f.h;
}
