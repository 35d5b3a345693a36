// The side and player records: making them, filling them per match and
// per period, and their lookups.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>

#include "cmn/src/ai/tact/tact.h"
#include "core/mem.h"
#include "platform/memory/eemap.h"
#include "tests/cmn/ai/matchfixture.h"
#include "tests/cmn/calllogview.h"

namespace {

// Adds nothing to the fixture and gives these tests their own suite name. They rely on its two
// sides of eleven and on player(side, slot) for a record.
class Records : public MatchFixture {};

TEST_F(Records, InitMemLinksTheRostersAndGivesEachPlayerHisOwnActor) {
    // Both sides share one array, side 0 in records 0 to 10 and side 1 from record 11 on.
    EXPECT_EQ(Team[1].roster[0], &MEM_Players[11]);
    // A set drops duplicates, so two players sharing an actor would bring the size below 22. One
    // null among 22 distinct values would still pass that check, hence the separate test for
    // nullptr.
    std::set<const ACTOR *> actors;
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t i = 0; i < TEAM_PLAYERS; ++i) {
            const PLAYER *p = player(side, i);
            EXPECT_EQ(Team[side].roster[i], p);
            EXPECT_EQ(p->slot, i);
            EXPECT_EQ(p->side, &Team[side]);
            EXPECT_EQ(p->dbId, 1000 * (side + 1) + i);
            EXPECT_EQ(p->actor->parent, p);
            actors.insert(p->actor);
        }
    EXPECT_EQ(actors.size(), 22u);
    EXPECT_FALSE(actors.count(nullptr));
    EXPECT_EQ(Team[0].opponent, &Team[1]);
    EXPECT_EQ(Team[1].goalie, player(1, 0));
}

TEST_F(Records, AMatchStartsEveryPlayerInPositionAfterTheResetsTaskZero) {
    TEAM_initmatch(0, TEAM_PLAYERS);
    TEAM_initmatch(1, TEAM_PLAYERS);
    for (int32_t side = 0; side < 2; ++side) {
        EXPECT_EQ(player(side, 0)->task, TASK_GOALIEPOSITION);
        EXPECT_EQ(player(side, 5)->task, TASK_POSITION);
        // A task start moves the old task into prevTask, so 0 here shows that the reset's task 0
        // was in place before the position task was given.
        EXPECT_EQ(player(side, 5)->prevTask, 0);
        EXPECT_NE(player(side, 5)->flags & PLAYERFLAG_REEVALUATE, 0u);
        EXPECT_EQ(player(side, 5)->energy, 100.0f);
        // Everybody walks on from his end's point.
        EXPECT_EQ(player(side, 7)->actor->pos[2], Field.entrance[side][2]);
        // Actor ids run on across the sides, so slot 7 of side 1 has id 18.
        EXPECT_EQ(player(side, 7)->actor->id, side * TEAM_PLAYERS + 7);
    }
}

// A match restarted in place: every player still holds the record of the
// task the last match ended with, and a task start keeps it.
TEST_F(Records, AMatchStartsEveryPlayerOnAnEmptyTaskRecord) {
    // Fill the records with a nonzero pattern, so that a byte the match start does not clear shows
    // up.
    for (PLAYER &p : MEM_Players) std::memset(p.taskLocal, 0x5A, sizeof p.taskLocal);
    TEAM_initmatch(0, TEAM_PLAYERS);
    TEAM_initmatch(1, TEAM_PLAYERS);
    for (const PLAYER &p : MEM_Players)
        for (uint8_t b : p.taskLocal) ASSERT_EQ(b, 0) << "player " << &p - MEM_Players;
}

TEST_F(Records, MoreThanElevenPlayersFromTheFrontEndFillOnlyTheElevenSlots) {
    // A copy by value, taken before the call: side 1's first record lies directly behind side 0's
    // eleventh, so filling sixteen slots would run into it.
    const PLAYER away = *player(1, 0);
    TEAM_initmatch(0, 16);
    EXPECT_EQ(Team[0].playerCount, 11u);
    EXPECT_EQ(player(1, 0)->side, away.side);
    EXPECT_EQ(player(1, 0)->dbId, away.dbId);
    EXPECT_EQ(player(1, 0)->slot, 0);
    // A negative count is clamped to 0, as 16 was clamped to 11.
    TEAM_initmatch(0, -1);
    EXPECT_EQ(Team[0].playerCount, 0u);
}

TEST_F(Records, TheTableOfReciprocalsAndTheGoalEnds) {
    EXPECT_EQ(TBL_invtime[0], 0);
    // Entry n is 65536 / n rounded down: 65536 / 3 gives 21845 and 65536 / 179 gives 366. Entry 0
    // holds 0 in place of a division by zero.
    EXPECT_EQ(TBL_invtime[1], 65536);
    EXPECT_EQ(TBL_invtime[3], 21845);
    EXPECT_EQ(TBL_invtime[179], 366);
    // Side 0 defends -z: the +z goal is side 1's, attacked by side 0.
    EXPECT_EQ(TEAM_getgoalteamID(1), 0);
    EXPECT_EQ(TEAM_getgoalteamID(0), 1);
    // Of the three arguments only 1 gives side 0; -1 is treated like 0.
    EXPECT_EQ(TEAM_getgoalteamID(-1), 1);
}

TEST_F(Records, LookupsFindTheFirstMatchOrNobody) {
    // Database ids are 1000 * (side + 1) + slot, so 2004 is slot 4 of side 1. The same id asked of
    // side 0 finds nobody, because the search stays within one side.
    EXPECT_EQ(PLAYER_findPlayerFromDBID(1, 2004), player(1, 4));
    EXPECT_EQ(PLAYER_findPlayerFromDBID(0, 2004), nullptr);
    EXPECT_EQ(TEAM_findPlayerGivenRoster(0, 6), player(0, 6));
    EXPECT_EQ(TEAM_findPlayerGivenRoster(0, 12), nullptr);
    EXPECT_EQ(TEAM_findgoalie(1), player(1, 0));
    // The search goes by role 0. With the role changed he is not found, although he still stands
    // in roster slot 0.
    player(1, 0)->role = 1;
    EXPECT_EQ(TEAM_findgoalie(1), nullptr);
    EXPECT_EQ(TEAM_goaliepresent(1), 1);  // the line-up's field, not a search
}

TEST_F(Records, ResetKeepsAnInjuryOnlyOutsideAFullResetAndTheFirstPeriod) {
    const struct {
        bool position;
        int32_t full, period;
        bool ratings, injured;
    } cases[] = {
        {true, 0, 1, true, true},    // second period: still injured
        {true, 1, 1, true, false},   // a full reset heals
        {false, 0, 0, true, false},  // a new match heals
        {false, 0, 0, false, true},  // ... a player with ratings
    };
    const int32_t spot[3] = {320, 0, -640};
    // Counts the rows in which the reset wrote the acceleration again.
    int32_t updated = 0;
    for (const auto &c : cases) {
        PLAYER *p = player(0, 6);
        // Dirty the fields the reset must clear. Two of these flags have to go in every row
        // besides the wall flag, while the injury depends on the row.
        p->flags = PLAYERFLAG_INJURED | PLAYERFLAG_EXCLUDED | PLAYERFLAG_INWALL | PLAYERFLAG_WAITRESTART;
        p->injuryState = 5;
        p->energy = 0.0f;
        p->incapacitated = p->taskTimer = p->subCalled = p->controlHold = 9;
        // 0 is a marker: a later value of 0x4000 shows that the movement values were computed
        // again.
        p->actor->accel = 0;
        p->ratings = c.ratings ? ratings[0][6] : nullptr;
        GameTime.periodIndex = c.period;
        // Start a recognisable task, so that the reset's change to task 0 leaves 33 in prevTask.
        PLAYERTASK_setTask(p, 33, 0, 0, 0, 0);
        // Without a spot the reset takes the player's place in formation 8, the same formation the
        // expectation below asks for.
        PLAYER_reset(p, c.position ? spot : nullptr, 8, c.full);
        updated += p->actor->accel == 0x4000;
        const auto why = testing::Message() << c.position << c.full << c.period << c.ratings;
        EXPECT_EQ((p->flags & PLAYERFLAG_INJURED) != 0, c.injured) << why;
        EXPECT_EQ(p->injuryState, c.injured ? 5 : 0) << why;
        EXPECT_EQ(p->flags & ~PLAYERFLAG_INJURED, PLAYERFLAG_IMPORTANT | PLAYERFLAG_REEVALUATE) << why;
        EXPECT_EQ(p->energy, 100.0f) << why;
        EXPECT_EQ(p->incapacitated + p->taskTimer + p->subCalled + p->controlHold, 0) << why;
        EXPECT_EQ(p->passActionTick, -1000) << why;
        EXPECT_EQ(p->tacklePressTick, -1000) << why;
        EXPECT_EQ(p->task, 0) << why;
        EXPECT_EQ(p->prevTask, 33) << why;
        int32_t formation[3];
        FORMATION_getCurrFormPosition(8, p, formation, 0);
        // The position is kept twice, in the actor and in the player record. Checking x in one and
        // z in the other shows that both were written.
        EXPECT_EQ(p->actor->pos[0], c.position ? 320 : formation[0]) << why;
        EXPECT_EQ(p->pos[2], c.position ? -640 : formation[2]) << why;
    }
    // Only the full reset recomputed his movement values.
    EXPECT_EQ(updated, 1);
    // A null player must be accepted; getting past this call is the whole check.
    PLAYER_reset(nullptr, nullptr, 0, 1);
}

TEST_F(Records, APeriodStartPlacesThePlayersByPlayModeAndPeriod) {
    enum Where { UNMOVED, WALKON, FORMATION };
    const struct {
        // Read from the rows: mode 1 moves nobody and mode 3 goes to the formation whatever the
        // period. In mode 0 the type decides: 0 and 1 walk on, 2 and 3 start in formation.
        int32_t mode, index, type;
        Where where;
    } cases[] = {
        {0, 0, 0, WALKON},   {0, 1, 0, WALKON},    {0, 1, 1, WALKON},    {0, 1, 2, FORMATION},
        {0, 2, 2, FORMATION}, {0, 4, 3, FORMATION}, {3, 0, 0, FORMATION}, {3, 1, 0, FORMATION},
        {1, 0, 0, UNMOVED},  {1, 2, 2, UNMOVED},
    };
    for (const auto &c : cases) {
        PLAYER *p = player(1, 4);
        // A spot that is neither entrance nor formation place, so an unmoved player can be told
        // from a placed one.
        place(p, 77, 99);
        // Leave values from a previous period in the side's record, again for each row, since the
        // call clears them.
        Team[1].flags = 0x7;
        Team[1].lastMan = Team[1].passReceiver = p;
        Team[1].backPass = 1;
        OPTIONS_getCurrActiveOptions()->DerivedPlayMode = static_cast<int8_t>(c.mode);
        GameTime.periodIndex = c.index;
        GameTime.periodType = c.type;
        TEAM_inithalf(1, 0);
        const auto why = testing::Message() << c.mode << " " << c.index << " " << c.type;
        int32_t formation[3];
        FORMATION_getCurrFormPosition(c.mode == 3 ? 6 : 0, p, formation, 0);  // a shoot-out stands at its spots
        // The entrance is chosen by the end passed in, 0, and not by the side, 1.
        const int32_t x = c.where == UNMOVED ? 77 : c.where == WALKON ? Field.entrance[0][0] : formation[0];
        const int32_t z = c.where == UNMOVED ? 99 : c.where == WALKON ? Field.entrance[0][2] : formation[2];
        EXPECT_EQ(p->actor->pos[0], x) << why;
        EXPECT_EQ(p->actor->pos[2], z) << why;
        EXPECT_EQ(Team[1].end, 0) << why;
        EXPECT_EQ(Team[1].flags, 0u) << why;
        EXPECT_EQ(Team[1].lastMan, nullptr) << why;
        EXPECT_EQ(Team[1].passReceiver, nullptr) << why;
        EXPECT_EQ(Team[1].backPass, 0) << why;
        // Unlike the other player pointers the chaser is not emptied but set to slot 0.
        EXPECT_EQ(Team[1].chaser, player(1, 0)) << why;
    }
}

TEST_F(Records, DifficultyFollowsWhoIsHumanAndTheOption) {
    const struct {
        // With both sides human or both computer, one call sets both to level 2. Otherwise only
        // the side asked for is written. A human side's level falls as the option rises (3, 3, 2,
        // 1), and a computer side's against a human rises (0, then 2, then 3).
        int32_t human, otherHuman, option, level, otherLevel;
    } cases[] = {
        {0, 0, 0, 2, 2}, {1, 1, 3, 2, 2}, {1, 0, 0, 3, 9}, {1, 0, 1, 3, 9}, {1, 0, 2, 2, 9},
        {1, 0, 3, 1, 9}, {0, 1, 0, 0, 9}, {0, 1, 2, 2, 9}, {0, 1, 3, 3, 9},
    };
    for (const auto &c : cases) {
        Team[0].humanCount = c.human;
        Team[1].humanCount = c.otherHuman;
        // 9 is no level the rows expect to be set, so it marks a side the call left alone.
        Team[0].difficulty = Team[1].difficulty = 9;
        OPTIONS_getCurrActiveOptions()->DifficultyLevel = static_cast<int8_t>(c.option);
        TEAM_resetAttribValues(0);
        EXPECT_EQ(Team[0].difficulty, c.level) << c.human << c.otherHuman << c.option;
        EXPECT_EQ(Team[1].difficulty, c.otherLevel) << c.human << c.otherHuman << c.option;
    }
}

TEST_F(Records, HeightScaleByBuildClassAndOneForTheGoalkeeper) {
    const struct {
        int32_t slot;
        uint8_t build;
        // Scales are fixed point with 65536 as one: 63569 is 0.97, 68157 is 1.04 and 72089 is 1.1,
        // rounded down. Build 200 gives the same scale as 3, so a value beyond the last class is
        // held to it.
        int32_t scale;
    } cases[] = {{0, 0, 65536}, {0, 3, 65536}, {2, 0, 63569}, {2, 1, 65536}, {2, 2, 68157}, {2, 3, 72089}, {2, 200, 72089}};
    for (const auto &c : cases) {
        PLAYER *p = player(0, c.slot);
        p->stats->build = c.build;
        PLAYER_resetAttribValues(p);
        EXPECT_EQ(p->actor->heightScale, c.scale) << c.slot << " " << int(c.build);
    }
}

// Memory class 0 over a small block, so that the actors run out.
void smallRam(int32_t bytes) {
    // Read the base before the class is removed; it is still needed to free the block afterwards.
    void *heap = memclass[0]->heapbase;
    MEMCLASS_remove(0);
    free(heap);
    MEM_initadr(EEMAP_ptr(EEMAP_ramBase()), bytes);
}

TEST_F(Records, InitMemStopsAtTheFirstActorItCannotMakeAndPurgeFreesTheOthers) {
    // The fixture's actors go back first, while the memory class they came from still exists.
    TEAM_purge();
    world.stop();  // its memory goes with the small one below
    // Room for about five actors. How many fit depends on the allocator's own overhead, so the
    // test asks only for more than none and fewer than 22.
    smallRam(5 * static_cast<int32_t>(sizeof(ACTOR)) + 512);
    const int32_t free0 = MEM_totalunused(0);
    EXPECT_EQ(TEAM_initMem(), 0);
    // Side 0 then side 1 for each slot: the made ones come first in that order.
    int32_t made = 0;
    // Set at the first player without an actor; one with an actor after that would mean that the
    // loop went on past a failure.
    bool gap = false;
    for (int32_t i = 0; i < TEAM_PLAYERS; ++i)
        for (int32_t side = 0; side < 2; ++side) {
            const bool has = player(side, i)->actor != nullptr;
            EXPECT_FALSE(has && gap) << side << " " << i;
            gap = gap || !has;
            made += has;
        }
    EXPECT_GT(made, 0);
    EXPECT_LT(made, 22);
    // A failed call keeps the actors it made, and it is the purge that returns their memory, down
    // to the last byte counted in free0.
    EXPECT_LT(MEM_totalunused(0), free0);
    TEAM_purge();
    EXPECT_EQ(MEM_totalunused(0), free0);
    for (const PLAYER &p : MEM_Players) EXPECT_EQ(p.actor, nullptr);
    // Set the memory up anew and make the sides once more: the failed attempt must not stand in
    // the way of a later one.
    TESTRAM_init();
    ASSERT_EQ(TEAM_initMem(), 1);
}

}  // namespace
