// The world view at match entry (WV_init) and every render frame
// (WV_update): the whole record after entry, shadow lights, the crowd's
// animation, and a few frames of a match with a substitution.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rep/replay.h"
#include "cmn/src/rm/rm.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "cmn/src/wv/wv.h"
#include "cmn/src/wv/wvlooks.h"
#include "cmn/src/wv/wvworld.h"
#include "tests/cmn/rm/rmfixture.h"
#include "tests/support/inibuilder.h"

namespace {

using rmtest::writeFile;

class WvUpdate : public rmtest::Fixture {
protected:
    void SetUp() override {
        rmtest::Fixture::SetUp();
        std::memset(&gOptions, 0, sizeof gOptions);
        OPTIONS_setOptionState(0);
        std::memset(Team, 0, sizeof Team);
        std::memset(FEteaminfo, 0, sizeof FEteaminfo);
        gSeason.gameMode = 0;
        Field.length = 5520;
        VAR_setInt("RMCONFIG_DATA/PLAYERSHADOW_ENABLED", 1);
        VAR_setInt("RMCONFIG_DATA/LINESMEN_ENABLED", 1);
        writeFile("data/cmn/mowpat.ini", INIBUILDER().section("MOWPATTERNS").key("STAD49", 3).key("STAD1", 2).text());
        WV_setRenderCoordsSource(fakeCoords);
        coords = REPLAY_RENDERCOORDS{};
    }
    void TearDown() override { WV_setRenderCoordsSource(nullptr); }

    // Both sides with n players, database ids 100 x side + slot + 1.
    static void fillSides(uint32_t n) {
        for (int32_t side = 0; side < 2; ++side) {
            Team[side].playerCount = n;
            for (uint32_t i = 0; i < n; ++i) {
                PLAYER &p = MEM_Players[11 * side + i];
                p = PLAYER{};
                p.dbId = static_cast<uint16_t>(100 * side + i + 1);
                p.role = i == 0 ? 0 : 5;
                Team[side].roster[i] = &p;
            }
        }
    }

    static REPLAY_RENDERCOORDS coords;
    static void fakeCoords(REPLAY_RENDERCOORDS *out) { *out = coords; }
};
REPLAY_RENDERCOORDS WvUpdate::coords;

MATRIX4 identityAt(float x, float y, float z) {
    MATRIX4 m{};
    m.m[0] = m.m[5] = m.m[10] = m.m[15] = 1.0f;
    m.m[12] = x, m.m[13] = y, m.m[14] = z;
    return m;
}

uint32_t code(const char *c) {
    return static_cast<uint32_t>(c[0]) << 24 | static_cast<uint32_t>(c[1]) << 16 | static_cast<uint32_t>(c[2]) << 8 |
           static_cast<uint32_t>(c[3]);
}

TEST_F(WvUpdate, InitFillsTheWholeRecord) {
    gOptions.Stadium = 24;
    gOptions.DerivedMatchTime = 1;
    gOptions.CrowdFlags = 50;
    gOptions.CrowdStreamers = 100;
    gOptions.PitchWear = 2;
    gOptions.InternalGameNumber = 7;
    std::memset(&gWVWorld, 0x5A, sizeof gWVWorld);
    WV_init();

    WVWORLD e;
    std::memset(&e, 0, sizeof e);
    e.nNumPlayers = 25, e.nNumKits = 5, e.nGameNumber = 7;
    e.stadium.nWhichStadium = e.stadium.nWhichBigFile = 49;  // stadium 24 at night
    e.nLightingType = 3, e.bNight = 1;
    e.crowdEffects[0] = 0.5f, e.crowdEffects[3] = 1.0f;
    e.nNumShadows = 1, e.nNumSoftShadows = 3, e.bFootShadows = 1;  // the night lights
    const float night[8][3] = {{-2400, 2800, -1600}, {1600, 3200, -3200}, {-1600, 3200, 3200}, {-1600, 3200, -3200},
                               {6000, 19600, -17200}, {-19600, 14800, -6400}, {-8800, 9600, 3200}, {7600, 9600, 0}};
    for (int32_t i = 0; i < 8; ++i) e.shadowLights[i] = {night[i][0], night[i][1], night[i][2]};
    for (auto &c : e.lighting.shadowColour) c[3] = 0.1f;
    for (int32_t k = 0; k < 5; ++k) e.kit[k].nFixedA = 22, e.kit[k].nFixedB = 19;
    e.kit[2].nSide = e.kit[3].nSide = 1;
    e.kit[4].nColour7 = 19;
    e.kit[4].kitID = 5;      // any game mode but the competitions' own
    e.kit[4].nKitStyle = 1;  // both masks contrast with referee kit 1
    for (int32_t k = 0; k < 4; ++k) e.kit[k].nKitStyle = 1;  // styles 0 wrapped into range
    e.overlay.pOfficialsName = gWVWorld.overlay.pOfficialsName;
    for (int32_t i = 0; i < 25; ++i) {
        WVPLAYER &p = e.player[i];
        p.bDrawShadow[0] = 1;
        p.fRandom = gWVWorld.player[i].fRandom;
        if (i < 22) continue;
        p.nTeam = 2, p.nIndex = i - 22;
        WV_setOfficialLooks(&p);
        p.bFlagLeft = gWVWorld.player[i].bFlagLeft, p.bFlagRight = gWVWorld.player[i].bFlagRight;
    }
    e.allplayers = {-1000, {-1.0f, 1.0f}, {1.2f, 0.5f}, {0.6f, 0.25f}, {0.3f, 0.0f}, {-1.0f, 0.7f},
                    {0.9f, 0.25f}, {0.3f, 0.0f}, {-1.0f, -1.0f}, {-0.8f, 0.0f}, {-1.0f, 0.6f}};
    e.bShowPeople = 1, e.bLinesmenEnabled = 1;
    e.ball.bDrawShadow[0] = 1;
    e.ball.high = {-1.0f, 4.5f}, e.ball.low = {4.7f, 0.0f}, e.ball.nLightSetB = 1;
    e.stadium.nPS2KValue = -165;
    for (auto &row : e.stadium.nBannerAssignment) {
        const char *codes[8] = {"_bna", "_bnb", "_bnc", "_fla", "_flb", "_flc", "_lga", "_lgb"};
        for (int32_t b = 0; b < 8; ++b) row[b] = code(codes[b]);
    }
    e.crowd.nMood = 2;  // game number 7
    for (int32_t l = 0; l < 4; ++l) {
        const char hi[5] = {'h', 'i', '0', static_cast<char>('0' + l), 0}, lo[5] = {'l', 'o', '0', static_cast<char>('0' + l), 0};
        e.crowd.group[0].nAnimationFrame[l] = code(hi);
        e.crowd.group[1].nAnimationFrame[l] = code(lo);
    }
    e.net[0].transform = identityAt(0, 0, -2760), e.net[1].transform = identityAt(0, 0, 2760);
    for (auto &n : e.net) n.k = -124, n.nModel = 1;
    e.overlay.bIndicators = e.overlay.bOnFieldIndicators = 1;
    e.overlay.nBallDotColour = 0xFFFFFFFF;
    e.pitch.detailtransform = identityAt(0, 0, 0);
    e.pitch.nMowPattern = 3, e.pitch.nLevelOfWear = 2, e.pitch.nCondition = 2, e.pitch.nPS2KValue = -130;
    e.trophy.transform = identityAt(25.0f, 0.0f, -50.0f);

    for (const WVPLAYER &p : gWVWorld.player) {
        EXPECT_GE(p.fRandom, 0.0f);
        EXPECT_LE(p.fRandom, 1.0f);
    }
    // Field by field first, so that a difference names itself.
    EXPECT_EQ(std::memcmp(&gWVWorld.player[23], &e.player[23], sizeof e.player[23]), 0) << "a linesman";
    EXPECT_EQ(std::memcmp(gWVWorld.kit, e.kit, sizeof e.kit), 0) << "kits";
    EXPECT_EQ(std::memcmp(&gWVWorld.pitch, &e.pitch, sizeof e.pitch), 0) << "pitch";
    EXPECT_EQ(std::memcmp(&gWVWorld.overlay, &e.overlay, sizeof e.overlay), 0) << "overlay";
    EXPECT_EQ(std::memcmp(&gWVWorld, &e, sizeof e), 0);

    // Internal game mode 5 belongs to the front end's scenes: untouched.
    std::memset(&gWVWorld, 0x5A, sizeof gWVWorld);
    gOptions.InternalGameMode = 5;
    WV_init();
    for (size_t i = 0; i < sizeof gWVWorld; ++i) ASSERT_EQ(reinterpret_cast<const uint8_t *>(&gWVWorld)[i], 0x5A) << i;
}

TEST_F(WvUpdate, ShadowConfigurationByLightingAndTimeOfDay) {
    static const struct {
        int32_t enabled, lighting, night;
        int32_t shadows, soft, foot;
        float light0x, alpha;
    } cases[] = {
        {0, 1, 0, 0, 0, 0, 9600, 0.5f},    // disabled: no hard shadow, the lights still written
        {1, 4, 1, 1, 1, 1, 2800, 0.19f},   // night at a sunset stadium: sunset first
        {1, 3, 1, 1, 3, 1, -2400, 0.1f},
        {1, 0, 0, 1, 1, 1, 0, 0.15f},      // overcast
        {1, 2, 0, 1, 1, 1, 0, 0.15f},      // rain
        {1, 1, 0, 1, 0, 0, 9600, 0.5f},    // clear
        {1, 5, 0, 1, 0, 0, 9600, 0.4f},
    };
    for (const auto &c : cases) {
        VAR_setInt("RMCONFIG_DATA/PLAYERSHADOW_ENABLED", c.enabled);
        std::memset(&gWVWorld, 0, sizeof gWVWorld);
        gWVWorld.nLightingType = c.lighting;
        gWVWorld.bNight = c.night;
        gWVWorld.player[24].bDrawShadow[0] = 1 - c.shadows;
        WV_chooseShadowConfiguration();
        EXPECT_EQ(gWVWorld.nNumShadows, c.shadows) << c.lighting;
        EXPECT_EQ(gWVWorld.nNumSoftShadows, c.soft) << c.lighting;
        EXPECT_EQ(gWVWorld.bFootShadows, c.foot) << c.lighting;
        EXPECT_EQ(gWVWorld.shadowLights[0].x, c.light0x) << c.lighting;
        EXPECT_EQ(gWVWorld.shadowLights[7].x, 7600.0f) << c.lighting;
        EXPECT_FLOAT_EQ(gWVWorld.lighting.shadowColour[3][3], c.alpha) << c.lighting;
        EXPECT_EQ(gWVWorld.player[24].bDrawShadow[0], c.shadows) << c.lighting;
        EXPECT_EQ(gWVWorld.ball.bDrawShadow[0], c.shadows) << c.lighting;
    }
}

TEST_F(WvUpdate, CrowdLayersStepThroughTheirFrames) {
    std::memset(&gWVWorld, 0, sizeof gWVWorld);
    WV_resetCrowdAnimation();
    WV_crowdEvent(1);  // the home group calm: its layer 0 runs 21 frames at 0.25
    const uint32_t lo00 = code("lo00"), lo01 = code("lo01");
    std::vector<uint32_t> seen;
    for (int32_t tick = 0; tick < 90; ++tick) {
        seen.push_back(gWVWorld.crowd.group[0].nAnimationFrame[0]);
        WV_advanceCrowd(1.0f);
    }
    seen[0] = lo00;  // before the first step the start code stands
    for (int32_t tick = 0; tick < 52; ++tick) EXPECT_EQ(seen[tick], lo00) << tick;  // 13 frames of four ticks
    EXPECT_EQ(seen[52], lo01);
    EXPECT_EQ(seen[55], lo01);
    EXPECT_EQ(seen[56], code("lo02"));
    EXPECT_EQ(seen[60], code("lo03"));
    EXPECT_EQ(seen[80], lo01);
    EXPECT_EQ(seen[83], lo01);
    for (int32_t tick = 84; tick < 90; ++tick) EXPECT_EQ(seen[tick], seen[tick - 84]) << tick;  // every 84 ticks
    // The away group stays calm; the match's crowd-mood event (171) moves it
    // to the excited set once the world view listens.
    WV_init();
    int32_t mood = 2;
    EVENTMGR_sendEvent(171, &mood);
    WV_advanceCrowd(0.0f);
    EXPECT_EQ(gWVWorld.crowd.group[1].nAnimationFrame[0] >> 16, code("hi00") >> 16);
}

TEST_F(WvUpdate, FramesFollowTheMatchAndRedressASubstitute) {
    fillSides(11);
    WV_init();
    EXPECT_EQ(gWVWorld.player[3].nDatabaseID, 4);
    EXPECT_EQ(gWVWorld.player[14].nDatabaseID, 104);
    for (int32_t i = 0; i < 11; ++i) coords.players[0][i][0] = (100 + i) << 16;
    coords.players[1][3][2] = -(200 << 16);
    coords.referee[1] = 5 << 16;
    coords.ball[1] = 10 << 16;
    coords.ballOrientation[3] = 1.0f;
    g_bDoFullRMUpdate = 0;
    CALLLOG_clear();
    WV_update();
    EXPECT_EQ(g_bDoFullRMUpdate, 0) << "nobody came or went";
    EXPECT_EQ(gWVWorld.player[5].position.x, 105.0f);
    EXPECT_EQ(gWVWorld.player[14].position.z, -200.0f);
    EXPECT_EQ(gWVWorld.player[22].position.y, 5.0f);
    EXPECT_EQ(gWVWorld.player[5].transform.m[12], 105.0f);
    EXPECT_EQ(gWVWorld.ball.position.y, 17.0f);  // raised by the ball's radius
    EXPECT_EQ(gWVWorld.ball.transform.m[0], 1.0f);
    EXPECT_EQ(gWVWorld.nTeamPlayerCount[1], 11);
    EXPECT_TRUE(rmtest::entriesOf({"RMPLAYER_updatePlayerNameTexture"}).empty());

    // A substitution: slot 3 of the home side now holds another player.
    MEM_Players[3].dbId = 77;
    WV_update();
    EXPECT_EQ(gWVWorld.player[3].nDatabaseID, 77);
    EXPECT_EQ(gWVWorld.player[3].nRosterID, 77);
    EXPECT_EQ(gWVWorld.player[3].nIndex, 3);
    EXPECT_EQ(g_bDoFullRMUpdate, 1);
    EXPECT_EQ(rmtest::entriesOf({"RMPLAYER_updatePlayerNameTexture"}),
              (std::vector<std::string>{"RMPLAYER_updatePlayerNameTexture(3)"}));

    // A player sent off: the side counts ten, the last record leaves.
    g_bDoFullRMUpdate = 0;
    Team[1].playerCount = 10;
    WV_update();
    EXPECT_EQ(gWVWorld.player[21].bOnField, 0);
    EXPECT_EQ(gWVWorld.player[21].nRosterID, -1);
    EXPECT_EQ(g_bDoFullRMUpdate, 1);
    EXPECT_EQ(gWVWorld.player[20].bOnField, 1);

    // A person parked beyond the pitch is not drawn.
    coords.players[0][2][0] = (5520 * 2 + 1) << 16;
    WV_update();
    EXPECT_EQ(gWVWorld.player[2].bOnField, 0);
    coords.players[0][2][0] = 0;

    // People under the ground, then nobody at all.
    gWVWorld.bShowPeople = 0;
    WV_update();
    EXPECT_EQ(gWVWorld.player[0].position.y, -32768.0f);
    EXPECT_EQ(gWVWorld.player[24].position.y, -32768.0f);
    EXPECT_EQ(gWVWorld.player[0].bOnField, 1);
    gWVWorld.bShowPeople = 1;
    WV_setState(1, 0);
    WV_update();
    for (const WVPLAYER &p : gWVWorld.player) EXPECT_EQ(p.bOnField, 0);
    WV_setState(1, 1);
    // Without linesmen only the referee stays.
    gWVWorld.bLinesmenEnabled = 0;
    WV_update();
    EXPECT_EQ(gWVWorld.player[22].bOnField, 1);
    EXPECT_EQ(gWVWorld.player[23].bOnField, 0);
    EXPECT_EQ(gWVWorld.player[24].bOnField, 0);

    // The ball turns as its record's orientation says, where it stands: a
    // quarter turn about the upright takes its x axis onto the pitch's z.
    coords.ballOrientation[1] = coords.ballOrientation[3] = 0.70710678f;
    WV_update();
    const float *turned = gWVWorld.ball.transform.m;
    EXPECT_NEAR(turned[0], 0.0f, 1e-6f);
    EXPECT_NEAR(turned[2], -1.0f, 1e-6f);
    EXPECT_NEAR(turned[8], 1.0f, 1e-6f);
    EXPECT_NEAR(turned[5], 1.0f, 1e-6f);
    EXPECT_EQ(turned[13], 17.0f);
}

TEST_F(WvUpdate, LineUpRepairFindsAMovedPlayer) {
    fillSides(11);
    WV_init();
    // Two home players swap slots: each record follows its player.
    std::swap(Team[0].roster[4], Team[0].roster[6]);
    WV_update();
    EXPECT_EQ(gWVWorld.player[4].nIndex, 6);
    EXPECT_EQ(gWVWorld.player[6].nIndex, 4);
    EXPECT_EQ(gWVWorld.player[4].nDatabaseID, 5);
}

TEST_F(WvUpdate, KitBlocksDressThePlayers) {
    // Two teams with five 11-byte kit blocks each: colours, number font,
    // name placement, number colour, back/front numbers, small-number
    // colour, left/right numbers, sleeves, goalkeeper flag.
    static VZDBTEAM teams[2];
    static_assert(sizeof(VZDBKIT) == 11);
    for (int32_t side = 0; side < 2; ++side) {
        teams[side] = VZDBTEAM{};
        teams[side].teamId = static_cast<uint16_t>(side == 0 ? 20 : 30);
        for (int32_t k = 0; k < 5; ++k) {
            const uint8_t block[11] = {static_cast<uint8_t>(side * 5 + k), 19, 22, static_cast<uint8_t>(k + 1), 2,
                                       static_cast<uint8_t>(10 + k), 2, static_cast<uint8_t>(20 + k), 1,
                                       static_cast<uint8_t>(side == 1 && k == 0 ? 1 : 0), 0};
            std::memcpy(&teams[side].kits[k], block, sizeof block);
        }
        FEteaminfo[side].team = &teams[side];
    }
    fillSides(11);
    teams[0].manage.captain = 5;  // home player 4
    teams[0].boards = 9, teams[1].boards = 4;
    WV_init();
    EXPECT_EQ(gWVWorld.adboard.nTextures, 9) << "the home ground's board set";
    const WVKIT &home = gWVWorld.kit[WV_KIT_HOME];
    EXPECT_EQ(home.kitID, 20);
    EXPECT_EQ(gWVWorld.kit[WV_KIT_AWAYGOALIE].kitID, 30);
    const int32_t v = home.nVariant == 0 ? 0 : home.nVariant == 1 ? 1 : 2;
    EXPECT_EQ(home.nNumberColour, 10 + v);
    EXPECT_EQ(home.nNumberFont, v + 1);
    EXPECT_EQ(home.nSmallNumberColour, 20 + v);
    EXPECT_EQ(gWVWorld.kit[WV_KIT_HOMEGOALIE].nNumberColour, 13);  // the goalkeeper block
    EXPECT_EQ(gWVWorld.kit[WV_KIT_HOMEGOALIE].nNumberFont, 1);     // with the home kit's font
    EXPECT_GE(gWVWorld.kit[WV_KIT_REF].nKitStyle, 1);
    EXPECT_LE(gWVWorld.kit[WV_KIT_REF].nKitStyle, 3);
    const WVPLAYER &captain = gWVWorld.player[4];
    EXPECT_EQ(captain.nKit, WV_KIT_HOME);
    EXPECT_EQ((std::vector<int32_t>{captain.bBackNumber, captain.bFrontNumber, captain.bLeftNumber,
                                    captain.bRightNumber, captain.bNameHigh, captain.bNameLow}),
              (std::vector<int32_t>{1, 1, 1, 0, 0, 1}));
    EXPECT_EQ(captain.bSleeveShortCaptain, 1);  // short sleeves: the armband on the left
    EXPECT_EQ(captain.bSleeveShortLeft, 0);
    EXPECT_EQ(gWVWorld.player[5].bSleeveShortLeft, 1);
    const WVPLAYER &keeper = gWVWorld.player[0];
    EXPECT_EQ(keeper.nKit, WV_KIT_HOMEGOALIE);
    EXPECT_EQ(keeper.iRenderingKit, 3);
    EXPECT_EQ(keeper.bGlovesEnabled, 1);
    EXPECT_EQ(keeper.bSleeveLongRight, 1);  // goalkeepers wear long sleeves
    EXPECT_EQ(keeper.nCleatColour[0], 6);   // no boot byte: style 0
    VAR_setInt("DEMO_ADBOARD_OVERRIDE", 3);
    WV_init();
    EXPECT_EQ(gWVWorld.adboard.nTextures, 3);
    std::memset(FEteaminfo, 0, sizeof FEteaminfo);
}

TEST_F(WvUpdate, PlayersActorsCarryTheDrawnHeightWithItsSwitchOff) {
    static VZDBPLAYER tall, small;
    tall = VZDBPLAYER{}, small = VZDBPLAYER{};
    tall.height = 200, tall.weight = 90;
    small.height = 150, small.weight = 60;
    static ACTOR actors[2];
    fillSides(2);
    for (int32_t i = 0; i < 2; ++i) {
        actors[i] = ACTOR{};
        MEM_Players[i].actor = &actors[i];
        MEM_Players[i].dbPlayer = i == 0 ? &tall : &small;
    }
    WV_init();
    EXPECT_FLOAT_EQ(gWVWorld.player[0].fHeightScale, 1.1f);
    EXPECT_EQ(_ACTOR_getWVHeightScale__X(&actors[0]), 72089);  // 1.1 in 16.16
    EXPECT_EQ(_ACTOR_getWVHeightScale__X(&actors[1]), 64225);  // 0.98
    // The simulation's held ball keeps the unscaled height.
    EXPECT_EQ(_ACTOR_getEffectiveHeightScale(&actors[0]), 0x10000);
    for (PLAYER &p : MEM_Players) p.actor = nullptr, p.dbPlayer = nullptr;
}

TEST_F(WvUpdate, ShadowMatricesFlattenAlongTheLight) {
    std::memset(&gWVWorld, 0, sizeof gWVWorld);
    gWVWorld.shadowLights[0] = {9600.0f, 19200.0f, -9600.0f};
    gWVWorld.shadowLights[1] = {100.0f, 200.0f, 0.0f};
    auto apply = [](const MATRIX4 &m, float x, float y, float z) {
        return std::vector<float>{x * m.m[0] + y * m.m[4] + z * m.m[8] + m.m[12],
                                  x * m.m[1] + y * m.m[5] + z * m.m[9] + m.m[13],
                                  x * m.m[2] + y * m.m[6] + z * m.m[10] + m.m[14]};
    };
    const COORD3 at{50.0f, 0.0f, 20.0f};
    MATRIX4 m;
    WV_getShadowMatrix(0, &at, &m);  // by day a direction
    EXPECT_EQ(apply(m, 0.0f, 10.0f, 0.0f), (std::vector<float>{45.0f, 0.0f, 25.0f}));
    // Raised off the ground, the model's shadow still lies on it, beyond its
    // foot along the light.
    const COORD3 raised{50.0f, 30.0f, 20.0f};
    WV_getShadowMatrix(0, &raised, &m);
    EXPECT_EQ(apply(m, 0.0f, 0.0f, 0.0f), (std::vector<float>{35.0f, 0.0f, 35.0f}));
    EXPECT_EQ(apply(m, 0.0f, 10.0f, 0.0f), (std::vector<float>{30.0f, 0.0f, 40.0f}));
    gWVWorld.bNight = 1;
    WV_getShadowMatrix(1, &at, &m);  // at night a point light: (50, 200, -20) from the model
    EXPECT_EQ(apply(m, 0.0f, 10.0f, 0.0f), (std::vector<float>{47.5f, 0.0f, 21.0f}));
    WV_getShadowMatrix(9, &at, &m);  // no such light: light 0
    gWVWorld.shadowLights[0] = {0.0f, 0.0f, 5.0f};
    const COORD3 level{0.0f, 0.0f, 0.0f};
    WV_getShadowMatrix(0, &level, &m);  // a light level with the point: flattened only
    for (float v : apply(m, 1.0f, 1.0f, 1.0f)) EXPECT_TRUE(std::isfinite(v));
}

}  // namespace
