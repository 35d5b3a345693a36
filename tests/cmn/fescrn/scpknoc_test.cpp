// The knock-out screen over a running demo season: the tree of standings
// records of each stage type (size, cells, no marks, the competition's user
// flags, blank and missing teams), the league stage's empty tree through
// the screen's own path, and the messages (back goes on, forward only
// sounds).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/fescrn/scpknoc.h"
#include "tests/cmn/fescrn/fecompseason.h"

namespace {

enum : uint16_t { CLUB = 1501, BLANK = 1998, NOTEAM = 0xFFFF };

class KnockOut : public CompetitionScreens {
protected:
    void open() {
        fe.send(FEMODE_SCREEN, nullptr, 25);
        fe.run(3);
        ASSERT_EQ(FEMODE_getActiveScreenID(), 25);
    }
    static const FEOBJ_TREE *tree() { return reinterpret_cast<const FEOBJ_TREE *>(object(FE_ID("PLOF"))); }
    // The cell text of a team: the short name, or the abbreviation where
    // the short name is wider than the tree's name column.
    static std::string cell(uint16_t id) {
        if (id == BLANK) return " ";
        if (id == NOTEAM) return "";
        VZDBTEAM team{};
        VZDB_readTeam(&team, id, 0);
        const int32_t font = FER_getFont();
        FER_setFont(tree()->font);
        float width = 0;
        FER_getTextRect(team.mediumName, nullptr, nullptr, &width, nullptr);
        FER_setFont(font);
        return "{c0}" + plain(width > tree()->nameWidth ? team.shortName : team.mediumName);
    }
    static TMSTANDINGSTIE tie(uint16_t home, uint16_t away, uint8_t legs) {
        TMSTANDINGSTIE t{};
        t.legs = legs;
        t.homeTeam = home, t.awayTeam = away;
        t.legGoals[0][0] = 2, t.legGoals[0][1] = 1;
        t.legGoals[1][0] = 0, t.legGoals[1][1] = 3;
        t.winner = 1;
        t.resultKind = 2;  // decided on penalties
        t.homePens = 4, t.awayPens = 5;
        t.homeIsUser = 1;  // the record's flag: not what this screen shows
        return t;
    }
};

// Trees by stage type: a 16-team cup part-way through, pairs shown as
// tables, a league stage; cells without marks or shoot-out goals, the user
// flags asked of the competition.
TEST_F(KnockOut, TreesByStageType) {
    startSeason();
    open();
    gSeason.comp.userTeamIds[0] = CLUB + 3;
    gSeason.comp.userTeamCount = 1;
    auto *record = new TMSTANDINGSINFO;
    struct EXPECTSIDE {
        uint16_t team;
        int32_t legs;
    };
    const struct {
        const char *what;
        uint8_t stageType, rounds, currentRound;
        int32_t stages, brackets;
        std::vector<int32_t> perColumn;
    } rows[] = {
        {"cup at round 2", 4, 4, 2, 4, 2, {8, 4, 2, 0}},
        {"cup before its first round", 4, 4, 0, 4, 8, {8, 0, 0, 0}},
        {"pairs as tables", 5, 0, 0, 1, 3, {3}},
        {"league", 2, 0, 0, 0, 0, {}},
    };
    for (const auto &r : rows) {
        std::memset(record, 0, sizeof *record);
        record->stageType = r.stageType;
        std::vector<std::pair<uint16_t, uint16_t>> sides;
        std::vector<int32_t> legs;
        if (r.stageType == 4) {
            record->roundCount = r.rounds;
            record->currentRound = r.currentRound;
            const uint8_t perRound[] = {8, 4, 2, 1};
            for (int32_t round = 0; round < 4; ++round) record->tiesPerRound[round] = perRound[round];
            for (int32_t i = 0; i < 15; ++i) {
                const uint16_t home = static_cast<uint16_t>(CLUB + 2 * (i % 8));
                const uint16_t away = i == 9 ? static_cast<uint16_t>(BLANK) : i == 10 ? static_cast<uint16_t>(NOTEAM) : static_cast<uint16_t>(home + 1);
                record->ties[i] = tie(home, away, static_cast<uint8_t>(i < 8 ? 2 : 1));
            }
            record->tieCount = 15;
        } else if (r.stageType == 5) {
            record->tableCount = 3;
            for (int32_t k = 0; k < 3; ++k) {
                record->rowCounts[k] = 2;
                record->tables[k][0].teamId = static_cast<uint16_t>(CLUB + 10 + 2 * k);
                record->tables[k][1].teamId = static_cast<uint16_t>(CLUB + 11 + 2 * k);
                record->ties[k] = tie(0, 0, 1);
            }
        }
        SCPKNOC_fillTree(screen(), *record);
        EXPECT_EQ(scpknoc.maxStage, r.stages) << r.what;
        EXPECT_EQ(scpknoc.maxBracket, r.brackets) << r.what;
        ASSERT_EQ(static_cast<int32_t>(tree()->groups.count), static_cast<int32_t>(r.perColumn.size())) << r.what;
        int32_t column = 0, index = 0;
        for (const FEOTREEGROUP *g = tree()->groups.first; g; g = g->next, ++column) {
            EXPECT_EQ(static_cast<int32_t>(g->count), r.perColumn[column]) << r.what << " column " << column;
            int32_t k = 0;
            for (const FEOTREEBRACKET *b = g->first; b; b = b->next, ++k, ++index) {
                uint16_t home = 0, away = 0;
                int32_t legCount = 0;
                if (r.stageType == 4) {
                    home = record->ties[index].homeTeam, away = record->ties[index].awayTeam;
                    legCount = record->ties[index].legs;
                } else {
                    home = record->tables[k][0].teamId, away = record->tables[k][1].teamId;
                    legCount = 2;
                }
                const std::string at = std::string(r.what) + " tie " + std::to_string(index);
                EXPECT_EQ(plain(b->home.name), cell(home)) << at;
                EXPECT_EQ(plain(b->away.name), cell(away)) << at;
                EXPECT_EQ(b->home.teamId, home) << at;
                EXPECT_EQ(b->home.legs, legCount) << at;
                EXPECT_EQ(b->away.legs, legCount) << at;
                // Home the first numbers of the leg pairs, away the second.
                EXPECT_EQ(b->home.scores[1], 0u) << at;
                EXPECT_EQ(b->away.scores[1], 3u) << at;
                EXPECT_EQ(b->home.scores[0], 2u) << at;
                // No result mark, no shoot-out goals.
                EXPECT_EQ(b->home.extraMode, 0) << at;
                EXPECT_EQ(b->away.extraMode, 0) << at;
                EXPECT_EQ(b->home.extra, 0) << at;
                EXPECT_EQ(b->away.extra, 0) << at;
                EXPECT_EQ(b->home.sideFlags != 0, home == CLUB + 3) << at;
                EXPECT_EQ(b->away.sideFlags != 0, away == CLUB + 3) << at;
            }
        }
    }
    delete record;
}

// The league stage through the screen's own reading: an empty tree;
// "VIRT" highlighted.  Back goes on once; forward only sounds; the console
// button of bit 25 alone and "IBAC" go on; 19 is swallowed.
TEST_F(KnockOut, MessagesAndTheLeagueStage) {
    startSeason();
    open();
    EXPECT_EQ(scpknoc.maxStage, 0);
    EXPECT_EQ(scpknoc.maxBracket, 0);
    EXPECT_EQ(tree()->groups.count, 0u);
    EXPECT_TRUE(object(FE_ID("VIRT"))->flags & FEOBJ_HILITED);
    FEOBJECT back{};
    back.id = FE_ID("IBAC");
    const struct {
        int32_t message;
        uint32_t p1, p2;
        size_t forwards, sounds;
    } rows[] = {
        {FESMSG_FORWARD, 0, 0, 0, 1},
        {FESMSG_BACK, 0, 0, 1, 0},
        {FESMSG_CONSOLE, 0, 1u << 25, 1, 0},
        {FESMSG_CONSOLE, 0, 3u << 24, 0, 0},
        {FESMSG_CONSOLE, FE_WORD(&back), 0, 1, 0},
        {19, 0, 0, 0, 0},
    };
    for (const auto &r : rows) {
        if (FEMODE_getActiveScreenID() != 25) open();
        const size_t messages = fe.messages.size(), sounds = fe.calls("FEOSND_play(0,10,2)").size();
        FESCREEN_messageProc(screen(), r.message, r.p1, r.p2);
        fe.run(1);
        size_t forwards = 0;
        for (size_t i = messages; i < fe.messages.size(); ++i)
            if (fe.messages[i] == "FEMESSAGE_sendMessage(0,10014)") ++forwards;
        EXPECT_EQ(forwards, r.forwards) << r.message << " " << r.p2;
        EXPECT_EQ(fe.calls("FEOSND_play(0,10,2)").size() - sounds, r.sounds) << r.message;
    }
}

}  // namespace
