// Player attributes: the conversion of the database ratings per match and
// the values derived from a rating or from the side's difficulty level.
#include "cmn/src/ai/attrib/attrib.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "tests/cmn/ai/matchfixture.h"

namespace {

using Row = std::array<int32_t, 7>;

// Points one player's ratings at a local row, so that a test sets a rating by writing a byte and
// the getters see it at once. The conversion tests work on the global table instead, which is
// filled with a marker beforehand to show which rows were written. Expected values are mostly
// whole numbers cut from 16.16 fixed-point lines, so many lie one below the rounded figure.
class Attributes : public MatchFixture {
protected:
    uint8_t row[AIATTRIB_COUNT]{};
    PLAYER *p = nullptr;

    void SetUp() override {
        MatchFixture::SetUp();
        // Converted values stay within 0 to 6, so a surviving 0xEE proves that a row was not
        // touched.
        std::memset(g_AIAttributes, 0xEE, sizeof g_AIAttributes);
        p = player(0, 1);
        p->ratings = row;
    }
    // The getter's values at ratings 0 to 6 of the attribute.
    Row over(int32_t attribute, const std::function<int32_t()> &get) {
        // Only the one column changes, and it is left at 6 afterwards; a caller that needs a known
        // row must fill it again.
        Row out{};
        for (int32_t r = 0; r <= 6; ++r) {
            row[attribute] = static_cast<uint8_t>(r);
            out[r] = get();
        }
        return out;
    }
    // Converts to 16.16 fixed point, truncating toward zero: 0.5 gives 32768 and 0.6 gives 39321,
    // not 39322.
    static constexpr int32_t fx(double v) { return static_cast<int32_t>(v * 65536.0); }
};

TEST_F(Attributes, RatingsConvertIntoTheirColumnsOncePerMatch) {
    // The database order is shooting, speed, passing, heading, tackling,
    // fitness, awareness, ball control, strength, skills, positioning,
    // aggression; the converted order is that of the key suffixes.
    const uint8_t db[DBA_COUNT] = {4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 15, 0};
    // Each rating becomes itself minus 3, held within 0 to 6: 7 gives 4, 2 gives 0 and 10 gives 6.
    // The last column is no rating but the star flag, worked out from three of the others.
    const uint8_t converted[AIATTRIB_COUNT] = {
        6,  // awareness 10
        0,  // ball control 1
        6,  // fitness 9
        4,  // heading 7
        3,  // passing 6
        1,  // shooting 4
        2,  // speed 5
        0,  // strength 2
        5,  // tackling 8
        0,  // aggression 0
        6,  // positioning 15
        0,  // skills 3
        0,  // no star: speed 2, passing 3, shooting 1
    };
    std::memcpy(records[1][4].attributes, db, sizeof db);
    FEteaminfo[1].players[5] = nullptr;  // an empty slot converts as rating 0
    AIATTRIB_initRosterValues(1);
    for (int32_t a = 0; a < AIATTRIB_COUNT; ++a) EXPECT_EQ(g_AIAttributes[1][4][a], converted[a]) << a;
    for (int32_t a = 0; a < AIATTRIB_COUNT; ++a) EXPECT_EQ(g_AIAttributes[1][5][a], 0) << a;
    // Only the side's roster is written.
    EXPECT_EQ(g_AIAttributes[0][4][0], 0xEE);
    EXPECT_EQ(g_AIAttributes[1][TEAM_PLAYERS][0], 0xEE);

    // Both ends of the clamp: 3 is the highest rating that still gives 0, and 9 the lowest that
    // gives 6.
    EXPECT_EQ(AIATTRIB_convertRating(2), 0);
    EXPECT_EQ(AIATTRIB_convertRating(3), 0);
    EXPECT_EQ(AIATTRIB_convertRating(9), 6);
    EXPECT_EQ(AIATTRIB_convertRating(14), 6);
}

TEST_F(Attributes, TheStarFlagAndTheEqualStatsCheat) {
    const struct {
        int32_t dbIndex;  // -1: none raised
        int32_t star;
    } cases[] = {{-1, 0}, {DBA_SPEED, 1}, {DBA_PASSING, 1}, {DBA_SHOOTING, 1}, {DBA_HEADING, 0}};
    for (const auto &c : cases) {
        std::memset(records[0][2].attributes, 7, DBA_COUNT);  // 4 each
        // 8 converts to 5, which is enough for a star in speed, passing or shooting, while the 4
        // of the other columns is not. Heading at 5 raises none.
        if (c.dbIndex >= 0) records[0][2].attributes[c.dbIndex] = 8;
        AIATTRIB_initRosterValues(0);
        EXPECT_EQ(g_AIAttributes[0][2][AIATTR_STAR], c.star) << c.dbIndex;
    }
    // A speed of 15 would earn the star on its own, so the 0 expected below shows that the cheat
    // suppresses the flag as well as levelling the ratings to 2.
    records[0][2].attributes[DBA_SPEED] = 15;
    VAR_setInt("CHEAT_EQUAL_TEAM_STATS", 1);
    AIATTRIB_initRosterValues(0);
    for (int32_t a = 0; a < AIATTR_STAR; ++a) EXPECT_EQ(g_AIAttributes[0][2][a], 2) << a;
    EXPECT_EQ(g_AIAttributes[0][2][AIATTR_STAR], 0);
}

TEST_F(Attributes, ALongTeamSheetFillsNoMoreThanSixteenRows) {
    FEteaminfo[0].playerCount = 40;
    // The extra slots get a real record, so it is the row limit that stops the conversion and not
    // a null entry.
    for (int32_t i = TEAM_PLAYERS; i < FETEAMINFO_SLOTS; ++i) FEteaminfo[0].players[i] = &records[0][0];
    AIATTRIB_initRosterValues(0);
    EXPECT_EQ(g_AIAttributes[0][15][0], 0);
    // The sides' rows lie one after the other in memory, so a write past side 0's last row would
    // land here.
    EXPECT_EQ(g_AIAttributes[1][0][0], 0xEE);
}

TEST_F(Attributes, EveryResetCopiesTheBuildAndClearsInjuriesWhenAsked) {
    records[0][3].profileD = 2;
    STATSPLAYER &s = AIstats.team[0].players[3];
    s.build = 9;
    // The low byte is the injury kind and the next one its length. Clearing injuries zeroes just
    // those 16 bits, so the sent-off mark above them survives.
    s.flags = 0x210507;  // sent off, injury length 5, kind 7
    AIATTRIB_computeRosterValues(0, 0);
    EXPECT_EQ(s.build, 2);
    EXPECT_EQ(s.flags, 0x210507u);
    AIATTRIB_computeRosterValues(0, 1);
    EXPECT_EQ(s.flags, 0x210000u);
}

TEST_F(Attributes, GettersOfOneRatingFollowTheirLines) {
    // Wraps a getter with two outputs as a function of no arguments that returns the first, so
    // that it fits the table; the second helper does the same for the other output.
    auto first = [this](void (*get)(const PLAYER *, int32_t *, int32_t *)) {
        return [this, get] { int32_t a = 0, b = 0; get(p, &a, &b); return a; };
    };
    auto second = [this](void (*get)(const PLAYER *, int32_t *, int32_t *)) {
        return [this, get] { int32_t a = 0, b = 0; get(p, &a, &b); return b; };
    };
    // Each row is a straight line over the ratings with a truncated fixed-point slope. Mass climbs
    // by 40/6 from 70, so rating 3 comes to 89.99 and reads 89, and rating 6 reads 109. Falling
    // lines err upward instead and so end on their exact value, as the ball roll does at 288.
    const struct {
        const char *what;
        int32_t attribute;
        std::function<int32_t()> get;
        Row values;
    } cases[] = {
        {"mass", AIATTR_STRENGTH, [&] { return AIATTRIB_getMass(p); }, {70, 76, 83, 89, 96, 103, 109}},
        {"reaction delay", AIATTR_SPEED, [&] { return AIATTRIB_getReactionDelay(p); }, {5, 6, 8, 9, 11, 13, 14}},
        {"strip launch", AIATTR_AGGRESSION, [&] { return AIATTRIB_getStripLaunchDist(p); },
         {480, 533, 586, 639, 693, 746, 799}},
        {"flank stand", AIATTR_AGGRESSION, [&] { return AIATTRIB_getStandDistForFlank(p); },
         {80, 106, 133, 159, 186, 213, 239}},
        {"shot distance", AIATTR_SHOOTING, [&] { return AIATTRIB_getShotDist(p); },
         {1440, 1840, 2240, 2640, 3040, 3440, 3840}},
        {"ball roll 1", AIATTR_TACKLING, first(AIATTRIB_getExtraBallRollDist), {384, 368, 352, 336, 320, 304, 288}},
        {"ball roll 2", AIATTR_TACKLING, second(AIATTRIB_getExtraBallRollDist), {432, 416, 400, 384, 368, 352, 336}},
        {"shot angle 1", AIATTR_SHOOTING, first(AIATTRIB_getShotAngleError), {0, 0, 0, 0, 0, 0, 0}},
        {"shot angle 2", AIATTR_SHOOTING, second(AIATTRIB_getShotAngleError), {36, 32, 29, 26, 22, 19, 16}},
        {"pass angle 1", AIATTR_PASSING, first(AIATTRIB_getPassAngleError), {11, 9, 7, 5, 3, 1, 0}},
        {"pass angle 2", AIATTR_PASSING, second(AIATTRIB_getPassAngleError), {20, 18, 16, 14, 12, 10, 9}},
        {"head angle 1", AIATTR_HEADING, first(AIATTRIB_getHeadAngleError), {11, 9, 7, 5, 3, 1, 0}},
        {"head angle 2", AIATTR_HEADING, second(AIATTRIB_getHeadAngleError), {20, 18, 16, 14, 12, 10, 9}},
        {"free kick 1", AIATTR_SHOOTING, first(AIATTRIB_getFreeKickAfterTouch),
         {1000, 1833, 2666, 3499, 4333, 5166, 5999}},
        {"free kick 2", AIATTR_SHOOTING, second(AIATTRIB_getFreeKickAfterTouch),
         {3000, 3833, 4666, 5499, 6333, 7166, 7999}},
        {"keeper free kick 1", AIATTR_SKILLS, first(AIATTRIB_getGoalieReactionDelayFK), {6, 5, 4, 4, 3, 2, 2}},
        {"keeper free kick 2", AIATTR_SKILLS, second(AIATTRIB_getGoalieReactionDelayFK), {12, 11, 10, 9, 8, 7, 6}},
        {"speed drop", AIATTR_BALL_CONTROL, [&] { return AIATTRIB_getMoveWithBallPercentSpeedDrop(p); },
         // the slope -10/6 truncates toward zero to -109226
         {fx(20), 1201494, 1092268, 983042, 873816, 764590, 655364}},
        {"acceleration", AIATTR_SPEED, [&] { return AIATTRIB_getAcceleration(p); },
         {fx(0.5), fx(0.5), fx(0.5), fx(0.5), fx(0.5), fx(0.5), fx(0.5)}},
        {"auto shield", AIATTR_TACKLING, [&] { return AIATTRIB_getAutoShieldSuccessPercent(p); },
         {100, 98, 96, 95, 93, 91, 90}},
        {"shield", AIATTR_TACKLING, [&] { return AIATTRIB_getShieldSuccessPercent(p); }, {90, 83, 76, 70, 63, 56, 50}},
        {"kick power time", AIATTR_BALL_CONTROL, [&] { return AIATTRIB_getHumanMaxKickPowerTime(p); },
         {20, 26, 32, 38, 44, 50, 56}},
        {"ball control", AIATTR_BALL_CONTROL, [&] { return AIATTRIB_getBallControl(p); }, {0, 1, 2, 3, 4, 5, 6}},
        {"keeper charge at his feet", AIATTR_AGGRESSION,
         [&] { return AIATTRIB_getGoalieChargeCircleRadius(p, p->actor->pos); }, {768, 682, 597, 512, 426, 341, 256}},
    };
    for (const auto &c : cases) {
        // Resets what the previous case left behind. With the other columns held at 3, a getter
        // that read the wrong one would return the same value seven times.
        std::memset(row, 3, sizeof row);
        EXPECT_EQ(over(c.attribute, c.get), c.values) << c.what;
    }
}

TEST_F(Attributes, SpeedCapsAreSinglePrecisionAndFourForASlowedPlayer) {
    auto fixedOf = [](float v) { return static_cast<int32_t>(v * 65536.0f); };
    Row norm{}, sprint{};
    for (int32_t r = 0; r <= 6; ++r) {
        // The expectation repeats the arithmetic in float because a double could truncate to a
        // neighbouring fixed-point value. The caps run from 5.0 to 5.6 and, sprinting, from 7.2 to
        // 8.4.
        norm[r] = fixedOf(5.0f + 0.1f * static_cast<float>(r));
        sprint[r] = fixedOf(7.2f + 0.2f * static_cast<float>(r));
    }
    EXPECT_EQ(norm[0], fx(5.0));
    EXPECT_EQ(sprint[0], 471859);
    EXPECT_EQ(over(AIATTR_SPEED, [&] { return AIATTRIB_getNormMaxSpeed(p); }), norm);
    EXPECT_EQ(over(AIATTR_SPEED, [&] { return AIATTRIB_getSprintMaxSpeed(p); }), sprint);
    // The flag overrides the rating for both caps. It stays set, so the rated rows have to be
    // checked before this.
    p->flags |= PLAYERFLAG_SLOWED;
    const Row four{fx(4), fx(4), fx(4), fx(4), fx(4), fx(4), fx(4)};
    EXPECT_EQ(over(AIATTR_SPEED, [&] { return AIATTRIB_getNormMaxSpeed(p); }), four);
    EXPECT_EQ(over(AIATTR_SPEED, [&] { return AIATTRIB_getSprintMaxSpeed(p); }), four);
}

TEST_F(Attributes, TackleSuccessFallsWithXAndNeverBelowZero) {
    // The rating lifts the start by 10 a point but also steepens the fall. At rating 3 the rate
    // starts at 60 and loses about 18.5 per x: 41.5, 23, 4.5, then -14, which is held at 0.
    const struct {
        int32_t tackling;
        std::array<int32_t, 5> atX;  // x = 0 .. 4
    } cases[] = {{0, {30, 20, 10, 0, 0}}, {3, {60, 41, 23, 4, 0}}, {6, {90, 63, 36, 9, 0}}};
    for (const auto &c : cases) {
        row[AIATTR_TACKLING] = static_cast<uint8_t>(c.tackling);
        for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(AIATTRIB_getTackleSuccessRate(p, x), c.atX[x]) << c.tackling << " " << x;
    }
    // Debug ratings beyond 6 extrapolate.
    row[AIATTR_STRENGTH] = 9;
    // 70 + 9 x 6.67 is just under 130.
    EXPECT_EQ(AIATTRIB_getMass(p), 129);
}

TEST_F(Attributes, GettersOfSeveralInputs) {
    PLAYER *q = player(1, 1);
    uint8_t other[AIATTRIB_COUNT]{};
    q->ratings = other;
    // Headers: the difference p - q from -6 to 6.
    const int32_t headers[13] = {5, 12, 20, 27, 35, 42, 50, 57, 65, 72, 80, 87, 95};
    for (int32_t d = -6; d <= 6; ++d) {
        // One of the two ratings is always 0, so d = -4 means 0 against 4. The chance moves 7.5
        // per point around 50: 50 - 30 = 20.
        row[AIATTR_HEADING] = static_cast<uint8_t>(d > 0 ? d : 0);
        other[AIATTR_HEADING] = static_cast<uint8_t>(d < 0 ? -d : 0);
        EXPECT_EQ(AIATTRIB_getWinHeaderPercent(p, q), headers[d + 6]) << d;
    }
    // The keeper's charge circle: half the rough distance, plus the reach.
    place(p, 100, 200);
    const int32_t at[3] = {100 + 30, 0, 200 - 40};
    row[AIATTR_AGGRESSION] = 3;
    // The rough distance is the longer leg plus half the shorter, here 40 + 15 = 55. Halved to 27
    // and added to the 512 of rating 3, it makes 539.
    EXPECT_EQ(AIATTRIB_getGoalieChargeCircleRadius(p, at), (40 + 30 - 15) / 2 + 512);
    // Standing off: distance / 100 x a factor of 10 .. 20, or 20 .. 40 wide
    // (at rating 3 a truncated slope leaves both just below 15 and 30).
    EXPECT_EQ(AIATTRIB_getStandDist(p, 300, 0), 44);
    EXPECT_EQ(AIATTRIB_getStandDist(p, 300, 1), 89);
    // Positioning error 40 .. 15 per hundred units from the own goal.
    row[AIATTR_POSITIONING] = 6;
    const int32_t half = Field.halfLength;
    // With end 0 the own goal lies at -halfLength, so the first point is 200 units from it and the
    // second 200 short of the opposite line. Switching the end below swaps the two results.
    const int32_t near[3] = {0, 0, -half + 200}, far[3] = {0, 0, half - 200};
    p->side->end = 0;
    EXPECT_EQ(AIATTRIB_getPositioningError(p, near), 30);  // 2 x 15
    EXPECT_EQ(AIATTRIB_getPositioningError(p, far), 798);  // 53.2 x 15
    p->side->end = 1;
    EXPECT_EQ(AIATTRIB_getPositioningError(p, far), 30);
    EXPECT_EQ(AIATTRIB_getPositioningError(p, near), 798);
    // Dekes: value / 100 x 100 .. 120 and 110 .. 140 per cent.
    row[AIATTR_BALL_CONTROL] = 6;
    int32_t low = 0, high = 0;
    AIATTRIB_getDekeDuration(p, 50, &low, &high);
    EXPECT_EQ(low, 59);  // 119.99998 per cent
    EXPECT_EQ(high, 70);
    AIATTRIB_getDekeMagnitude(p, fx(50), &low, &high);
    // The truncated slope leaves the factor slightly off, so the fixed-point result is allowed 8
    // parts in 65536.
    EXPECT_NEAR(low, fx(60), 8);
    EXPECT_NEAR(high, fx(70), 8);
}

TEST_F(Attributes, TheKeepersReactionShrinksNearHisGoalAndAtTheTopLevel) {
    TEAM &t = *p->side;
    t.end = 0;
    row[AIATTR_SKILLS] = 0;  // 3.0 and 7.0 ticks
    // Inside a radius the delay scales with the ball's distance from the goal, then truncates. At
    // 5 of 10 yards, 3.0 and 7.0 become 1.5 and 3.5, read as 1 and 3; at 5 of 20 they become 0.75
    // and 1.75, read as 0 and 1.
    const struct {
        int32_t human, level, yardsOut;
        int32_t a, b;
    } cases[] = {
        {0, 0, 40, 3, 7},  // far out: the whole delay
        {0, 0, 5, 1, 3},   // halfway inside 10 yards
        {1, 0, 5, 0, 1},   // a human side's keeper: 20 yards
        {0, 3, 40, 1, 3},  // the computer's best level halves it
        {1, 3, 40, 3, 7},  // ... but not for a human side
        {0, 9, 5, 0, 1},   // an unknown level uses level 2's 25 yards
    };
    for (const auto &c : cases) {
        t.humanCount = c.human;
        t.difficulty = c.level;
        // A yard is 48 units, measured from the goal line at -halfLength that end 0 makes his own.
        ballAt(0, -Field.halfLength + 48 * c.yardsOut);
        // Starting from -1 tells an output that was never written from a genuine delay of 0.
        int32_t a = -1, b = -1;
        AIATTRIB_getGoalieReactionDelay(p, &a, &b);
        EXPECT_EQ(a, c.a) << c.human << c.level << c.yardsOut;
        EXPECT_EQ(b, c.b) << c.human << c.level << c.yardsOut;
    }
}

TEST_F(Attributes, LevelGettersFollowTheSidesDifficulty) {
    TEAM &t = Team[0];
    // Levels 0 to 3 follow the same truncated lines as the ratings. "beaten" rises by 53.33 a
    // level and stops at 159, while "mark" falls by as much and lands on 160.
    const struct {
        const char *what;
        int32_t (*get)(const TEAM *);
        std::array<int32_t, 4> values;
    } cases[] = {
        {"beaten", AIDIFFICULTY_getSeekBallBeatenByOpponentDist, {0, 53, 106, 159}},
        {"mark", AIDIFFICULTY_getSeekBallMarkDist, {320, 266, 213, 160}},
        {"commit", AIDIFFICULTY_getCommitToTackleTime, {480, 340, 200, 60}},
        {"pot", AIDIFFICULTY_getIncreaseTacklePotTime, {420, 300, 180, 60}},
        {"intrude", AIDIFFICULTY_getMarkBallOppIntrudeDist, {480, 373, 266, 160}},
        {"shield", AIDIFFICULTY_getTackleMaximumShieldTime, {0, 0, 0, 0}},
        {"punch", AIDIFFICULTY_getPunchDistMultiplier, {fx(0.5), fx(0.5), 39321, 45875}},
    };
    for (const auto &c : cases)
        for (int32_t level = 0; level < 4; ++level) {
            t.difficulty = level;
            EXPECT_EQ(c.get(&t), c.values[level]) << c.what << " " << level;
        }
    t.difficulty = 7;
    // An unknown level gets the same multiplier as level 2, about 0.6.
    EXPECT_EQ(AIDIFFICULTY_getPunchDistMultiplier(&t), 39321);
}

}  // namespace
