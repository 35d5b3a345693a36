// Dribble branching over small sequence tables of the test's own: the
// branch times built from the tags, the alignment of a branch with the
// coming touch, the blocking by a clearly better branch, standing
// dribblers, the kick limits and the kick animation's choice.
#include <cstring>
#include <vector>

#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ai/ptask/attack/dribblebranch.h"
#include "cmn/src/ai/ptask/attack/dribblestate.h"
#include "cmn/src/ai/ptask/attack/kickreq.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/anim/animseq.h"
#include "tests/cmn/ai/ball/ballenv.h"
#include "tests/cmn/ai/ptask/attack/attackenv.h"
#include "tools/lib/animlistwriter.h"
#include "tools/lib/demoanimlist.h"
#include "tools/lib/demoseq.h"

namespace {

constexpr uint32_t JOG = 0x2, STAND = 0x1, EXTRA = 0x40;

ANIMLISTTAG touch(int16_t tick, int32_t angle = 0, uint32_t dist = 20) {
    return {"TOUCH", 2, tick, {static_cast<uint32_t>(angle), dist, 0}, {}};
}
ANIMLISTTAG branchFrom(int16_t tick, uint16_t source, uint32_t n, uint32_t blend = 3) {
    return {"TOUCH", 15, tick, {source, n, blend, 0}, {}};
}
// A dribble sequence standing on the spot whose facing turns by `turn`.
ANIMLISTSEQ seq(const char *name, uint32_t flags, int16_t length, int16_t turn, std::vector<ANIMLISTTAG> tags,
                uint16_t next = 0xFFFF) {
    ANIMLISTSEQ s;
    s.name = name, s.type = 12, s.flags = flags, s.next = next;
    ANIMLISTANIM a;
    a.name = "STAND", a.last = length, a.facing = turn;
    s.anims = {a};
    s.tags = std::move(tags);
    return s;
}

class DribbleBranchTest : public BallTest {
protected:
    ANIMSEQUENCE_TABLE saved{};
    DRIBBLEBRANCH *savedBranches = nullptr;
    int32_t savedCount = 0;

    // Swaps in the test's table and builds its branch table.
    void load(const std::vector<ANIMLISTSEQ> &seqs) {
        ANIMLIST list;
        list.typeCount = 13;
        list.seqs = seqs;
        load(list);
    }
    void load(const ANIMLIST &list) {
        std::vector<uint8_t> bytes;
        ASSERT_EQ(ANIMLISTWRITER_build(list, bytes), 1);
        saved = SequenceTable;
        savedBranches = gDribbleBranches;
        savedCount = gNumDribbleBranches;
        SequenceTable = ANIMSEQUENCE_TABLE{};
        ASSERT_EQ(ANIMSEQUENCE_loadImage(bytes.data(), static_cast<int32_t>(bytes.size())), 1);
        DRIBBLE_init();
    }
    void TearDown() override {
        if (saved.sequences) {
            DRIBBLE_purge();
            ANIMSEQUENCE_free();
            SequenceTable = saved;
            gDribbleBranches = savedBranches;
            gNumDribbleBranches = savedCount;
        }
        BallTest::TearDown();
    }
    static ANIMSEQUENCE *at(int32_t id) { return &SequenceTable.sequences[id]; }
    // The branch chosen out of `from` for wanted with `remaining` ticks to
    // its touch at tick touchTick.
    static ANIMSEQUENCE *choose(int32_t from, uint32_t must, uint32_t exclude, int32_t touchTick, int32_t remaining,
                                int32_t wanted) {
        ANIMSEQUENCE *result = nullptr;
        int32_t blend = -1;
        DRIBBLE_findBestBranchAnim(at(from), must, 0, 0, exclude, touchTick - remaining, remaining, wanted, 0, &result,
                                   &blend, 0, 0, 0);
        return result;
    }
};

TEST_F(DribbleBranchTest, BranchTimesFromTheTagsSortedByFromTimeAndTo) {
    load({
        seq("SRC", JOG, 24, 0, {touch(12), touch(20)}),              // 0
        seq("EARLY", JOG, 16, 0, {touch(8), branchFrom(8, 0, 1)}),   // 1: 20 - 8
        seq("WRAP", JOG, 16, 0, {touch(14), branchFrom(14, 0, 0)}),  // 2: 24 - (14 - 12)
        seq("FAR", JOG, 16, 0, {touch(9), branchFrom(60, 0, 0)}),    // 3: 60 - 12 = 48 -> 24 - 0 ... wrapped
        seq("MISSING", JOG, 16, 0, {touch(9), branchFrom(9, 0, 5)}),  // 4: no sixth touch: 0
        seq("BADID", JOG, 16, 0, {touch(9), branchFrom(9, 900, 0)}),  // 5: skipped
        seq("TWIN", JOG, 16, 0, {touch(8), branchFrom(8, 0, 1)}),    // 6: same from and time as 1
        seq("EMPTY", JOG, 0, 0, {touch(0)}),                          // 7
        seq("OFEMPTY", JOG, 16, 0, {touch(9), branchFrom(9, 7, 0)}),  // 8: a source of no length
    });
    struct E {
        int16_t time;
        uint16_t from, to;
    };
    // (60 - 12) = 48 is two whole lengths of 24: reduced to 24, time 0.
    const std::vector<E> expected = {{0, 0, 3}, {0, 0, 4}, {12, 0, 1}, {12, 0, 6}, {22, 0, 2}, {0, 7, 8}};
    ASSERT_EQ(gNumDribbleBranches, static_cast<int32_t>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(gDribbleBranches[i].time, expected[i].time) << i;
        EXPECT_EQ(gDribbleBranches[i].from, expected[i].from) << i;
        EXPECT_EQ(gDribbleBranches[i].to, expected[i].to) << i;
        EXPECT_EQ(gDribbleBranches[i].blend, 3) << i;
    }
    EXPECT_EQ(DRIBBLE_findBranchToAnim(0, 2), &gDribbleBranches[4]);
    EXPECT_EQ(DRIBBLE_findBranchToAnim(2, 0), nullptr);
}

TEST_F(DribbleBranchTest, OnlyTheAlignedTickTakesABranchAndABetterOneBlocksIt) {
    load({
        seq("SRC", JOG, 24, 0, {touch(12)}),                              // 0
        seq("A", JOG, 16, 200, {touch(8), branchFrom(8, 0, 0)}),          // 1: time 4, aligned at 8 to go
        seq("B", JOG | EXTRA, 16, 250, {touch(6), branchFrom(6, 0, 0)}),  // 2: time 6, aligned at 6 to go
    });
    // Without B: A on the tick its touch meets the coming one, not a tick off.
    EXPECT_EQ(choose(0, JOG, EXTRA, 12, 8, 256), at(1));
    EXPECT_EQ(choose(0, JOG, EXTRA, 12, 9, 256), nullptr);
    EXPECT_EQ(choose(0, JOG, EXTRA, 12, 7, 256), nullptr);
    // B turns 50 closer to the wish but does not line up yet: it blocks A.
    EXPECT_EQ(choose(0, JOG, 0, 12, 8, 256), nullptr);
    // Less than 15 better does not block.
    EXPECT_EQ(choose(0, JOG, 0, 12, 8, 210), at(1));
    // B lines up two ticks later; A's time is past by then.
    EXPECT_EQ(choose(0, JOG, 0, 12, 6, 256), at(2));
    // Staying is better than a turn away from the wish.
    EXPECT_EQ(choose(0, JOG, EXTRA, 12, 8, 0), nullptr);
}

TEST_F(DribbleBranchTest, AStandingDribblerBranchesAtOnce) {
    load({
        seq("STAND", STAND, 32, 0, {touch(16)}),                   // 0
        seq("GO", JOG, 16, 256, {touch(8), branchFrom(8, 0, 0)}),  // 1: time 8
    });
    for (int32_t remaining : {3, 8, 15}) EXPECT_EQ(choose(0, JOG, 0, 16, remaining, 256), at(1)) << remaining;
}

TEST_F(DribbleBranchTest, AKickMoreThan85OffIsNeverChosen) {
    for (int32_t angle : {85, 86, -85, -86}) {
        load({
            seq("SRC", JOG, 24, 0, {touch(12)}),
            seq("KICK", KICKSEQ_PASS | KICKSEQ_HPOWER, 24, 0,
                {touch(4, 0, 0), {"KICKSPEC", 12, 10, {0, static_cast<uint32_t>(angle), 2000, 2}, {}},
                 branchFrom(10, 0, 0)}),
        });
        ANIMSEQUENCE *result = nullptr;
        int32_t blend = -1;
        DRIBBLE_findBestBranchAnim(at(0), KICKSEQ_PASS, KICKSEQ_HPOWER, 0, 0, 2, 10, 0, 0, &result, &blend, 1, 0, 0);
        EXPECT_EQ(result, std::abs(angle) <= 85 ? at(1) : nullptr) << angle;
        TearDown();
        saved = ANIMSEQUENCE_TABLE{};
    }
}

TEST_F(DribbleBranchTest, KickAnimationsAreSoughtByKindAndPower) {
    struct Case {
        int32_t kind;
        float power;
        uint32_t must, optional;
    } cases[] = {
        {KICKKIND_SHOT, 0.5f, KICKSEQ_PASS, KICKSEQ_HPOWER},  // a light shot is struck as a hard pass
        {KICKKIND_SHOT, 0.6f, KICKSEQ_SHOT, KICKSEQ_MPOWER},
        {KICKKIND_PASS, 0.3f, KICKSEQ_PASS, KICKSEQ_LPOWER},
        {KICKKIND_PASS, 0.5f, KICKSEQ_PASS, KICKSEQ_MPOWER},
        {KICKKIND_LOB, 0.9f, KICKSEQ_LOB, KICKSEQ_HPOWER},
        {KICKKIND_HEADER, 0.7f, KICKSEQ_HEADER, KICKSEQ_HPOWER},
        {KICKKIND_VOLLEY, 0.1f, KICKSEQ_VOLLEY, KICKSEQ_LPOWER},
        {KICKKIND_LOB | KICKKIND_CHIPPED, 0.5f, KICKSEQ_PASS, KICKSEQ_MPOWER},
    };
    for (const Case &c : cases) {
        uint32_t must = 0, optional = 0;
        DRIBBLE_kickSequenceFlags(c.kind, c.power, &must, &optional);
        EXPECT_EQ(must, c.must) << c.kind << " " << c.power;
        EXPECT_EQ(optional, c.optional) << c.kind << " " << c.power;
    }
}

TEST_F(DribbleBranchTest, APendingKickTakesItsAnimationOrIsDropped) {
    load({
        seq("SRC", JOG, 24, 0, {touch(12)}),
        seq("CHIP", KICKSEQ_LOB | KICKSEQ_LPOWER | KICKSEQ_MPOWER | KICKSEQ_HPOWER | KICKSEQ_CHIP, 24, 0,
            {touch(4, 0, 0), {"KICKSPEC", 12, 10, {0, 0, 2000, 2}, {}}, branchFrom(10, 0, 0)}),
    });
    PLAYER *p = ATTACKENV_player(0, 9);
    ATTACKENV_put(p, 0, 0);
    p->task = TASK_DRIBBLE;
    std::memset(p->taskLocal, 0, sizeof p->taskLocal);
    KICKREQUEST *k = DRIBBLE_kickRequest(p);
    *k = KICKREQUEST{};
    k->kickPending = 1;
    k->direction.kind = KICKKIND_LOB;
    k->direction.power = 0.5f;
    int32_t blend = -1;
    EXPECT_EQ(REALDRIBBLE_getBranchAnim(p, at(0), 2, 10, &blend), at(1));
    EXPECT_EQ(blend, 3);
    EXPECT_EQ(k->kickPending, 0);
    EXPECT_EQ(DRIBBLE_state(p)->kickSequencePlaying, 1);
    EXPECT_EQ(k->direction.kind, KICKKIND_LOB | KICKKIND_CHIPPED);
    // A target kick's time is left alone by the chip.
    *k = KICKREQUEST{};
    DRIBBLE_state(p)->kickSequencePlaying = 0;
    k->kickPending = 1, k->kickTargeted = 1, k->target.kind = KICKKIND_LOB, k->target.time = 40;
    k->target.target[2] = 200;
    EXPECT_NE(REALDRIBBLE_getBranchAnim(p, at(0), 2, 10, &blend), nullptr);
    EXPECT_EQ(k->target.time, 40);
    // A header with the ball below 48 is dropped.
    *k = KICKREQUEST{};
    k->kickPending = 1, k->direction.kind = KICKKIND_HEADER;
    DRIBBLE_state(p)->kickSequencePlaying = 1;
    place(0, 47, 0);
    EXPECT_EQ(REALDRIBBLE_getBranchAnim(p, at(0), 2, 10, &blend), nullptr);
    EXPECT_EQ(k->kickPending, 0);
    EXPECT_EQ(DRIBBLE_state(p)->kickSequencePlaying, 0);
    p->task = 0;
}

// The demo's jog touches the ball once in its 24-tick cycle; its kicks meet
// that touch 22, 16 or 10 ticks ahead (two run-ups and the plain kick), so a
// kick chosen at any tick of the cycle, straight ahead or turned either way,
// starts within 6 ticks, or 11 when chosen in the 9 ticks before the touch,
// instead of waiting up to 23 ticks for the single tick that lined up.
TEST_F(DribbleBranchTest, TheDemosJogStartsAKickAtThreeTicksOfItsCycle) {
    const ANIMLIST list = DEMOANIMLIST_list();
    load(list);
    const uint16_t jog = DEMOSEQ_find(list, "DR_JOG");
    ASSERT_NE(jog, 0xFFFF);
    const struct {
        uint32_t must, optional;
    } kinds[] = {{KICKSEQ_SHOT, KICKSEQ_HPOWER}, {KICKSEQ_PASS, KICKSEQ_MPOWER}};
    for (const auto &k : kinds)
        for (int32_t wanted : {0, 150, -150, 300})
            for (int32_t start = 24; start >= 1; --start) {
                int32_t wait = 0;
                for (; wait < 24; ++wait) {
                    const int32_t remaining = (start - wait + 23) % 24 + 1;  // 24 just after the touch at 12
                    ANIMSEQUENCE *result = nullptr;
                    int32_t blend = -1;
                    DRIBBLE_findBestBranchAnim(at(jog), k.must, k.optional, 0, 0, (12 - remaining + 24) % 24,
                                               remaining, wanted, 0, &result, &blend, 1, 0, 0);
                    if (result) break;
                }
                EXPECT_LE(wait, start <= 9 ? start + 2 : 6) << "kick " << k.must << " turned " << wanted << ", " << start << " ticks to the touch";
            }
}

}  // namespace
