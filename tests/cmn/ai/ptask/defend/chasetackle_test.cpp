// The chase tackle on the demo's tackle sequences: when a chaser launches,
// which tackle and reaction he picks, what the contact does with and
// without the dribbling declaring the tackle, and the human chaser's stick.
#include "cmn/src/ai/ptask/defend/chasetackle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/attack/dribblestate.h"
#include "cmn/src/ai/ptask/defend/slideevents.h"
#include "cmn/src/ai/ptask/defend/slidetask.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/planar.h"
#include "core/intmath.h"
#include "tests/cmn/ai/matchfixture.h"
#include "tests/cmn/ai/ptask/defend/rollenv.h"
#include "tests/cmn/ai/ptask/defend/tacklerecorder.h"

namespace {

std::vector<TACKLESENT> &sent = TACKLERECORDER_sent();

// The demo's chase tackles meet the ball 18 ticks after they start.
constexpr int32_t CONTACT = 18;

constexpr auto ids = TACKLERECORDER_ids;
constexpr auto last = TACKLERECORDER_last;

int32_t seqId(const char *name) { return ANIMSEQUENCE_getSequenceIDFromName(name); }

class ChaseTackle : public MatchFixture {
protected:
    PLAYER *chaser() { return player(0, 5); }
    PLAYER *dribbler() { return player(1, 9); }

    void SetUp() override {
        MatchFixture::SetUp();
        EVENTMGR_purge();
        sent.clear();
        for (int32_t id : {135, 137, 138, 139, 141})
            ASSERT_EQ(EVENTMGR_registerEvent(id, BEEVENTS_payloadBytes[id], TACKLERECORDER_keep), 1);
        outfieldInOwnRows();
        for (int32_t side = 0; side < 2; ++side) place(player(side, 0), 0, side ? 2700 : -2700);
        // The dribbler at the origin facing +z, the ball at rest 30 ahead.
        place(dribbler(), 0, 0, 0);
        ROLLENV_roll(0, 30, 0);
        Ball.possessor = Ball.nextPossessor = dribbler();
    }
    void TearDown() override {
        EVENTMGR_purge();
        MatchFixture::TearDown();
    }

    // The chaser `reach` from the ball, on the line from the dribbler at
    // `angle`, facing the ball plus `turn`.
    void placeChaser(int32_t angle, int32_t reach, int32_t turn = 0) {
        int32_t best[3] = {0, 0, 0}, bestMiss = 1 << 30;
        for (int32_t r = 1; r < 400; ++r) {
            int32_t at[3] = {0, 0, 0};
            addpolarcoordxz(dribbler()->actor->pos, r, angle, at);
            const int32_t miss = std::abs(inthypot(at[0] - Ball.pos[0], at[2] - Ball.pos[2]) - reach);
            if (miss < bestMiss) bestMiss = miss, best[0] = at[0], best[2] = at[2];
        }
        ASSERT_LE(bestMiss, 1);
        place(chaser(), best[0], best[2], (intatan(Ball.pos[0] - best[0], Ball.pos[2] - best[2]) + turn) & 0x3FF);
    }
    // One tick: the animations, then the chaser's task.
    void tick() {
        ++GameTime.ticks;
        ACTOR_advanceTimer(0x10000);
        for (PLAYER *p : {chaser(), dribbler()}) _ACTOR_update__X(p->actor, 1);
        if (chaser()->handler) chaser()->handler(chaser());
    }
    void startChase() { PLAYERTASK_setTask(chaser(), TASK_CHASETACKLE, 1, 0, 0, 0); }
};

TEST_F(ChaseTackle, LaunchesOnlyWithTheBallCloseAheadAndInFrontOfHim) {
    struct Case {
        const char *why;
        int32_t angle, reach, turn, height;
        bool possessed;
        int32_t expected;
    } const cases[] = {
        {"40 degrees off the line, 90 from the forecast, facing the ball", 114, 90, 0, 0, true, 1},
        {"45 degrees off the line", 128, 90, 0, 0, true, 0},
        {"100 from the forecast", 114, 100, 0, 0, true, 0},
        {"the ball 16 up", 114, 90, 0, 16, true, 0},
        {"facing 300 away from the ball", 114, 90, 300, 0, true, 0},
        {"nobody has the ball", 114, 90, 0, 0, false, 0},
    };
    for (const Case &c : cases) {
        ROLLENV_roll(0, 30, 0);
        placeChaser(c.angle, c.reach, c.turn);
        ROLLENV_roll(0, 30, 0, c.height);
        Ball.possessor = c.possessed ? dribbler() : nullptr;
        EXPECT_EQ(CHASETACKLE_shouldSucceed(chaser(), dribbler()), c.expected) << c.why;
    }
}

// A dribbler standing on the ball with his back to a chaser can be tackled
// only by one who gets round in front of him, and walking into him stuns:
// the demo's standing dribble lets a chaser at his shoulder jostle him off
// it instead, as the running dribbles do.
TEST_F(ChaseTackle, AChaserAtTheShoulderOfAStandingDribblerJostlesHim) {
    // The dribble's name is not in the table's names: its place in the list.
    const ANIMLIST list = DEMOANIMLIST_list();
    int32_t stand = -1;
    for (size_t i = 0; i < list.seqs.size(); ++i)
        if (list.seqs[i].name == "DR_STAND" && i < static_cast<size_t>(SequenceTable.count))
            stand = SequenceTable.sequences[i].id;
    ASSERT_GE(stand, 0);
    struct Case {
        const char *why;
        int32_t x, z;
        int32_t task;
    } const cases[] = {
        {"behind his right shoulder, 42 from him", 30, -30, TASK_JOSTLE},
        {"behind his left shoulder, 42 from him", -30, -30, TASK_JOSTLE},
        {"60 behind him", 0, -60, TASK_CHASETACKLE},
    };
    for (const Case &c : cases) {
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        _ACTOR_playSeqStartFacing__X(dribbler()->actor, stand, 0, nullptr, nullptr, 0, 0, 0, nullptr, 0, 0);
        place(chaser(), c.x, c.z, intatan(Ball.pos[0] - c.x, Ball.pos[2] - c.z) & 0x3FF);
        EXPECT_EQ(CHASETACKLE_shouldSucceed(chaser(), dribbler()), 0) << c.why << ": no tackle from behind";
        startChase();
        EXPECT_EQ(chaser()->task, c.task) << c.why;
    }
}

TEST_F(ChaseTackle, PicksTheTackleWhosePartnerFitsTheDribblersFacing) {
    struct Case {
        const char *why;
        int32_t x, z;
        const char *tackle, *reaction;
    } const cases[] = {
        {"from behind", 0, -60, "TK_CHASE_BEHIND", "TK_CHASE_BEHIND_R"},
        {"from his right", 100, 30, "TK_CHASE_SIDE", "TK_CHASE_SIDE_R"},
        {"from his left", -100, 30, "TK_CHASE_SIDE", "TK_CHASE_SIDE_L"},
    };
    for (const Case &c : cases) {
        place(chaser(), c.x, c.z);
        int32_t mirror = -1, partner = -1;
        const ANIMSEQUENCE *s = CHASETACKLE_getTackleAnim(chaser(), dribbler(), &mirror, &partner);
        ASSERT_NE(s, nullptr) << c.why;
        EXPECT_EQ(s->id, seqId(c.tackle)) << c.why;
        EXPECT_EQ(partner, seqId(c.reaction)) << c.why;
        EXPECT_EQ(mirror, 0) << c.why << ": the mirrored variant never scores higher";
    }
}

TEST_F(ChaseTackle, AnAnnouncedTackleTakesTheBallOnlyWhenTheDribblingDeclaresIt) {
    enum Then { NOTHING, DECLARED, PLAYED_ON };
    struct Case {
        const char *why;
        Then then;
    } const cases[] = {{"not declared", NOTHING}, {"declared", DECLARED}, {"declared, then played again", PLAYED_ON}};
    for (const Case &c : cases) {
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        placeChaser(114, 60);
        const uint32_t before = chaser()->stats->tackles;
        startChase();
        ASSERT_EQ(chaser()->task, TASK_CHASETACKLE) << c.why;
        ASSERT_EQ(chaser()->taskStep, CHASESTEP_TACKLING) << c.why;
        const CHASETACKLETASK launched = *CHASETACKLE_task(chaser());
        EXPECT_EQ(launched.contactTick, GameTime.ticks + CONTACT) << c.why;
        EXPECT_EQ(launched.success, 0) << c.why << ": he touches the ball before the contact";
        EXPECT_EQ(launched.ballMotion, Ball.motionCount) << c.why;
        EXPECT_EQ(ids(), (std::vector<int32_t>{137, 138})) << c.why;
        EXPECT_EQ(sent[0].record.foulFlag, 4) << c.why;
        EXPECT_EQ(sent[1].record.fouled, dribbler()) << c.why;
        if (c.then != NOTHING) {
            ++Ball.motionCount;  // the touch that meets the tackle
            CHASETACKLE_setSuccessful(chaser());
        }
        if (c.then == PLAYED_ON) ++Ball.motionCount;
        const ANIMSEQUENCE *tackle = launched.sequence;
        ASSERT_NE(tackle, nullptr) << c.why;
        const ANIMSEQUENCE *reaction = ANIMSEQUENCE_getSequence(launched.reactionSeq);
        while (GameTime.ticks < launched.contactTick) tick();
        switch (c.then) {
        case NOTHING:
            EXPECT_EQ(chaser()->task, TASK_STUN) << c.why;
            EXPECT_EQ(chaser()->taskParam1, ANIMSEQUENCE_getSequenceTime(tackle) - CONTACT) << c.why << ": the rest of his tackle";
            EXPECT_EQ(Ball.possessor, dribbler()) << c.why;
            EXPECT_EQ(ids(), (std::vector<int32_t>{137, 138, 139, 141, 135})) << c.why;
            EXPECT_EQ(last(141)->record.outcome, 1) << c.why;
            EXPECT_EQ(last(139)->record.result, 0) << c.why;
            break;
        case DECLARED:
            EXPECT_EQ(chaser()->task, TASK_DRIBBLE) << c.why;
            EXPECT_EQ(Ball.nextPossessor, chaser()) << c.why;
            EXPECT_EQ(chaser()->kickLockoutTick, launched.contactTick + 20) << c.why;
            EXPECT_EQ(chaser()->stats->tackles - before, 1u) << c.why;
            EXPECT_EQ(dribbler()->task, TASK_STUN) << c.why;
            EXPECT_EQ(dribbler()->actor->sequence->id, launched.reactionSeq) << c.why;
            EXPECT_EQ(dribbler()->taskParam1,
                      ANIMSEQUENCE_getSequenceTime(reaction) - ANIMSEQUENCE_getBallContactTime(reaction))
                << c.why << ": his reaction after its contact";
            EXPECT_EQ(ids(), (std::vector<int32_t>{137, 138, 139, 141, 135})) << c.why;
            EXPECT_EQ(last(141)->record.outcome, 6) << c.why;
            EXPECT_EQ(last(139)->record.result, 1) << c.why;
            break;
        case PLAYED_ON:
            EXPECT_NE(chaser()->task, TASK_CHASETACKLE) << c.why;
            EXPECT_NE(chaser()->task, TASK_STUN) << c.why;
            EXPECT_EQ(Ball.possessor, dribbler()) << c.why;
            EXPECT_EQ(ids(), (std::vector<int32_t>{137, 138})) << c.why;
            break;
        }
    }
}

TEST_F(ChaseTackle, AHumanStopsAfterHisStickRestsAndEndsWhenHeLosesThePad) {
    VAR_setInt("PAD_STOP_THRESHOLD", 5);
    place(chaser(), 0, -500);
    AIPAD *pad = AIPAD_getPad(0);
    chaser()->pad = pad;
    pad->magnitude = 65536, pad->angle = 0;
    startChase();
    ASSERT_EQ(chaser()->task, TASK_CHASETACKLE);
    EXPECT_EQ(CHASETACKLE_task(chaser())->human, 1);
    pad->magnitude = 0;
    const auto standsStill = [&] {
        const int32_t *dest = chaser()->actor->primaryDest, *at = chaser()->actor->pos;
        return dest[0] == at[0] && dest[2] == at[2];
    };
    for (int32_t n = 0; n < 5; ++n) {
        tick();
        EXPECT_FALSE(standsStill()) << "idle tick " << n + 1;
    }
    tick();
    EXPECT_TRUE(standsStill());
    EXPECT_EQ(chaser()->task, TASK_CHASETACKLE);
    chaser()->pad = nullptr;  // the controller went to a team-mate
    tick();
    EXPECT_NE(chaser()->task, TASK_CHASETACKLE);
}

// A chase started straight from another task (positioning after an
// out-of-play reaction) finds that task's words in the task-local area: no
// tackle sequence or contact until it launches one.
TEST_F(ChaseTackle, AChaseStartedOnAnotherTasksRecordHasNoTackleUntilItLaunches) {
    place(chaser(), 0, -500);
    std::memset(chaser()->taskLocal, 0x5A, sizeof chaser()->taskLocal);
    startChase();
    ASSERT_EQ(chaser()->task, TASK_CHASETACKLE);
    ASSERT_EQ(chaser()->taskStep, 1);
    const CHASETACKLETASK *t = CHASETACKLE_task(chaser());
    EXPECT_EQ(t->sequence, nullptr);
    for (int32_t w : {t->contactTick, t->mirrored, t->point[0], t->point[1], t->point[2], t->success, t->ballMotion,
                      t->reactionSeq, t->human})
        EXPECT_EQ(w, 0);
}

TEST_F(ChaseTackle, AHumansRunTarget) {
    place(chaser(), 0, -100, 0);
    dribbler()->task = TASK_DRIBBLE;  // the goal-side run is taken from where he dribbles
    AIPAD *pad = AIPAD_getPad(0);
    struct Case {
        const char *why;
        bool hasPad;
        int32_t stick;  // -1 at rest
        int32_t mode;
        int32_t x, z, sprint;
    } const cases[] = {
        {"along the stick", true, 256, 0, 640, -100, 1},
        {"along his facing without a pad", false, -1, 0, 0, 540, 1},
        {"320 along his facing in the goal-side mode without a pad", false, -1, 1, 0, 220, 1},
        // Goal side of the dribbler, 100 from him: the stick toward his own
        // goal runs there, the stick away is pulled back goal side and
        // may not sprint.
        {"stick toward his goal", true, 512, 1, 0, -200, 1},
        {"stick away from his goal", true, 0, 1, 0, -68, 0},
    };
    for (const Case &c : cases) {
        chaser()->pad = c.hasPad ? pad : nullptr;
        pad->magnitude = c.stick < 0 ? 0 : 65536;
        pad->angle = c.stick < 0 ? 0 : c.stick;
        int32_t out[3] = {1, 1, 1};
        EXPECT_EQ(CHASETACKLE_getTarget(chaser(), dribbler(), c.mode, out), c.sprint) << c.why;
        EXPECT_EQ(out[0], c.x) << c.why;
        EXPECT_EQ(out[1], 0) << c.why;
        EXPECT_EQ(out[2], c.z) << c.why;
    }
    chaser()->pad = nullptr;
}

// The dribbler's jog carries a "JOSTLE" tag, his sprint a "JOSTLE_TURN".
class ChaseTackleJostle : public ChaseTackle {
protected:
    bool startWorld() override {
        ANIMLIST list = DEMOANIMLIST_list();
        for (ANIMLISTSEQ &s : list.seqs) {
            if (s.name == "M_JOG") s.tags.push_back({"JOSTLE", 5, 0, {}, "L"});
            if (s.name == "M_SPRINT") s.tags.push_back({"JOSTLE_TURN", 5, 0, {}, "L"});
        }
        return world.start(DEMOMOTION_anims(), list);
    }
};

TEST_F(ChaseTackleJostle, JostlesCloseBesideADribblerWhoseMoveAllowsIt) {
    PLAYER *other = player(0, 6);
    struct Case {
        const char *why;
        const char *moving;
        int32_t x, z, facing;
        bool jostler;  // a team-mate already jostling at (40, 0)
        int32_t expected;
    } const cases[] = {
        {"40 to his left, facing his way", "M_JOG", -40, 0, 0, false, 1},
        {"40 to his left, facing against him", "M_JOG", -40, 0, 512, false, 0},
        {"70 away", "M_JOG", -70, 0, 0, false, 0},
        {"56 away while he turns", "M_SPRINT", -56, 0, 0, false, 0},
        {"40 away while he turns", "M_SPRINT", -40, 0, 0, false, 1},
        {"a team-mate jostles his other side", "M_JOG", -40, 0, 0, true, 1},
        {"a team-mate jostles the same side", "M_JOG", 40, 0, 0, true, 0},
    };
    for (const Case &c : cases) {
        place(chaser(), c.x, c.z, c.facing);
        place(other, 40, 0, 0);
        dribbler()->actor->sequence = ANIMSEQUENCE_getSequenceFromName(c.moving);
        dribbler()->task = c.jostler ? TASK_DRIBBLE : 0;
        DRIBBLE_state(dribbler())->jostler = c.jostler ? other : nullptr;
        EXPECT_EQ(CHASETACKLE_shouldJostle(chaser(), dribbler()), c.expected) << c.why;
    }
    dribbler()->task = 0;
}

// A chain of partners that loops back on itself and one that names an id
// past the table: the walk ends at each and scores what it saw.
class ChaseTackleMalformed : public ChaseTackle {
protected:
    bool startWorld() override {
        ANIMLIST list = DEMOANIMLIST_list();
        const auto find = [&](const char *name) -> ANIMLISTSEQ & {
            for (ANIMLISTSEQ &s : list.seqs)
                if (s.name == name) return s;
            return list.seqs[0];
        };
        const auto link = [&](const char *name, uint32_t next) {
            for (ANIMLISTTAG &t : find(name).tags)
                if (t.name == "PLAYERINFO") t.fields[3] = next;
        };
        uint32_t behind = 0;
        for (size_t i = 0; i < list.seqs.size(); ++i)
            if (list.seqs[i].name == "TK_CHASE_BEHIND") behind = static_cast<uint32_t>(i);
        link("TK_CHASE_BEHIND_R", behind + 2);  // points at itself
        link("TK_CHASE_SIDE_L", 0xFFF0);        // past the table
        return world.start(DEMOMOTION_anims(), list);
    }
};

TEST_F(ChaseTackleMalformed, PartnerChainsEndAtALoopOrAnIdPastTheTable) {
    // From his left: the side tackle's left reaction fits exactly.
    place(chaser(), -100, 30);
    const struct {
        const char *tackle, *partner;
        float score;
    } cases[] = {{"TK_CHASE_BEHIND", "TK_CHASE_BEHIND_R", 1.0f}, {"TK_CHASE_SIDE", "TK_CHASE_SIDE_L", 2.0f}};
    for (const auto &c : cases) {
        int32_t partner = -2;
        const float score =
            CHASETACKLE_scoreAnim(ANIMSEQUENCE_getSequenceFromName(c.tackle), 0, chaser(), dribbler(), &partner);
        EXPECT_FLOAT_EQ(score, c.score) << c.tackle;
        EXPECT_EQ(partner, seqId(c.partner)) << c.tackle;
    }
}

}  // namespace
