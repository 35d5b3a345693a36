// Move branches over a small locomotion graph whose right answers are known:
// the branch table, the request's move state and turn offset, the search,
// steps, turning on the spot and the launch facing.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "cmn/src/actor/aimove.h"
#include "cmn/src/ai/tact/tact.h"
#include "core/intmath.h"
#include "tests/cmn/actor/actorfixture.h"

namespace {

// Runs the move logic on a small hand-made set of sequences, where the right branch for a wish can
// be worked out by eye. BRIN tags name the sequence a branch leaves from, BROUT tags the ticks at
// which it may leave, and AIMOVE_init turns them into the sorted rows the tests read. A test
// states a wish, then either calls ACTORTASK_move and inspects the branch it hands back, or ticks
// the actor and watches it play. The enumerators are sequence ids, so their order must match the
// list in table(); SetUp compares just the count.
enum {
    M_DEFAULT, M_STAND, M_GSTAND, M_FKSTAND, M_WALKSTART, M_JOGSTART, M_RUNSTART, M_RUNSTART2, M_RUNR90, M_TURN90R,
    M_WALK, M_WALKSTOP, M_STEPR, M_STEPL, M_DEFSTAND, M_SLIDE, M_ORPHAN, M_COUNT
};

// Goes on the sequence being entered: the id it is entered from, the earliest tick there at which
// to leave, and the blend, of which the low 16 bits count.
ANIMLISTTAG brin(uint32_t source, uint32_t tick, uint32_t blend) { return {"BRIN", 15, 0, {source, tick, blend, 0}, {}}; }
ANIMLISTTAG brout(int16_t tick) { return {"BROUT", 0, tick, {}, {}}; }

// Flags are assigned after the fixture call, and MOVE_stateSet later turns them into the states
// the sequence serves as a branch.
ANIMLISTSEQ loco(const char *name, uint32_t flags, const char *anim, int16_t last, uint16_t next,
                 std::vector<ANIMLISTTAG> tags = {}) {
    ANIMLISTSEQ s = ACTORFIXTURE_seq(name, 1, {ACTORFIXTURE_entry(anim, 0, last)}, next, std::move(tags));
    s.flags = flags;
    return s;
}

class Move : public ::testing::Test {
protected:
    ACTORWORLD world;
    ACTOR *actor = nullptr;
    PLAYER owner{};
    static int32_t frameTime() { return 1; }

    static std::vector<MOTIONANIM> anims() {
        // After the name and length come the travel per tick along x and z; the last number, where
        // given, is the turn per tick. SPIN thus turns 16 x 16 = 256, a quarter of the 1024 in a
        // circle, and SIDER moves 12 x 2 = 24 to the side.
        return {ACTORFIXTURE_anim("STAND", 32, 0, 0),         ACTORFIXTURE_anim("WALKA", 16, 0, 2),
                ACTORFIXTURE_anim("JOGA", 16, 0, 3),          ACTORFIXTURE_anim("RUNA", 16, 0, 4),
                ACTORFIXTURE_anim("TURNR", 16, 2, 2, 0, 16),  ACTORFIXTURE_anim("SPIN", 16, 0, 0, 0, 16),
                ACTORFIXTURE_anim("SIDER", 12, 2, 0),         ACTORFIXTURE_anim("SIDEL", 12, -2, 0),
                ACTORFIXTURE_anim("SLIDE", 16, 6, 0)};
    }
    static ANIMLIST table() {
        ANIMLIST l;
        l.typeCount = 2;
        l.seqs = {
            ACTORFIXTURE_seq("DEFAULT", 0, {ACTORFIXTURE_entry("STAND", 0, 32)}),
            loco("M_STAND", 0x1, "STAND", 32, M_STAND),
            loco("G_STAND", 0x11, "STAND", 32, M_GSTAND),
            loco("FK_STAND", 0x11, "STAND", 32, M_FKSTAND),
            loco("WALKSTART", 0x400, "WALKA", 16, M_WALK, {brin(M_STAND, 0, 8)}),
            loco("JOGSTART", 0x4000, "JOGA", 16, M_WALK, {brin(M_STAND, 0, 0x10006)}),
            loco("RUNSTART", 0x2, "RUNA", 16, M_WALK, {brin(M_STAND, 0, 4)}),
            loco("RUNSTART2", 0x2, "RUNA", 16, M_WALK, {brin(M_STAND, 0, 4)}),
            loco("RUNR90", 0x2, "TURNR", 16, M_WALK, {brin(M_STAND, 0, 4)}),
            loco("TURN90R", 0x1, "SPIN", 16, M_STAND, {brin(M_STAND, 0, 4)}),
            loco("M_WALK", 0x400, "WALKA", 16, M_WALK, {brout(0), brout(8)}),
            loco("WALKSTOP", 0x1, "STAND", 8, M_STAND, {brin(M_WALK, 5, 8)}),
            loco("STEPR", 0x4, "SIDER", 12, M_STAND, {brin(M_STAND, 0, 0)}),
            loco("STEPL", 0x4, "SIDEL", 12, M_STAND, {brin(M_STAND, 0, 0)}),
            loco("DEFSTAND", 0x40, "STAND", 32, M_DEFSTAND, {brin(M_STAND, 0, 4)}),
            loco("SLIDE", 0, "SLIDE", 16, M_STAND),
            // Names a source outside the table: not a branch.
            loco("ORPHAN", 0x2, "RUNA", 16, M_STAND, {brin(200, 0, 4)}),
        };
        return l;
    }

    void SetUp() override {
        TESTRAM_init();
        pMo = &Mo;
        Mo = MOWORLD{};
        ASSERT_TRUE(world.start(anims(), table()));
        ASSERT_EQ(SequenceTable.count, M_COUNT);
        ACTOR_setCallbacks(nullptr, nullptr, nullptr, frameTime, nullptr, nullptr, nullptr);
        // Has to follow world.start, because the branch rows are made from the sequence table
        // loaded there.
        AIMOVE_init();
        Field = FIELD{};
        ASSERT_EQ(FIELD_initField(3552, 5520), 0);
        Team[0] = TEAM{};
        Team[1] = TEAM{};
        Team[1].end = 1;
        GameTactic = 2;
        owner.role = 5;
        actor = ACTOR_new();
        const int32_t at[3] = {0, 0, 0};
        _ACTOR_initRecord__X(actor, 1, at, &owner, 3);
        actor->accel = 0x4000;
        // 8.0 in 16.16 fixed point, above the fastest wish in these tests, 0x78000 or 7.5.
        actor->maxSpeed = actor->maxNormSpeed = 8 << 16;
    }
    void TearDown() override {
        ACTOR_free(actor);
        AIMOVE_purge();
        world.stop();
    }

    // Gives a fresh actor and tables between the cases of one test. The old actor is freed, so a
    // pointer to it must not be kept across the call, and settings such as GameTactic return to
    // their SetUp values.
    void reset() {
        TearDown();
        SetUp();
    }
    void wish(int32_t x, int32_t z, int32_t speed, int32_t face) {
        const int32_t at[3] = {x, 0, z};
        _ACTOR_setPrimaryDest__X(actor, at);
        actor->reqSpeed = speed;
        actor->reqFaceAngle = face;
    }
    void tick(int32_t n = 1) {
        for (int32_t i = 0; i < n; i++) {
            // The timer counts in 16.16, so 0x10000 is the single tick that the update below is
            // given.
            ACTOR_advanceTimer(0x10000);
            _ACTOR_update__X(actor, 1);
        }
    }
};

TEST_F(Move, TheTableIsSortedBySourceAndStateSetWithAnIndexPerSource) {
    // Rows serving the same states keep their order in the sequence table, as RUNSTART before
    // RUNSTART2 and STEPR before STEPL show. ORPHAN has no row, since its source 200 lies beyond
    // the 17 sequences.
    const int32_t order[] = {M_RUNSTART, M_RUNSTART2, M_RUNR90, M_TURN90R, M_WALKSTART, M_JOGSTART,
                             M_STEPR,    M_STEPL,     M_DEFSTAND, M_WALKSTOP};
    ASSERT_EQ(gNumMoveBranches, 10);
    for (int32_t i = 0; i < 10; i++) EXPECT_EQ(gMoveBranches[i].branch, order[i]) << i;
    EXPECT_EQ(gMoveFirstBranch[M_STAND], 0);
    EXPECT_EQ(gMoveFirstBranch[M_WALK], 9);
    // 0xFFFF marks a sequence that no row leaves from. WALKSTART and STEPR are targets of branches
    // but not sources.
    for (int32_t id : {M_DEFAULT, M_GSTAND, M_WALKSTART, M_STEPR, M_ORPHAN}) EXPECT_EQ(gMoveFirstBranch[id], 0xFFFF);

    const MOVEBRANCH &stop = gMoveBranches[9];
    EXPECT_EQ(stop.source, M_WALK);
    EXPECT_EQ(stop.branchTick, 8);  // the first branch-out at or after 5
    EXPECT_EQ(stop.blend, 8);
    EXPECT_EQ(stop.next, M_STAND);
    EXPECT_EQ(stop.states, 0x4u);
    EXPECT_EQ(gMoveBranches[5].blend, 6);  // the low half of the blend field
    EXPECT_EQ(gMoveBranches[4].dist, 32);  // two units a tick for 16 ticks, straight on
    EXPECT_EQ(gMoveBranches[4].angle, 0);
    EXPECT_EQ(gMoveBranches[6].branchTick, -1);  // the source has no branch-out point

    // The cursor walks one source's rows and stops at the next source.
    int32_t n = 0;
    for (const MOVEBRANCH *r = MOVE_findFirstBranch(M_STAND); r; r = MOVE_findNextBranch(M_STAND)) n++;
    EXPECT_EQ(n, 9);
    // Running off the end of a source's rows also puts the cursor back to -1.
    EXPECT_EQ(move_branch_lastIndex, -1);
    EXPECT_EQ(MOVE_findFirstBranch(M_GSTAND), nullptr);
    // The same rows as one range, the last source's running to the table's end.
    const struct {
        int32_t source, first, count;
    } ranges[] = {{M_STAND, 0, 9}, {M_WALK, 9, 1}, {M_GSTAND, -1, 0}, {-1, -1, 0}, {SequenceTable.count, -1, 0}};
    for (const auto &c : ranges) {
        const MOVEBRANCH *first = nullptr, *end = nullptr;
        // Leaves the cursor on a row first, so the -1 checked below shows that MOVE_branchRows
        // resets it and not that it was never set.
        MOVE_findFirstBranch(M_STAND);
        MOVE_branchRows(c.source, &first, &end);
        EXPECT_EQ(first, c.first < 0 ? nullptr : &gMoveBranches[c.first]) << c.source;
        // For a source without rows both pointers are null, and their difference is 0.
        EXPECT_EQ(end - first, c.count) << c.source;
        EXPECT_EQ(move_branch_lastIndex, -1) << c.source;
    }
    // By state bit: the rows of the source's range serving it, in table order.
    for (int32_t source : {int32_t{M_STAND}, int32_t{M_WALK}, int32_t{M_GSTAND}, -1}) {
        const MOVEBRANCH *first = nullptr, *end = nullptr;
        MOVE_branchRows(source, &first, &end);
        // Seventeen single bits, up to the 0x10000 that DEFSTAND serves. The expected list comes
        // from a plain scan of the source's rows, so the quicker lookup is held to the same rows
        // in the same order.
        for (uint32_t bit = 1; bit <= 0x10000u; bit <<= 1) {
            std::vector<int32_t> want, got;
            for (const MOVEBRANCH *r = first; r != end; r++)
                if (r->states & bit) want.push_back(static_cast<int32_t>(r - gMoveBranches));
            const uint16_t *a = nullptr, *b = nullptr;
            MOVE_findFirstBranch(M_STAND);
            MOVE_branchRowsServing(source, bit, &a, &b);
            got.assign(a, b);
            EXPECT_EQ(got, want) << source << " bit " << std::hex << bit;
            EXPECT_EQ(move_branch_lastIndex, -1);
        }
    }
    const uint16_t *a = nullptr, *b = nullptr;
    // No bit, two bits at once, and a bit above the highest state: each gives an empty range.
    for (uint32_t notOne : {0u, 0x5u, 0x20000u}) {
        MOVE_branchRowsServing(M_STAND, notOne, &a, &b);
        EXPECT_EQ(a, b) << notOne;
    }
}

TEST_F(Move, StateSetsFollowTheSequenceFlags) {
    struct Case {
        // States are numbered differently from flags: flag 0x1 gives state 0x4 and flag 0x4 gives
        // 0x800. Several flags give the union of their states, and a flag such as 0x10 may add
        // none, so 0x11 still gives 0x4.
        uint32_t flags, set;
    } cases[] = {{0x2, 0x1}, {0x1, 0x4}, {0x4, 0x800}, {0x40, 0x10000}, {0x11, 0x4}, {0x400 | 0x8, 0x40 | 0x2},
                 {0x40000 | 0x20, 0x8000}, {0, 0}};
    for (const Case &c : cases) EXPECT_EQ(MOVE_stateSet(c.flags), c.set) << std::hex << c.flags;
    EXPECT_EQ(MOVE_requestedBit(MOVE_JOG, 512, 0), 0x80u);
    EXPECT_EQ(MOVE_requestedBit(MOVE_RUN, -256, 0), 0x10u);
    EXPECT_EQ(MOVE_requestedBit(MOVE_STEP, 256, 0), 0x800u);
    // The last argument asks for the defender's variant, here the state that DEFSTAND serves.
    EXPECT_EQ(MOVE_requestedBit(MOVE_STAND, 0, 1), 0x10000u);
    EXPECT_EQ(MOVE_requestedBit(MOVE_STEP, 256, 1), 0x4000u);
}

TEST_F(Move, BranchPointsAreStandingSequencesOrBranchOutTicks) {
    EXPECT_EQ(MOVE_atBranch(actor), 1);  // standing
    _ACTOR_playSequence__X(actor, M_WALK, 0, nullptr, nullptr, 0, 0, 0, nullptr, 0, -1);
    for (int32_t t : {0, 7, 8, 9}) {
        actor->seqTime = t;
        EXPECT_EQ(MOVE_atBranch(actor), t == 0 || t == 8) << t;
    }
    _ACTOR_playSequence__X(actor, M_DEFAULT, 0, nullptr, nullptr, 0, 0, 0, nullptr, 0, -1);
    EXPECT_EQ(MOVE_atBranch(actor), 0);  // not locomotion
}

TEST_F(Move, TheRequestClassifiesTheWish) {
    // Two ways of choosing no branch: with SPOT the facing is also checked for a turn on the spot,
    // with NONE it is left unchecked. The sprint cases use NONE because no sequence in this table
    // serves a sprint.
    constexpr int32_t NONE = -1, SPOT = -2;
    // Speeds are 16.16, so 0x58000 is 5.5. The turn offset is the facing difference taken to a
    // quarter turn: 128 still counts as 0, 129 to 383 as 256, and 384 already as 512.
    struct Case {
        const char *what;
        int32_t speed, dist, face;  // face relative to the travel direction
        bool secondary, keeper, tactic0;
        int32_t state, offset, wanted, branch;
    } cases[] = {
        {"exactly 1.0, the slowest class, walks", 0x10000, 300, 0, false, false, false, MOVE_WALK, 0, 1, M_WALKSTART},
        {"exactly 1.0 does not step", 0x10000, 40, 0, false, false, false, MOVE_STAND, 0, 0, SPOT},
        {"just below 1.0 never moves", 0xFFFF, 300, 0, false, false, false, MOVE_STAND, 0, 0, SPOT},
        {"just above 1.0 walks", 0x10001, 300, 0, false, false, false, MOVE_WALK, 0, 1, M_WALKSTART},
        {"jog", 0x38000, 300, 0, false, false, false, MOVE_JOG, 0, 1, M_JOGSTART},
        {"jog too near to run", 0x58000, 150, 0, false, false, false, MOVE_JOG, 0, 1, M_JOGSTART},
        {"run: the first of equals", 0x58000, 300, 0, false, false, false, MOVE_RUN, 0, 1, M_RUNSTART},
        {"sprint too near", 0x78000, 300, 0, false, false, false, MOVE_RUN, 0, 1, M_RUNSTART},
        {"sprint", 0x78000, 401, 0, false, false, false, MOVE_SPRINT, 0, 1, NONE},
        {"a secondary destination sprints at any distance", 0x78000, 20, 0, true, false, false, MOVE_SPRINT, 0, 1, NONE},
        {"the threshold itself does not start", 0x58000, 48, 0, false, false, false, MOVE_STEP, 0, 0, SPOT},
        {"above the threshold", 0x58000, 49, 0, false, false, false, MOVE_WALK, 0, 1, M_WALKSTART},
        {"the threshold toward the goal", 0x58000, 160, 0, false, false, true, MOVE_STEP, 0, 0, SPOT},
        {"beyond it", 0x58000, 161, 0, false, false, true, MOVE_JOG, 0, 1, M_JOGSTART},
        {"a keeper at 2.5 does not walk: too far to step, he stands", 0x28000, 300, 0, false, true, false, MOVE_STAND, 0, 0, SPOT},
        {"a keeper at 2.5 steps within a jog's start", 0x28000, 96, 0, false, true, false, MOVE_STEP, 0, 1, SPOT},
        {"facing 128 off", 0x58000, 300, 128, false, false, false, MOVE_RUN, 0, 1, M_RUNSTART},
        {"facing 129 off", 0x58000, 300, 129, false, false, false, MOVE_RUN, 256, 1, SPOT},
        {"facing -129 off", 0x58000, 300, -129, false, false, false, MOVE_RUN, -256, 1, SPOT},
        {"facing 383 off", 0x58000, 300, 383, false, false, false, MOVE_RUN, 256, 1, SPOT},
        {"facing 384 off", 0x58000, 300, 384, false, false, false, MOVE_RUN, 512, 1, SPOT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        // Must come after reset(), which sets the tactic back to 2.
        GameTactic = c.tactic0 ? 0 : 2;
        // Travel to +x; in the steps the destination is beside the actor.
        wish(c.dist, 0, c.speed, ACTOR_fold(256 + c.face));
        if (c.secondary) {
            const int32_t far[3] = {c.dist, 0, 0};
            _ACTOR_setSecondaryDest__X(actor, far);
        }
        actor->moveLikeGoalie = c.keeper;
        // Angle 256 is +x, so the actor starts out facing its destination and c.face alone decides
        // the turn.
        actor->facing = 256;
        _ACTOR_blipFaceAngle__X(actor, 256);
        actor->reqFaceAngle = ACTOR_fold(256 + c.face);
        ACTORBRANCH out{};
        const int32_t chose = ACTORTASK_move(actor, &owner, &out);
        EXPECT_EQ(actor->moveState, c.state);
        EXPECT_EQ(actor->moveTurnOffset, c.offset);
        EXPECT_EQ(actor->moveWanted, c.wanted);
        if (c.branch >= 0) {
            ASSERT_EQ(chose, 1);
            EXPECT_EQ(out.sequence->id, c.branch);
            EXPECT_EQ(out.callback, MOVE_callback);
            // MOVE_callback gets the actor as its data and needs it to keep moveSeq up to date.
            EXPECT_EQ(out.data, actor);
            EXPECT_EQ(actor->moveSeq, out.sequence);
        } else {
            EXPECT_EQ(chose, 0);
        }
        if (c.branch == SPOT) {
            const int32_t d = ACTOR_fold(actor->reqFaceAngle - 256);
            // A turn on the spot is 3 a tick toward the wanted facing: 129 off gives 259, -129 off
            // gives 253, and no difference leaves 256.
            EXPECT_EQ(actor->facing, 256 + (d > 0 ? 3 : d < 0 ? -3 : 0));
        }
    }
}

TEST_F(Move, APrescriptionIsDetachedAndNothingIsChosen) {
    wish(0, 300, 0x58000, 0);
    actor->prescription = 1;
    ACTORBRANCH out{};
    // The call that detaches the prescription chooses nothing; the same wish branches on the next
    // call.
    EXPECT_EQ(ACTORTASK_move(actor, &owner, &out), 0);
    EXPECT_EQ(actor->prescription, 0);
    EXPECT_EQ(ACTORTASK_move(actor, &owner, &out), 1);
    // Only 0 and 1 let the branch logic run.
    actor->moveTaskState = 2;
    EXPECT_EQ(ACTORTASK_move(actor, &owner, &out), 0);
}

TEST_F(Move, KeepersAndOutfieldersStandInTheirOwnSets) {
    actor->moveLikeGoalie = 1;
    ACTORBRANCH out{};
    // The change of stand is played on the actor at once, unlike a branch, which is handed back in
    // out.
    ACTORTASK_move(actor, &owner, &out);
    EXPECT_EQ(actor->sequence->id, M_GSTAND);
    EXPECT_EQ(actor->moveSeq, actor->sequence);
    actor->moveLikeGoalie = 0;
    // Not while the two sequences blend.
    ACTORTASK_move(actor, &owner, &out);
    EXPECT_EQ(actor->sequence->id, M_GSTAND);
    // Long enough for the blend between the stands to end, after which the change back is allowed.
    tick(20);
    ACTORTASK_move(actor, &owner, &out);
    EXPECT_EQ(actor->sequence->id, M_STAND);
}

TEST_F(Move, AStandingActorTurnsOnTheSpotUntilTheBranchTurnIsSmall) {
    // TURN90R turns 256; facing 400 needs 144 more, so the actor turns by 3 a
    // tick until the rest is below 86.
    int32_t turns = 0;
    ACTORBRANCH out{};
    for (; turns < 40; turns++) {
        wish(0, 0, 0, 400);
        if (ACTORTASK_move(actor, &owner, &out)) break;
        EXPECT_EQ(actor->facing, 3 * (turns + 1));
    }
    EXPECT_EQ(turns, 20);  // 400 - 60 - 256 = 84
    EXPECT_EQ(out.sequence->id, M_TURN90R);
    // The branch is launched at 144 rather than at the current 60, so that its own turn of 256
    // ends exactly on 400. One tick earlier the rest was 400 - 57 - 256 = 87, still too much.
    EXPECT_EQ(out.facing, 60 + 84);
}

TEST_F(Move, ADefenderLikeStandingActorBranchesOnlyIntoDefenderStands) {
    ACTORBRANCH out{};
    wish(0, 0, 0, 0);
    // Standing now asks for state 0x10000, which DEFSTAND alone serves; without it the request is
    // for 0x4, and TURN90R is the row from M_STAND that serves that.
    actor->moveLikeDefender = 1;
    ASSERT_EQ(ACTORTASK_move(actor, &owner, &out), 1);
    EXPECT_EQ(out.sequence->id, M_DEFSTAND);
    actor->moveLikeDefender = 0;
    EXPECT_EQ(MOVE_findBranch(actor, 0, actor->primaryDest, 0, actor->sequence, 0, 0, MOVE_STAND, 0, 0)->branch,
              M_TURN90R);
}

TEST_F(Move, AStepEndsExactlyOnTheDestination) {
    for (int32_t side : {1, -1}) {
        SCOPED_TRACE(side);
        reset();
        wish(30 * side, 0, 0x20000, 0);
        // This tick starts the step and the twelve after it play it to its end.
        tick(1);
        ASSERT_EQ(actor->sequence->id, side > 0 ? M_STEPR : M_STEPL);
        EXPECT_EQ(actor->moveState, MOVE_STEP);
        tick(12);
        // The animation itself covers 12 x 2 = 24, so the remaining 6 must come from a correction
        // added while the step plays.
        EXPECT_EQ(actor->fixedX, (30 * side) << 16);
        EXPECT_EQ(actor->fixedZ, 0);
    }
}

TEST_F(Move, AKeeperBelowJoggingSpeedIsNeverSlidToAFarDestination) {
    // A keeper with the ball at his feet kept the place on his line as his
    // destination, 700 away: the step slid him there in a dozen ticks.
    reset();
    actor->moveLikeGoalie = 1;
    wish(700, 0, 0x20000, 0);
    tick(24);
    EXPECT_EQ(actor->smoothBlipTicks, 0);
    // Leaves room for some ordinary movement but not for a slide across the 700.
    EXPECT_LT(actor->x, 100);
}

TEST_F(Move, AfterABranchTheChainStaysUnderTheBranchLogic) {
    void *next = nullptr;
    // mirrored starts at 1 so that the 0 expected below has to be written by the callback.
    int32_t facing = 0, tick0 = 0, mirrored = 1;
    EXPECT_EQ(MOVE_callback(M_WALKSTART, M_WALK, &next, actor, &facing, &tick0, &mirrored), M_WALK);
    // The callback names itself for the next sequence as well; otherwise the chain would leave the
    // branch logic after one change.
    EXPECT_EQ(next, reinterpret_cast<void *>(MOVE_callback));
    EXPECT_EQ(mirrored, 0);
    EXPECT_EQ(actor->moveSeq->id, M_WALK);

    // A walk started from standing goes on into the cycle and stops at a
    // branch-out of the cycle when the destination is reached.
    wish(0, 200, 0x18000, 0);
    tick(1);
    ASSERT_EQ(actor->sequence->id, M_WALKSTART);
    tick(17);
    EXPECT_EQ(actor->sequence->id, M_WALK);
    EXPECT_EQ(actor->animCallback, MOVE_callback);
    wish(actor->x, actor->z, 0x18000, 0);
    // The walk cycle has only just begun, so its branch-out at tick 8, the one WALKSTOP uses,
    // comes up within ten ticks.
    for (int32_t i = 0; i < 10 && actor->sequence->id == M_WALK; i++) tick(1);
    EXPECT_EQ(actor->sequence->id, M_WALKSTOP);
}

TEST_F(Move, TheLaunchedPathPassesThroughTheDestination) {
    struct Case {
        int32_t seq, facing, offset, x, z;
    } cases[] = {{M_RUNSTART, 0, 0, 60, 300}, {M_RUNR90, 0, 0, 300, 120}, {M_RUNR90, 100, 0, -150, 250},
                 {M_RUNR90, -300, 256, 200, -200}, {M_SLIDE, 0, 0, 250, 250}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.seq * 1000 + c.facing);
        const int32_t dest[3] = {c.x, 0, c.z};
        const ANIMSEQUENCE *seq = ANIMSEQUENCE_getSequence(c.seq);
        const int32_t f = MOVE_findBestLaunchAngle(actor, c.facing, c.offset, seq, dest);
        // The path launched at f: the branch's root travel, then a straight
        // run in the direction of travel at its end.
        int32_t d, g;
        // d and g are the length and direction of the branch's root travel from start to end, in
        // its own frame; adding f to g turns it into the world.
        ANIMATE_getTimeDistAngle(seq, 0, ANIMSEQ_QEND, 0, 0, 0x10000, &d, &g);
        const double turn = 2 * M_PI / 1024;
        const double ex = d * std::sin((f + g) * turn), ez = d * std::cos((f + g) * turn);
        // The offset is how far the wanted facing stands from the direction of travel, so taking
        // it off the facing at the branch's end gives the way the run goes on.
        const double exit = (f + ANIMATE_getRelFaceAngle(c.seq, ANIMSEQ_QEND) - c.offset) * turn;
        const double ux = std::sin(exit), uz = std::cos(exit);
        // Splits the way from the branch's end to the destination into a part along the run, which
        // must be positive so that the target lies ahead, and the distance off its line.
        const double along = (c.x - ex) * ux + (c.z - ez) * uz;
        const double off = std::fabs((c.x - ex) * uz - (c.z - ez) * ux);
        EXPECT_GT(along, 0);
        // At 300 units one unit of angle is 300 x 2 pi / 1024, about 1.8 to the side.
        EXPECT_LT(off, 2.0);  // a unit of angle at the distance, and the rounding
    }
    // No straight run reaches a destination nearer than the branch's
    // sideways travel: the facing stays.
    const int32_t near[3] = {0, 0, 50};
    // SLIDE travels 16 x 6 = 96 sideways, more than the 50 to this destination.
    EXPECT_EQ(MOVE_findBestLaunchAngle(actor, 40, 0, ANIMSEQUENCE_getSequence(M_SLIDE), near), 40);
}

TEST_F(Move, ARowsShapeIsTheBranchsAsTheRowsHoldItNow) {
    // Taken once, the shape must still follow the animation rows: purged
    // animations have no root motion or facing to give any more.
    ASSERT_GT(gNumMoveBranches, 0);
    auto same = [](const MOVESHAPE &a, const MOVESHAPE &b) {
        return a.endTurn == b.endTurn && a.runDist == b.runDist && a.runAngle == b.runAngle;
    };
    std::vector<MOVESHAPE> before;
    for (int32_t i = 0; i < gNumMoveBranches; i++) {
        const MOVEBRANCH *row = &gMoveBranches[i];
        // MOVE_shapeOf measures the sequence afresh and serves as the reference for the shape kept
        // with the row.
        const MOVESHAPE live = MOVE_shapeOf(ANIMSEQUENCE_getSequence(row->branch));
        EXPECT_TRUE(same(MOVE_branchShape(row), live)) << i;
        EXPECT_TRUE(same(MOVE_branchShape(row), live)) << i;  // the kept one
        before.push_back(live);
    }
    // From here a kept shape is out of date, and MOVE_branchShape has to notice that without
    // AIMOVE_init being run again.
    MO_purgeAllAnims();
    int32_t changed = 0;
    for (int32_t i = 0; i < gNumMoveBranches; i++) {
        const MOVEBRANCH *row = &gMoveBranches[i];
        const MOVESHAPE live = MOVE_shapeOf(ANIMSEQUENCE_getSequence(row->branch));
        EXPECT_TRUE(same(MOVE_branchShape(row), live)) << i;
        changed += !same(live, before[static_cast<size_t>(i)]);
    }
    // Shows that the purge did alter some shapes; if none had changed, a stale kept shape would
    // pass the loop above as well.
    EXPECT_GT(changed, 0);
}

}  // namespace
