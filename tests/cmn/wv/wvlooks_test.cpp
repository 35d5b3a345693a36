// Stadium choice and weather, the colour and kit tables, and the looks of
// the people of a match.
#include "cmn/src/wv/wvlooks.h"

#include <cstring>

#include "cmn/src/options/options.h"
#include "cmn/src/wv/wv.h"
#include "cmn/src/wv/wvworld.h"
#include "tests/cmn/rm/rmfixture.h"
#include "tests/support/printlines.h"

namespace {

class WvLooks : public rmtest::Fixture {
protected:
    void SetUp() override {
        rmtest::Fixture::SetUp();
        std::memset(&gOptions, 0, sizeof gOptions);
        OPTIONS_setOptionState(0);
    }
};

TEST_F(WvLooks, StadiumModelFromTheConfigurationAndTheOptions) {
    static const struct {
        int32_t forced;       // "STADIUM_MODEL", 0 none
        int32_t stadium, time;  // the options
        int32_t model, night, sky, stadiumAfter;
    } cases[] = {
        {49, 0, 0, 49, 1, 2, 24},  // the night variant of stadium 24
        {50, 0, 1, 50, 0, 0, 25},  // the day variant of stadium 25
        {58, 0, 0, 58, 1, 2, 27},  // the last model
        {2, 0, 0, 2, 1, 2, 1},     // an even model below 47: night
        {0, 24, 1, 49, 1, 0, 24},  // the options' night model
        {0, 4, 0, 8, 1, 2, 4},     // no day model: the night one, and night stored
        {0, 0, 0, 1, 0, 0, 0},     // neither variant: model 1
        // Values beyond the tables fall back: the options' model, stadium 1
        // for an option outside its table.
        {59, 25, 0, 50, 0, 0, 25},
        {60, 25, 0, 50, 0, 0, 25},
        {-1, 25, 0, 50, 0, 0, 25},
        {0, 28, 0, 1, 0, 0, 28},
        {0, -3, 0, 1, 0, 0, -3},
    };
    for (const auto &c : cases) {
        VAR_setInt("STADIUM_MODEL", c.forced);
        gOptions.Stadium = static_cast<int8_t>(c.stadium);
        gOptions.DerivedMatchTime = static_cast<int8_t>(c.time);
        gOptions.Sky = 0;
        EXPECT_EQ(WV_getStadiumModelFromOptions(), c.model) << c.forced << " " << c.stadium;
        EXPECT_EQ(gOptions.DerivedMatchTime, c.night) << c.forced << " " << c.stadium;
        EXPECT_EQ(gOptions.Sky, c.sky) << c.forced << " " << c.stadium;
        EXPECT_EQ(gOptions.Stadium, c.stadiumAfter) << c.forced << " " << c.stadium;
    }
    VAR_setInt("STADIUM_MODEL", 0);
}

TEST_F(WvLooks, TheDefaultOptionsChooseTheModelOfTheDemoCollisionFile) {
    // The simulation loads "collid<model>.bin": the demo data set writes
    // model 1, the default stadium by day or (having no night model) by night.
    for (int32_t time = 0; time < 2; ++time) {
        OPTIONS_ResetToDefaults(&gOptions, 0xFFFFFFFFu);
        gOptions.DerivedMatchTime = static_cast<int8_t>(time);
        EXPECT_EQ(WV_getStadiumModelFromOptions(), 1) << time;
        // Optional outputs: none given, the options keep their weather.
        const int8_t weather = gOptions.DerivedWeather = 0;
        WV_setStadiumOptions(nullptr, nullptr, nullptr);
        EXPECT_EQ(gOptions.DerivedWeather, weather);
    }
}

TEST_F(WvLooks, RainNeedsTheOvercastLighting) {
    static const struct {
        int32_t forced;  // a model with lighting type 0 (1) or 3 (2)
        int32_t wanted;  // -1 the options' weather, else "WV_WEATHER"
        int32_t derived;
        int32_t result, weather, lighting, derivedAfter;
    } cases[] = {
        {1, -1, 2, 1, 1, 2, 2},  // rain at an overcast stadium
        {2, -1, 2, 0, 0, 3, 0},  // no rain under floodlights: stored dry
        {1, -1, 0, 0, 0, 0, 0},
        {1, -1, 1, 0, 0, 0, 0},  // an unknown weather: dry
        {1, 1, 0, 1, 1, 2, 2},   // the configuration's rain is stored
        {2, 1, 0, 0, 0, 3, 0},
        {1, 0, 2, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        VAR_setInt("STADIUM_MODEL", c.forced);
        if (c.wanted >= 0) VAR_setInt("WV_WEATHER", c.wanted);
        gOptions.DerivedWeather = static_cast<int8_t>(c.derived);
        int32_t model = -1, weather = -1, lighting = -1;
        EXPECT_EQ(WV_setStadiumOptions(&model, &weather, &lighting), c.result) << c.forced << " " << c.wanted;
        EXPECT_EQ(model, c.forced);
        EXPECT_EQ(weather, c.weather) << c.forced << " " << c.wanted;
        EXPECT_EQ(lighting, c.lighting) << c.forced << " " << c.wanted;
        EXPECT_EQ(gOptions.DerivedWeather, c.derivedAfter) << c.forced << " " << c.wanted;
        VAR_purge();
        VAR_init(750, 51200, 0);
    }
}

TEST_F(WvLooks, ColourTablesRangeCheckTheirIndices) {
    static const struct {
        int32_t index;
        uint32_t kit, argb;
        int32_t cleat0, cleat1;
    } cases[] = {
        {0, 0xFFB9282E, 0xFF000000, 6, 1},
        {22, 0xFF000000, 0xFF000000, 3, 4},   // the last kit colour
        {23, 0xFFB9282E, 0xFF000000, 3, 6},   // beyond the kit table: entry 0
        {-1, 0xFFB9282E, 0xFF000000, 6, 1},   // boot byte 0 less 1: style 0
        {10, 0xFF069D99, 0xFFA0A0A0, 2, 1},
        {39, 0xFFB9282E, 0xFF000000, 0, 6},
        {40, 0xFFB9282E, 0xFF000000, 6, 1},   // beyond the boots: style 0
    };
    for (const auto &c : cases) {
        EXPECT_EQ(WV_getKitColourARGB(c.index), c.kit) << c.index;
        EXPECT_EQ(WV_getARGB(c.index), c.argb) << c.index;
        EXPECT_EQ(WV_getCleatColour(c.index, 0), c.cleat0) << c.index;
        EXPECT_EQ(WV_getCleatColour(c.index, 1), c.cleat1) << c.index;
        EXPECT_EQ(WV_getCleatColour(c.index, 2), c.cleat0) << c.index;  // a third part reads part 0
    }
    EXPECT_EQ(WV_getARGB(1), 0xFFFFFFFFu);
    EXPECT_EQ(WV_getPadColour(8), 1);
    EXPECT_EQ(WV_getPadColour(-1), 1);
    EXPECT_STREQ(WV_getFontFilename(7), "arreb___.pfb");
    EXPECT_STREQ(WV_getFontFilename(4), "haett.pfb");
    EXPECT_EQ(WV_getHairColourIdFromString("BR"), 3);
    EXPECT_EQ(WV_getHairColourIdFromString("mb"), 9);
    EXPECT_EQ(WV_getHairColourIdFromString("zz"), 6);
    EXPECT_EQ(WV_getHairColourIdFromString(nullptr), 6);
}

TEST_F(WvLooks, OfficialsKitSetAndRefereeKit) {
    static const struct {
        int32_t mode, home, away, set;
    } sets[] = {
        {3, 0, 0, 0}, {4, 0, 0, 2}, {5, 0, 0, 1}, {6, 0, 0, 3}, {8, 0, 0, 4},
        {0, 0, 0, 5},   // any other mode
        {0, 14, 0, -2},  // a dark kit
        {0, 0, 21, -2},
        {0, 22, 6, -3},  // and a warm one beside it: -3
        {7, 5, 18, -3},
    };
    for (const auto &s : sets) EXPECT_EQ(WV_getOfficialsKitSet(s.mode, s.home, s.away), s.set) << s.mode << " " << s.home;
    // Referee kit: the AND of both masks, kit 1 before kit 3 before kit 2.
    EXPECT_EQ(WV_chooseRefereeKitStyle(0, 9), 1);  // 7 and 7
    EXPECT_EQ(WV_chooseRefereeKitStyle(3, 1), 2);  // 6 and 5 share no contrasting kit
    EXPECT_EQ(WV_chooseRefereeKitStyle(5, 1), 1);  // 3 and 5
    EXPECT_EQ(WV_chooseRefereeKitStyle(3, 5), 3);   // 6 and 3
    EXPECT_EQ(WV_chooseRefereeKitStyle(23, 3), 3);  // beyond the table: entry 0 (7), and 6
    EXPECT_EQ(WV_chooseRefereeKitStyle(-4, -1), 1);
}

TEST_F(WvLooks, InvalidKitStylesArePrintedAndWrapped) {
    WVKIT kits[5] = {};
    const int32_t styles[5] = {54, 10, 0, 11, 5};  // home, home keeper, away, away keeper, officials
    for (int32_t i = 0; i < 5; ++i) kits[i].nKitStyle = styles[i];
    PRINTLINES_start();
    WV_validateKitStyles(kits);
    EXPECT_EQ(kits[0].nKitStyle, 2);   // 54 % 53 + 1
    EXPECT_EQ(kits[1].nKitStyle, 10);  // in range
    EXPECT_EQ(kits[2].nKitStyle, 1);
    EXPECT_EQ(kits[3].nKitStyle, 2);
    EXPECT_EQ(kits[4].nKitStyle, 2);
    // An outfield style of 0 is the database's (its kits carry none): it
    // takes the first style without a message.
    EXPECT_EQ(PRINTLINES_starting("ERROR: invalid"),
              (std::vector<std::string>{"ERROR: invalid home kit ID 54\n", "ERROR: invalid away goalie kit ID 11\n",
                                        "ERROR: invalid ref goalie kit ID 5\n"}));
    kits[0].nKitStyle = -5;  // a negative style lands in the range too
    WV_validateKitStyles(kits);
    EXPECT_GE(kits[0].nKitStyle, 1);
    EXPECT_LE(kits[0].nKitStyle, 53);
}

TEST_F(WvLooks, HeightAndWeightScaleTheBody) {
    static const struct {
        int32_t height;
        float heightScale;
    } cases[] = {
        {140, 0.98f},    // below the lower limit
        {150, 0.98f},    // -0.1792 limited to -0.02, not to minus the maximum
        {175, 0.9808f},
        {200, 1.1f},     // 0.1408 limited to the maximum
        {210, 1.1f},
    };
    for (const auto &c : cases) {
        WVPLAYER p{};
        p.nHeight = c.height;
        p.nWeight = 72;
        WV_calculatePlayerBodyScaling(&p);
        EXPECT_NEAR(p.fHeightScale, c.heightScale, 1e-5f) << c.height;
        EXPECT_NEAR(p.fHeadScale, 1.0f, 0.0f);
    }
    WVPLAYER p{};
    p.nHeight = 200, p.nWeight = 81;
    WV_calculatePlayerBodyScaling(&p);
    EXPECT_NEAR(p.fWidthScale, 1.101f, 1e-5f);  // expected weight 80: 1 kg heavy
    p.nHeight = 178, p.nWeight = 0;
    WV_calculatePlayerBodyScaling(&p);
    EXPECT_NEAR(p.fWidthScale, 0.94f, 1e-5f);  // the width limit
    VAR_setInt("PLAYER_SCALE_USE_EXTREMES", 1);
    p.nIndex = 1;  // odd: the tall, heavy extreme
    WV_calculatePlayerBodyScaling(&p);
    EXPECT_NEAR(p.fHeightScale, 1.1f, 1e-5f);
    EXPECT_NEAR(p.fWidthScale, 1.153f, 1e-5f);  // 150 kg against an expected 97
    VAR_setInt("PLAYER_SCALE_USE_EXTREMES", 0);
}

TEST_F(WvLooks, SleevesCarryTheArmbandOnTheLeft) {
    static const struct {
        int32_t longSleeves, captain;
        int32_t shortCaptain, shortLeft, shortRight, longCaptain, longLeft, longRight;
    } cases[] = {
        {0, 1, 1, 0, 1, 0, 0, 0},
        {0, 0, 0, 1, 1, 0, 0, 0},
        {1, 1, 0, 0, 0, 1, 0, 1},
        {1, 0, 0, 0, 0, 0, 1, 1},
    };
    for (const auto &c : cases) {
        WVPLAYER p{};
        WV_setSleeves(&p, c.longSleeves, c.captain);
        const int32_t got[6] = {p.bSleeveShortCaptain, p.bSleeveShortLeft, p.bSleeveShortRight,
                                p.bSleeveLongCaptain,  p.bSleeveLongLeft,  p.bSleeveLongRight};
        const int32_t want[6] = {c.shortCaptain, c.shortLeft, c.shortRight, c.longCaptain, c.longLeft, c.longRight};
        for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(got[i], want[i]) << c.longSleeves << c.captain << " flag " << i;
    }
}

TEST_F(WvLooks, NameAndNumberPlacementKeepsPairsForUnknownCodes) {
    WVPLAYER p{};
    WV_setNameNumberPositions(&p, 2, 2, 1);
    EXPECT_EQ((std::vector<int32_t>{p.bBackNumber, p.bFrontNumber, p.bLeftNumber, p.bRightNumber, p.bNameHigh, p.bNameLow}),
              (std::vector<int32_t>{1, 1, 0, 1, 1, 0}));
    WV_setNameNumberPositions(&p, 7, 9, 2);  // unknown placement codes leave their pairs
    EXPECT_EQ((std::vector<int32_t>{p.bBackNumber, p.bFrontNumber, p.bLeftNumber, p.bRightNumber, p.bNameHigh, p.bNameLow}),
              (std::vector<int32_t>{1, 1, 0, 1, 0, 1}));
}

TEST_F(WvLooks, NamesAreBoundedByTheirField) {
    uint16_t longName[60];
    for (int32_t i = 0; i < 60; ++i) longName[i] = static_cast<uint16_t>('A' + i % 26);
    WVPLAYER p{};
    WV_copyName(&p, longName, 55);  // a length from the record beyond the field
    EXPECT_EQ(p.name[38], longName[38]);
    EXPECT_EQ(p.name[39], 0);
    WV_copyName(&p, longName, 3);
    EXPECT_EQ(p.name[2], 'C');
    EXPECT_EQ(p.name[3], 0);
}

TEST_F(WvLooks, OfficialsLookTheSameEveryMatchButTheFlagHand) {
    int32_t left = 0;
    for (int32_t match = 0; match < 1000; ++match) {
        WVPLAYER p{};
        p.nTeam = 2;
        p.nIndex = 1 + match % 2;
        WV_setOfficialLooks(&p);
        ASSERT_EQ(p.bFlagLeft + p.bFlagRight, 1);
        left += p.bFlagLeft;
        if (match == 0) {
            EXPECT_EQ(p.nKit, WV_KIT_REF);
            EXPECT_EQ(p.iRenderingKit, 2);
            EXPECT_EQ(p.nJerseyNumber, -1);
            EXPECT_EQ(p.nSpecificHairID, 29);
            EXPECT_EQ(p.nHairColourID, 3);
            EXPECT_EQ(p.bLinesmanLook, 1);
            EXPECT_FLOAT_EQ(p.fHeightScale, 1.0f);  // 178 cm, 72 kg
            EXPECT_FLOAT_EQ(p.fWidthScale, 1.0f);
            EXPECT_EQ(p.pNumberText[0], 'X');
        }
    }
    EXPECT_GT(left, 50);   // about one match in ten
    EXPECT_LT(left, 160);
    WVPLAYER ref{};
    ref.nTeam = 2;
    WV_setOfficialLooks(&ref);
    EXPECT_EQ(ref.nSpecificFaceID, 543);
    EXPECT_EQ(ref.nFaceTypeID, 9);
    EXPECT_EQ(ref.bLinesmanLook, 0);
}

}  // namespace
