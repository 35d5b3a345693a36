// The indicator table: slots of players, adding and deleting, expiry,
// masking and the renderer's iteration.
#include <gtest/gtest.h>

#include <vector>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/indicator.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/wv/wvworld.h"

namespace {

// Each test starts from a world whose slot n holds database id 500 + n, except slot 12 with 777,
// and from an empty indicator table. The players reach the table through their records' ids, so a
// test can change a lookup by editing either side. The table and the world are globals, which is
// why SetUp rebuilds both.
class Indicators : public testing::Test {
protected:
    void SetUp() override {
        gWVWorld = WVWORLD{};
        for (int32_t slot = 0; slot < WV_PLAYERS; ++slot) gWVWorld.player[slot].nDatabaseID = 500 + slot;
        gWVWorld.player[12].nDatabaseID = 777;
        for (VZDBPLAYER &r : records) r = VZDBPLAYER{};
        records[0].playerId = 503;  // slot 3 of side 0
        records[1].playerId = 777;  // slot 12 of side 1
        records[2].playerId = 515;  // a side 1 slot: no slot for a side 0 player
        home = player(0, 3, &records[0]);
        away = player(1, 1, &records[1]);
        stranger = player(0, 4, &records[2]);
        INDICATOR_Init();
    }
    static PLAYER player(int32_t team, int32_t slot, const VZDBPLAYER *record) {
        PLAYER p{};
        p.team = team;
        p.slot = slot;
        p.role = 1;
        p.dbPlayer = record;
        return p;
    }
    // Rewinds the iteration, then walks it until null. The position is shared state and is left at
    // the end, so a second walk must rewind first.
    static std::vector<INDICATOR *> drawn() {
        std::vector<INDICATOR *> out;
        INDICATOR_SetFirstIndicators();
        while (INDICATOR *e = INDICATOR_GetNextIndicator()) out.push_back(e);
        return out;
    }
    VZDBPLAYER records[3];
    PLAYER home, away, stranger;
};

TEST_F(Indicators, SlotsByDatabaseIdWithinTheSide) {
    EXPECT_EQ(INDICATOR_GetID(&home), 3);
    EXPECT_EQ(INDICATOR_GetID(&away), 12);
    EXPECT_EQ(INDICATOR_GetID(&stranger), -1);
    // Slots 2 and 3 now both hold id 503, and the search runs upward from slot 0.
    gWVWorld.player[2].nDatabaseID = 503;  // the first match wins
    EXPECT_EQ(INDICATOR_GetID(&home), 2);

    // A player without a slot adds and deletes nothing.
    EXPECT_EQ(INDICATOR_AddIndicator(&stranger, 5, 10, 0, 0, 0, 0), 0);
    // The stranger's slot is -1, the same number that marks an entry without a player, so an add
    // that went through would show up here as a playerless entry.
    EXPECT_TRUE(drawn().empty());
    EXPECT_EQ(INDICATOR_DelIndicator(&stranger, 5), 0);
}

TEST_F(Indicators, AddsTakeTheLowestFreeEntryAndDeleteTheFirstMatch) {
    ASSERT_EQ(INDICATOR_AddIndicator(&home, 14, 10, 1.5f, 2, 3, 4), 1);
    ASSERT_EQ(INDICATOR_AddIndicator(&home, 14, 20, 0, 0, 0, 0), 1);
    // A null player is accepted, unlike one without a slot, and its entry is stored with player
    // -1.
    ASSERT_EQ(INDICATOR_AddIndicator(nullptr, 14, 30, 0, 0, 0, 0), 1);
    EXPECT_EQ(IND_index[0].player, 3);
    EXPECT_EQ(IND_index[0].param[0], 1.5f);
    EXPECT_EQ(IND_index[0].param[3], 4.0f);
    EXPECT_EQ(IND_index[2].player, -1);
    EXPECT_EQ(INDICATOR_IsOn(3, 14), 1);
    EXPECT_EQ(INDICATOR_IsOn(-1, 14), 1);
    EXPECT_EQ(INDICATOR_IsOn(12, 14), 0);

    EXPECT_EQ(INDICATOR_DelIndicator(&home, 14), 1);
    EXPECT_EQ(IND_index[0].life, 0);
    EXPECT_EQ(IND_index[1].life, 20);  // only the first is removed
    EXPECT_EQ(IND_index[2].life, 30);  // a player's delete leaves the none entry
    EXPECT_EQ(INDICATOR_IsOn(3, 14), 1);

    ASSERT_EQ(INDICATOR_AddIndicator(&away, 7, 5, 0, 0, 0, 0), 1);
    EXPECT_EQ(IND_index[0].player, 12);  // the freed entry is reused
    // Entry 0 now belongs to the away player, so this removes entry 1 and the next call finds
    // nothing left for slot 3.
    EXPECT_EQ(INDICATOR_DelIndicator(&home, 14), 1);
    EXPECT_EQ(INDICATOR_DelIndicator(&home, 14), 0);
    EXPECT_EQ(INDICATOR_DelIndicator(nullptr, 7), 0);  // kind 7 is the away player's
    EXPECT_EQ(INDICATOR_DelIndicator(nullptr, 14), 1);
    ASSERT_EQ(drawn().size(), 1u);
    EXPECT_EQ(drawn()[0], &IND_index[0]);
}

TEST_F(Indicators, AFullTableRefusesWithoutOverwriting) {
    // Giving every entry its own kind lets the loop below detect an overwrite at any position.
    for (int32_t i = 0; i < INDICATOR_COUNT; ++i) ASSERT_EQ(INDICATOR_AddIndicator(nullptr, i, 100, 0, 0, 0, 0), 1);
    EXPECT_EQ(INDICATOR_AddIndicator(&home, 99, 5, 0, 0, 0, 0), 0);
    for (int32_t i = 0; i < INDICATOR_COUNT; ++i) {
        EXPECT_EQ(IND_index[i].kind, i);
        EXPECT_EQ(IND_index[i].life, 100);
    }
    EXPECT_EQ(drawn().size(), size_t(INDICATOR_COUNT));
}

TEST_F(Indicators, ExpiryAndMaskingLastUntilTheNextUpdate) {
    ASSERT_EQ(INDICATOR_AddIndicator(&home, 1, 1, 0, 0, 0, 0), 1);  // one tick
    ASSERT_EQ(INDICATOR_AddIndicator(&away, 2, 3, 0, 0, 0, 0), 1);
    ASSERT_EQ(INDICATOR_AddIndicator(nullptr, 3, 3, 0, 0, 0, 0), 1);
    EXPECT_EQ(drawn().size(), 3u);

    // Masking hides an entry from both the iteration and INDICATOR_IsOn but keeps its life
    // running.
    INDICATOR_MaskIndicator(&IND_index[1]);
    EXPECT_EQ(INDICATOR_IsOn(12, 2), 0);
    const std::vector<INDICATOR *> unmasked = drawn();
    ASSERT_EQ(unmasked.size(), 2u);
    EXPECT_EQ(unmasked[0], &IND_index[0]);
    EXPECT_EQ(unmasked[1], &IND_index[2]);
    EXPECT_EQ(INDICATOR_GetNextIndicator(), nullptr);  // stays at the end

    // One update takes the lives 1, 3, 3 to 0, 2, 2 and lifts the mask.
    INDICATOR_Update();
    EXPECT_EQ(INDICATOR_IsOn(3, 1), 0);  // life 1 is gone
    EXPECT_EQ(INDICATOR_IsOn(12, 2), 1);  // unmasked again
    ASSERT_EQ(drawn().size(), 2u);
    EXPECT_EQ(drawn()[0], &IND_index[1]);

    INDICATOR_Init();
    EXPECT_TRUE(drawn().empty());
}

}  // namespace
