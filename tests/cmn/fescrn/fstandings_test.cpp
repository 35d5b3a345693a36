// The standings screen: its line, group-name, tree-mark and first-scroll
// rules, then the screen over a running demo season (the league table
// with the user's row, the highlight, the season tabs, the continuation
// gate and the tree of a cup stage).
#include <gtest/gtest.h>

#include <string>

#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/fetm.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/objects/feotree.h"
#include "cmn/src/fescrn/fstandings.h"
#include "cmn/src/fescrn/scrtab.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/tm/tourn/tminfo.h"
#include "tests/cmn/fescrn/fecompseason.h"

namespace {

const uint16_t *U(const char16_t *s) { return reinterpret_cast<const uint16_t *>(s); }

std::string plainText(const uint16_t *s) {
    std::string out;
    for (; s && *s; ++s) out += static_cast<char>(*s);
    return out;
}

TEST(StandingsRules, TableLines) {
    TMSTANDINGSROW row{};
    row.played = 9;
    row.won = 5;
    row.drawn = 3;
    row.lost = 1;
    row.goalsFor = 17;
    row.goalsAgainst = 8;
    row.points = 18;
    const struct {
        bool ladder;
        int32_t colour;
        const char *line;
    } rows[] = {
        {false, -1, "3;Lakeside;9;5;3;1;17;8;18"},
        {true, -1, "3;Lakeside;9;5;3;1;17;8"},
        {false, 6, "{c6}3;{c6}Lakeside;{c6}9;{c6}5;{c6}3;{c6}1;{c6}17;{c6}8;{c6}18"},
        {true, 2, "{c2}3;{c2}Lakeside;{c2}9;{c2}5;{c2}3;{c2}1;{c2}17;{c2}8"},
    };
    uint16_t line[256];
    for (const auto &r : rows) {
        STAND_formatRow(line, 256, 3, U(u"Lakeside"), row, r.ladder, r.colour);
        EXPECT_EQ(plainText(line), r.line) << r.ladder << " " << r.colour;
    }
    // A 70-character name is printed as its first 60.
    std::u16string longName(70, u'n');
    STAND_formatRow(line, 256, 1, reinterpret_cast<const uint16_t *>(longName.c_str()), row, false, -1);
    EXPECT_EQ(plainText(line), "1;" + std::string(60, 'n') + ";9;5;3;1;17;8;18");
    // A row buffer too small for the line is cut, never overrun.
    uint16_t small[12];
    small[11] = 0xBEEF;
    STAND_formatRow(small, 11, 1, reinterpret_cast<const uint16_t *>(longName.c_str()), row, false, 6);
    EXPECT_EQ(plainText(small).size(), 10u);
    EXPECT_EQ(small[11], 0xBEEF);
}

// Marks and shoot-out goals of both sides by stage type, winner and kind.
TEST(StandingsRules, TreeMarks) {
    const struct {
        int32_t stageType, winner, kind;
        int32_t home, away, homeGoals, awayGoals;
    } rows[] = {
        {4, 0, 1, 1, 0, 4, 3},  {4, 1, 1, 0, 1, 4, 3},  {4, 0, 2, 2, 2, 4, 3},  {4, 1, 0, 0, 0, 4, 3},
        {4, -1, 2, 0, 0, 0, 0}, {5, 1, 2, 0, 2, 4, 3},  {5, 0, 1, 1, 0, 4, 3},  {5, -1, 1, 0, 0, 0, 0},
        {1, 0, 2, 0, 0, 4, 3},
    };
    for (const auto &r : rows) {
        TMSTANDINGSTIE tie{};
        tie.winner = static_cast<int8_t>(r.winner);
        tie.resultKind = static_cast<uint8_t>(r.kind);
        tie.homePens = 4;
        tie.awayPens = 3;
        const STANDTREEMARKS m = STAND_treeMarks(r.stageType, tie);
        EXPECT_EQ(m.homeMark, r.home) << r.stageType << " " << r.winner << " " << r.kind;
        EXPECT_EQ(m.awayMark, r.away) << r.stageType << " " << r.winner << " " << r.kind;
        EXPECT_EQ(m.homeGoals, r.homeGoals) << r.stageType << " " << r.winner << " " << r.kind;
        EXPECT_EQ(m.awayGoals, r.awayGoals) << r.stageType << " " << r.winner << " " << r.kind;
    }
}

// The first scroll of the tree: view 400 x 300 over cells of 160 x 40.
TEST(StandingsRules, TreeFirstScroll) {
    const struct {
        int32_t finalKO;
        float viewHeight, pitchV, finalY;
        int32_t stages, stage, bracket;
        int32_t x, y;
    } rows[] = {
        // Columns 400 / 160 = 2.5 rounds to 3; rows 300 / 40 = 7.5 to 8.
        {0, 300, 40, 0, 4, 0, 0, 0, 0},     {0, 300, 40, 0, 4, 3, 0, 160, 0},
        {0, 300, 40, 0, 4, 4, 4, 320, 0},  {0, 300, 40, 0, 4, 0, 5, 0, 189},
        {0, 100, 40, 0, 4, 0, 4, 0, 120},  // rows 2.5 rounds to 3: y = 40 x (4 - 1)
        // Final knock-out: the final cell near the top gives y < 0, sent as 0.
        {1, 300, 40, 20, 4, 0, 0, 480, 0}, {1, 300, 40, 400, 4, 0, 0, 480, 250},
    };
    for (const auto &r : rows) {
        STANDTREEVIEW v{};
        v.finalKnockOut = r.finalKO;
        v.viewWidth = 400;
        v.viewHeight = r.viewHeight;
        v.pitchH = 160;
        v.pitchV = r.pitchV;
        v.finalCellY = r.finalY;
        v.extentX = 800;
        v.extentY = 600;
        int32_t x = -1, y = -1;
        STAND_scrollTarget(v, r.stages, r.stage, r.bracket, &x, &y);
        EXPECT_EQ(x, r.x) << r.finalKO << " " << r.stage << " " << r.bracket;
        EXPECT_EQ(y, r.y) << r.finalKO << " " << r.stage << " " << r.bracket;
    }
    // Past the tree's extent the offset stops at its edge.
    STANDTREEVIEW v{1, 400, 300, 160, 40, 2000, 100, 50};
    int32_t x = 0, y = 0;
    STAND_scrollTarget(v, 8, 0, 0, &x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    const struct {
        float v;
        int32_t r;
    } rounding[] = {{2.5f, 3}, {2.49f, 2}, {-2.5f, -3}, {-0.4f, 0}, {7.5f, 8}};
    for (const auto &r : rounding) EXPECT_EQ(STAND_round(r.v), r.r) << r.v;
}

class Standings : public CompetitionScreens {
protected:
    // The standings from the central hub.
    void openStandings() {
        fe.send(10016);
        fe.run(3);
        ASSERT_EQ(FEMODE_getActiveScreenID(), 24);
    }
};

// Group names: the sixteen group strings, then numbered names; game mode
// 18 has three names of its own.
TEST_F(Standings, GroupNames) {
    fe.boot();
    const std::string group = plainText(LANGUAGE_getString(STAND_GROUPWORD));
    const struct {
        int32_t mode, table;
        std::string name;
    } rows[] = {
        {13, 0, plainText(LANGUAGE_getString(5273))}, {13, 8, plainText(LANGUAGE_getString(5305))},
        {13, 15, plainText(LANGUAGE_getString(5319))}, {13, 16, group + " 17"},
        {13, 19, group + " 20"},                       {13, 31, group + " 32"},
        {18, 0, plainText(LANGUAGE_getString(6602))}, {18, 1, plainText(LANGUAGE_getString(6604))},
        {18, 2, plainText(LANGUAGE_getString(6603))}, {18, 3, group + " 4"},
    };
    for (const auto &r : rows) EXPECT_EQ(plainText(STAND_groupName(r.mode, r.table)), r.name) << r.mode << " " << r.table;
    EXPECT_EQ(plainText(LANGUAGE_getString(5305)), "GROUP I");
}

// The league table of the season's first stage: one table, so no group
// list; ten rows in a list of nine, so the scroll bar takes the highlight;
// the user's row coloured on every field; the season's tabs open on the
// league; back goes on (no stage change), forward only sounds.
TEST_F(Standings, TheLeagueTable) {
    startSeason();
    openStandings();
    EXPECT_EQ(standingsFormat, 0);
    for (const char *id : {"GRUP", "ARL2", "ARR2", "TBR2", "PLOF", "AR01", "AR04"})
        EXPECT_TRUE(hidden(FEOBJ_strToID(id))) << id;
    EXPECT_FALSE(hidden(FE_ID("LST1")));
    EXPECT_TRUE(FEOBJ_findObj(screen(), FE_ID("GRUP"))->flags & FEOBJ_DISABLED);
    TMSTANDINGSINFO record{};
    int32_t comp = 0, stage = 0;
    TOURN_getCompetitionStage(&comp, &stage);
    ASSERT_EQ(TOURN_getStandingsInfo(&record, 0, 0), 0);
    ASSERT_EQ(record.tableCount, 1);
    ASSERT_EQ(record.rowCounts[0], LEAGUESIZE);
    ASSERT_EQ(FEOBJ_sendMessage(object(FE_ID("LST1")), 1008, 0, 0), LEAGUESIZE);
    int32_t userRow = -1;
    for (int32_t r = 0; r < LEAGUESIZE; ++r) {
        const TMSTANDINGSROW &row = record.tables[0][r];
        VZDBTEAM team{};
        ASSERT_TRUE(VZDB_readTeam(&team, row.teamId, 0));
        uint16_t line[256];
        const int32_t colour = row.user ? list(FE_ID("LST1"))->currentColour : -1;
        STAND_formatRow(line, 256, r + 1, team.longName, row, false, colour);
        EXPECT_EQ(item(FE_ID("LST1"), r), plainText(line)) << r;
        if (row.user) userRow = r;
    }
    ASSERT_GE(userRow, 0);
    EXPECT_EQ(item(FE_ID("LST1"), userRow).rfind("{c", 0), 0u);
    EXPECT_EQ(teamHiliteIndex, userRow);
    // Nine rows shown of ten: the table scrolls.
    ASSERT_EQ(FEOBJ_sendMessage(object(FE_ID("LST1")), 1006, 0, 0), 9);
    ASSERT_NE(FESCREEN_getHilitedObject(), nullptr);
    EXPECT_EQ(FESCREEN_getHilitedObject()->id, FE_ID("SBR1"));
    EXPECT_EQ(finalLBH, 0);
    // The league mode's tabs, tab 0 showing the league: three, as the
    // continental draw is still pending before the first match.
    EXPECT_EQ(useTabs, 1);
    EXPECT_EQ(tabGetVisible(), 0);
    EXPECT_EQ(curCompetitionType, 1);
    EXPECT_EQ(maskEFA, 1);
    EXPECT_EQ(plainText(tabGetTitle(2)), plainText(LANGUAGE_getString(6063)));
    EXPECT_EQ(plainText(tabGetTitle(3)), "");
    tabSetVisible(screen(), 3);
    EXPECT_EQ(tabGetVisible(), 0);
    // Forward is refused with sound 10; back returns to the central hub.
    EXPECT_EQ(gCanGoForward, 0);
    CALLLOG_clear();
    FESCREEN_messageProc(screen(), FESMSG_FORWARD, 0, 0);
    fe.run(2);
    EXPECT_EQ(FEMODE_getActiveScreenID(), 24);
    EXPECT_FALSE(fe.calls("FEOSND_play(0,10,2)").empty());
    FESCREEN_messageProc(screen(), FESMSG_BACK, 0, 0);
    fe.run(3);
    EXPECT_EQ(FEMODE_getActiveScreenID(), 23);
}

// Right after a stage change the gate turns: forward goes on and back only
// sounds.  The cup's tab shows its knock-out tree: a column per round,
// the ties of the rounds played so far.
TEST_F(Standings, TheGateAfterAStageChangeAndTheCupTree) {
    startSeason();
    openStandings();
    gSeason.comp.stageChange = 1;
    FESCREEN_messageProc(screen(), FESMSG_MODESPECIFICS, 0, 0);
    EXPECT_EQ(gCanGoForward, 1);
    const size_t before = fe.calls("FEOSND_play(0,10,2)").size();
    FESCREEN_messageProc(screen(), FESMSG_BACK, 0, 0);
    fe.run(1);
    EXPECT_EQ(fe.calls("FEOSND_play(0,10,2)").size(), before + 1);
    EXPECT_EQ(FEMODE_getActiveScreenID(), 24);
    gSeason.comp.stageChange = 0;

    // On through the season until the cup has played a round.
    for (int32_t guard = 0; guard < 400; ++guard) {
        TMGLOBALSTATUS status{};
        TOURN_getGlobalStatus(&status);
        if (status.seasonComplete || status.comps[1].currentStage >= 1) break;
        TOURN_simulateUserMatch();
        FETM_tournamentUpdate(0);
    }
    // The demo's cup keeps no knock-out index: list its ties as one.
    TMPLAYOFF &index = gSeason.comp.playoffs[1];
    if (index.groupCount == 0)
        for (const TMGROUP *g = gSeason.comp.groups; g; g = g->next)
            if (g->competition == 1 && g->type == TMGT_KNOCKOUT && index.groupCount < TOURN_PLAYOFFGROUPS)
                index.groupIds[index.groupCount++] = g->id;
    FESCREEN_messageProc(screen(), FESMSG_MODESPECIFICS, 0, 0);
    tabSetVisible(screen(), 1);
    EXPECT_EQ(curCompetitionType, 2);
    ASSERT_EQ(standingsFormat, 1);
    EXPECT_TRUE(hidden(FE_ID("LST1")));
    EXPECT_TRUE(hidden(FE_ID("GRUP")));
    EXPECT_FALSE(hidden(FE_ID("PLOF")));
    ASSERT_NE(FESCREEN_getHilitedObject(), nullptr);
    EXPECT_EQ(FESCREEN_getHilitedObject()->id, FE_ID("VIRT"));
    int32_t comp = 0, stage = 0;
    TOURN_getCompetitionStage(&comp, &stage);
    EXPECT_EQ(comp, 1);
    TMSTANDINGSINFO record{};
    ASSERT_EQ(TOURN_getStandingsInfo(&record, comp, stage), 0);
    ASSERT_EQ(record.stageType, 4);
    ASSERT_GE(record.roundCount, 2);
    const auto *tree = reinterpret_cast<const FEOBJ_TREE *>(object(FE_ID("PLOF")));
    EXPECT_EQ(static_cast<int32_t>(tree->groups.count), record.roundCount);
    EXPECT_EQ(maxStage, record.roundCount);
    int32_t column = 0, tie = 0;
    for (const FEOTREEGROUP *g = tree->groups.first; g; g = g->next, ++column) {
        if (column > record.currentRound) {
            EXPECT_EQ(g->count, 0u) << column;
            continue;
        }
        EXPECT_EQ(static_cast<int32_t>(g->count), record.tiesPerRound[column]) << column;
        for (const FEOTREEBRACKET *b = g->first; b; b = b->next, ++tie) {
            const TMSTANDINGSTIE &t = record.ties[tie];
            EXPECT_EQ(b->home.teamId, t.homeTeam);
            EXPECT_EQ(b->away.teamId, t.awayTeam);
            EXPECT_EQ(b->home.legs, t.legs);
            EXPECT_EQ(b->home.scores[0], t.legGoals[0][0]);
            EXPECT_EQ(b->away.scores[0], t.legGoals[0][1]);
            VZDBTEAM team{};
            // The short name, or the abbreviation where it is wider than
            // the tree's name column.
            if (t.homeTeam && VZDB_readTeam(&team, t.homeTeam, 0)) {
                const int32_t font = FER_getFont();
                FER_setFont(tree->font);
                float width = 0;
                FER_getTextRect(team.mediumName, nullptr, nullptr, &width, nullptr);
                FER_setFont(font);
                const uint16_t *name = width > tree->nameWidth ? team.shortName : team.mediumName;
                EXPECT_EQ(plainText(b->home.name), "{c0}" + plainText(name)) << tie;
            }
        }
    }
    // In game mode 19 a two-leg tie shows its second leg the other way
    // round.
    const uint8_t mode = gSeason.gameMode;
    gSeason.gameMode = 19;
    _buildPlayoffTree(screen());
    gSeason.gameMode = mode;
    tie = 0;
    for (const FEOTREEGROUP *g = tree->groups.first; g; g = g->next)
        for (const FEOTREEBRACKET *b = g->first; b; b = b->next, ++tie) {
            const TMSTANDINGSTIE &t = record.ties[tie];
            const bool swapped = t.legs == 2;
            EXPECT_EQ(b->home.scores[1], t.legGoals[1][swapped ? 1 : 0]) << tie;
            EXPECT_EQ(b->away.scores[1], t.legGoals[1][swapped ? 0 : 1]) << tie;
            EXPECT_EQ(b->home.scores[0], t.legGoals[0][0]) << tie;
        }
    EXPECT_GT(tree->nameWidth, 0.0f);
    EXPECT_GT(tie, 0);
    // The first scroll stays inside the tree.
    EXPECT_GE(tree->scrollX, 0.0f);
    EXPECT_GE(tree->scrollY, 0.0f);
}

}  // namespace
