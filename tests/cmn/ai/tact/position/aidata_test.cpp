/*
 * Checks the inputs for positioning computer players: tuning keys read from an archive, and the
 * player, team and global records refreshed every tick. Keys travel in two steps, from the archive
 * member into named variables and from there into the globals. SetUp fills the records with
 * AIDATA_InitInputData; a test then changes players, ball or ratings and calls
 * AIDATA_UpdateInputData once per tick. The records are shared state, so a test that needs a fresh
 * start runs the init again.
 */
#include "cmn/src/ai/tact/position/aidata.h"

#include <gtest/gtest.h>

#include "cmn/src/ai/attrib/aicpubig.h"
#include "cmn/src/ai/attrib/attrib.h"
#include "cmn/src/ai/tact/formzone.h"
#include "cmn/src/ai/tact/position/aiposini.h"
#include "cmn/src/ai/tact/tactinfo.h"
#include "tests/cmn/ai/matchfixture.h"
#include "tools/lib/bigwriter.h"
#include "tools/lib/positioningwriter.h"

namespace {
std::vector<uint8_t> archive(const std::vector<BIGMEMBER> &members) {
    std::vector<uint8_t> image;
    EXPECT_EQ(BIGWRITER_build(members, BIGWRITEROPTIONS{}, image), 1);
    return image;
}

BIGMEMBER text(const char *name, const std::string &t) { return BIGMEMBER{name, std::vector<uint8_t>(t.begin(), t.end())}; }

class Inputs : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        std::memset(g_formationPositions, 0, sizeof g_formationPositions);
        std::memset(g_AIAttributes, 3, sizeof g_AIAttributes);
        outfieldInOwnRows();
        ballAt(0, 0);
        GameTactic = 0;
        // Comes last, so that the records start from the players and ball already placed; it also
        // asks the next update to refill the formation buffers.
        AIDATA_InitInputData();
    }
    static AIDATAINPUT &rec(int32_t team, int32_t slot) { return *AIDATA_GetPlayer(team, slot); }
};

TEST_F(Inputs, KeysComeFromTheArchiveMember) {
    POSWRITERVALUES values = POSWRITER_demoValues();
    // Drop the last key: it reads 0.
    ASSERT_EQ(values.back().first, "IDC_POSITION_NUM_ATTACKERS");
    values.pop_back();
    // Positioning.ini stands second, so it has to be found by its name and not by its place.
    const std::vector<uint8_t> image = archive({text("other.ini", "X=1\n"), text("Positioning.ini", POSWRITER_text(values))});
    VAR_setInt("IDC_POSITION_NUM_ATTACKERS", 0);
    ASSERT_EQ(AIPOSINI_applyImage(image.data(), static_cast<int32_t>(image.size())), AICPUBIG_APPLIED);
    AIPOSINI_readKeys();
    EXPECT_EQ(gMarkDistanceToRunBeforeWeFace, 96);
    EXPECT_EQ(giDistanceUpFieldToIgnoreAttackers, 1000);
    EXPECT_EQ(gPositioningOptions_WeightDistanceFromMark, 1.0f);
    EXPECT_EQ(gPositioningOptions_WeightDistanceFromFormation, 0.5f);
    EXPECT_EQ(giNumberOfAttackers, 0);
    // Each of the 35 keys lands in its own value.
    for (const AIPOSINIKEY &k : AIPOSINI_keys) {
        SCOPED_TRACE(k.key);
        // 700 marks the key under test, which goes back to 0 before the next one. Weights are
        // given in hundredths, so 700 reads as 7.0.
        VAR_setInt(k.key, 700);
        AIPOSINI_readKeys();
        if (k.value) { EXPECT_EQ(*k.value, 700); }
        else EXPECT_EQ(*k.weight, 7.0f);
        VAR_setInt(k.key, 0);
    }
    // A value that is no whole number reads 0.
    VAR_setFloat("IDC_POS_FINE_DEAK_FRAMES", 12.5f);
    VAR_setString("IDC_POS_FINE_SNIPER", "soon");
    AIPOSINI_readKeys();
    EXPECT_EQ(giNumberOfFramesDeakedOut, 0);
    EXPECT_EQ(gPositioningOptions_TimeToBeginTackle, 0);
}

TEST_F(Inputs, AnArchiveWithoutAWholeMemberAppliesNothing) {
    // The key is a valid one, but it sits in a member of another name and must not be applied.
    std::vector<uint8_t> none = archive({text("cpudiff.ini", "IDC_POS_FINE_DEAK_FRAMES=3\n")});
    EXPECT_EQ(AIPOSINI_applyImage(none.data(), static_cast<int32_t>(none.size())), AICPUBIG_ABSENT);
    EXPECT_FALSE(VAR_exists("IDC_POS_FINE_DEAK_FRAMES"));
    // The member's bytes cut off by the image's end.
    std::vector<uint8_t> cut = archive({text("Positioning.ini", "IDC_POS_FINE_DEAK_FRAMES=3\n")});
    // Only the stated size shrinks. Four bytes short, the member is still listed but runs past the
    // end; at 8 bytes it is not found at all.
    EXPECT_EQ(AIPOSINI_applyImage(cut.data(), static_cast<int32_t>(cut.size()) - 4), AICPUBIG_OUTSIDE);
    EXPECT_FALSE(VAR_exists("IDC_POS_FINE_DEAK_FRAMES"));
    EXPECT_EQ(AIPOSINI_applyImage(cut.data(), 8), AICPUBIG_ABSENT);
}

TEST_F(Inputs, InitFillsTheRecordsAndTheFixedValues) {
    EXPECT_EQ(giNumberOfAttackersToMoveFast, 4);
    EXPECT_EQ(giStandOffDistanceForMarking, 160);
    EXPECT_EQ(gPositioningOptions_TakeValuesFromDifficulty, 1);
    EXPECT_EQ(gPositioningOptions_DistanceAtHalf[1], 17);
    EXPECT_EQ(RefreshFormationBuffers, 1);
    EXPECT_EQ(rec(1, 0).isKeeper, 1);
    EXPECT_EQ(rec(1, 4).isKeeper, 0);
    EXPECT_EQ(rec(1, 4).player, player(1, 4));
    EXPECT_EQ(rec(1, 4).markTarget, -1);
    // Absolute numbers run through both teams, 11 to a side: 15 is 11 + 4, slot 4 of team 1, and
    // 22 is one past the last record.
    EXPECT_EQ(AIDATA_GetPlayerAbsolute(15), &rec(1, 4));
    EXPECT_EQ(AIDATA_GetPlayerFromDef(player(1, 4)), &rec(1, 4));
    EXPECT_EQ(AIDATA_GetPlayerAbsolute(22), nullptr);
    EXPECT_EQ(AIDATA_GetTeam(1)->team, 1);
}

// The lag is in ticks. At 4000 the distance alone would give 4000 / 56 = 71, which the cap cuts to
// 49.
TEST_F(Inputs, FormationPointLagsByAwarenessAndDistance) {
    struct Row {
        const char *what;
        uint8_t awareness;
        int32_t distance;  // from the ball
        int32_t lag;
    } rows[] = {
        {"awareness 6 at the feet", 6, 0, 0},
        {"awareness 3: 6 + 560 / 56", 3, 560, 16},
        {"awareness 0 far away: at most 49", 0, 4000, 49},
        {"a rating above 6 counts as 6", 200, 0, 0},
    };
    PLAYER *p = player(0, 5);
    const int32_t row = p->formationSlot;
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        // Without a new init the ring would still hold targets of the row before, up to 1060, and
        // the first ticks would read those.
        AIDATA_InitInputData();
        g_AIAttributes[0][5][AIATTR_AWARENESS] = r.awareness;
        place(p, 0, r.distance);
        // Tick k's target has x = 1000 + k; the first refresh fills the ring.
        for (int32_t k = 0; k <= 60; k++) {
            // Targets are stored by formation slot but records by player index, hence row here and
            // 5 below.
            g_formationPositions[0][row][0] = 1000 + k;
            AIDATA_UpdateInputData();
            const AIDATAINPUT &in = rec(0, 5);
            EXPECT_EQ(in.latestFormation[0], 1000 + k);
            // With a lag of 16, tick 20 gives 1004. Up to tick 16 the result stays 1000, the
            // target with which the first update filled the ring.
            EXPECT_EQ(in.formationPoint[0], 1000 + (k >= r.lag ? k - r.lag : 0)) << k;
        }
        EXPECT_EQ(rec(0, 5).ringIndex, 61 % AIDATA_RING);
    }
}

TEST_F(Inputs, CarrierPossessionAndTheGlobalRecord) {
    Ball.nextPossessor = player(0, 7);
    AIDATA_UpdateInputData();
    const AIDATAGLOBAL &g = *AIDATA_GetGlobalData();
    EXPECT_EQ(g.carrierExists, 1);
    EXPECT_EQ(g.carrierTeam, 0);
    EXPECT_EQ(g.carrierIndex, 7);
    EXPECT_EQ(rec(0, 7).hasBall, 1);
    EXPECT_EQ(rec(0, 6).hasBall, 0);
    // The update that first sees the carrier's side counts 0 and each later one adds 1, so these
    // two make 2.
    AIDATA_UpdateInputData();
    AIDATA_UpdateInputData();
    EXPECT_EQ(g.possessionTicks, 2);
    // The other side takes the ball: the count starts again.
    Ball.nextPossessor = player(1, 3);
    AIDATA_UpdateInputData();
    EXPECT_EQ(g.possessionTicks, 0);
    AIDATA_UpdateInputData();
    EXPECT_EQ(g.possessionTicks, 1);
    // The attacking side follows the dribbler; the end under attack follows
    // the tactical information's side.
    EXPECT_EQ(g.attackingTeam, 1);
    EXPECT_EQ(g.defendingEnd, Team[1].end);

    // A goalkeeper with the ball in his hands has it, but carries nothing.
    Ball.nextPossessor = player(1, 0);
    Ball.flags |= BALLFLAG_IN_HANDS;
    AIDATA_UpdateInputData();
    EXPECT_EQ(rec(1, 0).hasBall, 1);
    EXPECT_EQ(g.carrierExists, 0);
    EXPECT_EQ(g.carrierTeam, -1);
}

TEST_F(Inputs, EmptySlotsLinksAndDifficultyRefresh) {
    // Both ends of the link are set by hand. With nine players only slots 0 to 8 are filled, so
    // the marked player 9 drops out and the update must clear his marker's link.
    player(1, 4)->marking = player(0, 9);
    player(0, 9)->markedBy = player(1, 4);
    Team[0].playerCount = 9;
    AIDATA_UpdateInputData();
    for (int32_t slot : {9, 10}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(rec(0, slot).team, -1);
        EXPECT_EQ(rec(0, slot).index, -1);
        EXPECT_EQ(rec(0, slot).markTarget, -1);
        EXPECT_EQ(rec(0, slot).player, nullptr);
    }
    EXPECT_EQ(rec(0, 8).player, player(0, 8));
    EXPECT_EQ(player(1, 4)->marking, nullptr);
    // With no difficulty table the tackle distance reads 0 and is raised.
    EXPECT_EQ(gPositioningOptions_DistanceToBeginTackle[0], 64);
    EXPECT_EQ(gPositioningOptions_DistanceToBeginTackle[1], 64);
    EXPECT_EQ(RefreshFormationBuffers, 0);
}
}  // namespace
