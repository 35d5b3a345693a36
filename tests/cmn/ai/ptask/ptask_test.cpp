// The root-translation scale of a player's sequences.
#include "cmn/src/ai/ptask/ptask.h"

#include <gtest/gtest.h>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"

namespace {

TEST(TranslationScale, FollowsRatingSixForFlaggedSequencesOfTypeOne) {
    uint8_t ratings[13] = {};
    PLAYER player{};
    player.ratings = ratings;
    const struct {
        int32_t rating, type;
        uint32_t flags;
        bool player;
        int32_t scale;
    } cases[] = {
        {0, 1, 0x2, true, 0x10000},
        {15, 1, 0x2, true, 81920},     // 15 / 6 x 0.1 + 1.0 = 1.25
        {7, 1, 0x4000, true, 73181},   // 1.1166667, truncated
        {15, 2, 0x2, true, 0x10000},   // another sequence type
        {15, 1, 0x8075, true, 0x10000},  // no flag of 0x738A
        {15, 1, 0x2, false, 0x10000},  // the owner is not a player
    };
    for (const auto &c : cases) {
        ratings[6] = static_cast<uint8_t>(c.rating);
        EXPECT_EQ(PLAYER_determineTranslationScale(c.player ? &player : nullptr, c.type, c.flags), c.scale)
            << c.rating << " " << c.type << " " << c.flags;
    }
}

}  // namespace

namespace {

TEST(PlayerTasks, LeavingThePrescriptionTaskClearsThePlan) {
    static const int plan = 1;
    ACTOR actor{};
    PLAYER player{};
    player.actor = &actor;
    const struct {
        int32_t from, to;  // to -1: the task ends
        bool cleared;
        int32_t rateScale, task;
    } cases[] = {
        {55, 12, true, 0x8000, 12},
        {55, 55, false, 0x8000, 55},
        {12, 30, false, 0x8000, 30},
        {55, -1, true, 0x10000, 0},
        {12, -1, false, 0x8000, 0},
    };
    for (const auto &c : cases) {
        actor.prescription = &plan;
        actor.rateScale = 0x8000;
        player.task = c.from;
        if (c.to < 0) PLAYERTASK_end_task(&player);
        else PLAYERTASK_setTask(&player, c.to, 0, 0, 0, 0);
        EXPECT_EQ(actor.prescription == nullptr, c.cleared) << c.from << "->" << c.to;
        EXPECT_EQ(actor.rateScale, c.rateScale) << c.from << "->" << c.to;
        EXPECT_EQ(player.task, c.task) << c.from << "->" << c.to;
    }
}

}  // namespace
