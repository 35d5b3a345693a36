// The computer manager on the small match: its start, the bias it chooses
// from score and clock, the chances with the draw set on either side of the
// threshold, and the formation the bias names in the demo's formations.
#include "cmn/src/ai/tact/manager.h"

#include <cstring>
#include <vector>

#include "cmn/src/ai/attrib/attrib.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/aimath.h"
#include "core/mem.h"
#include "tests/cmn/ai/matchfixture.h"
#include "tools/lib/formwriter.h"

namespace {

std::vector<int32_t> &heard() {
    static std::vector<int32_t> codes;
    return codes;
}

int32_t hear(int32_t, void *payload) {
    heard().push_back(static_cast<const int32_t *>(payload)[0]);
    return 0;
}

// The next draw of AIMATH_randNumInRange(0, 100), the generator left alone.
int32_t nextRoll() {
    // A draw advances simseed, so its state is saved and put back; the code under test then draws
    // the very roll returned here.
    uint32_t saved[6];
    std::memcpy(saved, simseed, sizeof saved);
    const int32_t roll = AIMATH_randNumInRange(0, 100);
    std::memcpy(simseed, saved, sizeof saved);
    return roll;
}

// Seeds the generator so that its next draw is below (or at least) chance.
void nextRollBelow(int32_t chance, bool below) {
    // The search has no limit, so the wanted outcome must be possible: with chance 0 and below
    // true no roll would do, and the loop would not end.
    for (uint32_t seed = 1;; ++seed) {
        seedsimrand(seed);
        if ((nextRoll() < chance) == below) return;
    }
}

class Manager : public MatchFixture {
protected:
    void *formations = nullptr;

    void SetUp() override {
        MatchFixture::SetUp();
        std::vector<uint8_t> image;
        ASSERT_TRUE(FORMWRITER_build(FORMWRITER_demo(), image));
        formations = MEM_alloc("formdata", static_cast<int32_t>(image.size()), 0);
        std::memcpy(formations, image.data(), image.size());
        // The formation look-ups read the image through this slot, so it is set before index and
        // MANAGER_init use it.
        gARCH[ARCH_FORMDATA] = reinterpret_cast<uint32_t>(formations);
        for (int32_t side = 0; side < 2; ++side) {
            // The sheet comes first because MANAGER_init takes the side's default formation name
            // from it.
            Team[side].sheet.formation = static_cast<uint8_t>(index("4-4-2N"));
            MANAGER_init(side);
        }
        GameTime.periodSecs = 100;
        GameTime.ticks = 1;
        Ball.forecastClock = 10;
        // The exit at 20 lies ahead of the forecast clock at 10; with -1 or 9 the manager would
        // leave the bias alone.
        Ball.forecast.firstOutOffset = 20;
        heard().clear();
        EVENTMGR_purge();
        EVENTMGR_registerEvent(EVENTMGR_AUDIOEVENT, 12, hear);
    }
    void TearDown() override {
        EVENTMGR_purge();
        // The slot is cleared before the block is freed, so no look-up can reach freed memory.
        gARCH[ARCH_FORMDATA] = 0;
        MEM_free(formations);
        MatchFixture::TearDown();
    }
    static int32_t index(const char *name) { return FORMATION_getFormationIndex(FORMATION_getFormationNamed(name)); }
    // Side 0 is "mine". The clock is a share p of 200 s, two periods of 100: p = 0.6 gives 120 s,
    // and 1.2 gives 240 s, in extra time.
    static void score(int32_t mine, int32_t theirs, float p) {
        AIstats.goals[0] = mine;
        AIstats.goals[1] = theirs;
        GameTime.matchSecs = static_cast<uint32_t>(p * 200.0f);
    }
};

// The expected 93 is ten outfield slots at 9 each, plus 3 for the speed raised to 6.
TEST_F(Manager, InitSumsTheOutfieldRatingsAndSpendsOneDraw) {
    ratings[0][0][AIATTR_PASSING] = 6;  // the first slot does not count
    ratings[0][4][AIATTR_SPEED] = 6;
    ratings[0][5][AIATTR_SHOOTING] = 6;  // nor do other ratings
    // The bias and the substitution flags start with other values, so the checks below pass only
    // if MANAGER_init resets them.
    gCurrAttackBias[0] = BIAS_DESPERATE;
    for (int32_t &w : gCpuSubStatus) w = 1;
    // The same seed runs twice, once with a single plain draw and once with MANAGER_init; equal
    // states afterwards show that init spent one draw.
    seedsimrand(7);
    AIMATH_randNumInRange(0, 100);
    uint32_t afterOne[6];
    std::memcpy(afterOne, simseed, sizeof afterOne);
    seedsimrand(7);
    MANAGER_init(0);
    EXPECT_EQ(std::memcmp(simseed, afterOne, sizeof afterOne), 0);
    EXPECT_EQ(gTeamAttribute[0], 10 * 9 + 3);
    EXPECT_EQ(gCurrAttackBias[0], BIAS_NORMAL);
    EXPECT_STREQ(gDefaultFormationName[0], "4-4-2N");
    for (int32_t w : gCpuSubStatus) EXPECT_EQ(w, 0);
}

// One goal behind, 0.55 changes nothing, 0.6 gives attack without a roll, and 0.9 gives desperate
// only if the roll succeeds.
TEST_F(Manager, TheBiasFollowsScoreAndClock) {
    struct Case {
        const char *what;
        int32_t mine, theirs;
        float p;
        int32_t before;
        int32_t roll;  // 1: the next draw says yes, 0: no, -1: no draw expected
        int32_t after;
    } cases[] = {
        {"first half", 0, 2, 0.45f, BIAS_NORMAL, -1, BIAS_NORMAL},
        {"losing early in the second half", 0, 1, 0.55f, BIAS_NORMAL, -1, BIAS_NORMAL},
        {"losing from 0.6", 0, 1, 0.6f, BIAS_NORMAL, -1, BIAS_ATTACK},
        {"losing late, desperate", 0, 1, 0.9f, BIAS_ATTACK, 1, BIAS_DESPERATE},
        {"losing late, not desperate", 0, 1, 0.9f, BIAS_ATTACK, 0, BIAS_ATTACK},
        {"drawing after desperate", 1, 1, 0.92f, BIAS_DESPERATE, -1, BIAS_ATTACK},
        {"drawing after attack", 1, 1, 0.92f, BIAS_ATTACK, -1, BIAS_NORMAL},
        {"leading by three late", 3, 0, 0.9f, BIAS_NORMAL, -1, BIAS_NORMAL},
        {"leading by one late", 1, 0, 0.9f, BIAS_NORMAL, -1, BIAS_CONTAIN},
        {"leading at the end, safe", 1, 0, 0.96f, BIAS_CONTAIN, 1, BIAS_SAFE},
        {"leading at the end, not safe", 1, 0, 0.96f, BIAS_CONTAIN, 0, BIAS_CONTAIN},
        {"extra time", 2, 0, 1.2f, BIAS_NORMAL, 0, BIAS_CONTAIN},
    };
    // Equal strength in a plain match: desperate at d = -1 is 30%, safe at
    // d = 1 is 40%, at a larger lead 60%.
    OPTIONS_getCurrActiveOptions()->DerivedPlayMode = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        score(c.mine, c.theirs, c.p);
        gCurrAttackBias[0] = c.before;
        // The percentage has to match the chance the manager uses, or the forced roll could fall
        // on the wrong side. At 2-0 in extra time it is 60, so a roll of 60 or more refuses safe
        // and leaves contain.
        if (c.roll >= 0) nextRollBelow(c.mine < c.theirs ? 30 : c.mine - c.theirs == 1 ? 40 : 60, c.roll == 1);
        // Copied after seeding, so a difference at the end can only come from a draw inside the
        // decision; a case with roll -1 must leave the state untouched.
        uint32_t before[6];
        std::memcpy(before, simseed, sizeof before);
        MANAGER_determineTeamAttackBias(0);
        EXPECT_EQ(gCurrAttackBias[0], c.after);
        EXPECT_EQ(std::memcmp(before, simseed, sizeof before) != 0, c.roll >= 0);
    }
}

// Losing 0-1 at 0.7 would give attack, so a bias still normal shows that a gate held. Each gate is
// closed alone and opened again before the next: a full side, an exit still to come, no human
// player, a period length above 0.
TEST_F(Manager, TheBiasIsLeftAloneWithoutTheGates) {
    score(0, 1, 0.7f);
    Team[0].playerCount = 10;
    MANAGER_determineTeamAttackBias(0);
    EXPECT_EQ(gCurrAttackBias[0], BIAS_NORMAL);
    Team[0].playerCount = TEAM_PLAYERS;
    for (int32_t out : {-1, 9}) {  // no exit, or one already behind the ball
        Ball.forecast.firstOutOffset = static_cast<int16_t>(out);
        MANAGER_determineTeamAttackBias(0);
        EXPECT_EQ(gCurrAttackBias[0], BIAS_NORMAL) << out;
    }
    Ball.forecast.firstOutOffset = 20;
    Team[0].humanCount = 1;
    MANAGER_determineTeamAttackBias(0);
    EXPECT_EQ(gCurrAttackBias[0], BIAS_NORMAL);
    Team[0].humanCount = 0;
    GameTime.periodSecs = 0;  // no period: no clock to read
    MANAGER_determineTeamAttackBias(0);
    EXPECT_EQ(gCurrAttackBias[0], BIAS_NORMAL);
    GameTime.periodSecs = 100;
    // With all gates open the same score does change the bias, so the refusals above came from the
    // gates.
    MANAGER_determineTeamAttackBias(0);
    EXPECT_EQ(gCurrAttackBias[0], BIAS_ATTACK);
}

// d is the goal difference seen from side 0. One goal behind in mode 0, strengths of 160 to 100
// give desperate 80%, and 130 to 100 give 60%. In mode 4 the round counts too: 80 to 100 gives 10%
// in round 1 but 80% in round 6. A strength of 0 on either side must also give a chance.
TEST_F(Manager, ChancesStepWithTheStrengthRatio) {
    struct Case {
        bool desperate;
        int32_t mode, round, d;
        int32_t mine, theirs;  // strengths
        int32_t chance;
    } cases[] = {
        {true, 0, 0, -1, 160, 100, 80}, {true, 0, 0, -1, 130, 100, 60}, {true, 2, 0, -1, 90, 100, 30},
        {true, 4, 1, -1, 80, 100, 10},  {true, 0, 0, -2, 160, 100, 60}, {true, 0, 0, -2, 130, 100, 30},
        {true, 0, 0, -2, 90, 100, 10},  {true, 0, 0, -2, 80, 100, 0},   {true, 0, 0, -3, 160, 100, 0},
        {true, 0, 0, 1, 160, 100, 0},   {true, 4, 6, -1, 80, 100, 80},  {true, 4, 8, -2, 80, 100, 60},
        {true, 4, 7, 1, 80, 100, 60},   {true, 4, 5, -1, 160, 100, 0},  {false, 0, 0, 1, 160, 100, 5},
        {false, 0, 0, 1, 130, 100, 20}, {false, 0, 0, 1, 90, 100, 40},  {false, 0, 0, 1, 80, 100, 60},
        {false, 0, 0, 2, 160, 100, 20}, {false, 0, 0, 3, 130, 100, 40}, {false, 0, 0, 2, 90, 0, 20},
        {false, 0, 0, 2, 0, 100, 80},
    };
    GAMEOPTIONS *options = OPTIONS_getCurrActiveOptions();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.desperate << " mode " << c.mode << " round " << c.round << " d " << c.d
                                        << " " << c.mine << "/" << c.theirs);
        options->DerivedPlayMode = static_cast<int8_t>(c.mode);
        OPTIONS_setInternalRoundType(options, c.round);
        // The chances depend on the play mode, so this makes sure that setting the round type has
        // not moved it.
        ASSERT_EQ(OPTIONS_getDerivedPlayMode(options), c.mode);
        gTeamAttribute[0] = c.mine;
        gTeamAttribute[1] = c.theirs;
        auto ask = [&] { return c.desperate ? MANAGER_shouldDoDesperate(0, c.d) : MANAGER_shouldDoSafe(0, c.d); };
        // No roll says yes to a chance of 0, and nextRollBelow would search for one without end;
        // such rows are checked for the refusal only.
        if (c.chance > 0) {
            nextRollBelow(c.chance, true);
            EXPECT_EQ(ask(), 1);
        }
        nextRollBelow(c.chance, false);
        EXPECT_EQ(ask(), 0);
    }
    // A side with a controller always hears no, and still spends its draw.
    Team[0].humanCount = 1;
    OPTIONS_setInternalRoundType(options, 6);
    // Forces a roll of 0, which would pass any chance above 0, so the first refusal is due to the
    // controller and not to the draw.
    nextRollBelow(1, true);
    uint32_t before[6];
    std::memcpy(before, simseed, sizeof before);
    EXPECT_EQ(MANAGER_shouldDoDesperate(0, -1), 0);
    EXPECT_EQ(MANAGER_shouldDoSafe(0, 1), 0);
    EXPECT_NE(std::memcmp(before, simseed, sizeof before), 0);
}

// Attack and contain change the last letter of the default name, 4-4-2N to 4-4-2A or 4-4-2D;
// desperate and safe go to another shape, 2-3-5N and 5-4-1N.
TEST_F(Manager, TheBiasNamesTheFormationAndIsAnnounced) {
    score(0, 1, 0.7f);
    MANAGER_determineTeamAttackBias(0);
    EXPECT_EQ(Team[0].sheet.formation, index("4-4-2A"));
    struct Case {
        int32_t bias;
        const char *name;
    } cases[] = {{BIAS_DESPERATE, "2-3-5N"}, {BIAS_SAFE, "5-4-1N"}, {BIAS_CONTAIN, "4-4-2D"}, {BIAS_NORMAL, "4-4-2N"}};
    // The name is built from the default and not from the formation in use: contain gives 4-4-2D
    // even straight after 5-4-1N.
    for (const Case &c : cases) {
        MANAGER_changeFormation(0, c.bias);
        EXPECT_EQ(Team[0].sheet.formation, index(c.name)) << c.name;
    }
    // A default without the variant, or too short to have one, stays.
    std::strcpy(gDefaultFormationName[1], "3-5-2N");
    Team[1].sheet.formation = static_cast<uint8_t>(index("3-5-2N"));
    MANAGER_changeFormation(1, BIAS_CONTAIN);
    EXPECT_EQ(Team[1].sheet.formation, index("3-5-2N"));
    std::strcpy(gDefaultFormationName[1], "442");
    MANAGER_changeFormation(1, BIAS_ATTACK);
    EXPECT_EQ(Team[1].sheet.formation, index("3-5-2N"));
    // 2 to 3, 2 to 1, and every change to 0.
    const std::vector<std::pair<int32_t, int32_t>> steps = {{BIAS_NORMAL, BIAS_ATTACK},  {BIAS_NORMAL, BIAS_CONTAIN},
                                                            {BIAS_CONTAIN, BIAS_SAFE},   {BIAS_ATTACK, BIAS_NORMAL},
                                                            {BIAS_ATTACK, BIAS_DESPERATE}};
    // The decision at the top of this test made an announcement of its own, which must not count
    // among the steps.
    heard().clear();
    OPTIONS_getCurrActiveOptions()->DerivedPlayMode = 0;
    for (const auto &[from, to] : steps) {
        gCurrAttackBias[0] = from;
        const float p = to == BIAS_SAFE ? 0.96f : to == BIAS_DESPERATE ? 0.9f : to == BIAS_CONTAIN ? 0.9f : 0.92f;
        // Score and clock are picked to bring about the target bias: attack and desperate need a
        // goal behind, normal a draw, contain and safe a lead of one.
        const int32_t d = to == BIAS_ATTACK || to == BIAS_DESPERATE ? -1 : to == BIAS_NORMAL ? 0 : 1;
        score(d > 0 ? 1 : 0, d < 0 ? 1 : 0, to == BIAS_ATTACK ? 0.7f : p);
        if (to == BIAS_SAFE) nextRollBelow(40, true);
        if (to == BIAS_DESPERATE) nextRollBelow(30, true);
        MANAGER_determineTeamAttackBias(0);
        ASSERT_EQ(gCurrAttackBias[0], to) << from << " to " << to;
    }
    // In step order, 17 is normal to attack, 18 normal to contain and 22 contain to safe. The last
    // two steps, from attack to normal and to desperate, add no code.
    EXPECT_EQ(heard(), (std::vector<int32_t>{17, 18, 22}));
}

}  // namespace
