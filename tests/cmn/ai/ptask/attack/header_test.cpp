// The two-player header (task 57), set up by task 49 on the standing trap
// "TPT_0_0": the contest at the trap's branch moment by side kind, the
// rival's request history and the human's press, the placement from the
// partner chain and the ways the contestant gives up.
#include "cmn/src/ai/ptask/attack/header.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/attack/kickreq.h"
#include "cmn/src/ai/ptask/attack/recvplan.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mathematics/aimath.h"
#include "tests/cmn/ai/ptask/attack/receivefixture.h"
#include "tests/cmn/ai/ptask/attack/attackenv.h"
#include "tools/lib/demoanimlist.h"
#include "tools/lib/demomotion.h"

namespace {

class Header : public ReceiveFixture {
protected:
    PLAYER *receiver() { return player(0, 9); }
    PLAYER *rival() { return player(1, 5); }
    HEADERSTATE *record() { return reinterpret_cast<HEADERSTATE *>(rival()->taskLocal); }
    AIPAD *pad = nullptr;
    int32_t trapTick = 0;

    void SetUp() override {
        ReceiveFixture::SetUp();
        AIPAD_init();
        seedsimrand(7);
        VAR_setInt("ALWAYS_STANDING_CHEST", 1);
        VAR_setInt("CPU_HEADER_SKILL_RANGE", 4);
        place(receiver(), 0, 0, 0);
        place(player(0, 4), 0, -900);
        ballAt(0, -880);
        Ball.fixedPos[2] = -880 << 16;
        place(rival(), 40, 260);
        // The game names someone else as the pass's receiver: the contest
        // is still about the player task 49 named.
        Game.passTarget = player(0, 7);
        int32_t target[3] = {0, 0, 200}, time = 90, bounce = 0;
        ASSERT_EQ(PLANB_executeStandingHighPass(player(0, 4), receiver(), target, &time, &bounce, 0), 1);
        trapTick = receiver()->taskParam1;
        PLAYERTASK_planB(receiver());
        ASSERT_EQ(rival()->task, TASK_TWOPLAYERHEADER);
        // He stands beside the receiver's spot, within reach of his place.
        place(rival(), record()->runPoint[0] + 20, record()->runPoint[2] + 20);
    }
    void human() {
        pad = AIPAD_getPad(0);
        pad->player = rival();
        rival()->pad = pad;
        ++Team[1].humanCount;
    }
    void frame(bool header) {
        if (!pad) return;
        pad->current ^= 1;
        AIPADFRAME &f = pad->frames[pad->current];
        std::memset(&f, 0, sizeof f);
        f.words[AIPADW_KIND] = AIPADKIND_PRESSURE;
        f.words[AIPADW_TRIANGLE] = header ? 255 : 0;
    }
    static std::string playing(const PLAYER *p) { return ATTACKENV_playing(p); }
    // One tick in roster order: the receiver's reception until he traps,
    // the rival's request as the row wants it, then the contestant.
    void tick(bool asks, bool press) {
        ++GameTime.ticks;
        ACTOR_advanceTimer(0x10000);
        for (PLAYER *p : {receiver(), rival()}) _ACTOR_update__X(p->actor, 1);
        if (receiver()->task == TASK_PLANB) PLAYERTASK_planB(receiver());
        DRIBBLE_kickRequest(receiver())->kickPending = asks ? 1 : 0;
        frame(press);
        if (rival()->task == TASK_TWOPLAYERHEADER) PLAYERTASK_twoPlayerHeader(rival());
    }
};

// The trap "TPT_0_0" starts at trapTick and branches at its tick 14; the
// contestant plays his partner sequence one tick ahead, so the contest
// falls at trapTick + 13.
TEST_F(Header, TheContestAtTheBranchMoment) {
    enum Outcome { TAKES, MISSES, PASSES };
    struct Row {
        const char *why;
        bool isHuman;
        int32_t asksFrom, asksTo;  // relative to the contest; from > to: never
        int32_t pressAt;           // relative to the contest; 99: never
        int32_t range;
        Outcome outcome;
        const char *rivalReaction;
    } rows[] = {
        {"a computer whose rival never asked wins", false, 1, 0, 99, 4, TAKES, "TPT_STUMBLE_0_0"},
        {"a computer whose rival asks at the branch misses", false, -20, 5, 99, 4, MISSES, nullptr},
        {"the same with a range of 0", false, -20, 5, 99, 0, MISSES, nullptr},
        {"a human who does not press leaves the ball", true, -20, 5, 99, 4, PASSES, nullptr},
        {"a human pressing while the rival asks wins", true, -10, 5, -3, 4, TAKES, "TPT_0_0_HEAD_MISS"},
        {"a human pressing before the rival asks misses", true, -5, 5, -8, 4, MISSES, nullptr},
        {"a human pressing with no request takes it", true, 1, 0, -3, 4, TAKES, "TPT_STUMBLE_0_0"},
    };
    for (const Row &r : rows) {
        reset();
        if (r.isHuman) human();
        VAR_setInt("CPU_HEADER_SKILL_RANGE", r.range);
        const int32_t contest = trapTick + 13;
        int32_t endedAt = -1;
        while (GameTime.ticks < contest + 10 && endedAt < 0) {
            const int32_t rel = GameTime.ticks + 1 - contest;
            tick(rel >= r.asksFrom && rel <= r.asksTo, rel == r.pressAt);
            if (rival()->task != TASK_TWOPLAYERHEADER) endedAt = GameTime.ticks;
        }
        ASSERT_GE(endedAt, 0) << r.why;
        switch (r.outcome) {
        case TAKES:
            EXPECT_EQ(endedAt, contest) << r.why;
            EXPECT_EQ(rival()->task, TASK_DRIBBLE) << r.why;
            EXPECT_EQ(receiver()->task, TASK_STUN) << r.why;
            EXPECT_EQ(playing(receiver()), r.rivalReaction) << r.why;
            break;
        case MISSES:
            EXPECT_EQ(endedAt, contest) << r.why;
            EXPECT_EQ(rival()->task, TASK_STUN) << r.why;
            EXPECT_EQ(playing(rival()), "TPT_0_0_HEAD_MISS") << r.why;
            EXPECT_TRUE(rival()->flags & PLAYERFLAG_NOBALL) << r.why;
            EXPECT_EQ(receiver()->task, TASK_DRIBBLE) << r.why;
            break;
        case PASSES:
            EXPECT_EQ(endedAt, contest + 1) << r.why;
            EXPECT_EQ(rival()->task, TASK_STUN) << r.why;
            EXPECT_FALSE(rival()->flags & PLAYERFLAG_NOBALL) << r.why;
            EXPECT_EQ(receiver()->task, TASK_DRIBBLE) << r.why;
            break;
        }
    }
}

TEST_F(Header, TheContestantTakesTheNearestPlaceOfTheChain) {
    tick(false, false);
    ASSERT_EQ(rival()->taskStep, 2);
    EXPECT_EQ(ATTACKENV_demoName(record()->partner), "TPT_0_0_P_RIGHT");
    EXPECT_EQ(record()->rival, receiver());
    EXPECT_EQ(playing(rival()), "TRAP_STAND");
}

TEST_F(Header, ANewFlightOrAnEmptyChainGivesUp) {
    for (bool emptyChain : {false, true}) {
        reset();
        if (emptyChain) {
            // A trap whose chain names no partner at all.
            record()->rivalTrap = ANIMSEQUENCE_getSequence(ATTACKENV_demoId("TPT_0_0_P_RIGHT"));
        } else {
            tick(false, false);
            ASSERT_EQ(rival()->taskStep, 2);
            ++Ball.motionCount;
        }
        tick(false, false);
        EXPECT_EQ(rival()->task, TASK_POSITION) << emptyChain;
    }
}

// A chain read from the animation data may loop or name ids outside the
// table: the walk still ends and picks among the members it met.
class HeaderChain : public MatchFixture {
protected:
    static inline uint32_t lastNext = 0xFFFF;
    bool startWorld() override {
        ANIMLIST list = DEMOANIMLIST_list();
        int32_t front = -1;
        for (size_t i = 0; i < list.seqs.size(); ++i)
            if (list.seqs[i].name == "TPT_0_0_P_FRONT") front = static_cast<int32_t>(i);
        for (ANIMLISTSEQ &s : list.seqs)
            if (s.name == "TPT_0_0_P_RIGHT")
                for (ANIMLISTTAG &t : s.tags)
                    if (t.name == "PLAYERINFO") t.fields[3] = lastNext == 0 ? static_cast<uint32_t>(front) : lastNext;
        return front >= 0 && world.start(DEMOMOTION_anims(), list);
    }
};

TEST_F(HeaderChain, TheWalkEndsOnALoopAnIdOutsideOrNoMemberInReach) {
    for (uint32_t next : {0u, 60000u}) {  // 0: back to the first member
        lastNext = next;
        TearDown();
        SetUp();
        const ANIMSEQUENCE_TAG *first =
            ANIMSEQUENCE_getTagFromSequence(ANIMSEQUENCE_getSequenceFromName("TPT_0_0"), TAG_PLAYERINFO, 11);
        ASSERT_NE(first, nullptr);
        const int32_t spot[3] = {0, 0, 0}, nearFront[3] = {0, 0, 50}, nearRight[3] = {45, 0, 0},
                      farAway[3] = {0, 0, 16100};
        HEADER_PLACE place{};
        ASSERT_EQ(HEADER_choosePlace(first, spot, 0, 0, nearFront, &place), 1) << next;
        EXPECT_EQ(ATTACKENV_demoName(place.sequence), "TPT_0_0_P_FRONT") << next;
        EXPECT_EQ(place.point[2], 48) << next;
        ASSERT_EQ(HEADER_choosePlace(first, spot, 0, 0, nearRight, &place), 1) << next;
        EXPECT_EQ(ATTACKENV_demoName(place.sequence), "TPT_0_0_P_RIGHT") << next;
        EXPECT_EQ(HEADER_choosePlace(first, spot, 0, 0, farAway, &place), 0) << next;
    }
    lastNext = 0xFFFF;
}

}  // namespace
