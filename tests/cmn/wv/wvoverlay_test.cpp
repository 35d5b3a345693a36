// The overlay and indicator switches of a frame: suppression at set pieces
// and stoppages, the pop-ups-and-indicators switch above the options, the
// indicator kinds each rule masks, and the trophy.
#include "cmn/src/wv/wvoverlay.h"

#include <cstring>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/api/indicator.h"
#include "cmn/src/options/options.h"
#include "cmn/src/wv/wvworld.h"
#include "tests/cmn/rm/rmfixture.h"

namespace {

class WvOverlay : public rmtest::Fixture {
protected:
    void SetUp() override {
        rmtest::Fixture::SetUp();
        std::memset(&gWVWorld, 0, sizeof gWVWorld);
        gWVWorld.bShowPeople = 1;
        gWVWorld.overlay.bOnFieldIndicators = 1;
        std::memset(&options, 0, sizeof options);
        options.AllIndicators = options.VisualIndicators = options.FatigueIndicator = options.PlayerNumbers = 1;
        options.RunIndicators = options.StarAbilities = options.Radar = options.TimeDisplay = 1;
        std::memset(&in, 0, sizeof in);
        in.gameState = GAMESTATE_INPLAY;
        in.normalPlay = 1;
        in.popupsIndicators = 1;
        in.choreoHumanIndicators = 1;
        in.humans[0] = 1;
        std::memset(IND_index, 0, sizeof IND_index);
        for (int32_t i = 0; i < INDICATOR_COUNT; ++i) IND_index[i].player = -1;
    }
    // One live indicator of each kind 0 to 20, owned by home player 2 (kind
    // 3 by player 4, so that kind 0 and 6 of player 2 see none of their own).
    static void addEveryKind() {
        for (int32_t k = 0; k <= 20; ++k) {
            IND_index[k].kind = k;
            IND_index[k].life = 10;
            IND_index[k].player = static_cast<int8_t>(k == 3 || k == 2 ? 4 : 2);
        }
    }
    static std::vector<int32_t> maskedKinds() {
        std::vector<int32_t> out;
        for (int32_t k = 0; k <= 20; ++k)
            if (IND_index[k].masked) out.push_back(k);
        return out;
    }
    GAMEOPTIONS options;
    WVOVERLAYINPUT in;
};

TEST_F(WvOverlay, SwitchesByMatchStateMeterAndOptions) {
    using K = std::vector<int32_t>;
    static const struct {
        const char *what;
        int32_t state, meter, popups, crowded, paused;
        int32_t clock, radar, playerIndicators, number;
        K masked;
    } cases[] = {
        {"open play", GAMESTATE_INPLAY, 0, 1, 0, 0, 1, 1, 1, 1, {}},
        // A corner with the power meter up: no fatigue bar, run indicator,
        // star abilities, radar or player indicators; the number still lit.
        {"corner, meter up", GAMESTATE_CORNER, 1, 1, 0, 0, 0, 0, 0, 1, {0, 4, 5, 15, 16, 17, 18, 19, 20}},
        {"corner, meter hidden", GAMESTATE_CORNER, 0, 1, 0, 0, 1, 0, 1, 1, {}},
        {"a stoppage", GAMESTATE_FOUL, 0, 1, 0, 0, 0, 0, 0, 1, {0, 4, 5, 15, 16, 17, 18, 19, 20}},
        {"paused", GAMESTATE_INPLAY, 0, 1, 0, 1, 0, 0, 0, 1, {0, 4, 5, 15, 16, 17, 18, 19, 20}},
        // Two controllers on a side: the fatigue bar only with a kind-3 marker.
        {"crowded", GAMESTATE_INPLAY, 0, 1, 1, 0, 1, 1, 1, 1, {0}},
        // The pop-ups-and-indicators switch off: clock, radar and indicators
        // hidden whatever the options say; the list itself is filtered as usual.
        {"switch off", GAMESTATE_INPLAY, 0, 0, 0, 0, 0, 0, 1, 1, {}},
    };
    for (const auto &c : cases) {
        SetUp();
        addEveryKind();
        in.gameState = c.state;
        in.meterVisible = c.meter;
        in.popupsIndicators = c.popups;
        in.humans[1] = c.crowded ? 2 : 0;
        in.paused = c.paused;
        WV_applyOverlaySwitches(in, options);
        EXPECT_EQ(gWVWorld.overlay.bShowClock, c.clock) << c.what;
        EXPECT_EQ(gWVWorld.overlay.bShowRadar, c.radar) << c.what;
        EXPECT_EQ(gWVWorld.overlay.bPlayerIndicators, c.playerIndicators) << c.what;
        EXPECT_EQ(gWVWorld.overlay.bIndicators, c.popups) << c.what;
        EXPECT_EQ(gWVWorld.overlay.bOnFieldIndicators, c.popups) << c.what;
        EXPECT_EQ(gWVWorld.player[2].bShowNumber, c.number) << c.what;
        EXPECT_EQ(maskedKinds(), c.masked) << c.what;
        EXPECT_EQ(VAR_getInt("DISABLE_POPUPS"), 1 - c.popups) << c.what;
    }
}

TEST_F(WvOverlay, OwnerMarkersFollowChoreographyAndTheirRules) {
    addEveryKind();
    IND_index[3].player = 2;  // now player 2 has his own kind-3 marker
    in.choreoHumanIndicators = 0;
    in.replayState = 1;
    WV_applyOverlaySwitches(in, options);
    // Markers hidden by choreography, kind 6 by the owner's own marker, kind
    // 11 in the replay state; the replay state also suppresses.
    EXPECT_EQ(maskedKinds(), (std::vector<int32_t>{0, 2, 3, 4, 5, 6, 7, 11, 15, 16, 17, 18, 19, 20}));
    // The kinds the list leaves to the simulation pass untouched.
    for (int32_t k : {1, 8, 9, 10, 12, 13, 14}) EXPECT_EQ(IND_index[k].masked, 0) << k;
    EXPECT_EQ(gWVWorld.overlay.bReplay, 1);
}

TEST_F(WvOverlay, NumbersNeedTheOptionsAndAControllerOnTheSide) {
    IND_index[0] = {13, 0, 10, 2, {}};  // a marker of an away player
    IND_index[1] = {2, 0, 10, 2, {}};   // and of a home player
    WV_applyOverlaySwitches(in, options);
    EXPECT_EQ(gWVWorld.player[13].bShowNumber, 0);  // the away side has no controller
    EXPECT_EQ(gWVWorld.player[2].bShowNumber, 1);
    options.PlayerNumbers = 0;
    IND_index[0].masked = IND_index[1].masked = 0;
    WV_applyOverlaySwitches(in, options);
    EXPECT_EQ(gWVWorld.player[2].bShowNumber, 0);
}

TEST_F(WvOverlay, TrophyShotsScoreAndReplayLogo) {
    gWVWorld.player[7].bHoldingTrophy = 1;
    WV_applyOverlaySwitches(in, options);
    EXPECT_EQ(gWVWorld.trophy.bRender, 0);  // held out of sight
    gWVWorld.player[7].bVisible = 1;
    in.shotPower[0] = 0, in.shotPower[1] = 40, in.shotType[1] = 3;
    in.goals[0] = 2, in.goals[1] = 1, in.ends[1] = 1;
    in.autoReplay = 1;
    WV_applyOverlaySwitches(in, options);
    EXPECT_EQ(gWVWorld.trophy.bRender, 1);
    EXPECT_EQ(gWVWorld.overlay.shot[0].nPower, 40);  // side 0 shows nothing: side 1's
    EXPECT_EQ(gWVWorld.overlay.shot[0].nType, 3);
    EXPECT_EQ(gWVWorld.overlay.side[0].nGoals, 2);
    EXPECT_EQ(gWVWorld.bTeamEndPositive[1], 1);
    EXPECT_EQ(gWVWorld.overlay.bReplayLogo, 1);
    in.highlightMode = 1;
    WV_applyOverlaySwitches(in, options);
    EXPECT_EQ(gWVWorld.overlay.bReplayLogo, 0);
    // No clock in the shoot-out's period or with the people hidden.
    in.periodType = 3;
    WV_applyOverlaySwitches(in, options);
    EXPECT_EQ(gWVWorld.overlay.bShowClock, 0);
}

}  // namespace
