// What a slide reports: the contact event, the foul decision with the rules'
// record, and the failed tackle.
#include "cmn/src/ai/ptask/defend/slideevents.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cmn/src/ai/ptask/defend/slidecontact.h"
#include "cmn/src/event/eventmgr.h"
#include "tests/cmn/ai/matchfixture.h"
#include "tests/cmn/ai/ptask/defend/tacklerecorder.h"

namespace {

// Checks what a slide reports to the rest of the game and how a miss is graded. SetUp registers
// one recording handler for the three event ids, so records land in the shared sent list in the
// order they were sent, and the tests read them back from there. The inputs of the foul decision
// come partly from the player and partly from the global tackle_info, so both are filled before
// each call.
std::vector<TACKLESENT> &sent = TACKLERECORDER_sent();
constexpr auto keep = TACKLERECORDER_keep;

class SlideEvents : public MatchFixture {
protected:
    PLAYER *slider() { return player(0, 5); }
    void SetUp() override {
        MatchFixture::SetUp();
        EVENTMGR_purge();
        // The list belongs to the recorder and outlives the fixture, so records of an earlier test
        // would otherwise be counted here.
        sent.clear();
        for (int32_t id : {74, 139, 141}) ASSERT_EQ(EVENTMGR_registerEvent(id, TACKLEEVENT_BYTES, keep), 1);
    }
    void TearDown() override {
        EVENTMGR_purge();
        MatchFixture::TearDown();
    }
};

TEST_F(SlideEvents, ContactIsAFoulFromBehindOrWithoutTheBallOrOnTheKeeper) {
    struct Case {
        const char *why;
        int32_t behind, held, kind, tacklee, injury, foul;
    };
    // Kind 2 is a foul when it comes from behind or the ball is not won, so both have to be right
    // for it to pass. Kind 1 passes even from behind, except on player 0, the goalkeeper, where it
    // is a foul although the ball was won.
    const Case cases[] = {
        {"from behind, ball not won, rough", 1, 0, 2, 9, 0, 1},
        {"from behind, ball won, rough", 1, 1, 2, 9, 0, 1},
        {"front, ball not won, rough", 0, 0, 2, 9, 0, 1},
        {"front, ball won, rough", 0, 1, 2, 9, 0, 0},
        {"from behind, clean kind", 1, 0, 1, 9, 0, 0},
        {"the goalkeeper, clean kind", 0, 1, 1, 0, 0, 1},
        {"injured tacklee", 0, 1, 1, 9, 2, 0},
    };
    for (const Case &c : cases) {
        sent.clear();
        PLAYER *p = slider(), *t = player(1, c.tacklee);
        // The call below receives just the slider and the kind; it finds the tacklee, the tackle
        // kind and the direction on the slider himself.
        p->tacklee = t;
        p->tackleKind = 1;
        p->fromBehind = c.behind;
        t->injuryState = c.injury;
        tackle_info = TACKLECONTACT{};
        tackle_info.tackleeFacing = 300;
        tackle_info.ballAngle = -200;
        tackle_info.ballHeld = c.held;
        // Both flags start at 1, so a foul has to clear this one and a fair contact has to clear
        // the other.
        tackle_info.cleanBall = 1;
        tackle_info.foul = 1;  // a foul of an earlier contact is cleared without one
        TACKLE_sendRulesEvent(p, c.kind);
        // The contact event is sent first in every case and the foul follows it. The stop on a
        // wrong count protects the indexing below.
        ASSERT_EQ(sent.size(), c.foul ? 2u : 1u) << c.why;
        const TACKLEEVENT &contact = sent[0].record;
        EXPECT_EQ(sent[0].id, 139) << c.why;
        EXPECT_EQ(contact.fouler, p) << c.why;
        EXPECT_EQ(contact.fouled, t) << c.why;
        EXPECT_EQ(contact.victimWord, c.injury) << c.why;
        // An injury replaces the kind in the result: the last case passes kind 1 and gets 3.
        EXPECT_EQ(contact.result, c.injury ? 3 : c.kind) << c.why;
        EXPECT_EQ(tackle_info.foul, c.foul) << c.why;
        EXPECT_EQ(tackle_info.cleanBall, c.foul ? 0 : 1) << c.why;
        if (!c.foul) continue;
        const TACKLEEVENT &foul = sent[1].record;
        EXPECT_EQ(sent[1].id, 74) << c.why;
        EXPECT_EQ(foul.fouler, p) << c.why;
        EXPECT_EQ(foul.fouled, t) << c.why;
        EXPECT_EQ(foul.victimAngle, 300) << c.why;
        EXPECT_EQ(foul.tacklerAngle, -200) << c.why;
        // This comes from the slider's tackleKind and not from the kind argument, which is 2 in
        // most of the foul cases.
        EXPECT_EQ(foul.foulFlag, 1) << c.why;  // the tackle kind
        EXPECT_EQ(foul.cardGate, 0) << c.why;
        EXPECT_EQ(foul.foulGate, 1) << c.why;
        EXPECT_EQ(foul.spare[0] | foul.spare[1] | foul.spare[2], 0) << c.why;
    }
}

TEST_F(SlideEvents, FailedTackleSendsOutcomeOne) {
    TACKLEEVENT record{};
    record.fouler = slider();
    // The caller's outcome is set to something else to show that the function overwrites it.
    record.outcome = 3;
    _AITACKLE_sendTackleFailedEvents(slider(), nullptr, &record);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 141);
    EXPECT_EQ(sent[0].record.outcome, 1);
    EXPECT_EQ(sent[0].record.fouler, slider());
}

}  // namespace

namespace {

// The outcome compares the directions in which slider and tacklee see the ball. Seen from z -150
// and -50 it lies the same way, giving 2; a tacklee at z 60 looks back at it, giving 3; at right
// angles the result is 1. A slider 200 away gets 1 although his directions match those of the
// first case.
TEST_F(SlideEvents, MissedOutcomeByTheAnglesToTheBall) {
    struct Case {
        const char *why;
        int32_t sliderZ, tackleeX, tackleeZ, outcome;
    };
    // The ball at the origin; the slider comes from -z.
    const Case cases[] = {
        {"both behind the ball", -150, 0, -50, 2},
        {"on opposite sides", -150, 0, 60, 3},
        {"at right angles", -150, 80, 0, 1},
        {"slider 200 away", -200, 0, -50, 1},
    };
    ballAt(0, 0);
    for (const Case &c : cases) {
        place(slider(), 0, c.sliderZ);
        place(player(1, 9), c.tackleeX, c.tackleeZ);
        EXPECT_EQ(TACKLE_missedOutcome(slider(), player(1, 9)), c.outcome) << c.why;
    }
    EXPECT_EQ(TACKLE_missedOutcome(slider(), nullptr), 1);
}

}  // namespace
