// The sequencer in a headless match: the stoppages of a match with an
// offside, a substitution and a foul all end and the match reaches its
// final whistle; sequences that only present (camera switches, pop-ups)
// played at every stoppage leave every tick's digest as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/lineup.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/chore/chorerules.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "tests/support/simrunner.h"

namespace {

constexpr uint32_t OVER = GAMETIME_MATCHOVER | GAMETIME_FROZEN;
constexpr int32_t MAX_TICKS = 20000;

PLAYER *player(int32_t side, int32_t slot) { return &MEM_Players[side * TEAM_PLAYERS + slot]; }

void place(PLAYER *p, int32_t x, int32_t z) {
    const int32_t at[3] = {x, 0, z};
    _ACTOR_hardBlip__X(p->actor, at);
}

// The moments played into the match, each once, at the first tick in play
// from its tick on.
void offside() {
    OPTIONS_setOffsides(OPTIONS_getCurrActiveOptions(), 1);
    const int32_t attack = Team[1].end ? -1 : 1;  // side 1 attacks the other end
    // Side 1 in its own half, side 0 in front of its keeper and its last
    // man, side 1's striker beyond them; the ball at the centre.
    for (int32_t i = 0; i < TEAM_PLAYERS; ++i) place(player(1, i), 100 * i, attack * (-300 - i));
    for (int32_t i = 1; i < TEAM_PLAYERS; ++i) place(player(0, i), 100 * i, attack * (200 + i));
    place(player(0, 0), 0, attack * (Field.halfLength - 60));
    place(player(0, 2), 0, attack * 1000);
    const int32_t centre[3] = {0, 0, 0};
    BALL_resetPosition(centre, 0, 0);
    Team[0].lastMan = player(0, 2);
    place(player(1, 9), 200, attack * 1100);
    Team[1].mostAdvanced = player(1, 9);
    RULEEVENT e{};
    e.player = player(1, 5);
    EVENTMGR_sendEvent(71, &e);
    e.player = player(1, 9);
    EVENTMGR_sendEvent(72, &e);
}

void substitution() {
    const uint16_t starter = player(1, 4)->dbId;
    const uint16_t substitute = static_cast<uint16_t>(FEteaminfo[1].playerId[11]);
    LINEUP_requestSub(LINEUP_AItoDBteamID(1), starter, substitute);
    Ball.possessor = nullptr;
    Ball.lastPossessor = Ball.lastKicker = player(0, 9);
    const int32_t at[3] = {1806, 0, 300};
    std::memcpy(Ball.outPos, at, sizeof at);
    std::memcpy(Ball.pos, at, sizeof at);
    Ball.flags |= BALLFLAG_OUT;
    EVENTMGR_sendEvent(80, nullptr);
}

void foul() {
    place(player(1, 9), 0, 200);
    Ball.possessor = player(1, 9);
    FOULREPORT r{};
    r.fouler = player(0, 5);
    r.fouled = player(1, 9);
    r.foulFlag = r.foulGate = 1;
    EVENTMGR_sendEvent(74, &r);
}

std::vector<int32_t> seen;  // the stoppage hand-overs, in order
std::vector<int32_t> throwIns;  // sequences last queued on the primary channel at each throw-in with a substitution pending

int32_t onThrowIn(int32_t, void *) {
    const CHOREO_CHANNEL &c = sequencer[0];
    if (c.count && (LINEUP_getNumberOfUnresolvedSubs(0) || LINEUP_getNumberOfUnresolvedSubs(1)))
        throwIns.push_back(static_cast<int32_t>(c.ring[(c.head + c.count - 1) % CHOREO_RINGSIZE] - sequences));
    return 0;
}
bool present;              // queue the presentation-only sequences
int32_t queued;

int32_t onMoment(int32_t id, void *) {
    seen.push_back(id);
    if (!present) return 0;
    // A delayed camera cut on the primary channel, and a pop-up.
    queued += CHOREO_queueSequence(16, 0);
    queued += CHOREO_queueSequence(CHOREO_SEQ_POPUP_FIRST + static_cast<int32_t>(seen.size()) % 46, 1);
    return 0;
}

struct RUN {
    std::vector<uint64_t> digests;
    std::vector<int32_t> moments;
    bool over = false;
};

RUN play(SIMRUNNER &runner, bool withPresentation, bool staged = false) {
    SIMCONFIG config;
    config.matchEvents = true;
    config.halfLength = 0;
    runner.start(20260101, config);
    GameTime.periodSecs = 60;  // a minute a half
    CHOREO_setPresenting(staged ? 1 : 0);
    for (int32_t id : {8, 12, 16, 168}) EVENTMGR_registerEvent(id, 0, onMoment);
    EVENTMGR_registerEvent(56, 0, onThrowIn);  // after the choreography's rule
    seen.clear();
    throwIns.clear();
    present = withPresentation;
    queued = 0;
    struct MOMENT {
        int32_t tick;
        void (*act)();
        bool done;
    } moments[] = {{300, offside, false}, {1500, substitution, false}, {2600, foul, false}};
    RUN run;
    while ((GameTime.flags & OVER) != OVER && static_cast<int32_t>(run.digests.size()) < MAX_TICKS) {
        for (MOMENT &m : moments)
            if (!m.done && static_cast<int32_t>(run.digests.size()) >= m.tick && Game.state == GAMESTATE_INPLAY) {
                m.act();
                m.done = true;
            }
        run.digests.push_back(runner.tick());
        if ((GameTime.flags & GAMETIME_FROZEN) && !(GameTime.flags & GAMETIME_MATCHOVER)) {
            GAME_initHalf();
            GameTime.periodSecs = 60;
        }
    }
    for (const MOMENT &m : moments) EXPECT_TRUE(m.done) << "moment of tick " << m.tick << " never in play";
    run.over = (GameTime.flags & OVER) == OVER;
    OPTIONS_setOffsides(OPTIONS_getCurrActiveOptions(), 0);  // the options outlive the match
    run.moments = seen;
    // Every presentation sequence queued played to its end.
    for (int32_t i = 0; i < 2000 && CHOREO_anyActive(); ++i) CHOREO_update(1);
    EXPECT_EQ(CHOREO_anyActive(), 0);
    CHOREO_setPresenting(0);
    return run;
}

TEST(ChoreoMatch, StoppagesEndAndPresentationOnlySequencesLeaveTheMatchAsItWas) {
    SIMRUNNER runner;
    const RUN first = play(runner, false);
    ASSERT_TRUE(first.over) << "no final whistle in " << MAX_TICKS << " ticks";
    // The offside called, the substitution pending and done, and the
    // stoppages handed over to the presentation.
    for (int32_t id : {8, 12, 16, 168})
        EXPECT_NE(std::find(first.moments.begin(), first.moments.end(), id), first.moments.end()) << id;

    // The same match again, presented: every tick's digest as the plain
    // one's.
    const RUN presented = play(runner, true);
    EXPECT_GT(queued, 0);
    ASSERT_TRUE(presented.over);
    EXPECT_EQ(presented.moments, first.moments);
    ASSERT_EQ(presented.digests.size(), first.digests.size());
    EXPECT_TRUE(presented.digests == first.digests);
}

TEST(ChoreoMatch, StagedMomentsWithoutPresentationDataStillReachTheFinalWhistle) {
    // The event rules stage every moment (no scripts, pop-ups or replay
    // rows in the headless data): each stoppage is ended by its sequence.
    SIMRUNNER runner;
    const RUN staged = play(runner, false, true);
    ASSERT_TRUE(staged.over) << "no final whistle in " << MAX_TICKS << " ticks";
    for (int32_t id : {8, 12, 16, 168})
        EXPECT_NE(std::find(staged.moments.begin(), staged.moments.end(), id), staged.moments.end()) << id;
    // The throw-in with the substitution pending started the substitution
    // (no human side: sequence 1) instead of the throw-in's own sequence.
    EXPECT_EQ(throwIns, std::vector<int32_t>{1});
}

}  // namespace
