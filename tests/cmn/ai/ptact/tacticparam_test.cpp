// The tactics rows: the stacking of the archive's members into the team and
// player rows, the option values, the choice of the row per decision and the
// option switches.
#include <gtest/gtest.h>

#include "cmn/src/ai/tact/manager.h"
#include "cmn/src/db/vzdbteam.h"
#include "tests/cmn/ai/ptact/tacticenv.h"
#include "tests/support/inibuilder.h"
#include "tests/support/printlines.h"
#include "tools/lib/demotactics.h"

namespace {

// Feeds small ini archives built in memory to TACTIC_loadImage and checks the team rows, player
// rows and option values that come out. Each stack is read in order: default.ini, then the style's
// file when no team file is present, otherwise the team's, then the player's own, a later file
// replacing just the keys it names. Rows are indexed by side and state, with the slot in front for
// players. The variable table outlives a stack, so a key that no later file sets keeps its earlier
// value. The last tests run the decision itself and the demo tactics through the same loader.
class TacticParam : public TacticEnv {
protected:
    // Every state's keys, each value unique: 10 x word + state.
    static std::string defaults() {
        INIBUILDER ini;
        // A key's place in this list fixes its tens digit, so reordering the list changes the
        // numbers the tests expect: CPU_LOBPASS_PERCENT is the seventh, hence 60 + state, and 62
        // in NORMAL, which is state 2.
        const char *keys[] = {"CPU_DRIBBLE_PERCENT", "CPU_PASS_PERCENT", "CPU_SPRINTDRIBBLE_PERCENT",
                              "CPU_DRIBBLE_SAFE_PERCENT", "CPU_SHOT_DIST", "CPU_SHOT_ANGLE", "CPU_LOBPASS_PERCENT",
                              "CPU_THROUGHPASS_PERCENT", "CPU_CLEARANCE_PERCENT", "CPU_GROUNDPASS_SAFE_PERCENT"};
        for (int32_t s = 0; s < TACTIC_STATES; ++s) {
            ini.section(TACTIC_stateNames[s]);
            for (int32_t k = 0; k < 10; ++k) ini.key(keys[k], 10 * k + s);
        }
        // The option values belong to no state, so they go under the unnamed section.
        return ini.section("").key("MAX_OPTION_VALUE", 1000).key("OPTION_VALUE_CLEARRANCE", 7).text();
    }
    // The tuning id selects the team file, so with the default 1318 a member named tm1318.ini is
    // the one that applies.
    void load(const std::vector<BIGMEMBER> &members, int32_t side = 0, int32_t tuningId = 1318) {
        const std::vector<uint8_t> image = archive(members);
        TACTIC_loadImage(image.data(), static_cast<int32_t>(image.size()), side, tuningId);
    }
};

// From 100 up the result is value x percent / 100: 250 at 40 gives 100. Below that, negative
// values included, it is the percentage itself, so 99 gives 40 and not 39, and -40 at 30 gives 30.
TEST_F(TacticParam, WeightKeepsSmallValuesAtThePercentage) {
    const struct {
        int32_t value, percent, expected;
    } cases[] = {{100, 40, 40}, {99, 40, 40}, {250, 40, 100}, {5000, 30, 1500}, {-40, 30, 30}};
    for (const auto &c : cases) EXPECT_EQ(TACTIC_weightASP(c.value, c.percent), c.expected) << c.value;
}

TEST_F(TacticParam, StyleWithoutTeamFileStacksDefaultThenStyle) {
    Team[0].sheet.lineup1 = 2;  // long ball
    load({member("default.ini", defaults()),
          member("longball.ini", INIBUILDER().section("NORMAL").key("CPU_LOBPASS_PERCENT", 55).text()),
          member("pass.ini", INIBUILDER().section("NORMAL").key("CPU_PASS_PERCENT", 99).text())});
    const TACTICASP &normal = gTeamASP[0][TACTIC_NORMAL];
    EXPECT_EQ(normal.lobPassPercent, 55);
    // 12 is the default's 10 + state 2; 99 here would mean that the file of a style the team does
    // not play had been read.
    EXPECT_EQ(normal.passPercent, 12);  // not the passing style's
    EXPECT_EQ(normal.dribblePercent, 2);
    // The derived words.
    EXPECT_EQ(normal.shotPercent, 100 - 2 - 12);
    EXPECT_EQ(normal.normalDribblePercent, 100 - 22);
    EXPECT_EQ(normal.forwardDribblePercent, 100 - 32);
    // The remainder is not clamped at 0: through passes 72, lobs 55 and clearances 82 leave -109.
    EXPECT_EQ(normal.groundPassPercent, 100 - 72 - 55 - 82);
    EXPECT_EQ(normal.forwardGroundPassPercent, 100 - 92);
    EXPECT_EQ(normal.ownerId, 1318);
    // The style file has only a NORMAL section, so state 0 keeps the default's 60 + 0.
    EXPECT_EQ(gTeamASP[0][0].lobPassPercent, 60);
    // A player without a file of his own still gets the full stack, the style's key included.
    EXPECT_EQ(gPlayerASP[3][0][TACTIC_NORMAL].lobPassPercent, 55);
}

TEST_F(TacticParam, PlayerFileOverridesOnlyItsKey) {
    const int32_t id = player(0, 4)->dbId;
    load({member("default.ini", defaults()),
          member("tm1318.ini", INIBUILDER().section("ATTACK").key("CPU_SHOT_DIST", 77).text()),
          member("pl" + std::to_string(id) + ".ini", INIBUILDER().section("NORMAL").key("CPU_PASS_PERCENT", 64).text())});
    const TACTICASP &mine = gPlayerASP[4][0][TACTIC_NORMAL];
    EXPECT_EQ(mine.passPercent, 64);
    // The derived words are worked out again from the player's own keys: his shot share is 34,
    // where the team's is 86.
    EXPECT_EQ(mine.shotPercent, 100 - 2 - 64);
    EXPECT_EQ(mine.ownerId, id);
    for (int32_t s = 0; s < TACTIC_STATES; ++s) {
        const TACTICASP &p = gPlayerASP[4][0][s], &t = gTeamASP[0][s];
        // State 3 is the ATTACK section, so the team file's 77 reaches the player's row too; the
        // other states keep the default's 40 + state.
        EXPECT_EQ(p.shotDist, s == 3 ? 77 : 40 + s) << s;
        EXPECT_EQ(p.lobPassPercent, t.lobPassPercent) << s;
        // NORMAL is left out because the player's file changes this key there.
        if (s != TACTIC_NORMAL) { EXPECT_EQ(p.passPercent, t.passPercent) << s; }
        // The next player's stack starts again from default.
        EXPECT_EQ(gPlayerASP[5][0][s].passPercent, 10 + s) << s;
    }
}

TEST_F(TacticParam, OptionValuesComeFromTheLastPlayersStack) {
    const auto pl = [](int32_t slot) { return "pl" + std::to_string(player(0, slot)->dbId) + ".ini"; };
    // Set away from normal before the load, so that the reset checked at the end is visible.
    gCurrAttackBias[0] = BIAS_DESPERATE;
    // Slot 3 sets both keys and slot 10 only the maximum. The later 777 therefore replaces 500,
    // while the cross value 5 survives into slot 10's stack because default.ini does not name that
    // key.
    load({member("default.ini", defaults()), member(pl(3), "OPTION_VALUE_CROSS=5\nMAX_OPTION_VALUE=500\n"),
          member(pl(10), "MAX_OPTION_VALUE=777\n")});
    TACTIC_readOptionValues(0);
    EXPECT_EQ(gTeamTOV[0].v[TOV_MAX_OPTION_VALUE], 777);
    // A key no later file sets stays in the table.
    EXPECT_EQ(gTeamTOV[0].v[TOV_CROSS], 5);
    EXPECT_EQ(gTeamTOV[0].v[TOV_CLEARANCE], 7);
    EXPECT_EQ(gTeamTOV[0].v[11], 0);
    EXPECT_EQ(gTeamTOV[0].v[12], 0);
    EXPECT_EQ(gTOV, &gTeamTOV[0]);
    EXPECT_EQ(gCurrAttackDirection[0], 3);
    EXPECT_EQ(gCurrAttackBias[0], BIAS_NORMAL);  // the side's manager starts again
}

TEST_F(TacticParam, AliasTeamsUseTheTeamNamedInTheirRecord) {
    VZDBTEAM record{};
    record.referenceId = 1401;
    FEteaminfo[1].team = &record;
    // 6001 and 6002 take the record's reference id 1401; 6003 and an ordinary id such as 1335 come
    // back unchanged although the same record is attached.
    for (int32_t id : {6001, 6002, 6003, 1335}) {
        Team[1].dbTeamId = id;
        EXPECT_EQ(TACTIC_tuningId(1), id == 6001 || id == 6002 ? 1401 : id) << id;
    }
}

TEST_F(TacticParam, AbsentMembersAreSkippedSilentlyAMemberOutsideTheImageWithAWarning) {
    PRINTLINES_start();
    load({member("default.ini", defaults())});
    EXPECT_TRUE(PRINTLINES_starting("TACTIC").empty());
    EXPECT_EQ(gTeamASP[0][TACTIC_NORMAL].passPercent, 12);
    // No key at all: every percentage 0, the derived words 100.
    VAR_purge();
    // The first load left its values in the variable table. Without a fresh table the skipped
    // member would go unnoticed, because the old 12 would still be read below.
    ASSERT_NE(VAR_initAt(100, varMemory, sizeof varMemory), nullptr);
    std::vector<uint8_t> image = archive({member("default.ini", defaults())});
    image[20] = 0x7F;  // the member's size, past the image
    PRINTLINES_start();
    TACTIC_loadImage(image.data(), static_cast<int32_t>(image.size()), 0, 1318);
    EXPECT_EQ(PRINTLINES_starting("TACTIC: default.ini").size(), 12u);  // the team and each player's stack
    EXPECT_EQ(gTeamASP[0][TACTIC_NORMAL].passPercent, 0);
    EXPECT_EQ(gTeamASP[0][TACTIC_NORMAL].shotPercent, 100);
    EXPECT_EQ(gTeamASP[0][TACTIC_NORMAL].groundPassPercent, 100);
}

TEST_F(TacticParam, ASubstitutePlaysTheTeamRowOfTheCurrentState) {
    load({member("default.ini", defaults()),
          member("pl" + std::to_string(player(0, 4)->dbId) + ".ini", "[NORMAL]\nCPU_PASS_PERCENT=64\n")});
    PLAYER *sub = player(0, 4);
    // The id changes only after the load, so slot 4's row was filled for a different player and no
    // longer matches the one now in the slot.
    sub->dbId = 4242;
    gCurrAttackBias[0] = 3;
    TACTIC_initParameters(sub, 0);
    // gASP still points into the slot's own row, for state 3, but that row now carries the team's
    // owner id 1318: the team row has taken its place.
    EXPECT_EQ(gASP, &gPlayerASP[4][0][3]);
    EXPECT_EQ(gASP->ownerId, 1318);
    EXPECT_EQ(gASP->shotDist, gTeamASP[0][3].shotDist);
    // The player who was loaded keeps his own row.
    gCurrAttackBias[0] = 2;
    PLAYER *own = player(0, 5);
    TACTIC_initParameters(own, 0);
    // This player has no file either, yet his row carries his own id from the load, which is what
    // sets him apart from the substitute.
    EXPECT_EQ(gASP->ownerId, own->dbId);
    EXPECT_EQ(gTOV, &gTeamTOV[0]);
}

TEST_F(TacticParam, SwitchesAreCreatedAtZeroAndTheTuningAidAtMinusOne) {
    PLAYER *p = player(0, 9);
    p->task = 0;
    // A reload of the side's tactics would put this back to BIAS_NORMAL, so it serves below as the
    // sign that none took place.
    gCurrAttackBias[0] = BIAS_DESPERATE;
    TACTIC_findOptions(p, gOptionList);
    // Each phase looks at its own families and creates just their switches, so all the phases must
    // run before the eight names can be checked.
    gTacticArea = 1;
    TACTIC_findOptions(p, gOptionList);
    gTacticArea = 2;
    TACTIC_findOptions(p, gOptionList);
    for (const char *k : {"CPULOBPASS", "CPUTHROUGHPASSES", "CPUCLEARANCE", "CPUSHOTS", "CPUCROSS", "CPUWALLPASS",
                          "CPUKEEPAWAY", "CPUDRIBBLE"}) {
        // Existence is checked before the value is read, so the read itself cannot be what creates
        // the switch.
        EXPECT_TRUE(VAR_exists(k)) << k;
        EXPECT_EQ(VAR_getInt(k), 0) << k;
    }
    TACTIC_doBestKick(p, 1, 5);
    EXPECT_EQ(VAR_getInt("INIVADER_CONTROL_TEAM"), -1);
    // So side 0's tactics are not reloaded inside its decisions.
    EXPECT_EQ(gCurrAttackBias[0], BIAS_DESPERATE);
    // A bound switch follows the variable.
    VAR_setInt("CPUDRIBBLE", 1);
    // The phase is set again because the decision above may have moved it; the dribbles belong to
    // phase 2.
    gTacticArea = 2;
    EXPECT_EQ(TACTIC_findOptions(p, gOptionList), 1);
}

// Every style's stack leaves each family a share of at least 0: a share
// below 0 turns every option of its family into less than nothing.
TEST_F(TacticParam, TheDemoTacticsLeaveEveryFamilyAShareInEveryStyle) {
    for (uint8_t style = 0; style <= 3; ++style) {
        Team[0].sheet.lineup1 = style;
        load(DEMOTACTICS_members(), 0, 1318);
        for (int32_t s = 0; s < TACTIC_STATES; ++s) {
            const TACTICASP &t = gTeamASP[0][s];
            // The shot and ground-pass shares are remainders from 100, so they fall below 0 as
            // soon as the percentages they are taken from add up to more than 100.
            for (int32_t share : {t.dribblePercent, t.passPercent, t.shotPercent, t.lobPassPercent,
                                  t.throughPassPercent, t.clearancePercent, t.groundPassPercent})
                EXPECT_GE(share, 0) << "style " << int(style) << " state " << s;
        }
    }
}

TEST_F(TacticParam, TheDemoTacticsHoldEveryKeyAndStackForTheDemoPlayer) {
    // Must come before the load, which picks a player's file by the id he has at that moment.
    player(0, 0)->dbId = DEMOTACTICS_PLAYER;
    Team[0].sheet.lineup1 = 3;  // dribbling
    PRINTLINES_start();
    load(DEMOTACTICS_members(), 0, 1318);
    EXPECT_TRUE(PRINTLINES_starting("TACTIC").empty());
    // Some words have no key, and their entry in the table is null.
    for (int32_t w = 0; w < TOV_WORDS; ++w)
        if (TACTIC_tovKeys[w]) { EXPECT_TRUE(VAR_exists(TACTIC_tovKeys[w])) << TACTIC_tovKeys[w]; }
    for (int32_t s = 0; s < TACTIC_STATES; ++s) {
        const TACTICASP &t = gTeamASP[0][s];
        EXPECT_GT(t.dribblePercent, 0) << s;
        EXPECT_GE(t.shotPercent, 0) << s;
        EXPECT_GE(t.groundPassPercent, 0) << s;
    }
    // The style moves the normal state; the player's file one key of it.
    EXPECT_EQ(gTeamASP[0][TACTIC_NORMAL].dribblePercent, 55);
    const TACTICASP &own = gPlayerASP[0][0][TACTIC_NORMAL], &team = gTeamASP[0][TACTIC_NORMAL];
    EXPECT_EQ(own.passPercent, 50);
    // Shows that the 50 comes from the player's file and not from the team's stack. The shot share
    // is not compared below, since it is derived from the pass share and differs with it.
    EXPECT_NE(team.passPercent, 50);
    EXPECT_EQ(own.dribblePercent, team.dribblePercent);
    EXPECT_EQ(own.shotDist, team.shotDist);
}

}  // namespace
