// Test support for the actors: analytic animations (the root moves at a
// constant velocity and turns at a constant rate), a small sequence table
// over them, the game callbacks on a test clock, and players on the two
// sides for the contact and pitch tests.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mo/mostate.h"
#include "cmn/src/mo/moworld.h"
#include "tests/cmn/actor/actorworld.h"
#include "tests/support/ramclass.h"

// An animation of `ticks` ticks (a key every 2) whose root moves (vx, vz)
// units a tick and faces facing0 + turn x tick; ball contact and release at
// the given ticks (negative: none).
inline MOTIONANIM ACTORFIXTURE_anim(const char *name, int32_t ticks, double vx, double vz, int32_t facing0 = 0,
                                    double turn = 0, int16_t contact = -1, int16_t release = -2) {
    // Contact and release default to -1 and -2, both negative and so absent; KICK is the one
    // animation in the table that sets them.
    MOTIONANIM a;
    a.name = name;
    a.transMask = 0x1;
    a.rotMask = 0x1;
    a.contactTick = contact;
    a.releaseTick = release;
    // Both ends get a key: 32 ticks make 17 keys, at ticks 0, 2 and so on to 32.
    for (int32_t i = 0; i <= ticks / 2; i++) {
        MOTIONFRAME f;
        const double t = 2.0 * i;
        // Positions are stored in 32nds of a unit. WALK covers 2 units a tick, so its last key at
        // tick 16 holds 1024. The 16-bit field limits a root to a little under 1024 units from its
        // start.
        f.root[0] = static_cast<int16_t>(vx * t * 32);
        f.root[1] = 32 * 36;
        f.root[2] = static_cast<int16_t>(vz * t * 32);
        // TURN gains 8 a tick and ends at 128, an eighth of a turn.
        f.facing = static_cast<int16_t>(facing0 + static_cast<int32_t>(turn * t));
        f.ball[1] = 32 * 10;
        f.ball[2] = 32 * 20;
        f.values = {f.root[0], f.root[1], f.root[2], 0, 0, 0, 16384};
        a.frames.push_back(f);
    }
    return a;
}

// Names an animation and the range of ticks to play from it; offset, blend and facing are 0 unless
// a sequence needs them.
inline ANIMLISTANIM ACTORFIXTURE_entry(const char *name, int16_t first, int16_t last, int16_t offset = 0,
                                       int16_t blend = 0, int16_t facing = 0) {
    ANIMLISTANIM a;
    a.name = name, a.first = first, a.last = last, a.offset = offset, a.blend = blend, a.facing = facing;
    return a;
}

// The default next of 0xFFFF names no sequence to follow, as for TURN and ONCE, which tests use to
// see a sequence run out.
inline ANIMLISTSEQ ACTORFIXTURE_seq(const char *name, uint16_t type, std::vector<ANIMLISTANIM> anims,
                                    uint16_t next = 0xFFFF, std::vector<ANIMLISTTAG> tags = {}) {
    ANIMLISTSEQ s;
    s.name = name, s.type = type, s.anims = std::move(anims), s.next = next, s.tags = std::move(tags);
    return s;
}

// Sequence ids of the fixture's table.
enum {
    // The ids are positions in the list that table() builds, so a new sequence must be added at
    // the same place in both. SetUp compares the count but cannot notice two entries in the wrong
    // order.
    SEQ_STAND, SEQ_WALK, SEQ_TURN, SEQ_TWO, SEQ_TAGGED, SEQ_ONCE, SEQ_BALL, SEQ_TRANS, SEQ_MP1, SEQ_MP2, SEQ_MP3,
    SEQ_NET, SEQ_JOG, SEQ_BOARD, SEQ_SCRIPT, SEQ_SHORT, SEQ_LEAD, SEQ_FALL, SEQ_COUNT
};

// Starts a small world of motions and sequences for each test, with the game callbacks replaced by
// functions that count or record. The clock moves only when a test calls tick or advances it
// directly.
class ActorTest : public ::testing::Test {
public:
    // The callbacks are plain function pointers and cannot reach a fixture object, so what they
    // read and write is static. It outlives a test and must be reset in SetUp.
    static inline int32_t clock;
    static inline std::vector<std::vector<int32_t>> balls;
    static inline int32_t letGos;
    static inline int32_t controls;
    static int32_t timer() { return clock; }
    static int32_t frameTime() { return 1; }
    static uint32_t fraction() { return 0; }
    // The point is copied out at once, as the pointer need not stay valid after the call.
    static void ballAt(const int32_t *p) { balls.push_back({p[0], p[1], p[2]}); }
    static int32_t controlsBall(ACTOR *) { return controls; }
    // Counts the releases and returns the running number, so a test can tell one from two.
    static int32_t letGo() { return ++letGos; }

protected:

    ACTORWORLD world;
    ACTOR *actor = nullptr;

    static std::vector<MOTIONANIM> anims() {
        // Each entry isolates one property: standing, moving, turning, a fixed facing of 100, and
        // a ball contact at tick 4 with release at 8.
        return {ACTORFIXTURE_anim("STAND", 32, 0, 0),
                ACTORFIXTURE_anim("WALK", 16, 0, 2),
                ACTORFIXTURE_anim("TURN", 16, 0, 0, 0, 8),
                ACTORFIXTURE_anim("FACED", 16, 0, 0, 100),
                ACTORFIXTURE_anim("KICK", 16, 0, 0, 0, 0, 4, 8)};
    }
    static ANIMLIST table() {
        ANIMLIST l;
        l.typeCount = 2;
        // PLAYERINFO: distance, angle, facing offset, next participant.
        const auto info = [](uint32_t d, uint32_t a, uint32_t f, uint32_t next) {
            // Distance is in units and angles are in 1024ths of a turn: MP2 stands 60 away at a
            // quarter turn, facing half a turn round. MP3's angle of -256 goes through 16 bits and
            // is stored as 65280.
            return ANIMLISTTAG{"PLAYERINFO", 11, 0, {d, a, f, next}, {}};
        };
        l.seqs = {
            ACTORFIXTURE_seq("M_STAND", 0, {ACTORFIXTURE_entry("STAND", 0, 32)}, SEQ_STAND),
            ACTORFIXTURE_seq("M_WALK", 0, {ACTORFIXTURE_entry("WALK", 0, 16)}, SEQ_WALK),
            ACTORFIXTURE_seq("TURN", 0, {ACTORFIXTURE_entry("TURN", 0, 16)}),
            ACTORFIXTURE_seq("TWO", 0, {ACTORFIXTURE_entry("STAND", 0, 8), ACTORFIXTURE_entry("FACED", 0, 8, 8)},
                             SEQ_STAND),
            ACTORFIXTURE_seq("TAGGED", 0, {ACTORFIXTURE_entry("STAND", 0, 16)}, SEQ_STAND,
                             {{"HIT", 0, 3, {}, {}}, {"TOUCH", 0, 5, {}, {}}}),
            ACTORFIXTURE_seq("ONCE", 0, {ACTORFIXTURE_entry("FACED", 0, 16)}),
            ACTORFIXTURE_seq("BALL", 0, {ACTORFIXTURE_entry("KICK", 0, 16)}, SEQ_STAND),
            ACTORFIXTURE_seq("TRANS", 0, {ACTORFIXTURE_entry("STAND", 0, 16)}, SEQ_STAND,
                             {{"TRANSLATE", 10, 0, {8, 0, 16 << 16}, {}}}),
            ACTORFIXTURE_seq("MP1", 0, {ACTORFIXTURE_entry("STAND", 0, 16)}, SEQ_STAND, {info(0, 0, 0, SEQ_MP2)}),
            ACTORFIXTURE_seq("MP2", 0, {ACTORFIXTURE_entry("STAND", 0, 16)}, SEQ_STAND, {info(60, 256, 512, SEQ_MP3)}),
            ACTORFIXTURE_seq("MP3", 0, {ACTORFIXTURE_entry("STAND", 0, 16)}, SEQ_STAND,
                             {info(80, static_cast<uint16_t>(-256), 256, 0xFFFF)}),
            ACTORFIXTURE_seq("HIT_NET5", 1, {ACTORFIXTURE_entry("STAND", 0, 20, 0, 4)}, SEQ_STAND),
            ACTORFIXTURE_seq("COLLIDE_JOG", 1, {ACTORFIXTURE_entry("STAND", 0, 12, 0, 2)}, SEQ_STAND),
            ACTORFIXTURE_seq("ADBOARD1", 1, {ACTORFIXTURE_entry("STAND", 0, 14)}, SEQ_STAND),
            ACTORFIXTURE_seq("SCRIPT_SEQ", 1, {ACTORFIXTURE_entry("STAND", 0, 32)}),
            // Blends longer than itself: it ends the moment it starts.
            ACTORFIXTURE_seq("SHORT", 1, {ACTORFIXTURE_entry("STAND", 0, 2, 0, 4)}, SEQ_SHORT),
            // A canned sequence followed by a fall in two parts, down and up.
            ACTORFIXTURE_seq("LEAD", 1, {ACTORFIXTURE_entry("KICK", 0, 16, 0, 4)}, SEQ_FALL),
            ACTORFIXTURE_seq("FALL", 1, {ACTORFIXTURE_entry("TURN", 0, 16, 0, 4), ACTORFIXTURE_entry("FACED", 0, 16, 12)},
                             SEQ_STAND),
        };
        return l;
    }

    // The order matters: the motion world is cleared before the sequences are loaded, and the
    // callbacks are in place before the first actor is made, because initialising an actor already
    // starts a sequence.
    void SetUp() override {
        TESTRAM_init();
        pMo = &Mo;
        Mo = MOWORLD{};
        ASSERT_TRUE(world.start(anims(), table()));
        // Stops the test when the table and the ids have come apart, since each SEQ_ name would
        // then point at the wrong entry.
        ASSERT_EQ(SequenceTable.count, SEQ_COUNT);
        clock = 0;
        controls = 1;
        letGos = 0;
        balls.clear();
        // The first slot is passed as null, which leaves it as it was.
        ACTOR_setCallbacks(nullptr, ballAt, fraction, frameTime, controlsBall, timer, letGo);
        // Cleared teams keep players set up by one test from showing up in the next.
        Team[0] = TEAM{};
        Team[1] = TEAM{};
        actor = make({0, 0, 0}, 30);
    }
    void TearDown() override {
        // Actors go before the world does, as freeing one hands its motion states back to the
        // pool.
        for (ACTOR *a : made) ACTOR_free(a);
        made.clear();
        world.stop();
    }

    // The fixture owns what make() returns and frees it in TearDown, so a test must not free such
    // an actor itself.
    std::vector<ACTOR *> made;
    // The point needs three values. The limits are 16.16: a top speed of 8 units and an
    // acceleration of a quarter unit.
    ACTOR *make(std::vector<int32_t> at, int32_t id, void *parent = nullptr) {
        ACTOR *a = ACTOR_new();
        made.push_back(a);
        _ACTOR_initRecord__X(a, 1, at.data(), parent, id);
        a->accel = 0x4000;
        a->maxSpeed = a->maxNormSpeed = 8 << 16;
        return a;
    }
    // Advances the clocks as the match frame does and updates the actors.
    void tick(std::vector<ACTOR *> actors, int32_t n = 1) {
        // The test clock and the animation timer both move by one tick, 0x10000 in 16.16, and must
        // stay in step. They move once per frame, before the actors, so that each actor in the
        // list is updated at the same time; calling tick separately for two actors would put them
        // a tick apart.
        for (int32_t i = 0; i < n; i++) {
            ++clock;
            ACTOR_advanceTimer(0x10000);
            for (ACTOR *a : actors) _ACTOR_update__X(a, 1);
        }
    }
    // Updates the default actor alone; others made by the test stand still unless they are passed
    // in a list.
    void tick(int32_t n = 1) { tick({actor}, n); }
};
