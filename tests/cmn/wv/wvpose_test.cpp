// The poses the world view hands to the player models: from the front
// end's pose source (converted from the motion layout), or live from the
// replay's pose sets, and the card and trophy flags of the hand states.
#include <cstring>
#include <vector>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/script/script.h"
#include "cmn/src/mo/mostate.h"
#include "cmn/src/mo/mopose.h"
#include "cmn/src/wv/wv.h"
#include "cmn/src/wv/wvlooks.h"
#include "cmn/src/wv/wvworld.h"
#include "tests/cmn/rm/rmfixture.h"

namespace {

constexpr int32_t kFloats = 12;  // a bone: scale 4, rotation 4, translation 3, 1

class WvPose : public rmtest::Fixture {
protected:
    void TearDown() override { WV_setUserGetPose(nullptr); }
    static MOPOSE_BUFFER source;
    static int32_t asked;
    static const void *fromSource(int32_t index) {
        asked = index;
        return &source;
    }
};
MOPOSE_BUFFER WvPose::source;
int32_t WvPose::asked;

TEST_F(WvPose, TheSourcePoseIsConvertedAndAskedForByBodyIndex) {
    source = MOPOSE_BUFFER{};
    for (MOBONE &b : source.bone) b.q[3] = 0x10000;
    source.bone[3] = {{1 << 16, 2 << 16, -(3 << 16)}, 0, {0x8000, 0, 0, 0xDDB4}};
    WV_setUserGetPose(fromSource);
    const struct {
        int32_t team, index, body;
    } people[] = {{0, 0, 0}, {1, 4, 15}, {2, 1, 23}};
    for (const auto &who : people) {
        WVPLAYER p{};
        p.nTeam = who.team, p.nIndex = who.index;
        p.bRedCardLeft = p.bHoldingTrophy = 1;  // last frame's
        std::vector<float> pose(51 * kFloats, 7.0f);
        EXPECT_EQ(WV_getPlayerPose(&p, pose.data(), 1), 0);
        EXPECT_EQ(asked, who.body);
        const float *b3 = &pose[3 * kFloats];
        const float expected[kFloats] = {1, 1, 1, 1, -0.5f, 0, 0, 0xDDB4 / 65536.0f, 1, 2, -3, 1};
        for (int32_t i = 0; i < kFloats; ++i) EXPECT_FLOAT_EQ(b3[i], expected[i]) << i;
        EXPECT_FLOAT_EQ(pose[26 * kFloats], 7.0f) << "face and hands stay the caller's";
        EXPECT_EQ(p.bRedCardLeft, 0);
        EXPECT_EQ(p.bHoldingTrophy, 0);
    }
}

TEST_F(WvPose, BeforeAnyRecordingTheLivePoseIsTheResetPose) {
    WVPLAYER p{};
    p.nTeam = 1, p.nIndex = 2;
    std::vector<float> pose(51 * kFloats, 7.0f);
    EXPECT_EQ(WV_getPlayerPose(&p, pose.data(), 1), 0);
    for (int32_t b : {0, 25}) {
        const float *bone = &pose[b * kFloats];
        EXPECT_FLOAT_EQ(bone[0], 1.0f) << b;
        EXPECT_FLOAT_EQ(bone[4], 0.0f) << b;
        EXPECT_FLOAT_EQ(bone[7], 1.0f) << b;
        EXPECT_FLOAT_EQ(bone[11], 1.0f) << b;
    }
    EXPECT_FLOAT_EQ(pose[26 * kFloats], 7.0f) << "no face and hands recorded";
    EXPECT_EQ(WV_getPlayerPose(nullptr, pose.data(), 0), 0);
}

TEST_F(WvPose, TorsoHeightIsTheRootOfTheMotionStateInWholeUnits) {
    static MOSTATE playerState, refereeState;
    static ACTOR actor;
    static PLAYER player;
    playerState.world[1] = (40 << 16) + 0xFFFF;  // the fraction is dropped
    refereeState.world[1] = 31 << 16;
    actor.mostate = &playerState;
    player.actor = &actor;
    std::memset(Team, 0, sizeof Team);
    Team[1].roster[2] = &player;
    MOSTATE *const oldReferee = MEM_Actors[ACTOR_REFEREE].mostate;
    MEM_Actors[ACTOR_REFEREE].mostate = &refereeState;
    WVPLAYER away{}, referee{}, empty{};
    away.nTeam = 1, away.nIndex = 2;
    referee.nTeam = 2;
    empty.nTeam = 0, empty.nIndex = 5;
    EXPECT_EQ(WV_getPlayerTorsoYPosition(&away), 40);
    EXPECT_EQ(WV_getPlayerTorsoYPosition(&referee), 31);
    EXPECT_EQ(WV_getPlayerTorsoYPosition(&empty), 0) << "no player in that slot";
    MEM_Actors[ACTOR_REFEREE].mostate = oldReferee;
    std::memset(Team, 0, sizeof Team);
}

TEST_F(WvPose, HandStatesShowCardsAndTheTrophy) {
    const struct {
        int32_t left, right, card;
        int32_t redL, redR, yellowL, yellowR, trophy;
    } cases[] = {
        {0, 0, 2, 0, 0, 0, 0, 0},
        {4, 0, 1, 0, 0, 1, 0, 0},  // a yellow card in the left hand
        {0, 4, 2, 0, 1, 0, 0, 0},  // red while the sequence shows red
        {4, 4, 2, 1, 1, 0, 0, 0},
        {6, 0, 2, 0, 0, 0, 0, 0},
        {0, 7, 0, 0, 0, 0, 0, 1},  // the trophy from state 7
        {7, 4, 1, 0, 0, 0, 1, 1},
    };
    for (const auto &c : cases) {
        ScriptControl.cardToShow = c.card;
        WVPLAYER p{};
        p.bRedCardLeft = p.bYellowCardRight = p.bHoldingTrophy = 1;
        // Bits outside the hand fields are other flags and change nothing.
        WV_setHandStates(&p, c.left << 3 | c.right << 6 | 0x7 | 0x200);
        EXPECT_EQ(p.bRedCardLeft, c.redL) << c.left << c.right;
        EXPECT_EQ(p.bRedCardRight, c.redR) << c.left << c.right;
        EXPECT_EQ(p.bYellowCardLeft, c.yellowL) << c.left << c.right;
        EXPECT_EQ(p.bYellowCardRight, c.yellowR) << c.left << c.right;
        EXPECT_EQ(p.bHoldingTrophy, c.trophy) << c.left << c.right;
    }
    ScriptControl.cardToShow = 0;
}

TEST_F(WvPose, ALinesmansFlagGoesToTheHandHisSignalRaisesAndBack) {
    const struct {
        int32_t ownLeft, left, right;
        int32_t flagLeft, flagRight;
    } cases[] = {
        {0, 0, 0, 0, 1},                      // not signalling: his own hand
        {1, 0, 0, 1, 0},
        {1, 0, WV_HAND_FLAG, 0, 1},           // the signal raises his right: he changes hands
        {0, WV_HAND_FLAG, 0, 1, 0},           // a mirrored signal raises his left
        {1, WV_HAND_FLAG, 0, 1, 0},
        {1, 4, 0, 1, 0},                      // other states leave it where he carries it
    };
    for (int32_t index : {1, 2})
        for (const auto &c : cases) {
            WVPLAYER p{};
            p.nTeam = 2;
            p.nIndex = index;
            WV_setLinesmanFlagHand(&p, c.ownLeft);
            WV_setHandStates(&p, c.left << 3 | c.right << 6);
            EXPECT_EQ(p.bFlagLeft, c.flagLeft) << index << c.ownLeft << c.left << c.right;
            EXPECT_EQ(p.bFlagRight, c.flagRight) << index << c.ownLeft << c.left << c.right;
            // The signal over, the flag is back in his own hand.
            WV_setHandStates(&p, 0);
            EXPECT_EQ(p.bFlagLeft, c.ownLeft) << index;
            EXPECT_EQ(p.bFlagRight, 1 - c.ownLeft) << index;
        }
    // The referee and the players carry no flag, whatever their hands do.
    for (const int32_t team : {0, 2}) {
        WVPLAYER p{};
        p.nTeam = team;
        WV_setHandStates(&p, WV_HAND_FLAG << 6);
        EXPECT_EQ(p.bFlagLeft + p.bFlagRight, 0) << team;
    }
}

}  // namespace
